#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ProcessResult {
    int exitCode;
    std::string output;
};

// Runs the built game binary with _args, stdout and stderr together.
ProcessResult RunNumora(const std::string& _args, const std::string& _input = "/dev/null", const std::string& _env = "")
{
    const std::string command = _env + " " + std::string(NUMORA_BINARY) + " " + _args + " 2>&1 <" + _input;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(CliTest, VersionAndHelp)
{
    const ProcessResult version = RunNumora("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("numora ") + NUMORA_VERSION + "\n");

    const ProcessResult help = RunNumora("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--seed", "--lang", "--safe-area", "--offline", "--server", "tasks",
                               "drive"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST(CliTest, BadOptionsAndValuesExitWithTwoAndSayWhy)
{
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--no-such-option", "--no-such-option"},
        {"--seed banana", "--seed"},
        {"--lang de", "en,ru"},
        {"--safe-area 1,2,3", "--safe-area"},
        {"--safe-area 0,0,-5,10", "--safe-area"},
        {"--scene nowhere", "nowhere"},
        {"--server ftp://example", "http://host:port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult run = RunNumora(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

TEST(CliTest, AGameStoppedByAnErrorSaysWhy)
{
    // Installed data that is missing makes the start-up fail; the player learns why.
    const auto dataDir = std::filesystem::temp_directory_path() / ("numora-cli-" + std::to_string(getpid()));
    const ProcessResult run =
        RunNumora("drive --data-dir " + dataDir.string(), "/dev/null", "NUMORA_ASSETS=/nonexistent-numora-assets");
    std::filesystem::remove_all(dataDir);
    EXPECT_EQ(run.exitCode, 0) << "the driver ends normally at the end of its input";
    EXPECT_NE(run.output.find("numora: stopped after an error: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Groundwork/Localization/EN"), std::string::npos) << run.output;
}
