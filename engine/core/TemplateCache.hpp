#pragma once
// Parsed object templates, kept for the whole run. Include only from .cpp files.
#include <string>
#include <string_view>

#include "engine/core/JsonNodeArchive.hpp"

namespace engine {

struct TemplateFile {
  std::string file;  // relative to the content root; read again to place a message on its line
  Json tree;
};

class TemplateCache {
 public:
  // content/templates/<path>.json, parsed once; null when missing or not JSON (logged).
  static const TemplateFile* Get(std::string_view path);
  static void Clear();
};

}  // namespace engine
