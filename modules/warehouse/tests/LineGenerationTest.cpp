// The line proposed for an article: sale or purchase prices, the last price charged to the
// partner, the partner's price list, discount bands, commissions, notes, garment keys and the
// quantity an order line opens with.
#include "DocumentProcessFixture.h"

#include "data/core/CDomainAzienda.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCapoModa.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoModaDaArticolo.h"

namespace line_generation_test {

using namespace document_process_test;

constexpr long kVendita = 901;     // sale with last price
constexpr long kAcquisto = 902;    // purchase with last price
constexpr long kOrdine = 903;      // customer order
constexpr long kSenzaUltimo = 904; // sale that does not count for the last price

class LineGeneration : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        causal(kVendita, "F_CLIENTE, F_LISTINO, F_ULTIMO_PREZZO", "1, 1, 1");
        causal(kAcquisto, "F_FORNITORE, F_LISTINO, F_ULTIMO_PREZZO", "1, -1, 1");
        causal(kOrdine, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_LISTINO", "1, 1, 1");
        causal(kSenzaUltimo, "F_CLIENTE, F_LISTINO, F_ULTIMO_PREZZO", "1, 1, 0");
        article("A'1");
        m_articolo.Set_ID("A'1");
        m_articolo.Set_DESCRIZIONE("Acqua minerale");
        m_articolo.Set_DESCRIZIONE_RIDOTTA("Acqua");
        m_articolo.Set_UM("PZ");
        m_articolo.Set_ID_IVA("22");
        m_articolo.Set_ALIQUOTA_IVA(dec("22"));
        m_articolo.Set_PREZZO_ACQ_LISTINO_EURO(dec("8"));
        m_articolo.Set_SCONTO_1(dec("5"));
        m_articolo.Set_PREZZO_ACQ_PZ_EURO(dec("7.6"));
        m_articolo.Set_PREZZO_PZ_EURO(dec("10"));
        m_articolo.Set_PREZZO_PZ_EURO_IVATO(dec("12.2"));
        m_articolo.Set_SCONTO_VEND1(dec("3"));
        m_cliente.Set_ID(kCliente);
        m_info.Set_ID_LISTINO(CDomainInformazioneSconti::GetIDListinoUltimoPrezzo());
    }
    CDomainCausaleMagazzino causale(long id) {
        CDomainCausaleMagazzino c(&db());
        c.Set_ID(id);
        EXPECT_TRUE(c.DB_Load());
        return c;
    }
    // A document of the causal with the article at a price.
    long history(long causal, const QDate& date, const char* price, long partner = kCliente,
                 long societa = kSocieta, const QDate& movement = {}) {
        auto l = line("A'1", "1", price);
        l.Set_PREZZO_PZ(dec(price), true);
        l.Set_SCONTO1(dec("1"));
        return saved(causal, date, {l}, causal == kAcquisto ? -partner : partner, societa, movement);
    }
    // "price / price with VAT / discount 1..4 / commission" of the line generated.
    std::string generate(const CDomainCausaleMagazzino* causale, bool withInfo = true,
                         const CDomainArticolo* articolo = nullptr) {
        CProcessGeneraVoceDocumentoMagazzinoDaArticolo p(&m_host, &db());
        p.SetIDSocieta(kSocieta);
        p.SetArticolo(articolo ? articolo : &m_articolo);
        p.SetCausale(causale);
        p.SetSoggetto(&m_cliente);
        p.SetQuantita(dec("2"));
        if (withInfo)
            p.SetInformazioniSconti(&m_info);
        EXPECT_TRUE(p.Run());
        const CDomainVoceDocumento* v = p.GetVoceDocumento();
        return txt(v->Get_PREZZO_PZ()) + " / " + txt(v->Get_PREZZO_PZ_IVATO()) + " / " +
               txt(v->Get_SCONTO1()) + " " + txt(v->Get_SCONTO2()) + " / " + txt(v->Get_PROVVIGIONE());
    }

    CDomainArticolo m_articolo{&db()};
    CDomainAzienda m_cliente{&db()};
    CDomainInformazioneSconti m_info{&db()};
};

TEST_F(LineGeneration, PurchaseCausalsTakeThePurchasePricesAndEveryOtherTheSalePrices) {
    m_info.Set_ID_LISTINO(QString());
    const CDomainCausaleMagazzino acquisto = causale(kAcquisto), vendita = causale(kVendita);
    EXPECT_EQ(generate(&acquisto), "8 / 9.76 / 5 0 / 0");
    EXPECT_EQ(generate(&vendita), "10 / 12.2 / 3 0 / 0");
    EXPECT_EQ(generate(nullptr), "10 / 12.2 / 3 0 / 0");
    // The article's own values on the line.
    CProcessGeneraVoceDocumentoMagazzinoDaArticolo p(&m_host, &db());
    p.SetArticolo(&m_articolo);
    p.SetCausale(&acquisto);
    ASSERT_TRUE(p.Run());
    const CDomainVoceDocumento* v = p.GetVoceDocumento();
    EXPECT_EQ(v->Get_ID_ARTICOLO(), "A'1");
    EXPECT_EQ(v->Get_DESCRIZIONE(), "Acqua minerale");
    EXPECT_EQ(v->Get_ID_IVA(), "22");
    EXPECT_EQ(txt(v->Get_PREZZO_ACQUISTO()), "7.6");
    EXPECT_EQ(v->Get_SCONTA_IVA(), 1);
    // No article: an empty line, prices 0.
    p.SetArticolo(nullptr);
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(p.GetVoceDocumento()->Get_ID_ARTICOLO(), "");
    EXPECT_EQ(txt(p.GetVoceDocumento()->Get_PREZZO_PZ()), "0");
}

TEST_F(LineGeneration, TheLastPriceIsTheNewestDocumentOfThePartnerInTheCompany) {
    const CDomainCausaleMagazzino vendita = causale(kVendita);
    history(kVendita, QDate(2024, 3, 1), "11");
    EXPECT_EQ(generate(&vendita), "11 / 13.42 / 1 0 / 0");
    history(kVendita, QDate(2024, 3, 5), "12", kCliente, kSocieta, QDate(2024, 3, 5));
    history(kVendita, QDate(2024, 3, 5), "13", kCliente, kSocieta, QDate(2024, 3, 6));
    EXPECT_EQ(generate(&vendita), "13 / 15.86 / 1 0 / 0") << "the newer movement date";
    history(kVendita, QDate(2024, 3, 5), "14", kCliente, kSocieta, QDate(2024, 3, 6));
    EXPECT_EQ(generate(&vendita), "14 / 17.08 / 1 0 / 0") << "the higher document key";
    // Other companies, other partners and causals that keep no last price do not count.
    history(kVendita, QDate(2024, 4, 1), "90", kCliente, 2);
    history(kVendita, QDate(2024, 4, 1), "91", 9);
    history(kSenzaUltimo, QDate(2024, 4, 1), "92");
    EXPECT_EQ(generate(&vendita), "14 / 17.08 / 1 0 / 0");
    // A newer purchase from the same partner counts unless sale lines keep to sale prices.
    history(kAcquisto, QDate(2024, 5, 1), "50", kCliente);
    EXPECT_EQ(generate(&vendita), "50 / 61 / 1 0 / 0");
    setting("default/documento/proponiultimoprezzovendita", "1");
    EXPECT_EQ(generate(&vendita), "14 / 17.08 / 1 0 / 0");
    // A purchase line takes the newest document of either direction unless the purchase flag
    // keeps it to purchases.
    const CDomainCausaleMagazzino acquisto = causale(kAcquisto);
    history(kVendita, QDate(2024, 6, 1), "60");
    EXPECT_EQ(generate(&acquisto), "60 / 73.2 / 1 0 / 0");
    setting("default/documento/proponiultimoprezzoacquisto", "1");
    EXPECT_EQ(generate(&acquisto), "50 / 61 / 1 0 / 0");
    // Without the pseudo list, or without a partner, the article's own prices.
    m_info.Set_ID_LISTINO(QString());
    EXPECT_EQ(generate(&vendita), "10 / 12.2 / 3 0 / 0");
}

TEST_F(LineGeneration, APriceListAndTheBandsApplyToSaleLines) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L1', 'Rivenditori')");
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES ('L1', 'A''1', "
        "'9.5', '11.59')");
    m_info.Set_ID_LISTINO("L1");
    m_info.Set_ID("F1");
    m_info.Set_SCONTO_1(dec("5"));
    m_info.Set_SCONTO_2(dec("2"));
    m_info.Set_PROVVIGIONE(dec("3"));
    const CDomainCausaleMagazzino vendita = causale(kVendita), acquisto = causale(kAcquisto);
    const struct {
        const char* listini;
        const char* fasce;
        const char* sale;
    } cases[] = {
        {"0", "0", "10 / 12.2 / 3 0 / 0"},
        {"1", "0", "9.5 / 11.59 / 3 0 / 0"},
        {"1", "1", "9.5 / 11.59 / 5 2 / 3"},
        {"0", "2", "10 / 12.2 / 5 2 / 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.listini) + " " + c.fasce);
        setting("default/articolo/listinimultipli", c.listini);
        setting("magazzino/fascesconto", c.fasce);
        EXPECT_EQ(generate(&vendita), c.sale);
        EXPECT_EQ(generate(&acquisto), "8 / 9.76 / 5 0 / 0") << "purchase lines take neither";
    }
    // A last price found keeps its discounts: the band does not apply.
    history(kVendita, QDate(2024, 3, 1), "11");
    m_info.Set_ID_LISTINO(CDomainInformazioneSconti::GetIDListinoUltimoPrezzo());
    EXPECT_EQ(generate(&vendita), "11 / 13.42 / 1 0 / 0");
}

TEST_F(LineGeneration, TheCommissionComesFromTheArticleOrThePartnerByTheSetting) {
    m_info.Set_ID_LISTINO(QString());
    m_articolo.Set_PROVVIGIONE(dec("2"));
    m_cliente.Set_AZ_PROVVIGIONE(dec("5"));
    const struct {
        const char* mode;
        const char* commission;
    } cases[] = {{"1", "5"}, {"2", "2"}, {"4", "5"}, {"0", "0"}};
    for (const auto& c : cases) {
        setting("magazzino/provvigione", c.mode);
        EXPECT_EQ(generate(nullptr), std::string("10 / 12.2 / 3 0 / ") + c.commission) << c.mode;
    }
    setting("magazzino/provvigione", "1");
    m_cliente.Set_AZ_PROVVIGIONE(dec("0"));
    EXPECT_EQ(generate(nullptr), "10 / 12.2 / 3 0 / 2");
}

TEST_F(LineGeneration, NotesShortDescriptionsGarmentsAndOrderQuantities) {
    m_articolo.Set_NOTE("Fragile");
    CProcessGeneraVoceDocumentoMagazzinoDaArticolo p(&m_host, &db());
    p.SetArticolo(&m_articolo);
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(p.GetVoceDocumento()->Get_NOTE(), "");
    m_articolo.Set_F_RIPORTA_NOTE(1);
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(p.GetVoceDocumento()->Get_NOTE(), "Fragile");

    sql("UPDATE CAUSALE SET F_DESCRIZIONE_RIDOTTA = 1 WHERE ID = 903");
    const CDomainCausaleMagazzino ordine = causale(kOrdine), vendita = causale(kVendita);
    p.SetCausale(&ordine);
    p.SetQuantita(dec("4"));
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(p.GetVoceDocumento()->Get_DESCRIZIONE(), "Acqua");
    // An order line opens with its whole quantity to fulfil; other lines with none.
    EXPECT_EQ(txt(p.GetVoceDocumento()->Get_QUANTITA()), "4");
    EXPECT_EQ(txt(p.GetVoceDocumento()->Get_QUANTITA_DA_EVADERE()), "4");
    EXPECT_EQ(txt(p.GetVoceDocumento()->Get_QUANTITA_EVASA()), "0");
    p.SetCausale(&vendita);
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(txt(p.GetVoceDocumento()->Get_QUANTITA_DA_EVADERE()), "0");

    CDomainCapoModa capo(&db());
    capo.Set_ID("A'1");
    capo.Set_PREZZO_PZ_EURO(dec("30"));
    capo.Set_CAPO_ID_SCALA_TAGLIA("S1");
    capo.Set_CAPO_ID_TAGLIA("42");
    capo.Set_CAPO_ID_COLORE("NERO");
    capo.Set_CAPO_RN(3);
    capo.Set_CAPO_CODICE_EAN("8000000000017");
    CProcessGeneraVoceDocumentoModaDaArticolo moda(&m_host, &db());
    moda.SetArticolo(&capo);
    ASSERT_TRUE(moda.Run());
    const auto* v = dynamic_cast<const CDomainVoceDocumentoModa*>(moda.GetVoceDocumento());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Get_ID_SCALA_TAGLIA() + "|" + v->Get_ID_TAGLIA() + "|" + v->Get_ID_COLORE() + "|" +
                  QString::number(v->Get_RN()) + "|" + v->Get_CODICE_EAN() + "|" +
                  txt(v->Get_PREZZO_PZ()).c_str(),
              "S1|42|NERO|3|8000000000017|30");
}

// Asked to (the counters), both families' processes give a line sold at its price with VAT: its
// total is quantity x that price, however the price without VAT rounds; a price found without
// its price with VAT is charged with the VAT added, never at nothing. Not asked (the document
// editors, a line typed by its net price), the line keeps the flag 1 it always had.
TEST_F(LineGeneration, ACounterLineIsSoldAtItsPriceWithVat) {
    const CDomainCausaleMagazzino vendita = causale(kVendita);
    m_articolo.Set_ALIQUOTA_IVA(dec("10"));
    m_articolo.Set_SCONTO_VEND1(dec("0"));
    const struct {
        bool alBanco;
        const char* netto;
        const char* ivato;
        long flag;
        const char* prezzoIvato; // of the line
        const char* totale;      // of 7 pieces
    } cases[] = {
        {false, "1.05", "1.15", 1, "1.15", "8.09"},
        {true, "1.05", "1.15", CDomainVoceDocumento::kPrezzoIvaInclusa, "1.15", "8.05"},
        {true, "1.05", "0", CDomainVoceDocumento::kPrezzoIvaInclusa, "1.16", "8.12"},
        {true, "0", "0", CDomainVoceDocumento::kPrezzoIvaInclusa, "0", "0"},
    };
    for (const auto& c : cases) {
        m_articolo.Set_PREZZO_PZ_EURO(dec(c.netto));
        m_articolo.Set_PREZZO_PZ_EURO_IVATO(dec(c.ivato));
        CProcessGeneraVoceDocumentoMagazzinoDaArticolo magazzino(&m_host, &db());
        CProcessGeneraVoceDocumentoModaDaArticolo moda(&m_host, &db());
        for (CProcessGeneraVoceDocumentoDaArticolo* p :
             std::initializer_list<CProcessGeneraVoceDocumentoDaArticolo*>{&magazzino, &moda}) {
            SCOPED_TRACE(std::string(c.alBanco ? "counter " : "document ") + c.netto + "/" + c.ivato +
                         (p == &moda ? " fashion" : ""));
            p->SetArticolo(&m_articolo);
            p->SetCausale(&vendita);
            p->SetQuantita(dec("7"));
            p->SetPrezzoIvaInclusa(c.alBanco);
            ASSERT_TRUE(p->Run());
            const CDomainVoceDocumento& v = *p->GetVoceDocumento();
            EXPECT_EQ(v.Get_SCONTA_IVA(), c.flag);
            EXPECT_EQ(v.Get_PREZZO_PZ(), dec(c.netto));
            EXPECT_EQ(v.Get_PREZZO_PZ_IVATO(), dec(c.prezzoIvato));
            EXPECT_EQ(v.Get_TOTALE(Decimal(0)), dec(c.totale));
        }
    }
}

} // namespace line_generation_test
