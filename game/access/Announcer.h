// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Numora::Access {

// Says the moments of a game that a player who cannot see the screen needs to hear: the
// task ("7 times 8"), three seconds left, right or wrong with the right answer, a level
// up, the result. The modes call it at those moments; the front end gives it a listener
// (the screen reader's bridge and the speech output). With none, nothing is built.
class Announcer {
public:
    // _language: "en" or "ru", the language of the sentence.
    using Listener = std::function<void(const std::string& _sentence, const std::string& _language)>;
    static void SetListener(Listener _listener);

    static void Task(const std::string& _expression);
    static void SecondsLeft(int _seconds);
    static void Right();
    static void Wrong(std::int32_t _right);
    static void TimeOut(std::int32_t _right);
    static void LevelUp();
    static void Result(int _scores);

    // A task as said aloud in the current language: "7 × 8" is "7 times 8".
    static std::string Spoken(const std::string& _expression);
    // The language of the sentences: that of the loaded string table.
    static std::string Language();
};

} // namespace Numora::Access
