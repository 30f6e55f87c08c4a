// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/learning/Fact.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Numora::Learning {

// A set of facts built from tables and ranges ("× by 3 and 9", "+ within 100"), and its
// short text code, which a player or a teacher can share. The code is a list of parts
// joined by "/":
//   a<N>   additions a + b with a, b >= 1 and a + b <= N         "a100": + within 100
//   s<N>   subtractions a - b with a <= N and 1 <= b < a          "s10":  - within 10
//   a<N>c, s<N>c: only those that carry or borrow across a ten   "a20c"
//   m<T>   multiplications by the tables T, both ways: t × n and n × t, n from 1 to 10
//   d<T>   divisions by the tables T: (t·n) ÷ t, n from 1 to 10
// N is 2 to 200; T is a list of tables 1 to 12 and ranges of them: "m3,9", "m6-9", "d2,5,10".
// Letters are lower case and nothing else is allowed (no spaces), so a code is typed easily
// and reads the same everywhere. Format writes the one canonical form of a set (parts in
// the order above, tables sorted and runs of three or more written as ranges), so
// Parse(Format(set)) == set and equal sets have equal codes.
class FactSet {
public:
    enum class Kind { ADD_WITHIN, SUB_WITHIN, MUL_BY, DIV_BY };

    struct Part {
        Kind kind = Kind::ADD_WITHIN;
        std::int32_t within = 0;          // ADD_WITHIN, SUB_WITHIN
        bool acrossTen = false;           // ADD_WITHIN, SUB_WITHIN
        std::vector<std::int32_t> tables; // MUL_BY, DIV_BY: sorted, distinct

        auto operator<=>(const Part&) const = default;
    };

    static constexpr std::int32_t MAX_WITHIN = 200;
    static constexpr std::int32_t MAX_TABLE = 12;
    static constexpr std::size_t MAX_CODE_LENGTH = 200;

    FactSet() = default;
    // Parts are put in canonical order; duplicates are merged.
    explicit FactSet(std::vector<Part> _parts);

    // The set of a code, or nothing with _why saying what is wrong with it.
    static std::optional<FactSet> Parse(std::string_view _code, std::string* _why = nullptr);
    std::string Format() const;
    // For people: "+ within 20 across ten, × by 3, 9".
    std::string Describe() const;

    // Every fact of the set once, part by part in the order of the code, each part from its
    // smallest numbers up.
    std::vector<Fact> Facts() const;
    bool Contains(const Fact& _fact) const;

    // The group a fact is trained in, as a set of its own, when the player picks that fact
    // out of _context (the fact map's stage, or the × table): a product, the table of the
    // factor that _context trains it in ("m7" for 7 × 8 in the × table, "m3" for 7 × 3 in
    // "m3,4"), else of its left factor; a quotient, the table of its divisor; a sum or a
    // difference, the part of _context that holds it ("a20c"), else + or - within the
    // first of 10, 20, 100, 200 that holds it. Nothing for a fact no set can hold (0 + 5,
    // 250 - 1, 7 × 11, 7 ÷ 0).
    static std::optional<FactSet> GroupOf(const Fact& _fact, const FactSet& _context);

    const std::vector<Part>& Parts() const { return parts; }
    bool operator==(const FactSet&) const = default;

private:
    std::vector<Part> parts;
};

} // namespace Numora::Learning
