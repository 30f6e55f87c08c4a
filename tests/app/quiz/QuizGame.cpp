// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuizGame.h"

#include "engine/platform/sdl/OffscreenRenderer.h"

#include "game/colors/ColorsMeta.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Numora::App::Testing {

using nlohmann::json;

namespace {

// One level of the task's text: operand, sign, operand; nested levels come in brackets.
struct Parser {
    // The text is held by reference, so it must outlive the parser; in Evaluate it is the caller's
    // string. The position below counts bytes, not characters, and "×" and "÷" take more than one
    // byte each in UTF-8.
    const std::string& text;
    std::size_t at = 0;

    void SkipSpaces()
    {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    }
    // An operand is a number or a bracketed expression, so this and Expression call each other,
    // one level deeper per bracket. In "(3 × 4) + 5" the first operand is the bracket, worth 12.
    long Operand()
    {
        SkipSpaces();
        // at() throws at the end of the text, so a task that stops after a sign, such as "3 +",
        // fails here.
        if (text.at(at) == '(') {
            ++at;
            const long value = Expression();
            SkipSpaces();
            // Expression stops at the first thing that isn't a sign, so the closing bracket is
            // still unread. It is checked and consumed here.
            if (text.at(at) != ')') {
                throw std::invalid_argument("unbalanced task text: " + text);
            }
            ++at;
            return value;
        }
        std::size_t used = 0;
        // stol reads as far as the digits go and reports the length in used. It also takes a
        // leading minus, so in "5 - -3" the second operand is -3 and the value is 8.
        const long value = std::stol(text.substr(at), &used);
        at += used;
        return value;
    }
    // Returns the sign at the current position and moves past it, or an empty string when there is
    // none. At the end of the text the comparison finds nothing, which is how an expression ends.
    std::string Sign()
    {
        SkipSpaces();
        for (const char* sign : {"+", "-", "×", "÷"}) {
            const std::string s(sign);
            if (text.compare(at, s.size(), s) == 0) {
                at += s.size();
                return s;
            }
        }
        return {};
    }
    // Works strictly from left to right with no precedence: "2 + 3 × 4" gives 20, not 14. A task
    // that needs another order has to carry brackets.
    long Expression()
    {
        long value = Operand();
        for (;;) {
            // Sign skips spaces even when it finds nothing, so the position is put back to just
            // after the last operand.
            const std::size_t before = at;
            const std::string sign = Sign();
            if (sign.empty()) {
                at = before;
                return value;
            }
            const long right = Operand();
            if (sign == "+") {
                value += right;
            } else if (sign == "-") {
                value -= right;
            } else if (sign == "×") {
                value *= right;
            } else {
                // Zero is tested first because a remainder by zero is undefined. 12 ÷ 4 gives 3,
                // while 7 ÷ 2 throws, so a task without a whole answer can't pass unseen.
                if (right == 0 || value % right != 0) {
                    throw std::invalid_argument("a task divides unevenly: " + text);
                }
                value /= right;
            }
        }
    }
};

std::filesystem::path FreshDataDir()
{
    return MakeTempDir("numora-quiz");
}

} // namespace

QuizGame::QuizGame(std::uint64_t _seed, std::vector<std::string> _extraArgs) : dataDir(FreshDataDir())
{
    std::vector<std::string> args{"--scene", "quiz", "--seed", std::to_string(_seed), "--data-dir", dataDir.string(),
                                  "--lang", "en"};
    // Extra arguments go after the usual ones, which already fix the scene, seed, folder and
    // language.
    args.insert(args.end(), _extraArgs.begin(), _extraArgs.end());
    client = std::make_unique<DriveClient>(args);
    // The scene starts in its first frame.
    Count(client->Ok({{"cmd", "frames"}, {"n", 1}}));
}

QuizGame::~QuizGame()
{
    // The client goes first, so the folder is removed after it is gone. The error code form of
    // remove_all doesn't throw, as a destructor must not.
    client.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

// Answers to taps, keys and advances pass through here to add their frames and drop the cached
// tree. A command sent straight through Client() does neither, so Frames() and the tree would fall
// behind.
void QuizGame::Count(const json& _answer)
{
    if (_answer.contains("frames")) {
        frames += _answer.at("frames").get<long>();
    }
    treeValid = false;
}

// The tree is fetched once and kept until the next counted command, so reading a task and its four
// answers costs one request.
json QuizGame::Tree()
{
    if (!treeValid) {
        tree = client->Tree();
        treeValid = true;
    }
    return tree;
}

json QuizGame::Node(const std::string& _relative) { return NodeAt(Tree(), PathOf(_relative)); }

std::string QuizGame::Text(const std::string& _relative) { return Node(_relative).at("text").get<std::string>(); }

bool QuizGame::IsActive(const std::string& _relative) { return Node(_relative).at("active").get<bool>(); }

namespace {
Engine::Color ColorFrom(const json& _rgba)
{
    return {_rgba.at(0).get<float>(), _rgba.at(1).get<float>(), _rgba.at(2).get<float>(), _rgba.at(3).get<float>()};
}
} // namespace

Engine::Color QuizGame::Tint(const std::string& _relative)
{
    const json node = Node(_relative);
    // A node that has no tint carries no such key, so the lookup is guarded and a default colour
    // is returned instead.
    return node.contains("tint") ? ColorFrom(node.at("tint")) : Engine::Color{};
}

Engine::Color QuizGame::ColorOf(const std::string& _relative) { return ColorFrom(Node(_relative).at("color")); }

std::string QuizGame::TaskText() { return Text("taskPanel/TaskCard/taskText"); }

std::array<int, 4> QuizGame::Answers()
{
    std::array<int, 4> answers{};
    for (int i = 0; i < 4; ++i) {
        answers[static_cast<std::size_t>(i)] = std::stoi(Text(ButtonPath(i) + "/btnText"));
    }
    return answers;
}

int QuizGame::TaskValue() { return Evaluate(TaskText()); }

// Matches the computed value against the button labels. If two buttons showed it, the lower index
// would win; if none does, it throws rather than let a test tap a guess.
int QuizGame::RightIndex()
{
    const int value = TaskValue();
    const auto answers = Answers();
    for (int i = 0; i < 4; ++i) {
        if (answers[static_cast<std::size_t>(i)] == value) {
            return i;
        }
    }
    throw std::runtime_error("no answer button shows the value of " + TaskText());
}

// The next button round, so 3 leads to 0. It is wrong as long as no two buttons show the same
// number.
int QuizGame::WrongIndex() { return (RightIndex() + 1) % 4; }

void QuizGame::Tap(const std::string& _relative) { Count(client->TapPath(PathOf(_relative))); }

void QuizGame::TapHandler(const std::string& _handler) { Count(client->TapHandler(_handler)); }

void QuizGame::Key(const std::string& _key) { Count(client->Ok({{"cmd", "key"}, {"key", _key}})); }

void QuizGame::Advance(double _seconds) { Count(client->Ok({{"cmd", "advance"}, {"seconds", _seconds}})); }

double QuizGame::ClockAt(long _frames)
{
    // The same sum the engine makes, frame by frame.
    double clock = 0.0;
    for (long i = 0; i < _frames; ++i) {
        // 1/60 has no exact binary form, so adding it repeatedly can end on slightly different
        // bits than one multiplication by the frame count.
        clock += 1.0 / 60.0;
    }
    return clock;
}

std::vector<std::string> QuizGame::EventNames()
{
    std::vector<std::string> names;
    for (const json& event : Events()) {
        names.push_back(event.at("name").get<std::string>());
    }
    return names;
}

const Colors::ColorsTheme& QuizGame::Theme()
{
    // The background lies outside the Quiz area, so it is looked up by its full path and not
    // through PathOf.
    const Engine::Color background = ColorFrom(NodeAt(Tree(), "QuizScreensDirector/Canvas/QuizScreen/Background").at("color"));
    for (bool dark : {true, false}) {
        if (SameColor(background, ShippedTheme(dark).ColorOf(Colors::ColoredType::BACKGROUND))) {
            return ShippedTheme(dark);
        }
    }
    throw std::runtime_error("the background shows neither theme");
}

void QuizGame::UseTheme(bool _dark)
{
    // Tab is sent once, and just when the shown theme differs, since a press on the wanted theme
    // would switch away from it.
    if ((Theme().ColorTheme() == Colors::ColorThemeType::DARK) != _dark) {
        Key("tab");
    }
}

int QuizGame::Evaluate(const std::string& _text)
{
    Parser parser{_text};
    const long value = parser.Expression();
    parser.SkipSpaces();
    // Expression returns quietly at the first thing it can't continue with, so leftovers are
    // caught here: "3 + 4 5" would otherwise count as 7.
    if (parser.at != _text.size()) {
        throw std::invalid_argument("trailing text in a task: " + _text);
    }
    return static_cast<int>(value);
}

int QuizGame::OperationsIn(const std::string& _text)
{
    int count = 0;
    // The spaces on both sides keep a negative number's minus from being counted: "5 - -3" holds
    // one operation. Brackets don't matter, so "(3 × 4) + 5" holds two.
    for (const char* sign : {" + ", " - ", " × ", " ÷ "}) {
        for (std::size_t at = _text.find(sign); at != std::string::npos; at = _text.find(sign, at + 1)) {
            ++count;
        }
    }
    return count;
}

// Finds the first space outside all brackets and returns the word after it. In "(3 × 4) + 5" the
// spaces around "×" are at depth 1 and passed over, so the answer is "+". Cutting at the next
// space keeps a sign of several bytes whole.
std::string QuizGame::TopSign(const std::string& _text)
{
    int depth = 0;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        const char c = _text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c == ' ' && i + 1 < _text.size()) {
            const std::size_t end = _text.find(' ', i + 1);
            return _text.substr(i + 1, end - i - 1);
        }
    }
    throw std::invalid_argument("no operation in a task: " + _text);
}

bool SameColor(const Engine::Color& _a, const Engine::Color& _b)
{
    // The tolerance is about half of one 8-bit step (1/255 is near 0.0039), so colours one step
    // apart still count as different.
    return std::fabs(_a.r - _b.r) < 2e-3f && std::fabs(_a.g - _b.g) < 2e-3f && std::fabs(_a.b - _b.b) < 2e-3f &&
           std::fabs(_a.a - _b.a) < 2e-3f;
}

const Colors::ColorsTheme& ShippedTheme(bool _dark)
{
    // The file is read on the first call and kept in a static, so later calls cost no reading and
    // the returned references stay valid between calls.
    static const Colors::ColorsMeta meta = [] {
        std::ifstream file(std::filesystem::path(NUMORA_TEST_ASSETS_DIR) / "Numora/Colors/ColorsMeta.json");
        std::stringstream text;
        text << file.rdbuf();
        return Colors::ColorsMeta::FromJson(text.str());
    }();
    return *meta[_dark ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT];
}

Engine::Color ScreenshotPixel(const std::filesystem::path& _file, int _x, int _y)
{
    const std::uint32_t rgba = Engine::OffscreenRenderer::PngPixelAt(_file, _x, _y);
    // The pixel is packed with red in the top byte and alpha in the lowest. For 0x15171DFF red is
    // 0x15 = 21, so 21 / 255 or about 0.08, and alpha is 1.
    const auto channel = [rgba](int _shift) { return static_cast<float>((rgba >> _shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

bool NearColor(const Engine::Color& _a, const Engine::Color& _b)
{
    // One and a half steps lets a channel be off by 1 of 255 but not by 2. It is wider than
    // SameColor because a picture file holds whole steps.
    const float step = 1.5f / 255.0f;
    return std::fabs(_a.r - _b.r) < step && std::fabs(_a.g - _b.g) < step && std::fabs(_a.b - _b.b) < step &&
           std::fabs(_a.a - _b.a) < step;
}

Engine::Color PageColor(bool _dark) { return ShippedTheme(_dark).ColorOf(Colors::ColoredType::BACKGROUND); }

} // namespace Numora::App::Testing
