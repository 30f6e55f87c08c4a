// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing the player reads is covered: on every screen, popup and panel, in both
// languages, no two visible texts intersect, no text lies over a control it is not part
// of, no badge ("New best!", the sleep mark) lies over a text or a control, and a
// control's own caption keeps clear of the control's edges. Texts are measured as the
// renderers lay them out, with the game's real font.
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "tests/app/game/InProcessGame.h"
#include "../kit/DriveClient.h"
#include "../kit/TaskText.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "framework/services/LeaderboardOverlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiCollector.h"
#include "game/ui/classroom/AssignmentLineUIE.h"
#include "game/ui/classroom/ClassroomUIC.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A drawn thing that must stay clear of others, in screen pixels (lower-left origin).
struct Piece {
    // A toast may lie over texts (a heading) but never over a control.
    enum class Kind { TEXT, CONTROL, BADGE, TOAST };
    Kind kind;
    Engine::Rect rect;
    const Engine::SceneObject* object;
    std::string label;
    // A text's drawn size in screen pixels.
    float pixels = 0.0f;
    // A text's card: the nearest shape it is placed in, and that shape's rectangle.
    const Engine::SceneObject* card = nullptr;
    Engine::Rect cardRect;
};

bool IsWithin(const Engine::SceneObject& _object, const Engine::SceneObject& _ancestor)
{
    for (const Engine::SceneObject* at = &_object; at != nullptr; at = at->Parent()) {
        if (at == &_ancestor) {
            return true;
        }
    }
    return false;
}

float Overlap(const Engine::Rect& _a, const Engine::Rect& _b)
{
    const float w = std::min(_a.XMax(), _b.XMax()) - std::max(_a.x, _b.x);
    const float h = std::min(_a.YMax(), _b.YMax()) - std::max(_a.y, _b.y);
    return w > 0.0f && h > 0.0f ? std::min(w, h) : 0.0f;
}

// The screens beyond the menu and the modes, whose texts stay 12 pixels or more in the
// window a 1024 x 600 display opens.
bool IsAddedScreen(const std::string& _path)
{
    for (const char* part : {"/recordsScreen/", "/progressScreen/", "/howToUIE/", "FrontEnd/toast/", "FrontEnd/pauseOverlay/",
                             "LeaderboardOverlay/", "NameEntryPopup/", "/classroomScreen/"}) {
        if (_path.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool IsBadge(const std::string& _path) { return _path.ends_with("/bestTipObj") || _path.ends_with("/zzObj"); }

// A language and a screen: the canvas's own size, and the window a fresh start opens on a
// 1024 x 600 display, where whole-pixel font sizes round the most.
struct Setting {
    const char* lang;
    int width;
    int height;
};

class OverlapTest : public ::testing::TestWithParam<Setting>, protected Numora::Testing::InProcessGame {
protected:
    OverlapTest()
    {
        Numora::App::AppOptions options;
        options.seed = 5;
        options.lang = GetParam().lang;
        Start(std::string("overlap-") + GetParam().lang + std::to_string(GetParam().width), options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
        Request({{"cmd", "screen"}, {"width", GetParam().width}, {"height", GetParam().height}});
        Rest();
    }
    void Rest()
    {
        host->Runtime().GetInput().SetMousePosition({-10.0f, -10.0f});
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
    void Tap(const std::string& _handler)
    {
        Request({{"cmd", "tap"}, {"handler", _handler}});
        Rest();
    }
    void TapPath(const std::string& _path)
    {
        Request({{"cmd", "tap"}, {"path", _path}});
        Rest();
    }
    void Key(const std::string& _key)
    {
        Request({{"cmd", "key"}, {"key", _key}});
        Rest();
    }
    Numora::UIControllers::Classroom::ClassroomUIC& ClassroomScreen()
    {
        return host->Runtime().Scenes().ActiveScene().Find("Canvas/GameController/SafeZone/mainMenuUIC/classroomScreen")
            ->RequireComponent<Numora::UIControllers::Classroom::ClassroomUIC>();
    }
    Numora::UIControllers::Classroom::AssignmentLineUIE& AssignmentLine()
    {
        return host->Runtime().Scenes().ActiveScene().Find("Canvas/GameController/SafeZone/mainMenuUIC")
            ->RequireComponent<Numora::UIControllers::Classroom::AssignmentLineUIE>();
    }
    // A full page of long names, as a class list may hold.
    static Engine::ClassroomClient::ClassInfo ClassWithLongNames()
    {
        Engine::ClassroomClient::ClassInfo info{.code = "ABCDEFGH", .name = "Klasse 4B Sonnenblumen", .pupils = {},
                                                .showNames = true, .typedNames = true};
        for (int i = 0; i < 18; ++i) {
            // 24 characters, the longest name the server takes.
            info.pupils.push_back({std::to_string(i + 1), "Alexandra-Konstantina " + std::to_string(10 + i), i % 2 == 0});
        }
        return info;
    }
    static Engine::ClassroomClient::Assignment LongAssignment()
    {
        return {.id = 17, .set = "m3,6-9/d2,5,10/a100c", .due = "2027-01-15", .goalKind = "minutes", .goal = 15};
    }

    // The right answer's button, or the next one for a miss.
    void Answer(const std::string& _area, bool _isRight)
    {
        const int right = Numora::App::Testing::RightAnswerIndex(Request({{"cmd", "tree"}}).at("nodes"), _area);
        TapPath(_area + "/taskPanel/buttons/" + std::to_string(_isRight ? right : (right + 1) % 4));
    }

    std::vector<Piece> Pieces();
    void CheckScreen(const std::string& _screen);
    // The screen again with a notice up, as a refused save or a copy shows one.
    void CheckWithToast(const std::string& _screen)
    {
        Engine::Toast::Show("Copied");
        Request({{"cmd", "advance"}, {"seconds", 0.4}});
        CheckScreen(_screen + " with a notice");
        Request({{"cmd", "advance"}, {"seconds", 3}});
    }

    Engine::SdlFonts fonts{nullptr};
    int screensChecked = 0;
    int smallWindowTexts = 0;
    bool sawBadge = false;
};

// What is on top: the pieces drawn after the last full-screen shade (a popup's dims all
// under it).
std::vector<Piece> OverlapTest::Pieces()
{
    const Engine::Vector2 screen = host->Runtime().GetApplication().ScreenSize();
    const std::vector<Engine::UiEntry> entries = Engine::CollectUi(host->Runtime().Scenes(), screen);
    std::size_t first = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Engine::Rect& rect = entries[i].screenRect;
        // (A screen's backdrop fills its area, a pixel short of a screen of another shape.)
        if (rect.width >= screen.x - 2.0f && rect.height >= screen.y - 2.0f) {
            first = i + 1;
        }
    }
    std::vector<std::pair<const Engine::SceneObject*, Engine::Rect>> shapes;
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (dynamic_cast<const Engine::Image*>(entries[i].graphic) != nullptr) {
            shapes.emplace_back(&entries[i].graphic->Object(), entries[i].screenRect);
        }
    }
    auto cardOf = [&shapes](Piece& _piece) {
        for (const Engine::SceneObject* at = _piece.object->Parent(); at != nullptr; at = at->Parent()) {
            for (const auto& [shape, rect] : shapes) {
                if (shape == at) {
                    _piece.card = shape;
                    _piece.cardRect = rect;
                    return;
                }
            }
        }
    };
    std::vector<Piece> pieces;
    for (std::size_t i = first; i < entries.size(); ++i) {
        const Engine::UiEntry& entry = entries[i];
        const Engine::SceneObject& object = entry.graphic->Object();
        // Muted captions are drawn at 0.7; only what has (nearly) faded away is left out.
        if (entry.alpha * entry.graphic->DrawnColor().a < 0.3f) {
            continue;
        }
        if (const auto* text = dynamic_cast<const Engine::Text*>(entry.graphic)) {
            const Engine::DrawItem item = text->MakeDrawItem(entry.screenRect, entry.canvasScale, entry.worldScale);
            const Engine::FittedText fitted = Engine::FitDrawItem(item, fonts);
            if (item.text.empty() || fitted.lines.empty()) {
                continue;
            }
            // The ink of the lines: their widths, and the height of capitals and descenders
            // (a line box's leading is no ink).
            const float lineHeight = fonts.LineHeight(fitted.fontSize, item.bold);
            const float inkHeight = fitted.fontSize * 0.95f;
            float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
            for (const auto& line : fitted.lines) {
                left = std::min(left, line.x);
                right = std::max(right, line.x + line.width);
                top = std::min(top, line.y + (lineHeight - inkHeight) * 0.5f);
                bottom = std::max(bottom, line.y + (lineHeight + inkHeight) * 0.5f);
            }
            const float scale = item.scale;
            const Engine::Rect ink{item.rect.x + left * scale, item.rect.YMax() - bottom * scale, (right - left) * scale,
                                   (bottom - top) * scale};
            // The toast's own text goes with it.
            const bool onToast = object.Path().find("/toastBadge/") != std::string::npos;
            pieces.push_back({onToast ? Piece::Kind::TOAST : Piece::Kind::TEXT, ink, &object,
                              object.Path() + " \"" + item.text + "\""});
            pieces.back().pixels = fitted.fontSize * item.scale;
            cardOf(pieces.back());
            continue;
        }
        if (object.Path().ends_with("/toastBadge")) {
            pieces.push_back({Piece::Kind::TOAST, entry.screenRect, &object, object.Path()});
            continue;
        }
        if (IsBadge(object.Path())) {
            pieces.push_back({Piece::Kind::BADGE, entry.screenRect, &object, object.Path()});
            sawBadge = true;
            continue;
        }
        const auto* selectable = object.GetComponent<Engine::Selectable>();
        if (selectable != nullptr && selectable->IsEffectivelyInteractable() && entry.screenRect.width < screen.x &&
            object.GetComponent<Engine::Graphic>() == entry.graphic) {
            pieces.push_back({Piece::Kind::CONTROL, entry.screenRect, &object, object.Path()});
        }
    }
    return pieces;
}

void OverlapTest::CheckScreen(const std::string& _screen)
{
    SCOPED_TRACE(std::string(GetParam().lang) + " " + std::to_string(GetParam().width) + "x" +
                 std::to_string(GetParam().height) + ", " + _screen);
    const float pixel = host->Runtime().GetApplication().ScreenSize().x / 1080.0f;
    // A caption keeps this far from its button's sides (canvas units), half that from its
    // top and bottom.
    const float margin = 12.0f * pixel;
    const std::vector<Piece> pieces = Pieces();
    int texts = 0;
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        const Piece& p = pieces[a];
        texts += p.kind == Piece::Kind::TEXT ? 1 : 0;
        if (p.object->GetComponent<Engine::Text>() != nullptr && GetParam().width == 303 &&
            IsAddedScreen(p.object->Path())) {
            EXPECT_GE(p.pixels, 12.0f) << p.label << " in the 303 x 540 window";
            ++smallWindowTexts;
        }
        // A text on a card stays on it (one set just outside its shape, as a caption over
        // a button, is free).
        if (p.card != nullptr && Overlap(p.rect, p.cardRect) > 0.0f) {
            const Engine::Rect& c = p.cardRect;
            EXPECT_TRUE(p.rect.x >= c.x - pixel && p.rect.XMax() <= c.XMax() + pixel && p.rect.y >= c.y - pixel &&
                        p.rect.YMax() <= c.YMax() + pixel)
                << p.label << " runs past the edge of " << p.card->Path();
        }
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            const Piece& q = pieces[b];
            if (p.kind == Piece::Kind::CONTROL && q.kind == Piece::Kind::CONTROL) {
                continue; // a control over a control is a layout of its own (a row of toggles)
            }
            if ((p.kind == Piece::Kind::TOAST) != (q.kind == Piece::Kind::TOAST) &&
                (p.kind != Piece::Kind::CONTROL && q.kind != Piece::Kind::CONTROL)) {
                continue;
            }
            const bool nested = IsWithin(*p.object, *q.object) || IsWithin(*q.object, *p.object);
            if (nested) {
                // A control's or badge's own caption: inside it, clear of its edges.
                const Piece& owner = IsWithin(*p.object, *q.object) ? q : p;
                const Piece& inner = &owner == &p ? q : p;
                // (A caption set just outside, like a setting's name over its button, is free.)
                if (inner.kind == Piece::Kind::TEXT && owner.kind != Piece::Kind::TEXT &&
                    Overlap(inner.rect, owner.rect) > 0.0f) {
                    const Engine::Rect& o = owner.rect;
                    const Engine::Rect& t = inner.rect;
                    EXPECT_TRUE(t.x >= o.x + margin && t.XMax() <= o.XMax() - margin && t.y >= o.y + margin * 0.5f &&
                                t.YMax() <= o.YMax() - margin * 0.5f)
                        << inner.label << " touches the edge of " << owner.label;
                }
                continue;
            }
            EXPECT_LE(Overlap(p.rect, q.rect), pixel) << p.label << " and " << q.label << " intersect";
        }
    }
    EXPECT_GT(texts, 0) << "nothing to read";
    ++screensChecked;
}

TEST_P(OverlapTest, NoTextBadgeOrControlCoversAnother)
{
    CheckScreen("menu");
    CheckWithToast("menu");
    Tap("MainMenuUIC.OnInfoPressed");
    CheckScreen("information popup");
    CheckWithToast("information popup");
    Tap("InfoPopup.OnClosePressed");

    host->Services().Games().SignIn({});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    Tap("MainMenuUIC.OnLeaderboardsPressed");
    CheckScreen("records screen");
    Tap("RecordsUIC.OnSharedPressed");
    ASSERT_TRUE(Groundwork::Services::LeaderboardOverlay::IsShowing(host->Runtime()));
    CheckScreen("shared boards");
    Key("back");
    Key("back");

    const std::string quiz = "Canvas/GameController/SafeZone/quizUIC";
    Tap("MainMenuUIC.OnQuizPressed");
    CheckScreen("quiz, first task asleep");
    Answer(quiz, true);
    CheckScreen("quiz, a new best");
    CheckWithToast("quiz");
    Answer(quiz, false);
    CheckScreen("quiz, a wrong pick");
    Tap("NextUIE.OnBtnPressed");
    CheckScreen("quiz result popup with its new best");
    Tap("ResultPopup.OnEndPressed");

    const std::string practice = "Canvas/GameController/SafeZone/practiceUIC";
    Tap("MainMenuUIC.OnPracticePressed");
    Answer(practice, false);
    CheckScreen("practice, a new low");
    Tap("NextUIE.OnBtnPressed");
    Tap("SettingsUIE.OnSettingsPressed");
    CheckScreen("practice settings under a new low");
    CheckWithToast("practice settings");
    Key("back");

    Tap("MainMenuUIC.OnMarathonPressed");
    CheckScreen("marathon");
    Answer("Canvas/GameController/SafeZone/marathonUIC", true);
    CheckScreen("marathon, a new best");
    Key("back");
    Rest();

    const std::string training = "Canvas/GameController/SafeZone/trainingUIC";
    Tap("MainMenuUIC.OnTrainingPressed");
    CheckScreen("training");
    for (int i = 0; i < 20; ++i) {
        Answer(training, true);
    }
    CheckScreen("training end card");
    Tap("TrainingEndPopup.OnSetsPressed");
    CheckScreen("training set picker");
    for (const char* button : {"TableBtn_7", "TableBtn_10", "AddBtn", "AddBtn", "AddBtn", "SubBtn", "SubBtn"}) {
        TapPath(training + "/setPicker/Dialog/" + button);
    }
    CheckScreen("training set picker, a set made");
    Tap("TrainingSetPicker.OnSaveTrainPressed");
    CheckScreen("training on a saved set");
    for (int i = 0; i < 20; ++i) {
        Answer(training, true);
    }
    Tap("TrainingEndPopup.OnSetsPressed");
    CheckScreen("training set picker with a saved set");
    Tap("TrainingSetPicker.OnCancelPressed");
    Tap("TrainingEndPopup.OnEndPressed");

    // After four games the screens have answers to chart and games to list.
    Tap("MainMenuUIC.OnProgressPressed");
    CheckScreen("progress, page 1");
    Tap("ProgressUIC.OnNextPagePressed");
    CheckScreen("progress, page 2");
    Tap("ProgressUIC.OnNextPagePressed");
    CheckScreen("progress, page 3");
    Tap("ProgressUIC.OnFactMapPressed");
    CheckScreen("fact map of the stage");
    Tap("FactMapUIE.OnTablePressed");
    CheckScreen("fact map of the times table");
    Key("back");
    Key("back");
    Tap("MainMenuUIC.OnLeaderboardsPressed");
    CheckScreen("records screen with games");

    // The class screen at each of its steps; without a server the code step says so, and
    // the later steps are opened as the server's answers would open them.
    Tap("ClassroomUIC.Show");
    CheckScreen("class screen, join code");
    Request({{"cmd", "text"}, {"text", "ABCDEFGH"}});
    Tap("ClassroomUIC.OnOkPressed");
    CheckScreen("class screen, a sentence under the code");
    auto& classroom = ClassroomScreen();
    classroom.ShowClass(ClassWithLongNames());
    Rest();
    CheckScreen("class screen, the class list");
    Tap("ClassroomUIC.OnNamePressed_6");
    Request({{"cmd", "text"}, {"text", "12"}});
    CheckScreen("class screen, PIN");
    classroom.ShowJoined("Klasse 4B Sonnenblumen", "Alexandra-Konstantina");
    Rest();
    CheckScreen("class screen, joined");
    Tap("ClassroomUIC.OnLeavePressed");
    CheckScreen("class screen, leave?");
    Key("back");
    Key("back");
    Key("back");
    AssignmentLine().Show(LongAssignment(), 7);
    Rest();
    CheckScreen("menu with an assignment");
    AssignmentLine().Show(std::nullopt, 0);

    EXPECT_TRUE(sawBadge);
    EXPECT_EQ(screensChecked, 35);
    if (GetParam().width == 303) {
        EXPECT_GT(smallWindowTexts, 20) << "the walk reached the added screens";
    }
}

TEST_P(OverlapTest, TheKeypadAndATypedMissCoverNothing)
{
    Tap("MainMenuUIC.OnInfoPressed");
    Tap("InfoPopup.OnAnswerInputPressed");
    CheckScreen("information popup, answering by typing");
    Tap("InfoPopup.OnClosePressed");

    const std::string practice = "Canvas/GameController/SafeZone/practiceUIC";
    Tap("MainMenuUIC.OnPracticePressed");
    CheckScreen("practice, the keypad");
    Request({{"cmd", "text"}, {"text", "-"}});
    Key("enter");
    CheckScreen("practice, a sign typed");
    Key("backspace");
    const nlohmann::json tree = Request({{"cmd", "tree"}}).at("nodes");
    const int right = Numora::App::Testing::RightAnswerIndex(tree, practice);
    const std::string wrong = practice + "/taskPanel/buttons/" + std::to_string((right + 1) % 4) + "/btnText";
    Request({{"cmd", "text"}, {"text", Numora::App::Testing::NodeAt(tree, wrong).at("text")}});
    Key("enter");
    CheckScreen("practice, a typed miss");
    EXPECT_EQ(screensChecked, 4);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OverlapTest,
                         ::testing::Values(Setting{"en", 1080, 1920}, Setting{"ru", 1080, 1920}, Setting{"en", 303, 540},
                                           Setting{"ru", 303, 540}));

} // namespace
