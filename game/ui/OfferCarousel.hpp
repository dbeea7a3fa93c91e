#pragma once
// The lobby's carousel of cars on offer; a click opens that car's offer.
#include <cstdint>

#include "game/ui/CarouselView.hpp"

namespace engine {
class UiImage;
}

namespace game {

struct OfferCarouselData : ICarouselData {
  std::int32_t CarId = 0;
};

class OfferCarouselItem : public engine::Component, public ICarouselItem<OfferCarouselData> {
 public:
  void Visit(engine::Archive& a) override;
  const OfferCarouselData& Data() const override { return _data; }
  void Init(const OfferCarouselData& data) override;
  void OnClick() override;

 private:
  engine::Ref<engine::UiImage> _imageIcon;
  OfferCarouselData _data;
};

class OfferCarouselView : public CarouselView<OfferCarouselItem, OfferCarouselData> {};

}  // namespace game
