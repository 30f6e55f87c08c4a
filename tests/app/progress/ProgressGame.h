// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "../kit/DriveClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Numora::App::Testing {

// The whole game under `numora drive` on its own data folder, with what the progress
// tests need: answering the task on screen right or wrong in any mode, reading texts,
// opening the progress screen, reading history.db and running `numora stats`.
class ProgressGame {
public:
    static constexpr const char* AREAS = "Canvas/GameController/SafeZone/";
    static constexpr const char* SCREEN = "Canvas/GameController/SafeZone/mainMenuUIC/progressScreen/";

    explicit ProgressGame(const std::string& _prefix);
    ~ProgressGame();

    // Starts the game on the folder (again after Quit); _extra goes after the usual options.
    DriveClient& Start(const std::vector<std::string>& _extra = {});
    int Quit();
    DriveClient& Client() { return *client; }
    const std::filesystem::path& DataDir() const { return dataDir; }
    std::filesystem::path HistoryFile() const { return dataDir / "history.db"; }

    std::string Text(const std::string& _path);
    bool Active(const std::string& _path);
    // The task text of a mode area ("quizUIC", "practiceUIC", "marathonUIC").
    std::string TaskText(const std::string& _area);
    // Taps the right (or a wrong) answer of the task on screen.
    void Answer(const std::string& _area, bool _right);
    void Advance(double _seconds) { client->Advance(_seconds); }

    void OpenProgress();
    std::string ScreenText(const std::string& _relative) { return Text(std::string(SCREEN) + _relative); }

    // Rows of a query on history.db, each row its columns joined by '|'.
    std::vector<std::string> Query(const std::string& _sql) const;
    // Writes a month of made-up play into history.db, the same every run but for the
    // dates (which follow today): every operation and level, weaker and slower as they
    // get harder.
    void SeedMonth() const;
    // Writes _answers answers of one kind today, the first _right of them right.
    void SeedKind(const char* _operation, const char* _tier, int _count, int _answers, int _right) const;
    // Switches the menu to the dark or the light theme.
    void UseTheme(bool _dark);
    // `numora stats` on this folder with _args; its standard output and exit code.
    std::string Stats(const std::string& _args, int& _exitCode) const;

private:
    std::filesystem::path dataDir;
    std::unique_ptr<DriveClient> client;
};

// The operation named by the sign of a one-operation task text ("7 × 5" → MULTIPLICATION).
std::string OperationOfTask(const std::string& _task);

} // namespace Numora::App::Testing
