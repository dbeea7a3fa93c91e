#pragma once
// Arbitrary bytes as an object tree (a template or one object of a scene), built
// into a fresh scene with every registered component type and the shipped
// templates at hand, then run for a frame. Shared by the fuzz target and the
// test that replays its corpus.
#include <string_view>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneFile.hpp"

namespace fuzz_object_tree {

inline void BuildTree(std::string_view data) {
  engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
  engine::Runtime::Reset();
  engine::Runtime& runtime = engine::Runtime::Get();
  (void)engine::SceneFile::InstantiateText(data, runtime.ActiveScene(), nullptr, "fuzz.json");
  runtime.Frame(0.02);
  engine::Runtime::Reset();
}

}  // namespace fuzz_object_tree
