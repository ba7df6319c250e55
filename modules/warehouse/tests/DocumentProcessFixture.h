#pragma once
// The fixture of the document processes' tests: the document panes' database (precisions,
// VAT codes, causals made for the cases) with a company and its depot, a customer and a
// supplier, articles, and documents saved through the warehouse document object.
#include "DocumentPanesFixture.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"

#include "platform/COleDateTime.h"
#include <QDate>

namespace document_process_test {

using document_panes_test::dec;
using document_panes_test::txt;

using warehouse_test_values::kDeposito;
using warehouse_test_values::kSocieta;
constexpr long kCliente = 6;
constexpr long kFornitore = 8;

class DocumentProcessFixture : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Po 2', 2)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'Bianchi Srl', 2)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (9, 'Verdi Snc', 1)");
    }
    // Picks the item of the combo that holds the data, as the user does (the activation
    // signal included); a failure when none does.
    template <class Combo> static void chooseData(Combo* combo, long data) {
        for (int i = 0; i < combo->GetCount(); ++i)
            if (long(int(combo->GetItemData(i))) == data) {
                combo->SetCurSel(i);
                emit combo->activated(i);
                return;
            }
        ADD_FAILURE() << "no item " << data;
    }
    void article(const char* id, const char* price = "10") {
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, F_GESTISCI_GIACENZE) "
            "VALUES (?, ?, '22', ?, 1)",
            {QString::fromLatin1(id), QStringLiteral("Articolo ") + id, QString::fromLatin1(price)});
    }
    // A document of the causal, dated (document and movement date), of the partner (customer
    // for a positive id, supplier for a negative one), saved; its key.
    long save(CDomainDocumento& d, const QDate& date, long partner = 0, long societa = kSocieta,
              const QDate& movement = {}) {
        d.Set_ID_SOCIETA(societa);
        d.Set_ID_SEDE_SOCIETA(societa == kSocieta ? kDeposito : 20);
        d.Set_ID_DEPOSITO(societa == kSocieta ? kDeposito : 20);
        d.Set_DATA_DOCUMENTO(COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0));
        const QDate mov = movement.isValid() ? movement : date;
        d.Set_DATA_MOVIMENTO(COleDateTime(mov.year(), mov.month(), mov.day(), 0, 0, 0));
        if (partner > 0)
            d.Set_CLI_FAT_ID(partner);
        else if (partner < 0)
            d.Set_FORN_ID(-partner);
        d.Set_NUMERO(++m_numero);
        d.Ricalcola_TOTALI();
        EXPECT_TRUE(d.DB_AddNew()) << m_boxes.LastText().toStdString();
        return d.Get_ID();
    }
    long saved(long causal, const QDate& date, std::initializer_list<CDomainVoceDocumentoMagazzino> lines,
               long partner = 0, long societa = kSocieta, const QDate& movement = {}) {
        auto d = document(causal, lines);
        return save(*d, date, partner, societa, movement);
    }
    // The order lines' whole quantities "article:to fulfil/fulfilled", by line key.
    QStringList quantities(long document) {
        return rows("SELECT ID_ARTICOLO || ':' || CAST(CAST(QUANTITA_DA_EVADERE AS NUMERIC(18,3)) AS "
                    "INTEGER) || '/' || "
                    "CAST(CAST(QUANTITA_EVASA AS NUMERIC(18,3)) AS INTEGER) FROM VOCI_DOCUMENTO "
                    "WHERE ID_DOCUMENTO = ? ORDER BY ID",
                    {qlonglong(document)});
    }

    long m_numero = 0;
};

} // namespace document_process_test
