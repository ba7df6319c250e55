/*
 * Computes on DECIMAL values as a sign, a scale and a 96-bit mantissa held in a 128-bit integer.
 * Addition, multiplication and parsing try a short path first and go to the 256-bit Big when an
 * intermediate result may not fit; fitToRange then drops decimals, ties to even, until the
 * mantissa fits. Operands are read before the result is written, so out may be one of the
 * operands, and a status other than Ok leaves out as it was. Beyond the constant power tables
 * there is no shared state.
 */
#include "dblib/DecimalArithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr u128 kMax96 = (u128(1) << 96) - 1;
constexpr u128 kMax128 = ~u128(0);

struct Pow10Table {
    u128 v[39];
    constexpr Pow10Table() : v{} {
        u128 p = 1;
        for (int i = 0; i < 39; ++i) {
            v[i] = p;
            // 10^38 is the last power of ten below 2^128 (about 3.4 * 10^38); one more step would
            // wrap.
            if (i < 38)
                p *= 10;
        }
    }
};
constexpr Pow10Table kPow10;

inline bool isNeg(const DECIMAL& d) {
    return (d.sign & DECIMAL_NEG) != 0;
}
inline u128 mantissa(const DECIMAL& d) {
    return (u128(d.Hi32) << 64) | d.Lo64;
}

// The caller guarantees m <= kMax96 and a scale of 0 to 28; the casts would cut off higher bits
// without notice.
inline void store(DECIMAL& d, u128 m, int scale, bool negative) {
    d.wReserved = 0;
    d.scale = static_cast<std::uint8_t>(scale);
    d.sign = negative ? DECIMAL_NEG : 0;
    d.Hi32 = static_cast<std::uint32_t>(m >> 64);
    d.Lo64 = static_cast<std::uint64_t>(m);
}

// A 256-bit unsigned integer, enough for a 96 x 96-bit product and for an operand
// aligned to 28 more decimals; only the slow paths use it.
struct Big {
    // Least significant word first: the value is the sum of w[i] * 2^(32 * i).
    std::uint32_t w[8] = {};

    static Big from(u128 v) {
        Big b;
        for (int i = 0; i < 4; ++i) {
            b.w[i] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
        return b;
    }
    bool fits96() const { return w[3] == 0 && w[4] == 0 && w[5] == 0 && w[6] == 0 && w[7] == 0; }
    u128 low128() const { return (u128(w[3]) << 96) | (u128(w[2]) << 64) | (u128(w[1]) << 32) | u128(w[0]); }
    bool isZero() const {
        for (auto x : w)
            if (x)
                return false;
        return true;
    }
    int bitLength() const {
        // __builtin_clz is undefined for 0, hence the test. 2^96 has w[3] = 1 and gives 3 * 32 + 1
        // = 97 bits.
        for (int i = 7; i >= 0; --i)
            if (w[i])
                return i * 32 + (32 - __builtin_clz(w[i]));
        return 0;
    }
    void mulSmall(std::uint32_t f) {
        std::uint64_t carry = 0;
        for (auto& x : w) {
            // The largest product plus carry stays below 2^64. A carry out of the top word is
            // lost, so callers keep the result within 256 bits.
            const std::uint64_t t = std::uint64_t(x) * f + carry;
            x = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    void mulPow10(int n) {
        for (; n >= 9; n -= 9)
            mulSmall(1000000000u);
        if (n > 0)
            mulSmall(static_cast<std::uint32_t>(kPow10.v[n]));
    }
    void addSmall(std::uint32_t a) {
        std::uint64_t carry = a;
        for (int i = 0; i < 8 && carry; ++i) {
            const std::uint64_t t = std::uint64_t(w[i]) + carry;
            w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    void add(const Big& o) {
        std::uint64_t carry = 0;
        for (int i = 0; i < 8; ++i) {
            const std::uint64_t t = std::uint64_t(w[i]) + o.w[i] + carry;
            w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    // *this -= o, with *this >= o.
    void sub(const Big& o) {
        std::int64_t borrow = 0;
        for (int i = 0; i < 8; ++i) {
            std::int64_t t = std::int64_t(w[i]) - o.w[i] - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0)
                t += std::int64_t(1) << 32;
            w[i] = static_cast<std::uint32_t>(t);
        }
    }
    int cmp(const Big& o) const {
        for (int i = 7; i >= 0; --i)
            if (w[i] != o.w[i])
                return w[i] < o.w[i] ? -1 : 1;
        return 0;
    }
    std::uint32_t divSmall(std::uint32_t d) {
        std::uint64_t rem = 0;
        for (int i = 7; i >= 0; --i) {
            const std::uint64_t cur = (rem << 32) | w[i];
            w[i] = static_cast<std::uint32_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint32_t>(rem);
    }
};

// Brings the exact value m / 10^scale into the DECIMAL range (at most 28 decimals, a
// 96-bit mantissa) by dropping last digits with rounding half to even. `sticky` says that
// non-zero digits were already cut off below m. False when not even scale 0 fits.
bool fitToRange(Big m, int scale, bool sticky, u128& out, int& outScale) {
    // The digit dropped last, which decides the rounding; sticky stands for any non-zero digit
    // below it.
    int last = 0;
    auto drop = [&](int k) {
        sticky = sticky || last != 0;
        // The lower k - 1 digits only feed sticky and the k-th goes to last: dropping 3 digits of
        // 12345 leaves m = 12, last = 3 and sticky set by 45.
        int rest = k - 1;
        // The division stands left of || because it must run even when sticky is already true.
        for (; rest >= 9; rest -= 9)
            sticky = (m.divSmall(1000000000u) != 0) || sticky;
        if (rest > 0)
            sticky = (m.divSmall(static_cast<std::uint32_t>(kPow10.v[rest])) != 0) || sticky;
        last = static_cast<int>(m.divSmall(10));
        scale -= k;
    };
    if (scale > DECIMAL_MAX_SCALE)
        drop(scale - DECIMAL_MAX_SCALE);
    for (;;) {
        if (!m.fits96()) {
            if (scale <= 0)
                return false;
            // Digits that surely must go (log10(2) rounded down), at least one.
            const int bits = m.bitLength();
            // A value of b bits is at least 2^(b - 1), so at least (b - 97) * log10(2) digits are
            // in excess: 190 bits give 93 * 30102 / 100000 = 27. Rounding down avoids dropping a
            // digit that could stay; the clamp keeps the scale from going below 0.
            int k = bits > 97 ? (bits - 97) * 30102 / 100000 : 0;
            k = std::clamp(k, 1, scale);
            drop(k);
            continue;
        }
        u128 v = m.low128();
        // A lone 5 goes to the even neighbour: 12 with a dropped 5 stays 12, 13 becomes 14. With
        // sticky set the dropped part is above one half and rounds up.
        const bool up = last > 5 || (last == 5 && (sticky || (v & 1)));
        if (up) {
            // One more would need a 97th bit. m still holds the unrounded digits, so dropping
            // another one rounds once from the exact value, not twice.
            if (v == kMax96) {
                if (scale <= 0)
                    return false;
                drop(1);
                continue;
            }
            ++v;
        }
        out = v;
        outScale = scale;
        return true;
    }
}

// Digits of the mantissa, least significant first; returns their count (0 for zero).
int digitsReversed(u128 m, char* out) {
    int n = 0;
    // Splits off the low 19 digits and keeps their zeros, as higher digits follow. What remains of
    // a 96-bit mantissa is below 10^10 and fits 64 bits.
    if (m > std::numeric_limits<std::uint64_t>::max()) {
        constexpr std::uint64_t p19 = 10000000000000000000ull;
        std::uint64_t lo = static_cast<std::uint64_t>(m % p19);
        m /= p19;
        for (int i = 0; i < 19; ++i) {
            out[n++] = static_cast<char>(lo % 10);
            lo /= 10;
        }
    }
    for (std::uint64_t v = static_cast<std::uint64_t>(m); v; v /= 10)
        out[n++] = static_cast<char>(v % 10);
    return n;
}

// The magnitude comparison of two mantissas at their scales.
int cmpMagnitude(const DECIMAL& l, const DECIMAL& r) {
    u128 lm = mantissa(l), rm = mantissa(r);
    if (l.scale < r.scale) {
        const u128 p = kPow10.v[r.scale - l.scale];
        // The scaled mantissa would pass 128 bits and so exceeds any 96-bit one; no product is
        // needed to decide.
        if (lm > kMax128 / p)
            return 1;
        lm *= p;
    } else if (r.scale < l.scale) {
        const u128 p = kPow10.v[l.scale - r.scale];
        if (rm > kMax128 / p)
            return -1;
        rm *= p;
    }
    return lm < rm ? -1 : (lm > rm ? 1 : 0);
}

DecimalArithmetic::Status addSigned(const DECIMAL& l, const DECIMAL& r, bool negateR, DECIMAL& out) {
    const bool ln = isNeg(l);
    const bool rn = isNeg(r) != negateR;
    const int ls = l.scale, rs = r.scale;
    const int scale = std::max(ls, rs);
    u128 lm = mantissa(l), rm = mantissa(r);

    bool wide = false;
    if (ls != rs) {
        u128& m = ls < rs ? lm : rm;
        const u128 p = kPow10.v[std::abs(ls - rs)];
        // The limit of 2^126 leaves room for adding the other mantissa in 128 bits without a wrap.
        if (m > (u128(1) << 126) / p)
            wide = true;
        else
            m *= p;
    }
    if (!wide) {
        u128 res;
        bool negative;
        if (ln == rn) {
            res = lm + rm;
            negative = ln;
        } else if (lm >= rm) {
            res = lm - rm;
            // Operands that cancel out give a positive zero: -5 + 5 is 0, not a negative zero.
            negative = ln && res != 0;
        } else {
            res = rm - lm;
            negative = rn;
        }
        // The result keeps the larger scale, trailing zeros included: 1.50 + 0.5 is 150 + 50 = 200
        // at scale 2, so 2.00.
        if (res <= kMax96) {
            store(out, res, scale, negative);
            return DecimalArithmetic::Ok;
        }
        u128 m;
        int s;
        if (!fitToRange(Big::from(res), scale, false, m, s))
            return DecimalArithmetic::Overflow;
        store(out, m, s, negative);
        return DecimalArithmetic::Ok;
    }

    // The operand with fewer decimals is brought to the other's scale in 256 bits; 96 bits times
    // 10^28 take at most 190.
    Big a = Big::from(mantissa(l)), b = Big::from(mantissa(r));
    (ls < rs ? a : b).mulPow10(std::abs(ls - rs));
    bool negative;
    if (ln == rn) {
        a.add(b);
        negative = ln;
    } else if (a.cmp(b) >= 0) {
        a.sub(b);
        negative = ln && !a.isZero();
    } else {
        b.sub(a);
        a = b;
        negative = rn;
    }
    u128 m;
    int s;
    if (!fitToRange(a, scale, false, m, s))
        return DecimalArithmetic::Overflow;
    store(out, m, s, negative);
    return DecimalArithmetic::Ok;
}

template <std::uint64_t P> inline std::uint64_t roundHalfAway64(std::uint64_t v) {
    // P is even, so P / 2 is the exact half: 1250 with P = 100 gives q = 12, rest 50, result 13.
    const std::uint64_t q = v / P;
    return q + ((v - q * P) >= P / 2 ? 1 : 0);
}

// Rounds a mantissa to `drop` fewer digits (1 to 28), half away from zero.
inline u128 roundHalfAwayDrop(u128 m, int drop) {
    if (m <= std::numeric_limits<std::uint64_t>::max()) {
        const auto v = static_cast<std::uint64_t>(m);
        // The usual cases, with constant divisors.
        switch (drop) {
        case 1:
            return roundHalfAway64<10>(v);
        case 2:
            return roundHalfAway64<100>(v);
        case 3:
            return roundHalfAway64<1000>(v);
        case 4:
            return roundHalfAway64<10000>(v);
        case 5:
            return roundHalfAway64<100000>(v);
        case 6:
            return roundHalfAway64<1000000>(v);
        default:
            break;
        }
        if (drop <= 19) {
            const auto p = static_cast<std::uint64_t>(kPow10.v[drop]);
            const std::uint64_t q = v / p;
            return q + ((v - q * p) >= p / 2 ? 1 : 0);
        }
    }
    const u128 p = kPow10.v[drop];
    const u128 q = m / p;
    return q + ((m - q * p) >= p / 2 ? 1 : 0);
}

} // namespace

DecimalArithmetic::Status DecimalArithmetic::Add(const DECIMAL& l, const DECIMAL& r, DECIMAL& out) {
    return addSigned(l, r, false, out);
}

DecimalArithmetic::Status DecimalArithmetic::Sub(const DECIMAL& l, const DECIMAL& r, DECIMAL& out) {
    return addSigned(l, r, true, out);
}

namespace {

// The full product of two 96-bit mantissas.
Big mul96(u128 a, u128 b) {
    const std::uint32_t x[3] = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                                static_cast<std::uint32_t>(a >> 64)};
    const std::uint32_t y[3] = {static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32),
                                static_cast<std::uint32_t>(b >> 64)};
    Big r;
    for (int i = 0; i < 3; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < 3; ++j) {
            // (2^32 - 1)^2 + 2 * (2^32 - 1) is 2^64 - 1, so product, earlier sum and carry just
            // fit.
            const std::uint64_t t = std::uint64_t(x[i]) * y[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        r.w[i + 3] = static_cast<std::uint32_t>(carry);
    }
    return r;
}

struct LongDoublePow10 {
    long double v[29];
    constexpr LongDoublePow10() : v{} {
        long double p = 1;
        for (int i = 0; i < 29; ++i) {
            v[i] = p;
            p *= 10;
        }
    }
};
constexpr LongDoublePow10 kPow10L;

constexpr double kPow10D[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A rounded whole number (ties to even) within the range of long long.
DecimalArithmetic::Status toSigned64(u128 m, bool negative, long long& out) {
    constexpr u128 limit = u128(1) << 63;
    if (negative) {
        if (m > limit)
            return DecimalArithmetic::Overflow;
        // 2^63 has no positive counterpart in long long, so the minimum is returned without a
        // negation.
        out = m == limit ? std::numeric_limits<long long>::min() : -static_cast<long long>(m);
    } else {
        if (m >= limit)
            return DecimalArithmetic::Overflow;
        out = static_cast<long long>(m);
    }
    return DecimalArithmetic::Ok;
}

} // namespace

DecimalArithmetic::Status DecimalArithmetic::Mul(const DECIMAL& l, const DECIMAL& r, DECIMAL& out) {
    const bool negative = isNeg(l) != isNeg(r);
    // Scales add up: 1.5 * 2.25 is 15 * 225 = 3375 at scale 3. Trailing zeros stay, so 1.50 * 2.0
    // is 3.000.
    const int scale = l.scale + r.scale;
    Big product;
    if (l.Hi32 == 0 && r.Hi32 == 0) {
        const u128 p = u128(l.Lo64) * r.Lo64;
        if (p <= kMax96 && scale <= DECIMAL_MAX_SCALE) {
            store(out, p, scale, negative);
            return Ok;
        }
        product = Big::from(p);
    } else {
        product = mul96(mantissa(l), mantissa(r));
    }
    u128 m;
    int s;
    if (!fitToRange(product, scale, false, m, s))
        return Overflow;
    store(out, m, s, negative);
    return Ok;
}

DecimalArithmetic::Status DecimalArithmetic::Div(const DECIMAL& l, const DECIMAL& r, DECIMAL& out) {
    const u128 divisor = mantissa(r);
    if (divisor == 0)
        return DivideByZero;
    const bool negative = isNeg(l) != isNeg(r);
    const u128 dividend = mantissa(l);
    // Dividing the mantissas gives the quotient at this scale. It is below 0 when the divisor has
    // more decimals: 1 / 0.25 starts as 1 / 25 at scale -2, and two steps with remainders 10 and 0
    // bring q to 4 at scale 0.
    int scale = l.scale - r.scale;
    u128 q = dividend / divisor;
    u128 rem = dividend % divisor;

    // A divisor with more decimals: the quotient gains whole digits, which must fit.
    for (; scale < 0; ++scale) {
        const u128 r10 = rem * 10;
        const u128 next = q * 10 + r10 / divisor;
        if (next > kMax96)
            return Overflow;
        q = next;
        rem = r10 % divisor;
    }
    // Decimals while the division is not exact and they fit: nine at a time while
    // there is room, then one at a time.
    while (rem != 0 && scale < DECIMAL_MAX_SCALE) {
        // At most nine digits, because rem is below 2^96 and rem * 10^9 still fits 128 bits.
        const int k = std::min(9, DECIMAL_MAX_SCALE - scale);
        const u128 p = kPow10.v[k];
        // q + 1 <= 2^96 / p guarantees that q * p plus the new digits, which are below p, stays
        // within 96 bits.
        if (k > 1 && q < (kMax96 + 1) / p) {
            const u128 rp = rem * p;
            q = q * p + rp / divisor;
            rem = rp % divisor;
            scale += k;
            // 1 / 8 gives 125000000 at scale 9 and is shortened to 125 at scale 3. Zeros from the
            // dividend's own scale stay: 10.00 / 2 is 5.00.
            if (rem == 0) {
                // An exact quotient keeps no trailing zeros of its own.
                for (int added = k; added > 0 && q % 10 == 0; --added) {
                    q /= 10;
                    --scale;
                }
            }
            continue;
        }
        const u128 r10 = rem * 10;
        const u128 next = q * 10 + r10 / divisor;
        if (next > kMax96)
            break;
        q = next;
        rem = r10 % divisor;
        ++scale;
    }
    if (rem != 0) {
        // Compares the remainder with half the divisor, a tie going to the even quotient: 2 / 3
        // ends with rem = 2, and 4 > 3 turns the last 6 into 7.
        const u128 twice = rem * 2;
        if (twice > divisor || (twice == divisor && (q & 1))) {
            if (q == kMax96) {
                // The rounded quotient needs a 97th bit: one decimal fewer (it ends in 5 and
                // more follows, so it rounds up).
                if (scale == 0)
                    return Overflow;
                q = kMax96 / 10 + 1;
                --scale;
            } else {
                ++q;
            }
        }
    }
    store(out, q, scale, negative);
    return Ok;
}

DecimalArithmetic::Status DecimalArithmetic::Mod(const DECIMAL& l, const DECIMAL& r, DECIMAL& out) {
    long long a = 0, b = 0;
    // The divisor is rounded and tested first, so 0.4 counts as 0 and gives DivideByZero whatever
    // the dividend is.
    if (ToInt64(r, b) != Ok)
        return Overflow;
    if (b == 0)
        return DivideByZero;
    if (ToInt64(l, a) != Ok)
        return Overflow;
    // The smallest long long % -1 overflows in C++, while a remainder by -1 is 0 anyway. The sign
    // follows the dividend: -7 % 2 is -1.
    FromInt64(b == -1 ? 0 : a % b, out);
    return Ok;
}

void DecimalArithmetic::Abs(const DECIMAL& in, DECIMAL& out) {
    out = in;
    out.sign = 0;
}

void DecimalArithmetic::Neg(const DECIMAL& in, DECIMAL& out) {
    out = in;
    out.sign = isNeg(in) ? 0 : DECIMAL_NEG;
}

void DecimalArithmetic::Int(const DECIMAL& in, DECIMAL& out) {
    const u128 p = kPow10.v[in.scale];
    const u128 m = mantissa(in);
    u128 q = m / p;
    // Truncation already rounds a positive value down; a negative one with decimals needs one
    // more: -7.25 gives 7, then 8, so -8.
    if (isNeg(in) && q * p != m)
        ++q;
    store(out, q, 0, isNeg(in));
}

void DecimalArithmetic::Fix(const DECIMAL& in, DECIMAL& out) {
    store(out, mantissa(in) / kPow10.v[in.scale], 0, isNeg(in));
}

void DecimalArithmetic::Round(const DECIMAL& in, int decimals, DECIMAL& out) {
    decimals = std::max(decimals, 0);
    if (decimals >= in.scale) {
        out = in;
        return;
    }
    const u128 p = kPow10.v[in.scale - decimals];
    const u128 m = mantissa(in);
    u128 q = m / p;
    const u128 rem = m - q * p;
    const u128 half = p / 2;
    // 2.5 becomes 2 and 3.5 becomes 4. At least one digit was dropped, so ++q cannot leave 96 bits
    // and no status is needed.
    if (rem > half || (rem == half && (q & 1)))
        ++q;
    store(out, q, decimals, isNeg(in));
}

DecimalArithmetic::Status DecimalArithmetic::RoundHalfAway(const DECIMAL& in, int decimals, DECIMAL& out) {
    decimals = std::clamp(decimals, 0, DECIMAL_MAX_SCALE);
    const int scale = in.scale;
    if (decimals == scale) {
        out = in;
        return Ok;
    }
    const u128 m = mantissa(in);
    // Padding multiplies the mantissa, 12.5 to 3 decimals being 125 * 100 = 12500, and is the only
    // way this method can overflow.
    if (decimals > scale) {
        const u128 p = kPow10.v[decimals - scale];
        if (m > kMax96 / p)
            return Overflow;
        store(out, m * p, decimals, isNeg(in));
        return Ok;
    }
    store(out, roundHalfAwayDrop(m, scale - decimals), decimals, isNeg(in));
    return Ok;
}

int DecimalArithmetic::Cmp(const DECIMAL& l, const DECIMAL& r) {
    const bool lz = l.Hi32 == 0 && l.Lo64 == 0;
    const bool rz = r.Hi32 == 0 && r.Lo64 == 0;
    // Zeros are equal whatever their sign and scale; the tests below treat a negative zero as not
    // negative.
    if (lz && rz)
        return 0;
    const bool ln = isNeg(l) && !lz;
    const bool rn = isNeg(r) && !rz;
    if (ln != rn)
        return ln ? -1 : 1;
    const int c = cmpMagnitude(l, r);
    return ln ? -c : c;
}

void DecimalArithmetic::FromInt64(long long value, DECIMAL& out) {
    const bool negative = value < 0;
    const unsigned long long m =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    store(out, m, 0, negative);
}

void DecimalArithmetic::FromUInt64(unsigned long long value, DECIMAL& out) {
    store(out, value, 0, false);
}

DecimalArithmetic::Status DecimalArithmetic::FromDouble(double value, int digits, DECIMAL& out) {
    if (!std::isfinite(value))
        return Overflow;
    if (value == 0) {
        store(out, 0, 0, false);
        return Ok;
    }
    // The correctly rounded decimal digits: d.ddde±x.
    char buf[64];
    // Going through decimal text drops binary noise: the float 0.1 with 7 digits prints as
    // 1.000000e-01, giving digits 1000000 and exp10 = -1 - 6 = -7, which the loop below shortens
    // to 1 and -1.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const char* p = buf;
    const char* const end = res.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t digitsValue = 0;
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    }
    // Steps over the 'e'; a plus sign goes too, because from_chars does not accept one.
    ++p;
    if (p < end && *p == '+')
        ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);
    int exp10 = exponent - (count - 1);
    // Ends because a value of 0 has returned above, so digitsValue has a non-zero digit.
    while (digitsValue % 10 == 0) {
        digitsValue /= 10;
        ++exp10;
    }
    if (exp10 >= 0) {
        if (exp10 > DECIMAL_MAX_SCALE || u128(digitsValue) > kMax96 / kPow10.v[exp10])
            return Overflow;
        store(out, u128(digitsValue) * kPow10.v[exp10], 0, negative);
        return Ok;
    }
    u128 m = 0;
    int s = 0;
    // digitsValue has 64 bits and fits the mantissa, so this call cannot fail; it only cuts
    // decimals beyond 28. A value such as 1e-40 ends as m = 0.
    fitToRange(Big::from(digitsValue), -exp10, false, m, s);
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    if (m == 0)
        store(out, 0, 0, false);
    else
        store(out, m, s, negative);
    return Ok;
}

double DecimalArithmetic::ToDouble(const DECIMAL& in) {
    const u128 m = mantissa(in);
    double v;
    // Both numbers are exact as doubles here, so the single division is correctly rounded: 12.5 is
    // 125 / 10. Other values go through long double.
    if (m < (u128(1) << 53) && in.scale <= 22)
        v = static_cast<double>(static_cast<std::uint64_t>(m)) / kPow10D[in.scale];
    else
        v = static_cast<double>(static_cast<long double>(m) / kPow10L.v[std::min<int>(in.scale, 28)]);
    return isNeg(in) ? -v : v;
}

DecimalArithmetic::Status DecimalArithmetic::ToInt64(const DECIMAL& in, long long& out) {
    DECIMAL r;
    Round(in, 0, r);
    return toSigned64(mantissa(r), isNeg(r), out);
}

DecimalArithmetic::Status DecimalArithmetic::ToCurrency(const DECIMAL& in, CY& out) {
    DECIMAL r;
    // CY counts ten-thousandths. Round never pads, so a smaller scale is made up by multiplying:
    // 12.5 is 125 * 1000 = 125000.
    Round(in, 4, r);
    u128 m = mantissa(r);
    if (r.scale < 4)
        m *= kPow10.v[4 - r.scale];
    long long v = 0;
    const Status s = toSigned64(m, isNeg(r), v);
    if (s == Ok)
        out.int64 = v;
    return s;
}

DecimalArithmetic::Status DecimalArithmetic::FromText(QStringView text, QChar decimalSep, QChar groupSep,
                                                      DECIMAL& out, int* decimals) {
    const QChar* p = text.begin();
    const QChar* e = text.end();
    while (p < e && p->isSpace())
        ++p;
    while (e > p && (e - 1)->isSpace())
        --e;
    bool negative = false;
    if (p < e && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }

    // Significant digits (leading zeros skipped); beyond kKeep they only round.
    constexpr int kKeep = 70;
    // 70 digits need at most 233 bits, which Big can hold.
    char digits[kKeep];
    int kept = 0;
    int fraction = 0;        // digits written after the separator
    int droppedFraction = 0; // of which not kept
    bool cutWhole = false;   // whole digits beyond kKeep
    bool sticky = false;
    bool anyDigit = false;
    bool inFraction = false;
    // Wraps beyond 19 digits, and is read only when kept <= 19.
    std::uint64_t fast = 0; // the kept digits while they fit
    for (; p < e; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            const int v = c - u'0';
            // Counted before leading zeros are skipped: 0.05 keeps the single digit 5 but has
            // scale 2.
            if (inFraction)
                ++fraction;
            if (kept == 0 && v == 0)
                continue;
            if (kept < kKeep) {
                digits[kept++] = static_cast<char>(v);
                fast = fast * 10 + static_cast<std::uint64_t>(v);
            } else if (inFraction) {
                ++droppedFraction;
                sticky = sticky || v != 0;
            } else {
                cutWhole = true;
            }
        } else if (*p == decimalSep && !inFraction) {
            // After this, another separator of either kind makes the text BadText.
            inFraction = true;
        } else if (*p == groupSep && !inFraction && anyDigit) {
            // thousands separator in the whole part
        } else {
            return BadText;
        }
    }
    if (!anyDigit)
        return BadText;
    if (cutWhole)
        return Overflow;
    if (decimals)
        *decimals = fraction;

    const int scale = fraction - droppedFraction;
    if (kept <= 19 && scale <= DECIMAL_MAX_SCALE) {
        store(out, fast, scale, negative);
        return Ok;
    }
    Big m;
    int i = 0;
    for (; i + 9 <= kept; i += 9) {
        std::uint32_t chunk = 0;
        for (int j = 0; j < 9; ++j)
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j]);
        m.mulSmall(1000000000u);
        m.addSmall(chunk);
    }
    for (; i < kept; ++i) {
        m.mulSmall(10);
        m.addSmall(static_cast<std::uint32_t>(digits[i]));
    }
    u128 v = 0;
    int s = 0;
    // Decimals that do not fit are rounded away; sticky carries the digits after the 70th into the
    // tie decision.
    if (!fitToRange(m, scale, sticky, v, s))
        return Overflow;
    store(out, v, s, negative);
    return Ok;
}

QString DecimalArithmetic::ToText(const DECIMAL& in, QChar decimalSep) {
    const u128 m = mantissa(in);
    const int scale = in.scale;
    char d[48];
    int n = digitsReversed(m, d);
    // Fills up to one whole digit: 5 at scale 2 has the digits 5, 0, 0 and is written 0.05.
    while (n < scale + 1)
        d[n++] = 0;
    // For 12.50 the digits are 0, 5, 2, 1, so firstKept is 1 and one decimal is shown: 12.5.
    int firstKept = 0; // the decimals without their trailing zeros
    while (firstKept < scale && d[firstKept] == 0)
        ++firstKept;
    // A negative zero is written without a sign.
    const bool minus = isNeg(in) && m != 0;
    const int decimalsShown = scale - firstKept;
    QString s;
    s.reserve(n + 2);
    if (minus)
        s += u'-';
    for (int i = n - 1; i >= scale; --i)
        s += QChar(char16_t(u'0' + d[i]));
    if (decimalsShown > 0) {
        s += decimalSep;
        for (int i = scale - 1; i >= firstKept; --i)
            s += QChar(char16_t(u'0' + d[i]));
    }
    return s;
}

QString DecimalArithmetic::ToFixedText(const DECIMAL& in, QChar decimalSep, QChar groupSep, bool group) {
    const u128 m = mantissa(in);
    const int scale = in.scale;
    char d[48];
    int n = digitsReversed(m, d);
    while (n < scale + 1)
        d[n++] = 0;
    const int whole = n - scale;
    const bool minus = isNeg(in) && m != 0;
    const int separators = group ? (whole - 1) / 3 : 0;
    // The string starts uninitialized and is filled through o, so this length must match the
    // characters written exactly: -1234.50 with grouping takes 1 + 4 + 1 + 3 = 9.
    QString s((minus ? 1 : 0) + whole + separators + (scale > 0 ? scale + 1 : 0), Qt::Uninitialized);
    QChar* o = s.data();
    if (minus)
        *o++ = u'-';
    for (int i = n - 1; i >= scale; --i) {
        *o++ = QChar(char16_t(u'0' + d[i]));
        // i - scale whole digits are still to come; a separator goes in when they form full groups
        // of three, and none directly before the decimals: 1234567 gets separators after 1 and
        // after 4.
        if (group && i > scale && (i - scale) % 3 == 0)
            *o++ = groupSep;
    }
    if (scale > 0) {
        *o++ = decimalSep;
        for (int i = scale - 1; i >= 0; --i)
            *o++ = QChar(char16_t(u'0' + d[i]));
    }
    return s;
}
