/*
 * Plays music and the coin sound through two separate audio sources. PlayMusic replaces the
 * running MusicRoutine, which keeps picking a clip, playing it and waiting out its length. Clip
 * loads and caches by path, while MusicClip goes around that cache so that long tracks can be
 * freed.
 */
#include "game/presentation/AudioController.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Resources.hpp"
#include "game/foundation/GameRandom.hpp"

namespace game {

STREETLINE_COMPONENT(AudioController);

void MusicSettings::Visit(engine::Archive& a) {
  a.Field("LobbyMusic", LobbyMusic);
  a.Field("GameplayMusic", GameplayMusic);
  a.Field("RaceMusic", RaceMusic);
  a.Field("CoinsClip", CoinsClip);
}

void AudioController::OnSingletonAwake() {
  _musicSource = GetGameObject()->AddComponent<engine::AudioSource>();
  _musicSource->Voice().SetGroup(engine::AudioMixer::kMusic);
  // With a source of its own, the coin sound does not replace the clip of the music.
  _coinsSource = GetGameObject()->AddComponent<engine::AudioSource>();
  _coinsSource->Voice().SetGroup(engine::AudioMixer::kSounds);
}

std::shared_ptr<engine::AudioClip> AudioController::Clip(const std::string& path, bool keep) {
  if (path.empty()) return nullptr;
  auto it = _clips.find(path);
  if (it != _clips.end()) return it->second;
  std::shared_ptr<engine::AudioClip> clip;
  // A path that IsSafePath turns down ends up like a missing file: logged once and remembered as
  // null.
  if (engine::Resources::IsSafePath(path)) clip = engine::AudioClip::LoadWav(engine::Resources::FullPath(path));
  if (!clip) engine::log::Error("[AudioController::Clip] Clip '{0}' not found", path);
  if (keep || !clip) _clips.emplace(path, clip);  // a missing clip is not looked for again
  return clip;
}

std::shared_ptr<engine::AudioClip> AudioController::MusicClip(const std::string& path) {
  // The weak pointer still finds the track while anything holds it, so picking the same one again
  // needs no reading.
  if (auto last = _lastMusic.lock(); last && path == _lastMusicPath) return last;
  // The last track goes before the next is read: holding both would be a scene change's peak.
  _currentMusic.reset();
  if (_musicSource) _musicSource->SetClip(nullptr);
  auto clip = Clip(path, false);
  _lastMusicPath = path;
  _lastMusic = clip;
  return clip;
}

void AudioController::PlayMusic(const std::vector<std::string>& clips) {
  // Stopping first keeps a single music routine alive; an empty list then simply means silence.
  StopMusic();
  if (clips.empty()) return;
  _musicRoutine = StartRoutine(MusicRoutine(clips));
}

engine::Routine AudioController::MusicRoutine(std::vector<std::string> clips) {
  // The list must not be empty, or size() - 1 would wrap around; PlayMusic sees to that. The same
  // clip may come up twice in a row.
  std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
  for (;;) {
    _currentMusic = MusicClip(clips[pick(GameRandom::Shared())]);
    float length = 1;  // a missing clip is tried again a second later
    if (_currentMusic && _musicSource) {
      _musicSource->SetClip(_currentMusic);
      _musicSource->Play();
      // The lower bound keeps a clip of almost no length from restarting without a pause.
      length = std::max(_currentMusic->Length(), 0.05f);
    }
    co_await engine::WaitForSeconds{length};
  }
}

void AudioController::StopMusic() {
  // The routine goes first, so that it cannot start another clip after the source has stopped.
  _musicRoutine.Stop();
  _currentMusic.reset();
  if (_musicSource) _musicSource->Stop();
}

void AudioController::PlayCoinsClip() {
  auto clip = Clip(MusicSettings::Instance()->CoinsClip);
  if (!clip || !_coinsSource) return;
  _coinsSource->SetClip(clip);
  _coinsSource->Play();
}

}  // namespace game
