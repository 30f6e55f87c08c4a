// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/culture/Culture.h"

#include "engine/core/Runtime.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace Engine {

namespace {

// Turns numbers, counts and text into the form one culture uses, with ICU supplying symbols,
// patterns, plural rules and case mapping. Finite values given to FormatNumber become shortest
// decimal text first and then pass through FormatDecimalText, which applies the pattern.
// FormatGeneral does its own rounding and layout and takes only symbols from ICU. Formatters and
// plural rules are built on first use and kept in the Icu struct, so const methods change shared
// state.
std::string Utf8(const icu::UnicodeString& _text)
{
    std::string out;
    _text.toUTF8String(out);
    return out;
}

bool HasNonZeroDigit(const std::string& _text)
{
    for (const char c : _text) {
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

} // namespace

// Only the locale and symbols are filled by the constructor. The rest starts empty, and const
// methods can fill it because a const unique_ptr still gives access to a mutable Icu.
struct Culture::Icu {
    icu::Locale locale;
    std::unique_ptr<icu::DecimalFormatSymbols> symbols;
    // Building a formatter costs far more than using one; the game uses two patterns.
    std::map<std::string, std::unique_ptr<icu::DecimalFormat>> formats;
    std::unique_ptr<icu::DecimalFormat> integers;
    std::unique_ptr<icu::PluralRules> plurals;
};

Culture::Culture(const std::string& _localeId)
    : id(_localeId), impl(std::make_unique<Icu>(Icu{icu::Locale(_localeId.c_str()), nullptr}))
{
    UErrorCode status = U_ZERO_ERROR;
    impl->symbols = std::make_unique<icu::DecimalFormatSymbols>(impl->locale, status);
    // A locale ICU does not know falls back with a warning, which is fine.
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU has no number symbols for the culture '" + _localeId + "': " + u_errorName(status));
    }
}

// Defined here because unique_ptr can delete an Icu only where the struct is complete.
Culture::~Culture() = default;

// The first call builds both cultures, whichever language it asks for; the references stay valid
// until static destruction.
const Culture& Culture::ForLanguage(SystemLanguage _language)
{
    // They keep only ICU data and formatters built on demand, which give the same text
    // whatever ran before, so runtimes may share them (on the main thread).
    static const Culture english("en_US");
    static const Culture russian("ru_RU");
    return _language == SystemLanguage::Russian ? russian : english;
}

const Culture& Culture::Current() { return ForLanguage(Runtime::Current().GetApplication().Language()); }

// Takes an int so that the header needs no ICU type; callers pass ENumberFormatSymbol values.
std::string Culture::Symbol(int _symbol) const
{
    return Utf8(impl->symbols->getConstSymbol(static_cast<icu::DecimalFormatSymbols::ENumberFormatSymbol>(_symbol)));
}

std::string Culture::DecimalSeparator() const { return Symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol); }

std::string Culture::FormatDecimalText(const std::string& _decimal, bool _isNegative, const std::string& _pattern) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto& cached = impl->formats[_pattern];
    if (!cached) {
        // The formatter takes ownership of the symbols it is given, hence a fresh copy for each
        // one.
        auto format = std::make_unique<icu::DecimalFormat>(icu::UnicodeString::fromUTF8(_pattern),
                                                           new icu::DecimalFormatSymbols(*impl->symbols), status);
        if (U_FAILURE(status)) {
            // Removes the empty slot that operator[] made. The reference cached dangles from here
            // on, so nothing may use it before the throw.
            impl->formats.erase(_pattern);
            throw std::invalid_argument("'" + _pattern + "' is not a number pattern ICU accepts: " + u_errorName(status));
        }
        // ICU rounds halves to even by default, which would turn 0.25 into "0.2" under the pattern
        // "0.0"; this gives "0.3".
        format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
        cached = std::move(format);
    }
    const icu::DecimalFormat& format = *impl->formats[_pattern];
    icu::UnicodeString out;
    // Passing decimal text keeps the value from going through a binary double again.
    format.format(icu::StringPiece(_decimal.data(), static_cast<int32_t>(_decimal.size())), out, nullptr, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU could not format the number " + _decimal + ": " + u_errorName(status));
    }
    std::string text = Utf8(out);
    const std::string minus = Symbol(icu::DecimalFormatSymbols::kMinusSignSymbol);
    // "-0.0" on a timer or a meter reads as a fault.
    if (_isNegative && !HasNonZeroDigit(text) && text.rfind(minus, 0) == 0) {
        text.erase(0, minus.size());
    }
    return text;
}

std::string Culture::FormatNumber(float _value, const std::string& _pattern) const
{
    if (!std::isfinite(_value)) {
        return FormatNumber(static_cast<double>(_value), _pattern);
    }
    // The float is not widened first: 4.35f as a double is 4.3499999..., which "0.0" would write
    // as 4.3 instead of 4.4. Fixed notation of the largest float takes 39 digits, and the smallest
    // ones also fit.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, _value, std::chars_format::fixed);
    return FormatDecimalText(std::string(buffer, result.ptr), std::signbit(_value), _pattern);
}

std::string Culture::FormatNumber(double _value, const std::string& _pattern) const
{
    // ICU's pattern is not used for these, so infinity and NaN look the same under every pattern.
    // NaN never gets a sign.
    if (!std::isfinite(_value)) {
        const std::string sign = _value < 0 ? Symbol(icu::DecimalFormatSymbols::kMinusSignSymbol) : "";
        return std::isnan(_value) ? Symbol(icu::DecimalFormatSymbols::kNaNSymbol)
                                  : sign + Symbol(icu::DecimalFormatSymbols::kInfinitySymbol);
    }
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, _value, std::chars_format::fixed);
    return FormatDecimalText(std::string(buffer, result.ptr), std::signbit(_value), _pattern);
}

std::string Culture::FormatGeneral(float _value) const
{
    const std::string minus = Symbol(icu::DecimalFormatSymbols::kMinusSignSymbol);
    if (std::isnan(_value)) {
        return Symbol(icu::DecimalFormatSymbols::kNaNSymbol);
    }
    if (std::isinf(_value)) {
        return (_value < 0 ? minus : "") + Symbol(icu::DecimalFormatSymbols::kInfinitySymbol);
    }
    // Negative zero compares equal to zero, so it ends here too.
    if (_value == 0.0f) {
        return "0";
    }
    // The exact decimal expansion of the float (glibc prints it exactly), so that rounding
    // to 7 digits sees true halves: 1234567.5f becomes 1234568 and 1234568.5f 1234569.
    char exact[160];
    std::snprintf(exact, sizeof exact, "%.120e", static_cast<double>(std::fabs(_value)));
    const std::string text = exact;
    const auto ePos = text.find('e');
    // Drops the point at index 1: 1234567.5f prints as 1.2345675...e+06 and leaves digits
    // "12345675..." with exponent 6.
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int exponent = std::stoi(text.substr(ePos + 1));

    constexpr std::size_t PRECISION = 7;
    std::string kept = digits.substr(0, PRECISION);
    // One digit decides, because the expansion is exact and halves go up. The sign was removed
    // earlier, so up means away from zero.
    if (digits[PRECISION] >= '5') {
        int i = static_cast<int>(PRECISION) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // All seven digits were nines. 0.01f is really 0.00999999977..., so "9999999" becomes
        // "1000000" and the exponent goes from -3 to -2.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') {
        kept.pop_back();
    }

    const std::string separator = DecimalSeparator();
    std::string out = _value < 0 ? minus : "";
    // Tested after rounding, which may have raised the exponent. With kept "1234" and exponent 5
    // the text is 123400; with "125" and exponent 1 it is 12.5 in the culture's separator.
    if (exponent > -5 && exponent < static_cast<int>(PRECISION)) {
        if (exponent < 0) {
            out += "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + kept;
        } else if (kept.size() <= static_cast<std::size_t>(exponent) + 1) {
            out += kept + std::string(static_cast<std::size_t>(exponent) + 1 - kept.size(), '0');
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            out += kept.substr(0, whole) + separator + kept.substr(whole);
        }
    } else {
        out += kept.substr(0, 1);
        if (kept.size() > 1) {
            out += separator + kept.substr(1);
        }
        char exponentText[16];
        // At least two exponent digits; the sign is added separately so that a negative one uses
        // the culture's minus.
        std::snprintf(exponentText, sizeof exponentText, "%02d", std::abs(exponent));
        out += std::string("E") + (exponent < 0 ? minus : "+") + exponentText;
    }
    return out;
}

std::string Culture::FormatInt(std::int64_t _value) const
{
    UErrorCode status = U_ZERO_ERROR;
    if (!impl->integers) {
        // The pattern "0" has no grouping, so 1234567 stays in one piece.
        impl->integers = std::make_unique<icu::DecimalFormat>(icu::UnicodeString("0"),
                                                              new icu::DecimalFormatSymbols(*impl->symbols), status);
    }
    icu::UnicodeString out;
    impl->integers->format(static_cast<int64_t>(_value), out, nullptr, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU could not format an integer: ") + u_errorName(status));
    }
    return Utf8(out);
}

std::string Culture::PluralCategory(std::int64_t _count) const
{
    UErrorCode status = U_ZERO_ERROR;
    if (!impl->plurals) {
        impl->plurals.reset(icu::PluralRules::forLocale(impl->locale, status));
        if (U_FAILURE(status) || !impl->plurals) {
            // Nothing is kept after a failure, so the next call tries again; "other" is the
            // category every language has.
            impl->plurals.reset();
            return "other";
        }
    }
    return Utf8(impl->plurals->select(static_cast<double>(_count)));
}

std::string Culture::ToUpper(const std::string& _text) const
{
    // The result may be longer than the input: "ß" becomes "SS".
    return Utf8(icu::UnicodeString::fromUTF8(_text).toUpper(impl->locale));
}

} // namespace Engine
