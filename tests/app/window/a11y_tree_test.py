#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's view of the real game window, read over AT-SPI with pyatspi.

Run by a11y_test.sh on a private session bus with the accessibility bus on. Checks that
every control showing has a role and its caption as name (menu, About popup, the modes,
the Quiz result popup), that the focus event follows Tab and Shift+Tab, and that a
seeded Quiz played through the controls' own actions announces its moments in order.
Usage: a11y_tree_test.py NUMORA_BINARY WORK_FOLDER
"""
import json
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BINARY, WORK = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
with open(os.path.join(SOURCE, "assets", "Groundwork", "Localization", "EN.json"), encoding="utf-8") as table:
    EN = {row["key"]: row["value"] for row in json.load(table)["languageData"]}

ROLES = {"push button", "toggle button", "label", "dialog", "entry", "notification"}
failures = []
events = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def pump(seconds=0.0):
    """Lets pyatspi take the events that arrived, for at least that long."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_until(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError("timed out waiting for " + what + (f" (showing: {shown()})" if frame is not None else ""))


def shown():
    try:
        return [(role, name) for role, name, _ in controls(frame)]
    except Exception as error:  # the reason for a failure matters more
        return str(error)


def on_event(event):
    try:
        role = event.source.getRoleName()
        # A name change carries the new name: the object's name now may be a later one.
        name = event.any_data if event.type.startswith("object:property-change:accessible-name") else event.source.name
    except Exception:  # the object went away before it was read
        return
    events.append((event.type, role, name, event.detail1))


for kind in ("object:state-changed:focused", "object:property-change:accessible-name"):
    pyatspi.Registry.registerEventListener(on_event, kind)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Numora":
            return app
    return None


def walk(node, out):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        out.append(child)
        walk(child, out)
    return out


def controls(frame):
    """The tree as it is now (read again when an object went away while it was read)."""
    for _ in range(20):
        try:
            return [(node.getRoleName(), node.name, node) for node in walk(frame, [])]
        except GLib.GError:
            pump(0.05)
    raise AssertionError("the tree never held still")


def check_screen(frame, screen, captions):
    """Every control has a role and a name; the captions expected of the screen are named."""
    found = controls(frame)
    for role, name, node in found:
        check(role in ROLES, f"{screen}: a control has the role {role!r}")
        if role in ("push button", "toggle button", "label"):
            check(name != "", f"{screen}: a {role} has no name")
            check(node.getState().contains(pyatspi.STATE_SHOWING), f"{screen}: {role} {name!r} is not showing")
    names = {name for role, name, _ in found if role in ("push button", "toggle button")}
    print(f"{screen}: {len(found)} objects, buttons {sorted(names)}")
    for caption in captions:
        check(caption in names, f"{screen}: no button named {caption!r} (buttons: {sorted(names)})")
    return found


def button(frame, name):
    for role, node_name, node in controls(frame):
        if role in ("push button", "toggle button") and node_name == name:
            return node
    return None


def press(frame, name):
    try:
        node = wait_until(lambda: button(frame, name), 5, f"a button {name!r}")
    except AssertionError:
        names = [node_name for role, node_name, _ in controls(frame) if role in ("push button", "toggle button")]
        raise AssertionError(f"no button {name!r} among {names}")
    # NUMORA_A11Y_PACE: seconds to wait before each press, to let a screen reader that
    # listens along (Orca, for a log of what it says) finish speaking.
    pump(float(os.environ.get("NUMORA_A11Y_PACE", "0")))
    node.queryAction().doAction(0)


def announcements():
    return [name for kind, role, name, _ in events if kind.startswith("object:property-change") and role == "notification" and name]


def answer_of(sentence):
    words = {" plus ": "+", " minus ": "-", " times ": "*", " divided by ": "//"}
    expression = sentence
    for word, sign in words.items():
        expression = expression.replace(word, sign)
    if not re.fullmatch(r"[0-9+\-*/() ]+", expression):
        raise AssertionError(f"not a task: {sentence!r}")
    return eval(expression)  # digits, signs and brackets only


def key(name):
    # Without a window manager the keyboard goes where the X focus was put.
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", name], check=True)


frame = None
game = subprocess.Popen(
    [BINARY, "--data-dir", os.path.join(WORK, "data"), "--seed", "7", "--lang", "en", "--renderer", "software"],
    env=dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_STATE_HOME=os.path.join(WORK, "state")),
    stderr=open(os.path.join(WORK, "game.err"), "w"))
try:
    app = wait_until(find_app, 20, "the game on the accessibility bus")
    frame = app.getChildAtIndex(0)
    check(frame.getRoleName() == "frame" and frame.name == "Numora", "the application's child is the Numora frame")
    menu = [EN["Mode_Quiz"], EN["Mode_Practice"], EN["Mode_Marathon"], EN["Mode_Training"]]
    wait_until(lambda: button(frame, EN["Mode_Quiz"]), 10, "the menu")
    found = check_screen(frame, "menu", menu)
    focused = [name for role, name, node in found if node.getState().contains(pyatspi.STATE_FOCUSED)]
    check(focused == [EN["Mode_Quiz"]], f"menu: the focus starts on Quiz, found {focused}")
    check(any(role == "notification" for role, _, _ in found), "menu: the announcer is in the tree")

    # Focus events follow Tab and Shift+Tab through the reading order.
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)], check=True,
                            capture_output=True, text=True).stdout.split()[-1]
    # The first navigation key only shows the focus frame where the focus already is.
    key("Tab")
    pump(0.3)
    del events[:]
    for step, expected in (("Tab", EN["Mode_Practice"]), ("Tab", EN["Mode_Marathon"]), ("shift+Tab", EN["Mode_Practice"]),
                           ("shift+Tab", EN["Mode_Quiz"])):
        key(step)
        got = wait_until(lambda: [name for kind, _, name, on in events if kind == "object:state-changed:focused" and on],
                         5, f"a focus event after {step}")
        check(got[-1] == expected, f"{step}: the focus event names {got[-1]!r}, expected {expected!r}")
        del events[:]

    # The About popup: a dialog whose controls are named.
    press(frame, "i About")
    dialog = wait_until(lambda: [node for role, _, node in controls(frame) if role == "dialog"], 5, "the About dialog")
    check(dialog[0].name != "", "About: the dialog has a name")
    check_screen(frame, "About popup", [])

    def answer_by(setting):
        press(frame, EN["Settings_AnswerByTyping" if setting == "choosing" else "Settings_AnswerByChoosing"])
        wait_until(lambda: button(frame, EN["Settings_AnswerBy" + setting.capitalize()]), 5, f"answering by {setting}")

    def close_popup():
        key("Escape")
        wait_until(lambda: not [1 for role, _, _ in controls(frame) if role == "dialog"], 5, "the About popup to close")

    # The typed answer: its field is a text entry, its keypad's keys are buttons.
    answer_by("typing")
    close_popup()
    press(frame, EN["Mode_Practice"])
    entry = wait_until(lambda: [node for role, _, node in controls(frame) if role == "entry"], 10, "the answer field")[0]
    check(entry.name == EN["Say_AnswerField"], f"the answer field is named {entry.name!r}")
    check_screen(frame, "Practice, typing", [str(digit) for digit in range(10)] + [EN["Btn_Ok"]])
    press(frame, "7")
    wait_until(lambda: entry.queryText().getText(0, -1) == "7", 5, "the field to hold the typed 7")
    press(frame, next(name for role, name, _ in controls(frame) if role == "push button" and name.endswith(EN["Button_Back"])))
    wait_until(lambda: button(frame, EN["Mode_Quiz"]) and not [1 for role, _, _ in controls(frame) if role == "entry"], 10,
               "the menu again")
    press(frame, "i About")
    wait_until(lambda: [1 for role, _, _ in controls(frame) if role == "dialog"], 5, "the About dialog")
    answer_by("choosing")

    # The keys-and-sound settings over it: its sound page, then a page of keys.
    press(frame, EN["Prefs_Open"])
    wait_until(lambda: button(frame, EN["Prefs_SpeakOff"]), 5, "the settings' sound page")
    found = check_screen(frame, "Settings, sound page", ["\u2212", "+", EN["Prefs_SpeakOff"], "\u203a"])
    check(not [1 for role, name, _ in found if name == EN["Prefs_Open"]], "the About popup under the settings is hidden")
    press(frame, "\u203a")
    wait_until(lambda: not button(frame, EN["Prefs_SpeakOff"]), 5, "the settings' first page of keys")
    check_screen(frame, "Settings, keys page", ["\u2039", "\u203a"])
    key("Escape")
    wait_until(lambda: button(frame, EN["Prefs_Open"]), 5, "the About popup under the settings")
    close_popup()

    # Each other mode's screen, and what its Back brings up.
    back = EN["Button_Back"]
    for mode in (EN["Mode_Practice"], EN["Mode_Marathon"], EN["Mode_Training"]):
        press(frame, mode)
        back_button = wait_until(lambda: [name for role, name, _ in controls(frame)
                                          if role == "push button" and name.endswith(back)], 10, f"{mode}'s screen")[0]
        check_screen(frame, mode, [back_button])
        press(frame, back_button)
        for _ in range(3):
            state = wait_until(lambda: ("dialog" if any(role == "dialog" for role, _, _ in controls(frame)) else
                                        "menu" if button(frame, EN["Mode_Quiz"]) and not button(frame, back_button) else None),
                               10, f"the way back from {mode}")
            if state == "menu":
                break
            check_screen(frame, mode + " popup", [])
            names = [name for role, name, _ in controls(frame) if role == "push button"]
            press(frame, EN["Popup_End"] if EN["Popup_End"] in names else back_button if back_button in names else names[-1])
            pump(1.0)

    # A seeded Quiz: four right answers (a level), then the time runs out.
    del events[:]
    press(frame, EN["Mode_Quiz"])
    wait_until(lambda: announcements(), 10, "the first task")
    wait_until(lambda: not button(frame, EN["Mode_Quiz"]), 10, "the menu to go")
    check_screen(frame, "Quiz", [])
    # One frame's sentences come as one announcement: the verdict, a level up, the next task.
    expected = [announcements()[0]]
    task = expected[0]
    for answer in range(4):
        press(frame, str(answer_of(task)))
        said = wait_until(lambda: announcements()[len(expected):], 5, f"the task after {task!r} (announced: {announcements()})")[0]
        task = said.split(". ")[-1]
        verdict = EN["Say_Right"] + ". " + (EN["Say_LevelUp"] + ". " if answer == 3 else "")
        check(said == verdict + task, f"answer {answer + 1}: announced {said!r}")
        expected.append(said)
    fifth = task
    expected.append(EN["Say_SecondsLeft"].replace("{}", "3"))
    expected.append(EN["Say_TimeOut"].replace("{}", str(answer_of(fifth))))
    wait_until(lambda: len(announcements()) >= len(expected), 30, "the time-out")
    press(frame, EN["Btn_Ok"])
    wait_until(lambda: [node for role, _, node in controls(frame) if role == "dialog"], 5, "the result popup")
    check_screen(frame, "Quiz result popup", [EN["Popup_Restart"]])
    wait_until(lambda: len(announcements()) > len(expected), 5, "the result")
    said = announcements()
    check(said[:len(expected)] == expected, f"the announcements in order:\n  said     {said}\n  expected {expected}")
    check(re.fullmatch(EN["Say_Result"].replace("{}", r"\d+"), said[len(expected)]) is not None,
          f"the result is announced, got {said[len(expected):]}")
    with open(os.path.join(WORK, "events.log"), "w", encoding="utf-8") as log:
        for entry in events:
            log.write(repr(entry) + "\n")
    if os.environ.get("NUMORA_A11Y_EVENT_LOG"):
        with open(os.environ["NUMORA_A11Y_EVENT_LOG"], "w", encoding="utf-8") as log:
            for entry in events:
                log.write("%s  %s %r  %s\n" % entry)
except AssertionError as error:
    failures.append(str(error))
    print("FAIL:", error)
finally:
    game.terminate()
    game.wait(10)
    with open(os.path.join(WORK, "game.err")) as err:
        own = [line for line in err if not line.startswith("numora-stamp")]
    if failures and own:
        print("game stderr:", "".join(own))

print("FAILED" if failures else "PASSED")
sys.exit(1 if failures else 0)
