#include "game/ui/OfferCarousel.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ui/WindowsOpener.hpp"

namespace game {

STREETLINE_COMPONENT(OfferCarouselItem);
STREETLINE_COMPONENT(OfferCarouselView);

void OfferCarouselItem::Visit(engine::Archive& a) { a.Field("_imageIcon", _imageIcon); }

void OfferCarouselItem::Init(const OfferCarouselData& data) {
  _data = data;
  if (auto* icon = _imageIcon.Get()) icon->SetSprite(fmt::format("T_Car_{0}", data.CarId));
}

void OfferCarouselItem::OnClick() { WindowsOpener::TryShowOffer(_data.CarId); }

}  // namespace game
