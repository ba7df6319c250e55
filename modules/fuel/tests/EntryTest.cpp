// The library as the program loads it: the fuel-station lists the main program opens by
// request, withdrawn again when the library ends.
#include "FuelUiFixture.h"

#include "data/core/CLoggedUser.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/IDorvoChiusuraArea.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "fuel/movements/CDlgMovimentoCarburante2.h"
#include "partners/tests/WhenShown.h"
#include "platform/CObject.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

class FuelEntry : public FuelUi {
protected:
    // The program's walk over a folder that holds the library.
    static void loadPlugin() {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(
            QFile::link(DORVODISTDLG_LIBRARY, folder.filePath(QFileInfo(DORVODISTDLG_LIBRARY).fileName())));
        CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
        CApplicationAdministrator::GetInstance()->LoadPlugins();
        CApplicationAdministrator::SetPluginFolderForTesting(QString());
    }
};

TEST_F(FuelEntry, ThePluginWalkRegistersTheFuelLists) {
    loadPlugin();
    const struct {
        int operation;
        const char* window;
    } lists[] = {{79, "CDlgListaCisterna"},
                 {89, "CDlgListaErogatore"},
                 {72, "CDlgListaCausaleMovimentoCarburante"},
                 {73, "CDlgListaCausaleMovimentoDistributore"},
                 {64, "CDlgListaBuonoCarburante"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.operation);
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(l.operation);
        ASSERT_NE(creator, nullptr);
        ASSERT_TRUE(*creator);
        CDorvoShellCall call;
        call.database = &db();
        std::unique_ptr<CDorvoListWindow> window((*creator)(call));
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->metaObject()->className(), l.window);
    }
}

// The rest of what the program reaches through the library: a new fuel movement by request
// 7/21 under the causal of its first value, the two fuel report filters by their parser names,
// the fuel station's part of the year-end close and the credit page of the partner card by its
// class name.
TEST_F(FuelEntry, ThePluginRegistersTheMovementRequestTheFiltersTheCloseAndTheCreditPage) {
    loadPlugin();
    CLoggedUser user;
    user.SetIDSOCIETA(kAlfa);
    user.SetIDSEDESOCIETA(kAlfaUno);
    CLoggedUser::SetCurrent(user);
    sql("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE, F_QUANTITA, F_NUOVO) VALUES ('SCARICO', -1, 1)");
    const long causale = count("SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE");
    const CDorvoShellRegistry::RequestCreator* request = CDorvoShellRegistry::GetRequest(7, 21);
    ASSERT_TRUE(request && *request);
    QString shown;
    whenShown<CDlgMovimentoCarburante2>([&shown](CDlgMovimentoCarburante2* form) {
        shown = form->windowTitle() + QStringLiteral(" / ") + qobject_cast<QComboBox*>(
                                                                  CDialogItem::Find(form, CDlgMovimentoCarburante2::IDC_MOVCARB_CAUSALE))
                                                                  ->currentText();
        form->OnCancel();
    });
    CDorvoShellCall call;
    call.database = &db();
    call.section = 7;
    call.operation = 21;
    call.info = causale;
    EXPECT_EQ((*request)(call), 0) << "cancelled";
    EXPECT_EQ(shown, "Inserisci movimento carburante / SCARICO");

    for (const char* name : {"parserdistributore", "parsermovimentodistributore"}) {
        const CDorvoShellRegistry::ParserCreator* parser = CDorvoShellRegistry::GetParser(QString::fromLatin1(name));
        ASSERT_TRUE(parser && *parser) << name;
        std::unique_ptr<CDorvoParserDialog> dialog((*parser)(nullptr, &db()));
        EXPECT_NE(dialog, nullptr) << name;
    }
    EXPECT_NE(CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::eDistributore), nullptr);
    std::unique_ptr<CObject> credit(CRuntimeClass::CreateObject(QStringLiteral("CChildCreditiCliente")));
    ASSERT_NE(credit, nullptr);
    EXPECT_STREQ(dynamic_cast<QObject*>(credit.get())->metaObject()->className(), "CChildCreditiCliente");
    CLoggedUser::Reset();
}
