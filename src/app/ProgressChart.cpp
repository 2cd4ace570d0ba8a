/*
 * Draws autoplay samples as one SVG text, built up from string pieces. A first pass over the
 * samples finds the largest minute, level and power, which fix the scales; the grid, labels and
 * both curves then go through the same mapping functions, so they line up. Later pieces paint over
 * earlier ones, so the curves lie on top of the grid.
 */
#include "app/ProgressChart.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace app {

namespace {

constexpr double kWidth = 960, kHeight = 540;
constexpr double kLeft = 70, kRight = 80, kTop = 50, kBottom = 60;

// A round axis top at or above `value`: 1, 2 or 5 times a power of ten.
double niceTop(double value) {
  if (value <= 0) return 1;
  // The power of ten at or below the value: 37 gives 10, then 10 and 20 are too small and 50 is
  // returned.
  const double power = std::pow(10, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * power >= value) return step * power;
  }
  return 10 * power;
}

}  // namespace

std::string ProgressChart::svg(const std::vector<AutoPlayer::Sample>& samples) {
  // Starting from 1 keeps the divisions below from dividing by zero when there are no samples or
  // all values are zero.
  double lastMinute = 1, topLevel = 1, topPower = 1;
  for (const auto& sample : samples) {
    lastMinute = std::max(lastMinute, sample.minutes);
    topLevel = std::max(topLevel, static_cast<double>(sample.level));
    topPower = std::max(topPower, static_cast<double>(sample.combatPower));
  }
  topLevel = niceTop(topLevel);
  topPower = niceTop(topPower);
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  const auto x = [&](double minute) { return kLeft + minute / lastMinute * plotW; };
  // SVG's y grows downwards, so values are subtracted from the bottom edge: level 0 lands at 480,
  // topLevel at 50.
  const auto yLevel = [&](double level) { return kTop + plotH - level / topLevel * plotH; };
  const auto yPower = [&](double power) { return kTop + plotH - power / topPower * plotH; };

  std::string out = fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{1}' viewBox='0 0 {0} {1}' "
      "font-family='sans-serif' font-size='14'>\n"
      "<rect width='{0}' height='{1}' fill='#ffffff'/>\n"
      "<text x='{2}' y='28' font-size='18'>Autoplay: level and combat power over time</text>\n",
      kWidth, kHeight, kLeft);
  // Grid and axes: five steps on each axis, hours on the time axis.
  for (int i = 0; i <= 5; ++i) {
    const double y = kTop + plotH - i * plotH / 5;
    out += fmt::format("<line x1='{}' y1='{:.1f}' x2='{}' y2='{:.1f}' stroke='#dddddd'/>\n", kLeft,
                       y, kLeft + plotW, y);
    out += fmt::format("<text x='{}' y='{:.1f}' text-anchor='end' fill='#1f5fbf'>{:g}</text>\n",
                       kLeft - 8, y + 5, topLevel * i / 5);
    out += fmt::format("<text x='{}' y='{:.1f}' fill='#c0392b'>{:g}</text>\n", kLeft + plotW + 8,
                       y + 5, topPower * i / 5);
  }
  // Wider ticks for longer runs: 45 minutes are marked every 10, 300 every 30, 400 every 60.
  const double hourStep = lastMinute > 6 * 60 ? 60 : (lastMinute > 60 ? 30 : 10);
  for (double minute = 0; minute <= lastMinute + 1e-9; minute += hourStep) {
    out += fmt::format(
        "<line x1='{0:.1f}' y1='{1}' x2='{0:.1f}' y2='{2}' stroke='#888888'/>\n"
        "<text x='{0:.1f}' y='{3}' text-anchor='middle'>{4:g} min</text>\n",
        x(minute), kTop + plotH, kTop + plotH + 6, kTop + plotH + 24, minute);
  }
  out += fmt::format("<rect x='{}' y='{}' width='{}' height='{}' fill='none' stroke='#444444'/>\n",
                     kLeft, kTop, plotW, plotH);
  // The parameters are auto because yLevel and yPower, like the two field pickers, are lambdas of
  // different types.
  const auto line = [&](auto y, auto value, const char* colour) {
    std::string points;
    for (const auto& sample : samples)
      points += fmt::format("{:.1f},{:.1f} ", x(sample.minutes), y(value(sample)));
    return fmt::format("<polyline fill='none' stroke='{}' stroke-width='2' points='{}'/>\n", colour,
                       points);
  };
  out += line(
      yLevel, [](const AutoPlayer::Sample& s) { return double(s.level); }, "#1f5fbf");
  out += line(
      yPower, [](const AutoPlayer::Sample& s) { return double(s.combatPower); }, "#c0392b");
  out += fmt::format(
      "<text x='{}' y='{}' fill='#1f5fbf'>level (left)</text>\n"
      "<text x='{}' y='{}' fill='#c0392b'>combat power (right)</text>\n"
      "<text x='{}' y='{}' text-anchor='middle'>simulated time</text>\n",
      kLeft + 10, kTop + 20, kLeft + 130, kTop + 20, kLeft + plotW / 2, kHeight - 12);
  out += "</svg>\n";
  return out;
}

}  // namespace app
