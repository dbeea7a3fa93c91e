/*
 * Changes scenes behind an opaque screen: checks that the scene exists, shows the screen, polls
 * the load every frame, waits, then hands over to GlobalFader, which hides the moment the screen
 * is switched off. IsLoading lasts until that fade has ended, whereas IsScreenShown turns false
 * earlier, under the black.
 */
#include "game/ui/GlobalSceneLoading.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/GlobalFader.hpp"
#include "game/ui/LocalizedText.hpp"
#include "game/ui/OverlayCanvas.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(GlobalSceneLoading);

void GlobalSceneLoading::Visit(engine::Archive& a) { a.Field("_container", _container); }

void GlobalSceneLoading::OnSingletonAwake() {
  if (!_container) {
    OverlayCanvas::Make(*GetGameObject(), OverlayCanvas::LoadingSortOrder);
    engine::UiImage* cover = OverlayCanvas::AddCover(*GetGameObject(), "LoadingScreen", {0.05f, 0.06f, 0.08f, 1});
    engine::GameObject* screen = cover->GetGameObject();
    OverlayCanvas::AddSpinner(*screen, 96);
    engine::GameObject* label = engine::UiFactory::CreateElement("Label", screen->GetTransform(), {800, 80});
    engine::UiFactory::Rect(*label).SetAnchoredPosition({0, -110});
    engine::UiFactory::AddText(*label, "", 36, UiStyle::Text);
    // The text comes from the key, which is why the label is created empty.
    label->AddComponent<LocalizedText>()->SetKey("ui.loading");
    _container = screen;
  }
  _container->SetActive(false);
}

bool GlobalSceneLoading::IsScreenShown() const { return _container && _container->ActiveSelf(); }

void GlobalSceneLoading::LoadScene(const std::string& sceneName, float waitSeconds, std::function<void()> onFailed) {
  StartRoutine(LoadRoutine(sceneName, waitSeconds, std::move(onFailed)));
}

engine::Routine GlobalSceneLoading::LoadRoutine(std::string sceneName, float waitSeconds, std::function<void()> onFailed) {
  // Tested before the flag and the screen are set, so a failure has nothing to undo.
  if (!engine::Runtime::Get().SceneExists(sceneName)) {
    // The current scene stays, and so may the player's next choice.
    engine::log::Error("[GlobalSceneLoading::LoadScene] No scene '{0}'", sceneName);
    if (onFailed) onFailed();
    co_return;
  }
  IsLoading = true;
  if (_container) _container->SetActive(true);
  // A null operation skips the polling below, as does one that is already done.
  auto operation = SceneLoader::LoadSceneAsync(sceneName);
  while (operation && !operation->isDone) co_await engine::NextFrame{};
  if (waitSeconds > 0) co_await engine::WaitForSecondsRealtime{waitSeconds};
  // The fade goes on after this routine ends, so its callbacks hold a reference they can test
  // instead of a bare this.
  engine::Ref<GlobalSceneLoading> self = this;
  GlobalFader::Instance()->Fade(
      0,
      [self] {
        // Runs while the fader is opaque, so the new scene appears as the black clears.
        if (self && self->_container) self->_container->SetActive(false);
      },
      [self] {
        // Cleared last: until then the fader still covers the scene and blocks input.
        if (self) self->IsLoading = false;
      });
}

}  // namespace game
