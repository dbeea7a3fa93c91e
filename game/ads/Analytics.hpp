#pragma once
// The game's analytics events. They stay on this machine: one JSON line each
// in analytics.jsonl of the player's data folder, and only once the player has
// agreed in the privacy options.
#include <map>
#include <memory>
#include <string>

#include "game/data/PersistentBool.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class Analytics {
 public:
  // The folder of the events file (the player's data folder); none: events are dropped.
  static void SetFolder(const std::string& folder);
  // Reads the player's stored answer; SetConsent then keeps each new one.
  static void Init(std::shared_ptr<IPersistentDataHandler> handler);
  static void SetConsent(bool granted);
  static bool HasConsent();
  static void SendEvent(const std::string& nameEvent, const std::map<std::string, std::string>& paramAndValue = {});
  static std::string FilePath();

 private:
  static inline LastingValue<std::string> _folder;
  static inline LastingValue<bool> _consent{false};
  static inline LastingValue<std::shared_ptr<PersistentBool>> _stored;
  static inline LastingValue<std::shared_ptr<IPersistentDataHandler>> _handler;
};

}  // namespace game
