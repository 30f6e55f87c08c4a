// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveClient.h"

#include <cstdlib>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace Numora::App::Testing {

DriveClient::DriveClient(const std::vector<std::string>& _args)
{
    // A game that quit by itself has closed its end of the pipe: writing then must fail
    // as an error, not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    int inPipe[2];
    int outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) {
        throw std::runtime_error("cannot make pipes for the driver");
    }
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start the driver");
    }
    if (pid == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        close(inPipe[0]);
        close(inPipe[1]);
        close(outPipe[0]);
        close(outPipe[1]);
        std::vector<std::string> args{NUMORA_BINARY, "drive"};
        args.insert(args.end(), _args.begin(), _args.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(NUMORA_BINARY, argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    toChild = fdopen(inPipe[1], "w");
    fromChild = fdopen(outPipe[0], "r");
}

DriveClient::~DriveClient()
{
    if (!finished) {
        try {
            Quit();
        } catch (...) {
            // A driver that died already has nothing left to say.
        }
    }
    if (toChild != nullptr) {
        fclose(toChild);
    }
    if (fromChild != nullptr) {
        fclose(fromChild);
    }
    if (!finished && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::string DriveClient::ReadLine()
{
    std::string line;
    int c;
    while ((c = fgetc(fromChild)) != EOF) {
        if (c == '\n') {
            return line;
        }
        line.push_back(static_cast<char>(c));
    }
    throw std::runtime_error("the driver ended without an answer" + (line.empty() ? "" : ": " + line));
}

nlohmann::json DriveClient::Request(const nlohmann::json& _request)
{
    if (finished) {
        throw std::runtime_error("the driver has already quit");
    }
    const std::string text = _request.dump() + "\n";
    fputs(text.c_str(), toChild);
    fflush(toChild);
    for (;;) {
        const std::string line = ReadLine();
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_discarded()) {
            throw std::runtime_error("the driver answered no JSON: " + line);
        }
        // Notices such as the application quitting by itself are not answers.
        if (answer.contains("event") && !answer.contains("ok")) {
            continue;
        }
        return answer;
    }
}

nlohmann::json DriveClient::Ok(const nlohmann::json& _request)
{
    nlohmann::json answer = Request(_request);
    if (!answer.value("ok", false)) {
        throw std::runtime_error("driver refused " + _request.dump() + ": " + answer.dump());
    }
    return answer;
}

nlohmann::json DriveClient::FindNamed(const std::vector<std::string>& _names)
{
    nlohmann::json nodes = nlohmann::json::array();
    for (const std::string& name : _names) {
        nlohmann::json answer = Ok({{"cmd", "find"}, {"name", name}});
        for (nlohmann::json& node : answer.at("nodes")) {
            nodes.push_back(std::move(node));
        }
    }
    return nodes;
}

int DriveClient::Quit()
{
    if (finished) {
        return exitCode;
    }
    try {
        Request({{"cmd", "quit"}});
    } catch (const std::runtime_error&) {
        // The game quit by itself before this request: its exit code is still below.
    }
    fclose(toChild);
    toChild = nullptr;
    int status = 0;
    waitpid(pid, &status, 0);
    finished = true;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode;
}

void DriveClient::Kill()
{
    if (finished) {
        return;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    finished = true;
    exitCode = -1;
}

const nlohmann::json& NodeAt(const nlohmann::json& _nodes, const std::string& _path)
{
    for (const nlohmann::json& node : _nodes) {
        if (node.at("path") == _path) {
            return node;
        }
    }
    throw std::runtime_error("no scene object at '" + _path + "'");
}

bool HasNode(const nlohmann::json& _nodes, const std::string& _path)
{
    for (const nlohmann::json& node : _nodes) {
        if (node.at("path") == _path) {
            return true;
        }
    }
    return false;
}

const nlohmann::json& NodeEndingWith(const nlohmann::json& _nodes, const std::string& _suffix)
{
    const nlohmann::json* found = nullptr;
    for (const nlohmann::json& node : _nodes) {
        const std::string path = node.at("path");
        const bool matches = path == _suffix ||
                             (path.size() > _suffix.size() && path.compare(path.size() - _suffix.size(), _suffix.size(), _suffix) == 0 &&
                              path[path.size() - _suffix.size() - 1] == '/');
        if (matches) {
            if (found != nullptr) {
                throw std::runtime_error("several scene objects end with '" + _suffix + "'");
            }
            found = &node;
        }
    }
    if (found == nullptr) {
        throw std::runtime_error("no scene object ends with '" + _suffix + "'");
    }
    return *found;
}

std::filesystem::path MakeTempDir(const std::string& _prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (_prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

} // namespace Numora::App::Testing
