// The Varnel customer import on a worker thread: partners matched by their keys (an empty
// key matches nobody), zones, sites, terms and web users; a refused row or a stop answered
// No leaves nothing.
#include "VarnelFixture.h"
#include "exchange/importers/CDorvoImportVarnelAzienda.h"

namespace varnel_partners_test {

// A line of "clienti.txt": eleven fields laid end to end, 181 characters in all. By default a
// customer lives in Lecco, has discount set A, payment 01 and agent "00", which stands for no
// agent.
struct Cliente {
    QString codice, nome, via = "Via Roma 1", localita = "Lecco", cap = "23900", provincia = "LC", piva, cf,
                          sconto = "A", agente = "00", pagamento = "01";
    QString line() const {
        QString l;
        // Pads or cuts each value to its width, so the calls below must stay in the order of the
        // record.
        auto put = [&](int width, const QString& v) { l += v.leftJustified(width, u' ', true); };
        put(6, codice), put(80, nome), put(30, via), put(25, localita), put(5, cap), put(2, provincia);
        put(11, piva), put(16, cf), put(2, sconto), put(2, agente), put(2, pagamento);
        return l;
    }
};

// Takes the code, the name and the two keys used for matching; a test then changes any other field
// it needs on the result.
Cliente cliente(const QString& codice, const QString& nome, const QString& piva, const QString& cf) {
    Cliente c;
    c.codice = codice, c.nome = nome, c.piva = piva, c.cf = cf;
    return c;
}

// Starts every test with partners, collaborators and a web user that the customer file can match
// or collide with, and with valid discount and payment files.
class VarnelPartners : public VarnelFixture {
protected:
    void SetUp() override {
        VarnelFixture::SetUp();
        // 901 can be found only by VAT number and 902 only by tax code, while 903 has both keys
        // empty and must never match. The note on 901 shows that columns the file doesn't supply
        // are kept.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, NOTE) VALUES "
            "(901, 'Vecchio nome', '11111111111', '', 'nota tenuta')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) VALUES "
            "(902, 'Bianchi', '', 'BNCGNN60B02F205Y')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) VALUES (903, 'Estraneo', "
            "'', '')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME) VALUES (7, 'Agente')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME) VALUES (8, 'Collega')");
        // The web user name 000013 already belongs to a collaborator, so customer code 13 will
        // collide with it.
        sql("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, ID_REFERENCE, STATUS) VALUES "
            "(GEN_ID(GEN_CC_USER_ID, 1), '000013', 'hash-collega', 'COL', 8, 'A')");
        // Blank lines around the only discount row must do no harm. The values after the code are
        // two discounts and a commission.
        file("sconti.txt", {"", "A 10,0 5,0  2,0", "   "});
        // "01X" has no space between code and description, and "03" has no description at all: the
        // first is accepted, the second logged and ignored.
        file("pagam.txt", {"01X", "02 Rimessa diretta 30 gg", "03"});
    }
    QString partner(const QString& where, const QString& columns) {
        return rows(QStringLiteral("SELECT %1 FROM AZIENDA WHERE %2").arg(columns, where)).join(u';');
    }
};

TEST_F(VarnelPartners, MatchesByEitherKeyAndAnEmptyKeyMatchesNobody) {
    Cliente byVat = cliente("12    ", "Rossi Spa", "11111111111", "");
    // The tax code is in lower case while partner 902 has it in capitals: the match ignores case,
    // and the file's spelling is then stored.
    Cliente byCode = cliente("AB    ", "Bianchi Srl", "", "bncgnn60b02f205y");
    // "07" is collaborator 7, whereas the 55 of the next customer is nobody.
    byCode.agente = "07";
    Cliente fresh = cliente("13    ", "Nuova Srl", "22222222222", "");
    fresh.agente = "55";
    Cliente noProvince = cliente("000014", "Lontana", "", "LNTLNT80A01H501Z");
    // The province is unknown, so the partner is made without zone or site but still gets its
    // terms and web user.
    noProvince.provincia = "XX", noProvince.localita = "Altrove", noProvince.cap = "99999";
    // A good VAT number doesn't save a row without a name; the next one has a name but no key to
    // be found by.
    Cliente discarded = cliente("15    ", "", "33333333333", "");
    Cliente noKeys = cliente("16    ", "Senza chiavi", "", "");
    file("clienti.txt",
         {byVat.line(), byCode.line(), fresh.line(), noProvince.line(), discarded.line(), noKeys.line()});
    CDorvoImportVarnelAzienda first;
    ASSERT_TRUE(run(first)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged("Importazione clienti terminata con successo."));
    // The line still shows the old name because it is that of the partner found, not of the file's
    // row.
    EXPECT_TRUE(logged(" - Cliente trovato. Aggiornamento dati cliente 901 - Vecchio nome..."));
    EXPECT_TRUE(logged(" - Dati non coerenti: la ragione sociale è vuota - cliente scartato"));
    EXPECT_TRUE(logged(" - Dati non coerenti: partita iva e codice fiscale vuoti - cliente scartato"));
    EXPECT_TRUE(logged("Linea 3 ignorata: 03"));

    // Found by VAT number: name, keys, relation, payment and code; the rest kept.
    EXPECT_EQ(
        partner("ID = 901", "RAGIONESOCIALE, PARTITAIVA, F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO, INFO1, NOTE"),
        "Rossi Spa|11111111111|1|1|12|nota tenuta");
    EXPECT_EQ(partner("ID = 902", "RAGIONESOCIALE, CODICEFISCALE"), "Bianchi Srl|bncgnn60b02f205y");
    // The stranger with both keys empty is not touched; the new partner is new.
    EXPECT_EQ(partner("ID = 903", "RAGIONESOCIALE, INFO1"), "Estraneo|-");
    // The padded code "13    " is stored trimmed, even though the web user for that code is
    // refused.
    EXPECT_EQ(partner("PARTITAIVA = '22222222222'", "RAGIONESOCIALE, INFO1"), "Nuova Srl|13");
    EXPECT_EQ(value("SELECT COUNT(*) FROM AZIENDA WHERE RAGIONESOCIALE IN ('Senza chiavi', '')"), "0");
    // The code from the file is appended in brackets to the description and, read as a number, is
    // the ID: "01X" becomes row 1, "X[01]".
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM FORMULA_PAGAMENTO WHERE ID IN (1, 2) ORDER BY ID"),
              (QStringList{"X[01]", "Rimessa diretta 30 gg[02]"}));
    EXPECT_EQ(rows("SELECT DESCRIZIONE, SCONTO_1, SCONTO_2, PROVVIGIONE FROM SCONTO WHERE ID = 'A'"),
              QStringList{"SCONTO A|10.0|5.0|2.0"});

    // Zones: made once for the known province, with the partners' sites; none for "XX".
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZONA_POSTALE WHERE NOME = 'Lecco' AND CAP = '23900'"), "1");
    // One site each for 901, 902 and the new partner, all sharing the single Lecco zone.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SEDE S JOIN ZONA_POSTALE Z ON Z.ID = S.IDZONAPOSTALE "
                    "WHERE Z.NOME = 'Lecco' AND S.VIA = 'Via Roma 1'"),
              "3");
    const QString lontana = value("SELECT ID FROM AZIENDA WHERE RAGIONESOCIALE = 'Lontana'");
    EXPECT_EQ(value("SELECT COUNT(*) FROM SEDE WHERE IDAZIENDA = " + lontana), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZONA_POSTALE WHERE NOME = 'Altrove'"), "0");

    // Terms: agent "00" and an unknown one are NULL, a known one kept.
    EXPECT_EQ(
        rows("SELECT ID_AZIENDA, ID_SCONTO, ID_AGENTE FROM AZIENDA_SCONTO WHERE ID_AZIENDA IN (901, 902) "
             "ORDER BY ID_AZIENDA"),
        (QStringList{"901|A|-", "902|A|7"}));
    EXPECT_EQ(rows("SELECT ID_AGENTE FROM AZIENDA_SCONTO S JOIN AZIENDA A ON A.ID = S.ID_AZIENDA "
                   "WHERE A.RAGIONESOCIALE = 'Nuova Srl'"),
              QStringList{"-"});
    // The terms don't depend on the site: this partner has none and still gets its row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM AZIENDA_SCONTO WHERE ID_AZIENDA = " + lontana), "1");

    // Web users: "12" is 000012 with no password; "AB" none; the colleague's 000013 untouched.
    EXPECT_EQ(
        rows("SELECT USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE FROM CC_USER "
             "WHERE USERNAME IN ('000012', '000013', '000014') ORDER BY USERNAME"),
        (QStringList{"000012|-|AZI|A|901", "000013|hash-collega|COL|A|8", "000014|-|AZI|A|" + lontana}));
    EXPECT_TRUE(logged(" - Codice cliente \"AB\" non numerico: utente web non aggiornato"));
    EXPECT_TRUE(logged(" - Utente web 000013 già in uso da un altro utente: non modificato"));

    // Again with the towns in capitals, after the user set a password: nothing added, it stays.
    sql("UPDATE CC_USER SET PASSWD = 'hash-cliente' WHERE USERNAME = '000012'");
    // Counts are taken before the second run, so the comparisons hold whatever rows the database
    // had at the start.
    const QString zones = value("SELECT COUNT(*) FROM ZONA_POSTALE");
    const QString sites = value("SELECT COUNT(*) FROM SEDE");
    const QString partners = value("SELECT COUNT(*) FROM AZIENDA");
    // "LECCO" must find the zone stored as "Lecco"; a comparison that minds case would add a
    // second zone and raise the counts.
    byVat.localita = "LECCO", byCode.localita = "LECCO", fresh.localita = "LECCO";
    file("clienti.txt", {byVat.line(), byCode.line(), fresh.line(), noProvince.line()});
    CDorvoImportVarnelAzienda second;
    ASSERT_TRUE(run(second)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZONA_POSTALE"), zones);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SEDE"), sites);
    EXPECT_EQ(value("SELECT COUNT(*) FROM AZIENDA"), partners);
    EXPECT_EQ(value("SELECT PASSWD FROM CC_USER WHERE USERNAME = '000012'"), "hash-cliente");
}

// Row 1 is valid and row 2 has an X inside a number. Neither the good discount set, nor the
// payment terms, nor the customer may remain.
TEST_F(VarnelPartners, ARefusedDiscountRowRollsEverythingBack) {
    file("sconti.txt", {"A 10,0 5,0  2,0", "B 1X,0 5,0  2,0"});
    file("clienti.txt", {cliente("12", "Rossi Spa", "44444444444", "").line()});
    CDorvoImportVarnelAzienda p;
    EXPECT_FALSE(run(p));
    EXPECT_TRUE(logged("File sconti.txt, riga 2: il campo SCONTO_1 non è un numero (\"1X,0\")."))
        << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(logged("Importazione clienti fallita."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM SCONTO WHERE ID IN ('A', 'B')"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FORMULA_PAGAMENTO WHERE DESCRIZIONE = 'X[01]'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM AZIENDA WHERE PARTITAIVA = '44444444444'"), "0");
}

// The same stop with both answers: No ends the import with nothing stored, Yes goes on with the
// customers.
TEST_F(VarnelPartners, AStopWhileReadingDiscountsAsksWhetherToContinue) {
    file("clienti.txt", {cliente("12", "Rossi Spa", "44444444444", "").line()});
    // No has to come first: both rounds share one database, and after Yes the customer would
    // already be there when No expects a count of 0.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        m_messages.Clear();
        m_messages.Answer(answer);
        // Logged as the discounts begin to be read, so the stop request is set before the first
        // row is taken.
        m_stopAt = " - Lettura file Sconti...";
        CDorvoImportVarnelAzienda p;
        EXPECT_EQ(run(p), answer == IDYES) << m_recorder.lines.join('\n').toStdString();
        // Exactly one question for each run, also after Yes: the import must not ask again further
        // on.
        ASSERT_EQ(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains("Continuare l'importazione clienti?"));
        EXPECT_EQ(logged(" - Lettura file Sconti interrotta dall'utente."), answer == IDNO);
        // Stopped before its first row: the customer's discount set is unknown and left out.
        EXPECT_EQ(logged(" - Sconto A sconosciuto: non assegnato"), answer == IDYES);
        // The customer is stored after Yes even though its discount set was never read.
        EXPECT_EQ(value("SELECT COUNT(*) FROM AZIENDA WHERE PARTITAIVA = '44444444444'"),
                  answer == IDYES ? "1" : "0");
    }
}

} // namespace varnel_partners_test
