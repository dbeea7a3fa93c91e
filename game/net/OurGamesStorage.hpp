#pragma once
// The maker's other games with their icons. A game whose date has not changed
// since it was last fetched comes from the profile, icon included; the rest
// are fetched and their icons downloaded.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/core/Image.hpp"
#include "game/data/IPersistentDataHandler.hpp"
#include "game/data/PersistentObject.hpp"
#include "game/net/ServerRecords.hpp"

namespace game {

struct StoredGames {
  std::vector<dal::GameInfo> Games;
  void Visit(engine::Archive& a) { a.Field("Games", Games); }
};
struct StoredGameIds {
  std::vector<dal::GameBaseInfo> Games;
  void Visit(engine::Archive& a) { a.Field("Games", Games); }
};

class OurGamesStorage {
 public:
  explicit OurGamesStorage(IPersistentDataHandler& handler);

  engine::Routine Init(std::vector<dal::GameBaseInfo> gameInfos);
  // The games of the last run, when there was one.
  void LoadLastGames();

  bool Ready() const { return _ready; }
  engine::Event<> ReadyChanged;
  // In the order the server listed them.
  const std::vector<dal::GameInfo>& Infos() const { return _games; }
  const std::map<std::int16_t, engine::Image>& Icons() const { return _icons; }

 private:
  void MarkReady();
  PersistentObject<StoredGames> _lastGames;
  PersistentObject<StoredGameIds> _lastGamesIds;
  bool _ready = false;
  std::vector<dal::GameInfo> _games;
  std::map<std::int16_t, engine::Image> _icons;
};

}  // namespace game
