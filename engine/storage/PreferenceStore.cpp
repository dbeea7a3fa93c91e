#include "engine/storage/PreferenceStore.hpp"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/storage/DatabaseFile.hpp"
#include "engine/storage/SqliteStatement.hpp"

namespace engine {
namespace {

using Health = DatabaseFile::Health;

// Values keep the type they were bound with: the column has no affinity.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Damaged means the file holds something that is not our store; anything else
// (permissions, locks, I/O) is left alone.
Health Classify(sqlite3* db) {
  switch (sqlite3_extended_errcode(db) & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
      return Health::Damaged;
    default:
      return Health::Unreachable;
  }
}

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool inMemory = false;
  bool inTransaction = false;
  sqlite::Statement select, upsert, remove, removeAll, begin, commit;

  ~Impl() {
    // Statements first: a connection with live statements does not close.
    for (auto* statement : {&select, &upsert, &remove, &removeAll, &begin, &commit}) *statement = {};
    sqlite3_close(db);
  }

  bool Prepare() {
    if (!sqlite::Exec(db, kSchema)) return false;
    select = {db, "SELECT value FROM prefs WHERE key = ?1"};
    upsert = {db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"};
    remove = {db, "DELETE FROM prefs WHERE key = ?1"};
    removeAll = {db, "DELETE FROM prefs"};
    begin = {db, "BEGIN IMMEDIATE"};
    commit = {db, "COMMIT"};
    return select && upsert && remove && removeAll && begin && commit;
  }

  Health OpenFile(const std::string& file, std::string& problem) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(db);
      return Health::Unreachable;
    }
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 200);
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
    if (!Prepare()) {
      problem = sqlite3_errmsg(db);
      return Classify(db);
    }
    path = file;
    return Health::Healthy;
  }

  static bool Writable(const Impl* impl, std::string_view method, std::string_view key) {
    if (impl) return true;
    log::Error("[PreferenceStore::{0}] The store is closed; '{1}' is not kept", method, key);
    return false;
  }

  // The first write after a flush opens the frame's transaction.
  void Write(std::string_view method, std::string_view key, sqlite::Statement& statement) {
    if (!inTransaction) {
      if (begin.Step() == SQLITE_DONE) inTransaction = true;
      else log::Warning("[PreferenceStore::{0}] Can't open a transaction ({1}); writing directly", method, sqlite3_errmsg(db));
      begin.Reset();
    }
    if (statement.Step() != SQLITE_DONE)
      log::Error("[PreferenceStore::{0}] Can't store '{1}': {2}", method, key, sqlite3_errmsg(db));
    statement.Reset();
  }

  // Calls `use` with the statement positioned on the key's row, if there is one.
  template <class F>
  void Read(std::string_view key, F&& use) {
    if (!db) return;
    select.Bind(1, key);
    const int rc = select.Step();
    if (rc == SQLITE_ROW) use(select);
    else if (rc != SQLITE_DONE) log::Error("[PreferenceStore::Read] Can't read '{0}': {1}", key, sqlite3_errmsg(db));
    select.Reset();
  }
};

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& path) {
  Close();
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  std::string problem;
  auto impl = std::make_unique<Impl>();
  Health health = impl->OpenFile(path, problem);
  if (health == Health::Damaged) {
    impl = std::make_unique<Impl>();
    std::string movedTo;
    if (!DatabaseFile::MoveAside(path, movedTo)) {
      problem += "; it could not be moved aside";
    } else {
      const bool restored = DatabaseFile::Restore(path + std::string(kBackupSuffix), path);
      log::Error("[PreferenceStore::Open] The store '{0}' failed its integrity check ({1}); moved it to '{2}' and {3}",
                 path, problem, movedTo, restored ? "restored the last good backup" : "started a fresh store");
      health = impl->OpenFile(path, problem);
    }
  }
  if (health != Health::Healthy) {
    log::Error("[PreferenceStore::Open] Can't open the store '{0}' ({1}); values are kept in memory for this run", path,
               problem);
    OpenInMemory();
    return false;
  }
  if (!DatabaseFile::BackUp(impl->db, path + std::string(kBackupSuffix)))
    log::Warning("[PreferenceStore::Open] Can't write the backup of '{0}'", path);
  _impl = std::move(impl);
  return true;
}

bool PreferenceStore::OpenInMemory() {
  Close();
  auto impl = std::make_unique<Impl>();
  if (sqlite3_open_v2(":memory:", &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !impl->Prepare()) {
    log::Error("[PreferenceStore::OpenInMemory] Can't create a store in memory: {0}", sqlite3_errmsg(impl->db));
    return false;
  }
  impl->inMemory = true;
  _impl = std::move(impl);
  return true;
}

void PreferenceStore::Close() {
  if (!_impl) return;
  Flush();
  _impl.reset();
}

bool PreferenceStore::IsOpen() const { return _impl != nullptr; }
bool PreferenceStore::IsInMemory() const { return _impl && _impl->inMemory; }

const std::string& PreferenceStore::Path() const {
  static const std::string none;
  return _impl ? _impl->path : none;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  std::string out(fallback);
  if (_impl) _impl->Read(key, [&](const sqlite::Statement& s) {
    if (s.ColumnType(0) == SQLITE_TEXT) out = s.ColumnText(0);
  });
  return out;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  std::int32_t out = fallback;
  if (_impl) _impl->Read(key, [&](const sqlite::Statement& s) {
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
      if (!std::isfinite(d) || std::fabs(d) <= FLT_MAX) out = static_cast<float>(d);
    } else if (s.ColumnType(0) == SQLITE_NULL) {
      out = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL
    }
  });
  return out;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!Impl::Writable(_impl.get(), "SetString", key)) return;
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
  _impl->upsert.Bind(1, key).Bind(2, static_cast<double>(value));
  _impl->Write("SetFloat", key, _impl->upsert);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  bool found = false;
  if (_impl) _impl->Read(key, [&](const sqlite::Statement&) { found = true; });
  return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!Impl::Writable(_impl.get(), "DeleteKey", key)) return;
  _impl->remove.Bind(1, key);
  _impl->Write("DeleteKey", key, _impl->remove);
}

void PreferenceStore::DeleteAll() {
  if (!Impl::Writable(_impl.get(), "DeleteAll", "*")) return;
  _impl->Write("DeleteAll", "*", _impl->removeAll);
}

bool PreferenceStore::Flush() {
  if (!_impl || !_impl->inTransaction) return true;
  const int rc = _impl->commit.Step();
  _impl->commit.Reset();
  if (rc == SQLITE_DONE) {
    _impl->inTransaction = false;
    return true;
  }
  if (sqlite3_get_autocommit(_impl->db)) {
    _impl->inTransaction = false;
    log::Error("[PreferenceStore::Flush] The writes of this frame were lost: {0}", sqlite3_errmsg(_impl->db));
  } else {
    log::Warning("[PreferenceStore::Flush] Can't commit yet ({0}); trying again next frame", sqlite3_errmsg(_impl->db));
  }
  return false;
}

bool PreferenceStore::HasPendingWrites() const { return _impl && _impl->inTransaction; }

}  // namespace engine
