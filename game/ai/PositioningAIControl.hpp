#pragma once
// An AI driver that follows an AIPath: it keeps a progress point on the path
// just ahead of the car, and reads the path's speed limit there.
#include "engine/core/Object.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/BaseAIControl.hpp"

namespace game {

class PositioningAIControl : public BaseAIControl {
 public:
  engine::Ref<AIPath> Path;
  float SpeedLimit = 0;
  float ProgressDistance = 0;
  AIPath::RoutePoint ProgressPoint;

  bool Finished() const;

 protected:
  void StartAI() override;
  void StepAI() override { UpdateProgress(); }
  void UpdateProgress();
  // False (the driver disabled) when there is no path or no settings.
  bool Ready() const { return _ready; }

 private:
  bool _ready = false;
};

}  // namespace game
