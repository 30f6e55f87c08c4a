// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Engine {

std::string ShortTypeName(const std::type_info& _type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : _type.name();
    // Keep template arguments intact: only cut namespaces before the first '<'.
    const auto angle = name.find('<');
    const auto cut = name.rfind("::", angle);
    if (cut != std::string::npos && (angle == std::string::npos || cut < angle)) {
        name = name.substr(cut + 2);
    }
    return name;
}

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

bool Component::IsActiveAndEnabled() const { return enabled && owner != nullptr && owner->IsActiveInHierarchy(); }

void Component::SetEnabled(bool _isEnabled)
{
    if (enabled == _isEnabled) {
        return;
    }
    enabled = _isEnabled;
    if (owner == nullptr || !owner->IsActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        Activate();
    } else {
        Deactivate();
    }
}

void Component::Invoke(const char* _hook, void (Component::*_fn)())
{
    // Runtime::Guard's own shape, without wrapping the call in a std::function: this runs
    // for every component three times a frame, and that wrapper allocated each time.
    try {
        (this->*_fn)();
    } catch (const std::exception& e) {
        Runtime::ReportHookFailure(*this, _hook, e.what());
    } catch (...) {
        Runtime::ReportHookFailure(*this, _hook, "unknown exception");
    }
}

void Component::Activate()
{
    if (!created) {
        created = true;
        Invoke("OnCreate", &Component::OnCreate);
    }
    // A hook above may have switched us or our object off again.
    if (enabled && !enabledNotified && owner->IsActiveInHierarchy()) {
        enabledNotified = true;
        Invoke("OnEnable", &Component::OnEnable);
    }
}

void Component::Deactivate()
{
    if (enabledNotified) {
        enabledNotified = false;
        Invoke("OnDisable", &Component::OnDisable);
    }
}

} // namespace Engine
