/*
 * Runs the store and platform activators through small truth tables on one object and checks
 * whether it ends up active. The expected result is membership in the list, flipped when inverted
 * is set.
 */
#include "game/foundation/ObjectActivators.hpp"

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace {

using game::Platform;
using game::Store;

// Listed shows the object, inverted hides it there and shows it everywhere else.
TEST(ObjectActivatorsTest, ListedShowsAndInvertedHides) {
  engine::Runtime::Reset();
  engine::GameObject& object = *engine::Runtime::Get().ActiveScene().CreateObject("Badge");
  struct Case {
    Store store;
    bool inverted;
    bool shown;
  };
  const std::vector<Store> stores{Store::GooglePlay, Store::Zindora};
  for (const Case& c : {Case{Store::GooglePlay, false, true}, Case{Store::IOS, false, false},
                        Case{Store::GooglePlay, true, false}, Case{Store::IOS, true, true}}) {
    // The object keeps its state from the case before, so Apply must be able to switch it back on:
    // the third case hides it and the fourth has to show it again.
    game::StoreObjectActivator::Apply(object, c.store, stores, c.inverted);
    EXPECT_EQ(object.ActiveSelf(), c.shown) << engine::EnumToName(c.store) << (c.inverted ? " inverted" : "");
  }
  for (const Case& c : {Case{Store::GooglePlay, false, true}, Case{Store::IOS, false, false}, Case{Store::IOS, true, true}}) {
    // The store cases are reused by mapping Google Play to Android, which is listed, and the other
    // store to iOS, which is not.
    const Platform platform = c.store == Store::GooglePlay ? Platform::Android : Platform::IOS;
    game::PlatformObjectActivator::Apply(object, platform, {Platform::Android, Platform::WebGL}, c.inverted);
    EXPECT_EQ(object.ActiveSelf(), c.shown) << engine::EnumToName(platform) << (c.inverted ? " inverted" : "");
  }
  engine::Runtime::Reset();
}

}  // namespace
