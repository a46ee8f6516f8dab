#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audit/SwitcherLamps.h"

namespace tolvane {
namespace {

TEST(SwitcherLamps, DecodesClickedRows) {
  struct Case {
    const char* action;
    const char* agency;
    bool shown;
    int row;
    const char* bits;
  };
  const Case cases[] = {
      // Type '4', row '2', byte A5: lamps 1, 3, 6 and 8 of Row C.
      {"PcToSw", "X42XA5", true, 2, "10100101"},
      {"pctosw", "X42XA5", true, 2, "10100101"},
      {"SWTOPC", "XF0X0FFF", true, 0, "00001111"},
      {"SwToPc", "Xf31a5-99", true, 3, "10100101"},  // lower-case hex digits
      {"SwToPc", "X41X00", true, 1, "00000000"},
      // Other actions, short messages and other message types change nothing.
      {"PlayCart", "X42XA5", false, 0, ""},
      {"PcToSwX", "X42XA5", false, 0, ""},
      {"PcToSw", "X42XA", false, 0, ""},
      {"PcToSw", "", false, 0, ""},
      {"PcToSw", "X12XA5", false, 0, ""},
      {"PcToSw", "X92XA5", false, 0, ""},
      // A bus the window has no row for, or a byte that is not hexadecimal.
      {"PcToSw", "X44XA5", false, 0, ""},
      {"PcToSw", "X4AXA5", false, 0, ""},
      {"PcToSw", "X42XG5", false, 0, ""},
      {"PcToSw", "X42X 5", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " / " + c.agency);
    const std::optional<SwLampRow> lamps = SwLampsFromRow(c.action, c.agency);
    ASSERT_EQ(lamps.has_value(), c.shown);
    if (c.shown) {
      EXPECT_EQ(lamps->Row, c.row);
      EXPECT_EQ(lamps->Bits, c.bits);
    }
  }
}

TEST(SwitcherLamps, WindowStateShowsOneRowAndResets) {
  SwitcherLamps state;
  EXPECT_EQ(state.GroupCaption(), " Switcher Input Channel Status ");
  EXPECT_EQ(state.MarkedRow(), -1);

  const auto lamps = SwLampsFromRow("PcToSw", "X42XA5");
  ASSERT_TRUE(lamps.has_value());
  ASSERT_TRUE(state.SwStsShowRow(lamps->Row, lamps->Bits));
  EXPECT_EQ(state.GroupCaption(), " Switcher Input Channel Status [3] ");
  EXPECT_EQ(state.MarkedRow(), 2);
  for (int row = 0; row < kSwStsRows; ++row) {
    for (int lamp = 0; lamp < kSwStsLamps; ++lamp) {
      // Lamps are numbered 1..8 on screen: 1, 3, 6 and 8 are on in Row C.
      const bool on = row == 2 && (lamp == 0 || lamp == 2 || lamp == 5 || lamp == 7);
      EXPECT_EQ(state.Lamp(row, lamp), on) << "row " << row << " lamp " << lamp + 1;
    }
  }

  // Another row keeps what the first showed; only the caption and mark move.
  ASSERT_TRUE(state.SwStsShowRow(0, "11000000"));
  EXPECT_TRUE(state.Lamp(2, 0));
  EXPECT_TRUE(state.Lamp(0, 1));
  EXPECT_EQ(state.MarkedRow(), 0);
  EXPECT_EQ(state.GroupCaption(), " Switcher Input Channel Status [1] ");

  EXPECT_FALSE(state.SwStsShowRow(4, "11111111"));
  EXPECT_FALSE(state.SwStsShowRow(-1, "11111111"));
  EXPECT_EQ(state.MarkedRow(), 0);

  // Loading another audit file resets: every lamp off.
  state.SwStsReset();
  EXPECT_EQ(state.GroupCaption(), " Switcher Input Channel Status ");
  EXPECT_EQ(state.MarkedRow(), -1);
  for (int row = 0; row < kSwStsRows; ++row)
    for (int lamp = 0; lamp < kSwStsLamps; ++lamp) EXPECT_FALSE(state.Lamp(row, lamp));
}

}  // namespace
}  // namespace tolvane
