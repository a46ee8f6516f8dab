#!/usr/bin/env bash
# Batch runs over the large demo station (366 days of about 20,000 audit
# records, `demo --scale large`): validate and reconcile of every day into a
# folder with one worker and with two. Prints the median wall seconds, the
# CPU seconds, the peak memory and the speed-up of -j 2 over -j 1, and checks
# that both give the same bytes (report files, stdout and the summary).
#
#   bench/batch.sh BUILD            (RUNS=n for n runs of each, default 3)
set -euo pipefail

build="${1:?usage: bench/batch.sh BUILD}"
build="$(cd "$build" && pwd)"
runs="${RUNS:-3}"
cli="$build/bin/tolvane-cli"
gen="$build/bin/tolvane_bench_gen"
for exe in "$cli" "$gen"; do
  [ -x "$exe" ] || { echo "batch.sh: $exe is missing (build tolvane_bench first)" >&2; exit 3; }
done
[ -x /usr/bin/time ] || { echo "batch.sh: /usr/bin/time is missing" >&2; exit 3; }

# The inputs (written into the cache folder only when missing).
eval "$("$gen" "${TOLVANE_BENCH_CACHE:-$build/bench-cache}")"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-batch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The run time inside a validation report is the only thing that may differ.
export TOLVANE_FIXED_NOW="2027-03-01 06:00:00"

# run COMMAND JOBS: RUNS runs into $work/COMMAND-JOBS; sets MED, CPU, RSS.
run() {
  local command="$1" jobs="$2" times=() cpus=() peak=0 i t0 t1 m u sy rc
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/$command-$jobs"
    t0=$(date +%s%N)
    rc=0
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$cli" --settings "$DEMO/Tolvane.ini" "$command" \
      --station "$DEMO_STATION" --date "$DEMO_BEGIN" --end "$DEMO_END" -j "$jobs" \
      --summary "$work/$command-$jobs.csv" -o "$work/$command-$jobs" \
      >"$work/$command-$jobs.out" 2>"$work/stderr" || rc=$?
    t1=$(date +%s%N)
    if [ "$rc" -gt 1 ]; then
      echo "batch.sh: $command -j $jobs failed (status $rc)" >&2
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
  RSS=$(awk -v k="$peak" 'BEGIN { printf "%.0f", k / 1024 }')
}

echo "tolvane-cli batch runs over the large demo ($DEMO_DAYS days, $(cat "$DEMO_RECORDS") audit" \
  "records): $runs runs each, medians; $(nproc) CPUs, load average" \
  "$(cut -d' ' -f1-3 /proc/loadavg)" >&2
printf '%-34s %9s %7s %8s  %s\n' "command" "median s" "cpu s" "peak MB" "speed-up"
status=0
for command in validate reconcile; do
  run "$command" 1
  one=$MED
  printf '%-34s %9s %7s %8s  %s\n' "$command $DEMO_DAYS days -j 1" "$MED" "$CPU" "$RSS" "-"
  run "$command" 2
  printf '%-34s %9s %7s %8s  %s\n' "$command $DEMO_DAYS days -j 2" "$MED" "$CPU" "$RSS" \
    "$(awk -v a="$one" -v b="$MED" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }')"
  if ! diff -rq "$work/$command-1" "$work/$command-2" >/dev/null ||
    ! cmp -s "$work/$command-1.out" "$work/$command-2.out" ||
    ! cmp -s "$work/$command-1.csv" "$work/$command-2.csv"; then
    echo "batch.sh: $command gave different bytes with -j 1 and -j 2" >&2
    status=1
  fi
done
exit "$status"
