#!/usr/bin/env bash
# `make run` on a machine without a display runs scripts/run-headless:
#  - the program's window is served over VNC on 127.0.0.1 only: the port
#    answers with the RFB banner and nothing listens on it on another address;
#  - stopping the script stops the program and its server;
#  - when the port is taken and no other may be tried, screenshots of every
#    window are written instead and the folder is named.
#   run-headless-test.sh SOURCE BUILD
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out; do echo "--- $f"; cat "$f"; done; exit 1; }

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
"$build/bin/tolvane-cli" demo -o "$work/demo" --days 1 >/dev/null

# 1. Served over VNC: the first free port from a port of this run's own.
first=$((20000 + $$ % 20000))
: >"$work/served.out"  # exists before the background job opens it
VNC_PORT=$first "$src/scripts/run-headless" "$build" "$work/demo" >"$work/served.out" 2>&1 &
pids+=($!)
served=${pids[0]}
port=""
for ((t = 0; t < 600; t++)); do
  port="$(sed -n 's/.*served over VNC on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/served.out")"
  [ -n "$port" ] && break
  kill -0 "$served" 2>/dev/null || fail "run-headless ended without serving"
  sleep 0.1
done
[ -n "$port" ] || fail "no VNC server within 60 seconds"
grep -q "ssh -N -L $port:127.0.0.1:$port" "$work/served.out" || fail "no tunnel instructions"
grep -q "Stop it with Ctrl+C" "$work/served.out" || fail "no stop instructions"

exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "127.0.0.1:$port does not answer"
read -r -t 10 banner <&3 || true
exec 3<&-
[[ "$banner" == RFB\ 003.* ]] || fail "no RFB banner on 127.0.0.1:$port: '$banner'"

# Every listening socket of the port is on 127.0.0.1 (0100007F in /proc).
hexport="$(printf '%04X' "$port")"
listeners="$(awk -v p=":$hexport" '$4 == "0A" && substr($2, length($2) - 4) == p { print FILENAME, $2 }' \
  /proc/net/tcp /proc/net/tcp6)"
[ -n "$listeners" ] || fail "no listening socket found for port $port"
while read -r file addr; do
  [ "$file" = /proc/net/tcp ] && [ "${addr%%:*}" = 0100007F ] || fail "listens on $file $addr"
done <<<"$listeners"

# 2. The port is taken and no other may be tried: screenshots instead.
VNC_PORT=$port TOLVANE_VNC_PORTS=1 TOLVANE_SCREENSHOTS="$work/shots" \
  timeout 240 "$src/scripts/run-headless" "$build" "$work/demo" >"$work/fallback.out" 2>&1 \
  || fail "the fallback run failed"
grep -q "could not be served over VNC on 127.0.0.1" "$work/fallback.out" || fail "no reason given"
grep -q "The screenshots are in $work/shots:" "$work/fallback.out" || fail "the folder is not named"
shopt -s nullglob
pngs=("$work"/shots/*.png)
[ "${#pngs[@]}" -ge 10 ] || fail "only ${#pngs[@]} screenshots"
for png in "${pngs[@]}"; do
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
done

# 3. Stopping the script stops the program: the port is closed.
kill -TERM "$served"
wait "$served" 2>/dev/null || true
pids=()
for ((t = 0; t < 50; t++)); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "PASS: served on 127.0.0.1:$port only; ${#pngs[@]} screenshots when the port was taken"
    exit 0
  fi
  sleep 0.1
done
fail "127.0.0.1:$port still answers after the script was stopped"
