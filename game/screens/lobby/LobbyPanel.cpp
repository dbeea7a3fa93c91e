/*
 * Runs the lobby's main panel from the moment the Lobby window reports itself opened. The first
 * opening hooks up the buttons and the car selector; each opening then refreshes the offers, the
 * currency label and the selected car. A car choice travels in a loop: SelectCar hands an id to
 * the selector, and CarShown, subscribed to the selector's Selected event, fills in everything
 * that depends on the car. Buying ends in SelectCar too, so a purchase repaints the panel by the
 * same path.
 */
#include "game/screens/lobby/LobbyPanel.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/screens/lobby/BankWindow.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarParametersView.hpp"
#include "game/screens/lobby/CarPreview.hpp"
#include "game/screens/lobby/CarSelector.hpp"
#include "game/screens/lobby/CarShop.hpp"
#include "game/screens/options/OptionsWindow.hpp"
#include "game/ui/CustomizationParameters.hpp"
#include "game/ui/Labels.hpp"
#include "game/ui/OfferCarousel.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(LobbyPanel);

namespace {

// An unset reference is skipped, so a layout may leave out any of the optional objects.
void SetActive(engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the whole object that carries the component, not just the component. For a Ref to a
// GameObject the plain overload above is the better match, so the two do not clash.
template <class T>
void SetActive(engine::Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->GetGameObject()->SetActive(active);
}

// Does nothing while there is no windows controller.
void ShowWindow(WindowType type) {
  if (auto* windows = WindowsController::Instance()) windows->Show(type);
}

}  // namespace

// Each key matches its member's name. Runtime state such as _selectedCar and _initialized is not
// part of the archive.
void LobbyPanel::Visit(engine::Archive& a) {
  a.Field("_parameters", _parameters);
  a.Field("_carSelector", _carSelector);
  a.Field("_driveButton", _driveButton);
  a.Field("_disabledDriveButton", _disabledDriveButton);
  a.Field("_ourGamesButton", _ourGamesButton);
  a.Field("_newsButton", _newsButton);
  a.Field("_buyButton", _buyButton);
  a.Field("_optionsButton", _optionsButton);
  a.Field("_offerCarousel", _offerCarousel);
  a.Field("_upgradeButton", _upgradeButton);
  a.Field("_customizeButton", _customizeButton);
  a.Field("_playButton", _playButton);
  a.Field("_haveCarContainer", _haveCarContainer);
  a.Field("_lockCarContainer", _lockCarContainer);
  a.Field("_priceLabel", _priceLabel);
  a.Field("_carIdLabel", _carIdLabel);
  a.Field("_carNameLabel", _carNameLabel);
  a.Field("_carClassLabel", _carClassLabel);
  a.Field("_currenciesLabel", _currenciesLabel);
}

// The event reports windows of every type, hence the filter. Init waits for the first Lobby
// opening instead of running here.
void LobbyPanel::Awake() {
  _opened = WindowsController::WindowOpened().Subscribe([this](WindowType type) {
    if (type == WindowType::Lobby) Show();
  });
}

void LobbyPanel::OnDestroy() {
  _opened.Reset();
  _selected.Reset();
}

// Runs once, from the first Show, and must finish before SelectCar so that the selector is ready
// and CarShown is already listening.
void LobbyPanel::Init() {
  _initialized = true;
  // Stores the click subscription under a slot of _clicks. Each button needs its own slot from 0
  // to 6: sharing one would overwrite the earlier subscription. An unset button leaves its slot
  // empty.
  const auto on = [this](int slot, engine::Ref<engine::UiButton>& button, std::function<void()> action) {
    if (engine::UiButton* b = button.Get()) _clicks[slot] = b->Clicked.Subscribe(std::move(action));
  };
  on(0, _buyButton, [this] { Buy(); });
  on(1, _optionsButton, [] {
    // The options window opens from the callback given to the interstitial call, not straight from
    // the click, and starts on the Game tab.
    AdvertisingViewer::Instance().ShowInterstitial(AdsCallPlace::Settings, [] {
      if (auto* windows = WindowsController::Instance())
        windows->Show(WindowType::Options, OptionsParameters(OptionsTabType::Game));
    });
  });
  on(2, _upgradeButton, [] { ShowWindow(WindowType::Upgrade); });
  on(3, _playButton, [] { ShowWindow(WindowType::Multiplayer); });
  on(4, _ourGamesButton, [] { ShowWindow(WindowType::Games); });
  on(5, _newsButton, [] { ShowWindow(WindowType::News); });
  on(6, _customizeButton, [] {
    // The car id is read at the moment of the click, so the window gets the car that is current
    // then and not the one from Init.
    if (auto* windows = WindowsController::Instance())
      windows->Show(WindowType::Customization,
                    CustomizationParameters(CustomizationTabType::Color, UserData::Instance().CurrentCarId().Value()));
  });
  // Shown by the sync once the maker's list of games holds one.
  SetActive(_ourGamesButton, false);
  if (CarSelector* selector = _carSelector.Get()) {
    selector->Init();
    _selected = selector->Selected.Subscribe([this](std::int32_t id) { CarShown(id); });
  }
  // Both handlers ignore the amount they are given and rebuild the label, because one text holds
  // both currencies.
  if (UserData::Instance().IsInitialized()) {
    _soft = UserData::Instance().SoftAmount().Changed.Subscribe([this](const std::int32_t&) { UpdateCurrencies(); });
    _hard = UserData::Instance().HardAmount().Changed.Subscribe([this](const std::int32_t&) { UpdateCurrencies(); });
  }
}

// The id is copied to a local before its address is passed on: CarShown may write CurrentCarId
// while the selection is still running.
void LobbyPanel::Show() {
  if (!_initialized) Init();
  UpdateOffers();
  UpdateCurrencies();
  UserData& user = UserData::Instance();
  if (user.IsInitialized()) {
    const std::int32_t current = user.CurrentCarId().Value();
    SelectCar(&current);
  } else {
    SelectCar(nullptr);
  }
  if (auto* mover = CameraMover::Instance()) mover->Move(CameraPointType::Lobby);
}

// A null id and an id missing from the list both end at the default car from the settings, each
// with its own log message.
void LobbyPanel::SelectCar(const std::int32_t* carId) {
  CarSelector* selector = _carSelector.Get();
  if (!selector) return;
  // The list is refreshed before the Contains check, so the id is tested against the cars the shop
  // lists now.
  selector->UpdateData(CarShop::LobbyCarIds());
  if (carId && selector->Contains(*carId)) {
    selector->Select(*carId);
    return;
  }
  if (carId) engine::log::Error("[LobbyWindow::SelectCar] Car id '{0}' not found. Select default car", *carId);
  else engine::log::Error("[LobbyWindow::SelectCar] Car id is null. Select default car");
  const SettingsObject* settings = GameCatalogs::Instance().Settings().Items();
  // Without a settings object nothing is selected and the panel keeps what it showed before.
  if (settings) selector->Select(settings->DefaultCarId);
}

// Brings every car-dependent part in line with one id. Ownership is read once at the top, so the
// buttons and containers below agree with each other.
void LobbyPanel::CarShown(std::int32_t carId) {
  _selectedCar = CarShop::Find(carId);
  const bool owned = CarShop::IsOwned(carId);
  if (engine::UiText* label = _carIdLabel.Get()) {
    label->GetGameObject()->SetActive(GameSettings::Instance()->IsTest);
    label->SetText(fmt::format("{0} #{1}", LocalizationController::Get("ui.car"), carId));
  }
  if (engine::UiText* name = _carNameLabel.Get()) {
    std::string text = CarShop::NameText(carId);
    if (text.empty()) {  // a car without a name shows its place in the list
      const auto ids = CarShop::LobbyCarIds();
      const auto at = std::find(ids.begin(), ids.end(), carId);
      // The position counts from one: with ids 4, 7, 9 and car 7 the iterator distance is 1,
      // giving "2/3" after the word for car.
      text = fmt::format("{0} {1}/{2}", LocalizationController::Get("ui.car"), at - ids.begin() + 1, ids.size());
    }
    name->SetText(text);
  }
  if (engine::UiText* carClass = _carClassLabel.Get()) carClass->SetText(CarShop::ClassText(carId));
  // Looking at a locked car leaves the stored choice alone, so the next Show starts again from the
  // last owned car shown.
  if (owned) UserData::Instance().CurrentCarId().SetValue(carId);
  if (auto* preview = CarPreview::Instance()) preview->UpdatePreview(carId);
  // Drive and its disabled twin, and the two containers below, are opposite pairs: one of each is
  // active at a time.
  SetActive(_driveButton, owned);
  SetActive(_disabledDriveButton, !owned);
  if (CarParametersView* parameters = _parameters.Get()) parameters->UpdateView(carId);
  SetActive(_haveCarContainer, owned);
  SetActive(_lockCarContainer, !owned);
  SetActive(_buyButton, !owned);
  // The garage works on the car shown, and upgrades are for cars the player has.
  if (engine::UiButton* garage = _upgradeButton.Get()) garage->SetInteractable(owned);
  if (engine::UiButton* paint = _customizeButton.Get()) paint->SetInteractable(owned);
  // Find can come back with null, so the car is checked before it is dereferenced; the label then
  // keeps its earlier price.
  if (PriceLabel* price = _priceLabel.Get(); price && _selectedCar)
    price->SetPrice(*_selectedCar);
}

// The id is copied because _selectedCar may point to another car by the time the callback runs.
// SelectCar then reloads the list and CarShown reads the ownership afresh.
void LobbyPanel::Buy() {
  if (!_selectedCar) return;
  const std::int32_t carId = _selectedCar->Id;
  CarShop::Buy(*_selectedCar, [this, carId] { SelectCar(&carId); });
}

void LobbyPanel::UpdateOffers() {
  OfferCarouselView* carousel = _offerCarousel.Get();
  if (!carousel) return;
  std::vector<OfferCarouselData> items;
  for (std::int32_t id : CarShop::OfferCarIds()) {
    OfferCarouselData item;
    item.CarId = id;
    item.Name = CarShop::NameText(id);
    // An offer whose car is not found stays in the carousel with the default price of its data.
    if (const CarItem* car = CarShop::Find(id)) item.Price = CommonPrice::From(*car);
    items.push_back(item);
  }
  // With no offers the carousel is hidden, and it still receives the empty list.
  carousel->GetGameObject()->SetActive(!items.empty());
  carousel->UpdateView(items);
}

// Also called by the amount events, so it checks for the label and loaded user data itself.
void LobbyPanel::UpdateCurrencies() {
  engine::UiText* label = _currenciesLabel.Get();
  UserData& user = UserData::Instance();
  if (!label || !user.IsInitialized()) return;
  label->SetText(fmt::format("{0} {1}     {2} {3}", std::string(TextAtlasNames::Soft), user.SoftAmount().Value(),
                             std::string(TextAtlasNames::Hard), user.HardAmount().Value()));
}

}  // namespace game
