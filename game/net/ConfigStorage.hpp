#pragma once
// The remote configuration: the built-in defaults until the file has arrived,
// and when it never does.
#include <string>

#include "engine/core/Routine.hpp"
#include "game/foundation/Singleton.hpp"
#include "game/net/ConfigWebData.hpp"

namespace game {

class ConfigStorage : public Singleton<ConfigStorage> {
 public:
  static constexpr float Delay = 3.0f;  // seconds of game time between attempts
  static constexpr int Attempts = 50;

  // Starts loading on the game-wide routine host and returns at once.
  void Load();
  bool Ready() const { return _ready; }
  const ConfigWebData& Data() const { return _data; }

  // The API address the build's AspHost picks; empty (and an error) for a number other than 1 to 4.
  std::string GetAspHost() const;
  std::string GetShopLink() const;
  // "<base>Config_Pellax_<store name>.json".
  static std::string GetConfigPath();
  // Reads a configuration file; false with the reason.
  static bool Parse(const std::string& text, ConfigWebData& out, std::string& error);

 private:
  friend class Singleton<ConfigStorage>;
  friend std::default_delete<ConfigStorage>;
  ConfigStorage() : _data(ConfigWebData::Defaults()) {}
  ~ConfigStorage() = default;
  engine::Routine Loading();

  bool _ready = false;
  bool _loading = false;
  ConfigWebData _data;
};

}  // namespace game
