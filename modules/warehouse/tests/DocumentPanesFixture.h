#pragma once
// The fixture of the document panes' tests: a private database with the precisions (2
// decimals), three VAT codes, causals made for the cases, warehouse documents built with the
// domain objects, a host window for the panes and message boxes answered by a responder.
#include "RefTableFixture.h"
#include "WarehouseTestValues.h"

#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/Decimal.h"
#include "platform/CClock.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "framework/dialogs/EDorvoWindowOperation.h"

#include <QWidget>
#include <memory>

namespace document_panes_test {

using warehouse_test_values::dec;

// The value's invariant text without trailing zeros ("10.00" -> "10").
inline std::string txt(const Decimal& value) {
    QString text = value.ToString2(LOCALE_INVARIANT, false);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text.toStdString();
}

class DocumentPanesFixture : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        for (const char* key :
             {"precisione/prezzi", "precisione/totali", "precisione/sconti", "precisione/iva"})
            setting(key, "2");
        setting("precisione/quantita", "3");
        CConfigReader::SetApplicationDatabase(&db());
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10')");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0')");
    }
    void TearDown() override {
        // What societaAlfa set stays with its test: a later test in the same run starts
        // without a logged user and on the real clock.
        CLoggedUser::Reset();
        CClock::Reset();
        CConfigReader::SetApplicationDatabase(nullptr);
        RefTableFixture::TearDown();
    }
    // The clock at `now`, the company Alfa (1) and the logged user working for it.
    void societaAlfa(const QDateTime& now) {
        CClock::SetNow(now);
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
    }
    void setting(const char* key, const QString& value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString::fromLatin1(key), value});
    }
    void unset(const char* key) {
        db().ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = ?", {QString::fromLatin1(key)});
    }
    // A causal with the flags given as "F_A, F_B" and "1, 0" (in place of a causal of a new
    // database under that key).
    void causal(long id, const char* flags, const char* values) {
        sql(QStringLiteral("DELETE FROM CAUSALE WHERE ID = %1").arg(id));
        sql(QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA%1) "
                           "VALUES (%2, 'CAUSALE %2', 'DOC', 1%3)")
                .arg(*flags ? QStringLiteral(", ") + flags : QString())
                .arg(id)
                .arg(*values ? QStringLiteral(", ") + values : QString()));
    }
    // An article line: quantity, price, VAT code (its rate looked up), packaging units.
    CDomainVoceDocumentoMagazzino line(const char* article, const char* quantity, const char* price,
                                       const char* vat = "22", long packages = 0) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO(QString::fromLatin1(article));
        v.Set_DESCRIZIONE(QStringLiteral("Articolo ") + article);
        v.Set_QUANTITA(dec(quantity));
        v.Set_PREZZO_PZ(dec(price));
        v.Set_ID_IVA(QString::fromLatin1(vat), true);
        v.Set_NUMERO_IMBALLI(packages);
        return v;
    }
    // A new warehouse document of the causal with the lines.
    std::unique_ptr<CDomainDocumentoMagazzino>
    document(long causal, std::initializer_list<CDomainVoceDocumentoMagazzino> lines = {}) {
        auto d = std::make_unique<CDomainDocumentoMagazzino>(&db());
        EXPECT_TRUE(d->SetCausale(causal)) << causal;
        int n = 0;
        for (CDomainVoceDocumentoMagazzino l : lines) {
            l.Set_NRIGA(++n);
            d->Fwd_DETTAGLIO_Add(&l);
        }
        return d;
    }
    // A cart of the document's lines (T: a cart class), shown as the order window shows it to
    // modify them.
    template <class T> std::unique_ptr<T> carrelloAperto(CDomainDocumento* documento) {
        auto c = std::make_unique<T>(&m_host, &db(), documento);
        c->SetIdModulo(16);
        c->SetSaveListState(false);
        c->SetOperation(eOperationModify);
        c->Create(&m_host);
        c->Load();
        m_host.show();
        c->FromDomainToDialog();
        return c;
    }

    QWidget m_host;
};

} // namespace document_panes_test
