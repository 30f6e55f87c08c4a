// SPDX-License-Identifier: GPL-3.0-or-later
// Driver request lines over the whole game: every line gets exactly one JSON answer and
// the game never stops on an error. One game serves many inputs (starting one per input
// would be most of the time); a new one starts when an input made it quit. Each input
// runs its first few lines only.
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

Game& Running()
{
    Game& game = TheGame();
    if (!game.session || game.session->IsFinished()) {
        game.session.reset();
        game.host.reset();
        Numora::App::AppOptions options;
        options.dataDir = FuzzFolder("drive");
        options.assetsDir = Numora::App::RequireAssets();
        options.seed = 7;
        game.host = std::make_unique<Numora::App::GameHost>(options);
        game.session = std::make_unique<Numora::App::DriveSession>(game.host->Runtime());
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

// Lines of one input that run: a small unit per input keeps the target fast (hundreds of
// inputs a second), while the game kept between inputs still lets sequences build up.
constexpr int MAX_LINES = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const std::string input(reinterpret_cast<const char*>(_data), _size);
    std::size_t start = 0;
    int lines = 0;
    while (start <= input.size() && lines < MAX_LINES) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        if (IsSlow(line)) {
            continue;
        }
        ++lines;
        Game& game = Running();
        const auto answers = game.session->Handle(line);
        NUMORA_FUZZ_CHECK(!answers.empty(), "every line is answered");
        // Checked without building the answer again (a tree's is large): well-formed JSON,
        // an object that opens with "ok" as every answer does.
        const std::string& answer = answers.front();
        NUMORA_FUZZ_CHECK(answer.rfind(R"({"ok":)", 0) == 0 && nlohmann::json::accept(answer),
                          "the answer is JSON with \"ok\"");
        if (game.host->HasFailed()) {
            std::cerr << "the game stopped after: " << line << "\n";
        }
        NUMORA_FUZZ_CHECK(!game.host->HasFailed(), "no request stops the game on an error");
    }
    Settle(TheGame());
    return 0;
}
