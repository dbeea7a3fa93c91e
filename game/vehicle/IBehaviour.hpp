#pragma once
// Per-step logic that differs between the player's car and the race bots.

namespace game {

class IBehaviour {
 public:
  virtual ~IBehaviour() = default;
  virtual void Update() = 0;   // from the car's physics step
  virtual void Release() = 0;  // when the car is destroyed
};

// Race bots: nothing extra per step.
class BotBehaviour final : public IBehaviour {
 public:
  void Update() override {}
  void Release() override {}
};

}  // namespace game
