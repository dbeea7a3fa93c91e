#pragma once
// The key-value store that keeps the player's profile: texts, 32-bit ints and
// 32-bit floats by text key, in one SQLite file (WAL).
//
// Writes are grouped per frame: the first write after a flush opens a
// transaction and Flush() commits it, so a crash loses at most the frame in
// progress. Reads see the writes that are still pending.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the file at `path`, creating its folder (0700; the file
  // is 0600). A file that is not a healthy store (an empty file included) is
  // moved aside and replaced by the backup, or a fresh store when there is no
  // healthy backup. A file that can be read but not written is read into memory
  // (IsReadOnly). Returns false only when nothing could be read from disk; the
  // store then lives in memory so the game still runs.
  bool Open(const std::string& path);
  // A store that lives in memory only (tests, or the fallback above).
  bool OpenInMemory();
  // Commits pending writes and closes. Safe to call twice.
  void Close();

  bool IsOpen() const;
  bool IsInMemory() const;
  // The profile was read from a file that cannot be written: nothing is saved this run.
  bool IsReadOnly() const;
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
  // Also takes the backup when the last one is older than the backup interval.
  bool Flush();
  bool HasPendingWrites() const;

  // Copies the store to its backup now (after committing). The copy replaces the
  // old backup only when it is healthy, and never empties a backup that has values.
  bool BackUp();
  // The first copy of a run waits one interval too, so a value the game finds
  // damaged at start can still be taken from the last run's copy.
  void SetBackupInterval(std::chrono::milliseconds interval);
  static constexpr std::chrono::seconds kDefaultBackupInterval{120};
  // The text the backup holds for `key`; nullopt without a backup or such a text.
  std::optional<std::string> BackupString(std::string_view key) const;

  // The suffix that a damaged file gets when it is moved aside.
  static constexpr std::string_view kCorruptSuffix = ".corrupt-";
  // The copy taken on a timer and at quit, used when the file is found damaged.
  static constexpr std::string_view kBackupSuffix = ".bak";

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
