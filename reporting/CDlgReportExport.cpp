/*
 * Asks for an export format and a target file, and accepts the answer only when the file looks
 * writable and the user agrees to replace an existing one. The format is the combo box index, and
 * the same number picks the extension and the browse filter. Both fields are mirrored in members
 * through UpdateData, so handlers fetch the fields before they change a member and write it back.
 * On OK the typed path is made absolute, checked and shown again. No file is created or opened
 * here.
 */
#include "reporting/CDlgReportExport.h"

#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgReportExport, CDorvoDialog)

namespace {

// Indexed by export method: 0 HTML, 1 CSV, 2 PDF. Any other number, such as -1 for no choice,
// gives an empty text, so nothing is appended to the name.
QString extensionOf(int method) {
    static const char* const extensions[] = {".html", ".csv", ".pdf"};
    return method >= 0 && method <= 2 ? QString::fromLatin1(extensions[method]) : QString();
}

} // namespace

CDlgReportExport::CDlgReportExport(QWidget* parent)
    : CDorvoDialog(IDD, parent), m_comboFormat(new QComboBox(this)), m_editFile(new QLineEdit(this)),
      m_buttonBrowse(new QPushButton(QStringLiteral("..."), this)) {
    setWindowTitle(QStringLiteral("Esportazione report"));
    // Wide enough for a whole path of some depth.
    m_editFile->setMinimumWidth(m_editFile->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    // The order of the items defines the method numbers, so it must match extensionOf and the
    // filters in OnRepexpFileBrowse.
    m_comboFormat->addItems({QStringLiteral("HTML (HyperText Markup Language)"),
                             QStringLiteral("CSV (Comma Separated Value)"), QStringLiteral("PDF (PDF File)")});
    CDialogItem::SetID(m_comboFormat, IDC_REPEXP_FORMAT);
    CDialogItem::SetID(m_editFile, IDC_REPEXP_FILE);
    CDialogItem::SetID(m_buttonBrowse, IDC_REPEXP_FILE_BROWSE);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Esporta in formato"), this), 0, 0);
    layout->addWidget(m_comboFormat, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Percorso file"), this), 1, 0);
    layout->addWidget(m_editFile, 1, 1);
    layout->addWidget(m_buttonBrowse, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 3);

    connect(m_buttonBrowse, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this](bool) { OnRepexpFileBrowse(); }));
    // activated comes only from a choice by the user, so setting the index from code does not
    // clear the path. It also comes when the same format is picked again, which does clear it.
    connect(m_comboFormat, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this](int) { OnSelchangeRepexpFormat(); }));
}

CDlgReportExport::~CDlgReportExport() = default;

// The format must be set first, as it decides the extension: with method 2, "Vendite 2/3" becomes
// "Vendite_2_3.pdf". Only ASCII letters and digits survive, so accented letters turn into
// underscores too. The folder is remembered as the base for relative paths typed later.
void CDlgReportExport::SetFileName(const QString& name) {
    QString clean = name;
    for (QChar& c : clean) {
        const char16_t u = c.unicode();
        const bool letterOrDigit = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!letterOrDigit)
            c = QLatin1Char('_');
    }
    m_strFolder = QDir::currentPath();
    m_strFileName = m_strFolder + QLatin1Char('/') + clean + extensionOf(m_nExportMethod);
}

QString CDlgReportExport::ResolveFileName(const QString& typed, int method) const {
    QString path = typed.trimmed();
    if (path.isEmpty())
        return QString();
    // A lone "~" gets a trailing slash and so counts as a folder. A form such as "~name" is not
    // expanded and is treated as a relative path.
    if (path == QLatin1String("~"))
        path = QDir::homePath() + QLatin1Char('/');
    else if (path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        path = (m_strFolder.isEmpty() ? QDir::currentPath() : m_strFolder) + QLatin1Char('/') + path;
    // This has to be noted before cleanPath, which strips the trailing slash.
    const bool folderNamed = path.endsWith(QLatin1Char('/'));
    path = QDir::cleanPath(path);
    if (folderNamed || QFileInfo(path).isDir())
        return path + QLatin1Char('/'); // a folder, which the check refuses
    // Only a name without a suffix gets one: with method 1 "dati" becomes "dati.csv", while
    // "dati.v2" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += extensionOf(method);
    return path;
}

// Returns the message to show, or an empty text when nothing stands in the way. A trailing slash
// is the mark ResolveFileName leaves on a folder.
QString CDlgReportExport::CheckWritable(const QString& path) {
    if (path.endsWith(QLatin1Char('/')))
        return QStringLiteral("\"%1\" è una cartella: indicare anche il nome del file.").arg(QDir::cleanPath(path));
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("La cartella \"%1\" non esiste.").arg(folder.absoluteFilePath());
    if (!folder.isDir())
        return QStringLiteral("\"%1\" non è una cartella.").arg(folder.absoluteFilePath());
    // A new file needs only a writable folder; an existing one must be writable itself as well.
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QStringLiteral("Impossibile scrivere il file \"%1\": permessi insufficienti.").arg(path);
    return QString();
}

void CDlgReportExport::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, m_comboFormat, m_nExportMethod);
    DDX_Text(pDX, m_editFile, m_strFileName);
}

bool CDlgReportExport::OnEventPostLoad() {
    // The format comes chosen; the path is what the user changes.
    m_editFile->setFocus();
    m_editFile->selectAll();
    return false;
}

// Reads the members without fetching the fields, so they must have been transferred before this is
// called. True accepts the dialog's values; each refusal returns false with the focus on the field
// to correct.
bool CDlgReportExport::OnEventOK() {
    if (m_nExportMethod < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il tipo di esportazione"), MB_ICONEXCLAMATION);
        m_comboFormat->setFocus();
        return false;
    }
    const QString path = ResolveFileName(m_strFileName, m_nExportMethod);
    if (path.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare il file per l'esportazione"), MB_ICONEXCLAMATION);
        m_editFile->setFocus();
        return false;
    }
    // The field shows the file that will be written, and keeps it when the file is refused.
    m_strFileName = path.endsWith(QLatin1Char('/')) ? QDir::cleanPath(path) : path;
    UpdateData(FALSE);
    auto refuse = [this] {
        activateWindow(); // the keys come back from the message
        m_editFile->setFocus();
        m_editFile->selectAll();
        return false;
    };
    // Checked before the question about replacing, so the user is not asked about a file that
    // cannot be written anyway.
    const QString problem = CheckWritable(path);
    if (!problem.isEmpty()) {
        AfxMessageBox(problem, MB_ICONEXCLAMATION);
        return refuse();
    }
    // "No" is the default button, so pressing Enter keeps the existing file. Any answer but yes
    // counts as a refusal.
    if (QFileInfo::exists(path) &&
        AfxMessageBox(QStringLiteral("Il file \"%1\" esiste già.\nSostituirlo?").arg(path),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return refuse();
    return true;
}

QString CDlgReportExport::AskFileName(const QString& filter, const QString& suffix) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog opens on the file already entered. A cancelled dialog gives an empty text, which
    // the caller takes as no change.
    if (!m_strFileName.isEmpty())
        dialog.selectFile(m_strFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void CDlgReportExport::OnRepexpFileBrowse() {
    // Fetches the format just chosen and the path as typed, so the file dialog starts from what
    // the fields show.
    UpdateData(TRUE);
    if (m_nExportMethod < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima il tipo di esportazione"), MB_ICONEXCLAMATION);
        m_comboFormat->setFocus();
        return;
    }
    static const char* const filters[][2] = {
        {"File HTML (*.html *.htm);;Tutti i file (*)", "html"},
        {"File CSV (*.csv *.txt);;Tutti i file (*)", "csv"},
        {"File PDF (*.pdf);;Tutti i file (*)", "pdf"},
    };
    // Caps the index to the last filter; negative values have already returned above.
    const int method = std::min(m_nExportMethod, 2);
    const QString chosen =
        AskFileName(QString::fromLatin1(filters[method][0]), QString::fromLatin1(filters[method][1]));
    if (chosen.isEmpty())
        return;
    m_strFileName = chosen;
    UpdateData(FALSE);
}

void CDlgReportExport::OnSelchangeRepexpFormat() {
    // The new index has to be fetched first, because the later UpdateData(FALSE) writes both
    // members back and would restore the old format. The path is emptied since a name like "a.pdf"
    // would keep its suffix under another format: ResolveFileName adds one only when it is
    // missing.
    UpdateData(TRUE);
    m_strFileName.clear();
    UpdateData(FALSE);
}
