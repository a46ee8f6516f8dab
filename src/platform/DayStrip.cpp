/*
 * Counts the rows of a view into hour-by-series cells and turns those counts into hover and legend
 * texts. BuildDayStrip sizes the strip to its series, walks the view positions in order and asks
 * the callback for each row's hour and series. The totals and texts only read Counts and Series.
 */
#include "platform/DayStrip.h"

#include <algorithm>

#include "platform/Text.h"

namespace tolvane {

// Counts stays empty in a default strip, so every total is 0.
DayStrip::DayStrip() { FirstShown.fill(-1); }

DayStrip::DayStrip(std::vector<std::string> series) : Series(std::move(series)) {
  FirstShown.fill(-1);
  // Each hour gets one zeroed count per series, so Counts[hour][series] is valid for any series
  // index.
  for (std::vector<int>& hour : Counts) hour.assign(Series.size(), 0);
}

int DayStrip::HourTotal(int hour) const {
  if (hour < 0 || hour >= kDayStripHours) return 0;
  int total = 0;
  for (int n : Counts[static_cast<std::size_t>(hour)]) total += n;
  return total;
}

int DayStrip::SeriesTotal(int series) const {
  int total = 0;
  for (const std::vector<int>& hour : Counts) {
    // The bounds check keeps a strip with empty hour vectors at 0 instead of indexing past them.
    if (series >= 0 && series < static_cast<int>(hour.size())) {
      total += hour[static_cast<std::size_t>(series)];
    }
  }
  return total;
}

int DayStrip::Total() const {
  int total = 0;
  for (int h = 0; h < kDayStripHours; ++h) total += HourTotal(h);
  return total;
}

int DayStrip::MaxHourTotal() const {
  int most = 0;
  for (int h = 0; h < kDayStripHours; ++h) most = std::max(most, HourTotal(h));
  return most;
}

DayStrip BuildDayStrip(std::vector<std::string> series, int positions,
                       const std::function<bool(int position, int& hour, int& series)>& classify) {
  DayStrip strip(std::move(series));
  const int count = static_cast<int>(strip.Series.size());
  for (int pos = 0; pos < positions; ++pos) {
    int hour = -1;
    int s = -1;
    if (!classify(pos, hour, s)) continue;
    // A row whose hour or series is out of range is left out, just like a row the callback
    // rejects.
    if (hour < 0 || hour >= kDayStripHours || s < 0 || s >= count) continue;
    ++strip.Counts[static_cast<std::size_t>(hour)][static_cast<std::size_t>(s)];
    int& first = strip.FirstShown[static_cast<std::size_t>(hour)];
    // Positions only increase, so the first row counted for an hour keeps its position.
    if (first < 0) first = pos;
  }
  return strip;
}

std::string DayStripHourText(const DayStrip& strip, int hour) {
  if (hour < 0 || hour >= kDayStripHours) return {};
  const int total = strip.HourTotal(hour);
  // A count of 1 reads "row"; any other count, 0 included, reads "rows".
  std::string text = StrFormat("%02d:00 - %02d:59: ", hour, hour) + FormatThousands(total) +
                     (total == 1 ? " row" : " rows");
  const std::vector<int>& counts = strip.Counts[static_cast<std::size_t>(hour)];
  for (std::size_t s = 0; s < strip.Series.size() && s < counts.size(); ++s) {
    // A series with no rows in the hour gets no line.
    if (counts[s] > 0) text += "\n  " + strip.Series[s] + ": " + FormatThousands(counts[s]);
  }
  return text;
}

std::string DayStripLegendText(const DayStrip& strip, int series) {
  if (series < 0 || series >= static_cast<int>(strip.Series.size())) return {};
  return strip.Series[static_cast<std::size_t>(series)] + " (" +
         FormatThousands(strip.SeriesTotal(series)) + ")";
}

}  // namespace tolvane
