/*
 * Switches a single busy overlay on and off, building it in code if none was assigned. Calls are
 * not counted: one Hide ends the overlay however many times Show was called.
 */
#include "game/ui/GlobalLoading.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ui/OverlayCanvas.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(GlobalLoading);

void GlobalLoading::Visit(engine::Archive& a) { a.Field("_container", _container); }

void GlobalLoading::OnSingletonAwake() {
  if (!_container) {
    OverlayCanvas::Make(*GetGameObject(), OverlayCanvas::BusySortOrder);
    engine::GameObject* cover = OverlayCanvas::AddCover(*GetGameObject(), "Busy", UiStyle::Dim)->GetGameObject();
    OverlayCanvas::AddSpinner(*cover, 80);
    _container = cover;
  }
  // Applies to an assigned container as well, which may have been left active in its scene.
  _container->SetActive(false);
}

void GlobalLoading::Show() {
  if (_container) _container->SetActive(true);
}

void GlobalLoading::Hide() {
  if (_container) _container->SetActive(false);
}

bool GlobalLoading::IsShown() const { return _container && _container->ActiveSelf(); }

}  // namespace game
