// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Numora::Testing {

// The whole game in the test's own process, driven through a driver session on the manual
// clock, over a data folder of its own (named by process, so parallel test processes never
// share one). Start() makes it; the folder goes with the kit.
class InProcessGame {
public:
    InProcessGame() = default;
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;
    ~InProcessGame()
    {
        session.reset();
        host.reset();
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
    }

    // _name tells the data folders of the tests apart; _options get that folder and the
    // test assets.
    void Start(const std::string& _name, App::AppOptions _options)
    {
        dataDir = std::filesystem::temp_directory_path() / ("numora-" + _name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        _options.dataDir = dataDir;
        _options.assetsDir = NUMORA_TEST_ASSETS_DIR;
        host = std::make_unique<App::GameHost>(_options);
        session = std::make_unique<App::DriveSession>(host->Runtime());
    }

    // One request; a refused one fails the test.
    nlohmann::json Request(const nlohmann::json& _request)
    {
        const auto lines = session->Handle(_request.dump());
        nlohmann::json answer = nlohmann::json::parse(lines.front());
        EXPECT_TRUE(answer.at("ok").get<bool>()) << _request.dump() << " -> " << answer.dump();
        return answer;
    }

protected:
    std::filesystem::path dataDir;
    std::unique_ptr<App::GameHost> host;
    std::unique_ptr<App::DriveSession> session;
};

} // namespace Numora::Testing
