// The range runner: days of a range, results delivered in order whatever the
// number of workers, failures, the lookahead bound, progress and cancelling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/DateTime.h"
#include "platform/RangeRunner.h"

namespace tolvane {
namespace {

TEST(RangeRunner, DaysOfARange) {
  struct Case {
    DateTime first;
    DateTime last;
    std::vector<DateTime> days;
  };
  const DateTime feb28 = EncodeDate(2024, 2, 28);
  const std::vector<Case> cases = {
      // Across a leap day and a month end; times of day are dropped.
      {feb28 + 0.75, EncodeDate(2024, 3, 1) + 0.25, {feb28, feb28 + 1, feb28 + 2}},
      {feb28, feb28, {feb28}},
      {feb28 + 1, feb28, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DaysOfRange(c.first, c.last), c.days);
  EXPECT_EQ(DaysOfRange(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)).size(), 366u);
  EXPECT_GE(ProcessorCount(), 1);
  EXPECT_EQ(RangeRunner(0).Workers(), ProcessorCount());
  EXPECT_EQ(RangeRunner(3).Workers(), 3);
}

TEST(RangeRunner, DeliversInOrderWhateverTheWorkers) {
  const std::size_t count = 40;
  for (int workers : {1, 2, 3, 8, 64}) {
    SCOPED_TRACE(workers);
    RangeRunner runner(workers);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> order;
    std::atomic<int> offCaller{0};
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    runner.OnProgress = [&](std::size_t done, std::size_t total) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      progress.emplace_back(done, total);
    };
    const std::size_t delivered = RunInOrder<std::string>(
        runner, count,
        [&](std::size_t i) {
          if (std::this_thread::get_id() != caller) ++offCaller;
          // Early jobs take longest, so later ones finish first.
          std::this_thread::sleep_for(std::chrono::microseconds((count - i) * 50));
          return "day " + std::to_string(i);
        },
        [&](std::size_t i, std::string& result) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          EXPECT_EQ(result, "day " + std::to_string(i));
          order.push_back(i);
        });
    EXPECT_EQ(delivered, count);
    ASSERT_EQ(order.size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(order[i], i);
    // One worker runs everything on the calling thread; more use threads.
    EXPECT_EQ(offCaller.load() == 0, workers == 1);
    ASSERT_FALSE(progress.empty());
    for (std::size_t k = 1; k < progress.size(); ++k) {
      EXPECT_GT(progress[k].first, progress[k - 1].first);
    }
    EXPECT_EQ(progress.back(), std::make_pair(count, count));
  }
  RangeRunner runner(4);
  EXPECT_EQ(runner.Run(0, [](std::size_t) { FAIL(); }, [](std::size_t) { FAIL(); }), 0u);
}

TEST(RangeRunner, AFailureEndsTheRunAtItsTurn) {
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    // A job that fails: the jobs before it are delivered, none after it.
    RangeRunner runner(workers);
    std::vector<std::size_t> delivered;
    EXPECT_THROW(runner.Run(
                     20,
                     [](std::size_t i) {
                       if (i == 5) throw std::runtime_error("job 5");
                     },
                     [&](std::size_t i) { delivered.push_back(i); }),
                 std::runtime_error);
    EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4}));

    // A delivery that fails: nothing more is started than the lookahead allows.
    RangeRunner second(workers);
    second.Lookahead = 3;
    std::atomic<std::size_t> started{0};
    EXPECT_THROW(second.Run(
                     100, [&](std::size_t) { ++started; },
                     [](std::size_t i) {
                       if (i == 2) throw std::runtime_error("output");
                     }),
                 std::runtime_error);
    EXPECT_LE(started.load(), 2u + 3u);
  }
}

TEST(RangeRunner, ASlowJobHoldsBackAtMostTheLookahead) {
  RangeRunner runner(4);
  runner.Lookahead = 5;
  std::atomic<bool> firstRunning{true};
  std::atomic<std::size_t> highestWhileFirstRuns{0};
  runner.Run(
      50,
      [&](std::size_t i) {
        if (i == 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          firstRunning = false;
          return;
        }
        if (firstRunning) {
          std::size_t seen = highestWhileFirstRuns.load();
          while (i > seen && !highestWhileFirstRuns.compare_exchange_weak(seen, i)) {
          }
        }
      },
      [](std::size_t) {});
  // Jobs 0..4 may be under way while job 0 is not yet delivered.
  EXPECT_LE(highestWhileFirstRuns.load(), 4u);
}

TEST(RangeRunner, CancelStopsStartingJobs) {
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    RangeRunner runner(workers);
    runner.Lookahead = 2;
    std::atomic<std::size_t> started{0};
    const std::size_t delivered = runner.Run(
        100, [&](std::size_t) { ++started; },
        [&](std::size_t i) {
          if (i == 3) runner.Cancel();
        });
    EXPECT_EQ(delivered, 4u);
    EXPECT_TRUE(runner.Cancelled());
    EXPECT_LE(started.load(), 4u + 2u);
    // A cancelled runner starts nothing more.
    EXPECT_EQ(runner.Run(5, [](std::size_t) { FAIL(); }, [](std::size_t) { FAIL(); }), 0u);
  }
}

}  // namespace
}  // namespace tolvane
