#pragma once
// The server's result codes. Only those the game or its server stand-in use
// are named; any other number the server sends is kept as it came.
#include <cstdint>

#include "engine/core/EnumNames.hpp"

namespace game::dal {

enum class ErrorCode : std::int32_t {
  NOT_ERROR = 0,
  NOT_CORRECT_DATA = 10,
  ITEM_NOT_EXIST = 214,
  BAD_REQUEST = 720,
  TOKEN_NOT_VALID = 1000,
  SERVER_TIMEOUT = 6001,
  WRONG_JSON = 6002,
  NOT_CORRECT_PARAMS = 6110,
};

}  // namespace game::dal

STREETLINE_ENUM_NAMES(game::dal::ErrorCode, {game::dal::ErrorCode::NOT_ERROR, "NOT_ERROR"},
                      {game::dal::ErrorCode::NOT_CORRECT_DATA, "NOT_CORRECT_DATA"},
                      {game::dal::ErrorCode::ITEM_NOT_EXIST, "ITEM_NOT_EXIST"},
                      {game::dal::ErrorCode::BAD_REQUEST, "BAD_REQUEST"},
                      {game::dal::ErrorCode::TOKEN_NOT_VALID, "TOKEN_NOT_VALID"},
                      {game::dal::ErrorCode::SERVER_TIMEOUT, "SERVER_TIMEOUT"},
                      {game::dal::ErrorCode::WRONG_JSON, "WRONG_JSON"},
                      {game::dal::ErrorCode::NOT_CORRECT_PARAMS, "NOT_CORRECT_PARAMS"});
