// Document headers through their views: a document with every reference and one with none,
// the transport times as timestamps and as times, odd texts in the amounts, open orders.
#include "WarehouseFixture.h"
#include "platform/CTime.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CDocumentoCausaleSet.h"
#include "warehouse/CDocumentoSet.h"
#include "warehouse/CDocumentoStatoOrdineSet.h"
#include "warehouse/CListaDocumentoSet.h"
#include "warehouse/CNumeroDocumentoSet.h"
#include "warehouse/CNumeroNoSerieDocumentoSet.h"
#include "warehouse/CPiePaginaTrasportoDocumentoSet.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "warehouse/CRicercaOrdineSet.h"
#include "warehouse/CTestataDocumentoSet.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace warehouse_test;

namespace {

// A document with nothing but its key: every optional reference NULL, the series left empty.
long BareDocument(CDatabase& db) {
    CDocumentoSet rs(&db);
    // The key -1 belongs to no document here, so the set opens empty and serves only as a place to
    // add the new row.
    rs.m_strFilter = "ID = -1";
    rs.Open();
    rs.AddNew();
    // The key is given by hand. The test that uses this document looks for id + 1 = 501 as a key
    // that does not exist, so nothing else may be stored there under that number.
    rs.m_ID = 500;
    rs.Update();
    return 500;
}

// The references of a document: partner, sites with their towns, agent, payment, bank,
// order state and transport rows.
long FullDocument(CDatabase& db) {
    // The header binds the key returned here, while the site rows below name company 1 literally;
    // sites and header agree only as long as Company gives 1.
    const long company = Company(db);
    // Rows go in parent first: region, province, postal areas, site types, then the sites that
    // point to them. The two sites differ in street, town, CAP and type (11: Roma, 00100, Sede
    // legale; 12: Tivoli, 00019, Magazzino), so a view that mixed up company site and deposit
    // would show the wrong text.
    Execute(db, {
                    "DELETE FROM PROVINCIA", "DELETE FROM REGIONE", "DELETE FROM TIPO_SEDE", // no seeds
                    "INSERT INTO REGIONE (ID, NOME) VALUES (1, 'Lazio')",
                    "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (1, 'Roma', 'RM', 1)",
                    "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'Roma', '00100', 1)",
                    "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (2, 'Tivoli', '00019', 1)",
                    "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (1, 'Sede legale')",
                    "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (2, 'Magazzino')",
                    "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (11, "
                    "'Via Roma 1', 1, 1, 1)",
                    "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (12, "
                    "'Via dei Depositi 9', 2, 2, 1)",
                    "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (21, 'Bianchi', 'Anna')",
                    "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (31, 'Cliente S.p.A.')",
                    "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (41, 'Rimessa diretta')",
                    "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (51, '03069', 'Banca Uno')",
                    "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (52, 51, 'Filiale 7', "
                    "'03200')",
                    "INSERT INTO STATO_ORDINE (ID, NOME, ICONA, O_APERTO_CHIUSO) VALUES (61, 'Aperto', 3, 1)",
                    "INSERT INTO PORTO (ID, DESCRIZIONE) VALUES (71, 'Franco')",
                    "INSERT INTO VETTORE (ID, RAGIONE_SOCIALE) VALUES (72, 'Trasporti Veloci')",
                    "INSERT INTO CAUSALE_TRASPORTO (ID, DESCRIZIONE) VALUES (73, 'Vendita')",
                    "INSERT INTO TRASPORTO (ID, DESCRIZIONE) VALUES (74, 'Mittente')",
                    "INSERT INTO ASPETTO_BENI (ID, DESCRIZIONE) VALUES (75, 'Scatole')",
                });
    // The fourth argument makes the causal a customer order, which the header view must report as
    // m_C_F_ORDINE_DA_CLIENTE = 1.
    Causal(db, 81, false, true);
    db.ExecuteSQL("UPDATE SOCIETA SET INFO1 = 'REA 1234', FILE_LOGO = 'logo.png' WHERE ID = ?",
                  {qlonglong(company)});
    // Each reference has a key of its own (agent 21, payment 41, agency 52, state 61 and so on),
    // so a join on the wrong column cannot hit a fitting row by chance. The header names only the
    // bank agency; bank 51 is known through the agency's ID_BANCA.
    db.ExecuteSQL(
        "INSERT INTO DOCUMENTO (ID, NUMERO, ANNO, SERIE, ID_CAUSALE, CLI_FAT_ID, CLI_FAT_RAGIONE_SOCIALE, "
        "CLI_SPE_INDIRIZZO1, CLI_SPE_INDIRIZZO2, ID_SOCIETA, ID_SEDE_SOCIETA, ID_AGENTE_SEDE_SOCIETA, "
        "ID_DEPOSITO, "
        "ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, ID_STATO_ORDINE, ID_PORTO, ID_VETTORE, "
        "ID_CAUSALE_TRASPORTO, "
        "ID_TRASPORTO, ID_ASPETTO_BENI, TOTALE, SCONTO_EXTRA, NUMERO_COLLI) "
        "VALUES (600, 3, 2024, 'A', 81, 31, 'Cliente S.p.A.', 'Via Po 2', '00198 Roma', ?, 11, 21, 12, 41, "
        "52, 61, "
        "71, 72, 73, 74, 75, '122.00', '12.75', 4)",
        {qlonglong(company)});
    return 600;
}

// One stored document is read through four recordsets in turn, each filtered on the document key,
// and the texts inserted by FullDocument must come back. Nothing is written after the setup, so a
// failure points to the view or to the binding of its set.
TEST(DocumentViews, EveryReferenceReachesItsDescription) {
    CTestDatabase test;
    CDatabase& db = test.db();
    const long id = FullDocument(db);

    CTestataDocumentoSet t(&db);
    t.m_strFilter = QStringLiteral("D_ID = %1").arg(id);
    t.Open();
    // Stops the test here when no row is found; the comparisons below would otherwise fail one
    // after another on members that were never read.
    ASSERT_FALSE(t.IsEOF());
    EXPECT_EQ(t.m_C_ID, 81);
    EXPECT_EQ(t.m_C_DESCRIZIONE, "Causale 81");
    EXPECT_EQ(t.m_C_F_ORDINE_DA_CLIENTE, 1);
    EXPECT_EQ(t.m_S_NOME, "Negozio");
    EXPECT_EQ(t.m_S_INFO1, "REA 1234");
    EXPECT_EQ(t.m_S_FILE_LOGO, "logo.png");
    EXPECT_EQ(t.m_SEDE_SOC_VIA, "Via Roma 1");
    EXPECT_EQ(t.m_SEDE_SOC_NOMEZONAPOSTALE, "Roma");
    EXPECT_EQ(t.m_SEDE_SOC_SIGLAPROVINCIA, "RM");
    EXPECT_EQ(t.m_SEDE_SOC_CAP, "00100");
    EXPECT_EQ(t.m_SEDE_SOC_NOMETIPOSEDE, "Sede legale");
    EXPECT_EQ(t.m_AG_COGNOME, "Bianchi");
    EXPECT_EQ(t.m_DEP_VIA, "Via dei Depositi 9");
    EXPECT_EQ(t.m_DEP_NOMEZONAPOSTALE, "Tivoli");
    EXPECT_EQ(t.m_DEP_CAP, "00019");
    EXPECT_EQ(t.m_DEP_NOMETIPOSEDE, "Magazzino");
    // The header stores only agency 52, so 51 shows that the view goes on from BANCA_AGENZIA to
    // its bank.
    EXPECT_EQ(t.m_D_ID_BANCA, 51);
    EXPECT_EQ(t.m_D_ID_BANCA_AGENZIA, 52);
    EXPECT_EQ(t.m_D_FORMULA_PAGAMENTO_DESCRIZIONE, "Rimessa diretta");
    EXPECT_EQ(t.m_ID_STATO_ORDINE, 61);
    // The total is bound as text and keeps its two decimals; "122" would not be equal.
    EXPECT_EQ(t.m_TOTALE, "122.00");

    CRicercaDocumentoSet r(&db);
    r.m_strFilter = QStringLiteral("ID_DOCUMENTO = %1").arg(id);
    r.Open();
    ASSERT_FALSE(r.IsEOF());
    EXPECT_EQ(r.m_CLI_FAT_RAGIONESOCIALE, "Cliente S.p.A.");
    // The two shipping address lines arrive as one text joined by a space: "Via Po 2" and "00198
    // Roma".
    EXPECT_EQ(r.m_CLI_SPEDIZIONE, "Via Po 2 00198 Roma");
    EXPECT_EQ(r.m_STATO_ORDINE_NOME, "Aperto");
    EXPECT_EQ(r.m_STATO_ORDINE_ICONA, 3);
    EXPECT_EQ(r.m_FORMULA_PAGAMENTO_DESCRIZIONE, "Rimessa diretta");
    EXPECT_EQ(r.m_VIA_DEPOSITO, "Via dei Depositi 9");
    EXPECT_EQ(r.m_NUMERO_COLLI, 4);

    CPiePaginaTrasportoDocumentoSet p(&db);
    p.m_strFilter = QStringLiteral("D_ID = %1").arg(id);
    p.Open();
    ASSERT_FALSE(p.IsEOF());
    EXPECT_EQ(p.m_PORTO_DESCRIZIONE, "Franco");
    // The carrier has only a RAGIONE_SOCIALE in this test, and that is the text the member must
    // hold.
    EXPECT_EQ(p.m_VETTORE_COGNOME, "Trasporti Veloci");
    EXPECT_EQ(p.m_TRASPORTO_CAUSALE_DESCRIZIONE, "Vendita");
    EXPECT_EQ(p.m_TRASPORTO_DESCRIZIONE, "Mittente");
    EXPECT_EQ(p.m_ASPETTOBENI_DESCRIZIONE, "Scatole");
    // The stored text is '12.75'; the member is a whole number, and the decimals are cut, not
    // rounded to 13.
    EXPECT_EQ(p.m_D_SCONTO_EXTRA, 12);

    // The order search must find the same document, whose causal is a customer order and whose
    // state is 61.
    CRicercaOrdineSet o(&db);
    o.m_strFilter = QStringLiteral("ID_DOCUMENTO = %1").arg(id);
    o.Open();
    ASSERT_FALSE(o.IsEOF());
    EXPECT_EQ(o.m_STATO_ORDINE_DESCRIZIONE, "Aperto");
    EXPECT_EQ(o.m_SOC_NOME, "Negozio");
}

// A view and the filter that finds one document in it.
struct HeaderView {
    // Used only in failure messages, to tell which view of the loop went wrong.
    const char* name;
    // Builds the set behind a base class pointer, so one loop can run over views of different
    // types. The caller owns the result and must destroy it before the database it was made with.
    std::function<std::unique_ptr<CRecordset>(CDatabase*)> make;
    // A pattern whose %1 is replaced by the document key. The key column's name differs between
    // the views, so each entry brings its own.
    const char* filter;
};

// T must derive from CRecordset and be constructible from a CDatabase pointer. Name and filter are
// kept as bare pointers, so pass string literals or texts that outlive the entry.
template <class T> HeaderView View(const char* name, const char* filter) {
    return {name, [](CDatabase* db) -> std::unique_ptr<CRecordset> { return std::make_unique<T>(db); },
            filter};
}

// A header or list view added here is checked with the bare document without further code; its
// filter must select by the document key alone.
const HeaderView kHeaderViews[] = {
    View<CTestataDocumentoSet>("TESTATA_DOCUMENTO", "D_ID = %1"),
    View<CDocumentoCausaleSet>("DOCUMENTO_CAUSALE", "D_ID = %1"),
    View<CListaDocumentoSet>("LISTA_DOCUMENTO", "ID_DOCUMENTO = %1"),
    View<CRicercaDocumentoSet>("RICERCA_DOCUMENTO", "ID_DOCUMENTO = %1"),
    View<CDocumentoStatoOrdineSet>("DOCUMENTO_STATO_ORDINE", "D_ID = %1"),
    View<CPiePaginaTrasportoDocumentoSet>("TRASPORTO_DOCUMENTO", "D_ID = %1"),
};

// A view that joined a reference strictly would lose a document that lacks it. The bare document
// must therefore give one row in each view of the table, and the next key none.
TEST(DocumentViews, ADocumentWithoutReferencesIsInEveryHeaderAndListView) {
    CTestDatabase test;
    CDatabase& db = test.db();
    const long id = BareDocument(db);
    for (const HeaderView& v : kHeaderViews) {
        std::unique_ptr<CRecordset> rs = v.make(&db);
        rs->m_strFilter = QString::fromLatin1(v.filter).arg(id);
        ASSERT_NO_THROW(rs->Open()) << v.name;
        EXPECT_FALSE(rs->IsEOF()) << v.name;
        EXPECT_EQ(rs->GetRecordCount(), 1) << v.name;
        // A key that does not exist gives an empty set.
        rs->Close();
        rs->m_strFilter = QString::fromLatin1(v.filter).arg(id + 1);
        rs->Open();
        EXPECT_TRUE(rs->IsEOF()) << v.name;
    }

    CTestataDocumentoSet t(&db);
    t.m_strFilter = QStringLiteral("D_ID = %1").arg(id);
    t.Open();
    EXPECT_EQ(t.m_D_SERIE, " ") << "a series never given is stored as one space";
    // IsFieldNull is asked by the member's address. The value alone would not tell a missing
    // causal from a key of 0, or a missing company from an empty name.
    EXPECT_TRUE(t.IsFieldNull(&t.m_C_ID));
    EXPECT_TRUE(t.IsFieldNull(&t.m_S_NOME));
    // A series saved empty is stored as one space too.
    for (const char* series : {"B", ""}) {
        // "B" is saved first so that the empty text has something to replace. Starting with the
        // empty text, a save that did nothing would also pass, since the series already is one
        // space.
        CDocumentoSet d(&db);
        d.m_strFilter = QStringLiteral("ID = %1").arg(id);
        d.Open();
        d.Edit();
        d.m_SERIE = QString::fromLatin1(series);
        d.Update();
        // Reads the stored row back; without it the check could be looking at the text assigned
        // just above.
        d.Requery();
        // *series is the first character, which is zero for "", so the empty text expects one
        // space and "B" expects itself.
        EXPECT_EQ(d.m_SERIE, *series ? QString::fromLatin1(series) : QString(" "));
    }

    // No filter is needed, as document 500 is the one this test stored. The loop left its series
    // at one space, and its year was never given, so the text member m_ANNO is empty.
    CNumeroDocumentoSet n(&db);
    n.Open();
    ASSERT_FALSE(n.IsEOF());
    EXPECT_EQ(n.m_SERIE, " ");
    EXPECT_TRUE(n.m_ANNO.isEmpty());
}

// The same two times are stored once and read through three sets. The first two bind timestamps
// and must return the milliseconds; the third binds times in whole seconds.
TEST(DocumentViews, TransportTimesKeepTheirFractionExceptWhereBoundAsTimes) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // The fractions lie on both sides of half a second, so cutting and rounding give different
    // results: 11:00:59.750 rounded would become 11:01:00.
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 20, 30, 250));
    const QDateTime end(QDate(2024, 3, 5), QTime(11, 0, 59, 750));
    {
        // The writing set lives only in this block. The values checked below come from sets opened
        // afterwards, not from members still holding what was assigned.
        CDocumentoSet rs(&db);
        rs.m_strFilter = "ID = -1";
        rs.Open();
        rs.AddNew();
        rs.m_ID = 700;
        rs.m_ANNO = 2024;
        rs.m_DATA_ORA_INIZIO_TRASPORTO = ToTimestampStruct(start);
        rs.m_DATA_ORA_FINE_TRASPORTO = ToTimestampStruct(end);
        rs.Update();
    }
    CDocumentoSet d(&db);
    d.m_strFilter = "ID = 700";
    d.Open();
    ASSERT_FALSE(d.IsEOF());
    EXPECT_EQ(ToQDateTime(d.m_DATA_ORA_INIZIO_TRASPORTO), start);
    EXPECT_EQ(ToQDateTime(d.m_DATA_ORA_FINE_TRASPORTO), end);

    CTestataDocumentoSet t(&db);
    t.m_strFilter = "D_ID = 700";
    t.Open();
    ASSERT_FALSE(t.IsEOF());
    EXPECT_EQ(ToQDateTime(t.m_D_DATA_ORA_INIZIO_TRASPORTO), start);
    EXPECT_EQ(ToQDateTime(t.m_D_DATA_ORA_FINE_TRASPORTO), end);

    CDocumentoCausaleSet c(&db);
    c.m_strFilter = "D_ID = 700";
    c.Open();
    ASSERT_FALSE(c.IsEOF());
    // Both sides are seconds since the epoch. The expected one is built as local time without
    // milliseconds, so 10:20:30.250 must read as 10:20:30.
    EXPECT_EQ(c.m_D_DATA_ORA_INIZIO_TRASPORTO.GetTime(),
              QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)).toSecsSinceEpoch());
    // The .750 is dropped as well: the result stays at second 59 and does not move into the next
    // minute.
    EXPECT_EQ(c.m_D_DATA_ORA_FINE_TRASPORTO.GetTime(),
              QDateTime(QDate(2024, 3, 5), QTime(11, 0, 59)).toSecsSinceEpoch());
}

// The extra discount of the transport block is bound as a whole number: whatever text the
// header holds, the view reads.
TEST(DocumentViews, TheTransportBlockReadsAnyExtraDiscountText) {
    // null tells whether the member must read as NULL, value what it must hold; for a NULL that is
    // 0.
    struct Case {
        const char* text;
        bool null;
        short value;
    };
    // Number texts are cut towards zero: "-3.5" gives -3 and ".5" gives 0, neither of them NULL.
    // Texts that are no number, among them "12,5" with its comma, read as NULL. So does "123456",
    // which is beyond the 32767 a short can hold, instead of wrapping to another number.
    const Case cases[] = {{"12.75", false, 12}, {"-3.5", false, -3}, {"7", false, 7},     {".5", false, 0},
                          {"abc", true, 0},     {"12,5", true, 0},   {"123456", true, 0}, {"", true, 0}};
    CTestDatabase test;
    CDatabase& db = test.db();
    NumberTextChecks(db, false); // texts stored before the database checked them
    long id = 800;
    for (const Case& c : cases) {
        // The key is raised before it is bound, so the first row is 801 and the filter below looks
        // for the row just inserted.
        db.ExecuteSQL("INSERT INTO DOCUMENTO (ID, SCONTO_EXTRA) VALUES (?, ?)",
                      {qlonglong(++id), QString(c.text)});
        CPiePaginaTrasportoDocumentoSet p(&db);
        p.m_strFilter = QStringLiteral("D_ID = %1").arg(id);
        ASSERT_NO_THROW(p.Open()) << c.text;
        ASSERT_FALSE(p.IsEOF()) << c.text;
        EXPECT_EQ(bool(p.IsFieldNull(&p.m_D_SCONTO_EXTRA)), c.null) << c.text;
        // Checked for the NULL cases too: the member must then be 0, not some remainder of the
        // text.
        EXPECT_EQ(p.m_D_SCONTO_EXTRA, c.value) << c.text;
    }
}

// The document list's open-order condition: orders with a line still to fulfil.
TEST(DocumentViews, OpenOrdersAreTheOrdersWithQuantityToFulfil) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Causal(db, 91, false, true); // customer order
    Causal(db, 92);              // not an order
    // 901 and 904 are the open ones; "0.5" must not be cut to 0. 902 is zero although its text is
    // not empty, 903 has quantity left but is no order, and the "x" of 905 must neither count as a
    // quantity nor make the query fail.
    const struct {
        long id;
        long causal;
        const char* toFulfil;
    } lines[] = {{901, 91, "2"}, {902, 91, "0.000"}, {903, 92, "5"}, {904, 91, "0.5"}, {905, 91, "x"}};
    NumberTextChecks(db, false); // "x" was stored before the database checked number texts
    for (const auto& l : lines) {
        // The document goes in before its line, which refers to it by ID_DOCUMENTO.
        db.ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE) VALUES (?, ?)",
                      {qlonglong(l.id), qlonglong(l.causal)});
        db.ExecuteSQL(
            "INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, QUANTITA, QUANTITA_DA_EVADERE) VALUES (?, '3', ?)",
            {qlonglong(l.id), QString(l.toFulfil)});
    }
    CListaDocumentoSet rs(&db);
    // The condition names only the quantity. That 903 stays out, though it has 5 to fulfil, is
    // therefore the work of DT_DOC_CAUSALE_STATO_ORDINE, which must hold orders only.
    rs.m_strFilter =
        " ( ID_DOCUMENTO > 0 ) AND ( ID_DOCUMENTO IN (SELECT DISTINCT D_ID FROM DT_DOC_CAUSALE_STATO_ORDINE "
        "WHERE QUANTITA_DA_EVADERE > 0) )";
    // The expected list is compared in order, so the order of the rows must be fixed.
    rs.m_strSort = "ID_DOCUMENTO";
    rs.Open();
    QList<long> found;
    for (; !rs.IsEOF(); rs.MoveNext())
        found << rs.m_ID_DOCUMENTO;
    EXPECT_EQ(found, (QList<long>{901, 904}));
}

} // namespace
