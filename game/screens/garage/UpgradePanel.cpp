/*
 * Shows a car's level in one Levels store and sells the next one. UpdateView has to run first,
 * since it picks the catalog entry that Upgrade charges for and remembers the store to write to.
 * After payment Upgrade stores the new level and raises Changed but does not redraw the panel, so
 * whoever listens has to call UpdateView.
 */
#include "game/screens/garage/UpgradePanel.hpp"

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/BuyHelper.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(UpgradePanel);

void UpgradePanel::Visit(engine::Archive& a) {
  a.Field("_upgradeButton", _upgradeButton);
  a.Field("_maxLevel", _maxLevel);
  a.Field("_bar", _bar);
  a.Field("_levelLabel", _levelLabel);
  a.Field("_priceLabel", _priceLabel);
}

void UpgradePanel::Init() {
  if (engine::UiButton* button = _upgradeButton.Get()) _click = button->Clicked.Subscribe([this] { Upgrade(); });
}

void UpgradePanel::UpdateView(std::int32_t carId, Levels& levels) {
  // Kept as a pointer, so the store must outlive the panel's use of it.
  _levels = &levels;
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  const int level = levels.Get(carId);
  const int count = car ? static_cast<int>(car->Upgrades.size()) : 0;
  _data = nullptr;
  if (car) {
    // Upgrades is looked up by the level an entry leads to. No entry for level + 1 leaves _data
    // null, which hides the button and shows the maximum mark.
    const auto next = car->Upgrades.find(level + 1);
    if (next != car->Upgrades.end()) _data = next->second;
  }
  // Stored levels are shown one lower: with five entries, level 3 reads as 2 of 4, and level 5 as
  // 4 of 4.
  _shownLevel = level - 1;
  _shownMax = count - 1;
  if (FormattedLabel* label = _levelLabel.Get())
    label->UpdateText(fmt::format(fmt::runtime(label->Format()), _shownLevel, _shownMax));
  if (CommonBar* bar = _bar.Get()) bar->UpdateValue(static_cast<float>(_shownLevel), static_cast<float>(_shownMax));
  if (_data)
    if (PriceLabel* price = _priceLabel.Get()) price->SetPrice(*_data);
  if (engine::UiButton* button = _upgradeButton.Get()) button->GetGameObject()->SetActive(_data != nullptr);
  if (engine::GameObject* max = _maxLevel.Get()) max->SetActive(_data == nullptr);
}

void UpgradePanel::Upgrade() {
  if (!_data || !_levels) return;
  // Entry and store are captured by value, because a later UpdateView may point the members at
  // another car before the callback runs.
  const CarUpgradeItem* bought = _data;
  Levels* levels = _levels;
  BuyHelper::TryBuy(*bought, [this, bought, levels] {
    levels->Set(bought->CarId, levels->Get(bought->CarId) + 1);
    Changed.Raise(*this, *levels);
  });
}

}  // namespace game
