#pragma once
// What the lobby window shows and does: the car on the turntable and its
// ratings, buying or picking it, and the ways to every other lobby screen.
// It sits on the Lobby window's object; the window itself handles Back.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class CarItem;
class CarParametersView;
class CarSelector;
class OfferCarouselView;
class PriceLabel;
enum class WindowType : std::uint8_t;

class LobbyPanel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // Each time the lobby comes up: offers, the current car, the lobby camera.
  void Show();
  // The id or, when it is not listed, the default car (logged).
  void SelectCar(const std::int32_t* carId);
  void Buy();
  const CarItem* SelectedCar() const { return _selectedCar; }

 private:
  void Init();
  void CarShown(std::int32_t carId);
  void UpdateCurrencies();
  void UpdateOffers();

  engine::Ref<CarParametersView> _parameters;
  engine::Ref<CarSelector> _carSelector;
  engine::Ref<engine::GameObject> _driveButton, _disabledDriveButton;
  engine::Ref<engine::UiButton> _ourGamesButton, _newsButton, _buyButton, _optionsButton, _upgradeButton, _customizeButton,
      _playButton;
  engine::Ref<OfferCarouselView> _offerCarousel;
  engine::Ref<engine::GameObject> _haveCarContainer, _lockCarContainer;
  engine::Ref<PriceLabel> _priceLabel;
  engine::Ref<engine::UiText> _carIdLabel, _carNameLabel, _carClassLabel, _currenciesLabel;

  const CarItem* _selectedCar = nullptr;
  bool _initialized = false;
  engine::Subscription _opened, _selected, _soft, _hard;
  engine::Subscription _clicks[7];
};

}  // namespace game
