// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StateFolder.h"

#include "engine/services/AnalyticsSdk.h"

#include <system_error>

namespace Numora::App {

bool MoveAnalyticsLog(const std::filesystem::path& _dataDir, const std::filesystem::path& _stateDir)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (_stateDir.empty() || fs::equivalent(_dataDir, _stateDir, error)) {
        return false;
    }
    const fs::path from = _dataDir / Engine::AnalyticsSdk::LOG_FILE_NAME;
    const fs::path to = _stateDir / Engine::AnalyticsSdk::LOG_FILE_NAME;
    if (!fs::is_regular_file(from, error) || fs::exists(to, error)) {
        return false;
    }
    fs::create_directories(_stateDir, error);
    if (error) {
        return false;
    }
    fs::rename(from, to, error);
    if (error) {
        // Another file system: copy, and drop the old one only once the copy is whole.
        error.clear();
        if (!fs::copy_file(from, to, error) || error) {
            fs::remove(to, error);
            return false;
        }
        fs::remove(from, error);
    }
    return true;
}

} // namespace Numora::App
