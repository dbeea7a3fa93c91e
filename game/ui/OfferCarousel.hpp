#pragma once
// The lobby's carousel of cars on offer, each card with its car's picture, name
// and price; a click opens that car's offer.
#include <cstdint>
#include <string>

#include "game/data/IPriceable.hpp"
#include "game/ui/CarouselView.hpp"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class PriceLabel;

struct OfferCarouselData : ICarouselData {
  std::int32_t CarId = 0;
  std::string Name;
  CommonPrice Price;
};

class OfferCarouselItem : public engine::Component, public ICarouselItem<OfferCarouselData> {
 public:
  void Visit(engine::Archive& a) override;
  const OfferCarouselData& Data() const override { return _data; }
  void Init(const OfferCarouselData& data) override;
  void OnClick() override;

 private:
  engine::Ref<engine::UiImage> _imageIcon;
  engine::Ref<engine::UiText> _nameLabel;
  engine::Ref<PriceLabel> _priceLabel;
  OfferCarouselData _data;
};

class OfferCarouselView : public CarouselView<OfferCarouselItem, OfferCarouselData> {};

}  // namespace game
