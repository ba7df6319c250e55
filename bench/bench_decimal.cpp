// Decimal against the plain alternatives on the same data and in the same run:
// multiply-then-Round3(2) of amounts against int64_t cents, and reading and writing
// invariant texts against QString's double conversions. Prints "name: value" lines,
// the ratios last.
#include "BestOf.h"
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Prepares random amounts and texts, then times two pairs of loops, each pair doing the same work
// with Decimal and with a plain type. Every loop leaves a sum behind, which keeps its work from
// being dropped and serves as a check. An untimed pass compares the rounded products one by one,
// and the exit code is 0 only if they agree and the texts have the same total length.
constexpr long kPairs = 10'000'000;
constexpr long kTexts = 1'000'000;
// Must stay a power of two, because the loops wrap their index with & (kPool - 1). The ten million
// pairs go round the pool about 152 times.
constexpr int kPool = 1 << 16;
constexpr int kRuns = 3;

// Keeps a result alive without costing more than a register move.
template <typename T> void keep(const T& value) {
    // The empty statement takes the address and declares memory as touched, so the compiler must
    // assume that the value is read.
    asm volatile("" : : "g"(&value) : "memory");
}

} // namespace

int main() {
    // A fixed seed, so that runs with the same standard library work on the same data.
    std::mt19937_64 rng(20240601);
    std::uniform_int_distribution<std::int64_t> priceCents(-1'000'000, 1'000'000); // up to 10,000.00
    std::uniform_int_distribution<std::int64_t> quantityCents(1, 100'000);         // up to 1,000.00

    std::vector<std::int64_t> a(kPool), b(kPool);
    std::vector<Decimal> da(kPool), db(kPool);
    for (int i = 0; i < kPool; ++i) {
        a[i] = priceCents(rng);
        b[i] = quantityCents(rng);
        // Both pools hold the same amounts: 12345 cents becomes 123.45.
        da[i] = Decimal(static_cast<long>(a[i])) / Decimal(100);
        da[i].Round3(2);
        db[i] = Decimal(static_cast<long>(b[i])) / Decimal(100);
        db[i].Round3(2);
    }
    // Shared by the timed loops and the check, so all of them pair the same values. For example i
    // = 60000 gives 72345, which wraps to 6809.
    auto indexB = [](long i) { return static_cast<int>((i + 12345) & (kPool - 1)); };

    // The same rounding, half away from zero, in both.
    std::int64_t checkInt = 0;
    const double intSeconds = bench::BestSeconds(kRuns, [&] {
        std::int64_t sum = 0;
        for (long i = 0; i < kPairs; ++i) {
            const std::int64_t p = a[i & (kPool - 1)] * b[indexB(i)];
            // The product is in ten-thousandths and division truncates toward zero, so the half
            // takes the sign of p: 150 gives 2 and -150 gives -2. Ten million results of at most
            // 1e9 cents stay within 64 bits.
            sum += (p + (p >= 0 ? 50 : -50)) / 100;
        }
        checkInt = sum;
        keep(sum);
    });
    std::uint64_t checkDec = 0;
    const double decSeconds = bench::BestSeconds(kRuns, [&] {
        std::uint64_t sum = 0;
        for (long i = 0; i < kPairs; ++i) {
            // A copy, since the next two steps change x in place and the pool must stay intact for
            // the next run.
            Decimal x = da[i & (kPool - 1)];
            x *= db[indexB(i)];
            x.Round3(2);
            // Unsigned, so wrapping is well defined. This mixes magnitude and sign and does not
            // equal the sum in cents, hence the separate comparison below.
            sum += x.Lo64 ^ x.sign;
        }
        checkDec = sum;
        keep(sum);
    });
    // Both computed the same amounts.
    bool agree = true;
    // Both indexes repeat after kPool steps, so one round covers every pair the timed loops use.
    for (long i = 0; i < kPool; ++i) {
        const std::int64_t p = a[i] * b[indexB(i)];
        const std::int64_t cents = (p >= 0 ? p + 50 : p - 50) / 100;
        Decimal x = da[i] * db[indexB(i)];
        x.Round3(2);
        // The scale is compared too, so an equal amount held with other than two decimals counts
        // as a difference.
        agree = agree && static_cast<long>(x * Decimal(100)) == cents && x.scale == 2;
    }

    // Texts with 0 to 4 decimals, as amounts, prices and quantities are stored.
    std::vector<QString> texts;
    // A double does not remember trailing zeros, so the Qt side needs the count to write 1.50 and
    // not 1.5.
    std::vector<int> decimals;
    texts.reserve(kTexts);
    std::uniform_int_distribution<int> decimalsOf(0, 4);
    // At most eight digits, few enough for a double to give back the same decimals.
    std::uniform_int_distribution<std::int64_t> mantissa(-99'999'999, 99'999'999);
    for (long i = 0; i < kTexts; ++i) {
        Decimal d = Decimal(static_cast<long>(mantissa(rng)));
        const int n = decimalsOf(rng);
        for (int k = 0; k < n; ++k)
            d /= Decimal(10);
        d.Round3(n);
        texts.push_back(d.ToString2(LOCALE_INVARIANT, false));
        decimals.push_back(n);
    }
    qsizetype lengthDec = 0, lengthQt = 0;
    const double textDecSeconds = bench::BestSeconds(kRuns, [&] {
        qsizetype total = 0;
        for (long i = 0; i < kTexts; ++i) {
            const Decimal d(texts[i], LOCALE_INVARIANT);
            total += d.ToString2(LOCALE_INVARIANT, false).size();
        }
        lengthDec = total;
        keep(total);
    });
    const double textQtSeconds = bench::BestSeconds(kRuns, [&] {
        qsizetype total = 0;
        for (long i = 0; i < kTexts; ++i) {
            const double v = texts[i].toDouble();
            total += QString::number(v, 'f', decimals[i]).size();
        }
        lengthQt = total;
        keep(total);
    });

    std::printf("mulround_pairs: %ld\n", kPairs);
    std::printf("mulround_int64_ns: %.2f\n", intSeconds * 1e9 / kPairs);
    std::printf("mulround_decimal_ns: %.2f\n", decSeconds * 1e9 / kPairs);
    std::printf("mulround_same_results: %d\n", agree ? 1 : 0);
    std::printf("mulround_checksums: %lld %llu\n", static_cast<long long>(checkInt),
                static_cast<unsigned long long>(checkDec));
    std::printf("text_count: %ld\n", kTexts);
    std::printf("text_qstring_ns: %.2f\n", textQtSeconds * 1e9 / kTexts);
    std::printf("text_decimal_ns: %.2f\n", textDecSeconds * 1e9 / kTexts);
    std::printf("text_same_lengths: %d\n", lengthDec == lengthQt ? 1 : 0);
    std::printf("mulround_vs_int64: %.2f\n", decSeconds / intSeconds);
    std::printf("text_vs_qstring: %.2f\n", textDecSeconds / textQtSeconds);
    return agree && lengthDec == lengthQt ? 0 : 1;
}
