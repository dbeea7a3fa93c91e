/*
 * Counts completed checkpoints and opens a modal request to rate the game when the threshold is
 * reached. AddListener ties the counter to one checkpoint manager, and OnCompleted does the
 * counting and the asking. The link, the count and the subscription sit in one shared state, so
 * the count carries on when the listener moves to another manager.
 */
#include "game/session/RateUsObserver.hpp"

#include <fmt/format.h>

#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/race/CheckPoint.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {
namespace {

struct RateUsState {
  std::string url;
  int pointsCompleteCount = 0;
  std::shared_ptr<engine::Subscription> completed;
};

RateUsState& State() { return LastingState<RateUsState>(); }

}  // namespace

std::string& RateUsObserver::URL() { return State().url; }
int RateUsObserver::PointsCompleteCount() { return State().pointsCompleteCount; }

void RateUsObserver::AddListener(CheckPointManager& manager) {
  // Dropping the old subscription first keeps a checkpoint from being counted twice when this is
  // called again.
  RemoveListener();
  if (!UserData::Instance().IsInitialized() || UserData::Instance().WasRated().Value()) return;
  State().completed = std::make_shared<engine::Subscription>(manager.SomeCompleted.Subscribe(&RateUsObserver::OnCompleted));
}

void RateUsObserver::RemoveListener() { State().completed.reset(); }

std::string RateUsObserver::Message() {
  std::string stars;
  // Every star brings a space after it; the last one is trimmed so that the row stays centred on
  // the stars alone.
  for (int i = 0; i < 5; ++i) stars += std::string(TextAtlasNames::Star) + " ";
  while (!stars.empty() && stars.back() == ' ') stars.pop_back();
  return fmt::format("<size={0}>{1}</size>", 130, stars) + "\n" + LocalizationController::Get("ui.rateUsAndGetCar");
}

void RateUsObserver::OnCompleted(CheckPoint& point) {
  // Rating can happen while the listener is still attached, so the flag is tested again here.
  if (UserData::Instance().WasRated().Value() || point.IsCurrency()) return;
  if (++State().pointsCompleteCount < PointsCompleteThreshold) return;
  // The count restarts before the link and the windows are checked. With a threshold of 2, the
  // first checkpoint gives 1 and returns, the second gives 2 and asks; if nothing can be shown,
  // two more are needed.
  State().pointsCompleteCount = 0;
  if (URL().empty()) return;
  auto* windows = WindowsController::Instance();
  if (!windows) return;
  ModalParameters parameters;
  parameters.MessageText = Message();
  parameters.PositiveText = LocalizationController::Get("ui.rate");
  parameters.NegativeText = LocalizationController::Get("ui.later");
  // Only the positive answer has a callback, so after the negative one the game stays unrated and
  // the count leads to another request.
  parameters.PositiveCallback = [] {
    EconomyServices::OpenUrl(URL());
    UserData::Instance().WasRated().SetValue(true);
    if (const auto* reward = GameCatalogs::Instance().Reward().Items().Find(3)) RewardsHelper::AddReward(*reward);
  };
  windows->Show(WindowType::Modal, std::move(parameters));
}

}  // namespace game
