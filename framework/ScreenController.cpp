#include "framework/ScreenController.h"

#include "engine/core/SceneObject.h"

namespace Groundwork {

void ScreenController::Show()
{
    SetActive(true);
    RefreshStaticLocalization();
}

void ScreenController::Hide() { Object().SetActive(false); }

void ScreenController::RefreshStaticLocalization()
{
    // Filled in once the string tables land.
}

} // namespace Groundwork
