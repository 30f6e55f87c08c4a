// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Application.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Culture-dependent text through ICU: number formats, the general format of a float and
// upper-casing, in one culture. The current culture follows the device language: Russian
// gives ru_RU, anything else en_US. (The C library here knows no Russian locale.)
//
// Floats are formatted from their shortest decimal text, so 4.35f is "4.35" and not the
// binary value just below it; halves round away from zero. Main thread only: formatters
// are built on first use and kept.
class Culture {
public:
    // An ICU locale identifier such as "ru_RU"; an unknown one behaves like ICU's root.
    explicit Culture(const std::string& _localeId);
    ~Culture();
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    static const Culture& ForLanguage(SystemLanguage _language);
    // The culture of the running application's device language.
    static const Culture& Current();

    const std::string& Id() const { return id; }
    std::string DecimalSeparator() const;

    // A custom number pattern such as "0.0" (one decimal) or "0" (whole number). A value
    // that rounds to zero is written without a minus sign.
    std::string FormatNumber(float _value, const std::string& _pattern) const;
    std::string FormatNumber(double _value, const std::string& _pattern) const;
    // The general format of a single-precision value: at most 7 significant digits,
    // fixed notation for decimal exponents -4 to 6 and "1.5E-05" / "1.234568E+07" beyond,
    // no grouping, the culture's separator and minus sign; zero (also negative zero) is "0".
    std::string FormatGeneral(float _value) const;
    // Decimal text of an integer: digits with a leading minus sign, no grouping.
    std::string FormatInt(std::int64_t _value) const;
    // The plural category of a count by the culture's rules (ICU): "one", "few", "many"
    // or "other" (English: 1 is "one", the rest "other"; Russian: 1, 21 "one", 2-4 "few",
    // 5-20 "many").
    std::string PluralCategory(std::int64_t _count) const;
    // Upper case by the culture's rules; UTF-8 in and out.
    std::string ToUpper(const std::string& _text) const;

private:
    std::string FormatDecimalText(const std::string& _decimal, bool _isNegative, const std::string& _pattern) const;
    std::string Symbol(int _symbol) const;

    struct Icu; // the ICU locale and its number symbols, kept out of this header

    std::string id;
    std::unique_ptr<Icu> impl;
};

} // namespace Engine
