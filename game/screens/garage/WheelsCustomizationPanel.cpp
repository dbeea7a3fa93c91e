/*
 * Builds one button per enabled catalog wheel and puts the picked wheel on the car preview. Init
 * clones a hidden template and files each copy under its wheel id; Show selects the wheel the
 * parameters already hold. Clicks and Show both go through SelectItem, which marks the button,
 * writes the id into the parameters and updates the preview.
 */
#include "game/screens/garage/WheelsCustomizationPanel.hpp"

#include <string>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarPreview.hpp"
#include "game/ui/WheelPortrait.hpp"

namespace game {

STREETLINE_COMPONENT(WheelItemView);
STREETLINE_COMPONENT(WheelsCustomizationPanel);

void WheelItemView::Visit(engine::Archive& a) {
  SelectableButton::Visit(a);
  a.Field("_icon", _icon);
}

void WheelItemView::Init(std::int32_t id) {
  Id = id;
  engine::UiImage* icon = _icon.Get();
  const std::string picture = icon ? WheelPortrait::SpriteFor(*GetGameObject()->GetScene(), id) : std::string();
  if (picture.empty()) return;  // the template's clear placeholder stays
  icon->SetSprite(picture);
  icon->SetColor(engine::Color::White());
}

void WheelsCustomizationPanel::Visit(engine::Archive& a) {
  a.Field("_container", _container);
  a.Field("_itemTemplate", _itemTemplate);
}

void WheelsCustomizationPanel::Init() {
  WheelItemView* original = _itemTemplate.Get();
  engine::GameObject* container = _container.Get();
  if (!original || !container) return;
  // The template serves only to be copied, so it is hidden, and each copy is switched on
  // separately below.
  original->GetGameObject()->SetActive(false);
  for (const WheelItem& wheel : GameCatalogs::Instance().Wheel().Items().All()) {
    if (!wheel.Enabled) continue;
    engine::GameObject* copy = engine::UiFactory::Instantiate(*original->GetGameObject(), container->GetTransform());
    auto* item = copy ? copy->GetComponent<WheelItemView>() : nullptr;
    if (!item) continue;
    copy->SetActive(true);
    item->Init(wheel.Id);
    _items[wheel.Id] = item;
    // The handler keeps its own copy of the id, so a later click does not depend on the loop's
    // record.
    if (engine::UiButton* button = item->Button())
      _clicks[wheel.Id] = button->Clicked.Subscribe([this, id = wheel.Id] { SelectItem(id); });
  }
}

void WheelsCustomizationPanel::Show() {
  CustomizationPanel::Show();
  if (Parameters()) SelectItem(Parameters()->UserData.WheelId);
  MoveCamera(CameraPointType::Wheels);
}

// An id without a button, such as a disabled wheel's, leaves all buttons unselected but is still
// stored and passed to the preview. Without parameters only the buttons change.
void WheelsCustomizationPanel::SelectItem(std::int32_t wheelId) {
  for (auto& [id, item] : _items) {
    if (id == wheelId) item->Select();
    else item->UnSelect();
    Highlight(item->Button(), id == wheelId);
  }
  CustomizationParameters* p = Parameters();
  if (!p) return;
  p->UserData.WheelId = wheelId;
  if (CarPreview* preview = Preview()) {
    // Without a car record the size falls back to 1. The paint follows the wheels so that it goes
    // on the model just set.
    preview->SetWheels(wheelId, p->CarData ? p->CarData->WheelSize : 1.0f);
    preview->SetColor(CarPart::Wheels, p->UserData.WheelsColor);
  }
}

}  // namespace game
