/*
 * Shows and sells the nitro kit for one car at a time. UpdateView loads the kit and the fitted
 * flag for a car id, and Buy relies on both, so it does nothing until a car with an unfitted kit
 * has been shown. A completed purchase stores the flag and runs UpdateView again.
 */
#include "game/screens/garage/NitroPanel.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/BuyHelper.hpp"
#include "game/data/UserData.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(NitroPanel);

void NitroPanel::Visit(engine::Archive& a) {
  a.Field("_haveObject", _haveObject);
  a.Field("_priceLabel", _priceLabel);
  a.Field("_buyButton", _buyButton);
}

void NitroPanel::Init() {
  if (engine::UiButton* button = _buyButton.Get()) _click = button->Clicked.Subscribe([this] { Buy(); });
}

void NitroPanel::UpdateView(std::int32_t carId) {
  _carId = carId;
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  // Null stands both for an unknown car and for a car without a kit; the buy button is hidden in
  // either case.
  _nitro = car ? car->Nitro : nullptr;
  _haveNitro = UserData::Instance().CarCustomization().Get(carId).HaveNitro;
  if (PriceLabel* price = _priceLabel.Get(); price && _nitro) price->SetPrice(*_nitro);
  if (engine::GameObject* have = _haveObject.Get()) have->SetActive(_haveNitro);
  if (engine::UiButton* button = _buyButton.Get()) button->GetGameObject()->SetActive(!_haveNitro && _nitro);
}

void NitroPanel::Buy() {
  if (_haveNitro || !_nitro) return;
  const std::int32_t carId = _carId;
  BuyHelper::TryBuy(*_nitro, [this, carId] {
    auto& customization = UserData::Instance().CarCustomization();
    // The record is read again inside the callback and just the flag is changed, so paint or
    // suspension stored since the panel was shown is kept.
    CustomizationData data = customization.Get(carId).Clone();
    data.HaveNitro = true;
    customization.Set(carId, data);
    UpdateView(carId);
  });
}

}  // namespace game
