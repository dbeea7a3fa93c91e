/*
 * Defines the reply shapes that the API calls parse into. They share the error code of Response
 * and add their own payload, so callers test NoError before they use the data.
 */
#pragma once
// Typed replies of the API. `Error` 0 is success; a non-zero code inside a
// well-formed reply is the server's own answer, not a transport failure.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Archive.hpp"
#include "game/net/ErrorCode.hpp"
#include "game/net/ServerRecords.hpp"

namespace game::dal {

struct Response {
  // Success is the default, so a new reply counts as good until a code is read into it.
  ErrorCode Error = ErrorCode::NOT_ERROR;
  bool NoError() const { return Error == ErrorCode::NOT_ERROR; }
  bool IsError() const { return !NoError(); }
  void Visit(engine::Archive& a) { a.Field("Error", Error); }
};

template <class T>
struct AloneValueResponse : Response {
  // The braces zero a plain number, so Value is defined even before anything is read.
  T Value{};
  void Visit(engine::Archive& a) {
    // Visit is not virtual and this one hides the base version, so the explicit call is what
    // carries Error; without it a server error would read as success.
    Response::Visit(a);
    a.Field("Value", Value);
  }
};

template <class T>
struct ListItemResponse : Response {
  std::vector<T> Items;
  void Visit(engine::Archive& a) {
    Response::Visit(a);
    a.Field("Items", Items);
  }
};

struct GameSettingResponse : Response {
  NewsSettings Settings;
  void Visit(engine::Archive& a) {
    Response::Visit(a);
    a.Field("Settings", Settings);
  }
};

struct GameInfoResponse : Response {
  std::string ShortName;
  std::int32_t Version = 0;
  std::vector<GameBaseInfo> OurGames;
  std::vector<NewsBaseInfo> News;
  NewsSettings Settings;
  void Visit(engine::Archive& a) {
    Response::Visit(a);
    a.Field("ShortName", ShortName);
    a.Field("Version", Version);
    a.Field("OurGames", OurGames);
    a.Field("News", News);
    a.Field("Settings", Settings);
  }
};

using NewsResponse = AloneValueResponse<NewsInfo>;

}  // namespace game::dal
