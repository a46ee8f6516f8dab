#!/usr/bin/env bash
# Whole-process comparison: times the tolvane-cli commands on the generated
# worst cases and the large demo station against the cost of just reading
# their input, side by side in one run and on the same files, and prints the
# median seconds, the ratio, the target, the peak memory and PASS/MISS.
#
#   bench/compare.sh BUILD            (RUNS=n for n runs of each, default 3)
#
# Baselines: `cat FILE > /dev/null` (and `wc -l` of the log, for reference);
# the audit dump is measured against cat over its input plus its output; a
# reconcile against a process that only loads its two files with the core's
# loaders (tolvane_bench_gen load).
set -euo pipefail

build="${1:?usage: bench/compare.sh BUILD}"
build="$(cd "$build" && pwd)"
runs="${RUNS:-3}"
cli="$build/bin/tolvane-cli"
gen="$build/bin/tolvane_bench_gen"
for exe in "$cli" "$gen"; do
  [ -x "$exe" ] || { echo "compare.sh: $exe is missing (build tolvane_bench first)" >&2; exit 3; }
done
[ -x /usr/bin/time ] || { echo "compare.sh: /usr/bin/time is missing" >&2; exit 3; }

# The inputs (written into the cache folder only when missing).
eval "$("$gen" "${TOLVANE_BENCH_CACHE:-$build/bench-cache}")"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# measure CMD...: runs the command $runs times with stdout to /dev/null; sets
# MED (median wall seconds), CPU (median user + system seconds) and RSS
# (largest peak resident set, KiB). Exit status 1 ("found problems") is a
# normal result of log check and reconcile.
measure() {
  local times=() cpus=() peak=0 i t0 t1 m rc
  for ((i = 0; i < runs; i++)); do
    t0=$(date +%s%N)
    rc=0
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$@" >/dev/null 2>"$work/stderr" || rc=$?
    t1=$(date +%s%N)
    if [ "$rc" -gt 1 ]; then
      echo "compare.sh: failed (status $rc): $*" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
    times+=($((t1 - t0)))
    read -r m u sy < <(tail -n 1 "$work/rss")
    cpus+=("$(awk -v u="$u" -v s="$sy" 'BEGIN { printf "%.2f", u + s }')")
    if [ "$m" -gt "$peak" ]; then peak=$m; fi
  done
  MED=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" |
    awk '{printf "%.3f", $1 / 1e9}')
  CPU=$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  RSS=$peak
}

rows=()
misses=0
CMD_CPU=-
# row NAME SECONDS BASELINE_NAME BASELINE_SECONDS TARGET RSS_KIB [RECORDS [BYTES_LIMIT]]
row() {
  local name="$1" secs="$2" bname="$3" bsecs="$4" target="$5" rss="$6" recs="${7:-}" limit="${8:-}"
  local ratio verdict per="" pass=1
  ratio=$(awk -v a="$secs" -v b="$bsecs" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
  if [ "$target" != "-" ]; then
    awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r != "-" && r <= t) }' || pass=0
  fi
  if [ -n "$recs" ]; then
    per=$(awk -v k="$rss" -v n="$recs" 'BEGIN { printf "%.0f", k * 1024 / n }')
    if [ -n "$limit" ] && [ "$per" -ge "$limit" ]; then pass=0; fi
  fi
  if [ "$target" = "-" ] && [ -z "$limit" ]; then
    verdict="info"
  elif [ "$pass" = 1 ]; then
    verdict="PASS"
  else
    verdict="MISS"
    misses=$((misses + 1))
  fi
  local tgt="-"
  [ "$target" != "-" ] && tgt="<=${target}x"
  [ -n "$limit" ] && tgt="$tgt, <${limit} B/rec"
  rows+=("$(printf '%-34s %9s %6s  %-15s %7s %7s  %-20s %8s %6s  %s' \
    "$name" "$secs" "$CMD_CPU" "$bname" "$bsecs" "${ratio}x" "$tgt" \
    "$(awk -v k="$rss" 'BEGIN { printf "%.0f", k / 1024 }')" "${per:--}" "$verdict")")
}

echo "tolvane-cli whole-process comparison: $runs runs each, medians; $(nproc) CPUs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2

# 1. log check of the 1.5-million-line log, against cat (and wc -l).
measure cat "$BIG_LOG"
measure cat "$BIG_LOG"
cat_log=$MED
measure wc -l "$BIG_LOG"
wc_log=$MED
measure "$cli" log check "$BIG_LOG"
CMD_CPU=$CPU
row "log check (1.5M lines)" "$MED" "cat LOG" "$cat_log" 4 "$RSS"
row "  (same, against wc -l)" "$MED" "wc -l LOG" "$wc_log" - "$RSS"

# 2. audit dump of the million-record audit, against reading its input and
# writing its output (cat of the audit, then a copy of the dump to a file).
"$cli" audit dump "$BIG_AUDIT" -o "$work/dump.txt" >/dev/null
measure sh -c "cat '$BIG_AUDIT' > /dev/null && cat '$work/dump.txt' > '$work/dump-copy.txt'"
cat_dump=$MED
measure "$cli" audit dump "$BIG_AUDIT" -o "$work/dump.txt"
CMD_CPU=$CPU
row "audit dump (1M records)" "$MED" "cat ADT; cp OUT" "$cat_dump" 1.2 "$RSS"

# 2b. one zone lookup, against the program starting and stopping.
measure "$cli" --version
version=$MED
measure "$cli" tz local --zone "$ZONE_KEY" --date "$DAY_DATE" 1700000000
CMD_CPU=$CPU
row "tz local (one value)" "$MED" "--version" "$version" 3 "$RSS"

# 3. reconcile of the 5,000 x 50,000 day, against loading its two files.
if "$cli" reconcile --help >/dev/null 2>&1; then
  measure "$gen" load "$DAY_LOG" "$DAY_AUDIT"
  load_day=$MED
  load_cpu=$CPU
  for mode in none time position; do
    measure "$cli" reconcile --log "$DAY_LOG" --audit "$DAY_AUDIT" --date "$DAY_DATE" \
      --zone "$ZONE_KEY" --proximity "$mode" -o "$work/reconcile.txt"
    CMD_CPU=$CPU
    row "reconcile $mode (5000 x 50000)" "$MED" "load LOG + ADT" "$load_day" 2 "$RSS"
  done
  rows+=("  (load LOG + ADT alone: ${load_cpu} cpu s)")
else
  rows+=("reconcile: no \`reconcile\` command in this tolvane-cli; not measured")
fi

# 3b. reconcile of one demo day, against loading its two files.
if "$cli" reconcile --help >/dev/null 2>&1; then
  measure "$gen" load "$DEMO/$DEMO_DAY_STEM.LOG" "$DEMO/$DEMO_DAY_STEM.ADT"
  load_demo=$MED
  measure "$cli" reconcile --log "$DEMO/$DEMO_DAY_STEM.LOG" --audit "$DEMO/$DEMO_DAY_STEM.ADT" \
    --date "$DEMO_BEGIN" --zone "$ZONE_KEY" -o "$work/reconcile-demo.txt"
  CMD_CPU=$CPU
  row "reconcile (demo day)" "$MED" "load LOG + ADT" "$load_demo" 2 "$RSS"
fi

# 4. multi-day audit report over the large demo, against cat over its audits.
demo_records=$(cat "$DEMO_RECORDS")
measure cat "$DEMO"/*.ADT
cat_demo=$MED
measure "$cli" --settings "$DEMO/Tolvane.ini" audit report --station "$DEMO_STATION" \
  --date "$DEMO_BEGIN" --end "$DEMO_END" -o "$work/multiday.txt"
CMD_CPU=$CPU
row "audit report $DEMO_DAYS days (${demo_records} rec)" "$MED" "cat *.ADT" "$cat_demo" 8 "$RSS" \
  "$demo_records" 300
# The same report against writing its number of bytes (peak memory: 64 MiB).
report_bytes=$(stat -c %s "$work/multiday.txt")
report_med=$MED
report_rss=$RSS
measure sh -c "head -c $report_bytes /dev/zero > '$work/bytes.txt'"
report_write=$MED
CMD_CPU=-
row "  (same, against writing its bytes)" "$report_med" "head -c N" "$MED" 1.5 "$report_rss"
# And against writing them to the disk: the report flushes its file before
# putting it in place, so that a crash never leaves half a report.
measure dd if=/dev/zero of="$work/bytes.txt" bs=1M count=$((report_bytes >> 20)) conv=fsync status=none
row "  (same, against writing + flush)" "$report_med" "dd conv=fsync" "$MED" - "$report_rss"
rm -f "$work/bytes.txt" "$work/multiday.txt"
if [ "$report_rss" -gt $((64 * 1024)) ]; then
  rows+=("  peak memory of the report: $((report_rss / 1024)) MB, over 64 MB: MISS")
  misses=$((misses + 1))
fi

# The same year as daily files, against writing their bytes (the report
# writes each file whole to the disk before putting it in place).
mkdir -p "$work/daily"
measure "$cli" --settings "$DEMO/Tolvane.ini" audit report --station "$DEMO_STATION" \
  --date "$DEMO_BEGIN" --end "$DEMO_END" --daily "$work/daily" --overwrite
CMD_CPU=$CPU
daily_med=$MED
daily_rss=$RSS
row "audit report $DEMO_DAYS daily files" "$daily_med" "head -c N" "$report_write" - "$daily_rss"

# For reference: one demo day through validate and the single-day report.
measure cat "$DEMO/$DEMO_DAY_STEM.LOG" "$DEMO/CMINV01.DAT"
cat_vd=$MED
measure "$cli" --settings "$DEMO/Tolvane.ini" validate --station "$DEMO_STATION" \
  --date "$DEMO_BEGIN" -o "$work/validate.txt"
CMD_CPU=$CPU
row "validate (demo day)" "$MED" "cat LOG INV" "$cat_vd" - "$RSS"
measure cat "$DEMO/$DEMO_DAY_STEM.ADT"
cat_ad=$MED
measure "$cli" --settings "$DEMO/Tolvane.ini" audit report --station "$DEMO_STATION" \
  --date "$DEMO_BEGIN" --format csv -o "$work/day.csv"
CMD_CPU=$CPU
row "audit report csv (demo day)" "$MED" "cat ADT" "$cat_ad" - "$RSS"

printf '%-34s %9s %6s  %-15s %7s %7s  %-20s %8s %6s  %s\n' \
  "command" "median s" "cpu s" "baseline" "base s" "ratio" "target" "peak MB" "B/rec" "result"
printf '%s\n' "${rows[@]}"
if [ "$misses" -gt 0 ]; then
  echo "$misses target(s) missed." >&2
fi
exit 0
