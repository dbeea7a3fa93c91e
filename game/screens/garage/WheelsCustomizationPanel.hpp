#pragma once
// The wheel models the catalog offers, one button each; the chosen one goes on
// the preview in the car's wheel size and the wheels' paint.
#include <cstdint>
#include <map>

#include "engine/core/Event.hpp"
#include "game/screens/garage/CustomizationPanel.hpp"
#include "game/ui/SelectableButton.hpp"

namespace engine {
class UiImage;
}

namespace game {

class WheelItemView : public SelectableButton {
 public:
  std::int32_t Id = 0;
  void Visit(engine::Archive& a) override;
  // Shows the model's picture on the button.
  void Init(std::int32_t id);

 private:
  engine::Ref<engine::UiImage> _icon;
};

class WheelsCustomizationPanel : public CustomizationPanel {
 public:
  void Visit(engine::Archive& a) override;
  void Init() override;
  using CustomizationPanel::Show;
  void Show() override;

  void SelectItem(std::int32_t wheelId);
  const std::map<std::int32_t, WheelItemView*>& Items() const { return _items; }

 private:
  engine::Ref<engine::GameObject> _container;
  engine::Ref<WheelItemView> _itemTemplate;
  std::map<std::int32_t, WheelItemView*> _items;
  std::map<std::int32_t, engine::Subscription> _clicks;
};

}  // namespace game
