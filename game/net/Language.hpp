/*
 * Fixes the language numbers shared with the server and pairs them with names for EnumToName.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.hpp"

namespace game::dal {

// The languages the server knows; numbers are what requests send as "lang".
enum class Language : std::int16_t {
  // The values are written out because they travel in requests: renumbering one would ask the
  // server for a different language. They start at 1, so a zero-initialised Language matches none
  // of them.
  English = 1,
  Russian = 2,
  German = 3,
  Spanish = 4,
  Korean = 5,
  French = 6,
  Portuguese = 7,
  Japanese = 8,
  Italian = 9,
  Chinese = 10,
  Thai = 11,
  Arabic = 12,
};

}  // namespace game::dal

// This list is kept by hand, so a language added to the enum needs its entry here too.
STREETLINE_ENUM_NAMES(game::dal::Language, {game::dal::Language::English, "English"},
                      {game::dal::Language::Russian, "Russian"}, {game::dal::Language::German, "German"},
                      {game::dal::Language::Spanish, "Spanish"}, {game::dal::Language::Korean, "Korean"},
                      {game::dal::Language::French, "French"}, {game::dal::Language::Portuguese, "Portuguese"},
                      {game::dal::Language::Japanese, "Japanese"}, {game::dal::Language::Italian, "Italian"},
                      {game::dal::Language::Chinese, "Chinese"}, {game::dal::Language::Thai, "Thai"},
                      {game::dal::Language::Arabic, "Arabic"});
