#pragma once
// Inline icon tags for labels: "<sprite name=\"T_Cash\" color=#00FFBF>".
#include <string>

#include "game/data/CurrencyType.hpp"

namespace game {

class TextAtlasNames {
 public:
  static constexpr const char* Mask = "<sprite name=\"{0}\" color={1}>";
  static const std::string& Ads();
  static const std::string& Star();
  static const std::string& Soft();
  static const std::string& Hard();
  // Soft for currency 1, Hard for 2, empty otherwise.
  static std::string GetCurrencyIcon(int type);
};

}  // namespace game
