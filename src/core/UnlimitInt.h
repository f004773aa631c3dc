#pragma once

#include <array>
#include <string>

namespace qs {

// A gold amount too large for any integer: a single-precision mantissa scaled by a power of
// 1000 (value = number × 1000^shortScaleIndex). Immutable; every operator returns a new,
// normalised value. All arithmetic is single precision, step by step, so the same amounts and
// costs come out on every device.
//
// Normal form: index > 0 → 1 ≤ |number| < 1000; index 0 → |number| < 1000 (may be below 1).
// A mantissa that is not finite (∞, NaN) normalises to zero rather than looping.
class UnlimitInt {
public:
    // Zero.
    UnlimitInt() = default;
    // Stores both, then normalises.
    UnlimitInt(float value, int shortScaleIndex);

    static const UnlimitInt Zero;

    // The stored fields, for serialisation; game code uses the operators.
    float Number() const { return number; }
    int ShortScaleIndex() const { return shortScaleIndex; }

    // Addition aligns the smaller index to the larger one by ×0.001 per step.
    friend UnlimitInt operator+(const UnlimitInt& a, const UnlimitInt& b);
    friend UnlimitInt operator+(const UnlimitInt& a, int b);
    // a − b is zero when b has the larger index; with equal indices it may be negative.
    friend UnlimitInt operator-(const UnlimitInt& a, const UnlimitInt& b);
    friend UnlimitInt operator-(const UnlimitInt& a, int b);
    friend UnlimitInt operator*(const UnlimitInt& a, int n);
    friend UnlimitInt operator*(const UnlimitInt& a, float f);
    friend UnlimitInt operator*(const UnlimitInt& a, const UnlimitInt& b);
    // Index first, then mantissa; signs are not compared across indices. There is no ==.
    friend bool operator>(const UnlimitInt& a, const UnlimitInt& b);
    friend bool operator<(const UnlimitInt& a, const UnlimitInt& b);

    // value multiplied by itself power − 1 times; power 0 gives 1, power < 1 gives value.
    static UnlimitInt Pow(const UnlimitInt& value, int power);
    // start + (end − start) × t (stays at start when end has the smaller index).
    static UnlimitInt Lerp(const UnlimitInt& start, const UnlimitInt& end, float t);
    // Below 1000: the nearest multiple of 10, ties to the even multiple; from 1000 up unchanged.
    static UnlimitInt Round(const UnlimitInt& value);

    // Display form: "1.2 k" (truncated to one decimal) for index ≥ 1, a plain integer
    // (rounded, ties to even) for index 0. Indices outside the suffix table (20 and more, or a
    // negative index given to the constructor) show the truncated mantissa with a power of
    // ten: "1.2e60" is 1.2 × 10^60.
    std::string StrValue() const;

    // Suffix per index 0 … 19: "", " k", " m", " b", " t", " q", " aa" … " nn".
    static const std::array<const char*, 20>& ShortScaleText();

private:
    void Calculate();

    float number = 0.0f;
    int shortScaleIndex = 0;
};

}  // namespace qs
