#pragma once
// Small per-frame views: the frame-rate label, the pulsing scale, the constant
// rotation, and the nickname floating over a race opponent.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

class FpsCounter : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Update() override;

 private:
  engine::Ref<engine::UiText> _label;
  float _updateDelaySeconds = 0.3f;
  int _fpsCount = 0;
  float _timer = 0;
};

class UIPulseEffect : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void OnEnable() override {
    if (_playOnEnable) Play();
  }
  void OnDisable() override {
    if (_stopOnDisable) Stop();
  }
  // Scale to 0.9 and back, without end, in real time.
  void Play();
  void Stop();

 private:
  bool _playOnEnable = true, _stopOnDisable = true;
  engine::RoutineHandle _tweener;
  std::optional<glm::vec3> _defaultLocalScale;
};

class AutoRotator : public engine::Component {
 public:
  enum class Space { Self = 0, World = 1 };
  void Visit(engine::Archive& a) override;
  void Update() override;
  void SetRotateSpeed(glm::vec3 degreesPerSecond) { _rotateSpeed = degreesPerSecond; }

 private:
  glm::vec3 _rotateSpeed{0};
  Space _rotateSpace = Space::Self;
};

// Billboards: turns its object to face the screen after everything has moved.
class LookAtCamera : public engine::Component {
 public:
  void LateUpdate() override;
};

class Nickname : public engine::Component {
 public:
  static constexpr double MiddleSqrDistance = 40000.0;
  static constexpr double SmallSqrDistance = 2500.0;
  struct Item {
    engine::Ref<engine::GameObject> Obj;
    engine::Ref<engine::UiText> Label;
    void Visit(engine::Archive& a);
  };
  static const std::vector<std::string>& Nicknames();

  void Visit(engine::Archive& a) override;
  void Start() override;
  // Place `index` + 1; the place shows within 200 m, the name within 50 m.
  void UpdateNick(int index, double sqrDistance);

 private:
  Item _place, _nick;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::AutoRotator::Space, {game::AutoRotator::Space::Self, "Self"},
                      {game::AutoRotator::Space::World, "World"});
