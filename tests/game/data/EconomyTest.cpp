/*
 * Runs purchases and rewards against a real profile, with the outside services replaced by
 * recorders. A price is settled by the buy helper, which runs the success callback once paid;
 * granting the goods is left to that callback or to the rewards helper. Balances, stored keys,
 * recorded service calls and log lines are then compared. The fixture loads the catalogs, sets up
 * the profile and installs the recorders before each test, so the tests start from the profile's
 * starting amounts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "game/data/BuyHelper.hpp"
#include "game/data/ColorHelper.hpp"
#include "game/data/CurrenciesHelper.hpp"
#include "game/data/CurrencyReferences.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/data/OrvaneExtensions.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/localization/LocalizationController.hpp"
#include "tests/game/data/ProfileFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::CommonPrice;
using game::CommonReward;
using game::CurrenciesHelper;
using game::CurrencyType;
using game::ItemType;
using game::PriceType;
using game::UserData;

// Records what the windows, the ads and the browser were asked to do.
struct Services {
  std::vector<CurrencyType> banks;
  std::vector<std::string> urls;
  std::vector<std::vector<CommonReward>> rewardWindows;
  // Holds the success callback until a test runs it, which separates asking for an ad from being
  // rewarded for it. The second callback passed to showRewarded is dropped.
  std::function<void()> pendingAdReward;
  std::string rateUsUrl;

  void Install() {
    // The lambdas capture this, so the object must stay in place and alive while the services can
    // still be called. rateUsUrl is read at call time, which lets a test set the link after
    // installing.
    game::EconomyServices::Install({
        .openBank = [this](CurrencyType type) { banks.push_back(type); },
        .showRewarded = [this](std::function<void()> success, std::function<void()>) { pendingAdReward = success; },
        .rateUsUrl = [this] { return rateUsUrl; },
        .openUrl = [this](const std::string& url) { urls.push_back(url); },
        .showRewards = [this](const std::vector<CommonReward>& rewards) { rewardWindows.push_back(rewards); },
    });
  }
};

class EconomyTest : public test_profile::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    LoadCatalogs();
    InitProfile();
    _services.Install();
  }
  int Soft() { return UserData::Instance().SoftAmount().Value(); }
  int Hard() { return UserData::Instance().HardAmount().Value(); }
  // Buys and tells whether the success callback ran.
  bool Buy(PriceType type, int value) {
    // Use this for prices that settle before TryBuy returns. The callback writes to a local by
    // reference, so a price that pays later, such as an ad, needs a variable in the test itself.
    bool paid = false;
    game::BuyHelper::TryBuy(CommonPrice{type, value}, [&] { paid = true; });
    return paid;
  }

  Services _services;
  // A member, so it already exists when SetUp runs. Tests that compare the whole error list would
  // therefore also notice errors logged during set-up.
  testing_support::LogCapture _log;
};

TEST_F(EconomyTest, SpendingNeedsEnoughAndChangesNothingOtherwise) {
  UserData::Instance().SoftAmount().SetValue(100);
  int changes = 0;
  auto subscription = UserData::Instance().SoftAmount().Changed.Subscribe([&](const int&) { ++changes; });

  // One more than the balance: the refusal leaves the amount alone, raises no change and is logged
  // below error level, since running short is a normal outcome.
  EXPECT_FALSE(CurrenciesHelper::TrySpend(CurrencyType::Soft, 101));
  EXPECT_EQ(Soft(), 100);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(_log.Has("[CurrenciesHelper::TrySpend] Currency type 'Soft' not enough!"));
  EXPECT_TRUE(_log.errors.empty());

  // Spending the exact balance is allowed. The new amount reaches the store at once and is
  // announced a single time.
  EXPECT_TRUE(CurrenciesHelper::TrySpend(CurrencyType::Soft, 100));
  EXPECT_EQ(Soft(), 0);
  EXPECT_EQ(_store.GetInt("soft_amount"), 0);
  EXPECT_EQ(changes, 1);

  EXPECT_TRUE(CurrenciesHelper::TryAdd(CurrencyType::Hard, 15));
  // The profile starts with a configured hard amount, so the sum is taken from the settings and
  // not from zero.
  EXPECT_EQ(Hard(), Settings().StartHardValue + 15);
  EXPECT_EQ(_store.GetInt("hard_amount"), Hard());
}

TEST_F(EconomyTest, UnknownCurrenciesAreRefused) {
  const int soft = Soft();
  EXPECT_FALSE(CurrenciesHelper::TrySpend(CurrencyType::None, 1));
  EXPECT_FALSE(CurrenciesHelper::TryAdd(static_cast<CurrencyType>(7), 1));
  // A value with a name is logged by that name, and one without, like 7, by its number.
  EXPECT_EQ(_log.errors, (std::vector<std::string>{"[CurrenciesHelper::TrySpend] Currency type 'None' not defined!",
                                                   "[CurrenciesHelper::TryAdd] Currency type '7' not defined!"}));
  EXPECT_EQ(Soft(), soft);
}

TEST_F(EconomyTest, AmountsStopAtTheLargestNumberInsteadOfWrapping) {
  // Five below the limit, so adding 100 would pass it by 95. The add still reports success, and
  // the excess is lost.
  UserData::Instance().SoftAmount().SetValue(std::numeric_limits<std::int32_t>::max() - 5);
  EXPECT_TRUE(CurrenciesHelper::TryAdd(CurrencyType::Soft, 100));
  EXPECT_EQ(Soft(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(EconomyTest, CurrencyPricesPayOrOpenTheBank) {
  UserData::Instance().SoftAmount().SetValue(500);
  UserData::Instance().HardAmount().SetValue(3);
  EXPECT_TRUE(Buy(PriceType::Soft, 500));
  EXPECT_EQ(Soft(), 0);
  EXPECT_FALSE(Buy(PriceType::Soft, 1));
  EXPECT_FALSE(Buy(PriceType::Hard, 4));
  EXPECT_EQ(Hard(), 3);
  EXPECT_TRUE(Buy(PriceType::Hard, 3));
  // The two refused purchases each opened the bank for the currency that ran short, in that order.
  // The two paid ones opened nothing.
  EXPECT_EQ(_services.banks, (std::vector<CurrencyType>{CurrencyType::Soft, CurrencyType::Hard}));
}

TEST_F(EconomyTest, CatalogRecordsAreBoughtAtTheirOwnPrice) {
  const game::CarItem* car = nullptr;
  // There is no break, so the last car with a positive soft price is used. The pointer refers to
  // the catalog's own record, and the check after the loop must come before it is dereferenced.
  for (const game::CarItem& item : game::GameCatalogs::Instance().Car().Items().All())
    if (item.PriceType == PriceType::Soft && item.PriceValue > 0) car = &item;
  ASSERT_NE(car, nullptr);
  UserData::Instance().SoftAmount().SetValue(car->PriceValue);
  bool paid = false;
  game::BuyHelper::TryBuy(*car, [&] {
    paid = true;
    // TryBuy takes the payment but does not hand over the car; without this call the ownership
    // check below would fail.
    game::RewardsHelper::AddReward(*car->Reward);
  });
  EXPECT_TRUE(paid);
  EXPECT_EQ(Soft(), 0);
  EXPECT_TRUE(UserData::Instance().PurchasedCars().Get(car->Reward->ItemId));
}

TEST_F(EconomyTest, AdPricesPayOnlyWhenTheAdRewards) {
  bool paid = false;
  game::BuyHelper::TryBuy(CommonPrice{PriceType::Ads, 0}, [&] { paid = true; });
  // Asking for the ad pays nothing yet. The purchase completes when the stored callback is run by
  // hand.
  EXPECT_FALSE(paid);
  ASSERT_TRUE(_services.pendingAdReward);
  _services.pendingAdReward();
  EXPECT_TRUE(paid);

  // With no services installed the request ends in a log line and the callback does not run.
  game::EconomyServices::Uninstall();
  paid = false;
  game::BuyHelper::TryBuy(CommonPrice{PriceType::Ads, 0}, [&] { paid = true; });
  EXPECT_FALSE(paid);
  EXPECT_TRUE(_log.Has("[EconomyServices::ShowRewarded] AdvertisingViewer is not built yet"));
}

TEST_F(EconomyTest, EachOwnerInstallsItsEntryWithoutRemovingTheOthers) {
  std::vector<std::string> opened;
  // Sets a single entry. The bank and reward window recorders from SetUp must keep working, while
  // the old URL recorder must no longer be reached.
  game::EconomyServices::Install({.openUrl = [&](const std::string& url) { opened.push_back(url); }});
  // A price of one more than the balance is sure to fall short, whatever the starting amount is,
  // and so reaches the bank.
  game::BuyHelper::TryBuy(CommonPrice{PriceType::Soft, Soft() + 1}, [] {});
  EXPECT_EQ(_services.banks, std::vector<CurrencyType>{CurrencyType::Soft});
  game::RewardsHelper::ShowRewards({{game::ItemType::Currency, 1, 5}});
  EXPECT_EQ(_services.rewardWindows.size(), 1u);
  game::EconomyServices::OpenUrl("https://example.org/");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
  EXPECT_TRUE(_services.urls.empty());
}

TEST_F(EconomyTest, RatingSetsTheFlagWithOrWithoutALink) {
  // No link is set yet: the purchase still succeeds and the flag is stored, but no page is opened.
  EXPECT_TRUE(Buy(PriceType::RateUs, 0));
  EXPECT_TRUE(UserData::Instance().WasRated().Value());
  EXPECT_TRUE(_services.urls.empty());

  _services.rateUsUrl = "https://example.invalid/rate";
  // The flag is already set from the first purchase, yet buying again still pays and now opens the
  // link.
  EXPECT_TRUE(Buy(PriceType::RateUs, 0));
  EXPECT_EQ(_services.urls, std::vector<std::string>{"https://example.invalid/rate"});
}

TEST_F(EconomyTest, PricesWithoutAHandlerBuyNothing) {
  const int soft = Soft();
  // Neither type has a handler, so nothing is charged and the callback is not run. Type 3 has no
  // name and is logged as a number.
  EXPECT_FALSE(Buy(PriceType::None, 10));
  EXPECT_FALSE(Buy(static_cast<PriceType>(3), 10));
  EXPECT_EQ(_log.errors, (std::vector<std::string>{"[BuyHelper::Buy] Handler for type None not defined!",
                                                   "[BuyHelper::Buy] Handler for type 3 not defined!"}));
  EXPECT_EQ(Soft(), soft);
}

TEST_F(EconomyTest, RewardsGrantCurrencyCarsAndNoAds) {
  const int soft = Soft();
  game::RewardsHelper::AddReward(game::OrvaneExtensions::AsSoftReward(250));
  EXPECT_EQ(Soft(), soft + 250);
  game::RewardsHelper::AddReward(game::OrvaneExtensions::AsHardReward(2));
  // Soft and hard rewards add to the current balance; the hard one still holds its starting value
  // here.
  EXPECT_EQ(Hard(), Settings().StartHardValue + 2);

  game::RewardsHelper::AddReward(CommonReward{ItemType::Car, 5, 1});
  EXPECT_TRUE(UserData::Instance().PurchasedCars().Get(5));
  EXPECT_EQ(_store.GetInt("purchased_cars_5"), 1);
  game::RewardsHelper::AddReward(CommonReward{ItemType::Car, 5, 1});  // owned already: stored again
  EXPECT_TRUE(UserData::Instance().PurchasedCars().Get(5));

  // The id and value are both 0 because this reward is a plain switch; the kind alone turns ads
  // off.
  game::RewardsHelper::AddReward(CommonReward{ItemType::NoAds, 0, 0});
  EXPECT_TRUE(UserData::Instance().HaveNoAds().Value());
  EXPECT_TRUE(_log.errors.empty());
}

TEST_F(EconomyTest, RewardsOfNoKnownKindGrantNothing) {
  const int soft = Soft();
  const int hard = Hard();
  game::RewardsHelper::AddReward(CommonReward{ItemType::Currency, 0, 100});
  game::RewardsHelper::AddReward(CommonReward{ItemType::None, 1, 100});
  // 9 is no known currency, so the conversion already turns it into id 0. That is why the third
  // error names 'None' and not '9'.
  game::RewardsHelper::AddReward(game::OrvaneExtensions::AsReward(9, 100));
  EXPECT_EQ(_log.errors, (std::vector<std::string>{"[CurrenciesHelper::TryAdd] Currency type 'None' not defined!",
                                                   "[RewardsHelper::AddReward] Item type 'None' not defined!",
                                                   "[CurrenciesHelper::TryAdd] Currency type 'None' not defined!"}));
  EXPECT_EQ(Soft(), soft);
  EXPECT_EQ(Hard(), hard);
}

TEST_F(EconomyTest, NewsRewardsBecomeCurrencyRewards) {
  // A type local to this test can be passed because AsReward relies on the member names, not on
  // one particular class.
  struct RewardInfo {
    std::int16_t Type;
    std::int16_t ItemId;
    std::int32_t Value;
  };
  // Type picks the currency and becomes the item id: 1 gives 1 and 2 gives 2, while the unknown 3
  // gives 0. Value is carried over unchanged.
  EXPECT_EQ(game::OrvaneExtensions::AsReward(RewardInfo{1, 0, 300}), (CommonReward{ItemType::Currency, 1, 300}));
  EXPECT_EQ(game::OrvaneExtensions::AsReward(RewardInfo{2, 0, 4}), (CommonReward{ItemType::Currency, 2, 4}));
  EXPECT_EQ(game::OrvaneExtensions::AsReward(RewardInfo{3, 0, 4}), (CommonReward{ItemType::Currency, 0, 4}));
}

TEST_F(EconomyTest, RewardTextsAndIcons) {
  // The texts are localized, so the language is fixed before comparing and switched further down
  // to show that the car text follows it.
  game::LocalizationController::Language().SetValue("English");
  using game::RewardsHelper;
  EXPECT_EQ(RewardsHelper::GetRewardText(game::OrvaneExtensions::AsSoftReward(250)),
            "<sprite name=\"T_Cash\" color=#00FFBF> 250");
  EXPECT_EQ(RewardsHelper::GetRewardText(game::OrvaneExtensions::AsHardReward(5)),
            "<sprite name=\"T_Gold\" color=#FFD78F> 5");
  EXPECT_EQ(RewardsHelper::GetRewardText(CommonReward{ItemType::Car, 12, 1}), "Car #12");
  EXPECT_EQ(RewardsHelper::GetRewardText(CommonReward{ItemType::NoAds, 0, 0}), "No ads");
  EXPECT_EQ(RewardsHelper::GetRewardText(CommonReward{ItemType::None, 0, 0}), "Not defined");
  // An undefined currency has no icon, but the space between icon and amount stays, hence the
  // leading blank.
  EXPECT_EQ(RewardsHelper::GetRewardText(CommonReward{ItemType::Currency, 0, 7}), " 7");
  game::LocalizationController::Language().SetValue("German");
  EXPECT_EQ(RewardsHelper::GetRewardText(CommonReward{ItemType::Car, 12, 1}), "Auto #12");

  EXPECT_EQ(RewardsHelper::GetRewardIcon(game::OrvaneExtensions::AsSoftReward(1)), "Icons/T_Cash");
  EXPECT_EQ(RewardsHelper::GetRewardIcon(game::OrvaneExtensions::AsHardReward(1)), "Icons/T_Gold");
  EXPECT_EQ(RewardsHelper::GetRewardIcon(CommonReward{ItemType::Car, 12, 1}), "Cars/Icons/T_Car_12");
  EXPECT_EQ(RewardsHelper::GetRewardIcon(CommonReward{ItemType::NoAds, 0, 0}), "Icons/T_NoAds");
  EXPECT_EQ(RewardsHelper::GetRewardIcon(CommonReward{ItemType::None, 0, 0}), "");
  EXPECT_EQ(RewardsHelper::GetRewardIcon(CommonReward{ItemType::Currency, 0, 1}), "");

  const std::vector<CommonReward> rewards{game::OrvaneExtensions::AsSoftReward(5), {ItemType::Car, 2, 1}};
  RewardsHelper::ShowRewards(rewards);
  EXPECT_EQ(_services.rewardWindows, std::vector<std::vector<CommonReward>>{rewards});
}

TEST_F(EconomyTest, CurrencyColoursAndInlineIcons) {
  const game::CurrencyReferences& references = *game::CurrencyReferences::Instance();
  EXPECT_EQ(references.GetCurrencyColor(CurrencyType::Soft).ToHtml(), "#00FFBFFF");
  EXPECT_EQ(references.GetCurrencyColor(CurrencyType::Hard).ToHtml(), "#FFD78FFF");
  EXPECT_EQ(references.GetCurrencyColor(CurrencyType::None), engine::Color::White());

  using game::TextAtlasNames;
  const auto tag = [](const char* sprite, const char* color) {
    // The mask is not a literal the formatter can check while compiling, so it is passed as a
    // runtime format.
    return fmt::format(fmt::runtime(TextAtlasNames::Mask), sprite, color);
  };
  // The inline tags carry six-digit colours without alpha, whereas ToHtml above gives eight
  // digits. The soft and hard colours must agree between the two.
  EXPECT_EQ(TextAtlasNames::Ads, tag("T_Ads", "#FFFFFF"));
  EXPECT_EQ(TextAtlasNames::Star, tag("T_Star", "#D9A01E"));
  EXPECT_EQ(TextAtlasNames::Soft, tag("T_Cash", "#00FFBF"));
  EXPECT_EQ(TextAtlasNames::Hard, tag("T_Gold", "#FFD78F"));
  EXPECT_EQ(TextAtlasNames::GetCurrencyIcon(CurrencyType::None), "");

  EXPECT_EQ(game::ColorHelper::GetColor("#FF000080").ToHtml(), "#FF000080");
  // Two digits match no accepted form, so the result is white plus one error; the readable colour
  // before it logs nothing.
  EXPECT_EQ(game::ColorHelper::GetColor("#12"), engine::Color::White());
  EXPECT_EQ(_log.errors, std::vector<std::string>{"[ColorHelper::GetColor] Can't parse '#12'"});
}

}  // namespace
