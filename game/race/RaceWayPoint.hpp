#pragma once
// One gate of a race: its trigger volume, the marker shown while it is the
// player's target, and the turn sign the HUD shows on the way to it.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/race/RaceUi.hpp"

namespace game {

class Trigger;

class RaceWayPoint : public engine::Component {
 public:
  enum class PointType { Start = 0, Intermediate = 1, Finish = 2 };

  static constexpr int FramesInterval = 3;

  engine::Ref<Trigger> _trigger;
  engine::Ref<engine::GameObject> _render;
  TurnDirection _direction = TurnDirection::Forward;
  TurnDegrees _difficulty = TurnDegrees::Degrees90;

  // Every counted passage of any way point: the point, its index, the member's id.
  static engine::Event<RaceWayPoint&, int, int>& Entered();

  void Visit(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override { _entered.Reset(); }
  void Update() override;

  void Activate(engine::GameObject* myCar, int index, bool isFinish);
  void Reactivate();
  void Show();
  void Hide();
  void HideFinal();

  int Index() const { return _index; }
  PointType Type() const { return _type; }
  bool IsActive() const { return _isActive; }

 private:
  void OnEntered(engine::Collider& other);
  engine::Ref<engine::GameObject> _myCar;
  engine::Subscription _entered;
  PointType _type = PointType::Intermediate;
  int _index = 0;
  bool _isActive = false;
};

// The layout of a race, held by its checkpoint.
struct RaceData {
  std::vector<engine::Ref<RaceWayPoint>> _points;
  std::vector<engine::Ref<engine::GameObject>> _necessaryObjects;
  std::vector<engine::Ref<engine::GameObject>> _unnecessaryObjects;
  void Visit(engine::Archive& a);
};

}  // namespace game
