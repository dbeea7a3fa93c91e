/*
 * Turns WAV data into 16-bit mono or stereo samples and hands them to OpenAL when a sound first
 * needs them. FromContent checks the path and consults the current device's cache, LoadWav reads
 * the file, and ParseWav walks its chunks and converts each sample. Loading needs no audio device;
 * Buffer uploads later and keeps the id. That id is tied to the device generation it was made
 * under, so a clip that outlives its device uploads again and does not delete an id from the old
 * one. Failures are logged and come back as a null clip or buffer 0.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <AL/al.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
namespace {

// Builds the value from little-endian bytes whatever the host's byte order: 44 AC 00 00 in hex
// gives 44100. The top byte is made unsigned before the shift, since 128 or more moved up 24 bits
// would not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Reads bits / 8 bytes from p, so the caller must have a whole sample there. Wider integers keep
// only their top 16 bits.
std::int16_t Sample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    // Clamping does not remove a NaN, and rounding one has no defined result, so such samples
    // become silence.
    if (!std::isfinite(f)) f = 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768 and 255
    // becomes 32512.
    case 8: return static_cast<std::int16_t>((int(p[0]) - 128) << 8);
    case 16: return static_cast<std::int16_t>(U16(p));
    case 24: return static_cast<std::int16_t>(U16(p + 1));
    default: return static_cast<std::int16_t>(U16(p + 2));  // 32-bit integer
  }
}

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, std::string name)
    : _samples(std::move(samples)), _channels(std::clamp(channels, 1, 2)), _sampleRate(std::max(sampleRate, 1)),
      _name(std::move(name)) {
  // Drops an incomplete last frame: 7 stereo samples become 6. It uses the clamped channel count,
  // which is never zero.
  _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
}

AudioClip::~AudioClip() {
  // A buffer id means something only to the device generation that made it. Under a later one the
  // same number could belong to another clip.
  if (_buffer != 0 && AudioDevice::Generation() == _generation && AudioDevice::Current()) alDeleteBuffers(1, &_buffer);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);  // fails for a folder too
  std::ifstream file(path, std::ios::binary);
  if (error || !file) {
    log::Error("[AudioClip::LoadWav] Cannot open '{0}'", path);
    return nullptr;
  }
  // Read at its size: grown as it is read, a track's buffer takes half as much again.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    log::Error("[AudioClip::LoadWav] Cannot read '{0}'", path);
    return nullptr;
  }
  return ParseWav(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::FromContent(const std::string& relativePath) {
  if (relativePath.empty()) return nullptr;
  // Checked ahead of the cache and the disk, so a refused path reaches neither.
  if (!Resources::IsSafePath(relativePath)) {
    log::Error("[AudioClip::FromContent] Refused clip path '{0}'", relativePath);
    return nullptr;
  }
  AudioDevice* device = AudioDevice::Current();
  // Without a device there is no cache, and each call reads the file again.
  if (device) {
    auto& cache = device->ContentClips();
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
  }
  auto clip = LoadWav(Resources::FullPath(relativePath));
  // A missing clip is remembered too, so it is not looked for (and logged) again.
  if (device) device->ContentClips().emplace(relativePath, clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::span<const std::uint8_t> bytes, const std::string& name) {
  auto fail = [&](const char* why) {
    log::Error("[AudioClip::LoadWav] '{0}': {1}", name, why);
    return std::shared_ptr<AudioClip>();
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  // The zeros also cover a file without a format chunk: it fails the channel check after the loop.
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::span<const std::uint8_t> data;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t size = U32(chunk + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees that body is within the data, so the subtraction cannot wrap.
    const std::size_t available = std::min(size, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return fail("short format chunk");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      // The real format code is the first two bytes of the sub-format, 24 bytes into the chunk
      // body, hence the need for 26.
      if (format == 0xFFFE && available >= 26) format = U16(chunk + 8 + 24);  // extensible: sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.subspan(body, available);  // a truncated file keeps what it has
    }
    if (size > bytes.size() - body) break;
    // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20, and the next
    // chunk starts at 26.
    at = body + size + (size & 1);
  }
  // Checked after the loop, so the format and data chunks may come in either order.
  if (channels < 1 || channels > 2) return fail("only mono and stereo are supported");
  if (rate < 1000 || rate > 384000) return fail("unusable sample rate");
  const bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    return fail("unsupported sample format");
  if (data.empty()) return fail("no sample data");
  const std::size_t step = static_cast<std::size_t>(bits / 8);
  std::vector<std::int16_t> samples;
  samples.reserve(data.size() / step);
  // A partial sample at the end is left out: 7 bytes of 16-bit data give 3 samples.
  for (std::size_t i = 0; i + step <= data.size(); i += step) samples.push_back(Sample(&data[i], bits, isFloat));
  return std::make_shared<AudioClip>(std::move(samples), channels, rate, name);
}

std::uint32_t AudioClip::Buffer() const {
  if (!AudioDevice::Current() || !AudioDevice::Current()->Audible()) return 0;
  if (_buffer != 0 && _generation == AudioDevice::Generation()) return _buffer;
  alGetError();  // only this upload's own error counts below
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _samples.data(),
               static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), _sampleRate);
  // After a refusal the stored id and generation stay unchanged, so the next call tries the upload
  // again.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    log::Error("[AudioClip::Buffer] OpenAL refused clip '{0}'", _name);
    return 0;
  }
  _buffer = buffer;
  _generation = AudioDevice::Generation();
  return _buffer;
}

}  // namespace engine
