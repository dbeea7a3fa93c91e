#include "game/ai/AIConfigs.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {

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

std::shared_ptr<const RaceAIConfigAsset> RaceAIConfigAsset::Load(std::string_view name) {
  auto asset = std::make_shared<RaceAIConfigAsset>();
  if (!engine::Resources::LoadSettings(name, *asset)) {
    engine::log::Error("[RaceAIConfigAsset::Load] Settings '{0}' could not be read", name);
    return nullptr;
  }
  const BaseAIConfig& b = asset->AIConfig;
  const RaceAIConfig& r = asset->RaceConfig;
  const char* bad = nullptr;
  if (!(b.MinSpeed >= 0 && b.MaxSpeed >= b.MinSpeed)) bad = "AIConfig.MinSpeed/MaxSpeed (0 <= MinSpeed <= MaxSpeed)";
  else if (!(b.ReverceWaitTime >= 0 && b.ReverceTime >= 0 && b.BetweenReverceTimeForReset >= 0)) bad = "AIConfig reverse times (>= 0)";
  else if (!(b.LookAngleSppedFactor > 0)) bad = "AIConfig.LookAngleSppedFactor (> 0)";
  else if (!(r.ObstacleHitDistance > 0)) bad = "RaceAIConfig.ObstacleHitDistance (> 0)";
  else if (!(r.MainHitDellayTime >= 0 && r.AdditionalHitDellayTime >= 0)) bad = "RaceAIConfig ray delays (>= 0)";
  if (bad) {
    engine::log::Error("[RaceAIConfigAsset::Load] settings/{0}.json: {1} out of range", name, bad);
    return nullptr;
  }
  return asset;
}

}  // namespace game
