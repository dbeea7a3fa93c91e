/*
 * Fills a carousel card from its offer data and opens the offer on a click. Init pushes picture,
 * name and price into whichever widgets are set, and OnClick later uses the car id kept from that
 * data.
 */
#include "game/ui/OfferCarousel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ui/CarPortrait.hpp"
#include "game/ui/Labels.hpp"
#include "game/ui/WindowsOpener.hpp"

namespace game {

STREETLINE_COMPONENT(OfferCarouselItem);
STREETLINE_COMPONENT(OfferCarouselView);

void OfferCarouselItem::Visit(engine::Archive& a) {
  a.Field("_imageIcon", _imageIcon);
  a.Field("_nameLabel", _nameLabel);
  a.Field("_priceLabel", _priceLabel);
}

void OfferCarouselItem::Init(const OfferCarouselData& data) {
  // Kept because Data and OnClick read it after Init returns; before Init the car id is 0.
  _data = data;
  if (auto* icon = _imageIcon.Get()) {
    // The template's faint placeholder becomes the car's picture in its own colours.
    icon->SetSprite(CarPortrait::SpriteFor(data.CarId));
    icon->SetColor(engine::Color::White());
  }
  if (auto* name = _nameLabel.Get()) name->SetText(data.Name);
  if (auto* price = _priceLabel.Get()) price->SetPrice(data.Price);
}

void OfferCarouselItem::OnClick() { WindowsOpener::TryShowOffer(_data.CarId); }

}  // namespace game
