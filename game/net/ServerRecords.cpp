/*
 * Describes the news and game records field by field to an engine::Archive, so that one Visit
 * serves both saving and loading. The strings are the keys under which values are stored, and
 * changing one cuts the record off from data already written. Dates have no direct archive form
 * here and go through DateTimeField as text.
 */
#include "game/net/ServerRecords.hpp"

#include <cstdio>

#include <fmt/format.h>

namespace game::dal {

void DateTimeField(engine::Archive& a, std::string_view name, DateTime& value) {
  // Zero padding gives the text a fixed width: 7 March 2026, 9:05 becomes "2026-03-07T09:05:00".
  if (a.IsSaving()) {
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", value.Year(), value.Month(), value.Day(),
                                   value.Hour(), value.Minute(), value.Second());
    a.Field(name, text);
    return;
  }
  // A missing key is no error: the value keeps what it had.
  if (!a.Has(name)) return;
  std::string text;
  a.Field(name, text);
  if (a.Failed()) return;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // All six numbers must be read, so a bare "2026-11-02" gives 3 and fails the archive. The value
  // is assigned only after IsValid agrees, so a bad date never leaves it half changed.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) == 6 &&
      DateTime::IsValid(y, mo, d, h, mi, s)) {
    value = DateTime(y, mo, d, h, mi, s);
  } else {
    a.Fail(std::string(name), "expected a date like 2026-11-02T09:00:00");
  }
}

void GameBaseInfo::Visit(engine::Archive& a) {
  a.Field("Game", Game);
  DateTimeField(a, "LastUpdate", LastUpdate);
}

void GameInfo::Visit(engine::Archive& a) {
  // Visit is not virtual: called through a GameBaseInfo reference, it would handle just the two
  // base fields.
  GameBaseInfo::Visit(a);
  a.Field("Name", Name);
  a.Field("PictureLink", PictureLink);
  a.Field("Description", Description);
  a.Field("Link", Link);
  a.Field("PictureData", PictureData);
}

void NewsBaseInfo::Visit(engine::Archive& a) {
  a.Field("NewsId", NewsId);
  a.Field("Version", Version);
  a.Field("Priority", Priority);
}

void RewardInfo::Visit(engine::Archive& a) {
  a.Field("Type", Type);
  a.Field("ItemId", ItemId);
  a.Field("Value", Value);
}

void NewsInfo::Visit(engine::Archive& a) {
  a.Field("Id", Id);
  a.Field("ActiveButton", ActiveButton);
  a.Field("ButtonName", ButtonName);
  a.Field("ButtonLink", ButtonLink);
  a.Field("Active", Active);
  a.Field("ActivePicture", ActivePicture);
  a.Field("PictureLink", PictureLink);
  a.Field("Note", Note);
  a.Field("Lang", Lang);
  a.Field("Type", Type);
  a.Field("Description", Description);
  a.Field("ButtonPictureLink", ButtonPictureLink);
  a.Field("RewardId", RewardId);
  a.Field("RewardInfo", RewardInfo);
}

void NewsSettings::Visit(engine::Archive& a) {
  a.Field("NewsShowEnter", NewsShowEnter);
  a.Field("ZindoLink", ZindoLink);
  a.Field("ZindoReward", ZindoReward);
  a.Field("ZindoRewardInterval", ZindoRewardInterval);
  a.Field("ShortName", ShortName);
  a.Field("ZindoRewardType", ZindoRewardType);
  a.Field("ZindoRewardItemId", ZindoRewardItemId);
  a.Field("ZindoRewardValue", ZindoRewardValue);
}

}  // namespace game::dal
