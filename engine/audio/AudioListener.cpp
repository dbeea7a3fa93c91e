/*
 * Hands the object's position, forward and up vectors to the open device on each LateUpdate,
 * leaving velocity at its zero default.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

STREETLINE_COMPONENT(AudioListener);

void AudioListener::LateUpdate() {
  if (AudioDevice* device = AudioDevice::Current()) {
    const Transform& t = GetTransform();
    device->SetListener(t.Position(), t.Forward(), t.Up());
  }
}

}  // namespace engine
