// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {
class SceneObject;
}

namespace Numora::App {

// The gallery popup's entrance and exit: the shade fades and the dialog grows from 90 %
// in 0.2 s (ease-out); hiding plays it back in 0.15 s, then the popup switches itself
// off. _popup needs a canvas group and children "Dialog" and "DialogShadow".
void AddGalleryPopupAnimation(Engine::SceneObject& _popup);
// Starts the exit; the popup stays active until it has played.
void HideGalleryPopup(Engine::SceneObject& _popup);

} // namespace Numora::App
