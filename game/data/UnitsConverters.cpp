/*
 * Scales metric amounts to the requested system and pairs them with a label key that the caller
 * still has to localize. The conversions depend on their arguments alone; CurrentUnits supplies
 * the player's choice. A system other than Imperial is treated as metric.
 */
#include "game/data/UnitsConverters.hpp"

#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"

namespace game {
namespace {

constexpr float kYardsPerMetre = 1.09361f;
constexpr float kMilesPerMetre = 0.000621371f;
constexpr float kMphPerMps = 2.23694f;
constexpr float kMphPerKph = 0.621371f;

}  // namespace

// Readiness is judged by UserData, not by the options themselves, so the options must be set up
// before UserData::Init.
UnitsSystem UnitsConverters::CurrentUnits() {
  // The options are read at start-up before the profile's data; without the data there are no options either.
  if (!UserData::Instance().IsInitialized()) return UnitsSystem::Metric;
  return UserOptions::Instance().UnitsSystem().Value();
}

UnitValue UnitsConverters::MToM(UnitsSystem system, float metres) {
  if (system == UnitsSystem::Imperial) return {metres * kYardsPerMetre, "ui.yd"};
  return {metres, "ui.m"};
}

// 1500 m gives 1.5 km or about 0.93 miles.
UnitValue UnitsConverters::MToKm(UnitsSystem system, float metres) {
  if (system == UnitsSystem::Imperial) return {metres * kMilesPerMetre, "ui.mi"};
  return {metres * 0.001f, "ui.km"};
}

// 10 m/s gives 36 km/h or about 22.4 mph.
UnitValue UnitsConverters::MpsToKph(UnitsSystem system, float metresPerSecond) {
  if (system == UnitsSystem::Imperial) return {metresPerSecond * kMphPerMps, "ui.mph"};
  return {metresPerSecond * 3.6f, "ui.kph"};
}

UnitValue UnitsConverters::KphToKph(UnitsSystem system, float kilometresPerHour) {
  if (system == UnitsSystem::Imperial) return {kilometresPerHour * kMphPerKph, "ui.mph"};
  return {kilometresPerHour, "ui.kph"};
}

}  // namespace game
