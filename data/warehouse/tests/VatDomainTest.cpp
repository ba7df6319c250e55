// VAT codes and a document's VAT summary: a code's row stored and read back, the rates it
// refuses, its full description, the summary's sums by code, the codes it refuses, and the
// rows it writes for a document.
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include "data/warehouse/CDomainIva.h"
#include "data/warehouse/CDomainListaIvaDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/tests/DecimalText.h"
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using decimal_text::dec;
using decimal_text::text;

// SetUp gives the tests the same precision settings, three VAT codes and an empty document 500 to
// start from. The CDomainIva tests set a code first, since load, edit and delete find their row by
// it, then compare the object with the IVA table. The summary tests feed document lines or plain
// amounts into CDomainListaIvaDocumento, which gathers them in memory by code and writes them to
// IVA_DOCUMENTO only once it has a positive document ID. What it stored is read back with plain
// SQL through rows(), so the check does not lean on the classes under test.
class VatDomain : public TableFixture {
protected:
    void SetUp() override {
        // Each entry is a key and its value joined by a bar. The expected figures rest on these
        // settings: at two decimals 4.005 reads back as 4.01 and 20.004 as 20.00.
        for (const char* s : {"precisione/prezzi|2", "precisione/totali|2", "precisione/iva|2", "precisione/sconti|2",
                              "precisione/quantita|3"}) {
            const QStringList kv = QString(s).split('|');
            db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                            {kv[0], kv[1]});
        }
        // With no MATCHING clause the row is matched on the table's primary key, so a code already
        // present is overwritten instead of clashing.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA, NOTE) VALUES "
            "('22', 'Ordinaria', '22', 1, NULL)");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA, NOTE) VALUES "
            "('10', 'Ridotta', '10', NULL, 'ridotta')");
        // A zero rate with a note: its taxable amount must still get a summary row, with the note
        // copied and VAT 0.00.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA, NOTE) VALUES "
            "('N4', 'Esente', '0', NULL, 'Esente art. 10')");
        sql("INSERT INTO DOCUMENTO (ID, ANNO) VALUES (500, 2024)");
    }
    // The stored rows of the document as "code|rate|notes|taxable|vat", in code order.
    QStringList rows(long document) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT ID_IVA, ALIQUOTA_IVA, NOTE_IVA, TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO "
                  "WHERE ID_DOCUMENTO = ? ORDER BY ID_IVA");
        // A plain long converts to QVariant ambiguously, hence the cast.
        q.addBindValue(qlonglong(document));
        EXPECT_TRUE(q.exec());
        QStringList out;
        // A NULL or empty note reads as empty text, so code 22 shows two bars in a row:
        // "22|22.00||100.00|22.00".
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()}
                       .join('|');
        return out;
    }
    // Builds a line in memory only. Code and rate are set independently, so a test can pair an
    // unknown code with a valid rate.
    CDomainVoceDocumentoMagazzino line(const char* code, const char* qty, const char* price, const char* rate,
                                       const char* tipo = "A") {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_TIPO(tipo);
        v.Set_ID_IVA(code);
        v.Set_ALIQUOTA_IVA(QString(rate));
        v.Set_QUANTITA(QString(qty));
        v.Set_PREZZO_PZ(QString(price));
        return v;
    }
};

TEST_F(VatDomain, CodeRoundTripWithCashRegisterCode) {
    CDomainIva iva(&db());
    iva.Set_CODICE("10");
    ASSERT_TRUE(iva.DB_Load());
    EXPECT_EQ(text(iva.Get_ALIQUOTA()), "10.00");
    EXPECT_EQ(iva.Get_CODICE_CASSA(), -1); // NULL reads -1
    EXPECT_EQ(iva.Get_NOTE(), "ridotta");
    // The edit must turn the -1 held in memory back into NULL; the count below would be 0 if -1
    // itself were stored.
    iva.Set_DESCRIZIONE("Ridotta 10");
    ASSERT_TRUE(iva.DB_Edit());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IVA WHERE CODICE = '10' AND CODICE_CASSA IS NULL "
                    "AND DESCRIZIONE = 'Ridotta 10' AND ALIQUOTA = '10.00'"),
              1);

    CDomainIva nuovo(&db());
    nuovo.Set_CODICE("4'S"); // a quote in the code is a plain character
    nuovo.Set_DESCRIZIONE("Super ridotta");
    // Exactly half a cent: 4.005 must come back as 4.01, so halves round up and not to the even
    // digit.
    nuovo.Set_ALIQUOTA(QString("4.005"));
    nuovo.Set_CODICE_CASSA(3);
    ASSERT_TRUE(nuovo.DB_AddNew());
    // A second object is loaded so that the values compared come from the table, not from the
    // setters above.
    CDomainIva letto(&db());
    letto.Set_CODICE("4'S");
    ASSERT_TRUE(letto.DB_Load());
    EXPECT_EQ(text(letto.Get_ALIQUOTA()), "4.01");
    EXPECT_EQ(letto.Get_CODICE_CASSA(), 3);
    ASSERT_TRUE(letto.DB_Delete());
    // The object still holds its code after the delete, so this load really looks for the row and
    // finds none.
    EXPECT_FALSE(letto.DB_Load());

    CDomainIva vuoto(&db());
    EXPECT_FALSE(vuoto.DB_Load());
}

TEST_F(VatDomain, EditOrDeleteOfAMissingCodeIsFalse) {
    CMessageBoxResponder responder;
    // Compared with the count beforehand, since the table may hold more codes than SetUp writes.
    const auto before = count("SELECT COUNT(*) FROM IVA");
    CDomainIva iva(&db());
    iva.Set_CODICE("XX");
    // Changing or deleting no row is not an SQL error, so the class has to notice the missing row
    // itself to return false.
    EXPECT_FALSE(iva.DB_Edit());
    EXPECT_FALSE(iva.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IVA"), before);
}

TEST_F(VatDomain, NegativeRateIsRefused) {
    CMessageBoxResponder responder;
    CDomainIva iva(&db());
    iva.Set_CODICE("NEG");
    iva.Set_ALIQUOTA(dec("-5"));
    EXPECT_FALSE(iva.DB_AddNew());
    // One refusal gives one message, which must name the code and say the rate is negative.
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_TRUE(responder.LastText().contains("NEG")) << responder.LastText().toStdString();
    EXPECT_TRUE(responder.LastText().contains("negativa"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IVA WHERE CODICE = 'NEG'"), 0);

    CDomainIva esistente(&db());
    esistente.Set_CODICE("22");
    ASSERT_TRUE(esistente.DB_Load());
    esistente.Set_ALIQUOTA(dec("-22"));
    EXPECT_FALSE(esistente.DB_Edit());
    EXPECT_EQ(count("SELECT COUNT(*) FROM IVA WHERE CODICE = '22' AND ALIQUOTA = '22'"), 1);
    // Zero is the lowest rate accepted, and a refused edit leaves the object usable for another
    // try.
    esistente.Set_ALIQUOTA(dec("0"));
    EXPECT_TRUE(esistente.DB_Edit());
}

TEST_F(VatDomain, FullDescription) {
    CDomainIva iva(&db());
    iva.Set_CODICE("22");
    iva.Set_DESCRIZIONE("Ordinaria");
    iva.Set_ALIQUOTA(dec("22"));
    EXPECT_EQ(iva.GetDescrizioneCompleta(), "22 - Ordinaria (22,00%)");
    // The rate is written with a decimal comma, two decimals and no thousands separator, so 1234.5
    // becomes 1234,50.
    iva.Set_ALIQUOTA(dec("1234.5"));
    EXPECT_EQ(iva.GetDescrizioneCompleta(), "22 - Ordinaria (1234,50%)");
}

TEST_F(VatDomain, SummaryAddsLinesByCode) {
    CDomainListaIvaDocumento lista(&db());
    // 3 x 3.333 = 9.999 -> 10.00 taxable, VAT 2.20; 1 x 0.015 (price 0.02): taxable 0.02, VAT 0.00
    EXPECT_TRUE(lista.AddVoce(line("22", "3", "3.333", "22")));
    EXPECT_TRUE(lista.AddVoce(line("22", "1", "0.015", "22")));
    EXPECT_TRUE(lista.AddVoce(line("10", "1", "5", "10")));
    // Code 99 is not one that SetUp writes, yet the line is accepted and no refusal is noted: the
    // line's type is looked at before its code.
    EXPECT_TRUE(lista.AddVoce(line("99", "100", "100", "22", "R"))); // a reference line adds nothing
    ASSERT_EQ(lista.GetCount(), 2);
    CDomainIvaDocumento row(&db());
    // The unit price is taken at two decimals before it is multiplied: 3.333 becomes 3.33, and 3 x
    // 3.33 = 9.99.
    ASSERT_TRUE(lista.Lookup("22", row));
    EXPECT_EQ(text(row.Get_TOTALE_IMPONIBILE()), "10.01"); // 9.99 + 0.02
    EXPECT_EQ(text(row.Get_TOTALE_IVA()), "2.20");          // 2.1978 -> 2.20, plus 0.0044 -> 0.00
    EXPECT_EQ(text(row.Get_ALIQUOTA_IVA()), "22.00");
    EXPECT_TRUE(lista.GetCodiciRifiutati().isEmpty());
    // The rows come in code order.
    QStringList codes;
    for (const auto& [code, r] : lista.GetRighe())
        codes << code;
    EXPECT_EQ(codes, QStringList({"10", "22"}));
    // A copy keeps every row.
    lista.Set_ID_DOCUMENTO(500);
    const CDomainListaIvaDocumento copia(lista);
    EXPECT_EQ(copia.GetCount(), 2);
    EXPECT_EQ(copia.Get_ID_DOCUMENTO(), 500);
}

TEST_F(VatDomain, UnknownCodeIsRefusedReportedAndNotStored) {
    CMessageBoxResponder responder;
    CDomainListaIvaDocumento lista(&db());
    lista.Set_ID_DOCUMENTO(500);
    EXPECT_TRUE(lista.Add("22", dec("100"), dec("22")));
    // The arguments are code, taxable amount and VAT. A refused code adds no row but is
    // remembered, once however often it comes back.
    EXPECT_FALSE(lista.Add("ZZ", dec("50"), dec("11")));
    EXPECT_FALSE(lista.AddVoce(line("ZZ", "1", "5", "22")));
    EXPECT_EQ(lista.GetCount(), 1);
    EXPECT_EQ(lista.GetCodiciRifiutati(), QStringList{"ZZ"});
    // One refused code blocks the whole save, the valid row for 22 included. The message comes
    // only here, not at each refused addition.
    EXPECT_FALSE(lista.DB_AddNew());
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_TRUE(responder.LastText().contains("\"ZZ\"")) << responder.LastText().toStdString();
    EXPECT_TRUE(rows(500).isEmpty());
    // Emptying the summary forgets the refusals too, so the same object can be saved again; with
    // no rows the save succeeds.
    lista.RemoveAll();
    EXPECT_TRUE(lista.GetCodiciRifiutati().isEmpty());
    EXPECT_TRUE(lista.DB_AddNew());
}

TEST_F(VatDomain, SummaryWritesAndRewritesTheDocumentRows) {
    CMessageBoxResponder responder;
    CDomainListaIvaDocumento lista(&db());
    lista.Add("N4", dec("10"), dec("0"));
    lista.Add("22", dec("100"), dec("22"));
    lista.Add("10", dec("20.004"), dec("2.0004"));
    // Zero and negative IDs are refused by both calls without a message, as the responder's count
    // of 0 at the end confirms.
    for (long id : {0L, -1L}) {
        lista.Set_ID_DOCUMENTO(id);
        EXPECT_FALSE(lista.DB_AddNew()) << id;
        EXPECT_FALSE(lista.DB_Edit()) << id;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM IVA_DOCUMENTO"), 0);

    lista.Set_ID_DOCUMENTO(500);
    ASSERT_TRUE(lista.DB_AddNew());
    // Add received only amounts, so the rate and the note in these rows come from the IVA table.
    // 20.004 and 2.0004 are stored as 20.00 and 2.00.
    EXPECT_EQ(rows(500), QStringList({"10|10.00|ridotta|20.00|2.00", "22|22.00||100.00|22.00",
                                      "N4|0.00|Esente art. 10|10.00|0.00"}));
    // Inserted in code order, whatever the order of the additions.
    QSqlQuery q(db().Connection());
    // RDB$DB_KEY follows the physical place of the records, which here stands for the order in
    // which they were inserted.
    ASSERT_TRUE(q.exec("SELECT ID_IVA FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = 500 ORDER BY RDB$DB_KEY"));
    QStringList inserted;
    while (q.next())
        inserted << q.value(0).toString();
    EXPECT_EQ(inserted, QStringList({"10", "22", "N4"}));

    // Editing rewrites: old rows go, current rows come.
    CDomainListaIvaDocumento modificata(&db());
    modificata.Set_ID_DOCUMENTO(500);
    // Only code 22 is added, so the rows for 10 and N4 must disappear and not be merged with the
    // new one.
    modificata.Add("22", dec("50"), dec("11"));
    ASSERT_TRUE(modificata.DB_Edit());
    EXPECT_EQ(rows(500), QStringList({"22|22.00||50.00|11.00"}));

    // Delete leaves the rows to the document's own removal.
    EXPECT_TRUE(modificata.DB_Delete());
    EXPECT_EQ(rows(500).size(), 1);

    // A document without taxable lines ends without rows.
    CDomainListaIvaDocumento vuota(&db());
    vuota.Set_ID_DOCUMENTO(500);
    // The edit of an empty summary still removes the old row and counts as a success.
    ASSERT_TRUE(vuota.DB_Edit());
    EXPECT_TRUE(rows(500).isEmpty());
    EXPECT_EQ(responder.Count(), 0);
}

} // namespace
