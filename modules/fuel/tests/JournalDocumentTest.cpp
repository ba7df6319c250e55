// The warehouse document of a dispenser journal, saved through the journal's form: its lines
// sold at the pump prices with VAT, its totals those the document model works out (TOTALE = net
// + VAT = the pump amount, the VAT summary alike), so that loading it, working its totals out
// again and saving it changes nothing, and a schedule made from it comes to its total.
#include "StationDayFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "fuel/daily/CDlgGiornaleErogatore.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainScadenzario.h"

namespace journal_document_test {

class JournalDocument : public StationDay {
protected:
    using J = CDlgGiornaleErogatore;
    struct Reading {
        const char* dispenser;
        const char* current;
        const char* price;
    };
    // A new journal with the readings and prices typed, saved; its document's key.
    long save(std::initializer_list<Reading> readings) {
        J form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        CDorvoListEditableCtrl* list = form.GetList();
        for (const Reading& r : readings)
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, J::eColErogatore) == QLatin1String(r.dispenser)) {
                    list->EditItemText(row, J::eColLetturaCorrente, QString::fromLatin1(r.current));
                    list->EditItemText(row, J::eColPrezzo, QString::fromLatin1(r.price));
                }
        click(&form, IDOK);
        EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
        return count(
            QStringLiteral("SELECT ID FROM DOCUMENTO WHERE ID_GIORNALE_EROGATORI = %1").arg(form.GetId()));
    }
    // The stored totals, lines and VAT summary of the document, as numbers.
    QStringList stored(long document) {
        const QString n = QStringLiteral("CAST(%1 AS NUMERIC(18,6))");
        QStringList totals;
        for (const char* column :
             {"TOTALE", "TOTALE_IMPORTO", "TOTALE_IMPORTO_NETTO", "TOTALE_NETTO_DOCUMENTO", "TOTALE_IVA",
              "TOTALE_OMAGGIO", "TOTALE_IMPORTO_ACQUISTO", "TOTALE_SCONTO_EXTRA", "TOTALE_SCONTO",
              "TOTALE_IMPONIBILE", "TOTALE_PROVVIGIONE"})
            totals << n.arg(QLatin1String(column));
        return rows(QStringLiteral("SELECT %1 FROM DOCUMENTO WHERE ID = %2")
                        .arg(totals.join(", "))
                        .arg(document)) +
               rows(QStringLiteral(
                        "SELECT NRIGA, ID_ARTICOLO, %1, %2, %3, %4, ID_IVA, SCONTA_IVA FROM VOCI_DOCUMENTO "
                        "WHERE ID_DOCUMENTO = %5 ORDER BY NRIGA")
                        .arg(n.arg("QUANTITA"), n.arg("PREZZO"), n.arg("PREZZO_IVATO"), n.arg("ALIQUOTA_IVA"))
                        .arg(document)) +
               rows(
                   QStringLiteral(
                       "SELECT ID_IVA, %1, %2, %3 FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = %4 ORDER BY ID_IVA")
                       .arg(n.arg("ALIQUOTA_IVA"), n.arg("TOTALE_IMPONIBILE"), n.arg("TOTALE_IVA"))
                       .arg(document));
    }
};

// The journal of three dispensers and one of a single dispenser at 1.899 a litre, at price
// precision 2 (a new database's) and 3, and three dispensers at prices of three decimals: the
// lines sold at the price with VAT the pump charged, whatever the price precision, the
// document's total the pump amount (quantity x price with VAT per line), its net and VAT as the
// model has them, TOTALE = net + VAT; a load, the model's recalculation and a save leave totals,
// lines and VAT summary as they were; a schedule of two halves made from the document comes to
// its total.
TEST_F(JournalDocument, TheDocumentIsWhatTheModelWouldWriteAndReSavesUnchanged) {
    sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (7, '30 60 GG')");
    sql("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, F_FINE_MESE) "
        "VALUES (30, '50', 7, 0)");
    sql("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, F_FINE_MESE) "
        "VALUES (60, '50', 7, 0)");
    struct Case {
        const char* name;
        const char* pricePrecision;
        std::initializer_list<Reading> readings;
        QStringList lines; // quantity, net price, price with VAT, VAT-discount flag
        const char* net;
        const char* vat;
        const char* total;
    } cases[] = {
        // 500.25 x 1.75 = 875.44; 199.5 x 1.80 = 359.10; 250.5 x 1.90 = 475.95: the rate keeps
        // 1710.49 and takes the VAT out once, 1710.49 / 1.22 = 1402.041 (the lines' own nets add
        // up to 1402.03)
        {"three dispensers",
         "2",
         {{"E1", "1500.25", "1.75"}, {"E2", "700", "1.80"}, {"E3", "450.5", "1.90"}},
         {"500.25|1.43|1.75|2", "199.5|1.48|1.80|2", "250.5|1.56|1.90|2"},
         "1402.04",
         "308.45",
         "1710.49"},
        // E1 read on from 1500.25; the line keeps the pump's price with VAT, 1.899 also at two
        // decimals (the net price shown at two): 100 x 1.899 = 189.90 = 155.66 + 34.24
        {"1.899 at two decimals",
         "2",
         {{"E1", "1600.25", "1.899"}},
         {"100|1.56|1.899|2"},
         "155.66",
         "34.24",
         "189.90"},
        // 100 x 1.899 = 189.900 = 155.656 + 34.244, the totals at two decimals 155.66 + 34.24
        {"1.899 at three decimals",
         "3",
         {{"E1", "1700.25", "1.899"}},
         {"100|1.557|1.899|2"},
         "155.66",
         "34.24",
         "189.90"},
        // 1.586 x 1.75 = 2.7755, 2.78, is 2.275 without VAT: the exact half rounds away from zero
        {"an exact half cent without VAT",
         "2",
         {{"E1", "1701.836", "1.75"}},
         {"1.586|1.43|1.75|2"},
         "2.28",
         "0.50",
         "2.78"},
        // what the pumps charged: 100 x 1.899 = 189.90; 36.87 x 1.749 = 64.49; 33.33 x 1.959 =
        // 65.29 (at 1.90, 1.75 and 1.96 the document would charge 319.85): 319.68 / 1.22 = 262.033
        // (the lines' own nets 155.66 + 52.86 + 53.52 = 262.04)
        {"three prices of three decimals at two",
         "2",
         {{"E1", "1801.836", "1.899"}, {"E2", "736.87", "1.749"}, {"E3", "483.83", "1.959"}},
         {"100|1.56|1.899|2", "36.87|1.43|1.749|2", "33.33|1.61|1.959|2"},
         "262.03",
         "57.65",
         "319.68"},
        // 1.03 x 1.899 = 1.956 at three decimals, 1.96 charged: the rate's amounts worked at the
        // totals' two decimals, each rounded once, 1.96 / 1.22 = 1.607 -> 1.61 + 0.35 (worked at
        // three, 1.603 + 0.353, they came to 1.60 + 0.35, a cent short of the pump amount)
        {"1.899 at three decimals, the rate's VAT at the totals'",
         "3",
         {{"E1", "1802.866", "1.899"}},
         {"1.03|1.557|1.899|2"},
         "1.61",
         "0.35",
         "1.96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = '%1' WHERE CHIAVE = 'precisione/prezzi'")
                .arg(c.pricePrecision));
        const long id = save(c.readings);
        ASSERT_GT(id, 0);
        EXPECT_EQ(rows(QStringLiteral("SELECT TOTALE_NETTO_DOCUMENTO, TOTALE_IVA, TOTALE, TOTALE_IMPONIBILE, "
                                      "TOTALE_IMPORTO FROM DOCUMENTO WHERE ID = %1")
                           .arg(id)),
                  QStringList({QStringLiteral("%1|%2|%3|%1|%1").arg(c.net, c.vat, c.total)}));
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM DOCUMENTO WHERE ID = %1 AND CAST(TOTALE AS NUMERIC(18,6)) "
                            "= CAST(TOTALE_NETTO_DOCUMENTO AS NUMERIC(18,6)) + CAST(TOTALE_IVA AS "
                            "NUMERIC(18,6))")
                            .arg(id)),
                  1);
        QStringList lines;
        for (const QString& line :
             rows(QStringLiteral("SELECT QUANTITA, PREZZO, PREZZO_IVATO, SCONTA_IVA FROM VOCI_DOCUMENTO "
                                 "WHERE ID_DOCUMENTO = %1 ORDER BY NRIGA")
                      .arg(id)))
            lines << line;
        EXPECT_EQ(lines, c.lines);
        // the VAT summary states what the document states
        EXPECT_EQ(rows(QStringLiteral("SELECT ID_IVA, TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO "
                                      "WHERE ID_DOCUMENTO = %1")
                           .arg(id)),
                  QStringList({QStringLiteral("22|%1|%2").arg(c.net, c.vat)}));
        const QStringList before = stored(id);

        CDomainDocumentoMagazzino document(&db());
        document.Set_ID(id);
        ASSERT_TRUE(document.DB_Load());
        document.Ricalcola_TOTALI();
        const Decimal total(QString::fromLatin1(c.total), LOCALE_INVARIANT);
        EXPECT_TRUE(document.Get_TOTALE() == total) << document.Get_TOTALE().ToStoredString().toStdString();
        ASSERT_TRUE(document.DB_Edit()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(stored(id), before);
        // the same lines in a new document: the model works the rate's VAT as the database did
        CDomainDocumentoMagazzino modello(&db());
        modello.Set_DETTAGLIO(document.Get_DETTAGLIO());
        modello.Ricalcola_TOTALI();
        EXPECT_EQ(modello.Get_TOTALE_IVA().ToStoredString(), QString::fromLatin1(c.vat));
        EXPECT_EQ(modello.Get_TOTALE_NETTO_DOCUMENTO().ToStoredString(), QString::fromLatin1(c.net));
        EXPECT_TRUE(modello.Get_TOTALE() == total) << modello.Get_TOTALE().ToStoredString().toStdString();

        CDomainScadenzario schedule(&db());
        schedule.Set_DATA_MOVIMENTO(COleDateTime(2026, 6, 15, 0, 0, 0));
        schedule.Set_IMPORTO_IMPONIBILE(document.Get_TOTALE_NETTO_DOCUMENTO());
        schedule.Set_IMPORTO_IVA(document.Get_TOTALE_IVA());
        ASSERT_TRUE(schedule.GeneraScadenze(7, 0, 6, false));
        ASSERT_EQ(schedule.SCADENZE_GetSize(), 2);
        const Decimal instalments =
            schedule.SCADENZE_GetAt(0).Get_IMPORTO() + schedule.SCADENZE_GetAt(1).Get_IMPORTO();
        EXPECT_TRUE(instalments == total) << instalments.ToStoredString().toStdString();
    }
}

} // namespace journal_document_test
