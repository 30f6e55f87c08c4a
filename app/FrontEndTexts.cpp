// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrontEndTexts.h"

#include "framework/localization/Localization.h"

namespace Numora::App {

std::string FrontEndText(const char* _key, const char* _fallback)
{
    using Groundwork::Managers::Localization;
    const bool hasTexts = Localization::Find() != nullptr && !Localization::Instance().CurrentLanguageCode().empty();
    return hasTexts ? Localization::String(_key) : std::string(_fallback);
}

} // namespace Numora::App
