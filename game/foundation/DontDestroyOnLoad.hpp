#pragma once
#include "engine/core/GameObject.hpp"

namespace game {

// Marks its scene object, when it starts, to survive scene loads.
class DontDestroyOnLoad : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
