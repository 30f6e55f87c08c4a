#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Self-voicing: the real window with --speak talks to a private speech-dispatcher.

The server runs its dummy output module with libao's null driver (nothing is heard) and
logs every request at its highest level; the test reads the sentences, their language,
priority and the cancel before each from that log while a seeded Quiz is played with the
keyboard, in English and in Russian.
Usage: speech_test.py NUMORA_BINARY. Exits 77 (skipped) when a needed program is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BINARY = sys.argv[1]
for tool in ("Xvfb", "xdotool", "speech-dispatcher"):
    if shutil.which(tool) is None:
        print(f"skipped: {tool} is missing")
        sys.exit(77)

work = tempfile.mkdtemp()
processes = []
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def wait_until(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def start_speech():
    conf = os.path.join(work, "conf")
    os.makedirs(conf)
    os.makedirs(os.path.join(work, "log"))
    with open(os.path.join(conf, "speechd.conf"), "w") as config:
        config.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    socket = os.path.join(work, "speech.sock")
    server = subprocess.Popen(
        ["speech-dispatcher", "-s", "-t", "0", "-l", "5", "-L", os.path.join(work, "log"), "-C", conf,
         "-c", "unix_socket", "-S", socket, "-P", os.path.join(work, "speech.pid")],
        env=dict(os.environ, AO_DRIVER="null"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    processes.append(server)
    try:
        wait_until(lambda: os.path.exists(socket), 10, "speech-dispatcher's socket")
    except AssertionError:
        print("skipped: speech-dispatcher did not start (its dummy module and libao are needed)")
        sys.exit(77)
    return socket


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    processes.append(xvfb)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    if not number:
        print("skipped: Xvfb did not start")
        sys.exit(77)
    display = ":" + number
    # The number comes before the server takes clients.
    try:
        wait_until(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=display),
                                          capture_output=True).returncode == 0, 10, "Xvfb to take clients")
    except AssertionError:
        print(f"skipped: Xvfb on {display} does not answer")
        sys.exit(77)
    return display


def requests():
    """What the game asked for, in order: ("cancel",), ("language", code), ("say", text, priority)."""
    found = []
    with open(os.path.join(work, "log", "speech-dispatcher.log"), encoding="utf-8", errors="replace") as log:
        for line in log:
            if ":DATA:|CANCEL SELF" in line:
                found.append(("cancel",))
            elif match := re.search(r":DATA:\|SET SELF LANGUAGE (\S+)", line):
                found.append(("language", match.group(1)))
            elif match := re.search(r"Queueing message \|(.*)\| with priority (\d)", line):
                found.append(("say", match.group(1), int(match.group(2))))
    return found


def sentences(since):
    return [entry for entry in requests()[since:] if entry[0] == "say"]


def play(display, socket, lang, task_words):
    """Starts a Quiz with Enter, answers the first task with key 1; returns what was said."""
    env = {key: value for key, value in os.environ.items() if key != "DBUS_SESSION_BUS_ADDRESS"}
    env.update(DISPLAY=display, SPEECHD_ADDRESS="unix_socket:" + socket, SDL_AUDIODRIVER="dummy",
               XDG_RUNTIME_DIR=work, XDG_STATE_HOME=os.path.join(work, "state-" + lang))
    before = len(requests())
    game = subprocess.Popen([BINARY, "--speak", "--seed", "7", "--lang", lang, "--data-dir", os.path.join(work, "data-" + lang)],
                            env=env, stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, lang + ".err"), "w"))
    processes.append(game)
    try:
        window = wait_until(lambda: game.poll() is None and subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)], env=env, capture_output=True,
            text=True).stdout.split() or game.poll() is not None, 20, "the game's window")
        if window is True:
            raise AssertionError("the game ended")
        window = window[-1]
    except AssertionError:
        with open(os.path.join(work, lang + ".err")) as err:
            raise AssertionError(f"{lang}: no window (game exit status {game.poll()}); stderr: {err.read()}")
    key = lambda name: subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", name], env=env, check=True)
    time.sleep(0.3)
    key("Return")
    task = wait_until(lambda: sentences(before), 10, "the first task")[0][1]
    check(any(word in task for word in task_words), f"{lang}: the task is said in words: {task!r}")
    # The answers take keys once the screen has moved in.
    said = None
    for _ in range(20):
        key("1")
        try:
            said = wait_until(lambda: sentences(before)[1:] or None, 0.5, "the answer's sentence")
            break
        except AssertionError:
            pass
    if said is None:
        raise AssertionError(f"{lang}: nothing was said after the answer key")
    game.terminate()
    game.wait(10)
    return requests()[before:], task, said[0][1]


try:
    socket = start_speech()
    display = start_display()
    for lang, words, right, wrong in (("en", (" plus ", " minus ", " times ", " divided by "), "Right", "Wrong. The answer is "),
                                      ("ru", (" плюс ", " минус ", " умножить на ", " разделить на "), "Верно", "Неверно. Ответ ")):
        asked, task, answer = play(display, socket, lang, words)
        # The verdict and the next task of one frame are one sentence, so neither cuts the other.
        check(answer.startswith(right + ". ") or answer.startswith(wrong), f"{lang}: after the answer the game says {answer!r}")
        says = [i for i, entry in enumerate(asked) if entry[0] == "say"]
        for i in says:
            check(i > 0 and asked[i - 1] == ("cancel",) or (i > 1 and asked[i - 1][0] == "language" and asked[i - 2] == ("cancel",)),
                  f"{lang}: {asked[i][1]!r} cuts what was said before it (requests: {asked})")
            # SPD_IMPORTANT is speech-dispatcher's priority 1.
            check(asked[i][2] == 1, f"{lang}: {asked[i][1]!r} is said at the important priority, got {asked[i][2]}")
        languages = [entry[1] for entry in asked if entry[0] == "language"]
        check(languages[-1:] == [lang], f"{lang}: the sentences are in {lang}, the game set {languages}")
except AssertionError as error:
    failures.append(str(error))
    print("FAIL:", error)
finally:
    for process in reversed(processes):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    shutil.rmtree(work, ignore_errors=True)

print("FAILED" if failures else "PASSED")
sys.exit(1 if failures else 0)
