#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a Quiz answer through scripts/numora_drive.py, the client players and tools use.

Usage: drive_client_test.py NUMORA_BINARY (run by ctest).
"""

import os
import pathlib
import struct
import sys
import tempfile
import unittest
import zlib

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


if __name__ == "__main__":
    unittest.main()
