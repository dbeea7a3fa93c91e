/*
 * Creates folders and files with owner-only modes given directly to mkdir and open, so new ones
 * are never briefly open to others.
 */
#include "engine/core/PrivateFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

bool PrivateFiles::CreateFolders(const std::string& folder) {
  if (folder.empty()) return true;
  std::error_code ec;
  std::vector<fs::path> missing;
  for (fs::path p = fs::path(folder); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  // The list runs from the deepest folder up, so it is walked backwards to make parents first.
  // EEXIST is accepted because another process may have been quicker.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return fs::is_directory(folder, ec);
}

bool PrivateFiles::CreateFile(const std::string& path) {
  // Without O_TRUNC an existing file keeps its contents.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // An older file may have been made with the process's umask.
  const bool ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return ok;
}

}  // namespace engine
