// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/learning/FactSet.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace Numora::Learning {

namespace {

using Kind = FactSet::Kind;
using Data::Operation;

constexpr std::int32_t TABLE_SPAN = 10; // the other factor of a table: 1 to 10

char LetterOf(Kind _kind)
{
    switch (_kind) {
    case Kind::ADD_WITHIN: return 'a';
    case Kind::SUB_WITHIN: return 's';
    case Kind::MUL_BY: return 'm';
    case Kind::DIV_BY: return 'd';
    }
    return 'a';
}

bool Fail(std::string* _why, std::string _text)
{
    if (_why != nullptr) {
        *_why = std::move(_text);
    }
    return false;
}

// A whole number of one to three digits at _text[_at], moved past.
bool ReadNumber(std::string_view _text, std::size_t& _at, std::int32_t& _number)
{
    const char* begin = _text.data() + _at;
    const char* end = _text.data() + std::min(_text.size(), _at + 3);
    const auto [stop, error] = std::from_chars(begin, end, _number);
    if (error != std::errc() || stop == begin || *begin == '-' || *begin == '+') {
        return false;
    }
    _at += static_cast<std::size_t>(stop - begin);
    return _at >= _text.size() || _text[_at] < '0' || _text[_at] > '9';
}

bool ParsePart(std::string_view _text, FactSet::Part& _part, std::string* _why)
{
    if (_text.empty()) {
        return Fail(_why, "an empty part (two \"/\" in a row, or one at an end)");
    }
    const std::string shown = "\"" + std::string(_text) + "\"";
    std::size_t at = 1;
    switch (_text[0]) {
    case 'a':
    case 's': {
        _part.kind = _text[0] == 'a' ? Kind::ADD_WITHIN : Kind::SUB_WITHIN;
        if (!ReadNumber(_text, at, _part.within) || _part.within < 2 || _part.within > FactSet::MAX_WITHIN) {
            return Fail(_why, shown + " needs a limit from 2 to " + std::to_string(FactSet::MAX_WITHIN));
        }
        if (at < _text.size() && _text[at] == 'c') {
            _part.acrossTen = true;
            ++at;
        }
        if (at != _text.size()) {
            return Fail(_why, shown + " has something after its limit");
        }
        return true;
    }
    case 'm':
    case 'd': {
        _part.kind = _text[0] == 'm' ? Kind::MUL_BY : Kind::DIV_BY;
        std::set<std::int32_t> tables;
        while (true) {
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
            if (first < 1 || last > FactSet::MAX_TABLE) {
                return Fail(_why, shown + " names a table outside 1 to " + std::to_string(FactSet::MAX_TABLE));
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
            ++at;
        }
        _part.tables.assign(tables.begin(), tables.end());
        return true;
    }
    default:
        return Fail(_why, shown + " starts with neither a, s, m nor d");
    }
}

std::string TablesText(const std::vector<std::int32_t>& _tables, const char* _separator, const char* _range)
{
    std::string text;
    for (std::size_t i = 0; i < _tables.size();) {
        std::size_t j = i;
        while (j + 1 < _tables.size() && _tables[j + 1] == _tables[j] + 1) {
            ++j;
        }
        if (!text.empty()) {
            text += _separator;
        }
        if (j >= i + 2) {
            text += std::to_string(_tables[i]) + _range + std::to_string(_tables[j]);
            i = j + 1;
        } else {
            text += std::to_string(_tables[i]);
            ++i;
        }
    }
    return text;
}

bool CarriesAcrossTen(std::int32_t _a, std::int32_t _b) { return _a % 10 + _b % 10 >= 10; }
bool BorrowsAcrossTen(std::int32_t _a, std::int32_t _b) { return _a % 10 < _b % 10; }

void AppendFacts(const FactSet::Part& _part, std::vector<Fact>& _out)
{
    switch (_part.kind) {
    case Kind::ADD_WITHIN:
        for (std::int32_t sum = 2; sum <= _part.within; ++sum) {
            for (std::int32_t a = 1; a < sum; ++a) {
                if (!_part.acrossTen || CarriesAcrossTen(a, sum - a)) {
                    _out.push_back({Operation::ADDITION, a, sum - a});
                }
            }
        }
        break;
    case Kind::SUB_WITHIN:
        for (std::int32_t a = 2; a <= _part.within; ++a) {
            for (std::int32_t b = 1; b < a; ++b) {
                if (!_part.acrossTen || BorrowsAcrossTen(a, b)) {
                    _out.push_back({Operation::SUBTRACTION, a, b});
                }
            }
        }
        break;
    case Kind::MUL_BY:
        for (std::int32_t table : _part.tables) {
            for (std::int32_t n = 1; n <= TABLE_SPAN; ++n) {
                _out.push_back({Operation::MULTIPLICATION, table, n});
                _out.push_back({Operation::MULTIPLICATION, n, table});
            }
        }
        break;
    case Kind::DIV_BY:
        for (std::int32_t table : _part.tables) {
            for (std::int32_t n = 1; n <= TABLE_SPAN; ++n) {
                _out.push_back({Operation::DIVISION, table * n, table});
            }
        }
        break;
    }
}

bool PartContains(const FactSet::Part& _part, const Fact& _fact)
{
    const std::int32_t a = _fact.left;
    const std::int32_t b = _fact.right;
    switch (_part.kind) {
    case Kind::ADD_WITHIN:
        return _fact.operation == Operation::ADDITION && a >= 1 && b >= 1 && a <= _part.within - b &&
               (!_part.acrossTen || CarriesAcrossTen(a, b));
    case Kind::SUB_WITHIN:
        return _fact.operation == Operation::SUBTRACTION && b >= 1 && b < a && a <= _part.within &&
               (!_part.acrossTen || BorrowsAcrossTen(a, b));
    case Kind::MUL_BY: {
        if (_fact.operation != Operation::MULTIPLICATION) {
            return false;
        }
        auto inTables = [&](std::int32_t _t, std::int32_t _n) {
            return _n >= 1 && _n <= TABLE_SPAN && std::binary_search(_part.tables.begin(), _part.tables.end(), _t);
        };
        return inTables(a, b) || inTables(b, a);
    }
    case Kind::DIV_BY:
        return _fact.operation == Operation::DIVISION && b >= 1 && a % b == 0 && a / b >= 1 && a / b <= TABLE_SPAN &&
               std::binary_search(_part.tables.begin(), _part.tables.end(), b);
    }
    return false;
}

} // namespace

FactSet::FactSet(std::vector<Part> _parts) : parts(std::move(_parts))
{
    for (Part& part : parts) {
        std::sort(part.tables.begin(), part.tables.end());
        part.tables.erase(std::unique(part.tables.begin(), part.tables.end()), part.tables.end());
    }
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
}

std::optional<FactSet> FactSet::Parse(std::string_view _code, std::string* _why)
{
    if (_code.empty()) {
        Fail(_why, "the code is empty");
        return std::nullopt;
    }
    if (_code.size() > MAX_CODE_LENGTH) {
        Fail(_why, "the code is longer than " + std::to_string(MAX_CODE_LENGTH) + " characters");
        return std::nullopt;
    }
    std::vector<Part> parts;
    std::size_t start = 0;
    while (start <= _code.size()) {
        const std::size_t end = std::min(_code.find('/', start), _code.size());
        Part part;
        if (!ParsePart(_code.substr(start, end - start), part, _why)) {
            return std::nullopt;
        }
        parts.push_back(std::move(part));
        start = end + 1;
    }
    return FactSet(std::move(parts));
}

std::string FactSet::Format() const
{
    std::string code;
    for (const Part& part : parts) {
        if (!code.empty()) {
            code += '/';
        }
        code += LetterOf(part.kind);
        if (part.kind == Kind::ADD_WITHIN || part.kind == Kind::SUB_WITHIN) {
            code += std::to_string(part.within) + (part.acrossTen ? "c" : "");
        } else {
            code += TablesText(part.tables, ",", "-");
        }
    }
    return code;
}

std::string FactSet::Describe() const
{
    std::string text;
    for (const Part& part : parts) {
        if (!text.empty()) {
            text += ", ";
        }
        switch (part.kind) {
        case Kind::ADD_WITHIN: text += "+ within " + std::to_string(part.within); break;
        case Kind::SUB_WITHIN: text += "- within " + std::to_string(part.within); break;
        case Kind::MUL_BY: text += "× by " + TablesText(part.tables, ", ", "–"); break;
        case Kind::DIV_BY: text += "÷ by " + TablesText(part.tables, ", ", "–"); break;
        }
        if (part.acrossTen) {
            text += " across ten";
        }
    }
    return text;
}

std::vector<Fact> FactSet::Facts() const
{
    std::vector<Fact> all;
    for (const Part& part : parts) {
        AppendFacts(part, all);
    }
    // A fact in two parts (7 × 7 in both ways of its table, 3 × 9 in m3,9) once, where it
    // first appears.
    std::set<Fact> seen;
    std::vector<Fact> unique;
    unique.reserve(all.size());
    for (const Fact& fact : all) {
        if (seen.insert(fact).second) {
            unique.push_back(fact);
        }
    }
    return unique;
}

std::optional<FactSet> FactSet::GroupOf(const Fact& _fact, const FactSet& _context)
{
    auto single = [&](Part _part) -> std::optional<FactSet> {
        if (!PartContains(_part, _fact)) {
            return std::nullopt;
        }
        return FactSet({std::move(_part)});
    };
    switch (_fact.operation) {
    case Operation::MULTIPLICATION:
        for (const Part& part : _context.parts) {
            if (part.kind != Kind::MUL_BY) {
                continue;
            }
            for (const std::int32_t table : {_fact.left, _fact.right}) {
                const Part one{.kind = Kind::MUL_BY, .within = 0, .acrossTen = false, .tables = {table}};
                if (std::binary_search(part.tables.begin(), part.tables.end(), table) && PartContains(one, _fact)) {
                    return FactSet({one});
                }
            }
        }
        for (const std::int32_t table : {_fact.left, _fact.right}) {
            if (table >= 1 && table <= MAX_TABLE) {
                if (auto group = single({.kind = Kind::MUL_BY, .within = 0, .acrossTen = false, .tables = {table}})) {
                    return group;
                }
            }
        }
        return std::nullopt;
    case Operation::DIVISION:
        if (_fact.right < 1 || _fact.right > MAX_TABLE) {
            return std::nullopt;
        }
        return single({.kind = Kind::DIV_BY, .within = 0, .acrossTen = false, .tables = {_fact.right}});
    case Operation::ADDITION:
    case Operation::SUBTRACTION: {
        const Kind kind = _fact.operation == Operation::ADDITION ? Kind::ADD_WITHIN : Kind::SUB_WITHIN;
        for (const Part& part : _context.parts) {
            if (part.kind == kind && PartContains(part, _fact)) {
                return FactSet({part});
            }
        }
        for (const std::int32_t within : {10, 20, 100, MAX_WITHIN}) {
            if (auto group = single({.kind = kind, .within = within, .acrossTen = false, .tables = {}})) {
                return group;
            }
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

bool FactSet::Contains(const Fact& _fact) const
{
    return std::any_of(parts.begin(), parts.end(), [&](const Part& _part) { return PartContains(_part, _fact); });
}

} // namespace Numora::Learning
