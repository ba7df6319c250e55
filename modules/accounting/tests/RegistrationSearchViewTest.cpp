// The search of the double-entry registrations opened as the program opens it: its filters
// (bound, a whole upper day), the chart's year carried to the dates, the unbalanced entry in
// red, the amounts at the totals' precision and the deletion of several registrations.
#include "AccountingUiFixture.h"

#include "accounting/registrations/CRicercaArticoloPartitaDoppiaView.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDateEdit.h"
#include "controls/CExtComboBox.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

namespace {

using V = CRicercaArticoloPartitaDoppiaView;

// Opens the search view inside a real MDI window, with six registrations chosen so that each
// filter has something to keep and something to leave out. A test calls open(), sets filters on
// the view's own controls, runs search() and compares the numbers listed. Open comes first, since
// the selectors' contents depend on the database given to the document there.
class RegistrationSearchView : public AccountingUi {
protected:
    // Amounts are stored as text and may be empty, which counts as zero. Registrations 1 and 3
    // balance, while 2 has a single line of -1234.567. Registrations 4, 5 and 6 have no lines.
    // Numbers restart for each company and year, so 1, 5 and 6 share number 1 and only the filters
    // tell them apart.
    void SetUp() override {
        AccountingUi::SetUp();
        for (const char* s : {
                 "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (12, 'Alfa 2024', "
                 "2024, 1)",
                 "INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
                 "VALUES (30, 'V', 'Vendite', 10)",
                 "INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
                 "VALUES (31, 'A', 'Acquisti', 10)",
                 // Alfa 2026: a balanced sale, an unbalanced entry at 18:30 of today, one at
                 // 23:59:59.5 of today, one of tomorrow.
                 "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                 "ID_SOCIETA, "
                 "ID_CAUSALE_CONTABILITA, ID_PIANO_DEI_CONTI, F_TIPO_REGISTRAZIONE) "
                 "VALUES (1, 1, '2026-03-01 10:00:00', 'Fattura l''arte', '100', 2026, 1, 30, 10, 1)",
                 "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                 "ID_SOCIETA, "
                 "ID_CAUSALE_CONTABILITA, ID_PIANO_DEI_CONTI, F_TIPO_REGISTRAZIONE) "
                 "VALUES (2, 2, '2026-06-15 18:30:00', 'Sconto 10% cliente', '-1234.567', 2026, 1, 31, 10, "
                 "0)",
                 "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                 "ID_SOCIETA, "
                 "ID_CAUSALE_CONTABILITA, ID_PIANO_DEI_CONTI, F_TIPO_REGISTRAZIONE) "
                 "VALUES (3, 3, '2026-06-15 23:59:59.5', 'Sconto 100 cliente', '50', 2026, 1, 30, 10, 1)",
                 "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                 "ID_SOCIETA, "
                 "ID_CAUSALE_CONTABILITA, ID_PIANO_DEI_CONTI, F_TIPO_REGISTRAZIONE) "
                 "VALUES (4, 4, '2026-06-16 08:00:00', 'Domani', '1', 2026, 1, 30, 10, 1)",
                 // Another chart of the company and another company.
                 "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                 "ID_SOCIETA, "
                 "ID_PIANO_DEI_CONTI) VALUES (5, 1, '2025-03-01 10:00:00', 'Vecchia', '1', 2025, 1, 11)",
                 "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, "
                 "ID_SOCIETA, "
                 "ID_PIANO_DEI_CONTI) VALUES (6, 1, '2026-03-01 10:00:00', 'Beta', '1', 2026, 2, 20)",
                 "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) VALUES (1, '100', "
                 "'')",
                 "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) VALUES (1, '', "
                 "'100')",
                 "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) VALUES (2, "
                 "'-1234.567', '')",
                 "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) VALUES (3, '50', "
                 "'')",
                 "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, DARE, AVERE) VALUES (3, '', "
                 "'50')",
             })
            sql(s);
        // The area becomes the main window's central widget and is owned by it. Views opened later
        // appear as its sub-windows, which is where open() looks for them.
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(1200, 800);
        m_main.show();
    }
    void TearDown() override {
        // The windows are closed before the base tear-down because their documents were given a
        // pointer to its database.
        m_area->closeAllSubWindows();
        AccountingUi::TearDown();
    }

    // Follows the program's order: create document, frame and view, give the document its database
    // and title, then run the initial update, in which the view can already use them. Returns null
    // when no document is created or the active window holds another kind of view, so callers
    // assert the result first.
    V* open() {
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(
            1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
            RUNTIME_CLASS(CRicercaArticoloPartitaDoppiaView)));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        document->SetDatabase(&db());
        document->SetTitle(QStringLiteral("Gestione registrazioni in partita doppia"));
        tmpl.InitialUpdateFrame();
        return dynamic_cast<V*>(m_area->activeSubWindow()->widget());
    }
    // The command runs the search as the button does. All rows are then brought in before anything
    // is read, so that counts and numbers cover the whole result.
    static void search(V* view) {
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        view->GetList().EnsureAllRows();
    }
    static QStringList numbers(V* view) {
        QStringList out;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            out << view->GetList().GetItemText(row, V::eColNumero);
        return out;
    }
    // Gives -1 when the number is not listed; callers must check that before using it as a row.
    static int rowOf(V* view, const QString& number) { return numbers(view).indexOf(number); }
    // Chooses the selector's item as a user does (its listeners hear it).
    static void choose(CDorvoAutoChildComboSelect* selector, long id) {
        CDorvoAutoComboBox* combo = static_cast<CDorvoAutoChildComboSelect*>(selector)->GetComboBox();
        // The item is found by its id, not by its text. A failed assertion here leaves this helper
        // and not the calling test, which goes on with the selection unchanged.
        const int index = combo->FindItem(id);
        ASSERT_GE(index, 0) << id;
        combo->SetCurSel(index);
        emit combo->activated(index);
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    // Keeps every template alive as long as the fixture, because the open documents come from
    // them.
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};

// Each filter alone, from the filters as the view opens them (company Alfa, its chart of this
// year, up to today ticked): the upper day keeps 18:30 and 23:59:59.5; a quote and a '%' are
// searched for literally; the type selector narrows by CONTABILE (1) and EXTRACONTABILE (0).
TEST_F(RegistrationSearchView, FiltersFindTheirRegistrations) {
    // The texts are picked to tell a literal search from a pattern. Taken as a wildcard, "10%"
    // would also find "Sconto 100 cliente" of registration 3, and "Sconto_1" would find both 2 and
    // 3; searched literally they give 2 and nothing. Registration 4, dated tomorrow, appears only
    // when the upper day is unticked.
    const struct {
        const char* what;
        std::function<void(V*)> set;
        QStringList expected;
    } cases[] = {
        {"as opened", [](V*) {}, {"3", "2", "1"}},
        {"no upper day", [](V* v) { v->m_checkAl->setChecked(false); }, {"4", "3", "2", "1"}},
        {"from today",
         [](V* v) {
             // The lower day starts unticked, so the box is ticked as well as the date set. The
             // upper day stays at today, which leaves registrations 3 and 2.
             v->m_checkDal->setChecked(true);
             v->m_dateDal->setDate(QDate(2026, 6, 15));
         },
         {"3", "2"}},
        {"quote", [](V* v) { v->m_editDescrizione->setText("l'arte"); }, {"1"}},
        {"percent", [](V* v) { v->m_editDescrizione->setText("10%"); }, {"2"}},
        {"underscore", [](V* v) { v->m_editDescrizione->setText("Sconto_1"); }, {}},
        {"causal", [](V* v) { choose(v->m_pCausale, 31); }, {"2"}},
        {"CONTABILE", [](V* v) { choose(v->m_pTipo, 1); }, {"3", "1"}},
        {"EXTRACONTABILE", [](V* v) { choose(v->m_pTipo, 0); }, {"2"}},
        {"Tutte", [](V* v) { choose(v->m_pTipo, -1); }, {"3", "2", "1"}},
    };
    // The shell's template finds the view by its class name.
    std::unique_ptr<CObject> byName(
        CRuntimeClass::CreateObject(QStringLiteral("CRicercaArticoloPartitaDoppiaView")));
    EXPECT_TRUE(dynamic_cast<V*>(byName.get()));
    byName.reset();
    V* view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetList().GetItemCount(), 0) << "no search when the window opens";
    EXPECT_EQ(view->m_pPianoDeiConti->GetID(), kAlfa2026);
    EXPECT_EQ(view->m_pCausale->GetSelectedLBText(0).isEmpty(), false);
    for (const auto& c : cases) {
        // Brings the filters back to their opening state before each case, so that no case
        // inherits the choice of the one before and their order does not matter.
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        EXPECT_EQ(numbers(view), c.expected) << c.what;
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// An entry whose debit and credit differ shows its "C" in red; the amounts at the totals'
// two decimals, with '.'.
TEST_F(RegistrationSearchView, UnbalancedEntryIsRedAndAmountsTakeTheTotalsPrecision) {
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    const int unbalanced = rowOf(view, "2");
    const int balanced = rowOf(view, "3");
    ASSERT_GE(unbalanced, 0);
    ASSERT_GE(balanced, 0);
    EXPECT_EQ(view->GetList().GetItemText(unbalanced, V::eColTipo), "C");
    EXPECT_EQ(view->GetList().GetItemBkColor(unbalanced, V::eColTipo), RGB(255, 171, 171));
    EXPECT_NE(view->GetList().GetItemBkColor(balanced, V::eColTipo), RGB(255, 171, 171));
    // -1234.567 is rounded to -1234.57 at two decimals, not cut to -1234.56. The other side,
    // stored as an empty text, shows as 0.00.
    EXPECT_EQ(view->GetList().GetItemText(unbalanced, V::eColImporto), "-1234.57");
    EXPECT_EQ(view->GetList().GetItemText(unbalanced, V::eColDare), "-1234.57");
    EXPECT_EQ(view->GetList().GetItemText(unbalanced, V::eColAvere), "0.00");
    // The time 23:59:59.5 must not be rounded up into the next day: the date shown is still the
    // 15th.
    EXPECT_EQ(view->GetList().GetItemText(balanced, V::eColData), "15/06/2026");
    // The date column's item data holds the registration's id, which ties the row to its record.
    EXPECT_EQ(view->GetList().GetItemData(balanced, V::eColData), DWORD(3));
}

// The user changes the chart: a ticked 29 February of a leap year becomes 1 March of a year
// without it, and the causals are those of the new chart.
TEST_F(RegistrationSearchView, ChartOfAnotherYearMovesTheDates) {
    V* view = open();
    ASSERT_TRUE(view);
    // The 2024 chart is chosen before the date is set, because the date fields are limited to the
    // year of the chart: under the 2026 chart, 29 February 2024 would be out of range. The
    // assertion below makes sure the date was really taken before the next change.
    choose(view->m_pPianoDeiConti, 12);
    view->m_checkDal->setChecked(true);
    view->m_dateDal->setDate(QDate(2024, 2, 29));
    ASSERT_EQ(view->m_dateDal->date(), QDate(2024, 2, 29));
    choose(view->m_pPianoDeiConti, kAlfa2025);
    EXPECT_EQ(view->m_dateDal->date(), QDate(2025, 3, 1));
    EXPECT_TRUE(view->m_checkDal->isChecked());
    // The upper date has followed the charts from 2026 to 2024 and then 2025, keeping its day and
    // month, since 15 June exists in each year.
    EXPECT_EQ(view->m_dateAl->date(), QDate(2025, 6, 15));
    EXPECT_EQ(view->m_dateDal->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(view->m_dateDal->maximumDate(), QDate(2025, 12, 31));
    EXPECT_EQ(view->m_pCausale->GetID(), -1);
    EXPECT_EQ(view->m_pCausale->GetComboBox()->FindItem(30), -1) << "the causals of chart 10 are gone";
    search(view);
    // Registration 5 is dated 1 March 2025 at 10:00, the very day the lower limit has moved to, so
    // it is found because that day is included.
    EXPECT_EQ(numbers(view), QStringList({"1"})) << "registration 5 of Alfa 2025";
}

// Three selected, one refused by the engine: the other two go with their lines, each alone;
// the refused one stays, unselected, and its reason is shown.
TEST_F(RegistrationSearchView, DeleteGoesOnPastARefusedRegistration) {
    sql("CREATE EXCEPTION E_TEST_APD 'Registrazione bloccata'");
    // The trigger makes the engine itself refuse registration 2. It stands between 3 and 1 in the
    // list, so the deletion has to go on after a failure to reach the last one.
    sql("CREATE TRIGGER TEST_APD_BD FOR ARTICOLO_PARTITA_DOPPIA BEFORE DELETE AS BEGIN "
        "IF (OLD.ID = 2) THEN EXCEPTION E_TEST_APD; END");
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    ASSERT_EQ(numbers(view), QStringList({"3", "2", "1"}));
    // Passing false adds each row to the selection instead of replacing it, so that all three are
    // selected together.
    for (int row = 0; row < 3; ++row)
        view->GetList().SelectItem(row, false);
    m_boxes.Answer(IDNO);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(numbers(view), QStringList({"3", "2", "1"})) << "No keeps them";
    ASSERT_GE(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().first().text, "Sicuri di voler eliminare gli elementi selezionati?");
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    EXPECT_TRUE(m_boxes.Requests().first().type & MB_DEFBUTTON2);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(numbers(view), QStringList({"2"}));
    EXPECT_FALSE(view->GetList().IsItemSelected(0));
    // Two boxes in all: the question, asked once for the whole selection, and the engine's reason
    // for the one refusal.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_TRUE(m_boxes.LastText().contains("Registrazione bloccata")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO_PARTITA_DOPPIA WHERE ID <= 3 ORDER BY ID"), QStringList({"2"}));
    // The lines of 1 and 3 are gone with their headers, while the refused registration keeps its
    // line. A failed deletion must not leave a header stripped of its amounts.
    EXPECT_EQ(rows("SELECT ID_ARTICOLO_PARTITA_DOPPIA FROM ARTICOLOPD_MASTRO ORDER BY ID"),
              QStringList({"2"}));
    // This setting is the precision of the totals, and its value 2 is what the two decimals
    // expected of the amounts rest on.
    EXPECT_EQ(text("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'precisione/totali'"), "2");
}

} // namespace
