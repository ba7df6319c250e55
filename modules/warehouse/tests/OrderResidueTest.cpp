// The order residue picker: every open order line of the customer in the user's company,
// whatever the order's year, one reference line before each order's lines, in the order of
// depot, date, series and number; closed orders, delivered lines, other companies and other
// customers left out; the precisions of the lines; the fashion document of module 19; and the
// cart taking the lines as quantities to fulfil.
#include "DocumentPanesFixture.h"

#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "warehouse/containers/CDlgResiduoOrdini.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace order_residue_test {

constexpr long kOrdine = 951;
constexpr long kVendita = 952;

class OrderResidue : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 1, 12), QTime(10, 0)));
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Alfa')",
                 "INSERT INTO SOCIETA (ID, NOME) VALUES (2, 'Beta')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via A', 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (11, 'Via B', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (9, 'ROSSI SPA')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (8, 'VERDI SRL')",
                 "INSERT INTO STATO_ORDINE (ID, NOME, O_APERTO_CHIUSO) VALUES (1, 'Aperto', 1)",
                 "INSERT INTO STATO_ORDINE (ID, NOME, O_APERTO_CHIUSO) VALUES (2, 'Chiuso', 0)",
             })
            sql(s);
        causal(kOrdine, "F_ORDINE_DA_CLIENTE", "1");
        causal(kVendita, "F_LISTINO", "0");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
        CCarrelliDocumento::Registra();
        CDlgResiduoOrdini::Registra();
        m_cliente = std::make_unique<CDomainAzienda>(&db());
        m_cliente->Set_ID(9);
    }
    void TearDown() override {
        CDlgResiduoOrdini::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // An order: id, company, customer, depot, date, number, state.
    void order(long id, long company, long customer, long depot, const QDate& date, long number,
               long state = 1) {
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO (ID, ANNO, NUMERO, SERIE, DATA_DOCUMENTO, DATA_MOVIMENTO, ID_CAUSALE, "
            "ID_SOCIETA, CLI_FAT_ID, ID_DEPOSITO, ID_STATO_ORDINE) VALUES (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, "
            "?)",
            {qlonglong(id), date.year(), qlonglong(number), QDateTime(date, QTime(0, 0)),
             QDateTime(date, QTime(0, 0)), qlonglong(kOrdine), qlonglong(company), qlonglong(customer),
             qlonglong(depot), qlonglong(state)});
    }
    void orderLine(long order, const char* description, const char* quantity, const char* residue,
                   const char* paidGift = "0", const char* coefficient = "1") {
        db().ExecuteSQL(
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, DESCRIZIONE, TIPO, QUANTITA, "
            "QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, ID_IVA, ALIQUOTA_IVA, QUANTITA_OMAGGIO_PAGATA, "
            "COEFFICIENTE_UM, UM) VALUES (?, ?, ?, ?, 'A', ?, ?, '0', '2.5', '22', '22', ?, ?, 'PZ')",
            {qlonglong(++m_line), qlonglong(order), QString::fromLatin1(description).left(2),
             QString::fromLatin1(description), QString::fromLatin1(quantity), QString::fromLatin1(residue),
             QString::fromLatin1(paidGift), QString::fromLatin1(coefficient)});
    }
    static QStringList lines(const CDomainDocumento* d) {
        QStringList out;
        const CDomainDettaglioDocumento* r = d->Get_DETTAGLIO();
        for (int i = 0; i < r->GetSize(); ++i) {
            const CDomainVoceDocumento* v = r->GetAt(i);
            out << (v->Get_TIPO() == "R"
                        ? v->Get_DESCRIZIONE()
                        : QString("%1 %2").arg(v->Get_DESCRIZIONE(),
                                               v->Get_QUANTITA_DA_EVADERE().ToStoredString()));
        }
        return out;
    }
    std::unique_ptr<CDomainAzienda> m_cliente;
    long m_line = 0;
};

} // namespace order_residue_test

using namespace order_residue_test;

// Two open orders of the customer (one of last December) each under its reference line, in
// the order depot, date, number; what is closed, delivered or not the customer's stays out.
TEST_F(OrderResidue, OpenOrdersOfAnyYearGroupedUnderTheirReference) {
    // The test's own order causals only (not those a new database carries).
    sql("DELETE FROM CAUSALE WHERE ID IN (15, 106)");
    order(1, 1, 9, 11, QDate(2026, 1, 5), 3);
    orderLine(1, "Acqua", "10", "4");
    orderLine(1, "Birra", "5", "0");
    order(2, 1, 9, 11, QDate(2025, 12, 20), 40);
    orderLine(2, "Cola", "6", "6");
    order(3, 1, 9, 10, QDate(2026, 1, 8), 7);
    orderLine(3, "Vino", "2", "1.5");
    order(4, 1, 9, 11, QDate(2026, 1, 6), 8, 2);
    orderLine(4, "Chiuso", "1", "1");
    order(5, 2, 9, 11, QDate(2026, 1, 6), 9);
    orderLine(5, "Altra societa", "1", "1");
    order(6, 1, 8, 11, QDate(2026, 1, 6), 10);
    orderLine(6, "Altro cliente", "1", "1");

    CDlgResiduoOrdini dlg(nullptr, &db());
    dlg.idModulo = 4;
    dlg.azienda = m_cliente.get();
    whenShown<CDlgResiduoOrdini>([](CDlgResiduoOrdini* d) { click(d, IDOK); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(lines(dlg.Documento()),
              QStringList({"RIF.DOC  B/7 DEL 08/01/2026", "Vino 1.500", "RIF.DOC  B/40 DEL 20/12/2025",
                           "Cola 6.000", "RIF.DOC  B/3 DEL 05/01/2026", "Acqua 4.000"}));
    EXPECT_EQ(dlg.Documento()->Get_CAUSALE().Get_ID(), kOrdine);
}

// The cart's residue command: nothing for a customer without open orders; otherwise the lines
// arrive as quantities to fulfil, with 5 decimals for the paid gift and 4 for the coefficient.
TEST_F(OrderResidue, TheCartTakesTheResidueAtItsPrecisions) {
    auto d = std::make_unique<CDomainDocumentoMagazzino>(&db());
    ASSERT_TRUE(d->SetCausale(kVendita));
    QWidget host;
    std::unique_ptr<CChildDlgCarrello> cart(CProcessMagazzino::GetChildCarrello(&host, &db(), d.get(), 4));
    ASSERT_TRUE(cart);
    cart->SetIdSocieta(1);
    cart->SetSaveListState(false);
    cart->SetOperation(eOperationInsert);
    cart->Create(&host);
    cart->Load();
    cart->SetAzienda(m_cliente.get());
    whenShown<CDlgResiduoOrdini>([](CDlgResiduoOrdini* dlg) { click(dlg, IDOK); });
    cart->AggiungiResiduoOrdini();
    EXPECT_EQ(d->Get_DETTAGLIO()->GetSize(), 0);

    order(1, 1, 9, 11, QDate(2026, 1, 5), 3);
    orderLine(1, "Acqua", "10", "4", "1.234567", "2.123456");
    whenShown<CDlgResiduoOrdini>([](CDlgResiduoOrdini* dlg) { click(dlg, IDOK); });
    cart->AggiungiResiduoOrdini();
    ASSERT_EQ(d->Get_DETTAGLIO()->GetSize(), 2);
    const CDomainVoceDocumento* v = d->Get_DETTAGLIO()->GetAt(1);
    EXPECT_EQ(v->Get_QUANTITA().ToStoredString(), QString("4.000"));
    EXPECT_EQ(v->Get_QUANTITA_OMAGGIO_PAGATA().ToStoredString(), QString("1.23457"));
    EXPECT_EQ(v->Get_COEFFICIENTE_UM().ToStoredString(), QString("2.1235"));
    cart.reset();
}

// Module 19 builds a fashion document.
TEST_F(OrderResidue, FashionModuleBuildsAFashionDocument) {
    CDlgResiduoOrdini dlg(nullptr, &db());
    dlg.idModulo = 19;
    dlg.azienda = m_cliente.get();
    whenShown<CDlgResiduoOrdini>([](CDlgResiduoOrdini* d) { click(d, IDOK); });
    dlg.DoModal();
    EXPECT_NE(dynamic_cast<CDomainDocumentoModa*>(dlg.Documento()), nullptr);
}
