/*
 * Fills the window's container with a view for each item of the daily catalog during Init. A click
 * travels from the view's Clicked event to UserDaily::ReceiveItem, which takes over the granting;
 * the window keeps the subscriptions in _clicks.
 */
#include "game/screens/lobby/DailyWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserDaily.hpp"
#include "game/screens/lobby/DailyItemView.hpp"

namespace game {

STREETLINE_COMPONENT(DailyWindow);

void DailyWindow::Visit(engine::Archive& a) { a.Field("_container", _container); }

void DailyWindow::Init() {
  WindowSimple::Init();
  engine::GameObject* container = _container.Get();
  if (!container) {
    // The base Init has already run, so without a container the window still works but stays
    // empty.
    engine::log::Error("[DailyWindow::Init] The daily window has no container");
    return;
  }
  for (const DailyItem& item : GameCatalogs::Instance().Daily().Items().All()) {
    DailyItemView* view = DailyItemView::Create(container->GetTransform(), item);
    _clicks.push_back(view->Clicked.Subscribe([](const DailyItem& taken) { UserDaily::Instance().ReceiveItem(taken); }));
    _views.push_back(view);
  }
}

}  // namespace game
