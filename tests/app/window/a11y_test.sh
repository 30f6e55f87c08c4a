#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Xvfb on a private session bus with the accessibility bus on: a
# screen reader's view of the game (a11y_tree_test.py, with Debian's pyatspi).
# Usage: a11y_test.sh NUMORA_BINARY. Exits 77 (skipped) when a needed program is missing.
set -u
binary=$1
here=$(dirname "$0")
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session dbus-send xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
[ -x "$launcher" ] || { echo "skipped: $launcher is missing (at-spi2-core)"; exit 77; }
# Debian's pyatspi is for the system's Python, whatever python3 comes first on PATH.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: /usr/bin/python3 cannot import pyatspi (python3-pyatspi)"; exit 77; }
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=:$(head -n 1 "$work/display")
# The number comes before the server takes clients.
ready=0
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.1; done
[ "$ready" -eq 1 ] || { echo "skipped: Xvfb on $DISPLAY does not answer"; exit 77; }
# The session bus, the accessibility bus and its registry live and die with this run.
dbus-run-session -- bash -c '
  "$1" --launch-immediately 2>/dev/null & launcher=$!
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  # With no reader on, the game does not load its accessibility module at all. (A bus
  # launcher that finds no desktop setting says both are on: turned off here first.)
  for flag in IsEnabled ScreenReaderEnabled; do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status string:$flag variant:boolean:false >/dev/null
  done
  NUMORA_STAMPS=1 "$3" --data-dir "$4/quiet" 2>"$4/quiet.log" & game=$!
  for _ in $(seq 100); do grep -q "numora-stamp first-frame" "$4/quiet.log" 2>/dev/null && break; sleep 0.1; done
  sleep 1
  if ! grep -q "numora-stamp first-frame" "$4/quiet.log" || grep -q "numora-a11y" "/proc/$game/maps"; then
    echo "FAIL: with no reader on, the game painted no frame or loaded its accessibility module"
    kill "$game" 2>/dev/null
    exit 1
  fi
  kill -TERM "$game"; wait "$game"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
  /usr/bin/python3 "$2" "$3" "$4"; status=$?
  kill "$launcher" 2>/dev/null
  exit $status' _ "$launcher" "$here/a11y_tree_test.py" "$binary" "$work" 2> >(grep -v -e "Failed to set fd limit" -e "Activating service" -e "Successfully activated" -e "SpiRegistry daemon" >&2)
