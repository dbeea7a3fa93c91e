/*
 * Stores device-wide settings in one shared state and passes each change on to the installed
 * callback, if there is one. Getters answer from the stored state, except the clipboard, which
 * asks the backend first.
 */
#include "engine/core/Device.hpp"

namespace engine {
namespace {

struct State {
  Device::Backend backend;
  bool audioPaused = false;
  float masterVolume = 1;
  bool cursorLocked = false;
  bool cursorVisible = true;
  std::string clipboard;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

void Device::Install(const Backend& backend) {
  State& s = Get();
  // Merges only the callbacks that are set, so modules can each install their part without erasing
  // another's. Values stored earlier are not replayed to a new callback.
  if (backend.setAudioPaused) s.backend.setAudioPaused = backend.setAudioPaused;
  if (backend.setMasterVolume) s.backend.setMasterVolume = backend.setMasterVolume;
  if (backend.setCursor) s.backend.setCursor = backend.setCursor;
  if (backend.setClipboard) s.backend.setClipboard = backend.setClipboard;
  if (backend.getClipboard) s.backend.getClipboard = backend.getClipboard;
}

// Drops the callbacks of all modules at once; the stored values stay.
void Device::Uninstall() { Get().backend = {}; }

void Device::SetAudioPaused(bool paused) {
  // Stored before the callback runs, so a callback that reads AudioPaused gets the new value.
  Get().audioPaused = paused;
  if (Get().backend.setAudioPaused) Get().backend.setAudioPaused(paused);
}
bool Device::AudioPaused() { return Get().audioPaused; }

void Device::SetMasterVolume(float volume) {
  Get().masterVolume = volume;
  if (Get().backend.setMasterVolume) Get().backend.setMasterVolume(volume);
}
float Device::MasterVolume() { return Get().masterVolume; }

void Device::SetCursor(bool locked, bool visible) {
  Get().cursorLocked = locked;
  Get().cursorVisible = visible;
  if (Get().backend.setCursor) Get().backend.setCursor(locked, visible);
}
bool Device::CursorLocked() { return Get().cursorLocked; }
bool Device::CursorVisible() { return Get().cursorVisible; }

void Device::SetClipboardText(const std::string& text) {
  Get().clipboard = text;
  if (Get().backend.setClipboard) Get().backend.setClipboard(text);
}
std::string Device::ClipboardText() {
  // Other programs can change the system clipboard, so the stored copy serves only when no getter
  // is installed.
  return Get().backend.getClipboard ? Get().backend.getClipboard() : Get().clipboard;
}

}  // namespace engine
