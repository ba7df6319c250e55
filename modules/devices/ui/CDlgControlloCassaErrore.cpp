/*
 * Shows one failed printer operation: its name, the error text and the details. The caller sets
 * the texts and file names before the dialog opens; OnEventLoad then appends each named file to
 * its text through ReadFile and fills the read-only boxes. Text set beforehand therefore stays in
 * front of what the file adds.
 */
#include "devices/ui/CDlgControlloCassaErrore.h"
#include "framework/application/CIconTable.h"
#include "platform/MessageBox.h"
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

IMPLEMENT_DYNAMIC(CDlgControlloCassaErrore, CDorvoDialog)

CDlgControlloCassaErrore::CDlgControlloCassaErrore(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_editOperazione(new QLineEdit(this)),
      m_editErrore(new QPlainTextEdit(this)), m_editDettagli(new QPlainTextEdit(this)), m_icon(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Errore di comunicazione"));
    CDialogItem::SetID(m_editOperazione, IDC_OPERAZIONE);
    CDialogItem::SetID(m_editErrore, IDC_ERRORE);
    CDialogItem::SetID(m_editDettagli, IDC_DETTAGLI);
    CDialogItem::SetID(m_icon, IDC_ICONA);
    m_editOperazione->setReadOnly(true);
    for (QPlainTextEdit* e : {m_editErrore, m_editDettagli}) {
        e->setReadOnly(true);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    auto* layout = new QGridLayout(this);
    // The icon spans the first two rows; the details row below takes the spare height.
    layout->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_editOperazione, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Errore"), this), 1, 1, Qt::AlignTop);
    layout->addWidget(m_editErrore, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Dettagli"), this), 2, 1, Qt::AlignTop);
    layout->addWidget(m_editDettagli, 2, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 3);
    resize(520, 380);
}

CDlgControlloCassaErrore::~CDlgControlloCassaErrore() = default;

// Appends to `text` and never clears it. Each line loses its trailing CR and LF bytes and gets one
// CR LF, so "abc\n" and a last line "abc" without an end both become "abc\r\n". Decoding line by
// line is sound because a UTF-8 sequence never contains a newline byte. If the file cannot be
// opened, a warning is shown and `text` stays as it was.
void CDlgControlloCassaErrore::ReadFile(const QString& name, QString& text) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ::AfxMessageBox(QStringLiteral("Impossibile leggere il file %1: %2").arg(name, file.errorString()), MB_ICONWARNING);
        return;
    }
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    }
}

bool CDlgControlloCassaErrore::OnEventLoad() {
    QPixmap icon = CIconTable::GetPixmap(IDI_ERRORE, 32, 32);
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32);
    m_icon->setPixmap(icon);
    // The file is added to the member itself, so loading the same object twice would repeat its
    // contents.
    if (!m_strErrFileName.isEmpty())
        ReadFile(m_strErrFileName, m_strErrore);
    if (!m_strLogFileName.isEmpty())
        ReadFile(m_strLogFileName, m_strDettagli);
    m_editOperazione->setText(m_strOperazione);
    m_editErrore->setPlainText(m_strErrore);
    m_editDettagli->setPlainText(m_strDettagli);
    return true;
}
