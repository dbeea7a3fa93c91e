/*
 * Finds the content folder and loads settings, templates and object trees from it by relative
 * path. Settings and templates both go through ReadText, which refuses paths leading out of the
 * folder, and then json::ParseText. Parsed templates stay in one cache, shared by TemplateCache
 * and Instantiate, until ClearCache or a change of root empties it. Instantiate passes the cached
 * tree to ObjectTreeBuilder.
 */
#include "engine/core/Resources.hpp"

#include <algorithm>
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

// Empty means not chosen yet; ContentRoot then searches for it.
std::string& Root() {
  static std::string root;
  return root;
}

// std::less<> allows a lookup by string_view without building a string. Clearing the map ends the
// life of every TemplateFile that Get has handed out.
std::map<std::string, std::unique_ptr<TemplateFile>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<TemplateFile>, std::less<>> cache;
  return cache;
}

// Whether `path` lies inside `folder` once both have their links resolved.
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  // Also works for a path that does not exist yet: the existing part is resolved and the rest
  // normalised. An error counts as outside.
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path realFolder = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compares whole path elements, so "/a/content2" is not inside "/a/content", as a plain prefix
  // test would say.
  auto [inFolder, inPath] = std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
  // weakly_canonical leaves a trailing empty element on folders named with a slash.
  return inFolder == realFolder.end() || (std::next(inFolder) == realFolder.end() && inFolder->empty());
}

}  // namespace

void Resources::SetContentRoot(std::string directory) {
  Root() = std::move(directory);
  // Templates are cached by relative path, so old entries would otherwise be served for the new
  // root.
  ClearCache();
}

const std::string& Resources::ContentRoot() {
  if (Root().empty()) Root() = FindContentRoot({});
  return Root();
}

std::string Resources::FindContentRoot(const std::string& executablePath) {
  // Takes precedence over the search and is returned unchecked; CheckContentRoot tests the folder
  // later. An empty variable counts as unset.
  if (const char* env = std::getenv("STREETLINE_CONTENT"); env && *env) return env;
  std::error_code ec;
  // The running binary itself: argv[0] is only a name when the game was started from the PATH.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = executablePath.empty() ? fs::path() : fs::weakly_canonical(executablePath, ec);
  if (!exe.empty()) {
    // For /opt/game/bin/app this tries /opt/game/bin/content, /opt/game/content and
    // /opt/game/share/streetline/content. The first with a "settings" folder is taken.
    for (const fs::path& candidate : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content",
                                      exe.parent_path().parent_path() / "share/streetline/content"}) {
      if (fs::is_directory(candidate / "settings", ec)) return candidate.string();
    }
  }
  return STREETLINE_SOURCE_CONTENT;
}

bool Resources::CheckContentRoot(std::string& error) {
  std::error_code ec;
  const fs::path root = ContentRoot();
  if (!fs::is_directory(root, ec)) {
    error = "the content folder '" + root.string() + "' does not exist";
    return false;
  }
  for (const char* needed : {"settings", "scenes", "templates"}) {
    if (!fs::is_directory(root / needed, ec)) {
      error = "the content folder '" + root.string() + "' has no '" + needed + "' folder";
      return false;
    }
  }
  return true;
}

bool Resources::IsSafePath(std::string_view relativePath) {
  if (relativePath.empty()) return false;
  const fs::path path{std::string(relativePath)};
  if (path.is_absolute() || path.has_root_name()) return false;
  // Whole elements are compared, so a name like "a..b" passes, while "x/../y" is refused even
  // though it stays inside.
  for (const auto& part : path)
    if (part == "..") return false;
  // A link inside the content folder may still point out of it.
  return Inside(fs::path(ContentRoot()) / path, ContentRoot());
}

// Checks nothing itself. Joining an absolute path would discard the root, so Exists and ReadText
// call IsSafePath first.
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
  // A missing file is not logged here; the caller decides whether that is an error.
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
  Json root;
  std::string error;
  if (!json::ParseText(text, path, root, error)) {
    log::Error("[Resources::LoadSettings] {0}", error);
    return false;
  }
  if (!root.is_object()) {
    log::Error("[Resources::LoadSettings] {0}: a settings asset must be a JSON object", json::Place(path, text, 0));
    return false;
  }
  JsonReader reader(root);
  // Reached only with a parsed object, so when false is returned `visit` has not run.
  visit(reader);
  // A field of the wrong type is logged but doesn't fail the load; the result is still true.
  if (reader.Failed())
    log::Error("[Resources::LoadSettings] {0}: {1}", json::PlaceOf(path, text, reader.FailedAt()), reader.Error());
  for (const std::string& member : reader.UnreadMembers())
    log::Warning("[Resources::LoadSettings] {0}: no setting '{1}'", json::PlaceOf(path, text, "/" + member), member);
  return true;
}

const TemplateFile* TemplateCache::Get(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  auto file = std::make_unique<TemplateFile>();
  file->file = "templates/" + std::string(path) + ".json";
  std::string text, error;
  // Failures are not cached, so a later call tries the file again.
  if (!Resources::ReadText(file->file, text)) return nullptr;
  if (!json::ParseText(text, file->file, file->tree, error)) {
    log::Error("[TemplateCache::Get] {0}", error);
    return nullptr;
  }
  return cache.emplace(std::string(path), std::move(file)).first->second.get();
}

void TemplateCache::Clear() { Cache().clear(); }

// Loads and caches the template, so a file that doesn't parse counts as missing.
bool Resources::TemplateExists(std::string_view path) { return TemplateCache::Get(path) != nullptr; }

GameObject* Resources::Instantiate(std::string_view path, Scene& scene, Transform* parent) {
  const TemplateFile* file = TemplateCache::Get(path);
  if (!file) return nullptr;
  // The tree is read straight from the cache, so the cache must not be cleared while Build runs.
  return ObjectTreeBuilder::ForContentFile(scene, file->file).Build(file->tree, parent);
}

void Resources::ClearCache() { TemplateCache::Clear(); }

}  // namespace engine
