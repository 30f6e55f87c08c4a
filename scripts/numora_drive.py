#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small client for `numora drive`, the game's headless automation protocol.

Standard library only. Each request is one JSON line to the game, each answer one JSON
line back (docs/drive.md describes them all):

    from numora_drive import Drive
    with Drive("build/dev/numora", "--seed", "7", "--data-dir", "/tmp/numora-play") as game:
        print(game.hello())                     # {'ok': True, 'protocol': 1, ...}
        game.advance(3)                         # let the menu appear
        game.tap(handler="MainMenuUIC.OnQuizPressed")
        game.screenshot("quiz.png")

Run as a program it does the same and prints the answers:

    scripts/numora_drive.py --binary build/dev/numora --screenshot quiz.png
"""

import argparse
import json
import subprocess
import sys

PROTOCOL = 1


class DriveError(Exception):
    """The game answered {"ok": false, "error": ...}."""


class Drive:
    """One `numora drive` process; requests go in order, one answer each."""

    def __init__(self, binary="numora", *args, env=None):
        self.process = subprocess.Popen(
            [binary, "drive", *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            env=env, text=True, encoding="utf-8", bufsize=1)
        self.quit_seen = False

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.close()

    def close(self):
        """Ends the input (the game quits as with `quit`) and waits for the exit status."""
        if self.process.stdin and not self.process.stdin.closed:
            self.process.stdin.close()
        status = self.process.wait(timeout=60)
        if not self.process.stdout.closed:
            self.process.stdout.close()
        return status

    def request(self, cmd, **members):
        """Sends one request and returns its answer; raises DriveError for an error answer."""
        self.process.stdin.write(json.dumps({"cmd": cmd, **members}) + "\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise DriveError(f"the game ended before answering {cmd!r}")
            answer = json.loads(line)
            # {"event": "quit"} follows the answer of the request in which the game quit.
            if "event" in answer:
                self.quit_seen = self.quit_seen or answer["event"] == "quit"
                continue
            if not answer.get("ok"):
                raise DriveError(answer.get("error", line.strip()))
            return answer

    def hello(self):
        answer = self.request("hello")
        if answer["protocol"] != PROTOCOL:
            raise DriveError(f"this client speaks protocol {PROTOCOL}, the game {answer['protocol']}")
        return answer

    def advance(self, seconds):
        return self.request("advance", seconds=seconds)

    def frames(self, n):
        return self.request("frames", n=n)

    def tree(self):
        return self.request("tree")["nodes"]

    def find(self, **criteria):
        """The active objects matching every criterion given: name, text, handler."""
        return self.request("find", **criteria)["nodes"]

    def tap(self, path=None, handler=None):
        return self.request("tap", **({"path": path} if path is not None else {"handler": handler}))

    def key(self, name):
        return self.request("key", key=name)

    def screenshot(self, file):
        return self.request("screenshot", file=str(file))

    def quit(self):
        answer = self.request("quit")
        self.close()
        return answer


def main():
    parser = argparse.ArgumentParser(description="Open the Quiz through `numora drive` and draw it.")
    parser.add_argument("--binary", default="numora", help="the numora program (default: from PATH)")
    parser.add_argument("--screenshot", default="numora-quiz.png", help="the PNG to write")
    parser.add_argument("game_args", nargs="*", help="options for the game, after --")
    options = parser.parse_args()
    with Drive(options.binary, *options.game_args) as game:
        print(json.dumps(game.hello()))
        print(json.dumps(game.advance(3)))
        print(json.dumps(game.tap(handler="MainMenuUIC.OnQuizPressed")))
        print(json.dumps(game.advance(1)))
        print(json.dumps(game.screenshot(options.screenshot)))
        print(json.dumps(game.quit()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
