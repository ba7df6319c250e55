// The container movement list: the defaults (this year, the user's company, highest number
// first), each filter bound, the company switch refilling the depots, the year asked for,
// delete, and printing the list or one movement through the shell's request.
#include "DocumentPanesFixture.h"

#include "data/core/CLoggedUser.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "warehouse/containers/CDlgDocumentoVuoto.h"
#include "warehouse/containers/CDlgListaDocumentoVuoto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>

namespace container_movement_list_test {

using L = CDlgListaDocumentoVuoto;

// Each test builds its list on the same five movements, in which a row left out by one default or
// filter is kept by another: 0003 falls out by year, 0009 by company. The clock and the logged
// user are global state, so they are set before a list is created and put back afterwards.
class ContainerMovementList : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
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
        // Depot 21 and supplier 7 belong to this movement alone, so the depot and supplier filters
        // must each leave just 0002.
        movement(2, 1, 2, 21, QDate(2026, 2, 10), 0, 7);
        movement(7, 2, 2, 20, QDate(2026, 2, 11), 8, 0);
        // Dated in the previous year: hidden while the year box says 2026, and the one row
        // expected for 2025.
        movement(3, 1, 2, 20, QDate(2025, 12, 30), 0, 0);
        movement(9, 1, 1, 10, QDate(2026, 2, 10), 0, 0);
        // The user gets just the company id; "Beta", expected later in the combo, is the name
        // stored in SOCIETA for id 2.
        CLoggedUser user;
        user.SetIDSOCIETA(2);
        CLoggedUser::SetCurrent(user);
    }
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // Inserts one movement. ANNO is taken from the date, so the two cannot disagree. The time of
    // 15:30 matters to the upper date filter: a bound at midnight would lose that day's movements.
    // A customer or supplier of 0 is stored as a typed NULL.
    void movement(long number, long causal, long company, long depot, const QDate& date, long customer,
                  long supplier) {
        // Ids follow the order of the calls, not the numbers: 0001 and 0002 get ids 1 and 2, but
        // 0007 gets id 3.
        ++m_id;
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_SOCIETA, ID_DEPOSITO, "
            "DATA_MOVIMENTO, ID_CLIENTE, ID_FORNITORE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(m_id), qlonglong(number), date.year(), qlonglong(causal), qlonglong(company),
             qlonglong(depot), QDateTime(date, QTime(15, 30)),
             customer ? QVariant(qlonglong(customer)) : QVariant(QMetaType(QMetaType::LongLong)),
             supplier ? QVariant(qlonglong(supplier)) : QVariant(QMetaType(QMetaType::LongLong))});
    }
    template <class T> static T* w(QWidget* window, int id) {
        return qobject_cast<T*>(CDialogItem::Find(window, id));
    }
    // Picks the first entry that starts with the text. Setting the index from code does not emit
    // activated, so the signal is sent by hand as a user's pick would send it. A missing entry
    // fails the test, but the assertion leaves just this helper and the caller goes on.
    static void choose(QWidget* window, int id, const QString& text) {
        auto* combo = w<QComboBox>(window, id);
        const int index = combo->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Texts of column 1 from the top row down, so a comparison checks the sort order as well as
    // the content.
    static QStringList numbers(L& list) { return column(list.List(), 1); }
    // The framework builds a new fixture for each test, so ids start again from 1.
    long m_id = 0;
};

} // namespace container_movement_list_test

using namespace container_movement_list_test;

// This year's movements of the user's company, highest number first, "%04d"; another
// company's depots and movements after a company switch.
TEST_F(ContainerMovementList, DefaultsAndTheCompanySwitch) {
    L list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(w<QLineEdit>(&list, L::IDC_LDOCVUOTI_ANNO)->text(), QString("2026"));
    EXPECT_EQ(w<QComboBox>(&list, L::IDC_LDOCVUOTI_SOCIETA)->currentText(), QString("Beta"));
    // Read without a refresh: showing the list has already loaded it. 0003 is missing because of
    // its year, 0009 because of its company.
    EXPECT_EQ(numbers(list), QStringList({"0007", "0002", "0001"}));
    EXPECT_EQ(list.List().GetItemText(0, 2), QString("Reso"));
    EXPECT_EQ(list.List().GetItemText(0, 3), QString("11/02/2026"));
    EXPECT_EQ(list.List().GetItemText(0, 4), QString("ROSSI SPA"));
    // The entry for all depots plus Beta's two sites.
    EXPECT_EQ(w<QComboBox>(&list, L::IDC_LDOCVUOTI_DEPOSITO)->count(), 3);

    choose(&list, L::IDC_LDOCVUOTI_SOCIETA, "Alfa");
    auto* depots = w<QComboBox>(&list, L::IDC_LDOCVUOTI_DEPOSITO);
    // Must stop here on failure, since the next line reads entry 1; entry 0 stands for all depots.
    ASSERT_EQ(depots->count(), 2);
    EXPECT_TRUE(depots->itemText(1).startsWith("Via Alfa"));
    click(&list, CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(numbers(list), QStringList({"0009"}));
}

// Each filter alone, bound; the upper date takes its whole day; a text that is no number is
// refused; an empty year is asked for.
TEST_F(ContainerMovementList, EachFilterAndItsChecks) {
    L list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    struct Case {
        const char* what;
        std::function<void()> set;
        QStringList expected;
    };
    auto* dal = w<QDateTimeEdit>(&list, L::IDC_LDOCVUOTI_DAL);
    auto* al = w<QDateTimeEdit>(&list, L::IDC_LDOCVUOTI_AL);
    auto* periodo = dal->parentWidget();
    // The two checkboxes are reached through the parent of the date field and told apart by child
    // order: the first switches the lower date, the second the upper one.
    const QList<QCheckBox*> checks = periodo->findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 2);
    // The lambdas just store what to set; each runs in the loop below, when the previous case has
    // been undone.
    const Case cases[] = {
        {"causale", [&] { choose(&list, L::IDC_LDOCVUOTI_CAUSALE, "Reso"); }, {"0007"}},
        {"deposito", [&] { choose(&list, L::IDC_LDOCVUOTI_DEPOSITO, "Via Beta 2"); }, {"0002"}},
        {"anno", [&] { w<QLineEdit>(&list, L::IDC_LDOCVUOTI_ANNO)->setText("2025"); }, {"0003"}},
        {"numero", [&] { w<QLineEdit>(&list, L::IDC_LDOCVUOTI_NUMERO)->setText("2"); }, {"0002"}},
        {"cliente",
         [&] { w<QLineEdit>(&list, L::IDC_LDOCVUOTI_CLIENTE_CODICE)->setText("8"); },
         {"0007", "0001"}},
        {"fornitore",
         [&] { w<QLineEdit>(&list, L::IDC_LDOCVUOTI_FORNITORE_CODICE)->setText("7"); },
         {"0002"}},
        {"dal",
         [&] {
             dal->setDate(QDate(2026, 2, 10));
             checks[0]->setChecked(true);
         },
         {"0007", "0002"}},
        {"al",
         [&] {
             // Movement 0002 is of 10 February at 15:30 and must stay, while 0007 of the 11th
             // drops out. The lower date still holds 10 February from the case before, yet 0001 of
             // 5 January is expected: an unticked date does not filter.
             al->setDate(QDate(2026, 2, 10));
             checks[1]->setChecked(true);
         },
         {"0002", "0001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        click(&list, CDorvoListDialogCore::IDC_REFRESH);
        EXPECT_EQ(numbers(list), c.expected);
        // Back to the defaults.
        choose(&list, L::IDC_LDOCVUOTI_CAUSALE, " ** Tutte");
        choose(&list, L::IDC_LDOCVUOTI_DEPOSITO, " ** Tutti");
        w<QLineEdit>(&list, L::IDC_LDOCVUOTI_ANNO)->setText("2026");
        for (int id : {int(L::IDC_LDOCVUOTI_NUMERO), int(L::IDC_LDOCVUOTI_CLIENTE_CODICE),
                       int(L::IDC_LDOCVUOTI_FORNITORE_CODICE)})
            w<QLineEdit>(&list, id)->clear();
        // Unticking is enough to undo a date case; the dates themselves stay as set.
        for (QCheckBox* check : checks)
            check->setChecked(false);
    }
    // The partner's name comes with its code; an unknown code filters all the same.
    w<QLineEdit>(&list, L::IDC_LDOCVUOTI_CLIENTE_CODICE)->setText("8");
    // The name is there as soon as the code is set, before a refresh.
    EXPECT_EQ(w<QLineEdit>(&list, L::IDC_LDOCVUOTI_CLIENTE_NOME)->text(), QString("ROSSI SPA"));
    w<QLineEdit>(&list, L::IDC_LDOCVUOTI_CLIENTE_CODICE)->setText("99");
    EXPECT_EQ(w<QLineEdit>(&list, L::IDC_LDOCVUOTI_CLIENTE_NOME)->text(), QString());
    click(&list, CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(list.List().GetItemCount(), 0);
    click(&list, L::IDC_LDOCVUOTI_CLIENTE_CANCELLA);
    // The pickers choose among customers and suppliers; cancelled, they leave the filter.
    for (auto [button, relation] : {std::pair{int(L::IDC_LDOCVUOTI_CLIENTE_LISTA), 1},
                                    std::pair{int(L::IDC_LDOCVUOTI_FORNITORE_LISTA), 2}}) {
        // Starts at -1, which matches neither relation, so a picker that never opens fails the
        // check below.
        int asked = -1;
        // Registered before the click, because the handler has to be waiting when the picker
        // appears.
        whenShown<CDlgSelezioneAzienda>([&asked](CDlgSelezioneAzienda* d) {
            asked = d->GetClienteFornitore();
            d->reject();
        });
        click(&list, button);
        EXPECT_EQ(asked, relation);
    }
    EXPECT_EQ(w<QLineEdit>(&list, L::IDC_LDOCVUOTI_CLIENTE_CODICE)->text(), QString());

    w<QLineEdit>(&list, L::IDC_LDOCVUOTI_NUMERO)->setText("1) OR (1=1");
    click(&list, CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(m_boxes.LastText(), QString("Il campo \"Numero\" accetta solo cifre."));
    // The list was already empty from code 99, so zero means the refused search loaded nothing.
    EXPECT_EQ(list.List().GetItemCount(), 0);
    // Number is emptied first, so that the missing year is the one thing left to complain about.
    w<QLineEdit>(&list, L::IDC_LDOCVUOTI_NUMERO)->clear();
    w<QLineEdit>(&list, L::IDC_LDOCVUOTI_ANNO)->clear();
    click(&list, CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire l'anno"));
    EXPECT_EQ(list.List().GetItemCount(), 0);
}

// Delete asks by causal and number; view and print of a movement ask for a selection; the
// movement's print is one request 17/157 with its id.
TEST_F(ContainerMovementList, DeleteViewAndPrint) {
    CRequestReceiverSpy requests;
    L list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    // Clears the selection so that view and print both start without a movement.
    list.List().UnselectAllItems();
    int before = m_boxes.Count();
    click(&list, CDorvoListDialogCore::IDC_VIEW);
    list.OnLdocvuotiStampaMovimento();
    // One message from view and one from print.
    EXPECT_EQ(m_boxes.Count(), before + 2);
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_TRUE(requests.Take().isEmpty());

    // The menu is declared after the list and so destroyed before it; a child deleted first leaves
    // its parent's care, and nothing is deleted twice.
    std::unique_ptr<QMenu> menu(list.NuovoMenuStampa(&list));
    QStringList voci;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            voci << QString("%1:%2").arg(a->text()).arg(a->data().toInt());
    EXPECT_EQ(voci, QStringList({"Stampa la lista:31", "Stampa il movimento:32",
                                 QString::fromUtf8("Chiudi menù:0")}));

    // Row 1 of 0007, 0002, 0001 is movement 0002, with id 2. The print, view and delete steps
    // below all work on this selection.
    list.List().SelectItem(1, true);
    list.OnLdocvuotiStampaMovimento();
    const QList<CDorvoRequest> posted = requests.Take();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(int(posted[0].GetSection()), 17);
    EXPECT_EQ(int(posted[0].GetOperation()), 157);
    EXPECT_EQ(long(posted[0].GetInfo()), 2);

    whenShown<CDlgDocumentoVuoto>([](CDlgDocumentoVuoto* f) {
        EXPECT_EQ(f->GetId(), 2);
        EXPECT_EQ(f->GetOperation(), eOperationView);
        click(f, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_VIEW);

    // The answer is set before the click because the confirmation is asked while the click is
    // being handled.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare il movimento vuoti \n<Consegna>\nnumero \n<0002>?"));
    EXPECT_EQ(numbers(list), QStringList({"0007", "0001"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO WHERE ID = 2"), 0);
}
