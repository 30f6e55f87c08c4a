// SPDX-License-Identifier: GPL-3.0-or-later
// services.db made of arbitrary bytes: opening and reading the scores never crashes,
// whatever goes aside keeps the bytes it had, and a score stored afterwards reads back
// (unless the file was reported unusable, when it must be left untouched instead).
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "engine/core/Runtime.h"
#include "engine/services/GameServices.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    namespace fs = std::filesystem;
    const fs::path& dir = FuzzFolder("services");
    for (const auto& entry : fs::directory_iterator(dir)) {
        fs::remove_all(entry.path());
    }
    const std::string bytes(reinterpret_cast<const char*>(_data), _size);
    const fs::path file = dir / Engine::GameServices::DATABASE_FILE_NAME;
    std::ofstream(file, std::ios::binary) << bytes;

    Engine::Runtime::Options options;
    options.application.persistentDataPath = dir.string();
    Engine::Runtime runtime(options);
    Engine::GameServices games(runtime, file);
    games.Activate();
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("services.db.corrupt-")) {
            NUMORA_FUZZ_CHECK(ReadFile(entry.path()) == bytes, "a file put aside keeps its bytes");
        }
    }
    // Reading rows with NULLs, wrong types or odd text must not crash.
    (void)games.ReportedScores();
    const auto& notices = runtime.Notices().History();
    const bool unusable = !notices.empty() && notices.front().kind == Engine::NoticeFeed::STORE_UNREADABLE;
    games.SignIn({});
    runtime.RunFrame(1.0 / 60.0);
    bool stored = false;
    games.ReportScore("FUZZ_BOARD", 5, [&stored](bool _success) { stored = _success; });
    runtime.RunFrame(1.0 / 60.0);
    if (unusable) {
        NUMORA_FUZZ_CHECK(!stored && ReadFile(file) == bytes, "an unusable file is never written");
        return 0;
    }
    bool found = false;
    for (const auto& score : games.ReportedScores()) {
        found = found || (score.board == "FUZZ_BOARD" && score.score == 5);
    }
    // A foreign table of that shape may refuse the insert (a constraint): then the report
    // only fails, as it would on a full disk.
    NUMORA_FUZZ_CHECK(!stored || found, "a stored score reads back");
    return 0;
}
