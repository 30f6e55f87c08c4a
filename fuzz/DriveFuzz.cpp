// SPDX-License-Identifier: GPL-3.0-or-later
// Driver request lines over the whole game: every line gets exactly one JSON answer and
// the game never stops on an error.
//
// Two ways to run, as starting a game costs far more than a line:
// - Kept (the default): one game serves many inputs and each input runs its first few
//   lines over it, so the unit per input is the request parser and the session's handling
//   of a line over a started game, while states still build up across inputs. What
//   persists between inputs is that game: its scenes, clock, random source, stores in the
//   run's own folder and session state. A new game (seed 7, empty folder) starts after a
//   quit and every RESTART_EVERY inputs, so no state lives long. With
//   NUMORA_FUZZ_DRIVE_LOG=<file> (scripts/fuzz sets it), every line that runs is written
//   to <file> before it runs, and the file starts empty with each new game: after a crash
//   it holds the crashing game's lines, the crashing one last.
// - Fresh (NUMORA_FUZZ_DRIVE_FRESH=1): a new game for each input, ended after it, and
//   every line of the input runs (but those asking for many frames, passed over either
//   way). The whole-game path, slow but as repeatable as the game: this is how to replay
//   a crash that needed earlier inputs,
//     NUMORA_FUZZ_DRIVE_FRESH=1 build/fuzz/fuzz/fuzz_drive build/fuzz/artifacts/drive-kept-game.jsonl
//   An artifact that fails by itself replays as it is (fuzz_drive <artifact>), as a run
//   over one file starts its game fresh.
// Either way the game's workers (history, analytics) are joined when a game ends and at
// exit, so a leak report means a leak.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "app/AssetsLocator.h"
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "game/history/HistoryRecorder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct Game {
    std::unique_ptr<Numora::App::GameHost> host;
    std::unique_ptr<Numora::App::DriveSession> session;
};

Game& TheGame()
{
    // Gone only through EndGame, before the engine's own statics.
    static Game& game = *new Game;
    return game;
}

// Joins the game's workers (history, analytics) while everything they use still exists,
// so the leak check at exit finds only real leaks.
void EndGame()
{
    Game& game = TheGame();
    game.session.reset();
    game.host.reset();
}

bool FreshGames()
{
    static const bool fresh = [] {
        const char* value = std::getenv("NUMORA_FUZZ_DRIVE_FRESH");
        return value != nullptr && std::string(value) == "1";
    }();
    return fresh;
}

// The lines of the running game, when NUMORA_FUZZ_DRIVE_LOG names a file.
std::ofstream& GameLog()
{
    static std::ofstream log;
    return log;
}

void StartLog()
{
    const char* path = std::getenv("NUMORA_FUZZ_DRIVE_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    GameLog().close();
    GameLog().open(path, std::ios::binary | std::ios::trunc);
}

void LogLine(const std::string& _line)
{
    if (GameLog().is_open()) {
        GameLog() << _line << '\n';
        GameLog().flush(); // written before the line runs, so a crash cannot lose it
    }
}

// Inputs one kept game serves at most: bounds the log a crash leaves, and how long a
// state can build up unseen.
constexpr int RESTART_EVERY = 1000;
int inputsOfGame = 0;
constexpr int TREE_EVERY = 16; // see IsTreeSkipped
int lastTreeInput = -TREE_EVERY;

Game& Running()
{
    Game& game = TheGame();
    if (!game.session || game.session->IsFinished() || inputsOfGame >= RESTART_EVERY) {
        game.session.reset();
        game.host.reset();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder("drive"), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
        Numora::App::AppOptions options;
        options.dataDir = FuzzFolder("drive");
        options.assetsDir = Numora::App::RequireAssets();
        options.seed = 7;
        game.host = std::make_unique<Numora::App::GameHost>(options);
        game.session = std::make_unique<Numora::App::DriveSession>(game.host->Runtime());
        inputsOfGame = 0;
        lastTreeInput = -TREE_EVERY;
        StartLog();
        // Registered after the engine's statics exist, so it runs before they go.
        static const bool endAtExit = std::atexit(EndGame) == 0;
        (void)endAtExit;
    }
    return game;
}

// The workers idle between inputs: what they allocate for one input is theirs by its end,
// not half-made when libFuzzer counts the input's allocations.
void Settle(Game& _game)
{
    if (Numora::History::HistoryRecorder* history = Numora::History::HistoryRecorder::Current()) {
        history->Flush();
    }
    if (_game.host) {
        _game.host->Services().Analytics().Flush();
    }
}

// Requests for more than a few frames are valid but slow; the fuzzer learns nothing more
// from them (the game lives on between inputs, so time still passes a few frames at a
// time).
constexpr double MAX_FRAMES = 10;
bool IsSlow(const std::string& _line)
{
    if (_line.find("\"n\"") == std::string::npos && _line.find("seconds") == std::string::npos) {
        return false; // no parse for the lines that cannot ask for frames
    }
    const auto request = nlohmann::json::parse(_line, nullptr, false);
    if (!request.is_object()) {
        return false;
    }
    const auto n = request.find("n");
    const auto seconds = request.find("seconds");
    return (n != request.end() && n->is_number() && n->get<double>() > MAX_FRAMES)
           || (seconds != request.end() && seconds->is_number() && seconds->get<double>() * 60.0 > MAX_FRAMES);
}

// A tree is the dearest answer by far (every node built and written out, half of the
// time of all inputs when each ran one) and depends on the game's state only, which
// changes little from one input to the next. A kept game answers one in TREE_EVERY of its
// inputs; the tree lines of the others are passed over like the slow ones. Fresh games
// answer every one.

bool IsTreeSkipped(const std::string& _line, int _inputOfGame)
{
    if (_line.find("tree") == std::string::npos) {
        return false;
    }
    const auto request = nlohmann::json::parse(_line, nullptr, false);
    if (!request.is_object() || request.value("cmd", nlohmann::json()) != "tree") {
        return false;
    }
    if (_inputOfGame - lastTreeInput < TREE_EVERY) {
        return true;
    }
    lastTreeInput = _inputOfGame;
    return false;
}

// Lines of one input that run over a kept game: a small unit per input keeps the target
// fast, while the game kept between inputs still lets sequences build up.
constexpr int MAX_LINES = 4;

// Answers are fully checked up to this size. A larger one (a tree, all of it one dump of
// a document) is checked at both ends only: lexing it again was a sixth of each input's
// time.
constexpr std::size_t FULLY_CHECKED = 16 * 1024;

void CheckAnswer(const std::string& _answer)
{
    NUMORA_FUZZ_CHECK(_answer.rfind(R"({"ok":)", 0) == 0 && _answer.back() == '}', "the answer is an object with \"ok\"");
    NUMORA_FUZZ_CHECK(_answer.size() > FULLY_CHECKED || nlohmann::json::accept(_answer), "the answer is JSON");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const bool fresh = FreshGames();
    const std::string input(reinterpret_cast<const char*>(_data), _size);
    std::size_t start = 0;
    int lines = 0;
    while (start <= input.size() && (fresh || lines < MAX_LINES)) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        if (IsSlow(line) || (!fresh && IsTreeSkipped(line, inputsOfGame))) {
            continue;
        }
        ++lines;
        Game& game = Running();
        LogLine(line);
        const auto answers = game.session->Handle(line);
        NUMORA_FUZZ_CHECK(!answers.empty(), "every line is answered");
        // Checked without building the answer again (a tree's is large).
        CheckAnswer(answers.front());
        if (game.host->HasFailed()) {
            std::cerr << "the game stopped after: " << line << "\n";
        }
        NUMORA_FUZZ_CHECK(!game.host->HasFailed(), "no request stops the game on an error");
    }
    if (fresh) {
        EndGame();
    } else {
        Settle(TheGame());
        ++inputsOfGame;
    }
    return 0;
}
