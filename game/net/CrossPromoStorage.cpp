/*
 * Chooses a cross-promotion entry, loads its details and pictures, and pays its reward when it is
 * followed. Init stores the server's list first, because TryGetNextPromo reads from the saves, and
 * then awaits UpdateNews for the choice. UpdateNews replaces the current entry only once both
 * pictures are there, and announces it through PromoUpdated. OpenLink records a paying entry as
 * received and starts UpdateNews for the next one.
 */
#include "game/net/CrossPromoStorage.hpp"

#include <algorithm>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/net/GameApi.hpp"
#include "game/net/TextureHelper.hpp"

namespace game {

CrossPromoSaves::CrossPromoSaves(IPersistentDataHandler& handler)
    : LastPromos("last_promos", handler, {}),
      LastPromo("last_promo", handler, {}),
      PromoPicture("promo_picture", handler, {}),
      PromoPictureLink("promo_picture_link", handler, {}),
      ButtonPicture("button_picture", handler, {}),
      ButtonPictureLink("button_picture_link", handler, {}),
      ReceivedPromoIds("received_promo_ids", handler, {}) {}

std::optional<std::pair<std::int16_t, bool>> CrossPromoStorage::TryGetNextPromo() {
  const auto& all = _saves.LastPromos.Value().News;
  if (all.empty()) return std::nullopt;
  const auto& received = _saves.ReceivedPromoIds.Value().Ids;
  const dal::NewsBaseInfo* best = nullptr;
  for (const auto& entry : all) {
    if (std::find(received.begin(), received.end(), entry.NewsId) != received.end()) continue;
    // The strict comparison keeps the earlier entry on a tie: with priorities 3, 1, 1 the second
    // entry wins.
    if (!best || entry.Priority < best->Priority) best = &entry;
  }
  if (best) return std::pair{best->NewsId, true};
  // When the whole list has been received, the lowest priority is shown again, and false says that
  // it no longer pays.
  best = &all.front();
  for (const auto& entry : all)
    if (entry.Priority < best->Priority) best = &entry;
  return std::pair{best->NewsId, false};
}

engine::Routine CrossPromoStorage::Init(std::vector<dal::NewsBaseInfo> news) {
  PromoUpdated.Clear();
  _saves.LastPromos.SetValue({std::move(news)});
  const auto next = TryGetNextPromo();
  if (!next) {
    engine::log::Info("[CrossPromoStorage::Init] Promo is empty");
    co_return;
  }
  co_await UpdateNews(next->first, next->second);
}

engine::Routine CrossPromoStorage::UpdateNews(std::int16_t id, bool isReward) {
  std::optional<dal::NewsInfo> info;
  dal::NewsInfo cached;
  // Details are cached by id, so a stored entry needs no request. A failed request stores nothing,
  // so a later call asks the server again.
  if (_saves.LastPromo.TryGetValue(id, cached)) {
    info = cached;
  } else {
    auto reply = dal::NewsApi::GetNews(id);
    auto replyDone = reply->WaitUntilComplete();
    co_await replyDone;
    if (reply->Result() && reply->Result()->NoError()) {
      info = reply->Result()->Value;
      _saves.LastPromo.Set(id, *info);
    }
  }
  if (!info) {
    engine::log::Info("[CrossPromoStorage::Init] CurrentPromo is empty");
    co_return;
  }
  if (info->PictureLink.empty()) {
    engine::log::Info("[CrossPromoStorage::Init] Picture link is empty");
    co_return;
  }
  if (info->ButtonPictureLink.empty()) {
    engine::log::Info("[CrossPromoStorage::Init] Button picture link is empty");
    co_return;
  }
  engine::Image promo, button;
  // Stored pictures count only while both links equal those saved with them; one changed link
  // makes both pictures download again.
  const bool cachedPictures = _saves.PromoPictureLink.Get(id) == info->PictureLink &&
                              _saves.ButtonPictureLink.Get(id) == info->ButtonPictureLink;
  if (cachedPictures) {
    promo = _saves.PromoPicture.Get(id);
    button = _saves.ButtonPicture.Get(id);
  }
  const bool download = !cachedPictures || promo.IsEmpty() || button.IsEmpty();
  if (download) {
    // The callbacks write to locals by reference, which is valid because the coroutine frame keeps
    // them alive across the await.
    co_await TextureHelper::DownloadTexture(info->PictureLink, [&promo](engine::Image p) { promo = std::move(p); }, {});
    co_await TextureHelper::DownloadTexture(info->ButtonPictureLink, [&button](engine::Image p) { button = std::move(p); }, {});
  }
  // A picture that never arrived leaves the entry unprepared.
  if (promo.IsEmpty() || button.IsEmpty()) co_return;
  _isReward = isReward;
  _promoTexture = promo;
  _buttonTexture = button;
  _currentPromo = info;
  PromoUpdated.Raise();
  _ready = true;
  if (download) {
    // The links go in after the pictures they vouch for, since a matching link is what lets a
    // later call use the stored pictures.
    _saves.PromoPicture.Set(id, promo);
    _saves.ButtonPicture.Set(id, button);
    _saves.PromoPictureLink.Set(id, info->PictureLink);
    _saves.ButtonPictureLink.Set(id, info->ButtonPictureLink);
  }
}

std::optional<dal::RewardInfo> CrossPromoStorage::CurrentReward() const {
  if (!_currentPromo || _currentPromo->RewardInfo.empty()) return std::nullopt;
  return _currentPromo->RewardInfo.front();
}

void CrossPromoStorage::OpenLink(const RewardCallback& rewardCallback, const std::string& shortName) {
  if (!_currentPromo) return;
  std::string address;
  try {
    // With shortName "abc", a link ending in "?from={0}" ends in "?from=abc". The address is built
    // before the next entry can replace _currentPromo, so it belongs to the entry that was
    // followed.
    address = fmt::format(fmt::runtime(_currentPromo->ButtonLink), shortName);
  } catch (const fmt::format_error&) {
    address = _currentPromo->ButtonLink;  // a link with braces of its own is used as it is
  }
  if (_isReward) {
    if (const auto reward = CurrentReward(); reward && rewardCallback) rewardCallback(*reward);
    auto received = _saves.ReceivedPromoIds.Value();
    received.Ids.push_back(_currentPromo->Id);
    // The id must be saved before TryGetNextPromo runs below, or the same entry would be chosen
    // again as unpaid.
    _saves.ReceivedPromoIds.SetValue(received);
    // Cleared before the next entry loads, so following this one again in the meantime pays
    // nothing.
    _isReward = false;
    PromoUpdated.Raise();
    if (const auto next = TryGetNextPromo()) EntryPoint::Ticker().StartRoutine(UpdateNews(next->first, next->second));
  }
  engine::platform::UrlOpener::Open(address);
}

}  // namespace game
