// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's session: one JSON line in, one answer out. Sections:
//   [helpers]     answers, request members, the scene's objects and handlers, key names
//   [dispatch]    the request table, Handle, EndOfInput, Dispatch
//   [requests]    hello, find, advance, frames, tap, key, quit, events, user properties,
//                 services, leaderboards, opened, screen, sounds, screenshot
#include "app/drive/DriveSession.h"

#include "app/drive/SceneTreeJson.h"
#include "engine/core/Utf8.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <map>
#include <optional>
#include <stdexcept>

namespace Numora::App {

namespace {

using Json = nlohmann::ordered_json;

// A request the driver cannot carry out; its message is the answer's error.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr double MAX_SECONDS = 3600.0;
constexpr long MAX_FRAMES = 216000; // an hour of frames: a typo must not hang the driver

Json Ok() { return Json{{"ok", true}}; }

// Clock sums drift in the last digits (0.49999999999999994); microseconds are plenty.
double Seconds(double _value) { return std::round(_value * 1e6) / 1e6; }

Json Error(const std::string& _message) { return Json{{"ok", false}, {"error", _message}}; }

// Deeper requests than this are refused while parsing: no request needs more than a few
// levels, and the depth must stay far from what recursion on the stack can bear.
constexpr int MAX_DEPTH = 64;
// An error echoes at most this much of what it was given.
constexpr std::size_t MAX_ECHO = 120;

// At most MAX_ECHO bytes of _text, cut between UTF-8 sequences and marked when cut.
std::string Cut(std::string _text)
{
    if (_text.size() <= MAX_ECHO) {
        return _text;
    }
    const std::size_t cut = Engine::Utf8::StartOf(_text, MAX_ECHO);
    return _text.substr(0, cut) + "... (" + std::to_string(_text.size()) + " bytes)";
}

// A value as an error message shows it: compact JSON, bad UTF-8 replaced, cut when long.
std::string Echo(const nlohmann::json& _value)
{
    return Cut(_value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A text of the request, quoted, cut when long.
std::string EchoText(const std::string& _text) { return "'" + Cut(_text) + "'"; }

// Parses one request line; nullopt with _error set when it is not JSON or too deep.
std::optional<nlohmann::json> ParseRequest(const std::string& _line, std::string& _error)
{
    bool tooDeep = false;
    nlohmann::json::parser_callback_t limit = [&tooDeep](int _depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (_depth > MAX_DEPTH) {
            tooDeep = true;
        }
        // Keeping nothing once too deep stops the parser from building the rest.
        return !tooDeep;
    };
    try {
        nlohmann::json request = nlohmann::json::parse(_line, limit);
        if (tooDeep) {
            _error = "a request may nest at most " + std::to_string(MAX_DEPTH) + " levels deep";
            return std::nullopt;
        }
        return request;
    } catch (const nlohmann::json::out_of_range&) {
        _error = "a number in the request is too large for the driver";
    } catch (const nlohmann::json::exception&) {
        _error = "not a JSON request: expected one object like {\"cmd\":\"tree\"} per line";
    }
    return std::nullopt;
}

const nlohmann::json& Member(const nlohmann::json& _request, const char* _name, const char* _expected)
{
    const auto it = _request.find(_name);
    if (it == _request.end()) {
        throw BadRequest(EchoText(_request.value("cmd", "")) + " needs \"" + _name + "\": " + _expected);
    }
    return *it;
}

std::string StringMember(const nlohmann::json& _request, const char* _name, const char* _expected)
{
    const auto& value = Member(_request, _name, _expected);
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw BadRequest(std::string("\"") + _name + "\" must be " + _expected + ", got " + Echo(value));
    }
    return value.get<std::string>();
}

void CollectObjects(Engine::SceneObject& _object, std::vector<Engine::SceneObject*>& _out)
{
    _out.push_back(&_object);
    for (std::size_t i = 0; i < _object.ChildCount(); ++i) {
        CollectObjects(_object.Child(i), _out);
    }
}

std::vector<Engine::SceneObject*> AllObjects(const Engine::SceneManager& _scenes)
{
    std::vector<Engine::SceneObject*> objects;
    for (Engine::SceneObject* root : _scenes.AllRoots()) {
        CollectObjects(*root, objects);
    }
    return objects;
}

std::vector<std::string> HandlersOf(const Engine::SceneObject& _object)
{
    if (const auto* button = _object.GetComponent<Engine::Button>()) {
        return button->OnClick().HandlerNames();
    }
    if (const auto* toggle = _object.GetComponent<Engine::Toggle>()) {
        return toggle->OnValueChanged().HandlerNames();
    }
    return {};
}

Json ToJson(const Engine::AnalyticsSdk::Value& _value)
{
    return std::visit([](const auto& _v) { return Json(_v); }, _value);
}

Json ParamsJson(const Engine::AnalyticsSdk::Params& _params)
{
    Json object = Json::object();
    for (const auto& [key, value] : _params) {
        object[key] = ToJson(value);
    }
    return object;
}

Engine::Services& RequireServices(const char* _command)
{
    if (!Engine::Services::HasCurrent()) {
        throw BadRequest(std::string("'") + _command + "' needs the engine services, which this run does not have");
    }
    return Engine::Services::Current();
}

const std::map<std::string, Engine::Key>& KeyNames()
{
    static const std::map<std::string, Engine::Key> names{
        {"back", Engine::Key::Escape},   {"escape", Engine::Key::Escape}, {"enter", Engine::Key::Return},
        {"return", Engine::Key::Return}, {"space", Engine::Key::Space},   {"1", Engine::Key::Num1},
        {"2", Engine::Key::Num2},        {"3", Engine::Key::Num3},        {"4", Engine::Key::Num4},
        {"backspace", Engine::Key::Backspace}, {"left", Engine::Key::Left}, {"right", Engine::Key::Right},
        {"up", Engine::Key::Up},         {"down", Engine::Key::Down},     {"tab", Engine::Key::Tab},
        {"shift+tab", Engine::Key::ShiftTab}, {"f11", Engine::Key::F11},  {"p", Engine::Key::P},
        {"m", Engine::Key::M},
    };
    return names;
}

} // namespace

const std::vector<DriveSession::Request>& DriveSession::Requests()
{
    static const std::vector<Request> requests{
        {"hello", "the protocol version and the game's version"},
        {"advance", "\"seconds\": run frames until that much game time has passed"},
        {"frames", "\"n\": run that many frames of 1/60 s"},
        {"tree", "every scene object, in hierarchy order"},
        {"find", "\"name\", \"text\" and/or \"handler\": the active objects that match"},
        {"tap", "\"path\" or \"handler\": press and release on the object's centre"},
        {"key", "\"key\": press a key (back, enter, space, 1-4, ...)"},
        {"text", "\"text\": type into the focused text field"},
        {"pause", "pause the game as a phone in the background"},
        {"resume", "resume it"},
        {"quit", "quit the game and end the session"},
        {"events", "the analytics events sent so far"},
        {"userProperties", "the analytics user properties"},
        {"services", "\"signIn\": \"succeed\" or \"fail\" for later game-service sign-ins"},
        {"leaderboards", "the scores reported to the leaderboards"},
        {"classroom", "the class joined, its assignment and the batches not yet sent"},
        {"opened", "the web pages, e-mails and shares the game asked for"},
        {"screenshot", "\"file\": draw the screen into a PNG"},
        {"screen", "\"width\", \"height\": resize the screen as a window resize would"},
        {"sounds", "the sound cues played since the last call, with their game time"},
    };
    return requests;
}

DriveSession::DriveSession(Engine::Runtime& _runtime) : runtime(_runtime) {}

std::vector<std::string> DriveSession::Handle(const std::string& _line)
{
    if (finished) {
        return {Error("the application has quit").dump()};
    }
    Json answer;
    std::string parseError;
    const std::optional<nlohmann::json> request = ParseRequest(_line, parseError);
    if (!request) {
        answer = Error(parseError);
    } else {
        try {
            answer = Dispatch(*request);
        } catch (const BadRequest& e) {
            answer = Error(e.what());
        } catch (const nlohmann::json::exception& e) {
            answer = Error(std::string("bad request: ") + e.what());
        } catch (const std::exception& e) {
            answer = Error(std::string("the request failed: ") + e.what());
        } catch (...) {
            answer = Error("the request failed");
        }
    }
    std::vector<std::string> lines{answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
    if (!finished && runtime.HasQuit()) {
        finished = true;
        quitByItself = true;
        lines.push_back(Json{{"event", "quit"}}.dump());
    }
    return lines;
}

std::vector<std::string> DriveSession::Refuse(const std::string& _why)
{
    return {Error(finished ? "the application has quit" : _why).dump()};
}

void DriveSession::EndOfInput()
{
    if (!finished) {
        QuitApplication();
        finished = true;
    }
}

DriveSession::Json DriveSession::Dispatch(const nlohmann::json& _request)
{
    if (!_request.is_object()) {
        throw BadRequest("a request is a JSON object with \"cmd\", got " + Echo(_request));
    }
    const auto cmd = _request.find("cmd");
    if (cmd == _request.end() || !cmd->is_string()) {
        throw BadRequest("a request needs \"cmd\" as a string");
    }
    const std::string name = cmd->get<std::string>();
    if (name == "hello") {
        return Hello();
    }
    if (name == "find") {
        return Find(_request);
    }
    if (name == "advance") {
        return Advance(_request);
    }
    if (name == "frames") {
        return Frames(_request);
    }
    if (name == "tree") {
        Json answer = Ok();
        answer["nodes"] = SceneTreeJson(runtime.Scenes(), metricsSource ? metricsSource() : nullptr);
        return answer;
    }
    if (name == "tap") {
        return Tap(_request);
    }
    if (name == "key") {
        return Key(_request);
    }
    if (name == "text") {
        return TypeText(_request);
    }
    if (name == "pause" || name == "resume") {
        runtime.SetPaused(name == "pause");
        return Ok();
    }
    if (name == "quit") {
        return Quit();
    }
    if (name == "events") {
        return Events();
    }
    if (name == "userProperties") {
        return UserProperties();
    }
    if (name == "services") {
        return ServicesCommand(_request);
    }
    if (name == "leaderboards") {
        return Leaderboards();
    }
    if (name == "classroom") {
        return Classroom();
    }
    if (name == "notices") {
        return Notices();
    }
    if (name == "opened") {
        return Opened();
    }
    if (name == "screenshot") {
        return Screenshot(_request);
    }
    if (name == "screen") {
        return Screen(_request);
    }
    if (name == "sounds") {
        return Sounds();
    }
    std::string known;
    for (const Request& request : Requests()) {
        known += (known.empty() ? "" : ", ") + std::string(request.name);
    }
    throw BadRequest("unknown command " + EchoText(name) + "; known: " + known);
}

DriveSession::Json DriveSession::Hello()
{
    Json answer = Ok();
    answer["protocol"] = PROTOCOL_VERSION;
    answer["game"] = "numora";
    answer["version"] = runtime.GetApplication().Version();
    return answer;
}

DriveSession::Json DriveSession::Find(const nlohmann::json& _request)
{
    // Each criterion given must match; at least one is needed, or every object would do.
    std::vector<std::pair<const char*, std::string>> criteria;
    for (const char* key : {"name", "text", "handler"}) {
        if (_request.contains(key)) {
            criteria.emplace_back(key, StringMember(_request, key, "a non-empty string"));
        }
    }
    if (criteria.empty()) {
        throw BadRequest("'find' needs \"name\", \"text\" or \"handler\" (a string each)");
    }
    auto matches = [&criteria](const Engine::SceneObject& _object) {
        for (const auto& [key, value] : criteria) {
            const std::string_view which = key;
            if (which == "name" && _object.Name() != value) {
                return false;
            }
            if (which == "text") {
                const auto* text = _object.GetComponent<Engine::Text>();
                if (text == nullptr || text->Content() != value) {
                    return false;
                }
            }
            if (which == "handler") {
                const auto names = HandlersOf(_object);
                if (std::find(names.begin(), names.end(), value) == names.end()) {
                    return false;
                }
            }
        }
        return true;
    };
    Json nodes = Json::array();
    for (const Engine::SceneObject* object : AllObjects(runtime.Scenes())) {
        if (object->IsActiveInHierarchy() && !object->IsDestroyPending() && matches(*object)) {
            nodes.push_back(SceneNodeJson(*object));
        }
    }
    Json answer = Ok();
    answer["nodes"] = std::move(nodes);
    return answer;
}

int DriveSession::RunFrames(long _count)
{
    Engine::ManualClock clock;
    int ran = 0;
    for (long i = 0; i < _count && !runtime.HasQuit(); ++i) {
        // A leaderboard server's answers are in before each frame, so a run does not
        // depend on how fast the network is.
        if (Engine::Services::HasCurrent()) {
            Engine::Services::Current().Games().AwaitServer();
            Engine::Services::Current().Classroom().AwaitServer();
        }
        runtime.RunFrame(clock.NextDelta());
        ++ran;
    }
    return ran;
}

DriveSession::Json DriveSession::Advance(const nlohmann::json& _request)
{
    const auto& seconds = Member(_request, "seconds", "a number of seconds of game time");
    if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) || seconds.get<double>() < 0.0 ||
        seconds.get<double>() > MAX_SECONDS) {
        throw BadRequest("\"seconds\" must be a number from 0 to 3600, got " + Echo(seconds));
    }
    // Whole frames until at least that much time has passed; the small slack keeps
    // 0.5 s from becoming 31 frames through rounding.
    const long frames = static_cast<long>(std::ceil(seconds.get<double>() / Engine::ManualClock::FRAME - 1e-6));
    const double before = runtime.GetTime().UnscaledTime();
    Json answer = Ok();
    answer["frames"] = RunFrames(frames);
    answer["seconds"] = Seconds(runtime.GetTime().UnscaledTime() - before);
    answer["time"] = Seconds(runtime.GetTime().UnscaledTime());
    // When the window would run its next frame: null when only input changes the picture.
    const auto due = runtime.NextFrameDue();
    answer["due"] = due ? Json(Seconds(*due)) : Json(nullptr);
    return answer;
}

DriveSession::Json DriveSession::Frames(const nlohmann::json& _request)
{
    const auto& n = Member(_request, "n", "a whole number of frames");
    if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > MAX_FRAMES) {
        throw BadRequest("\"n\" must be a whole number from 0 to 216000, got " + Echo(n));
    }
    Json answer = Ok();
    answer["frames"] = RunFrames(static_cast<long>(n.get<long long>()));
    answer["time"] = Seconds(runtime.GetTime().UnscaledTime());
    return answer;
}

DriveSession::Json DriveSession::Tap(const nlohmann::json& _request)
{
    const bool byPath = _request.contains("path");
    const bool byHandler = _request.contains("handler");
    if (byPath == byHandler) {
        throw BadRequest("'tap' needs either \"path\" (an object's path) or \"handler\" (like \"AnswerBtn.OnBtnPressed\")");
    }
    Engine::SceneObject* target = nullptr;
    if (byPath) {
        const std::string path = StringMember(_request, "path", "an object path like \"Canvas/Menu/QuizBtn\"");
        for (Engine::SceneObject* object : AllObjects(runtime.Scenes())) {
            if (object->Path() == path && !object->IsDestroyPending()) {
                target = object;
                break;
            }
        }
        if (target == nullptr) {
            throw BadRequest("no object has the path " + EchoText(path));
        }
        if (!target->IsActiveInHierarchy()) {
            throw BadRequest("'" + path + "' is not active, so it cannot be tapped");
        }
    } else {
        const std::string handler = StringMember(_request, "handler", "a handler name like \"AnswerBtn.OnBtnPressed\"");
        std::vector<Engine::SceneObject*> bound;
        for (Engine::SceneObject* object : AllObjects(runtime.Scenes())) {
            const auto names = HandlersOf(*object);
            if (std::find(names.begin(), names.end(), handler) == names.end() || !object->IsActiveInHierarchy() ||
                object->IsDestroyPending()) {
                continue;
            }
            const auto* selectable = object->GetComponent<Engine::Selectable>();
            if (selectable != nullptr && selectable->IsEffectivelyInteractable()) {
                bound.push_back(object);
            }
        }
        if (bound.empty()) {
            throw BadRequest("no active, interactable object is bound to " + EchoText(handler));
        }
        if (bound.size() > 1) {
            std::string paths;
            for (const auto* object : bound) {
                paths += (paths.empty() ? "" : ", ") + object->Path();
            }
            throw BadRequest("several objects are bound to '" + handler + "': " + paths + "; tap one by path");
        }
        target = bound.front();
    }

    const auto* rect = target->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Engine::Canvas::Of(*target);
    if (rect == nullptr || canvas == nullptr) {
        throw BadRequest("'" + target->Path() + "' is not a UI object on a canvas, so it has no place to tap");
    }
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (events == nullptr) {
        events = &Engine::EventSystem::EnsureFor(runtime);
    }
    const Engine::Vector2 point = canvas->CanvasToScreen(rect->WorldRect().Center());

    Engine::Input& input = runtime.GetInput();
    input.SetMousePosition(point);
    input.SetMouseButton(true);
    int frames = RunFrames(1);
    Json hit = nullptr;
    if (Engine::EventSystem::Current() != nullptr && Engine::EventSystem::Current()->LastPress()) {
        const auto& press = *Engine::EventSystem::Current()->LastPress();
        if (!press.takenByPath.empty()) {
            hit = press.takenByPath;
        }
    }
    input.SetMouseButton(false);
    frames += RunFrames(1);

    Json answer = Ok();
    answer["hit"] = hit;
    answer["target"] = target->Path();
    answer["frames"] = frames;
    return answer;
}

DriveSession::Json DriveSession::Key(const nlohmann::json& _request)
{
    const std::string name = StringMember(_request, "key", "a key name like \"back\"");
    const auto it = KeyNames().find(name);
    if (it == KeyNames().end()) {
        throw BadRequest("unknown key " + EchoText(name) + "; known: back, enter, space, 1, 2, 3, 4, backspace, left, right, up, "
                         "down, tab, shift+tab, f11, p, m");
    }
    runtime.GetInput().PressKey(it->second);
    Json answer = Ok();
    answer["frames"] = RunFrames(1);
    return answer;
}

DriveSession::Json DriveSession::TypeText(const nlohmann::json& _request)
{
    // Typed as the window's text input would deliver it, to whichever field has the focus.
    runtime.GetInput().AddTypedText(StringMember(_request, "text", "the text to type"));
    Json answer = Ok();
    answer["frames"] = RunFrames(1);
    return answer;
}

void DriveSession::QuitApplication()
{
    if (runtime.HasQuit()) {
        return;
    }
    runtime.GetApplication().Quit();
    runtime.RunFrame(0.0);
}

DriveSession::Json DriveSession::Quit()
{
    QuitApplication();
    finished = true;
    return Ok();
}

DriveSession::Json DriveSession::Events()
{
    const Engine::AnalyticsSdk& analytics = RequireServices("events").Analytics();
    Json events = Json::array();
    for (const auto& event : analytics.Events()) {
        events.push_back(Json{{"name", event.name}, {"params", ParamsJson(event.params)}});
    }
    Json answer = Ok();
    answer["events"] = std::move(events);
    answer["dropped"] = analytics.DroppedEvents();
    return answer;
}

DriveSession::Json DriveSession::UserProperties()
{
    Json answer = Ok();
    answer["userProperties"] = ParamsJson(RequireServices("userProperties").Analytics().UserProperties());
    return answer;
}

DriveSession::Json DriveSession::ServicesCommand(const nlohmann::json& _request)
{
    const std::string signIn = StringMember(_request, "signIn", "\"succeed\" or \"fail\"");
    if (signIn != "succeed" && signIn != "fail") {
        throw BadRequest("\"signIn\" must be \"succeed\" or \"fail\", got " + EchoText(signIn));
    }
    RequireServices("services").Games().SetSignInFails(signIn == "fail");
    return Ok();
}

DriveSession::Json DriveSession::Classroom()
{
    Engine::ClassroomClient& classroom = RequireServices("classroom").Classroom();
    Json answer = Ok();
    answer["server"] = classroom.HasServer();
    answer["joined"] = classroom.IsJoined();
    answer["class"] = classroom.ClassName();
    answer["pupil"] = classroom.PupilName();
    Json assignment = nullptr;
    if (const auto current = classroom.CurrentAssignment()) {
        assignment = Json{{"id", current->id},
                          {"set", current->set},
                          {"due", current->due.empty() ? Json() : Json(current->due)},
                          {"goal", {{"kind", current->goalKind}, {"amount", current->goal}}}};
    }
    answer["assignment"] = std::move(assignment);
    answer["queued"] = classroom.QueuedBatches();
    answer["delivered"] = classroom.DeliveredBatches();
    const std::optional<double> retryIn = classroom.RetryIn();
    answer["retryIn"] = retryIn ? Json(std::round(*retryIn * 1000.0) / 1000.0) : Json();
    return answer;
}

DriveSession::Json DriveSession::Leaderboards()
{
    Engine::GameServices& games = RequireServices("leaderboards").Games();
    Json scores = Json::array();
    for (const auto& score : games.ReportedScores()) {
        scores.push_back(Json{{"board", score.board}, {"score", score.score}, {"time", score.time}});
    }
    Json answer = Ok();
    answer["leaderboards"] = std::move(scores);
    answer["signedIn"] = games.IsSignedIn();
    answer["shown"] = games.LeaderboardsRequests();
    return answer;
}

DriveSession::Json DriveSession::Notices()
{
    Json notices = Json::array();
    for (const Engine::Notice& notice : runtime.Notices().History()) {
        notices.push_back(Json{{"kind", notice.kind}, {"text", notice.text}});
    }
    Json answer = Ok();
    answer["notices"] = std::move(notices);
    answer["dropped"] = runtime.Notices().Dropped();
    return answer;
}

DriveSession::Json DriveSession::Opened()
{
    if (!Engine::PlatformServices::HasCurrent()) {
        throw BadRequest("'opened' needs the platform services, which this run does not have");
    }
    Json opened = Json::array();
    for (const auto& request : Engine::PlatformServices::Current().Requests()) {
        Json entry{{"kind", Engine::ToString(request.kind)}};
        switch (request.kind) {
        case Engine::PlatformRequest::Kind::WebAddress:
            entry["address"] = request.address;
            break;
        case Engine::PlatformRequest::Kind::Email:
            entry["recipient"] = request.address;
            entry["subject"] = request.subject;
            entry["text"] = request.text;
            entry["title"] = request.chooserTitle;
            entry["mailto"] = Engine::PlatformServices::MailtoAddress(request.address, request.subject, request.text);
            break;
        case Engine::PlatformRequest::Kind::Share:
            entry["subject"] = request.subject;
            entry["text"] = request.text;
            entry["title"] = request.chooserTitle;
            break;
        }
        opened.push_back(std::move(entry));
    }
    Json answer = Ok();
    answer["opened"] = std::move(opened);
    return answer;
}

DriveSession::Json DriveSession::Screen(const nlohmann::json& _request)
{
    auto side = [&](const char* _name) {
        const auto& value = Member(_request, _name, "a whole number of pixels");
        if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > MAX_SCREEN_SIDE) {
            throw BadRequest(std::string("\"") + _name + "\" must be a whole number of pixels from 1 to "
                             + std::to_string(MAX_SCREEN_SIDE) + ", got " + value.dump());
        }
        return value.get<long long>();
    };
    const long long width = side("width");
    const long long height = side("height");
    if (width * height > MAX_SCREEN_PIXELS) {
        throw BadRequest("a screen of " + std::to_string(width) + " x " + std::to_string(height)
                         + " pixels is too large: at most " + std::to_string(MAX_SCREEN_PIXELS)
                         + " pixels in all (4096 x 4096)");
    }
    const Engine::Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    runtime.GetApplication().SetScreenSize(size);
    Json answer = Ok();
    // One frame lays the screens out again for the new size (safe zones included).
    answer["frames"] = RunFrames(1);
    return answer;
}

DriveSession::Json DriveSession::Sounds()
{
    const std::size_t dropped = runtime.GetSounds().DroppedPlayed();
    Json sounds = Json::array();
    for (const auto& played : runtime.GetSounds().TakePlayed()) {
        sounds.push_back(Json{{"name", played.name}, {"time", Seconds(played.time)}});
    }
    Json answer = Ok();
    answer["sounds"] = std::move(sounds);
    answer["dropped"] = dropped;
    answer["muted"] = runtime.GetSounds().IsMuted();
    return answer;
}

DriveSession::Json DriveSession::Screenshot(const nlohmann::json& _request)
{
    const std::string file = StringMember(_request, "file", "the path of the PNG to write");
    if (file.find('\0') != std::string::npos) {
        // The system would read the name only up to it and write another file.
        throw BadRequest("\"file\" must not hold a NUL character (\\u0000)");
    }
    if (!screenshotWriter) {
        throw BadRequest("screenshots need the offscreen renderer, which this session was not given");
    }
    screenshotWriter(runtime, file);
    Json answer = Ok();
    answer["file"] = file;
    return answer;
}

} // namespace Numora::App
