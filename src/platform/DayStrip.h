// A picture of a report's day: for each of the 24 hours, how many of the rows
// a view shows fall into each series (for a reconcile: logged ok, missed,
// wrong day, non-log, other discrepancies), and where the hour's first row
// stands in the view. The reports' cores count; the windows only paint.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tolvane {

inline constexpr int kDayStripHours = 24;

struct DayStrip {
  // The series, bottom of each column's stack first.
  std::vector<std::string> Series;
  // Counts[hour][series].
  std::array<std::vector<int>, kDayStripHours> Counts;
  // The view position of the hour's first row; -1 when the hour has none.
  std::array<int, kDayStripHours> FirstShown;

  DayStrip();
  explicit DayStrip(std::vector<std::string> series);

  int HourTotal(int hour) const;
  int SeriesTotal(int series) const;
  int Total() const;
  // The highest hour total (0 for an empty day): the scale of the columns.
  int MaxHourTotal() const;
};

// Counts `positions` view positions: `classify` gives the hour (0..23) and
// the series of the row at a view position, or false for a row the strip
// leaves out (no readable hour).
DayStrip BuildDayStrip(std::vector<std::string> series, int positions,
                       const std::function<bool(int position, int& hour, int& series)>& classify);

// The hover text of an hour: "10:00 - 10:59: 14 rows" and a line
// "  <series>: <count>" for every series the hour has.
std::string DayStripHourText(const DayStrip& strip, int hour);
// A legend entry: the series name and its count over the day ("Missed (5)").
std::string DayStripLegendText(const DayStrip& strip, int series);

}  // namespace tolvane
