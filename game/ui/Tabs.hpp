/*
 * Init collects the child tabs and subscribes to their buttons; a click or a call by type then
 * ends in the virtual Select, which unselects the old tab, selects the new one and raises the
 * events. Selecting does not itself show or hide a panel. In the landing controller, Select also
 * moves the page, while scrolling takes the opposite path: the content's position decides the tab,
 * and only the base selection runs. Init must come first, since both controllers work from the
 * lists it builds.
 */
#pragma once
// Tabs: selectable tab buttons, each with a panel. A tabs controller keeps one
// tab selected; a landing controller treats the tabs as anchors into one
// scrolling page and follows the player's scrolling.
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiScrollRect.hpp"
#include "game/ui/SelectableButton.hpp"

namespace game {

class PanelBase : public engine::Component {
 public:
  virtual void Init() {}
  virtual void Show() { GetGameObject()->SetActive(true); }
  virtual void Hide() { GetGameObject()->SetActive(false); }
};

template <class TEnum, class TPanel>
class TabBase : public SelectableButton {
 public:
  TEnum Type{};
  engine::Ref<TPanel> Panel;

  void Visit(engine::Archive& a) override {
    SelectableButton::Visit(a);
    a.Field("Type", Type);
    a.Field("Panel", Panel);
  }
};

template <class TType, class TTab, class TPanel>
class TabsController : public engine::Component {
 public:
  engine::Event<TTab&> TabSelected, TabUnSelected;

  TTab* SelectedTab() const { return _selectedTab.Get(); }
  std::vector<TTab*> Tabs() const {
    std::vector<TTab*> out;
    for (const auto& tab : _tabs)
      if (TTab* t = tab.Get()) out.push_back(t);
    return out;
  }

  // Finds the tabs below, initialises their panels, and leaves every tab unselected.
  virtual void Init() {
    // Emptied first, so that a repeated Init does not list a tab twice.
    _tabs.clear();
    _clicks.clear();
    for (TTab* tab : GetComponentsInChildren<TTab>(true)) {
      _tabs.emplace_back(tab);
      if (TPanel* panel = tab->Panel.Get()) panel->Init();
      // The handler keeps a Ref and resolves it at the click instead of holding a raw tab pointer.
      engine::Ref<TTab> ref = tab;
      if (engine::UiButton* button = tab->Button())
        _clicks.push_back(button->Clicked.Subscribe([this, ref] {
          if (TTab* t = ref.Get()) Select(*t);
        }));
      // Called on the tab itself, so this reset raises no TabUnSelected.
      tab->UnSelect();
    }
  }

  void Select(TType type) {
    for (TTab* tab : Tabs())
      if (tab->Type == type) {
        Select(*tab);
        return;
      }
    engine::log::Error("[TabsController::Select] No tab of type {0}", static_cast<int>(type));
  }

  virtual void Select(TTab& tab) {
    // Must precede the assignment below, which replaces the old tab. Selecting the already
    // selected tab again also passes through here, so both events are raised once more.
    UnSelect(SelectedTab());
    _selectedTab = &tab;
    tab.Select();
    TabSelected.Raise(tab);
  }

  void UnSelect(TTab* tab) {
    // Covers both "nothing selected yet" and a repeated call. _selectedTab is left as it is, so
    // after a direct UnSelect it still names a tab whose IsSelected is false.
    if (!tab || !tab->IsSelected) return;
    // Raised before the state changes: listeners still see the tab as selected, whereas
    // TabSelected comes after the new tab has its state.
    TabUnSelected.Raise(*tab);
    tab->UnSelect();
  }

 private:
  std::vector<engine::Ref<TTab>> _tabs;
  engine::Ref<TTab> _selectedTab;
  std::vector<engine::Subscription> _clicks;
};

template <class TType, class TTab, class TPanel>
class LandingController : public TabsController<TType, TTab, TPanel> {
  using Base = TabsController<TType, TTab, TPanel>;

 public:
  struct Panel {
    engine::Ref<TTab> Tab;
    glm::vec2 StartLocalPosition{0};  // the content's position with this panel at the top
  };

  void Visit(engine::Archive& a) override { a.Field("_scrollRect", _scrollRect); }

  void Init() override {
    Base::Init();
    _panels.clear();
    engine::RectTransform* content = Content();
    // Panel positions are read just below, so the layout has to be settled by then.
    if (content) content->ForceLayout();
    for (TTab* tab : Base::Tabs()) {
      auto* panelRect = tab->Panel ? tab->Panel->template GetComponent<engine::RectTransform>() : nullptr;
      // The content moves opposite to the panel's offset: a panel at (0, -800) needs the content
      // at (0, 800). A tab without a panel gets (0, 0).
      _panels.push_back({tab, panelRect ? -panelRect->LocalPosition() : glm::vec2(0)});
    }
  }

  void OnEnable() override {
    if (engine::UiScrollRect* scroll = _scrollRect.Get())
      _scrolled = scroll->ValueChanged.Subscribe([this](glm::vec2) { OnScrolled(); });
  }
  void OnDisable() override { _scrolled.Reset(); }

  using Base::Select;
  // Jumps the page to the tab's panel.
  void Select(TTab& tab) override {
    Base::Select(tab);
    // Ends leftover scrolling movement so it does not carry the page away from the panel.
    if (engine::UiScrollRect* scroll = _scrollRect.Get()) scroll->StopMovement();
    for (const Panel& panel : _panels)
      if (panel.Tab.Get() == &tab)
        if (engine::RectTransform* content = Content()) content->SetLocalPosition(panel.StartLocalPosition);
  }

  // The tab whose panel start is nearest to the content's position (the first of equals).
  TTab* NearestTab() const {
    engine::RectTransform* content = Content();
    if (!content) return nullptr;
    TTab* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Panel& panel : _panels) {
      const glm::vec2 d = panel.StartLocalPosition - content->LocalPosition();
      // Squared distance is enough for comparing. With starts at y = 0, 800 and 1600 and the
      // content at 500, the values are 250000, 90000 and 1210000, so the second tab is nearest.
      const float distance = glm::dot(d, d);
      if (distance < bestDistance && panel.Tab) best = panel.Tab.Get(), bestDistance = distance;
    }
    return best;
  }
  const std::vector<Panel>& Panels() const { return _panels; }

 private:
  engine::RectTransform* Content() const { return _scrollRect ? _scrollRect->Content() : nullptr; }
  void OnScrolled() {
    // The base version on purpose: this class's own Select would snap the page to the panel's
    // start while the player is scrolling.
    if (TTab* tab = NearestTab()) Base::Select(*tab);
  }
  engine::Ref<engine::UiScrollRect> _scrollRect;
  std::vector<Panel> _panels;
  engine::Subscription _scrolled;
};

}  // namespace game
