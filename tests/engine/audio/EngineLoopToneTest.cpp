// The synthesised car sounds measured through the real mixer: an engine loop
// played at a pitch must sound at that pitch's firing frequency.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "tests/support/FrequencyAnalysis.hpp"

namespace {

constexpr int kRate = 48000;
constexpr double kReferenceRpm = 3000;  // the synthesiser's tuning

std::shared_ptr<engine::AudioClip> VehicleClip(const std::string& name) {
  return engine::AudioClip::LoadWav(std::string(STREETLINE_SOURCE_CONTENT) + "/audio/vehicle/" + name + ".wav");
}

class EngineLoopToneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = engine::AudioDevice::Open(engine::AudioOutput::Loopback, kRate);
    ASSERT_TRUE(device) << "OpenAL Soft loopback is not available";
  }

  std::vector<float> Render(float seconds) {
    std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * 2);
    device->Render(stereo.data(), 2400);  // let the gain ramp settle
    device->Render(stereo.data(), static_cast<int>(stereo.size() / 2));
    return test_support::LeftChannel(stereo);
  }

  std::unique_ptr<engine::AudioDevice> device;
};

TEST_F(EngineLoopToneTest, FiringFrequencyFollowsPitch) {
  struct Case {
    const char* clip;
    int cylinders;
    double rpm;
  };
  const Case cases[] = {
      {"Engine4_Low", 4, 1000},   {"Engine4_Medium", 4, 3000}, {"Engine4_High", 4, 6500},
      {"Engine8_Low", 8, 900},    {"Engine8_High", 8, 5200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(int(c.rpm)) + " rpm");
    auto clip = VehicleClip(c.clip);
    ASSERT_TRUE(clip);
    engine::AudioVoice voice;
    voice.SetClip(clip);
    voice.SetLoop(true);
    voice.SetPitch(float(c.rpm / kReferenceRpm));
    voice.Play();
    const double expected = c.rpm * c.cylinders / 120.0;
    const double measured = test_support::FundamentalHz(Render(0.6f), kRate, 20, 900);
    EXPECT_NEAR(measured, expected, expected * 0.03);
  }
}

TEST_F(EngineLoopToneTest, LoopsCloseWithoutAClick) {
  // The step from the last sample back to the first is no bigger than the
  // loop's own steps; a seam would be a jump far above them.
  for (const char* name : {"Engine4_Low", "Engine8_High", "Turbo", "Nitro", "Rolling_Asphalt", "Skid_Asphalt",
                           "Skid_Dirt", "Scrape"}) {
    SCOPED_TRACE(name);
    auto clip = VehicleClip(name);
    ASSERT_TRUE(clip);
    const auto& s = clip->Samples();
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
  }
}

TEST_F(EngineLoopToneTest, LoadBrightensTheEngine) {
  // Share of the level above 1.5 kHz: combustion noise and the upper
  // harmonics grow with load, so the three loops crossfade from soft to harsh.
  auto highShare = [](const std::shared_ptr<engine::AudioClip>& clip) {
    std::vector<float> samples(clip->Samples().begin(), clip->Samples().end());
    std::size_t n = 0;
    const auto mag = test_support::FrequencyMagnitudes(samples, n);
    double high = 0, all = 0;
    for (std::size_t k = 1; k < mag.size(); ++k) {
      const double e = mag[k] * mag[k];
      all += e;
      if (double(k) * clip->SampleRate() / double(n) > 1500) high += e;
    }
    return high / all;
  };
  const double low = highShare(VehicleClip("Engine4_Low"));
  const double medium = highShare(VehicleClip("Engine4_Medium"));
  const double high = highShare(VehicleClip("Engine4_High"));
  EXPECT_LT(low, medium);
  EXPECT_LT(medium, high);
  EXPECT_GT(high, 2 * low);
}

}  // namespace
