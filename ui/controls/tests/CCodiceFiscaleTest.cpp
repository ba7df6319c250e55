#include "controls/CCodiceFiscale.h"
#include "controls/CStringEx.h"

#include "platform/COleDateTime.h"

#include <gtest/gtest.h>

namespace {

// Ten digits followed by the check digit that makes them a VAT number (Luhn-like rule).
QString WithCheckDigit(const QString& ten) {
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int d = ten.at(i).digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return ten + QString::number((10 - sum % 10) % 10);
}

// Fifteen characters followed by their control character.
QString WithControl(const QString& fifteen) {
    return fifteen + CCodiceFiscale::ControlCharacter(fifteen);
}

QString ChangeDigit(const QString& code, int i) {
    QString changed = code;
    changed[i] = QChar('0' + (code.at(i).digitValue() + 1) % 10);
    return changed;
}

} // namespace

TEST(CCodiceFiscale, PublishedVatNumbers) {
    for (const char* vat : {"00743110157", "00905811006", "00488410010", "01114601006"}) {
        const QString code = QString::fromLatin1(vat);
        EXPECT_TRUE(CCodiceFiscale::CheckPartitaIVA(code)) << vat;
        // A company's fiscal code is its VAT number.
        EXPECT_TRUE(CCodiceFiscale::CheckCodiceFiscale(code)) << vat;
        for (int i = 0; i < code.size(); ++i)
            EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(ChangeDigit(code, i)))
                << qPrintable(ChangeDigit(code, i));
    }
}

TEST(CCodiceFiscale, VatNumberLayout) {
    // The office code (digits 8-10), each with a fitting check digit.
    for (const char* office : {"001", "050", "100", "120", "121", "888", "999"})
        EXPECT_TRUE(CCodiceFiscale::CheckPartitaIVA(WithCheckDigit(QStringLiteral("1234567") + office)))
            << office;
    for (const char* office : {"000", "101", "119", "122", "887", "998"})
        EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(WithCheckDigit(QStringLiteral("1234567") + office)))
            << office;

    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(WithCheckDigit(QStringLiteral("0000000001"))));
    EXPECT_TRUE(CCodiceFiscale::CheckPartitaIVA(WithCheckDigit(QStringLiteral("0000001001"))));
    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(QStringLiteral("0074311015")));   // 10 digits
    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(QStringLiteral("007431101570"))); // 12 digits
    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(QStringLiteral("0074311015A")));
    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(QStringLiteral("A0743110157")));
    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(QStringLiteral("IT00743110157")));
    EXPECT_FALSE(CCodiceFiscale::CheckPartitaIVA(QString()));
}

TEST(CCodiceFiscale, PublishedFiscalCodes) {
    // Codes published online (men and women, born in Italy and abroad), and the same person's
    // code after the digits were replaced by the homonym letters.
    const char* valid[] = {
        "MRTNTN23M02D969P", "RCCMNL83S18D969H", "MRSMSR81D60Z611H", "CNTCHR83T41D969D",
        "FOXDRA26C24H872Y", "MAILCU91A25F839D", "RSSMRA45C12F205C", "RSSMRA45C12F20RX",
        "RSSMRA45C12F2L5N", "RSSMRA45C12F2LRI", "RSSMRAQRCMNFNLRG", "BNCSFN85T58G702W",
    };
    for (const char* cf : valid) {
        const QString code = QString::fromLatin1(cf);
        EXPECT_TRUE(CCodiceFiscale::CheckCodiceFiscale(code)) << cf;
        // One character changed: the control character no longer fits.
        QString changed = code;
        changed[3] =
            changed.at(3) == QLatin1Char('Z') ? QLatin1Char('Y') : QChar(changed.at(3).unicode() + 1);
        EXPECT_FALSE(CCodiceFiscale::CheckCodiceFiscale(changed)) << qPrintable(changed);
    }
    EXPECT_FALSE(CCodiceFiscale::CheckCodiceFiscale(QStringLiteral("RCCMNL83S18D968H")));
    EXPECT_FALSE(CCodiceFiscale::CheckCodiceFiscale(QStringLiteral("FOXDRA26C24H872A"))); // control character
    EXPECT_FALSE(CCodiceFiscale::CheckCodiceFiscale(QStringLiteral("RCCMNL83S18D969")));  // 15 characters
    EXPECT_FALSE(CCodiceFiscale::CheckCodiceFiscale(QStringLiteral("RCCMNL83S18D969HH")));
    EXPECT_FALSE(CCodiceFiscale::CheckCodiceFiscale(QString()));

    // Case: the letters may be typed in lower case, the control character too.
    EXPECT_TRUE(CCodiceFiscale::CheckCodiceFiscale(QStringLiteral("rccmnl83s18d969H")));
    EXPECT_TRUE(CCodiceFiscale::CheckCodiceFiscale(QStringLiteral("rccmnl83s18d969h")));
}

TEST(CCodiceFiscale, FiscalCodeLayoutAndDate) {
    struct Case {
        const char* first15;
        bool valid;
    };
    const Case cases[] = {
        {"CSTNGL22I10D086", false}, // I is no month letter
        {"CNTCHR83T32D969", false}, // day 32: neither a man's nor a woman's
        {"CNTCHR83T40D969", false}, {"CNTCHR83T00D969", false},
        {"CNTCHR83T72D969", false}, {"CNTCHR83T71D969", true}, // a woman born on the 31st
        {"CNTCHR83D31D969", false},                            // 31 April
        {"CNTCHR83D70D969", true},                             // a woman born on 30 April
        {"CNTCHR01B29D969", false}, // 29 February of a year that is never a leap year
        {"CNTCHR01B69D969", false}, {"CNTCHR04B29D969", true},
        {"CNTCHR00B29D969", true},                             // 2000 was a leap year
        {"CNTCHR04B30D969", false}, {"CNTCHRLQB29D969", true}, // 04 written with homonym letters
        {"CNTCHRLQB29D96A", false},                            // a letter where the town's number has a digit
        {"CNTCH183T01D969", false},                            // a digit among the name letters
        {"CNTCHR83T01DX69", false}, {"CNTCHR83T011969", false}, // the town begins with a letter
        {"CNTCHRW3T01D969", false},                             // W replaces no digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCodiceFiscale::CheckCodiceFiscale(WithControl(QString::fromLatin1(c.first15))), c.valid)
            << c.first15;
}

TEST(CCodiceFiscale, GenerationMatchesPublishedCodes) {
    struct Case {
        const char* surname;
        const char* name;
        int sex; // 1 female
        int day, month, year;
        const char* town;
        const char* code;
    };
    const Case cases[] = {
        {"Rossi", "Mario", 0, 12, 3, 1945, "F205", "RSSMRA45C12F205C"},
        {"Ricci", "Manuel", 0, 18, 11, 1983, "D969", "RCCMNL83S18D969H"},
        {"Moretti", "Antonio", 0, 2, 8, 1923, "D969", "MRTNTN23M02D969P"},
        {"Mai", "Luca", 0, 25, 1, 1991, "F839", "MAILCU91A25F839D"},
        {"Fo", "Dario", 0, 24, 3, 1926, "H872", "FOXDRA26C24H872Y"},     // two-letter surname: X
        {"Conti", "Chiara", 1, 1, 12, 1983, "D969", "CNTCHR83T41D969D"}, // a woman: day + 40
    };
    for (const Case& c : cases) {
        const COleDateTime birth(c.year, c.month, c.day, 0, 0, 0);
        const QString code =
            CCodiceFiscale::Genera(QString::fromLatin1(c.surname), QString::fromLatin1(c.name), c.sex, birth,
                                   QString::fromLatin1(c.town));
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.surname;
        EXPECT_TRUE(CCodiceFiscale::CheckCodiceFiscale(code)) << c.surname;
        // The second builder follows the same convention.
        EXPECT_EQ(CStringEx::GetCodiceFiscale(QString::fromLatin1(c.surname), QString::fromLatin1(c.name),
                                              c.sex, c.day, c.month, c.year, QString::fromLatin1(c.town)),
                  QString::fromLatin1(c.code))
            << c.surname;
    }
}

TEST(CCodiceFiscale, GenerationRules) {
    auto code = [](const char* surname, const char* name, int sex, int d, int m, int y) {
        return CCodiceFiscale::Genera(QString::fromUtf8(surname), QString::fromUtf8(name), sex,
                                      COleDateTime(y, m, d, 0, 0, 0), QStringLiteral("h501"));
    };
    // Names: more than three consonants give the 1st, 3rd and 4th; two letters are padded with X.
    EXPECT_EQ(code("Bianchi", "Gianfranco", 0, 1, 1, 1980).mid(3, 3), QStringLiteral("GFR"));
    EXPECT_EQ(code("Bianchi", "Al", 0, 1, 1, 1980).mid(3, 3), QStringLiteral("ALX"));
    EXPECT_EQ(code("Bianchi", "Ugo", 0, 1, 1, 1980).mid(3, 3), QStringLiteral("GUO"));
    // Surnames: blanks and apostrophes removed; accented letters count as their plain letter.
    EXPECT_EQ(code("D'Angelo", "Ugo", 0, 1, 1, 1980).left(3), QStringLiteral("DNG"));
    EXPECT_EQ(code("De Luca", "Ugo", 0, 1, 1, 1980).left(3), QStringLiteral("DLC"));
    EXPECT_EQ(code("Mosè", "Nicolò", 0, 1, 1, 1980).left(6), QStringLiteral("MSONCL"));
    EXPECT_EQ(code("Li", "Ugo", 0, 1, 1, 1980).left(3), QStringLiteral("LIX"));
    // A woman born on day 5 has 45; the town code is written in upper case.
    const QString woman = code("Bianchi", "Anna", 1, 5, 7, 2001);
    EXPECT_EQ(woman.mid(6, 5), QStringLiteral("01L45"));
    EXPECT_EQ(woman.mid(11, 4), QStringLiteral("H501"));
    EXPECT_TRUE(CCodiceFiscale::CheckCodiceFiscale(woman));
    EXPECT_EQ(code("Bianchi", "Anna", 2, 5, 7, 2001).mid(9, 2), QStringLiteral("05")); // not 1: male

    // No code for a date that does not exist.
    EXPECT_EQ(code("Bianchi", "Anna", 1, 29, 2, 1900), QString());
    EXPECT_EQ(CCodiceFiscale::Genera(QStringLiteral("Bianchi"), QStringLiteral("Anna"), 1, 29, 2, 1900,
                                     QStringLiteral("H501")),
              QString());
    EXPECT_EQ(CCodiceFiscale::Genera(QStringLiteral("Bianchi"), QStringLiteral("Anna"), 1, 31, 4, 1990,
                                     QStringLiteral("H501")),
              QString());
    EXPECT_EQ(code("Bianchi", "Anna", 1, 29, 2, 2000).mid(6, 5), QStringLiteral("00B69"));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(CCodiceFiscale::Genera(QStringLiteral("Bianchi"), QStringLiteral("Anna"), 1, invalid,
                                     QStringLiteral("H501")),
              QString());
}

TEST(CStringEx, TextOperations) {
    EXPECT_EQ(CStringEx("1234567").GetLire(true), QStringLiteral("£ 1.234.567"));
    EXPECT_EQ(CStringEx("1234567").GetLire(false), QStringLiteral("1.234.567"));
    EXPECT_EQ(CStringEx("123456").GetLire(false), QStringLiteral("123.456"));
    EXPECT_EQ(CStringEx("12").GetLire(false), QStringLiteral("12"));
    EXPECT_EQ(CStringEx("").GetLire(true), QString());
    EXPECT_EQ(CStringEx("12,50").GetEuro(2), QStringLiteral("12,50"));
    EXPECT_EQ(CStringEx("25/12/2024").GetOleDateTime(), QStringLiteral("12/25/2024"));
    EXPECT_EQ(CStringEx::GetNomeMese(3), QStringLiteral("Marzo"));
    EXPECT_EQ(CStringEx::GetNomeMese(13), QString());

    CStringEx text("D'Angelo De Luca");
    text.Remove(" '");
    EXPECT_EQ(static_cast<const QString&>(text), QStringLiteral("DAngeloDeLuca"));
    EXPECT_TRUE(CStringEx::IsCharInStr(QLatin1Char('E'), QStringLiteral("AEIOU")));
    EXPECT_FALSE(CStringEx::IsCharInStr(QLatin1Char('B'), QStringLiteral("AEIOU")));

    // The control-character tables of the decree: odd and even positions.
    EXPECT_EQ(CStringEx::CodFisTabB(QLatin1Char('0')), 1);
    EXPECT_EQ(CStringEx::CodFisTabB(QLatin1Char('A')), 1);
    EXPECT_EQ(CStringEx::CodFisTabB(QLatin1Char('Z')), 23);
    EXPECT_EQ(CStringEx::CodFisTabB(QLatin1Char('*')), 0);
    EXPECT_EQ(CStringEx::CodFisTabA(QLatin1Char('7')), 7);
    EXPECT_EQ(CStringEx::CodFisTabA(QLatin1Char('H')), 7);
    EXPECT_EQ(CStringEx::CodFisTabC(25), QLatin1Char('Z'));
}

TEST(CCodiceFiscale, ReasonsNameWhatIsWrong) {
    struct Case {
        bool vat;
        const char* text;
        const char* reason; // a fragment of the reason; empty when the text is valid
    };
    const Case cases[] = {
        {true, "00743110157", ""},
        {true, "0074311015", "deve essere di 11 cifre, ne ha 10"},
        {true, "0074311015A", "il carattere 'A' in posizione 11 non e' una cifra"},
        {true, "00743110158", "la cifra di controllo e' errata (dovrebbe essere 7)"},
        {true, "00000001002", "le prime sette cifre sono tutte zero"},
        {true, "12345671011", "codice dell'ufficio (cifre 8-10, 101)"},
        {false, "RSSMRA45C12F205C", ""},
        {false, "00743110157", ""},
        {false, "00743110158", "la cifra di controllo e' errata"},
        {false, "RSSMRA45C12F205", "deve essere di 16 caratteri o di 11 cifre, ne ha 15"},
        {false, "RSSMR445C12F205C", "il carattere '4' in posizione 6 non e' al suo posto (attesa una lettera)"},
        {false, "RSSMRA4XC12F205C", "il carattere 'X' in posizione 8 non e' al suo posto (attesa una cifra)"},
        {false, "RSSMRA45F12F205C", "la lettera del mese 'F'"},
        {false, "RSSMRA45C32F205C", "il giorno di nascita"},
        {false, "RSSMRA45C12F205D", "il carattere di controllo e' errato (dovrebbe essere C)"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString reason =
            c.vat ? CCodiceFiscale::MotivoPartitaIVA(text) : CCodiceFiscale::MotivoCodiceFiscale(text);
        if (*c.reason == '\0') {
            EXPECT_TRUE(reason.isEmpty()) << c.text << ": " << qPrintable(reason);
        } else {
            EXPECT_TRUE(reason.contains(QString::fromLatin1(c.reason))) << c.text << ": " << qPrintable(reason);
        }
        EXPECT_EQ(reason.isEmpty(), c.vat ? CCodiceFiscale::CheckPartitaIVA(text)
                                          : CCodiceFiscale::CheckCodiceFiscale(text))
            << c.text;
    }
}
