#pragma once
// Icons written into a text line through the text renderer's inline-sprite tag.
#include <string_view>

#include "game/catalogs/CurrencyType.hpp"

namespace game {

class TextAtlasNames {
 public:
  // Sprite name, then colour.
  static constexpr std::string_view Mask = "<sprite name=\"{0}\" color={1}>";
  static constexpr std::string_view Ads = "<sprite name=\"T_Ads\" color=#FFFFFF>";
  static constexpr std::string_view Star = "<sprite name=\"T_Star\" color=#D9A01E>";
  static constexpr std::string_view Soft = "<sprite name=\"T_Cash\" color=#00FFBF>";
  static constexpr std::string_view Hard = "<sprite name=\"T_Gold\" color=#FFD78F>";

  // The Soft or Hard tag; empty for any other type.
  static std::string_view GetCurrencyIcon(CurrencyType type) {
    switch (type) {
      case CurrencyType::Soft: return Soft;
      case CurrencyType::Hard: return Hard;
      default: return {};
    }
  }
};

}  // namespace game
