// The schedule lists (a company's, a document's, a partner's) and the totals bars of the
// payment searches, driven as a user drives them on a private database.
#include "DocumentProcessFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CChildListaScadenzari.h"
#include "warehouse/payments/schedules/CChildTotaleEffetti.h"
#include "warehouse/payments/schedules/CChildTotaleScadenzari.h"
#include "warehouse/payments/schedules/CDlgListaScadenzari.h"
#include "warehouse/payments/schedules/CDlgListaScadenzariDocumento.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "partners/tests/WhenShown.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace schedule_lists_test {

using namespace document_process_test;

// The tests run with the clock at 10 March 2026 and a user of company 1, which settles the year
// and the company the lists start from. Rows are stored through the domain class or plain SQL, so
// a list under test reads what the database holds and not what another dialog left in memory.
class ScheduleLists : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The year filters start from this clock: the tests expect 2026 to be chosen and the 2025
        // row to be hidden before anything is typed.
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
    }
    // A stored schedule of the company, subject and direction, dated 1 March of the year.
    long scadenzario(const char* descrizione, int anno, long soggetto, int attivo, long societa = 1,
                     const char* imponibile = "100") {
        // The taxable amount varies but the VAT is fixed at 22, so the default schedule totals 100
        // + 22 = 122. Its one instalment is due on 1 April of the same year.
        CDomainScadenzario s(&db());
        s.Set_DESCRIZIONE(QString::fromLatin1(descrizione));
        s.Set_DATA_MOVIMENTO(COleDateTime(anno, 3, 1, 0, 0, 0));
        s.Set_SOC_ID(societa);
        s.Set_ID_SOGGETTO(soggetto);
        s.Set_F_ATTIVO(attivo);
        s.Set_IMPORTO_IMPONIBILE(document_panes_test::dec(imponibile));
        s.Set_IMPORTO_IVA(document_panes_test::dec("22"));
        CDomainScadenza r(&db());
        // The instalment takes the whole total, so the taxable amount and the VAT must already be
        // set on the schedule when this line runs.
        r.Set_IMPORTO(s.Get_IMPORTO_TOTALE());
        r.Set_DATA_REGISTRAZIONE(COleDateTime(anno, 3, 1, 0, 0, 0));
        r.Set_DATA_SCADENZA(COleDateTime(anno, 4, 1, 0, 0, 0));
        r.Set_NUMERO(1);
        s.SCADENZE_Add(r);
        // EXPECT and not ASSERT: the helper returns a value, and ASSERT may only leave a void
        // function. A failed save is reported with the last message box, and the id is still
        // returned.
        EXPECT_TRUE(s.DB_AddNew()) << m_boxes.LastText().toStdString();
        return s.Get_ID();
    }
    // Three rows of company 1, differing in year, partner and direction, and a fourth of company 2
    // that must not appear in any list of company 1.
    void tre() {
        scadenzario("Affitto 2026", 2026, kCliente, 1);
        scadenzario("Fornitura 2026", 2026, kFornitore, -1);
        scadenzario("Affitto 2025", 2025, kCliente, 1);
        scadenzario("Altra società", 2026, kCliente, 1, 2);
    }
};

// The filters of the company's list: year (empty is every year; a text not of four digits
// does not reload), subject code (a code of no subject or no number filters nothing and runs
// no query), direction.
TEST_F(ScheduleLists, TheCompanyListFilters) {
    tre();
    CDlgListaScadenzari dlg(&m_host, &db());
    dlg.SetOperation(eOperationList);
    dlg.show();
    // Reads the description column afresh at each call, so every check sees the list as the last
    // filter left it.
    auto descrizioni = [&] { return column(dlg.List(), 2); };
    // Only the 2026 rows of company 1. Both are dated 1 March, and the one stored later comes
    // first, which makes row 1 below "Affitto 2026" with its 100 + 22.
    EXPECT_EQ(descrizioni(), QStringList({"Fornitura 2026", "Affitto 2026"}));
    EXPECT_EQ(dlg.List().GetItemText(1, 3), QStringLiteral("122.00"));
    EXPECT_EQ(dlg.List().GetItemText(1, 6), QStringLiteral("no"));
    EXPECT_EQ(dlg.List().GetItemText(1, 7), QStringLiteral("1"));
    // Qt emits textEdited only for typing, not for setText, so the signal is raised by hand;
    // without it the filter would not hear of the new text.
    auto scrivi = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        emit e->textEdited(t);
    };
    scrivi(dlg.m_editAnno, "");
    EXPECT_EQ(descrizioni(), QStringList({"Fornitura 2026", "Affitto 2026", "Affitto 2025"}));
    // Three digits, then five: the list must keep the three rows of the empty year. Filtering on
    // either number would have emptied it.
    for (const char* parziale : {"202", "20255"}) {
        scrivi(dlg.m_editAnno, parziale);
        EXPECT_EQ(descrizioni().size(), 3) << parziale;
    }
    scrivi(dlg.m_editAnno, "2025");
    EXPECT_EQ(descrizioni(), QStringList({"Affitto 2025"}));
    // The year is emptied again so that the next results depend on the subject alone.
    scrivi(dlg.m_editAnno, "");
    scrivi(dlg.m_editCodice, QString::number(kFornitore));
    EXPECT_EQ(dlg.m_editSoggetto->text(), QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(descrizioni(), QStringList({"Fornitura 2026"}));
    // A number that belongs to no partner, then a text that is no number. The name is cleared but
    // the rows of the last good code stay: a query for 999 would have emptied the list, and one
    // holding the second text could have widened it.
    for (const char* codice : {"999", "1) OR (1=1"}) {
        scrivi(dlg.m_editCodice, codice);
        EXPECT_EQ(dlg.m_editSoggetto->text(), QString()) << codice;
        EXPECT_EQ(descrizioni(), QStringList({"Fornitura 2026"})) << codice;
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // Dropping the subject reloads the list; with the year still empty, the three rows of company
    // 1 are back.
    dlg.m_btnNoSoggetto->click();
    EXPECT_EQ(descrizioni().size(), 3);
    // Like textEdited, activated comes only from the user, so it is emitted after the index is
    // set. Index 2 leaves the rows whose F_ATTIVO is -1, index 0 lets both directions through.
    dlg.m_comboAttivo->setCurrentIndex(2);
    emit dlg.m_comboAttivo->activated(2);
    EXPECT_EQ(descrizioni(), QStringList({"Fornitura 2026"}));
    dlg.m_comboAttivo->setCurrentIndex(0);
    emit dlg.m_comboAttivo->activated(0);
    EXPECT_EQ(descrizioni().size(), 3);
}

// Selection mode: insert, modify, delete and the company are off; OK hands back the row. A
// preset company not on file selects the first.
TEST_F(ScheduleLists, SelectionModeHandsBackTheRow) {
    tre();
    const long id = scadenzario("Scelto", 2026, kCliente, 1);
    CDlgListaScadenzari dlg(&m_host, &db());
    dlg.SetOperation(eOperationSelect);
    dlg.SetIdSocieta(77);
    dlg.show();
    EXPECT_EQ(dlg.m_comboSocieta->currentText(), QStringLiteral("Alfa"));
    EXPECT_FALSE(dlg.m_comboSocieta->isEnabled());
    for (int b : {100, 101, 103})
        EXPECT_FALSE(CDialogItem::Find(&dlg, b)->isEnabled()) << b;
    // The row is found by its description, so the test does not depend on where the sorting puts
    // it.
    for (int r = 0; r < dlg.List().GetItemCount(); ++r)
        if (dlg.List().GetItemText(r, 2) == "Scelto")
            dlg.List().SelectItem(r, true);
    // OK takes the id and the description from the selected row, so the selection has to come
    // first.
    dlg.OnOK();
    EXPECT_EQ(dlg.GetId(), id);
    EXPECT_EQ(dlg.GetDescrizione(), QStringLiteral("Scelto"));
}

// The document's list: a delete the process refuses (payments) keeps the row; one it does
// removes it after the rows are gone.
TEST_F(ScheduleLists, TheDocumentListDeletesThroughTheProcess) {
    article("P");
    causal(600, "F_CLIENTE", "1");
    const long doc = saved(600, QDate(2026, 3, 2), {line("P", "1", "10")}, kCliente);
    const long pagato = scadenzario("Pagato", 2026, kCliente, 1);
    const long libero = scadenzario("Libero", 2026, kCliente, 1);
    // Both schedules are linked to the same document, so the list starts with two rows and only
    // the payment tells them apart.
    for (long s : {pagato, libero})
        sql(QStringLiteral("INSERT INTO SCADENZARIO_DOCUMENTO (ID_SCADENZARIO, ID_DOCUMENTO, F_RIPORTA_IN_DOCUMENTO) "
                           "VALUES (%1, %2, 0)")
                .arg(s)
                .arg(doc));
    // A payment tied to the instalment of "Pagato": this link is what makes the process refuse
    // that delete.
    sql(QStringLiteral("INSERT INTO EFFETTO (ID, IMPORTO, ID_SOCIETA, F_ATTIVO) VALUES (1, '122', 1, 1)"));
    sql(QStringLiteral("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) SELECT 1, ID FROM SCADENZA WHERE "
                       "ID_SCADENZARIO = %1")
            .arg(pagato));
    CDlgListaScadenzariDocumento dlg(&m_host, &db());
    dlg.m_lIdDocumento = doc;
    dlg.m_strDescrizioneDocumento = QStringLiteral("DOC n° 1");
    dlg.SetOperation(eOperationList);
    dlg.show();
    EXPECT_TRUE(dlg.windowTitle().endsWith(QStringLiteral(" DOC n° 1"))) << dlg.windowTitle().toStdString();
    EXPECT_FALSE(CDialogItem::Find(&dlg, 100)->isVisible());
    ASSERT_EQ(dlg.List().GetItemCount(), 2);
    // Leaves exactly one row selected, then queues the Yes before the delete starts, because the
    // confirmation is answered from the queue while OnEventDelete is running.
    auto elimina = [&](const char* descrizione) {
        for (int r = 0; r < dlg.List().GetItemCount(); ++r)
            if (dlg.List().GetItemText(r, 1) == QString::fromLatin1(descrizione)) {
                dlg.List().UnselectAllItems();
                dlg.List().SelectItem(r, true);
            }
        m_boxes.Answer(IDYES);
        dlg.OnEventDelete();
    };
    elimina("Pagato");
    EXPECT_TRUE(m_boxes.LastText().contains("eliminare prima i pagamenti")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(column(dlg.List(), 1), QStringList({"Libero", "Pagato"}));
    elimina("Libero");
    EXPECT_EQ(column(dlg.List(), 1), QStringList({"Pagato"}));
    // The delete must reach the instalments as well as the schedule, and the refused one must
    // still be stored.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZA WHERE ID_SCADENZARIO = ?", {qlonglong(libero)}), QStringList({"0"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZARIO WHERE ID = ?", {qlonglong(pagato)}), QStringList({"1"}));
}

// The partner's pane: nothing without a partner; one year or every year; payables negative
// with image 0; a modify saved rewrites the row, a cancelled one leaves it.
TEST_F(ScheduleLists, ThePartnerPane) {
    tre();
    // A payable of the same partner, to set beside the receivable "Affitto 2026" with equal
    // amounts.
    scadenzario("Passivo", 2026, kCliente, -1);
    // This pane has a database but is never given "idAzienda", so loading leaves it empty.
    CChildListaScadenzari vuoto(&m_host, &db());
    vuoto.Create(CChildListaScadenzari::IDD, &m_host);
    vuoto.OnEventLoad();
    EXPECT_EQ(vuoto.m_List->GetItemCount(), 0);

    // Built without window or database: the database and the partner are handed over before Create
    // and the load, which need them.
    CChildListaScadenzari pane(nullptr, nullptr);
    pane.SetDatabase(&db());
    long id = kCliente;
    pane.SetVirtualProperty(QStringLiteral("idAzienda"), &id);
    pane.Create(CChildListaScadenzari::IDD, &m_host);
    pane.OnEventLoad();
    // The entry for all years and eleven more, with the clock's year chosen.
    EXPECT_EQ(pane.m_comboAnno->count(), 12);
    EXPECT_EQ(pane.m_comboAnno->itemText(0), QStringLiteral("* Tutti *"));
    EXPECT_EQ(pane.m_comboAnno->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(column(*pane.m_List, 1), QStringList({"Passivo", "Affitto 2026"}));
    // The stored amounts are positive; the minus comes from the direction, for the total (100 +
    // 22) and for the taxable amount alike.
    EXPECT_EQ(pane.m_List->GetItemText(0, 2), QStringLiteral("-122.00"));
    EXPECT_EQ(pane.m_List->GetItemText(0, 3), QStringLiteral("-100.00"));
    EXPECT_EQ(pane.m_List->GetItemImage(0, 0), 0);
    EXPECT_EQ(pane.m_List->GetItemImage(1, 0), 1);
    pane.m_comboAnno->setCurrentIndex(0);
    emit pane.m_comboAnno->activated(0);
    EXPECT_EQ(column(*pane.m_List, 1), QStringList({"Passivo", "Affitto 2026", "Affitto 2025"}));

    pane.m_List->SelectItem(1, true);
    // The handler is set before the click, since the click returns only when the dialog has
    // closed.
    whenShown<CDlgScadenzario>([](CDlgScadenzario* d) {
        d->m_editDescrizione->setText("Affitto rivisto");
        d->OnCancel();
    });
    m_boxes.Answer(IDYES);
    pane.m_btnModifica->click();
    EXPECT_EQ(pane.m_List->GetItemText(1, 1), QStringLiteral("Affitto 2026"));
    // The row is still selected after the cancel, so the same button opens the same schedule
    // again.
    whenShown<CDlgScadenzario>([](CDlgScadenzario* d) {
        d->m_editDescrizione->setText("Affitto rivisto");
        d->OnOK();
    });
    pane.m_btnModifica->click();
    EXPECT_EQ(pane.m_List->GetItemText(1, 1), QStringLiteral("Affitto rivisto"));
}

// The bars keep whole values, add and subtract exactly, reset before their window exists and
// show at the totals' precision.
TEST_F(ScheduleLists, TheTotalsBarsKeepWholeValues) {
    // The bar is filled before it is shown: its values live apart from the edit controls, which do
    // not exist yet, as the null Edit below proves.
    CChildTotaleScadenzari bar(&m_host, &db());
    // Three decimals, one more than the bar shows, so any rounding of the kept value would be
    // noticed.
    const Decimal riga = document_panes_test::dec("10.005");
    bar.AddToImportoTotale(document_panes_test::dec("1.1"));
    bar.AddToImportoNettoSel(riga);
    bar.ResetAll();
    EXPECT_EQ(bar.Edit(CChildTotaleScadenzari::eTotale), nullptr);
    EXPECT_TRUE(bar.Valore(CChildTotaleScadenzari::eTotale).IsZero());
    bar.AddToImportoResiduo(document_panes_test::dec("3.333"));
    bar.show();
    ASSERT_NE(bar.Edit(CChildTotaleScadenzari::eResiduo), nullptr);
    EXPECT_EQ(bar.Edit(CChildTotaleScadenzari::eResiduo)->Get_Number().ToString2(LOCALE_INVARIANT, false),
              QStringLiteral("3.33"));
    // Working on the shown figures would end at 3.33; the exact sum 3.333 + 10.005 - 10.005 gives
    // 3.333 back.
    bar.AddToImportoResiduo(riga);
    bar.SubToImportoResiduo(riga);
    EXPECT_EQ(bar.Valore(CChildTotaleScadenzari::eResiduo).ToString2(LOCALE_INVARIANT, false), QStringLiteral("3.333"));

    CChildTotaleEffetti effetti(&m_host, &db());
    effetti.AddToImporto(riga);
    effetti.AddToImportoSel(riga);
    effetti.show();
    // 10.005 is shown rounded up to 10.01, while GetImporto below still returns 10.005.
    EXPECT_EQ(effetti.Edit(0)->Get_Number().ToString2(LOCALE_INVARIANT, false), QStringLiteral("10.01"));
    effetti.SubToImportoSel(riga);
    EXPECT_TRUE(effetti.GetImportoSel().IsZero());
    EXPECT_EQ(effetti.GetImporto().ToString2(LOCALE_INVARIANT, false), QStringLiteral("10.005"));
    // With the window open, the reset must clear the controls too and not just the values behind
    // them.
    effetti.ResetAll();
    EXPECT_TRUE(effetti.Edit(0)->Get_Number().IsZero());
}

} // namespace schedule_lists_test
