#include "print/CDorvoPrintDoc.h"

#include "platform/MessageBox.h"
#include "platform/widgets/CView.h"
#include "reporting/IDatasource.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

IMPLEMENT_DYNCREATE(CDorvoPrintDoc, CDorvoReportPrintDoc)

CMessageCollector::CMessageCollector() {
    m_previous = CMessageBoxService::SetHandler([this](const MessageBoxRequest& request) {
        m_texts << CMessageBoxService::PlainText(request.text).trimmed();
        return CMessageBoxService::DefaultAnswer(request);
    });
}

CMessageCollector::~CMessageCollector() {
    CMessageBoxService::SetHandler(std::move(m_previous));
}

CDorvoPrintDoc::CDorvoPrintDoc() {
    SetPrintCaption(0); // the caption goes on paper only
}

CDorvoPrintDoc::~CDorvoPrintDoc() = default;

BOOL CDorvoPrintDoc::OnOpenDocument(const QString& path) {
    for (CView* view : GetViews())
        view->OnInitialUpdate();
    QString reason;
    bool loaded = false;
    {
        CMessageCollector messages;
        loaded = CreateReport(path);
        reason = messages.Text();
    }
    if (!loaded) {
        if (reason.isEmpty())
            reason = QFileInfo::exists(path) ? QStringLiteral("modello non valido") : QStringLiteral("file inesistente");
        AfxMessageBox(QStringLiteral("Impossibile aprire il documento %1: %2").arg(path, reason), MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetPathName(path, FALSE);
    bool built = false;
    {
        CMessageCollector messages;
        built = Finalize();
        reason = messages.Text();
    }
    m_bSized = true;
    SetPrintCaption(0);
    SetCurPage(0);
    UpdateViews();
    if (!built || GetReport().GetPageCount() < 1) {
        // A template the program prints gets its data source and parameters from the program:
        // opened on its own it has no pages, and says what it lacks.
        const QStringList missing = MissingParams(path);
        if (!missing.isEmpty())
            reason = QStringLiteral("mancano i parametri che il programma gli fornisce quando stampa (%1). "
                                    "Stamparlo dal programma.")
                         .arg(missing.join(QStringLiteral(", ")));
        else if (reason.isEmpty())
            reason = QStringLiteral("nessun dato da stampare.");
        AfxMessageBox(QStringLiteral("Il documento %1 non ha pagine: %2").arg(path, reason),
                      MB_ICONEXCLAMATION);
    }
    return TRUE;
}

QStringList CDorvoPrintDoc::MissingParams(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // "@name" not followed by a dot: a parameter ("@set.column" reads a set, "@_report.x" the
    // report itself).
    static const QRegularExpression reference(QStringLiteral("@([A-Za-z_][A-Za-z0-9_]*)(?![A-Za-z0-9_.])"));
    QStringList missing;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!GetReport().GetParams().contains(name) && !missing.contains(name))
            missing << name;
    }
    return missing;
}

void CDorvoPrintDoc::SetVisible(bool visible) {
    m_bVisible = visible;
    if (m_onVisibleChanged)
        m_onVisibleChanged(this, visible);
}

bool CDorvoPrintDoc::AutoSetParam(const QString& name, const QString& value) {
    SetParam(name, value);
    return true;
}

bool CDorvoPrintDoc::AutoCreateReport(const QString& path) {
    m_strLastError.clear();
    CMessageCollector messages;
    const bool loaded = CreateReport(path);
    if (!loaded) {
        m_strLastError = messages.Text();
        if (m_strLastError.isEmpty())
            m_strLastError = QStringLiteral("Impossibile caricare il modello %1").arg(path);
    }
    return loaded;
}

bool CDorvoPrintDoc::AutoFinalize() {
    m_strLastError.clear();
    m_bSized = false;
    UpdateViews();
    m_bModified = FALSE;
    bool built = false;
    {
        CMessageCollector messages;
        built = GetReport().HasDocument() && Finalize();
        if (!built) {
            m_strLastError = messages.Text();
            if (m_strLastError.isEmpty())
                m_strLastError = GetReport().HasDocument()
                                     ? QStringLiteral("Impossibile preparare il documento.")
                                     : QStringLiteral("Nessun modello caricato.");
        }
    }
    SetPrintCaption(0);
    m_bSized = true;
    m_nCurPage = -1;
    SetCurPage(0);
    UpdateViews();
    return built;
}

bool CDorvoPrintDoc::AutoSetWatermark(const QString& text) {
    SetWatermark(text);
    return true;
}

bool CDorvoPrintDoc::AutoSetReportTitle(const QString& title) {
    SetTitle(title);
    return true;
}

void CDorvoPrintDoc::SetDatasourceFactory(std::function<std::unique_ptr<IDatasource>()> factory) {
    m_bRemote = static_cast<bool>(factory);
    GetReport().SetDatasourceFactory(std::move(factory));
}

int CDorvoPrintDoc::SetCurPage(int page) {
    const int count = GetReport().GetPageCount();
    if (page < 0)
        page = 0;
    if (page >= count)
        page = count - 1;
    m_nCurPage = page;
    if (page >= 0)
        GetReport().GotoPage(page);
    return m_nCurPage;
}

bool CDorvoPrintDoc::ReloadDocument() {
    if (m_bRemote && m_bClientGone) {
        AfxMessageBox(
            QStringLiteral("Impossibile ricaricare il documento: il programma che lo ha creato è stato chiuso."),
            MB_ICONEXCLAMATION);
        return false;
    }
    GetReport().ReloadReport(nullptr);
    SetPrintCaption(0);
    m_bSized = true;
    m_nCurPage = -1;
    SetCurPage(0);
    return true;
}

void CDorvoPrintDoc::UpdateViews() {
    for (CView* view : GetViews())
        view->update();
}
