/*
 * Runs each unit converter over one input in both unit systems and checks the number together with
 * the key of its label.
 */
#include "game/data/UnitsConverters.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game::UnitsConverters;
using game::UnitsSystem;

TEST(UnitsConvertersTest, MetricAndImperialWithTheirLabels) {
  struct Case {
    // Printed with a failure, since a std::function cannot tell which converter it holds.
    const char* call;
    std::function<game::UnitValue(UnitsSystem, float)> convert;
    float input;
    float metric;
    std::string metricKey;
    float imperial;
    std::string imperialKey;
  };
  // 1609.344 m is one mile, so that row expects 1.609344 km and 1 mi. In the third row 10 m/s
  // times 3.6 gives 36 km/h.
  const std::vector<Case> cases{
      {"MToM", UnitsConverters::MToM, 100, 100, "ui.m", 109.361f, "ui.yd"},
      {"MToKm", UnitsConverters::MToKm, 1609.344f, 1.609344f, "ui.km", 1.0f, "ui.mi"},
      {"MpsToKph", UnitsConverters::MpsToKph, 10, 36, "ui.kph", 22.3694f, "ui.mph"},
      {"KphToKph", UnitsConverters::KphToKph, 100, 100, "ui.kph", 62.1371f, "ui.mph"},
  };
  for (const Case& c : cases) {
    const game::UnitValue metric = c.convert(UnitsSystem::Metric, c.input);
    // The tolerance is relative, one part in ten thousand: a result of 100 may be off by 0.01.
    EXPECT_NEAR(metric.Value, c.metric, 1e-4f * c.metric) << c.call;
    EXPECT_EQ(metric.LabelKey, c.metricKey) << c.call;
    const game::UnitValue imperial = c.convert(UnitsSystem::Imperial, c.input);
    EXPECT_NEAR(imperial.Value, c.imperial, 1e-4f * c.imperial) << c.call;
    EXPECT_EQ(imperial.LabelKey, c.imperialKey) << c.call;
  }
}

}  // namespace
