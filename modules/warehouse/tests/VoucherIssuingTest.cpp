// Voucher issuing after a sale: the rules of the sale's causal and company valid today that
// the sale meets are printed and recorded with the value the voucher shows; the printer the
// desk owns is closed only when the process opened it; a voucher due and not printed or not
// recorded answers false, and the vouchers printed before stay recorded.
#include "RefTableFixture.h"

#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleEpsonFP90.h"
#include "platform/CClock.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include "warehouse/counter/CProcessEmettiBuono.h"

namespace {

Decimal decimale(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

// The null driver, with the voucher feature on or off, its calls recorded, its state kept as a
// real driver keeps it, and a print that fails from a given call on.
class Registratore : public CStampanteFiscaleDummy {
public:
    using CStampanteFiscaleDummy::CStampanteFiscaleDummy;
    bool PrintBuonoSconto(const Decimal& importo, const CDomainEmissioneBuono& buono) override {
        calls << QStringLiteral("buono %1 %2").arg(buono.Get_ID()).arg(importo.ToStoredString());
        return ++printed < failFrom;
    }
    bool Create(QObject* parent) override {
        calls << QStringLiteral("create");
        m_bCreate = CStampanteFiscaleDummy::Create(parent);
        return m_bCreate;
    }
    bool Open() override {
        calls << QStringLiteral("open");
        m_bOpen = CStampanteFiscaleDummy::Open();
        return m_bOpen;
    }
    bool Close() override {
        calls << QStringLiteral("close");
        m_bOpen = false;
        return CStampanteFiscaleDummy::Close();
    }
    bool Destroy() override {
        calls << QStringLiteral("destroy");
        m_bCreate = false;
        return CStampanteFiscaleDummy::Destroy();
    }
    void SenzaBuoni() { m_features[eFeaturePrintBuonoSconto] = 0; }
    QStringList calls;
    int printed = 0;
    int failFrom = 1000;
};

} // namespace

class VoucherIssuing : public RefTableFixture {
protected:
    long m_causale = -1;
    long m_idDocumento = 500;

    void SetUp() override {
        RefTableFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') MATCHING (CHIAVE)");
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('VINI', 'Vini')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('VINO', 'Vino', 'VINI')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('PANE', 'Pane')");
        m_causale = count("SELECT MIN(ID) FROM CAUSALE");
        // a sale of 55.00: wine 2 x 10.00, bread 35.00
        sql(QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA) VALUES (%1, %2, 1)")
                .arg(m_idDocumento)
                .arg(m_causale));
        line(1, "VINO", "2", "10");
        line(2, "PANE", "1", "35");
    }
    void TearDown() override {
        CClock::Reset();
        RefTableFixture::TearDown();
    }
    void sql(const QString& statement) { db().ExecuteSQL(statement); }
    void line(long n, const char* article, const char* quantity, const char* price) {
        db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, QUANTITA, PREZZO, ALIQUOTA_IVA, TIPO, "
                        "MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTA_IVA) VALUES (?, ?, ?, ?, ?, '0', 'A', 1, '1', 1)",
                        {qlonglong(m_idDocumento * 10 + n), qlonglong(m_idDocumento), QString::fromLatin1(article),
                         QString::fromLatin1(quantity), QString::fromLatin1(price)});
    }
    // A rule of the sale's causal: kind, value (percentage or amount), threshold, maximum.
    long rule(long kind, const char* value, const char* threshold = "0", const char* maximum = "0",
              const char* category = nullptr, const char* start = nullptr) {
        const long id = count("SELECT COALESCE(MAX(ID), 0) + 1 FROM EMISSIONE_BUONO");
        db().ExecuteSQL("INSERT INTO EMISSIONE_BUONO (ID, TESTO1, F_TIPO, F_TIPO_ARTICOLI, SCONTO, IMPORTO, "
                        "IMPORTO_SOGLIA, IMPORTO_MASSIMO, NUMERO_PUNTI, ID_SOCIETA, DATA_INIZIO) "
                        "VALUES (?, 'Buono', ?, ?, ?, ?, ?, ?, 7, 1, ?)",
                        {qlonglong(id), qlonglong(kind), category ? 1 : 0, QString::fromLatin1(value),
                         QString::fromLatin1(value), QString::fromLatin1(threshold), QString::fromLatin1(maximum),
                         start ? QVariant(QDate::fromString(QString::fromLatin1(start), Qt::ISODate))
                               : QVariant(QMetaType(QMetaType::QDate))});
        db().ExecuteSQL("INSERT INTO EMISSIONE_BUONO_CAUSALE (ID_EMISSIONE_BUONO, ID_CAUSALE) VALUES (?, ?)",
                        {qlonglong(id), qlonglong(m_causale)});
        if (category)
            db().ExecuteSQL("INSERT INTO EMISSIONE_BUONO_CATEGORIA (ID_EMISSIONE_BUONO, ID_CATEGORIA) VALUES (?, ?)",
                            {qlonglong(id), QString::fromLatin1(category)});
        return id;
    }
    bool issue(IStampanteFiscale* printer) {
        CDomainDocumentoMagazzino documento(&db());
        documento.Set_ID(m_idDocumento);
        documento.Set_ID_SOCIETA(1);
        EXPECT_TRUE(documento.SetCausale(m_causale));
        documento.Set_TOTALE(decimale("55.00"));
        CProcessEmettiBuono process(nullptr, &db());
        process.SetStampanteFiscale(printer);
        process.SetDocumento(&documento);
        process.SetPorta(0);
        return process.Run();
    }
    QStringList issued() {
        return rows("SELECT ID_DOCUMENTO, ID_EMISSIONE_BUONO, VALORE, BENE, PUNTI FROM BUONO_EMESSO ORDER BY ID");
    }
    CMessageBoxResponder m_boxes;
};

// What each kind records: 10 % of 55.00 is 5.50; a fixed amount; a good "Si"; points the rule's
// number. A maximum of 0 sets no limit, a maximum below the sale issues nothing; a rule not yet
// valid issues nothing. The printer the process created and opened is closed and destroyed.
TEST_F(VoucherIssuing, EachRuleTheSaleMeetsIsPrintedAndRecorded) {
    const long percent = rule(0, "10");
    const long amount = rule(1, "3.50", "50");
    const long good = rule(2, "0");
    const long points = rule(3, "0");
    rule(1, "9", "0", "50.00");
    rule(1, "9", "0", "0", nullptr, "2026-06-16");
    Registratore printer(&db());
    EXPECT_TRUE(issue(&printer));
    EXPECT_EQ(issued(), QStringList({QStringLiteral("500|%1|5.50|<null>|<null>").arg(percent),
                                     QStringLiteral("500|%1|3.50|<null>|<null>").arg(amount),
                                     QStringLiteral("500|%1|0|Si|<null>").arg(good),
                                     QStringLiteral("500|%1|0|<null>|7").arg(points)}));
    EXPECT_EQ(printer.calls.filter("create").size(), 1) << printer.calls.join(',').toStdString();
    EXPECT_EQ(printer.calls.filter("open").size(), 1) << printer.calls.join(',').toStdString();
    EXPECT_EQ(printer.calls.mid(printer.calls.size() - 2), QStringList({"close", "destroy"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// A rule on the wine only: the threshold and the voucher use the wine's 20.00, and the value
// recorded is the one printed (10 % of 20.00), not of the whole sale.
TEST_F(VoucherIssuing, ARestrictedRuleRecordsThePrintedValue) {
    const long wine = rule(0, "10", "15", "0", "VINI");
    rule(0, "10", "25", "0", "VINI");
    Registratore printer(&db());
    EXPECT_TRUE(issue(&printer));
    EXPECT_TRUE(printer.calls.contains(QStringLiteral("buono %1 20.00").arg(wine))) << printer.calls.join(',').toStdString();
    EXPECT_EQ(issued(), QStringList({QStringLiteral("500|%1|2.00|<null>|<null>").arg(wine)}));
}

// Without the feature nothing happens; a printer the desk opened stays open; a print that
// fails on the second rule answers false and keeps the first; a printer that cannot be
// opened (the Epson driver on no port) answers false and records nothing.
TEST_F(VoucherIssuing, FailuresAnswerFalseAndKeepWhatWasPrinted) {
    const long first = rule(1, "2");
    rule(1, "3");
    Registratore none(&db());
    none.SenzaBuoni();
    EXPECT_TRUE(issue(&none));
    EXPECT_TRUE(none.calls.isEmpty());
    EXPECT_TRUE(issued().isEmpty());

    Registratore open(&db());
    ASSERT_TRUE(open.Create(nullptr));
    ASSERT_TRUE(open.Open());
    open.calls.clear();
    open.failFrom = 2;
    EXPECT_FALSE(issue(&open));
    EXPECT_EQ(issued(), QStringList({QStringLiteral("500|%1|2.00|<null>|<null>").arg(first)}));
    EXPECT_TRUE(open.IsOpen()) << "the desk's printer stays open";
    EXPECT_FALSE(open.calls.contains("close"));

    sql("DELETE FROM BUONO_EMESSO");
    CStampanteFiscaleEpsonFP90 epson(&db());
    epson.SetPostazione(QStringLiteral("P1"));
    ASSERT_EQ(epson.QueryFeature(IStampanteFiscale::eFeaturePrintBuonoSconto), 1);
    EXPECT_FALSE(issue(&epson));
    EXPECT_TRUE(issued().isEmpty());
    EXPECT_FALSE(epson.IsOpen());
    EXPECT_FALSE(epson.IsCreate()) << "what the process created it destroys";
}
