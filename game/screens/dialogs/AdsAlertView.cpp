/*
 * Shows a small countdown panel at the top of the screen, driven by the interstitial timer's tick
 * event. Each tick goes to OnTicked, which remembers the number, shows or hides the panel and
 * writes the text from a cached, trimmed translation. A language change rebuilds that cached word
 * and replays the last number, so the panel is right without waiting for a tick.
 */
#include "game/screens/dialogs/AdsAlertView.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ads/InterstitialAdsShowTimer.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/OverlayCanvas.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(AdsAlertView);

namespace {
// Below the full-screen ad's 970, so the ad covers the countdown, and above the banner's 700.
constexpr int kSortOrder = 960;
}

void AdsAlertView::OnSingletonAwake() {
  engine::GameObject* canvas = GetGameObject()->GetScene()->CreateObject("AdsAlertCanvas", &GetTransform());
  OverlayCanvas::Make(*canvas, kSortOrder);
  _container = engine::UiFactory::CreateElement("Alert", canvas->GetTransform(), {520, 90});
  auto& rect = engine::UiFactory::Rect(*_container);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetAnchoredPosition({0, -70});
  engine::UiFactory::AddImage(*_container, "Rounded", UiStyle::Panel)->SetType(engine::UiImageType::Sliced);
  engine::GameObject* label = engine::UiFactory::CreateElement("Title", _container->GetTransform(), {500, 80});
  _title = engine::UiFactory::AddText(*label, "", 40, UiStyle::Accent);
  _title->SetBold(true);
  _title->SetRaycastTarget(false);
  RefreshLoadingText();
  _ticked = InterstitialAdsShowTimer::Ticked.Subscribe([this](int t) { OnTicked(t); });
  _language = LocalizationController::Language().Changed.Subscribe([this](const std::string&) {
    RefreshLoadingText();
    OnTicked(_last);
  });
  // Zero hides the panel until the first real tick.
  OnTicked(0);
}

// Strips dots and spaces from both ends, as a translation may put the dots first. Only the plain
// dot and space are removed, and the empty checks end the loops if nothing else is in the text.
void AdsAlertView::RefreshLoadingText() {
  std::string text = LocalizationController::Get("ui.loading");
  // "Loading..." reads "Loading" before the number.
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  while (!text.empty() && (text.front() == '.' || text.front() == ' ')) text.erase(text.begin());
  _localizedLoading = text;
}

// With 3 the panel shows the word and "3"; at 0 or below it is hidden, though the text is still
// written.
void AdsAlertView::OnTicked(int secondsLeft) {
  _last = secondsLeft;
  if (_container) _container->SetActive(secondsLeft > 0);
  if (_title) _title->SetText(fmt::format("{0} {1}", _localizedLoading, secondsLeft));
}

bool AdsAlertView::IsShown() const { return _container && _container->ActiveSelf(); }
std::string AdsAlertView::Text() const { return _title ? _title->Text() : std::string(); }

}  // namespace game
