// The container movements' search view as the program opens it: its filters (the current year
// first, newest first; an empty year lists every year; numbers, customer and supplier bound,
// a letter refused naming the field; a whole last day), the deposits following the company,
// the print menu (the movement greyed without a selection, 17/157 with it) and the delete it
// shares with the movement list.
#include "DocumentPanesFixture.h"

#include "controls/CDateEdit.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/CClock.h"
#include "warehouse/containers/CRicercaVuotiView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <functional>

namespace container_search_view_test {

using V = CRicercaVuotiView;

// Opens the view through the document template inside a real MDI window, then works it through its
// own controls and commands. The movements are chosen so that each filter gives a different list.
class ContainerSearchView : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The clock has to stand still before the view is opened, because the year field is filled
        // from the current date.
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // Beta has two deposits and Alfa one, so the deposit list must change with the company.
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Alfa')",
                 "INSERT INTO SOCIETA (ID, NOME) VALUES (2, 'Beta')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Alfa', 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Beta 1', 2)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (21, 'Via Beta 2', 2)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (7, 'BIANCHI SRL')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (8, 'ROSSI SPA')",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (1, 'Consegna')",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (2, 'Reso')",
             })
            sql(s);
        // number, causal, company, depot, date, customer, supplier
        movement(1, 1, 2, 20, QDate(2026, 1, 5), 8, 0);
        movement(2, 1, 2, 21, QDate(2026, 2, 10), 0, 7);
        movement(7, 2, 2, 20, QDate(2026, 2, 11), 8, 0);
        // The one movement of 2025; it shows up when the year is left empty.
        movement(3, 1, 2, 20, QDate(2025, 12, 30), 0, 0);
        // The one movement of Alfa, which tells whether a company filter is in force.
        movement(9, 1, 1, 10, QDate(2026, 2, 10), 0, 0);
        // It has both a customer and a supplier, so it alone passes the two filters together.
        movement(12, 1, 2, 20, QDate(2026, 3, 1), 8, 7);
        // The main window takes ownership of the area; m_area is just a pointer to reach it.
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_main.resize(1200, 800);
        m_main.show();
    }
    void TearDown() override {
        // The views work on the fixture's database, so they are closed before the base class tears
        // down. The clock is released for the tests that follow.
        m_area->closeAllSubWindows();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // A customer or supplier of 0 is stored as NULL. The time of 15:30 matters for the last day
    // filter: a limit at midnight would lose the movement. Ids count up from 1 in the order of the
    // calls, so they differ from most numbers: number 7 has id 3.
    void movement(long number, long causal, long company, long depot, const QDate& date, long customer,
                  long supplier) {
        ++m_id;
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_SOCIETA, ID_DEPOSITO, "
            "DATA_MOVIMENTO, ID_CLIENTE, ID_FORNITORE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(m_id), qlonglong(number), date.year(), qlonglong(causal), qlonglong(company),
             qlonglong(depot), QDateTime(date, QTime(15, 30)),
             customer ? QVariant(qlonglong(customer)) : QVariant(QMetaType(QMetaType::LongLong)),
             supplier ? QVariant(qlonglong(supplier)) : QVariant(QMetaType(QMetaType::LongLong))});
    }
    V* open() {
        // The template is kept in a member so that it lives as long as the window opened from it.
        m_template = std::make_unique<CMultiDocTemplateEx>(1, RUNTIME_CLASS(CDorvoDocument),
                                                           RUNTIME_CLASS(CDorvoChildFrame),
                                                           RUNTIME_CLASS(CRicercaVuotiView));
        auto* document = dynamic_cast<CDorvoDocument*>(m_template->OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        // The database is set before InitialUpdateFrame, so the view finds it when it is
        // initialised. A window holding some other view gives a null result, which the tests
        // check.
        document->SetDatabase(&db());
        document->SetTitle(QStringLiteral("Gestione movimenti vuoti"));
        m_template->InitialUpdateFrame();
        return dynamic_cast<V*>(m_area->activeSubWindow()->widget());
    }
    // Sends the same command as the search button and has the list load its rows in full, so that
    // whole columns can be compared.
    static void search(V* view) {
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        view->GetList().EnsureAllRows();
    }
    // Picks an entry by the beginning of its text. Qt sends activated for a user's choice but not
    // for setCurrentIndex, so it is emitted by hand to set off what depends on the combo. A failed
    // ASSERT leaves this helper, not the test that called it.
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QStringList items(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    std::unique_ptr<CMultiDocTemplateEx> m_template;
    long m_id = 0;
};

TEST_F(ContainerSearchView, EachFilterFindsItsMovements) {
    V* view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_editAnno->text(), "2026");
    search(view);
    // The first search: this year only, newest year and highest number first.
    EXPECT_EQ(column(view->GetList(), V::eColNumero), QStringList({"0012", "0009", "0007", "0002", "0001"}));
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColData), "01/03/2026");

    // Two deposits of Beta plus one further entry make three.
    choose(view->m_comboSocieta, "Beta");
    EXPECT_EQ(items(view->m_comboDeposito).size(), 3) << "the deposits of the company chosen";
    // The lists expected are those of 2026 unless the case empties the year. The dates stop at 10
    // February or start at 11 February, two days that both have movements, so a limit wrong by one
    // day changes the result.
    const struct {
        const char* what;
        std::function<void(V*)> set;
        QStringList expected;
    } cases[] = {
        {"no year: every year",
         [](V* v) { v->m_editAnno->clear(); },
         {"0012", "0009", "0007", "0003", "0002", "0001"}},
        {"a number with its zeros", [](V* v) { v->m_editNumero->setText("0007"); }, {"0007"}},
        {"customer", [](V* v) { v->m_editCliente->setText("8"); }, {"0012", "0007", "0001"}},
        {"customer and supplier",
         [](V* v) {
             v->m_editCliente->setText("8");
             v->m_editFornitore->setText("7");
         },
         {"0012"}},
        {"causal", [](V* v) { choose(v->m_comboCausale, "Reso"); }, {"0007"}},
        {"deposit of the company chosen", [](V* v) { choose(v->m_comboDeposito, "Via Beta 2"); }, {"0002"}},
        {"a whole last day",
         [](V* v) {
             v->m_checkAl->setChecked(true);
             // 0009 and 0002 are of that day at 15:30 and must be found. 0003 of December 2025 is
             // also before the limit but stays out because of the year.
             v->m_dateAl->setDate(QDate(2026, 2, 10));
         },
         {"0009", "0002", "0001"}},
        {"from",
         [](V* v) {
             v->m_checkDal->setChecked(true);
             v->m_dateDal->setDate(QDate(2026, 2, 11));
         },
         {"0012", "0007"}},
    };
    for (const auto& c : cases) {
        // Clearing puts the current year back and drops the company as well: 0009 of Alfa is found
        // again although Beta was chosen above. So no case inherits the filters of the one before.
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        EXPECT_EQ(column(view->GetList(), V::eColNumero), c.expected) << c.what;
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The name follows the id as soon as it is typed, without a search.
    view->m_editCliente->setText("8");
    EXPECT_EQ(view->m_editNomeCliente->text(), "ROSSI SPA");

    view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
    // The text begins with a valid supplier id, so reading just its digits would wrongly find
    // movements.
    view->m_editFornitore->setText("7x");
    search(view);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("Per fornitore")) << m_boxes.LastText().toStdString();
    // The rows of the previous search are gone too, so a refused filter cannot pass for a result.
    EXPECT_EQ(view->GetList().GetItemCount(), 0);
}

TEST_F(ContainerSearchView, PrintAndDeleteWorkOnTheSelectedMovement) {
    CRequestReceiverSpy requests;
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    // The selection is cleared by hand so that the test does not depend on what the search leaves
    // selected.
    view->GetList().UnselectAllItems();
    // Without a selection the movement's print is greyed and posts nothing.
    {
        // The caller owns the menu. Each entry is written as text, command id and 1 or 0 for
        // enabled; the closing entry has no id and gives 0.
        std::unique_ptr<QMenu> menu(view->NuovoMenuStampa(view));
        QStringList voci;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                voci << QString("%1:%2:%3").arg(a->text()).arg(a->data().toInt()).arg(a->isEnabled());
        EXPECT_EQ(voci, QStringList({"Stampa la lista:31:1", "Stampa il movimento:32:0",
                                     QString::fromUtf8("Chiudi menù:0:1")}));
    }
    // The command is called directly, past the greyed entry, so the handler itself has to cope
    // with an empty selection.
    view->OnStampa(V::ID_STAMPA_MOVIMENTO);
    EXPECT_TRUE(requests.Take().isEmpty());

    view->GetList().SelectItem(3, true); // 0002, the second movement
    {
        // The menu is built anew because its entries are enabled or greyed according to the
        // selection at that moment.
        std::unique_ptr<QMenu> menu(view->NuovoMenuStampa(view));
        EXPECT_TRUE(menu->actions()[1]->isEnabled());
    }
    view->OnStampa(V::ID_STAMPA_MOVIMENTO);
    const QList<CDorvoRequest> posted = requests.Take();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(int(posted[0].GetSection()), 17);
    EXPECT_EQ(int(posted[0].GetOperation()), 157);
    // The request carries the movement's id; for this movement id and number are both 2.
    EXPECT_EQ(long(posted[0].GetInfo()), 2);

    // No (the default) keeps it; Yes deletes it and its row.
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare il movimento vuoti \n<Consegna>\nnumero \n<0002>?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO WHERE ID = 2"), 1);
    // The answer has to be set before the command, which asks its question while it runs.
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO WHERE ID = 2"), 0);
    // No search is made after the deletion: the view itself takes the row out and leaves the
    // others in order.
    EXPECT_EQ(column(view->GetList(), V::eColNumero), QStringList({"0012", "0009", "0007", "0001"}));
}

} // namespace container_search_view_test
