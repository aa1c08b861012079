#!/usr/bin/env bash
# Measures the real kvarelon in tmux: the time from the start of the process to
# its first screen in the pane, and its memory (peak and current resident set)
# with a full 16,384-byte program open. Figures, not a test.
#   bench/app/first_screen_tmux.sh [path/to/kvarelon] [runs]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BIN=${1:-$ROOT/build/app/kvarelon}
RUNS=${2:-10}
DIR=$(mktemp -d /tmp/kvarelon-bench-XXXXXX)
SOCK="kvarelon-bench-$$"
tm() { timeout 5 tmux -u -L "$SOCK" -f "$DIR/tmux.conf" "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$DIR"; }
trap cleanup EXIT

printf 'set -g escape-time 0\nset -g status off\n' > "$DIR/tmux.conf"
# A program of exactly 16,384 bytes, CP866 with CR LF.
{
  printf 'АЛГ Большой()\r\nНАЧ\r\nЦЕЛ i, n\r\n'
  for _ in $(seq 500); do printf '  ВЫВОД("Строка номер ", i, " из ", n)\r\n'; done
} | iconv -f utf-8 -t cp866 > "$DIR/whole"
head -c 16384 "$DIR/whole" > "$DIR/BIG.ALG"
[ "$(stat -c %s "$DIR/BIG.ALG")" -eq 16384 ]

now_ns() { date +%s%N; }
times=()
for run in $(seq "$RUNS"); do
  rm -f "$DIR/start" "$DIR/pid"
  tm new-session -d -s kv -x 80 -y 25 -c "$DIR" \
    "sh -c 'echo \$\$ > pid; date +%s%N > start; exec \"$BIN\" BIG.ALG'"
  tries=0
  until tm capture-pane -p -t kv 2>/dev/null | grep -q 'F9-Выполнение'; do
    tries=$((tries + 1))
    [ "$tries" -lt 2000 ] || { echo "no first screen" >&2; exit 1; }
  done
  shown=$(now_ns)
  [ -s "$DIR/start" ] || { echo "no start time" >&2; exit 1; }
  times+=($(( (shown - $(cat "$DIR/start")) / 1000 )))
  if [ "$run" -eq "$RUNS" ]; then
    pid=$(cat "$DIR/pid")
    grep -E 'VmHWM|VmRSS' "/proc/$pid/status"
  fi
  tm kill-server
done
printf 'first screen in tmux (µs, %d runs):' "$RUNS"
printf ' %s' "$(printf '%s\n' "${times[@]}" | sort -n | head -1)" \
  "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (RUNS + 1) / 2 ))p")" \
  "$(printf '%s\n' "${times[@]}" | sort -n | tail -1)"
printf '  (min median max)\n'
