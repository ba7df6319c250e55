#pragma once
// The program's start-up in this process: a private data folder with its configuration and a
// fresh copy of the test database, the message responder, the real login dialog filled from
// a queue of pairs, and test windows registered for the first-run and workstation actions.
#include "controls/CColorComboBox.h"
#include "framework/application/CDlgLogin.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CStationKey.h"
#include "framework/application/CWinAppEx.h"
#include "framework/tests/LoginAnswers.h"
#include "framework/tests/ToolFixture.h"
#include "platform/MessageBoxResponder.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include "prodb/CPasswordHash.h"
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

// The application object with its protected steps reachable.
class TestStartupApp : public CWinAppEx {
public:
    TestStartupApp() : CWinAppEx("corvaBiz") { SetArguments({}); }
    BOOL Start() {
        CDorvoCommandLineInfo info;
        return Initialize(info);
    }
    using CWinAppEx::CheckVersions;
    QStringList opened;
    CDocument* OpenDocumentFile(const QString& path) override {
        opened << path;
        return nullptr;
    }
};

// What the test windows saw and do.
struct TestWindowScript {
    int result = IDOK;
    QString user = QStringLiteral("primo");
    QString password = QStringLiteral("Prima!Volta");
    int shown = 0;
    long operation = -1;
    QString prodotto, nome;
    bool lockProdotto = false;
};
TestWindowScript& wizardScript();
TestWindowScript& workstationScript();

// The first-run window: adds its user (hash of its password) and gives the pair back.
class TestFirstRunWindow : public CDorvoDialog {
    DECLARE_DYNCREATE(TestFirstRunWindow)
public:
    int DoModal() override;
    void* GetVirtualProperty(const QString& name) override;

private:
    QString m_user, m_password;
};

// The workstation form: records the operation and properties; on OK adds the workstation.
class TestWorkstationWindow : public CDorvoDialog {
    DECLARE_DYNCREATE(TestWorkstationWindow)
public:
    int DoModal() override;
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

private:
    QString m_prodotto, m_nome, m_id;
    bool m_lock = false;
};

class StartupFixture : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_machineId = home() + "/machine-id";
        QFile f(m_machineId);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789abcdef0123456789abcdef\n");
        f.close();
        CStationKey::SetMachineIdFileForTesting(m_machineId);
        wizardScript() = {};
        workstationScript() = {};
        m_responder = std::make_unique<CMessageBoxResponder>();
    }
    void TearDown() override {
        m_loginTimer.reset();
        m_app.reset();
        m_responder.reset();
        CStationKey::SetMachineIdFileForTesting({});
        ToolFixture::TearDown();
    }

    // The framework's login dialog and, when asked, the test windows.
    void registerActions(bool firstRun = true, bool workstation = true) {
        CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
        module->RegisterAction("sistema", "logindialog", RUNTIME_CLASS(CDlgLogin));
        if (firstRun)
            module->RegisterAction("sistema", "configurazioneiniziale", RUNTIME_CLASS(TestFirstRunWindow));
        if (workstation)
            module->RegisterAction("sistema", "postazione", RUNTIME_CLASS(TestWorkstationWindow));
    }
    // A new start on a fresh database: the previous application object and connection go.
    void restart(bool firstRun = true, bool workstation = true) {
        m_app.reset();
        CApplicationAdministrator::GetInstance()->Delete();
        freshDatabase();
        ASSERT_TRUE(registry()->Initialize("prova"));
        registerActions(firstRun, workstation);
        m_responder->Clear();
    }
    TestStartupApp& app() {
        if (!m_app)
            m_app = std::make_unique<TestStartupApp>();
        return *m_app;
    }

    void addUser(const QString& name, const QString& password, const QString& status = "A",
                 const QString& type = "ADM", long reference = 0) {
        CDatabase db;
        db.Open(embedded());
        db.ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) VALUES (NEXT VALUE FOR GEN_CC_USER_ID, ?, ?, ?, ?, ?)",
                      {name, CPasswordHash::Make(password, 1000), type, status,
                       reference > 0 ? QVariant(qlonglong(reference)) : QVariant()});
    }
    void addWorkstation(const QString& id = "Cassa 1") {
        execute(embedded(), {QStringLiteral("INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('%1', '%2')")
                                 .arg(id, CStationKey::Get())});
    }

    // The login dialogs to come take these pairs in turn (a missing pair: Annulla). Each
    // dialog's configuration list state is recorded.
    void answerLogins(QList<std::pair<QString, QString>> pairs) {
        m_logins = std::move(pairs);
        m_loginTimer = AnswerLogins(&m_logins, [this](CDlgLogin* dialog) {
            m_loginListEnabled << dialog->GetConfigurationList()->isEnabled();
            ++m_loginsShown;
        });
    }
    // The texts of the messages shown so far.
    QStringList messages() const {
        QStringList out;
        for (const MessageBoxRequest& r : m_responder->Requests())
            out << r.text;
        return out;
    }
    int count(const QString& text) const { return static_cast<int>(messages().count(text)); }
    bool anyContains(const QString& part) const {
        for (const QString& m : messages())
            if (m.contains(part))
                return true;
        return false;
    }

    std::unique_ptr<CMessageBoxResponder> m_responder;
    std::unique_ptr<TestStartupApp> m_app;
    std::unique_ptr<QTimer> m_loginTimer;
    QList<std::pair<QString, QString>> m_logins;
    QList<bool> m_loginListEnabled;
    int m_loginsShown = 0;
    QString m_machineId;
};

inline const QString kWrongCredentials = QStringLiteral("ATTENZIONE!\n\nDati autenticazione non corretti");
