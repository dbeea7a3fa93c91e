#pragma once
// Line charts of values against time, written as one SVG file: a stack of
// panels sharing the time axis, each with its own value range and a legend.
// Made for telemetry (speed, rpm, slips, loads) so a tuning change shows at a
// glance in any browser; no library is needed to read or write it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SvgPlot {
 public:
  // Adds a point to `series` in `panel` (both made on first use, in that order).
  void Add(std::string_view panel, std::string_view series, double time, double value);
  int PanelCount() const { return static_cast<int>(_panels.size()); }
  // False (logged, naming the file) when it cannot be written.
  bool Write(const std::string& path, std::string_view title) const;
  std::string ToSvg(std::string_view title) const;

 private:
  struct Series {
    std::string name;
    std::vector<double> times, values;
  };
  struct Panel {
    std::string name;
    std::vector<Series> series;
  };
  Series& Find(std::string_view panel, std::string_view series);
  template <class X, class Y>
  static std::vector<std::size_t> Drawn(const Series& s, const X& x, const Y& y);

  std::vector<Panel> _panels;
};

}  // namespace engine
