/*
 * The external functions of the database (see DorvoUdf.h). Plain C: the server loads the
 * library with nothing of the system beside it, so it needs only libc, libm and ib_util.
 */
#define DORVOUDF_BUILDING
#include "server-functions/DorvoUdf.h"

#include <ib_util.h>
#include <math.h>
#include <stddef.h>
#include <string.h>

enum { YES_NO_SIZE = 5, LOT_SIZE = 20, LITERAL_SIZE = 1024 };

static char* newText(size_t size) {
    char* buffer = (char*)ib_util_malloc((long)size);
    if (buffer)
        buffer[0] = '\0';
    return buffer;
}

static char* copyText(const char* text, size_t size) {
    char* buffer = newText(size);
    if (buffer) {
        size_t n = strlen(text);
        if (n > size - 1)
            n = size - 1;
        memcpy(buffer, text, n);
        buffer[n] = '\0';
    }
    return buffer;
}

/* ---- Divisions ---- */

double Percentuale(const double* p, const double* q) {
    if (!p || !q || *q == 0.0)
        return 0.0;
    return (*p / *q) * 100.0;
}

double DIVCTRL(const double* p, const double* q) {
    if (!p || !q || *q == 0.0)
        return 0.0;
    return *p / *q;
}

int64_t DIVINTCTRL(const double* p, const double* q) {
    if (!p || !q || *q == 0.0)
        return 0;
    const double up = ceil(*p / *q);
    /* A quotient that is not a number gives 0; one beyond 64 bits stops at the limit. */
    if (isnan(up))
        return 0;
    if (up >= 9223372036854775808.0)
        return INT64_MAX;
    if (up < -9223372036854775808.0)
        return INT64_MIN;
    return (int64_t)up;
}

/* ---- Yes / no ---- */

char* DorvoBoolYesNo(const int32_t* flag) {
    return copyText(flag && *flag != 0 ? "Si" : "No", YES_NO_SIZE);
}

char* DorvoBoolYesNoRev(const int32_t* flag) {
    return copyText(flag && *flag == 1 ? "No" : "Si", YES_NO_SIZE);
}

/* ---- Decimal text ---- */

char* DorvoDecimalRTrim(const char* text) {
    if (!text)
        text = "";
    const size_t length = strlen(text);
    char* buffer = newText(length + 1);
    if (!buffer)
        return NULL;
    memcpy(buffer, text, length + 1);

    /* Only a fraction has trailing zeros to lose: a whole number ("100") stays as it is. */
    const char* point = strrchr(buffer, '.');
    const char* comma = strrchr(buffer, ',');
    const char* separator = (!point || (comma && comma > point)) ? comma : point;
    if (!separator)
        return buffer;
    const size_t sep = (size_t)(separator - buffer);
    size_t end = length;
    while (end > sep + 1 && buffer[end - 1] == '0')
        --end;
    buffer[end == sep + 1 ? sep : end] = '\0';
    return buffer;
}

/* ---- Lot code ---- */

char* DorvoGetCodiceLotto(const int32_t* year, const int32_t* number) {
    char* buffer = newText(LOT_SIZE);
    if (!buffer)
        return NULL;
    const long y = year ? (long)*year : 0;
    const long n = number ? (long)*number : 0;
    /* Twelve digits or no code: a longer or signed text would not be a lot code, and a lot has
       a year and a number from 1 (as the program's own lot code). */
    if (y < 1 || y > 9999 || n < 1 || n > 99999999L)
        return buffer;

    long rest = n;
    for (int i = 11; i >= 4; --i, rest /= 10)
        buffer[i] = (char)('0' + rest % 10);
    rest = y;
    for (int i = 3; i >= 0; --i, rest /= 10)
        buffer[i] = (char)('0' + rest % 10);

    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (buffer[i] - '0') * (i % 2 == 0 ? 1 : 3);
    buffer[12] = (char)('0' + (10 - sum % 10) % 10);
    buffer[13] = '\0';
    return buffer;
}

/* ---- Number in words ---- */

static const char* const s_units[21] = {
    "",       "uno",         "due",      "tre",        "quattro", "cinque",  "sei",         "sette",
    "otto",   "nove",        "dieci",    "undici",     "dodici",  "tredici", "quattordici", "quindici",
    "sedici", "diciassette", "diciotto", "diciannove", "venti"};
static const char* const s_tens[10] = {"",          "",         "venti",    "trenta",  "quaranta",
                                       "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};

typedef struct {
    char* text;
    size_t length; /* never above LITERAL_SIZE - 1 */
} Literal;

static void append(Literal* l, const char* word) {
    size_t n = strlen(word);
    if (n > LITERAL_SIZE - 1 - l->length)
        n = LITERAL_SIZE - 1 - l->length;
    memcpy(l->text + l->length, word, n);
    l->length += n;
    l->text[l->length] = '\0';
}

static void dropLast(Literal* l, size_t count) {
    l->length = count < l->length ? l->length - count : 0;
    l->text[l->length] = '\0';
}

static int endsWith(const Literal* l, const char* word) {
    const size_t n = strlen(word);
    return l->length >= n && memcmp(l->text + l->length - n, word, n) == 0;
}

char* DorvoIntegerToLiteral(const int64_t* value) {
    Literal l = {newText(LITERAL_SIZE), 0};
    if (!l.text)
        return NULL;
    /* Taken unsigned: a negative value reads as a huge one and is out of range too. */
    uint64_t rest = value ? (uint64_t)*value : 0;
    if (rest > UINT64_C(999999999999))
        return l.text;

    uint64_t scale = UINT64_C(1000000000);
    for (int group = 3; group >= 0; --group, scale /= 1000) {
        const unsigned v = (unsigned)(rest / scale);
        if (v == 0)
            continue;
        unsigned r = v;
        if (v >= 100) {
            const unsigned h = v / 100;
            if (h != 1)
                append(&l, s_units[h]);
            append(&l, "cento");
            r = v - 100 * h;
        }
        if (r > 20) {
            append(&l, s_tens[r / 10]);
            const unsigned u = r % 10;
            if (u == 1 || u == 8)
                dropLast(&l, 1);
            append(&l, s_units[u]);
        } else {
            append(&l, s_units[r]);
        }
        switch (group) {
        case 3:
        case 2:
            if (v == 1) {
                dropLast(&l, 1);
                append(&l, group == 3 ? "miliardo" : "milione");
            } else {
                append(&l, group == 3 ? "miliardi" : "milioni");
            }
            break;
        case 1:
            if (v == 1) {
                if (endsWith(&l, "uno"))
                    dropLast(&l, 3);
                append(&l, "mille");
            } else {
                append(&l, "mila");
            }
            break;
        default:
            break;
        }
        rest -= (uint64_t)v * scale;
    }
    return l.text;
}
