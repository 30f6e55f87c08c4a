// SPDX-License-Identifier: GPL-3.0-or-later
// A long headless Practice run through the driver's protocol, in process: answers task
// after task and prints the resident memory (and the heap in use) at checkpoints, so a
// per-answer leak or a list that grows with play shows as a rising column. It asserts
// nothing; bench/README.md has the figures. The heap column is glibc's main arena only
// (the workers' allocations, SQLite's page cache among them, are in the rss column).
//   numora_soak [answers, default 100000] [checkpoint every, default 10000]
#include "app/AssetsLocator.h"
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "game/history/HistoryRecorder.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Resident set size in bytes, from /proc/self/statm.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double MiB(long _bytes) { return static_cast<double>(_bytes) / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char** argv)
{
    const long answers = argc > 1 ? std::atol(argv[1]) : 100000;
    const long every = argc > 2 ? std::atol(argv[2]) : 10000;
    if (answers <= 0 || every <= 0) {
        std::fprintf(stderr, "numora_soak [answers] [checkpoint every]\n");
        return 2;
    }
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("numora-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);

    Numora::App::AppOptions options;
    options.dataDir = folder;
    options.stateDir = folder / "state";
    options.assetsDir = Numora::App::RequireAssets();
    options.seed = 5;
    options.scene = "practice";
    options.offline = true;
    int status = 0;
    {
        Numora::App::GameHost host(options);
        Numora::App::DriveSession session(host.Runtime());
        auto ask = [&session](const std::string& _line) { session.Handle(_line); };
        ask(R"({"cmd":"advance","seconds":3})");
        Numora::History::HistoryRecorder& history = *Numora::History::HistoryRecorder::Current();
        std::printf("%10s %10s %12s %12s %12s %8s\n", "answers", "rss MiB", "heap MiB", "history MiB", "log KiB", "s");
        const auto start = std::chrono::steady_clock::now();
        long answered = 0;
        // A key answers with one of the four buttons; right or wrong, Space then goes on
        // to the next task (after a right answer the next one is there already).
        const char* keys[] = {R"({"cmd":"key","key":"1"})", R"({"cmd":"key","key":"2"})", R"({"cmd":"key","key":"3"})",
                              R"({"cmd":"key","key":"4"})"};
        while (answered < answers && !session.IsFinished()) {
            ask(keys[answered % 4]);
            ask(R"({"cmd":"advance","seconds":0.5})");
            ask(R"({"cmd":"key","key":"space"})");
            ask(R"({"cmd":"advance","seconds":0.5})");
            ++answered;
            if (answered % every == 0) {
                history.Flush();
                // The driver's views, as a client polling now and then would read them.
                ask(R"({"cmd":"sounds"})");
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const struct mallinfo2 heap = mallinfo2();
                std::error_code ignored;
                const auto historySize = std::filesystem::file_size(folder / "history.db", ignored);
                const auto logSize = std::filesystem::file_size(options.stateDir / "analytics.jsonl", ignored);
                std::printf("%10ld %10.2f %12.2f %12.2f %12.0f %8.1f\n", answered, MiB(ResidentBytes()),
                            MiB(static_cast<long>(heap.uordblks)), MiB(static_cast<long>(historySize)),
                            static_cast<double>(logSize) / 1024.0, seconds);
                std::fflush(stdout);
            }
        }
        history.Flush();
        std::printf("answers recorded in history.db: %lld\n", static_cast<long long>(history.CommittedAnswers()));
        if (session.IsFinished() || host.HasFailed()) {
            std::fprintf(stderr, "numora_soak: the game stopped after %ld answers\n", answered);
            status = 1;
        }
        session.EndOfInput();
    }
    std::filesystem::remove_all(folder);
    return status;
}
