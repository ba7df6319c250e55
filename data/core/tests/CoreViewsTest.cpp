// The core master data through its views and tables on a small fixture: a partner with every
// reference and one with none, geography, persons, contacts, banks, coins; the rules of
// deletion between the tables and the key generators.
#include "core/CAreaContattoSet.h"
#include "core/CAziendaCompletaSet.h"
#include "core/CAziendaListSet.h"
#include "core/CAziendaRecapitoSet.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "core/CBancaAgenziaSet.h"
#include "core/CBancaSet.h"
#include "core/CCFComuneCompletoSet.h"
#include "core/CCollaboratoreCompletoSet.h"
#include "core/CContattoCompletoSet.h"
#include "core/CContoSet.h"
#include "core/CEtichettaAziendaSedeCompletaSet.h"
#include "core/CFunzioneSet.h"
#include "core/CInizialePersonaSet.h"
#include "core/CListinoSet.h"
#include "core/CMaxContattoSet.h"
#include "core/CPersonaCompletaSet.h"
#include "core/CPezzoMonetaSet.h"
#include "core/CProvinciaSet.h"
#include "core/CRecapitoSet.h"
#include "core/CRegioneSet.h"
#include "core/CScontoCategoriaListSet.h"
#include "core/CSedeCompletaSet.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSottosettoreListSet.h"
#include "core/CZonaPostaleCompletaSet.h"
#include "core/CZonaPostaleSet.h"
#include "dblib/CDorvoRecordset.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include "data/testing/TableFixture.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the master data back through its recordset classes and compares it with rows inserted by
// plain SQL, so that joins, null handling, sort order and deletion rules are checked against known
// values. Most tests first call partners(), which lays down one connected set of rows, then add
// what they need and open a set with m_strFilter and m_strSort. Later changes are seen by a
// further Open or Requery. The ids in partners() are fixed and the expectations repeat them, so a
// changed row there has to be followed through the tests. The key generators are checked at the
// end on databases of their own.
class CoreViews : public TableFixture {
protected:

    // Geography, a sector, a legal form, payment terms and a bank branch; partner 1234 uses
    // them all and has a site with a contact channel, a person and sales terms; partner 2
    // has none of them.
    void partners() {
        // Provinces go before the regions they refer to. Without this step the fixed ids below
        // could meet existing rows, a second province MI would be refused, and the tests that
        // expect exactly one region and one province would count more.
        for (const char* seeded : {"PROVINCIA", "REGIONE", "TIPO_SEDE"}) // the fixture's rows, not the seeds
            sql(QStringLiteral("DELETE FROM %1").arg(seeded));
        // From here the inserts run from what is referred to towards what refers to it: region,
        // province, postal zone, later partner, site, channel. A row moved above the one it names
        // would break its foreign key.
        sql("INSERT INTO REGIONE (ID, NOME) VALUES (1, 'Lombardia')");
        sql("INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (10, 'Milano', 'MI', 1)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (20, 'Milano Centro', '20121', 10)");
        sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'Commercio')");
        sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (5, 'Alimentari', 1)");
        sql("INSERT INTO FORMA_GIURIDICA (ID, NOME) VALUES ('7', 'S.r.l.')");
        // The partner keeps its legal form as the number 7, while the codes are text. With this
        // row present, a view that cast the codes to numbers for its join would fail on SNC
        // instead of returning partners.
        sql("INSERT INTO FORMA_GIURIDICA (ID, NOME) VALUES ('SNC', 'S.n.c.')"); // a code that is no number
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (3, '30 gg d.f.')");
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (1, '03069', 'Banca Uno')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (2, 1, 'Filiale 12', '01600')");
        // The bank fields agree with each other: after the country and its check digits the IBAN
        // holds the CIN X, the ABI 03069 of the bank, the CAB 01600 of the branch and the twelve
        // digits of the account.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, DATAINSERIMENTO, IDSOTTOSETTORE, IDFORMAGIURIDICA, "
            "F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, CIN, CONTO_CORRENTE, IBAN, CODEST) "
            "VALUES (1234, 'Rossi S.r.l.', TIMESTAMP '2024-03-05 17:42:09', 5, 7, 3, 3, 2, 'X', '000012345678', "
            "'IT60X0306901600000012345678', 'R-1')");
        // The columns left out here stay NULL, so an inner join to sector, legal form, payment
        // terms or bank would lose this partner.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (2, 'Nessuno', 0)");
        sql("INSERT INTO TIPO_SEDE (ID, NOME) VALUES (1, 'Sede legale')");
        sql("INSERT INTO SEDE (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDAZIENDA, F_PRIMARIA) "
            "VALUES (40, 'Via Roma 1', 20, 1, 1234, 1)");
        sql("INSERT INTO TIPO_RECAPITO (ID, NOME, ICONA) VALUES (1, 'Telefono', 3)");
        sql("INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (50, '02 123456', 1, 40)");
        sql("INSERT INTO ETICHETTA_AZIENDA (NUMERO, ID_SEDE) VALUES (1, 40)");
        sql("INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (60, 'Bianchi', 'Anna', 40)");
        sql("INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (1, 'Grossista')");
        sql("INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (1234, 1)");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, PROVVIGIONE) VALUES ('S1', 'Rivenditori', '10', '2.5')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L1', 'Ingrosso')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (70, 'Verdi', 'Gino')");
        // The commission 3 differs from the 2.5 of discount S1 so that a view which mixed up the
        // two columns would be noticed.
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO, ID_LISTINO, ID_AGENTE, PROVVIGIONE) "
            "VALUES (1234, 'S1', 'L1', 70, '3')");
    }
};

// Follows the two partners through the complete view, the partner list, the sales terms and the
// contact channels, where a wrong kind of join shows as a missing or a doubled row.
TEST_F(CoreViews, APartnerWithEveryReferenceAndOneWithNone) {
    partners();
    CAziendaCompletaSet rs(&db());
    rs.m_strFilter = "ID = 1234";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_SETTORE_ID, 1);
    EXPECT_EQ(rs.m_SETTORE_NOME, QString("Commercio"));
    EXPECT_EQ(rs.m_SOTTOSETTORE_ID, 5);
    EXPECT_EQ(rs.m_SOTTOSETTORE_NOME, QString("Alimentari"));
    EXPECT_EQ(rs.m_FORMA_GIURIDICA_ID, 7);
    EXPECT_EQ(rs.m_FORMA_GIURIDICA_NOME, QString("S.r.l."));
    EXPECT_EQ(rs.m_FORMULA_PAGAMENTO_ID, 3);
    EXPECT_EQ(rs.m_FORMULA_PAGAMENTO_DESCRIZIONE, QString("30 gg d.f."));
    EXPECT_EQ(rs.m_BANCA_ID, 1);
    EXPECT_EQ(rs.m_BANCA_AGENZIA_ID, 2);
    EXPECT_EQ(rs.m_BANCA_ABI, QString("03069"));
    EXPECT_EQ(rs.m_BANCA_CAB, QString("01600"));
    EXPECT_EQ(rs.m_BANCA_DESCRIZIONE_COMPLETA, QString("Banca Uno - Filiale 12"));
    EXPECT_EQ(rs.m_BANCA_IBAN, QString("IT60X0306901600000012345678"));
    EXPECT_EQ(rs.m_BANCA_CONTO_CORRENTE, QString("000012345678"));
    EXPECT_EQ(rs.m_F_TIPO_RAPPORTO, 3);
    EXPECT_EQ(rs.m_DATAINSERIMENTO.Format(), QString("05/03/2024 17:42:09"));

    // The same set object is reused on purpose: its members still hold the values of partner 1234,
    // so the checks below also prove that NULL columns clear them.
    rs.m_strFilter = "ID = 2";
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    // IsFieldNull identifies a column by the address of the member bound to it, hence the list of
    // pointers. The numeric members can't tell a missing key by their value alone.
    for (const void* key : {static_cast<const void*>(&rs.m_SETTORE_ID), static_cast<const void*>(&rs.m_SOTTOSETTORE_ID),
                            static_cast<const void*>(&rs.m_FORMA_GIURIDICA_ID),
                            static_cast<const void*>(&rs.m_FORMULA_PAGAMENTO_ID), static_cast<const void*>(&rs.m_BANCA_ID),
                            static_cast<const void*>(&rs.m_BANCA_AGENZIA_ID)})
        EXPECT_TRUE(rs.IsFieldNull(key));
    for (const QString* text : {&rs.m_BANCA_ABI, &rs.m_BANCA_CAB, &rs.m_BANCA_DESCRIZIONE, &rs.m_BANCA_AGENZIA_DESCRIZIONE,
                                &rs.m_BANCA_DESCRIZIONE_COMPLETA, &rs.m_FORMA_GIURIDICA_NOME})
        EXPECT_TRUE(text->isEmpty());
    rs.Close();

    // A legal-form number that matches no code leaves the form out, whatever the codes are.
    sql("UPDATE AZIENDA SET IDFORMAGIURIDICA = 8 WHERE ID = 2");
    rs.Open();
    // The number 8 matches neither '7' nor 'SNC', and the partner's row has to stay although its
    // form is not found.
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_FORMA_GIURIDICA_ID));

    // The partner list and the sales terms.
    CAziendaListSet list(&db());
    list.m_strSort = "RAGIONESOCIALE";
    list.Open();
    // The count is complete directly after Open, without moving to the last row first.
    ASSERT_EQ(list.GetRecordCount(), 2);
    EXPECT_EQ(list.m_NOMEFORMAGIURIDICA, QString()); // "Nessuno" first
    list.MoveNext();
    EXPECT_EQ(list.m_ID, QString("1234"));
    EXPECT_EQ(list.m_NOMESETTORE, QString("Commercio"));
    EXPECT_EQ(list.m_NOMEFORMAGIURIDICA, QString("S.r.l."));

    CAziendaScontoCompletoSet terms(&db());
    terms.Open();
    ASSERT_EQ(terms.GetRecordCount(), 1);
    EXPECT_EQ(terms.m_DESCRIZIONE_SCONTO, QString("Rivenditori"));
    EXPECT_EQ(terms.m_SCONTO_1, QString("10"));
    EXPECT_EQ(terms.m_PROVVIGIONE, QString("2.5"));
    EXPECT_EQ(terms.m_DESCRIZIONE_LISTINO, QString("Ingrosso"));
    EXPECT_EQ(terms.m_AGENTE_COGNOME, QString("Verdi"));
    EXPECT_EQ(terms.m_AZ_PROVVIGIONE, QString("3"));

    // One more site, without channel: the partner keeps one row per channel.
    sql("INSERT INTO SEDE (ID, IDAZIENDA) VALUES (41, 1234)");
    CAziendaRecapitoSet channels(&db());
    channels.Open();
    // Site 41 has no channel, so a join that kept sites without one would return a second row with
    // an empty channel.
    ASSERT_EQ(channels.GetRecordCount(), 1);
    EXPECT_EQ(channels.m_IDAZIENDA, 1234);
    EXPECT_EQ(channels.m_RECAPITO, QString("02 123456"));
}

// Checks that the address, held once in the postal zone, is reached from a site, a label and a
// person alike.
TEST_F(CoreViews, SitesPersonsAndLabelsCarryTheirAddress) {
    partners();
    CSedeCompletaSet site(&db());
    site.m_strFilter = "IDAZIENDA = 1234";
    site.m_strSort = "F_PRIMARIA DESC,ID";
    site.Open();
    ASSERT_FALSE(site.IsEOF());
    EXPECT_EQ(site.m_ID, 40);
    EXPECT_EQ(site.m_RAGIONESOCIALE, QString("Rossi S.r.l."));
    EXPECT_EQ(site.m_NOMETIPOSEDE, QString("Sede legale"));
    EXPECT_EQ(site.m_NOMEZONAPOSTALE, QString("Milano Centro"));
    EXPECT_EQ(site.m_CAP, QString("20121"));
    EXPECT_EQ(site.m_SIGLAPROVINCIA, QString("MI"));
    EXPECT_EQ(site.m_NOMEREGIONE, QString("Lombardia"));

    // A label row stores just its number and site 40. The rest is reached from there: zone 20,
    // province 10 and region 1 on one side, partner 1234, subsector 5 and sector 1 on the other.
    CEtichettaAziendaSedeCompletaSet label(&db());
    label.Open();
    ASSERT_EQ(label.GetRecordCount(), 1);
    EXPECT_EQ(label.m_ID_SEDE, 40);
    EXPECT_EQ(label.m_IDPROVINCIA, 10);
    EXPECT_EQ(label.m_IDREGIONE, 1);
    EXPECT_EQ(label.m_IDSETTORE, 1);
    EXPECT_EQ(label.m_NOMESOTTOSETTORE, QString("Alimentari"));
    EXPECT_EQ(label.m_F_TIPO_RAPPORTO, 3);

    // Person 60 has no partner column of its own in the insert; 1234 comes by way of site 40.
    CPersonaCompletaSet person(&db());
    person.Open();
    ASSERT_EQ(person.GetRecordCount(), 1);
    EXPECT_EQ(person.m_IDAZIENDA, 1234);
    EXPECT_EQ(person.m_AZIENDA, QString("Rossi S.r.l."));
    EXPECT_EQ(person.m_TIPOSEDE, QString("Sede legale"));
}

// Opens sets whose default SQL is a bare name such as Regione or Area_Contatto. The tables have
// upper-case names, so quoting such a name exactly as written would make the database look for a
// table that does not exist.
TEST_F(CoreViews, BareMixedCaseNamesReachTheUpperCaseTables) {
    partners();
    sql("INSERT INTO FUNZIONE (ID, NOME) VALUES (1, 'Acquisti')");
    sql("INSERT INTO AREA_CONTATTO (ID, NOME) VALUES (1, 'Nord')");
    struct Case {
        const char* upper;
        std::unique_ptr<CRecordset> set;
    };
    Case cases[] = {
        {"REGIONE", std::make_unique<CRegioneSet>(&db())},          {"PROVINCIA", std::make_unique<CProvinciaSet>(&db())},
        {"ZONA_POSTALE", std::make_unique<CZonaPostaleSet>(&db())}, {"RECAPITO", std::make_unique<CRecapitoSet>(&db())},
        {"FUNZIONE", std::make_unique<CFunzioneSet>(&db())},        {"AREA_CONTATTO", std::make_unique<CAreaContattoSet>(&db())},
    };
    for (Case& c : cases) {
        c.set->Open();
        // The first comparison ties the set to the right table, the second to a known number.
        // Without the second, two empty results would also agree.
        EXPECT_EQ(c.set->GetRecordCount(), count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.upper))) << c.upper;
        EXPECT_EQ(c.set->GetRecordCount(), 1) << c.upper;
    }

    // Regione exchanges its name before its key.
    auto& region = static_cast<CRegioneSet&>(*cases[0].set);
    // The cast above is unchecked and takes cases[0], so the region has to stay the first entry of
    // the array.
    CODBCFieldInfo first;
    region.GetODBCFieldInfo(short(0), first);
    EXPECT_EQ(first.m_strName, QString("NOME"));
    EXPECT_EQ(region.m_NOME, QString("Lombardia"));
    EXPECT_EQ(region.m_ID, 1);

    // The contact channels of a site by its mixed-case key column.
    CRecapitoSet channel(&db());
    channel.m_strFilter = "IdSede = 40";
    channel.Open();
    ASSERT_FALSE(channel.IsEOF());
    EXPECT_EQ(channel.m_Recapito, QString("02 123456"));
    EXPECT_EQ(channel.m_IdTipoRecapito, 1);
}

// The tables hold these keys as numbers, but the sets bind them to text members. Key 20 must
// arrive as "20", with no padding or decimals, since callers compare the text.
TEST_F(CoreViews, KeysBoundAsTextReadAsTheirDigits) {
    partners();
    CZonaPostaleCompletaSet zone(&db());
    // The filter goes into the query as SQL, so functions and brackets work in it: the upper-cased
    // zone name MILANO CENTRO contains CENTRO, and the province must be MI as well.
    zone.m_strFilter = "( UPPER( NOMEZONAPOSTALE ) LIKE '%CENTRO%' ) AND ( SIGLAPROVINCIA = 'MI')";
    zone.Open();
    ASSERT_FALSE(zone.IsEOF());
    EXPECT_EQ(zone.m_ID, QString("20"));
    EXPECT_EQ(zone.m_NOMEPROVINCIA, QString("Milano"));
    EXPECT_EQ(zone.m_NOMEREGIONE, QString("Lombardia"));

    CSottosettoreListSet sectors(&db());
    sectors.Open();
    ASSERT_FALSE(sectors.IsEOF());
    EXPECT_EQ(sectors.m_IDSOTTOSETTORE, QString("5"));
    EXPECT_EQ(sectors.m_IDSETTORE, QString("1"));
}

TEST_F(CoreViews, PersonsCountedByTheInitialOfTheirSurname) {
    partners();
    // The person from partners() would otherwise add a row of her own, B=1.
    sql("DELETE FROM PERSONA");
    int id = 1;
    for (const char* surname : {"Rossi", "rossi", "Àlvaro", "3M"})
        db().ExecuteSQL("INSERT INTO PERSONA (ID, COGNOME) VALUES (?, ?)", {id++, QString::fromUtf8(surname)});
    CInizialePersonaSet rs(&db());
    // The sort makes the list comparable as a whole, with # ahead of the letters. The accented À
    // falls under # too, being outside A to Z, as does the digit 3.
    rs.m_strSort = "INIZIALE";
    rs.Open();
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << QStringLiteral("%1=%2").arg(rs.m_INIZIALE).arg(rs.m_NUMERO);
    // Only an upper-case A to Z is an initial: "rossi" counts under #, as the persons tree lists it.
    EXPECT_EQ(rows, QStringList({"#=3", "R=1"}));
}

// Covers two views on the same contacts: one turns the free text CODEST into a number where it
// can, the other keeps the latest contact of a partner.
TEST_F(CoreViews, TheLatestContactPerPartnerAndItsOutsideCodeAsNumber) {
    partners();
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Noi')");
    struct Contact {
        int id;
        const char* date;
        const char* codest;
        QVariant expected; // null: the view reads NULL
    };
    // Dates and ids disagree on purpose: contact 2 is the latest, while 7 has the highest id, so
    // picking by id would be noticed. Spaces around a code are ignored, as " 42 " gives 42, while
    // 99999999999 lies above the 32-bit limit of 2147483647 and reads NULL.
    const Contact contacts[] = {
        {1, "2024-01-10 09:00:00", "123", 123},
        {2, "2024-02-10 09:00:00", " 42 ", 42},
        {3, "2024-01-20 09:00:00", "-7", -7},
        {4, "2023-12-01 09:00:00", "ABC", QVariant()},
        {5, "2023-12-02 09:00:00", "99999999999", QVariant()}, // beyond 32 bits
        {6, "2023-12-03 09:00:00", "1.5", QVariant()},
        {7, "2023-12-04 09:00:00", nullptr, QVariant()},
    };
    for (const Contact& c : contacts)
        db().ExecuteSQL("INSERT INTO CONTATTO (ID, IDAZIENDA, IDSOCIETA, DATACONTATTO, IDCOLLABORATORE2, CODEST) "
                        "VALUES (?, 1234, 1, CAST(? AS TIMESTAMP), 70, ?)",
                        {c.id, QString(c.date), c.codest ? QVariant(QString(c.codest)) : QVariant()});

    CContattoCompletoSet rs(&db());
    rs.m_strSort = "ID";
    // A plain cast of ABC to a number would raise an error and lose the whole list because of one
    // contact, so opening without an exception is itself part of the check.
    ASSERT_NO_THROW(rs.Open());
    for (const Contact& c : contacts) {
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_ID, c.id);
        if (c.expected.isNull()) {
            EXPECT_TRUE(rs.IsFieldNull(&rs.m_CODEST)) << c.id;
        } else {
            EXPECT_FALSE(rs.IsFieldNull(&rs.m_CODEST)) << c.id;
            EXPECT_EQ(rs.m_CODEST, c.expected.toLongLong()) << c.id;
        }
        EXPECT_EQ(rs.m_RAGIONESOCIALE, QString("Rossi S.r.l."));
        EXPECT_EQ(rs.m_NOMESOCIETA, QString("Noi"));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());

    CMaxContattoSet latest(&db());
    latest.Open();
    // Seven contacts of one partner come down to a single row, the one of 10 February.
    ASSERT_EQ(latest.GetRecordCount(), 1);
    EXPECT_EQ(latest.m_ID, 2);
    EXPECT_EQ(latest.m_COGNOMECOLLABORATORE2, QString("Verdi"));
    EXPECT_EQ(latest.m_DATAULTIMOCONTATTO.month, 2);
    EXPECT_EQ(latest.m_DATAULTIMOCONTATTO.hour, 9);
}

// Values are entered as text but must sort as numbers. Sorted as text in descending order, 5 would
// come before 200.00.
TEST_F(CoreViews, CoinsComeHighestValueFirst) {
    CPezzoMonetaSet rs(&db());
    // No row has a NULL key, so the set opens empty and serves for adding only.
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    int id = 1;
    for (const char* value : {"50.00", "500", "0.50", "5", "200.00", "0.01", "2"}) {
        rs.AddNew();
        rs.m_ID = id++;
        rs.m_VALORE = value;
        ASSERT_TRUE(rs.Update());
    }
    // By now id is 8 and unused, so the refusal can only come from the value, which is no number,
    // and not from a duplicate key.
    rs.AddNew();
    rs.m_ID = id;
    rs.m_VALORE = "cinque";
    EXPECT_THROW(rs.Update(), CDBException);
    // The failed Update leaves the set with a pending new row; cancelling drops it before the
    // filter changes and the set is read again.
    rs.CancelUpdate();

    rs.m_strFilter.clear();
    rs.m_strSort = "VALORE DESC";
    rs.Requery();
    QStringList values;
    for (; !rs.IsEOF(); rs.MoveNext())
        values << rs.m_VALORE;
    // Whatever number of decimals was entered, the values read back with four.
    EXPECT_EQ(values, QStringList({"500.0000", "200.0000", "50.0000", "5.0000", "2.0000", "0.5000", "0.0100"}));
}

TEST_F(CoreViews, BanksAndAccountsOnTheForeignKeyExchange) {
    // The bank and branch forms create their sets by class name.
    for (const char* name : {"CBancaSet", "CBancaAgenziaSet"}) {
        // The lookup works by the class name as text, so renaming a class breaks its form at run
        // time and not at compile time. CreateObject hands over a new object that the caller must
        // delete, here through the unique_ptr.
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        std::unique_ptr<CObject> made(cls->CreateObject());
        ASSERT_TRUE(made) << name;
        EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDorvoRecordset))) << name;
    }
    CContoSet account(&db());
    EXPECT_TRUE(account.IsKindOf(RUNTIME_CLASS(CDorvoRecordset)));
    // A set just built already stands at -1, its sign for no branch, before it has read a row.
    EXPECT_EQ(account.m_ID_BANCA_AGENZIA, -1);
    EXPECT_EQ(CListinoSet(&db()).m_LIVELLO_DISTINTA, 99);

    // An account added without a branch stores NULL and reads -1.
    account.m_strFilter = "ID = -1";
    // The filter matches no account, which gives an empty set to add to.
    account.Open();
    account.AddNew();
    account.m_ID = 1;
    account.m_DESCRIZIONE = "Cassa";
    ASSERT_TRUE(account.Update());
    // Asked of the table directly, because the set would show -1 both for NULL and for a stored
    // -1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO WHERE ID = 1 AND ID_BANCA_AGENZIA IS NULL"), 1);
    account.m_strFilter = "ID = 1";
    account.Requery();
    ASSERT_FALSE(account.IsEOF());
    EXPECT_EQ(account.m_ID_BANCA_AGENZIA, -1);
}

TEST_F(CoreViews, CompanySitesAndCollaboratorsShowTheirCompany) {
    partners();
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Noi', 'Noi S.p.A.')");
    sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
        "VALUES (3, 'Via Po 2', 20, 1, 1, 1)");
    // The town names its province by the abbreviation MI and not by key 10, and the views have to
    // join on that text.
    sql("INSERT INTO CF_COMUNE (CODICE, NOME, SIGLA_PROVINCIA) VALUES ('F205', 'Milano', 'MI')");
    sql("UPDATE COLLABORATORE SET IDSEDESOCIETA = 3, CODICECOMUNENASCITA = 'F205', "
        "DATANASCITA = TIMESTAMP '1980-05-06 00:00:00' WHERE ID = 70");

    CSedeSocietaCompletaSet site(&db());
    site.m_strFilter = "IDSOCIETA = 1";
    site.Open();
    ASSERT_FALSE(site.IsEOF());
    EXPECT_EQ(QStringLiteral("%1, %2 %3 (%4)").arg(site.m_VIA, site.m_CAP, site.m_NOMEZONAPOSTALE, site.m_SIGLAPROVINCIA),
              QString("Via Po 2, 20121 Milano Centro (MI)"));
    EXPECT_EQ(site.m_RAGIONESOCIALE, QString("Noi S.p.A."));
    EXPECT_EQ(site.m_NOMETIPOSEDE, QString("Sede legale"));

    // The collaborator reaches the company through company site 3, and the province of birth
    // through town F205 and its abbreviation MI.
    CCollaboratoreCompletoSet person(&db());
    person.Open();
    ASSERT_EQ(person.GetRecordCount(), 1);
    EXPECT_EQ(person.m_NOMECOMUNENASCITA, QString("Milano"));
    EXPECT_EQ(person.m_NOMEPROVINCIANASCITA, QString("Milano"));
    EXPECT_EQ(person.m_IDSOCIETA, 1);
    EXPECT_EQ(person.m_RAGIONESOCIALESOCIETA, QString("Noi S.p.A."));

    // A second province with the same abbreviation is refused: the town shows once.
    EXPECT_THROW(sql("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (11, 'Doppione', 'MI')"), CDBException);
    // Uniqueness of the abbreviation is what keeps this at one row: with two provinces MI the join
    // would return the town twice, and the collaborator born there as well.
    CCFComuneCompletoSet town(&db());
    town.Open();
    ASSERT_EQ(town.GetRecordCount(), 1);
    EXPECT_EQ(town.m_NOME_PROVINCIA, QString("Milano"));
    EXPECT_EQ(town.m_NOME_REGIONE, QString("Lombardia"));
    person.Requery();
    EXPECT_EQ(person.GetRecordCount(), 1);
}

// The default mark belongs to the link between category and discount, not to the discount: S1 is
// the default of C2 but not of C'1.
TEST_F(CoreViews, DiscountSetsOfACategory) {
    sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S1', 'Base', '5')");
    sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S2', 'Extra', '10')");
    // The category code is C'1, its quote doubled as SQL requires. The filter below doubles it
    // too, since its text becomes part of the statement.
    sql("INSERT INTO CATEGORIA (ID) VALUES ('C''1')"); // the article categories the links name
    sql("INSERT INTO CATEGORIA (ID) VALUES ('C2')");
    sql("INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('C''1', 'S2', 1)");
    sql("INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('C''1', 'S1', 0)");
    sql("INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('C2', 'S1', 1)");
    CScontoCategoriaListSet rs(&db());
    rs.m_strFilter = "CATEGORIA_ID = 'C''1'";
    rs.m_strSort = "SCONTO_ID";
    rs.Open();
    // The link of C2 to S1 has to stay out; counted in, it would make three rows.
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.m_SCONTO_ID, QString("S1"));
    EXPECT_EQ(rs.m_F_PREDEFINITO, 0);
    rs.MoveNext();
    EXPECT_EQ(rs.m_SCONTO_DESCRIZIONE, QString("Extra"));
    EXPECT_EQ(rs.m_SCONTO_1, QString("10"));
    EXPECT_EQ(rs.m_F_PREDEFINITO, 1);
}

// Deletes from the edges inwards: first a person, then rows that are still in use, then the
// partner, and at last the bank and price list that the partner had used. The order matters, as a
// later deletion succeeds because an earlier one removed the references.
TEST_F(CoreViews, WhatExistsOnlyForItsParentGoesWithItAndTheRestRefuses) {
    partners();
    sql("INSERT INTO CONTATTO (ID, IDAZIENDA, IDPERSONA) VALUES (1, 2, 60)");
    // A person's contacts keep the rest of the contact.
    sql("DELETE FROM PERSONA WHERE ID = 60");
    // Contact 1 belongs to partner 2 but names person 60, so it survives the person with an empty
    // reference.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTATTO WHERE ID = 1 AND IDPERSONA IS NULL"), 1);

    // What is still referred to refuses its deletion.
    for (const char* statement : {"DELETE FROM SOTTOSETTORE WHERE ID = 5", "DELETE FROM PROVINCIA WHERE ID = 10",
                                  "DELETE FROM BANCA WHERE ID = 1", "DELETE FROM FORMULA_PAGAMENTO WHERE ID = 3",
                                  "DELETE FROM COLLABORATORE WHERE ID = 70", "DELETE FROM SCONTO WHERE ID = 'S1'",
                                  "DELETE FROM TIPO_RECAPITO WHERE ID = 1"}) {
        // Each of these rows has a user: partner 1234 for the subsector, the payment terms and,
        // through its branch, the bank; the postal zone for the province; the sales terms for
        // collaborator and discount; channel 50 for the channel type.
        EXPECT_THROW(sql(statement), CDBException) << statement;
    }

    // The partner takes its sites, channels, persons, labels, types, terms and contacts.
    sql("INSERT INTO PERSONA (ID, COGNOME, IDSEDE) VALUES (61, 'Neri', 40)");
    // Gives partner 1234 a contact, so that the single one left afterwards shows that the deletion
    // took its own and spared the other's.
    sql("INSERT INTO CONTATTO (ID, IDAZIENDA) VALUES (2, 1234)");
    sql("DELETE FROM AZIENDA WHERE ID = 1234");
    for (const char* table : {"SEDE", "RECAPITO", "PERSONA", "ETICHETTA_AZIENDA", "AZIENDA_TIPO", "AZIENDA_SCONTO"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTATTO"), 1); // partner 2's
    // Only the link between partner and type goes; the type itself is shared master data and
    // stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_AZIENDA"), 1);

    // A bank takes its branches once nothing uses them; a list its prices.
    sql("DELETE FROM BANCA WHERE ID = 1");
    // The same statement was refused above while partner 1234 used the branch. With the partner
    // gone, the branch no longer holds the bank back and is deleted with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANCA_AGENZIA"), 0);
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('L1', 'A', '1.5')");
    sql("DELETE FROM LISTINO WHERE ID = 'L1'");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO_ARTICOLO"), 0);
}

// Takes a table name as its parameter and, like CoreRecordsets, leaves the database to the test
// body.
class CoreKeys : public ::testing::TestWithParam<const char*> {};

// Each table is tried on a new database, so keys drawn for one can't influence the numbers of
// another.
TEST_P(CoreKeys, RiseThroughTheKeyProcedure) {
    CTestDatabase test;
    CheckKeyGenerator(test.db(), GetParam());
}

// The table name doubles as the test name, so it has to be unique in this list and free of
// characters other than letters, digits and underscores. A table that gets a key generator is
// covered by adding its name here.
INSTANTIATE_TEST_SUITE_P(All, CoreKeys,
                         ::testing::Values("AZIENDA", "SEDE", "PERSONA", "COLLABORATORE", "CONTATTO", "REGIONE",
                                           "PROVINCIA", "ZONA_POSTALE", "SOCIETA", "SEDE_SOCIETA", "BANCA",
                                           "BANCA_AGENZIA", "CONTO", "FORMULA", "FORMULA_PAGAMENTO"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
