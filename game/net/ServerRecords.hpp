#pragma once
// The server's news records: the maker's other games, news entries, the news
// settings and rewards. Member names are the wire's (replies match them in any
// case); the same records are what the sync keeps in the profile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/EnumNames.hpp"
#include "game/data/DateTime.hpp"
#include "game/net/Language.hpp"

namespace game::dal {

enum class NewsType : std::int16_t { Announcement = 1, Inner = 2, All = 3, Prize = 4, Video = 5 };
enum class OuterItemType : std::int16_t { Soft = 1, Hard = 2 };

// A date and time on the wire and in the profile: "2026-11-02T09:00:00".
void DateTimeField(engine::Archive& a, std::string_view name, DateTime& value);

struct GameBaseInfo {
  std::int16_t Game = 0;
  DateTime LastUpdate;
  void Visit(engine::Archive& a);
};

struct GameInfo : GameBaseInfo {
  std::string Name, PictureLink, Description, Link;
  // The icon as base64 PNG, filled in by the client once downloaded.
  std::string PictureData;
  void Visit(engine::Archive& a);
};

struct NewsBaseInfo {
  std::int16_t NewsId = 0;
  std::int32_t Version = 0;
  std::int16_t Priority = 0;
  void Visit(engine::Archive& a);
};

struct RewardInfo {
  OuterItemType Type = OuterItemType::Hard;
  std::int16_t ItemId = 0;
  std::int32_t Value = 0;
  void Visit(engine::Archive& a);
};

struct NewsInfo {
  std::int16_t Id = 0;
  bool ActiveButton = false;
  std::string ButtonName, ButtonLink;
  bool Active = false, ActivePicture = false;
  std::string PictureLink, Note;
  Language Lang = Language::English;
  NewsType Type = NewsType::Announcement;
  std::string Description, ButtonPictureLink;
  std::int32_t RewardId = 0;
  std::vector<dal::RewardInfo> RewardInfo;
  void Visit(engine::Archive& a);
};

struct NewsSettings {
  std::int32_t NewsShowEnter = 0;
  std::string ZindoLink;
  std::int32_t ZindoReward = 0;
  std::int32_t ZindoRewardInterval = 0;
  std::string ShortName;
  OuterItemType ZindoRewardType = OuterItemType::Hard;
  std::int16_t ZindoRewardItemId = 0;
  std::int32_t ZindoRewardValue = 0;
  void Visit(engine::Archive& a);
};

}  // namespace game::dal

STREETLINE_ENUM_NAMES(game::dal::NewsType, {game::dal::NewsType::Announcement, "Announcement"},
                      {game::dal::NewsType::Inner, "Inner"}, {game::dal::NewsType::All, "All"},
                      {game::dal::NewsType::Prize, "Prize"}, {game::dal::NewsType::Video, "Video"});
STREETLINE_ENUM_NAMES(game::dal::OuterItemType, {game::dal::OuterItemType::Soft, "Soft"},
                      {game::dal::OuterItemType::Hard, "Hard"});
