#pragma once
// The background sync with the maker's server: version check, this device's
// news kit, the news settings, the maker's other games and the cross- and
// main-promotion. Everything is kept in the profile, so a start without the
// server shows the last known news and games.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.hpp"
#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentLong.hpp"
#include "game/foundation/Singleton.hpp"
#include "game/net/CrossPromoStorage.hpp"
#include "game/net/MainPromoStorage.hpp"
#include "game/net/OurGamesStorage.hpp"

namespace game {

class SyncDataStorage : public Singleton<SyncDataStorage> {
 public:
  static constexpr float TimeoutSeconds = 3;

  // The profile the sync keeps its data in; before Load.
  void Init(std::shared_ptr<IPersistentDataHandler> handler);
  bool IsInitialized() const { return static_cast<bool>(_handler); }
  // Starts the sync (and its time-out) on the game-wide routine host; returns at once.
  void Load(std::function<void()> cancelCallback);

  bool NotSupportedVersion() const { return _notSupportedVersion; }
  bool IsLoaded() const { return _isLoaded; }
  CrossPromoStorage& CrossPromo() { return *_crossPromo; }
  OurGamesStorage& OurGames() { return *_ourGames; }
  MainPromoStorage& MainPromo() { return *_mainPromo; }
  const std::optional<dal::NewsSettings>& Settings() const { return _settings; }

  // Version numbers compare component by component, as numbers.
  static bool IsOlderVersion(const std::string& version, const std::string& minimum);
  // What the screens show when the version is too old (the update message).
  static void SetUpdateMessage(std::function<void()> show);

 private:
  friend class Singleton<SyncDataStorage>;
  friend std::default_delete<SyncDataStorage>;
  SyncDataStorage() = default;
  ~SyncDataStorage() = default;
  engine::Routine Loading(std::function<void()> cancelCallback);
  engine::Routine Timeout();
  void FallBackToCache();

  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentBool> _isFirstEnter;
  std::unique_ptr<PersistentLong> _newsKit;
  std::unique_ptr<CrossPromoStorage> _crossPromo;
  std::unique_ptr<OurGamesStorage> _ourGames;
  std::unique_ptr<MainPromoStorage> _mainPromo;
  std::optional<dal::NewsSettings> _settings;
  bool _notSupportedVersion = false;
  engine::RoutineHandle _loading;
  bool _isLoaded = false;
};

}  // namespace game
