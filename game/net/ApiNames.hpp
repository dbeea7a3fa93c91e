/*
 * Shared vocabulary for building requests. A caller picks a route and combines Param flags;
 * BaseServerApi::BuildTask appends the route to the web host, tests the flags with Has and adds
 * the matching form fields under the names given here. The strings go out unchanged, so editing
 * one changes what the server receives.
 */
#pragma once
// The API's routes, its form field names and the flags that add the client's
// identity to a request.
#include <cstdint>

namespace game::dal {

// Each value is a separate bit, so flags combine without overlap: Language | Store is 1 | 8 = 9.
enum class Param : std::int32_t { None = 0, Language = 1, NewsKit = 2, Data = 4, Store = 8, Game = 16 };
constexpr Param operator|(Param a, Param b) { return Param(std::int32_t(a) | std::int32_t(b)); }
// True if at least one bit is shared: for a set of 9, Store gives 9 & 8 = 8, while Game gives 0.
// Asking for None is always false.
constexpr bool Has(Param set, Param flag) { return (std::int32_t(set) & std::int32_t(flag)) != 0; }

namespace ParamNamesWeb {
inline constexpr const char* CapToken = "token";
inline constexpr const char* CapNewsKit = "newsKit";
inline constexpr const char* CapGame = "game";
inline constexpr const char* CapStoreId = "store";
inline constexpr const char* CapItemId = "itemId";
inline constexpr const char* CapData = "data";
inline constexpr const char* CapLang = "lang";
}  // namespace ParamNamesWeb

namespace RoutePath {
// The routes below spell this prefix out themselves, so it must not be added to them again.
inline constexpr const char* PREFIX = "api/";
inline constexpr const char* Time = "api/Time";
inline constexpr const char* TimeDB = "api/Time/DB";
inline constexpr const char* CatalogsDictonary = "api/Catalogs/Dictonary";
inline constexpr const char* CatalogsDictonaryZip = "api/Catalogs/Dictonary/Zip";
inline constexpr const char* CatalogsDictonaryZipHash = "api/Catalogs/Dictonary/Zip/Hash";
namespace News {
inline constexpr const char* Info = "api/News/Get/Alone";
inline constexpr const char* InfoAll = "api/News/Get/All";
}  // namespace News
namespace Game {
inline constexpr const char* ShortInfo = "api/Game/Get/ShortInfo";
inline constexpr const char* Info = "api/Game/Get/Info";
inline constexpr const char* Enter = "api/Game/Enter";
inline constexpr const char* UserGames = "api/Game/Get/User";
inline constexpr const char* Settings = "api/Game/Get/Setting";
inline constexpr const char* BaseInfo = "api/Game/Get/BaseInfo";
}  // namespace Game
}  // namespace RoutePath

}  // namespace game::dal
