/*
 * Checks and builds the two tax identifiers from plain strings, keeping no state between calls.
 * Each identifier has one function that returns the first reason a text fails, or an empty string;
 * the yes/no checks and the questions for the user are derived from that string, so verdict and
 * message cannot disagree. Generation runs the other way: name parts, year, month letter, day and
 * town code are joined, put in upper case and closed by ControlCharacter(), the same function the
 * check compares against.
 */
#include "controls/CCodiceFiscale.h"

#include "dblib/CDateTimeUtility.h"
#include "platform/COleDateTime.h"

namespace {

// Odd-position values of the control character (Decreto ministeriale 23 dicembre 1976),
// for 0-9 and A-Z by index.
const int kOdd[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                      20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// Month letters for the birth months 1-12.
const char kMonths[] = "ABCDEHLMPRST";

// The letters that replace the digits 0-9 in the code of a homonym.
const char kOmocodia[] = "LMNPQRSTUV";

// Whatever else Letters() lets through, Y included, counts as a consonant.
const QString kVowels = QStringLiteral("AEIOU");

// ASCII digits only, unlike QChar::isDigit(): callers subtract '0' from the character to get its
// value, which would go wrong for the digits of other scripts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsUpper(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// The value of a digit place of the fiscal code: a digit or its homonym letter; -1 otherwise.
int DigitValue(QChar c) {
    if (IsDigit(c))
        return c.unicode() - '0';
    // The index in the table is the digit: 'L' gives 0, 'M' 1, 'V' 9.
    for (int i = 0; i < 10; ++i)
        if (c == QLatin1Char(kOmocodia[i]))
            return i;
    return -1;
}

// Places (0-based) of the fiscal code that hold digits: year, day and the town's number.
constexpr int kDigitPlaces[] = {6, 7, 9, 10, 12, 13, 14};

} // namespace

CCodiceFiscale::~CCodiceFiscale() = default;

// Digits and letters share one table by index, so '0' and 'A' both give 1, '1' and 'B' both give
// 0.
int CCodiceFiscale::CodFisTabB(QChar c) {
    if (IsDigit(c))
        return kOdd[c.unicode() - '0'];
    if (IsUpper(c))
        return kOdd[c.unicode() - 'A'];
    return 0;
}

// Expects a digit or an upper-case letter. ':' follows '9' in the character set, so the comparison
// splits digits from letters; other characters are not caught and give values outside 0-25.
int CCodiceFiscale::CodFisTabA(QChar c) {
    return c.unicode() < ':' ? c.unicode() - '0' : c.unicode() - 'A';
}

QChar CCodiceFiscale::CodFisTabC(int n) {
    return QChar('A' + n);
}

// Example: "AB1" gives 1 (A, odd place) + 1 (B, even place) + 0 (1, odd place) = 2, hence 'C'. A
// shorter text is summed as far as it goes, and an empty one gives 'A'.
QChar CCodiceFiscale::ControlCharacter(const QString& first15) {
    int sum = 0;
    for (int i = 0; i < 15 && i < first15.size(); ++i) {
        const QChar c = first15.at(i);
        // Positions count from 1: index 0 is the first, odd, position.
        sum += (i % 2 == 0) ? CodFisTabB(c) : CodFisTabA(c);
    }
    return CodFisTabC(sum % 26);
}

QString CCodiceFiscale::Remove(QString text, const char* chars) {
    for (const char* p = chars; p != nullptr && *p != '\0'; ++p)
        text.remove(QLatin1Char(*p));
    return text;
}

bool CCodiceFiscale::CheckPartitaIVA(const QString& text) {
    return MotivoPartitaIVA(text).isEmpty();
}

bool CCodiceFiscale::CheckCodiceFiscale(const QString& text) {
    return MotivoCodiceFiscale(text).isEmpty();
}

// The tests run from coarse to fine: the length and digit tests come first because the later steps
// index fixed places and subtract '0' without checking again.
QString CCodiceFiscale::MotivoPartitaIVA(const QString& text) {
    if (text.size() != 11)
        return QStringLiteral("deve essere di 11 cifre, ne ha %1").arg(text.size());
    for (int i = 0; i < text.size(); ++i)
        if (!IsDigit(text.at(i)))
            return QStringLiteral("il carattere '%1' in posizione %2 non e' una cifra").arg(text.at(i)).arg(i + 1);
    if (text.left(7) == QLatin1String("0000000"))
        return QStringLiteral("le prime sette cifre sono tutte zero");
    // Accepted are 001-100, 120, 121, 888 and 999; "000" converts to 0 and is refused.
    const int office = text.mid(7, 3).toInt();
    if (!((office >= 1 && office <= 100) || office == 120 || office == 121 || office == 888 || office == 999))
        return QStringLiteral("il codice dell'ufficio (cifre 8-10, %1) non esiste").arg(text.mid(7, 3));
    // Example: 1234567001 has 1+3+5+7+0 = 16 in the odd places and, doubled with their digits
    // added, 4+8+3+0+2 = 17 in the even ones. The sum 33 asks for the check digit 7.
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = text.at(i).unicode() - '0';
        if (i % 2 == 0) {
            sum += d;
        } else {
            // A doubled digit counts as the sum of its own digits: 6 gives 12, hence 1 + 2 = 3.
            const int twice = 2 * d;
            sum += twice / 10 + twice % 10;
        }
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    const int expected = (10 - sum % 10) % 10;
    if (text.at(10).unicode() - '0' != expected)
        return QStringLiteral("la cifra di controllo e' errata (dovrebbe essere %1)").arg(expected);
    return {};
}

QString CCodiceFiscale::DomandaPartitaIVA(const QString& text) {
    const QString motivo = MotivoPartitaIVA(text);
    return motivo.isEmpty() ? QString()
                            : QStringLiteral("La PARTITA IVA inserita sembra non essere valida: %1!\nContinuare "
                                             "comunque l'operazione?")
                                  .arg(motivo);
}

// For a text of eleven digits the reason comes from the VAT number check, though the question
// still speaks of the CODICE FISCALE.
QString CCodiceFiscale::DomandaCodiceFiscale(const QString& text) {
    const QString motivo = MotivoCodiceFiscale(text);
    return motivo.isEmpty() ? QString()
                            : QStringLiteral("Il CODICE FISCALE inserito sembra non essere valido: %1!\nContinuare "
                                             "comunque l'operazione?")
                                  .arg(motivo);
}

QString CCodiceFiscale::MotivoCodiceFiscale(const QString& text) {
    // An empty text must not count as all digits; it falls through to the length message.
    bool allDigits = !text.isEmpty();
    for (const QChar c : text)
        allDigits = allDigits && IsDigit(c);
    if (text.size() == 11 && allDigits)
        return MotivoPartitaIVA(text);
    if (text.size() != 16)
        return QStringLiteral("deve essere di 16 caratteri o di 11 cifre, ne ha %1").arg(text.size());
    // The tests use the upper-case copy, while the message about a misplaced character quotes the
    // text as typed.
    const QString code = text.toUpper();

    // Layout: six letters, year, month letter, day, town (letter and three digits), control letter.
    for (int i = 0; i < 16; ++i) {
        const bool letterPlace = i < 6 || i == 8 || i == 11 || i == 15;
        const bool ok = letterPlace ? IsUpper(code.at(i)) : DigitValue(code.at(i)) >= 0;
        if (!ok)
            return QStringLiteral("il carattere '%1' in posizione %2 non e' al suo posto (attesa %3)")
                .arg(text.at(i))
                .arg(i + 1)
                .arg(letterPlace ? QStringLiteral("una lettera") : QStringLiteral("una cifra"));
    }
    // indexOf() gives -1 for a letter outside the table, so 0 means no month; 'H', at index 5,
    // gives 6.
    const int month = QString::fromLatin1(kMonths).indexOf(code.at(8)) + 1;
    if (month == 0)
        return QStringLiteral("la lettera del mese '%1' (posizione 9) non e' valida").arg(code.at(8));
    // DigitValue() cannot return -1 here, since the layout loop has already refused such places.
    // "8L" reads as 80.
    const int year = DigitValue(code.at(6)) * 10 + DigitValue(code.at(7));
    int day = DigitValue(code.at(9)) * 10 + DigitValue(code.at(10));
    // 71 becomes 31. A 40 is not reduced and fails the range test below.
    if (day > 40)
        day -= 40; // a woman
    // The century is not in the code: 29 February needs a year that can be a leap year
    // (00 can: 2000 was).
    const int lastDay = CDateTimeUtility::GetDayOfMonth(year == 0 ? 2000 : year, month);
    if (day < 1 || day > lastDay)
        return QStringLiteral("il giorno di nascita (posizioni 10-11) non e' valido");
    // Computed on the characters as they stand, homonym letters included: replacing a digit by its
    // letter also changes the control character that is expected.
    const QChar control = ControlCharacter(code.left(15));
    if (code.at(15) != control)
        return QStringLiteral("il carattere di controllo e' errato (dovrebbe essere %1)").arg(control);
    return {};
}

// Form D splits an accented letter into its base letter and a combining mark, and the A-Z filter
// then drops the mark: "Nicolò" gives "NICOLO". A letter that has no such decomposition is lost
// altogether.
QString CCodiceFiscale::Letters(const QString& text) {
    const QString decomposed = text.toUpper().normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed)
        if (IsUpper(c))
            out += c;
    return out;
}

// Consonants in their order, then vowels, cut to three: "Rossi" gives "RSS", "Aiello" gives "LLA".
QString CCodiceFiscale::SurnamePart(const QString& surname) {
    const QString s = Letters(Remove(surname.trimmed(), " '"));
    // One or two letters keep their own order and are filled up with X ("Fo" gives "FOX"); an
    // empty surname gives "XXX".
    if (s.size() <= 2)
        return (s + QStringLiteral("XXX")).left(3);
    QString consonants, vowels;
    for (const QChar c : s)
        (kVowels.contains(c) ? vowels : consonants) += c;
    return (consonants + vowels).left(3);
}

// Differs from SurnamePart() only when there are four or more consonants.
QString CCodiceFiscale::NamePart(const QString& name) {
    const QString s = Letters(Remove(name.trimmed(), " '"));
    if (s.size() <= 2)
        return (s + QStringLiteral("XXX")).left(3);
    QString consonants, vowels;
    for (const QChar c : s)
        (kVowels.contains(c) ? vowels : consonants) += c;
    // The second consonant is skipped: "Gianfranco" has G N F R N C and gives "GFR". With exactly
    // three, as in "Marco", they are taken in order: "MRC".
    if (consonants.size() > 3)
        return QString(consonants.at(0)) + consonants.at(2) + consonants.at(3);
    return (consonants + vowels).left(3);
}

QString CCodiceFiscale::Genera(QString surname, QString name, int sex, const COleDateTime& birthDate,
                               const QString& townCode) {
    // The status is tested before the day, month and year are read from the date.
    if (birthDate.GetStatus() != COleDateTime::valid)
        return QString();
    return Genera(surname, name, sex, birthDate.GetDay(), birthDate.GetMonth(), birthDate.GetYear(),
                  townCode);
}

QString CCodiceFiscale::Genera(const QString& surname, const QString& name, int sex, int day, int month,
                               int year, const QString& townCode) {
    // The month is tested before GetDayOfMonth() is called with it, and it also has to be 1-12 for
    // the index into kMonths below.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > CDateTimeUtility::GetDayOfMonth(year, month))
        return QString();
    const int codedDay = sex == 1 ? day + 40 : day;
    // Year and day are padded to two digits, since the places are fixed: 2005 gives "05", day 7
    // gives "07" or, for a woman, "47". The town code is taken as given apart from blanks at its
    // ends; the caller must pass a letter and three digits for the result to have 16 characters.
    QString code = SurnamePart(surname) + NamePart(name) +
                   QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')) +
                   QLatin1Char(kMonths[month - 1]) +
                   QStringLiteral("%1").arg(codedDay, 2, 10, QLatin1Char('0')) + townCode.trimmed();
    // Must come before ControlCharacter(), whose tables expect upper-case letters.
    code = code.toUpper();
    return code + ControlCharacter(code);
}
