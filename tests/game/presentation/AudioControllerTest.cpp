// The music of a scene goes on from clip to clip for as long as the scene plays.
#include "game/presentation/AudioController.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "tests/support/NeedsMachine.hpp"

namespace {

namespace fs = std::filesystem;
// Shared by the WAV files and the device, so the clips and the rendered output run at the same
// rate.
constexpr int kRate = 48000;

// A mono 16-bit WAV file of a quiet tone.
void WriteTone(const fs::path& path, float seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of header plus 2 per sample. A clip
  // of 0.25 s has 12000 samples, 24000 bytes of data and a size of 24036.
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  u32(16);
  // The two ones are the format, uncompressed PCM, and the number of channels.
  u16(1);
  u16(1);
  u32(kRate);
  // Bytes per second; with one channel of 16 bits a sample takes 2 bytes, which is also the block
  // size that follows.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(std::lround(3000 * std::sin(0.05 * i))));
}

TEST(AudioControllerTest, MusicGoesOnFromClipToClip) {
  // The process id keeps test runs that go on side by side out of each other's files.
  const fs::path root = fs::temp_directory_path() / ("streetline-music-" + std::to_string(::getpid()));
  fs::create_directories(root / "audio");
  fs::create_directories(root / "settings");
  WriteTone(root / "audio/a.wav", 0.25f);
  WriteTone(root / "audio/b.wav", 0.25f);
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // anything reads them.
  std::ofstream(root / "settings/MusicSettings.json") << R"({"LobbyMusic": ["audio/a.wav", "audio/b.wav"]})";
  engine::Resources::SetContentRoot(root.string());
  game::SingletonRegistry::ResetAll();
  engine::Runtime::Reset();
  auto device = engine::AudioDevice::Open(engine::AudioOutput::Loopback, kRate);
  STREETLINE_NEEDS(device, "OpenAL Soft's loopback device");

  game::AudioController* audio = game::AudioController::Instance();
  ASSERT_NE(audio, nullptr);
  audio->PlayLobbyMusic();
  const engine::AudioSource* music = audio->GetGameObject()->GetComponents<engine::AudioSource>().front();
  // Two channels of 48000 / 50 = 960 frames each, 1920 floats, which is the sound of one 0.02 s
  // frame.
  std::vector<float> buffer(2 * kRate / 50);
  int playingFrames = 0, frames = 0;
  // Two seconds of play, the sound rendered in step with the frames: eight clips' worth.
  for (; frames < 100; ++frames) {
    // The game's frame comes first, so a clip started in it is heard in the sound rendered right
    // after.
    engine::Runtime::Get().Frame(0.02);
    device->Render(buffer.data(), kRate / 50);
    playingFrames += music->IsPlaying();
  }
  EXPECT_NE(audio->CurrentMusic(), nullptr);
  EXPECT_TRUE(music->IsPlaying()) << "the music stopped";
  // At least 81 of the 100 frames must find the source playing, which leaves room for short gaps
  // between clips.
  EXPECT_GT(playingFrames, frames * 8 / 10) << "the music was silent for much of the time";

  // The singletons and the runtime go before the device, so that no source outlives the device it
  // plays on.
  game::SingletonRegistry::ResetAll();
  engine::Runtime::Reset();
  device.reset();
  engine::Resources::SetContentRoot({});
  fs::remove_all(root);
}

}  // namespace
