#pragma once
// Arbitrary bytes as the stored text of persisted values. Every read must come
// back with a value (the stored one or the default) and never crash; a value
// that was read must survive being written and read again. Shared by the
// fuzz target and the test that replays its corpus.
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.hpp"
#include "game/foundation/ColorJsonConverter.hpp"
#include "game/data/DateTimeJsonConverter.hpp"
#include "game/data/ObscuredPrefsDataHandler.hpp"
#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentDateTime.hpp"
#include "game/data/PersistentEnum.hpp"
#include "game/data/PersistentFloat.hpp"
#include "game/data/PersistentInt.hpp"
#include "game/data/PersistentLong.hpp"
#include "game/data/PersistentObject.hpp"
#include "game/data/PersistentString.hpp"
#include "game/data/PersistentTexture.hpp"
#include "game/data/PreferencesDataHandler.hpp"

namespace fuzz_stored_values {

enum class Mode : std::int32_t { Off = 0, On = 1, Auto = 2 };

struct Wheel {
  float radius = 0.3f;
  std::vector<int> studs;
  void Visit(engine::Archive& a) {
    a.Field("radius", radius);
    a.Field("studs", studs);
  }
};

// One member of every kind a stored record can have.
struct Record {
  int id = 0;
  std::int64_t big = 0;
  std::uint8_t small = 0;
  bool flag = false;
  float ratio = 1;
  double precise = 0;
  std::string name;
  Mode mode = Mode::Off;
  glm::vec3 offset{};
  glm::quat turn{1, 0, 0, 0};
  engine::Color paint{1, 1, 1, 1};
  game::DateTime bought;
  std::vector<Wheel> wheels;
  std::vector<std::string> tags;
  void Visit(engine::Archive& a) {
    a.Field("id", id);
    a.Field("big", big);
    a.Field("small", small);
    a.Field("flag", flag);
    a.Field("ratio", ratio);
    a.Field("precise", precise);
    a.Field("name", name);
    a.Field("mode", mode);
    a.Field("offset", offset);
    a.Field("turn", turn);
    game::ColorJsonConverter::Field(a, "paint", paint);
    game::DateTimeJsonConverter::Field(a, "bought", bought);
    a.Field("wheels", wheels);
    a.Field("tags", tags);
  }
};

// The filter is how a picture is drawn, not part of what is stored.
inline bool Same(const engine::Image& a, const engine::Image& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}
template <class V>
bool Same(const V& a, const V& b) {
  if constexpr (std::is_floating_point_v<V>) {
    if (std::isnan(a) && std::isnan(b)) return true;
  }
  return a == b;
}

// Reads `value` back through a second object bound to the same key.
template <class P, class V>
bool ReadsBack(game::IPersistentDataHandler& handler, const V& value, const V& fallback) {
  P writer("again", handler, fallback);
  writer.SetValue(value);
  P reader("again", handler, fallback);
  return Same(reader.Value(), value);
}

// False when a value read from the bytes did not survive a write and a read.
inline bool ReadStoredValues(std::span<const std::uint8_t> bytes) {
  static engine::PreferenceStore store;
  if (!store.IsOpen()) store.OpenInMemory();
  store.DeleteAll();
  store.Flush();

  const std::string text(bytes.begin(), bytes.end());
  game::PreferencesDataHandler handler(store);
  for (const char* key : {"long", "enum", "date", "object", "texture", "text"}) store.SetString(key, text);

  bool consistent = true;
  const auto number = game::PersistentLong("long", handler, -1).Value();
  consistent &= ReadsBack<game::PersistentLong>(handler, number, std::int64_t{-1});
  const auto mode = game::PersistentEnum<Mode>("enum", handler, Mode::Auto).Value();
  consistent &= ReadsBack<game::PersistentEnum<Mode>>(handler, mode, Mode::Auto);
  const auto date = game::PersistentDateTime("date", handler, game::DateTime()).Value();
  consistent &= ReadsBack<game::PersistentDateTime>(handler, date, game::DateTime());
  // The plain kinds read a text value as absent and keep their default.
  const auto count = game::PersistentInt("long", handler, 7).Value();
  consistent &= ReadsBack<game::PersistentInt>(handler, count, std::int32_t{7});
  const auto volume = game::PersistentFloat("long", handler, 0.5f).Value();
  consistent &= ReadsBack<game::PersistentFloat>(handler, volume, 0.5f);
  const auto sound = game::PersistentBool("long", handler, true).Value();
  consistent &= ReadsBack<game::PersistentBool>(handler, sound, true);
  const auto name = game::PersistentString("text", handler, std::string("none")).Value();
  consistent &= ReadsBack<game::PersistentString>(handler, name, std::string("none"));
  const auto picture = game::PersistentTexture("texture", handler, engine::Image()).Value();
  consistent &= ReadsBack<game::PersistentTexture>(handler, picture, engine::Image());
  // Records go through the shared JSON archive; here only reading and writing must hold up.
  game::PersistentObject<Record> record("object", handler, Record{});
  record.SetValue(Record(record.Value()));

  // The same bytes as a tamper-evident entry, which must simply read as absent or intact.
  game::ObscuredPrefsDataHandler obscured(store);
  store.SetString(std::string(game::ObscuredPrefsDataHandler::kKeyPrefix) + "long", text);
  game::PersistentLong("long", obscured, 0).Value();
  obscured.GetFloat("long");
  obscured.GetString("long");
  // And signed by the game: whatever the text, it reads back as it was written.
  obscured.SetString("signed", text);
  consistent &= obscured.GetString("signed") == text && obscured.HasKey("signed") && obscured.GetInt("signed") == 0;
  return consistent;
}

}  // namespace fuzz_stored_values
