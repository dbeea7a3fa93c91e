/*
 * Builds the lobby's grid of online buttons in Awake and lets them follow the state of the
 * background sync. Update polls for the news until it is ready, after which the PromoUpdated event
 * takes over, while the games button is checked every frame. Clicks open windows or links, and
 * rewards from promotions go through GrantAndShow. The sync storage is fetched anew through Sync()
 * on every use, so handlers cope with it not being initialized yet.
 */
#include "game/screens/lobby/LobbyOnlineButtons.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/net/SyncDataStorage.hpp"
#include "game/screens/dialogs/AdsRewardButton.hpp"
#include "game/screens/lobby/GamesWindow.hpp"
#include "game/screens/lobby/NewsWindow.hpp"
#include "game/screens/lobby/Offerwall.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/PictureSprites.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(LobbyOnlineButtons);

namespace {

constexpr float kWidth = 300, kHeight = 96, kGap = 12;
constexpr int kColumns = 3;

// Null means the sync storage is not initialized yet; callers then leave or treat their part as
// not ready.
SyncDataStorage* Sync() {
  auto& sync = SyncDataStorage::Instance();
  return sync.IsInitialized() ? &sync : nullptr;
}

std::string RewardLine(const dal::RewardInfo& info) {
  return "+ " + RewardsHelper::GetRewardText(LobbyOnlineButtons::ToReward(info));
}

}  // namespace

CommonReward LobbyOnlineButtons::ToReward(const dal::RewardInfo& info) {
  // Soft maps to currency id 1 and Hard to 2; other types fall to 0. A Soft reward with value 50
  // becomes {Currency, 1, 50}.
  const std::int32_t id = info.Type == dal::OuterItemType::Soft ? 1 : info.Type == dal::OuterItemType::Hard ? 2 : 0;
  return {ItemType::Currency, id, info.Value};
}

// Static and without captured state, so it can also be passed to OpenLink as the reward callback.
// The reward is added before it is shown.
void LobbyOnlineButtons::GrantAndShow(const dal::RewardInfo& info) {
  const CommonReward reward = ToReward(info);
  RewardsHelper::AddReward(reward);
  RewardsHelper::ShowRewards({reward});
}

void LobbyOnlineButtons::ShowNews() {
  SyncDataStorage* sync = Sync();
  auto* windows = WindowsController::Instance();
  // The promo is optional and is dereferenced below, so it must be present.
  if (!sync || !windows || !sync->CrossPromo().CurrentPromo()) return;
  CrossPromoStorage& promo = sync->CrossPromo();
  const dal::NewsInfo& entry = *promo.CurrentPromo();
  NewsParameters parameters;
  parameters.Sprite = PictureSprites::Register(fmt::format("NetNews_{0}", entry.Id), promo.PromoTexture());
  parameters.ContentText = entry.Note;
  parameters.ButtonName = entry.ButtonName;
  // The reward goes on a second line of the button's text. Both conditions are needed, as the
  // reward itself is optional.
  if (promo.IsReward() && promo.CurrentReward()) parameters.ButtonName += "\n" + RewardLine(*promo.CurrentReward());
  const std::string shortName = sync->Settings() ? sync->Settings()->ShortName : std::string();
  // The click comes later, so the callback owns a copy of the short name and asks for the sync
  // storage again instead of keeping references into it.
  parameters.ButtonCallback = [shortName] {
    if (SyncDataStorage* s = Sync()) s->CrossPromo().OpenLink(&GrantAndShow, shortName);
  };
  windows->Show(WindowType::News, std::move(parameters));
}

void LobbyOnlineButtons::ShowGames() {
  SyncDataStorage* sync = Sync();
  auto* windows = WindowsController::Instance();
  if (!sync || !windows) return;
  std::vector<GameEntry> entries;
  // Icons are keyed by the game's id and may be absent; such an entry keeps an empty Icon, and its
  // item then shows the template's placeholder.
  const auto& icons = sync->OurGames().Icons();
  for (const auto& game : sync->OurGames().Infos()) {
    GameEntry entry{game.Name, game.Description, game.Link, {}};
    if (const auto icon = icons.find(game.Game); icon != icons.end())
      entry.Icon = PictureSprites::Register(fmt::format("NetGameIcon_{0}", game.Game), icon->second);
    entries.push_back(std::move(entry));
  }
  // The window must be shown first, because it is reached through CurrentWindow. The cast also
  // covers the case that a different window is current, where the list is dropped.
  windows->Show(WindowType::Games);
  if (auto* window = dynamic_cast<GamesWindow*>(windows->CurrentWindow())) window->SetGames(std::move(entries));
}

glm::vec2 LobbyOnlineButtons::Slot(int slot) {
  // Two rows of three in the top right corner, above the car.
  const int row = slot / kColumns, column = slot % kColumns;
  // Offsets are from the centre of the grid, with a step of 312 across and 108 down. Slot 0 lies
  // at (-312, 54); slot 5 is row 1, column 2, and lies at (312, -54).
  return {(column - (kColumns - 1) / 2.0f) * (kWidth + kGap), (0.5f - row) * (kHeight + kGap)};
}

// The title gives up the lower part of the button to the reward line while that is shown, and
// otherwise fills the full height, so it stays centred.
void LobbyOnlineButtons::ShowReward(Entry& e, bool shown) {
  e.reward->GetGameObject()->SetActive(shown);
  auto& rect = *e.title->GetGameObject()->GetComponent<engine::RectTransform>();
  rect.SetAnchors({0.3f, shown ? 0.45f : 0.0f}, {1, 1});
}

// Builds one button under _column, which must therefore exist before the first call. It starts
// without badge or reward line; the returned Entry holds pointers to the pieces for later
// refreshes.
LobbyOnlineButtons::Entry LobbyOnlineButtons::Add(const std::string& name, const std::string& title,
                                                  const std::string& icon, int slot) {
  Entry e;
  e.object = engine::UiFactory::CreateElement(name, _column->GetTransform(), {kWidth, kHeight});
  engine::UiFactory::Rect(*e.object).SetAnchoredPosition(Slot(slot));
  engine::UiFactory::AddImage(*e.object, "Rounded", engine::Color(0.165f, 0.184f, 0.231f, 0.96f))
      ->SetType(engine::UiImageType::Sliced);
  e.button = e.object->AddComponent<engine::UiButton>();
  engine::GameObject* iconObject = engine::UiFactory::CreateElement("Icon", e.object->GetTransform(), {72, 72});
  auto& iconRect = engine::UiFactory::Rect(*iconObject);
  iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
  iconRect.SetAnchoredPosition({54, 0});
  e.icon = engine::UiFactory::AddImage(*iconObject, icon, UiStyle::Accent);
  e.icon->SetRaycastTarget(false);
  engine::GameObject* titleObject = engine::UiFactory::CreateElement("Title", e.object->GetTransform(), {0, 0});
  auto& titleRect = engine::UiFactory::Rect(*titleObject);
  titleRect.SetAnchors({0.3f, 0}, {1, 1});
  // On stretched anchors the negative delta makes the text 8 units narrower than its anchored
  // area.
  titleRect.SetSizeDelta({-8, 0});
  e.title = engine::UiFactory::AddText(*titleObject, title, 28, UiStyle::Text);
  e.title->SetBold(true);
  // Long words (Russian, German) shrink rather than break.
  e.title->SetAutoSize(true, 16, 28);
  e.title->SetRaycastTarget(false);
  engine::GameObject* rewardObject = engine::UiFactory::CreateElement("Reward", e.object->GetTransform(), {0, 0});
  auto& rewardRect = engine::UiFactory::Rect(*rewardObject);
  rewardRect.SetAnchors({0.3f, 0}, {1, 0.5f});
  rewardRect.SetSizeDelta({-8, 0});
  e.reward = engine::UiFactory::AddText(*rewardObject, "", 26, UiStyle::Accent);
  e.reward->SetRichText(true);
  e.reward->SetRaycastTarget(false);
  e.alert = engine::UiFactory::CreateElement("Alert", e.object->GetTransform(), {30, 30});
  auto& alertRect = engine::UiFactory::Rect(*e.alert);
  alertRect.SetAnchors({1, 1}, {1, 1});
  alertRect.SetAnchoredPosition({-10, -10});
  engine::UiFactory::AddImage(*e.alert, "Circle", engine::Color(0.95f, 0.25f, 0.25f, 1))->SetRaycastTarget(false);
  e.alert->SetActive(false);
  ShowReward(e, false);
  return e;
}

// Slots 0 to 2 form the top row and 3 to 5 the bottom one; the ad buttons take 3 and 4 further
// down.
void LobbyOnlineButtons::Awake() {
  _column = engine::UiFactory::CreateElement("OnlineButtons", GetTransform(), {kColumns * (kWidth + kGap), 2 * (kHeight + kGap)});
  auto& rect = engine::UiFactory::Rect(*_column);
  rect.SetAnchors({1, 1}, {1, 1});
  // The grid is 936 wide and placed by its centre: -936 / 2 - 30 = -498 leaves 30 units between
  // its right side and the screen edge.
  rect.SetAnchoredPosition({-kColumns * (kWidth + kGap) / 2 - 30, -215});
  _news = Add("NewsButton", LocalizationController::Get("ui.window.news.title"), "T_Star", 0);
  _portal = Add("PortalButton", LocalizationController::Get("ui.portal"), "Icon_Home", 1);
  _games = Add("GamesButton", LocalizationController::Get("ui.window.othergames.title"), "Icon_Play", 2);
  _offerwall = Add("OfferwallButton", LocalizationController::Get("ui.offerwall"), "T_Gold", 5);
  // News and games have nothing to show until the sync delivers, so they start hidden; the portal
  // button is visible from the start.
  _news.object->SetActive(false);
  _games.object->SetActive(false);
  _clicks[0] = _news.button->Clicked.Subscribe([] { ShowNews(); });
  _clicks[1] = _portal.button->Clicked.Subscribe([this] {
    SyncDataStorage* sync = Sync();
    if (!sync) return;
    MainPromoStorage& promo = sync->MainPromo();
    // The reward is paid only once the sync has brought the news (as the cross-promotion).
    if (sync->CrossPromo().Ready() && promo.IsRewardReady()) {
      // The reward is read and granted before it is marked as paid, and the link opens whether or
      // not there was one.
      GrantAndShow(promo.Reward);
      promo.MarkRewarded();
    }
    engine::platform::UrlOpener::Open(promo.ZindoLink);
    // Reads the reward state again so that the badge and reward line match what the click has
    // changed.
    RefreshPortal();
  });
  _clicks[2] = _games.button->Clicked.Subscribe([] { ShowGames(); });
  _clicks[3] = _offerwall.button->Clicked.Subscribe([] { Offerwall::Open(); });
  _offerwall.object->SetActive(Offerwall::IsAvailable());

  const auto& rewards = GameCatalogs::Instance().Reward().Items();
  UserStatistics& statistics = UserStatistics::Instance();
  int slot = 3;
  for (std::int32_t id : {1, 2}) {
    AdsRewardButton* button =
        AdsRewardButton::Create(_column->GetTransform(), id == 1 ? "SoftAdsButton" : "HardAdsButton", kWidth, kHeight);
    // The slot advances even if the button ends up hidden below, so the second button's place does
    // not depend on the first.
    engine::UiFactory::Rect(*button->GetGameObject()).SetAnchoredPosition(Slot(slot++));
    if (const RewardItem* reward = rewards.Find(id); reward && statistics.IsInitialized())
      button->Init(*reward, id == 1 ? statistics.AdsSoftLastTime() : statistics.AdsHardLastTime());
    else button->GetGameObject()->SetActive(false);
  }
  // Sets the portal's badge for a sync that was already finished when the lobby opened.
  RefreshPortal();
}

// The promo storage belongs to a singleton that can outlive this component, and its callback uses
// `this`, so it must be unhooked here.
void LobbyOnlineButtons::OnDestroy() { _promoUpdated.Reset(); }

void LobbyOnlineButtons::Update() {
  // The sync finishes in the background; each button appears when its part is ready.
  if (!_newsHooked) RefreshNews();
  RefreshGames();
}

// Returning early leaves _newsHooked false, which makes Update try again on the next frame.
void LobbyOnlineButtons::RefreshNews() {
  SyncDataStorage* sync = Sync();
  if (!sync || !sync->CrossPromo().Ready()) return;
  CrossPromoStorage& promo = sync->CrossPromo();
  if (!_newsHooked) {
    _newsHooked = true;
    _promoUpdated = promo.PromoUpdated.Subscribe([this] {
      // Clearing the flag lets RefreshNews hook up afresh, or puts Update back to polling if the
      // promo is not ready at that moment.
      _newsHooked = false;
      RefreshNews();
    });
  }
  const auto& entry = promo.CurrentPromo();
  _news.object->SetActive(entry.has_value());
  if (!entry) return;
  // The promo's id is part of the sprite name, so each promo's picture is registered under its own
  // name.
  const std::string sprite = PictureSprites::Register(fmt::format("NetButton_{0}", entry->Id), promo.ButtonTexture());
  if (!sprite.empty()) {
    _news.icon->SetSprite(sprite);
    // The default icon is tinted with the accent colour; a downloaded picture needs white to keep
    // its own colours.
    _news.icon->SetColor(engine::Color(1, 1, 1, 1));
  }
  const bool ready = promo.IsReward() && promo.CurrentReward();
  _news.alert->SetActive(ready);
  ShowReward(_news, ready);
  if (ready) _news.reward->SetText(RewardLine(*promo.CurrentReward()));
  // The portal's reward also waits for CrossPromo().Ready(), which holds here, so its badge can
  // appear now.
  RefreshPortal();
}

// Without a sync `ready` is false, so the reward is read only when the pointer is valid.
void LobbyOnlineButtons::RefreshPortal() {
  SyncDataStorage* sync = Sync();
  const bool ready = sync && sync->CrossPromo().Ready() && sync->MainPromo().IsRewardReady();
  _portal.alert->SetActive(ready);
  ShowReward(_portal, ready);
  if (ready) _portal.reward->SetText(RewardLine(sync->MainPromo().Reward));
}

void LobbyOnlineButtons::RefreshGames() {
  SyncDataStorage* sync = Sync();
  const bool show = sync && sync->OurGames().Ready() && !sync->OurGames().Infos().empty() &&
                    GameSettings::Instance()->Store != Store::GamePush;
  // This runs every frame, so SetActive is called only when the visibility really changes.
  if (_games.object->ActiveSelf() != show) _games.object->SetActive(show);
}

}  // namespace game
