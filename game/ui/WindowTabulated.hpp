/*
 * Ties a window's parameters to its tabs: Parameters.Type() names the tab to open. The window
 * stores its parameters first, then the plain Show() turns the canvas on and asks the tab
 * controller to select that tab. Both windows accept a missing controller and then act as plain
 * parameterized windows.
 */
#pragma once
// Windows with tabs: a tabulated window shows the selected tab's panel and
// hides the others; a landing window scrolls one long page to the tab's part.
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/Tabs.hpp"
#include "game/ui/WindowBase.hpp"

namespace game {

template <class TParameter>
class WindowTabulatedPanel : public PanelBase {
 public:
  TParameter Parameters{};
  using PanelBase::Show;
  void Show(TParameter parameters) {
    // Stored before the plain Show() runs, so that it already finds the new parameters.
    Parameters = std::move(parameters);
    Show();
  }
};

template <class TParameter, class TEnum, class TPanel>
class WindowTabulatedTab : public TabBase<TEnum, TPanel> {};

template <class TType, class TParameter, class TTab, class TPanel>
class WindowTabulated : public WindowParameterized<TParameter> {
  using Base = WindowParameterized<TParameter>;
  using Controller = TabsController<TType, TTab, TPanel>;

 public:
  void Visit(engine::Archive& a) override { a.Field("_tabsController", _tabsController); }

  using Base::Init;
  void Init() override {
    Base::Init();
    Controller* tabs = _tabsController.Get();
    if (!tabs) return;
    tabs->Init();
    // Panels follow the controller's events, so a selection raised outside Show() also hands the
    // panel the window's current parameters.
    _selected = tabs->TabSelected.Subscribe([this](TTab& tab) {
      if (TPanel* panel = tab.Panel.Get()) panel->Show(this->Parameters);
    });
    _unselected = tabs->TabUnSelected.Subscribe([](TTab& tab) {
      if (TPanel* panel = tab.Panel.Get()) panel->Hide();
    });
  }
  using Base::Show;
  // WindowsController::Back() calls this too when it returns here, so the tab named by the kept
  // parameters is selected again.
  void Show() override {
    Base::Show();
    if (Controller* tabs = _tabsController.Get()) tabs->Select(this->Parameters.Type());
  }
  void Hide() override {
    Base::Hide();
    if (Controller* tabs = _tabsController.Get()) tabs->UnSelect(tabs->SelectedTab());
  }
  Controller* TabsControllerOf() const { return _tabsController.Get(); }

 private:
  engine::Ref<Controller> _tabsController;
  engine::Subscription _selected, _unselected;
};

template <class TType, class TParameter, class TTab, class TPanel>
class WindowLanding : public WindowParameterized<TParameter> {
  using Base = WindowParameterized<TParameter>;
  using Controller = LandingController<TType, TTab, TPanel>;

 public:
  void Visit(engine::Archive& a) override { a.Field("_landingController", _landingController); }

  using Base::Init;
  // Sets up the controller only; unlike WindowTabulated, this class subscribes to no tab events
  // and shows no panels itself.
  void Init() override {
    Base::Init();
    if (Controller* landing = _landingController.Get()) landing->Init();
  }
  using Base::Show;
  void Show() override {
    Base::Show();
    if (Controller* landing = _landingController.Get()) landing->Select(this->Parameters.Type());
  }
  void Hide() override {
    Base::Hide();
    if (Controller* landing = _landingController.Get()) landing->UnSelect(landing->SelectedTab());
  }

 private:
  engine::Ref<Controller> _landingController;
};

}  // namespace game
