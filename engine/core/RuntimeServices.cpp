// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/RuntimeServices.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string ReadableTypeName(const std::type_info& _type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && name ? name.get() : _type.name();
}

} // namespace Engine
