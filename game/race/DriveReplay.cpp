/*
 * Saves a recorded drive as one binary file, loads it back, and answers what input or time scale
 * was in force at a given moment. Write packs the fields into a byte string and moves a finished
 * file into place; Read walks the same fields in the same order through a Reader, checking ranges
 * and order as it goes. The two must change together, with a new Version whenever the layout
 * changes. The order that Read enforces on steps and frames is what lets InputAt and TimeScaleAt
 * use binary search. StateHash condenses the cars' poses into one number, so two runs can be
 * compared.
 */
#include "game/race/DriveReplay.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/PrivateFiles.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/OptionEnums.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {
namespace {

// Eight characters without a closing zero, so it is written and compared by sizeof and never as a
// C string.
constexpr char kMagic[8] = {'S', 'L', 'R', 'E', 'P', 'L', 'A', 'Y'};
// One bit per switch, packed into a single byte of the file. kAllFlags is their sum (1 + 2 + 4 + 8
// = 15), so a larger byte has a bit set that no switch uses. A new flag must raise it too.
constexpr std::uint8_t kHandBrake = 1, kBoost = 2, kEsp = 4, kTyreGrip = 8, kAllFlags = 15;

class Writer {
 public:
  // Copies the value's own memory, so T must be trivially copyable, and the file takes on the
  // machine's byte order and the struct's padding. The type passed sets the width on disk, which
  // is why sizes and flags are cast before they get here.
  template <class T>
  void Put(const T& value) {
    const auto* bytes = reinterpret_cast<const char*>(&value);
    data.insert(data.end(), bytes, bytes + sizeof(T));
  }
  std::string data;
};

// Reads fixed-size values off the file's bytes; the first fault is kept.
class Reader {
 public:
  // Keeps a reference, not a copy: the string must outlive the reader.
  explicit Reader(const std::string& data) : _data(data) {}
  // Once a fault is stored, further calls return false and leave value alone, so calls can be
  // chained and the message still names the first problem. The position moves on only after a full
  // read.
  template <class T>
  bool Get(T& value, const char* what) {
    if (!_error.empty()) return false;
    // _at never passes the size, so the subtraction can't wrap. With 10 bytes of data and _at at
    // 8, a 4-byte value fails because 2 < 4.
    if (_data.size() - _at < sizeof(T)) return Fail(fmt::format("ends inside {0} at byte {1}", what, _at));
    std::memcpy(&value, _data.data() + _at, sizeof(T));
    _at += sizeof(T);
    return true;
  }
  // Returns false in every case, so a caller can write "return in.Fail(...)" or "check ||
  // in.Fail(...)" and record the fault in the same expression.
  bool Fail(std::string error) {
    if (_error.empty()) _error = std::move(error);
    return false;
  }
  bool AtEnd() const { return _at == _data.size(); }
  std::size_t At() const { return _at; }
  const std::string& Error() const { return _error; }

 private:
  const std::string& _data;
  std::size_t _at = 0;
  std::string _error;
};

// Both ends are allowed; NaN and infinities are refused.
bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reads a list's length and refuses it above the limit, before a caller reserves memory or loops
// on a number the file merely claims.
bool ReadCount(Reader& in, std::uint32_t& count, std::uint32_t limit, const char* what) {
  if (!in.Get(count, what)) return false;
  if (count > limit) return in.Fail(fmt::format("claims {0} {1}, more than the {2} a replay may hold", count, what, limit));
  return true;
}

// The fields come in the order Write puts them. Times must be finite and not negative, since the
// run's clocks are restored from them.
bool ReadClock(Reader& in, engine::ClockState& clock) {
  if (!in.Get(clock.time, "the clock") || !in.Get(clock.unscaledTime, "the clock") ||
      !in.Get(clock.fixedTime, "the clock") || !in.Get(clock.fixedAccumulator, "the clock") ||
      !in.Get(clock.deltaTime, "the clock") || !in.Get(clock.unscaledDeltaTime, "the clock") ||
      !in.Get(clock.frameCount, "the clock"))
    return false;
  const auto fine = [](double v, double high) { return std::isfinite(v) && v >= 0 && v <= high; };
  // Seconds: 3.2e7 is about 370 days, a little over a year.
  constexpr double kYear = 3.2e7;
  if (!fine(clock.time, kYear) || !fine(clock.unscaledTime, kYear) || !fine(clock.fixedTime, kYear) ||
      !fine(clock.fixedAccumulator, 1) || !fine(clock.deltaTime, 1) || !fine(clock.unscaledDeltaTime, 1))
    return in.Fail("holds a clock out of range");
  return true;
}

// Reads the input changes, whose steps must strictly rise. InputAt searches the list by halves and
// would return wrong inputs from an unsorted one.
bool ReadInputs(Reader& in, DriveReplay& out) {
  std::uint32_t count = 0;
  // MaxFrames is 864000, so at most 13824000 changes pass, which also bounds the reserve below.
  if (!ReadCount(in, count, DriveReplay::MaxFrames * 16, "input changes")) return false;
  out.inputs.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    ReplayInputChange change;
    std::uint8_t flags = 0;
    if (!in.Get(change.step, "an input's step") || !in.Get(change.input.acceleration, "an input") ||
        !in.Get(change.input.brakeReverse, "an input") || !in.Get(change.input.horizontal, "an input") ||
        !in.Get(change.input.abs, "an input") || !in.Get(flags, "an input's buttons"))
      return false;
    const ReplayInput& v = change.input;
    if (!Within(v.acceleration, 0, 1) || !Within(v.brakeReverse, 0, 1) || !Within(v.horizontal, -1, 1) ||
        !Within(v.abs, 0, 1) || flags > kAllFlags)
      return in.Fail(fmt::format("input change {0} holds values out of range", i));
    // An equal step is refused as well: two changes at step 40 would leave the first without
    // effect.
    if (!out.inputs.empty() && change.step <= out.inputs.back().step)
      return in.Fail(fmt::format("input change {0} is not after the one before it", i));
    change.input.handBrake = flags & kHandBrake;
    change.input.boost = flags & kBoost;
    change.input.esp = flags & kEsp;
    change.input.tyreGrip = flags & kTyreGrip;
    out.inputs.push_back(change);
  }
  return true;
}

// Must run after the frames are read, because each change is checked against their number. Frames
// must strictly rise for TimeScaleAt's search.
bool ReadTimeScales(Reader& in, DriveReplay& out) {
  std::uint32_t count = 0;
  if (!ReadCount(in, count, DriveReplay::MaxFrames, "time scale changes")) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    ReplayTimeScale change;
    if (!in.Get(change.frame, "a time scale's frame") || !in.Get(change.scale, "a time scale")) return false;
    if (!Within(change.scale, 0, 100)) return in.Fail(fmt::format("time scale change {0} holds a bad scale", i));
    if (change.frame >= out.frames.size() || (!out.timeScales.empty() && change.frame <= out.timeScales.back().frame))
      return in.Fail(fmt::format("time scale change {0} is out of the recording's order or length", i));
    out.timeScales.push_back(change);
  }
  return true;
}

// Ids must be positive and strictly rising, which also rules out duplicates. Write stores them in
// the order it holds them, so the recorder has to supply them sorted.
bool ReadProfile(Reader& in, ReplayProfile& profile) {
  std::uint8_t noAds = 0;
  std::uint32_t count = 0;
  if (!in.Get(profile.quality, "the profile") || !in.Get(noAds, "the profile") ||
      !ReadCount(in, count, 10000, "completed checkpoints"))
    return false;
  if (profile.quality > std::uint8_t(GraphicsQualityLevel::Ultra) || noAds > 1)
    return in.Fail("holds a profile option out of range");
  profile.haveNoAds = noAds == 1;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int32_t id = 0;
    if (!in.Get(id, "a completed checkpoint")) return false;
    if (id <= 0 || (!profile.completedCheckPoints.empty() && id <= profile.completedCheckPoints.back()))
      return in.Fail(fmt::format("completed checkpoint {0} is not a rising id", i));
    profile.completedCheckPoints.push_back(id);
  }
  return true;
}

// Like the time scales, this needs the frames to be loaded already. Unlike them, several actions
// may share a frame, and their order in the file is kept.
bool ReadActions(Reader& in, DriveReplay& out) {
  std::uint32_t count = 0;
  if (!ReadCount(in, count, 100000, "actions")) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    ReplayAction action;
    std::uint8_t kind = 0;
    if (!in.Get(action.frame, "an action's frame") || !in.Get(kind, "an action's kind") ||
        !in.Get(action.position, "an action's position") || !in.Get(action.rotation, "an action's rotation") ||
        !in.Get(action.raceId, "an action's race"))
      return false;
    // Checked while still a plain byte, before the cast to the enum. A new kind must also raise
    // LastKind, or its recordings are refused here.
    if (kind < std::uint8_t(ReplayAction::Kind::Place) || kind > ReplayAction::LastKind)
      return in.Fail(fmt::format("action {0} is of unknown kind {1}", i, kind));
    const glm::quat& q = action.rotation;
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A rotation must be a unit quaternion to within 0.001: a length of 1.0005 passes, 1.002 does
    // not.
    if (!Finite(action.position) || !std::isfinite(norm) || std::abs(norm - 1) > 1e-3f)
      return in.Fail(fmt::format("action {0} holds a bad position or rotation", i));
    if (action.frame >= out.frames.size() || (!out.actions.empty() && action.frame < out.actions.back().frame))
      return in.Fail(fmt::format("action {0} is out of the recording's order or length", i));
    action.kind = ReplayAction::Kind(kind);
    out.actions.push_back(action);
  }
  return true;
}

// Expects a version that differs from the current one; an equal one would be reported as coming
// from a newer game.
std::string VersionFault(std::uint32_t version) {
  if (version < DriveReplay::Version)
    return fmt::format("was recorded by an older game (replay format {0}, without its pauses and choices); "
                       "this game plays format {1}: record the drive again",
                       version, DriveReplay::Version);
  return fmt::format("is of version {0}, from a newer game; this game plays format {1}", version, DriveReplay::Version);
}

// Each byte is xored in before the multiply, so the same bytes in another order give another hash.
// The unsigned product wraps, which is intended in such a hash.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

}  // namespace

// If the file can't be opened, out stays as it was. Past that point it is cleared first and again
// on a fault, so a caller never sees a half-loaded replay.
bool DriveReplay::Read(const std::string& path, DriveReplay& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = fmt::format("Replay '{0}' can't be opened", path);
    return false;
  }
  const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  out = DriveReplay{};
  Reader in(data);
  char magic[sizeof kMagic] = {};
  std::uint32_t version = 0, frames = 0;
  // The chain stops at the first false, and "check || in.Fail(...)" stores the reason on the way.
  // The magic and version come before the rest because the layout after them depends on the
  // version.
  bool ok = in.Get(magic, "the header") && (std::memcmp(magic, kMagic, sizeof kMagic) == 0 || in.Fail("is not a replay")) &&
            in.Get(version, "the header") && (version == Version || in.Fail(VersionFault(version))) &&
            in.Get(out.seed, "the header") && in.Get(out.carId, "the header") && in.Get(out.upgrades, "the header") &&
            in.Get(out.raceId, "the header") && ReadProfile(in, out.profile) && ReadClock(in, out.clock) &&
            ReadCount(in, frames, MaxFrames, "frames");
  // The ok test comes first so that factors which were never read are not judged.
  for (float f : {out.upgrades.Engine, out.upgrades.Transmission, out.upgrades.Suspension, out.upgrades.Tires})
    if (ok && !Within(f, 0.01f, 100)) ok = in.Fail("holds an upgrade factor out of range");
  // A frame lasts from 0 to 1 second. The list must be complete before the time scales and
  // actions, which are checked against its size.
  for (std::uint32_t i = 0; ok && i < frames; ++i) {
    float seconds = 0;
    ok = in.Get(seconds, "a frame") && (Within(seconds, 0, 1) || in.Fail(fmt::format("frame {0} has a bad length", i)));
    out.frames.push_back(seconds);
  }
  ok = ok && ReadTimeScales(in, out) && ReadInputs(in, out) && ReadActions(in, out);
  std::uint32_t resets = 0;
  ok = ok && ReadCount(in, resets, 100000, "resets");
  for (std::uint32_t i = 0; ok && i < resets; ++i) {
    std::uint32_t step = 0;
    // Steps must strictly rise; the first one has nothing before it to compare with.
    ok = in.Get(step, "a reset") &&
         (out.resets.empty() || step > out.resets.back() || in.Fail(fmt::format("reset {0} is out of order", i)));
    out.resets.push_back(step);
  }
  // Leftover bytes mean the file does not match this layout, even though each field read so far
  // looked valid.
  if (ok && !in.AtEnd()) ok = in.Fail(fmt::format("has {0} bytes past its end", data.size() - in.At()));
  if (!ok) {
    error = fmt::format("Replay '{0}' {1}", path, in.Error());
    out = DriveReplay{};
  }
  return ok;
}

// Builds the whole file in memory before touching the disk. The order and width of the values must
// match Read exactly, since the file holds no field names to recover by.
bool DriveReplay::Write(const std::string& path, std::string& error) const {
  Writer w;
  w.data.append(kMagic, sizeof kMagic);
  w.Put(Version);
  w.Put(seed);
  w.Put(carId);
  // Stored as one raw block and read back the same way, so a change to CarUpgrades changes the
  // file format.
  w.Put(upgrades);
  w.Put(raceId);
  w.Put(profile.quality);
  w.Put(static_cast<std::uint8_t>(profile.haveNoAds ? 1 : 0));
  w.Put(static_cast<std::uint32_t>(profile.completedCheckPoints.size()));
  for (std::int32_t id : profile.completedCheckPoints) w.Put(id);
  w.Put(clock.time);
  w.Put(clock.unscaledTime);
  w.Put(clock.fixedTime);
  w.Put(clock.fixedAccumulator);
  w.Put(clock.deltaTime);
  w.Put(clock.unscaledDeltaTime);
  w.Put(clock.frameCount);
  w.Put(static_cast<std::uint32_t>(frames.size()));
  for (float f : frames) w.Put(f);
  w.Put(static_cast<std::uint32_t>(timeScales.size()));
  for (const ReplayTimeScale& t : timeScales) {
    w.Put(t.frame);
    w.Put(t.scale);
  }
  w.Put(static_cast<std::uint32_t>(inputs.size()));
  for (const ReplayInputChange& c : inputs) {
    w.Put(c.step);
    w.Put(c.input.acceleration);
    w.Put(c.input.brakeReverse);
    w.Put(c.input.horizontal);
    w.Put(c.input.abs);
    // Packs the four switches into one byte: hand brake and ESP on, the others off, gives 1 + 4 =
    // 5.
    w.Put(static_cast<std::uint8_t>((c.input.handBrake ? kHandBrake : 0) | (c.input.boost ? kBoost : 0) |
                                    (c.input.esp ? kEsp : 0) | (c.input.tyreGrip ? kTyreGrip : 0)));
  }
  // A choice after the last frame has no frame to come before.
  const auto kept = std::count_if(actions.begin(), actions.end(),
                                  [this](const ReplayAction& a) { return a.frame < frames.size(); });
  // The count must equal what the loop below writes, so both apply the same test. With 100 frames,
  // an action at frame 100 is neither counted nor stored.
  w.Put(static_cast<std::uint32_t>(kept));
  for (const ReplayAction& a : actions) {
    if (a.frame >= frames.size()) continue;
    w.Put(a.frame);
    // The enum is one byte wide, as Read expects.
    w.Put(a.kind);
    w.Put(a.position);
    w.Put(a.rotation);
    w.Put(a.raceId);
  }
  w.Put(static_cast<std::uint32_t>(resets.size()));
  for (std::uint32_t step : resets) w.Put(step);
  const std::filesystem::path target(path);
  // A bare file name has no parent path, and then no folder is made.
  if (target.has_parent_path() && !engine::PrivateFiles::CreateFolders(target.parent_path().string())) {
    error = fmt::format("Replay folder '{0}' can't be made", target.parent_path().string());
    return false;
  }
  // Written beside and moved over, so a crash never leaves half a replay under the name.
  const std::string temporary = path + ".part";
  {
    // The inner block closes the file before the rename, which some platforms refuse for an open
    // file. Opening with trunc drops what an earlier attempt may have left.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(w.data.data(), static_cast<std::streamsize>(w.data.size()));
    if (!file) {
      error = fmt::format("Replay '{0}' can't be written", temporary);
      return false;
    }
  }
  std::error_code ec;
  // Replaces an existing replay of that name. The error_code form reports failure through ec and
  // doesn't throw.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    error = fmt::format("Replay '{0}' can't be written: {1}", path, ec.message());
    return false;
  }
  return true;
}

// Finds the first change after step and goes one back. With changes at steps 0, 10 and 25, step 12
// lands on 25 and returns the input of step 10. Before the first change the default input applies,
// with tyre grip on.
ReplayInput DriveReplay::InputAt(std::uint32_t step) const {
  auto after = std::upper_bound(inputs.begin(), inputs.end(), step,
                                [](std::uint32_t s, const ReplayInputChange& c) { return s < c.step; });
  return after == inputs.begin() ? ReplayInput{} : std::prev(after)->input;
}

// The same search as InputAt, over frames: a change counts from its own frame on, and the scale is
// 1 before the first.
float DriveReplay::TimeScaleAt(std::uint32_t frame) const {
  auto after = std::upper_bound(timeScales.begin(), timeScales.end(), frame,
                                [](std::uint32_t f, const ReplayTimeScale& t) { return f < t.frame; });
  return after == timeScales.begin() ? 1.0f : std::prev(after)->scale;
}

// The map is walked by rising id, so the order in which cars were added doesn't matter. Null cars
// are skipped. The raw bytes of the floats are mixed, so even a difference in the last bit changes
// the hash.
std::uint64_t DriveReplay::StateHash(const std::map<int, CarController*>& cars) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const auto& [id, car] : cars) {
    if (!car) continue;
    const glm::vec3 p = car->GetTransform().Position();
    const glm::quat r = car->GetTransform().Rotation();
    Mix(hash, &id, sizeof id);
    Mix(hash, &p, sizeof p);
    Mix(hash, &r, sizeof r);
  }
  return hash;
}

}  // namespace game
