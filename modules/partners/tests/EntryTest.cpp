// The library as the program loads it: a plug-in walk over a folder holding it registers the
// actions the start-up opens.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/mdi/IDorvoMainFrameBroker.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDialog.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// The C linkage gives the function an unmangled name; it is declared by hand here so that the test
// can call it directly.
extern "C" void DorvoPluginInitInterfaceDLL();

// Runs the plug-in walk once, then checks what it left in the registries: windows that are opened
// and cancelled, windows that are merely created, parsers, requests and the main window's
// processes. The order matters, since the lookups below rely on the registrations made by
// LoadPlugins.
TEST(Entry, TheStartUpActionsOpenTheirWindowsAfterThePluginWalk) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The library is linked into an empty temporary folder, so the walk finds this one library and
    // nothing else that lies beside it in the build folder.
    ASSERT_TRUE(QFile::link(DORVODLG_LIBRARY, folder.filePath(QFileInfo(DORVODLG_LIBRARY).fileName())));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    app->LoadPlugins();
    // The override is needed for the walk alone and is taken back at once, so it does not outlive
    // this test's folder.
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    DorvoPluginInitInterfaceDLL(); // does nothing, however often
    // The second call shows that repeating the entry point does no harm to the registrations
    // checked below.
    DorvoPluginInitInterfaceDLL();

    CTestDatabase database;
    const struct {
        const char* action;
        const char* window;
    } cases[] = {
        {"?module=sistema&action=postazione", "CDlgPostazione"},
        {"?module=sistema&action=configurazioneiniziale", "CWzdConfigurazioneIniziale"},
        {"?module=sistema&action=listautenti", "CDlgListaUtenti"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        CMessageBoxResponder responder;
        // The action string carries module and action; the lookup creates the window and returns
        // it as the requested type. Null would mean the action is not registered or names another
        // type, so the test stops there.
        auto* window = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(CDorvoActionString(c.action));
        ASSERT_NE(window, nullptr);
        window->SetDatabase(&database.db());
        QString shown;
        // Queued before DoModal and run by the dialog's own event loop, when the dialog is already
        // the active modal widget. Without it DoModal would wait for an operator. The class name
        // is noted before the cancel because it is compared after DoModal has returned.
        QTimer::singleShot(0, [&shown] {
            if (auto* modal = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->OnCancel();
            }
        });
        EXPECT_EQ(window->DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.window);
        // Opening and cancelling must not raise a message box, such as a database error; the
        // responder's last text is printed if one appears.
        EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        // The window came from the registry's creator and is released through its own Delete(), as
        // in the loop over the lists.
        window->Delete();
    }
    // The code tables' lists, each a window of its own class, created by its run-time class.
    const struct {
        const char* action;
        const char* list;
    } lists[] = {
        {"listatipisoggetto", "CDlgListaTipoAzienda"},   {"listaformegiuridiche", "CDlgListaFormaGiuridica"},
        {"listatipisede", "CDlgListaTipoSede"},           {"listatipirecapito", "CDlgListaTipoRecapito"},
        {"listatitoli", "CDlgListaTitolo"},               {"listafunzioni", "CDlgListaFunzione"},
        {"listaqualifiche", "CDlgListaQualifica"},        {"listauffici", "CDlgListaUfficio"},
        {"listacentridicosto", "CDlgListaCentroDiCosto"}, {"listaareecontatto", "CDlgListaAreaContatto"},
        {"listastaticontatto", "CDlgListaStatoContatto"}, {"listatipicontatto", "CDlgListaTipoContatto"},
        {"listapersone", "CDlgListaPersona"},             {"childtreeazienda", "CChildTreeAzienda"},
        {"listacollaboratori", "CDlgListaCollaboratori"}, {"collaboratorisocieta", "CDlgCollaboratoriSocieta"},
        {"listasocieta", "CDlgListaSocieta"},             {"listasedisocieta", "CDlgListaSedeSocieta"},
        {"listasettori", "CDlgSettoreSottosettore"},
        {"childaziendainfo", "CChildAziendaInfo"},
        {"childaziendaadditionalinfo2", "CChildAziendaAdditionalInfo2"},
        {"contatto", "CDlgContatto"},
        {"childlistacontatti", "CChildListaContatti"},
        {"alberi", "CDlgTreeCollection"},
        {"etichetteaziende", "CDlgListaEtichetteAziende"},
        {"parserazienda", "CDlgParserAzienda"},
        {"parsercontatto", "CDlgParserStampeContatto"},
        {"inviafax", "CDlgInviaFax"},
    };
    // These windows are created but not shown, so they need neither a database nor a timer. The
    // run-time class name is compared, which catches an action registered with the wrong class.
    for (const auto& l : lists) {
        SCOPED_TRACE(l.action);
        auto* window = app->GetObjecAsWindow<CDorvoWindow<CDialog>>(
            CDorvoActionString(QStringLiteral("?module=anagrafica&action=") + l.action));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QString::fromLatin1(window->GetRuntimeClass()->m_lpszClassName), QString(l.list));
        window->Delete();
    }
    // The report filters by their parser names, and the label list by the partner commands' request.
    EXPECT_NE(CDorvoShellRegistry::GetParser(QStringLiteral("parserazienda")), nullptr);
    EXPECT_NE(CDorvoShellRegistry::GetParser(QStringLiteral("parsercontatto")), nullptr);
    EXPECT_NE(CDorvoShellRegistry::GetRequest(1, 7), nullptr);
    // The partner editor: the main window's processes, and the insert request with the relation
    // of the request's kind (cancelled: no partner).
    EXPECT_TRUE(IDorvoMainFrameBroker::GetInsertProcess());
    EXPECT_TRUE(IDorvoMainFrameBroker::GetModifyProcess());
    // The view is looked up by class name, which works once the library that declares its run-time
    // class has been loaded.
    EXPECT_NE(CRuntimeClass::FromName("CViewRicercaAzienda"), nullptr);
    // The registry returns a pointer to the creator, null when the pair is unknown, so it is
    // checked before being called through below.
    const CDorvoShellRegistry::RequestCreator* insert = CDorvoShellRegistry::GetRequest(1, 2);
    ASSERT_NE(insert, nullptr);
    {
        CMessageBoxResponder responder;
        CDorvoShellCall call;
        call.database = &database.db();
        // The kind decides the relation the new partner gets; kind 2 is seen in the title
        // "Inserisci fornitore".
        call.partnerKind = 2;
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* modal = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
                shown = modal->windowTitle();
                modal->OnCancel();
            }
        });
        // The call runs the editor modally and returns only after the timer has cancelled it; -1
        // stands for no partner inserted.
        EXPECT_EQ((*insert)(call), -1);
        EXPECT_EQ(shown, QString("Inserisci fornitore"));
    }
    // The same action under another module finds nothing.
    EXPECT_EQ(app->GetObjectA(CDorvoActionString("?module=anagrafica&action=postazione")), nullptr);
}
