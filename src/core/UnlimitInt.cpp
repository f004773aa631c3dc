/*
 * Does arithmetic on amounts held as a float mantissa and a power-of-1000 index, and formats them
 * for display. The operators combine the raw fields and pass the result to the constructor, where
 * Calculate restores the normal form that the comparisons rely on. Addition and subtraction first
 * bring the mantissa with the smaller index to the larger one through ScaleDown; Pow and Lerp are
 * built from the operators. Index sums are taken in 64 bits and clamped to the int range.
 */
#include "core/UnlimitInt.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/Utility.h"

namespace qs {
namespace {

constexpr float kStepDown = 0.001f;
constexpr float kStepUp = 1000.0f;

// index + delta without overflow: a corrupt index must not turn into undefined behaviour.
int AddIndex(int index, long long delta) {
    const long long sum = static_cast<long long>(index) + delta;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// m × 0.001^steps, one single-precision multiplication per step as the format defines it.
// Once the product reaches zero it stays zero, so stopping there gives the same result and
// bounds the loop however far apart two indices are.
float ScaleDown(float m, long long steps) {
    for (long long i = 0; i < steps && m != 0.0f; ++i) m *= kStepDown;
    return m;
}

}  // namespace

const UnlimitInt UnlimitInt::Zero{};

UnlimitInt::UnlimitInt(float value, int index) : number(value), shortScaleIndex(index) { Calculate(); }

void UnlimitInt::Calculate() {
    if (!std::isfinite(number)) {
        number = 0.0f;
        shortScaleIndex = 0;
        return;
    }
    // 1,234,567 at index 0 becomes about 1234.567 at index 1 and then about 1.235 at index 2.
    if (std::fabs(number) >= kStepUp) {
        do {
            number *= kStepDown;
            shortScaleIndex = AddIndex(shortScaleIndex, 1);
        } while (std::fabs(number) >= kStepUp);
    } else if (std::fabs(number) < 1.0f) {
        // Zero scales to zero at every step: skip straight to index 0 (a corrupt index in the
        // billions would otherwise loop for that many steps).
        if (number == 0.0f) {
            if (shortScaleIndex > 0) shortScaleIndex = 0;
            return;
        }
        // A fraction borrows from the index until the mantissa reaches 1: 0.5 at index 2 becomes
        // 500 at index 1. At index 0 the fraction stays as it is.
        while (shortScaleIndex > 0 && std::fabs(number) < 1.0f) {
            number *= kStepUp;
            --shortScaleIndex;
        }
    }
}

UnlimitInt operator+(const UnlimitInt& a, const UnlimitInt& b) {
    // Taken in 64 bits because two int indices can lie further apart than an int can hold.
    // Example: 2 at index 2 plus 500 at index 1 scales 500 to 0.5 and gives 2.5 at index 2.
    const long long diff = static_cast<long long>(a.shortScaleIndex) - b.shortScaleIndex;
    if (diff > 0) return UnlimitInt(a.number + ScaleDown(b.number, diff), a.shortScaleIndex);
    if (diff < 0) return UnlimitInt(ScaleDown(a.number, -diff) + b.number, b.shortScaleIndex);
    return UnlimitInt(a.number + b.number, a.shortScaleIndex);
}

UnlimitInt operator+(const UnlimitInt& a, int b) { return a + UnlimitInt(static_cast<float>(b), 0); }

UnlimitInt operator-(const UnlimitInt& a, const UnlimitInt& b) {
    const long long diff = static_cast<long long>(a.shortScaleIndex) - b.shortScaleIndex;
    if (diff > 0) return UnlimitInt(a.number - ScaleDown(b.number, diff), a.shortScaleIndex);
    if (diff < 0) return UnlimitInt::Zero;
    return UnlimitInt(a.number - b.number, a.shortScaleIndex);
}

UnlimitInt operator-(const UnlimitInt& a, int b) { return a - UnlimitInt(static_cast<float>(b), 0); }

UnlimitInt operator*(const UnlimitInt& a, int n) { return UnlimitInt(a.number * static_cast<float>(n), a.shortScaleIndex); }

UnlimitInt operator*(const UnlimitInt& a, float f) { return UnlimitInt(a.number * f, a.shortScaleIndex); }

UnlimitInt operator*(const UnlimitInt& a, const UnlimitInt& b) {
    // Multiplying powers of 1000 adds their indices: 20 at index 1 times 30 at index 2 is 600 at
    // index 3.
    return UnlimitInt(a.number * b.number, AddIndex(a.shortScaleIndex, b.shortScaleIndex));
}

bool operator>(const UnlimitInt& a, const UnlimitInt& b) {
    // Comparing the index first works for positive amounts in normal form: a mantissa of at least
    // 1 at index 1 is worth 1000 or more, above anything at index 0.
    if (a.shortScaleIndex != b.shortScaleIndex) return a.shortScaleIndex > b.shortScaleIndex;
    return a.number > b.number;
}

bool operator<(const UnlimitInt& a, const UnlimitInt& b) {
    if (a.shortScaleIndex != b.shortScaleIndex) return a.shortScaleIndex < b.shortScaleIndex;
    return a.number < b.number;
}

UnlimitInt UnlimitInt::Pow(const UnlimitInt& value, int power) {
    if (power == 0) return UnlimitInt(1.0f, 0);
    UnlimitInt result = value;
    for (int i = 1; i < power; ++i) result = result * value;
    return result;
}

UnlimitInt UnlimitInt::Lerp(const UnlimitInt& start, const UnlimitInt& end, float t) {
    // With equal indices the difference may be negative, so the blend can also run downward: from
    // 500 to 100 at t = 0.5 gives 500 − 200 = 300.
    return start + ((end - start) * t);
}

UnlimitInt UnlimitInt::Round(const UnlimitInt& value) {
    if (value.shortScaleIndex > 0) return value;
    // Rounds in units of ten: 25 becomes 2.5, then 2, then 20, while 35 becomes 3.5, then 4, then
    // 40. 996 rounds to 1000, which the constructor turns into 1 at index 1.
    const float tens = Utility::RoundToEven(value.number * 0.1f);
    return UnlimitInt(static_cast<float>(static_cast<int>(tens) * 10), 0);
}

std::string UnlimitInt::StrValue() const {
    if (shortScaleIndex == 0) {
        // Rounding here does not change the index, so 999.6 prints as 1000 without a suffix.
        const float rounded = Utility::RoundToEven(number);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(rounded));
        return buf;
    }
    // The floor keeps an amount from looking larger than it is: 1.29 becomes 12.9, then 12, then
    // 1.2.
    const float truncated = std::floor(number * 10.0f) * 0.1f;
    std::string text = Utility::GetFixedString(truncated, 1);
    if (shortScaleIndex > 0 && shortScaleIndex < 20) return text + ShortScaleText()[shortScaleIndex];
    char buf[32];
    // Each index step is three powers of ten; the product is taken in 64 bits because three times
    // a large index passes the int range.
    std::snprintf(buf, sizeof buf, "e%lld", static_cast<long long>(shortScaleIndex) * 3);
    return text + buf;
}

// The position in the table is the index itself, so the limit of 20 in StrValue has to match its
// length.
const std::array<const char*, 20>& UnlimitInt::ShortScaleText() {
    static const std::array<const char*, 20> kText = {"",     " k",  " m",  " b",  " t",  " q",  " aa",
                                                      " bb",  " cc", " dd", " ee", " ff", " gg", " hh",
                                                      " ii",  " jj", " kk", " ll", " mm", " nn"};
    return kText;
}

}  // namespace qs
