/*
 * Builds the wizard page for a company's data and checks it when the user moves on. One of VAT
 * number and fiscal code is enough, and a number that fails its check is questioned rather than
 * refused, so the user may keep it. The logo is held as a file path, set by a picker and emptied
 * by a second button. Handlers that use the members call UpdateData(TRUE) first, since the widgets
 * hold the current text.
 */
#include "CWzdConfInizPageSocieta.h"
#include "CWzdConfInizPageText.h"
#include "controls/CCodiceFiscale.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The proposed date is the moment the page object is built, not the moment the page is shown.
CWzdConfInizPageSocieta::CWzdConfInizPageSocieta(CDatabase* database)
    : CDorvoWizardPage(database), m_dtInserimento(CClock::Now()) {
    QVBoxLayout* layout =
        WzdConfInizLayout::Begin(this, QStringLiteral("corvaBiz: Inserimento dati società"));
    auto control = [this](auto* widget, int id) {
        CDialogItem::SetID(widget, id);
        return widget;
    };
    m_editNome = control(new QLineEdit(this), IDC_NOME);
    m_editNome->setMaxLength(255);
    m_dateInserimento = control(new QDateTimeEdit(this), IDC_DATA);
    m_dateInserimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_dateInserimento->setCalendarPopup(true);
    m_editRagioneSociale = control(new QLineEdit(this), IDC_RAGIONE_SOCIALE);
    m_editRagioneSociale->setMaxLength(255);
    m_editPartitaIva = control(new QLineEdit(this), IDC_PARTITA_IVA);
    // Length and pattern only limit what can be typed. A number shorter than 11 digits can still
    // be entered and is left to CheckPartitaIVA in OnWizardNext.
    m_editPartitaIva->setMaxLength(11);
    m_editPartitaIva->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editPartitaIva));
    m_editCodiceFiscale = control(new QLineEdit(this), IDC_CODICE_FISCALE);
    // Fiscal codes mix letters and digits, so here the length alone is limited.
    m_editCodiceFiscale->setMaxLength(16);
    m_editFileLogo = control(new QLineEdit(this), IDC_FILE_LOGO);
    m_editFileLogo->setMaxLength(260);
    // Closed to typing, so that the path changes through the two buttons beside it.
    m_editFileLogo->setReadOnly(true);
    // These two buttons need no member: nothing but the connections below uses them, and the page
    // owns them as their parent.
    auto* selez = control(new QPushButton(QStringLiteral("..."), this), IDC_SELEZ_LOGO);
    auto* deselez = control(new QPushButton(QStringLiteral("X"), this), IDC_DESELEZ_LOGO);

    using WzdConfInizLayout::Label;
    using WzdConfInizLayout::Need;
    auto* form = new QFormLayout;
    form->addRow(Label(QStringLiteral("Nome della società (identificativo breve)"), Need::Required), m_editNome);
    form->addRow(Label(QStringLiteral("Data di inserimento (inizio dell'attività del programma)"), Need::Required),
                 m_dateInserimento);
    form->addRow(Label(QStringLiteral("Ragione sociale (usata in ogni documento ufficiale)"), Need::Required),
                 m_editRagioneSociale);
    form->addRow(Label(QStringLiteral("Partita IVA"), Need::EitherOr), m_editPartitaIva);
    form->addRow(Label(QStringLiteral("Codice fiscale"), Need::EitherOr), m_editCodiceFiscale);
    // The logo's path gets the whole width of the page under its label, so that it can be read.
    form->addRow(new QLabel(QStringLiteral("Logo (per le stampe dei documenti che lo mostrano)"), this));
    auto* logo = new QHBoxLayout;
    logo->addWidget(m_editFileLogo, 1);
    logo->addWidget(selez);
    logo->addWidget(deselez);
    form->addRow(logo);
    m_editFileLogo->setMinimumWidth(420);
    layout->addLayout(form);
    layout->addStretch();
    // True adds the explanation of the ° mark, which this page uses for VAT number and fiscal
    // code. The call comes after the rows because it looks through them.
    WzdConfInizLayout::MarkNeeds(this, form, layout, true);
    connect(selez, &QPushButton::clicked, this, [this] { OnWcfginizSocietaSelezFilelogo(); });
    connect(deselez, &QPushButton::clicked, this, [this] { OnWcfginizSocietaDeselezFilelogo(); });
}

// Every value goes both ways, so UpdateData(FALSE) rewrites all the widgets from the members.
void CWzdConfInizPageSocieta::DoDataExchange(CDataExchange* pDX) {
    CDorvoWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_DateTimeCtrl(pDX, m_dateInserimento, m_dtInserimento);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    DDX_Text(pDX, m_editFileLogo, m_strFileLogo);
}

LRESULT CWzdConfInizPageSocieta::OnWizardNext() {
    if (!UpdateData(TRUE))
        return -1;
    if (m_strNome.trimmed().isEmpty())
        return WzdConfInizLayout::Refuse(this, QStringLiteral("Inserire il nome della società"), m_editNome);
    if (m_strRagioneSociale.trimmed().isEmpty())
        return WzdConfInizLayout::Refuse(this, QStringLiteral("Inserire la ragione sociale della società"),
                                         m_editRagioneSociale);
    // Either one suffices. When both are given, both go through the checks below.
    if (m_strPartitaIva.isEmpty() && m_strCodiceFiscale.isEmpty())
        return WzdConfInizLayout::Refuse(
            this, QStringLiteral("Inserire la partita iva o il codice fiscale della società"),
            m_editPartitaIva);
    // The conditions stop early: an empty number is skipped, a valid one raises no question, and
    // only a failing one brings up the message box. Any answer but Yes puts the focus back on the
    // field and keeps the page.
    if (!m_strPartitaIva.isEmpty() && !CCodiceFiscale::CheckPartitaIVA(m_strPartitaIva) &&
        AfxMessageBox(CCodiceFiscale::DomandaPartitaIVA(m_strPartitaIva), MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
        m_editPartitaIva->setFocus();
        return -1;
    }
    // Works as above for the fiscal code; it is reached only when the VAT number was empty, valid
    // or confirmed.
    if (!m_strCodiceFiscale.isEmpty() && !CCodiceFiscale::CheckCodiceFiscale(m_strCodiceFiscale) &&
        AfxMessageBox(CCodiceFiscale::DomandaCodiceFiscale(m_strCodiceFiscale), MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
        m_editCodiceFiscale->setFocus();
        return -1;
    }
    return CDorvoWizardPage::OnWizardNext();
}

void CWzdConfInizPageSocieta::OnWcfginizSocietaSelezFilelogo() {
    // Brings the typed text into the members before the picker opens, because UpdateData(FALSE)
    // after it rewrites every field from them.
    if (!UpdateData(TRUE))
        return;
    CDlgSelezionaImmagine picker(this, QStringLiteral(".jpg;.bmp;.gif;.png"));
    if (picker.DoModal() != IDOK)
        return;
    m_strFileLogo = picker.GetPath();
    UpdateData(FALSE);
    // A long path doesn't fit the field: the tooltip shows it whole, and the cursor at 0 brings
    // its beginning into view.
    m_editFileLogo->setToolTip(m_strFileLogo);
    m_editFileLogo->setCursorPosition(0);
}

void CWzdConfInizPageSocieta::OnWcfginizSocietaDeselezFilelogo() {
    // Member and widget are emptied together, so a later UpdateData in either direction can't
    // bring the old path back.
    m_strFileLogo.clear();
    m_editFileLogo->clear();
}
