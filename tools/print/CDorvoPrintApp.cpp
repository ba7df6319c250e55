#include "print/CDorvoPrintApp.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/CFirebirdEnvironment.h"
#include "print/CDorvoPrintDoc.h"
#include "print/CDorvoPrintFrame.h"
#include "print/CDorvoPrintServer.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include <QApplication>
#include <QFileInfo>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

CDorvoPrintApp::CDorvoPrintApp() : CWinAppEx("corvaBizPrint") {}

CDorvoPrintApp::~CDorvoPrintApp() = default;

QString CDorvoPrintApp::FileArgument(const CDorvoCommandLineInfo&) const {
    // The first argument naming an existing file, the configuration's name after "/conf"
    // excepted (an absolute path begins with "/", which the command line reads as a flag, and
    // the standard parsing takes the configuration's name for the file).
    const QStringList& arguments = GetArguments();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i].compare(QLatin1String("/conf"), Qt::CaseInsensitive) == 0 ||
            arguments[i].compare(QLatin1String("-conf"), Qt::CaseInsensitive) == 0) {
            ++i;
            continue;
        }
        if (QFileInfo(arguments[i]).isFile())
            return QFileInfo(arguments[i]).absoluteFilePath();
    }
    return QString();
}

BOOL CDorvoPrintApp::InitInstance() {
    CDorvoCommandLineInfo info;
    CCommandLineInfo::ParseCommandLine(info, GetArguments());
    if (!CWinAppEx::InitInstance())
        return FALSE;
    try {
        xercesc::XMLPlatformUtils::Initialize("it_IT");
        m_bXml = true;
    } catch (const xercesc::XMLException& e) {
        char* text = xercesc::XMLString::transcode(e.getMessage());
        const QString message = QString::fromLocal8Bit(text);
        xercesc::XMLString::release(&text);
        AfxMessageBox(QStringLiteral("Errore durante l'inizializzazione della libreria XML.\n   Dettagli: %1")
                          .arg(message),
                      MB_ICONSTOP);
        return FALSE;
    }
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    if (!registry->Initialize(info.m_strConfigurazione)) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!!\nImpossibile inizializzare l'applicazione\ncon i parametri di "
                           "configurazione corretti."),
            MB_ICONSTOP);
        return FALSE;
    }
    CFirebirdEnvironment::EnsurePrepared();
    m_pFrame = std::make_unique<CDorvoPrintFrame>();
    m_pMainWnd = m_pFrame.get();
    if (info.m_bRunEmbedded || info.m_bRunAutomated) {
        // Serves the clients with the window hidden until one of them shows it.
        m_pServer = std::make_unique<CDorvoPrintServer>(m_pFrame.get());
        if (!m_pServer->Listen()) {
            AfxMessageBox(m_pServer->GetError(), MB_ICONSTOP);
            return FALSE;
        }
        QApplication::setQuitOnLastWindowClosed(false);
        return TRUE;
    }
    // Opened alone it reads the database on its own connection: what an interrupted restore left
    // is finished or undone first, as at the start of corvaBiz (the print server reads nothing
    // itself: its rows come from corvaBiz).
    if (!CBackupAdministrator::PrepareStart())
        return FALSE;
    QApplication::setQuitOnLastWindowClosed(true);
    const QString file = FileArgument(info);
    if (!file.isEmpty())
        m_pFrame->OpenDocumentFile(file);
    m_pFrame->showMaximized();
    return TRUE;
}

int CDorvoPrintApp::ExitInstance() {
    m_pServer.reset();
    m_pMainWnd = nullptr;
    m_pFrame.reset();
    if (m_bXml)
        xercesc::XMLPlatformUtils::Terminate();
    m_bXml = false;
    return CWinAppEx::ExitInstance();
}
