// The contract tables and the plug-in: a type inserted through its list is offered by every
// type selector made afterwards; a periodicity's months are 1 to 120 or none; a type that a
// contract names stays; the plug-in registers the search action, and running it twice opens
// two search windows.
#include "ContractsFixture.h"

#include "contracts/tables/CChildComboSelectTipoContratto.h"
#include "contracts/tables/CDlgListaTipoContratto.h"
#include "contracts/tables/CDlgPeriodicitaContratto.h"
#include "contracts/tables/CDlgTipoContratto.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CModuleAdministrator.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class ContractTables : public ContractsUi {};

// Two steps on one list window: the insert, then a delete that must fail. The handler for the
// modal form is set up before IDC_NEW, because that command opens the form and the test regains
// control only after it closes.
TEST_F(ContractTables, ATypeInsertedInItsListIsOfferedByTheSelectorsMadeAfter) {
    CDlgListaTipoContratto list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    whenShown<CDlgTipoContratto>([this](CDlgTipoContratto* form) {
        form->m_editDescrizione->setText("ASSISTENZA");
        click(form, IDOK);
        // A form still visible after OK has refused the insert. It is rejected here so that the
        // command can return, and the box count below then reports the refusal with its text.
        if (form->isVisible()) {
            m_boxes.Answer(IDYES); // discard the changes
            form->reject();
        }
    });
    list.OnCommand(CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // When no row matches, the text converts to 0, so the assertion stops the test before the
    // selectors look for a meaningless id.
    const long id = text("SELECT ID FROM TIPO_CONTRATTO WHERE DESCRIZIONE = 'ASSISTENZA'").toLong();
    ASSERT_GT(id, 0);
    // Two rounds, each with its own host and selector, show that the new type is not offered to
    // the first selector alone.
    for (int i = 0; i < 2; ++i) {
        QWidget host;
        CChildComboSelectTipoContratto selector(nullptr, &db());
        selector.SetDatabase(&db());
        selector.Create(&host);
        EXPECT_GE(selector.FindItem(id), 0);
    }

    // A type that a contract names is not deleted: the framework's message, the row stays.
    contract(901, kAlfa, kRossi, "A", 1, "X", "2026-01-10", "1", kManutenzione, kAttivo);
    // The list is loaded again and finished before its rows are read, since the loop below goes by
    // the item count of that moment.
    list.OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    list.FinishLoading();
    auto* rowsList = dynamic_cast<CDorvoListCtrl*>(CDialogItem::Find(&list, 106));
    ASSERT_TRUE(rowsList);
    for (int row = 0; row < rowsList->GetItemCount(); ++row)
        if (rowsList->GetItemText(row, 0) == "MANUTENZIONE")
            rowsList->SelectItem(row, true);
    // Clearing drops what was recorded so far, so the count of 2 below covers the deletion alone:
    // the question answered with IDYES, then the message that the type is in use.
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    list.OnCommand(CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Count(), 2);
    // 11 is kManutenzione, the type that contract 901 was given above.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_CONTRATTO WHERE ID = 11"), 1);
}

TEST_F(ContractTables, APeriodicityTakesOneToOneHundredTwentyMonthsOrNone) {
    // The cases sit on both sides of the limits: 120 is stored and 121 refused, and 0 is refused
    // while an empty field is stored as NULL. "1a" must be refused whole, not read as 1.
    const struct {
        const char* typed;
        const char* stored; // null: refused
    } cases[] = {{"12", "12"},   {"", "<null>"},   {"120", "120"},
                 {"0", nullptr}, {"121", nullptr}, {"1a", nullptr}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_boxes.Clear();
        CDlgPeriodicitaContratto form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.SetSqlWhere(QStringLiteral("ID = -1"));
        form.show();
        // A description of its own for each case, PERIODO 1 to PERIODO 6, so that the query below
        // cannot find the row of an earlier case.
        const QString descrizione = QStringLiteral("PERIODO %1").arg(++n);
        form.m_editDescrizione->setText(descrizione);
        form.m_editNumeroMesi->setText(QString::fromLatin1(c.typed));
        click(&form, IDOK);
        const QString stored =
            text(QStringLiteral("SELECT NUMERO_MESI FROM PERIODICITA_CONTRATTO WHERE DESCRIZIONE = '%1'")
                     .arg(descrizione));
        if (c.stored) {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            EXPECT_EQ(stored, c.stored);
        } else {
            EXPECT_EQ(m_boxes.Count(), 1);
            EXPECT_EQ(stored, "<none>");
        }
    }
}

TEST_F(ContractTables, ThePluginsActionOpensANewSearchEachTime) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only this plug-in is linked into the empty folder, so LoadPlugins finds no other library
    // there.
    ASSERT_TRUE(
        QFile::link(DORVOCONTRDLG_LIBRARY, folder.filePath(QFileInfo(DORVOCONTRDLG_LIBRARY).fileName())));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    app->LoadPlugins();
    // The folder setting is static and would outlast this test, so it is put back as soon as the
    // plug-in is loaded.
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    ASSERT_TRUE(app->GetModule()->IsActionRegistered(QStringLiteral("contratti"), QStringLiteral("ricerca")));
    // The action works on the application's own connection, not on the fixture's db(). It is
    // opened only if it was closed, and the same flag decides at the end whether to close it.
    CDatabase* connection = app->GetConnection()->GetDatabase();
    const bool opened = connection->IsOpen();
    if (!opened)
        connection->Open(params());
    EXPECT_TRUE(app->ExecuteAction(QStringLiteral("?module=contratti&action=ricerca")));
    EXPECT_TRUE(app->ExecuteAction(QStringLiteral("?module=contratti&action=ricerca")));
    const QList<QMdiSubWindow*> windows = m_area->subWindowList();
    // Fatal on a mismatch, because the next line indexes both windows.
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[0]->widget(), windows[1]->widget());
    for (QMdiSubWindow* window : windows) {
        EXPECT_EQ(window->windowTitle(), "Gestione contratti");
        EXPECT_TRUE(qobject_cast<CViewRicercaContratto*>(window->widget()));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The windows go before the connection is closed, so no view is left open on a closed
    // database.
    m_area->closeAllSubWindows();
    if (!opened)
        connection->Close();
}

} // namespace
