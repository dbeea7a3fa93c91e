// `--scenario lobby-flow`: a new player's first visit, through pointer clicks on
// the real widgets: the lobby with the default car, browsing the cars, buying
// one (or being sent to the bank when short), an upgrade and nitro, a change
// of language (Arabic shaped, then German), free mode, a drive with the HUD,
// the HUD's pause button, and back to the lobby.
// `--scenario lobby-flow-restarted`, run on the same home afterwards, checks
// that every purchase and the language survived the restart.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/catalogs/CarItem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/session/GameController.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/data/DeviceInfo.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/screens/lobby/CarShop.hpp"
#include "game/screens/lobby/LobbyPanel.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {
namespace {

// The run changes the language twice, to ones other than the player's first (the system's) language:
// first to a shaped right-to-left one, then to the one the restart must find.
std::string FirstLanguage() { return UserOptions::GetDefaultLanguage(DeviceInfo::Read()); }
// Must differ from the first language, as the title is expected to change: a system in Arabic gets
// Russian here, all others get Arabic.
std::string MiddleLanguage() { return FirstLanguage() == "Arabic" ? "Russian" : "Arabic"; }
// Differs from both the first and the middle language: an English system goes through Arabic to
// German, a German one through Arabic to Spanish, an Arabic one through Russian to German. The
// restarted run works it out again from the device, so both runs need the same system language.
std::string FinalLanguage() { return FirstLanguage() == "German" ? "Spanish" : "German"; }

using Flow = ScenarioDriver;

// Looked up afresh on each call, since the current window changes during the run. Gives null when
// there is no window or when the current one carries no lobby panel.
LobbyPanel* Lobby() {
  WindowSimple* window = Flow::CurrentWindow();
  return window ? window->GetComponent<LobbyPanel>() : nullptr;
}

// Gives -1 when the lobby is not the current window or has no car selected.
std::int32_t ShownCar() {
  LobbyPanel* lobby = Lobby();
  return lobby && lobby->SelectedCar() ? lobby->SelectedCar()->Id : -1;
}

// The digits of a label whose text may carry colour tags.
int NumberIn(const std::string& text) {
  // Digits inside a tag must not count: "<color=#102030>87</color>" gives 87. The search leaves i
  // on the closing bracket and the loop then steps past it. A tag that is never closed ends the
  // scan with the digits found so far.
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      i = text.find('>', i);
      if (i == std::string::npos) break;
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      digits += text[i];
    }
  }
  // Returns -1 for a label without digits, which can't be mistaken for a speed of 0.
  return digits.empty() ? -1 : std::stoi(digits);
}

// Arabic shaping turns letters into their presentation forms.
bool HasShapedArabic(const std::string& text) {
  // The range test works on whole code points, so the UTF-8 bytes are decoded first. One character
  // from the Arabic Presentation Forms-B block is enough.
  const std::u32string code = engine::utf8::Decode(text);
  return std::any_of(code.begin(), code.end(), [](char32_t c) { return c >= 0xFE70 && c <= 0xFEFF; });
}

// Gives the fields without outer braces, so the same text fits both a stage line and the final
// summary object. The values are read at the time of the call, so it has to come after the
// purchase it reports.
std::string Summary(std::int32_t carId) {
  UserUpgrades& upgrades = UserUpgrades::Instance();
  UserData& user = UserData::Instance();
  return fmt::format(R"("car":{},"engine":{},"nitro":{},"soft":{},"language":"{}")", carId,
                     upgrades.EngineLevels().Get(carId), user.CarCustomization().Get(carId).HaveNitro,
                     user.SoftAmount().Value(), UserOptions::Instance().Language().Value());
}

// The scene is waited for before its window, and the window wait is skipped if the scene never
// comes.
bool ReachLobby(Flow& flow) {
  const std::string lobby = SceneReferences::Instance()->Lobby.SceneName();
  return flow.WaitForScene(lobby) && flow.WaitForWindow(WindowType::Lobby, 10);
}

// Next through the lobby's cars: buys the first one the money pays for; the
// first one it does not pay for goes to the bank and back. Ends on the car it bought or on `home`.
int BrowseAndBuy(Flow& flow, std::int32_t home, std::int32_t& bought) {
  // Allows one trip to the bank. Later cars that cost too much are passed over, while the search
  // for one the money pays for goes on.
  bool sawBank = false;
  // The bound stops the loop if the first car never comes round again; the check after the loop
  // then reports it.
  for (int step = 0; step < 64; ++step) {
    if (!flow.Click(Flow::Find("Next"))) return flow.Stop("No next-car button in the lobby");
    const std::int32_t id = ShownCar();
    // Back at the first car means the whole circle was seen without a purchase. `bought` then
    // keeps the value the caller gave it, which is the starting car.
    if (id == home) break;
    const CarItem* car = Lobby()->SelectedCar();
    // Owned cars have nothing to buy, and cars priced in another currency can't be judged by the
    // soft amount read below.
    if (CarShop::IsOwned(id) || car->PriceType != PriceType::Soft) continue;
    // Decided before the click, because a purchase lowers the amount. Having exactly the price is
    // enough.
    const bool affordable = UserData::Instance().SoftAmount().Value() >= car->PriceValue;
    if (!affordable && sawBank) continue;
    flow.Stage("browse", fmt::format(R"("car":{},"price":{})", id, car->PriceValue));
    if (!flow.Click(Flow::Find("BuyButton"))) return flow.Stop("No buy button for a car not owned");
    if (affordable) {
      // A purchase has two effects to check: the car is owned, and it has become the current one
      // that the later steps upgrade and drive.
      if (!CarShop::IsOwned(id) || UserData::Instance().CurrentCarId().Value() != id)
        return flow.Stop(fmt::format("Buying car {0} did not make it owned and current", id));
      bought = id;
      flow.Stage("bought", Summary(id));
      return -1;
    }
    if (!flow.WaitForWindow(WindowType::Bank)) return flow.Stop("Short of money but the bank did not open");
    // The comparison uses the localized text, so it holds whatever language the player starts in.
    const GlobalMessage* message = GlobalMessage::Instance();
    if (!message || message->CurrentText() != LocalizationController::Get("ui.notEnough"))
      return flow.Stop("The bank opened without saying the money was short");
    flow.Stage("bank");
    // The next turn of the loop clicks the lobby's own button, so the bank has to be closed first.
    if (!flow.Click(Flow::Find("BackButton")) || !flow.WaitForWindow(WindowType::Lobby))
      return flow.Stop("The bank did not go back to the lobby");
    sawBank = true;
  }
  // Reached after the full circle as well as after the 64 steps, and only the first of these
  // leaves the starting car on show.
  if (ShownCar() != home) return flow.Stop("Browsing never came back to the first car");
  return -1;
}

int UpgradeAndNitro(Flow& flow, std::int32_t carId) {
  if (!flow.Click(Flow::Find("GarageButton")) || !flow.WaitForWindow(WindowType::Upgrade))
    return flow.Stop("The upgrade window did not open");
  // Level and money are read before the click so that the purchase shows as a difference: exactly
  // one level more and a smaller amount. The price itself is not compared.
  const std::int32_t level = UserUpgrades::Instance().EngineLevels().Get(carId);
  const std::int32_t soft = UserData::Instance().SoftAmount().Value();
  if (!flow.Click(Flow::Child("Panel/Upgrades/Engine/UpgradeButton")))
    return flow.Stop("No engine upgrade button");
  if (UserUpgrades::Instance().EngineLevels().Get(carId) != level + 1 || UserData::Instance().SoftAmount().Value() >= soft)
    return flow.Stop("The engine upgrade was not bought");
  // A car that already has nitro skips the purchase, so the step also works for such a car.
  if (!UserData::Instance().CarCustomization().Get(carId).HaveNitro) {
    if (!flow.Click(Flow::Child("Panel/Nitro/BuyButton"))) return flow.Stop("No nitro buy button");
    if (!UserData::Instance().CarCustomization().Get(carId).HaveNitro) return flow.Stop("Nitro was not bought");
  }
  flow.Stage("upgrade", Summary(carId));
  if (!flow.Click(Flow::Find("BackButton")) || !flow.WaitForWindow(WindowType::Lobby))
    return flow.Stop("The upgrade window did not go back to the lobby");
  return -1;
}

int ChangeLanguage(Flow& flow) {
  // Taken before the options open, to be compared with the same two lobby labels after the
  // language has changed.
  const std::string play = Flow::TextAt("PlayButton/Label"), carClass = Flow::TextAt("CarCard/Class");
  if (!flow.Click(Flow::Find("OptionsButton")) || !flow.WaitForWindow(WindowType::Options))
    return flow.Stop("The options window did not open");
  flow.Stage("options");
  if (!flow.Click(Flow::Child("Panel/Tabs/Language"))) return flow.Stop("No language tab");
  // The title in the starting language, which both later titles must differ from.
  const std::string title = Flow::TextOf("Title");
  const std::string middleLanguage = MiddleLanguage(), finalLanguage = FinalLanguage();
  if (!flow.Click(Flow::Find(middleLanguage.c_str()))) return flow.Stop("No " + middleLanguage + " button");
  // Shaping is only looked for when the middle language is Arabic; with Russian a changed title is
  // enough.
  const std::string middle = Flow::TextOf("Title");
  if (middle == title || (middleLanguage == "Arabic" && !HasShapedArabic(middle)))
    return flow.Stop("The title did not change to " + middleLanguage + ": " + middle);
  flow.Stage("middle-language", fmt::format(R"("language":"{}","title":"{}")", middleLanguage, middle));
  if (!flow.Click(Flow::Find(finalLanguage.c_str()))) return flow.Stop("No " + finalLanguage + " button");
  const std::string german = Flow::TextOf("Title");
  // Compared with both earlier titles, so neither a return to the first language nor a click
  // without effect passes.
  if (german == title || german == middle) return flow.Stop("The title did not change to " + finalLanguage);
  if (!flow.Click(Flow::Find("BackButton")) || !flow.WaitForWindow(WindowType::Lobby))
    return flow.Stop("The options did not go back to the lobby");
  // Both labels have to change; a single one still in the old language fails the step.
  if (Flow::TextAt("PlayButton/Label") == play || Flow::TextAt("CarCard/Class") == carClass)
    return flow.Stop("The lobby kept its English texts");
  flow.Stage("language", fmt::format(R"("language":"{}","title":"{}")", finalLanguage, german));
  return -1;
}

int DriveInFreeMode(Flow& flow) {
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  if (!flow.Click(Flow::Find("PlayButton")) || !flow.WaitForWindow(WindowType::Multiplayer))
    return flow.Stop("Play did not open the mode window");
  if (!flow.Click(Flow::Find("Free"))) return flow.Stop("No free mode button");
  if (!flow.WaitForScene(gameplay) || !flow.WaitForWindow(WindowType::Hud, 15))
    return flow.Stop("Free mode did not reach the HUD");
  GameController* game = GameController::Instance();
  // Held for the rest of this drive only. The restart in the next step loads the scene again, so
  // the pointer should not be carried over there.
  CarController* car = game ? game->CarController : nullptr;
  if (!car) return flow.Stop("No player car");
  // The drive starts its own music; the HUD's sound switch turns it off and on again.
  AudioController* audio = AudioController::Instance();
  // Playing music is the precondition for the two clicks below: the first must stop it and the
  // second must start it, which leaves the sound as it was found.
  if (!audio || !audio->IsMusicPlaying()) return flow.Stop("The drive started without its music");
  const char* soundSwitch = "DesktopLayout/ConfigurationPanel/SoundButton";
  if (!flow.Click(Flow::Child(soundSwitch)) || audio->IsMusicPlaying())
    return flow.Stop("The HUD's sound switch did not stop the music");
  if (!flow.Click(Flow::Child(soundSwitch)) || !audio->IsMusicPlaying())
    return flow.Stop("The HUD's sound switch did not start the music again");
  // Low quality hides the repair button; its caption must still be right once it shows.
  engine::GameObject* repairButton = Flow::Child("DesktopLayout/RepairButton");
  if (!repairButton) return flow.Stop("No repair button");
  const bool repairHidden = !repairButton->ActiveSelf();
  repairButton->SetActive(true);
  const std::string repair = Flow::TextAt("DesktopLayout/RepairButton/Label");
  // The button goes back to being hidden if it was, so that the rest of the drive runs with the
  // HUD the quality setting gave.
  if (repairHidden) repairButton->SetActive(false);
  flow.Stage("gameplay", fmt::format(R"("car":{},"repair_caption":"{}")", UserData::Instance().CurrentCarId().Value(), repair));
  // The second test also refuses the English caption when the lookup itself returns it, which a
  // comparison with the lookup alone would let through.
  if (repair != LocalizationController::Get("ui.hud.repair") || repair == "REPAIR")
    return flow.Stop("The HUD is not in the chosen language");
  // Full throttle on the accelerate key, read between two gear changes.
  engine::Input* input = engine::Input::Current();
  if (!input) return flow.Stop("No input");
  // The key stays down until it is injected as released. The results of the waits are therefore
  // kept in variables, and the release comes before any of them can end the step.
  input->InjectKey("Up", true);
  // The HUD shows N while the gearbox shifts; between shifts it must show the car's gear.
  const auto hudShowsTheGear = [car] {
    // During a shift the two sides may differ, so the comparison counts only outside one and in a
    // forward gear.
    return !car->InChangeGear() && car->CurrentGear() >= 1 && Flow::TextOf("Gear") == std::to_string(car->CurrentGear());
  };
  const bool drove = flow.Wait(5);
  // Polled for up to 2 seconds instead of read once, because the 5 seconds of driving may end in
  // the middle of a shift.
  const bool gearShown = drove && flow.WaitFor(hudShowsTheGear, 2);
  input->InjectKey("Up", false);
  if (!drove) return flow.Stop("Stopped while driving");
  const float kph = car->SpeedInKph();
  const int shown = NumberIn(Flow::TextOf("Speed"));
  const std::string gear = Flow::TextOf("Gear");
  auto* rpm = Flow::Find("Rpm") ? Flow::Find("Rpm")->GetComponent<engine::UiImage>() : nullptr;
  // Printed before the checks below, so the figures are in the output even when one of them fails.
  // A missing rev counter shows as -1.
  flow.Stage("drive", fmt::format(R"("kph":{:.1f},"hud_speed":{},"gear":"{}","hud_rpm":{:.2f})", kph, shown, gear,
                                  rpm ? rpm->FillAmount() : -1.0f));
  // The label may lag the car by up to 10: at 87.4 km/h a shown 80 passes and 75 fails. A label
  // without digits reads as -1 and fails too, since the speed must be at least 30.
  if (kph < 30 || std::abs(shown - kph) > 10) return flow.Stop("The HUD speed does not follow the car");
  if (!gearShown) return flow.Stop("The HUD does not show the forward gear the car is in");
  if (!rpm || rpm->FillAmount() <= 0.05f) return flow.Stop("The HUD rev counter is empty");
  return -1;
}

int PauseAndLeave(Flow& flow) {
  // The HUD's pause button under the mouse (scene-flow pauses with Escape).
  if (!flow.Click(Flow::Child("DesktopLayout/PauseButton")) || !flow.Frame())
    return flow.Stop("No pause button on the HUD");
  if (!Flow::CurrentIs(WindowType::Pause) || engine::Time::TimeScale() != 0)
    return flow.Stop("The pause button did not open the pause with game time stopped");
  flow.Stage("pause");
  // Restart gives a new drive in the same scene, with time running; the pause then leaves for the garage.
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  // The gameplay scene is already the current one, so waiting for its name could succeed on the
  // old drive. Counting loads proves that a new one began.
  int loads = 0;
  auto& runtime = engine::Runtime::Get();
  // Attached before the click so that a quick load is not missed. The handler refers to a local
  // variable, so it is removed before any return below.
  const auto counter = runtime.SceneLoaded.Add([&loads](engine::Scene&) { ++loads; });
  const bool clicked = flow.Click(Flow::Find("RestartButton"));
  const bool reloaded = clicked && flow.WaitFor([&loads] { return loads > 0; }, 15);
  runtime.SceneLoaded.Remove(counter);
  if (!clicked) return flow.Stop("No restart button in the pause");
  // The load comes first, then the scene and its HUD, and last the time scale, which the pause had
  // set to 0 and a new drive must have back at 1.
  if (!reloaded || !flow.WaitForScene(gameplay) || !flow.WaitForWindow(WindowType::Hud, 15) ||
      engine::Time::TimeScale() != 1)
    return flow.Stop("Restart did not start a new drive");
  flow.Stage("restarted");
  if (!flow.Click(Flow::Child("DesktopLayout/PauseButton")) || !flow.Frame() || !Flow::CurrentIs(WindowType::Pause))
    return flow.Stop("The pause did not open after the restart");
  if (!flow.Click(Flow::Find("GarageButton"))) return flow.Stop("No garage button in the pause");
  if (!ReachLobby(flow)) return flow.Stop("The lobby did not come back");
  flow.Stage("lobby-again");
  return -1;
}

int RunLobbyFlow(ScenarioContext& context) {
  Flow flow(context, "lobby-flow");
  context.StartGame();
  if (!ReachLobby(flow)) return flow.Stop("The lobby never came");
  // The fallback for the rest of the run: if no car is bought, this one is upgraded and driven.
  const std::int32_t start = ShownCar();
  if (start != UserData::Instance().CurrentCarId().Value()) return flow.Stop("The lobby does not show the current car");
  // An untouched profile has exactly the starting money and engine level 1. The restarted run
  // relies on this, as it takes money below the start and a level of at least 2 as proof of the
  // purchases.
  const SettingsObject* settings = GameCatalogs::Instance().Settings().Items();
  if (!settings || UserData::Instance().SoftAmount().Value() != settings->StartSoftValue ||
      UserUpgrades::Instance().EngineLevels().Get(start) != 1)
    return flow.Stop("It plays a new player: run it with STREETLINE_HOME set to an empty folder");
  flow.Stage("lobby", Summary(start));
  if (const std::string first = FirstLanguage(); UserOptions::Instance().Language().Value() != first)
    return flow.Stop("A new player does not start in the system's language " + first);
  std::int32_t carId = start;
  // A step returns -1 to go on; any value from 0 up ends the run with that code. The order
  // matters: the purchase sets the car for the upgrade, and the language must be changed before
  // the drive checks the HUD's caption.
  if (int code = BrowseAndBuy(flow, start, carId); code >= 0) return code;
  if (int code = UpgradeAndNitro(flow, carId); code >= 0) return code;
  if (int code = ChangeLanguage(flow); code >= 0) return code;
  if (int code = DriveInFreeMode(flow); code >= 0) return code;
  if (int code = PauseAndLeave(flow); code >= 0) return code;
  // The drive and the restart must not have changed the selected car.
  if (ShownCar() != carId) return flow.Stop("The lobby came back with another car");
  context.Print(fmt::format(R"({{"summary":"lobby-flow",{},"t":{:.2f}}})", Summary(carId), context.Elapsed()));
  return 0;
}

// The state the first run left: an upgraded car with nitro, less money, German.
int RunLobbyFlowRestarted(ScenarioContext& context) {
  Flow flow(context, "lobby-flow-restarted");
  context.StartGame();
  if (!ReachLobby(flow)) return flow.Stop("The lobby never came");
  const std::int32_t carId = ShownCar();
  flow.Stage("lobby", Summary(carId));
  if (carId != UserData::Instance().CurrentCarId().Value()) return flow.Stop("The lobby does not show the current car");
  // The first run began at level 1 and bought one upgrade, so anything below 2 means it was not
  // kept.
  if (UserUpgrades::Instance().EngineLevels().Get(carId) < 2) return flow.Stop("The engine upgrade was lost");
  if (!UserData::Instance().CarCustomization().Get(carId).HaveNitro) return flow.Stop("The nitro was lost");
  if (UserOptions::Instance().Language().Value() != FinalLanguage()) return flow.Stop("The language was lost");
  const SettingsObject* settings = GameCatalogs::Instance().Settings().Items();
  // The upgrade alone brought the amount below the starting value, so reaching that value again
  // means the spending was not kept. Without settings there is nothing to compare with and the
  // check is skipped.
  if (settings && UserData::Instance().SoftAmount().Value() >= settings->StartSoftValue)
    return flow.Stop("The money spent came back");
  context.Print(fmt::format(R"({{"summary":"lobby-flow-restarted",{},"t":{:.2f}}})", Summary(carId), context.Elapsed()));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("lobby-flow", RunLobbyFlow);
STREETLINE_SCENARIO("lobby-flow-restarted", RunLobbyFlowRestarted);

}  // namespace game
