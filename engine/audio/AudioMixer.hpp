#pragma once
// Named groups of sources with volumes in decibels: "Master" over "Music" and
// "Sounds", whose volumes are exposed as the parameters "MasterVolume",
// "MusicVolume" and "SoundsVolume". -80 dB and below is silence.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr const char* kMaster = "Master";
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kSounds = "Sounds";

  AudioMixer();

  // A group under `parent` (the master when empty) whose volume is the parameter `parameter`.
  bool AddGroup(const std::string& name, const std::string& parameter, const std::string& parent = kMaster);
  bool HasGroup(std::string_view name) const;

  // False for an unknown parameter. Values are clamped to -80..+20 dB.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // Linear gain of a group including its parents; unknown groups play as the master.
  float GroupGain(std::string_view group) const;

  static float DecibelsToGain(float decibels);
  static float GainToDecibels(float gain);

  // Raised after any volume changes, for sources to refresh their gain.
  Event<> Changed;

 private:
  struct Group {
    std::string Name, Parameter;
    int Parent;  // index, -1 for the master
    float Decibels;
  };
  const Group* Find(std::string_view name) const;

  std::vector<Group> _groups;
};

}  // namespace engine
