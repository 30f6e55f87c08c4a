// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "../app/kit/DriveClient.h"
#include "../app/kit/TaskText.h"

#include <gtest/gtest.h>

#include <string>

namespace Numora::Server::Tests {

// Reads of one object through the driver's find (a name's few matches) rather than the
// whole tree, which is large enough to slow a long game down, most under the sanitizers.
class DriveFinds {
public:
    explicit DriveFinds(App::Testing::DriveClient& _game) : game(_game) {}

    // The active object at _path, or null.
    nlohmann::json Node(const std::string& _path)
    {
        const std::string name = _path.substr(_path.rfind('/') + 1);
        const nlohmann::json found = game.Ok({{"cmd", "find"}, {"name", name}});
        for (const nlohmann::json& node : found.at("nodes")) {
            if (node.at("path") == _path) {
                return node;
            }
        }
        return nullptr;
    }
    bool IsActive(const std::string& _path) { return !Node(_path).is_null(); }
    std::string Text(const std::string& _path)
    {
        const nlohmann::json node = Node(_path);
        EXPECT_FALSE(node.is_null()) << "no active " << _path;
        return node.is_null() ? "" : node.value("text", "");
    }
    // The answer button under the mode area _area that shows the task's value.
    std::string RightAnswerButton(const std::string& _area)
    {
        const int value = App::Testing::TaskValue(Text(_area + "/taskPanel/TaskCard/taskText"));
        const nlohmann::json found = game.Ok({{"cmd", "find"}, {"name", "btnText"}});
        for (const nlohmann::json& node : found.at("nodes")) {
            const std::string path = node.at("path");
            if (path.starts_with(_area + "/taskPanel/buttons/") && node.value("text", "") == std::to_string(value)) {
                return path.substr(0, path.rfind('/'));
            }
        }
        ADD_FAILURE() << "no answer button shows " << value;
        return _area + "/taskPanel/buttons/0";
    }

private:
    App::Testing::DriveClient& game;
};

} // namespace Numora::Server::Tests
