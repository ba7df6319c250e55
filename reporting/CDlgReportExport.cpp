#include "reporting/CDlgReportExport.h"

#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgReportExport, CDorvoDialog)

CDlgReportExport::CDlgReportExport(QWidget* parent)
    : CDorvoDialog(IDD, parent), m_comboFormat(new QComboBox(this)), m_editFile(new QLineEdit(this)),
      m_buttonBrowse(new QPushButton(QStringLiteral("..."), this)) {
    setWindowTitle(QStringLiteral("Esportazione report"));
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
    connect(m_comboFormat, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this](int) { OnSelchangeRepexpFormat(); }));
}

CDlgReportExport::~CDlgReportExport() = default;

void CDlgReportExport::SetFileName(const QString& name) {
    QString clean = name;
    for (QChar& c : clean) {
        const char16_t u = c.unicode();
        const bool letterOrDigit = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!letterOrDigit)
            c = QLatin1Char('_');
    }
    const char* const extensions[] = {".html", ".csv", ".pdf"};
    const QString extension = m_nExportMethod >= 0 && m_nExportMethod <= 2
                                  ? QString::fromLatin1(extensions[m_nExportMethod])
                                  : QString();
    m_strFileName = QDir::currentPath() + QLatin1Char('/') + clean + extension;
}

void CDlgReportExport::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, m_comboFormat, m_nExportMethod);
    DDX_Text(pDX, m_editFile, m_strFileName);
}

bool CDlgReportExport::OnEventOK() {
    if (m_nExportMethod < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il tipo di esportazione"), MB_ICONEXCLAMATION);
        m_comboFormat->setFocus();
        return false;
    }
    if (m_strFileName.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare il file per l'esportazione"), MB_ICONEXCLAMATION);
        m_editFile->setFocus();
        return false;
    }
    return true;
}

QString CDlgReportExport::AskFileName(const QString& filter, const QString& suffix) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!m_strFileName.isEmpty())
        dialog.selectFile(m_strFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void CDlgReportExport::OnRepexpFileBrowse() {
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
    const int method = std::min(m_nExportMethod, 2);
    const QString chosen =
        AskFileName(QString::fromLatin1(filters[method][0]), QString::fromLatin1(filters[method][1]));
    if (chosen.isEmpty())
        return;
    m_strFileName = chosen;
    UpdateData(FALSE);
}

void CDlgReportExport::OnSelchangeRepexpFormat() {
    UpdateData(TRUE);
    m_strFileName.clear();
    UpdateData(FALSE);
}
