#pragma once
// The bank: what the player holds of each currency, opened on the currency
// that was short. Buying currency comes with the shop of the store builds.
#include "engine/core/Event.hpp"
#include "game/catalogs/CurrencyType.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

struct BankParameters : IWindowParameters {
  CurrencyType Tab = CurrencyType::Soft;
};

class BankWindow : public WindowParameterized<BankParameters> {
 public:
  // Where "not enough currency" of every purchase lands (installed at start).
  static void Open(CurrencyType type);

  void Visit(engine::Archive& a) override;
  using WindowParameterized<BankParameters>::Show;
  void Show() override;

 private:
  engine::Ref<engine::UiText> _softLabel, _hardLabel;
  engine::Ref<engine::GameObject> _softMark, _hardMark;
};

}  // namespace game
