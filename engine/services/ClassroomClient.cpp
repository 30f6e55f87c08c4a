// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/ClassroomClient.h"

#include "engine/core/Runtime.h"
#include "engine/services/LeaderboardServerClient.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/PrivateFiles.h"
#include "engine/store/SqliteFile.h"

#include <nlohmann/json.hpp>
#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <stdexcept>

namespace Engine {

namespace {

using Reply = LeaderboardServerClient::Reply;

constexpr const char* SETUP = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE IF NOT EXISTS class_uploads(id INTEGER PRIMARY KEY,"
                              " key TEXT NOT NULL UNIQUE, body TEXT NOT NULL);"
                              "CREATE TABLE IF NOT EXISTS class_marks(name TEXT PRIMARY KEY, value TEXT NOT NULL);";

// A batch's idempotency key: as a score report's, from the kernel, so that two runs of a
// game seeded alike never share one.
std::string NewBatchKey()
{
    unsigned char bytes[12] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        throw std::runtime_error("the system has no random bytes for a batch key");
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string key = "b";
    for (const unsigned char byte : bytes) {
        key += DIGITS[byte >> 4];
        key += DIGITS[byte & 0x0F];
    }
    return key;
}

bool IsUnreachable(const Reply& _reply) { return _reply.status == 0 || _reply.status >= 500; }

int RetryAfter(const Reply& _reply)
{
    if (_reply.retryAfterSeconds > 0) {
        return _reply.retryAfterSeconds;
    }
    if (_reply.body.is_object()) {
        for (const char* key : {"retryAfter", "retry_after"}) {
            const auto found = _reply.body.find(key);
            if (found != _reply.body.end() && found->is_number()) {
                return std::max(1, found->get<int>());
            }
        }
    }
    return 60;
}

std::string StringOf(const nlohmann::json& _object, const char* _key)
{
    if (!_object.is_object()) {
        return "";
    }
    const auto found = _object.find(_key);
    if (found == _object.end()) {
        return "";
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_number_integer()) {
        return std::to_string(found->get<std::int64_t>());
    }
    return "";
}

// The outcome of a refusal; _notFound is what a 404 means for the request.
ClassroomClient::Outcome OutcomeOf(const Reply& _reply, ClassroomClient::Problem _notFound)
{
    using Problem = ClassroomClient::Problem;
    if (IsUnreachable(_reply) && _reply.status != 503) {
        return {Problem::OFFLINE, 0};
    }
    switch (_reply.status) {
    case 404: return {_notFound, 0};
    case 401: return {Problem::REMOVED, 0};
    case 403: {
        ClassroomClient::Outcome outcome{Problem::WRONG_PIN, 0};
        if (_reply.body.is_object() && _reply.body.value("triesLeft", nlohmann::json()).is_number_integer()) {
            outcome.triesLeft = std::max(0, _reply.body["triesLeft"].get<int>());
        }
        return outcome;
    }
    case 429: return {Problem::TOO_MANY_TRIES, RetryAfter(_reply)};
    case 503: return {Problem::OFFLINE, 0};
    case 400:
    case 409: return {Problem::NAME_REFUSED, 0};
    default: return {Problem::REFUSED, 0};
    }
}

std::optional<ClassroomClient::Assignment> AssignmentOf(const nlohmann::json& _json)
{
    if (!_json.is_object()) {
        return std::nullopt;
    }
    ClassroomClient::Assignment assignment;
    const nlohmann::json id = _json.value("id", nlohmann::json());
    assignment.id = id.is_number_integer() ? id.get<std::int64_t>() : 0;
    assignment.set = StringOf(_json, "set");
    assignment.due = StringOf(_json, "due");
    assignment.created = StringOf(_json, "created");
    const nlohmann::json goal = _json.value("goal", nlohmann::json());
    if (goal.is_object()) {
        assignment.goalKind = StringOf(goal, "kind") == "minutes" ? "minutes" : "answers";
        const nlohmann::json amount = goal.value("amount", nlohmann::json());
        assignment.goal = amount.is_number_integer() ? std::max(0, amount.get<int>()) : 0;
    }
    if (assignment.set.empty()) {
        return std::nullopt;
    }
    return assignment;
}

nlohmann::json JsonOf(const ClassroomClient::Assignment& _assignment)
{
    return {{"id", _assignment.id},
            {"set", _assignment.set},
            {"due", _assignment.due.empty() ? nlohmann::json() : nlohmann::json(_assignment.due)},
            {"goal", {{"kind", _assignment.goalKind}, {"amount", _assignment.goal}}},
            {"created", _assignment.created}};
}

} // namespace

ClassroomClient::ClassroomClient(Runtime& _runtime, std::filesystem::path _databaseFile)
    : runtime(_runtime), databaseFile(std::move(_databaseFile)), alive(std::make_shared<ClassroomClient*>(this))
{
}

ClassroomClient::~ClassroomClient()
{
    alive.reset();
    frameHook.Reset();
}

void ClassroomClient::UseServer(const std::string& _url)
{
    if (server) {
        throw std::logic_error("the class server is chosen once");
    }
    server = std::make_unique<LeaderboardServerClient>(_url);
    std::weak_ptr<ClassroomClient*> self = alive;
    frameHook = runtime.AddPreFrameHook([self] {
        if (const auto client = self.lock()) {
            (*client)->server->Deliver();
            (*client)->PumpUploads();
        }
    });
}

void ClassroomClient::Complete(std::function<void()> _work)
{
    std::weak_ptr<ClassroomClient*> self = alive;
    runtime.Post([self, work = std::move(_work)] {
        if (self.lock()) {
            work();
        }
    });
}

double ClassroomClient::Now() const { return runtime.GetTime().UnscaledTime(); }

std::string ClassroomClient::Token() const
{
    if (!server) {
        return "";
    }
    const PreferenceStore& prefs = PreferenceStore::Instance();
    return prefs.GetString(SERVER_KEY) == server->BaseUrl() ? prefs.GetString(TOKEN_KEY) : "";
}

bool ClassroomClient::IsJoined() const { return !Token().empty(); }

std::string ClassroomClient::ClassName() const
{
    return IsJoined() ? PreferenceStore::Instance().GetString(CLASS_NAME_KEY) : "";
}

std::string ClassroomClient::PupilName() const
{
    return IsJoined() ? PreferenceStore::Instance().GetString(PUPIL_NAME_KEY) : "";
}

std::optional<ClassroomClient::Assignment> ClassroomClient::CurrentAssignment() const
{
    if (!IsJoined()) {
        return std::nullopt;
    }
    return AssignmentOf(nlohmann::json::parse(PreferenceStore::Instance().GetString(ASSIGNMENT_KEY), nullptr, false));
}

void ClassroomClient::StoreSession(const std::string& _token, const std::string& _className,
                                   const std::string& _pupilName)
{
    ++stateVersion;
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.SetString(TOKEN_KEY, _token);
    prefs.SetString(SERVER_KEY, _token.empty() ? "" : server->BaseUrl());
    prefs.SetString(CLASS_NAME_KEY, _className);
    prefs.SetString(PUPIL_NAME_KEY, _pupilName);
    if (_token.empty()) {
        prefs.DeleteKey(ASSIGNMENT_KEY);
    }
    if (!prefs.Save()) {
        // Kept in memory for this run; the next run is not in the class.
        lastError = "cannot keep the class token: " + prefs.LastSaveError();
    }
}

void ClassroomClient::Forget()
{
    StoreSession("", "", "");
    if (OpenDatabase()) {
        db->Exec("DELETE FROM class_uploads; DELETE FROM class_marks;");
    }
    retryAt.reset();
    retryDelay = FIRST_RETRY_SECONDS;
}

void ClassroomClient::Removed()
{
    Forget();
    removed = true;
}

std::string ClassroomClient::NormalizedCode(const std::string& _typed)
{
    std::string code;
    for (const char character : _typed) {
        if (character == ' ' || character == '-') {
            continue;
        }
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
    return code;
}

void ClassroomClient::LookUp(const std::string& _code, LookUpDone _onDone)
{
    const std::string code = NormalizedCode(_code);
    if (!server) {
        Complete([onDone = std::move(_onDone)] { onDone({Problem::NO_SERVER, 0}, {}); });
        return;
    }
    if (code.size() != CODE_LENGTH
        || !std::all_of(code.begin(), code.end(), [](char _c) { return std::isalnum(static_cast<unsigned char>(_c)); })) {
        Complete([onDone = std::move(_onDone)] { onDone({Problem::WRONG_CODE, 0}, {}); });
        return;
    }
    server->Send("POST", "/v1/join/lookup", {{"code", code}}, "", [code, onDone = std::move(_onDone)](const Reply& _reply) {
        if (_reply.status != 200 || !_reply.body.is_object()) {
            onDone(OutcomeOf(_reply, Problem::WRONG_CODE), {});
            return;
        }
        ClassInfo info;
        info.code = code;
        info.name = StringOf(_reply.body.value("class", nlohmann::json()), "name");
        info.showNames = _reply.body.value("showNames", true);
        info.typedNames = _reply.body.value("typedNames", false);
        const nlohmann::json pupils = _reply.body.value("pupils", nlohmann::json::array());
        if (pupils.is_array()) {
            for (const auto& pupil : pupils) {
                if (pupil.is_object()) {
                    info.pupils.push_back({StringOf(pupil, "id"), StringOf(pupil, "name"), pupil.value("hasPin", false)});
                }
            }
        }
        onDone({}, info);
    });
}

void ClassroomClient::Join(const std::string& _code, const std::string& _pupilId, const std::string& _typedName,
                           const std::string& _pin, Done _onDone)
{
    if (!server) {
        Complete([onDone = std::move(_onDone)] { onDone({Problem::NO_SERVER, 0}); });
        return;
    }
    nlohmann::json body = {{"code", NormalizedCode(_code)}, {"pin", _pin}};
    if (_pupilId.empty()) {
        body["name"] = _typedName;
    } else {
        // Ids are numbers on the wire.
        body["pupil"] = nlohmann::json::parse(_pupilId, nullptr, false);
    }
    server->Send("POST", "/v1/join", body, "",
                 [this, typedName = _typedName, onDone = std::move(_onDone)](const Reply& _reply) {
                     const std::string token = StringOf(_reply.body, "token");
                     if ((_reply.status == 200 || _reply.status == 201) && !token.empty()) {
                         const nlohmann::json pupil = _reply.body.value("pupil", nlohmann::json());
                         const nlohmann::json klass = _reply.body.value("class", nlohmann::json());
                         const std::string name = StringOf(pupil, "name");
                         removed = false;
                         StoreSession(token, StringOf(klass, "name"), name.empty() ? typedName : name);
                         FetchAssignment({});
                         onDone({});
                         return;
                     }
                     onDone(OutcomeOf(_reply, Problem::UNKNOWN_NAME));
                 });
}

void ClassroomClient::Leave(Done _onDone)
{
    const std::string token = Token();
    if (token.empty()) {
        Complete([onDone = std::move(_onDone)] { onDone({}); });
        return;
    }
    server->Send("DELETE", "/v1/pupil", nullptr, token, [this, onDone = std::move(_onDone)](const Reply& _reply) {
        Forget();
        // A token the server no longer knows is a pupil already removed: left all the same.
        const bool left = _reply.status == 200 || _reply.status == 204 || _reply.status == 401;
        onDone(left ? Outcome{} : OutcomeOf(_reply, Problem::REFUSED));
    });
}

void ClassroomClient::FetchAssignment(Done _onDone)
{
    const std::string token = Token();
    if (token.empty()) {
        Complete([onDone = std::move(_onDone)] {
            if (onDone) {
                onDone({Problem::NO_SERVER, 0});
            }
        });
        return;
    }
    server->Send("GET", "/v1/pupil", nullptr, token, [this, onDone = std::move(_onDone)](const Reply& _reply) {
        Outcome outcome;
        if (_reply.status == 200 && _reply.body.is_object()) {
            PreferenceStore& prefs = PreferenceStore::Instance();
            // The teacher may have renamed the class or the pupil.
            if (const std::string name = StringOf(_reply.body.value("class", nlohmann::json()), "name"); !name.empty()) {
                prefs.SetString(CLASS_NAME_KEY, name);
            }
            if (const std::string name = StringOf(_reply.body.value("pupil", nlohmann::json()), "name"); !name.empty()) {
                prefs.SetString(PUPIL_NAME_KEY, name);
            }
            const std::optional<Assignment> assignment = AssignmentOf(_reply.body.value("assignment", nlohmann::json()));
            if (assignment) {
                prefs.SetString(ASSIGNMENT_KEY, JsonOf(*assignment).dump());
            } else {
                prefs.DeleteKey(ASSIGNMENT_KEY);
            }
            prefs.Save();
            ++stateVersion;
        } else if (_reply.status == 401) {
            // Removed by the teacher: no longer in the class.
            Removed();
            outcome = {Problem::REMOVED, 0};
        } else {
            outcome = OutcomeOf(_reply, Problem::REFUSED);
        }
        if (onDone) {
            onDone(outcome);
        }
    });
}

bool ClassroomClient::OpenDatabase()
{
    if (db) {
        return true;
    }
    if (databaseFile.has_parent_path()) {
        CreatePrivateFolder(databaseFile.parent_path());
    }
    auto connection = std::make_unique<Sqlite::Connection>();
    const std::error_code created = CreatePrivateFile(databaseFile);
    std::string reason = created ? "cannot create it: " + created.message() : "";
    if (reason.empty() && connection->Open(databaseFile, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        reason = connection->Error();
    }
    if (reason.empty() && connection->Exec(SETUP) != SQLITE_OK) {
        reason = connection->Error();
    }
    if (!reason.empty()) {
        lastError = "cannot use " + databaseFile.string() + " for the class's batches: " + reason;
        if (!openFailureReported) {
            openFailureReported = true;
            const Notice notice{NoticeFeed::STORE_UNREADABLE, "Class: " + lastError + ". Nothing is sent to the class."};
            std::cerr << notice.text << "\n";
            runtime.Notices().Publish(notice);
        }
        return false;
    }
    db = std::move(connection);
    return true;
}

std::string ClassroomClient::QueueBatch(const nlohmann::json& _batch, const std::string& _mark)
{
    if (!IsJoined() || !OpenDatabase()) {
        return "";
    }
    const std::string key = NewBatchKey();
    nlohmann::json batch = _batch;
    batch["key"] = key;
    // The batch and the mark together: a kill between them would send those answers twice
    // under two keys, or never.
    bool stored = db->Exec("BEGIN IMMEDIATE") == SQLITE_OK;
    if (stored) {
        Sqlite::Statement insert(*db, "INSERT INTO class_uploads(key, body) VALUES(?1, ?2)");
        insert.Bind(1, key).Bind(2, batch.dump());
        Sqlite::Statement mark(*db, "INSERT OR REPLACE INTO class_marks(name, value) VALUES('queued', ?1)");
        mark.Bind(1, _mark);
        stored = insert.Prepared() && insert.Step() == SQLITE_DONE && mark.Prepared() && mark.Step() == SQLITE_DONE;
    }
    if (!stored || db->Exec("COMMIT") != SQLITE_OK) {
        lastError = "cannot keep a batch for the class: " + db->Error();
        db->Exec("ROLLBACK");
        return "";
    }
    mayHaveBatches = true;
    return key;
}

std::string ClassroomClient::QueuedMark()
{
    if (!OpenDatabase()) {
        return "";
    }
    Sqlite::Statement mark(*db, "SELECT value FROM class_marks WHERE name = 'queued'");
    return mark.Prepared() && mark.Step() == SQLITE_ROW ? mark.Text(0) : "";
}

void ClassroomClient::SetMark(const std::string& _mark)
{
    if (!OpenDatabase()) {
        return;
    }
    Sqlite::Statement mark(*db, "INSERT OR REPLACE INTO class_marks(name, value) VALUES('queued', ?1)");
    mark.Bind(1, _mark);
    if (!mark.Prepared() || mark.Step() != SQLITE_DONE) {
        lastError = "cannot keep the class's mark: " + db->Error();
    }
}

int ClassroomClient::QueuedBatches() const
{
    if (!db) {
        return 0;
    }
    Sqlite::Statement count(*db, "SELECT COUNT(*) FROM class_uploads");
    return count.Prepared() && count.Step() == SQLITE_ROW ? static_cast<int>(count.Int(0)) : 0;
}

std::optional<double> ClassroomClient::RetryIn() const
{
    if (!retryAt) {
        return std::nullopt;
    }
    return std::max(0.0, *retryAt - Now());
}

void ClassroomClient::SendNow()
{
    retryAt.reset();
    PumpUploads();
}

void ClassroomClient::PumpUploads()
{
    if (sending || !mayHaveBatches || !server || (retryAt && Now() < *retryAt) || !IsJoined()) {
        return;
    }
    // The file is opened on the first pump of a joined pupil: a batch of an earlier run
    // that the server never acknowledged goes out now.
    if (!OpenDatabase()) {
        return;
    }
    SendOldest();
}

void ClassroomClient::Delay()
{
    retryAt = Now() + retryDelay;
    retryDelay = std::min(retryDelay * 2.0, LAST_RETRY_SECONDS);
}

void ClassroomClient::SendOldest()
{
    std::int64_t id = 0;
    std::string body;
    {
        Sqlite::Statement oldest(*db, "SELECT id, body FROM class_uploads ORDER BY id LIMIT 1");
        if (!oldest.Prepared() || oldest.Step() != SQLITE_ROW) {
            mayHaveBatches = false;
            return;
        }
        id = oldest.Int(0);
        body = oldest.Text(1);
    }
    nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    sending = true;
    server->Send("POST", "/v1/pupil/batches", std::move(batch), Token(), [this, id](const Reply& _reply) {
        sending = false;
        // {"stored":false} is a key the server had already: acknowledged all the same.
        const bool acknowledged = _reply.status == 200 || _reply.status == 201;
        if (acknowledged || _reply.status == 400 || _reply.status == 413 || _reply.status == 422) {
            if (!acknowledged) {
                const Notice notice{NoticeFeed::STORE_CLEANED,
                                    "Class: the server refused a batch of facts (HTTP " + std::to_string(_reply.status)
                                        + "); it is dropped."};
                std::cerr << notice.text << "\n";
                runtime.Notices().Publish(notice);
            }
            Sqlite::Statement remove(*db, "DELETE FROM class_uploads WHERE id = ?1");
            remove.Bind(1, id).Step();
            if (acknowledged) {
                ++delivered;
            }
            retryAt.reset();
            retryDelay = FIRST_RETRY_SECONDS;
        } else if (_reply.status == 401) {
            // The teacher removed the pupil (and every fact of theirs): nothing more to send.
            Removed();
        } else {
            Delay();
        }
    });
}

void ClassroomClient::AwaitServer()
{
    if (server) {
        server->AwaitAnswers();
    }
}

} // namespace Engine
