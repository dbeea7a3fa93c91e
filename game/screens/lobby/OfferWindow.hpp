#pragma once
// Sells the cars that are only offered: one at a time, the next after each
// purchase, closing when none is left.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "game/ui/OfferParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class CarItem;
class CarParametersView;
class CarSelector;
class PriceLabel;

class OfferWindow : public WindowParameterized<OfferParameters> {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  using WindowParameterized<OfferParameters>::Show;
  void Show() override;
  const CarItem* SelectedCar() const { return _selectedCar; }
  void Buy();

 private:
  // The offers again; `carId` when it is one of them, else the first. None left: Back.
  void Refresh(const std::int32_t* carId);
  void CarShown(std::int32_t carId);

  engine::Ref<CarParametersView> _parameters;
  engine::Ref<CarSelector> _carSelector;
  engine::Ref<engine::UiButton> _buyButton;
  engine::Ref<PriceLabel> _priceLabel;
  engine::Ref<engine::UiText> _carIdLabel, _carNameLabel, _carClassLabel;
  const CarItem* _selectedCar = nullptr;
  engine::Subscription _buyClick, _selected;
};

}  // namespace game
