// `--scenario online-tour`: the lobby against the online services (run it with
// --server and --ca-file pointing at the development server): the game shared,
// the news entry followed for its reward, the maker's other games, a rewarded
// ad watched to the end, and the daily calendar's first day taken.
#include <fmt/format.h>

#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/net/SyncDataStorage.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/screens/dialogs/AdScreen.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {
namespace {

using Flow = ScenarioDriver;

// Gives both currencies as bare JSON fields, so a stage can append another field after a comma, as
// the news stage does with its link.
std::string Money() {
  UserData& user = UserData::Instance();
  return fmt::format(R"("soft":{},"hard":{})", user.SoftAmount().Value(), user.HardAmount().Value());
}

bool Back(Flow& flow) { return flow.Click(Flow::Find("BackButton")) && flow.WaitForWindow(WindowType::Lobby); }

int OnlineTour(ScenarioContext& context) {
  Flow flow(context, "online-tour");
  // Links are written to the log, not opened, in a scripted run.
  std::vector<std::string> opened;
  // Each URL is also kept in `opened`, which lets the news step check that a link was really
  // followed and report the last one.
  engine::platform::UrlOpener::SetLauncher([&opened](const std::string& url) { opened.push_back(url); });
  context.StartGame();
  if (!flow.WaitForScene(SceneReferences::Instance()->Lobby.SceneName()) || !flow.WaitForWindow(WindowType::Lobby, 10))
    return flow.Stop("The lobby never came");
  // The lobby window can be there before these two buttons are, so they are polled for up to 20
  // seconds.
  if (!flow.WaitFor([] { return Flow::Find("NewsButton") && Flow::Find("GamesButton"); }, 20))
    return flow.Stop("The news and games buttons never appeared: is the server running?");
  flow.Wait(1);
  flow.Stage("lobby", Money());

  // Emptied first, so that a link left on the clipboard from before can't pass for the one being
  // shared.
  engine::Device::SetClipboardText("");
  if (!flow.Click(Flow::Find("ShareButton"))) return flow.Stop("No share button");
  const std::string shared = engine::Device::ClipboardText();
  if (shared.find("https://") == std::string::npos) return flow.Stop("Sharing put no link on the clipboard");
  flow.Wait(0.5);
  flow.Stage("shared", fmt::format(R"("clipboard":"{}")", shared));

  // Read before the window opens, as the news reward is paid in the hard currency and is checked
  // only as an increase.
  const int hard = UserData::Instance().HardAmount().Value();
  if (!flow.Click(Flow::Find("NewsButton")) || !flow.WaitForWindow(WindowType::News)) return flow.Stop("No news window");
  flow.Stage("news");
  if (!flow.Click(Flow::Find("ContinueButton"))) return flow.Stop("No button in the news window");
  flow.Wait(0.5);
  if (UserData::Instance().HardAmount().Value() <= hard) return flow.Stop("Following the news paid nothing");
  if (opened.empty()) return flow.Stop("Following the news opened no link");
  flow.Stage("news-followed", Money() + fmt::format(R"(,"link":"{}")", opened.back()));
  // Following the news may already have led back to the lobby, so going back is done only from
  // another window.
  if (auto* windows = WindowsController::Instance(); windows && !Flow::CurrentIs(WindowType::Lobby)) windows->Back();
  flow.WaitForWindow(WindowType::Lobby);

  if (!flow.Click(Flow::Find("GamesButton")) || !flow.WaitForWindow(WindowType::Games)) return flow.Stop("No games window");
  flow.Wait(0.5);
  flow.Stage("games");
  if (!Back(flow)) return flow.Stop("The games window did not go back");

  // The ad and the daily reward are both paid in the soft currency, so the amount is read anew
  // before each of them.
  const int soft = UserData::Instance().SoftAmount().Value();
  if (!flow.Click(Flow::Find("SoftAdsButton"))) return flow.Stop("No watch-an-ad button");
  AdScreen* ad = AdScreen::Instance();
  if (!ad || !ad->IsShowing()) return flow.Stop("The rewarded ad did not show");
  flow.Wait(1);
  flow.Stage("ad", fmt::format(R"("advertised":"{}")", ad->AdvertisedName()));
  // The limit follows the ad's own length, with 2 seconds to spare for it to report its end.
  if (!flow.WaitFor([ad] { return ad->Watched(); }, AdScreen::RewardedSeconds + 2))
    return flow.Stop("The rewarded ad never ran to its end");
  flow.Stage("ad-watched");
  // The ad is closed only after it counts as watched, and the payment is checked after the close.
  if (!flow.Click(ad->CloseButtonObject())) return flow.Stop("No close button on the ad");
  if (UserData::Instance().SoftAmount().Value() <= soft) return flow.Stop("A watched rewarded ad paid nothing");
  flow.Stage("ad-rewarded", Money());

  // Read again after the ad's payment; with the earlier amount, that payment alone would satisfy
  // the check on the daily reward.
  const int beforeDaily = UserData::Instance().SoftAmount().Value();
  if (!flow.Click(Flow::Find("DailyButton")) || !flow.WaitForWindow(WindowType::Daily)) return flow.Stop("No daily window");
  flow.Wait(0.5);
  flow.Stage("daily");
  if (!flow.Click(Flow::Find("Card"))) return flow.Stop("No day to take");
  if (UserData::Instance().SoftAmount().Value() <= beforeDaily) return flow.Stop("The first day paid nothing");
  flow.Wait(0.5);
  flow.Stage("daily-taken", Money());
  engine::platform::UrlOpener::SetLauncher({});
  return 0;
}

STREETLINE_SCENARIO("online-tour", OnlineTour);

}  // namespace
}  // namespace game
