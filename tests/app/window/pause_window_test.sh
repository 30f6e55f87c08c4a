#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Xvfb: moving the focus to another window (xdotool) dims the game
# under the pause screen, P brings it back; with the dummy audio driver and with no audio
# device at all the game says nothing on stderr and quits cleanly on SIGTERM.
# Usage: pause_window_test.sh NUMORA_BINARY. Exits 77 (skipped) without Xvfb, xdotool or ImageMagick.
set -u
binary=$1
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1800x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; kill "$xvfb" 2>/dev/null; rm -rf "$work"; exit 77; }
display=:$(head -n 1 "$work/display")
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY=$display
ready=0
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.1; done
# An X server that never takes clients is this machine's trouble, not the game's.
[ "$ready" -eq 1 ] || { echo "skipped: Xvfb on $display does not answer"; exit 77; }

fail() { echo "FAIL: $*"; cp "$work/shot.png" "${TMPDIR:-/tmp}/numora-pause-fail.png" 2>/dev/null; [ -f "$work/a.err" ] && own_stderr | sed 's/^/  stderr: /'; exit 1; }
# What the game wrote on stderr besides its time stamps (NUMORA_STAMPS=1).
own_stderr() { grep -v '^numora-stamp ' "$work/a.err"; }
drew_first_frame() { # waits for the game's own report of its first presented frame, up to 60 s
  for _ in $(seq 300); do
    grep -q '^numora-stamp first-frame ' "$work/a.err" && return 0
    sleep 0.2
  done
  return 1
}
brightness() { import -window "$1" "$work/shot.png" && convert "$work/shot.png" -colorspace Gray -format '%[fx:mean*1000]' info: | cut -d. -f1; }
poll_until() { # brightness of window $1 once it is -lt/-gt $3, within 5 s; the last reading otherwise
  local value
  for _ in $(seq 25); do
    value=$(brightness "$1")
    [ "$value" -"$2" "$3" ] && { echo "$value"; return 0; }
    sleep 0.2
  done
  echo "$value"
  return 1
}
window_of() { # the window of a process, once it is mapped
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

for driver in dummy none; do
  echo "audio driver: $driver"
  if [ "$driver" = dummy ]; then export SDL_AUDIODRIVER=dummy; else unset SDL_AUDIODRIVER; fi
  mkdir -p -m 700 "$work/a-$driver" "$work/b-$driver"
  # The game reports its first presented frame on stderr (NUMORA_STAMPS): the pictures
  # below are taken only after it, however long a loaded machine makes the start.
  NUMORA_STAMPS=1 "$binary" --data-dir "$work/a-$driver" --seed 1 2>"$work/a.err" &
  a=$!; pids+=("$a")
  "$binary" --data-dir "$work/b-$driver" --seed 2 --mute 2>/dev/null &
  b=$!; pids+=("$b")
  # SDL may make its window twice (the GL renderer re-creates it): look once both settled.
  window_of "$a" >/dev/null && window_of "$b" >/dev/null || fail "the windows did not show"
  sleep 1.5
  wa=$(window_of "$a") || fail "the game's window did not show"
  wb=$(window_of "$b") || fail "the other window did not show"
  xdotool windowmove "$wa" 0 0
  xdotool windowmove "$wb" 900 0
  xdotool windowfocus --sync "$wa"
  sleep 0.5
  # The other window may have taken the focus when it came, pausing the game: a click on
  # the title (no button there) goes on.
  xdotool mousemove --window "$wa" 225 60 click 1
  # A game that lost the focus before its first frame draws it once the focus is back.
  drew_first_frame || fail "the game never reported its first frame (60 s)"
  # The menu's opening frames follow it: wait for two equal pictures that show something.
  before=0 settled=0
  for _ in $(seq 50); do
    sleep 0.2
    now=$(brightness "$wa")
    [ "$now" -eq "$before" ] && [ "$now" -gt 0 ] && { settled=1; break; }
    before=$now
  done
  [ "$settled" -eq 1 ] || fail "the window shows no steady picture after the game's first frame (brightness $before)"
  xdotool windowfocus --sync "$wb"
  paused=$(poll_until "$wa" lt $((before * 7 / 10))) || fail "focus away did not dim the game (brightness $before -> $paused)"
  xdotool windowfocus --sync "$wa"; sleep 0.5
  after_focus=$(brightness "$wa")
  [ "$after_focus" -lt $((before * 7 / 10)) ] || fail "the pause screen left with the focus back, before the player went on"
  xdotool key --window "$wa" p
  resumed=$(poll_until "$wa" gt $((before * 9 / 10))) || fail "P did not take the pause screen away (brightness $before -> $resumed)"
  kill -TERM "$a" "$b"
  wait "$a"; code=$?
  wait "$b" 2>/dev/null
  [ "$code" -eq 0 ] || fail "the game exited $code on SIGTERM"
  [ -z "$(own_stderr)" ] || fail "the game wrote on stderr"
  echo "ok: brightness $before, paused $paused, resumed $resumed"
done
echo "passed"
