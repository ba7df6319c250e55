#include "dblib/CCoordinateBancarie.h"

#include <gtest/gtest.h>

TEST(CCoordinateBancarie, ItalianCoordinatesGiveTheRegistryIban) {
    // The IBAN registry's sample for Italy: ABI 05428, CAB 11101, account 000000123456.
    const CCoordinateBancarie c(QStringLiteral("5428"), QStringLiteral("11101"), QStringLiteral("123456"));
    EXPECT_EQ(c.NormalizzaABI(), QStringLiteral("05428"));
    EXPECT_EQ(c.NormalizzaCAB(), QStringLiteral("11101"));
    EXPECT_EQ(c.NormalizzaContoCorrente(), QStringLiteral("000000123456"));
    EXPECT_EQ(c.GetCIN(), QStringLiteral("X"));
    EXPECT_EQ(c.GetBBAN(), QStringLiteral("X0542811101000000123456"));
    EXPECT_EQ(c.GetPaese(), QStringLiteral("IT"));
    EXPECT_EQ(c.GetCheckDigitIBAN(), QStringLiteral("60"));
    EXPECT_EQ(c.GetIBAN(), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(c.Calcola_IBANIta(), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(CCoordinateBancarie::Calcola_BBANIta("05428", "11101", "000000123456"),
              QStringLiteral("X0542811101000000123456"));
    // San Marino uses the same BBAN with CIN: its registry sample SM86U0322509800000000270100.
    EXPECT_EQ(CCoordinateBancarie::Calcola_BBANIta("03225", "09800", "270100"),
              QStringLiteral("U0322509800000000270100"));
    EXPECT_EQ(CCoordinateBancarie::Calcola_IBAN("U0322509800000000270100", "SM"),
              QStringLiteral("SM86U0322509800000000270100"));
}

TEST(CCoordinateBancarie, IbanCheck) {
    struct Case {
        const char* iban;
        bool valid;
    };
    const Case cases[] = {
        // Samples of the IBAN registry (ISO 13616).
        {"IT60X0542811101000000123456", true},
        {"SM86U0322509800000000270100", true},
        {"GB29NWBK60161331926819", true},
        {"DE89370400440532013000", true},
        {"FR1420041010050500013M02606", true},
        {"NL91ABNA0417164300", true},
        {"BE68539007547034", true},
        // The same with one character changed.
        {"IT61X0542811101000000123456", false},
        {"IT60X0542811101000000123457", false},
        {"IT60X0542811101000000123465", false}, // two digits swapped
        {"GB29NWBK60161331926818", false},
        {"DE89370400440532013001", false},
        {"FR1420041010050500013M02607", false},
        // Valid ISO check digits but a wrong Italian CIN: a widespread example that names no account.
        {"IT40S0542811101000000123456", false},
        // Italian length is 27; any IBAN 15 to 34.
        {"IT60X054281110100000012345", false},
        {"IT60X05428111010000001234567", false},
        {"NO9386011117947", true},                      // 15 characters
        {"NO938601111794", false},                      // 14 characters
        {"LC55HEMM000100010012001200023015", true},     // 32 characters
        {"XX00123456789012345678901234567890", false},  // 34, wrong check digits
        {"XX000123456789012345678901234567890", false}, // 35 characters
        // More registry samples: every country has its own length and layout.
        {"CH9300762011623852957", true},
        {"ES9121000418450200051332", true},
        {"AT611904300234573201", true},
        {"PL61109010140000071219812874", true},
        {"BR1800360305000010009795493C1", true},
        {"MU17BOMM0101101030300200000MUR", true},
        {"MT84MALT011000012345MTLCAST001S", true},
        // Check digits that work on texts the registry refuses: no country, a letter where the
        // German BBAN has digits, a country that is not registered, a registered country with
        // the length of another.
        {"1E59463268091452498200", false},
        {"DE911399538570349C0233", false},
        {"US64SVBKUS6S3300958879", false},
        {"GB04WEST123456987654", false},
        {"NL02ABNA0123456789", true},
        {"NL16ABNA01234567890", false},
        // No normalisation: blanks and lower case letters of the printed form are refused.
        {"IT60 X054 2811 1010 0000 0123 456", false},
        {"", false},
        // Characters that are neither digits nor letters never pass, whatever the check digits say.
        {"GB??NWBK6016133192681/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCoordinateBancarie::IsValidIBAN(QString::fromLatin1(c.iban)), c.valid) << c.iban;
}

TEST(CCoordinateBancarie, Normalisation) {
    struct Case {
        const char* abi;
        const char* conto;
        const char* normAbi;
        const char* normConto;
    };
    const Case cases[] = {
        {"05 428-", "12/34", "05428", "000000001234"},
        {"105428", "/12/34", "05428", "000000000034"}, // six digits keep the last five
        {"  5428  ", "ab12cd", "05428", "000000AB12CD"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        CCoordinateBancarie b;
        b.SetABI(QString::fromLatin1(c.abi));
        b.SetContoCorrente(QString::fromLatin1(c.conto));
        EXPECT_EQ(b.NormalizzaABI(), QString::fromLatin1(c.normAbi)) << c.abi;
        EXPECT_EQ(b.NormalizzaContoCorrente(), QString::fromLatin1(c.normConto)) << c.conto;
    }
}

TEST(CCoordinateBancarie, ConstructorsAndParts) {
    // Four parts: a matching CIN gives BBAN and IBAN, made of the normalised parts.
    const CCoordinateBancarie four(QStringLiteral("X"), QStringLiteral("5428"), QStringLiteral("11101"),
                                   QStringLiteral("123456"));
    EXPECT_EQ(four.GetABI(), QStringLiteral("5428")); // stored as given
    EXPECT_EQ(four.GetIBAN(), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_TRUE(CCoordinateBancarie::IsValidIBAN(four.GetIBAN()));

    // A CIN in lower case does not match, nor does a wrong one: no BBAN, no IBAN.
    for (const char* cin : {"x", "Y"}) {
        const CCoordinateBancarie bad(QString::fromLatin1(cin), QStringLiteral("05428"),
                                      QStringLiteral("11101"), QStringLiteral("000000123456"));
        EXPECT_EQ(bad.GetBBAN(), QString()) << cin;
        EXPECT_EQ(bad.GetIBAN(), QString()) << cin;
        EXPECT_EQ(bad.GetCheckDigitIBAN(), QString()) << cin;
    }

    // From a BBAN and a country, and from an Italian IBAN: the parts are cut from it.
    const CCoordinateBancarie fromBban(QStringLiteral("x0542811101000000123456"), QStringLiteral("IT"));
    EXPECT_EQ(fromBban.GetIBAN(), QStringLiteral("IT60X0542811101000000123456"));
    const CCoordinateBancarie fromIban(QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(fromIban.GetCIN(), QStringLiteral("X"));
    EXPECT_EQ(fromIban.GetABI(), QStringLiteral("05428"));
    EXPECT_EQ(fromIban.GetCAB(), QStringLiteral("11101"));
    EXPECT_EQ(fromIban.GetContoCorrente(), QStringLiteral("000000123456"));
    EXPECT_EQ(fromIban.GetCheckDigitIBAN(), QStringLiteral("60"));

    // A foreign IBAN fills country, check digits and BBAN only.
    CCoordinateBancarie foreign(QStringLiteral("GB29NWBK60161331926819"));
    EXPECT_EQ(foreign.GetPaese(), QStringLiteral("GB"));
    EXPECT_EQ(foreign.GetCheckDigitIBAN(), QStringLiteral("29"));
    EXPECT_EQ(foreign.GetBBAN(), QStringLiteral("NWBK60161331926819"));
    EXPECT_EQ(foreign.GetCIN(), QString());
    EXPECT_EQ(foreign.GetABI(), QString());
    EXPECT_EQ(foreign.GetContoCorrente(), QString());
    EXPECT_EQ(CCoordinateBancarie::Calcola_IBAN(" nwbk-6016 1331 9268 19 ", "GB"),
              QStringLiteral("GB29NWBK60161331926819"));

    // Reset gives the default object back; Ref reaches the member itself.
    foreign.RefDescrizioneBanca() = QStringLiteral("Banca");
    EXPECT_EQ(foreign.GetDescrizioneBanca(), QStringLiteral("Banca"));
    foreign.Reset();
    EXPECT_EQ(foreign.GetPaese(), QStringLiteral("IT"));
    EXPECT_EQ(foreign.GetIBAN(), QString());
    EXPECT_EQ(foreign.GetDescrizioneBanca(), QString());

    // The static parts of a text.
    EXPECT_EQ(CCoordinateBancarie::GetCIN(QStringLiteral("X0542811101000000123456")), QStringLiteral("X"));
    EXPECT_EQ(CCoordinateBancarie::GetPaese(QStringLiteral("IT60X")), QStringLiteral("IT"));
    EXPECT_EQ(CCoordinateBancarie::GetCheckDigitIBAN(QStringLiteral("IT60X")), QStringLiteral("60"));
    EXPECT_EQ(CCoordinateBancarie::GetBBAN(QStringLiteral("IT60X")), QStringLiteral("X"));
}

TEST(CCoordinateBancarie, InvalidCharactersNeverThrow) {
    // An account with a character outside the set, 12 long, makes the CIN "?" and so no IBAN.
    const CCoordinateBancarie c(QStringLiteral("X"), QStringLiteral("05428"), QStringLiteral("11101"),
                                QStringLiteral("00000012345%"));
    EXPECT_EQ(c.GetIBAN(), QString());
    // Empty BBAN or a country that is not two letters: no check digits.
    EXPECT_EQ(CCoordinateBancarie::Calcola_IBAN("", "GB"), QStringLiteral("GB"));
    EXPECT_EQ(CCoordinateBancarie::Calcola_IBAN("NWBK60161331926819", "GBR"),
              QStringLiteral("GBRNWBK60161331926819"));
}

// The reason names the first fault: country, length for the country, a character, the check
// digits, the Italian CIN; a valid IBAN has none.
TEST(CCoordinateBancarie, TheReasonOfARefusedIban) {
    const struct {
        const char* iban;
        const char* reason;
    } cases[] = {
        {"IT60X0542811101000000123456", ""},
        {"IT60X054281110100000012345", "la lunghezza è di 26 caratteri, un IBAN del paese IT ne ha 27"},
        {"DE89370400440532013000X", "la lunghezza è di 23 caratteri, un IBAN del paese DE ne ha 22"},
        {"IT60X05428111010000001234*6", "il carattere \"*\" in posizione 26 non è ammesso"},
        {"IT60x0542811101000000123456", "il carattere \"x\" in posizione 5 non è ammesso"},
        {"it60X0542811101000000123456", "il carattere \"i\" in posizione 1 non è ammesso (il paese si scrive con due lettere)"},
        {"IT6AX0542811101000000123456", "il carattere \"A\" in posizione 4 non è ammesso (le cifre di controllo sono numeri)"},
        {"IT61X0542811101000000123456", "le cifre di controllo \"61\" sono errate (attese \"60\")"},
        {"ZZ60X0542811101000000123456", "il paese \"ZZ\" non usa l'IBAN"},
    };
    for (const auto& c : cases) {
        const QString iban = QString::fromLatin1(c.iban);
        EXPECT_EQ(CCoordinateBancarie::MotivoIBANNonValido(iban), QString::fromUtf8(c.reason)) << c.iban;
        EXPECT_EQ(CCoordinateBancarie::IsValidIBAN(iban), !*c.reason) << c.iban;
    }
    // A wrong CIN with check digits computed over it.
    const QString wrongCin = CCoordinateBancarie::Calcola_IBAN("A0542811101000000123456", "IT");
    EXPECT_EQ(CCoordinateBancarie::MotivoIBANNonValido(wrongCin), QStringLiteral("il CIN \"A\" è errato (atteso \"X\")"));
}
