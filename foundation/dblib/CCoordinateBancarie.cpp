/*
 * Builds, splits and checks Italian bank coordinates and the IBANs of the countries in its table.
 * The constructors either compute the IBAN from its parts or cut a given IBAN into them, and
 * neither way reports an error. The static functions do the work: NormalizzaDati brings the parts
 * to a fixed length, CalcolaCIN and CalcolaCheckDigitIBAN derive the control characters, and the
 * Calcola functions join the results. Validation is separate: MotivoIBANNonValido takes the text
 * exactly as given and answers with the first reason against it.
 */
#include "dblib/CCoordinateBancarie.h"

const unsigned CCoordinateBancarie::L_CIN = 1;
const unsigned CCoordinateBancarie::L_ABI = 5;
const unsigned CCoordinateBancarie::L_CAB = 5;
const unsigned CCoordinateBancarie::L_CONTO = 12;
// The sum of the four parts above: 1 + 5 + 5 + 12. SplitIBAN and the normalisation rely on these
// lengths agreeing.
const unsigned CCoordinateBancarie::L_BBAN_ITA = 23;
const unsigned CCoordinateBancarie::L_DESCRIZIONE_BANCA = 200;
const unsigned CCoordinateBancarie::L_DESCRIZIONE_AGENZIA = 252;
const unsigned CCoordinateBancarie::L_BBAN_MAX = 30;
const unsigned CCoordinateBancarie::L_IBAN_PAESE = 2;
const unsigned CCoordinateBancarie::L_IBAN_CHECKDIGIT = 2;
// Country, check digits and Italian BBAN: 2 + 2 + 23.
const unsigned CCoordinateBancarie::L_IBAN_ITA = 27;
const unsigned CCoordinateBancarie::L_IBAN_MIN = 15;
const unsigned CCoordinateBancarie::L_IBAN_MAX = 34;
const QString CCoordinateBancarie::NUMERI = QStringLiteral("0123456789");
const QString CCoordinateBancarie::LETTERE = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

namespace {

const QString kItalia = QStringLiteral("IT");

// Values of the characters in odd places for the Italian CIN, by index (0-9, A-Z as 0-25).
const int kCinOdd[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                         20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// Restricted to ASCII, unlike QChar::isDigit, because callers subtract '0' from the character to
// get its value.
bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsAsciiUpper(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// The BBAN of each country of the IBAN registry (ISO 13616): groups of a length and a kind,
// n digits, a upper-case letters, c digits or upper-case letters.
struct RegistryEntry {
    const char* country;
    const char* bban;
};
// An entry must be pairs of a count and one kind letter, since the two functions below step over a
// letter after every count without looking for the end. The groups of IT are the CIN, ABI, CAB and
// account.
const RegistryEntry kRegistry[] = {
    {"AD", "4n4n12c"},      {"AE", "3n16n"},       {"AL", "8n16c"},       {"AT", "5n11n"},
    {"AZ", "4a20c"},        {"BA", "3n3n8n2n"},    {"BE", "3n7n2n"},      {"BG", "4a4n2n8c"},
    {"BH", "4a14c"},        {"BI", "5n5n11n2n"},   {"BR", "8n5n10n1a1c"}, {"BY", "4c4n16c"},
    {"CH", "5n12c"},        {"CR", "4n14n"},       {"CY", "3n5n16c"},     {"CZ", "4n6n10n"},
    {"DE", "8n10n"},        {"DJ", "5n5n11n2n"},   {"DK", "4n9n1n"},      {"DO", "4c20n"},
    {"EE", "2n2n11n1n"},    {"EG", "4n4n17n"},     {"ES", "4n4n1n1n10n"}, {"FI", "3n11n"},
    {"FK", "2a12n"},        {"FO", "4n9n1n"},      {"FR", "5n5n11c2n"},   {"GB", "4a6n8n"},
    {"GE", "2a16n"},        {"GI", "4a15c"},       {"GL", "4n9n1n"},      {"GR", "3n4n16c"},
    {"GT", "4c20c"},        {"HR", "7n10n"},       {"HU", "3n4n1n15n1n"}, {"IE", "4a6n8n"},
    {"IL", "3n3n13n"},      {"IQ", "4a3n12n"},     {"IS", "4n2n6n10n"},   {"IT", "1a5n5n12c"},
    {"JO", "4a4n18c"},      {"KW", "4a22c"},       {"KZ", "3n13c"},       {"LB", "4n20c"},
    {"LC", "4a24c"},        {"LI", "5n12c"},       {"LT", "5n11n"},       {"LU", "3n13c"},
    {"LV", "4a13c"},        {"LY", "3n3n15n"},     {"MC", "5n5n11c2n"},   {"MD", "2c18c"},
    {"ME", "3n13n2n"},      {"MK", "3n10c2n"},     {"MN", "4n12n"},       {"MR", "5n5n11n2n"},
    {"MT", "4a5n18c"},      {"MU", "4a2n2n12n3n3a"}, {"NI", "4a20n"},     {"NL", "4a10n"},
    {"NO", "4n6n1n"},       {"OM", "3n16c"},       {"PK", "4a16c"},       {"PL", "8n16n"},
    {"PS", "4a21c"},        {"PT", "4n4n11n2n"},   {"QA", "4a21c"},       {"RO", "4a16c"},
    {"RS", "3n13n2n"},      {"RU", "9n5n15c"},     {"SA", "2n18c"},       {"SC", "4a2n2n16n3a"},
    {"SD", "2n12n"},        {"SE", "3n16n1n"},     {"SI", "5n8n2n"},      {"SK", "4n6n10n"},
    {"SM", "1a5n5n12c"},    {"SO", "4n3n12n"},     {"ST", "4n4n11n2n"},   {"SV", "4a20n"},
    {"TL", "3n14n2n"},      {"TN", "2n3n13n2n"},   {"TR", "5n1n16c"},     {"UA", "6n19c"},
    {"VA", "3n15n"},        {"VG", "4a16n"},       {"XK", "4n10n2n"},     {"YE", "4a4n18c"},
};

// The registered layout of a country's BBAN; null when the country is not in the registry.
const char* RegistryLayout(const QString& country) {
    // The comparison is exact, so a country in lower case is not found.
    for (const RegistryEntry& e : kRegistry)
        if (country == QLatin1String(e.country))
            return e.bban;
    return nullptr;
}

// The length of a BBAN of the layout.
int LayoutLength(const char* layout) {
    // For "1a5n5n12c" the counts add up to 1 + 5 + 5 + 12 = 23.
    int length = 0;
    for (const char* p = layout; *p;) {
        int count = 0;
        while (*p >= '0' && *p <= '9')
            count = count * 10 + (*p++ - '0');
        ++p;
        length += count;
    }
    return length;
}

// The index of the BBAN's first character the layout does not allow there; -1 when none
// (the length is checked apart).
qsizetype FirstBadCharacter(const char* layout, const QString& bban) {
    qsizetype at = 0;
    for (const char* p = layout; *p;) {
        int count = 0;
        while (*p >= '0' && *p <= '9')
            count = count * 10 + (*p++ - '0');
        const char kind = *p++;
        // The bound on the text's size lets a BBAN shorter than the layout end without a fault
        // being found.
        for (int i = 0; i < count && at < bban.size(); ++i, ++at) {
            const QChar c = bban.at(at);
            const bool ok = kind == 'n' ? IsAsciiDigit(c) : kind == 'a' ? IsAsciiUpper(c)
                                                                          : IsAsciiDigit(c) || IsAsciiUpper(c);
            if (!ok)
                return at;
        }
    }
    return -1;
}

} // namespace

CCoordinateBancarie::CCoordinateBancarie() : m_strPaese(kItalia) {}

CCoordinateBancarie::CCoordinateBancarie(const QString& cin, const QString& abi, const QString& cab,
                                         const QString& conto)
    : m_strCIN(cin), m_strABI(abi), m_strCAB(cab), m_strContoCorrente(conto) {
    // With a CIN that does not match, the parts stay as given and no IBAN is built. The computed
    // letter is upper case, so a lower-case CIN does not match either.
    if (CalcolaCIN(abi, cab, conto) != cin)
        return;
    // The IBAN is made of the normalised parts, so that it has the Italian length.
    m_strBBAN = Calcola_BBANIta(abi, cab, conto);
    m_strPaese = kItalia;
    m_strCheckDigitIBAN = CalcolaCheckDigitIBAN(m_strBBAN, m_strPaese);
    m_strIBAN = m_strPaese + m_strCheckDigitIBAN + m_strBBAN;
}

// Without a CIN to compare there is nothing to refuse: it is computed and the IBAN is built in any
// case.
CCoordinateBancarie::CCoordinateBancarie(const QString& abi, const QString& cab, const QString& conto)
    : m_strABI(abi), m_strCAB(cab), m_strContoCorrente(conto) {
    m_strCIN = CalcolaCIN(abi, cab, conto);
    m_strBBAN = Calcola_BBANIta(abi, cab, conto);
    m_strPaese = kItalia;
    m_strCheckDigitIBAN = CalcolaCheckDigitIBAN(m_strBBAN, m_strPaese);
    m_strIBAN = m_strPaese + m_strCheckDigitIBAN + m_strBBAN;
}

// The IBAN is built first and then read back, so that the separate fields hold the normalised text
// and not the arguments.
CCoordinateBancarie::CCoordinateBancarie(const QString& bban, const QString& paese) {
    m_strIBAN = Calcola_IBAN(bban, paese);
    SplitIBAN();
}

CCoordinateBancarie::CCoordinateBancarie(const QString& iban) : m_strIBAN(iban) {
    SplitIBAN();
}

CCoordinateBancarie::~CCoordinateBancarie() = default;

// Needs m_strIBAN to be set. It cuts by position and checks nothing; the four Italian fields are
// filled only for country IT with a BBAN of 23 characters and are otherwise left as they were.
void CCoordinateBancarie::SplitIBAN() {
    m_strPaese = GetPaese(m_strIBAN);
    m_strCheckDigitIBAN = GetCheckDigitIBAN(m_strIBAN);
    m_strBBAN = GetBBAN(m_strIBAN);
    if (m_strPaese == kItalia && m_strBBAN.size() == static_cast<int>(L_BBAN_ITA)) {
        m_strCIN = m_strBBAN.left(L_CIN);
        m_strABI = m_strBBAN.mid(L_CIN, L_ABI);
        m_strCAB = m_strBBAN.mid(L_CIN + L_ABI, L_CAB);
        m_strContoCorrente = m_strBBAN.right(L_CONTO);
    }
}

// The country returns to IT, as after default construction, and not to an empty text.
void CCoordinateBancarie::Reset() {
    *this = CCoordinateBancarie();
}

// This and the next three cut by position: country 2, check digits 2, then the BBAN, whose first
// character is the CIN in Italy. A text that is too short gives a shorter or empty part.
QString CCoordinateBancarie::GetCIN(const QString& bban) {
    return bban.left(1);
}

QString CCoordinateBancarie::GetPaese(const QString& iban) {
    return iban.left(2);
}

QString CCoordinateBancarie::GetCheckDigitIBAN(const QString& iban) {
    return iban.mid(2, 2);
}

QString CCoordinateBancarie::GetBBAN(const QString& iban) {
    return iban.mid(4);
}

QString CCoordinateBancarie::NormalizzaABI() const {
    return NormalizzaDati(m_strABI, L_ABI, NUMERI, true);
}

QString CCoordinateBancarie::NormalizzaCAB() const {
    return NormalizzaDati(m_strCAB, L_CAB, NUMERI, true);
}

QString CCoordinateBancarie::NormalizzaContoCorrente() const {
    return NormalizzaDati(m_strContoCorrente, L_CONTO, NUMERI + LETTERE, true);
}

// Brings a field to its fixed length, keeping the permitted characters. With digits allowed and
// length 5, "12-34" becomes "01234".
QString CCoordinateBancarie::NormalizzaDati(const QString& text, int length, const QString& allowed,
                                            bool pad) {
    QString work = text.trimmed().toUpper();
    if (!allowed.isEmpty()) {
        // Keep the runs of allowed characters; a text that begins outside the set loses
        // its first run as well.
        QString kept;
        // "X12-34" loses its first run "12" and gives "00034"; "X1234" has no second run and gives
        // an empty text.
        bool dropRun = !work.isEmpty() && !allowed.contains(work.at(0));
        bool inRun = false;
        for (const QChar c : std::as_const(work)) {
            if (allowed.contains(c)) {
                inRun = true;
                if (!dropRun)
                    kept += c;
            } else {
                if (inRun)
                    dropRun = false;
                inRun = false;
            }
        }
        work = kept;
    }
    // A text that is too long keeps its right end: "1234567" cut to 5 is "34567". An empty one is
    // not padded, so a missing part stays recognisable instead of turning into zeros.
    if (work.size() > length)
        work = work.right(length);
    else if (!work.isEmpty() && pad)
        work = QString(length - work.size(), QLatin1Char('0')) + work;
    return work;
}

QString CCoordinateBancarie::CalcolaCIN(const QString& abi, const QString& cab, const QString& conto) {
    QString account = conto;
    // An account that already has 12 characters is not filtered, so a symbol inside it leads to
    // "?" below instead of being dropped.
    if (account.size() != static_cast<int>(L_CONTO))
        account = NormalizzaDati(conto, L_CONTO, NUMERI + LETTERE, true);
    const QString joined =
        (NormalizzaDati(abi, L_ABI, NUMERI, true) + NormalizzaDati(cab, L_CAB, NUMERI, true) + account)
            .toUpper();
    // Digits and letters share the indices: '0' and 'A' both count as 0. With ABI, CAB and account
    // all zeros, the 11 odd places add 1 each and the even ones 0, so the sum is 11 and the CIN is
    // 'L'.
    int sum = 0;
    for (int i = 0; i < joined.size(); ++i) {
        const QChar c = joined.at(i);
        int index;
        if (IsAsciiDigit(c))
            index = c.unicode() - '0';
        else if (IsAsciiUpper(c))
            index = c.unicode() - 'A';
        else
            return QStringLiteral("?");
        // Places count from 1: even indices are the odd places.
        sum += (i % 2 == 0) ? kCinOdd[index] : index;
    }
    return QString(QChar('A' + sum % 26));
}

// The parts are normalised before the CIN is computed, so that the letter covers exactly the
// characters that follow it.
QString CCoordinateBancarie::Calcola_BBANIta(const QString& abi, const QString& cab, const QString& conto) {
    const QString nAbi = NormalizzaDati(abi, L_ABI, NUMERI, true);
    const QString nCab = NormalizzaDati(cab, L_CAB, NUMERI, true);
    const QString nConto = NormalizzaDati(conto, L_CONTO, NUMERI + LETTERE, true);
    return CalcolaCIN(nAbi, nCab, nConto) + nAbi + nCab + nConto;
}

// The stored CIN is not used; the letter is computed again from the other parts.
QString CCoordinateBancarie::Calcola_BBANIta() const {
    return Calcola_BBANIta(m_strABI, m_strCAB, m_strContoCorrente);
}

// Letters become two digits, A as 10 up to Z as 35, so "IT" gives "1829". One other character
// turns the whole answer into "?", which CalcolaCheckDigitIBAN detects.
QString CCoordinateBancarie::AlfaToNumber(const QString& text) {
    const QString work = text.trimmed().toUpper();
    QString out;
    for (const QChar c : work) {
        if (IsAsciiDigit(c))
            out += c;
        else if (IsAsciiUpper(c))
            out += QString::number(c.unicode() - 'A' + 10);
        else
            return QStringLiteral("?");
    }
    return out;
}

QString CCoordinateBancarie::CalcolaCheckDigitIBAN(const QString& bban, const QString& paese) {
    if (bban.isEmpty() || paese.size() != 2)
        return QString();
    // The country and two zeros in place of the check digits go behind the BBAN, the order in
    // which the IBAN remainder is defined.
    const QString number = AlfaToNumber(bban + paese.toUpper() + QStringLiteral("00"));
    unsigned remainder = 0;
    for (const QChar c : number) {
        if (!IsAsciiDigit(c))
            return QStringLiteral("??");
        // Reducing at each digit keeps the value small, since the whole number would not fit an
        // integer type. BBAN "1" with IT gives 1182900, remainder 82, and so check digits 98 - 82
        // = "16".
        remainder = (remainder * 10 + (c.unicode() - '0')) % 97;
    }
    return QStringLiteral("%1").arg(98 - remainder, 2, 10, QLatin1Char('0'));
}

QString CCoordinateBancarie::Calcola_IBAN(const QString& bban, const QString& paese) {
    QString work;
    // An Italian BBAN has one known length, so it can be padded or cut to 23. For other countries
    // separators are removed and the length is left alone. An empty BBAN yields the country code
    // by itself, since there are no check digits for it.
    if (paese == kItalia) {
        work = NormalizzaDati(bban, L_BBAN_ITA, NUMERI + LETTERE, true);
    } else {
        for (const QChar c : bban.trimmed().toUpper())
            if (IsAsciiDigit(c) || IsAsciiUpper(c))
                work += c;
    }
    return paese + CalcolaCheckDigitIBAN(work, paese) + work;
}

// Works from the stored BBAN and country, whereas Calcola_IBANIta rebuilds the BBAN from ABI, CAB
// and account.
QString CCoordinateBancarie::Calcola_IBAN() const {
    return Calcola_IBAN(m_strBBAN, m_strPaese);
}

QString CCoordinateBancarie::Calcola_IBANIta() const {
    return Calcola_IBAN(Calcola_BBANIta(m_strABI, m_strCAB, m_strContoCorrente), kItalia);
}

bool CCoordinateBancarie::IsValidIBAN(const QString& iban) {
    return MotivoIBANNonValido(iban).isEmpty();
}

// The tests go from the form of the text to its arithmetic, and later ones rely on earlier ones.
// Nothing is normalised: blanks or lower-case letters are reported as errors. An empty answer
// means valid.
QString CCoordinateBancarie::MotivoIBANNonValido(const QString& iban) {
    const int n = int(iban.size());
    // The bounds let a short text pass this far, so that a wrong character is reported before the
    // wrong length.
    for (int i = 0; i < qMin(n, 2); ++i)
        if (!IsAsciiUpper(iban.at(i)))
            return QStringLiteral("il carattere \"%1\" in posizione %2 non è ammesso (il paese si scrive con due lettere)")
                .arg(iban.at(i))
                .arg(i + 1);
    for (int i = 2; i < qMin(n, 4); ++i)
        if (!IsAsciiDigit(iban.at(i)))
            return QStringLiteral("il carattere \"%1\" in posizione %2 non è ammesso (le cifre di controllo sono numeri)")
                .arg(iban.at(i))
                .arg(i + 1);
    // A text of fewer than two characters cannot match a country, so it ends up here and is
    // reported as too short.
    const QString paese = GetPaese(iban);
    const char* layout = RegistryLayout(paese);
    if (!layout)
        return n < 2 ? QStringLiteral("è troppo corto (%1 caratteri)").arg(n)
                     : QStringLiteral("il paese \"%1\" non usa l'IBAN").arg(paese);
    const int expected = int(L_IBAN_PAESE + L_IBAN_CHECKDIGIT) + LayoutLength(layout);
    // Must come before the character test, which does not notice a wrong length.
    if (n != expected)
        return QStringLiteral("la lunghezza è di %1 caratteri, un IBAN del paese %2 ne ha %3").arg(n).arg(paese).arg(expected);
    const QString bban = GetBBAN(iban);
    const qsizetype bad = FirstBadCharacter(layout, bban);
    // The index counts from 0 within the BBAN, the message from 1 within the IBAN: index 0 is
    // position 5.
    if (bad >= 0)
        return QStringLiteral("il carattere \"%1\" in posizione %2 non è ammesso").arg(bban.at(bad)).arg(bad + 5);
    const QString check = CalcolaCheckDigitIBAN(bban, paese);
    // Comparing the digits is stricter than testing for remainder 1 modulo 97. Computed digits lie
    // between 02 and 98, so "00" is refused where "97" is expected, although both leave the same
    // remainder.
    if (check != GetCheckDigitIBAN(iban))
        return QStringLiteral("le cifre di controllo \"%1\" sono errate (attese \"%2\")").arg(GetCheckDigitIBAN(iban), check);
    // The layout test has already fixed 23 characters of the right kinds, so the three slices have
    // their full length and CalcolaCIN cannot answer "?".
    if (paese == kItalia) {
        // The Italian CIN must be the one of ABI, CAB and account, as Italian banks demand.
        const QString cin = CalcolaCIN(bban.mid(L_CIN, L_ABI), bban.mid(L_CIN + L_ABI, L_CAB), bban.right(L_CONTO));
        if (cin != bban.left(1))
            return QStringLiteral("il CIN \"%1\" è errato (atteso \"%2\")").arg(bban.left(1), cin);
    }
    return QString();
}
