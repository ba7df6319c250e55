// The list actions of the payment, bank, account and geography tables: after the plug-in walk
// each action yields its class, and the framework's list action opens the bank list.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CDorvoListDialogActionClass.h"
#include "framework/application/CModuleAdministrator.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// Checks that action strings lead to the right dialog classes once the plug-in library is loaded.
// The test loads the library from a temporary folder, asks the application singleton for the
// object behind each action and compares its Qt class name, then does the same after the interface
// entry has run again. Last it executes a list action for real, which needs an open connection and
// a timer set beforehand to close the modal dialog.
extern "C" void DorvoPluginInitDLL();
extern "C" void DorvoPluginInitInterfaceDLL();

namespace {

class CommercialEntry : public TableFixture {};

TEST_F(CommercialEntry, EveryListActionYieldsItsClassAndTheListActionOpensTheBanks) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder holds a link to this one library, so the plug-in walk meets nothing else.
    ASSERT_TRUE(QFile::link(DORVODLG_LIBRARY, folder.filePath(QFileInfo(DORVODLG_LIBRARY).fileName())));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    app->LoadPlugins();
    // The application object is a singleton and outlives the temporary folder, so the path is
    // taken back once the plug-ins are loaded.
    CApplicationAdministrator::SetPluginFolderForTesting(QString());

    const struct {
        const char* action;
        const char* window;
    } cases[] = {
        {"?module=anagrafica&action=listaformulepagamento", "CDlgListaFormulaPagamento"},
        {"?module=anagrafica&action=listabanche", "CDlgListaBanca"},
        {"?module=anagrafica&action=listaagenzie", "CDlgListaBancaAgenzia"},
        {"?module=anagrafica&action=listatipipagamento", "CDlgListaTipoPagamento"},
        {"?module=anagrafica&action=listaconti", "CDlgListaConto"},
        {"?module=anagrafica&action=listaregioni", "CDlgListaRegione"},
        {"?module=anagrafica&action=listaprovince", "CDlgListaProvincia"},
        {"?module=anagrafica&action=listazonepostali", "CDlgListaZonaPostale"},
        {"?module=sistema&action=listapostazioni", "CDlgListaPostazioni"},
    };
    const auto classOf = [app](const char* action) {
        CObject* object = app->GetObjectA(CDorvoActionString(QString::fromLatin1(action)));
        // A cross-cast from CObject to QObject; an action without an object gives null here, and
        // the empty name then fails the comparison instead of crashing the test.
        auto* widget = dynamic_cast<QObject*>(object);
        const QString name = widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
        delete object;
        return name;
    };
    for (const auto& c : cases)
        EXPECT_EQ(classOf(c.action), c.window) << c.action;
    // Calling the interface entry again changes nothing.
    DorvoPluginInitInterfaceDLL();
    DorvoPluginInitInterfaceDLL();
    for (const auto& c : cases)
        EXPECT_EQ(classOf(c.action), c.window) << c.action;
    // The same action name exists under anagrafica, and sistema has an action of its own, so
    // module and action must be matched as a pair.
    EXPECT_EQ(app->GetObjectA(CDorvoActionString("?module=sistema&action=listabanche")), nullptr);

    // The framework's list action (the framework's own entry registers it), on the program's
    // connection.
    app->GetModule()->RegisterAction(QStringLiteral("sistema"), QStringLiteral("actionlistclass"),
                                     RUNTIME_CLASS(CDorvoListDialogActionClass));
    CDatabase* connection = app->GetConnection()->GetDatabase();
    // A connection found open is left open; one opened here is closed at the end.
    const bool opened = connection->IsOpen();
    if (!opened)
        connection->Open(params());
    CMessageBoxResponder responder;
    QString shown;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    // Started before ExecuteAction, which is held up while the modal dialog is open: the timeout
    // fires in the dialog's event loop. If no modal window is up by then, shown stays empty and
    // the class check fails.
    closer.start(0);
    EXPECT_TRUE(app->ExecuteAction(
        QStringLiteral("?module=sistema&action=actionlistclass&moduleexec=anagrafica&actionexec=listabanche")));
    EXPECT_EQ(shown, "CDlgListaBanca");
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    if (!opened)
        connection->Close();
}

} // namespace
