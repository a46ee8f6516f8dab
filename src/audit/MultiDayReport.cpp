#include "audit/MultiDayReport.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audit/ReportFiles.h"
#include "diagnostics/DiagnosticLog.h"
#include "files/StationFiles.h"
#include "files/AuditFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/TimeZones.h"

namespace tolvane {

std::string MultiDayTitle(const std::string& stationName, DateTime begin, DateTime end) {
  return stationName + " - " + FormatDateTime("mmm d, yyyy", begin) + " thru " +
         FormatDateTime("mmm d, yyyy", end);
}

namespace {

constexpr std::size_t kAuditWindowRecords = 8192;
// Days whose files are read at once (the report's own thread takes them in order).
constexpr int kLoadThreads = 2;

// One day of the range as the loop planned it.
struct PlannedDay {
  DateTime Day = 0;
  DayZoneRule Rule;
  std::string Path;
  bool Exists = false;
  long long Bytes = 0;      // the file's size when it exists
  bool ZoneFailed = false;  // no zone rules for the day's year: the loop ends here
  int Percent = 0;
};

// The generation loop in steps, so that days can be read ahead on other
// threads while their outcomes are taken in day order: Plan gives the days
// (zone rules and path); Begin, taking them in order, asks for a cancel,
// ends at a day without zone rules and counts the day; the rest writes the
// diagnostic entries, progress and result of the report.
class MultiDayLoop {
 public:
  MultiDayLoop(const MultiDayRequest& request, MultiDayResult& result, std::string& msg)
      : request_(request), result_(result), msg_(msg), name_(request.WindowName) {
    result_ = MultiDayResult{};
    msg_.clear();
    first_ = DateOf(request.BeginDate);
    last_ = DateOf(request.EndDate);
    next_ = first_;
    zoneSource_ = request.ZoneInfo
                      ? request.ZoneInfo
                      : ZoneInfoSource([](const std::string& key, TIME_ZONE_INFORMATION& info,
                                          int year) { return GetTimeZoneInfo(key, info, year); });
    fill_ = request.Fill;
    fill_.WindowName = name_;
    fill_.StationName = request.StationName;
  }

  // False with the message when the range is empty.
  bool Start() {
    if (last_ < first_) {
      msg_ = "The end date must be greater than the start date.";
      ok_ = false;
      return false;
    }
    result_.DayCount = static_cast<int>(last_ - first_ + 1);
    // Each day's file and its size, found once (a name's letter case may
    // take a look at the folder).
    for (long long d = first_; d <= last_; ++d) {
      paths_.push_back(
          AdtFileName(request_.LogFolder, request_.StationNumber, static_cast<DateTime>(d)));
      bytes_.push_back(FileSizeOf(paths_.back()));  // -1: no such file
    }
    return true;
  }

  // The size of day `d`'s audit file; 0 when it has none.
  long long DayBytes(long long d) const {
    return std::max(bytes_[static_cast<std::size_t>(d - first_)], 0LL);
  }

  long long First() const { return first_; }
  long long Last() const { return last_; }
  bool Ok() const { return ok_; }

  // The next day; false after the range and after a day without zone rules.
  bool Plan(PlannedDay& day) {
    if (planEnded_ || next_ > last_) return false;
    day.Day = static_cast<DateTime>(next_++);
    const int year = DecodeDateTime(day.Day).Year;
    if (year != zoneYear_) {
      if (!zoneSource_(request_.ZoneKey, zone_, year)) {
        day.ZoneFailed = true;
        planEnded_ = true;
        return true;
      }
      zoneYear_ = year;
    }
    day.Rule = BuildDayZoneRule(zone_, day.Day);
    day.Rule.ObserveDaylight = request_.ObserveDaylight ? 1 : 0;
    const auto i = static_cast<std::size_t>(DateOf(day.Day) - first_);
    day.Path = paths_[i];
    day.Bytes = bytes_[i];
    day.Exists = day.Bytes >= 0;
    return true;
  }

  // Takes the next day in order: false when the loop ends before it
  // (cancelled, or no zone rules for its year), keeping the days before.
  bool Begin(PlannedDay& day) {
    if (request_.Cancelled && request_.Cancelled()) {
      result_.Cancelled = true;
      msg_ = kMultiDayCancelled;
      WriteLogEntry("ExecRpt", name_ + " Report cancelled before " +
                                   FormatDateTime("mm/dd/yyyy", day.Day) + ".");
      ok_ = false;
      return false;
    }
    if (day.ZoneFailed) {
      result_.ZoneFailed = true;
      result_.ZoneMessage = "Unable to retrieve time zone information.\r\n" + request_.ZoneKey +
                            "\r\n" + "Year: " + std::to_string(DecodeDateTime(day.Day).Year);
      msg_ = result_.ZoneMessage;
      ok_ = false;
      return false;
    }
    ++result_.DaysProcessed;
    day.Percent = result_.DaysProcessed * 100 / result_.DayCount;
    return true;
  }

  // The filter options of a day's rows.
  AuditFillOptions Fill(const PlannedDay& day) const {
    AuditFillOptions fill = fill_;
    fill.ReportDate = day.Day;
    return fill;
  }

  void Missing(const PlannedDay& day) {
    WriteLogEntry("ExecRpt", name_ + " Audit file for " + FormatDateTime("mm/dd/yyyy", day.Day) +
                                 " does not exist.");
    result_.MissingDays.push_back(day.Day);
    if (request_.OnProgress) request_.OnProgress(day.Percent, std::string());
  }

  void Loading(const PlannedDay& day) {
    if (request_.OnProgress) request_.OnProgress(day.Percent, day.Path);
  }

  // The outcome of a day's load: true when its records are used (all of
  // them, or those before the damage of a damaged file).
  bool Loaded(const PlannedDay& day, bool loaded, const std::string& loadMsg, int damagedRecord,
              std::size_t records) {
    if (!loaded) {
      MultiDayLoadProblem problem;
      problem.Day = day.Day;
      problem.Path = day.Path;
      problem.Message = loadMsg;
      problem.DamagedRecord = damagedRecord;
      // A damaged file still gives the records before the damage.
      problem.RecordsKept = damagedRecord > 0 ? records : 0;
      result_.LoadProblems.push_back(problem);
      WriteLogEntry("ExecRpt", name_ + " " + loadMsg);
      if (problem.RecordsKept == 0) return false;
    }
    if (firstLoaded_) WriteLogEntry("pLoadRV", name_ + " Reportview cleared.");
    return true;
  }

  // After the day's rows were added.
  void Added(const PlannedDay& day, std::size_t records) {
    WriteLogEntry("pFillAuditView",
                  name_ + ": Audit data view updated. [ " + request_.StationName + " " +
                      FormatDateTime("m/d/y", day.Day) + " ]",
                  2);
    result_.AuditRecords += records;
    result_.LoadedFiles.push_back(day.Path);
    result_.DayRules.push_back(day.Rule);
    WriteLogEntry("ExecRpt", firstLoaded_ ? name_ + " First audit data: " + day.Path
                                          : name_ + " Added " + day.Path + " to report.");
    firstLoaded_ = false;
  }

  void Finish(std::size_t displayed) {
    const std::string title =
        MultiDayTitle(request_.StationName, request_.BeginDate, request_.EndDate);
    result_.Caption = request_.CaptionPrefix + " " + title;
    WriteLogEntry("ExecRpt", name_ + " " + title);
    result_.Displayed = displayed;
    if (displayed == 0) result_.FinishMessage = kNoMatchingAuditData;
  }

 private:
  const MultiDayRequest& request_;
  MultiDayResult& result_;
  std::string& msg_;
  const std::string& name_;
  long long first_ = 0;
  long long last_ = 0;
  long long next_ = 0;
  std::vector<std::string> paths_;  // per day of the range
  std::vector<long long> bytes_;
  ZoneInfoSource zoneSource_;
  AuditFillOptions fill_;
  TIME_ZONE_INFORMATION zone_{};
  int zoneYear_ = -1;
  bool planEnded_ = false;
  bool firstLoaded_ = true;
  bool ok_ = true;
};

// One day on its way through the report: read (and, for report files,
// formatted) by a worker, taken by the report's thread in day order.
struct DayJob {
  PlannedDay Plan;
  AuditFillOptions Fill;
  bool Loaded = false;
  std::string LoadMsg;
  int DamagedRecord = 0;
  std::size_t Records = 0;
  AuditRecords Recs;                      // the day's records (rows kept)
  std::size_t Shown = 0;                  // the view's rows of the day (report files)
  std::map<long long, std::string> Text;  // file day -> lines (report files)
  std::exception_ptr Failure;
  bool Done = false;
};

// Worker threads that take the days from a queue.
class DayWorkers {
 public:
  DayWorkers(int count, std::function<void(DayJob&)> work) : work_(std::move(work)) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~DayWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  DayWorkers(const DayWorkers&) = delete;
  DayWorkers& operator=(const DayWorkers&) = delete;

  void Add(DayJob& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(&job);
    }
    changed_.notify_all();
  }
  void Wait(const DayJob& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&job] { return job.Done; });
  }

 private:
  void Run() {
    for (;;) {
      DayJob* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        job = queue_.front();
        queue_.pop_front();
      }
      try {
        work_(*job);
      } catch (...) {
        job->Failure = std::current_exception();
        job->Text.clear();
        job->Recs = AuditRecords();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        job->Done = true;
      }
      changed_.notify_all();
    }
  }

  std::function<void(DayJob&)> work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<DayJob*> queue_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

// The days of the loop: `read` runs on `threads` workers for each day whose
// file exists, a few days ahead; `take` runs on the calling thread for each
// day whose records are used, in day order, between the loop's entries.
void RunDays(MultiDayLoop& loop, int threads, const std::function<void(DayJob&)>& read,
             const std::function<void(DayJob&)>& take) {
  threads = std::max(1, threads);
  // Declared before the workers: a worker may still be on a day while an
  // exception leaves this function, and the workers are stopped first.
  std::deque<std::unique_ptr<DayJob>> jobs;
  DayWorkers workers(threads, read);
  // One day more than the workers, so that both have a day to work on
  // while the report's thread takes the day before.
  const std::size_t ahead = static_cast<std::size_t>(threads) + 1;
  bool planning = true;
  for (;;) {
    while (planning && jobs.size() < ahead) {
      auto job = std::make_unique<DayJob>();
      if (!loop.Plan(job->Plan)) {
        planning = false;
        break;
      }
      job->Fill = loop.Fill(job->Plan);
      if (job->Plan.Exists && !job->Plan.ZoneFailed) {
        workers.Add(*job);
      } else {
        job->Done = true;
      }
      jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    DayJob& job = *jobs.front();
    if (!loop.Begin(job.Plan)) return;
    if (!job.Plan.Exists) {
      loop.Missing(job.Plan);
      jobs.pop_front();
      continue;
    }
    workers.Wait(job);
    if (job.Failure) std::rethrow_exception(job.Failure);
    loop.Loading(job.Plan);
    if (loop.Loaded(job.Plan, job.Loaded, job.LoadMsg, job.DamagedRecord, job.Records)) {
      take(job);
      loop.Added(job.Plan, job.Records);
    }
    jobs.pop_front();
  }
}

}  // namespace

bool GenerateMultiDayReport(const MultiDayRequest& request, AuditReportRows& rows,
                             MultiDayResult& result, std::string& msg) {
  // The rows of an earlier range never stay under the caption of a new one.
  rows.clear();
  MultiDayLoop loop(request, result, msg);
  if (!loop.Start()) return false;

  // The bytes of the days' audit files: with the rows per byte of the days
  // taken so far they give the rows still to come, so the row array is sized
  // once instead of growing by half again and again.
  long long bytesAhead = 0;
  for (long long d = loop.First(); d <= loop.Last(); ++d) bytesAhead += loop.DayBytes(d);
  long long bytesDone = 0;
  long long nextDay = loop.First();  // the first day whose bytes are still ahead

  RunDays(
      loop, kLoadThreads,
      [](DayJob& job) {
        AuditFile audit;
        job.Loaded = audit.LoadAudit(job.Recs, job.Plan.Path, job.LoadMsg);
        job.DamagedRecord = audit.LastDamagedRecord();
        job.Records = job.Recs.size();
      },
      [&](DayJob& job) {
        AddAuditRows(job.Recs, job.Plan.Rule, job.Fill, rows, job.Plan.Day);
        // Only the days being read hold their records.
        job.Recs = AuditRecords();
        const long long day = DateOf(job.Plan.Day);
        for (; nextDay <= day; ++nextDay) bytesAhead -= loop.DayBytes(nextDay);
        bytesDone += loop.DayBytes(day);
        if (bytesAhead > 0 && bytesDone > 0) {
          // A sixteenth more than the estimate leaves room for busier days.
          const double rowsPerByte =
              static_cast<double>(rows.size()) / static_cast<double>(bytesDone);
          const double ahead = rowsPerByte * static_cast<double>(bytesAhead);
          const std::size_t estimate =
              rows.size() + static_cast<std::size_t>(ahead + ahead / 16) + 1;
          if (rows.capacity() < estimate) rows.reserve(estimate);
        }
      });

  const AuditViewDef& view =
      request.View != nullptr ? *request.View : MultiDayReportViews().front();
  std::size_t displayed = 0;
  for (const AuditReportRow& row : rows) {
    if (AuditRowVisible(row, view.FilterIndex, request.CartMask)) ++displayed;
  }
  loop.Finish(displayed);
  return loop.Ok();
}

namespace {

// Text buffers handed back after their text is written, so each day's
// lines go into memory that is already there.
class TextPool {
 public:
  std::string Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) return std::string();
    std::string text = std::move(free_.back());
    free_.pop_back();
    return text;
  }
  void Give(std::string&& text) {
    text.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_.size() < kKept) free_.push_back(std::move(text));
  }

 private:
  static constexpr std::size_t kKept = 2;
  std::mutex mutex_;
  std::vector<std::string> free_;
};

// The lines of one day's records, window by window: the rows the view
// shows, each in the file of its day (daily files: its Real Time's day
// within the range).
class DayFormatter {
 public:
  DayFormatter(DayJob& job, const MultiDayRequest& request, const MultiDayTextOptions& options,
               int filterIndex, long long first, long long last, TextPool& pool,
               std::size_t expectedBytes)
      : job_(job),
        request_(request),
        daily_(options.Daily),
        filterIndex_(filterIndex),
        first_(first),
        last_(last),
        pool_(pool),
        expectedBytes_(expectedBytes),
        writer_(options.WriterCode,
                options.Daily && options.SuppressDate ? kDayGroupTimePicture : kMultiDayTimePicture,
                options.Daily && options.SuppressDate ? 9 : 18),
        maker_(job.Plan.Rule, job.Fill, job.Plan.Day) {}

  void Add(const AuditRecords& recs) {
    for (const AuditRecord& rec : recs) {
      if (!maker_.Make(rec, row_) || !AuditRowVisible(row_, filterIndex_, request_.CartMask)) {
        continue;
      }
      ++job_.Shown;
      const long long fileDay = daily_ ? DateOf(row_.RealTime) : first_;
      if (fileDay < first_ || fileDay > last_) continue;
      if (text_ == nullptr || fileDay != textDay_) {
        text_ = &job_.Text[fileDay];
        if (text_->empty() && text_->capacity() < expectedBytes_) {
          *text_ = pool_.Take();
          text_->reserve(expectedBytes_);
        }
        textDay_ = fileDay;
      }
      writer_.Append(*text_, row_);
      text_->append("\r\n");
    }
  }

 private:
  DayJob& job_;
  const MultiDayRequest& request_;
  bool daily_;
  int filterIndex_;
  long long first_;
  long long last_;
  TextPool& pool_;
  std::size_t expectedBytes_;
  AuditLineWriter writer_;
  AuditRowMaker maker_;
  AuditRowFields row_;
  std::string* text_ = nullptr;
  long long textDay_ = 0;
};

}  // namespace

bool StreamMultiDayAuditReport(const MultiDayRequest& request, const MultiDayTextOptions& options,
                               const MultiDayTextSink& sink, MultiDayResult& result,
                               std::string& msg) {
  MultiDayLoop loop(request, result, msg);
  if (!loop.Start()) return false;
  const AuditViewDef& view =
      request.View != nullptr ? *request.View : MultiDayReportViews().front();
  const int filterIndex = view.FilterIndex;
  const long long first = loop.First();
  const long long last = loop.Last();
  const bool timeOnly = options.Daily && options.SuppressDate;
  const std::string header =
      options.IncludeHeader
          ? AuditHeaderText(options.WriterCode, AuditReportInfo{}, timeOnly ? 9 : 18)
          : std::string();
  TextPool pool;
  std::vector<char> started(static_cast<std::size_t>(last - first + 1), 0);  // files begun
  std::size_t displayed = 0;

  RunDays(
      loop, options.Threads,
      [&](DayJob& job) {
        // A line is about four times its record's bytes in the file; room
        // for six leaves a busy day's text in one piece.
        DayFormatter formatter(job, request, options, filterIndex, first, last, pool,
                               static_cast<std::size_t>(std::min(job.Plan.Bytes, 1LL << 28)) * 6);
        // The records come a window at a time: a day is never held whole.
        AuditFile audit;
        job.Loaded = audit.LoadAuditWindows(
            job.Plan.Path, kAuditWindowRecords,
            [&formatter](const AuditRecords& recs) { formatter.Add(recs); }, job.LoadMsg,
            job.Records);
        job.DamagedRecord = audit.LastDamagedRecord();
      },
      [&](DayJob& job) {
        displayed += job.Shown;
        for (auto& [fileDay, text] : job.Text) {
          if (!text.empty()) {
            char& begun = started[static_cast<std::size_t>(fileDay - first)];
            if (begun == 0) {
              begun = 1;
              if (!header.empty()) sink(static_cast<DateTime>(fileDay), header);
            }
            sink(static_cast<DateTime>(fileDay), text);
          }
          pool.Give(std::move(text));
        }
      });
  loop.Finish(displayed);
  return loop.Ok();
}

}  // namespace tolvane
