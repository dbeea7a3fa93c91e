/*
 * Names the stores a build can target, fixes the number of each, and gives each a text name for
 * the engine's enum name support.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.hpp"

namespace game {

// The store a build is made for; numbers are what the server protocol sends.
enum class Store : std::int16_t {
  // Numbering starts at 1, so a zeroed Store matches no enumerator, not even Unknown.
  Unknown = 1,
  GooglePlay = 2,
  IOS = 3,
  Zindora = 7,
  Amazon = 16,
  YandexWeb = 37,
  VK = 39,
  OK = 40,
  Azerion = 41,
  AzerionAndroidPremium = 42,
  GamePush = 50,
};

}  // namespace game

// Each enumerator above has an entry here, so adding a store means changing both places.
STREETLINE_ENUM_NAMES(game::Store, {game::Store::Unknown, "Unknown"}, {game::Store::GooglePlay, "GooglePlay"},
                      {game::Store::IOS, "IOS"}, {game::Store::Zindora, "Zindora"}, {game::Store::Amazon, "Amazon"},
                      {game::Store::YandexWeb, "YandexWeb"}, {game::Store::VK, "VK"}, {game::Store::OK, "OK"},
                      {game::Store::Azerion, "Azerion"},
                      {game::Store::AzerionAndroidPremium, "AzerionAndroidPremium"},
                      {game::Store::GamePush, "GamePush"});
