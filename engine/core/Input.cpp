// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Input.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

// A linear scan suffices because PressKey keeps each key in keysDown at most once and EndFrame
// empties the list, so a press is visible for one frame.
bool Input::GetKeyDown(Key _key) const
{
    return std::find(keysDown.begin(), keysDown.end(), _key) != keysDown.end();
}

void Input::PressKey(Key _key)
{
    if (!GetKeyDown(_key)) {
        keysDown.push_back(_key);
    }
}

void Input::ConsumeKey(Key _key) { std::erase(keysDown, _key); }

// Edges come from comparing with mouseHeld, so repeating the same state sets nothing. A press and
// release within one frame leave both mouseDown and mouseUp true.
void Input::SetMouseButton(bool _isDown)
{
    if (_isDown && !mouseHeld) {
        mouseDown = true;
    }
    if (!_isDown && mouseHeld) {
        mouseUp = true;
    }
    mouseHeld = _isDown;
}

void Input::SetTouch(const Touch& _touch)
{
    for (Touch& touch : touches) {
        if (touch.fingerId == _touch.fingerId) {
            touch = _touch;
            return;
        }
    }
    touches.push_back(_touch);
}

// mouseHeld and mousePosition carry over. Ended touches must go before the phases are reset, or
// they would turn Stationary and stay forever.
void Input::EndFrame()
{
    keysDown.clear();
    typedText.clear();
    chords.clear();
    mouseDown = false;
    mouseUp = false;
    mouseMoved = false;
    // Ended fingers leave; the others stay down and are stationary until moved again.
    std::erase_if(touches, [](const Touch& _t) {
        return _t.phase == TouchPhase::Ended || _t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
    }
}

bool Input::KeyDown(Key _key) { return Runtime::Current().GetInput().GetKeyDown(_key); }

} // namespace Engine
