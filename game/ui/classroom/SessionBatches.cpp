// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/SessionBatches.h"

#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "game/history/HistoryRecorder.h"
#include "game/history/HistoryStore.h"
#include "game/learning/FactCredit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

namespace Numora::UIControllers::Classroom {

namespace {

// Turns the answers recorded since the last queued mark into JSON batches and hands them to the
// class client. QueueNewSessions reads the mark, fetches the fact report and the newer answers,
// and has BuildSessionBatches split them by session; AddSession then counts the credited facts of
// each session and cuts them into batches. The mark is a time in milliseconds written as text,
// which MarkJoined sets to the present when a pupil joins. The time functions convert between such
// milliseconds, the server's UTC text and the device's local days.
struct Counts {
    std::int64_t answers = 0;
    std::int64_t right = 0;
};

// Converts a stored answer into the form CreditFacts takes, with milliseconds as seconds: 1500
// becomes 1.5. The limit stays unset when the answer had none.
Learning::TaskAnswer TaskOf(const History::AnswerRecord& _answer)
{
    Learning::TaskAnswer task;
    task.facts = Learning::FactsOfTask(_answer.task);
    task.at = _answer.answeredAt;
    task.right = _answer.outcome == History::Outcome::CORRECT;
    task.seconds = static_cast<double>(_answer.responseMs) / 1000.0;
    if (_answer.timeLimitMs) {
        task.limitSeconds = static_cast<double>(*_answer.timeLimitMs) / 1000.0;
        // An answer that ran out of time counts as having taken the whole limit, whatever response
        // time was recorded.
        if (_answer.outcome == History::Outcome::TIMEOUT) {
            task.seconds = *task.limitSeconds;
        }
    }
    task.input = _answer.input == Data::AnswerInput::TYPING ? Learning::InputKind::TYPED : Learning::InputKind::CHOSEN;
    return task;
}

// One game's answers as batches of at most MAX_BATCH_FACTS facts; the time answered goes
// with the first.
void AddSession(const std::vector<const History::StoredAnswer*>& _answers, const History::FactReport& _now,
                const std::optional<Engine::ClassroomClient::Assignment>& _assignment,
                std::vector<SessionBatch>& _batches)
{
    if (_answers.empty()) {
        return;
    }
    std::map<Learning::Fact, Counts> counts;
    std::int64_t ms = 0;
    for (const History::StoredAnswer* stored : _answers) {
        // Added before the facts are filtered, so the time of an answer counts even when its facts
        // are left out.
        ms += stored->answer.responseMs;
        for (const Learning::FactAnswer& credited : Learning::CreditFacts(TaskOf(stored->answer))) {
            // The server keeps facts of operands 0 to MAX_OPERAND; a long task's outer steps
            // may go past them (or below 0), and a batch with one such fact would be refused whole.
            if (std::min(credited.fact.left, credited.fact.right) < 0
                || std::max(credited.fact.left, credited.fact.right) > MAX_OPERAND) {
                continue;
            }
            Counts& fact = counts[credited.fact];
            ++fact.answers;
            fact.right += credited.right ? 1 : 0;
        }
    }
    std::map<Learning::Fact, const History::FactRow*> rows;
    for (const History::FactRow& row : _now.rows) {
        rows.emplace(row.fact, &row);
    }
    // The last answer dates the whole session, so a game played past midnight belongs to the day
    // it ended.
    const History::UtcMillis last = _answers.back()->answer.answeredAt;
    // Rounds to the nearest second, so 1499 ms give 1 and 1500 ms give 2, and stops at the 86,400
    // seconds of one day.
    nlohmann::json head = {{"day", LocalDay(last)}, {"seconds", std::min<std::int64_t>(86'400, (ms + 500) / 1000)}};
    // The assignment is attached only to training games, judged by the mode of the session's first
    // answer.
    if (_assignment && _assignment->id > 0 && _answers.front()->mode == "TRAINING") {
        head["assignment"] = _assignment->id;
    }
    nlohmann::json facts = nlohmann::json::array();
    // Closes a batch and starts the next. The array is made anew because its content was moved
    // away, and the seconds drop to 0 so that a session split over several batches has its time
    // counted once.
    auto flush = [&] {
        nlohmann::json body = head;
        body["facts"] = std::move(facts);
        _batches.push_back({std::move(body), last});
        facts = nlohmann::json::array();
        head["seconds"] = 0;
    };
    // The counts are for this session alone, while median and recall come from the report. Both
    // counts have the same cap, so right can never exceed answers.
    for (const auto& [fact, count] : counts) {
        nlohmann::json entry = {{"fact", fact.Text()},
                                {"answers", std::min<std::int64_t>(count.answers, 1000)},
                                {"right", std::min<std::int64_t>(count.right, 1000)}};
        const auto row = rows.find(fact);
        const Learning::FactState* state = _now.model.Find(fact);
        entry["medianMs"] = row != rows.end() && row->second->medianMs
                                ? nlohmann::json(std::min<std::int64_t>(std::llround(*row->second->medianMs), 600'000))
                                : nlohmann::json();
        entry["recall"] = row != rows.end() ? nlohmann::json(std::round(row->second->predictedRecall * 1000.0) / 1000.0)
                                            : nlohmann::json();
        // A fact the model does not know takes the time of the session's last answer instead.
        entry["lastSeen"] = IsoTime(state != nullptr ? state->lastAt : last);
        facts.push_back(std::move(entry));
        if (facts.size() == MAX_BATCH_FACTS) {
            flush();
        }
    }
    // Sends what is left after the full batches. When the last one was filled exactly, or no fact
    // was kept, no empty batch is added.
    if (!facts.empty()) {
        flush();
    }
}

Engine::ClassroomClient* Client()
{
    return Engine::Services::HasCurrent() ? &Engine::Services::Current().Classroom() : nullptr;
}

} // namespace

std::string IsoTime(History::UtcMillis _at)
{
    // Whole seconds, as the class's server writes its times.
    std::string text = Engine::FormatIsoUtc(std::chrono::system_clock::time_point(std::chrono::milliseconds(_at)));
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        // Removes the fraction but keeps the final character, the Z: "10:20:30.123Z" becomes
        // "10:20:30Z". The time is cut, not rounded.
        text.erase(dot, text.size() - 1 - dot);
    }
    return text;
}

// Gives the date in the device's time zone, which can differ from the UTC date near midnight. If
// the conversion fails, the UTC date is used: the first ten characters of the ISO text.
std::string LocalDay(History::UtcMillis _at)
{
    const std::time_t seconds = static_cast<std::time_t>(_at / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return IsoTime(_at).substr(0, 10);
    }
    char day[16] = {};
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    return day;
}

History::UtcMillis LocalDayStart(History::UtcMillis _at)
{
    const std::time_t seconds = static_cast<std::time_t>(_at / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return History::DayStart(_at);
    }
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out whether summer time holds at midnight. The flag of _at itself would be
    // an hour off on a day when the clocks change between midnight and _at.
    local.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&local);
    return midnight == static_cast<std::time_t>(-1) ? History::DayStart(_at) : static_cast<History::UtcMillis>(midnight) * 1000;
}

// Accepts whole seconds in UTC only. All seven fields must be read and the last must be Z, so
// "10:20:30.5Z" fails on the dot and an offset such as +02:00 fails on the plus.
std::optional<History::UtcMillis> ParseIsoTime(const std::string& _text)
{
    std::tm utc{};
    char zone = 0;
    if (std::sscanf(_text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &zone)
            != 7
        || zone != 'Z') {
        return std::nullopt;
    }
    // The tm fields count years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // Reads the fields as UTC; mktime would take them as local time and shift the result by the
    // zone's offset.
    const std::time_t seconds = timegm(&utc);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<History::UtcMillis>(seconds) * 1000;
}

// Cuts the answers wherever the session id changes, so the answers of one session must stand
// together: ids A A B give two groups, but A B A would give three. The groups hold pointers into
// _answers, which must stay unchanged meanwhile.
std::vector<SessionBatch> BuildSessionBatches(const std::vector<History::StoredAnswer>& _answers,
                                              const History::FactReport& _now,
                                              const std::optional<Engine::ClassroomClient::Assignment>& _assignment)
{
    std::vector<SessionBatch> batches;
    std::vector<const History::StoredAnswer*> session;
    for (const History::StoredAnswer& answer : _answers) {
        if (!session.empty() && session.back()->sessionId != answer.sessionId) {
            AddSession(session, _now, _assignment, batches);
            session.clear();
        }
        session.push_back(&answer);
    }
    // The loop closes a session only when another begins, so the last one is added here. With no
    // answers at all the group is empty and nothing is added.
    AddSession(session, _now, _assignment, batches);
    return batches;
}

// Returns the number of batches queued, which may be more than the number of sessions. It is 0
// when there is no client, no recorder or no joined class.
int QueueNewSessions()
{
    Engine::ClassroomClient* client = Client();
    History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
    if (client == nullptr || !client->IsJoined() || recorder == nullptr) {
        return 0;
    }
    History::UtcMillis since = 0;
    const std::string mark = client->QueuedMark();
    try {
        // One millisecond past the mark, so that the answer which set it is not read again.
        // Without a mark the whole history is read. Text that is no number, or too large a one,
        // makes stoll throw.
        since = mark.empty() ? 0 : std::stoll(mark) + 1;
    } catch (const std::exception&) {
        // Only a file edited by hand holds such a mark: start again from now, so that
        // nothing is counted twice.
        MarkJoined();
        return 0;
    }
    const History::FactReport now = recorder->Facts(); // waits for what is queued first
    std::vector<History::StoredAnswer> answers;
    {
        // Opened after Facts() has waited, so the newest answers are already in the file. The
        // block closes the store before the batches are built.
        const History::HistoryStore store(recorder->File(), History::HistoryStore::Access::READ_ONLY);
        store.ForEachAnswer(since, [&](const History::StoredAnswer& _answer) { answers.push_back(_answer); });
    }
    int queued = 0;
    for (const SessionBatch& batch : BuildSessionBatches(answers, now, client->CurrentAssignment())) {
        if (client->QueueBatch(batch.body, std::to_string(batch.lastAnswerAt)).empty()) {
            break; // the rest waits for the next time; nothing is skipped
        }
        ++queued;
    }
    return queued;
}

// Makes the present the starting point, so that earlier answers are not sent. The time is written
// as decimal milliseconds, the form QueueNewSessions reads back; without a client or a recorder
// nothing changes.
void MarkJoined()
{
    Engine::ClassroomClient* client = Client();
    History::HistoryRecorder* recorder = History::HistoryRecorder::Current();
    if (client != nullptr && recorder != nullptr) {
        client->SetMark(std::to_string(recorder->Now()));
    }
}

} // namespace Numora::UIControllers::Classroom
