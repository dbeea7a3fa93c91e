/*
 * Keeps typed values by key in one SQLite table. Impl owns the connection and its prepared
 * statements and is null while the store is closed. Getters go through Read; setters and deletes
 * go through Write, whose first call after a flush opens a transaction that Flush commits, so a
 * frame's changes land together. Open tries the file, replaces a damaged one from its backup,
 * reads one it cannot write into memory, and as a last resort starts an empty store in memory.
 * Close flushes, backs up and drops Impl.
 */
#include "engine/storage/PreferenceStore.hpp"

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/PrivateFiles.hpp"
#include "engine/storage/DatabaseFile.hpp"
#include "engine/storage/SqliteStatement.hpp"

namespace engine {
namespace {

using Health = DatabaseFile::Health;
namespace fs = std::filesystem;

// Values keep the type they were bound with: the column has no affinity.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// A path as an SQLite URI ("file:" names with '?', '#' or '%' need escaping).
std::string FileUri(const std::string& path, const char* parameters) {
  // "a#b.db" with "mode=ro" becomes "file:a%23b.db?mode=ro"; unescaped, the '#' would end the file
  // name.
  std::string uri = "file:";
  for (char c : path) uri += c == '?' ? std::string("%3f") : c == '#' ? std::string("%23") : c == '%' ? std::string("%25") : std::string(1, c);
  return uri + "?" + parameters;
}

// False for a missing file, which is an ordinary first start and not damage.
bool IsEmptyFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;
}

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  // Set only once a file has been opened or read successfully; stays empty for a store that began
  // in memory.
  std::string path;
  // Nothing reaches the disk. A copy of an unwritable file sets this together with readOnly, and
  // its setters still work on the copy.
  bool inMemory = false;
  bool readOnly = false;
  // True from a successful BEGIN until Flush commits or finds the transaction gone.
  bool inTransaction = false;
  // Counts commits in the file's header, so a file older than its backup shows.
  std::int64_t generation = 0;
  // Starting from now makes the first periodic backup wait a full interval after opening.
  std::chrono::steady_clock::time_point lastBackup = std::chrono::steady_clock::now();
  std::chrono::milliseconds backupInterval = kDefaultBackupInterval;
  // Prepared once and reused, so each use has to end with Reset before the next Bind.
  sqlite::Statement select, upsert, remove, removeAll, begin, commit;

  ~Impl() {
    // Statements first: a connection with live statements does not close.
    for (auto* statement : {&select, &upsert, &remove, &removeAll, &begin, &commit}) *statement = {};
    sqlite3_close(db);
  }

  // SQLITE_OK, or the code of the first statement that failed, read before the next one runs.
  int Prepare(std::string& problem) {
    const std::pair<sqlite::Statement*, const char*> statements[] = {
        {&select, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
    };
    // A file with tables but not ours (a damaged name) must not get a fresh empty table.
    sqlite::Statement tables(db, "SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_master WHERE type = 'table'");
    if (!tables || tables.Step() != SQLITE_ROW) {
      problem = sqlite3_errmsg(db);
      return sqlite3_extended_errcode(db);
    }
    // Three tables without prefs are reported as corrupt; a file without tables is new and gets
    // the schema below.
    if (tables.ColumnInt(0) > 0 && tables.ColumnInt(1) == 0) {
      problem = "the file holds no table of values";
      return SQLITE_CORRUPT;
    }
    // The chain stops at the first failure, so the message and code read after the loop still
    // belong to it.
    bool ok = readOnly || sqlite::Exec(db, kSchema);
    for (std::size_t i = 0; ok && i < std::size(statements); ++i) {
      *statements[i].first = {db, statements[i].second};
      ok = static_cast<bool>(*statements[i].first);
    }
    if (ok) return SQLITE_OK;
    problem = sqlite3_errmsg(db);
    return sqlite3_extended_errcode(db);
  }

  // The journal mode and the schema are touched only after the integrity check has passed. On
  // failure the connection stays open for the Impl destructor to close.
  Health OpenFile(const std::string& file, std::string& problem) {
    PrivateFiles::CreateFile(file);  // before SQLite makes it (and its -wal and -shm, which copy its mode)
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(db);
      return Health::Unreachable;
    }
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(db, "main") == 1) {
      problem = "the file is read-only";
      return Health::Unreachable;
    }
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 200);
    // Comes after the busy timeout, so that the check waits for a short lock instead of failing on
    // it.
    const Health health = DatabaseFile::Check(db, problem);
    if (health != Health::Healthy) return health;
    {
      sqlite::Statement mode(db, "PRAGMA journal_mode=WAL");
      if (!mode || mode.Step() != SQLITE_ROW || mode.ColumnText(0) != "wal")
        log::Warning("[PreferenceStore::Open] '{0}' runs without a write-ahead log", file);
    }
    // With WAL, NORMAL keeps every committed frame through a crash of the game;
    // only a power cut can take back the last commits, never corrupt the file.
    sqlite::Exec(db, "PRAGMA synchronous=NORMAL");
    // A plain SQL error counts as damage here, since it means that the schema does not fit.
    if (const int code = Prepare(problem); code != SQLITE_OK) return DatabaseFile::Classify(code);
    // Counting goes on from the header's value, which Open compares with the backup's.
    generation = DatabaseFile::Generation(db);
    path = file;
    return Health::Healthy;
  }

  // A profile that cannot be written is read into memory: the game shows it and
  // keeps this run's changes until quit.
  Health OpenCopyOf(const std::string& file, std::string& problem) {
    sqlite3* source = nullptr;
    Health health = Health::Unreachable;
    // Read-only WAL needs its -shm; a folder that cannot hold one is read as immutable.
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
      // Closes the handle of the previous attempt, which exists even if opening failed. In the
      // first round it is null and nothing happens.
      sqlite3_close(source);
      source = nullptr;
      if (sqlite3_open_v2(FileUri(file, parameters).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
          SQLITE_OK) {
        problem = sqlite3_errmsg(source);
        continue;
      }
      health = DatabaseFile::Check(source, problem);
      // A failed check also moves on to the second way of opening, not just a failed open.
      if (health == Health::Healthy) break;
    }
    if (health == Health::Healthy) {
      sqlite3_close(db);
      db = nullptr;
      sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      // Copies the whole database, so afterwards the file is no longer needed and changes stay in
      // memory.
      sqlite3_backup* copy = sqlite3_backup_init(db, "main", source, "main");
      const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
      if (copy) sqlite3_backup_finish(copy);
      if (!copied) {
        // SQLite leaves a backup's error on the destination connection, so the message comes from
        // `db` and not from `source`.
        problem = sqlite3_errmsg(db);
        health = Health::Unreachable;
      } else if (const int code = Prepare(problem); code != SQLITE_OK) {
        health = DatabaseFile::Classify(code);
      }
    }
    sqlite3_close(source);
    if (health != Health::Healthy) return health;
    path = file;
    // This flag also keeps BackUp from replacing the real backup with changes that were never
    // saved to the file.
    inMemory = true;
    readOnly = true;
    return Health::Healthy;
  }

  bool BackUp() {
    if (inMemory || !db) return false;
    // Taken before the attempt, so a failing backup is retried after a full interval and not at
    // every flush.
    lastBackup = std::chrono::steady_clock::now();
    std::string outcome;
    const auto result = DatabaseFile::BackUp(db, path + std::string(kBackupSuffix), outcome);
    if (result == DatabaseFile::BackupResult::Failed)
      log::Warning("[PreferenceStore::BackUp] No backup of '{0}' was taken: {1}", path, outcome);
    else if (result == DatabaseFile::BackupResult::KeptOlder)
      log::Warning("[PreferenceStore::BackUp] '{0}': {1}", path, outcome);
    // KeptOlder counts as success: a healthy backup with values is still there.
    return result != DatabaseFile::BackupResult::Failed;
  }

  // Static with a pointer, because it is asked exactly when there may be no Impl. It tests only
  // whether the store is open, so a read-only copy passes.
  static bool Writable(const Impl* impl, std::string_view method, std::string_view key) {
    if (impl) return true;
    log::Error("[PreferenceStore::{0}] The store is closed; '{1}' is not kept", method, key);
    return false;
  }

  // The first write after a flush opens the frame's transaction.
  void Write(std::string_view method, std::string_view key, sqlite::Statement& statement) {
    // The commit count rises once per transaction and is committed with its values. A store opened
    // at 41 writes 42 with the frame's first change, and further changes before the flush leave it
    // there.
    if (!inTransaction) {
      // BEGIN IMMEDIATE takes the write lock now, so a busy file shows here and not halfway
      // through the frame. Without a transaction the statement below commits on its own, and Flush
      // has nothing to do.
      if (begin.Step() == SQLITE_DONE) inTransaction = true;
      else log::Warning("[PreferenceStore::{0}] Can't open a transaction ({1}); writing directly", method, sqlite3_errmsg(db));
      begin.Reset();
      // The header holds 32 bits: past that the count stays put, and so does the comparison.
      if (inTransaction && !inMemory && generation < INT32_MAX &&
          sqlite::Exec(db, fmt::format("PRAGMA user_version = {}", generation + 1).c_str()))
        ++generation;
    }
    // Setters return nothing, so the log is the only sign of a value that was not stored.
    if (statement.Step() != SQLITE_DONE)
      log::Error("[PreferenceStore::{0}] Can't store '{1}': {2}", method, key, sqlite3_errmsg(db));
    // SQLite refuses new bindings on a statement that was stepped and not reset.
    statement.Reset();
  }

  // Calls `use` with the statement positioned on the key's row, if there is one.
  template <class F>
  void Read(std::string_view key, F&& use) {
    if (!db) return;
    select.Bind(1, key);
    const int rc = select.Step();
    // The row is valid only until the Reset below, so `use` has to take its value out before
    // returning.
    if (rc == SQLITE_ROW) use(select);
    else if (rc != SQLITE_DONE) log::Error("[PreferenceStore::Read] Can't read '{0}': {1}", key, sqlite3_errmsg(db));
    // Also ends the read; a statement left on its row would hold a snapshot of the database open.
    select.Reset();
  }
};

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() { Close(); }

// True also for the read-only copy in memory, so callers who need to know must ask IsReadOnly.
// After false the store normally still works, empty and in memory.
bool PreferenceStore::Open(const std::string& path) {
  Close();
  const std::string folder = fs::path(path).parent_path().string();
  if (!PrivateFiles::CreateFolders(folder)) log::Warning("[PreferenceStore::Open] Can't create the folder '{0}'", folder);

  std::string problem;
  auto impl = std::make_unique<Impl>();
  // Starts as Damaged so that an empty file goes straight to the recovery below without being
  // opened.
  Health health = Health::Damaged;
  // SQLite takes an empty file for an empty store; ours never is one once opened.
  if (IsEmptyFile(path)) {
    problem = "the file is empty";
  } else {
    health = impl->OpenFile(path, problem);
  }
  // A lost write-ahead log leaves a healthy file that misses the last commits.
  if (const std::int64_t backup = DatabaseFile::Generation(path + std::string(kBackupSuffix));
      health == Health::Healthy && backup > impl->generation) {
    // A file at commit 40 beside a backup at 45 has lost at least five commits, so the backup is
    // the better copy.
    problem = fmt::format("it is older than its backup: commit {} against {}", impl->generation, backup);
    health = Health::Damaged;
  }
  if (health == Health::Damaged) {
    // Replacing Impl closes the connection before the file is renamed, and gives the second
    // attempt a clean start.
    impl = std::make_unique<Impl>();
    std::string movedTo;
    if (!DatabaseFile::MoveAside(path, movedTo)) {
      // Health stays Damaged, so the file is left where it is and the run continues in memory.
      problem += "; it could not be moved aside";
    } else {
      std::string outcome;
      // The result can be ignored: with a backup restored the next OpenFile finds it, without one
      // it creates a new store. The outcome text tells the log which it was.
      DatabaseFile::Restore(path + std::string(kBackupSuffix), path, outcome);
      log::Error("[PreferenceStore::Open] The store '{0}' failed its integrity check ({1}); moved it to '{2}' and {3}",
                 path, problem, movedTo, outcome);
      // This attempt may fail as well, and its result then decides between the two fallbacks
      // below.
      health = impl->OpenFile(path, problem);
    }
  }
  if (health == Health::Unreachable) {
    std::string readProblem;
    auto copy = std::make_unique<Impl>();
    if (copy->OpenCopyOf(path, readProblem) == Health::Healthy) {
      log::Warning("[PreferenceStore::Open] Can't write the store '{0}' ({1}); it is read, and nothing is saved this run",
                   path, problem);
      _impl = std::move(copy);
      return true;
    }
  }
  if (health != Health::Healthy) {
    log::Error("[PreferenceStore::Open] Can't open the store '{0}' ({1}); values are kept in memory for this run", path,
               problem);
    // Replaces nothing on disk; the values set in this run are gone when the store closes.
    OpenInMemory();
    return false;
  }
  _impl = std::move(impl);
  return true;
}

bool PreferenceStore::OpenInMemory() {
  Close();
  auto impl = std::make_unique<Impl>();
  std::string problem;
  if (sqlite3_open_v2(":memory:", &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      impl->Prepare(problem) != SQLITE_OK) {
    log::Error("[PreferenceStore::OpenInMemory] Can't create a store in memory: {0}", sqlite3_errmsg(impl->db));
    return false;
  }
  impl->inMemory = true;
  _impl = std::move(impl);
  return true;
}

void PreferenceStore::Close() {
  if (!_impl) return;
  // The backup is skipped when the commit failed. For a store in memory BackUp returns at once.
  if (Flush()) _impl->BackUp();
  // Destroying Impl closes the connection, and SQLite rolls back a transaction that is still open.
  _impl.reset();
}

bool PreferenceStore::IsOpen() const { return _impl != nullptr; }
bool PreferenceStore::IsInMemory() const { return _impl && _impl->inMemory; }
bool PreferenceStore::IsReadOnly() const { return _impl && _impl->readOnly; }

const std::string& PreferenceStore::Path() const {
  // Gives the returned reference something to point to while the store is closed.
  static const std::string none;
  return _impl ? _impl->path : none;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  std::string out(fallback);
  if (_impl) _impl->Read(key, [&](const sqlite::Statement& s) {
    // Types are not converted: a key stored by SetInt returns the fallback here, not its digits.
    if (s.ColumnType(0) == SQLITE_TEXT) out = s.ColumnText(0);
  });
  return out;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  std::int32_t out = fallback;
  if (_impl) _impl->Read(key, [&](const sqlite::Statement& s) {
    // A stored 3000000000 does not fit 32 bits and gives the fallback instead of a wrapped number.
    if (s.ColumnType(0) == SQLITE_INTEGER && std::in_range<std::int32_t>(s.ColumnInt(0)))
      out = static_cast<std::int32_t>(s.ColumnInt(0));
  });
  return out;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  float out = fallback;
  if (_impl) _impl->Read(key, [&](const sqlite::Statement& s) {
    if (s.ColumnType(0) == SQLITE_FLOAT) {
      const double d = s.ColumnDouble(0);
      // Infinities pass through. A finite value beyond FLT_MAX, such as 1e39, gives the fallback,
      // because casting it to float would be undefined.
      if (!std::isfinite(d) || std::fabs(d) <= FLT_MAX) out = static_cast<float>(d);
    } else if (s.ColumnType(0) == SQLITE_NULL) {
      out = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL
    }
  });
  return out;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!Impl::Writable(_impl.get(), "SetString", key)) return;
  // The upsert replaces both value and type, so a key that held a number holds text afterwards.
  _impl->upsert.Bind(1, key).Bind(2, value);
  _impl->Write("SetString", key, _impl->upsert);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  if (!Impl::Writable(_impl.get(), "SetInt", key)) return;
  _impl->upsert.Bind(1, key).Bind(2, static_cast<std::int64_t>(value));
  _impl->Write("SetInt", key, _impl->upsert);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!Impl::Writable(_impl.get(), "SetFloat", key)) return;
  // Each float is exact as a double, so GetFloat returns the same number. A NaN is stored as NULL,
  // which GetFloat turns back.
  _impl->upsert.Bind(1, key).Bind(2, static_cast<double>(value));
  _impl->Write("SetFloat", key, _impl->upsert);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  bool found = false;
  // Any row counts, whatever its type, so a getter can still return its fallback for a key that
  // exists.
  if (_impl) _impl->Read(key, [&](const sqlite::Statement&) { found = true; });
  return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!Impl::Writable(_impl.get(), "DeleteKey", key)) return;
  _impl->remove.Bind(1, key);
  // Deleting a key that is not there succeeds, but still opens a transaction and raises the commit
  // count.
  _impl->Write("DeleteKey", key, _impl->remove);
}

void PreferenceStore::DeleteAll() {
  if (!Impl::Writable(_impl.get(), "DeleteAll", "*")) return;
  // The "*" only stands in for a key in log messages.
  _impl->Write("DeleteAll", "*", _impl->removeAll);
}

bool PreferenceStore::Flush() {
  // Nothing pending counts as success, so Close and BackUp go on to the backup.
  if (!_impl || !_impl->inTransaction) return true;
  const int rc = _impl->commit.Step();
  _impl->commit.Reset();
  if (rc == SQLITE_DONE) {
    _impl->inTransaction = false;
    // The interval is tested only after a commit, so a store nobody writes to gets no periodic
    // backups. The backup runs inside this call.
    if (std::chrono::steady_clock::now() - _impl->lastBackup >= _impl->backupInterval) _impl->BackUp();
    return true;
  }
  // Autocommit being on again means that SQLite has rolled the transaction back itself, and there
  // is nothing left to retry. Otherwise it is still open: inTransaction stays true, later writes
  // join it, and the next Flush commits them together.
  if (sqlite3_get_autocommit(_impl->db)) {
    _impl->inTransaction = false;
    log::Error("[PreferenceStore::Flush] The writes of this frame were lost: {0}", sqlite3_errmsg(_impl->db));
  } else {
    log::Warning("[PreferenceStore::Flush] Can't commit yet ({0}); trying again next frame", sqlite3_errmsg(_impl->db));
  }
  return false;
}

bool PreferenceStore::HasPendingWrites() const { return _impl && _impl->inTransaction; }

// Flushing first puts the pending writes into the copy; if that fails, no backup is made.
bool PreferenceStore::BackUp() { return _impl && Flush() && _impl->BackUp(); }

void PreferenceStore::SetBackupInterval(std::chrono::milliseconds interval) {
  // The interval lives in Impl, so it has no effect while closed and returns to the default when a
  // store is opened again.
  if (_impl) _impl->backupInterval = interval;
}

std::optional<std::string> PreferenceStore::BackupString(std::string_view key) const {
  // A store that began in memory has no path and so no backup to look in.
  if (!_impl || _impl->path.empty()) return std::nullopt;
  sqlite3* backup = nullptr;
  std::optional<std::string> text;
  if (sqlite3_open_v2((_impl->path + std::string(kBackupSuffix)).c_str(), &backup, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    // Reads through a connection of its own, without an integrity check. The statement lives in
    // this block so that it is gone before the connection closes.
    sqlite::Statement select(backup, "SELECT value FROM prefs WHERE key = ?1");
    if (select && select.Bind(1, key).Step() == SQLITE_ROW && select.ColumnType(0) == SQLITE_TEXT)
      text = select.ColumnText(0);
  }
  sqlite3_close(backup);
  return text;
}

}  // namespace engine
