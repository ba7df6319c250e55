#pragma once
// The OLE Automation number layouts that Decimal is built on: the 16-byte DECIMAL and
// the 64-bit currency value CY (units of 1/10000).
#include <cstdint>

struct DECIMAL {
    std::uint16_t wReserved; // never read
    std::uint8_t scale;      // decimal digits, 0 to 28
    std::uint8_t sign;       // 0 or DECIMAL_NEG
    std::uint32_t Hi32;      // high 32 bits of the 96-bit mantissa
    std::uint64_t Lo64;      // low 64 bits of the mantissa
};

constexpr std::uint8_t DECIMAL_NEG = 0x80;
constexpr int DECIMAL_MAX_SCALE = 28;

static_assert(sizeof(DECIMAL) == 16, "DECIMAL is 16 bytes");

struct CY {
    std::int64_t int64;
};
