// The lines of a document: merging, open quantities, imports through a causal, reference
// lines, totals, parcels and the VAT summary; the links to other documents.
#include "DocumentFixture.h"
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "data/warehouse/CDomainListaDocumentiScadenzarioAssociati.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include <gtest/gtest.h>
#include <stdexcept>

using namespace document_test;

namespace {

class DocumentDetail : public DocumentFixture {
protected:
    // A saved document of the causal with the lines given.
    long saved(long causal, const QList<CDomainVoceDocumentoMagazzino>& lines, long number = 12,
               const QString& series = QString()) {
        auto d = document(causal);
        d->Set_NUMERO(number);
        d->Set_SERIE(series);
        for (const auto& l : lines)
            d->Fwd_DETTAGLIO_Add(&l);
        // Totals come after the last line and before the insert, because they are calculated from
        // the lines present at the call and do not follow later additions by themselves.
        d->Ricalcola_TOTALI();
        // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value and does not
        // compile in a function that returns long. After a failed insert the test therefore goes
        // on.
        EXPECT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        return d->Get_ID();
    }
};

TEST_F(DocumentDetail, MergingAddsIntoTheFirstEqualArticleLine) {
    CDomainDettaglioDocumentoMagazzino detail(&db());
    auto a = line("A1", "2", "10");
    a.Set_QUANTITA_DA_EVADERE(dec("1"));
    // Add returns the index of the row that took the line: a new index when it is appended, the
    // existing one when it is merged.
    EXPECT_EQ(detail.Add(&a, true), 0);
    auto b = line("B1", "1", "5");
    EXPECT_EQ(detail.Add(&b, true), 1);
    auto again = line("A1", "3", "10");
    again.Set_SCONTO_EXTRA(dec("7")); // not part of line equality
    again.Set_QUANTITA_DA_EVADERE(dec("2"));
    again.Set_QUANTITA_EVASA(dec("0.5"));
    // All three quantities are summed into row 0: 2 + 3 ordered, 1 + 2 open, 0 + 0.5 delivered.
    // The different extra discount does not keep the lines apart.
    EXPECT_EQ(detail.Add(&again, true), 0);
    EXPECT_EQ(detail.GetSize(), 2);
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA()), "5.000");
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA_DA_EVADERE()), "3.000");
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA_EVASA()), "0.500");
    // Another price is another line; without merge, or with no article, a line is appended.
    auto other = line("A1", "1", "11");
    EXPECT_EQ(detail.Add(&other, true), 2);
    EXPECT_EQ(detail.Add(&again, false), 3);
    auto empty = line("", "1", "10");
    EXPECT_EQ(detail.Add(&empty, true), 4);
    EXPECT_EQ(detail.Add(&empty, true), 5);
    // A null line adds nothing, and -1 says that no row took it. The rows are now A1 at 10, B1, A1
    // at 11, the unmerged A1 and two without an article.
    EXPECT_EQ(detail.Add(static_cast<const CDomainVoceDocumento*>(nullptr), true), -1);
    // The index follows removals and changes made through RefAt.
    detail.RemoveAt(0);
    // After the removal every row has moved down by one, so A1 at 11 is found at 1 instead of 2.
    EXPECT_EQ(detail.IsVoceInDettaglio(&other), 1);
    // Row 1 was A1 at 11. Once it is renamed, the look-up of the old line must fail, and the first
    // row with article A1 is the unmerged one at 2.
    detail.RefAt(1)->Set_ID_ARTICOLO("Z9");
    EXPECT_EQ(detail.IsVoceInDettaglio(&other), -1);
    EXPECT_EQ(detail.IsArticoloInDettaglio(QStringLiteral("Z9")), 1);
    EXPECT_EQ(detail.IsArticoloInDettaglio(&again), 2);
    // Five rows are left, so valid indexes run from 0 to 4. Both accessors throw outside the range
    // instead of returning null.
    EXPECT_THROW(detail.GetAt(6), std::invalid_argument);
    EXPECT_THROW(detail.RefAt(-1), std::invalid_argument);
}

TEST_F(DocumentDetail, FashionLinesMergeByGarment) {
    CDomainDettaglioDocumentoModa detail(&db());
    CDomainVoceDocumentoModa s(&db()), m(&db());
    s.Set_ID_ARTICOLO("T1");
    s.Set_ID_TAGLIA("S");
    s.Set_QUANTITA(dec("1"));
    m = s;
    m.Set_ID_TAGLIA("M");
    EXPECT_EQ(detail.Add(&s, true), 0);
    // The size belongs to a garment's identity: M opens its own row although the article is the
    // same, and the second S goes back into row 0, 1 + 1 = 2.
    EXPECT_EQ(detail.Add(&m, true), 1);
    EXPECT_EQ(detail.Add(&s, true), 0);
    EXPECT_EQ(txt(detail[0]->Get_QUANTITA()), "2.000");
    EXPECT_EQ(detail.IsArticoloInDettaglio(&m), 1);
    auto warehouse = line("T1", "1", "1");
    // A plain warehouse line has no garment to compare, so it matches no fashion row even with the
    // same article.
    EXPECT_EQ(detail.IsArticoloInDettaglio(&warehouse), -1);
}

// A line reached through RefAt and changed later, after look-ups rebuilt the index: the
// collection still finds it under what it is now, never under what it was, and a merge adds
// into it instead of appending a second row.
TEST_F(DocumentDetail, ALineChangedThroughAKeptPointerIsFoundAndMerged) {
    struct Change {
        const char* how;
        void (*apply)(CDomainVoceDocumento&, const CDomainVoceDocumento&);
    };
    // Three ways to turn row B2 into A9. The setter changes only the article and leaves the
    // description "Articolo B2", so the later merge also shows that the description does not count
    // in line equality. The unit PZ is given to both lines beforehand because the setter does not
    // touch it.
    const Change changes[] = {
        {"setter",
         [](CDomainVoceDocumento& kept, const CDomainVoceDocumento&) { kept.Set_ID_ARTICOLO("A9"); }},
        {"assignment", [](CDomainVoceDocumento& kept, const CDomainVoceDocumento& a9) { kept = a9; }},
        {"reset and assignment",
         [](CDomainVoceDocumento& kept, const CDomainVoceDocumento& a9) {
             kept.Reset();
             kept = a9;
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.how);
        CDomainDettaglioDocumentoMagazzino detail(&db());
        auto a1 = line("A1", "1", "10"), b2 = line("B2", "1", "10"), a9 = line("A9", "1", "10");
        b2.Set_UM("PZ");
        a9.Set_UM("PZ");
        detail.Add(&a1, true);
        detail.Add(&b2, true);
        CDomainVoceDocumento* kept = detail.RefAt(1);
        EXPECT_EQ(detail.IsArticoloInDettaglio(&b2), 1); // the index rebuilt after RefAt
        // A look-up that finds nothing before the change: this negative answer must not survive it
        // either.
        EXPECT_EQ(detail.IsVoceInDettaglio(&a9), -1);
        // The change goes through the pointer kept from RefAt, without another call to the
        // collection, so the collection has to notice it by itself at the next look-up.
        c.apply(*kept, a9);
        EXPECT_EQ(detail.IsArticoloInDettaglio(&a9), 1);
        EXPECT_EQ(detail.IsVoceInDettaglio(&a9), 1);
        EXPECT_EQ(detail.IsArticoloInDettaglio(&b2), -1);
        // The merge uses the same look-up: 1 + 1 = 2 in row 1 and still two rows. With a stale
        // index a9 would be appended as a third row.
        EXPECT_EQ(detail.Add(&a9, true), 1);
        ASSERT_EQ(detail.GetSize(), 2);
        EXPECT_EQ(txt(detail.GetAt(1)->Get_QUANTITA()), "2.000");
        // The lines of a copy tell the copy.
        CDomainDettaglioDocumentoMagazzino copy(detail);
        // The same sequence on the copy: take a pointer, let a look-up rebuild the index, then
        // change the line. The pointer must lead to the copy's own row and refresh the copy's
        // index.
        CDomainVoceDocumento* inCopy = copy.RefAt(0);
        EXPECT_EQ(copy.IsVoceInDettaglio(&a1), 0);
        auto c3 = a9;
        c3.Set_ID_ARTICOLO("C3");
        *inCopy = c3;
        EXPECT_EQ(copy.IsVoceInDettaglio(&c3), 0);
        EXPECT_EQ(copy.Add(&c3, true), 0);
        EXPECT_EQ(copy.GetSize(), 2);
        // The original neither sees C3 nor loses A1, so the two collections share neither lines
        // nor index.
        EXPECT_EQ(detail.IsVoceInDettaglio(&c3), -1);
        EXPECT_EQ(detail.IsVoceInDettaglio(&a1), 0);
    }
}

TEST_F(DocumentDetail, AGarmentChangedThroughAKeptPointerIsFoundAndMerged) {
    CDomainDettaglioDocumentoModa detail(&db());
    CDomainVoceDocumentoModa s(&db()), m(&db());
    s.Set_ID_ARTICOLO("T1");
    s.Set_ID_TAGLIA("S");
    s.Set_ID_COLORE("ROSSO");
    s.Set_QUANTITA(dec("1"));
    m = s;
    m.Set_ID_TAGLIA("M");
    detail.Add(&s, true);
    CDomainVoceDocumentoModa* kept = detail[0];
    // This look-up builds the index under size S before the line changes. Without it the test
    // would not show that an existing index is renewed.
    EXPECT_EQ(detail.IsArticoloInDettaglio(&s), 0);
    kept->Set_ID_TAGLIA("M");
    EXPECT_EQ(detail.IsArticoloInDettaglio(&m), 0);
    EXPECT_EQ(detail.IsArticoloInDettaglio(&s), -1);
    // The only row is now size M, so the M line merges into it, 1 + 1 = 2, instead of opening a
    // second row.
    EXPECT_EQ(detail.Add(&m, true), 0);
    ASSERT_EQ(detail.GetSize(), 1);
    EXPECT_EQ(txt(detail[0]->Get_QUANTITA()), "2.000");
}

// A line merges only where the merged line charges what the two did apart: 1.586 l at 1.75
// is 2.78 a line, 5.56 the two, but 3.172 at 1.75 is 5.55. Added whole or by their open
// quantities, sold at the price with VAT or without it.
TEST_F(DocumentDetail, LinesMergeOnlyWhereTheMergedLineChargesWhatTheyDid) {
    // righe is the number of rows left after adding the same line twice. In the first two cases a
    // line is 2.7755, rounded to 2.78, and a merged one 5.551, rounded to 5.55; that single cent
    // is enough to keep the rows apart.
    const struct {
        const char* quantita;
        const char* prezzo;
        bool ivato;
        int righe;
    } casi[] = {
        {"1.586", "1.75", true, 2},  // 2.78 + 2.78, merged 5.55
        {"1.586", "1.75", false, 2}, // 2.78 + 2.78 taxable, merged 5.55
        {"2", "1.75", true, 1},      // 3.50 + 3.50 = 7.00
        {"0.5", "1.20", false, 1},   // 0.60 + 0.60 = 1.20
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.quantita) + " at " + c.prezzo + (c.ivato ? " with VAT" : ""));
        auto v = line("A1", c.quantita, "0");
        // The zero price given to line() is replaced here. For a price with VAT included the line
        // is first marked as such and then given its gross price; otherwise the net price is set.
        if (c.ivato) {
            v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
            v.Set_PREZZO_PZ_IVATO(dec(c.prezzo), true);
        } else {
            v.Set_PREZZO_PZ(dec(c.prezzo), true);
        }
        // The open quantity equals the full one, so Add and AddQtaDaEvadere bring in the same
        // amount and can share the expected values.
        v.Set_QUANTITA_DA_EVADERE(dec(c.quantita));
        for (bool aperte : {false, true}) {
            CDomainDettaglioDocumentoMagazzino detail(&db());
            for (int i = 0; i < 2; ++i)
                aperte ? detail.AddQtaDaEvadere(&v, true) : detail.Add(&v, true);
            EXPECT_EQ(detail.GetSize(), c.righe) << (aperte ? "open quantities" : "lines");
            // Holds with one row or two: merging may reduce the number of rows but never change
            // the amount charged or the quantity.
            EXPECT_EQ(detail.Get_TOTALE(dec("0")), v.Get_TOTALE(dec("0")) + v.Get_TOTALE(dec("0")));
            EXPECT_EQ(detail.Get_TOTALE_QUANTITA(), dec(c.quantita) + dec(c.quantita));
        }
    }
    // The third equal line merges into the first of the two it is equal to that takes it
    // exactly: 1.586 + 1.586 does not, then 3.172 + 1.586... neither; a line of 0.414 makes
    // 2.000 x 1.75 = 3.50 = 2.78 + 0.72 with the first.
    CDomainDettaglioDocumentoMagazzino detail(&db());
    auto v = line("A1", "1.586", "0");
    v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    v.Set_PREZZO_PZ_IVATO(dec("1.75"), true);
    EXPECT_EQ(detail.Add(&v, true), 0);
    EXPECT_EQ(detail.Add(&v, true), 1);
    v.Set_QUANTITA(dec("0.414"));
    EXPECT_EQ(detail.Add(&v, true), 0);
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA()), "2.000");
}

TEST_F(DocumentDetail, OpenQuantitiesBecomeLines) {
    CDomainDettaglioDocumentoMagazzino order(&db());
    auto a = line("A1", "10", "2");
    a.Set_QUANTITA_DA_EVADERE(dec("4"));
    a.Set_QUANTITA_EVASA(dec("6"));
    // Without merging, the order gets two equal rows, each with 4 of 10 still open.
    order.Add(&a, false);
    order.Add(&a, false);
    CDomainDettaglioDocumentoMagazzino detail(&db());
    // The result is 2 for the two source lines, although they end in one row. The open quantities
    // become the new quantity, 4 + 4 = 8, all of it open again, and the 6 already delivered are
    // not carried over.
    EXPECT_EQ(detail.AddQtaDaEvadere(&order, true), 2);
    ASSERT_EQ(detail.GetSize(), 1);
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA()), "8.000");
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA_DA_EVADERE()), "8.000");
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA_EVASA()), "0.000");
}

// The causal of the source document decides what is taken: a customer order gives what is still
// open, a delivery note gives its full quantities.
TEST_F(DocumentDetail, ImportingThroughTheSourceCausal) {
    auto open3 = line("A1", "5", "10");
    open3.Set_QUANTITA_DA_EVADERE(dec("3"));
    // Nothing is open on this line, so the import of the order skips it and A1 is the only row,
    // with 3 of its 5.
    auto done = line("B1", "2", "10");
    done.Set_QUANTITA_DA_EVADERE(dec("0"));
    const long order = saved(kOrdine, {open3, done}, 1);
    auto shipped = line("C1", "7", "1");
    // The 2 delivered do not reduce what the note gives: the new line has 7, with 7 open and 0
    // delivered.
    shipped.Set_QUANTITA_EVASA(dec("2"));
    const long note = saved(kDdt, {shipped}, 2);

    CDomainDettaglioDocumentoMagazzino detail(&db());
    ASSERT_TRUE(detail.AggiungiDettaglio(order, false));
    ASSERT_EQ(detail.GetSize(), 1);
    EXPECT_EQ(detail.GetAt(0)->Get_ID_ARTICOLO(), "A1");
    EXPECT_EQ(txt(detail.GetAt(0)->Get_QUANTITA()), "3.000");
    ASSERT_TRUE(detail.AggiungiDettaglio(note, false));
    ASSERT_EQ(detail.GetSize(), 2);
    EXPECT_EQ(txt(detail.GetAt(1)->Get_QUANTITA()), "7.000");
    EXPECT_EQ(txt(detail.GetAt(1)->Get_QUANTITA_DA_EVADERE()), "7.000");
    EXPECT_EQ(txt(detail.GetAt(1)->Get_QUANTITA_EVASA()), "0.000");
    // An ID without a document gives false, and so does a collection without a database, even for
    // an order that exists.
    EXPECT_FALSE(detail.AggiungiDettaglio(99999, false));
    CDomainDettaglioDocumentoMagazzino noDatabase;
    EXPECT_FALSE(noDatabase.AggiungiDettaglio(order, false));
}

TEST_F(DocumentDetail, ReferenceLinesAndTotals) {
    CDomainDettaglioDocumentoMagazzino detail(&db());
    TIMESTAMP_STRUCT date{2007, 3, 5, 0, 0, 0, 0};
    // With a series the text runs "RIF.DDT  A/12", with a blank one "RIF. DDT 12". The spacing
    // differs between the two, and the number is not padded with zeros.
    detail.AggiungiRiferimentoDocumento("DDT", "A", 12, date);
    detail.AggiungiRiferimentoDocumento("DDT", " ", 12, date);
    EXPECT_EQ(detail.GetAt(0)->Get_DESCRIZIONE(), "RIF.DDT  A/12 DEL 05/03/2007");
    EXPECT_EQ(detail.GetAt(1)->Get_DESCRIZIONE(), "RIF. DDT 12 DEL 05/03/2007");
    EXPECT_EQ(detail.GetAt(1)->Get_TIPO(), "R");
    // Reference lines of type R count for nothing: no amount, no VAT row and no quantity.
    EXPECT_EQ(txt(detail.Get_TOTALE(dec("10"))), "0.00");
    EXPECT_TRUE(detail.GetIvaDocumento().IsEmpty());
    EXPECT_EQ(txt(detail.Get_TOTALE_QUANTITA()), "0");

    auto a = line("A1", "3", "10.00");
    a.Set_NUMERO_IMBALLI(2);
    detail.Add(&a, false);
    // Passing true to the amount total leaves this line out: 30.00 instead of 30.00 + 7.77 =
    // 37.77.
    auto b = line("B1", "1", "7.77", "10");
    b.Set_TIPO("B");
    b.Set_NUMERO_IMBALLI(1);
    detail.Add(&b, false);
    EXPECT_EQ(txt(detail.Get_TOTALE_IMPORTO(false)), "37.77");
    EXPECT_EQ(txt(detail.Get_TOTALE_IMPORTO(true)), "30.00");
    EXPECT_EQ(txt(detail.Get_TOTALE_SCONTO_EXTRA(dec("0"), false)), "0.00");
    // An extra discount of 10: a tenth of the net amount without it.
    EXPECT_EQ(txt(detail.Get_TOTALE_SCONTO_EXTRA(dec("10"), false)), "3.78");
    // The discount is rounded on each line: 30.00 becomes 27.00 and 7.77 becomes 6.993, so 6.99,
    // together 33.99. The 3.78 is the difference from 37.77.
    EXPECT_EQ(txt(detail.Get_TOTALE_IMPORTO_NETTO(dec("10"), false)), "33.99");
    EXPECT_EQ(txt(detail.Get_TOTALE_SCONTO(dec("10"), false)), "3.78");
    // VAT is taken on the discounted amounts: 22 % of 27.00 is 5.94 and 10 % of 6.99 is 0.70,
    // together 6.64. Added to 33.99 this gives the 40.63 below.
    EXPECT_EQ(txt(detail.Get_TOTALE_IVA(dec("10"))), "6.64");
    EXPECT_EQ(txt(detail.Get_TOTALE(dec("10"))), "40.63");
    EXPECT_EQ(txt(detail.Get_TOTALE_QUANTITA()), "4.000");

    // Parcels by the setting, read at each call.
    EXPECT_EQ(txt(detail.CalcolaNumeroColli()), "0");
    // With 1 the parcels are the sum of the quantities, 3 + 1; with 2 they are the sum of
    // NUMERO_IMBALLI, 2 + 1. Without the setting the count is 0.
    setting("magazzino/documento/collicomesommaqta", "1");
    EXPECT_EQ(txt(detail.CalcolaNumeroColli()), "4.000");
    setting("magazzino/documento/collicomesommaqta", "2");
    EXPECT_EQ(txt(detail.CalcolaNumeroColli()), "3");

    // The summary with the document's extra discount agrees with the totals; the lines' own
    // discount (0 here) gives the undiscounted summary.
    const CDomainListaIvaDocumento withDoc = detail.GetIvaDocumento(dec("10"));
    CDomainIvaDocumento row22(&db()), row10(&db());
    ASSERT_TRUE(withDoc.Lookup("22", row22));
    ASSERT_TRUE(withDoc.Lookup("10", row10));
    EXPECT_EQ(txt(row22.Get_TOTALE_IVA() + row10.Get_TOTALE_IVA()), "6.64");
    CDomainIvaDocumento own(&db());
    ASSERT_TRUE(detail.GetIvaDocumento().Lookup("22", own));
    EXPECT_EQ(txt(own.Get_TOTALE_IMPONIBILE()), "30.00");
}

class DocumentLinks : public DocumentDetail {};

TEST_F(DocumentLinks, LinkingTwiceOrAMissingDocumentGivesMinusOne) {
    auto shipped = line("A1", "2", "10");
    const long note = saved(kDdt, {shipped}, 12, "A");
    auto invoice = document(kFattura);
    // The result is the position of the new link, so 0 is success and only -1 means that nothing
    // was linked.
    EXPECT_EQ(invoice->AssociaDocumento(note, true, false, true), 0);
    EXPECT_EQ(invoice->AssociaDocumento(note, true, false, true), -1);
    // The reference to the note first, then its lines.
    ASSERT_EQ(invoice->Get_DETTAGLIO()->GetSize(), 2);
    EXPECT_EQ(invoice->Get_DETTAGLIO()->GetAt(0)->Get_DESCRIZIONE(), "RIF.DDT  A/12 DEL 05/03/2007");
    // A failed link leaves the invoice as it was, with one link and two lines.
    EXPECT_EQ(invoice->AssociaDocumento(99999L, true, false, true), -1);
    EXPECT_EQ(invoice->Get_LISTA_DOCUMENTI_ASSOCIATI().GetSize(), 1);
    EXPECT_EQ(invoice->Get_DETTAGLIO()->GetSize(), 2);
    // Taken by value, so that it is still usable after the link has been removed from the list.
    const CDomainDocumentoAssociato summary = invoice->Fwd_LISTA_DOCUMENTI_ASSOCIATI_GetAt(0);
    // The document is recognised by its ID, so it is refused as a summary just as it was by
    // number.
    EXPECT_EQ(invoice->AssociaDocumento(summary, true, false, false), -1);
    EXPECT_THROW(invoice->Fwd_LISTA_DOCUMENTI_ASSOCIATI_GetAt(1), std::invalid_argument);
    EXPECT_EQ(invoice->DisassociaDocumento(99999), -1);
    EXPECT_EQ(invoice->DisassociaDocumento(note), 0);
    // The imported lines stay.
    EXPECT_EQ(invoice->Get_DETTAGLIO()->GetSize(), 2);
    // Linked again by its summary, importing from the database.
    EXPECT_EQ(invoice->AssociaDocumento(summary, true, true, false), 0);
    // Row 1 still holds the 2 pieces of the first import, and the second import adds into it: 2 +
    // 2 = 4.
    EXPECT_EQ(txt(invoice->Get_DETTAGLIO()->GetAt(1)->Get_QUANTITA()), "4.000");
}

TEST_F(DocumentLinks, ASummaryKeepsItsAmountsRounded) {
    const long note = saved(kDdt, {line("A1", "1", "1")});
    // The amounts are written directly in SQL with more decimals than the configured two. Loading
    // rounds them half up: 12.3456 to 12.35 and 2.715 to 2.72.
    sql(QStringLiteral("UPDATE DOCUMENTO SET TOTALE = '12.3456', TOTALE_IVA = '2.715', SCONTO_EXTRA = '2.5' "
                       "WHERE ID = %1")
            .arg(note));
    CDomainDocumentoAssociato summary(&db());
    summary.Set_ID(note);
    ASSERT_TRUE(summary.DB_Load());
    EXPECT_EQ(txt(summary.Get_TOTALE()), "12.35");
    EXPECT_EQ(txt(summary.Get_TOTALE_IVA()), "2.72");
    EXPECT_EQ(summary.Get_TIPO_DOCUMENTO(), "DDT");
    EXPECT_EQ(summary.Get_ANNO(), 2007);
    summary.Set_ID(99999);
    EXPECT_FALSE(summary.DB_Load());

    CDomainListaDocumentiScadenzarioAssociati schedule(&db());
    EXPECT_EQ(schedule.Add(note, 1L), 0);
    // A document can be in the schedule once. The second call is refused although its flag
    // differs, and the flag of the first stays 1.
    EXPECT_EQ(schedule.Add(note, 0L), -1);
    EXPECT_EQ(schedule.GetAt(0).Get_F_RIPORTA_IN_DOCUMENTO(), 1);
    EXPECT_EQ(schedule.Remove(note), 0);
    EXPECT_EQ(schedule.Remove(note), -1);
}

TEST_F(DocumentLinks, AnUnloadedDocumentObjectGivesTheLinesItHolds) {
    const long note = saved(kDdt, {line("A1", "2", "10")});
    CDomainDocumentoMagazzino inMemory(&db());
    // The ID is that of a stored note with 2 of A1, but the object is never loaded: its causal is
    // the order's and its only line is M1. The invoice must take what the object holds.
    inMemory.Set_ID(note);
    inMemory.SetCausale(kOrdine);
    auto open = line("M1", "9", "1");
    open.Set_QUANTITA_DA_EVADERE(dec("4"));
    inMemory.Fwd_DETTAGLIO_Add(&open);
    auto invoice = document(kFattura);
    EXPECT_EQ(invoice->AssociaDocumento(inMemory, true, false, false), 0);
    ASSERT_EQ(invoice->Get_DETTAGLIO()->GetSize(), 1);
    EXPECT_EQ(invoice->Get_DETTAGLIO()->GetAt(0)->Get_ID_ARTICOLO(), "M1");
    // The object's causal is a customer order, so the open 4 of the 9 pieces are taken.
    EXPECT_EQ(txt(invoice->Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA()), "4.000");
}

} // namespace
