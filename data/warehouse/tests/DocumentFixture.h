/*
 * Gives tests of documents a common starting state and short ways to build lines, causals and
 * documents on it. SetUp stores the precisions, hands the database to the configuration reader,
 * fixes the clock, logs the user in and only then inserts the rows that documents refer to.
 * Reader, clock and user are reached through static calls and outlive a single test, so TearDown
 * puts all three back. A derived fixture with its own SetUp or TearDown has to call these.
 * Documents take defaults when they are constructed, so settings must be written before document()
 * is called.
 */
#pragma once
// Documents on a test database: the precisions (2 decimals, quantities 3), three VAT codes,
// a customer with its main site, causals of a delivery note, a customer order, an invoice and
// a purchase, the logged-in user of the company and a fixed "now" (5 March 2007, 10:00).
#include "WarehouseFixture.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include <memory>

namespace document_test {

constexpr long kDdt = 201;      // delivery note: customer, shipping, transport
constexpr long kOrdine = 202;   // customer order
constexpr long kFattura = 203;  // invoice: customer, payment, transport, status
constexpr long kAcquisto = 204; // purchase: supplier
constexpr long kCliente = 6;
constexpr long kFornitore = 8;

inline Decimal dec(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

inline QString txt(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

class DocumentFixture : public TableFixture {
protected:
    void SetUp() override {
        for (const char* key :
             {"precisione/prezzi", "precisione/totali", "precisione/sconti", "precisione/iva"})
            setting(key, "2");
        setting("precisione/quantita", "3");
        // The reader gets the address of this test's database, which is why TearDown sets it back
        // to null.
        CConfigReader::SetApplicationDatabase(&db());
        CClock::SetNow(QDateTime(QDate(2007, 3, 5), QTime(10, 0)));
        m_company = warehouse_test::Company(db());
        m_site = warehouse_test::Site(db());
        CLoggedUser user;
        user.SetIDSOCIETA(m_company);
        user.SetIDSEDEFATTURAZIONE(m_site);
        user.SetIDSEDESOCIETA(m_site);
        CLoggedUser::SetCurrent(user);
        // UPDATE OR INSERT works whether or not the code already exists, and leaves the rate the
        // tests calculate with.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10')");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) "
            "VALUES (6, 'Rossi Spa', '01234567890', 'RSSMRA70A01F205X')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) "
            "VALUES (8, 'Bianchi Srl', '09876543210', 'BNCGNN60B02F205Y')");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (7, 'Lecco', '23900', 97)");
        // The secondary site comes first and has the lower ID, so code that simply took a
        // customer's first site would give Via Secondaria instead of the main one, Via Roma.
        sql("INSERT INTO SEDE (ID, VIA, IDZONAPOSTALE, IDAZIENDA, F_PRIMARIA) VALUES (61, 'Via Secondaria "
            "2', 7, 6, 0)");
        sql("INSERT INTO SEDE (ID, VIA, IDZONAPOSTALE, IDAZIENDA, F_PRIMARIA) VALUES (62, 'Via Roma 1', 7, "
            "6, 1)");
        sql("INSERT INTO SEDE (ID, VIA, IDZONAPOSTALE, IDAZIENDA, F_PRIMARIA) VALUES (81, 'Corso Italia 9', "
            "7, 8, 1)");
        // Only the flags that are on are named; the others keep the default of their column. The
        // header tests rely on that, for example on the invoice having no supplier flag.
        causal(kDdt, "DDT", "F_CLIENTE, F_CLIENTE_SPEDIZIONE, F_INFO_TRASPORTO, F_QUANTITA", "1, 1, 1, -1");
        causal(kOrdine, "ORDINE", "F_CLIENTE, F_ORDINE_DA_CLIENTE", "1, 1");
        causal(kFattura, "FATTURA", "F_CLIENTE, F_PAGAMENTO, F_INFO_TRASPORTO, F_STATO", "1, 1, 1, 1");
        causal(kAcquisto, "ACQUISTO", "F_FORNITORE, F_QUANTITA", "1, 1");
    }
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        CConfigReader::SetApplicationDatabase(nullptr);
    }
    // MATCHING on the key updates an existing setting instead of adding a second row, so a test
    // can change the same setting several times.
    void setting(const char* key, const QString& value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), value});
    }
    // The flags and values are two comma-separated lists matched by position, so they must have
    // the same length. They go into the statement as they are. The type is also used as the
    // description, which is what a document's description begins with.
    void causal(long id, const char* type, const char* flags, const char* values) {
        sql(QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, %1) "
                           "VALUES (%2, '%3', '%3', 1, %4)")
                .arg(flags)
                .arg(id)
                .arg(type, values));
    }
    // An article line: quantity, price, VAT code (its rate looked up).
    CDomainVoceDocumentoMagazzino line(const QString& article, const char* quantity, const char* price,
                                       const QString& vat = QStringLiteral("22")) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO(article);
        v.Set_DESCRIZIONE(QStringLiteral("Articolo ") + article);
        // Only the quantity itself is set. A test that needs open or delivered quantities sets
        // them on the line it gets back.
        v.Set_QUANTITA(dec(quantity));
        v.Set_PREZZO_PZ(dec(price));
        v.Set_ID_IVA(vat, true);
        return v;
    }
    // A new warehouse document of the causal.
    std::unique_ptr<CDomainDocumentoMagazzino> document(long causal) {
        auto d = std::make_unique<CDomainDocumentoMagazzino>(&db());
        d->SetCausale(causal);
        return d;
    }
    // A NULL or a text that is no number gives 0, as toLongLong does.
    long number(const QString& sql, const QVariantList& binds = {}) {
        return warehouse_test::Scalar(db(), sql, binds).toLongLong();
    }

    long m_company = 0;
    long m_site = 0;
    // A member, so it is there from before SetUp until after TearDown. Tests read the count or the
    // last text to see whether an operation reported something.
    CMessageBoxResponder m_messages;
};

} // namespace document_test
