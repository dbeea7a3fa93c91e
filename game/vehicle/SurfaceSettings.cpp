/*
 * Reads a named settings file into a scratch object and copies across only the entries that pass
 * the checks. Bad entries are logged and dropped one by one, so a single mistake does not cost the
 * rest of the file. Accepted configs have layers in range and no two share a layer.
 */
#include "game/vehicle/SurfaceSettings.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {
namespace {

bool Valid(const SurfaceConfig& c, const std::string& file, const std::string& entry) {
  if (c.Layer < 0 || c.Layer >= SurfaceSettings::kLayerCount) {
    engine::log::Error("[SurfaceSettings::Load] '{0}', {1}: layer {2} is not in 0..{3}", file, entry, c.Layer,
                       SurfaceSettings::kLayerCount - 1);
    return false;
  }
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(c.Stiffness > 0.0f && c.Stiffness <= SurfaceSettings::kMaxStiffness)) {
    engine::log::Error("[SurfaceSettings::Load] '{0}', {1}: Stiffness {2} is not in (0, {3}]", file, entry,
                       c.Stiffness, SurfaceSettings::kMaxStiffness);
    return false;
  }
  return true;
}

}  // namespace

bool SurfaceSettings::Load(const std::string& name, SurfaceSettings& out) {
  const std::string file = "settings/" + name + ".json";
  // Cleared first, so a failed read returns defaults and not the caller's earlier contents.
  out = SurfaceSettings{};
  SurfaceSettings read;
  if (!engine::Resources::LoadSettings(name, read)) {
    engine::log::Error("[SurfaceSettings::Load] '{0}' cannot be read; every ground grips alike", file);
    return false;
  }
  if (Valid(read.DefaultConfig, file, "DefaultConfig")) out.DefaultConfig = read.DefaultConfig;
  for (std::size_t i = 0; i < read.Configs.size(); ++i) {
    const SurfaceConfig& c = read.Configs[i];
    const std::string entry = "Configs[" + std::to_string(i) + "]";
    if (!Valid(c, file, entry)) continue;
    // Compares with accepted entries only, so a rejected one does not block a later valid entry
    // for its layer.
    if (std::any_of(out.Configs.begin(), out.Configs.end(), [&](const SurfaceConfig& o) { return o.Layer == c.Layer; })) {
      engine::log::Error("[SurfaceSettings::Load] '{0}', {1}: layer {2} has a surface already", file, entry, c.Layer);
      continue;
    }
    out.Configs.push_back(c);
  }
  // True means the file was read, even if some entries were dropped.
  return true;
}

}  // namespace game
