/*
 * Drives a PreferenceStore through its public calls and checks the outcome from up to three sides:
 * the store itself, a separate connection that sees only committed data, and the captured error
 * log. The tests of types and awkward keys run in memory; the others work in a temporary folder,
 * where they reopen the file, damage it or offer a path that can't be used. Where a store sits in
 * its own braces, leaving them is the quit: it commits the values and writes the backup, so it has
 * to happen before the file is damaged or opened again.
 */
#include "engine/storage/PreferenceStore.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "tests/support/LogCapture.hpp"
#include "tests/engine/storage/TempFolder.hpp"
#include "tests/engine/storage/CommittedValues.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using testing_support::LogCapture;
using test_storage::ReadCommittedInt;
using test_storage::TempFolder;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
  // Opening for both reading and writing keeps the existing bytes, so a write at an offset patches
  // the file in place. That mode fails when the file is missing, and the second open, for writing
  // alone, creates it.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files whose names start with `prefix` in `folder`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  // An empty prefix matches every entry, subfolders too, which lets a test ask whether the folder
  // is empty.
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path().string());
  return out;
}


TEST(PreferenceStoreTest, ValuesKeepTheirTypeAndAbsentOrOtherTypesGiveTheFallback) {
  PreferenceStore store;
  ASSERT_TRUE(store.OpenInMemory());
  store.SetString("name", "Ada");
  store.SetInt("coins", -42);
  store.SetFloat("volume", 0.1f);

  EXPECT_EQ(store.GetString("name"), "Ada");
  EXPECT_EQ(store.GetInt("coins"), -42);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  // A value of another type counts as absent and is not converted: the text under "name" gives the
  // fallback 7, and the integer -42 under "coins" read as a float gives 2.5.
  EXPECT_EQ(store.GetInt("name", 7), 7);
  EXPECT_EQ(store.GetString("coins", "none"), "none");
  EXPECT_EQ(store.GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  EXPECT_TRUE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("missing"));

  store.SetInt("name", 5);  // a key holds one value of any type
  EXPECT_EQ(store.GetInt("name"), 5);
  EXPECT_EQ(store.GetString("name", "gone"), "gone");

  store.DeleteKey("coins");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_TRUE(store.HasKey("volume"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_FALSE(store.HasKey("name"));
}

TEST(PreferenceStoreTest, KeysAndValuesAreStoredAsDataWhateverTheyContain) {
  PreferenceStore store;
  ASSERT_TRUE(store.OpenInMemory());
  // The first text would end a quoted SQL string and drop the table if it were pasted into a
  // statement. The one with a zero byte passes its length, 6, because building it from the bare
  // literal would stop at "nul".
  const std::string awkward[] = {"x'); DROP TABLE prefs; --", "", "\"quoted\"", "ключ_مفتاح", std::string("nul\0in", 6),
                                 "%s%n?1"};
  for (const auto& text : awkward) store.SetString(text, text + "|value");
  for (const auto& text : awkward) EXPECT_EQ(store.GetString(text), text + "|value") << text;
  // A key cut short at its zero byte would turn up under this name.
  EXPECT_FALSE(store.HasKey("nul"));
  // Writing and reading once more shows that the table outlived the DROP TABLE text.
  store.SetInt("still_here", 1);
  EXPECT_EQ(store.GetInt("still_here"), 1);
}

TEST(PreferenceStoreTest, ExtremeNumbersComeBackExactlyAfterReopening) {
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    // There is no Flush here, so the values reach the file only if destroying the store commits
    // them.
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat(fmt::format("f{}", i), floats[i]);
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // The fallback 123 is none of the stored numbers, so a lost value can't pass for a kept one.
    const float back = store.GetFloat(fmt::format("f{}", i), 123.0f);
    // NaN never equals itself, so it is tested by kind. The rest are compared bit by bit, because
    // -0.0f == 0.0f would hide a lost sign.
    if (std::isnan(floats[i])) EXPECT_TRUE(std::isnan(back));
    else EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << i;
  }
}

TEST(PreferenceStoreTest, WritesOfAFrameAreOneTransactionCommittedByFlush) {
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_TRUE(store.Flush());  // nothing to do

  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_TRUE(store.HasPendingWrites());
  EXPECT_EQ(store.GetInt("b"), 2);  // pending writes are visible to the game
  // The other connection finds no row for "a" while the transaction is open, although the store
  // itself already reads its pending values.
  EXPECT_EQ(ReadCommittedInt(path, "a"), std::nullopt);

  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(ReadCommittedInt(path, "a"), 1);
  EXPECT_EQ(ReadCommittedInt(path, "b"), 2);
}

TEST(PreferenceStoreTest, CloseCommitsAndAClosedStoreRefusesWritesWithAnError) {
  TempFolder folder;
  // Neither "nested" nor "dir" exists yet, so Open has to create both.
  const std::string path = folder.File("nested/dir/profile.db");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.Path(), path);
  store.SetString("left", "over");
  store.Close();
  // Closing a store that is already closed must do nothing.
  store.Close();
  EXPECT_FALSE(store.IsOpen());

  LogCapture log;
  store.SetInt("late", 1);
  // Reading from a closed store gives the fallback and logs nothing: the single error counted
  // below belongs to SetInt.
  EXPECT_EQ(store.GetInt("late", -1), -1);
  ASSERT_EQ(log.At(engine::log::Level::Error).size(), 1u);
  EXPECT_EQ(log.At(engine::log::Level::Error)[0], "[PreferenceStore::SetInt] The store is closed; 'late' is not kept");

  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetString("left"), "over");
}

// Replaces the second page (the table of values) with noise: still a database, but a broken one.
void DamageValuePage(const std::string& path) { WriteFile(path, std::string(4096, '\x5a'), 4096); }

TEST(PreferenceStoreTest, DamagedFileIsMovedAsideWithOneErrorAndAFreshStoreIsUsed) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
  };
  const Case cases[] = {
      {"text file", [](const std::string& path) { WriteFile(path, "these are not the bytes of a database\n"); }},
      {"broken page", [](const std::string& path) {
         {
           // This store must be gone before the next steps, or its closing backup would be written
           // after the removal below.
           PreferenceStore store;
           ASSERT_TRUE(store.Open(path));
           for (int i = 0; i < 50; ++i) store.SetInt("key_" + std::to_string(i), i);
         }
         fs::remove(path + std::string(PreferenceStore::kBackupSuffix));  // no backup to fall back on
         // With 4096-byte pages, bytes 0 to 4095 stay intact, so the header still names a database
         // and the damage shows only when the pages are checked.
         DamageValuePage(path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.File("profile.db");
    c.damage(path);
    // Read before Open moves the file, to prove that the copy set aside holds the same bytes.
    const std::string damaged = ReadFile(path);

    LogCapture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.IsInMemory());

    const auto moved = FilesStartingWith(folder.Path(), "profile.db.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), damaged);
    const auto errors = log.At(engine::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[PreferenceStore::Open] The store '" + path + "' failed its integrity check"))
        << errors[0];
    EXPECT_NE(errors[0].find("moved it to '" + moved[0] + "' and started a fresh store"), std::string::npos)
        << errors[0];

    // The broken page case stored this key before the damage, so finding it would mean old data
    // leaked into the fresh store.
    EXPECT_FALSE(store.HasKey("key_1"));
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadCommittedInt(path, "fresh"), 1);
  }
}

TEST(PreferenceStoreTest, DamagedFileFallsBackToTheBackupTakenAtQuit) {
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  {
    // Two sessions leave different values, 500 and then 900, so reading 900 after the damage
    // proves that the second quit renewed the backup.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coins", 500);
  }
  {
    PreferenceStore store;  // quitting backs up coins = 900
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coins", 900);
  }
  DamageValuePage(path);

  LogCapture log;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("coins"), 900);
  ASSERT_EQ(log.At(engine::log::Level::Error).size(), 1u);
  EXPECT_NE(log.At(engine::log::Level::Error)[0].find("restored the backup of "), std::string::npos);
  // The damaged file is still set aside when a backup takes its place.
  EXPECT_EQ(FilesStartingWith(folder.Path(), "profile.db.corrupt-").size(), 1u);
}

TEST(PreferenceStoreTest, UnusablePathKeepsValuesInMemoryForTheRun) {
  TempFolder folder;
  LogCapture log;
  PreferenceStore store;
  // False means that nothing will reach the disk, not that the store is unusable: the write and
  // read at the end still work.
  EXPECT_FALSE(store.Open(folder.Path()));  // a folder, not a file
  EXPECT_TRUE(store.IsInMemory());
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "").empty());  // nothing was moved or created
  ASSERT_EQ(log.At(engine::log::Level::Error).size(), 1u);
  EXPECT_TRUE(log.At(engine::log::Level::Error)[0].starts_with("[PreferenceStore::Open] Can't open the store"));
  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("coins"), 3);
}

}  // namespace
