/*
 * Holds the parts of a server call that do not depend on the reply type, while the templates in
 * the header supply that type. BuildTask runs first and turns a request into an address and form
 * fields. When a body arrives, Parse fills the typed reply through a callback, and LogReply
 * records it on success.
 */
#include "game/net/BaseServerApi.hpp"

#include "engine/core/JsonArchive.hpp"
#include "engine/core/TypeName.hpp"
#include "game/net/Settings.hpp"

namespace game::dal {
namespace {

// Replies go to the log; a huge one is cut so it cannot flood it.
constexpr std::size_t kLoggedReplyChars = 2000;

// Text of exactly 2000 passes whole; 2500 gives the first 2000 followed by "... (2500
// characters)".
std::string Cut(const std::string& text) {
  if (text.size() <= kLoggedReplyChars) return text;
  return text.substr(0, kLoggedReplyChars) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

// The caller's own fields go first, then one per identity flag, with enums sent as numbers. A
// settings getter may throw halfway, leaving task partly filled, so it must not be used after
// false.
bool BaseServerApi::BuildTask(const SimpleRequest& request, DataTransportTask& task, std::string& error) {
  try {
    task.Address = Settings::WebHost() + request.ActionPath;
    task.Parameters = request.CustomValues;
    const Param p = request.Params;
    // The request object itself is not sent: no request of the game carries Data.
    if (Has(p, Param::NewsKit)) task.Parameters.emplace_back(ParamNamesWeb::CapNewsKit, std::to_string(Settings::NewsKit()));
    if (Has(p, Param::Store))
      task.Parameters.emplace_back(ParamNamesWeb::CapStoreId, std::to_string(static_cast<int>(Settings::MyStore())));
    if (Has(p, Param::Game)) task.Parameters.emplace_back(ParamNamesWeb::CapGame, std::to_string(Settings::MyGameType()));
    if (Has(p, Param::Language))
      task.Parameters.emplace_back(ParamNamesWeb::CapLang, std::to_string(static_cast<int>(Settings::MyLanguage())));
    return true;
  } catch (const SettingsError& e) {
    error = e.what();
    engine::log::Error("[BaseServerApi::CallServerAsync] {0} ({1} not sent)", error, request.ActionPath);
    return false;
  }
}

// The populate callback knows the reply type; here only its type_info is needed, to name it in
// messages. The error handed back leaves out the body, which goes only to the log.
bool BaseServerApi::Parse(const std::string& body, const std::type_info& type, std::string& error,
                          const Populate& populate) {
  std::string reason;
  if (populate(body, &reason)) return true;
  engine::log::Info(
      "Ошибка при попытке распарсить ответ сервера. Ожидался: {0} Получен: {1}. Сообщение: {2} ",
      engine::ClassNameOf(type), Cut(body), reason);
  error = "the reply is not a " + engine::ClassNameOf(type) + ": " + reason;
  return false;
}

// Callers pass the typed reply written back to JSON, not the raw body, so the log shows what was
// understood.
void BaseServerApi::LogReply(const std::string& serialised, const std::type_info& type) {
  engine::log::Info("handler.Data={0}", Cut(serialised));
  engine::log::Info("type of TResponse={0}", engine::ClassNameOf(type));
  engine::log::Info("Finish={0}", Cut(serialised));
}

}  // namespace game::dal
