#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a Quiz answer through scripts/numora_drive.py, the client players and tools use.

Usage: drive_client_test.py NUMORA_BINARY (run by ctest).
"""

import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True  # no __pycache__ in the source tree's scripts/
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts"))
from numora_drive import Drive, DriveError  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "numora"


def task_value(text):
    """The value of a task as the card shows it, e.g. "(3 × 4) + 5"."""
    expression = text.replace("×", "*").replace("÷", "/").replace("−", "-")
    if not set(expression) <= set("0123456789+-*/() "):
        raise ValueError(f"not a task: {text!r}")
    return eval(expression, {"__builtins__": {}})  # digits, operators and brackets only


def png_pixel(path, x, y):
    """The channels of one pixel of the 8-bit RGB or RGBA PNG the game writes, counted
    from the top-left. Only the rows down to y are unfiltered."""
    data = pathlib.Path(path).read_bytes()
    at, packed, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    width, _height, depth, colour, _compression, _filter, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"not a picture this reader knows: {header}")
    size = 4 if colour == 6 else 3
    rows = zlib.decompress(packed)
    stride = width * size
    above = bytearray(stride)
    for row in range(y + 1):
        start = row * (stride + 1)
        kind, line = rows[start], bytearray(rows[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = above[i]
            corner = above[i - size] if i >= size else 0
            if kind == 1:
                guess = left
            elif kind == 2:
                guess = up
            elif kind == 3:
                guess = (left + up) // 2
            elif kind == 4:
                estimate = left + up - corner
                guess = min((left, up, corner), key=lambda value: abs(estimate - value))
            else:
                guess = 0
            line[i] = (line[i] + guess) & 0xFF
        above = line
    return tuple(above[x * size:(x + 1) * size])


class DriveClientTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="numora-client-")
        self.game = Drive(BINARY, "--seed", "11", "--lang", "en", "--data-dir", self.folder.name)

    def tearDown(self):
        self.game.close()
        self.folder.cleanup()

    def test_plays_a_right_answer_and_draws_it(self):
        game = self.game
        hello = game.hello()
        self.assertEqual(hello["game"], "numora")
        game.advance(3)
        game.tap(handler="MainMenuUIC.OnQuizPressed")
        game.advance(2)

        [card] = game.find(name="taskText")
        value = task_value(card["text"])
        answers = [node for node in game.find(name="btnText") if "/taskPanel/buttons/" in node["path"]]
        self.assertEqual(len(answers), 4, answers)
        right = [node for node in answers if node["text"] == str(value)]
        self.assertEqual(len(right), 1, f"{card['text']} = {value}, answers {[a['text'] for a in answers]}")
        # The button is the text's parent.
        game.tap(path=right[0]["path"].rsplit("/", 1)[0])
        game.advance(1)

        [score] = [node for node in game.find(name="scoresText") if node["path"].endswith("scoresUIE/scoresText")]
        self.assertGreater(int(score["text"]), 0, "a right answer scores")
        picture = pathlib.Path(self.folder.name) / "after.png"
        game.screenshot(picture)
        self.assertEqual(picture.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        # Nothing lies over the page at the corner: the picture shows the background the
        # tree reports, in whichever theme the fresh record picked.
        [page] = [node for node in game.find(name="Background") if node["path"] == "Canvas/GameController/Background"]
        expected = [round(channel * 255) for channel in page["color"]]
        corner = png_pixel(picture, 2, 2)
        for got, want in zip(corner, expected):
            self.assertLessEqual(abs(got - want), 1, f"corner {corner}, background {expected}")

        game.quit()
        self.assertEqual(game.process.returncode, 0)

    def test_error_answers_raise(self):
        for cmd, members, says in [("fly", {}, "unknown command 'fly'"),
                                   ("find", {}, "'find' needs"),
                                   ("tap", {"handler": "Nobody.OnNothing"}, "no active, interactable object")]:
            with self.subTest(cmd=cmd):
                with self.assertRaises(DriveError) as raised:
                    self.game.request(cmd, **members)
                self.assertIn(says, str(raised.exception))
        # The session goes on after errors.
        self.assertEqual(self.game.hello()["protocol"], 1)


    def test_every_request_has_a_helper_that_answers(self):
        help_text = subprocess.run([BINARY, "drive", "--help"], capture_output=True, text=True, check=True).stdout
        names = re.findall(r"^  ([a-zA-Z]+) ", help_text.split("Requests", 1)[1], re.MULTILINE)
        self.assertGreaterEqual(len(names), 19, help_text)
        for name in names:
            helper = re.sub(r"([A-Z])", lambda match: "_" + match.group(1).lower(), name)
            self.assertTrue(callable(getattr(Drive, helper, None)), f"no helper for {name!r}")

        game = self.game
        picture = pathlib.Path(self.folder.name) / "menu.png"
        calls = [
            ("hello", lambda: game.hello()["game"], "numora"),
            ("advance", lambda: game.advance(3)["frames"], 180),
            ("frames", lambda: game.frames(2)["frames"], 2),
            ("tree", lambda: game.tree()[0]["path"], "EventSystem"),
            ("find", lambda: len(game.find(handler="MainMenuUIC.OnQuizPressed")), 1),
            ("key", lambda: game.key("tab")["frames"], 1),
            ("text", lambda: game.text("Ada")["ok"], True),
            ("pause", lambda: game.pause()["ok"], True),
            ("resume", lambda: game.resume()["ok"], True),
            ("events", lambda: game.events()[0]["name"], "APP_EV_Start"),
            ("user_properties", lambda: game.user_properties()["StartCount"], 1),
            ("services", lambda: game.services("fail")["ok"], True),
            ("leaderboards", lambda: game.leaderboards()["leaderboards"], []),
            ("classroom", lambda: game.classroom()["joined"], False),
            ("tap", lambda: game.tap(handler="MainMenuUIC.OnInfoPressed")["frames"], 2),
            ("opened", lambda: game.opened(), []),
            ("screenshot", lambda: game.screenshot(picture)["file"], str(picture)),
            ("screen", lambda: game.screen(450, 800)["frames"], 1),
            ("sounds", lambda: game.sounds()["muted"], False),
        ]
        for name, call, expected in calls:
            with self.subTest(helper=name):
                self.assertEqual(call(), expected)
        self.assertEqual(game.quit(), {"ok": True})
        self.assertEqual(game.process.returncode, 0)

    def test_a_game_that_quits_by_itself_ends_the_session_with_drive_errors(self):
        with Drive(BINARY, "--seed", "3", "--data-dir", self.folder.name + "/self") as game:
            game.advance(3)
            game.key("back")  # the back key in the menu quits the game
            self.assertTrue(game.quit_seen, "the client read {\"event\":\"quit\"}")
            for request in (game.hello, lambda: game.advance(1), game.quit):
                with self.assertRaises(DriveError) as raised:
                    request()
                self.assertIn("quit", str(raised.exception))
        # Leaving the block closed the session cleanly.
        self.assertEqual(game.process.returncode, 0)
        self.assertTrue(game.process.stdout.closed)

    def test_requests_after_the_session_closed_raise_drive_errors(self):
        with Drive(BINARY, "--seed", "3", "--data-dir", self.folder.name + "/closed") as game:
            game.hello()
        self.assertEqual(game.process.returncode, 0)
        with self.assertRaises(DriveError):
            game.hello()
        self.assertEqual(game.close(), 0, "closing twice is harmless")


if __name__ == "__main__":
    unittest.main()
