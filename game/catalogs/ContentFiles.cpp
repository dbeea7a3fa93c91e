/*
 * Reads content files below a content folder and passes the text of settings assets to a caller's
 * populate function. Failures come back as false, and only the settings reader logs them.
 */
#include "game/catalogs/ContentFiles.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

namespace game {

std::string DefaultContentDir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("STREETLINE_CONTENT"); dir && *dir) return dir;
  return STREETLINE_SOURCE_CONTENT;
}

bool ReadContentFile(const std::string& contentDir, std::string_view relativePath, std::string& out) {
  const std::filesystem::path relative(relativePath);
  if (relativePath.empty() || relative.is_absolute()) return false;
  // The check goes by path component, so "a/../b" is refused while a file named "a..b" is allowed.
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  const std::filesystem::path path = std::filesystem::path(contentDir) / relative;
  std::error_code ec;
  // With the error_code overload a file system error gives false instead of an exception.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // Binary mode keeps line endings as stored; the CSV parser handles each kind itself.
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  out = text.str();
  return true;
}

bool ReadSettingsAsset(const std::string& contentDir, std::string_view name,
                       const std::function<bool(std::string_view text, std::string* error)>& populate) {
  const std::string path = "settings/" + std::string(name) + ".json";
  std::string text;
  if (!ReadContentFile(contentDir, path, text)) {
    engine::log::Error("[ContentFiles::ReadSettingsAsset] Settings asset '{0}' not found in '{1}'", name, contentDir);
    return false;
  }
  std::string error;
  if (!populate(text, &error)) {
    engine::log::Error("[ContentFiles::ReadSettingsAsset] Can't read settings asset '{0}': {1}", name, error);
    return false;
  }
  return true;
}

}  // namespace game
