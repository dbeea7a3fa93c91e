#include "engine/core/Resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/JsonNodeArchive.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTreeBuilder.hpp"
#include "engine/core/TemplateCache.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string& Root() {
  static std::string root;
  return root;
}

std::map<std::string, std::unique_ptr<Json>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Json>, std::less<>> cache;
  return cache;
}

}  // namespace

void Resources::SetContentRoot(std::string directory) {
  Root() = std::move(directory);
  ClearCache();
}

const std::string& Resources::ContentRoot() {
  if (Root().empty()) Root() = FindContentRoot({});
  return Root();
}

std::string Resources::FindContentRoot(const std::string& executablePath) {
  if (const char* env = std::getenv("STREETLINE_CONTENT"); env && *env) return env;
  std::error_code ec;
  // The running binary itself: argv[0] is only a name when the game was started from the PATH.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = executablePath.empty() ? fs::path() : fs::weakly_canonical(executablePath, ec);
  if (!exe.empty()) {
    for (const fs::path& candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content",
                                      exe.parent_path().parent_path() / "share/streetline/content"}) {
      if (fs::is_directory(candidate / "settings", ec)) return candidate.string();
    }
  }
  return STREETLINE_SOURCE_CONTENT;
}

bool Resources::IsSafePath(std::string_view relativePath) {
  if (relativePath.empty()) return false;
  const fs::path path{std::string(relativePath)};
  if (path.is_absolute() || path.has_root_name()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

std::string Resources::FullPath(std::string_view relativePath) {
  return (fs::path(ContentRoot()) / std::string(relativePath)).string();
}

bool Resources::Exists(std::string_view relativePath) {
  std::error_code ec;
  return IsSafePath(relativePath) && fs::is_regular_file(FullPath(relativePath), ec);
}

bool Resources::ReadText(std::string_view relativePath, std::string& out) {
  if (!IsSafePath(relativePath)) {
    log::Error("[Resources::ReadText] Refused path '{0}'", relativePath);
    return false;
  }
  std::ifstream file(FullPath(relativePath), std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  out = text.str();
  return true;
}

bool Resources::LoadSettingsImpl(std::string_view name, const std::function<void(Archive&)>& visit) {
  const std::string path = "settings/" + std::string(name) + ".json";
  std::string text;
  if (!ReadText(path, text)) return false;
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    log::Error("[Resources::LoadSettings] '{0}' is not a JSON object", path);
    return false;
  }
  JsonReader reader(root);
  visit(reader);
  if (reader.Failed()) log::Error("[Resources::LoadSettings] '{0}': {1}", path, reader.Error());
  return true;
}

const Json* TemplateCache::Get(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  const std::string file = "templates/" + std::string(path) + ".json";
  std::string text;
  if (!Resources::ReadText(file, text)) return nullptr;
  auto parsed = std::make_unique<Json>(Json::parse(text, nullptr, false));
  if (parsed->is_discarded()) {
    log::Error("[TemplateCache::Get] '{0}' is not JSON", file);
    return nullptr;
  }
  return cache.emplace(std::string(path), std::move(parsed)).first->second.get();
}

void TemplateCache::Clear() { Cache().clear(); }

bool Resources::TemplateExists(std::string_view path) { return TemplateCache::Get(path) != nullptr; }

GameObject* Resources::Instantiate(std::string_view path, Scene& scene, Transform* parent) {
  const Json* tree = TemplateCache::Get(path);
  if (!tree) return nullptr;
  return ObjectTreeBuilder(scene, std::string(path)).Build(*tree, parent);
}

void Resources::ClearCache() { TemplateCache::Clear(); }

}  // namespace engine
