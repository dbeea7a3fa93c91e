#pragma once
// The cross-promotion: one news entry at a time, with its picture and its
// button picture. Following an entry for the first time pays its reward; the
// entry with the lowest priority not yet followed comes first.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Image.hpp"
#include "game/data/IPersistentDataHandler.hpp"
#include "game/data/PersistentObject.hpp"
#include "game/data/PersistentObjectDictionary.hpp"
#include "game/data/PersistentStringDictionary.hpp"
#include "game/data/PersistentTextureDictionary.hpp"
#include "game/net/ServerRecords.hpp"

namespace game {

struct StoredNewsList {
  std::vector<dal::NewsBaseInfo> News;
  void Visit(engine::Archive& a) { a.Field("News", News); }
};
struct StoredIds {
  std::vector<std::int32_t> Ids;
  void Visit(engine::Archive& a) { a.Field("Ids", Ids); }
};

struct CrossPromoSaves {
  explicit CrossPromoSaves(IPersistentDataHandler& handler);
  PersistentObject<StoredNewsList> LastPromos;
  PersistentObjectDictionary<std::int32_t, dal::NewsInfo> LastPromo;
  PersistentTextureDictionary<std::int32_t> PromoPicture;
  PersistentStringDictionary<std::int32_t> PromoPictureLink;
  PersistentTextureDictionary<std::int32_t> ButtonPicture;
  PersistentStringDictionary<std::int32_t> ButtonPictureLink;
  PersistentObject<StoredIds> ReceivedPromoIds;
};

class CrossPromoStorage {
 public:
  using RewardCallback = std::function<void(const dal::RewardInfo&)>;
  explicit CrossPromoStorage(IPersistentDataHandler& handler) : _saves(handler) {}

  engine::Event<> PromoUpdated;

  engine::Routine Init(std::vector<dal::NewsBaseInfo> news);
  // The entry to show next and whether following it pays; none without entries.
  std::optional<std::pair<std::int16_t, bool>> TryGetNextPromo();
  engine::Routine UpdateNews(std::int16_t id, bool isReward);
  // Pays the reward the first time, then opens the entry's link (with {0} = `shortName`).
  void OpenLink(const RewardCallback& rewardCallback, const std::string& shortName);

  // The entries the server listed last time.
  std::vector<dal::NewsBaseInfo> LastPromos() { return _saves.LastPromos.Value().News; }
  const std::optional<dal::NewsInfo>& CurrentPromo() const { return _currentPromo; }
  const engine::Image& PromoTexture() const { return _promoTexture; }
  const engine::Image& ButtonTexture() const { return _buttonTexture; }
  bool Ready() const { return _ready; }
  bool IsReward() const { return _isReward; }
  std::optional<dal::RewardInfo> CurrentReward() const;

 private:
  CrossPromoSaves _saves;
  std::optional<dal::NewsInfo> _currentPromo;
  engine::Image _promoTexture, _buttonTexture;
  bool _ready = false;
  bool _isReward = false;
};

}  // namespace game
