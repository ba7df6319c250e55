/*
 * Carries an article's photo from its stored file name to a preview and back. OnEventPreLoad joins
 * FILEFOTO to the configured folder and hands the path to the preview, ScegliFoto swaps in another
 * path, and OnEventNew copies the image and writes the name back. The field, the preview and the
 * store step all work from m_strPercorso, a full path, while FILEFOTO receives a bare file name.
 * SetArticolo has to come before loading, because without an article nothing is shown and the
 * store step fails.
 */
#include "warehouse/articles/CChildFotoArticolo.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CFileAdministrator.h"
#include "data/warehouse/CDomainArticolo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildFotoArticolo, CDorvoChildDialog)

CChildFotoArticolo::CChildFotoArticolo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8072, parent, database) {
    m_editPercorso = new QLineEdit(this);
    m_editPercorso->setReadOnly(true);
    CDialogItem::SetID(m_editPercorso, 8486);
    m_btnSeleziona = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnSeleziona, 9748);
    m_btnDeseleziona = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    CDialogItem::SetID(m_btnDeseleziona, 9726);
    m_pPreview = new CDorvoChildFotoPreview(this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("File foto"), this), 0, 0);
    layout->addWidget(m_editPercorso, 0, 1);
    layout->addWidget(m_btnSeleziona, 0, 2);
    layout->addWidget(m_btnDeseleziona, 0, 3);
    layout->addWidget(m_pPreview, 1, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    connect(m_btnSeleziona, &QPushButton::clicked, this, [this] { OnArtSelezFilefoto(); });
    connect(m_btnDeseleziona, &QPushButton::clicked, this, [this] { OnArtDeselezFilefoto(); });
}

CChildFotoArticolo::~CChildFotoArticolo() = default;

int CChildFotoArticolo::GetMostraAnteprima() const {
    return m_pPreview->GetMostraAnteprima();
}

void CChildFotoArticolo::SetMostraAnteprima(int show) {
    m_pPreview->SetMostraAnteprima(show);
}

// Plain concatenation is enough because OnEventPreLoad ends a non-empty folder with a slash:
// "/foto/" and "art_12.jpg" give "/foto/art_12.jpg", while "../x.jpg" gives an empty string
// because of its slash. Whether the file exists is not checked here.
QString CChildFotoArticolo::PercorsoInCartella(const QString& name) const {
    if (name.isEmpty() || m_strCartellaFoto.isEmpty() || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return m_strCartellaFoto + name;
}

void CChildFotoArticolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editPercorso, m_strPercorso);
}

bool CChildFotoArticolo::OnEventPreLoad() {
    // Kept apart from the article so that a failed copy can put the name back, even after the
    // remove button has cleared FILEFOTO.
    m_strFileFotoCaricato = m_pArticolo ? m_pArticolo->Get_FILEFOTO() : QString();
    m_strCartellaFoto.clear();
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Foto Dir"), m_strCartellaFoto);
    // The cut comes before the slash is added, so a folder at the limit ends up 261 characters
    // long.
    m_strCartellaFoto = m_strCartellaFoto.left(260);
    if (!m_strCartellaFoto.isEmpty() && !m_strCartellaFoto.endsWith(QLatin1Char('/')))
        m_strCartellaFoto += QLatin1Char('/');
    m_strPercorso = PercorsoInCartella(m_strFileFotoCaricato);
    // The preview gets its database, operation and path before Create, and a failed Create makes
    // this page's preload fail too.
    m_pPreview->SetDatabase(GetDatabase());
    m_pPreview->SetOperation(GetOperation());
    m_pPreview->SetFotoPath(m_strPercorso);
    if (!m_pPreview->Create(CDorvoChildFotoPreview::IDD, this))
        return false;
    if (GetOperation() == eOperationView) {
        m_btnSeleziona->setEnabled(false);
        m_btnDeseleziona->setEnabled(false);
    }
    return true;
}

// Changes the path and its display but copies nothing: the file is read at the store step, so it
// must still be there by then.
void CChildFotoArticolo::ScegliFoto(const QString& path) {
    m_strPercorso = path;
    m_pPreview->SetFotoPath(m_strPercorso);
    UpdateData(FALSE);
}

void CChildFotoArticolo::OnArtSelezFilefoto() {
    UpdateData(TRUE);
    CDlgSelezionaImmagine dlg(this, QStringLiteral(".jpg;.bmp;.gif;.png"));
    if (dlg.DoModal() == IDOK)
        ScegliFoto(dlg.GetPath());
    UpdateData(FALSE);
}

// FILEFOTO is emptied at once, not at the store step. The image file itself stays in the folder,
// since this code deletes nothing.
void CChildFotoArticolo::OnArtDeselezFilefoto() {
    UpdateData(TRUE);
    m_strPercorso.clear();
    m_pPreview->SetFotoPath(QString());
    if (m_pArticolo)
        m_pArticolo->Ref_FILEFOTO().clear();
    UpdateData(FALSE);
}

// Serves updates as well, through OnEventUpdate. An empty path means an article without a photo
// and counts as success; a missing article returns false with no message.
bool CChildFotoArticolo::OnEventNew() {
    if (!m_pArticolo)
        return false;
    if (m_strPercorso.isEmpty()) {
        m_pArticolo->Ref_FILEFOTO().clear();
        return true;
    }
    const QString cartella = m_strCartellaFoto;
    // The target name is worked out before any copying, so that a file already in the folder can
    // be compared with the source and the archived name can be checked afterwards.
    const QString nome = CFileAdministrator::GetFileName(cartella, QStringLiteral("art"),
                                                         m_pArticolo->Get_ID(), m_strPercorso, false);
    const QFileInfo sorgente(m_strPercorso);
    const QFileInfo destinazione(cartella + nome);
    bool copiata = false;
    if (!cartella.isEmpty() && sorgente.isFile()) {
        // This is the usual case when a card is saved with its photo untouched: source and target
        // are one file, and copying it onto itself is avoided. canonicalFilePath resolves links
        // and relative parts but is empty for a missing file, hence the exists() test first.
        if (destinazione.exists() && destinazione.canonicalFilePath() == sorgente.canonicalFilePath()) {
            copiata = true; // the photo already in its place
        } else if (destinazione.isFile() && destinazione.size() == sorgente.size() &&
                   destinazione.lastModified() >= sorgente.lastModified()) {
            copiata = true; // the same file copied before
        } else {
            QString archiviato;
            // The copy counts only if it was archived under the expected name, because that name
            // is what gets recorded in FILEFOTO.
            copiata = CFileAdministrator::ArchiveFile(cartella, QStringLiteral("art"), m_pArticolo->Get_ID(),
                                                      m_strPercorso, archiviato, true) &&
                      archiviato == nome;
        }
    }
    if (!copiata) {
        m_pArticolo->Ref_FILEFOTO() = m_strFileFotoCaricato;
        AfxMessageBox(
            QStringLiteral(
                "ATTENZIONE!\n\nImpossibile copiare la foto dell'articolo nella cartella delle foto:\n") +
                QDir::toNativeSeparators(cartella.isEmpty() ? QStringLiteral("(cartella non configurata)")
                                                            : cartella) +
                QStringLiteral("\n\nVerificare che la cartella esista e sia scrivibile."),
            MB_ICONEXCLAMATION);
        return false;
    }
    m_pArticolo->Ref_FILEFOTO() = nome;
    return true;
}
