/*
 * Draws full-screen ads and a banner strip, both advertising the same picked game, and answers the
 * mock ad network's requests. A Presenter forwards each request to the singleton screen. ShowAd
 * stores the caller's callback, picks a game and starts the Run countdown, which decides when
 * Close may act; Finish then stops the countdown, hides the screen and reports whether the ad was
 * watched. The stored callback doubles as the flag that an ad is on show. PickGame writes to the
 * screen and the banner alike, so both must be handled together when either changes.
 */
#include "game/screens/dialogs/AdScreen.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ads/adapters/MockAdsAdapter.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/net/SyncDataStorage.hpp"
#include "game/screens/options/OptionsRowFactory.hpp"
#include "game/ui/GameSprites.hpp"
#include "game/ui/LocalizedText.hpp"
#include "game/ui/OverlayCanvas.hpp"
#include "game/ui/PictureSprites.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(AdScreen);

namespace {

constexpr int kAdSortOrder = 970;     // above every window, below the fader
constexpr int kBannerSortOrder = 700; // above the windows, below the overlays

// Looks the screen up on each call instead of holding a pointer. With no screen an ad request is
// reported as watched at once, so the caller is not left waiting, and a banner request is dropped.
class Presenter : public IAdPresenter {
 public:
  void ShowAd(AdsType type, std::function<void(bool)> done) override {
    if (auto* screen = AdScreen::Instance()) screen->ShowAd(type, std::move(done));
    else if (done) done(true);
  }
  void ShowBanner(bool visible) override {
    if (auto* screen = AdScreen::Instance()) screen->ShowBanner(visible);
  }
};

// The text starts empty and ShowTexts or Run fills it in later. It takes no raycasts, so a label
// laid over a button does not catch the click.
engine::UiText* Text(engine::Transform& parent, const std::string& name, glm::vec2 size, glm::vec2 at, float fontSize) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, size);
  engine::UiFactory::Rect(*object).SetAnchoredPosition(at);
  engine::UiText* text = engine::UiFactory::AddText(*object, "", fontSize, UiStyle::Text);
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

void AdScreen::Install() {
  // Nobody could see or close an ad in a headless run: there the mock network completes at once.
  if (engine::Runtime::Get().Headless()) return;
  if (AdScreen::Instance()) MockAdsAdapter::Presenter = std::make_shared<Presenter>();
}

// Sprites are registered before the images that name them are built. The language subscription
// comes last because ShowTexts writes to the title and description without checking them for null.
void AdScreen::OnSingletonAwake() {
  GameSprites::EnsureRegistered();
  Build();
  BuildBanner();
  _languageChanged = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { ShowTexts(); });
}

void AdScreen::Build() {
  auto& scene = *GetGameObject()->GetScene();
  _screen = scene.CreateObject("AdScreen", &GetTransform());
  OverlayCanvas::Make(*_screen, kAdSortOrder);
  OverlayCanvas::AddCover(*_screen, "Cover", engine::Color(0.03f, 0.04f, 0.07f, 0.97f));
  auto& root = _screen->GetTransform();

  engine::GameObject* tag = engine::UiFactory::CreateElement("Tag", root, {160, 48});
  auto& tagRect = engine::UiFactory::Rect(*tag);
  tagRect.SetAnchors({0, 1}, {0, 1});
  tagRect.SetAnchoredPosition({120, -60});
  engine::UiFactory::AddImage(*tag, "Rounded", UiStyle::Accent)->SetType(engine::UiImageType::Sliced);
  engine::UiText* tagText = engine::UiFactory::AddText(*tag, "AD", 30, engine::Color(0.05f, 0.05f, 0.08f, 1));
  (void)tagText;

  engine::GameObject* icon = engine::UiFactory::CreateElement("Icon", root, {360, 360});
  engine::UiFactory::Rect(*icon).SetAnchoredPosition({0, 150});
  _icon = engine::UiFactory::AddImage(*icon, "White", engine::Color(1, 1, 1, 1));
  _icon->SetRaycastTarget(false);
  _title = Text(root, "Title", {1400, 90}, {0, -90}, 72);
  _title->SetBold(true);
  _description = Text(root, "Description", {1300, 120}, {0, -190}, 36);
  _description->SetWrap(true);
  _timer = Text(root, "Timer", {700, 60}, {0, -440}, 32);

  OptionsRow play = OptionsRowFactory::Button(root, "PlayButton", 460, 110);
  engine::UiFactory::Rect(*play.Button->GetGameObject()).SetAnchoredPosition({0, -320});
  play.Button->GetGameObject()->GetComponent<engine::UiImage>()->SetColor(UiStyle::Accent);
  // This label has one fixed key. The close button's label gets no key here because Run switches
  // it between skip and close.
  play.Label->GetGameObject()->AddComponent<LocalizedText>()->SetKey("ui.play");
  play.Label->SetColor(engine::Color(0.05f, 0.05f, 0.08f, 1));
  _playButton = play.Button;
  _clicks[0] = _playButton->Clicked.Subscribe([this] { OpenAdvertisedGame(); });

  OptionsRow close = OptionsRowFactory::Button(root, "CloseButton", 240, 90);
  auto& closeRect = engine::UiFactory::Rect(*close.Button->GetGameObject());
  closeRect.SetAnchors({1, 1}, {1, 1});
  closeRect.SetAnchoredPosition({-160, -70});
  _closeButton = close.Button;
  _closeLabel = close.Label;
  _clicks[1] = _closeButton->Clicked.Subscribe([this] { Close(); });
  // Built hidden; ShowAd activates it and Finish hides it again.
  _screen->SetActive(false);
}

void AdScreen::BuildBanner() {
  auto& scene = *GetGameObject()->GetScene();
  _banner = scene.CreateObject("AdBanner", &GetTransform());
  OverlayCanvas::Make(*_banner, kBannerSortOrder);
  // In the top bar, between the title and the money, where it hides no control; it stays
  // clear of the side panels that reach the top (the customization's back button).
  engine::GameObject* strip = engine::UiFactory::CreateElement("Strip", _banner->GetTransform(), {660, 96});
  auto& rect = engine::UiFactory::Rect(*strip);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetAnchoredPosition({-150, -64});
  engine::UiFactory::AddImage(*strip, "Rounded", engine::Color(0.96f, 0.97f, 1.0f, 0.96f))
      ->SetType(engine::UiImageType::Sliced);
  // The whole strip is the button, so the icon and the text on it are not raycast targets.
  _bannerButton = strip->AddComponent<engine::UiButton>();
  _clicks[2] = _bannerButton->Clicked.Subscribe([this] { OpenAdvertisedGame(); });
  engine::GameObject* icon = engine::UiFactory::CreateElement("Icon", strip->GetTransform(), {80, 80});
  auto& iconRect = engine::UiFactory::Rect(*icon);
  iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
  iconRect.SetAnchoredPosition({52, 0});
  _bannerIcon = engine::UiFactory::AddImage(*icon, "White", engine::Color(1, 1, 1, 1));
  _bannerIcon->SetRaycastTarget(false);
  // With centred pivots the icon covers 12 to 92 from the strip's left edge and this text 110 to
  // 650 of its 660 units, so the two do not overlap.
  _bannerText = Text(strip->GetTransform(), "Text", {540, 84}, {50, 0}, 26);
  _bannerText->SetColor(engine::Color(0.08f, 0.09f, 0.12f, 1));
  _bannerText->SetAlignment(engine::TextAnchor::MiddleLeft);
  _banner->SetActive(false);
}

// Starts from the house ad and clears the rest, so a listed game without an icon or description
// does not keep those of the game before it. The house ad stays when the synced data is not ready
// or lists no games.
void AdScreen::PickGame() {
  _advertisedName = "Streetline";
  _advertisedLink.clear();
  _advertisedIcon.clear();
  _advertisedDescription.clear();
  if (SyncDataStorage::Exists() && SyncDataStorage::Instance().IsInitialized()) {
    auto& games = SyncDataStorage::Instance().OurGames();
    const auto& infos = games.Infos();
    if (!infos.empty()) {
      // The count of ads shown walks through the list and wraps: with 3 games and 4 ads already
      // shown, 4 % 3 picks index 1. The list is known to be non-empty here, which keeps the
      // remainder defined.
      const auto& game = infos[static_cast<std::size_t>(_shownCount) % infos.size()];
      _advertisedName = game.Name;
      _advertisedLink = game.Link;
      _advertisedDescription = game.Description;
      // The sprite name is built from the game's key, so each game has its own. When there is no
      // icon the name stays empty and the star in the accent colour stands in; white leaves a real
      // icon untinted.
      if (const auto icon = games.Icons().find(game.Game); icon != games.Icons().end())
        _advertisedIcon = PictureSprites::Register(fmt::format("NetGameIcon_{0}", game.Game), icon->second);
    }
  }
  _icon->SetSprite(_advertisedIcon.empty() ? "T_Star" : _advertisedIcon);
  _icon->SetColor(_advertisedIcon.empty() ? UiStyle::Accent : engine::Color(1, 1, 1, 1));
  // Without a link there is no page to open, so the play button goes away.
  _playButton->GetGameObject()->SetActive(!_advertisedLink.empty());
  if (_bannerIcon) {
    _bannerIcon->SetSprite(_advertisedIcon.empty() ? "T_Star" : _advertisedIcon);
    _bannerIcon->SetColor(_advertisedIcon.empty() ? UiStyle::Accent : engine::Color(1, 1, 1, 1));
  }
  ShowTexts();
}

void AdScreen::ShowTexts() {
  // The house ad is ours to translate; a listed game's description comes as its maker wrote it.
  const std::string description =
      _advertisedDescription.empty() ? LocalizationController::Get("ui.ad.house") : _advertisedDescription;
  _title->SetText(_advertisedName);
  _description->SetText(description);
  // The strip has a single text, so name and description share one line. The direction mark goes
  // first, ahead of a name and a description that may be in different scripts.
  if (_bannerText)
    _bannerText->SetText(
        fmt::format("{0}{1}  —  {2}", LocalizationController::DirectionMark(), _advertisedName, description));
}

// The old ad must be finished before _done is overwritten, or its caller would never hear back.
// The flags are reset before Run starts, since Run sets them. The count goes up after PickGame, so
// the first ad shows index 0.
void AdScreen::ShowAd(AdsType type, std::function<void(bool)> done) {
  if (IsShowing()) Finish(false);  // a newer ad replaces one still on screen
  _done = std::move(done);
  _watched = false;
  _closable = false;
  PickGame();
  ++_shownCount;
  _screen->SetActive(true);
  // The handle is kept so that Finish can stop the countdown when the ad ends early.
  _run = StartRoutine(Run(type));
}

// Counts down in whole real seconds, then marks the ad as watched. A rewarded ad shows 6 down to 1
// and offers a skip all the while; an interstitial shows 3 down to 1 with its close button hidden.
engine::Routine AdScreen::Run(AdsType type) {
  const bool rewarded = type == AdsType::Rewarded;
  // A rewarded ad may be skipped at once; an interstitial closes after its delay.
  _closable = rewarded;
  _closeButton->GetGameObject()->SetActive(rewarded);
  _closeLabel->SetText(LocalizationController::Get(rewarded ? "ui.ad.skip" : "ui.ad.close"));
  const float length = rewarded ? RewardedSeconds : InterstitialCloseDelay;
  // The length is cut to whole seconds, so a fraction in either constant would be lost. The text
  // is fetched anew on each pass, so a language change shows on the next second.
  for (int left = static_cast<int>(length); left > 0; --left) {
    _timer->SetText(fmt::format("{0} {1}", LocalizationController::Get(rewarded ? "ui.ad.rewardin" : "ui.ad.closein"), left));
    co_await engine::WaitForSecondsRealtime{1};
  }
  // From here Close reports true for both kinds of ad. Before this point only a rewarded ad can be
  // closed, and that reports false.
  _watched = true;
  _closable = true;
  _timer->SetText(rewarded ? LocalizationController::Get("ui.ad.rewarded") : std::string());
  _closeLabel->SetText(LocalizationController::Get("ui.ad.close"));
  _closeButton->GetGameObject()->SetActive(true);
}

engine::GameObject* AdScreen::CloseButtonObject() const {
  return _closeButton ? _closeButton->GetGameObject() : nullptr;
}

// Both parts are needed: _closable keeps its value after an ad is finished, and only ShowAd clears
// it.
bool AdScreen::CanClose() const { return IsShowing() && _closable; }

// A call that comes too early is ignored, so an interstitial cannot be ended from here before its
// delay is over.
void AdScreen::Close() {
  if (!CanClose()) return;
  Finish(_watched);
}

// The countdown stops first, so it cannot go on to mark a finished ad as watched. The callback is
// moved out before it is called: IsShowing is then already false, and the callback may start
// another ad without that one being taken for a replacement.
void AdScreen::Finish(bool watched) {
  _run.Stop();
  _screen->SetActive(false);
  auto done = std::exchange(_done, {});
  if (done) done(watched);
}

// The banner stays clickable during a house ad, so an empty link has to be ignored here.
void AdScreen::OpenAdvertisedGame() {
  if (!_advertisedLink.empty()) engine::platform::UrlOpener::Open(_advertisedLink);
}

// A link already picked ends the search. Nothing is picked while a full-screen ad is up, because
// PickGame would also change the game on that screen.
void AdScreen::Update() {
  // A banner put up before the maker's games arrived advertises one of them once they are there.
  if (!IsBannerShown() || IsShowing() || !_advertisedLink.empty()) return;
  if (SyncDataStorage::Exists() && SyncDataStorage::Instance().IsInitialized() &&
      !SyncDataStorage::Instance().OurGames().Infos().empty())
    PickGame();
}

// Picks before activating, so the strip does not appear with old content. The count is left alone:
// a banner advertises the game whose turn is next without using that turn up.
void AdScreen::ShowBanner(bool visible) {
  if (!_banner) return;
  if (visible) PickGame();
  _banner->SetActive(visible);
}

bool AdScreen::IsBannerShown() const { return _banner && _banner->ActiveSelf(); }

}  // namespace game
