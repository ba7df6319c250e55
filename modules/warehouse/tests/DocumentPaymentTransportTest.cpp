// The payment and transport panes of the document dialog, made through the document panes'
// registry as the partner pane and the footer make them, on documents saved and read back:
// the partner's terms and the company account, the "Altre Banche" menu, the field lengths;
// an empty transport start stored as NULL, choices that no longer exist, the blank item and a
// row added from the "..." list.
#include "DocumentProcessFixture.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CDomainAzienda.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/reftables/CDlgTabella.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/tables/CDlgListaConto.h"
#include "partners/tests/WhenShown.h"
#include "platform/CClock.h"
#include "warehouse/documents/CChildDocClienteFornitore.h"
#include "warehouse/documents/CChildDocFondo.h"
#include "warehouse/documents/CChildFormulaPagamentoDocumento.h"
#include "warehouse/documents/CChildTrasportoDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/tables/CDlgListaVettore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace document_payment_transport_test {

using namespace document_process_test;
using R = CDocumentWindowRegistry;

// The tests make the payment and transport panes on a document, act on them as a user would, and
// check what reaches the document and, for transport, the database. The fixture registers the real
// panes, fills in banks, accounts, payment terms and two partners, and keeps one pane of each kind
// at a time. The payment pane writes to its document on UpdateData(TRUE), while the transport pane
// first gathers its values and needs InDocumento to pass them on. Menus and dialogs block their
// caller, so whatever answers them is set up before the click that opens them.
constexpr long kVenditaConPagamento = 801; // customer, payment and transport data
constexpr long kInterno = 802; // no partner

// Records a listener's calls.
struct SAscoltoFormula : CDorvoSelectionChangedListener {
    // The ids in the order received, so a missing or repeated notification shows up in a
    // comparison of the whole list.
    QList<long> ids;
    void OnSelectionChanged(long id) override { ids << id; }
};

class DocumentPanes : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // pagamento and trasporto get their panes from the registry, so the real ones must be
        // registered before either is called.
        CPannelliDocumento::Registra();
        causal(kVenditaConPagamento, "F_CLIENTE, F_PAGAMENTO, F_INFO_TRASPORTO", "1, 1, 1");
        causal(kInterno, "", "");
        // The two accounts belong to different companies and banks: 100 to company 1 at branch 11
        // of bank 1, 200 to company 2 at branch 21 of bank 2. An account taken from the wrong
        // company therefore shows in every field.
        const char* statements[] = {
            "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (1, '01000', 'BANCA UNO')",
            "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (2, '02000', 'BANCA DUE')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (11, 1, 'UNO CENTRO', '11000')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (12, 1, 'UNO STAZIONE', '12000')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (21, 2, 'DUE CENTRO', '21000')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, ID_BANCA_AGENZIA, CIN, CONTO_CORRENTE, IBAN) "
            "VALUES (100, 'CONTO ALFA', 1, 1, 11, 'A', '000000000100', 'IT60A0100011000000000000100')",
            "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, ID_BANCA_AGENZIA, CIN, CONTO_CORRENTE, IBAN) "
            "VALUES (200, 'CONTO BETA', 2, 1, 21, 'B', '000000000200', 'IT60B0200021000000000000200')",
            "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (5, 'RIMESSA DIRETTA')",
            "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (6, 'BONIFICO 30 GG')",
            // Rossi (6): formula 6, no bank. Verdi (9): formula 5, branch 12 of bank 1.
            "UPDATE AZIENDA SET ID_FORMULA_PAGAMENTO = 6 WHERE ID = 6",
            "UPDATE AZIENDA SET ID_FORMULA_PAGAMENTO = 5, ID_BANCA_AGENZIA = 12, CIN = 'V', "
            "CONTO_CORRENTE = '000000000900', IBAN = 'IT60V0100012000000000000900' WHERE ID = 9",
        };
        for (const char* statement : statements)
            sql(statement);
        // The default formula differs from Rossi's 6, so a 6 in the document can only have come
        // from the partner. No default bank is set here; a test that needs one sets it itself.
        setting("default/documento/formulapagamento", "5");
    }
    void TearDown() override {
        // The panes were built on the fixture's database and host window, so they go before the
        // base class takes the database down. This also ends the payment pane before m_ascolto,
        // which is declared after it and would otherwise be destroyed first.
        m_pagamento.reset();
        m_trasporto.reset();
        CPannelliDocumento::Rimuovi();
        CClock::Reset();
        DocumentProcessFixture::TearDown();
    }
    // Makes the payment pane through the registry and replaces the previous one, so a reference
    // from an earlier call is no longer valid.
    CChildFormulaPagamentoDocumento& pagamento(CDomainDocumento& d) {
        m_pagamento.reset();
        R::SPannelloCall call{&db(), eOperationModify, &d};
        // The cast is unchecked and relies on Registra's maker being the registered one;
        // TheFooterAndThePartnerPanePlaceThem checks the real type with dynamic_cast.
        m_pagamento.reset(static_cast<CChildFormulaPagamentoDocumento*>(R::NewPane(R::ePannelloPagamento, call)));
        EXPECT_TRUE(m_pagamento);
        m_pagamento->SetOperation(eOperationModify);
        m_pagamento->Create(CChildFormulaPagamentoDocumento::IDD, &m_host);
        m_host.show();
        // Added after Create, so selections made while the pane is being built are not recorded.
        m_pagamento->m_arrListener.append(&m_ascolto);
        return *m_pagamento;
    }
    CChildTrasportoDocumento& trasporto(CDomainDocumento& d) {
        m_trasporto.reset();
        R::SPannelloCall call{&db(), eOperationModify, &d};
        m_trasporto.reset(static_cast<CChildTrasportoDocumento*>(R::NewPane(R::ePannelloTrasporto, call)));
        EXPECT_TRUE(m_trasporto);
        m_trasporto->SetOperation(eOperationModify);
        m_trasporto->Create(CChildTrasportoDocumento::IDD, &m_host);
        m_host.show();
        return *m_trasporto;
    }
    // A partner that cannot be loaded fails the test but is still returned, holding little more
    // than its id.
    CDomainAzienda partner(long id) {
        CDomainAzienda a(&db());
        a.Set_ID(id);
        EXPECT_TRUE(a.DB_Load());
        return a;
    }
    // Joins formula, bank, branch, CIN, account number and IBAN, so that one comparison covers
    // them all. An id that is not set reads -1 and an empty text leaves nothing between the bars:
    // "5|-1|-1|||" is a document with only a formula.
    static std::string coordinate(const CDomainDocumento& d) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(d.Get_ID_FORMULA_PAGAMENTO())
            .arg(d.Get_ID_BANCA())
            .arg(d.Get_ID_BANCA_AGENZIA())
            .arg(d.Get_CIN(), d.Get_CONTO_CORRENTE(), d.Get_IBAN())
            .toStdString();
    }
    // Opens "Altre Banche", notes the menu's texts and chooses `command` (0: closes it).
    QStringList altreBanche(CChildFormulaPagamentoDocumento& pane, int command) {
        QStringList texts;
        auto* timer = new QTimer(qApp);
        timer->setInterval(5);
        // The menu holds up click() until it is closed, so it has to be answered from a timer
        // started beforehand. texts is captured by reference and is complete when click() returns.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &pane, &texts, command] {
            QMenu* menu = pane.m_pMenuAperto;
            // Until the menu is on screen the tick does nothing and the next one, 5 ms later,
            // looks again.
            if (!menu || !menu->isVisible())
                return;
            // Stopped first, so that no further tick answers the menu again while the chosen
            // command runs, perhaps with a dialog of its own. deleteLater is used because the
            // timer is still emitting its signal.
            timer->stop();
            timer->deleteLater();
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                texts << a->text();
                // An action without data also reads as 0, so command 0 may pick such an entry
                // instead of reaching close().
                if (a->data().toInt() == command)
                    chosen = a;
            }
            if (chosen)
                chosen->trigger();
            else
                menu->close();
        });
        timer->start();
        pane.m_btnAltreBanche->click();
        return texts;
    }
    // Gives an empty text when nothing is selected, which differs from asking for the text of item
    // -1.
    static QString selected(CExtComboBox* box) {
        QString text;
        if (box->GetCurSel() >= 0)
            box->GetLBText(box->GetCurSel(), text);
        return text;
    }

    std::unique_ptr<CChildFormulaPagamentoDocumento> m_pagamento;
    std::unique_ptr<CChildTrasportoDocumento> m_trasporto;
    SAscoltoFormula m_ascolto;
};

} // namespace document_payment_transport_test

using namespace document_payment_transport_test;

// ---- payment ------------------------------------------------------------------------------

TEST_F(DocumentPanes, ThePartnersTermsAndTheCompanyAccount) {
    // Rossi (6) has no bank, so account 100 stays and only the formula changes, from 5 to 6.
    // Account 200 belongs to company 2 and leaves the bank fields unset. Verdi (9) brings branch
    // 12, from which bank 1 follows. Without a partner, formula 5 and account 100 remain.
    const struct {
        const char* name;
        const char* account; // "default/documento/banca"
        long partner;
        const char* expected;
    } cases[] = {
        {"no bank: the company account kept, the formula imposed", "100", 6,
         "6|1|11|A|000000000100|IT60A0100011000000000000100"},
        {"another company's account is ignored", "200", 6, "6|-1|-1|||"},
        {"the partner's bank wins", "100", 9, "5|1|12|V|000000000900|IT60V0100012000000000000900"},
        {"no partner: the defaults", "100", 0, "5|1|11|A|000000000100|IT60A0100011000000000000100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setting("default/documento/banca", c.account);
        auto d = document(kVenditaConPagamento);
        // The default account counts only if it belongs to the document's company, so the company
        // is set before the pane is made.
        d->Set_ID_SOCIETA(kSocieta);
        auto& pane = pagamento(*d);
        // Cleared so that the list below holds only what OnChangeSoggetto sends: exactly one
        // notification, with the final formula.
        m_ascolto.ids.clear();
        const CDomainAzienda a = c.partner > 0 ? partner(c.partner) : CDomainAzienda(&db());
        // A null pointer stands for no partner; the empty object above only gives the conditional
        // a value.
        pane.OnChangeSoggetto(c.partner > 0 ? &a : nullptr);
        EXPECT_EQ(coordinate(*d), c.expected);
        EXPECT_EQ(m_ascolto.ids, QList<long>({d->Get_ID_FORMULA_PAGAMENTO()}));
        EXPECT_EQ(pane.m_editIban->text(), d->Get_IBAN());
        EXPECT_EQ(pane.m_pBanca->GetID(), d->Get_ID_BANCA());
        // What the pane shows is what the exchange writes back.
        EXPECT_TRUE(pane.UpdateData(TRUE));
        EXPECT_EQ(coordinate(*d), c.expected);
    }
}

TEST_F(DocumentPanes, ABranchOfAnotherBankMovesTheBank) {
    auto d = document(kVenditaConPagamento);
    d->Set_ID_BANCA(1);
    d->Set_ID_BANCA_AGENZIA(11);
    auto& pane = pagamento(*d);
    EXPECT_EQ(pane.m_pBanca->GetID(), 1);
    EXPECT_EQ(pane.m_pBancaAgenzia->GetDescrizione(), "UNO CENTRO");
    // Branch 21 belongs to bank 2 while the pane shows bank 1, so the bank has to follow the
    // branch. The handler is called directly, as if the branch had been chosen in its box.
    pane.OnBancaAgenziaSelectionChanged(21);
    EXPECT_EQ(pane.m_pBanca->GetID(), 2);
    EXPECT_EQ(pane.m_pBanca->GetDescrizione(), "BANCA DUE");
}

TEST_F(DocumentPanes, OtherBanks) {
    // A partner without bank: no "Banca del soggetto".
    auto d = document(kVenditaConPagamento);
    d->Set_ID_SOCIETA(kSocieta);
    d->Set_CLI_FAT_ID(6);
    auto* pane = &pagamento(*d); // a new document: the configured formula
    EXPECT_EQ(altreBanche(*pane, 0), QStringList({"Banca della società", "Chiudi menù"}));
    // Closing the menu changes nothing: the formula is the configured 5 and, with no default
    // account set, the bank fields stay unset.
    EXPECT_EQ(coordinate(*d), "5|-1|-1|||");

    // The partner's bank.
    d->Set_CLI_FAT_ID(9);
    EXPECT_EQ(altreBanche(*pane, CChildFormulaPagamentoDocumento::eBancaSoggetto),
              QStringList({"Banca del soggetto", "Banca della società", "Chiudi menù"}));
    // A choice puts CIN, account and IBAN into the document at once, but bank and branch only into
    // the pane's selectors. Their ids stay -1 in the document until UpdateData(TRUE), as the end
    // of this test shows.
    EXPECT_EQ(coordinate(*d), "5|-1|-1|V|000000000900|IT60V0100012000000000000900");
    EXPECT_EQ(pane->m_pBanca->GetID(), 1);
    EXPECT_EQ(pane->m_pBancaAgenzia->GetID(), 12);
    EXPECT_EQ(pane->m_editConto->text(), "000000000900");

    // An account of the document's company, from the list locked on it.
    QStringList offered;
    // Registered before the menu is opened, since the list runs inside the command and altreBanche
    // returns only after it is closed.
    whenShown<CDlgListaConto>([&offered](CDlgListaConto* list) {
        CDorvoListCtrl& rows = *list->findChild<CDorvoListCtrl*>();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            offered << rows.GetItemText(row, 1);
        EXPECT_FALSE(list->m_comboSocieta->isEnabled());
        rows.SelectItem(0, true);
        click(list, IDOK);
    });
    altreBanche(*pane, CChildFormulaPagamentoDocumento::eBancaSocieta);
    // CONTO BETA belongs to company 2 and must not be offered.
    EXPECT_EQ(offered, QStringList({"CONTO ALFA"}));
    EXPECT_EQ(coordinate(*d), "5|-1|-1|A|000000000100|IT60A0100011000000000000100");
    EXPECT_EQ(pane->m_pBancaAgenzia->GetID(), 11);
    EXPECT_TRUE(pane->UpdateData(TRUE));
    // The exchange brings over the selectors' ids: -1|-1 becomes 1|11.
    EXPECT_EQ(coordinate(*d), "5|1|11|A|000000000100|IT60A0100011000000000000100");
}

TEST_F(DocumentPanes, TheBankFieldsTakeNoMoreThanTheirLengths) {
    auto d = document(kVenditaConPagamento);
    auto& pane = pagamento(*d);
    const struct {
        QLineEdit* edit;
        int length;
    } fields[] = {{pane.m_editCin, 1}, {pane.m_editConto, 12}, {pane.m_editIban, 34}};
    for (const auto& f : fields) {
        f.edit->setFocus();
        // Typed key by key, three characters beyond the limit: the account field gets 15 and must
        // keep 12.
        QTest::keyClicks(f.edit, QString(f.length + 3, u'9'));
        EXPECT_EQ(f.edit->text().size(), f.length);
    }
    // The note is not cut while it is entered but refused at the exchange, with a message. The
    // limit is inclusive: 2001 characters fail and 2000 pass.
    pane.m_editNota2->setPlainText(QString(2001, u'n'));
    EXPECT_FALSE(pane.UpdateData(TRUE));
    EXPECT_EQ(m_boxes.LastText(), "Immettere al massimo 2000 caratteri.");
    pane.m_editNota2->setPlainText(QString(2000, u'n'));
    EXPECT_TRUE(pane.UpdateData(TRUE));
    EXPECT_EQ(d->Get_IBAN(), QString(34, u'9'));
    EXPECT_EQ(d->Get_NOTA2().size(), 2000);
}

// ---- transport ----------------------------------------------------------------------------

TEST_F(DocumentPanes, AnEmptyStartOfTransportIsStoredAsNull) {
    sql("INSERT INTO CAUSALE_TRASPORTO (ID, DESCRIZIONE) VALUES (3, 'VENDITA')");
    auto d = document(kVenditaConPagamento);
    // The document starts with a date, so the NULL found later must come from the user's click and
    // not from a field that was never filled.
    d->Set_DATA_ORA_INIZIO_TRASPORTO(COleDateTime(2026, 6, 15, 8, 30, 0));
    auto* pane = &trasporto(*d);
    EXPECT_FALSE(pane->m_dtInizioTrasporto->IsNone());
    EXPECT_EQ(pane->m_dtInizioTrasporto->Picker()->text(), "lun 15/06/2026 08:30");
    // The user takes the date away.
    pane->m_dtInizioTrasporto->CheckBox()->click();
    pane->m_editTarga->setText("AB123CD");
    ASSERT_TRUE(pane->UpdateData(TRUE));
    // UpdateData only brings the controls' values into the pane; without this call the document
    // would be saved with its old date and no plate.
    pane->InDocumento(*d);
    const long id = save(*d, QDate(2026, 6, 15), 6);
    EXPECT_EQ(rows("SELECT DATA_ORA_INIZIO_TRASPORTO, TARGA_AUTOMEZZO FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)}),
              QStringList({"<null>|AB123CD"}));

    // A second object read from the database, so the checks rest on what was stored and not on
    // what the first document still holds.
    CDomainDocumentoMagazzino letto(&db());
    letto.Set_ID(id);
    ASSERT_TRUE(letto.DB_Load());
    // trasporto destroys the previous pane, so the pointer has to be taken again.
    pane = &trasporto(letto);
    EXPECT_TRUE(pane->m_dtInizioTrasporto->IsNone());
    EXPECT_EQ(pane->m_editTarga->text(), "AB123CD");
    ASSERT_TRUE(pane->UpdateData(TRUE));
    // Another exchange on the reloaded document must leave the date null and not turn it into a
    // real one.
    EXPECT_EQ(pane->GetDataInizioTrasporto().GetStatus(), COleDateTime::null);
}

TEST_F(DocumentPanes, TransportChoicesThatAreGoneOrBlank) {
    sql("INSERT INTO VETTORE (ID, RAGIONE_SOCIALE) VALUES (4, 'CORRIERE ROSSI')");
    sql("INSERT INTO PORTO (ID, DESCRIZIONE) VALUES (2, 'FRANCO')");
    auto d = document(kVenditaConPagamento);
    d->Set_ID_VETTORE(4);
    d->Set_ID_PORTO(77); // gone
    auto& pane = trasporto(*d);
    EXPECT_EQ(pane.m_cbPorto->GetCurSel(), -1);
    EXPECT_EQ(selected(pane.m_cbVettore), "CORRIERE ROSSI");
    ASSERT_TRUE(pane.UpdateData(TRUE));
    // The box cannot show port 77, yet the exchange keeps the id: opening and confirming the pane
    // does not wipe a reference it cannot display.
    EXPECT_EQ(pane.GetIdPorto(), 77);
    // The blank item: no carrier.
    QString blank;
    pane.m_cbVettore->GetLBText(0, blank);
    EXPECT_EQ(blank, CChildTrasportoDocumento::kVoceVuota);
    pane.m_cbVettore->SetCurSel(0);
    // Qt emits activated only for a user's choice, so after SetCurSel the signal is sent by hand
    // for the pane to take the new item.
    emit pane.m_cbVettore->activated(0);
    EXPECT_EQ(pane.GetIdVettore(), -1);
}

TEST_F(DocumentPanes, ACarrierAddedFromTheListIsChosen) {
    auto d = document(kVenditaConPagamento);
    auto& pane = trasporto(*d);
    // No carrier exists yet, so the one item is the blank one.
    EXPECT_EQ(pane.m_cbVettore->GetCount(), 1);
    whenShown<CDlgListaVettore>([this](CDlgListaVettore* list) {
        // The answer for the form is prepared before the click on new, because that click does not
        // return until the form is closed.
        whenShown<CDlgTabella>([](CDlgTabella* form) {
            form->Edit(QStringLiteral("RAGIONE_SOCIALE"))->setText("TRASPORTI VERDI");
            click(form, IDOK);
        });
        click(list, CDorvoListDialogCore::IDC_NEW);
        // Clears whatever selection the new row may have left, so that OK returns exactly the
        // first row.
        list->List().UnselectAllItems();
        list->List().SelectItem(0, true);
        click(list, IDOK);
    });
    pane.m_btnVettore->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The new carrier's id is not known in advance, so it is looked up by name. If no row was
    // saved, the text is empty and the comparison fails.
    const QString id = rows("SELECT ID FROM VETTORE WHERE RAGIONE_SOCIALE = 'TRASPORTI VERDI'").value(0);
    EXPECT_EQ(QString::number(pane.GetIdVettore()), id);
    EXPECT_EQ(pane.m_cbVettore->GetCount(), 2);
    EXPECT_EQ(selected(pane.m_cbVettore), "TRASPORTI VERDI");
}

// The footer and the partner pane place the real panes, on the document they show.
TEST_F(DocumentPanes, TheFooterAndThePartnerPanePlaceThem) {
    sql("INSERT INTO VETTORE (ID, RAGIONE_SOCIALE) VALUES (4, 'CORRIERE ROSSI')");
    auto d = document(kVenditaConPagamento);
    d->Set_ID_VETTORE(4);
    // Different from the configured default of 5, so a 6 in the payment pane proves that it was
    // read from the document.
    d->Set_ID_FORMULA_PAGAMENTO(6);
    CChildDocFondo footer(&m_host, &db());
    footer.SetDocumento(d.get());
    footer.SetOperation(eOperationModify);
    footer.Create(CChildDocFondo::IDD, &m_host);
    // The cast gives null for a missing pane as well as for one of another class, so the assertion
    // covers both before the pane is used.
    auto* transport = dynamic_cast<CChildTrasportoDocumento*>(footer.m_pChildTrasporto.get());
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(selected(transport->m_cbVettore), "CORRIERE ROSSI");
    CChildDocClienteFornitore partnerPane(&m_host, &db());
    partnerPane.SetDocumento(d.get());
    partnerPane.SetOperation(eOperationModify);
    partnerPane.Create(CChildDocClienteFornitore::IDD, &m_host);
    auto* payment = dynamic_cast<CChildFormulaPagamentoDocumento*>(partnerPane.m_ChildPagamento.get());
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->GetDocumento(), d.get());
    EXPECT_EQ(payment->m_pFormulaPagamento->GetID(), 6);
}
