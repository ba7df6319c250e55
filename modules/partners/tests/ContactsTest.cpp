// Contacts: the date arithmetic, the contact trees and their panes, the contact form, the
// contact list pane and the tree collection, over a private database with a fixed clock.
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/CDlgTreeCollection.h"
#include "partners/people/CChildListaContatti.h"
#include "partners/people/CContattiSocietaTreeCtrl.h"
#include "partners/people/CContattiTreeCtrl.h"
#include "partners/people/CDlgContatto.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/people/CDlgTreeContatti.h"
#include "partners/people/CDlgTreeContattiSocieta.h"
#include "partners/people/ContattiDate.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "prodb/CPasswordHash.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

// Drives the contact code through its real widgets and checks labels, icons, messages, outgoing
// requests and stored rows. The Contacts fixture writes two companies, their collaborators and
// some partners, then logs in as collaborator 53 of company 2, which is where the defaults of the
// trees and the form come from. Derived fixtures add contacts or set the clock before a window is
// opened, since the windows read both while loading. A modal dialog blocks its caller, so the
// callback that fills and closes it is registered with whenShown before the call that opens it.
// What was saved is then read back with SQL, message boxes are inspected through m_boxes and
// requests through a spy.
extern "C" void DorvoPluginInitDLL();
extern "C" void DorvoPluginTerminateDLL();

namespace {

QDate D(int y, int m, int d) {
    return QDate(y, m, d);
}

// --- Dates ----------------------------------------------------------------------------------

TEST(ContactDates, PeriodMovesPastTheWeekendAndCountsTheDaysAdded) {
    // Each row gives a start, a number of calendar days, the date expected after the weekend rule,
    // and the days that rule added. The time of day has to come through unchanged, seconds
    // included, as the first row shows with 9:30:15.
    const struct {
        QDateTime start;
        int days;
        QDateTime next;
        int added;
    } cases[] = {
        // Tuesday + 5 is a Sunday: Monday, one day added (the period reads 6).
        {QDateTime(D(2026, 12, 15), QTime(9, 30, 15)), 5, QDateTime(D(2026, 12, 21), QTime(9, 30, 15)), 1},
        // A weekday landing is kept.
        {QDateTime(D(2026, 12, 15), QTime(9, 30)), 2, QDateTime(D(2026, 12, 17), QTime(9, 30)), 0},
        // Friday + 1 is a Saturday: Monday, two days added.
        {QDateTime(D(2026, 12, 18), QTime(17, 0)), 1, QDateTime(D(2026, 12, 21), QTime(17, 0)), 2},
        {QDateTime(D(2026, 12, 18), QTime(17, 0)), 0, QDateTime(D(2026, 12, 18), QTime(17, 0)), 0},
    };
    for (const auto& c : cases) {
        // Starts at -1 because 0 is a legitimate answer: if ProssimaData left the counter alone
        // when the landing day is a weekday, the two rows expecting 0 would fail instead of
        // passing by luck.
        int added = -1;
        EXPECT_EQ(ContattiDate::ProssimaData(c.start, c.days, &added), c.next) << c.days;
        EXPECT_EQ(added, c.added) << c.days;
    }
}

TEST(ContactDates, TheTreesWindowStartsOnAWorkingDayAndCountsWorkingDays) {
    EXPECT_EQ(ContattiDate::DataBase(D(2026, 12, 19)), D(2026, 12, 21)); // Saturday
    EXPECT_EQ(ContattiDate::DataBase(D(2026, 12, 20)), D(2026, 12, 21)); // Sunday
    EXPECT_EQ(ContattiDate::DataBase(D(2026, 12, 14)), D(2026, 12, 14)); // Monday
    // The limit is exclusive: it is the day after the last working day counted. From Wednesday 16,
    // four days are Wednesday, Thursday, Friday and Monday 21, so the limit is Tuesday 22. From
    // Friday 18, one day is Friday itself and the limit is Saturday 19. Zero days give the base
    // itself, an empty window.
    const struct {
        QDate base;
        long days;
        QDate limit;
    } cases[] = {
        {D(2026, 12, 14), 15, D(2027, 1, 2)}, // Monday: the Saturday two weeks and five days later
        {D(2026, 12, 14), 1, D(2026, 12, 15)},
        {D(2026, 12, 18), 1, D(2026, 12, 19)}, // Friday: up to the end of Friday
        {D(2026, 12, 16), 3, D(2026, 12, 19)}, // Wednesday to Friday
        {D(2026, 12, 16), 4, D(2026, 12, 22)}, // over the weekend
        {D(2026, 12, 14), 0, D(2026, 12, 14)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContattiDate::DataLimite(c.base, c.days), c.limit)
            << c.base.toString().toStdString() << c.days;
    // The date becomes one number, year * 10000 + month * 100 + day: 2027 * 10000 + 1 * 100 + 2 =
    // 20270102. The trees use the same form as the id of a date group, so ids sort as the dates
    // do.
    EXPECT_EQ(ContattiDate::Numero(D(2027, 1, 2)), 20270102L);
}

TEST(ContactDates, ProbabilityBands) {
    // The two scales differ by one and at the edges. From 0 to 100 the tree's state is the list's
    // band plus one, for example 60 gives 3 and 2. The tree puts NULL in its lowest state and 101
    // in its highest, while the list answers -1, no icon, for both. The values sit on both sides
    // of 25, 50 and 75, where the band changes.
    const struct {
        bool null;
        long value;
        int tree, list;
    } cases[] = {{true, 0, 1, -1},  {false, 0, 1, 0},   {false, 24, 1, 0},  {false, 25, 2, 1},
                 {false, 49, 2, 1}, {false, 50, 3, 2},  {false, 60, 3, 2},  {false, 74, 3, 2},
                 {false, 75, 4, 3}, {false, 100, 4, 3}, {false, 101, 4, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ContattiDate::StatoAlbero(c.null, c.value), c.tree) << c.value;
        EXPECT_EQ(ContattiDate::BandaLista(c.null, c.value), c.list) << c.value;
    }
}

// --- The database of the windows ----------------------------------------------------------------

class Contacts : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        // The rows go in from the referred to the referring: companies, offices, collaborators,
        // then partners, their office and the person in it. Collaborator 53 leads through office
        // 23 to company 2, and 50 through office 20 to company 1; the expected trees rest on these
        // two chains.
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Alfa', 'Alfa S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Roma 1', 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (23, 'Corso Italia 4', 2)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', "
                 "20)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (53, 'Verdi', 'Ada', "
                 "23)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'BETA')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (902, 'GAMMA')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (903, 'DELTA')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (904, 'EPSILON')",
                 "INSERT INTO SEDE (ID, IDAZIENDA, VIA, F_PRIMARIA, F_SPEDIZIONE) VALUES (10, 900, 'VIA A', "
                 "1, 0)",
                 "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (40, 'BIANCHI', 'ANNA', 10)",
                 "INSERT INTO TIPO_CONTATTO (ID, NOME, ICONA) VALUES (1, 'Telefonata', 2)",
                 "INSERT INTO TIPO_CONTATTO (ID, NOME, ICONA) VALUES (2, 'Visita', 0)",
                 "INSERT INTO Area_Contatto (ID, NOME) VALUES (1, 'Vendite')",
                 "INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (1, 'Da fare')",
                 "INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (2, 'Fatto')",
             })
            sql(s);
        // ID_REFERENCE 53 ties the login to collaborator Verdi, and through her office to company
        // 2. The hash is bound as a parameter, and the login below passes the plain password for
        // the same user.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'verdi', ?, 'COL', 'A', 53)",
                        {CPasswordHash::Make("Verdi.1", 1000)});
        // A failed login is fatal here: googletest then skips the test body, which would otherwise
        // report a long list of wrong defaults instead of the one cause.
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetUser()->CheckAuthentication(&db(), "verdi",
                                                                                             "Verdi.1"));
    }
    void TearDown() override {
        // The clock is set through static calls and so outlives a fixture; without the reset, a
        // date set by one test would still hold in the next.
        CClock::Reset();
        CommercialFixture::TearDown();
    }
    // A contact: partner, company, next date ("NULL" or a timestamp literal), probability.
    void contatto(int id, int azienda, int societa, const char* prossimo, const char* probabilita,
                  int collaboratore = 53, const char* data = "2026-12-01 10:00:00") {
        // Each arg() fills the lowest numbered placeholder left, so the calls must stay in the
        // order %1 to %7; %1 occurs twice and both places get the id. The probability is put in as
        // bare text, which lets "NULL" and "30" both work, while the next date is wrapped as a
        // timestamp unless it starts with NULL. The collaborator passed in goes to
        // IDCOLLABORATORE2, the one due to make the next contact; IDCOLLABORATORE1 stays 53.
        sql(QStringLiteral(
                "INSERT INTO CONTATTO (ID, DESCRIZIONE, DATACONTATTO, DATAPROSSIMOCONTATTO, DURATA, "
                "PROBABILITA, PREVENTIVO, IDCOLLABORATORE1, IDCOLLABORATORE2, IDTIPOCONTATTO, "
                "IDTIPOPROSSIMOCONTATTO, IDAZIENDA, IDSOCIETA, IDAREACONTATTO, IDSTATOCONTATTO) VALUES "
                "(%1, 'contatto %1', TIMESTAMP '%7', %4, 10, %5, 1250.5, 53, %6, 1, 2, %2, %3, 1, 1)")
                .arg(id)
                .arg(azienda)
                .arg(societa)
                .arg(QString::fromLatin1(prossimo).startsWith("NULL")
                         ? QStringLiteral("NULL")
                         : QStringLiteral("TIMESTAMP '%1'").arg(prossimo))
                .arg(QString::fromLatin1(probabilita))
                .arg(collaboratore)
                .arg(QString::fromLatin1(data)));
    }
};

// The labels of a tree, depth first, indented by two blanks a level.
QStringList Labels(QTreeWidgetItem* item, int depth = 0) {
    // An item's own label comes before those of its children, so the list reads like the tree on
    // screen. A partner three levels below the root gets six blanks, as in "      ACME".
    QStringList out{QString(depth * 2, QLatin1Char(' ')) + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i)
        out << Labels(item->child(i), depth + 1);
    return out;
}

// Compares the whole text, and a group's text includes its count, so a group would have to be
// asked for as "Scaduti (1)"; partner leaves have no count. The first match in depth-first order
// wins, and nullptr means that no item has the label.
QTreeWidgetItem* FindLabel(QTreeWidgetItem* item, const QString& label) {
    if (item->text(0) == label)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = FindLabel(item->child(i), label))
            return found;
    return nullptr;
}

int StateImage(CBaseTreeCtrl& tree, QTreeWidgetItem* item) {
    // The tree view keeps the state image index in bits 12 to 15 of the item state; the mask
    // isolates them and the shift turns them into the plain index. A state of 0x4000 gives 4.
    return int(tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
}

// Acts as a user choosing an entry. Qt emits activated only for a user's choice, not for
// setCurrentIndex, so it is emitted by hand; without it a handler connected to that signal would
// not run. If the text is missing the assertion leaves this helper only, and the calling test goes
// on after recording the failure.
void Choose(QComboBox* combo, const QString& text) {
    const int item = combo->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    combo->setCurrentIndex(item);
    Q_EMIT combo->activated(item);
}

// --- Trees ----------------------------------------------------------------------------------

class ContactTrees : public Contacts {
protected:
    void SetUp() override {
        Contacts::SetUp();
        contatto(1, 900, 2, "2026-12-19 09:00:00", "100"); // a Saturday: overdue from the Monday after
        contatto(2, 901, 2, "2026-12-22 10:00:00", "NULL");
        contatto(3, 902, 2, "2026-12-22 15:00:00", "30");
        // Company 1 and next collaborator 50, while the collaborator who made the contact is still
        // 53. That DELTA later stands under "Rossi Ugo" shows that the trees group by the second
        // collaborator, not the first.
        contatto(4, 903, 1, "2027-01-20 08:00:00", "60", 50);
        contatto(5, 904, 2, "NULL", "0"); // nothing planned
    }
};

TEST_F(ContactTrees, OnASaturdayTheUsersCompanyTreeGroupsByDateAndCollaborator) {
    // Saturday 19 moves on to Monday 21 as the first day of the window. ACME is due on the 19th at
    // 09:00, before that Monday, and so counts as overdue, though it falls on the very day the
    // clock shows.
    CClock::SetNow(QDateTime(D(2026, 12, 19), QTime(11, 0)));
    QWidget host;
    // Created before the pane, so that a request sent while the tree loads is caught as well; the
    // check further down that nothing was sent covers the whole opening.
    CRequestReceiverSpy spy;
    CDlgTreeContatti pane(&host, &db());
    pane.Create(5492, &host);
    CContattiTreeBase* tree = pane.GetTree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root);
    // The logged-in user's company (2): DELTA of company 1 is not there; EPSILON plans nothing.
    EXPECT_EQ(Labels(root),
              (QStringList{"Date (3)", "  Scaduti (1)", "    Verdi Ada (1)", "      ACME", "  22/12/2026 (2)",
                           "    Verdi Ada (2)", "      BETA", "      GAMMA"}));
    EXPECT_EQ(tree->GetItemType(root->child(1)), CContattiTreeBase::TypeData);
    // What an item's id means depends on its type: a date group carries the date as yyyymmdd, the
    // collaborator below it the collaborator's id, and a partner leaf the partner's id that goes
    // into the request.
    EXPECT_EQ(tree->GetItemId(root->child(1)), DWORD(20261222));
    EXPECT_EQ(tree->GetItemId(root->child(1)->child(0)), DWORD(53));
    QTreeWidgetItem* acme = FindLabel(root, "ACME");
    EXPECT_EQ(tree->GetItemType(acme), CContattiTreeBase::TypeAziendaContatto);
    // These states are the bands of StatoAlbero. The state list holds five images, indexes 0 to 4,
    // and the bands use 1 to 4, so the highest band needs the last image.
    EXPECT_EQ(StateImage(*tree, acme), 4);                     // 100
    EXPECT_EQ(StateImage(*tree, FindLabel(root, "BETA")), 1);  // NULL
    EXPECT_EQ(StateImage(*tree, FindLabel(root, "GAMMA")), 2); // 30
    EXPECT_EQ(tree->GetImageList().size(), 26);
    EXPECT_EQ(tree->GetStateImageList().size(), 5);
    int image = -1, selected = -1;
    tree->GetItemImage(root, image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(0, 1));
    tree->GetItemImage(root->child(1), image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(15, 15));
    EXPECT_TRUE(spy.Take().isEmpty());

    // Selecting a partner asks for its card; a group asks nothing.
    tree->setCurrentItem(root->child(1));
    EXPECT_TRUE(spy.Take().isEmpty());
    // The move from the date group to ACME is what triggers the request. Take() also empties the
    // spy, so each later check sees only what was sent since the one before.
    tree->setCurrentItem(acme);
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 1);
    EXPECT_EQ(int(requests[0].GetOperation()), 1);
    EXPECT_EQ(requests[0].GetInfo(), DWORD(900));

    // The combos: collaborators after "TUTTE", the days with "15" chosen.
    QStringList items;
    // The collaborators come from both companies although the tree shows only company 2: Rossi
    // belongs to company 1 and is offered all the same. After the first entry they stand in order
    // of surname.
    for (int i = 0; i < pane.m_comboCollaboratore->count(); ++i)
        items << pane.m_comboCollaboratore->itemText(i);
    EXPECT_EQ(items, (QStringList{"TUTTE", "Rossi Ugo", "Verdi Ada"}));
    EXPECT_EQ(pane.m_comboGiorni->currentText(), QString("15"));
    EXPECT_EQ(pane.m_comboGiorni->count(), 8);

    // N = 1 from the Monday: only what is due before Tuesday, and the overdue.
    tree->SetNumeroGiorni(1);
    // The root item survives a reload, and the checks below go on reading through the same
    // pointer. Items under it are fetched from the root again after a reload; a pointer such as
    // acme should not be kept across one.
    tree->ReloadItem(root);
    EXPECT_EQ(Labels(root), (QStringList{"Date (1)", "  Scaduti (1)", "    Verdi Ada (1)", "      ACME"}));

    // Another collaborator: the root is named after him, nothing is his.
    Choose(pane.m_comboCollaboratore, "Rossi Ugo");
    EXPECT_EQ(Labels(root), (QStringList{"Rossi Ugo (0)", "  Scaduti (0)"}));
    // Lifts the collaborator filter again, so that the checks on the other company below depend on
    // company and days alone.
    Choose(pane.m_comboCollaboratore, "TUTTE");

    // Another company through the owner: DELTA's contact, 20/01/2027, within "TUTTI" only.
    pane.SetIdSocieta(1, 1);
    EXPECT_EQ(Labels(root), (QStringList{"Date (0)", "  Scaduti (0)"}));
    Choose(pane.m_comboGiorni, "TUTTI");
    EXPECT_EQ(Labels(root), (QStringList{"Date (1)", "  Scaduti (0)", "  20/01/2027 (1)", "    Rossi Ugo (1)",
                                         "      DELTA"}));
    EXPECT_EQ(StateImage(*tree, FindLabel(root, "DELTA")), 3);

    // A new partner through the main program's editor is told to the pane's owner; none, nothing.
    struct Editor : CPartnerEditorHost {
        long InsertAzienda(QWidget*, int relation) override {
            relations << relation;
            return answer;
        }
        bool ModificaAzienda(QWidget*, long) override { return false; }
        QList<int> relations;
        long answer = 905;
    } editor;
    // The host keeps using the installed editor, and this one is a local variable, so it has to be
    // taken out again with nullptr before it goes out of scope.
    CPartnerEditorHost::Install(&editor);
    QSignalSpy inserted(&pane, &CDlgTreeContattiBase::AziendaInserita);
    pane.m_btnNuovo->click();
    editor.answer = -1;
    pane.m_btnNuovo->click();
    CPartnerEditorHost::Install(nullptr);
    EXPECT_EQ(editor.relations, (QList<int>{0, 0}));
    // Both clicks are over and the editor has been asked twice, yet no signal has arrived: the
    // notice waits in the event queue. processEvents delivers it, once, because the second click
    // got -1 and posted nothing. Emitting the signal directly from the click would fail here.
    EXPECT_TRUE(inserted.isEmpty()); // posted, not sent
    QCoreApplication::processEvents();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toLongLong(), 905);
}

TEST_F(ContactTrees, OnAMondayNothingIsOverdueAndTheLimitIsTwoWeeksAndFiveDaysOn) {
    CClock::SetNow(QDateTime(D(2026, 12, 14), QTime(8, 0)));
    // Due on the limit day itself (Saturday 2 January, 00:00) is outside; the day before inside.
    contatto(6, 904, 2, "2027-01-02 00:00:00", "50", 53, "2026-12-02 10:00:00");
    // The partners of the fixture end at 904, so contact 7 needs one of its own. It has to be a
    // partner different from that of contact 6, or the leaf could not tell which of the two dates
    // was let in.
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (905, 'ZETA SPA')");
    contatto(7, 905, 2, "2027-01-01 23:59:59", "50");
    CContattiTreeCtrl tree;
    // Used without its pane, the tree gets its company by hand, before Init. The number of days is
    // not set at all: with 1 January in and 2 January out, the tree's own default agrees with the
    // "15" that the pane preselects.
    tree.SetSocieta(2);
    tree.Init(&db());
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(Labels(tree.topLevelItem(0)),
              (QStringList{"Date (4)", "  Scaduti (0)", "  19/12/2026 (1)", "    Verdi Ada (1)", "      ACME",
                           "  22/12/2026 (2)", "    Verdi Ada (2)", "      BETA", "      GAMMA",
                           "  01/01/2027 (1)", "    Verdi Ada (1)", "      ZETA SPA"}));
}

TEST_F(ContactTrees, TheCompanyTreeHasALevelPerCompanyAndFiltersByTheChosenOne) {
    CClock::SetNow(QDateTime(D(2026, 12, 19), QTime(11, 0)));
    QWidget host;
    CRequestReceiverSpy spy;
    CDlgTreeContattiSocieta pane(&host, &db());
    // Set before Create, so that the mode is already in force when the tree is loaded and its
    // first item selected.
    pane.SetSelectOnDblClick(1);
    pane.Create(5493, &host);
    CContattiTreeBase* tree = pane.GetTree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // Zeta is missing because its only contact, on 20 January, is beyond the fifteen days: a
    // company with nothing in the window gets no item. In the same way a company has no overdue
    // group when nothing is overdue, unlike the other tree, which keeps "Scaduti (0)".
    EXPECT_EQ(Labels(root),
              (QStringList{"Date (3)", "  Alfa (3)", "    Scaduti (1)", "      Verdi Ada (1)", "        ACME",
                           "    22/12/2026 (2)", "      Verdi Ada (2)", "        BETA", "        GAMMA"}));
    QTreeWidgetItem* alfa = root->child(0);
    EXPECT_EQ(tree->GetItemType(alfa), CContattiTreeBase::TypeSocieta);
    // The overdue group stands for many dates and so has no date number to carry; under a company
    // its id is the company's.
    EXPECT_EQ(tree->GetItemId(alfa->child(0)), DWORD(2)); // "Scaduti" of the company
    int image = -1, selected = -1;
    tree->GetItemImage(alfa, image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(25, 25));
    tree->GetItemImage(root, image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(1, 1));

    // Every day: Zeta first (by company id) with DELTA.
    Choose(pane.m_comboGiorni, "TUTTI");
    EXPECT_EQ(Labels(root).mid(0, 5), (QStringList{"Date (4)", "  Zeta (1)", "    20/01/2027 (1)",
                                                   "      Rossi Ugo (1)", "        DELTA"}));
    // The company chosen in the pane filters the tree; "TUTTE" shows them all again.
    ASSERT_EQ(pane.m_comboSocieta->itemText(0), QString("TUTTE"));
    Choose(pane.m_comboSocieta, "Zeta");
    EXPECT_EQ(Labels(root), (QStringList{"Date (1)", "  Zeta (1)", "    20/01/2027 (1)",
                                         "      Rossi Ugo (1)", "        DELTA"}));
    Choose(pane.m_comboSocieta, "TUTTE");
    EXPECT_EQ(root->text(0), QString("Date (4)"));
    // In this pane the entry for all collaborators reads "TUTTI", while the one for all companies
    // reads "TUTTE". Choose fails on a text that is not in the combo, so the call checks the
    // wording too.
    Choose(pane.m_comboCollaboratore, "TUTTI");

    // Double-click mode: a selection asks nothing, a double click on a partner does.
    QTreeWidgetItem* delta = FindLabel(root, "DELTA");
    tree->setCurrentItem(delta);
    EXPECT_TRUE(spy.Take().isEmpty());
    Q_EMIT tree->itemDoubleClicked(delta, 0);
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].GetInfo(), DWORD(903));
    Q_EMIT tree->itemDoubleClicked(root->child(0), 0);
    EXPECT_TRUE(spy.Take().isEmpty());

    // Reloading a group reads the root again (a group alone reads nothing).
    tree->setCurrentItem(root->child(0));
    pane.m_btnReload->click();
    EXPECT_EQ(root->text(0), QString("Date (4)"));
    // The one child is the date group of 20 January under Zeta. Together with the root's count of
    // 4 it shows that the whole tree was read again, and with the filters still chosen, although
    // only a group was selected.
    EXPECT_EQ(root->child(0)->childCount(), 1);
}

TEST_F(ContactTrees, ALoadErrorIsShownAndTheRootSaysSo) {
    CClock::SetNow(QDateTime(D(2026, 12, 19), QTime(11, 0)));
    // Not opened, so the reads that the tree makes on it fail.
    CDatabase closed;
    QWidget host;
    CContattiTreeCtrl tree;
    // The host is declared before the tree and therefore destroyed after it. In the other order
    // the parent would delete its child first, and the child here is a local variable.
    tree.setParent(&host);
    // With a collaborator chosen, the root is labelled with his name, which has to be read from
    // the database. This read fails too, and the label falls back to "Persona inesistente".
    tree.SetCollaboratore(53);
    tree.Init(&closed);
    tree.setCurrentItem(tree.topLevelItem(0));
    // More than one read fails and each is reported; the exact number is left open. The assertion
    // is fatal because last() below needs a list that is not empty.
    ASSERT_GE(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().last().caption, QString("ERRORE"));
    EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(Labels(tree.topLevelItem(0)), (QStringList{"Persona inesistente (0)", "  Scaduti (0)"}));
}

// --- Contact form --------------------------------------------------------------------------------

class ContactForm : public Contacts {
protected:
    void SetUp() override {
        Contacts::SetUp();
        // A Tuesday, so that adding 2 lands on a weekday and adding 5 on a Sunday. The seconds are
        // not zero, which makes a display format or a column that drops them show up in the
        // comparisons.
        CClock::SetNow(QDateTime(D(2026, 12, 15), QTime(9, 30, 15)));
    }
    // Gives -99 when no item is current, to keep this apart from -1, which is the data of the
    // combos' blank item and a normal state for a field not yet chosen.
    static long Data(QComboBox* combo) {
        return combo->currentIndex() < 0 ? -99 : long(combo->currentData().toLongLong());
    }
    // Selects by id instead of by text and, unlike Choose, does not emit activated. A missing id
    // leaves this helper only, so the test that called it goes on.
    static void Pick(QComboBox* combo, long id) {
        const int item = combo->findData(qlonglong(id));
        ASSERT_GE(item, 0) << id;
        combo->setCurrentIndex(item);
    }
};

TEST_F(ContactForm, ANewContactStartsFromTheUserAndSavesWithoutANextContact) {
    CDlgContatto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetAzienda(900);
    // Registered first because DoModal returns only when the form closes. The callback runs while
    // the form is open and has to close it on its last step, or DoModal would not come back.
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        EXPECT_EQ(f->m_dataContatto->dateTime(), QDateTime(D(2026, 12, 15), QTime(9, 30, 15)));
        EXPECT_EQ(f->m_dataProssimoContatto->dateTime(), QDateTime(D(2026, 12, 15), QTime(9, 30, 15)));
        EXPECT_EQ(f->m_dataContatto->displayFormat(), QString("dd/MM/yyyy HH:mm:ss"));
        EXPECT_EQ(Data(f->m_comboCollaboratore1), 53);
        EXPECT_EQ(Data(f->m_comboCollaboratore2), 53);
        EXPECT_EQ(f->m_comboCollaboratore1->currentText(), QString("53 - Ada Verdi"));
        EXPECT_EQ(f->m_comboCollaboratore1->itemText(0), QString(11, QLatin1Char(' ')));
        EXPECT_EQ(Data(f->m_comboStato), 1);
        EXPECT_EQ(Data(f->m_comboSocieta), 2);
        EXPECT_EQ(Data(f->m_comboTipoContatto), -1);
        EXPECT_FALSE(f->m_checkProssimoContatto->isChecked());
        EXPECT_FALSE(f->m_comboCollaboratore2->isEnabled());
        EXPECT_FALSE(f->m_dataProssimoContatto->isEnabled());
        EXPECT_TRUE(f->m_editPeriodo->isReadOnly());
        // No probability chosen yet: no icon and an empty text. The row saved below nevertheless
        // holds 0, not NULL.
        EXPECT_EQ(f->GetIconaProbabilita(), 0U);
        EXPECT_EQ(f->m_staticProbabilita->text(), QString());
        // The partner is locked; its name and its persons are shown.
        EXPECT_TRUE(f->m_editIdAzienda->isReadOnly());
        EXPECT_FALSE(f->m_btnSoggetto->isEnabled());
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString("ACME"));
        EXPECT_EQ(f->m_comboPersona->count(), 2);
        EXPECT_EQ(f->m_comboPersona->itemText(1), QString("40 - ANNA BIANCHI"));

        // The checks, in order.
        f->m_comboSocieta->setCurrentIndex(0);
        f->m_comboCollaboratore1->setCurrentIndex(0);
        // Each step repairs exactly what the message before it asked for and presses OK again, so
        // the next message proves the order of the checks. The first step repairs nothing.
        const struct {
            std::function<void()> fix;
            const char* message;
        } steps[] = {
            {[] {}, "Selezionare la società che ha effettuato il contatto"},
            {[&] { Pick(f->m_comboSocieta, 2); },
             "Selezionare il collaboratore che ha effettuato il contatto"},
            {[&] { Pick(f->m_comboCollaboratore1, 53); }, "Selezionare il tipo di contatto effettuato"},
            {[&] { Pick(f->m_comboTipoContatto, 1); }, "Selezionare l'area del contatto"},
            {[&] { Pick(f->m_comboAreaContatto, 1); }, "Inserire la descrizione del contatto"},
        };
        for (const auto& step : steps) {
            step.fix();
            f->OnOK();
            EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(step.message));
            EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_OK | MB_ICONWARNING));
        }
        // Five refused attempts must have left no row behind: the checks come before any write.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONTATTO"), 0);
        f->m_editDescrizione->setPlainText("Telefonata di presentazione");
        f->m_editDurata->setText("");
        f->OnOK();
    });
    ASSERT_EQ(form.DoModal(), IDOK);
    // The second collaborator and the state were preselected in the form as 53 and 1, yet they are
    // stored as NULL, because the check box of the next contact is off. The emptied duration is
    // stored as 0, and F_MODIFICATO is 1 after a save.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT IDAZIENDA, IDSOCIETA, IDCOLLABORATORE1, IDTIPOCONTATTO, IDAREACONTATTO, "
                            "DESCRIZIONE, DURATA, PROBABILITA, IDPERSONA, IDCOLLABORATORE2, "
                            "IDTIPOPROSSIMOCONTATTO, IDSTATOCONTATTO, DATAPROSSIMOCONTATTO, F_MODIFICATO, "
                            "DATACONTATTO FROM CONTATTO WHERE ID = %1")
                 .arg(form.GetId())),
        QStringList{"900|2|53|1|1|Telefonata di presentazione|0|0|<null>|<null>|<null>|<null>|<null>|1|"
                    "2026-12-15T09:30:15.000"});
    EXPECT_GT(form.GetId(), 0);
    EXPECT_EQ(form.GetDataContatto(), QString("15/12/2026 09:30:15"));
    EXPECT_EQ(form.GetDataProssimoContatto(), QString());
}

// The contacts page's "Nuovo contatto" (request 5/16) opens the form inserting, for any
// partner, and gives the contact it saved.
TEST_F(ContactForm, TheNewContactRequestOpensTheFormForAnyPartner) {
    // Loading the module registers the creator for request 5/16 and terminating it removes the
    // entry again. The creator pointer belongs to the registry, so it is used only between the two
    // calls.
    DorvoPluginInitDLL();
    const CDorvoShellRegistry::RequestCreator* creator = CDorvoShellRegistry::GetRequest(5, 16);
    ASSERT_NE(creator, nullptr);
    // Company and collaborator come from the logged-in user, so only the partner, type, area and
    // description are left to fill. The partner can be typed because the request names none and
    // the form is not locked.
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        EXPECT_EQ(f->GetOperation(), eOperationInsert);
        EXPECT_FALSE(f->m_editIdAzienda->isReadOnly());
        f->m_editIdAzienda->setText("901");
        Pick(f->m_comboTipoContatto, 2);
        Pick(f->m_comboAreaContatto, 1);
        f->m_editDescrizione->setPlainText("Visita");
        f->OnOK();
    });
    CDorvoShellCall call;
    call.database = &db();
    call.section = 5;
    call.operation = 16;
    // Comes back only after the form is closed. If OK was refused, the reason is in the last
    // message box, and the check below prints it.
    const long id = (*creator)(call);
    EXPECT_GT(id, 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTATTO WHERE ID = %1 AND IDAZIENDA = 901").arg(id)), 1);
    DorvoPluginTerminateDLL();
    EXPECT_EQ(CDorvoShellRegistry::GetRequest(5, 16), nullptr);
}

TEST_F(ContactForm, TheNextContactIsCheckedAndItsPeriodSkipsTheWeekend) {
    CDlgContatto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetLockAzienda(0);
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        EXPECT_FALSE(f->m_editIdAzienda->isReadOnly());
        EXPECT_TRUE(f->m_btnSoggetto->isEnabled());
        // An empty code: no name, no persons.
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString());
        // Without a partner the combo has no items at all, not even the blank one; a partner
        // without persons gives one blank item, as ThePickersFillTheirFields checks.
        EXPECT_EQ(f->m_comboPersona->count(), 0);
        Pick(f->m_comboTipoContatto, 2);
        Pick(f->m_comboAreaContatto, 1);
        f->m_editDescrizione->setPlainText("Visita");
        // Typed the Italian way, with a point for thousands and a comma for decimals; the row at
        // the end must hold 1234.5.
        f->m_editPreventivo->setText("1.234,50");
        f->m_editDurata->setText("45");
        // The partner must exist.
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString("Inserire il soggetto del contatto"));
        // A code that belongs to no partner is treated like an empty one: the name stays blank and
        // the same message is given.
        f->m_editIdAzienda->setText("999");
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString());
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString("Inserire il soggetto del contatto"));
        f->m_editIdAzienda->setText("901");
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString("BETA"));

        // The next contact: its group opens with the check box.
        f->m_checkProssimoContatto->click();
        EXPECT_TRUE(f->m_comboCollaboratore2->isEnabled());
        EXPECT_FALSE(f->m_editPeriodo->isReadOnly());
        // Collaborator and state start filled in, so they are blanked to bring up their messages;
        // the type of the next contact is blank from the start.
        f->m_comboCollaboratore2->setCurrentIndex(0);
        f->m_comboStato->setCurrentIndex(0);
        const struct {
            std::function<void()> fix;
            const char* message;
        } steps[] = {
            {[] {}, "Selezionare il collaboratore dovrà effettuare il prossimo contatto"},
            {[&] { Pick(f->m_comboCollaboratore2, 50); }, "Selezionare il tipo del prossimo contatto"},
            {[&] { Pick(f->m_comboTipoProssimoContatto, 1); }, "Selezionare lo stato del prossimo contatto"},
        };
        for (const auto& step : steps) {
            step.fix();
            f->OnOK();
            EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(step.message));
        }
        Pick(f->m_comboStato, 2);
        // Tuesday + 5: Sunday, so Monday and the period reads 6; + 2 is kept.
        f->m_editPeriodo->setText("2");
        // Called directly, as no focus really moves here. The period counts from the date of the
        // contact, not from the next date already shown: after 2 has given the 17th, 5 gives the
        // 20th moved to the 21st, where counting from the 17th would have given the 22nd.
        f->OnKillfocusTra();
        EXPECT_EQ(f->m_editPeriodo->text(), QString("2"));
        EXPECT_EQ(f->m_dataProssimoContatto->dateTime(), QDateTime(D(2026, 12, 17), QTime(9, 30, 15)));
        f->m_editPeriodo->setText("5");
        f->OnKillfocusTra();
        EXPECT_EQ(f->m_editPeriodo->text(), QString("6"));
        EXPECT_EQ(f->m_dataProssimoContatto->dateTime(), QDateTime(D(2026, 12, 21), QTime(9, 30, 15)));
        // "In salita".
        f->OnProbabilita75100();
        EXPECT_EQ(f->GetIconaProbabilita(), 5488U);
        EXPECT_EQ(f->m_staticProbabilita->text(), QString("75"));
        f->OnOK();
    });
    ASSERT_EQ(form.DoModal(), IDOK);
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT IDAZIENDA, IDTIPOCONTATTO, DURATA, PREVENTIVO, PROBABILITA, IDCOLLABORATORE2, "
                  "IDTIPOPROSSIMOCONTATTO, IDSTATOCONTATTO, DATAPROSSIMOCONTATTO FROM CONTATTO")),
              QStringList{"901|2|45|1234.5|75|50|1|2|2026-12-21T09:30:15.000"});
    EXPECT_EQ(form.GetDataProssimoContatto(), QString("21/12/2026 09:30:15"));
}

TEST_F(ContactForm, ThePickersFillTheirFields) {
    CDlgContatto form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetLockAzienda(0);
    form.SetAzienda(901);
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString("BETA"));
        EXPECT_EQ(f->m_comboPersona->count(), 1); // the blank item: BETA has no persons
        // The partner picker, on every relation: its choice becomes the code, with the
        // partner's name and persons.
        int relation = -1;
        // A second callback inside the first: the click below opens another modal dialog and
        // returns only after its OK. The relation starts at -1, so the check for 0 also proves
        // that the picker really opened.
        whenShown<CDlgSelezioneAzienda>([&relation](CDlgSelezioneAzienda* d) {
            relation = d->GetClienteFornitore();
            EXPECT_NE(d->GetTree()->SelectAzienda(900), 0);
            d->OnOK();
        });
        f->m_btnSoggetto->click();
        EXPECT_EQ(relation, 0);
        EXPECT_EQ(f->m_editIdAzienda->text(), QString("900"));
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString("ACME"));
        EXPECT_EQ(f->m_comboPersona->itemText(1), QString("40 - ANNA BIANCHI"));
        // The collaborator list: the chosen row is selected in the combo.
        f->m_comboCollaboratore2->setCurrentIndex(0);
        whenShown<CDlgListaCollaboratori>([](CDlgListaCollaboratori* list) {
            auto* rowsList = static_cast<CDorvoListCtrl*>(list->GetDlgItem(CDorvoListDialogCore::IDC_LIST));
            // Drops whatever is already selected, so that the row of Verdi is the only choice when
            // OK is clicked.
            rowsList->UnselectAllItems();
            for (int r = 0; r < rowsList->GetItemCount(); ++r)
                if (rowsList->GetItemText(r, 1) == "Verdi")
                    rowsList->SelectItem(r, true);
            click(list, IDOK);
        });
        // The check box of the next contact is off, so its group is disabled; the button is
        // enabled by hand and its handler called directly, without going through the check box.
        f->m_btnCollaboratore2->setEnabled(true);
        f->OnCCollaboratore2Lista();
        EXPECT_EQ(Data(f->m_comboCollaboratore2), 53);
        // The answer has to be waiting before OnCancel, because the question appears inside that
        // call.
        m_boxes.Answer(IDYES); // the choices are given up
        f->OnCancel();
    });
    EXPECT_EQ(form.DoModal(), IDCANCEL);
}

TEST_F(ContactForm, ModifyShowsTheRowAndClearsTheNextContactWhenItIsOff) {
    contatto(7, 900, 2, "2026-12-22 10:00:00", "60");
    // The helper leaves the person empty and sets the state to 1. Other values show that the form
    // reads both from the row and does not fall back on defaults.
    sql("UPDATE CONTATTO SET IDPERSONA = 40, IDSTATOCONTATTO = 2 WHERE ID = 7");
    CDlgContatto form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(7);
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        EXPECT_EQ(f->m_editDescrizione->toPlainText(), QString("contatto 7"));
        EXPECT_EQ(f->m_editIdAzienda->text(), QString("900"));
        EXPECT_TRUE(f->m_editIdAzienda->isReadOnly()); // locked in modify mode too
        EXPECT_EQ(f->m_editDurata->text(), QString("10"));
        // Shown with a decimal comma and without padding zeros, although a value typed with
        // thousands points is accepted as well.
        EXPECT_EQ(f->m_editPreventivo->text(), QString("1250,5"));
        // 60: the band 50-74.
        EXPECT_EQ(f->GetIconaProbabilita(), 5489U);
        EXPECT_EQ(f->m_staticProbabilita->text(), QString("60"));
        EXPECT_EQ(Data(f->m_comboPersona), 40);
        EXPECT_EQ(Data(f->m_comboStato), 2);
        EXPECT_EQ(Data(f->m_comboTipoProssimoContatto), 2);
        EXPECT_TRUE(f->m_checkProssimoContatto->isChecked());
        EXPECT_TRUE(f->m_comboStato->isEnabled());
        EXPECT_EQ(f->m_dataProssimoContatto->dateTime(), QDateTime(D(2026, 12, 22), QTime(10, 0)));
        EXPECT_EQ(f->m_dataContatto->dateTime(), QDateTime(D(2026, 12, 1), QTime(10, 0)));
        // Another company, no person, no next contact.
        Pick(f->m_comboSocieta, 1);
        f->m_comboPersona->setCurrentIndex(0);
        f->m_checkProssimoContatto->click();
        EXPECT_FALSE(f->m_comboStato->isEnabled());
        f->OnOK();
    });
    ASSERT_EQ(form.DoModal(), IDOK);
    // Switching the check box off clears all four columns of the next contact on save, while the
    // probability of 60 and the description stay as they were. The person is NULL because the
    // blank item was chosen.
    EXPECT_EQ(rows("SELECT IDSOCIETA, IDPERSONA, IDCOLLABORATORE2, IDTIPOPROSSIMOCONTATTO, IDSTATOCONTATTO, "
                   "DATAPROSSIMOCONTATTO, PROBABILITA, DESCRIZIONE FROM CONTATTO WHERE ID = 7"),
              QStringList{"1|<null>|<null>|<null>|<null>|<null>|60|contatto 7"});
    EXPECT_EQ(form.GetDataProssimoContatto(), QString());
    EXPECT_EQ(form.GetDataContatto(), QString("01/12/2026 10:00:00"));
}

TEST_F(ContactForm, AContactDeletedMeanwhileIsToldAndTheFormStays) {
    contatto(8, 900, 2, "NULL", "0");
    CDlgContatto form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(8);
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        EXPECT_FALSE(f->m_checkProssimoContatto->isChecked());
        // Probability 0. The icon ids do not follow the order of the bands: 5488 is the highest,
        // 5489 the one below it, then 5491 for 25 to 49 and 5490 for the lowest.
        EXPECT_EQ(f->GetIconaProbabilita(), 5490U);
        // The row disappears between loading and saving, as if another user had deleted it. The
        // form must neither close as if saved nor insert the contact again; the count at the end
        // checks the latter.
        sql("DELETE FROM CONTATTO WHERE ID = 8");
        f->OnOK();
        EXPECT_TRUE(m_boxes.LastText().contains("non esiste più"));
        EXPECT_TRUE(f->isVisible());
        f->OnCancel();
    });
    EXPECT_EQ(form.DoModal(), IDCANCEL);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTATTO"), 0);
}

TEST_F(ContactForm, InViewModeThePartnerIsNotLockedAndTheNextGroupIsOff) {
    contatto(9, 900, 2, "2026-12-22 10:00:00", "30");
    CDlgContatto form(nullptr, &db());
    form.SetOperation(eOperationView);
    form.SetId(9);
    whenShown<CDlgContatto>([&](CDlgContatto* f) {
        // The box shows that a next contact exists, but in view mode it does not open the group:
        // being checked and being editable are separate things here.
        EXPECT_TRUE(f->m_checkProssimoContatto->isChecked());
        EXPECT_FALSE(f->m_comboStato->isEnabled());
        EXPECT_FALSE(f->m_dataProssimoContatto->isEnabled());
        EXPECT_EQ(f->GetIconaProbabilita(), 5491U);
        f->OnOK();
    });
    EXPECT_EQ(form.DoModal(), IDOK);
    // OK closes the form with IDOK but writes nothing. The flag shows it, since a save sets
    // F_MODIFICATO to 1 and here it is still NULL.
    EXPECT_EQ(text("SELECT F_MODIFICATO FROM CONTATTO WHERE ID = 9"), QString("<null>"));
}

// --- Contact list pane ---------------------------------------------------------------------------

class ContactList : public Contacts {
protected:
    void SetUp() override {
        Contacts::SetUp();
        // The contacts are inserted neither in rising nor in falling order of date, so the order
        // of the list can only come from its sorting. The probabilities cover the top band, NULL
        // and a value above 100, and contact 4 belongs to another partner and must not appear.
        contatto(1, 900, 2, "2026-12-22 10:00:00", "100", 53, "2026-12-01 10:00:00");
        contatto(2, 900, 1, "NULL", "NULL", 53, "2026-12-05 11:00:00");
        contatto(3, 900, 2, "NULL", "101", 53, "2026-11-01 09:00:00");
        contatto(4, 901, 2, "NULL", "30");
        sql("UPDATE CONTATTO SET IDTIPOPROSSIMOCONTATTO = NULL WHERE ID = 2");
        sql("UPDATE CONTATTO SET DESCRIZIONE = 'ultima' WHERE ID = 2");
        // Ids 1 to 4 were written by hand without the sequence. Starting it at 100 keeps the
        // contact inserted through the form clear of them.
        sql("ALTER SEQUENCE GEN_CONTATTO_ID RESTART WITH 100");
    }
    // The partner is set before Create, which loads the list. On a second call the new pane is
    // built before the old one is destroyed, and a reference from list() to the old one is then no
    // longer valid.
    void open(long azienda) {
        m_pane = std::make_unique<CChildListaContatti>(&m_host, &db());
        m_pane->SetIdAzienda(azienda);
        m_pane->Create(5503, &m_host);
    }
    CDorvoListCtrl& list() { return *m_pane->GetList(); }
    // Must stay declared above m_pane: members are destroyed in reverse order, so the pane goes
    // before the parent widget that would otherwise delete it a second time.
    QWidget m_host;
    std::unique_ptr<CChildListaContatti> m_pane;
};

TEST_F(ContactList, ThePartnersContactsNewestFirstWithTheirIconsAndTexts) {
    open(900);
    CDorvoListCtrl& l = list();
    ASSERT_EQ(l.GetItemCount(), 3);
    EXPECT_EQ(column(l, 0),
              (QStringList{"05/12/2026 11:00:00", "01/12/2026 10:00:00", "01/11/2026 09:00:00"}));
    EXPECT_EQ(column(l, 1), (QStringList{"Ada", "Ada", "Ada"}));
    EXPECT_EQ(column(l, 3), (QStringList{"", "22/12/2026 10:00:00", ""}));
    EXPECT_EQ(column(l, 5), (QStringList{"1250.50", "1250.50", "1250.50"}));
    // The data of a row is the contact's id. Contact 2 is the newest, from 5 December, so it comes
    // first.
    EXPECT_EQ(l.GetItemData(0, 0), DWORD(2));
    // Probability: NULL and 101 none, 100 the top band.
    EXPECT_EQ(l.GetItemImage(0, 2), -1);
    EXPECT_EQ(l.GetItemImage(1, 2), 3);
    EXPECT_EQ(l.GetItemImage(2, 2), -1);
    // The type icons after the four bands; no next type, no icon.
    EXPECT_EQ(m_pane->GetBaseIconeTipo(), 4);
    // A type's icon is the base 4 plus its ICONA: Telefonata has 2 and gives 6, Visita has 0 and
    // gives 4. Column 1 shows the type of the contact made, column 4 that of the next one.
    EXPECT_EQ(l.GetItemImage(1, 1), 4 + 2);
    EXPECT_EQ(l.GetItemImage(1, 4), 4 + 0);
    EXPECT_EQ(l.GetItemImage(0, 4), -1);
    EXPECT_EQ(l.RowImageList().size(), 12);
    // The summary fields and the description are filled from the newest contact before any row has
    // been selected by the test.
    EXPECT_EQ(m_pane->m_editUltimoContatto->text(), QString("05/12/2026 11:00:00"));
    EXPECT_EQ(m_pane->m_editSeguitaDa->text(), QString("Ada"));
    EXPECT_EQ(m_pane->m_editDescrizione->toPlainText(), QString("ultima"));
    // Selecting a row shows its description.
    l.SelectItem(2, true);
    EXPECT_EQ(m_pane->m_editDescrizione->toPlainText(), QString("contatto 3"));

    // One company: the combo starts on "* TUTTI *".
    EXPECT_EQ(m_pane->m_boxSocieta->itemText(0), QString("* TUTTI *"));
    EXPECT_EQ(m_pane->m_boxSocieta->currentIndex(), 0);
    m_pane->m_boxSocieta->setCurrentIndex(static_cast<QComboBox*>(m_pane->m_boxSocieta)->findText("Zeta"));
    // Setting the index in code is not a user's choice, so the handler is called directly to
    // reload the list for the company.
    m_pane->OnSelchangeLconSocieta();
    EXPECT_EQ(column(l, 0), QStringList{"05/12/2026 11:00:00"});
    m_pane->m_boxSocieta->setCurrentIndex(0);
    m_pane->OnSelchangeLconSocieta();
    // A reload keeps the newest first.
    EXPECT_EQ(column(l, 0),
              (QStringList{"05/12/2026 11:00:00", "01/12/2026 10:00:00", "01/11/2026 09:00:00"}));
    EXPECT_EQ(l.GetSortedColumn(), 0);
}

TEST_F(ContactList, APartnerWithoutContactsAndNoPartner) {
    open(902);
    EXPECT_EQ(list().GetItemCount(), 0);
    EXPECT_EQ(m_pane->m_editSeguitaDa->text(), QString());
    EXPECT_EQ(m_pane->m_editUltimoContatto->text(), QString());
    EXPECT_EQ(m_pane->m_editDescrizione->toPlainText(), QString());
    // No partner: insert asks for one and opens nothing.
    open(-1);
    m_pane->OnLconNuovo();
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima un soggetto"));
    // One box only: the insert stopped at the message and did not go on to open the form.
    EXPECT_EQ(m_boxes.Count(), 1);
    // Double click on empty space with "Inserisci" disabled does nothing.
    m_pane->m_btnNuovo->setEnabled(false);
    // Row and column -1 stand for empty space. Such a double click acts as the insert button and
    // follows its enabled state: disabled, the count stays at 1; enabled, the request for a
    // partner appears again and makes it 2.
    static_cast<CDorvoListOwner*>(m_pane.get())->OnListDblClick(&list(), -1, -1);
    EXPECT_EQ(m_boxes.Count(), 1);
    m_pane->m_btnNuovo->setEnabled(true);
    static_cast<CDorvoListOwner*>(m_pane.get())->OnListDblClick(&list(), -1, -1);
    EXPECT_EQ(m_boxes.Count(), 2);
}

TEST_F(ContactList, CommandsOpenTheFormAndDeleteAndPrint) {
    open(900);
    CDorvoListOwner* owner = m_pane.get();
    m_pane->OnLconModifica();
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima un elemento dalla lista"));
    // Insert: the partner set and locked; the list reloads after OK.
    whenShown<CDlgContatto>([this](CDlgContatto* f) {
        EXPECT_EQ(f->m_editIdAzienda->text(), QString("900"));
        EXPECT_TRUE(f->m_editIdAzienda->isReadOnly());
        f->m_comboTipoContatto->setCurrentIndex(1);
        f->m_comboAreaContatto->setCurrentIndex(1);
        f->m_editDescrizione->setPlainText("nuovo");
        f->OnOK();
        // If OK were refused the form would stay open and the click that opened it would never
        // return. Cancelling ends the modal loop, and the last message says what was missing.
        if (f->isVisible()) {
            ADD_FAILURE() << m_boxes.LastText().toStdString();
            f->OnCancel();
        }
    });
    m_pane->m_btnNuovo->click();
    EXPECT_EQ(list().GetItemCount(), 4);

    // Double click on a row views it, right double click modifies it.
    list().SelectItem(1, true);
    // The insert may have moved the rows, so the id is taken from the row itself; the view, the
    // modify and the delete below must all act on this contact.
    const DWORD id = list().GetItemData(1, 0);
    whenShown<CDlgContatto>([id](CDlgContatto* f) {
        EXPECT_EQ(f->GetOperation(), eOperationView);
        EXPECT_EQ(DWORD(f->GetId()), id);
        f->OnCancel();
    });
    owner->OnListDblClick(&list(), 1, 0);
    whenShown<CDlgContatto>([id](CDlgContatto* f) {
        EXPECT_EQ(f->GetOperation(), eOperationModify);
        EXPECT_EQ(DWORD(f->GetId()), id);
        f->OnCancel();
    });
    owner->OnListRDblClick(&list(), 1, 0);

    // Delete: asked with No preset; a row gone meanwhile goes from the list without a word.
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    m_pane->OnLconElimina();
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento selezionato?"));
    // MB_DEFBUTTON2 presets the second button, which is No, so pressing Enter at once deletes
    // nothing.
    EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(list().GetItemCount(), 4);
    m_boxes.Answer(IDYES);
    m_pane->OnLconElimina();
    EXPECT_EQ(list().GetItemCount(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTATTO WHERE ID = %1").arg(id)), 0);
    list().SelectItem(0, true);
    // Deletes the row behind the pane's back. The delete then finds nothing to remove, which
    // counts as done: the line leaves the list and no error is shown.
    sql(QStringLiteral("DELETE FROM CONTATTO WHERE ID = %1").arg(list().GetItemData(0, 0)));
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    m_pane->OnLconElimina();
    EXPECT_EQ(m_boxes.Count(), 1); // the question only
    EXPECT_EQ(list().GetItemCount(), 2);

    // Print: the contacts card of the partner.
    CRequestReceiverSpy spy;
    // The popup menu runs its own event loop inside OnLconStampa, so the lines after that call
    // cannot reach it. The timer fires within that loop and looks for the open menu every 5 ms.
    QTimer poll;
    poll.setInterval(5);
    QStringList offered;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before anything else, so that the timer cannot fire again and handle the menu
        // twice if the action runs an event loop.
        poll.stop();
        EXPECT_TRUE(m_pane->m_btnStampa->isDown());
        for (QAction* a : menu->actions())
            offered << a->text();
        // The entry at index 1 is the contacts card. Triggering an action from code does not close
        // the menu, so it is closed explicitly to let OnLconStampa return. The empty text among
        // those collected is the separator.
        menu->actions().at(1)->trigger();
        menu->close();
    });
    poll.start();
    m_pane->OnLconStampa();
    EXPECT_EQ(offered, (QStringList{"Stampa la lista ...", "Stampa la scheda contatti", "", "Chiudi menù"}));
    EXPECT_FALSE(m_pane->m_btnStampa->isDown());
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 5);
    // The print goes out as a request carrying the partner's id, not that of a contact.
    EXPECT_EQ(int(requests[0].GetOperation()), 18);
    EXPECT_EQ(requests[0].GetInfo(), DWORD(900));
}

// --- Tree collection -------------------------------------------------------------------------------

TEST_F(Contacts, TheTreeCollectionHasFivePagesAndEscOnlyHidesIt) {
    CDlgTreeCollection trees(nullptr, &db());
    trees.SetSelectOnDblClick(1);
    trees.show();
    CDorvoTabCtrl* tabs = trees.GetTabCtrl();
    ASSERT_EQ(tabs->GetItemCount(), 5);
    QStringList titles;
    for (int i = 0; i < 5; ++i) {
        QString title;
        tabs->GetPageTitle(i, title);
        titles << title;
    }
    EXPECT_EQ(titles, (QStringList{"Soggetti", "Geografia", "Geografia/Settore", "Persone", "Contatti"}));
    auto* contatti = qobject_cast<CDlgTreeContattiSocieta*>(tabs->GetPage(4));
    ASSERT_TRUE(contatti);
    tabs->ActivatePage(4);
    // A value other than the preset 15, so that a pane built anew on the second show would give
    // itself away.
    Choose(contatti->m_comboGiorni, "30");
    trees.OnCancel();
    EXPECT_FALSE(trees.isVisible());
    trees.show();
    EXPECT_EQ(tabs->GetItemCount(), 5);
    EXPECT_EQ(tabs->GetActivePage(), 4);
    // The same pointer as before: cancelling hides the window and keeps its pages, and showing it
    // again neither rebuilds nor adds any. This is also why the choice of 30 days is still there.
    EXPECT_EQ(qobject_cast<CDlgTreeContattiSocieta*>(tabs->GetPage(4)), contatti);
    EXPECT_EQ(contatti->m_comboGiorni->currentText(), QString("30"));
    EXPECT_EQ(contatti->GetTree()->GetNumeroGiorni(), 30);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Replaces only the creation of pages: page 2 throws, while the other indexes go to the real
// implementation.
class FailingCollection : public CDlgTreeCollection {
public:
    using CDlgTreeCollection::CDlgTreeCollection;

protected:
    CDorvoChildDialog* CreaPagina(int pagina) override {
        if (pagina == 2)
            throw CDBException(-1, QStringLiteral("pagina non creata"));
        return CDlgTreeCollection::CreaPagina(pagina);
    }
};

TEST_F(Contacts, APageThatFailsIsToldAndNoLaterPageIsAdded) {
    FailingCollection trees(nullptr, &db());
    trees.show();
    // Pages 0 and 1 were added before the failure and stay. Pages 3 and 4 could have been created,
    // but the loading stops at the first error. The exception is turned into a message box within
    // the collection and does not leave show().
    EXPECT_EQ(trees.GetTabCtrl()->GetItemCount(), 2);
    EXPECT_TRUE(m_boxes.LastText().contains("pagina non creata"));
}

} // namespace
