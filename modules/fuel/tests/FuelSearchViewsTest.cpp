// The searches of the fuel movements and of the dispenser journals, opened as the program
// opens them: their filters (bound, a whole upper day, the year refused when no number), the
// causal's permissions kept with the rows, the print menus' requests, and the deletion of a
// journal with what it generated in one transaction.
#include "StationDayFixture.h"

#include "controls/CDateEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "fuel/daily/CDlgGiornaleErogatore.h"
#include "fuel/search/CRicercaGiornaleErogatoriView.h"
#include "fuel/search/CViewRicercaMovimentoCarburante.h"
#include "platform/testing/HangLimit.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

using M = CViewRicercaMovimentoCarburante;
using G = CRicercaGiornaleErogatoriView;

class FuelSearchViews : public StationDay {
protected:
    void SetUp() override {
        StationDay::SetUp();
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(1200, 800);
        m_main.show();
    }
    void TearDown() override {
        m_area->closeAllSubWindows();
        StationDay::TearDown();
    }

    template <class View> View* open(const QString& title, const CRuntimeClass* viewClass) {
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(
            1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame), viewClass));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        document->SetDatabase(&db());
        document->SetTitle(title);
        tmpl.InitialUpdateFrame();
        return dynamic_cast<View*>(m_area->activeSubWindow()->widget());
    }
    template <class View> static void search(View* view) {
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        view->GetList().EnsureAllRows();
    }
    static QStringList column(CDorvoListCtrl& list, int column) {
        QStringList out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out << list.GetItemText(row, column);
        return out;
    }
    static QAbstractButton* button(QWidget* view, int id) {
        return qobject_cast<QAbstractButton*>(CDialogItem::Find(view, id));
    }
    static void focus(CDorvoListCtrl& list, int row) {
        list.selectionModel()->setCurrentIndex(
            list.model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Movements of Alfa this year (901, 902 at 18:30 of today with a causal that forbids modify
    // and delete, 903 at 23:59:59.5 of today, 904 tomorrow), of Alfa last year (905), of Beta (906).
    void movements() {
        for (const char* s : {
                 "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, "
                 "F_NUOVO, "
                 "F_MODIFICA, F_VISUALIZZA, F_ELIMINA, TIPO_MOVIMENTO) VALUES (900, 'Carico', 1, 0, 1, 1, 1, "
                 "1, "
                 "'CARICO')",
                 "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, "
                 "F_NUOVO, "
                 "F_MODIFICA, F_VISUALIZZA, F_ELIMINA, TIPO_MOVIMENTO) VALUES (901, 'Bloccata', 1, 0, 1, 0, "
                 "1, 0, "
                 "'CARICO')",
                 "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                 "ID_SOCIETA, "
                 "ID_DEPOSITO) VALUES (901, '2026-01-10 08:00:00', '2026-01-10 08:00:00', 900, 1, 11)",
                 "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                 "ID_SOCIETA, "
                 "ID_DEPOSITO) VALUES (902, '2026-06-15 18:30:00', '2026-06-15 18:30:00', 901, 1, 12)",
                 "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                 "ID_SOCIETA, "
                 "ID_DEPOSITO) VALUES (903, '2026-06-15 23:59:59.5', '2026-06-15 23:59:59.5', 900, 1, 11)",
                 "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                 "ID_SOCIETA, "
                 "ID_DEPOSITO) VALUES (904, '2026-06-16 07:00:00', '2026-06-16 07:00:00', 900, 1, 11)",
                 "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                 "ID_SOCIETA, "
                 "ID_DEPOSITO) VALUES (905, '2025-12-31 10:00:00', '2025-12-31 10:00:00', 900, 1, 11)",
                 "INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
                 "ID_SOCIETA, "
                 "ID_DEPOSITO) VALUES (906, '2026-03-01 10:00:00', '2026-03-01 10:00:00', 900, 2, 21)",
             })
            sql(s);
    }

    // A journal of the depot saved through its form (its movement and document made).
    long journal(const QString& e1) {
        CDlgGiornaleErogatore form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        CDorvoListEditableCtrl* list = form.GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, CDlgGiornaleErogatore::eColErogatore) == "E1")
                list->EditItemText(row, CDlgGiornaleErogatore::eColLetturaCorrente, e1);
        click(&form, IDOK);
        EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
        return form.GetId();
    }
    // What a journal changes, to compare a database with and without it.
    QStringList state() {
        return rows("SELECT 'T', ID_CISTERNA, SCARICATO, CARICATO FROM GIACENZA_CISTERNA ORDER BY "
                    "ID_CISTERNA") +
               rows("SELECT 'E', ID, LETTURA_CORRENTE FROM EROGATORE ORDER BY ID") +
               rows("SELECT 'M', COUNT(*) FROM MOVIMENTO_CARBURANTE") +
               rows("SELECT 'D', COUNT(*) FROM DOCUMENTO") +
               rows("SELECT 'V', COUNT(*) FROM VOCI_DOCUMENTO") +
               rows("SELECT 'S', COUNT(*) FROM MOVIMENTO_VOCE_DOCUMENTO") +
               rows("SELECT 'G', COUNT(*) FROM GIORNALE_EROGATORI") +
               rows("SELECT 'L', COUNT(*) FROM VOCE_GIORNALE_EROGATORI");
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};

// Each filter alone, from the filters as the view opens them (Alfa, this year, no dates),
// newest first (then by the number the first search marked); the year is bound and a typed
// letter refused before any query.
TEST_F(FuelSearchViews, MovementFiltersFindTheirMovements) {
    movements();
    const struct {
        const char* what;
        std::function<void(M*)> set;
        QStringList expected;
    } cases[] = {
        {"as opened", [](M*) {}, {"000904", "000903", "000902", "000901"}},
        // Ordered by "Numero", the column the previous search marked.
        {"no year",
         [](M* v) { v->m_editAnno->setText(""); },
         {"000905", "000904", "000903", "000902", "000901"}},
        {"last year", [](M* v) { v->m_editAnno->setText("2025"); }, {"000905"}},
        {"up to today",
         [](M* v) {
             v->m_checkAl->setChecked(true);
             v->m_dateAl->setDate(QDate(2026, 6, 15));
         },
         {"000903", "000902", "000901"}},
        {"from today",
         [](M* v) {
             v->m_checkDal->setChecked(true);
             v->m_dateDal->setDate(QDate(2026, 6, 15));
         },
         {"000904", "000903", "000902"}},
        {"causal", [](M* v) { choose(v->m_comboCausale, qlonglong(901)); }, {"000902"}},
        {"depot", [](M* v) { choose(v->m_comboDeposito, qlonglong(kAlfaDue)); }, {"000902"}},
        {"company", [](M* v) { choose(v->m_comboSocieta, qlonglong(kBeta)); }, {"000906"}},
    };
    M* view = open<M>(QStringLiteral("Gestione movimenti carburante"),
                      RUNTIME_CLASS(CViewRicercaMovimentoCarburante));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_editAnno->text(), "2026");
    EXPECT_EQ(items(view->m_comboCausale).first(), " ** Tutte ** ");
    EXPECT_TRUE(items(view->m_comboCausale).contains("901 - Bloccata"));
    for (const auto& c : cases) {
        choose(view->m_comboSocieta, qlonglong(kAlfa));
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        EXPECT_EQ(column(view->GetList(), M::eColNumero), c.expected) << c.what;
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(view->GetList().GetItemText(0, M::eColData), "01/03/2026 10:00:00");

    // A letter in the year: refused with the field's name, the list as it was.
    view->m_editAnno->setText("20a6");
    search(view);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("Anno")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(column(view->GetList(), M::eColNumero), QStringList({"000906"}));
}

// Focusing a movement whose causal forbids delete and modify disables them (from what the
// search kept, even once the causal changes); "Cancella" enables them again.
TEST_F(FuelSearchViews, FocusFollowsTheCausalKeptWithTheRow) {
    movements();
    M* view = open<M>(QStringLiteral("Gestione movimenti carburante"),
                      RUNTIME_CLASS(CViewRicercaMovimentoCarburante));
    ASSERT_TRUE(view);
    search(view);
    const int blocked = column(view->GetList(), M::eColNumero).indexOf("000902");
    ASSERT_GE(blocked, 0);
    sql("UPDATE CAUSALE_MOVIMENTO_CARBURANTE SET F_ELIMINA = 1, F_MODIFICA = 1 WHERE ID = 901");
    focus(view->GetList(), blocked);
    EXPECT_FALSE(button(view, CDorvoSearchFormView::IDC_DELETE)->isEnabled());
    EXPECT_FALSE(button(view, CDorvoSearchFormView::IDC_UPDATE)->isEnabled());
    EXPECT_TRUE(button(view, CDorvoSearchFormView::IDC_VIEW)->isEnabled());
    focus(view->GetList(), blocked == 0 ? 1 : 0);
    EXPECT_TRUE(button(view, CDorvoSearchFormView::IDC_DELETE)->isEnabled());
    focus(view->GetList(), blocked);
    ASSERT_FALSE(button(view, CDorvoSearchFormView::IDC_DELETE)->isEnabled());
    view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
    EXPECT_TRUE(button(view, CDorvoSearchFormView::IDC_DELETE)->isEnabled());
    EXPECT_TRUE(button(view, CDorvoSearchFormView::IDC_UPDATE)->isEnabled());
}

// The element print without a selection asks for one; with one it posts 7/28 with the
// movement. The title is the document's (fuel or lubricants); the journal prints by 7/27.
TEST_F(FuelSearchViews, PrintRequestsAndTitles) {
    movements();
    CRequestReceiverSpy spy;
    M* view = open<M>(QStringLiteral("Gestione movimenti lubrificanti"),
                      RUNTIME_CLASS(CViewRicercaMovimentoCarburante));
    ASSERT_TRUE(view);
    EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchFormView::IDC_TITLE))->text(),
              "Gestione movimenti lubrificanti");
    search(view);
    view->GetList().UnselectAllItems();
    view->OnStampa(M::ID_STAMPA_ELEMENTO);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    EXPECT_TRUE(spy.Take().isEmpty());
    view->GetList().SelectItem(1, true);
    view->OnStampa(M::ID_STAMPA_ELEMENTO);
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 7);
    EXPECT_EQ(int(requests[0].GetOperation()), 28);
    EXPECT_EQ(requests[0].GetInfo(), DWORD(903));

    M* fuel = open<M>(QStringLiteral("Gestione movimenti carburante"),
                      RUNTIME_CLASS(CViewRicercaMovimentoCarburante));
    ASSERT_TRUE(fuel);
    EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(fuel, CDorvoSearchFormView::IDC_TITLE))->text(),
              "Gestione movimenti carburante");
    search(fuel);
    EXPECT_EQ(column(fuel->GetList(), M::eColNumero), column(view->GetList(), M::eColNumero));

    const long id = journal("1100");
    G* journals =
        open<G>(QStringLiteral("Gestione giornale erogatori"), RUNTIME_CLASS(CRicercaGiornaleErogatoriView));
    ASSERT_TRUE(journals);
    search(journals);
    ASSERT_EQ(journals->GetList().GetItemCount(), 1);
    journals->GetList().SelectItem(0, true);
    journals->OnStampa(G::ID_STAMPA_ELEMENTO);
    const QList<CDorvoRequest> printed = spy.Take();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(int(printed[0].GetOperation()), 27);
    EXPECT_EQ(printed[0].GetInfo(), DWORD(id));
}

// The view opens asking for the search. The journals of the last 60 days at first, of every
// depot: a journal at 23:59:59.5 of today is found, one 61 days ago is not; the depot narrows.
// Columns: date and time, company (with the ID), depot.
TEST_F(FuelSearchViews, JournalFiltersFindTheirJournals) {
    for (const char* s : {
             "INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) "
             "VALUES (1, '2026-06-15 23:59:59.5', '2026-06-15 23:59:59', 1, 11)",
             "INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) "
             "VALUES (2, '2026-05-01 00:00:00', '2026-05-01 07:30:00', 1, 12)",
             "INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) "
             "VALUES (3, '2026-04-15 00:00:00', '2026-04-15 07:30:00', 1, 11)",
             "INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) "
             "VALUES (4, '2026-06-01 00:00:00', '2026-06-01 07:30:00', 2, 21)",
         })
        sql(s);
    const struct {
        const char* what;
        std::function<void(G*)> set;
        QList<DWORD> expected;
    } cases[] = {
        {"as opened", [](G*) {}, {1, 2}},
        {"depot", [](G* v) { choose(v->m_comboDeposito, qlonglong(kAlfaDue)); }, {2}},
        {"no lower day", [](G* v) { v->m_checkDal->setChecked(false); }, {1, 2, 3}},
        {"up to yesterday", [](G* v) { v->m_dateAl->setDate(QDate(2026, 6, 14)); }, {2}},
    };
    G* view =
        open<G>(QStringLiteral("Gestione giornale erogatori"), RUNTIME_CLASS(CRicercaGiornaleErogatoriView));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_dateDal->date(), QDate(2026, 4, 16));
    EXPECT_TRUE(view->m_checkAl->isChecked());
    // Its search waits for the user, and says so in place of a count of 0.
    auto* found = static_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND));
    EXPECT_EQ(found->text(), "Premere Ricerca [F5]");
    EXPECT_FALSE(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND_CAPTION)->isVisible());
    EXPECT_EQ(view->GetList().GetItemCount(), 0);
    for (const auto& c : cases) {
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        QList<DWORD> ids;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            ids << view->GetList().GetItemData(row, G::eColSocieta);
        EXPECT_EQ(ids, c.expected) << c.what;
    }
    view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
    search(view);
    EXPECT_EQ(found->text(), "2");
    EXPECT_TRUE(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND_CAPTION)->isVisible());
    EXPECT_EQ(view->GetList().GetItemText(0, G::eColData), "15/06/2026 23:59:59");
    EXPECT_EQ(view->GetList().GetItemText(0, G::eColSocieta), "Alfa");
    EXPECT_TRUE(view->GetList().GetItemText(0, G::eColDeposito).startsWith("Via Emilia 1 - "));
    choose(view->m_comboSocieta, qlonglong(kBeta));
    EXPECT_EQ(items(view->m_comboDeposito).first(), " ** Tutti ** ");
    EXPECT_EQ(items(view->m_comboDeposito).size(), 3);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Deleting a journal runs the three procedures in one transaction: with the second failing
// nothing changes, the row stays; then the journal goes with its movement, its document and
// its readings, and the stock is that of a database that never had it.
TEST_F(FuelSearchViews, JournalDeleteIsOneTransaction) {
    const QStringList before = state();
    const long id = journal("1100");
    ASSERT_GT(id, 0);
    const QStringList with = state();
    ASSERT_NE(with, before);
    G* view =
        open<G>(QStringLiteral("Gestione giornale erogatori"), RUNTIME_CLASS(CRicercaGiornaleErogatoriView));
    ASSERT_TRUE(view);
    search(view);
    ASSERT_EQ(view->GetList().GetItemCount(), 1);
    view->GetList().SelectItem(0, true);

    m_boxes.Answer(IDNO);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), "Eliminare la voce del giornale erogatori selezionata ?");
    EXPECT_TRUE(m_boxes.Requests().last().type & MB_DEFBUTTON2);
    EXPECT_EQ(state(), with);

    // The documents' removal fails (a trigger refuses it while the marker is set).
    sql("CREATE EXCEPTION E_TEST_GIOERO 'Documento bloccato'");
    sql("CREATE TRIGGER TEST_DOC_BD FOR DOCUMENTO BEFORE DELETE AS BEGIN IF (EXISTS(SELECT 1 FROM "
        "CONFIGURAZIONE WHERE CHIAVE = 'test/blocca')) THEN EXCEPTION E_TEST_GIOERO; END");
    sql("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('test/blocca', '1')");
    const QStringList blocked = state();
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_TRUE(m_boxes.LastText().contains("Documento bloccato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(state(), blocked) << "the movements' removal is taken back too";
    EXPECT_EQ(view->GetList().GetItemCount(), 1);
    EXPECT_EQ(view->GetList().GetItemData(0, G::eColSocieta), DWORD(id));

    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'test/blocca'");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    view->GetList().SelectItem(0, true);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(m_boxes.Count(), 1) << m_boxes.LastText().toStdString();
    EXPECT_EQ(view->GetList().GetItemCount(), 0);
    EXPECT_EQ(state(), before);
}

// A search that keeps the list's sort shows its first rows while the rest are read (by the day
// and the number already in the list's order) and ends in the order the list's own sort gives
// the rows of the search as read without it.
TEST_F(FuelSearchViews, ASearchKeepingTheSortShowsItsFirstRowsAtOnce) {
    movements();
    sql("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D TIMESTAMP; BEGIN WHILE (I <= 300) DO BEGIN "
        "D = DATEADD(MOD(:I * 37, 86400) SECOND TO DATEADD(MOD(:I * 13, 40) DAY TO TIMESTAMP '2026-02-01 "
        "00:00:00')); INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, "
        "ID_SOCIETA, ID_DEPOSITO) VALUES (2000 + :I, :D, :D, 900 + MOD(:I, 2), 1, 11 + MOD(:I, 2)); "
        "I = I + 1; END END");
    const struct {
        int column;
        int direction;
        bool inStatement;
    } cases[] = {{M::eColData, 1, true},
                 {M::eColData, 2, true},
                 {M::eColNumero, 1, true},
                 {M::eColNumero, 2, true},
                 {M::eColCausale, 1, false},
                 {M::eColDeposito, 2, false}};
    QTemporaryDir layouts;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column * 10 + c.direction);
        // No layout an earlier case saved: the first search reads the rows in the statement's order.
        ++n;
        CRegistry::SetFiles(layouts.filePath(QStringLiteral("user%1.ini").arg(n)),
                            layouts.filePath(QStringLiteral("machine%1.ini").arg(n)));
        M* view = open<M>(QStringLiteral("Gestione movimenti carburante"),
                          RUNTIME_CLASS(CViewRicercaMovimentoCarburante));
        ASSERT_TRUE(view);
        CDorvoListCtrl& list = view->GetList();
        search(view);
        ASSERT_GT(list.GetItemCount(), 2 * list.FirstScreenRows());
        list.SortColumn(c.column, c.direction, TRUE);
        const QStringList expected = column(list, M::eColNumero);

        bool ended = false;
        QObject::connect(&list, &CDorvoListCtrl::AllRowsRead, view, [&ended] { ended = true; });
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        ASSERT_TRUE(list.IsReading()) << "every row read before any was shown";
        const int shown = list.GetItemCount();
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, expected.size());
        EXPECT_EQ(list.GetSortedColumn(), c.column);
        if (c.inStatement) {
            EXPECT_EQ(column(list, M::eColNumero), expected.mid(0, shown))
                << "the first rows in the list's order";
        }
        ASSERT_TRUE(WaitServingEvents([&] { return ended; }, 300000));
        EXPECT_EQ(column(list, M::eColNumero), expected);
        m_area->closeAllSubWindows();
    }
}

} // namespace
