// The driving scenarios through the real executable: the same run prints the same telemetry.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace vehicle_test {
namespace {

// Returns only what the game writes to stdout, since stderr is discarded. The exit status is not
// passed on, so a run that cannot start yields empty or short text.
std::string RunScenario(const std::string& args) {
  const std::string command = "STREETLINE_HOME=" + std::string(::testing::TempDir()) +
                              "/streetline-scenario ALSOFT_DRIVERS=null " STREETLINE_EXE " --headless " + args +
                              " --log-level error 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

TEST(VehicleScenarioTest, TwoRunsPrintIdenticalTelemetry) {
  const std::string first = RunScenario("--scenario drift --car 3");
  // Two failed runs would both print nothing and compare equal, so the first must show its summary
  // before the second starts.
  ASSERT_NE(first.find("{\"summary\":\"drift\",\"car\":3,"), std::string::npos) << first;
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 10);
  EXPECT_EQ(RunScenario("--scenario drift --car 3"), first);
}

}  // namespace
}  // namespace vehicle_test
