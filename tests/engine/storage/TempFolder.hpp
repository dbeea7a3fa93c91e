#pragma once
// A folder of its own for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test_storage {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "streetline-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

}  // namespace test_storage
