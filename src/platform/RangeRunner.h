// Batch runs over ranges of days (and stations): a list of jobs worked on by
// a pool of threads, each job's result handed back on the calling thread in
// the order of the list, and a count of the jobs done for a progress
// display. The reports of such a run come out the same whatever the number
// of threads. Validation, reconcile and the multi-day audit report share it;
// it knows nothing of their files.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/DateTime.h"

namespace tolvane {

// The days from `first` to `last` (their midnights), both included, in
// ascending order; empty when `last` is before `first`.
std::vector<DateTime> DaysOfRange(DateTime first, DateTime last);

// The processors this process may run on; at least 1.
int ProcessorCount();

class RangeRunner {
 public:
  // `workers` below 1 means ProcessorCount().
  explicit RangeRunner(int workers = 0);
  RangeRunner(const RangeRunner&) = delete;
  RangeRunner& operator=(const RangeRunner&) = delete;

  int Workers() const { return workers_; }

  // At most this many finished results wait for their turn to be delivered,
  // which bounds the memory a run holds when an early job is slow; 0 means
  // twice the workers.
  std::size_t Lookahead = 0;

  // Called on the calling thread whenever the count of finished jobs has
  // grown: (jobs done, jobs in the run).
  std::function<void(std::size_t done, std::size_t total)> OnProgress;

  // Runs work(i) for every i in [0, count) on up to Workers() threads (one
  // worker: on the calling thread, no thread is started), and deliver(i) on
  // the calling thread in ascending order of i, each after work(i) finished.
  // An exception out of work(i) comes out of Run when job i's turn to be
  // delivered comes; one out of deliver ends Run at once. Either way the
  // jobs still running are waited for and no further one is started.
  // Returns the number of jobs delivered: `count`, or fewer after Cancel().
  std::size_t Run(std::size_t count, const std::function<void(std::size_t)>& work,
                  const std::function<void(std::size_t)>& deliver);

  // From any thread: jobs not yet started are not started; Run returns once
  // the running ones have finished, without delivering them.
  void Cancel();
  bool Cancelled() const;

 private:
  std::size_t RunOnCaller(std::size_t count, const std::function<void(std::size_t)>& work,
                          const std::function<void(std::size_t)>& deliver);

  int workers_;
  mutable std::mutex lock_;
  std::condition_variable jobFinished_;  // wakes the calling thread
  std::condition_variable slotFreed_;    // wakes workers held back by the lookahead
  bool cancelled_ = false;
};

// Run() with a result of type R per job: work(i) makes job i's result and
// deliver(i, result) takes it, in order, on the calling thread. A result is
// released as soon as it has been delivered.
template <class R>
std::size_t RunInOrder(RangeRunner& runner, std::size_t count,
                       const std::function<R(std::size_t)>& work,
                       const std::function<void(std::size_t, R&)>& deliver) {
  std::vector<std::optional<R>> results(count);
  return runner.Run(
      count, [&](std::size_t i) { results[i].emplace(work(i)); },
      [&](std::size_t i) {
        deliver(i, *results[i]);
        results[i].reset();
      });
}

}  // namespace tolvane
