/*
 * Writes an event to the file only when consent is given and a folder is set; otherwise the event
 * is just logged. Consent lives twice, as a flag read on each send and as a stored value that Init
 * loads.
 */
#include "game/ads/Analytics.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/AnalyticsFile.hpp"

namespace game {

void Analytics::SetFolder(const std::string& folder) { _folder = folder; }
void Analytics::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  // The value keeps a reference to the handler, so the handler is kept too.
  _stored = std::make_shared<PersistentBool>("analytics_consent", *handler, false);
  _consent = _stored.Get()->Value();
  _handler = std::move(handler);
}

void Analytics::SetConsent(bool granted) {
  // The flag changes even before Init, but nothing is stored then, and a later Init replaces it
  // with the stored answer.
  _consent = granted;
  if (_stored.Get()) _stored.Get()->SetValue(granted);
}
bool Analytics::HasConsent() { return _consent; }
std::string Analytics::FilePath() { return _folder.Get().empty() ? std::string() : _folder.Get() + "/analytics.jsonl"; }

void Analytics::SendEvent(const std::string& nameEvent, const std::map<std::string, std::string>& paramAndValue) {
  engine::log::Info("Event for analytic: {0}", nameEvent);
  if (!_consent || _folder.Get().empty()) return;
  engine::platform::AnalyticsFile file(FilePath());
  // The file object is new for each event, so it has to be given the consent checked above.
  file.SetConsent(true);
  file.Write(nameEvent, paramAndValue);
}

}  // namespace game
