/*
 * Runs a list of indexed jobs on a pool of worker threads while the calling thread hands each
 * result out in index order. Workers take the next index under lock_, record completion and any
 * exception per job, and signal jobFinished_. The caller waits for job i, reports progress,
 * rethrows or delivers, then advances delivered and signals slotFreed_ so that workers held back
 * by the lookahead window may start more. Cancel sets a flag that both waits check, and a scope
 * guard stops and joins the workers on every way out of Run. With one thread, or none obtainable,
 * jobs run on the caller.
 */
#include "platform/RangeRunner.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace tolvane {

std::vector<DateTime> DaysOfRange(DateTime first, DateTime last) {
  std::vector<DateTime> days;
  const long long from = DateOf(first);
  const long long to = DateOf(last);
  // Returning here keeps a reversed range from reaching reserve with a negative difference turned
  // into a huge size_t.
  if (to < from) return days;
  days.reserve(static_cast<std::size_t>(to - from + 1));
  for (long long d = from; d <= to; ++d) days.push_back(static_cast<DateTime>(d));
  return days;
}

int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask may allow fewer CPUs than the machine has; hardware_concurrency may report
  // 0, hence the final floor of 1.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

RangeRunner::RangeRunner(int workers) : workers_(workers > 0 ? workers : ProcessorCount()) {}

void RangeRunner::Cancel() {
  {
    std::lock_guard<std::mutex> g(lock_);
    cancelled_ = true;
  }
  jobFinished_.notify_all();
  slotFreed_.notify_all();
}

bool RangeRunner::Cancelled() const {
  std::lock_guard<std::mutex> g(lock_);
  return cancelled_;
}

std::size_t RangeRunner::RunOnCaller(std::size_t count,
                                     const std::function<void(std::size_t)>& work,
                                     const std::function<void(std::size_t)>& deliver) {
  std::size_t delivered = 0;
  for (std::size_t i = 0; i < count && !Cancelled(); ++i) {
    work(i);
    if (OnProgress) OnProgress(i + 1, count);
    // A Cancel during work(i) leaves job i undelivered, as the threaded path does with finished
    // jobs.
    if (Cancelled()) break;
    deliver(i);
    ++delivered;
  }
  return delivered;
}

std::size_t RangeRunner::Run(std::size_t count, const std::function<void(std::size_t)>& work,
                             const std::function<void(std::size_t)>& deliver) {
  // Never more threads than jobs: 8 workers and 3 jobs start 3 threads, and 0 or 1 job runs on the
  // caller.
  const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(workers_), count);
  if (threads <= 1) return RunOnCaller(count, work, deliver);
  // With 4 threads the default window is 8: job i starts only while i < delivered + 8.
  const std::size_t lookahead = std::max<std::size_t>(Lookahead > 0 ? Lookahead : 2 * threads, 1);

  // Guarded by lock_.
  std::size_t next = 0;       // the next job to start
  std::size_t delivered = 0;  // jobs delivered; job i starts only below delivered + lookahead
  std::size_t finished = 0;
  bool stop = false;          // the run is over: start nothing more
  std::vector<char> done(count, 0);
  std::vector<std::exception_ptr> failures(count);

  const auto worker = [&] {
    std::unique_lock<std::mutex> g(lock_);
    for (;;) {
      slotFreed_.wait(g, [&] {
        return stop || cancelled_ || next >= count || next < delivered + lookahead;
      });
      if (stop || cancelled_ || next >= count) return;
      const std::size_t i = next++;
      // Unlocked while working so others proceed; the exception is caught because one leaving a
      // thread calls std::terminate.
      g.unlock();
      std::exception_ptr failure;
      try {
        work(i);
      } catch (...) {
        failure = std::current_exception();
      }
      g.lock();
      done[i] = 1;
      failures[i] = failure;
      ++finished;
      jobFinished_.notify_all();
    }
  };

  std::vector<std::thread> pool;
  // However Run ends, the workers stop taking jobs and are waited for.
  struct Joiner {
    RangeRunner& runner;
    bool& stop;
    std::vector<std::thread>& pool;
    // Declared after the locals the workers use, so this runs before they are destroyed; g below
    // is destroyed first, so lock_ is free here.
    ~Joiner() {
      {
        std::lock_guard<std::mutex> g(runner.lock_);
        stop = true;
      }
      runner.slotFreed_.notify_all();
      for (std::thread& t : pool) t.join();
    }
  } joiner{*this, stop, pool};

  pool.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) {
    try {
      pool.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: the ones there are do the work
    }
  }
  // Not even one thread could be created: the whole run falls back to the caller.
  if (pool.empty()) return RunOnCaller(count, work, deliver);

  std::size_t reported = 0;
  std::unique_lock<std::mutex> g(lock_);
  for (std::size_t i = 0; i < count; ++i) {
    for (;;) {
      if (finished != reported) {
        reported = finished;
        if (OnProgress) {
          // The callback runs unlocked; continue rechecks because more jobs may finish meanwhile.
          g.unlock();
          OnProgress(reported, count);
          g.lock();
        }
        continue;
      }
      // Waits for job i itself, even when later jobs are already done.
      if (cancelled_ || done[i]) break;
      jobFinished_.wait(g);
    }
    if (cancelled_) break;
    const std::exception_ptr failure = failures[i];
    g.unlock();
    if (failure) std::rethrow_exception(failure);
    deliver(i);
    g.lock();
    // Moving delivered slides the lookahead window forward.
    delivered = i + 1;
    slotFreed_.notify_all();
  }
  return delivered;
}

}  // namespace tolvane
