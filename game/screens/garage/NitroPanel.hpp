#pragma once
// The nitro kit of the current car: its price and the button that fits it, or
// the mark that it is fitted.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class GameObject;
class UiButton;
}  // namespace engine

namespace game {

class CarNitroItem;
class PriceLabel;

class NitroPanel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Init();
  void UpdateView(std::int32_t carId);
  void Buy();
  bool HaveNitro() const { return _haveNitro; }

 private:
  engine::Ref<engine::GameObject> _haveObject;
  engine::Ref<PriceLabel> _priceLabel;
  engine::Ref<engine::UiButton> _buyButton;
  const CarNitroItem* _nitro = nullptr;
  std::int32_t _carId = 0;
  bool _haveNitro = false;
  engine::Subscription _click;
};

}  // namespace game
