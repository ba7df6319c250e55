/*
 * Extends QString with small text rearrangements and forwards month names and fiscal code work to
 * CDateTimeUtility and CCodiceFiscale. The text operations count characters and do not check that
 * the text is a number or a date.
 */
#include "controls/CStringEx.h"

#include "controls/CCodiceFiscale.h"
#include "dblib/CDateTimeUtility.h"

CStringEx::~CStringEx() = default;

CStringEx& CStringEx::operator=(const QString& text) {
    QString::operator=(text);
    return *this;
}

CStringEx& CStringEx::Remove(const char* chars) {
    // A null pointer removes nothing. Each byte is taken as one Latin-1 character.
    for (const char* p = chars; p != nullptr && *p != '\0'; ++p)
        remove(QLatin1Char(*p));
    return *this;
}

bool CStringEx::IsCharInStr(QChar c, const QString& str) {
    return str.contains(c);
}

QString CStringEx::GetLire(bool withSymbol) const {
    if (isEmpty())
        return QString();
    QString out;
    // The first group takes what is left over after the threes: "1234567" starts with "1" and
    // gives "1.234.567", while "123456" starts with a full three.
    const int first = size() % 3 == 0 ? 3 : size() % 3;
    out = left(first);
    for (int i = first; i < size(); i += 3)
        out += QLatin1Char('.') + mid(i, 3);
    return withSymbol ? QStringLiteral("£ ") + out : out;
}

QString CStringEx::GetEuro(int) const {
    return *this;
}

QString CStringEx::GetOleDateTime() const {
    if (size() < 5)
        return *this;
    QString out = *this;
    // Both pieces are read from the unchanged string, so the first replacement cannot spoil the
    // second: "25/12/2003" becomes "12/25/2003".
    out.replace(0, 2, mid(3, 2));
    out.replace(3, 2, mid(0, 2));
    return out;
}

QString CStringEx::GetNomeMese(int month) {
    return CDateTimeUtility::GetMonthName(month);
}

QString CStringEx::GetCodiceFiscale(const QString& surname, const QString& name, int sex, int day, int month,
                                    int year, const QString& townCode) {
    return CCodiceFiscale::Genera(surname, name, sex, day, month, year, townCode);
}

int CStringEx::CodFisTabA(QChar c) {
    return CCodiceFiscale::CodFisTabA(c);
}

int CStringEx::CodFisTabB(QChar c) {
    return CCodiceFiscale::CodFisTabB(c);
}

QChar CStringEx::CodFisTabC(int n) {
    return CCodiceFiscale::CodFisTabC(n);
}
