#pragma once
// The fixture of the tests of a table's bill as the waiter and the cashier make it: orders
// entered through the order editor, dishes moved with the move window and sent back with the
// reversal window, the pre-bill window, and the bill loaded on the counter's restaurant screen
// from "TAVOLI", split, and closed by a cashier who pays what the test says, on the null
// register or on the Ditron register of devsim (in-process, on a pseudo-terminal).
#include "OrdersFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CDitronModel.h"
#include "platform/CClock.h"
#include "platform/CRegistry.h"
#include "restaurant/orders/CDlgComandaPreconto.h"
#include "restaurant/orders/CDlgComandaSposta.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessStornaOrdine.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"
#include "warehouse/tests/OrderEditorDriver.h"
#include "warehouse/tests/RestaurantDeskDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <functional>

namespace table_bill_test {

using orders_test::Orders;

// The restaurant screen with a cashier at it: each closing dialog is paid in cash with the next
// amount of `pagamenti` (empty, or none left: the amount asked; "+n": n cents more), the receipt printed on the
// workstation's register or not printed; each equal split asks `conti` parts of the bill's
// lines. What each dialog asked and gave back is kept.
class CCassa : public CChildDeskRistorazione {
public:
    using CChildDeskRistorazione::CChildDeskRistorazione;
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        const Decimal chiesto = d.GetTotale();
        QString pagato = chiesto.ToRoundedString(2, LOCALE_INVARIANT, false);
        if (!pagamenti.empty()) {
            const QString p = pagamenti.front();
            pagamenti.pop_front();
            // "+n": n cents more than asked.
            if (p.startsWith(u'+'))
                pagato = (chiesto + Decimal(p.mid(1).toLong()) / Decimal(100)).ToRoundedString(2, LOCALE_INVARIANT, false);
            else if (!p.isEmpty())
                pagato = p;
        }
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, pagato);
        (scontrino ? d.m_btnScontrino : d.m_btnNonStampare)->click();
        const bool ok = d.OnEventOK();
        d.hide();
        if (ok) {
            chiesti.push_back(chiesto);
            resti.push_back(d.GetResto());
        }
        return ok ? IDOK : IDCANCEL;
    }
    int MostraRipartizioneConto(CDlgRipartizioneConto& d) override {
        d.show();
        d.m_editNumeroConti->setText(QString::number(conti));
        d.m_cmbPastoCompleto->setCurrentIndex(1); // "NO": every line at its share
        d.hide();
        return IDOK;
    }
    // The row of the article, -1 when none.
    int Riga(const QString& articolo) const {
        for (int r = 0; r < m_List->GetItemCount(); ++r)
            if (m_List->GetItemText(r, cArticolo).trimmed() == articolo)
                return r;
        return -1;
    }
    // A cell of the article's row typed as the cashier types it.
    void Scrivi(const QString& articolo, int colonna, const QString& testo) {
        const int r = Riga(articolo);
        ASSERT_GE(r, 0) << articolo.toStdString();
        m_List->EditItemText(r, colonna, testo);
        QApplication::processEvents();
    }
    void Dividi(bool acceso) {
        m_btnDividi->setChecked(acceso);
        OnBnClickedDeskDividi();
    }
    static std::string Testo(CDecimalCurrencyEdit* e) {
        return e->Get_Number().ToRoundedString(2, LOCALE_INVARIANT, false).toStdString();
    }
    // "TOTALE|PAGATO|RESTO" as the screen shows them.
    std::string Totali() {
        return Testo(m_editTotale) + "|" + Testo(m_editPagato) + "|" + Testo(m_editResto);
    }

    std::deque<QString> pagamenti;
    bool scontrino = false;
    int conti = 2;
    std::vector<Decimal> chiesti;
    std::vector<Decimal> resti;
};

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
        if (m_registratore) {
            CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"), "COM3");
            m_registratore.reset();
        }
        order_editor_driver::rimuovi();
        Orders::TearDown();
    }
    // The workstation's register: the Ditron of devsim, receipts printed on it.
    void registratore() {
        m_registratore = std::make_unique<CDeviceSimulator>();
        QString errore;
        ASSERT_TRUE(m_registratore->SetMode("ditron", &errore)) << errore.toStdString();
        static_cast<CDitronModel*>(m_registratore->Model())->SetClock(CClock::Now());
        ASSERT_TRUE(m_registratore->StartPty(&errore)) << errore.toStdString();
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"),
                                           "COM3", m_registratore->SlavePath()));
        sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'ditronzip'");
    }
    CDitronModel& registro() { return *static_cast<CDitronModel*>(m_registratore->Model()); }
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
    void ordina(long comanda, const QString& piatto, const QString& quantita) {
        whenShown<CDlgDocumentoComanda>([this, piatto, quantita](CDlgDocumentoComanda* dlg) {
            order_editor_driver::quandoMostrato(piatto, quantita);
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
    void sposta(long da, long a, const QString& articolo, const QString& quantita) {
        m_sposta = std::make_unique<CDlgComandaSposta>(nullptr, &db());
        m_sposta->m_lIdComanda = comandaDi(da);
        m_sposta->m_lIdSala = 1;
        m_sposta->m_lNumeroTavolo = da;
        CDlgComandaSposta& d = show(m_sposta);
        for (int r = 0; r < d.m_listOrigine->GetItemCount(); ++r)
            if (d.m_listOrigine->GetItemText(r, CDlgComandaSposta::eColCodice) == articolo)
                d.m_listOrigine->SetItemText(r, CDlgComandaSposta::eColStorno, quantita);
        d.m_btnSposta->click();
        d.ImpostaDestinazione(1, a);
        click(&d, IDOK);
        EXPECT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
        m_sposta.reset();
    }
    // The reversal window: the dish's "Storno" typed, OK.
    void storna(long tavolo, const QString& articolo, const QString& quantita) {
        whenShown<CDlgDocumentoStornoComanda>([this, articolo, quantita](CDlgDocumentoStornoComanda* dlg) {
            CDorvoListEditableCtrl& lista = *dlg->GetCarrello()->m_List;
            CDorvoListColumnInfo info;
            for (int c = 0; c < lista.GetColumnCount(); ++c)
                if (lista.GetColumn(c, info) && info.m_title == QLatin1String("Storno"))
                    for (int r = 0; r < lista.GetItemCount(); ++r)
                        if (lista.GetItemText(r, 0) == articolo)
                            lista.EditItemText(r, c, quantita);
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
    // The pre-bill window of the table: "orders|covers|service|bill" as it shows them.
    std::string preconto(long tavolo) {
        auto d = std::make_unique<CDlgComandaPreconto>(nullptr, &db());
        d->SetComanda(comandaDi(tavolo));
        d->SetTavolo(1, tavolo);
        show(d);
        const auto t = [](CDecimalCurrencyEdit* e) { return e->text().remove(QStringLiteral("€ ")).toStdString(); };
        return t(d->m_editTotaleOrdinazioni) + "|" + t(d->m_editTotaleCoperti) + "|" + t(d->m_editTotaleServizio) +
               "|" + t(d->m_editTotaleConto);
    }
    // The counter's restaurant screen, opened once.
    CCassa& banco() {
        if (!m_banco) {
            m_banco = std::make_unique<CCassa>(nullptr, &db());
            m_banco->SetOperation(eOperationInsert);
            m_banco->Create(CChildDeskRistorazione::IDD, &m_host);
            m_host.resize(1200, 800);
            m_banco->resize(1200, 800);
            m_host.show();
            m_banco->show();
            QApplication::processEvents();
            m_banco->ClearControls();
        }
        return *m_banco;
    }
    // The table's bill on the counter screen, chosen from "TAVOLI": its rows and "TOTALE".
    QStringList conto(long tavolo) {
        EXPECT_TRUE(restaurant_desk_driver::contoTavolo(banco(), QStringLiteral("Sala"), tavolo));
        return restaurant_desk_driver::righe(banco())
               << banco().GetEditTotale()->Get_Number().ToRoundedString(2, LOCALE_INVARIANT, false);
    }
    // F4: the key of the receipt stored, -1 when none was.
    long chiudi() {
        const long prima = banco().GetUltimoDocumentoChiuso();
        banco().OnDeskChiudi();
        QApplication::processEvents();
        const long dopo = rows("SELECT MAX(ID) FROM DOCUMENTO WHERE ID_CAUSALE = 46").value(0).toLong();
        return dopo > 0 && dopo != prima ? dopo : -1;
    }
    // The stored receipts of the counter causal, by key: "total" each.
    QStringList ricevute() {
        return rows("SELECT CAST(CAST(TOTALE AS NUMERIC(18,2)) AS VARCHAR(20)) FROM DOCUMENTO WHERE ID_CAUSALE = 46 "
                    "ORDER BY ID");
    }

    std::unique_ptr<restaurant_desk_driver::Postazione> m_cassa;
    std::unique_ptr<CCassa> m_banco;
    std::unique_ptr<CDlgComandaSposta> m_sposta;
    std::unique_ptr<CDeviceSimulator> m_registratore;
};

} // namespace table_bill_test
