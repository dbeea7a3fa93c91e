/*
 * Presents the cars on offer and sells the one shown. Show and a finished purchase both go through
 * Refresh, which reloads the offers and picks a car; the selector's Selected event then leads to
 * CarShown, which fills the labels, ratings, price and preview. When no offers are left, the
 * window closes itself.
 */
#include "game/screens/lobby/OfferWindow.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/catalogs/CarItem.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/screens/lobby/CarParametersView.hpp"
#include "game/screens/lobby/CarPreview.hpp"
#include "game/screens/lobby/CarSelector.hpp"
#include "game/screens/lobby/CarShop.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(OfferWindow);

void OfferWindow::Visit(engine::Archive& a) {
  a.Field("_parameters", _parameters);
  a.Field("_carSelector", _carSelector);
  a.Field("_buyButton", _buyButton);
  a.Field("_priceLabel", _priceLabel);
  a.Field("_carIdLabel", _carIdLabel);
  a.Field("_carNameLabel", _carNameLabel);
  a.Field("_carClassLabel", _carClassLabel);
}

void OfferWindow::Init() {
  WindowSimple::Init();
  if (engine::UiButton* button = _buyButton.Get()) _buyClick = button->Clicked.Subscribe([this] { Buy(); });
  // The subscription has to be in place before the first Refresh, or the first selected car would
  // not reach CarShown.
  if (CarSelector* selector = _carSelector.Get()) {
    selector->Init();
    _selected = selector->Selected.Subscribe([this](std::int32_t id) { CarShown(id); });
  }
}

void OfferWindow::Show() {
  WindowSimple::Show();
  Refresh(&Parameters.CarId);
}

// A null id means no preference and leads to the first offer.
void OfferWindow::Refresh(const std::int32_t* carId) {
  const auto offers = CarShop::OfferCarIds();
  if (offers.empty()) {
    Back();
    return;
  }
  CarSelector* selector = _carSelector.Get();
  if (!selector) {
    // Without a selector no event would arrive, so the car is shown directly. With offers 3 and 5,
    // id 5 shows 5, while id 8 or null shows 3.
    CarShown(carId && std::find(offers.begin(), offers.end(), *carId) != offers.end() ? *carId : offers.front());
    return;
  }
  selector->UpdateData(offers);
  // Select reports whether it took the id; a refusal falls back to the first offer, which exists
  // because the empty list returned earlier.
  if (!carId || !selector->Select(*carId)) selector->Select(offers.front());
}

void OfferWindow::CarShown(std::int32_t carId) {
  _selectedCar = CarShop::Find(carId);
  if (engine::UiText* label = _carIdLabel.Get()) {
    label->GetGameObject()->SetActive(GameSettings::Instance()->IsTest);
    label->SetText(fmt::format("Машина №{0}", carId));
  }
  if (engine::UiText* name = _carNameLabel.Get()) {
    const std::string text = CarShop::NameText(carId);
    name->SetText(text.empty() ? LocalizationController::Get("ui.offer.exclusive") : text);
  }
  if (engine::UiText* carClass = _carClassLabel.Get()) carClass->SetText(CarShop::ClassText(carId));
  if (CarParametersView* parameters = _parameters.Get()) parameters->UpdateView(carId);
  // An id without a catalog entry leaves the price label as it was.
  if (PriceLabel* price = _priceLabel.Get(); price && _selectedCar)
    price->SetPrice(*_selectedCar);
  if (auto* preview = CarPreview::Instance()) preview->UpdatePreview(carId);
}

// The id is copied since _selectedCar may change before the callback runs. The bought car becomes
// the current one, then Refresh starts over without a preferred id.
void OfferWindow::Buy() {
  if (!_selectedCar) return;
  const std::int32_t carId = _selectedCar->Id;
  CarShop::Buy(*_selectedCar, [this, carId] {
    UserData::Instance().CurrentCarId().SetValue(carId);
    Refresh(nullptr);
  });
}

}  // namespace game
