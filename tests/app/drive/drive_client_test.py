#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a Quiz answer through scripts/numora_drive.py, the client players and tools use.

Usage: drive_client_test.py NUMORA_BINARY (run by ctest).
"""

import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts"))
from numora_drive import Drive, DriveError  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "numora"


def task_value(text):
    """The value of a task as the card shows it, e.g. "(3 × 4) + 5"."""
    expression = text.replace("×", "*").replace("÷", "/").replace("−", "-")
    if not set(expression) <= set("0123456789+-*/() "):
        raise ValueError(f"not a task: {text!r}")
    return eval(expression, {"__builtins__": {}})  # digits, operators and brackets only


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
