#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/NeedsMachine.hpp"

namespace {

constexpr int kRate = 48000;

std::shared_ptr<engine::AudioClip> Sine(float hz, float seconds, float amplitude) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        std::lround(amplitude * 32767.0f * std::sin(glm::two_pi<float>() * hz * float(i) / float(kRate))));
  return std::make_shared<engine::AudioClip>(std::move(samples), 1, kRate, "sine");
}

class AudioLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = engine::AudioDevice::Open(engine::AudioOutput::Loopback, kRate);
    STREETLINE_NEEDS(device, "OpenAL Soft's loopback device");
  }

  // Peak of one channel (0 left, 1 right) over `seconds`, after a short settle so gain ramps are done.
  float Peak(float seconds, int channel = 0) {
    std::vector<float> buffer(static_cast<std::size_t>(seconds * kRate) * 2);
    device->Render(buffer.data(), 2400);  // 50 ms settle
    device->Render(buffer.data(), static_cast<int>(buffer.size() / 2));
    float peak = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < buffer.size(); i += 2)
      peak = std::max(peak, std::abs(buffer[i]));
    return peak;
  }

  std::unique_ptr<engine::AudioDevice> device;
};

TEST_F(AudioLoopbackTest, MinusSixDecibelsHalvesTheAmplitude) {
  engine::AudioVoice voice;
  voice.SetClip(Sine(440, 2, 0.5f));
  voice.SetLoop(true);
  voice.Play();
  const float full = Peak(0.2f);
  ASSERT_GT(full, 0.1f);

  ASSERT_TRUE(device->Mixer().SetFloat("SoundsVolume", -6.0f));
  const float reduced = Peak(0.2f);
  EXPECT_NEAR(reduced / full, 0.501f, 0.02f);

  // The master scales every group on top of its own volume.
  ASSERT_TRUE(device->Mixer().SetFloat("MasterVolume", -6.0f));
  EXPECT_NEAR(Peak(0.2f) / full, 0.251f, 0.02f);
}

TEST_F(AudioLoopbackTest, GroupsAreIndependentAndMinusEightyIsSilent) {
  engine::AudioVoice music, sound;
  music.SetGroup(engine::AudioMixer::kMusic);
  music.SetClip(Sine(220, 2, 0.5f));
  music.SetLoop(true);
  music.Play();
  ASSERT_TRUE(device->Mixer().SetFloat("MusicVolume", -80.0f));
  EXPECT_LT(Peak(0.1f), 1e-4f);

  sound.SetClip(Sine(440, 2, 0.5f));
  sound.SetLoop(true);
  sound.Play();
  EXPECT_GT(Peak(0.1f), 0.1f);
  EXPECT_FALSE(device->Mixer().SetFloat("NoSuchVolume", 0.0f));
}

TEST_F(AudioLoopbackTest, PauseAllHoldsSourcesAndResumesThem) {
  engine::AudioVoice voice;
  voice.SetClip(Sine(440, 2, 0.5f));
  voice.SetLoop(true);
  voice.Play();
  device->SetPaused(true);
  EXPECT_LT(Peak(0.1f), 1e-4f);
  EXPECT_TRUE(voice.IsPlaying());  // held, not stopped

  // A source started during the pause waits for the resume too.
  engine::AudioVoice late;
  late.SetClip(Sine(660, 2, 0.5f));
  late.Play();
  EXPECT_LT(Peak(0.1f), 1e-4f);

  device->SetPaused(false);
  EXPECT_GT(Peak(0.1f), 0.1f);
  EXPECT_TRUE(late.IsPlaying());
}

TEST_F(AudioLoopbackTest, SpatialSourcesFadeWithDistance) {
  engine::AudioVoice voice;
  voice.SetClip(Sine(440, 2, 0.5f));
  voice.SetLoop(true);
  voice.SetSpatial(true);
  voice.SetDistances(1.0f, 100.0f);
  device->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  voice.SetPosition({0, 0, 1});
  voice.Play();
  const float near = Peak(0.1f);
  voice.SetPosition({0, 0, 20});
  const float far = Peak(0.1f);
  EXPECT_GT(near, 0.05f);
  EXPECT_LT(far, near * 0.2f);
}

// The music player lets a track go as it picks the next: the old clip dies while the
// voice still held its buffer, and the next track must still play.
TEST_F(AudioLoopbackTest, AVoiceSwitchingFromAClipNobodyElseHoldsPlaysTheNext) {
  engine::AudioVoice voice;
  voice.SetClip(Sine(440, 2, 0.5f));
  voice.SetLoop(true);
  voice.Play();
  ASSERT_GT(Peak(0.1f), 0.1f);
  voice.SetClip(Sine(660, 2, 0.5f));
  voice.Play();
  EXPECT_GT(Peak(0.1f), 0.1f);
}

TEST_F(AudioLoopbackTest, OneShotFinishesAndVoicesOutliveTheDevice) {
  engine::AudioVoice voice;
  voice.SetClip(Sine(440, 0.05f, 0.5f));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  Peak(0.1f);
  EXPECT_FALSE(voice.IsPlaying());
  device.reset();
  voice.Play();  // no device: silently nothing
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioLoopbackTest, ComponentsPlaceSoundsOnTheRightSide) {
  engine::Runtime::Reset();
  engine::Runtime::Get().SetHeadless(true);
  auto& scene = engine::Runtime::Get().ActiveScene();
  scene.CreateObject("Ears")->AddComponent<engine::AudioListener>();  // at the origin, facing +Z
  auto* object = scene.CreateObject("Engine");
  object->GetTransform().SetPosition({5, 0, 0});  // +X is to the right
  auto* source = object->AddComponent<engine::AudioSource>();
  source->Voice().SetSpatial(true);
  source->Voice().SetLoop(true);
  source->SetClip(Sine(440, 2, 0.5f));
  source->Play();
  engine::Runtime::Get().Frame(1.0 / 60.0);
  const float left = Peak(0.1f, 0), right = Peak(0.1f, 1);
  EXPECT_GT(right, left * 1.5f) << "left " << left << " right " << right;
  engine::Runtime::Reset();
}

TEST_F(AudioLoopbackTest, OneShotsOverlapTheSourceAndEachOther) {
  engine::Runtime::Reset();
  engine::Runtime::Get().SetHeadless(true);
  auto* object = engine::Runtime::Get().ActiveScene().CreateObject("Effects");
  auto* source = object->AddComponent<engine::AudioSource>();
  source->Voice().SetLoop(true);
  source->SetClip(Sine(220, 2, 0.2f));
  source->Play();
  const float loop = Peak(0.1f);
  auto shot = Sine(440, 0.5f, 0.2f);
  source->PlayOneShot(shot);
  source->PlayOneShot(shot, 0.5f);
  // Three voices in phase at their peaks: 0.2 + 0.2 + 0.1 at most, and well above the loop alone.
  const float together = Peak(0.1f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(together, loop * 1.8f);
  EXPECT_LT(together, 0.55f);
  Peak(0.5f);  // the shots end, the loop goes on
  EXPECT_NEAR(Peak(0.1f), loop, loop * 0.05f);

  // A model's set-up is copied, not its clip.
  auto* copy = object->AddComponent<engine::AudioSource>();
  copy->CopySettings(*source);
  EXPECT_TRUE(copy->Voice().Loop());
  EXPECT_FALSE(copy->Voice().Clip());
  engine::Runtime::Reset();
}

TEST_F(AudioLoopbackTest, ContentClipsAreSharedAndBadPathsRefused) {
  auto first = engine::AudioClip::FromContent("audio/vehicle/Crash_Light.wav");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, engine::AudioClip::FromContent("audio/vehicle/Crash_Light.wav"));
  EXPECT_FALSE(engine::AudioClip::FromContent("../outside.wav"));
  EXPECT_FALSE(engine::AudioClip::FromContent("audio/vehicle/NoSuchClip.wav"));
  EXPECT_FALSE(engine::AudioClip::FromContent("audio/vehicle"));  // a folder
}

}  // namespace

// A headless run's device opens no output: voices keep their settings and stay quiet, and
// clips from the content folder are still loaded once and shared.
TEST(SilentAudioDeviceTest, PlaysNothingAndStillSharesContentClips) {
  auto device = engine::AudioDevice::Open(engine::AudioOutput::Silent);
  ASSERT_TRUE(device);
  EXPECT_EQ(engine::AudioDevice::Current(), device.get());
  EXPECT_FALSE(device->Audible());
  auto clip = engine::AudioClip::FromContent("audio/vehicle/Crash_Light.wav");
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->Length(), 0.0f);
  EXPECT_EQ(clip, engine::AudioClip::FromContent("audio/vehicle/Crash_Light.wav"));
  EXPECT_EQ(clip->Buffer(), 0u);
  engine::AudioVoice voice;
  voice.SetClip(clip);
  voice.SetVolume(0.5f);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FLOAT_EQ(voice.Volume(), 0.5f);
  EXPECT_TRUE(device->Mixer().SetFloat("SoundsVolume", -6.0f));
  device->Update(0.1f);
  device.reset();
  EXPECT_EQ(engine::AudioDevice::Current(), nullptr);
}

// A window opens its device on a worker; whoever looks for the device first waits for it,
// so the first sound plays on it rather than being dropped.
TEST(BackgroundAudioDeviceTest, FirstLookWaitsForTheDevice) {
  auto opening = engine::AudioDevice::OpenInBackground(engine::AudioOutput::Default);
  engine::AudioDevice* current = engine::AudioDevice::Current();
  auto device = opening.get();
  STREETLINE_NEEDS(device, "an OpenAL output or its silent fallback");
  EXPECT_EQ(current, device.get());
  EXPECT_TRUE(device->Audible());
  engine::AudioVoice voice;
  voice.SetClip(engine::AudioClip::FromContent("audio/vehicle/Crash_Light.wav"));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  // Only one device at a time, also when the second is opened in the background.
  EXPECT_EQ(engine::AudioDevice::OpenInBackground(engine::AudioOutput::Default).get(), nullptr);
  device.reset();
  EXPECT_EQ(engine::AudioDevice::Current(), nullptr);
}
