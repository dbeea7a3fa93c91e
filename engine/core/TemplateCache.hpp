#pragma once
// Parsed object templates, kept for the whole run. Include only from .cpp files.
#include <string_view>

#include "engine/core/JsonNodeArchive.hpp"

namespace engine {

class TemplateCache {
 public:
  // content/templates/<path>.json, parsed once; null when missing or not JSON (logged).
  static const Json* Get(std::string_view path);
  static void Clear();
};

}  // namespace engine
