#pragma once
// The key-value store that keeps the player's profile: texts, 32-bit ints and
// 32-bit floats by text key, in one SQLite file (WAL).
//
// Writes are grouped per frame: the first write after a flush opens a
// transaction and Flush() commits it, so a crash loses at most the frame in
// progress. Reads see the writes that are still pending.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the file at `path`, creating its folder. A file that is
  // not a healthy database is moved aside and replaced by the last good backup
  // or a fresh store. Returns false only when nothing could be opened on disk;
  // the store then lives in memory so the game still runs.
  bool Open(const std::string& path);
  // A store that lives in memory only (tests, or the fallback above).
  bool OpenInMemory();
  // Commits pending writes and closes. Safe to call twice.
  void Close();

  bool IsOpen() const;
  bool IsInMemory() const;
  // The file in use; empty for a store in memory.
  const std::string& Path() const;

  // Each getter returns `fallback` when the key is absent or holds another type.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;

  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits the writes made since the last flush. Called at the end of every
  // frame and at quit; does nothing when nothing was written.
  bool Flush();
  bool HasPendingWrites() const;

  // The suffix that a damaged file gets when it is moved aside.
  static constexpr std::string_view kCorruptSuffix = ".corrupt-";
  // The copy taken at every healthy open, used when the file is found damaged.
  static constexpr std::string_view kBackupSuffix = ".bak";

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
