// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/access/Announcer.h"

#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"

#include <array>
#include <utility>

namespace Numora::Access {

namespace {

Announcer::Listener& CurrentListener()
{
    static Announcer::Listener listener;
    return listener;
}

std::string Tr(const char* _key) { return Groundwork::Managers::Localization::String(_key); }

// A table's sentence with "{}" replaced by _value.
std::string Filled(const char* _key, const std::string& _value)
{
    std::string sentence = Tr(_key);
    if (const auto at = sentence.find("{}"); at != std::string::npos) {
        sentence.replace(at, 2, _value);
    }
    return sentence;
}

void Say(const std::string& _sentence)
{
    if (CurrentListener()) {
        CurrentListener()(_sentence, Announcer::Language());
    }
}

} // namespace

void Announcer::SetListener(Listener _listener) { CurrentListener() = std::move(_listener); }

std::string Announcer::Language()
{
    const auto* localization = Groundwork::Managers::Localization::Find();
    return localization != nullptr && localization->CurrentLanguageCode() == ResLocaleKeys::LOCALE_RU ? "ru" : "en";
}

std::string Announcer::Spoken(const std::string& _expression)
{
    // The signs as the expressions write them, spaces included ("-" only between spaces,
    // so a negative number keeps its sign).
    const std::array<std::pair<std::string, const char*>, 4> signs{
        {{" + ", ResLocaleKeys::Say_Plus}, {" - ", ResLocaleKeys::Say_Minus}, {" × ", ResLocaleKeys::Say_Times}, {" ÷ ", ResLocaleKeys::Say_Divided}}};
    std::string spoken;
    std::size_t at = 0;
    while (at < _expression.size()) {
        bool replaced = false;
        for (const auto& [sign, key] : signs) {
            if (_expression.compare(at, sign.size(), sign) == 0) {
                spoken += " " + Tr(key) + " ";
                at += sign.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            spoken += _expression[at++];
        }
    }
    return spoken;
}

void Announcer::Task(const std::string& _expression)
{
    if (CurrentListener()) {
        Say(Spoken(_expression));
    }
}

void Announcer::SecondsLeft(int _seconds)
{
    if (CurrentListener()) {
        Say(Filled(ResLocaleKeys::Say_SecondsLeft, std::to_string(_seconds)));
    }
}

void Announcer::Right()
{
    if (CurrentListener()) {
        Say(Tr(ResLocaleKeys::Say_Right));
    }
}

void Announcer::Wrong(std::int32_t _right)
{
    if (CurrentListener()) {
        Say(Filled(ResLocaleKeys::Say_Wrong, std::to_string(_right)));
    }
}

void Announcer::TimeOut(std::int32_t _right)
{
    if (CurrentListener()) {
        Say(Filled(ResLocaleKeys::Say_TimeOut, std::to_string(_right)));
    }
}

void Announcer::LevelUp()
{
    if (CurrentListener()) {
        Say(Tr(ResLocaleKeys::Say_LevelUp));
    }
}

void Announcer::Result(int _scores)
{
    if (CurrentListener()) {
        Say(Filled(ResLocaleKeys::Say_Result, std::to_string(_scores)));
    }
}

} // namespace Numora::Access
