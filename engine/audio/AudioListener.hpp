#pragma once
// The ears of the scene, usually on the camera: moves the device's listener
// with its object once per frame.
#include "engine/core/Component.hpp"

namespace engine {

class AudioListener : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace engine
