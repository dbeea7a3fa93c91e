/*
 * Shows the soft and hard currency amounts and opens the bank from their buttons. Awake decides
 * once whether the bank is available, writes the current amounts, then follows changes through
 * subscriptions held until OnDestroy.
 */
#include "game/ui/CurrencyView.hpp"

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/GameSettings.hpp"

namespace game {

STREETLINE_COMPONENT(CurrencyView);

namespace {

void Write(engine::UiText* label, std::int32_t amount) {
  if (label) label->SetText(fmt::format("{0}", amount));
}

}  // namespace

void CurrencyView::Visit(engine::Archive& a) {
  a.Field("_softButton", _softButton);
  a.Field("_hardButton", _hardButton);
  a.Field("_softCount", _softCount);
  a.Field("_hardCount", _hardCount);
  a.Field("_plusObject", _plusObject);
}

void CurrencyView::Awake() {
  const Store store = GameSettings::Instance()->Store;
  // The bank needs both a plus object that is still active and one of the two mobile stores;
  // otherwise the plus is hidden and both buttons are made non-interactable.
  const bool bank = _plusObject && _plusObject->ActiveSelf() && (store == Store::GooglePlay || store == Store::IOS);
  if (_plusObject) _plusObject->SetActive(bank);
  if (auto* button = _softButton.Get()) {
    button->SetInteractable(bank);
    _subscriptions.push_back(button->Clicked.Subscribe([] { EconomyServices::OpenBank(CurrencyType::Soft); }));
  }
  if (auto* button = _hardButton.Get()) {
    button->SetInteractable(bank);
    _subscriptions.push_back(button->Clicked.Subscribe([] { EconomyServices::OpenBank(CurrencyType::Hard); }));
  }
  UserData& user = UserData::Instance();
  // Without user data the counts keep their existing text and are not followed; the buttons above
  // are already set up.
  if (!user.IsInitialized()) return;
  Write(_softCount.Get(), user.SoftAmount().Value());
  Write(_hardCount.Get(), user.HardAmount().Value());
  // Builds the change handler for one label. The first amounts are written directly, so the coins
  // clip plays only on later changes.
  auto follow = [](engine::Ref<engine::UiText> label) {
    return [label](const std::int32_t& amount) {
      Write(label.Get(), amount);
      if (auto* audio = AudioController::Instance()) audio->PlayCoinsClip();
    };
  };
  _subscriptions.push_back(user.SoftAmount().Changed.Subscribe(follow(_softCount)));
  _subscriptions.push_back(user.HardAmount().Changed.Subscribe(follow(_hardCount)));
}

void CurrencyView::OnDestroy() { _subscriptions.clear(); }

}  // namespace game
