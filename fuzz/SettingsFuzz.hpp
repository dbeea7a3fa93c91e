#pragma once
// Arbitrary bytes as a settings asset: read into a record with a field of every
// kind the archive knows, nested records and lists included, then written back.
// Shared by the fuzz target and the test that replays its corpus.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonArchive.hpp"

namespace fuzz_settings {

enum class Quality : std::int32_t { Low = 0, Medium = 1, High = 2 };

struct Curve {
  float extremumSlip = 0.4f;
  std::vector<float> points;
  void Visit(engine::Archive& a) {
    a.Field("extremumSlip", extremumSlip);
    a.Field("points", points);
  }
};

struct Asset {
  bool enabled = true;
  int count = 0;
  std::int64_t big = 0;
  std::uint16_t port = 0;
  float volume = 1;
  double precise = 0;
  std::string title;
  Quality quality = Quality::Low;
  engine::Color tint{1, 1, 1, 1};
  glm::vec2 size{};
  glm::vec3 offset{};
  glm::vec4 margins{};
  glm::quat turn{1, 0, 0, 0};
  Curve curve;
  std::vector<Curve> curves;
  std::vector<std::string> names;
  std::vector<bool> flags;
  void Visit(engine::Archive& a) {
    a.Field("enabled", enabled);
    a.Field("count", count);
    a.Field("big", big);
    a.Field("port", port);
    a.Field("volume", volume);
    a.Field("precise", precise);
    a.Field("title", title);
    a.Field("quality", quality);
    a.Field("tint", tint);
    a.Field("size", size);
    a.Field("offset", offset);
    a.Field("margins", margins);
    a.Field("turn", turn);
    a.Field("curve", curve);
    a.Field("curves", curves);
    a.Field("names", names);
    a.Field("flags", flags);
  }
};

inline void ReadAndWrite(std::string_view data) {
  Asset asset;
  std::string error;
  (void)engine::json::Populate(data, asset, &error, "fuzz.json");
  const std::string written = engine::json::Write(asset);
  Asset again;
  (void)engine::json::Populate(written, again, &error, "written.json");
}

}  // namespace fuzz_settings
