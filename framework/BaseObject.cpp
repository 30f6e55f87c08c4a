// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/BaseObject.h"

namespace Groundwork {

void BaseObject::SetActive(bool _isActive)
{
    isDeactivating = false;
    Object().SetActive(_isActive);
}

void BaseObject::DestroyObject() { Object().Destroy(); }

void BaseObject::OnDisable()
{
    if (isDeactivating) {
        SetActive(false);
    }
}

} // namespace Groundwork
