#pragma once
// Physics and render layers of the game's scenes. Ground layers map to surfaces
// (asphalt, grass, dirt, sand) through the scene's surface registry.
namespace game::Layers {

inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Asphalt = 8;
inline constexpr int Grass = 9;
inline constexpr int Dirt = 10;
inline constexpr int Sand = 11;
inline constexpr int Buildings = 12;
inline constexpr int Props = 13;
inline constexpr int PlayerCar = 14;
inline constexpr int TrafficCar = 15;
inline constexpr int BotCar = 16;
inline constexpr int Triggers = 17;
inline constexpr int Ramps = 18;
inline constexpr int Sidewalk = 19;

}  // namespace game::Layers
