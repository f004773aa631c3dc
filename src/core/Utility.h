#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace qs {

// A wall-clock date and time in the device's local time zone, to the second.
using DateTime = std::chrono::local_seconds;

// Shared number, duration and date texts. Number texts match what the game's original
// runtime prints for single-precision values: the value is taken to 7 significant digits,
// then the pattern rounds half away from zero; the decimal mark is always a point.
class Utility {
public:
    // Compact form of a plain float: below 1000 the ceiling as an integer ("1" for 0.2),
    // then one-decimal K, M, B and T forms ("1.5K", "12.3M"). Non-finite values print as
    // the default float text.
    static std::string GetNumeralSystemString(float x);
    // Pattern "0.#": at most one decimal, no trailing zero ("2.5", "3").
    static std::string GetFloat1String(float x);
    // Pattern "0.##": at most two decimals.
    static std::string GetFloat2String(float x);
    // Pattern "00": at least two digits, zero-padded after the sign ("05", "-05", "123").
    static std::string GetLeadingZerosNumber(int n);
    // The default text of a float: 7 significant digits, shortest, exponent form from 1E+07
    // and below 1E-04 ("1.234568E+07", "1E-05", "0.0001").
    static std::string GetDefaultFloatString(float x);
    // Fixed-point with exactly `decimals` digits after the point ("F1": "12.0").
    static std::string GetFixedString(float x, int decimals);

    // Nearest integer with halves going to the even neighbour (2.5 → 2, 3.5 → 4).
    static float RoundToEven(float x);

    // "yyyy/MM/dd HH:mm:ss".
    static std::string DateTimeToString(DateTime t);
    // Reads "yyyy/MM/dd HH:mm:ss" (also with '-' in the date, 'T' before the time, or the
    // date alone). Empty text, and text that does not read as a date-time, gives today at
    // midnight minus 10 days: "long ago" to every caller.
    static DateTime StringToDateTime(std::string_view text);
    // Reads a date-time, or returns false for anything else (empty text included).
    static bool TryParseDateTime(std::string_view text, DateTime& out);
    // The current local time, to the second, from the calendar clock (CalendarClock).
    static DateTime Now();
    // Today at midnight, local time.
    static DateTime Today();
};

}  // namespace qs
