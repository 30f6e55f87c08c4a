// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

// ShiftTab is Tab with Shift held; F11 also stands for Alt+Enter (both toggle full screen).
enum class Key { Escape, Return, Space, Num1, Num2, Num3, Num4, Backspace, Left, Right, Up, Down, Tab, ShiftTab, F11, P, M };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame, in screen pixels with the origin at the lower left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// What the player did this frame. The front end fills it before each frame; the engine
// clears the per-frame parts after the frame. The back key is Escape.
class Input {
public:
    bool GetKeyDown(Key _key) const;
    const std::vector<Touch>& Touches() const { return touches; }
    Vector2 MousePosition() const { return mousePosition; }
    bool MouseButtonDown() const { return mouseDown; }
    bool MouseButtonHeld() const { return mouseHeld; }
    bool MouseButtonUp() const { return mouseUp; }
    // The text typed this frame (UTF-8), for the text field that has the focus.
    const std::string& TypedText() const { return typedText; }
    // The keys pressed this frame as the key bindings name them ("p", "shift+tab"),
    // whatever they were bound to: for the settings screen that asks for a new key.
    const std::vector<std::string>& PressedChords() const { return chords; }

    // Front-end side.
    void PressKey(Key _key);
    // Takes a key press away from the rest of the frame: an overlay that handled the back
    // key keeps it from the game below.
    void ConsumeKey(Key _key);
    // Takes every key of this frame away (a pause screen that lets nothing through).
    void ConsumeAllKeys()
    {
        keysDown.clear();
        chords.clear();
    }
    // Whether a pointer did anything this frame: a press, a finger, or a mouse move.
    bool HadPointerInput() const { return mouseDown || mouseUp || mouseMoved || !touches.empty(); }
    void SetMousePosition(Vector2 _position)
    {
        mouseMoved = mouseMoved || !(_position == mousePosition);
        mousePosition = _position;
    }
    void SetMouseButton(bool _isDown);
    void AddTypedText(const std::string& _text) { typedText += _text; }
    void AddChord(const std::string& _chord) { chords.push_back(_chord); }
    // Adds a finger or updates the one with the same id.
    void SetTouch(const Touch& _touch);
    void EndFrame();

    static bool KeyDown(Key _key);

private:
    std::vector<Key> keysDown;
    std::vector<Touch> touches;
    std::string typedText;
    std::vector<std::string> chords;
    Vector2 mousePosition;
    bool mouseDown = false;
    bool mouseHeld = false;
    bool mouseUp = false;
    bool mouseMoved = false;
};

} // namespace Engine
