#include "engine/core/SvgPlot.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace engine {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SvgPlotTest, PanelsSeriesAndPointsLandInTheFile) {
  SvgPlot plot;
  for (int i = 0; i <= 10; ++i) {
    plot.Add("speed", "kph", i * 0.1, i * 10.0);
    plot.Add("slips", "front <left>", i * 0.1, 0.1 * i);
    plot.Add("slips", "rear", i * 0.1, -0.1 * i);
  }
  plot.Add("speed", "kph", 2.0, std::nan(""));  // dropped, not drawn
  EXPECT_EQ(plot.PanelCount(), 2);
  const std::string path = ::testing::TempDir() + "/plot.svg";
  ASSERT_TRUE(plot.Write(path, "car 1 & friends"));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_EQ(Count(svg, "<polyline"), 3);
  EXPECT_NE(svg.find("front &lt;left&gt;"), std::string::npos);
  EXPECT_NE(svg.find("car 1 &amp; friends"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  // 11 points per line: 10 separators inside each points list.
  const std::size_t first = svg.find("points=\"");
  const std::string points = svg.substr(first + 8, svg.find('"', first + 8) - first - 8);
  EXPECT_EQ(std::count(points.begin(), points.end(), ' '), 10);
}

TEST(SvgPlotTest, UnwritablePathFailsWithoutThrowing) {
  SvgPlot plot;
  plot.Add("a", "b", 0, 1);
  EXPECT_FALSE(plot.Write("/nonexistent-folder/plot.svg", "x"));
}

}  // namespace
}  // namespace engine

namespace {

// Minutes of samples: a point per pixel column or so, and a short spike still drawn.
TEST(SvgPlotTest, LongRunsAreThinnedToThePixelsAndKeepTheirPeaks) {
  engine::SvgPlot plot;
  for (int i = 0; i < 30000; ++i) plot.Add("load", "wheel", i * 0.002, i == 17001 ? 50.0 : 1.0 + 0.001 * (i % 7));
  const std::string svg = plot.ToSvg("long");
  const std::size_t first = svg.find("points=\"");
  const std::string points = svg.substr(first + 8, svg.find('"', first + 8) - first - 8);
  EXPECT_LT(std::count(points.begin(), points.end(), ' '), 2 * 800);
  EXPECT_GT(std::count(points.begin(), points.end(), ' '), 700);
  // The spike is the panel's top: some point sits on its upper edge (y = 40).
  EXPECT_NE((" " + points + " ").find(",40 "), std::string::npos);
}

}  // namespace
