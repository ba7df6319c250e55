/*
 * Decides by tables and fixed positions whether a record or a keyboard line is acceptable, and
 * turns the verdict on a record into a reply. Answer tests the request's frame, then the paper,
 * then the record through CheckRecord, and the first failure gives the code. No state is kept
 * between calls.
 */
#include "devices/tools/CRchSimModel.h"
#include <QStringList>
#include <utility>

namespace {

// Both ends of a range are included; positions outside the ranges need only be printable.
struct Layout {
    const char* code;
    // Ranges of positions (from 1) that hold digits only.
    std::initializer_list<std::pair<int, int>> digits;
};

// The codes are distinct and all two characters long, so at most one row fits a record and the
// order of rows does not matter.
const Layout kLayouts[] = {
    {"11", {{1, 14}, {35, 50}}}, // article
    {"13", {{1, 50}}},           // delete articles
    {"21", {{1, 50}}},           // delete promotions
    {"34", {{1, 50}}},           // VAT rate
    {"01", {{1, 4}, {25, 50}}},  // department
    {"57", {{1, 6}, {21, 50}}},  // courtesy message, head and lines
    {"27", {{1, 50}}},           // header head
    {"32", {{1, 6}, {35, 50}}},  // header line
    {"19", {{1, 18}, {39, 50}}}, // promotion
    {"20", {{1, 50}}},           // mix & match article
    {"22", {{1, 50}}},           // validity
};

const char* const kKeys[] = {"1001", "1016", "1019", "1035", "1040", "1046",
                             "1047", "1053", "1058", "1060", "1065"};

// Takes ASCII digits only; an empty text fails.
bool digitsOnly(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

bool printable(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

} // namespace

// The length is tested first, so that each digit range lies wholly inside the record. An
// unprintable character gets the same code as a bad digit field, even when the record code is
// unknown.
QString CRchSimModel::CheckRecord(const QString& record) {
    if (record.size() != 50)
        return QString::fromLatin1(kRefusedLength);
    if (!printable(record))
        return QString::fromLatin1(kRefusedDigits);
    for (const Layout& layout : kLayouts) {
        if (!record.startsWith(QLatin1String(layout.code)))
            continue;
        // Positions count from 1 and mid from 0: {35, 50} reads mid(34, 16).
        for (const auto& [from, to] : layout.digits)
            if (!digitsOnly(record.mid(from - 1, to - from + 1)))
                return QString::fromLatin1(kRefusedDigits);
        return {};
    }
    return QString::fromLatin1(kRefusedCode);
}

// The length test guards the at() calls after it; the article line's widths add up as 1 + 18 + 1 +
// 8 + 1 + 2 = 31.
bool CRchSimModel::IsKeyboardLine(const QString& line) {
    if (line.size() == 4 && line.startsWith(QLatin1String("120")))
        return line.at(3).isDigit();
    for (const char* key : kKeys)
        if (line == QLatin1String(key))
            return true;
    // "#" description(18) " " price(8) flag department(2)
    return line.size() == 31 && line.at(0) == QLatin1Char('#') && printable(line.mid(1, 18)) &&
           line.at(19) == QLatin1Char(' ') && digitsOnly(line.mid(20, 8)) &&
           (line.at(28) == QLatin1Char(' ') || line.at(28) == QLatin1Char('#')) &&
           digitsOnly(line.mid(29, 2));
}

QByteArray CRchSimModel::Answer(const QByteArray& payload, bool paperOut) {
    const QString request = QString::fromLatin1(payload);
    if (!request.startsWith(QLatin1String("200|")) || !request.endsWith(QLatin1String("|01")))
        return QByteArray("0") + kRefusedRequest;
    if (paperOut)
        return QByteArray("0") + kPaperOut;
    // Drops the 4 characters in front and the 3 behind, so a request of 57 leaves a record of 50.
    const QString refusal = CheckRecord(request.mid(4, request.size() - 7));
    return QByteArray("0") + (refusal.isEmpty() ? QByteArray(kAccepted) : refusal.toLatin1());
}
