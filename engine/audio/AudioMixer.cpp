/*
 * Keeps a flat list of groups, each with its own decibels and the index of its parent, and
 * multiplies linear gains up that chain on request. A parent must exist before its child is
 * appended and groups are not removed, so indices stay valid and each climb ends at the master in
 * slot 0. Volume changes raise Changed, on which the open device refreshes its voices.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

AudioMixer::AudioMixer() {
  // Pushed directly, because AddGroup needs a parent that is already in the list.
  _groups.push_back({kMaster, "MasterVolume", -1, 0.0f});
  AddGroup(kMusic, "MusicVolume");
  AddGroup(kSounds, "SoundsVolume");
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parameter, const std::string& parent) {
  if (name.empty() || HasGroup(name)) return false;
  const auto it = std::find_if(_groups.begin(), _groups.end(), [&](const Group& g) { return g.Name == parent; });
  if (it == _groups.end()) {
    log::Warning("[AudioMixer::AddGroup] Unknown parent group '{0}' for '{1}'", parent, name);
    return false;
  }
  _groups.push_back({name, parameter, static_cast<int>(it - _groups.begin()), 0.0f});
  return true;
}

bool AudioMixer::HasGroup(std::string_view name) const { return Find(name) != nullptr; }

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
  for (const auto& g : _groups) {
    if (g.Name == name) return &g;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  for (auto& g : _groups) {
    if (g.Parameter != parameter) continue;
    // NaN and both infinities become silence; clamp alone would let NaN through.
    g.Decibels = std::isfinite(decibels) ? std::clamp(decibels, kSilentDb, 20.0f) : kSilentDb;
    Changed.Raise();
    return true;
  }
  log::Warning("[AudioMixer::SetFloat] Unknown mixer parameter '{0}'", parameter);
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (const auto& g : _groups) {
    if (g.Parameter == parameter) {
      decibels = g.Decibels;
      return true;
    }
  }
  return false;
}

float AudioMixer::GroupGain(std::string_view group) const {
  const Group* g = Find(group);
  if (!g) g = &_groups.front();
  float gain = 1.0f;
  for (;;) {
    // Master and Music both at -6 dB give about 0.501 * 0.501 = 0.251, the same as -12 dB.
    gain *= DecibelsToGain(g->Decibels);
    if (g->Parent < 0) break;
    g = &_groups[static_cast<std::size_t>(g->Parent)];
  }
  return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDb)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return kSilentDb;
  return std::max(20.0f * std::log10(gain), kSilentDb);
}

}  // namespace engine
