// A document's VAT per rate, as an invoice states it: each rate's VAT is the rate applied to
// the rate's taxable amount, worked once (never the sum of the lines' rounded VAT); lines sold
// at their price with VAT keep what they charged; the stored summary, the stored totals and the
// model agree; a stored document keeps its amounts until its lines change.
#include "DocumentFixture.h"
#include <gtest/gtest.h>

using namespace document_test;

namespace {

class VatPerRate : public DocumentFixture {
protected:
    struct Riga {
        const char* quantita;
        const char* prezzo;
        const char* iva;
        bool ivato; // sold at its price with VAT (the price given is the price with VAT)
    };
    // An invoice of the lines, its totals worked out as the windows do before saving.
    std::unique_ptr<CDomainDocumentoMagazzino> fattura(const std::vector<Riga>& righe) {
        auto d = document(kFattura);
        d->Set_CLI_FAT_ID(kCliente);
        int n = 0;
        for (const Riga& r : righe) {
            ++n;
            CDomainVoceDocumentoMagazzino v = line(QStringLiteral("A%1").arg(n), r.quantita, "0", QString::fromLatin1(r.iva));
            if (r.ivato) {
                v.Set_PREZZO_PZ_IVATO(dec(r.prezzo), true);
                v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
            } else {
                v.Set_PREZZO_PZ(dec(r.prezzo));
            }
            v.Set_NRIGA(n);
            d->Fwd_DETTAGLIO_Add(&v);
        }
        d->Ricalcola_TOTALI();
        return d;
    }
    static std::vector<Riga> ripetute(int volte, const Riga& r) { return std::vector<Riga>(volte, r); }
    // The stored VAT rows, "code=taxable+VAT" in code order.
    QString righeIva(long id) {
        return warehouse_test::Scalar(db(),
                                      "SELECT LIST(X, ' ') FROM (SELECT ID_IVA || '=' || TOTALE_IMPONIBILE || '+' || "
                                      "TOTALE_IVA X FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY ID_IVA)",
                                      {qlonglong(id)})
            .toString();
    }
    // The stored totals: net, taxable, VAT, total.
    QString totali(long id) {
        return warehouse_test::Scalar(db(),
                                      "SELECT TOTALE_NETTO_DOCUMENTO || ' ' || TOTALE_IMPONIBILE || ' ' || "
                                      "TOTALE_IVA || ' ' || TOTALE FROM DOCUMENTO WHERE ID = ?",
                                      {qlonglong(id)})
            .toString();
    }
    std::unique_ptr<CDomainDocumentoMagazzino> caricato(long id) {
        auto d = std::make_unique<CDomainDocumentoMagazzino>(&db());
        d->Set_ID(id);
        EXPECT_TRUE(d->DB_Load());
        return d;
    }
};

// Lines priced without VAT: the rate's VAT is its taxable amount x rate, rounded once, in the
// stored summary, the stored totals and the model alike; total = net + VAT.
TEST_F(VatPerRate, EachRatesVatIsTheRateAppliedToItsTaxableAmount) {
    std::vector<Riga> molte = ripetute(40, {"1", "0.15", "22", false});
    for (const Riga& r : ripetute(40, {"1", "0.25", "10", false}))
        molte.push_back(r);
    const struct {
        const char* nome;
        std::vector<Riga> righe;
        const char* righeIva;
        const char* totali; // net taxable VAT total
    } casi[] = {
        // 0.45 x 22 % = 0.099; the lines' own VAT 0.03 + 0.03 + 0.03 = 0.09
        {"three lines of 0.15", ripetute(3, {"1", "0.15", "22", false}), "22=0.45+0.10", "0.45 0.45 0.10 0.55"},
        // 6.00 x 22 % = 1.32 and 10.00 x 10 % = 1.00 (the lines' own: 1.20 and 1.20, total 18.40)
        {"forty and forty small lines", molte, "10=10.00+1.00 22=6.00+1.32", "16.00 16.00 2.32 18.32"},
        // 33.35 + 13.53 = 46.88 x 22 % = 10.3136 (the lines' own 7.34 + 2.98 = 10.32), 15.00 at 10 %
        {"a mixed invoice",
         {{"1", "33.35", "22", false}, {"1", "15.00", "10", false}, {"1", "13.53", "22", false}},
         "10=15.00+1.50 22=46.88+10.31",
         "61.88 61.88 11.81 73.69"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto d = fattura(c.righe);
        ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        EXPECT_EQ(righeIva(d->Get_ID()), c.righeIva);
        EXPECT_EQ(totali(d->Get_ID()), c.totali);
        EXPECT_TRUE(d->Get_TOTALE() == d->Get_TOTALE_NETTO_DOCUMENTO() + d->Get_TOTALE_IVA());
        // the line collection's own totals say the same
        const CDomainDettaglioDocumento& righe = *d->Get_DETTAGLIO();
        EXPECT_EQ(txt(righe.Get_TOTALE_IVA(Decimal(0))), txt(d->Get_TOTALE_IVA()));
        EXPECT_EQ(txt(righe.Get_TOTALE(Decimal(0))), txt(d->Get_TOTALE()));
    }
    EXPECT_EQ(m_messages.Count(), 0);
}

// Lines sold at their price with VAT (counter, fuel): the rate keeps what the lines charged and
// takes the VAT out once; the total is what the register charged, the lines' own nets being
// shown only.
TEST_F(VatPerRate, LinesSoldAtTheirPriceWithVatKeepWhatTheyCharged) {
    const struct {
        const char* nome;
        std::vector<Riga> righe;
        const char* righeIva;
        const char* totali;
    } casi[] = {
        // 19.90 + 10.00 + 75.96 = 105.86 = 86.77 + 19.09
        {"counter and pump prices",
         {{"10", "1.99", "22", true}, {"3", "3.333333", "22", true}, {"40", "1.899", "22", true}},
         "22=86.77+19.09",
         "86.77 86.77 19.09 105.86"},
        // 875.44 + 359.10 + 475.95 = 1710.49 / 1.22 = 1402.041 (the lines' nets: 1402.03)
        {"three pumps",
         {{"500.25", "1.75", "22", true}, {"199.5", "1.80", "22", true}, {"250.5", "1.90", "22", true}},
         "22=1402.04+308.45",
         "1402.04 1402.04 308.45 1710.49"},
        // a rate of each kind: 2 x 8.00 at 10 % (16.00 = 14.55 + 1.45) and 0.45 at 22 % net
        {"one of each",
         {{"2", "8.00", "10", true}, {"3", "0.15", "22", false}},
         "10=14.55+1.45 22=0.45+0.10",
         "15.00 15.00 1.55 16.55"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto d = fattura(c.righe);
        ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        EXPECT_EQ(righeIva(d->Get_ID()), c.righeIva);
        EXPECT_EQ(totali(d->Get_ID()), c.totali);
        Decimal addebitato(0);
        for (int i = 0; i < d->Get_DETTAGLIO()->GetSize(); ++i)
            addebitato += d->Get_DETTAGLIO()->GetAt(i)->Get_TOTALE(Decimal(0));
        EXPECT_EQ(txt(d->Get_TOTALE()), txt(addebitato));
        // no discount was given: the gross amount is the net one
        EXPECT_EQ(txt(d->Get_TOTALE_SCONTO()), "0.00");
    }
}

// With prices at three decimals and totals at two, each rate's taxable amount and VAT are
// worked at the totals' precision and rounded once, in the stored summary, the stored totals
// and the model alike; the lines keep their three decimals; a stored document opened, worked
// out again and saved is unchanged.
TEST_F(VatPerRate, AtPricesOfThreeDecimalsEachRatesVatIsRoundedOnceAtTheTotals) {
    setting("precisione/prezzi", "3");
    const struct {
        const char* nome;
        std::vector<Riga> righe;
        const char* righeIva;
        const char* totali; // net taxable VAT total
    } casi[] = {
        // 1.021 -> 1.02, 1.02 x 22 % = 0.2244 (worked at three decimals 0.225, then 0.23)
        {"1 x 1.021 net", {{"1", "1.021", "22", false}}, "22=1.02+0.22", "1.02 1.02 0.22 1.24"},
        // 3.798 charged -> 3.80 = 3.11 + 0.69 (not 3.113 + 0.685 in the summary)
        {"2 x 1.899 with VAT", {{"2", "1.899", "22", true}}, "22=3.11+0.69", "3.11 3.11 0.69 3.80"},
        // 1.03 x 1.899 = 1.956 charged -> 1.96 = 1.61 + 0.35 (worked at three decimals 1.603 +
        // 0.353, then 1.60 + 0.35, a cent short of what was charged)
        {"1.03 x 1.899 with VAT", {{"1.03", "1.899", "22", true}}, "22=1.61+0.35", "1.61 1.61 0.35 1.96"},
        // both at one rate: 1.02 + 0.22 of the net line, 3.11 + 0.69 of the line with VAT
        {"the two together",
         {{"1", "1.021", "22", false}, {"2", "1.899", "22", true}},
         "22=4.13+0.91",
         "4.13 4.13 0.91 5.04"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto d = fattura(c.righe);
        ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        const long id = d->Get_ID();
        EXPECT_EQ(righeIva(id), c.righeIva);
        EXPECT_EQ(totali(id), c.totali);
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4")
                      .arg(txt(d->Get_TOTALE_NETTO_DOCUMENTO()), txt(d->Get_TOTALE_IMPONIBILE()),
                           txt(d->Get_TOTALE_IVA()), txt(d->Get_TOTALE())),
                  QLatin1String(c.totali));

        // opened again: the lines worked out again state the same; a save changes nothing
        auto e = caricato(id);
        const CDomainDettaglioDocumento& righe = *e->Get_DETTAGLIO();
        EXPECT_EQ(txt(righe.Get_TOTALE_IVA(Decimal(0))) + " " + txt(righe.Get_TOTALE(Decimal(0))),
                  txt(d->Get_TOTALE_IVA()) + " " + txt(d->Get_TOTALE()));
        e->Ricalcola_TOTALI();
        ASSERT_TRUE(e->DB_Edit()) << m_messages.LastText().toStdString();
        EXPECT_EQ(righeIva(id), c.righeIva);
        EXPECT_EQ(totali(id), c.totali);
    }
    EXPECT_EQ(m_messages.Count(), 0);
}

// An expense is taxable at its rate with the lines: the rate's VAT is worked on both.
TEST_F(VatPerRate, AnExpenseJoinsItsRatesTaxableAmount) {
    auto d = fattura(ripetute(3, {"1", "0.15", "22", false}));
    d->Set_SPESE_TRASPORTO(dec("0.30"));
    d->Set_ID_IVA_SPESE_TRASPORTO(QStringLiteral("22"));
    d->Set_ALIQUOTA_IVA_SPESE_TRASPORTO(dec("22"));
    d->Ricalcola_TOTALI();
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    // 0.75 x 22 % = 0.165 (the lines' and the expense's own: 0.09 + 0.07 = 0.16)
    EXPECT_EQ(righeIva(d->Get_ID()), "22=0.75+0.17");
    EXPECT_EQ(totali(d->Get_ID()), "0.75 0.75 0.17 0.92");
}

// A document stored by an earlier version (the sum of its lines' VAT: 0.09 for 0.45 at 22 %)
// opened and saved again keeps its VAT rows and totals, a change of its header too; once a line
// changes, the rates are worked again.
TEST_F(VatPerRate, AStoredDocumentKeepsItsAmountsUntilItsLinesChange) {
    auto nuovo = fattura(ripetute(3, {"1", "0.15", "22", false}));
    ASSERT_TRUE(nuovo->DB_AddNew()) << m_messages.LastText().toStdString();
    const long id = nuovo->Get_ID();
    // the rows as the earlier version stored them
    sql(QStringLiteral("UPDATE IVA_DOCUMENTO SET TOTALE_IVA = '0.09' WHERE ID_DOCUMENTO = %1").arg(id));
    sql(QStringLiteral("UPDATE DOCUMENTO SET TOTALE_IVA = '0.09', TOTALE = '0.54' WHERE ID = %1").arg(id));

    auto d = caricato(id);
    d->Set_NOTA(QStringLiteral("consegna al mattino"));
    d->Ricalcola_TOTALI();
    EXPECT_EQ(txt(d->Get_TOTALE_IVA()), "0.09");
    ASSERT_TRUE(d->DB_Edit()) << m_messages.LastText().toStdString();
    ASSERT_TRUE(d->DB_Edit());
    EXPECT_EQ(righeIva(id), "22=0.45+0.09");
    EXPECT_EQ(totali(id), "0.45 0.45 0.09 0.54");

    // a line changed and changed back is as it was
    d->Ref_DETTAGLIO()->RefAt(0)->Set_QUANTITA(dec("2"));
    d->Ref_DETTAGLIO()->RefAt(0)->Set_QUANTITA(dec("1"));
    d->Ricalcola_TOTALI();
    EXPECT_EQ(txt(d->Get_TOTALE()), "0.54");

    // a line changed: the rate worked again, and from then on
    d->Ref_DETTAGLIO()->RefAt(0)->Set_QUANTITA(dec("2"));
    d->Ricalcola_TOTALI();
    ASSERT_TRUE(d->DB_Edit()) << m_messages.LastText().toStdString();
    EXPECT_EQ(righeIva(id), "22=0.60+0.13");
    EXPECT_EQ(totali(id), "0.60 0.60 0.13 0.73");
    d->Ref_DETTAGLIO()->RefAt(0)->Set_QUANTITA(dec("1"));
    d->Ricalcola_TOTALI();
    ASSERT_TRUE(d->DB_Edit());
    EXPECT_EQ(righeIva(id), "22=0.45+0.10");
    EXPECT_EQ(totali(id), "0.45 0.45 0.10 0.55");
    // another extra discount is a change too
    auto e = caricato(id);
    e->Set_SCONTO_EXTRA(dec("10"));
    e->Ricalcola_TOTALI();
    ASSERT_TRUE(e->DB_Edit());
    EXPECT_EQ(righeIva(id), "22=0.42+0.09"); // 0.135 -> 0.14 a line, 0.42 x 22 % = 0.0924
}

} // namespace
