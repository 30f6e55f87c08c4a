// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/Csv.h"

namespace Numora::Server {

namespace {

// Numbers the server formats are the one kind of field that may start with '-'.
constexpr char NUMBER_MARK = '\x01';

bool IsFormula(const std::string& _field)
{
    return !_field.empty() &&
           (_field[0] == '=' || _field[0] == '+' || _field[0] == '-' || _field[0] == '@' || _field[0] == '\t' ||
            _field[0] == '\r');
}

} // namespace

// The mark tells Row that the field is a number: Number(-5) is written as -5, while the text "-5"
// becomes '-5.
std::string Csv::Number(long long _value) { return NUMBER_MARK + std::to_string(_value); }

void Csv::Row(const std::vector<std::string>& _fields)
{
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        std::string field = _fields[i];
        if (!field.empty() && field[0] == NUMBER_MARK) {
            text += field.substr(1);
            continue;
        }
        // This comes before the quoting so that the ' ends up inside the quotes: =A1,B1 is written
        // as "'=A1,B1".
        if (IsFormula(field)) {
            field.insert(0, "'");
        }
        if (field.find_first_of(",\"\r\n") != std::string::npos) {
            std::string quoted = "\"";
            // A quote inside the field is doubled, so 5" wide, red becomes "5"" wide, red".
            for (const char c : field) {
                quoted += c;
                if (c == '"') {
                    quoted += '"';
                }
            }
            field = quoted + "\"";
        }
        text += field;
    }
    text += "\r\n";
}

} // namespace Numora::Server
