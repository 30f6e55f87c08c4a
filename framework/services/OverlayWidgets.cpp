// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/services/OverlayWidgets.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Groundwork::Services::OverlayWidgets {

using namespace Engine;

SceneObject& Placed(SceneObject& _parent, std::string _name, Vector2 _anchor, Vector2 _position, Vector2 _size,
                    Vector2 _pivot)
{
    SceneObject& object = _parent.CreateChild(std::move(_name));
    object.AddComponent<RectTransform>().Place(_anchor, _position, _size, _pivot);
    return object;
}

Text& Label(SceneObject& _object, const std::string& _content, float _size, const Color& _color, bool _isBold,
            TextAnchor _alignment)
{
    auto& text = _object.AddComponent<Text>();
    text.SetContent(_content);
    text.SetFontSize(_size);
    text.SetColor(_color);
    text.SetBold(_isBold);
    text.SetAlignment(_alignment);
    return text;
}

Subscription CloseOnBackKey(std::function<void()> _close)
{
    return Runtime::Current().AddPreFrameHook([close = std::move(_close)] {
        Input& input = Runtime::Current().GetInput();
        if (input.GetKeyDown(Key::Escape)) {
            input.ConsumeKey(Key::Escape);
            close();
        }
    });
}

} // namespace Groundwork::Services::OverlayWidgets
