#pragma once
// One upgrade line of the current car (engine, transmission, suspension or
// tires): its level out of the car's levels, the price of the next one, and the
// button that buys it.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/data/PersistentIntDictionary.hpp"

namespace engine {
class GameObject;
class UiButton;
}  // namespace engine

namespace game {

class CarUpgradeItem;
class CommonBar;
class FormattedLabel;
class PriceLabel;

class UpgradePanel : public engine::Component {
 public:
  using Levels = PersistentIntDictionary<std::int32_t>;
  engine::Event<UpgradePanel&, Levels&> Changed;

  void Visit(engine::Archive& a) override;
  void Init();
  void UpdateView(std::int32_t carId, Levels& levels);
  void Upgrade();

  // The record of the next level; null at the top.
  const CarUpgradeItem* Next() const { return _data; }
  // What the label shows: the level reached above the first, out of the steps there are.
  int ShownLevel() const { return _shownLevel; }
  int ShownMax() const { return _shownMax; }

 private:
  engine::Ref<engine::UiButton> _upgradeButton;
  engine::Ref<engine::GameObject> _maxLevel;
  engine::Ref<CommonBar> _bar;
  engine::Ref<FormattedLabel> _levelLabel;
  engine::Ref<PriceLabel> _priceLabel;
  const CarUpgradeItem* _data = nullptr;
  Levels* _levels = nullptr;
  int _shownLevel = 0, _shownMax = 0;
  engine::Subscription _click;
};

}  // namespace game
