#pragma once
#include <chrono>

#include "game/catalogs/Item.hpp"

namespace game {

// Keys of the "Settings" sheet: what a new profile starts with.
class SettingsObject : public ObjectItem {
 public:
  std::int32_t DefaultCarId = 0;
  std::int32_t StartSoftValue = 0;
  std::int32_t StartHardValue = 0;
  // Waiting time between two currency-for-an-ad rewards of one kind.
  std::int32_t AdsRewardSecondsDelay = 0;
  std::chrono::seconds AdsRewardDelay{0};

  void Visit(engine::Archive& a) override {
    a.Field("DefaultCarId", DefaultCarId);
    a.Field("StartSoftValue", StartSoftValue);
    a.Field("StartHardValue", StartHardValue);
    a.Field("AdsRewardSecondsDelay", AdsRewardSecondsDelay);
  }

  bool Init(std::string&) override {
    AdsRewardDelay = std::chrono::seconds(AdsRewardSecondsDelay);
    return true;
  }
};

}  // namespace game
