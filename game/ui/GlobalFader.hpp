#pragma once
// A full-screen fade to black and back that blocks input while it covers.
#include <functional>

#include "engine/core/Routine.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace engine {
class UiImage;
}

namespace game {

class GlobalFader : public SingletonBehaviour<GlobalFader> {
 public:
  bool Persistent() const override { return true; }
  void Visit(engine::Archive& a) override;

  // Covers in _fadeSeconds, calls `faded`, waits, uncovers, calls `ended` (all real time).
  void Fade(float waitSeconds, std::function<void()> faded, std::function<void()> ended);
  bool IsCovering() const { return _covering > 0; }
  float FadeSeconds() const { return _fadeSeconds; }

 protected:
  void OnSingletonAwake() override;

 private:
  engine::Routine FadeRoutine(float waitSeconds, std::function<void()> faded, std::function<void()> ended);
  engine::Ref<engine::UiImage> _imageFader;
  float _fadeSeconds = 0.35f;
  int _covering = 0;
};

}  // namespace game
