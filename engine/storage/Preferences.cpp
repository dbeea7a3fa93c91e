/*
 * Keeps the process's one store in a function-local static and forwards calls to it; reopening
 * closes and reuses the same object, so references handed out earlier see the new contents.
 */
#include "engine/storage/Preferences.hpp"

#include <memory>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

PreferenceStore& Fresh() {
  auto& store = Current();
  if (store) store->Close();
  else store = std::make_unique<PreferenceStore>();
  return *store;
}

}  // namespace

bool Preferences::Open(const std::string& path) { return Fresh().Open(path); }
bool Preferences::OpenInMemory() { return Fresh().OpenInMemory(); }

PreferenceStore& Preferences::Get() {
  if (!IsOpen()) {
    // Also reached after Close(), which makes the same object a store in memory.
    log::Warning("[Preferences::Get] No store was opened; values are kept in memory for this run");
    OpenInMemory();
  }
  // Not null even when opening failed, because Fresh() creates the object first.
  return *Current();
}

bool Preferences::IsOpen() { return Current() && Current()->IsOpen(); }

void Preferences::Flush() {
  if (Current()) Current()->Flush();
}

// The object stays so that holders of Get() never dangle; a closed store refuses writes.
void Preferences::Close() {
  if (Current()) Current()->Close();
}

}  // namespace engine
