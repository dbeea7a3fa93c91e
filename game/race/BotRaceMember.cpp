/*
 * Fills in a bot's race data and supplies the names and tag text shown over it. Initialize passes
 * the car and id to the base member and keeps the driver and enemy record as plain pointers it
 * does not own. TagText turns a ranking index and a squared distance into the text.
 */
#include "game/race/BotRaceMember.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(BotRaceMember);

void BotRaceMember::Initialize(game::CarController* carController, RaceAIControl* aiControl, std::string nickName,
                               const BotRaceEnemyItem* data, int id) {
  RaceMember::Initialize(carController, id);
  AIControl = aiControl;
  NickName = std::move(nickName);
  Data = data;
}

const std::vector<std::string>& Nickname::Names() {
  // Built once on the first call, so the returned reference stays good for later callers.
  static const std::vector<std::string> names = {
      "Colonel", "Silver", "Brass", "Red", "General", "Fluffy", "Mad", "Magnificent", "Black", "Predator",
      "TheLast", "Hammerforged", "Fullmetal", "Saint", "Nano", "Emperor's", "Stealthy", "Retired", "Corporal",
      "Dishonored", "Barrel", "Leopard", "Axe", "Gabe", "Duck", "Cheetah", "Inquisitor", "Beaver", "Knight",
      "Beard", "Potato", "Slap", "Grizzly", "Martin", "Blade", "Dynamite", "Barber", "Jester", "Marine", "King",
      "Bibliokiller", "MegalithKkK", "OxonomyO", "Maradonner", "Redshock", "Incandescent", "Plover1",
      "PrivateWolf", "SirenSong", "outriggr", "NumbLeg", "Xonereus", "Brorelu", "Fisistond", "Yneiarror",
      "Shynninch", "XaspaCS", "ChChinaN1", "Chhei99", "innixxoo", "KinKinnui", "ggaster", "inggrine",
      "lilMracer", "Marinnaster", "estermo", "Jesttye", "Bladdicious", "Bllulette", "AxAxe"};
  return names;
}

// For index 1 a squared distance of 10000 (100 m) gives "2", and 1600 (40 m) gives "2", two spaces
// and the name. At exactly 40000 the tag is already empty, as both limits are strict.
std::string Nickname::TagText(int index, float sqrDistance, const std::string& name) {
  const bool showPlace = sqrDistance < MiddleSqrDistance;
  const bool showName = sqrDistance < SmallSqrDistance;
  if (!showPlace && !showName) return {};
  std::string text = showPlace ? fmt::format("{0}", index + 1) : std::string();
  if (showName) text += (text.empty() ? "" : "  ") + name;
  return text;
}

}  // namespace game
