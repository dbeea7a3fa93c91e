/*
 * Fills Table from the file that _assetPath names, so that path must be set first; failure is
 * logged.
 */
#include "game/localization/LocalizationSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {

void LocalizationSettings::OnAfterLoad() {
  if (!engine::Resources::ReadText(_assetPath, Table))
    engine::log::Error("[LocalizationSettings::OnAfterLoad] Table '{0}' not found", _assetPath);
}

}  // namespace game
