#pragma once
// PCM sound in memory, 16-bit, mono or stereo, from a WAV file or from code.
// The OpenAL buffer is made on first play on the open device.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, std::string name = {});
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // RIFF/WAVE with PCM 8, 16 or 24-bit or 32-bit float, one or two channels.
  // Null (and the reason in the log) for anything else or a damaged file.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // A WAV under the content folder, shared while the audio device stays open;
  // null (logged) for a refused path or a missing or damaged file.
  static std::shared_ptr<AudioClip> FromContent(const std::string& relativePath);
  static std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, const std::string& name);

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
  float Length() const { return float(Frames()) / float(_sampleRate); }
  const std::vector<std::int16_t>& Samples() const { return _samples; }

  // The buffer name on the open device, creating it if needed; 0 without a device.
  std::uint32_t Buffer() const;

 private:
  std::vector<std::int16_t> _samples;
  int _channels;
  int _sampleRate;
  std::string _name;
  mutable std::uint32_t _buffer = 0;
  mutable std::uint32_t _generation = 0;
};

}  // namespace engine
