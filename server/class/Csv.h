// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace Numora::Server {

// A table as RFC 4180 CSV, for a spreadsheet: fields with a comma, quote or line break
// are quoted, and a field a spreadsheet would run as a formula (starting with =, +, -, @,
// a tab or a carriage return) gets a leading ' so it is shown, not run. Numbers are
// written by the caller with Number, which leaves negative numbers alone.
class Csv {
public:
    void Row(const std::vector<std::string>& _fields);
    // A field for a number the server wrote itself (never taken for a formula).
    static std::string Number(long long _value);
    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace Numora::Server
