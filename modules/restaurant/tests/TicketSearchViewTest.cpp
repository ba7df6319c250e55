// The search of the order tickets opened as the program opens it: its filters (bound, the year
// as a range of the start, a whole upper day, typed letters refused), the pre-bill and receipt
// cells, the deletion asked with No as the default and a new ticket on the filter's company.
#include "RestaurantUiFixture.h"

#include "controls/CDateEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "partners/tests/WhenShown.h"
#include "platform/CClock.h"
#include "restaurant/tickets/CDlgComanda.h"
#include "restaurant/tickets/CRicercaComandaView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

namespace {

using V = CRicercaComandaView;

// Drives the real ticket search view in a main window, against six fixed tickets, and checks what
// its list, message boxes and dialogs show. SetUp stores the rows, the clock and the user before a
// test calls open, which builds document, frame and view through a template. Tests then change the
// filter controls directly, run search, and compare whole columns read back by column. The clock
// and the logged user are global state, so TearDown puts both back.
class TicketSearchView : public RestaurantUi {
protected:
    void SetUp() override {
        RestaurantUi::SetUp();
        // Fixes the current year at 2026 and today at 15 June, which the expected lists rely on:
        // tickets 2 and 3 start today, 4 tomorrow and 5 last year.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(20, 0)));
        CLoggedUser user;
        // Company 1 is Alfa, so the view opens on Alfa's tickets and leaves out ticket 6, which
        // belongs to Beta.
        user.SetIDSOCIETA(1);
        user.SetIDSEDESOCIETA(10);
        CLoggedUser::SetCurrent(user);
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (10, 'Via Roma 1', 1, 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (11, 'Via Po 2', 1, 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (20, 'Via Dante 3', 2, 1)",
                 "INSERT INTO DOCUMENTO (ID, NUMERO) VALUES (500, 1)",
                 // Alfa this year: with pre-bill and receipt (1), at 18:30 of today in the other
                 // branch (2), at 23:59:59.5 of today (3), tomorrow (4); Alfa last year (5); Beta (6).
                 "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                 "ID_LOCALE, "
                 "ID_PRECONTO, F_RICEVUTA) VALUES (1, '2026-01-05 12:00:00', 4, 2, 1, 10, 500, 1)",
                 "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                 "ID_LOCALE) "
                 "VALUES (2, '2026-06-15 18:30:00', 2, 1, 1, 11)",
                 "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                 "ID_LOCALE) "
                 "VALUES (3, '2026-06-15 23:59:59.5', 2, 1, 1, 10)",
                 "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                 "ID_LOCALE) "
                 "VALUES (4, '2026-06-16 09:00:00', 2, 1, 1, 10)",
                 "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                 "ID_LOCALE) "
                 "VALUES (5, '2025-12-31 20:00:00', 2, 1, 1, 10)",
                 "INSERT INTO COMANDA (ID, DATA_INIZIO, NUMERO_COPERTI, ID_STATO_COMANDA, ID_SOCIETA, "
                 "ID_LOCALE) "
                 "VALUES (6, '2026-03-01 12:00:00', 2, 1, 2, 20)",
             })
            sql(s);
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(1200, 800);
        m_main.show();
    }
    void TearDown() override {
        // The windows close while the database and the templates still exist; the base fixture is
        // taken down last for the same reason.
        m_area->closeAllSubWindows();
        CLoggedUser::SetCurrent(CLoggedUser());
        CClock::Reset();
        RestaurantUi::TearDown();
    }

    // Returns null when no document is made or the active window does not hold this view, so
    // callers assert the result before using it.
    V* open() {
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(1, RUNTIME_CLASS(CDorvoDocument),
                                                                    RUNTIME_CLASS(CDorvoChildFrame),
                                                                    RUNTIME_CLASS(CRicercaComandaView)));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        // The document gets its database before InitialUpdateFrame, so that the view already has a
        // connection when its first update runs.
        document->SetDatabase(&db());
        document->SetTitle(QStringLiteral("Gestione comande"));
        tmpl.InitialUpdateFrame();
        return dynamic_cast<V*>(m_area->activeSubWindow()->widget());
    }
    // Sends the same command as the refresh button, then has the list load its remaining rows,
    // because column reads no further than the rows the list counts.
    static void search(V* view) {
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        view->GetList().EnsureAllRows();
    }
    // Gives the cells from top to bottom as displayed, so a comparison with it checks the sort
    // order as well as the rows found.
    static QStringList column(V* view, int column) {
        QStringList out;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            out << view->GetList().GetItemText(row, column);
        return out;
    }
    // Chooses the first item whose text holds `text`, as a user does.
    static void choose(CExtComboBox* combo, const QString& text) {
        int index = -1;
        for (int i = 0; i < combo->count() && index < 0; ++i)
            if (combo->itemText(i).contains(text))
                index = i;
        // A failed assertion leaves only this helper: the test is marked as failed but the caller
        // goes on with the old selection.
        ASSERT_GE(index, 0) << text.toStdString();
        combo->SetCurSel(index);
        // Qt emits activated only for a choice made by the user, so it is emitted by hand to run
        // what the view does on a new choice.
        emit combo->activated(index);
    }

    QMainWindow m_main;
    // Owned by m_main, which takes it as its central widget.
    QMdiArea* m_area = nullptr;
    // One template for each call of open, kept until the fixture is destroyed so that it outlives
    // the windows made through it.
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};

// Each filter alone from the filters as opened (Alfa, this year, every branch, no dates).
TEST_F(TicketSearchView, FiltersFindTheirTickets) {
    // The expected values are ticket IDs in list order. The two date cases test the edges of a
    // day: "up to today" must keep ticket 3 at 23:59:59.5 yet drop ticket 4 at 09:00 the next
    // morning, and "from today" must count from midnight, since ticket 2 started at 18:30, before
    // the clock's 20:00.
    const struct {
        const char* what;
        std::function<void(V*)> set;
        QStringList expected;
    } cases[] = {
        {"as opened", [](V*) {}, {"4", "3", "2", "1"}},
        // Ordered by "Numero", the column the previous search marked.
        {"no year", [](V* v) { v->m_editAnno->setText(""); }, {"5", "4", "3", "2", "1"}},
        {"last year", [](V* v) { v->m_editAnno->setText("2025"); }, {"5"}},
        {"up to today",
         [](V* v) {
             v->m_checkAl->setChecked(true);
             v->m_dateAl->setDate(QDate(2026, 6, 15));
         },
         {"3", "2", "1"}},
        {"from today",
         [](V* v) {
             v->m_checkDal->setChecked(true);
             v->m_dateDal->setDate(QDate(2026, 6, 15));
         },
         {"4", "3", "2"}},
        {"branch", [](V* v) { choose(v->m_comboLocale, "Via Po 2"); }, {"2"}},
        {"number", [](V* v) { v->m_editNumero->setText("3"); }, {"3"}},
        {"company", [](V* v) { choose(v->m_comboSocieta, "Beta"); }, {"6"}},
    };
    V* view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_editAnno->text(), "2026");
    EXPECT_EQ(view->m_comboLocale->currentText(), " ** Tutti ** ");
    for (const auto& c : cases) {
        choose(view->m_comboSocieta, "Alfa");
        // Clears what the previous case set, and must bring the year back too. With "up to today"
        // still ticked, "from today" would lose ticket 4; with 2025 left in the year, "up to
        // today" would find only ticket 5.
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        EXPECT_EQ(column(view, V::eColNumero), c.expected) << c.what;
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(view->m_comboLocale->currentText(), " ** Tutti ** ") << "a new company offers every branch";

    // Letters in the year or in the number: refused with the field's name, the list unchanged.
    const struct {
        QLineEdit* edit;
        const char* field;
    } refused[] = {{view->m_editAnno, "Anno"}, {view->m_editNumero, "Numero"}};
    for (const auto& r : refused) {
        // Also removes the letters left by the round before, which would otherwise get the valid
        // search below refused.
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        choose(view->m_comboSocieta, "Beta");
        // A valid search first puts ticket 6 in the list. Had the refused one run with 20 or 0 in
        // place of "20a6", it would have found nothing and emptied the list.
        search(view);
        m_boxes.Clear();
        r.edit->setText("20a6");
        search(view);
        ASSERT_EQ(m_boxes.Count(), 1) << r.field;
        EXPECT_TRUE(m_boxes.LastText().contains(r.field)) << m_boxes.LastText().toStdString();
        EXPECT_EQ(column(view, V::eColNumero), QStringList({"6"})) << r.field;
    }
}

// "Si" under "Preconto" for a ticket with a pre-bill, under "Conto" for one with the receipt.
TEST_F(TicketSearchView, PreBillAndReceiptCells) {
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    // Stops the test if the order differs, because the checks below go by row: row 3 is ticket 1,
    // the only one with a pre-bill and a receipt.
    ASSERT_EQ(column(view, V::eColNumero), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(column(view, V::eColPreconto), QStringList({"No", "No", "No", "Si"}));
    EXPECT_EQ(column(view, V::eColConto), QStringList({"No", "No", "No", "Si"}));
    // The cell shows "Si" but carries the key of the pre-bill document, 500, as its data.
    EXPECT_EQ(view->GetList().GetItemData(3, V::eColPreconto), DWORD(500));
    EXPECT_EQ(column(view, V::eColLocale),
              QStringList({"Via Roma 1", "Via Roma 1", "Via Po 2", "Via Roma 1"}));
    // Row 1 is ticket 3, half a second before midnight: its date must not be rounded up to the
    // 16th.
    EXPECT_EQ(view->GetList().GetItemText(1, V::eColData), "15/06/2026");
}

// The deletion asks with No as the default: unanswered, the ticket stays; Yes deletes it.
TEST_F(TicketSearchView, DeleteAsksWithNoAsDefault) {
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    // Row 0 is ticket 4, the highest number.
    view->GetList().SelectItem(0, true);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "Eliminare l'elemento selezionato?");
    // In a Yes/No box the second button is No.
    EXPECT_TRUE(m_boxes.Requests().last().type & MB_DEFBUTTON2);
    EXPECT_EQ(column(view, V::eColNumero), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM COMANDA WHERE ID = 4"), QStringList({"1"}));
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    view->GetList().SelectItem(0, true);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    // No search is run after the deletion, so the view itself has to take the ticket out of its
    // list.
    EXPECT_EQ(column(view, V::eColNumero), QStringList({"3", "2", "1"})) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM COMANDA WHERE ID = 4"), QStringList({"0"}));
}

// New: the ticket form starts on the filter's company, with that company's branches.
TEST_F(TicketSearchView, NewTicketStartsOnTheFiltersCompany) {
    V* view = open();
    ASSERT_TRUE(view);
    // Beta is not the logged user's company, so a form that started from the user instead of the
    // filter would fail here. No search is run either: the choice in the combo is enough.
    choose(view->m_comboSocieta, "Beta");
    QString societa;
    QStringList locali;
    // Set up before the command that opens the dialog. The texts are copied out while it is open,
    // and if it never appears they stay empty and the checks below fail.
    whenShown<CDlgComanda>([&](CDlgComanda* dialog) {
        societa = dialog->m_comboSocieta->currentText();
        for (int i = 0; i < dialog->m_comboLocale->count(); ++i)
            locali << dialog->m_comboLocale->itemText(i);
        // Closes the form without saving a ticket.
        dialog->reject();
    });
    view->OnCommand(CDorvoSearchFormView::IDC_NEW);
    EXPECT_EQ(societa, "Beta");
    EXPECT_TRUE(locali.join('|').contains("Via Dante 3")) << locali.join('|').toStdString();
    EXPECT_FALSE(locali.join('|').contains("Via Roma 1")) << locali.join('|').toStdString();
}

} // namespace
