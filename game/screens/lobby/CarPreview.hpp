#pragma once
// The car on the lobby's turntable: the shown car's template, dressed in the
// player's customization. A new car replaces the model a moment later (the
// old one is gone by then); the same car only gets its look applied again.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Routine.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/presentation/CarCustomizationHandler.hpp"

namespace game {

class CarPreview : public LocalSingletonBehaviour<CarPreview> {
 public:
  static constexpr float SpawnDelaySeconds = 0.01f;
  static constexpr std::int32_t NoCar = std::numeric_limits<std::int32_t>::min();

  void Visit(engine::Archive& a) override;
  void UpdatePreview(std::int32_t carId);

  std::int32_t CurrentCarId() const { return _currentCarId; }
  engine::GameObject* Model() const { return _model.Get(); }
  // How many models were made so far (tests watch respawns).
  int SpawnCount() const { return _spawnCount; }
  const CustomizationData& AppliedData() const { return _currentCarData; }
  int ApplyCount() const { return _applyCount; }
  // The customization screens' live changes, on the shown model only.
  void SetColor(CarPart part, engine::Color color);
  void SetClearance(float clearance);
  void SetCamber(float degrees);
  void SetWheels(std::int32_t wheelId, float size);
  void SetNumber(const std::string& text);
  // The shown model's customization handler, or null while there is no model.
  CarCustomizationHandler* Handler() const;

 private:
  engine::Routine Spawn(std::int32_t carId);
  void Apply();
  // Standing still on the turntable: no simulation, no driver.
  static void Park(engine::GameObject& model);

  engine::Ref<engine::GameObject> _modelPoint;
  engine::Ref<engine::GameObject> _model;
  CustomizationData _currentCarData;
  std::int32_t _currentCarId = NoCar;
  engine::RoutineHandle _spawning;
  int _spawnCount = 0;
  int _applyCount = 0;
};

}  // namespace game
