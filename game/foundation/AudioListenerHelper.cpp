/*
 * Pauses and mutes the device audio together; enabling restores full master volume, not an earlier
 * level.
 */
#include "game/foundation/AudioListenerHelper.hpp"

#include "engine/core/Device.hpp"

namespace game {

void AudioListenerHelper::OnEnableHook() {
  engine::Device::SetAudioPaused(false);
  engine::Device::SetMasterVolume(1);
}

void AudioListenerHelper::OnDisableHook() {
  engine::Device::SetAudioPaused(true);
  engine::Device::SetMasterVolume(0);
}

}  // namespace game
