/*
 * Turns floats and local date-times into display and storage texts, and reads date texts back.
 * Float texts that need decimals start in ToSevenDigits, which cuts the value to seven digits and
 * an exponent; FormatPositional or GetDefaultFloatString then lays those digits out, so a pattern
 * with few decimals rounds a second time, on digits already rounded once. Date parsing moves one
 * position through the text with ReadNumber and Expect and checks the calendar ranges only at the
 * end. No state is kept between calls, and the current time comes from CalendarClock.
 */
#include "core/Utility.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/CalendarClock.h"

namespace qs {
namespace {

// A float taken to 7 significant decimal digits, halves away from zero: value =
// 0.digits × 10^pointExp. That is the precision the original runtime formats floats with.
struct SevenDigits {
    bool negative = false;
    bool zero = true;
    char digits[7] = {'0', '0', '0', '0', '0', '0', '0'};
    // The point sits before the first digit: 12.5 has digits 1250000 and pointExp 2, 0.05 has
    // digits 5000000 and pointExp -1.
    int pointExp = 0;
};

using U128 = unsigned __int128;

// 5^j for j = 0 … 44 (5^44 × 2^24 still fits in 128 bits).
constexpr int kMaxPow5 = 44;
// Only powers of five are tabled; ScaledFloor folds the matching power of two into its shift,
// which keeps the product within 128 bits.
constexpr std::array<U128, kMaxPow5 + 1> kPow5 = [] {
    std::array<U128, kMaxPow5 + 1> t{};
    t[0] = 1;
    for (int i = 1; i <= kMaxPow5; ++i) t[i] = t[i - 1] * 5;
    return t;
}();

// floor(M × 2^E / 10^k) exactly, or false when it does not fit the integer arithmetic.
bool ScaledFloor(std::uint32_t m, int e, int k, std::uint64_t& out) {
    // A zero or negative k multiplies. For 1.5, m = 12582912, e = -23 and k = -7: m × 5^7 =
    // 983040000000, the shift is -23 + 7 = -16, and the result is 15000000.
    if (k <= 0) {
        const int j = -k;
        if (j > kMaxPow5) return false;
        const U128 p = static_cast<U128>(m) * kPow5[static_cast<size_t>(j)];  // × 10^j = × 5^j × 2^j
        const int shift = e + j;
        if (shift >= 0) {
            if (shift > 40) return false;
            out = static_cast<std::uint64_t>(p << shift);
        } else {
            // The right shift drops the fraction, which is the floor. Shifting a 128-bit value by
            // 128 or more is undefined, so that case is answered as 0 directly.
            out = -shift >= 128 ? 0 : static_cast<std::uint64_t>(p >> -shift);
        }
        return true;
    }
    // 10^38 is the largest power of ten that 128 bits hold. The largest float has e = 104, so its
    // 24-bit m shifted left still just fits.
    if (e < 0 || k > 38) return false;
    U128 divisor = 1;
    for (int i = 0; i < k; ++i) divisor *= 10;
    out = static_cast<std::uint64_t>((static_cast<U128>(m) << e) / divisor);
    return true;
}

// The first 8 significant digits of x > 0, truncated (not rounded), and the decimal exponent
// of the first one. Exact integer arithmetic; false outside its range (tiny magnitudes).
bool LeadingEightDigits(float x, std::uint32_t& digits, int& sciExp) {
    int binExp = 0;
    const float frac = std::frexp(x, &binExp);  // x = frac × 2^binExp, 0.5 ≤ frac < 1
    // A float has at most 24 significant bits, so this scaling is exact and x equals m × 2^e with
    // nothing lost.
    const auto m = static_cast<std::uint32_t>(std::ldexp(frac, 24));
    const int e = binExp - 24;
    // Only an estimate: the logarithm can land on the wrong side of a power of ten. The loop below
    // corrects it by looking at the size of the scaled number.
    sciExp = static_cast<int>(std::floor(std::log10(static_cast<double>(x))));
    // A correct exponent scales x to exactly eight digits. Nine digits mean the estimate was too
    // low and seven or fewer that it was too high, so it moves by one and the scaling is repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::uint64_t n = 0;
        if (!ScaledFloor(m, e, sciExp - 7, n)) return false;
        if (n >= 100000000u) {
            ++sciExp;
        } else if (n < 10000000u) {
            --sciExp;
        } else {
            digits = static_cast<std::uint32_t>(n);
            return true;
        }
    }
    return false;
}

// Rounds on the eighth digit of the magnitude, so halves move away from zero for both signs:
// 16777215 has the digits 16777215, which become 1677722 with pointExp 8.
SevenDigits ToSevenDigits(float x) {
    SevenDigits d;
    d.negative = std::signbit(x);
    // Zero has no leading digit and no logarithm, so it leaves before the digit search; the sign
    // of a negative zero is still recorded.
    if (x == 0.0f) return d;
    d.zero = false;
    char all[8];
    int sciExp = 0;
    std::uint32_t eight = 0;
    if (LeadingEightDigits(std::fabs(x), eight, sciExp)) {
        for (int i = 7; i >= 0; --i, eight /= 10) all[i] = static_cast<char>('0' + eight % 10);
    } else {
        // 120 significant digits hold every float's exact decimal expansion (at most 112), so
        // the eighth digit is exact, not already rounded.
        char buf[160];
        std::snprintf(buf, sizeof buf, "%.119e", std::fabs(static_cast<double>(x)));
        all[0] = buf[0];
        for (int i = 1; i < 8; ++i) all[i] = buf[i + 1];  // skip the point after the first digit
        sciExp = std::atoi(std::strchr(buf, 'e') + 1);
    }
    for (int i = 0; i < 7; ++i) d.digits[i] = all[i];
    d.pointExp = sciExp + 1;
    // A carry runs left through nines. If all seven are nines the digits become 1000000 and the
    // point moves one place, so 0.9999999|6 turns into 1.000000.
    if (all[7] >= '5') {
        int i = 6;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits[0] = '1';
            ++d.pointExp;
        }
    }
    return d;
}

const char* NonFiniteText(float x) {
    if (std::isnan(x)) return "NaN";
    return x > 0 ? "Infinity" : "-Infinity";
}

// Adds one unit in the last place of a digit string; returns false when it overflows
// (all nines), leaving all zeros.
bool IncrementDigits(std::string& s) {
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return true;
        }
    }
    return false;
}

// Positional text with between minDecimals and maxDecimals digits after the point, the
// patterns "0.#", "0.##" and "F1" alike.
std::string FormatPositional(float x, int minDecimals, int maxDecimals) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    const SevenDigits d = ToSevenDigits(x);
    std::string intPart;
    std::string fracPart;
    if (d.zero) {
        intPart = "0";
    } else if (d.pointExp > 0) {
        // Places beyond the seventh digit are filled with zeros: 123456792 prints as 123456800.
        for (int i = 0; i < d.pointExp; ++i) intPart += i < 7 ? d.digits[i] : '0';
        for (int i = d.pointExp; i < 7; ++i) fracPart += d.digits[i];
    } else {
        intPart = "0";
        fracPart.assign(static_cast<size_t>(-d.pointExp), '0');
        fracPart.append(d.digits, 7);
    }
    // The second rounding looks only at the first dropped digit: 2.45 with one decimal becomes
    // 2.5.
    if (static_cast<int>(fracPart.size()) > maxDecimals) {
        const bool up = fracPart[maxDecimals] >= '5';
        fracPart.resize(maxDecimals);
        if (up) {
            // Both parts are joined so a carry can cross the point. 9.96 with one decimal gives
            // "99", which overflows to "00" and gets a leading 1; "100" then splits into "10" and
            // "0".
            std::string joined = intPart + fracPart;
            if (!IncrementDigits(joined)) joined.insert(joined.begin(), '1');
            // Splitting is counted from the right, because the integer part may have gained a
            // digit.
            intPart = joined.substr(0, joined.size() - fracPart.size());
            fracPart = joined.substr(joined.size() - fracPart.size());
        }
    }
    while (static_cast<int>(fracPart.size()) > minDecimals && fracPart.back() == '0') fracPart.pop_back();
    while (static_cast<int>(fracPart.size()) < minDecimals) fracPart += '0';

    // The sign is decided after rounding, so -0.04 with one decimal prints "0" and not "-0".
    const bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                         fracPart.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (d.negative && !allZero) out += '-';
    out += intPart;
    if (!fracPart.empty()) {
        out += '.';
        out += fracPart;
    }
    return out;
}

}  // namespace

std::string Utility::GetNumeralSystemString(float x) {
    if (!std::isfinite(x)) return GetDefaultFloatString(x);
    // Negative values of any size also take this branch and print as plain integers, without a
    // unit.
    if (x < 1000.0f) {
        const float c = std::ceil(x);
        // The ceiling of -0.5 is negative zero, which printf would write as "-0".
        if (c == 0.0f) return "0";
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(c));
        return buf;
    }
    if (x < 1e6f) return GetFloat1String(x * 0.001f) + "K";
    if (x < 1e9f) return GetFloat1String(x * 1e-6f) + "M";
    if (x < 1e12f) return GetFloat1String(x * 1e-9f) + "B";
    return GetFloat1String(x * 1e-12f) + "T";
}

std::string Utility::GetFloat1String(float x) { return FormatPositional(x, 0, 1); }

std::string Utility::GetFloat2String(float x) { return FormatPositional(x, 0, 2); }

std::string Utility::GetFixedString(float x, int decimals) { return FormatPositional(x, decimals, decimals); }

std::string Utility::GetLeadingZerosNumber(int n) {
    // Widened first because negating the smallest int would overflow. The sign is printed apart so
    // that the padding counts digits only.
    const long long v = n;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", v < 0 ? -v : v);
    return buf;
}

std::string Utility::GetDefaultFloatString(float x) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    const SevenDigits d = ToSevenDigits(x);
    if (d.zero) return "0";
    // The first digit of a nonzero value is never 0, so at least one digit stays.
    int count = 7;
    while (count > 1 && d.digits[count - 1] == '0') --count;
    // pointExp counts from before the first digit, the printed exponent from after it: 12345678
    // has pointExp 8 and prints 1.234568E+07.
    const int sciExp = d.pointExp - 1;
    std::string out = d.negative ? "-" : "";
    if (sciExp > 6 || sciExp < -4) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits + 1, count - 1);
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", sciExp < 0 ? '-' : '+', sciExp < 0 ? -sciExp : sciExp);
        return out + buf;
    }
    if (d.pointExp <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.pointExp), '0');
        out.append(d.digits, count);
        return out;
    }
    // Trailing zeros stripped above are put back left of the point: 1200 keeps two digits, then
    // gets two zeros.
    for (int i = 0; i < d.pointExp; ++i) out += i < count ? d.digits[i] : '0';
    if (count > d.pointExp) {
        out += '.';
        out.append(d.digits + d.pointExp, count - d.pointExp);
    }
    return out;
}

// nearbyint follows the current floating-point rounding mode; halves go to even because that is
// the default mode, so nothing may change it.
float Utility::RoundToEven(float x) { return std::nearbyint(x); }

std::string Utility::DateTimeToString(DateTime t) {
    using namespace std::chrono;
    // floor, not truncation, keeps the time of day from going negative for dates before 1970.
    const local_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

namespace {

// Reads 1 to maxDigits decimal digits at text[pos].
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    // The position stays after the digits read even on failure, so callers must give up then.
    // Digits beyond maxDigits are left for the next check to refuse.
    int count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

bool Utility::TryParseDateTime(std::string_view text, DateTime& out) {
    using namespace std::chrono;
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadNumber(text, pos, 4, 4, y)) return false;
    if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return false;
    // The separator found first must also stand between month and day: "2024/05-01" is refused.
    const char sep = text[pos++];
    if (!ReadNumber(text, pos, 1, 2, mo) || !Expect(text, pos, sep) || !ReadNumber(text, pos, 1, 2, d)) return false;
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        if (!ReadNumber(text, pos, 1, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 1, 2, mi)) {
            return false;
        }
        // Seconds are optional, but a second colon must be followed by digits: "7:30" reads as
        // 07:30:00 and "7:30:" is refused.
        if (Expect(text, pos, ':') && !ReadNumber(text, pos, 1, 2, s)) return false;
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos != text.size()) return false;
    // The calendar check refuses days such as 30 February. The output is written only after all
    // checks, so a failed parse leaves it unchanged.
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return false;
    out = local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

DateTime Utility::StringToDateTime(std::string_view text) {
    DateTime t;
    if (TryParseDateTime(text, t)) return t;
    return Today() - std::chrono::days{10};
}

DateTime Utility::Now() { return CalendarClock::LocalNow(); }

DateTime Utility::Today() { return std::chrono::floor<std::chrono::days>(Now()); }

}  // namespace qs
