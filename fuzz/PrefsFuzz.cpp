// SPDX-License-Identifier: GPL-3.0-or-later
// prefs.db made of arbitrary bytes: loading never crashes, whatever goes aside keeps the
// bytes it had, and a save afterwards reads back (unless the file was reported unreadable,
// when it must be left untouched instead).
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "engine/store/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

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
    const fs::path& dir = FuzzFolder("prefs");
    for (const auto& entry : fs::directory_iterator(dir)) {
        fs::remove_all(entry.path());
    }
    const std::string bytes(reinterpret_cast<const char*>(_data), _size);
    const fs::path file = dir / "prefs.db";
    std::ofstream(file, std::ios::binary) << bytes;

    std::vector<Engine::Notice> notices;
    auto collect = [&notices](const Engine::Notice& _notice) { notices.push_back(_notice); };
    Engine::PreferenceStore store(file, collect);
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            NUMORA_FUZZ_CHECK(ReadFile(entry.path()) == bytes, "a file put aside keeps its bytes");
        }
    }
    const bool unreadable = !notices.empty() && notices.back().kind == Engine::NoticeFeed::STORE_UNREADABLE;
    store.SetString("fuzz", "kept");
    const bool saved = store.Save();
    if (unreadable) {
        NUMORA_FUZZ_CHECK(!saved && ReadFile(file) == bytes, "an unreadable file is never overwritten");
        return 0;
    }
    if (!saved) {
        std::cerr << "save failed: " << store.LastSaveError() << "\n";
    }
    NUMORA_FUZZ_CHECK(saved, "a store that loaded saves");
    const std::size_t before = notices.size();
    Engine::PreferenceStore reopened(file, collect);
    NUMORA_FUZZ_CHECK(reopened.GetString("fuzz") == "kept", "a save reads back");
    NUMORA_FUZZ_CHECK(notices.size() == before, "a saved store loads without a word");
    return 0;
}
