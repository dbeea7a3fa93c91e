// Replay files: what is written reads back the same, and a damaged file is an
// error that names it, never a half-read replay.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/race/DriveReplay.hpp"

namespace {

// The folder carries the process id, so test processes running side by side keep their files
// apart. The helpers form a chain: Sample builds a replay, Written puts it on disk and returns its
// path, and Bytes and Overwrite let a test damage that same file.
class DriveReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = std::filesystem::temp_directory_path() / ("streetline-replay-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left. The folder is not created
    // again here, so Written succeeds only if DriveReplay::Write makes the missing folders itself.
    std::filesystem::remove_all(_dir);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // The damaged-file test computes byte offsets from this content: two checkpoints, three frames
  // and two time scales. Changing any of those counts moves the offsets there.
  static game::DriveReplay Sample() {
    game::DriveReplay r;
    r.seed = 77;
    r.carId = 3;
    r.upgrades.Engine = 1.25f;
    r.raceId = 501;
    r.profile.quality = 0;
    r.profile.haveNoAds = true;
    r.profile.completedCheckPoints = {101, 205};
    r.frames = {1.0f / 60, 1.0f / 60, 0.021f};
    r.timeScales = {{1, 0.0f}, {2, 1.0f}};
    // Inputs are keyed by step, not by frame, so the second may start at 4 although there are only
    // three frames.
    r.inputs = {{0, {1, 0, -0.5f, false, true, 1.0f, true, true}}, {4, {0, 1, 0.25f, true, false, 0.0f, false, false}}};
    game::ReplayAction place;
    place.frame = 0;
    place.position = {1, 2, 3};
    r.actions.push_back(place);
    game::ReplayAction accept;
    accept.frame = 2;
    accept.kind = game::ReplayAction::Kind::AcceptRace;
    accept.raceId = 501;
    r.actions.push_back(accept);
    r.resets = {3};
    // Shares frame 2 with the accept before it, so the order of actions inside one frame has to
    // survive as well.
    game::ReplayAction retry;
    retry.frame = 2;
    retry.kind = game::ReplayAction::Kind::RetryRace;
    r.actions.push_back(retry);
    game::ReplayAction late;  // after the last frame: nothing to come before, so not kept
    late.frame = 3;
    late.kind = game::ReplayAction::Kind::SingleReward;
    r.actions.push_back(late);
    return r;
  }
  // Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
  // After a failed write the path still comes back and the caller's read fails in turn.
  std::string Written(const game::DriveReplay& replay) {
    const std::string path = (_dir / "replays" / "drive.replay").string();
    std::string error;
    EXPECT_TRUE(replay.Write(path, error)) << error;
    return path;
  }
  std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  void Overwrite(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next Read. Binary mode keeps them exactly as patched.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path _dir;
};

TEST_F(DriveReplayTest, ReadsBackWhatWasWrittenAndHoldsEachInputUntilItChanges) {
  const game::DriveReplay written = Sample();
  const std::string path = Written(written);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  game::DriveReplay read;
  std::string error;
  ASSERT_TRUE(game::DriveReplay::Read(path, read, error)) << error;
  EXPECT_EQ(read.seed, 77u);
  EXPECT_EQ(read.carId, 3);
  EXPECT_FLOAT_EQ(read.upgrades.Engine, 1.25f);
  // Compared exactly, not within a tolerance: 1/60 has to come back as the same float.
  EXPECT_EQ(read.frames, written.frames);
  EXPECT_EQ(read.profile.quality, 0);
  EXPECT_TRUE(read.profile.haveNoAds);
  EXPECT_EQ(read.profile.completedCheckPoints, written.profile.completedCheckPoints);
  // A pause from frame 1 to frame 2.
  EXPECT_EQ(read.TimeScaleAt(0), 1.0f);
  // A scale holds from its own frame until the next entry. Frame 0 lies before the first entry and
  // gets the normal speed of 1.
  EXPECT_EQ(read.TimeScaleAt(1), 0.0f);
  EXPECT_EQ(read.TimeScaleAt(2), 1.0f);
  // Four actions were written, but the last frame is 2, so the one at frame 3 is gone. The test
  // stops here on a wrong count because the lines below index the list.
  ASSERT_EQ(read.actions.size(), 3u);
  EXPECT_EQ(read.actions[1].kind, game::ReplayAction::Kind::AcceptRace);
  EXPECT_EQ(read.actions[2].kind, game::ReplayAction::Kind::RetryRace);
  EXPECT_EQ(read.actions[0].position, glm::vec3(1, 2, 3));
  EXPECT_EQ(read.resets, written.resets);
  EXPECT_EQ(read.InputAt(0), written.inputs[0].input);
  EXPECT_EQ(read.InputAt(3), written.inputs[0].input);
  EXPECT_EQ(read.InputAt(4), written.inputs[1].input);
  EXPECT_EQ(read.InputAt(1000), written.inputs[1].input);
}

TEST_F(DriveReplayTest, DamagedFilesAreErrorsNamingTheFile) {
  const std::string path = Written(Sample());
  const std::string good = Bytes(path);
  // Byte offsets into the sample: the magic (0), the version (8), the profile's quality (40), the first
  // time scale's frame and the first input's throttle (after the header of 40 bytes, the profile of 6 and
  // two checkpoints, the clock of 48, the frame count and 3 frames, the time scales, the input count and a step).
  const std::size_t profile = 40, timeScales = 40 + 6 + 8 + 48 + 4 + 3 * 4;
  // With the sample's counts timeScales is 118. The scale count (4), two entries of 8, the input
  // count (4) and the step (4) put the throttle at 146.
  const std::size_t firstThrottle = timeScales + 4 + 2 * 8 + 4 + 4;
  // Patches a copy, so good stays whole and each case carries just its own damage.
  auto patched = [&](std::size_t at, const void* bytes, std::size_t size) {
    std::string s = good;
    std::memcpy(s.data() + at, bytes, size);
    return s;
  };
  const float tooMuch = 7.0f;
  // The frames are 0 to 2, so 3 is the first index past the end. It also comes after the second
  // entry's frame 2, which breaks the order too.
  const std::uint32_t oldVersion = 1, nextVersion = 3, pastTheEnd = 3;
  const std::uint8_t noSuchQuality = 9;
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "ends inside"},
      {"not a replay", patched(0, "NOTAREPL", 8), "is not a replay"},
      {"a later version", patched(8, &nextVersion, 4), "version 3"},
      {"the first format", patched(8, &oldVersion, 4), "record the drive again"},
      {"an unknown quality", patched(profile, &noSuchQuality, 1), "profile option out of range"},
      {"a pause past the last frame", patched(timeScales + 4, &pastTheEnd, 4), "out of the recording's order or length"},
      {"cut short", good.substr(0, good.size() - 3), "ends inside"},
      {"bytes past the end", good + "xx", "past its end"},
      {"throttle out of range", patched(firstThrottle, &tooMuch, 4), "out of range"},
  };
  for (const auto& c : cases) {
    Overwrite(path, c.bytes);
    game::DriveReplay read;
    // Set to something other than 0 so that the check below can tell a cleared replay from one
    // Read never touched.
    read.seed = 5;
    std::string error;
    EXPECT_FALSE(game::DriveReplay::Read(path, read, error)) << c.what;
    EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(read.frames.empty() && read.seed == 0) << c.what << ": nothing half-read is kept";
  }
  game::DriveReplay read;
  std::string error;
  EXPECT_FALSE(game::DriveReplay::Read((_dir / "missing.replay").string(), read, error));
  EXPECT_NE(error.find("missing.replay"), std::string::npos);
}

}  // namespace
