/*
 * Defines the tuning records for AI drivers and the assets that carry them. An asset combines the
 * base record with one record for its kind, and its Visit handles the base part first.
 */
#pragma once
// Tuning of the AI drivers. The records' member initialisers are the code
// defaults; the settings assets (content/settings/AI/*.json) hold the values
// the scenes use.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Archive.hpp"

namespace game {

struct BaseAIConfig {
  float MaxSpeed = 80;
  float MinSpeed = 6;
  // Scales the steering answer in BaseAIControl::SteerFor: at 2, full lock is reached when the
  // target lies at half the car's largest steer angle.
  float SetSteerAngleMultiplayer = 2;
  float OffsetToTargetPoint = 5;
  float SpeedFactorToTargetPoint = 0.5f;
  float OffsetTurnPrediction = 11;
  float SpeedFactorToTurnPrediction = 0.6f;
  float LookAngleSppedFactor = 30;
  // How long a stall must last before AIStuckReverse acts on it.
  float ReverceWaitTime = 2;
  float ReverceTime = 2;
  // A stall that runs out its wait no later than this after the last reverse ended gives a reset
  // instead. With 6 and a reverse ended at 10, a stall due at 15 resets the car and one due at 17
  // reverses again.
  float BetweenReverceTimeForReset = 6;

  void Visit(engine::Archive& a);
};

struct RaceAIConfig {
  float Aggressiveness = 0.5f;
  float ObstacleHitDistance = 15;
  float HitPointHeight = 0.5f;
  std::uint32_t ObstacleHitMask = 256;
  float ChangeHorizontalOffsetSpeed = 3;
  float OffsetForMainHitPoints = 0.7f;
  float OffsetForMainHitDirections = 0.8f;
  float OffsetForAdditionalHitPoints = 1.2f;
  float MainHitDellayTime = 0.4f;
  float AdditionalHitDellayTime = 0.6f;

  void Visit(engine::Archive& a);
};

struct DriftAIConfig {
  float ObstacleHitDistance = 15;
  float HitPointHeight = 0.5f;
  std::uint32_t ObstacleHitMask = 256;
  float HitDellayTime = 0.5f;

  void Visit(engine::Archive& a);
};

struct PursuitAIConfig {
  std::uint32_t ObstacleHitMask = 179457;
  float HitPointHeight = 0.5f;
  float VisibilityArea = 150;
  float VisibilityAreaIgnoreObstacle = 30;
  float HitDellayTime = 5;

  void Visit(engine::Archive& a);
};

struct BaseAIConfigAsset {
  virtual ~BaseAIConfigAsset() = default;
  BaseAIConfig AIConfig;
  virtual void Visit(engine::Archive& a) { a.Field("AIConfig", AIConfig); }
};

// The member is RaceConfig, but its archive key is "RaceAIConfig"; the base record sits beside it
// under "AIConfig".
struct RaceAIConfigAsset : BaseAIConfigAsset {
  RaceAIConfig RaceConfig;
  void Visit(engine::Archive& a) override {
    BaseAIConfigAsset::Visit(a);
    a.Field("RaceAIConfig", RaceConfig);
  }
  // content/settings/<name>.json ("AI/RaceBot"); null (and the file's error logged) when it cannot be read.
  static std::shared_ptr<const RaceAIConfigAsset> Load(std::string_view name);
};

struct DriftAIConfigAsset : BaseAIConfigAsset {
  DriftAIConfig DriftConfig;
  void Visit(engine::Archive& a) override {
    BaseAIConfigAsset::Visit(a);
    a.Field("DriftAIConfig", DriftConfig);
  }
  // Null also when a value is out of range, not just when the file is unreadable.
  static std::shared_ptr<const DriftAIConfigAsset> Load(std::string_view name);
};

struct PursuitAIConfigAsset : BaseAIConfigAsset {
  PursuitAIConfig PursuitConfig;
  void Visit(engine::Archive& a) override {
    BaseAIConfigAsset::Visit(a);
    a.Field("PursuitAIConfig", PursuitConfig);
  }
  static std::shared_ptr<const PursuitAIConfigAsset> Load(std::string_view name);
};

}  // namespace game
