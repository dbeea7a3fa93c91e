/*
 * Checks that WAV data is parsed into 16-bit samples, that damaged input is refused, and that the
 * mixer converts between decibels and gain. The WAV files are built in memory by Wav(), which
 * writes a minimal header around the given sample bytes, so a case can spoil just one property.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"

namespace {

// WAV numbers are little-endian: 0x1234 is written as 0x34, 0x12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Copies exactly four characters, so the tag must have at least that many; the terminator is left
// out.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the data.
  Put32(out, static_cast<std::uint32_t>(36 + data.size()));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, static_cast<std::uint16_t>(format));
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
  Put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
  Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(out, static_cast<std::uint16_t>(bits));
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(AudioClipTest, ReadsPcmFormatsToSixteenBit) {
  // 16-bit stereo: two frames.
  auto clip = engine::AudioClip::ParseWav(Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x01, 0x80}), "a");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->Frames(), 2u);
  EXPECT_EQ(clip->Samples()[0], 0x4000);
  // The bytes 0x00, 0xC0 form 0xC000, which is -0x4000 as a signed 16-bit number.
  EXPECT_EQ(clip->Samples()[1], -0x4000);
  // 8-bit unsigned: 128 is silence, 255 near full scale.
  auto eight = engine::AudioClip::ParseWav(Wav(1, 1, 8000, 8, {128, 255, 0}), "b");
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->Samples()[0], 0);
  EXPECT_GT(eight->Samples()[1], 32000);
  // The lowest byte is 128 steps below silence, and 128 * 256 is 32768.
  EXPECT_EQ(eight->Samples()[2], -32768);
  // 32-bit float, clamped.
  std::vector<std::uint8_t> floats(8);
  const float values[2] = {0.5f, 4.0f};
  // Copies the floats in the machine's own byte order, which matches the file format on a
  // little-endian machine.
  std::memcpy(floats.data(), values, 8);
  auto f = engine::AudioClip::ParseWav(Wav(3, 1, 44100, 32, floats), "c");
  ASSERT_TRUE(f);
  // The tolerance accepts a full scale of either 32767 or 32768.
  EXPECT_NEAR(f->Samples()[0], 16384, 1);
  // 4.0 is far beyond full scale and must stop at the maximum instead of wrapping round.
  EXPECT_EQ(f->Samples()[1], 32767);
}

TEST(AudioClipTest, RejectsDamagedOrUnsupportedFiles) {
  const std::vector<std::uint8_t> pcm = {0, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"not riff", std::vector<std::uint8_t>(64, 'x')},
      {"six channels", Wav(1, 6, 44100, 16, pcm)},
      {"adpcm", Wav(2, 1, 44100, 4, pcm)},
      {"zero rate", Wav(1, 1, 0, 16, pcm)},
      {"no data", Wav(1, 1, 44100, 16, {})},
  };
  // A header that claims more data than the file has: only the header survives.
  auto truncatedHeader = Wav(1, 1, 44100, 16, pcm);
  // 20 bytes end just after the format chunk's size field, so the 16 bytes it promises are absent.
  truncatedHeader.resize(20);
  cases.push_back({"truncated header", truncatedHeader});
  for (const auto& c : cases) EXPECT_FALSE(engine::AudioClip::ParseWav(c.bytes, c.what)) << c.what;

  // A cut-off data chunk keeps the whole samples it has.
  auto cut = Wav(1, 1, 44100, 16, {1, 0, 2, 0, 3, 0});
  // Three of the six data bytes remain, one whole sample and a stray byte, while the header still
  // claims six.
  cut.resize(cut.size() - 3);
  auto clip = engine::AudioClip::ParseWav(cut, "cut");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Frames(), 1u);
}

TEST(AudioMixerTest, DecibelConversions) {
  EXPECT_FLOAT_EQ(engine::AudioMixer::DecibelsToGain(0), 1.0f);
  EXPECT_NEAR(engine::AudioMixer::DecibelsToGain(-6), 0.501f, 0.001f);
  // -80 dB is the floor and must give exactly 0, where the plain formula would give 0.0001.
  EXPECT_EQ(engine::AudioMixer::DecibelsToGain(-80), 0.0f);
  EXPECT_EQ(engine::AudioMixer::GainToDecibels(0), -80.0f);
  EXPECT_NEAR(engine::AudioMixer::GainToDecibels(0.8f), -1.94f, 0.01f);

  engine::AudioMixer mixer;
  // Starts at a value other than the expected 0, so the check below proves that GetFloat() wrote
  // to it.
  float db = 1;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0.0f);
  mixer.SetFloat("MusicVolume", -200.0f);  // clamped to silence
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, -80.0f);
  EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
  // Silencing the music must leave the other group at full gain.
  EXPECT_EQ(mixer.GroupGain("Sounds"), 1.0f);
}

}  // namespace
