/*
 * Collects samples by panel and series, then renders them as SVG text. Add files each point
 * through Find, which creates what is missing; ToSvg makes one pass for the shared time range,
 * then one per panel for its value range, frame, lines and legend, with Drawn thinning the points.
 * Write puts that text into a file. Nothing is cached, so ToSvg can be called again after more
 * points are added.
 */
#include "engine/core/SvgPlot.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Sizes in SVG units. The plot itself is 1000 - 70 - 160 = 770 wide: the left margin holds the
// value labels, the right one the legend.
constexpr double kWidth = 1000, kPanelHeight = 170, kLeft = 70, kRight = 160, kTop = 40, kGap = 30;
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17becf"};

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// Linear search by name, appending on a miss, so panels and series keep the order of first use.
// The reference lasts only until the next insertion, which may move the vectors.
SvgPlot::Series& SvgPlot::Find(std::string_view panel, std::string_view series) {
  auto p = std::find_if(_panels.begin(), _panels.end(), [&](const Panel& x) { return x.name == panel; });
  if (p == _panels.end()) p = _panels.insert(_panels.end(), Panel{std::string(panel), {}});
  auto s = std::find_if(p->series.begin(), p->series.end(), [&](const Series& x) { return x.name == series; });
  if (s == p->series.end()) s = p->series.insert(p->series.end(), Series{std::string(series), {}, {}});
  return *s;
}

void SvgPlot::Add(std::string_view panel, std::string_view series, double time, double value) {
  // Refused before Find runs, so a NaN or infinity creates no empty panel or series, and a stored
  // series has at least one point.
  if (!std::isfinite(time) || !std::isfinite(value)) return;
  Series& s = Find(panel, series);
  s.times.push_back(time);
  s.values.push_back(value);
}

// The points that show: per pixel column the lowest and the highest, in order (and
// the series' ends), so minutes of samples make a small file that looks the same.
template <class X, class Y>
std::vector<std::size_t> SvgPlot::Drawn(const Series& s, const X& x, const Y& y) {
  std::vector<std::size_t> kept;
  for (std::size_t begin = 0; begin < s.times.size();) {
    const double column = std::floor(x(s.times[begin]));
    std::size_t end = begin + 1, low = begin, high = begin;
    // Groups neighbouring samples whose x falls in the same whole pixel, such as 70.2 and 70.9 in
    // column 70.
    for (; end < s.times.size() && std::floor(x(s.times[end])) == column; ++end) {
      // SVG's y grows downwards, so the larger y belongs to the smaller value.
      if (y(s.values[end]) > y(s.values[low])) low = end;
      if (y(s.values[end]) < y(s.values[high])) high = end;
    }
    const bool ends = begin == 0 || end == s.times.size();
    std::size_t picks[] = {ends ? begin : low, std::min(low, high), std::max(low, high), ends ? end - 1 : high};
    for (const std::size_t k : picks)
      if (kept.empty() || kept.back() < k) kept.push_back(k);
    begin = end;
  }
  return kept;
}

std::string SvgPlot::ToSvg(std::string_view title) const {
  double t0 = std::numeric_limits<double>::max(), t1 = std::numeric_limits<double>::lowest();
  for (const Panel& p : _panels)
    for (const Series& s : p.series)
      for (const double t : s.times) t0 = std::min(t0, t), t1 = std::max(t1, t);
  // With no samples t0 is still above t1; a span of 0 to 1 keeps the division in x meaningful.
  if (t1 <= t0) t0 = 0, t1 = 1;
  const double plotWidth = kWidth - kLeft - kRight;
  // Each panel takes 170 + 30, so two panels give 40 + 400 + 20 = 460. The last 20 and the gap
  // above it leave room for the time labels.
  const double height = kTop + _panels.size() * (kPanelHeight + kGap) + 20;
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" font-family=\"sans-serif\" "
      "font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{:.0f}\" y=\"24\" font-size=\"16\">{}</text>\n",
      kWidth, height, kLeft, Escaped(title));
  double top = kTop;
  for (const Panel& p : _panels) {
    double v0 = std::numeric_limits<double>::max(), v1 = std::numeric_limits<double>::lowest();
    for (const Series& s : p.series)
      for (const double v : s.values) v0 = std::min(v0, v), v1 = std::max(v1, v);
    // A flat line would divide by zero in y. Widening by one each way puts a constant 5 in a range
    // of 4 to 6, halfway up the panel.
    if (v1 - v0 < 1e-9) v0 -= 1, v1 += 1;
    const auto x = [&](double t) { return kLeft + (t - t0) / (t1 - t0) * plotWidth; };
    // Flips the axis: v0 lands on the panel's bottom edge and v1 on its top edge. It reads top by
    // reference, so it must be used before top moves on.
    const auto y = [&](double v) { return top + kPanelHeight - (v - v0) / (v1 - v0) * kPanelHeight; };
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" stroke=\"#999\"/>\n"
        "<text x=\"{:.1f}\" y=\"{:.1f}\" font-weight=\"bold\">{}</text>\n"
        "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{:.4g}</text>\n"
        "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{:.4g}</text>\n",
        kLeft, top, plotWidth, kPanelHeight, kLeft, top - 6, Escaped(p.name), kLeft - 6, top + 10, v1, kLeft - 6,
        top + kPanelHeight, v0);
    // The zero line is drawn only when zero lies strictly inside the range; at a limit it would
    // coincide with the frame.
    if (v0 < 0 && v1 > 0)
      svg += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#ddd\"/>\n", kLeft,
                         y(0), kLeft + plotWidth, y(0));
    for (std::size_t i = 0; i < p.series.size(); ++i) {
      const Series& s = p.series[i];
      // Colours repeat after eight series, so the ninth looks like the first.
      const char* colour = kColours[i % std::size(kColours)];
      svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.2\" points=\"", colour);
      bool first = true;
      for (const std::size_t k : Drawn(s, x, y)) {
        svg += fmt::format("{}{:.0f},{:.0f}", first ? "" : " ", x(s.times[k]), y(s.values[k]));
        first = false;
      }
      svg += fmt::format("\"/>\n<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\">{}</text>\n", kLeft + plotWidth + 8,
                         top + 14 + 15.0 * static_cast<double>(i), colour, Escaped(s.name));
    }
    top += kPanelHeight + kGap;
  }
  // The loop has already stepped past the last panel, so taking kGap off gives that panel's bottom
  // edge; the labels sit 14 below it.
  svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{:.4g} s</text><text x=\"{:.1f}\" y=\"{:.1f}\" "
                     "text-anchor=\"end\">{:.4g} s</text>\n</svg>\n",
                     kLeft, top - kGap + 14, t0, kLeft + plotWidth, top - kGap + 14, t1);
  return svg;
}

bool SvgPlot::Write(const std::string& path, std::string_view title) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // A failed open skips the rendering and leaves the stream failed, so the one test below covers
  // opening and writing alike.
  if (out) out << ToSvg(title);
  if (!out) {
    log::Error("[SvgPlot::Write] Cannot write '{0}'", path);
    return false;
  }
  return true;
}

}  // namespace engine
