#pragma once
// The game's music and the coin sound. Each music list plays random clips
// one after another for as long as it is chosen; it lives across scenes.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "game/foundation/SingletonAsset.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// Clip paths under the content folder.
class MusicSettings : public SingletonAsset<MusicSettings> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "MusicSettings", "json"};
  std::vector<std::string> LobbyMusic, GameplayMusic, RaceMusic;
  std::string CoinsClip;
  void Visit(engine::Archive& a) override;
};

class AudioController : public SingletonBehaviour<AudioController> {
 public:
  bool Persistent() const override { return true; }

  void PlayLobbyMusic() { PlayMusic(MusicSettings::Instance()->LobbyMusic); }
  void PlayGameplayMusic() { PlayMusic(MusicSettings::Instance()->GameplayMusic); }
  void PlayRaceMusic() { PlayMusic(MusicSettings::Instance()->RaceMusic); }
  void StopMusic();
  bool IsMusicPlaying() const { return _musicRoutine.IsRunning(); }
  void PlayCoinsClip();

  // The clip playing now, or null.
  const engine::AudioClip* CurrentMusic() const { return _currentMusic.get(); }

 protected:
  void OnSingletonAwake() override;

 private:
  void PlayMusic(const std::vector<std::string>& clips);
  engine::Routine MusicRoutine(std::vector<std::string> clips);
  // `keep`: stays loaded for the next call.
  std::shared_ptr<engine::AudioClip> Clip(const std::string& path, bool keep = true);
  // A track is long: only the one playing stays in memory, and it is not read again while it does.
  std::shared_ptr<engine::AudioClip> MusicClip(const std::string& path);

  engine::Ref<engine::AudioSource> _musicSource, _coinsSource;
  engine::RoutineHandle _musicRoutine;
  std::shared_ptr<engine::AudioClip> _currentMusic;
  std::string _lastMusicPath;
  std::weak_ptr<engine::AudioClip> _lastMusic;  // the music source may hold it after a stop
  std::map<std::string, std::shared_ptr<engine::AudioClip>> _clips;
};

}  // namespace game
