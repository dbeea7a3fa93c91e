/*
 * Builds the inline icon tags from one mask, each on first use, and keeps them for the life of the
 * program, so the returned references stay valid.
 */
#include "game/ui/TextAtlasNames.hpp"

#include <fmt/format.h>

namespace game {
namespace {
// fmt::runtime leaves the mask unchecked at compile time; a bad placeholder there would throw when
// a tag is first built.
std::string Tag(const char* sprite, const char* color) { return fmt::format(fmt::runtime(TextAtlasNames::Mask), sprite, color); }
}  // namespace

const std::string& TextAtlasNames::Ads() {
  static const std::string tag = Tag("T_Ads", "#FFFFFF");
  return tag;
}
const std::string& TextAtlasNames::Star() {
  static const std::string tag = Tag("T_Star", "#D9A01E");
  return tag;
}
const std::string& TextAtlasNames::Soft() {
  static const std::string tag = Tag("T_Cash", "#00FFBF");
  return tag;
}
const std::string& TextAtlasNames::Hard() {
  static const std::string tag = Tag("T_Gold", "#FFD78F");
  return tag;
}

std::string TextAtlasNames::GetCurrencyIcon(int type) {
  if (type == static_cast<int>(CurrencyType::Soft)) return Soft();
  if (type == static_cast<int>(CurrencyType::Hard)) return Hard();
  return {};
}

}  // namespace game
