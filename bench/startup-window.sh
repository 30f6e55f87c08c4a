#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from launch to the first presented frame of the window, under a private Xvfb.
# Usage: bench/startup-window.sh BINARY [RUNS]   (prints one line per run, then the median)
set -u
binary=$1
runs=${2:-7}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
times=()
for _ in $(seq "$runs"); do
  data=$(mktemp -d)
  out=$(DISPLAY=$display NUMORA_STARTUP_PROBE=$(date +%s%N) timeout 10 "$binary" --data-dir "$data" 2>&1 &
        pid=$!; sleep 2; kill -TERM $pid 2>/dev/null; wait $pid 2>/dev/null)
  ms=$(echo "$out" | sed -n 's/.*first frame \([0-9.]*\) ms.*/\1/p')
  echo "run: ${ms:-none} ms"
  [ -n "$ms" ] && times+=("$ms")
  rm -rf "$data"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {if (NR) print "median:", a[int((NR+1)/2)], "ms"}'
