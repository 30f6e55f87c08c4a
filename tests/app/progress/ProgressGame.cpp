// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressGame.h"

#include "../kit/TaskText.h"

#include "game/history/HistoryStore.h"

#include <sqlite3.h>

#include <chrono>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>

namespace Numora::App::Testing {

using nlohmann::json;

ProgressGame::ProgressGame(const std::string& _prefix) : dataDir(MakeTempDir(_prefix)) {}

ProgressGame::~ProgressGame()
{
    // The client goes first, so that no game is still using the folder when it is removed. After
    // Quit it is already empty and the reset does nothing.
    client.reset();
    std::filesystem::remove_all(dataDir);
}

DriveClient& ProgressGame::Start(const std::vector<std::string>& _extra)
{
    std::vector<std::string> args = {"--data-dir", dataDir.string(), "--seed", "19"};
    args.insert(args.end(), _extra.begin(), _extra.end());
    // The new client is built before the assignment drops an earlier one. End a running game with
    // Quit or Kill before starting again, or two of them share the folder for a moment.
    client = std::make_unique<DriveClient>(args);
    client->Advance(0.5);
    // The reference is good until the next Start or Quit, which destroy the client behind it.
    return *client;
}

int ProgressGame::Quit()
{
    // The exit code is taken before the client is dropped. Until the next Start there is no
    // client, and the methods that use one must not be called; Query and Stats still work.
    const int code = client->Quit();
    client.reset();
    return code;
}

std::string ProgressGame::Text(const std::string& _path) { return NodeAt(client->Tree(), _path).at("text"); }

bool ProgressGame::Active(const std::string& _path) { return NodeAt(client->Tree(), _path).at("active"); }

std::string ProgressGame::TaskText(const std::string& _area)
{
    return Text(std::string(AREAS) + _area + "/taskPanel/TaskCard/taskText");
}

void ProgressGame::Answer(const std::string& _area, bool _right)
{
    const std::string area = std::string(AREAS) + _area;
    const int right = RightAnswerIndex(client->Tree(), area);
    // The right one, or the first that is not.
    const int pick = _right ? right : (right == 0 ? 1 : 0);
    client->TapPath(area + "/taskPanel/buttons/" + std::to_string(pick));
}

void ProgressGame::OpenProgress()
{
    client->TapHandler("MainMenuUIC.OnProgressPressed");
    client->Advance(0.2);
}

std::vector<std::string> ProgressGame::Query(const std::string& _sql) const
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Opened read-only, so a missing file is an error and is not created by the query. SQLite
    // wants the handle closed even when opening failed.
    if (sqlite3_open_v2(HistoryFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + HistoryFile().string());
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, _sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        // Copied before the close, because the message belongs to the connection.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("bad query " + _sql + ": " + error);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // Columns are joined with a bar and NULL becomes the word "NULL", which is how the
            // tests write the rows they expect.
            row += (c > 0 ? "|" : "") + std::string(text != nullptr ? text : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::string ProgressGame::Stats(const std::string& _args, int& _exitCode) const
{
    // The line goes through the shell, which splits _args into separate options. Only standard
    // output comes back through the pipe.
    const std::string command = std::string(NUMORA_BINARY) + " stats --data-dir " + dataDir.string() + " " + _args;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("popen failed");
    }
    std::string output;
    std::array<char, 4096> buffer{};
    // Lines longer than the buffer arrive in pieces and are joined again by appending.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. A process that did not exit normally gives
    // -1.
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

namespace {

History::UtcMillis NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

History::AnswerRecord Made(const char* _operation, const char* _tier, int _count, bool _right, std::int64_t _ms,
                           History::UtcMillis _at)
{
    History::AnswerRecord answer;
    answer.answeredAt = _at;
    // The same text for each record, whatever its operation: the seeded kind comes from the fields
    // below, not from the task.
    answer.task = "2 + 2";
    answer.operation = _operation;
    answer.operations = _operation;
    answer.tier = _tier;
    answer.operationCount = _count;
    answer.outcome = _right ? History::Outcome::CORRECT : History::Outcome::WRONG;
    answer.responseMs = _ms;
    answer.timeLimitMs = 5000;
    return answer;
}

} // namespace

void ProgressGame::SeedMonth() const
{
    History::HistoryStore store(HistoryFile(), History::HistoryStore::Access::READ_WRITE);
    std::int64_t game = 0;
    // Begins the session first because each answer needs its id, which comes back in game. It
    // starts 30 days ago, before the oldest answer, which is at most 29 days and 49 seconds old.
    if (!store.BeginSession({"QUIZ", NowMs() - 30 * History::MS_PER_DAY}, game)) {
        throw std::runtime_error(store.Error());
    }
    static constexpr const char* OPERATIONS[] = {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION"};
    static constexpr const char* TIERS[] = {"EASY", "MEDIUM", "HIGH"};
    const History::UtcMillis now = NowMs();
    for (int i = 0; i < 1200; ++i) {
        // The operation changes with every step and the level with every fourth, so twelve steps
        // in a row cover all twelve kinds once. Step 17 is SUBTRACTION at MEDIUM.
        const int operation = i % 4;
        const int tier = (i / 4) % 3;
        // Busier days and quiet ones, and a few days off.
        const int day = (i * 13) % 30;
        // The older the day, the more is skipped: day 0 keeps everything, while day 29 keeps only
        // steps whose i % 40 is below 11. Days 9 and 16 stay empty.
        if (i % 40 >= 40 - day || day == 9 || day == 16) {
            continue;
        }
        // Right answers thin out with the operation and the level: 95 % down to 45 %.
        const int rightPerTwenty = 19 - 2 * operation - 2 * tier;
        // i / 12 is the same for a whole round of kinds, so each kind counts through 0 to 19 by
        // itself. DIVISION at HIGH has 19 - 6 - 4 = 9 and is right in rounds 0 to 8 of twenty,
        // before the skipped days are taken out.
        const bool right = (i / 12) % 20 < rightPerTwenty;
        const std::int64_t ms = 1200 + 600 * operation + 800 * tier + (i * 37) % 500;
        if (!store.RecordAnswer(game, Made(OPERATIONS[operation], TIERS[tier], 1 + tier, right, ms,
                                           now - day * History::MS_PER_DAY - (i % 50) * 1000))) {
            throw std::runtime_error(store.Error());
        }
    }
}

void ProgressGame::SeedKind(const char* _operation, const char* _tier, int _count, int _answers, int _right) const
{
    History::HistoryStore store(HistoryFile(), History::HistoryStore::Access::READ_WRITE);
    std::int64_t game = 0;
    if (!store.BeginSession({"PRACTICE", NowMs()}, game)) {
        throw std::runtime_error(store.Error());
    }
    for (int i = 0; i < _answers; ++i) {
        // The first _right answers are the right ones and the rest are wrong. The times go up by 1
        // ms from 2000, so their median is known: 25 answers give 2012 ms.
        if (!store.RecordAnswer(game, Made(_operation, _tier, _count, i < _right, 2000 + i, NowMs()))) {
            throw std::runtime_error(store.Error());
        }
    }
}

void ProgressGame::UseTheme(bool _dark)
{
    for (const json& event : client->Events()) {
        if (event.at("name") == "APP_EV_Start") {
            // The event tells the theme the game started with, not one switched to since, so call
            // this once after Start. The button is tapped only when that theme is not the one
            // wanted.
            if ((event.at("params").at("Theme") == "DARK") != _dark) {
                client->TapHandler("MainMenuUIC.OnColorPressed");
                client->Advance(0.3);
            }
            return;
        }
    }
    throw std::runtime_error("the game sent no APP_EV_Start");
}

std::string OperationOfTask(const std::string& _task)
{
    // The order decides for mixed tasks: "2 + 3 × 4" counts as MULTIPLICATION, and a plus wins
    // over a minus. Whatever has none of the three signs is taken as SUBTRACTION, even an empty
    // text.
    if (_task.find("\u00D7") != std::string::npos) {
        return "MULTIPLICATION";
    }
    if (_task.find("\u00F7") != std::string::npos) {
        return "DIVISION";
    }
    if (_task.find(" + ") != std::string::npos) {
        return "ADDITION";
    }
    return "SUBTRACTION";
}

} // namespace Numora::App::Testing
