#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small client for `numora drive`, the game's headless automation protocol.

Standard library only. Each request is one JSON line to the game, each answer one JSON
line back (docs/drive.md describes them all; installed, drive.md is in the documentation
folder and this module in share/numora/python, for PYTHONPATH):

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
import os
import select
import subprocess
import sys

PROTOCOL = 1


class DriveError(Exception):
    """The game answered {"ok": false, "error": ...}, or cannot answer: it has quit or ended."""


class Drive:
    """One `numora drive` process; requests go in order, one answer each.

    Use it in a `with` block: leaving the block ends the game's input (it quits as with
    `quit`, saving the record) and waits for it, also when the game has quit by itself.
    """

    def __init__(self, binary="numora", *args, env=None):
        self.process = subprocess.Popen([binary, "drive", *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self._pending = b""  # what the game wrote beyond the last line read
        # Set by {"event": "quit"} or an answered `quit`: the game quit by itself (the back
        # key in the menu, an error) or as asked; nothing more is sent to it.
        self.quit_seen = False

    def __enter__(self):
        return self

    def __exit__(self, *_exc):
        self.close()

    def close(self):
        """Ends the input (the game quits as with `quit`) and waits for the exit status."""
        if not self.process.stdin.closed:
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass  # the game has ended already; its status says how
        status = self.process.wait(timeout=60)
        if not self.process.stdout.closed:
            self.process.stdout.close()
        return status

    def request(self, cmd, **members):
        """Sends one request and returns its answer. Raises DriveError for an error answer,
        and once the game has quit or ended (without sending anything then)."""
        if self.quit_seen:
            raise DriveError(f"the application has quit; {cmd!r} was not sent")
        if self.process.stdin.closed:
            raise DriveError(f"the session is closed; {cmd!r} was not sent")
        try:
            self.process.stdin.write((json.dumps({"cmd": cmd, **members}) + "\n").encode("utf-8"))
            self.process.stdin.flush()
        except BrokenPipeError:
            raise DriveError(f"the game has ended; {cmd!r} was not sent") from None
        while True:
            line = self._read_line(wait=True)
            if line is None:
                raise DriveError(f"the game ended before answering {cmd!r}")
            answer = json.loads(line)
            if not self._is_quit_event(answer):
                break
        text = line
        if cmd == "quit" and answer.get("ok"):
            self.quit_seen = True
        # When the game quit during this request, {"event": "quit"} follows the answer at once.
        while not self.quit_seen:
            line = self._read_line(wait=False)
            if line is None or not self._is_quit_event(json.loads(line)):
                break
        if not answer.get("ok"):
            raise DriveError(answer.get("error", text))
        return answer

    def _is_quit_event(self, message):
        if "event" not in message:
            return False
        self.quit_seen = self.quit_seen or message["event"] == "quit"
        return True

    def _read_line(self, wait):
        """The game's next line; None at the end of its output, or when not waiting and no
        whole line has arrived yet."""
        descriptor = self.process.stdout.fileno()
        while b"\n" not in self._pending:
            if not wait and not select.select([descriptor], [], [], 0)[0]:
                return None
            chunk = os.read(descriptor, 65536)
            if not chunk:
                return None
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        return line.decode("utf-8")

    # One helper for each request of `numora drive --help`, in its order.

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

    def text(self, text):
        """Types into the focused text field (the player-name entry)."""
        return self.request("text", text=text)

    def pause(self):
        return self.request("pause")

    def resume(self):
        return self.request("resume")

    def quit(self):
        answer = self.request("quit")
        self.close()
        return answer

    def events(self):
        return self.request("events")["events"]

    def user_properties(self):
        return self.request("userProperties")["userProperties"]

    def services(self, sign_in):
        """How later game-service sign-ins end: "succeed" or "fail"."""
        return self.request("services", signIn=sign_in)

    def leaderboards(self):
        """The whole answer: the reported scores, signedIn and shown."""
        return self.request("leaderboards")

    def classroom(self):
        """The whole answer: server, joined, class, pupil, assignment, queued, delivered, retryIn."""
        return self.request("classroom")

    def opened(self):
        return self.request("opened")["opened"]

    def screenshot(self, file):
        return self.request("screenshot", file=str(file))

    def screen(self, width, height):
        return self.request("screen", width=width, height=height)

    def sounds(self):
        """The whole answer: the cues since the last call, and muted."""
        return self.request("sounds")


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
