// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils' side of ClassApi: joining with a code and a PIN, and what the game reads
// and sends with its pupil token.
#include "server/class/ClassApi.h"

#include "server/PlayerName.h"
#include "server/PlayerToken.h"
#include "server/class/ClassFact.h"
#include "server/class/ClassJson.h"
#include "server/class/ClassTime.h"

#include <algorithm>

namespace Numora::Server {

using namespace ClassJson;

namespace {

// Serves pupils in two stages: join paths turn a class code and a PIN into a token, and the
// remaining paths require that token. RoutePupil looks the token up by its digest and hands the
// session it finds to ShowPupil or PostBatch, so neither takes a pupil's id from the request.
// LookUpCode and Join share ClassOfCode and with it one count of wrong codes per address. Wrong
// PINs are counted twice, on the pupil in the database and on the address in memory. A batch is
// checked completely before the store sees it.
bool IsPin(std::string_view _pin)
{
    return _pin.size() == 4 && std::all_of(_pin.begin(), _pin.end(), [](char _c) { return _c >= '0' && _c <= '9'; });
}

// Explicit ranges keep this to ASCII whatever the locale, so an accented letter fails, as does an
// empty key.
bool IsBatchKey(std::string_view _key)
{
    return !_key.empty() && _key.size() <= ApiHandler::MAX_KEY &&
           std::all_of(_key.begin(), _key.end(), [](char _c) {
               return (_c >= 'A' && _c <= 'Z') || (_c >= 'a' && _c <= 'z') || (_c >= '0' && _c <= '9') || _c == '-' ||
                      _c == '_' || _c == '.';
           });
}

// _pinSet is true when this join stored the pupil's first PIN and false when the PIN matched one
// already there. _token is the raw token; the store is given its digest alone.
json JoinAnswer(const ClassStore::JoinClass& _class, const ClassStore::JoinPupil& _pupil, const std::string& _token,
                bool _pinSet)
{
    return {{"token", _token},
            {"pupil", {{"id", _pupil.id}, {"name", _pupil.name}}},
            {"class", {{"id", _class.id}, {"name", _class.name}}},
            {"pinSet", _pinSet}};
}

// One fact of a batch, or nullopt with _why.
std::optional<PracticeStore::FactState> FactOfBatch(const json& _item, std::string& _why)
{
    // contains must come before operator[]: on a const json, reading a missing key is undefined
    // behaviour.
    if (!_item.is_object() || !_item.contains("fact") || !_item["fact"].is_string()) {
        _why = "each fact is {\"fact\": \"7 × 8\", …}";
        return std::nullopt;
    }
    const auto fact = ClassFact::Parse(_item["fact"].get<std::string>());
    if (!fact) {
        _why = "a fact is written as \"7 × 8\", with +, -, × or ÷ and operands 0 to 10000";
        return std::nullopt;
    }
    // One flag gathers all three reads, so a missing median passes while answers and right must
    // have a value. With answers 12, right 9 is accepted and right 13 is refused.
    bool bad = false;
    const auto answers = IntegerField(_item, "answers", 1, 1000, bad);
    const auto right = IntegerField(_item, "right", 0, 1000, bad);
    const auto median = IntegerField(_item, "medianMs", 0, 600000, bad);
    if (bad || !answers || !right || *right > *answers) {
        _why = "answers is 1 to 1000, right 0 to answers, medianMs 0 to 600000 or null";
        return std::nullopt;
    }
    std::optional<std::int64_t> recall;
    if (_item.contains("recall") && !_item["recall"].is_null()) {
        const json& value = _item["recall"];
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1) {
            _why = "recall is a number from 0 to 1, or null";
            return std::nullopt;
        }
        // Kept as whole thousandths. The cast truncates, so adding 0.5 rounds to the nearest:
        // 0.8766 becomes 877.1 and is kept as 877, and 1 becomes 1000.
        recall = static_cast<std::int64_t>(value.get<double>() * 1000 + 0.5);
    }
    const auto seen = _item.contains("lastSeen") && _item["lastSeen"].is_string()
                          ? ClassTime::ParseMoment(_item["lastSeen"].get<std::string>())
                          : std::nullopt;
    if (!seen) {
        _why = "lastSeen is a time such as 2026-12-31T10:15:00Z";
        return std::nullopt;
    }
    // lastSeen is written out again from the parsed time, so the store gets FormatMoment's
    // spelling and not the client's.
    return PracticeStore::FactState{.fact = *fact,
                                    .answers = *answers,
                                    .right = *right,
                                    .medianMs = median,
                                    .recall = recall,
                                    .lastSeen = ClassTime::FormatMoment(*seen)};
}

} // namespace

// Needs at least one segment in _path, as _path[0] is read unchecked. The join paths are settled
// first because a pupil who is joining has no token yet.
ApiResponse ClassApi::RoutePupil(const ApiRequest& _request, const Segments& _path, std::string_view _query)
{
    const std::string& method = _request.method;
    if (_path[0] == "join") {
        if (_path.size() == 1) {
            return method == "POST" ? Join(_request) : Error(405, "use POST");
        }
        if (_path.size() == 2 && _path[1] == "lookup") {
            return method == "POST" ? LookUpCode(_request) : Error(405, "use POST");
        }
        return Error(404, "no such path");
    }
    // Past this point a second segment can only be "batches", which is why the size alone picks
    // PostBatch further down.
    if (_path.size() > 2 || (_path.size() == 2 && _path[1] != "batches")) {
        return Error(404, "no such path");
    }
    // The pupil's token, checked as the leaderboards check a player's.
    constexpr std::string_view PREFIX = "Bearer ";
    const std::string_view header = _request.authorization;
    // Asked with false before the lookup and with true once a token has failed, so a request with
    // a good token makes just the first call. While the address must wait, even a good token is
    // refused here.
    if (const int wait = addressLimits.Check(AddressLimits::Kind::FAILED_AUTH, _request.address, false); wait > 0) {
        return Refuse(wait, "too many requests with a wrong token from this address");
    }
    std::optional<ClassStore::PupilSession> pupil;
    std::string tokenHash;
    // The form is checked before the digest is made, so a malformed header costs no database
    // lookup. A missing, malformed or unknown token ends in the same 401.
    if (header.starts_with(PREFIX) && PlayerToken::IsWellFormed(header.substr(PREFIX.size()))) {
        tokenHash = Secrets::Digest(header.substr(PREFIX.size()));
        pupil = classes.FindToken(tokenHash);
    }
    if (!pupil) {
        addressLimits.Check(AddressLimits::Kind::FAILED_AUTH, _request.address, true);
        return Error(401, "a valid pupil token is required (the pupil may have been removed from the class)");
    }
    if (_path.size() == 2) {
        return method == "POST" ? PostBatch(*pupil, _request) : Error(405, "use POST");
    }
    if (method == "GET") {
        return ShowPupil(*pupil, _query);
    }
    // tokenHash is the digest of the token this request came with, so a pupil signs out with the
    // token being given up.
    if (method == "DELETE") {
        classes.RevokeToken(tokenHash);
        return NoContent();
    }
    return Error(405, "use GET or DELETE");
}

// On nullopt _refusal holds the answer to send; otherwise it is left alone. A missing, malformed
// or unknown code counts as a wrong try, but a request made during the pause does not, so asking
// early does not lengthen it. A right code leaves the address's count as it was.
std::optional<ClassStore::JoinClass> ClassApi::ClassOfCode(const Json& _body, const ApiRequest& _request,
                                                           ApiResponse& _refusal)
{
    if (const int wait = codesByAddress.Wait(_request.address); wait > 0) {
        _refusal = Refuse(wait, "too many wrong join codes: wait before trying again");
        return std::nullopt;
    }
    const auto typed = _body.contains("code") && _body["code"].is_string()
                           ? Secrets::NormalJoinCode(_body["code"].get<std::string>())
                           : std::nullopt;
    const auto found = typed ? classes.ClassByCode(*typed) : std::nullopt;
    if (!found) {
        codesByAddress.Fail(_request.address);
        _refusal = Error(404, "no class has this code");
    }
    return found;
}

ApiResponse ClassApi::LookUpCode(const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"code\"}");
    }
    ApiResponse refusal;
    const auto found = ClassOfCode(*body, _request, refusal);
    if (!found) {
        return refusal;
    }
    // Starts as an array, so a class that hides its names answers with [] and not null.
    json pupils = json::array();
    if (found->showNames) {
        for (const auto& pupil : classes.PupilsOf(found->id, Today(), {})) {
            pupils.push_back({{"id", pupil.id}, {"name", pupil.name}, {"hasPin", pupil.hasPin}});
        }
    }
    return Answer(200, {{"class", {{"name", found->name}}},
                        {"showNames", found->showNames},
                        {"typedNames", found->typedNames},
                        {"pupils", pupils}});
}

// The order matters. A malformed PIN is refused without counting as a try, and a paused address is
// turned away before the class or the pupil is looked up. Then the pupil is found by id or by
// name, the check of their PIN is claimed, and the PIN is either stored as their first or verified
// against the stored hash.
ApiResponse ClassApi::Join(const ApiRequest& _request)
{
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"code\", \"pupil\" or \"name\", \"pin\"}");
    }
    const std::string pin = body->contains("pin") && (*body)["pin"].is_string() ? (*body)["pin"].get<std::string>() : "";
    if (!IsPin(pin)) {
        return BadField("pin", "a PIN is 4 digits");
    }
    if (const int wait = pinsByAddress.Wait(_request.address); wait > 0) {
        return Refuse(wait, "too many wrong PINs: wait before trying again");
    }
    ApiResponse refusal;
    const auto joinClass = ClassOfCode(*body, _request, refusal);
    if (!joinClass) {
        return refusal;
    }
    std::optional<ClassStore::JoinPupil> pupil;
    bool added = false;
    // "pupil" wins when both fields are sent; "name" is then not read.
    if (body->contains("pupil")) {
        bool bad = false;
        const auto id = IntegerField(*body, "pupil", 1, INT64_MAX, bad);
        if (!id) {
            return BadField("pupil", "a pupil's id from the class list");
        }
        // Without the list shown, ids are nothing a pupil knows: the name is typed.
        if (!joinClass->showNames) {
            return BadField("name", "this class takes typed names");
        }
        // The lookup takes the class found by the code, so an id counts within that class alone.
        pupil = classes.PupilById(joinClass->id, *id);
    } else {
        const auto typed = body->contains("name") && (*body)["name"].is_string()
                               ? PlayerName::Clean((*body)["name"].get<std::string>())
                               : std::nullopt;
        if (!typed) {
            return BadField("name", "a name has 1 to 24 printable characters");
        }
        pupil = classes.PupilByName(joinClass->id, PlayerName::Key(*typed));
        // An unknown name makes a new pupil only where the class takes typed names; elsewhere it
        // falls through to the 404.
        if (!pupil && joinClass->typedNames) {
            if (classes.PupilCount(joinClass->id) >= MAX_PUPILS) {
                return Error(409, "the class is full");
            }
            // When AddPupil reports false, added stays false and the read below still finds a
            // pupil that another request made under the same key.
            if (classes.AddPupil(joinClass->id, *typed, PlayerName::Key(*typed), Now())) {
                added = true;
            }
            pupil = classes.PupilByName(joinClass->id, PlayerName::Key(*typed));
        }
        if (!pupil) {
            // A typed name is a guess like a code: it counts.
            pinsByAddress.Fail(_request.address);
        }
    }
    if (!pupil) {
        return Error(404, "no such pupil in the class");
    }
    // One check of a pupil's PIN at a time: parallel guesses wait for each other's count.
    {
        // The mutex covers the set and not the slow hashing, so joins of different pupils do not
        // hold each other up here. A second join for the same pupil is told to come back in a
        // second and does not block a thread.
        const std::lock_guard lock(checkingMutex);
        if (!checking.insert(pupil->id).second) {
            return Refuse(1, "a PIN for this pupil is being checked");
        }
    }
    // Gives up the claim on every way out, including an exception from the hasher; without it the
    // pupil could not join again until a restart. It copies the id because pupil is read anew
    // below. Its destructor takes checkingMutex itself, so it must be created after the lock above
    // is released.
    struct Done {
        ClassApi& api;
        std::int64_t id;
        ~Done()
        {
            const std::lock_guard lock(api.checkingMutex);
            api.checking.erase(id);
        }
    } done{*this, pupil->id};
    // Read again inside the guard: a guess that finished meanwhile has counted.
    pupil = classes.PupilById(joinClass->id, pupil->id);
    if (!pupil) {
        return Error(404, "no such pupil in the class");
    }
    const auto now = wall();
    // The pause is stored with the pupil as a wall-clock time, so it survives a restart. The
    // remainder is rounded up: with 29.2 seconds left the answer says 30, and a client that obeys
    // does not come back too early.
    if (pupil->pinPausedUntil) {
        const auto until = ClassTime::ParseMoment(*pupil->pinPausedUntil);
        if (until && *until > now) {
            return Refuse(static_cast<int>(std::chrono::ceil<std::chrono::seconds>(*until - now).count()),
                          "too many wrong PINs for this pupil: wait before trying again");
        }
    }
    const std::string token = Secrets::RandomToken();
    if (!pupil->pinHash) {
        // The result of SetPin decides who set the first PIN; a token is handed out here only if
        // it was this request.
        if (classes.SetPin(pupil->id, hasher.HashPin(pin))) {
            classes.AddToken(pupil->id, Secrets::Digest(token), Now());
            return Answer(201, JoinAnswer(*joinClass, *pupil, token, true));
        }
        // Another device set it first: this PIN is checked against theirs.
        pupil = classes.PupilById(joinClass->id, pupil->id);
        // Still no hash means there is nothing to check against, and the Verify below dereferences
        // both values.
        if (!pupil || !pupil->pinHash) {
            return Error(404, "no such pupil in the class");
        }
    }
    if (hasher.Verify(*pupil->pinHash, pin)) {
        classes.AddToken(pupil->id, Secrets::Digest(token), Now());
        // added can be true here when another device gave a PIN to the pupil this request had just
        // made.
        return Answer(added ? 201 : 200, JoinAnswer(*joinClass, *pupil, token, false));
    }
    // The count was read under the claim, so another join handled by this object cannot slip in
    // between and lose a failure. With 3 earlier failures this is the 4th: no pause and 1 try
    // left. The 5th brings a pause of 30 seconds and 0 left, the 6th 60 seconds, with max keeping
    // triesLeft at 0.
    const int failures = pupil->pinFailures + 1;
    const auto pause = TryLimiter::PauseAfter(failures);
    classes.NotePinFailure(pupil->id, failures,
                           pause.count() > 0 ? std::optional(ClassTime::FormatMoment(now + pause)) : std::nullopt);
    // Counted on the address too, so trying one PIN on many pupils also runs into a pause.
    pinsByAddress.Fail(_request.address);
    return Answer(403, {{"error", "the PIN is wrong"}, {"triesLeft", std::max(0, TryLimiter::FREE_TRIES - failures)}});
}

ApiResponse ClassApi::ShowPupil(const ClassStore::PupilSession& _pupil, std::string_view _query)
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
    const auto assignment = classes.AssignmentOf(_pupil.classId);
    // Stays null in the answer when the class has no assignment.
    json progress = nullptr;
    if (assignment) {
        const auto [answers, seconds] = practice.Progress(_pupil.pupilId, assignment->id, day);
        const auto need = ClassStore::NeedOf(assignment);
        progress = {{"day", day},
                    {"answers", answers},
                    {"seconds", seconds},
                    {"goalMet", need.assignmentId != 0 && answers >= need.answers && seconds >= need.seconds}};
    }
    return Answer(200, {{"pupil", {{"id", _pupil.pupilId}, {"name", _pupil.pupilName}}},
                        {"class", {{"id", _pupil.classId}, {"name", _pupil.className}}},
                        {"assignment", AssignmentJson(assignment)},
                        {"progress", progress}});
}

// One bad field or fact refuses the whole batch, and nothing of it is stored. The rate limit goes
// by pupil and not by address, so classmates behind one router do not use up each other's
// allowance.
ApiResponse ClassApi::PostBatch(const ClassStore::PupilSession& _pupil, const ApiRequest& _request)
{
    if (!limiter.Allow("pupil:" + std::to_string(_pupil.pupilId))) {
        return Refuse(1, "more than 10 batches in a second");
    }
    const auto body = ObjectBody(_request);
    if (!body) {
        return Error(400, "expected {\"key\", \"day\", \"seconds\", \"facts\": […]}");
    }
    PracticeStore::Batch batch;
    const auto key = body->contains("key") && (*body)["key"].is_string() ? (*body)["key"].get<std::string>() : "";
    if (!IsBatchKey(key)) {
        return BadField("key", "a key has 1 to 64 letters, digits, '-', '_' or '.'");
    }
    batch.key = key;
    const auto day = body->contains("day") && (*body)["day"].is_string() ? (*body)["day"].get<std::string>() : "";
    if (!ClassTime::ParseDay(day)) {
        return BadField("day", "a day is YYYY-MM-DD");
    }
    batch.day = day;
    bool bad = false;
    const auto seconds = IntegerField(*body, "seconds", 0, 86400, bad);
    if (bad || !seconds) {
        return BadField("seconds", "seconds is 0 to 86400");
    }
    batch.seconds = *seconds;
    // bad is still false here, since the check of seconds returns otherwise. No assignment leaves
    // the field empty and is accepted.
    batch.assignmentId = IntegerField(*body, "assignment", 1, INT64_MAX, bad);
    if (bad) {
        return BadField("assignment", "an assignment's id, or null");
    }
    if (!body->contains("facts") || !(*body)["facts"].is_array() || (*body)["facts"].size() > MAX_BATCH_FACTS) {
        return BadField("facts", "facts is a list of at most 400");
    }
    for (const json& item : (*body)["facts"]) {
        std::string why;
        auto fact = FactOfBatch(item, why);
        if (!fact) {
            return BadField("facts", why);
        }
        batch.facts.push_back(std::move(*fact));
    }
    // One fact once (a batch is a session's sum), in one order, so two writers never wait
    // for each other's rows the other way round.
    std::sort(batch.facts.begin(), batch.facts.end(),
              [](const auto& _a, const auto& _b) { return _a.fact < _b.fact; });
    // Finds equal neighbours only, so it depends on the sort above.
    const auto twice = std::adjacent_find(batch.facts.begin(), batch.facts.end(),
                                          [](const auto& _a, const auto& _b) { return _a.fact == _b.fact; });
    if (twice != batch.facts.end()) {
        return BadField("facts", "\"" + twice->fact.Text() + "\" is in the batch twice");
    }
    // A duplicate is answered with 200 as well: a client that lost the first answer can send the
    // batch again under the same key and learn that it is already in. NO_PUPIL covers a pupil
    // removed after the token was checked.
    switch (practice.Store(_pupil, batch, Now())) {
    case PracticeStore::Outcome::STORED: return Answer(200, {{"stored", true}});
    case PracticeStore::Outcome::DUPLICATE: return Answer(200, {{"stored", false}});
    case PracticeStore::Outcome::NO_PUPIL: break;
    }
    return Error(401, "the pupil was removed from the class");
}

} // namespace Numora::Server
