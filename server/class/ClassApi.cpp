// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/ClassApi.h"

#include "server/PlayerName.h"
#include "server/class/ClassFact.h"
#include "server/class/ClassJson.h"
#include "server/class/ClassRoutes.h"
#include "server/class/ClassTime.h"

#include <charconv>
#include <stdexcept>

namespace Numora::Server {

using namespace ClassJson;

namespace {

constexpr std::string_view COOKIE_NAME = "numora_teach";
constexpr std::size_t MIN_PASSWORD = 8;
constexpr std::size_t MAX_PASSWORD = 256;
constexpr std::size_t MAX_EMAIL = 254;

bool IsHexToken(std::string_view _text)
{
    return _text.size() == 32 &&
           _text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The session cookie's value from a Cookie header, when it has a token's shape.
std::optional<std::string> SessionCookie(std::string_view _header)
{
    while (!_header.empty()) {
        const std::size_t end = _header.find(';');
        std::string_view pair = _header.substr(0, end);
        _header = end == std::string_view::npos ? std::string_view{} : _header.substr(end + 1);
        while (!pair.empty() && pair.front() == ' ') {
            pair.remove_prefix(1);
        }
        if (pair.starts_with(COOKIE_NAME) && pair.size() > COOKIE_NAME.size() && pair[COOKIE_NAME.size()] == '=') {
            const std::string_view value = pair.substr(COOKIE_NAME.size() + 1);
            if (IsHexToken(value)) {
                return std::string(value);
            }
        }
    }
    return std::nullopt;
}

bool IsJsonContent(std::string_view _type)
{
    constexpr std::string_view JSON_TYPE = "application/json";
    if (_type.size() < JSON_TYPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < JSON_TYPE.size(); ++i) {
        const char c = _type[i] >= 'A' && _type[i] <= 'Z' ? static_cast<char>(_type[i] - 'A' + 'a') : _type[i];
        if (c != JSON_TYPE[i]) {
            return false;
        }
    }
    const std::string_view rest = _type.substr(JSON_TYPE.size());
    return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

std::string CookieHeader(const std::string& _value, bool _secure, long _maxAge)
{
    return std::string(COOKIE_NAME) + "=" + _value + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
           std::to_string(_maxAge) + (_secure ? "; Secure" : "");
}

bool IsEmail(std::string_view _email)
{
    const std::size_t at = _email.find('@');
    if (_email.empty() || _email.size() > MAX_EMAIL || at == 0 || at == std::string_view::npos ||
        at + 1 == _email.size() || _email.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    for (const char c : _email) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '<' || c == '>' || c == '"' || c == ',') {
            return false;
        }
    }
    return true;
}

// What is wrong with a new password, or nothing.
std::optional<std::string> PasswordProblem(std::string_view _password)
{
    if (_password.size() < MIN_PASSWORD || _password.size() > MAX_PASSWORD) {
        return "a password has 8 to 256 bytes";
    }
    return std::nullopt;
}

std::optional<std::string> StringField(const json& _body, const char* _name)
{
    const auto found = _body.find(_name);
    if (found == _body.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace

// ---- The JSON forms -------------------------------------------------------------------

ApiResponse ClassJson::Answer(int _status, const json& _body)
{
    return {.status = _status, .body = _body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

ApiResponse ClassJson::Error(int _status, std::string_view _message) { return Answer(_status, {{"error", _message}}); }

ApiResponse ClassJson::BadField(std::string_view _field, std::string_view _message)
{
    return Answer(400, {{"error", _message}, {"field", _field}});
}

ApiResponse ClassJson::NoContent() { return {.status = 204, .body = "", .contentType = "text/plain"}; }

ApiResponse ClassJson::CsvAnswer(const std::string& _fileName, std::string _text)
{
    return {.status = 200,
            .body = std::move(_text),
            .contentType = "text/csv; charset=utf-8",
            .headers = {{"Content-Disposition", "attachment; filename=\"" + _fileName + "\""}}};
}

std::optional<json> ClassJson::ObjectBody(const ApiRequest& _request)
{
    json body = json::parse(_request.body, nullptr, false);
    if (!body.is_object()) {
        return std::nullopt;
    }
    return body;
}

std::optional<std::int64_t> ClassJson::Id(std::string_view _segment)
{
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(_segment.data(), _segment.data() + _segment.size(), id);
    if (_segment.empty() || _segment.size() > 18 || error != std::errc() || end != _segment.data() + _segment.size() ||
        id < 1 || _segment.front() == '+') {
        return std::nullopt;
    }
    return id;
}

std::optional<std::map<std::string, std::string>> ClassJson::Query(std::string_view _query)
{
    return ApiHandler::ParseQuery(_query);
}

bool ClassJson::WantsCsv(const std::map<std::string, std::string>& _query)
{
    const auto found = _query.find("format");
    return found != _query.end() && found->second == "csv";
}

std::optional<std::int64_t> ClassJson::IntegerField(const json& _body, const char* _name, std::int64_t _low,
                                                    std::int64_t _high, bool& _bad)
{
    const auto found = _body.find(_name);
    if (found == _body.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_number_integer() ||
        (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(_high))) {
        _bad = true;
        return std::nullopt;
    }
    const auto value = found->get<std::int64_t>();
    if (value < _low || value > _high) {
        _bad = true;
        return std::nullopt;
    }
    return value;
}

json ClassJson::TeacherJson(const TeacherStore::Teacher& _teacher)
{
    return {{"id", _teacher.id}, {"name", _teacher.name}, {"email", _teacher.email ? json(*_teacher.email) : json()}};
}

json ClassJson::AssignmentJson(const std::optional<ClassStore::Assignment>& _assignment)
{
    if (!_assignment) {
        return nullptr;
    }
    return {{"id", _assignment->id},
            {"set", _assignment->setCode},
            {"due", _assignment->due ? json(*_assignment->due) : json()},
            {"goal", _assignment->goalKind ? json{{"kind", *_assignment->goalKind}, {"amount", _assignment->goalAmount}}
                                           : json()},
            {"created", _assignment->created}};
}

json ClassJson::ClassJsonOf(const ClassStore::ClassInfo& _class)
{
    return {{"id", _class.id},
            {"name", _class.name},
            {"joinCode", _class.joinCode},
            {"showNames", _class.showNames},
            {"typedNames", _class.typedNames},
            {"created", _class.created},
            {"pupilCount", _class.pupilCount},
            {"assignment", AssignmentJson(_class.assignment)}};
}

json ClassJson::PupilJson(const ClassStore::Pupil& _pupil)
{
    return {{"id", _pupil.id},
            {"name", _pupil.name},
            {"hasPin", _pupil.hasPin},
            {"joined", _pupil.joined},
            {"lastPractised", _pupil.lastDay ? json(*_pupil.lastDay) : json()},
            {"today", {{"answers", _pupil.dayAnswers}, {"seconds", _pupil.daySeconds}}},
            {"goalDays", _pupil.goalDays}};
}

json ClassJson::RecallJson(const std::optional<std::int64_t>& _thousandths)
{
    return _thousandths ? json(static_cast<double>(*_thousandths) / 1000) : json();
}

std::string ClassJson::RecallText(const std::optional<std::int64_t>& _thousandths)
{
    if (!_thousandths) {
        return "";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(*_thousandths) / 1000);
    return text;
}

json ClassJson::FactStateJson(const PracticeStore::FactState& _state)
{
    return {{"fact", _state.fact.Text()},
            {"answers", _state.answers},
            {"right", _state.right},
            {"medianMs", _state.medianMs ? json(*_state.medianMs) : json()},
            {"recall", RecallJson(_state.recall)},
            {"lastSeen", _state.lastSeen}};
}

// ---- The handler -----------------------------------------------------------------------

ClassApi::ClassApi(Database& _database, ClassSettings _settings, ServerClock _wall, TryLimiter::Clock _steady,
                   RateLimiter& _limiter, AddressLimits& _addressLimits)
    : database(_database), settings(_settings), wall(std::move(_wall)), limiter(_limiter),
      addressLimits(_addressLimits), teachers(_database), classes(_database), practice(_database),
      hasher(_settings.passwordCost), passwordsByName(_steady, TryLimiter::FREE_TRIES),
      passwordsByAddress(_steady, TryLimiter::FREE_TRIES_PER_ADDRESS),
      pinsByAddress(_steady, TryLimiter::FREE_TRIES_PER_ADDRESS),
      codesByAddress(_steady, TryLimiter::FREE_TRIES_PER_ADDRESS)
{
}

std::string ClassApi::Now() const { return ClassTime::FormatMoment(wall()); }

std::string ClassApi::Today() const { return Now().substr(0, 10); }

ApiResponse ClassApi::Refuse(int _retryAfter, std::string_view _message)
{
    ApiResponse answer = Error(429, _message);
    answer.retryAfter = std::max(1, _retryAfter);
    return answer;
}

ApiResponse ClassApi::Handle(const ApiRequest& _request)
{
    try {
        ApiResponse answer = Route(_request);
        if (_request.target.starts_with("/v1/teach")) {
            answer.headers.emplace_back("Cache-Control", "no-store");
        }
        return answer;
    } catch (const StoreError& error) {
        errorLog.Report(error.what());
        ApiResponse answer = Error(503, "the class storage is unavailable");
        answer.retryAfter = 1;
        return answer;
    }
}

ApiResponse ClassApi::Route(const ApiRequest& _request)
{
    if (_request.body.size() > ClassRoutes::MAX_BODY) {
        return Error(413, "the body is over 64 KiB");
    }
    const std::string_view target = _request.target;
    const std::size_t question = target.find('?');
    const std::string_view query = question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
    const auto path = PathSegments(target.substr(0, question));
    if (path.size() < 2 || path[0] != "v1") {
        return Error(404, "no such path");
    }
    const Segments rest(path.begin() + 2, path.end());
    if (path[1] == "teach") {
        return RouteTeacher(_request, rest, query);
    }
    if (path[1] == "join" || path[1] == "pupil") {
        return RoutePupil(_request, Segments(path.begin() + 1, path.end()), query);
    }
    return Error(404, "no such path");
}

std::optional<TeacherStore::Session> ClassApi::SessionOf(const ApiRequest& _request, std::string* _tokenHash)
{
    const auto cookie = SessionCookie(_request.cookie);
    if (!cookie) {
        return std::nullopt;
    }
    const std::string hash = Secrets::Digest(*cookie);
    if (_tokenHash != nullptr) {
        *_tokenHash = hash;
    }
    return teachers.FindSession(hash, Now());
}

ApiResponse ClassApi::RouteTeacher(const ApiRequest& _request, const Segments& _path, std::string_view _query)
{
    const std::string& method = _request.method;
    const bool changes = method != "GET" && method != "HEAD";
    // A form on another site cannot send this type without asking the browser first.
    if (!_request.body.empty() && !IsJsonContent(_request.contentType)) {
        return Error(415, "the body must be application/json");
    }
    if (_path.size() == 1 && _path[0] == "signup") {
        return method == "POST" ? SignUp(_request) : Error(405, "use POST");
    }
    if (_path.size() == 1 && _path[0] == "session" && method == "POST") {
        return SignIn(_request);
    }
    std::string tokenHash;
    const auto session = SessionOf(_request, &tokenHash);
    if (!session) {
        return Error(401, "sign in first");
    }
    if (changes && !Secrets::SameText(_request.csrf, session->csrf)) {
        return Answer(403, {{"error", "the X-CSRF-Token header is missing or wrong"}, {"csrf", false}});
    }
    const std::int64_t teacherId = session->teacher.id;
    if (_path.size() == 1 && _path[0] == "session") {
        if (method == "GET") {
            return SessionAnswer(*session, 200, "");
        }
        if (method == "DELETE") {
            teachers.EndSession(tokenHash);
            ApiResponse answer = NoContent();
            answer.headers.emplace_back("Set-Cookie", CookieHeader("", _request.secure, 0));
            return answer;
        }
        return Error(405, "use GET, POST or DELETE");
    }
    if (_path.size() == 1 && _path[0] == "district") {
        return method == "GET" ? District(*session, _query) : Error(405, "use GET");
    }
    if (_path.empty() || _path[0] != "classes") {
        return Error(404, "no such path");
    }
    if (_path.size() == 1) {
        if (method == "GET") {
            json list = json::array();
            for (const auto& info : classes.ClassesOf(teacherId)) {
                list.push_back(ClassJsonOf(info));
            }
            return Answer(200, {{"classes", list}});
        }
        return method == "POST" ? CreateClass(*session, _request) : Error(405, "use GET or POST");
    }
    const auto classId = Id(_path[1]);
    const auto found = classId ? classes.ClassOf(teacherId, *classId) : std::nullopt;
    if (!found) {
        return Error(404, "no such class");
    }
    const ClassStore::ClassInfo& info = *found;
    if (_path.size() == 2) {
        if (method == "GET") {
            return ShowClass(info, _query);
        }
        if (method == "PATCH") {
            return UpdateClass(*session, info, _request);
        }
        if (method == "DELETE") {
            return classes.DeleteClass(teacherId, info.id) ? NoContent() : Error(404, "no such class");
        }
        return Error(405, "use GET, PATCH or DELETE");
    }
    const std::string_view part = _path[2];
    if (_path.size() == 3) {
        if (part == "code") {
            return method == "POST" ? RotateCode(*session, info) : Error(405, "use POST");
        }
        if (part == "pupils") {
            return method == "POST" ? AddPupil(info, _request) : Error(405, "use POST");
        }
        if (part == "assignment") {
            if (method == "PUT") {
                return SetAssignment(info, _request);
            }
            if (method == "DELETE") {
                return classes.ClearAssignment(info.id) ? NoContent() : Error(404, "the class has no assignment");
            }
            return Error(405, "use PUT or DELETE");
        }
        using Report = ApiResponse (ClassApi::*)(const ClassStore::ClassInfo&, std::string_view);
        const std::pair<std::string_view, Report> reports[] = {{"heatmap", &ClassApi::HeatMap},
                                                                {"days", &ClassApi::Days},
                                                                {"stuck", &ClassApi::Stuck},
                                                                {"export", &ClassApi::Export}};
        for (const auto& [name, report] : reports) {
            if (part == name) {
                return method == "GET" ? (this->*report)(info, _query) : Error(405, "use GET");
            }
        }
        return Error(404, "no such path");
    }
    if (part != "pupils" || _path.size() > 5) {
        return Error(404, "no such path");
    }
    const auto pupilId = Id(_path[3]);
    if (!pupilId) {
        return Error(404, "no such pupil");
    }
    if (_path.size() == 4) {
        if (method != "DELETE") {
            return Error(405, "use DELETE");
        }
        return classes.DeletePupil(info.id, *pupilId) ? NoContent() : Error(404, "no such pupil");
    }
    if (_path[4] == "pin") {
        if (method != "POST") {
            return Error(405, "use POST");
        }
        if (!classes.ClearPin(info.id, *pupilId)) {
            return Error(404, "no such pupil");
        }
        for (const auto& pupil : classes.PupilsOf(info.id, Today(), ClassStore::NeedOf(info.assignment))) {
            if (pupil.id == *pupilId) {
                return Answer(200, PupilJson(pupil));
            }
        }
        return Error(404, "no such pupil");
    }
    if (_path[4] == "facts") {
        return method == "GET" ? PupilFacts(info, *pupilId, _query) : Error(405, "use GET");
    }
    return Error(404, "no such path");
}

// ---- Accounts and sessions -------------------------------------------------------------

std::optional<std::int64_t> ClassApi::AddTeacher(std::string_view _name, std::string_view _email,
                                                 std::string_view _password)
{
    const auto name = PlayerName::Clean(_name);
    if (!name) {
        throw std::invalid_argument("a name has 1 to 24 printable characters");
    }
    if (!_email.empty() && !IsEmail(_email)) {
        throw std::invalid_argument("\"" + std::string(_email) + "\" is not an e-mail address");
    }
    if (const auto problem = PasswordProblem(_password)) {
        throw std::invalid_argument(*problem);
    }
    return teachers.Add(*name, PlayerName::Key(*name),
                        _email.empty() ? std::nullopt : std::optional<std::string>(_email),
                        hasher.HashPassword(_password), Now());
}

ApiResponse ClassApi::SessionAnswer(const TeacherStore::Session& _session, int _status, const std::string& _cookie)
{
    ApiResponse answer = Answer(_status, {{"teacher", TeacherJson(_session.teacher)}, {"csrf", _session.csrf}});
    if (!_cookie.empty()) {
        answer.headers.emplace_back("Set-Cookie", _cookie);
    }
    return answer;
}

ApiResponse ClassApi::SignUp(const ApiRequest& _request)
{
    if (!settings.teacherSignup) {
        return Error(403, "sign-up is off on this server: the operator adds teachers");
    }
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"name\", \"password\", \"email\"?}");
    }
    const auto name = StringField(*body, "name");
    const auto password = StringField(*body, "password");
    const auto email = StringField(*body, "email");
    if (!name || !PlayerName::Clean(*name)) {
        return BadField("name", "a name has 1 to 24 printable characters");
    }
    if (!password || PasswordProblem(*password)) {
        return BadField("password", "a password has 8 to 256 bytes");
    }
    if (email && !email->empty() && !IsEmail(*email)) {
        return BadField("email", "not an e-mail address");
    }
    if (const int wait = addressLimits.Check(AddressLimits::Kind::REGISTRATION, _request.address, true); wait > 0) {
        return Refuse(wait, "too many new accounts from this address");
    }
    const auto id = AddTeacher(*name, email.value_or(""), *password);
    if (!id) {
        return Error(409, "the name is taken");
    }
    const TeacherStore::Session session{.teacher = {.id = *id,
                                                    .name = *PlayerName::Clean(*name),
                                                    .email = email && !email->empty() ? email : std::nullopt},
                                        .csrf = Secrets::RandomToken()};
    const std::string token = Secrets::RandomToken();
    teachers.StartSession(Secrets::Digest(token), *id, session.csrf, ClassTime::FormatMoment(wall() + SESSION_LIFE));
    return SessionAnswer(session, 201,
                         CookieHeader(token, _request.secure, static_cast<long>(std::chrono::seconds(SESSION_LIFE).count())));
}

ApiResponse ClassApi::SignIn(const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    const auto name = body ? StringField(*body, "name") : std::nullopt;
    const auto password = body ? StringField(*body, "password") : std::nullopt;
    if (!name || !password) {
        return Error(400, "expected {\"name\", \"password\"}");
    }
    const auto clean = PlayerName::Clean(*name);
    const std::string key = clean ? PlayerName::Key(*clean) : std::string();
    const std::string nameLimit = "name:" + key;
    const int wait = std::max(passwordsByAddress.Wait(_request.address), passwordsByName.Wait(nameLimit));
    if (wait > 0) {
        return Refuse(wait, "too many wrong passwords: wait before trying again");
    }
    const auto account = clean && password->size() <= MAX_PASSWORD ? teachers.FindByName(key) : std::nullopt;
    bool right = false;
    if (account) {
        right = hasher.Verify(account->passwordHash, *password);
    } else {
        // An unknown name costs the time a known one does: timing tells no names.
        std::call_once(decoyOnce, [this] { decoyHash = hasher.HashPassword(Secrets::RandomToken()); });
        hasher.Verify(decoyHash, *password);
    }
    if (!right) {
        passwordsByAddress.Fail(_request.address);
        passwordsByName.Fail(nameLimit);
        return Error(401, "the name or the password is wrong");
    }
    passwordsByName.Succeed(nameLimit);
    const TeacherStore::Session session{.teacher = account->teacher, .csrf = Secrets::RandomToken()};
    const std::string token = Secrets::RandomToken();
    teachers.StartSession(Secrets::Digest(token), account->teacher.id, session.csrf,
                          ClassTime::FormatMoment(wall() + SESSION_LIFE));
    return SessionAnswer(session, 200,
                         CookieHeader(token, _request.secure, static_cast<long>(std::chrono::seconds(SESSION_LIFE).count())));
}

// ---- Classes, pupils, assignments ------------------------------------------------------

ApiResponse ClassApi::CreateClass(const TeacherStore::Session& _session, const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"name\", \"showNames\"?, \"typedNames\"?}");
    }
    const auto name = StringField(*body, "name");
    const auto clean = name ? PlayerName::Clean(*name) : std::nullopt;
    if (!clean) {
        return BadField("name", "a class name has 1 to 24 printable characters");
    }
    bool showNames = true;
    bool typedNames = false;
    for (auto [field, flag] : {std::pair{"showNames", &showNames}, std::pair{"typedNames", &typedNames}}) {
        if (body->contains(field)) {
            if (!(*body)[field].is_boolean()) {
                return BadField(field, "true or false");
            }
            *flag = (*body)[field].get<bool>();
        }
    }
    if (static_cast<std::int64_t>(classes.ClassesOf(_session.teacher.id).size()) >= MAX_CLASSES) {
        return Error(409, "a teacher has at most 100 classes");
    }
    // A clash of two random codes is rare; a few draws settle it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (const auto id =
                classes.AddClass(_session.teacher.id, *clean, Secrets::NewJoinCode(), showNames, typedNames, Now())) {
            return Answer(201, ClassJsonOf(*classes.ClassOf(_session.teacher.id, *id)));
        }
    }
    throw StoreError("no free join code after 8 draws");
}

ApiResponse ClassApi::ShowClass(const ClassStore::ClassInfo& _class, std::string_view _query)
{
    const auto query = Query(_query);
    if (!query) {
        return Error(400, "a malformed query");
    }
    std::string day = Today();
    if (const auto found = query->find("day"); found != query->end()) {
        if (!ClassTime::ParseDay(found->second)) {
            return BadField("day", "a day is YYYY-MM-DD");
        }
        day = found->second;
    }
    json answer = ClassJsonOf(_class);
    json pupils = json::array();
    for (const auto& pupil : classes.PupilsOf(_class.id, day, ClassStore::NeedOf(_class.assignment))) {
        pupils.push_back(PupilJson(pupil));
    }
    answer["pupils"] = pupils;
    return Answer(200, answer);
}

ApiResponse ClassApi::UpdateClass(const TeacherStore::Session& _session, const ClassStore::ClassInfo& _class,
                                  const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"name\"?, \"showNames\"?, \"typedNames\"?}");
    }
    std::optional<std::string> name;
    if (body->contains("name")) {
        const auto text = StringField(*body, "name");
        name = text ? PlayerName::Clean(*text) : std::nullopt;
        if (!name) {
            return BadField("name", "a class name has 1 to 24 printable characters");
        }
    }
    std::optional<bool> flags[2];
    const char* fields[2] = {"showNames", "typedNames"};
    for (int i = 0; i < 2; ++i) {
        if (body->contains(fields[i])) {
            if (!(*body)[fields[i]].is_boolean()) {
                return BadField(fields[i], "true or false");
            }
            flags[i] = (*body)[fields[i]].get<bool>();
        }
    }
    if (!classes.UpdateClass(_session.teacher.id, _class.id, name, flags[0], flags[1])) {
        return Error(404, "no such class");
    }
    return Answer(200, ClassJsonOf(*classes.ClassOf(_session.teacher.id, _class.id)));
}

ApiResponse ClassApi::RotateCode(const TeacherStore::Session& _session, const ClassStore::ClassInfo& _class)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string code = Secrets::NewJoinCode();
        const auto set = classes.SetJoinCode(_session.teacher.id, _class.id, code);
        if (!set) {
            return Error(404, "no such class");
        }
        if (*set) {
            return Answer(200, {{"joinCode", code}});
        }
    }
    throw StoreError("no free join code after 8 draws");
}

ApiResponse ClassApi::AddPupil(const ClassStore::ClassInfo& _class, const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    const auto name = body ? StringField(*body, "name") : std::nullopt;
    const auto clean = name ? PlayerName::Clean(*name) : std::nullopt;
    if (!clean) {
        return BadField("name", "a name has 1 to 24 printable characters");
    }
    if (classes.PupilCount(_class.id) >= MAX_PUPILS) {
        return Error(409, "a class has at most 100 pupils");
    }
    const auto id = classes.AddPupil(_class.id, *clean, PlayerName::Key(*clean), Now());
    if (!id) {
        return Error(409, "the class has a pupil of that name");
    }
    for (const auto& pupil : classes.PupilsOf(_class.id, Today(), ClassStore::NeedOf(_class.assignment))) {
        if (pupil.id == *id) {
            return Answer(201, PupilJson(pupil));
        }
    }
    return Error(404, "no such pupil");
}

ApiResponse ClassApi::SetAssignment(const ClassStore::ClassInfo& _class, const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"set\", \"due\"?, \"goal\"?}");
    }
    const auto set = StringField(*body, "set");
    std::string why;
    const auto canonical = set ? SetCode::Canonical(*set, &why) : std::nullopt;
    if (!canonical) {
        return BadField("set", set ? why : "a Training set's code, such as m3,9");
    }
    ClassStore::Assignment assignment{.setCode = *canonical, .created = Now()};
    if (body->contains("due") && !(*body)["due"].is_null()) {
        const auto due = StringField(*body, "due");
        if (!due || !ClassTime::ParseDay(*due)) {
            return BadField("due", "a due day is YYYY-MM-DD or null");
        }
        assignment.due = *due;
    }
    if (body->contains("goal") && !(*body)["goal"].is_null()) {
        const json& goal = (*body)["goal"];
        const auto kind = goal.is_object() ? StringField(goal, "kind") : std::nullopt;
        if (!kind || (*kind != "minutes" && *kind != "answers")) {
            return BadField("goal", "a goal is {\"kind\": \"minutes\" or \"answers\", \"amount\"}");
        }
        bool bad = false;
        const auto amount = IntegerField(goal, "amount", 1, *kind == "minutes" ? 600 : 5000, bad);
        if (!amount) {
            return BadField("goal", "a goal's amount is 1 to 600 minutes or 1 to 5000 answers");
        }
        assignment.goalKind = *kind;
        assignment.goalAmount = *amount;
    }
    return Answer(200, AssignmentJson(classes.SetAssignment(_class.id, assignment)));
}

// ---- Retention ---------------------------------------------------------------------------

std::size_t ClassApi::ApplyRetention()
{
    const auto now = wall();
    teachers.ForgetSessions(ClassTime::FormatMoment(now));
    if (settings.retentionDays) {
        return classes.DeletePupilsIdleSince(ClassTime::FormatMoment(now - std::chrono::days(*settings.retentionDays)));
    }
    return classes.DeletePupilsJoinedBefore(ClassTime::FormatMoment(ClassTime::SchoolYearStart(now, settings.schoolYearEnd)));
}

} // namespace Numora::Server
