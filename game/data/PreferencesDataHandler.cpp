/*
 * Passes typed reads and writes straight to a preference store under the caller's key, keeping no
 * copy of its own. Booleans are the exception in form: they share the store's integer slots.
 */
#include "game/data/PreferencesDataHandler.hpp"

#include "engine/storage/Preferences.hpp"

namespace game {

PreferencesDataHandler::PreferencesDataHandler() : _store(engine::Preferences::Get()) {}
// The store is held by reference and not owned, so it must outlive this handler.
PreferencesDataHandler::PreferencesDataHandler(engine::PreferenceStore& store) : _store(store) {}

std::string PreferencesDataHandler::GetString(const std::string& key) { return _store.GetString(key); }
void PreferencesDataHandler::SetString(const std::string& key, const std::string& text) { _store.SetString(key, text); }
float PreferencesDataHandler::GetFloat(const std::string& key) { return _store.GetFloat(key); }
void PreferencesDataHandler::SetFloat(const std::string& key, float value) { _store.SetFloat(key, value); }
std::int32_t PreferencesDataHandler::GetInt(const std::string& key) { return _store.GetInt(key); }
void PreferencesDataHandler::SetInt(const std::string& key, std::int32_t value) { _store.SetInt(key, value); }
// A stored -1 reads as false, unlike a plain C++ conversion to bool, and a stored 2 reads as true.
bool PreferencesDataHandler::GetBool(const std::string& key) { return _store.GetInt(key) > 0; }
void PreferencesDataHandler::SetBool(const std::string& key, bool value) { _store.SetInt(key, value ? 1 : 0); }
bool PreferencesDataHandler::HasKey(const std::string& key) { return _store.HasKey(key); }

}  // namespace game
