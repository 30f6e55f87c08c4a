// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/class/Secrets.h"

#include <chrono>
#include <optional>

namespace Numora::Server {

// How the class feature runs: who may sign up, how hard hashes are, how long pupils stay.
struct ClassSettings {
    // Anyone who reaches the server may make a teacher account (off: the operator adds them).
    bool teacherSignup = false;
    PasswordCost passwordCost = PasswordCost::MODERATE;
    // Nullopt: pupils stay for the school year they joined in; else a pupil goes this many
    // days after their last batch (or their join, without one).
    std::optional<int> retentionDays;
    std::chrono::month_day schoolYearEnd{std::chrono::July / 31};
};

} // namespace Numora::Server
