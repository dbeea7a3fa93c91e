#pragma once
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace game {

// A tick at once and then every 0.2 s of real time, for countdown texts.
class GlobalTimer : public SingletonBehaviour<GlobalTimer> {
 public:
  static constexpr float TickSeconds = 0.2f;
  bool Persistent() const override { return true; }
  engine::Event<> Tick;

 protected:
  void OnSingletonAwake() override;

 private:
  engine::Routine Ticking();
};

}  // namespace game
