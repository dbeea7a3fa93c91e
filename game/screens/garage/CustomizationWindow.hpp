#pragma once
// Restyles the current car on the lobby's turntable: colours and plate,
// suspension, wheel models, one tab each. The tabs edit a copy shown live on
// the preview; Apply pays the car's customization price and only then stores
// the copy. Leaving without paying puts the stored look back on the preview.
#include <array>

#include "engine/core/Event.hpp"
#include "game/screens/garage/CustomizationPanel.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}

namespace game {

class PriceLabel;

class CustomizationWindow : public WindowParameterized<CustomizationParameters> {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  using WindowParameterized<CustomizationParameters>::Show;
  void Show() override;
  void Hide() override;

  void OpenTab(CustomizationTabType tab);
  CustomizationTabType Tab() const { return _tab; }
  // Buys the look at the car's customization price; stored once paid.
  void Apply();
  CustomizationPanel* Panel(CustomizationTabType tab) const;

 private:
  std::array<engine::Ref<engine::UiButton>, 3> _tabs;
  std::array<engine::Ref<CustomizationPanel>, 3> _panels;
  engine::Ref<engine::UiButton> _applyButton;
  engine::Ref<PriceLabel> _priceLabel;
  CustomizationTabType _tab = CustomizationTabType::Color;
  std::array<engine::Subscription, 3> _tabClicks;
  engine::Subscription _apply;
};

}  // namespace game
