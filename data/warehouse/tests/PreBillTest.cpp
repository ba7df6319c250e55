// The restaurant document: variations folded into their article line, imports under a causal
// that values negatively, and the pre-bill of a ticket with its orders, covers and service.
#include "DocumentFixture.h"
#include "data/warehouse/CDomainDettaglioDocumentoComanda.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace document_test;

namespace {

// The key after this one, kReso + 1, is taken by the test on untyped lines for a second negative
// causal.
constexpr long kReso = 211; // valued negatively (a return)

// Tests build lines with voce, save them as orders, create a ticket and link the orders to it;
// CaricaPreConto then gathers what is linked. Tests of folding and importing work on the line
// lists directly, without a ticket.
class PreBill : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // These two texts are what sets the charges apart from ordinary variations: a "B" line so
        // described stays a line of its own instead of folding into the dish before it. They are
        // stored before a test builds its first restaurant document.
        setting("default/ristorazione/coperto/descrizione", "Coperto");
        setting("default/ristorazione/servizio/descrizione", "Servizio");
        // The VAT code the service line is expected to carry, whatever the code of the dishes.
        setting("default/documento/iva", "22");
        causal(kReso, "RESO", "F_VALUTAZIONE", "-1");
    }
    // A line of the type with its unit price (without VAT; the price with VAT follows).
    CDomainVoceDocumentoMagazzino voce(const char* type, const QString& article, const QString& text,
                                       const char* quantity, const char* price, const char* vat = "22") {
        // The VAT code goes in before the price, so that the price with VAT can be worked out from
        // both: 8.00 at 22 gives 9.76.
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_TIPO(QString::fromLatin1(type));
        v.Set_ID_ARTICOLO(article);
        v.Set_DESCRIZIONE(text);
        v.Set_QUANTITA(dec(quantity));
        v.Set_ID_IVA(QString::fromLatin1(vat), true);
        v.Set_PREZZO_PZ(dec(price), true);
        return v;
    }
    // An order document saved with its lines as given (variations as lines of their own).
    long order(std::initializer_list<CDomainVoceDocumentoMagazzino> lines) {
        auto d = document(kDdt);
        for (const auto& l : lines)
            d->Fwd_DETTAGLIO_Add(&l);
        // The totals are worked out before saving because the header is stored with them.
        d->Ricalcola_TOTALI();
        // EXPECT and not ASSERT, since GoogleTest's fatal checks cannot be used in a function that
        // returns a value; after a failed save the function still returns whatever key the
        // document holds.
        EXPECT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        return d->Get_ID();
    }
    // Price and percentage are passed as text so that a case can also give an empty one.
    void ticket(long id, long covers, const char* coverPrice, const char* service) {
        db().ExecuteSQL("INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO) "
                        "VALUES (?, ?, ?, ?)",
                        {qlonglong(id), qlonglong(covers), QString(coverPrice), QString(service)});
    }
    void link(long ticket, long order) {
        db().ExecuteSQL("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (?, ?)",
                        {qlonglong(ticket), qlonglong(order)});
    }
    // The reference points into the document's own lines, so the document must outlive it; the
    // index is not checked here, which is why tests assert the size first.
    static const CDomainVoceDocumento& at(const CDomainDocumento& d, int i) {
        return *d.Get_DETTAGLIO()->GetAt(i);
    }
};

TEST_F(PreBill, VariationsFoldIntoTheArticleLineBeforeThem) {
    // A "B" line adds its price to the article line just before it: 8.00 + 1.50 = 9.50, with 22 %
    // VAT 11.59, and a second variation of 1.00 brings it to 10.50 and 12.81. At the head of the
    // list or behind an "R" line there is no article to fold into, so the variation stays a line.
    const struct {
        const char* name;
        std::vector<CDomainVoceDocumentoMagazzino> lines;
        int size;
        const char* firstNet;
        const char* firstGross;
    } cases[] = {
        {"a priced variation",
         {voce("A", "PASTA", "Pasta", "1", "8.00"), voce("B", "", "Panna", "1", "1.50")},
         1,
         "9.50",
         "11.59"},
        {"a variation of price 0",
         {voce("A", "PASTA", "Pasta", "1", "8.00"), voce("B", "", "Senza sale", "1", "0")},
         1,
         "8.00",
         "9.76"},
        {"a variation first", {voce("B", "", "Panna", "1", "1.50")}, 1, "1.50", "1.83"},
        {"a variation after a reference",
         {voce("R", "", "RIF.", "0", "0"), voce("B", "", "Panna", "1", "1.50")},
         2,
         "0",
         "0"},
        {"the cover after an article",
         {voce("A", "PASTA", "Pasta", "1", "8.00"), voce("B", "", "Coperto", "2", "1.64")},
         2,
         "8.00",
         "9.76"},
        {"the service after an article",
         {voce("A", "PASTA", "Pasta", "1", "8.00"), voce("B", "", "Servizio", "1", "0.80")},
         2,
         "8.00",
         "9.76"},
        {"two variations",
         {voce("A", "PASTA", "Pasta", "1", "8.00"), voce("B", "", "Panna", "1", "1.50"),
          voce("B", "", "Funghi", "1", "1.00")},
         1,
         "10.50",
         "12.81"},
    };
    for (const auto& c : cases) {
        CDomainDettaglioDocumentoComanda lines(&db());
        int last = -1;
        for (const auto& l : c.lines)
            last = lines.Add(&l, false);
        ASSERT_EQ(lines.GetSize(), c.size) << c.name;
        // Add returns the index where the line ended up, which for a folded variation is that of
        // its article line; in each case this is the last line of the list.
        EXPECT_EQ(last, c.size - 1) << c.name;
        EXPECT_EQ(lines.GetAt(0)->Get_PREZZO_PZ(), dec(c.firstNet)) << c.name;
        EXPECT_EQ(lines.GetAt(0)->Get_PREZZO_PZ_IVATO(), dec(c.firstGross)) << c.name;
    }
    CDomainDettaglioDocumentoComanda lines(&db());
    // The cast gives the null pointer a type for the call. Nothing is added either, or the pasta
    // below would not land at index 0.
    EXPECT_EQ(lines.Add(static_cast<const CDomainVoceDocumento*>(nullptr), false), -1);
    // Equal article lines still merge.
    const auto pasta = voce("A", "PASTA", "Pasta", "1", "8.00");
    // With the flag true the second, equal line goes into the first: Add returns 0 again and the
    // quantity becomes 2.
    lines.Add(&pasta, true);
    EXPECT_EQ(lines.Add(&pasta, true), 0);
    EXPECT_EQ(lines.GetAt(0)->Get_QUANTITA(), dec("2"));
}

TEST_F(PreBill, ImportUnderANegativeValuationNegatesAndDropsWhatReachesZero) {
    CDomainDocumentoMagazzino source(&db());
    auto pasta = voce("A", "PASTA", "Pasta", "2", "8.00");
    pasta.Set_QUANTITA_LORDA(dec("2.5"));
    pasta.Set_QUANTITA_OMAGGIO(dec("1"));
    // Five decimals, so that a negation rounding to fewer would show both in the value and in the
    // scale checked below.
    pasta.Set_QUANTITA_OMAGGIO_PAGATA(dec("0.33333"));
    const auto vino = voce("A", "VINO", "Vino", "1", "5.00");
    const auto note = voce("R", "", "RIF.", "0", "0");
    // A range-for over a braced list needs a single element type; &pasta points to a non-const
    // line and the others to const ones, hence the casts.
    for (const CDomainVoceDocumento* l :
         {static_cast<const CDomainVoceDocumento*>(&pasta), static_cast<const CDomainVoceDocumento*>(&vino),
          static_cast<const CDomainVoceDocumento*>(&note)})
        source.Fwd_DETTAGLIO_Add(l);
    // The sign comes from the stored causal, so it has to be loaded by key before the import.
    CDomainCausaleMagazzino reso(&db());
    reso.Set_ID(kReso);
    ASSERT_TRUE(reso.DB_Load());

    CDomainDettaglioDocumentoComanda target(&db());
    // Same article and price as the wine in the source, so the import finds a line to offset: 1 -
    // 1 = 0.
    const auto present = voce("A", "VINO", "Vino", "1", "5.00");
    target.Add(&present, false);
    ASSERT_TRUE(target.AggiungiDettaglio(reso, source.Get_DETTAGLIO(), true));
    // The wine reached 0 and went; the pasta came negated; the reference stays.
    ASSERT_EQ(target.GetSize(), 2);
    // The wine held index 0 before the import; once it is dropped the pasta moves up to it.
    const CDomainVoceDocumento& p = *target.GetAt(0);
    EXPECT_EQ(p.Get_ID_ARTICOLO(), QStringLiteral("PASTA"));
    EXPECT_EQ(p.Get_QUANTITA(), dec("-2"));
    // The test never set this quantity; it has to follow the sign of the main one all the same.
    EXPECT_EQ(p.Get_QUANTITA_DA_EVADERE(), dec("-2"));
    EXPECT_EQ(p.Get_QUANTITA_LORDA(), dec("-2.5"));
    EXPECT_EQ(p.Get_QUANTITA_OMAGGIO(), dec("-1"));
    EXPECT_EQ(p.Get_QUANTITA_OMAGGIO_PAGATA(), dec("-0.33333"));
    EXPECT_EQ(p.Get_QUANTITA_OMAGGIO_PAGATA().scale, 5);
    // A reference has quantity 0 from the start, so dropping the lines that reach zero must not
    // take it as well.
    EXPECT_EQ(target.GetAt(1)->Get_TIPO(), QStringLiteral("R"));
    // The source is left as it was.
    EXPECT_EQ(source.Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA(), dec("2"));

    // The counterpart with a causal that keeps the sign: into an empty list the three lines arrive
    // as they are, wine included.
    CDomainCausaleMagazzino ddt(&db());
    ddt.Set_ID(kDdt);
    ASSERT_TRUE(ddt.DB_Load());
    CDomainDettaglioDocumentoComanda plain(&db());
    ASSERT_TRUE(plain.AggiungiDettaglio(ddt, source.Get_DETTAGLIO(), true));
    ASSERT_EQ(plain.GetSize(), 3);
    EXPECT_EQ(plain.GetAt(0)->Get_QUANTITA(), dec("2"));
}

// Adds a ticket with two saved orders to the fixture, so that the tests start from known amounts:
// 12.50 and 37.50.
class PreBillOfATicket : public PreBill {
protected:
    void SetUp() override {
        PreBill::SetUp();
        // Each order: pasta with cream (12.50 with VAT 0 %); the second also wine (25.00): 50.00.
        m_first = order(
            {voce("A", "PASTA", "Pasta", "1", "10.00", "ES"), voce("B", "", "Panna", "1", "2.50", "ES")});
        m_second =
            order({voce("A", "PASTA", "Pasta", "1", "10.00", "ES"), voce("B", "", "Panna", "1", "2.50", "ES"),
                   voce("A", "VINO", "Vino", "1", "25.00", "ES")});
        // Four covers at 2.00 make 8.00 and a service of 10 % on 50.00 makes 5.00, so the pre-bill
        // with both charges comes to 63.00.
        ticket(1, 4, "2.00", "10");
        link(1, m_first);
        link(1, m_second);
    }
    // Keys of the saved orders, needed by the tests to check the associated documents, link an
    // order to further tickets or load it alone.
    long m_first = 0;
    long m_second = 0;
};

TEST_F(PreBillOfATicket, GathersTheOrdersMergingEqualLines) {
    CDomainDocumentoComanda d(&db());
    // Both flags false leave service and covers out, although the ticket has values for them.
    ASSERT_TRUE(d.CaricaPreConto(1, false, false));
    EXPECT_EQ(d.Get_CAUSALE().Get_ID(), 42);
    ASSERT_EQ(d.Get_DETTAGLIO()->GetSize(), 2);
    // Each order's cream is folded into its pasta first; the two lines at 12.50 are then equal and
    // merge, giving 2 x 12.50 + 25.00 = 50.00.
    EXPECT_EQ(at(d, 0).Get_QUANTITA(), dec("2"));
    EXPECT_EQ(at(d, 0).Get_PREZZO_PZ(), dec("12.50"));
    EXPECT_EQ(at(d, 1).Get_ID_ARTICOLO(), QStringLiteral("VINO"));
    ASSERT_EQ(d.Get_LISTA_DOCUMENTI_ASSOCIATI().GetSize(), 2);
    // The orders are listed in the order in which they were linked to the ticket.
    EXPECT_EQ(d.Fwd_LISTA_DOCUMENTI_ASSOCIATI_GetAt(0).Get_ID(), m_first);
    EXPECT_EQ(d.Fwd_LISTA_DOCUMENTI_ASSOCIATI_GetAt(1).Get_ID(), m_second);
    EXPECT_EQ(d.Get_TOTALE(), dec("50.00"));
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
}

TEST_F(PreBillOfATicket, ServiceOnTheGatheredTotalThenCovers) {
    CDomainDocumentoComanda d(&db());
    ASSERT_TRUE(d.CaricaPreConto(1, true, true));
    ASSERT_EQ(d.Get_DETTAGLIO()->GetSize(), 4);
    const CDomainVoceDocumento& service = at(d, 2);
    EXPECT_EQ(service.Get_DESCRIZIONE(), QStringLiteral("Servizio"));
    EXPECT_EQ(service.Get_TIPO(), QStringLiteral("B"));
    EXPECT_EQ(service.Get_QUANTITA(), dec("1"));
    // 10 % of the 50.00 gathered from the orders. Were the covers counted in the base it would be
    // 5.80.
    EXPECT_EQ(service.Get_PREZZO_PZ_IVATO(), dec("5.00"));
    // The dishes are under "ES", yet the charge takes the default code from the settings.
    EXPECT_EQ(service.Get_ID_IVA(), QStringLiteral("22"));
    const CDomainVoceDocumento& covers = at(d, 3);
    EXPECT_EQ(covers.Get_DESCRIZIONE(), QStringLiteral("Coperto"));
    EXPECT_EQ(covers.Get_QUANTITA(), dec("4"));
    EXPECT_EQ(covers.Get_PREZZO_PZ_IVATO(), dec("2.00"));
    // 2.00 / 1.22 = 1.639, rounded to 1.64: the ticket's cover price includes VAT and the net one
    // is derived from it.
    EXPECT_EQ(covers.Get_PREZZO_PZ(), dec("1.64"));
    // The totals count the charges too, and are what the pre-bill stores.
    EXPECT_EQ(d.Get_TOTALE(), d.Get_DETTAGLIO()->Get_TOTALE(d.Get_SCONTO_EXTRA()));
    d.Set_NUMERO(1);
    ASSERT_TRUE(d.DB_AddNew()) << m_messages.LastText().toStdString();
    // Reads the column itself and not the object, and parses it with the invariant locale so that
    // the decimal separator does not depend on the machine.
    EXPECT_EQ(Decimal(warehouse_test::Scalar(db(), "SELECT TOTALE FROM DOCUMENTO WHERE ID = ?",
                                             {qlonglong(d.Get_ID())})
                          .toString(),
                      LOCALE_INVARIANT),
              d.Get_TOTALE());
    EXPECT_EQ(d.Get_TOTALE(), dec("63.00"));

    CDomainDocumentoComanda reloaded(&db());
    reloaded.Set_ID(d.Get_ID());
    ASSERT_TRUE(reloaded.DB_Load());
    // Loading folds variations again, and the service is stored as a "B" line right behind the
    // wine; its description has to keep it from being folded, or fewer than four lines would come
    // back.
    EXPECT_EQ(reloaded.Get_DETTAGLIO()->GetSize(), 4);
}

TEST_F(PreBillOfATicket, NoCoverOrServiceLineWithoutSomethingToCharge) {
    // Each case rules out both charges at once by a different mix of zero, empty and negative
    // values, so a single line too many shows that one of them got through.
    const struct {
        const char* name;
        long covers;
        const char* price;
        const char* service;
    } cases[] = {
        {"no covers", 0, "2.00", "0"},
        {"covers at price 0", 4, "0", ""},
        {"a negative service", 4, "", "-5"},
    };
    // Starts above 1, the ticket the fixture has already created; the cases use 11, 12 and 13.
    long id = 10;
    for (const auto& c : cases) {
        ticket(++id, c.covers, c.price, c.service);
        link(id, m_first);
        CDomainDocumentoComanda d(&db());
        ASSERT_TRUE(d.CaricaPreConto(id, true, true)) << c.name;
        // The one line left is the pasta of the first order with its cream folded in.
        EXPECT_EQ(d.Get_DETTAGLIO()->GetSize(), 1) << c.name;
    }
    // A ticket that does not exist.
    CDomainDocumentoComanda d(&db());
    // An unknown ticket gives success and an empty document, so the return value does not tell a
    // caller whether the ticket exists.
    ASSERT_TRUE(d.CaricaPreConto(77, true, true));
    EXPECT_EQ(d.Get_DETTAGLIO()->GetSize(), 0);
}

TEST_F(PreBillOfATicket, AnOrderWhoseHeaderIsMissingIsSkipped) {
    // A link to a document that is no longer there (a database without the cascading key).
    QSqlQuery q(db().Connection());
    // The constraint is looked up in Firebird's system tables by table and column, so the test
    // does not depend on its name. TRIM removes the padding such names may carry.
    ASSERT_TRUE(
        q.exec("SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
               "WHERE RC.RDB$RELATION_NAME = 'COMANDA_ORDINE' AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
               "AND S.RDB$FIELD_NAME = 'ID_ORDINE'"));
    ASSERT_TRUE(q.next());
    const QString constraint = q.value(0).toString();
    // Releases the cursor before the ALTER TABLE that follows.
    q.finish();
    sql(QStringLiteral("ALTER TABLE COMANDA_ORDINE DROP CONSTRAINT \"%1\"").arg(constraint));
    // Accepted now that the foreign key is gone; the offset puts the key well past the orders this
    // test has saved.
    link(1, m_second + 1000);

    CDomainDocumentoComanda d(&db());
    ASSERT_TRUE(d.CaricaPreConto(1, false, false));
    // The missing order is neither listed nor a reason for the load to fail; the lines of the two
    // real orders are gathered as usual.
    EXPECT_EQ(d.Get_LISTA_DOCUMENTI_ASSOCIATI().GetSize(), 2);
    ASSERT_EQ(d.Get_DETTAGLIO()->GetSize(), 2);
    EXPECT_EQ(at(d, 0).Get_QUANTITA(), dec("2"));
    EXPECT_EQ(at(d, 1).Get_QUANTITA(), dec("1"));
}

TEST_F(PreBillOfATicket, LoadingFoldsTheStoredVariationsAndCopiesKeepTheRestaurantLines) {
    CDomainDocumentoComanda d(&db());
    d.Set_ID(m_second);
    ASSERT_TRUE(d.DB_Load());
    // The order was saved with three rows, pasta, cream and wine; the restaurant document shows
    // two because it folds while loading, and the stored rows were not merged beforehand.
    ASSERT_EQ(d.Get_DETTAGLIO()->GetSize(), 2);
    EXPECT_EQ(at(d, 0).Get_PREZZO_PZ(), dec("12.50"));
    EXPECT_EQ(d.Get_DESCRIZIONE_COPERTO(), QStringLiteral("Coperto"));

    CDomainDocumentoComanda copy(d);
    EXPECT_EQ(copy.Get_DESCRIZIONE_SERVIZIO(), QStringLiteral("Servizio"));
    // The line list must keep its restaurant type in a copy: a list of the base type would hold
    // the same lines but no longer fold what is added later.
    EXPECT_NE(dynamic_cast<const CDomainDettaglioDocumentoComanda*>(copy.Get_DETTAGLIO()), nullptr);
    // Clone hands over an object that is released through its own Delete, so the pointer gets a
    // matching deleter, which also runs when a check fails.
    std::unique_ptr<CDomainDocumento, void (*)(CDomainDocumento*)> clone(
        d.Clone(), [](CDomainDocumento* c) { c->Delete(); });
    EXPECT_NE(dynamic_cast<const CDomainDettaglioDocumentoComanda*>(clone->Get_DETTAGLIO()), nullptr);
    const auto panna = voce("B", "", "Panna", "1", "1.00");
    copy.Fwd_DETTAGLIO_Add(&panna);
    // The cream goes into the last line, the wine, so the count stays at two: the copy still folds
    // and has not just kept the type.
    EXPECT_EQ(copy.Get_DETTAGLIO()->GetSize(), 2);
}

// A line sold at its price with VAT keeps it: quantity x price is the line's total, its taxable
// amount and VAT add up to it, and so do the totals of the order, stored and read back, and of the
// pre-bill that gathers the orders (no second rounding of a net price with the VAT put on again).
TEST_F(PreBill, APriceWithVatIsKeptFromTheOrderToThePreBill) {
    const struct {
        const char* quantity;
        const char* price;
        const char* vat;
        const char* total;
    } cases[] = {{"2", "8.00", "10", "16.00"},
                 {"3", "2.50", "22", "7.50"},
                 {"1", "0.99", "4", "0.99"},
                 {"7", "1.15", "10", "8.05"}};
    // No covers and no service, so the pre-bill's total is that of the orders alone.
    ticket(1, 0, "0", "0");
    Decimal atteso(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        CDomainVoceDocumentoMagazzino v(&db());
        // A different article for each price keeps the four orders on separate lines in the
        // pre-bill.
        v.Set_ID_ARTICOLO(QStringLiteral("ART") + QString::fromLatin1(c.price));
        v.Set_QUANTITA(dec(c.quantity));
        v.Set_ID_IVA(QString::fromLatin1(c.vat), true);
        // Here the price with VAT is the one given and the net price is derived, the reverse of
        // voce: 8.00 at 10 % gives 7.27.
        v.Set_PREZZO_PZ_IVATO(dec(c.price), true);
        // Without the mark the net price, rounded, takes the VAT again (2 x 7.27 + 10 % = 15.99).
        if (QByteArray(c.price) == "8.00") {
            EXPECT_EQ(v.Get_TOTALE(Decimal(0)), dec("15.99"));
        }
        // From here on the line's total is quantity times the price with VAT, 7 x 1.15 = 8.05 in
        // the last case, and the net amount and VAT are split out of it.
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        EXPECT_EQ(v.Get_TOTALE(Decimal(0)), dec(c.total));
        EXPECT_EQ(v.Get_TOTALE_IMPONIBILE(Decimal(0)) + v.Get_TOTALE_IVA(Decimal(0)), dec(c.total));
        EXPECT_EQ(v.Get_TOTALE_IMPORTO_NETTO(Decimal(0)), v.Get_TOTALE_IMPONIBILE(Decimal(0)));
        const long id = order({v});
        CDomainDocumentoMagazzino stored(&db());
        stored.Set_ID(id);
        ASSERT_TRUE(stored.DB_Load());
        EXPECT_EQ(stored.Get_TOTALE(), dec(c.total));
        EXPECT_EQ(stored.Get_TOTALE_NETTO_DOCUMENTO() + stored.Get_TOTALE_IVA(), dec(c.total));
        // The mark has to be stored with the line; without it a reloaded line would go back to
        // computing from the rounded net price.
        EXPECT_TRUE(stored.Get_DETTAGLIO()->GetAt(0)->IsPrezzoIvaInclusa());
        // The total checked before came from the saved header; recalculating shows that the
        // reloaded lines lead to the same figure.
        stored.Ricalcola_TOTALI();
        EXPECT_EQ(stored.Get_TOTALE(), dec(c.total));
        link(1, id);
        atteso += dec(c.total);
    }
    CDomainDocumentoComanda d(&db());
    ASSERT_TRUE(d.CaricaPreConto(1, false, false));
    EXPECT_EQ(d.Get_TOTALE(), atteso);
    // 16.00 + 7.50 + 0.99 + 8.05, written out so that a mistake in the running sum cannot hide one
    // in the document.
    EXPECT_EQ(d.Get_TOTALE(), dec("32.54"));
    EXPECT_EQ(d.Get_TOTALE_NETTO_DOCUMENTO() + d.Get_TOTALE_IVA(), atteso);
    // Two prices with VAT that show the same price without it stay two lines (1.02 and 1.03 at
    // 22 % are both 0.84 without VAT).
    CDomainDettaglioDocumentoComanda lines(&db());
    for (const char* price : {"1.02", "1.03"}) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO(QStringLiteral("PANE"));
        v.Set_QUANTITA(dec("1"));
        v.Set_ID_IVA(QStringLiteral("22"), true);
        v.Set_PREZZO_PZ_IVATO(dec(price), true);
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        lines.Add(&v, true);
    }
    // Merging compares more than the net price here. Joined into one line, the two would be
    // charged at a single price, 2.04 or 2.06 instead of 2.05.
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines.GetAt(0)->Get_PREZZO_PZ(), lines.GetAt(1)->Get_PREZZO_PZ());
    EXPECT_EQ(lines.Get_TOTALE(Decimal(0)), dec("2.05"));
}

// Orders whose article lines carry no type, as the order editor stored them on a database made
// by the initial-configuration wizard ("default/documento/tipovoce" empty: the dish untyped, its
// variation "B"), and reversals (a move's, a return to the kitchen's) stored in either shape: the
// dish is an article line, so its variation folds into it and a reversal takes both off.
TEST_F(PreBill, UntypedArticleLinesOfOrdersAreArticleLines) {
    // A causal of its own for the reversals, negative like kReso.
    causal(kReso + 1, "STORNO", "F_VALUTAZIONE", "-1");
    // The code serves as description too; the type is left to the case, empty for an untyped dish
    // and "A" for an article line.
    const auto pizza = [&](const char* tipo, const char* codice, const char* quantita, const char* prezzo) {
        return voce(tipo, QString::fromLatin1(codice), QString::fromLatin1(codice), quantita, prezzo, "ES");
    };
    const auto bufala = [&](const char* quantita) { return voce("B", "", "Bufala", quantita, "2.00", "ES"); };
    struct Documento {
        long causale;
        std::vector<CDomainVoceDocumentoMagazzino> righe;
    };
    // A reversal cancels a dish only if both have the same price once folded: untyped it is 8.00
    // plus the 2.00 variation, typed it already carries 10.00. In the first case DIAV goes 1 - 1 =
    // 0 and disappears, leaving MARG at 17.00 + 2.00 = 19.00. With 2 ordered and 1 reversed, one
    // DIAV at 10.00 remains.
    const struct {
        const char* name;
        std::vector<Documento> documenti;
        QStringList righe; // code:quantity:price with VAT
        const char* totale;
    } cases[] = {
        {"a whole order moved, its reversal as the move stored it untyped",
         {{kDdt, {pizza("", "MARG", "1", "17.00"), bufala("1")}},
          {kDdt, {pizza("", "DIAV", "1", "8.00"), bufala("1")}},
          {kReso + 1, {pizza("", "DIAV", "1", "8.00"), bufala("1")}}},
         {"MARG:1.000:19.00"},
         "19.00"},
        {"a whole order moved, its reversal typed",
         {{kDdt, {pizza("", "MARG", "1", "17.00"), bufala("1")}},
          {kDdt, {pizza("", "DIAV", "1", "8.00"), bufala("1")}},
          {kReso + 1, {pizza("A", "DIAV", "1", "10.00")}}},
         {"MARG:1.000:19.00"},
         "19.00"},
        {"part of a quantity moved",
         {{kDdt, {pizza("", "DIAV", "2", "8.00"), bufala("2")}}, {kReso + 1, {pizza("A", "DIAV", "1", "10.00")}}},
         {"DIAV:1.000:10.00"},
         "10.00"},
        {"part of a quantity reversed untyped",
         {{kDdt, {pizza("", "DIAV", "2", "8.00"), bufala("2")}},
          {kReso + 1, {pizza("", "DIAV", "1", "8.00"), bufala("1")}}},
         {"DIAV:1.000:10.00"},
         "10.00"},
        {"moved and moved back",
         {{kDdt, {pizza("", "DIAV", "1", "8.00"), bufala("1")}},
          {kReso + 1, {pizza("", "DIAV", "1", "8.00"), bufala("1")}},
          {kDdt, {pizza("A", "DIAV", "1", "10.00")}}},
         {"DIAV:1.000:10.00"},
         "10.00"},
    };
    long ticketId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ticket(++ticketId, 0, "0", "0");
        for (const Documento& d : c.documenti) {
            // Quantities are stored positive even for a reversal; it is the causal of the document
            // that turns them negative when the pre-bill gathers it.
            auto doc = document(d.causale);
            for (const auto& l : d.righe)
                doc->Fwd_DETTAGLIO_Add(&l);
            doc->Ricalcola_TOTALI();
            ASSERT_TRUE(doc->DB_AddNew()) << m_messages.LastText().toStdString();
            // Linked in the order of the case, so that a reversal comes after the order it takes
            // from.
            link(ticketId, doc->Get_ID());
        }
        CDomainDocumentoComanda preconto(&db());
        ASSERT_TRUE(preconto.CaricaPreConto(ticketId, false, false));
        QStringList righe;
        for (int i = 0; i < preconto.Get_DETTAGLIO()->GetSize(); ++i) {
            const CDomainVoceDocumento& v = at(preconto, i);
            righe << QStringLiteral("%1:%2:%3")
                         .arg(v.Get_ID_ARTICOLO(), v.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false),
                              v.Get_PREZZO_PZ_IVATO().ToString2(LOCALE_INVARIANT, false));
            // Lines without an article are left out of this check; the others must come out as "A"
            // even when they were stored without a type.
            if (!v.Get_ID_ARTICOLO().isEmpty()) {
                EXPECT_EQ(v.Get_TIPO(), QStringLiteral("A"));
            }
        }
        // Compared as plain strings so that GoogleTest prints both lists readably when they
        // differ.
        EXPECT_EQ(righe.join(u' ').toStdString(), c.righe.join(u' ').toStdString());
        EXPECT_EQ(preconto.Get_TOTALE(), dec(c.totale));
    }
}

// The saved pre-bill numbers its lines 1..n in the order it shows them (the merged orders, the
// service, the cover): read back in the document's own order (row number, then key) they come
// in that order.
TEST_F(PreBillOfATicket, TheSavedPreBillIsReadBackInItsOwnOrder) {
    CDomainDocumentoComanda d(&db());
    ASSERT_TRUE(d.CaricaPreConto(1, true, true));
    QStringList mostrate;
    for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i)
        mostrate << at(d, i).Get_DESCRIZIONE();
    // Fixes the order shown first, so the comparison at the end cannot pass on two lists that are
    // wrong in the same way.
    ASSERT_EQ(mostrate, QStringList({"Pasta", "Vino", "Servizio", "Coperto"}));
    d.Set_NUMERO(1);
    ASSERT_TRUE(d.DB_AddNew()) << m_messages.LastText().toStdString();
    // The inner query sorts the row numbers before LIST joins them; the result also shows that
    // exactly four rows were stored, so the cream was saved inside the pasta's price and not as a
    // row.
    EXPECT_EQ(warehouse_test::Scalar(db(),
                                     "SELECT LIST(NRIGA, ',') FROM (SELECT NRIGA FROM VOCI_DOCUMENTO WHERE "
                                     "ID_DOCUMENTO = ? ORDER BY NRIGA)",
                                     {qlonglong(d.Get_ID())})
                  .toString(),
              QStringLiteral("1,2,3,4"));
    // Loaded as the plain warehouse document, so the order comes from the stored rows and not from
    // anything the restaurant document does while loading.
    CDomainDocumentoMagazzino letto(&db());
    letto.Set_ID(d.Get_ID());
    ASSERT_TRUE(letto.DB_Load());
    QStringList lette;
    for (int i = 0; i < letto.Get_DETTAGLIO()->GetSize(); ++i)
        lette << at(letto, i).Get_DESCRIZIONE();
    EXPECT_EQ(lette, mostrate);
}

} // namespace
