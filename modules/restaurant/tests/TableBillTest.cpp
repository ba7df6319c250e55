// A table's bill as the waiter and the cashier make it: orders entered through the order editor,
// dishes moved between tables with the move window and sent back with the reversal window, the
// pre-bill, and the bill loaded on the counter's restaurant screen from "TAVOLI" and closed. The
// service is a share of the dishes the table is charged, the same on the pre-bill, the bill and
// the receipt, whatever moved.
#include "OrdersFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "restaurant/orders/CDlgComandaPreconto.h"
#include "restaurant/orders/CDlgComandaSposta.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessStornaOrdine.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"
#include "warehouse/tests/OrderEditorDriver.h"
#include "warehouse/tests/RestaurantDeskDriver.h"

#include <QPushButton>

namespace table_bill_test {

using orders_test::Orders;

class TableBill : public Orders {
protected:
    void SetUp() override {
        Orders::SetUp();
        order_editor_driver::registra();
        m_cassa = std::make_unique<restaurant_desk_driver::Postazione>(db(), m_dir.path());
    }
    void TearDown() override {
        m_banco.reset();
        m_sposta.reset();
        m_cassa.reset();
        order_editor_driver::rimuovi();
        Orders::TearDown();
    }
    // One of the fixture's articles sold at a price with VAT.
    void piatto(const char* id, const char* prezzoIvato) {
        db().ExecuteSQL("UPDATE ARTICOLO SET PREZZO_PZ_EURO_IVATO = ? WHERE ID = ?",
                        {QString::fromLatin1(prezzoIvato), QString::fromLatin1(id)});
    }
    long comandaDi(long tavolo) {
        const QStringList id = rows("SELECT C.ID FROM COMANDA C JOIN COMANDA_TAVOLO T ON T.ID_COMANDA = C.ID "
                                    "WHERE T.NUMERO_TAVOLO = ? AND C.ID_STATO_COMANDA = 1",
                                    {qlonglong(tavolo)});
        return id.size() == 1 ? id[0].toLong() : -1L;
    }
    // An order of the ticket entered through the order editor: the dish and its quantity.
    void ordina(long comanda, const char* piatto, const char* quantita) {
        whenShown<CDlgDocumentoComanda>([this, piatto, quantita](CDlgDocumentoComanda* dlg) {
            order_editor_driver::quandoMostrato(QString::fromLatin1(piatto), QString::fromLatin1(quantita));
            dlg->GetCarrello()->OnCarrelloAggiungi();
            click(dlg, IDOK);
            if (dlg->isVisible()) {
                ADD_FAILURE() << m_boxes.LastText().toStdString();
                dlg->EndDialog(IDCANCEL);
            }
        });
        CProcessAggiungiOrdine ordine(nullptr, &db());
        ordine.m_lIdComanda = comanda;
        EXPECT_TRUE(ordine.Run()) << m_boxes.LastText().toStdString();
    }
    // The move window: the dish's "Storno" typed, the arrow, the destination table, OK.
    void sposta(long da, long a, const char* articolo, const char* quantita) {
        m_sposta = std::make_unique<CDlgComandaSposta>(nullptr, &db());
        m_sposta->m_lIdComanda = comandaDi(da);
        m_sposta->m_lIdSala = 1;
        m_sposta->m_lNumeroTavolo = da;
        CDlgComandaSposta& d = show(m_sposta);
        for (int r = 0; r < d.m_listOrigine->GetItemCount(); ++r)
            if (d.m_listOrigine->GetItemText(r, CDlgComandaSposta::eColCodice) == QLatin1String(articolo))
                d.m_listOrigine->SetItemText(r, CDlgComandaSposta::eColStorno, QString::fromLatin1(quantita));
        d.m_btnSposta->click();
        d.ImpostaDestinazione(1, a);
        click(&d, IDOK);
        EXPECT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
        m_sposta.reset();
    }
    // The reversal window: the dish's "Storno" typed, OK.
    void storna(long tavolo, const char* articolo, const char* quantita) {
        whenShown<CDlgDocumentoStornoComanda>([this, articolo, quantita](CDlgDocumentoStornoComanda* dlg) {
            CDorvoListEditableCtrl& lista = *dlg->GetCarrello()->m_List;
            CDorvoListColumnInfo info;
            for (int c = 0; c < lista.GetColumnCount(); ++c)
                if (lista.GetColumn(c, info) && info.m_title == QLatin1String("Storno"))
                    for (int r = 0; r < lista.GetItemCount(); ++r)
                        if (lista.GetItemText(r, 0) == QLatin1String(articolo))
                            lista.EditItemText(r, c, QString::fromLatin1(quantita));
            click(dlg, IDOK);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "reversal not saved: " << m_boxes.LastText().toStdString();
                dlg->EndDialog(IDCANCEL);
            }
        });
        CProcessStornaOrdine s(nullptr, &db());
        s.m_lIdComanda = comandaDi(tavolo);
        EXPECT_TRUE(s.Run()) << m_boxes.LastText().toStdString();
    }
    // The pre-bill window of the table: "orders|covers|service|bill".
    std::string preconto(long tavolo) {
        auto d = std::make_unique<CDlgComandaPreconto>(nullptr, &db());
        d->SetComanda(comandaDi(tavolo));
        d->SetTavolo(1, tavolo);
        show(d);
        const auto t = [](CDecimalCurrencyEdit* e) { return e->text().remove(QStringLiteral("€ ")).toStdString(); };
        return t(d->m_editTotaleOrdinazioni) + "|" + t(d->m_editTotaleCoperti) + "|" + t(d->m_editTotaleServizio) +
               "|" + t(d->m_editTotaleConto);
    }
    restaurant_desk_driver::CDeskRistorazione& banco() {
        if (!m_banco)
            m_banco = restaurant_desk_driver::apri(m_host, db(), m_boxes);
        return *m_banco;
    }
    // The table's bill on the counter screen: its rows and "TOTALE".
    QStringList conto(long tavolo) {
        EXPECT_TRUE(restaurant_desk_driver::contoTavolo(banco(), QStringLiteral("Sala"), tavolo));
        return restaurant_desk_driver::righe(banco())
               << banco().GetEditTotale()->Get_Number().ToRoundedString(2, LOCALE_INVARIANT, false);
    }

    std::unique_ptr<restaurant_desk_driver::Postazione> m_cassa;
    std::unique_ptr<restaurant_desk_driver::CDeskRistorazione> m_banco;
    std::unique_ptr<CDlgComandaSposta> m_sposta;
};

// Covers 2 x 1,50 and service 10 %: table 1 orders two A at 8,00 and a B at 8,05 (24,05). One A
// moves to table 2: table 1 is charged 16,05 of dishes, a service of 1,61 (1,605 rounded half
// away from zero) on the pre-bill, on the bill, where the A left and the A ordered are one row,
// and on the receipt. Then B follows it, the A comes back, and one A goes back to the kitchen:
// each table's pre-bill, bill and receipt charge its own dishes and their service.
TEST_F(TableBill, TheServiceIsAShareOfTheDishesTheTableIsCharged) {
    piatto("A", "8");
    piatto("B", "8.05");
    ticket(5, 1, 2, "1.50", "10");
    ordina(5, "A", "2");
    ordina(5, "B", "1");
    EXPECT_EQ(preconto(1), "24,05|3,00|2,41|29,46");

    sposta(1, 2, "A", "1");
    EXPECT_EQ(preconto(1), "16,05|3,00|1,61|20,66");
    EXPECT_EQ(conto(1), QStringList({"|Servizio|1|1.61|1.61", "|Coperto|2|1.5|3", "A|Articolo A|1|8|8",
                                     "B|Articolo B|1|8.05|8.05", "20.66"}));

    sposta(1, 2, "B", "1");
    sposta(2, 1, "A", "1");
    storna(1, "A", "1");
    const QStringList coperti2 = rows("SELECT NUMERO_COPERTI || '|' || PREZZO_COPERTO FROM COMANDA WHERE ID = ?",
                                      {qlonglong(comandaDi(2))});
    ASSERT_EQ(coperti2, QStringList({"2|1.50"}));
    // Table 1: A 8,00, service 0,80; table 2: B 8,05, service 0,805 -> 0,81.
    EXPECT_EQ(preconto(1), "8,00|3,00|0,80|11,80");
    EXPECT_EQ(preconto(2), "8,05|3,00|0,81|11,86");
    const struct {
        long tavolo;
        QStringList righe;
        const char* ricevuta;
    } casi[] = {
        {1, {"|Servizio|1|0.8|0.8", "|Coperto|2|1.5|3", "A|Articolo A|1|8|8", "11.80"}, "11.80"},
        {2, {"|Servizio|1|0.81|0.81", "|Coperto|2|1.5|3", "B|Articolo B|1|8.05|8.05", "11.86"}, "11.86"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tavolo);
        QStringList righe = conto(c.tavolo);
        std::sort(righe.begin() + 2, righe.end() - 1);
        EXPECT_EQ(righe, c.righe);
        const long ricevuta = restaurant_desk_driver::chiudi(banco());
        ASSERT_GT(ricevuta, 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT CAST(CAST(TOTALE AS NUMERIC(18,2)) AS VARCHAR(20)) FROM DOCUMENTO WHERE ID = ?",
                       {qlonglong(ricevuta)}),
                  QStringList({QString::fromLatin1(c.ricevuta)}));
        EXPECT_EQ(rows("SELECT CAST(CAST(SUM(CAST(PREZZO_IVATO AS NUMERIC(18,5)) * CAST(QUANTITA AS NUMERIC(18,3))) "
                       "AS NUMERIC(18,2)) AS VARCHAR(20)) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                       {qlonglong(ricevuta)}),
                  QStringList({QString::fromLatin1(c.ricevuta)}));
    }
}

// The pre-bill rounds half away from zero: 5,05 of dishes and 10 % show a service of 0,51 and a
// bill of 5,56, what the counter's bill charges.
TEST_F(TableBill, ThePrebillRoundsHalfAwayFromZero) {
    piatto("A", "5.05");
    ticket(5, 1, 0, "0", "10");
    ordina(5, "A", "1");
    EXPECT_EQ(preconto(1), "5,05|0,00|0,51|5,56");
    EXPECT_EQ(conto(1), QStringList({"|Servizio|1|0.51|0.51", "A|Articolo A|1|5.05|5.05", "5.56"}));
}

} // namespace table_bill_test
