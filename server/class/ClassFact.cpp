// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class/ClassFact.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>

namespace Numora::Server {

namespace {

// Turns arithmetic facts and Training set codes from text into values and back. A fact is read
// from left to right: each reader takes its piece off the front of the view, and whatever is left
// at the end makes the text invalid. A set code goes through ParseCode, which splits it at "/" and
// hands each piece to ParsePart; Canonical writes the sorted parts back as text and Facts expands
// them into facts. The order of these signs is shared: a sign's index is the operation's number,
// and a part's kind uses the same 0 to 3.
constexpr std::string_view SIGNS[] = {"+", "-", "\xC3\x97", "\xC3\xB7"}; // + - × ÷
constexpr std::int32_t MAX_WITHIN = 200;
// Tables go up to 12 but are practised only with 1 to TABLE_SPAN, so the largest product in a set
// is 12 × 10 = 120.
constexpr std::int32_t MAX_TABLE = 12;
constexpr std::int32_t TABLE_SPAN = 10;

// Skips plain spaces only; a tab stays in the text and makes Parse fail.
void SkipSpaces(std::string_view& _text)
{
    while (!_text.empty() && _text.front() == ' ') {
        _text.remove_prefix(1);
    }
}

bool ReadOperand(std::string_view& _text, std::int32_t& _value)
{
    // The digit check is needed because from_chars would accept a leading minus. The length limit
    // counts all the text still unread, not only the number.
    if (_text.empty() || _text.front() < '0' || _text.front() > '9' || _text.size() > 64) {
        return false;
    }
    const auto [end, error] = std::from_chars(_text.data(), _text.data() + _text.size(), _value);
    // A number too big for 32 bits comes back as an error, and one that fits but exceeds
    // MAX_OPERAND is refused by the second test.
    if (error != std::errc() || _value > ClassFact::MAX_OPERAND) {
        return false;
    }
    _text.remove_prefix(static_cast<std::size_t>(end - _text.data()));
    return true;
}

// One part of a set code: its kind (0 a, 1 s, 2 m, 3 d), limit, across-ten mark, tables.
struct Part {
    // The defaulted comparison goes through the members in this order, so moving them changes the
    // canonical order of parts. With kind first, a parts come before s, m and d; then the smaller
    // limit, and a20 before a20c.
    int kind = 0;
    std::int32_t within = 0;
    bool acrossTen = false;
    std::vector<std::int32_t> tables;
    auto operator<=>(const Part&) const = default;
};

// Returns false whatever happens, so a caller can report and fail in one return statement. A null
// _why drops the text.
bool Fail(std::string* _why, std::string _text)
{
    if (_why != nullptr) {
        *_why = std::move(_text);
    }
    return false;
}

// A number of one to three digits at _text[_at], moved past; no digit may follow.
bool ReadNumber(std::string_view _text, std::size_t& _at, std::int32_t& _number)
{
    const char* begin = _text.data() + _at;
    // At most three characters are offered to from_chars. For "1234" it reads 123, and the check
    // at the end then sees the 4 and refuses the number instead of splitting it.
    const char* end = _text.data() + std::min(_text.size(), _at + 3);
    const auto [stop, error] = std::from_chars(begin, end, _number);
    if (error != std::errc() || stop == begin || *begin == '-' || *begin == '+') {
        return false;
    }
    _at += static_cast<std::size_t>(stop - begin);
    return _at >= _text.size() || _text[_at] < '0' || _text[_at] > '9';
}

// Reads one part, such as "a20c" or "m3,6-9", with _at standing after the letter. Leading zeros
// are accepted and vanish in the canonical form: "a020" becomes "a20".
bool ParsePart(std::string_view _text, Part& _part, std::string* _why)
{
    if (_text.empty()) {
        return Fail(_why, "an empty part (two \"/\" in a row, or one at an end)");
    }
    const std::string shown = "\"" + std::string(_text) + "\"";
    std::size_t at = 1;
    const char letter = _text[0];
    if (letter == 'a' || letter == 's') {
        _part.kind = letter == 'a' ? 0 : 1;
        if (!ReadNumber(_text, at, _part.within) || _part.within < 2 || _part.within > MAX_WITHIN) {
            return Fail(_why, shown + " needs a limit from 2 to " + std::to_string(MAX_WITHIN));
        }
        if (at < _text.size() && _text[at] == 'c') {
            _part.acrossTen = true;
            ++at;
        }
        return at == _text.size() || Fail(_why, shown + " has something after its limit");
    }
    if (letter != 'm' && letter != 'd') {
        return Fail(_why, shown + " starts with neither a, s, m nor d");
    }
    _part.kind = letter == 'm' ? 2 : 3;
    // The set sorts the tables and drops repeats, so "9,3,3" and "3,9" give equal parts.
    std::set<std::int32_t> tables;
    for (;;) {
        std::int32_t first = 0;
        if (!ReadNumber(_text, at, first)) {
            return Fail(_why, shown + " needs tables such as 3,9 or 6-9");
        }
        std::int32_t last = first;
        if (at < _text.size() && _text[at] == '-') {
            ++at;
            if (!ReadNumber(_text, at, last) || last < first) {
                return Fail(_why, shown + " has a range that does not go up");
            }
        }
        // Checked before the range is filled in, which keeps the loop below to at most MAX_TABLE
        // steps.
        if (first < 1 || last > MAX_TABLE) {
            return Fail(_why, shown + " names a table outside 1 to " + std::to_string(MAX_TABLE));
        }
        for (std::int32_t table = first; table <= last; ++table) {
            tables.insert(table);
        }
        if (at == _text.size()) {
            break;
        }
        if (_text[at] != ',') {
            return Fail(_why, shown + " has \"" + std::string(1, _text[at]) + "\" where a \",\" belongs");
        }
        // After a comma the loop must find another number, so "m3," fails in ReadNumber.
        ++at;
    }
    _part.tables.assign(tables.begin(), tables.end());
    return true;
}

std::optional<std::vector<Part>> ParseCode(std::string_view _code, std::string* _why)
{
    if (_code.empty()) {
        Fail(_why, "the code is empty");
        return std::nullopt;
    }
    if (_code.size() > SetCode::MAX_LENGTH) {
        Fail(_why, "the code is longer than " + std::to_string(SetCode::MAX_LENGTH) + " characters");
        return std::nullopt;
    }
    std::vector<Part> parts;
    std::size_t start = 0;
    // The "<=" lets a "/" at the end produce one last empty part for ParsePart to refuse: in
    // "a20/" start becomes 4, equal to the size. Without the slash start ends one past the size
    // and the loop stops.
    while (start <= _code.size()) {
        const std::size_t end = std::min(_code.find('/', start), _code.size());
        Part part;
        if (!ParsePart(_code.substr(start, end - start), part, _why)) {
            return std::nullopt;
        }
        parts.push_back(std::move(part));
        start = end + 1;
    }
    // unique drops only neighbours, so the sort must come first. Only equal parts merge: "m3/m3,9"
    // keeps both.
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}

std::string TablesText(const std::vector<std::int32_t>& _tables)
{
    std::string text;
    for (std::size_t i = 0; i < _tables.size();) {
        std::size_t j = i;
        while (j + 1 < _tables.size() && _tables[j + 1] == _tables[j] + 1) {
            ++j;
        }
        if (!text.empty()) {
            text += ',';
        }
        // Two neighbouring tables stay a list and three or more become a range: 3,4 gives "3,4"
        // and 6,7,8,9 gives "6-9".
        if (j >= i + 2) {
            text += std::to_string(_tables[i]) + "-" + std::to_string(_tables[j]);
            i = j + 1;
        } else {
            text += std::to_string(_tables[i]);
            ++i;
        }
    }
    return text;
}

} // namespace

std::optional<ClassFact> ClassFact::Parse(std::string_view _text)
{
    ClassFact fact;
    SkipSpaces(_text);
    if (!ReadOperand(_text, fact.left)) {
        return std::nullopt;
    }
    SkipSpaces(_text);
    const auto sign = std::find_if(std::begin(SIGNS), std::end(SIGNS),
                                   [&](std::string_view _sign) { return _text.starts_with(_sign); });
    if (sign == std::end(SIGNS)) {
        return std::nullopt;
    }
    fact.operation = static_cast<std::int32_t>(sign - std::begin(SIGNS));
    // The sign's own size is removed because × and ÷ take two bytes in UTF-8 and + and - one.
    _text.remove_prefix(sign->size());
    SkipSpaces(_text);
    if (!ReadOperand(_text, fact.right)) {
        return std::nullopt;
    }
    SkipSpaces(_text);
    if (!_text.empty()) {
        return std::nullopt;
    }
    return fact;
}

std::string ClassFact::Text() const
{
    // operation is a plain integer that a caller can set to anything; the clamp keeps the index
    // inside SIGNS.
    const auto index = static_cast<std::size_t>(std::clamp(operation, 0, 3));
    return std::to_string(left) + " " + std::string(SIGNS[index]) + " " + std::to_string(right);
}

// Codes that differ only in order, repeated parts or spelling get one text: "m9,3/a20/a20" becomes
// "a20/m3,9".
std::optional<std::string> SetCode::Canonical(std::string_view _code, std::string* _why)
{
    const auto parts = ParseCode(_code, _why);
    if (!parts) {
        return std::nullopt;
    }
    std::string code;
    for (const Part& part : *parts) {
        if (!code.empty()) {
            code += '/';
        }
        code += "asmd"[part.kind];
        if (part.kind < 2) {
            code += std::to_string(part.within) + (part.acrossTen ? "c" : "");
        } else {
            code += TablesText(part.tables);
        }
    }
    return code;
}

std::vector<ClassFact> SetCode::Facts(std::string_view _code)
{
    const auto parts = ParseCode(_code, nullptr);
    if (!parts) {
        return {};
    }
    std::vector<ClassFact> all;
    for (const Part& part : *parts) {
        switch (part.kind) {
        case 0:
            for (std::int32_t sum = 2; sum <= part.within; ++sum) {
                for (std::int32_t a = 1; a < sum; ++a) {
                    // The ones digits alone decide: 8 + 7 gives 15 and crosses a ten, 12 + 7 gives
                    // 9 and does not.
                    if (!part.acrossTen || a % 10 + (sum - a) % 10 >= 10) {
                        all.push_back({ClassFact::ADD, a, sum - a});
                    }
                }
            }
            break;
        case 1:
            for (std::int32_t a = 2; a <= part.within; ++a) {
                for (std::int32_t b = 1; b < a; ++b) {
                    // Subtraction crosses a ten when the ones digit taken away is larger: 13 - 6
                    // does, 16 - 3 does not.
                    if (!part.acrossTen || a % 10 < b % 10) {
                        all.push_back({ClassFact::SUBTRACT, a, b});
                    }
                }
            }
            break;
        case 2:
            for (const std::int32_t table : part.tables) {
                for (std::int32_t n = 1; n <= TABLE_SPAN; ++n) {
                    all.push_back({ClassFact::MULTIPLY, table, n});
                    all.push_back({ClassFact::MULTIPLY, n, table});
                }
            }
            break;
        default:
            for (const std::int32_t table : part.tables) {
                for (std::int32_t n = 1; n <= TABLE_SPAN; ++n) {
                    // Built from the product so that each division comes out even: table 7 with n
                    // = 8 gives 56 ÷ 7.
                    all.push_back({ClassFact::DIVIDE, table * n, table});
                }
            }
            break;
        }
    }
    // Repeats arise within a part (3 × 3 is pushed twice for table 3) and between overlapping
    // parts. The set only remembers what was seen; the vector keeps the first occurrence in its
    // place, so the order survives.
    std::set<ClassFact> seen;
    std::vector<ClassFact> unique;
    for (const ClassFact& fact : all) {
        if (seen.insert(fact).second) {
            unique.push_back(fact);
        }
    }
    return unique;
}

} // namespace Numora::Server
