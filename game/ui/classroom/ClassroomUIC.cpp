// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/ClassroomUIC.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/classroom/SessionBatches.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Numora::UIControllers::Classroom {

using Engine::ClassroomClient;

namespace {

// Runs the class screen as a machine of steps: each change of step goes through Go, which stores
// the step and the note and has Refresh redraw the parts from the fields. Keyboard input from the
// pre-frame hook and presses of the on-screen keys meet in Type, OnErasePressed and OnBackPressed,
// while OK goes to Submit. Submit and OnLeavePressed show the checking step, call the client, and
// let its answer choose the next step. SetParts has to come before Show.
std::string Tr(const char* _key) { return Groundwork::Managers::Localization::String(_key); }

std::string Filled(std::string _text, const std::string& _first, const std::string& _second = "")
{
    return Groundwork::Managers::Localization::Filled(std::move(_text), {_first, _second});
}

// Null when no services are current, so callers test the result before using it.
ClassroomClient* Client()
{
    return Engine::Services::HasCurrent() ? &Engine::Services::Current().Classroom() : nullptr;
}

// Searching a std::string keeps the terminating zero out of the match; strchr would find a NUL
// character in any list.
bool IsIn(const char* _letters, char _character) { return std::string(_letters).find(_character) != std::string::npos; }

} // namespace

// The whole set is checked before it is stored, so a throw leaves the earlier parts in place.
// Refresh and ShowKeys rely on this and use the parts without testing each one.
void ClassroomUIC::SetParts(const Parts& _parts)
{
    bool complete = _parts.prompt != nullptr && _parts.field != nullptr && _parts.fieldText != nullptr
                    && _parts.note != nullptr && _parts.erase != nullptr && _parts.moreNames != nullptr
                    && _parts.typeName != nullptr && _parts.ok != nullptr && _parts.okText != nullptr
                    && _parts.leave != nullptr && _parts.cancel != nullptr;
    for (const Engine::SceneObject* key : _parts.keys) {
        complete = complete && key != nullptr;
    }
    for (const Engine::SceneObject* name : _parts.names) {
        complete = complete && name != nullptr;
    }
    if (!complete) {
        throw std::logic_error("ClassroomUIC on '" + Object().Path() + "' needs every part");
    }
    parts = _parts;
}

// Seconds are used below 120, and never less than 1, so a pause of 0 still reads as 1. From there
// minutes are rounded up, so that nobody is told to come back too early: 120 gives 2, 121 gives
// (121 + 59) / 60 = 3.
std::string ClassroomUIC::PauseText(int _seconds)
{
    if (_seconds < 120) {
        return Filled(Tr(ResLocaleKeys::Class_Seconds), std::to_string(std::max(1, _seconds)));
    }
    return Filled(Tr(ResLocaleKeys::Class_Minutes), std::to_string((_seconds + 59) / 60));
}

std::string ClassroomUIC::Sentence(const ClassroomClient::Outcome& _outcome)
{
    using Problem = ClassroomClient::Problem;
    switch (_outcome.problem) {
    case Problem::NONE: return "";
    case Problem::NO_SERVER: return Tr(ResLocaleKeys::Class_NoServer);
    case Problem::OFFLINE: return Tr(ResLocaleKeys::Class_Offline);
    case Problem::WRONG_CODE: return Tr(ResLocaleKeys::Class_WrongCode);
    case Problem::WRONG_PIN:
        // A negative count means the number of tries is not known, and the sentence about them is
        // left out; 0 is a real count and is shown.
        return _outcome.triesLeft >= 0
                   ? Tr(ResLocaleKeys::Class_WrongPin) + " " + Filled(Tr(ResLocaleKeys::Class_TriesLeft), std::to_string(_outcome.triesLeft))
                   : Tr(ResLocaleKeys::Class_WrongPin);
    case Problem::UNKNOWN_NAME: return Tr(ResLocaleKeys::Class_UnknownName);
    case Problem::REMOVED: return Tr(ResLocaleKeys::Class_Removed);
    case Problem::TOO_MANY_TRIES: return Filled(Tr(ResLocaleKeys::Class_TooMany), PauseText(_outcome.retryAfterSeconds));
    case Problem::NAME_REFUSED: return Tr(ResLocaleKeys::Class_NameRefused);
    case Problem::REFUSED: return Tr(ResLocaleKeys::Class_Refused);
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can report a problem added without a sentence.
    return Tr(ResLocaleKeys::Class_Refused);
}

// Opens on the joined step or on the code step, depending on what the client says. Without
// services the code step still opens, and Submit then gives the no-server sentence.
void ClassroomUIC::Show()
{
    if (parts.prompt == nullptr) {
        throw std::logic_error("ClassroomUIC on '" + Object().Path() + "' was shown before its parts were set");
    }
    const ClassroomClient* client = Client();
    SetActive(true);
    if (client != nullptr && client->IsJoined()) {
        ShowJoined(client->ClassName(), client->PupilName());
    } else {
        Go(Step::CODE, client != nullptr && client->WasRemoved() ? Tr(ResLocaleKeys::Class_Removed) : "");
    }
}

void ClassroomUIC::ShowClass(const ClassroomClient::ClassInfo& _class)
{
    SetActive(true);
    info = _class;
    code = _class.code;
    // A page left over from another class could lie past the end of this list and show no names at
    // all.
    namesPage = 0;
    // A class that hides its list has the pupil type the name.
    if (_class.showNames && _class.pupils.empty() && !_class.typedNames) {
        Go(Step::CODE, Tr(ResLocaleKeys::Class_NoNames));
        return;
    }
    Go(_class.pupils.empty() ? Step::TYPED_NAME : Step::NAME);
}

void ClassroomUIC::ShowJoined(const std::string& _className, const std::string& _pupilName)
{
    SetActive(true);
    joinedClass = _className;
    joinedName = _pupilName;
    Go(Step::JOINED);
}

void ClassroomUIC::Hide() { SetActive(false); }

void ClassroomUIC::OnEnable()
{
    // Before any component of the frame: what is typed here is the screen's alone, and the
    // back key steps back here instead of reaching the menu.
    inputHook = Engine::Runtime::Current().AddPreFrameHook([this] {
        Engine::Input& input = Engine::Runtime::Current().GetInput();
        // Both presses are read before the keys are consumed, and acted on afterwards in a fixed
        // order: text, erase, back. When a letter and Backspace arrive in the same frame, the
        // erase therefore removes that letter.
        const bool back = input.GetKeyDown(Engine::Key::Escape);
        const bool erase = input.GetKeyDown(Engine::Key::Backspace);
        input.ConsumeKey(Engine::Key::Escape);
        input.ConsumeKey(Engine::Key::Backspace);
        if (!input.TypedText().empty()) {
            Type(input.TypedText());
        }
        if (erase) {
            OnErasePressed();
        }
        if (back) {
            OnBackPressed();
        }
    });
}

void ClassroomUIC::OnDisable() { inputHook.Reset(); }

void ClassroomUIC::OnBackPressed()
{
    switch (step) {
    case Step::NAME: Go(Step::CODE); break;
    // With a class list the typed name was reached from the list, so back returns there; without
    // one the step before it was the code.
    case Step::TYPED_NAME: Go(info.pupils.empty() ? Step::CODE : Step::NAME); break;
    // A class with a list goes back to the list even when the name was typed. Without a list, an
    // empty pupilId marks a typed name, which can then be typed again.
    case Step::PIN: Go(info.pupils.empty() ? (pupilId.empty() ? Step::TYPED_NAME : Step::CODE) : Step::NAME); break;
    case Step::CONFIRM_LEAVE: Go(Step::JOINED); break;
    case Step::CODE:
    case Step::CHECKING:
    case Step::JOINED: Hide(); break;
    }
}

// The limit counts characters, not bytes. 0 marks a step that takes no text, and Type then returns
// at once.
std::size_t ClassroomUIC::MaxTyped() const
{
    switch (step) {
    case Step::CODE: return ClassroomClient::CODE_LENGTH;
    case Step::PIN: return ClassroomClient::PIN_LENGTH;
    case Step::TYPED_NAME: return MAX_NAME;
    default: return 0;
    }
}

// Goes through the text one UTF-8 character at a time and drops what the step does not accept, so
// a pasted or mixed text keeps its usable part. In the code step "ab-3" adds "AB3", and "k0m" adds
// "KM" because 0 is not in the alphabet.
void ClassroomUIC::Type(const std::string& _text)
{
    if (MaxTyped() == 0) {
        return;
    }
    for (std::size_t at = 0; at < _text.size();) {
        const Engine::Utf8::CodePoint character = Engine::Utf8::At(_text, at);
        const std::size_t start = at;
        at += character.length;
        // Counting code points lets a name hold 24 accented letters, although they take more than
        // 24 bytes. The position has already moved on, so skipping a character cannot stall the
        // loop.
        if (Engine::Utf8::CodePointCount(typed) >= MaxTyped() || !character.IsValid()) {
            continue;
        }
        if (step == Step::TYPED_NAME) {
            // Control characters and spaces before the first letter are left out; spaces inside
            // the name are kept.
            if (character.value >= 0x20 && character.value != 0x7F && !(typed.empty() && character.value == ' ')) {
                typed.append(_text, start, character.length);
            }
            continue;
        }
        // Codes and PINs are plain ASCII, so a character of several bytes cannot belong to them.
        // This is also why Submit may compare typed.size() with their lengths.
        if (character.length != 1) {
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(_text[start])));
        if (step == Step::PIN ? IsIn(DIGITS, letter) : IsIn(CODE_ALPHABET, letter)) {
            typed += letter;
        }
    }
    Refresh();
}

// The index refers to the layout ShowKeys drew last, through keyLetters. A key beyond the current
// letters does nothing.
void ClassroomUIC::OnKeyPressed(std::size_t _index)
{
    if (_index < keyLetters.size()) {
        Type(std::string(1, keyLetters[_index]));
    }
}

void ClassroomUIC::OnErasePressed()
{
    if (!typed.empty()) {
        // Cuts at the start of the last UTF-8 character, so a two-byte letter such as é goes whole
        // and typed stays valid text.
        typed.erase(Engine::Utf8::StartOfLast(typed));
    }
    Refresh();
}

void ClassroomUIC::OnNamePressed(std::size_t _index)
{
    // Turns a button's place on the page into a place in the list: button 2 on page 1 is 1 * 7 + 2
    // = 9, the tenth pupil. The check against the list's size covers the unused buttons of the
    // last page.
    const std::size_t at = namesPage * NAMES + _index;
    if (step != Step::NAME || at >= info.pupils.size()) {
        return;
    }
    pupilId = info.pupils[at].id;
    pupilName = info.pupils[at].name;
    // Decides only which prompt the PIN step shows: choose a PIN, or enter the one already set.
    newPin = !info.pupils[at].hasPin;
    Go(Step::PIN);
}

void ClassroomUIC::OnMoreNamesPressed()
{
    // Rounds up, so 15 pupils make (15 + 6) / 7 = 3 pages, and after page 2 the next is (2 + 1) %
    // 3 = 0. The test for no pages avoids a remainder by zero.
    const std::size_t pages = (info.pupils.size() + NAMES - 1) / NAMES;
    namesPage = pages == 0 ? 0 : (namesPage + 1) % pages;
    Refresh();
}

void ClassroomUIC::OnTypeNamePressed()
{
    if (info.typedNames) {
        Go(Step::TYPED_NAME);
    }
}

void ClassroomUIC::OnOkPressed() { Submit(); }

// The same button serves twice: the first press, in the joined step, asks, and the second, in the
// confirming step, leaves. In any other step a press is ignored.
void ClassroomUIC::OnLeavePressed()
{
    if (step == Step::JOINED) {
        Go(Step::CONFIRM_LEAVE);
        return;
    }
    if (step != Step::CONFIRM_LEAVE) {
        return;
    }
    ClassroomClient* client = Client();
    if (client == nullptr) {
        return;
    }
    // Set before the call, so that an answer given at once is not overwritten by the checking
    // step.
    Go(Step::CHECKING);
    std::weak_ptr<ClassroomUIC*> self = alive;
    client->Leave([self](const ClassroomClient::Outcome& _outcome) {
        if (const auto screen = self.lock()) {
            (*screen)->Go(Step::CODE, _outcome.Ok() ? Tr(ResLocaleKeys::Class_Left) : Tr(ResLocaleKeys::Class_LeftOffline));
        }
    });
}

void ClassroomUIC::OnCancelPressed() { OnBackPressed(); }

// Handles OK for the steps that have something to send or close. The checking step is not among
// them, so a second press while an answer is awaited sends nothing more.
void ClassroomUIC::Submit()
{
    ClassroomClient* client = Client();
    std::weak_ptr<ClassroomUIC*> self = alive;
    if (step == Step::CODE) {
        if (typed.size() != ClassroomClient::CODE_LENGTH) {
            return;
        }
        if (client == nullptr) {
            Go(Step::CODE, Sentence({ClassroomClient::Problem::NO_SERVER, 0}));
            return;
        }
        // Kept apart from typed, which Go clears: the code is needed to restore the field after a
        // failure, and again for the join.
        code = typed;
        Go(Step::CHECKING);
        client->LookUp(code, [self](const ClassroomClient::Outcome& _outcome, const ClassroomClient::ClassInfo& _class) {
            const auto screen = self.lock();
            if (!screen) {
                return;
            }
            ClassroomUIC& ui = **screen;
            if (!_outcome.Ok()) {
                ui.Go(Step::CODE, Sentence(_outcome));
                // Go has just emptied the field. Putting the code back lets the pupil mend one
                // wrong letter instead of typing it all again, and the second Refresh is what
                // shows it.
                ui.typed = ui.code;
                ui.Refresh();
                return;
            }
            ui.ShowClass(_class);
        });
        return;
    }
    if (step == Step::TYPED_NAME) {
        // A name made only of spaces is ignored. Otherwise the spaces at both ends are cut: "Ana B
        // " has its last letter at 4, so 4 - 0 + 1 = 5 characters remain.
        const std::size_t first = typed.find_first_not_of(' ');
        if (first == std::string::npos) {
            return;
        }
        // An empty id is the sign of a typed name, which Joined and OnBackPressed read later. It
        // also drops the id of a pupil picked earlier.
        pupilId.clear();
        pupilName = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
        newPin = true;
        Go(Step::PIN);
        return;
    }
    if (step == Step::PIN) {
        if (typed.size() != ClassroomClient::PIN_LENGTH || client == nullptr) {
            return;
        }
        const std::string pin = typed;
        // Go keeps typed for the checking step, and Shown writes it there as plain characters.
        // Clearing it first keeps the PIN off the screen, and with nothing typed the field is
        // hidden as well.
        typed.clear();
        Go(Step::CHECKING);
        client->Join(code, pupilId, pupilName, pin, [self](const ClassroomClient::Outcome& _outcome) {
            if (const auto screen = self.lock()) {
                (*screen)->Joined(_outcome);
            }
        });
        return;
    }
    if (step == Step::JOINED) {
        Hide();
    }
}

// Takes the answer to a join. On success the names come from the client rather than from what was
// typed or picked here.
void ClassroomUIC::Joined(const ClassroomClient::Outcome& _outcome)
{
    using Problem = ClassroomClient::Problem;
    if (_outcome.Ok()) {
        // What was played before joining stays the pupil's own.
        MarkJoined();
        const ClassroomClient* client = Client();
        ShowJoined(client != nullptr ? client->ClassName() : "", client != nullptr ? client->PupilName() : "");
        return;
    }
    // A refused PIN or a pause asks for the PIN again; a typed name the server refused asks
    // for another name.
    if (_outcome.problem == Problem::NAME_REFUSED || (_outcome.problem == Problem::UNKNOWN_NAME && pupilId.empty())) {
        Go(Step::TYPED_NAME, Sentence(_outcome));
        return;
    }
    Go(Step::PIN, Sentence(_outcome));
}

void ClassroomUIC::Go(Step _step, std::string _note)
{
    step = _step;
    note = std::move(_note);
    // The checking step keeps the text, so the code stays visible while it is looked up. Each
    // other step starts with an empty field.
    if (step != Step::CHECKING) {
        typed.clear();
    }
    Refresh();
}

std::string ClassroomUIC::Shown() const
{
    if (step == Step::PIN) {
        std::string dots;
        // The row has the full length of the PIN from the start, so it shows how many digits are
        // missing without showing those typed: two of four give ●●○○.
        for (std::size_t i = 0; i < ClassroomClient::PIN_LENGTH; ++i) {
            dots += i < typed.size() ? "●" : "○";
        }
        return dots;
    }
    if (step == Step::CODE || step == Step::CHECKING) {
        std::string shown = typed;
        while (shown.size() < ClassroomClient::CODE_LENGTH) {
            shown += "·";
        }
        return shown;
    }
    return typed + "|";
}

// Lays out one key for each letter and switches the other keys off. KEYS has to be at least the
// length of the longest set; the code alphabet uses 31 of the 32.
void ClassroomUIC::ShowKeys(const std::string& _letters)
{
    keyLetters = _letters;
    // The code's letters eight a row in small keys, the PIN's digits five a row in big ones.
    const bool digits = _letters.size() <= 10;
    const std::size_t columns = digits ? 5 : 8;
    const Engine::Vector2 size = digits ? Engine::Vector2{170.0f, 130.0f} : Engine::Vector2{110.0f, 110.0f};
    const float pitch = size.x + (digits ? 24.0f : 12.0f);
    // Centres a full row around 0. For digits the pitch is 170 + 24 = 194, so the first of five
    // columns is at -388; the key for 7, index 6, falls in column 1 of row 1, at x = -194 and y =
    // -846.
    const float left = -(pitch * static_cast<float>(columns - 1)) * 0.5f;
    for (std::size_t i = 0; i < KEYS; ++i) {
        Engine::SceneObject& key = *parts.keys[i];
        key.SetActive(i < _letters.size());
        if (i < _letters.size()) {
            const float column = static_cast<float>(i % columns);
            const float row = static_cast<float>(i / columns);
            key.GetComponent<Engine::RectTransform>()->Place({0.5f, 1.0f},
                                                             {left + pitch * column, -700.0f - (size.y + 16.0f) * row},
                                                             size, {0.5f, 1.0f});
            if (Engine::SceneObject* caption = key.Find("Text")) {
                caption->GetComponent<Engine::Text>()->SetContent(std::string(1, _letters[i]));
            }
        }
    }
}

void ClassroomUIC::Refresh()
{
    // Input handlers call this too, and may do so before SetParts.
    if (parts.prompt == nullptr) {
        return;
    }
    const bool entering = step == Step::CODE || step == Step::PIN || step == Step::TYPED_NAME;
    std::string prompt;
    switch (step) {
    case Step::CODE: prompt = Tr(ResLocaleKeys::Class_Code); break;
    case Step::CHECKING: prompt = Tr(ResLocaleKeys::Class_Checking); break;
    case Step::NAME: prompt = Filled(Tr(ResLocaleKeys::Class_Name), info.name); break;
    case Step::TYPED_NAME: prompt = Tr(ResLocaleKeys::Class_TypedName); break;
    case Step::PIN:
        prompt = Filled(Tr(newPin ? ResLocaleKeys::Class_PinNew : ResLocaleKeys::Class_PinEnter), pupilName);
        break;
    case Step::JOINED:
        prompt = Filled(Tr(ResLocaleKeys::Class_Joined), joinedClass, joinedName);
        break;
    case Step::CONFIRM_LEAVE: prompt = Tr(ResLocaleKeys::Class_LeaveAsk); break;
    }
    parts.prompt->SetContent(prompt);
    // During a check the field stays only while text is left in it, which is the case for a code
    // but not for a PIN or for leaving.
    parts.field->SetActive(entering || (step == Step::CHECKING && !typed.empty()));
    parts.fieldText->SetContent(Shown());
    parts.note->SetContent(note);

    ShowKeys(step == Step::CODE ? CODE_ALPHABET : step == Step::PIN ? DIGITS : "");
    parts.erase->SetActive(entering);

    const bool naming = step == Step::NAME;
    for (std::size_t i = 0; i < NAMES; ++i) {
        // Must stay the same sum as in OnNamePressed, or a press would pick a pupil other than the
        // one on the button.
        const std::size_t at = namesPage * NAMES + i;
        Engine::SceneObject& button = *parts.names[i];
        button.SetActive(naming && at < info.pupils.size());
        if (naming && at < info.pupils.size()) {
            if (Engine::SceneObject* caption = button.Find("Text")) {
                caption->GetComponent<Engine::Text>()->SetContent(info.pupils[at].name);
            }
        }
    }
    parts.moreNames->SetActive(naming && info.pupils.size() > NAMES);
    parts.typeName->SetActive(naming && info.typedNames);

    parts.ok->SetActive(entering || step == Step::JOINED);
    parts.okText->SetContent(Tr(step == Step::PIN ? ResLocaleKeys::Class_Join
                                : step == Step::JOINED ? ResLocaleKeys::Btn_Ok
                                                       : ResLocaleKeys::Class_Next));
    // Leave stays visible while the screen asks, because its second press is the confirmation.
    parts.leave->SetActive(step == Step::JOINED || step == Step::CONFIRM_LEAVE);
    parts.cancel->SetActive(step == Step::CONFIRM_LEAVE);
}

} // namespace Numora::UIControllers::Classroom
