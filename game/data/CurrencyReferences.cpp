/*
 * Looks up a currency's icon in the asset's Items and its colour in two members set by the
 * constructor. Visit() covers only Items, so the colours do not come from the asset file.
 */
#include "game/data/CurrencyReferences.hpp"

#include "game/data/ColorHelper.hpp"

namespace game {

CurrencyReferences::CurrencyReferences()
    : _softColor(ColorHelper::GetColor("#00FFBF")), _hardColor(ColorHelper::GetColor("#FFD78F")) {}

std::string CurrencyReferences::GetIcon(CurrencyType type) const {
  std::string icon;
  // The result is ignored because the icon starts out empty.
  Items.TryGetValue(type, icon);
  return icon;
}

engine::Color CurrencyReferences::GetCurrencyColor(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Soft: return _softColor;
    case CurrencyType::Hard: return _hardColor;
    default: return engine::Color::White();
  }
}

}  // namespace game
