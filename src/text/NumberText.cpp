// Number text of the program's files and windows.
//
// Every conversion goes through std::to_chars / std::from_chars, so the text
// never depends on the process locale. Rounding to a number of decimals is
// done on the number's 15-significant-digit decimal text, half to even, the
// way the program's format patterns have always rounded: 0.125 to two
// decimals is "0,12", 2.675 (whose 15-digit text is 2.67500000000000) "2,68".
#include "text/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

NumberFormatError::NumberFormatError(const std::string& t)
    : std::runtime_error("Kan inte tolka talet \"" + t + "\""), text(t) {}

namespace {

// A decimal number: value = ±0.d1d2d3... x 10^pointPos, digits without
// leading zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

Decimal ToDecimal15(double x) {
    Decimal d;
    d.negative = std::signbit(x);
    if (x == 0) return d;
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                             std::chars_format::scientific, 14);
    std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    d.pointPos = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds d half to even so that it keeps `keep` digits (counted from the
// first digit of d.digits); keep may be zero or negative.
void RoundDigits(Decimal& d, int keep) {
    if (static_cast<int>(d.digits.size()) <= keep) return;
    if (keep < 0) {
        // Nothing is kept: zero, whose point is at 0.
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    const std::string rest = d.digits.substr(static_cast<std::size_t>(keep));
    d.digits.resize(static_cast<std::size_t>(keep));
    bool up = false;
    if (rest[0] > '5') {
        up = true;
    } else if (rest[0] == '5') {
        const bool exactHalf = rest.find_first_not_of('0', 1) == std::string::npos;
        const bool lastOdd = !d.digits.empty() && ((d.digits.back() - '0') % 2 == 1);
        up = !exactHalf || lastOdd;
    }
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.pointPos = 0;
}

void RoundToDecimals(Decimal& d, int decimals) { RoundDigits(d, d.pointPos + decimals); }

// The digit of d at the place 10^place (0 = units).
char DigitAt(const Decimal& d, int place) {
    const int index = d.pointPos - 1 - place;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// Fixed text of d with at least minInt integer digits and between minDec and
// maxDec decimals (d already rounded to maxDec decimals); decimal comma.
std::string FixedText(const Decimal& d, int minInt, int minDec, int maxDec) {
    std::string out;
    const int intDigits = std::max(minInt, d.pointPos);
    for (int place = intDigits - 1; place >= 0; --place) out += DigitAt(d, place);
    int decimals = std::max(minDec, std::min(maxDec, static_cast<int>(d.digits.size()) - d.pointPos));
    if (decimals > 0) {
        out += ',';
        for (int place = -1; place >= -decimals; --place) out += DigitAt(d, place);
    }
    if (d.negative && !d.digits.empty()) out.insert(out.begin(), '-');
    return out;
}

struct Pattern {
    int minInt = 0;      // integer digits always written
    int minDec = 0;      // decimals always written
    int maxDec = 0;      // decimals at most
    bool exponent = false;
    bool plusSign = false;  // "E+": sign always written
    int minExp = 0;      // exponent digits always written
};

int LeadingZeroRun(std::string_view placeholders) {
    const auto first = placeholders.find('0');
    return first == std::string_view::npos ? 0 : static_cast<int>(placeholders.size() - first);
}

int TrailingZeroRun(std::string_view placeholders) {
    const auto last = placeholders.rfind('0');
    return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

Pattern ParsePattern(std::string_view text) {
    Pattern p;
    std::string_view mantissa = text;
    const auto e = text.find_first_of("Ee");
    if (e != std::string_view::npos) {
        p.exponent = true;
        mantissa = text.substr(0, e);
        std::string_view expPart = text.substr(e + 1);
        if (!expPart.empty() && (expPart.front() == '-' || expPart.front() == '+')) {
            p.plusSign = expPart.front() == '+';
            expPart.remove_prefix(1);
        }
        p.minExp = std::max(1, LeadingZeroRun(expPart));
    }
    const auto dot = mantissa.find('.');
    const std::string_view intPart = mantissa.substr(0, dot);
    const std::string_view decPart =
        dot == std::string_view::npos ? std::string_view{} : mantissa.substr(dot + 1);
    p.minInt = LeadingZeroRun(intPart);
    p.minDec = TrailingZeroRun(decPart);
    p.maxDec = static_cast<int>(decPart.size());
    if (p.exponent) p.minInt = std::max(1, static_cast<int>(intPart.size()));
    return p;
}

std::string ExponentText(int exponent, const Pattern& p) {
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < p.minExp) digits.insert(digits.begin(), '0');
    std::string out = "E";
    if (exponent < 0) out += '-';
    else if (p.plusSign) out += '+';
    return out + digits;
}

// The text of std::to_chars in the program's form: decimal comma, and an
// exponent written "E", sign and at least two digits.
std::string ProgramForm(std::string_view out) {
    std::string result;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '.') {
            result += ',';
        } else if (c == 'e') {
            result += 'E';
            ++i;
            result += out[i];  // the sign
            std::string digits(out.substr(i + 1));
            if (digits.size() < 2) digits.insert(digits.begin(), '0');
            result += digits;
            break;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::string NumText(double x) {
    if (x == 0) return "0";
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::general, 15);
    return ProgramForm(std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data())));
}

std::string NumTextRoundTrip(double x) {
    if (x == 0) return "0";
    const double magnitude = std::fabs(x);
    const auto format =
        magnitude >= 1e-4 && magnitude < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
    // Without a precision, to_chars writes the shortest text that reads
    // back to x (at most 17 significant digits).
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, format);
    return ProgramForm(std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data())));
}

double ParseNumber(std::string_view text) {
    const std::string original(text);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);

    // sign? digits* (separator digits*)? (E sign? digits+)?
    std::string normal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    bool mantissaDigits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            normal += c;
            mantissaDigits = true;
        } else if ((c == ',' || c == '.') && !separator) {
            normal += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!mantissaDigits) throw NumberFormatError(original);
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            normal += text[i];
            expDigits = true;
        }
        if (!expDigits) throw NumberFormatError(original);
    }
    if (i != text.size()) throw NumberFormatError(original);

    double value = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size() || !std::isfinite(value))
        throw NumberFormatError(original);
    return value;
}

double RoundHalfEven(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    Decimal d = ToDecimal15(x);
    RoundToDecimals(d, decimals);
    if (d.digits.empty()) return 0.0;
    std::string text = d.negative ? "-0." : "0.";
    text += d.digits;
    text += 'e' + std::to_string(d.pointPos);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t RoundToInteger(double x) {
    const double r = std::nearbyint(x);  // the default rounding mode: halves to even
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) throw NumberFormatError(NumText(x));
    return static_cast<std::int64_t>(r);
}

std::string FormatPattern(double x, std::string_view patternText) {
    const Pattern p = ParsePattern(patternText);
    Decimal d = ToDecimal15(x);
    if (!p.exponent) {
        RoundToDecimals(d, p.maxDec);
        return FixedText(d, p.minInt, p.minDec, p.maxDec);
    }
    // An exact zero has no exponent: its mantissa alone ("0").
    if (d.digits.empty()) return FixedText(d, p.minInt, p.minDec, p.maxDec);
    // Mantissa with minInt integer digits: value = mantissa x 10^exponent.
    RoundDigits(d, p.minInt + p.maxDec);
    const int exponent = d.pointPos - p.minInt;
    d.pointPos = p.minInt;
    return FixedText(d, p.minInt, p.minDec, p.maxDec) + ExponentText(exponent, p);
}
