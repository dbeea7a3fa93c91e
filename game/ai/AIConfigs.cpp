/*
 * Maps the AI tuning records to archive keys and loads them as checked, read-only assets. Each
 * public Load goes through LoadChecked, which reads the file, tests the shared base record and
 * then the record of the asset's own kind. A caller gets either an asset that passed these tests
 * or null with the reason in the log. The tests cover selected fields, so the others arrive as
 * stored.
 */
#include "game/ai/AIConfigs.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {

// The key strings, spelling included, are the names in the settings files; renaming one here
// without the files breaks the link between them.
void BaseAIConfig::Visit(engine::Archive& a) {
  a.Field("MaxSpeed", MaxSpeed);
  a.Field("MinSpeed", MinSpeed);
  a.Field("SetSteerAngleMultiplayer", SetSteerAngleMultiplayer);
  a.Field("OffsetToTargetPoint", OffsetToTargetPoint);
  a.Field("SpeedFactorToTargetPoint", SpeedFactorToTargetPoint);
  a.Field("OffsetTurnPrediction", OffsetTurnPrediction);
  a.Field("SpeedFactorToTurnPrediction", SpeedFactorToTurnPrediction);
  a.Field("LookAngleSppedFactor", LookAngleSppedFactor);
  a.Field("ReverceWaitTime", ReverceWaitTime);
  a.Field("ReverceTime", ReverceTime);
  a.Field("BetweenReverceTimeForReset", BetweenReverceTimeForReset);
}

void RaceAIConfig::Visit(engine::Archive& a) {
  a.Field("Aggressiveness", Aggressiveness);
  a.Field("ObstacleHitDistance", ObstacleHitDistance);
  a.Field("HitPointHeight", HitPointHeight);
  a.Field("ObstacleHitMask", ObstacleHitMask);
  a.Field("ChangeHorizontalOffsetSpeed", ChangeHorizontalOffsetSpeed);
  a.Field("OffsetForMainHitPoints", OffsetForMainHitPoints);
  a.Field("OffsetForMainHitDirections", OffsetForMainHitDirections);
  a.Field("OffsetForAdditionalHitPoints", OffsetForAdditionalHitPoints);
  a.Field("MainHitDellayTime", MainHitDellayTime);
  a.Field("AdditionalHitDellayTime", AdditionalHitDellayTime);
}

void DriftAIConfig::Visit(engine::Archive& a) {
  a.Field("ObstacleHitDistance", ObstacleHitDistance);
  a.Field("HitPointHeight", HitPointHeight);
  a.Field("ObstacleHitMask", ObstacleHitMask);
  a.Field("HitDellayTime", HitDellayTime);
}

void PursuitAIConfig::Visit(engine::Archive& a) {
  a.Field("ObstacleHitMask", ObstacleHitMask);
  a.Field("HitPointHeight", HitPointHeight);
  a.Field("VisibilityArea", VisibilityArea);
  a.Field("VisibilityAreaIgnoreObstacle", VisibilityAreaIgnoreObstacle);
  a.Field("HitDellayTime", HitDellayTime);
}

namespace {

// The first out-of-range value of the base record, or null.
const char* BadBaseValue(const BaseAIConfig& b) {
  // The conditions are written as a negated "good" test because a NaN fails any comparison and so
  // is rejected too. Speeds 6 and 80 pass, while a minimum of 90 with a maximum of 80 does not.
  if (!(b.MinSpeed >= 0 && b.MaxSpeed >= b.MinSpeed)) return "AIConfig.MinSpeed/MaxSpeed (0 <= MinSpeed <= MaxSpeed)";
  if (!(b.ReverceWaitTime >= 0 && b.ReverceTime >= 0 && b.BetweenReverceTimeForReset >= 0))
    return "AIConfig reverse times (>= 0)";
  if (!(b.LookAngleSppedFactor > 0)) return "AIConfig.LookAngleSppedFactor (> 0)";
  return nullptr;
}

// Same contract as BadBaseValue, for the race record: the text names the field and its allowed
// range, and null means that all tested values are fine.
const char* BadValue(const RaceAIConfigAsset& asset) {
  const RaceAIConfig& r = asset.RaceConfig;
  if (!(r.ObstacleHitDistance > 0)) return "RaceAIConfig.ObstacleHitDistance (> 0)";
  if (!(r.MainHitDellayTime >= 0 && r.AdditionalHitDellayTime >= 0)) return "RaceAIConfig ray delays (>= 0)";
  return nullptr;
}

const char* BadValue(const DriftAIConfigAsset& asset) {
  const DriftAIConfig& d = asset.DriftConfig;
  if (!(d.ObstacleHitDistance > 0)) return "DriftAIConfig.ObstacleHitDistance (> 0)";
  // Zero is allowed for a delay, but not for the hit distance above.
  if (!(d.HitDellayTime >= 0)) return "DriftAIConfig.HitDellayTime (>= 0)";
  return nullptr;
}

const char* BadValue(const PursuitAIConfigAsset& asset) {
  const PursuitAIConfig& p = asset.PursuitConfig;
  // The two areas share one message, so the log does not tell which of them failed.
  if (!(p.VisibilityArea > 0 && p.VisibilityAreaIgnoreObstacle >= 0))
    return "PursuitAIConfig.VisibilityArea (> 0) / VisibilityAreaIgnoreObstacle (>= 0)";
  if (!(p.HitDellayTime >= 0)) return "PursuitAIConfig.HitDellayTime (>= 0)";
  return nullptr;
}

// Reads and checks one settings asset; null with the file and the bad value logged.
template <class Asset>
std::shared_ptr<const Asset> LoadChecked(std::string_view name, const char* who) {
  // Starts out with the code defaults from the member initialisers; it is made non-const so that
  // it can be filled, and becomes const on return.
  auto asset = std::make_shared<Asset>();
  if (!engine::Resources::LoadSettings(name, *asset)) {
    engine::log::Error("[{0}::Load] Settings '{1}' could not be read", who, name);
    return nullptr;
  }
  const char* bad = BadBaseValue(asset->AIConfig);
  // The overload is picked by the asset type, so a new kind derived straight from
  // BaseAIConfigAsset needs its own BadValue. It runs after a clean base record, which means one
  // load reports at most one bad value.
  if (!bad) bad = BadValue(*asset);
  if (bad) {
    engine::log::Error("[{0}::Load] settings/{1}.json: {2} out of range", who, name, bad);
    return nullptr;
  }
  return asset;
}

}  // namespace

std::shared_ptr<const RaceAIConfigAsset> RaceAIConfigAsset::Load(std::string_view name) {
  return LoadChecked<RaceAIConfigAsset>(name, "RaceAIConfigAsset");
}

std::shared_ptr<const DriftAIConfigAsset> DriftAIConfigAsset::Load(std::string_view name) {
  return LoadChecked<DriftAIConfigAsset>(name, "DriftAIConfigAsset");
}

std::shared_ptr<const PursuitAIConfigAsset> PursuitAIConfigAsset::Load(std::string_view name) {
  return LoadChecked<PursuitAIConfigAsset>(name, "PursuitAIConfigAsset");
}

}  // namespace game
