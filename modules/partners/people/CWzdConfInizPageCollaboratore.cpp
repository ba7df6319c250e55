/*
 * Builds the wizard page that collects a collaborator's data and checks it when the user moves on.
 * UpdateData moves values between the widgets and the public members through DoDataExchange, and
 * OnWizardNext reads them in before it tests them. The zone list can be opened from its own button
 * or by leaving the abbreviation field with the keyboard, and both ways end in ScegliZonaPostale.
 * The key of the chosen zone has no widget: it lives in m_lIdZonaPostale alone, beside the texts
 * that the user sees.
 */
#include "CWzdConfInizPageCollaboratore.h"
#include "CWzdConfInizPageText.h"
#include "controls/CExtComboBox.h"
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaZonaPostale.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace WzdConfInizLayout;

CWzdConfInizPageCollaboratore::CWzdConfInizPageCollaboratore(CDatabase* database)
    : CDorvoWizardPage(database) {
    QVBoxLayout* layout = Begin(this, QStringLiteral("corvaBiz: Inserimento dati collaboratore"));
    auto control = [this](auto* widget, int id) {
        CDialogItem::SetID(widget, id);
        return widget;
    };
    m_editCodice = control(new QLineEdit(this), IDC_CODICE);
    // Codes beyond nine digits would not fit the key.
    m_editCodice->setMaxLength(9);
    // The pattern also matches an empty text, so the field can stay blank while anything but
    // digits is rejected as it is typed.
    m_editCodice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodice));
    // The palette is copied, changed and set back, because palette() gives a const reference that
    // can't be edited in place.
    QPalette optional = m_editCodice->palette();
    optional.setColor(QPalette::Base, QColor::fromRgba(CDorvoMandatoryFields::OptionalTint));
    m_editCodice->setPalette(optional);
    m_editCodice->setAutoFillBackground(true);
    m_comboTitolo = control(new CExtComboBox(this), IDC_TITOLO);
    m_radioM = control(new QRadioButton(QStringLiteral("M"), this), IDC_SESSO_M);
    m_radioF = control(new QRadioButton(QStringLiteral("F"), this), IDC_SESSO_F);
    // A QButtonGroup is exclusive by default: checking F unchecks M, so the pair stands for a
    // single value.
    auto* sexes = new QButtonGroup(this);
    sexes->addButton(m_radioM);
    sexes->addButton(m_radioF);
    m_editCognome = control(new QLineEdit(this), IDC_COGNOME);
    m_editCognome->setMaxLength(255);
    m_editNome = control(new QLineEdit(this), IDC_NOME);
    m_editNome->setMaxLength(255);
    // The ids go by position: abbreviation, province name, province button, zone, CAP, zone
    // button. Two swapped ids would number the wrong widgets without any error.
    const AddressControls address =
        NewAddressControls(this, {IDC_SIGLA_PROVINCIA, IDC_NOME_PROVINCIA, IDC_LISTA_PROVINCIA,
                                  IDC_ZONA_POSTALE, IDC_CAP, IDC_LISTA_ZONA_POSTALE});
    // The struct ends with the constructor, so its pointers are copied to members for the handlers
    // and the data exchange. The widgets themselves belong to the page, their parent.
    m_editSigla = address.sigla;
    m_editNomeProvincia = address.nomeProvincia;
    m_btnProvincia = address.btnProvincia;
    m_editZona = address.zona;
    m_editCap = address.cap;
    m_btnZona = address.btnZona;
    m_editIndirizzo = control(new QLineEdit(this), IDC_INDIRIZZO);
    m_editIndirizzo->setMaxLength(255);

    auto* form = new QFormLayout;
    auto* codice = new QHBoxLayout;
    codice->addWidget(m_editCodice);
    codice->addWidget(
        new QLabel(QStringLiteral("(solo per l'installazione di un agente di vendita remoto)"), this), 1);
    form->addRow(QStringLiteral("Codice"), codice);
    form->addRow(Label(QStringLiteral("Titolo"), Need::Required), m_comboTitolo);
    auto* sesso = new QHBoxLayout;
    sesso->addWidget(m_radioM);
    sesso->addWidget(m_radioF);
    sesso->addStretch();
    form->addRow(Label(QStringLiteral("Sesso"), Need::Required), sesso);
    form->addRow(Label(QStringLiteral("Cognome"), Need::Required), m_editCognome);
    form->addRow(Label(QStringLiteral("Nome"), Need::Required), m_editNome);
    AddAddressRows(
        this, form, Label(QStringLiteral("Provincia di residenza"), Need::Required),
        Label(QStringLiteral("Zona postale / comune di residenza"), Need::Required), address,
        [this] { OnWcfginizListaProvinciaCollaboratore(); },
        [this] { OnWcfginizListaZonaPostaleCollaboratore(); },
        [this] { OnKillfocusWcfginizSiglaProvinciaCollaboratore(); });
    form->addRow(Label(QStringLiteral("Indirizzo"), Need::Required), m_editIndirizzo);
    layout->addLayout(form);
    layout->addStretch();
    // Has to follow the last addRow, since it walks the rows already in the form. False leaves the
    // either-or mark out of the legend.
    MarkNeeds(this, form, layout, false);
}

// Loads the titles. CaricaNomi reports a database error by itself, so the page is created even
// with an empty list; the title id then reads as -1 and OnWizardNext refuses it.
BOOL CWzdConfInizPageCollaboratore::OnCreatePage() {
    CaricaNomi(this, GetDatabase(), m_comboTitolo, "TITOLO");
    return TRUE;
}

// Runs in both directions, but the title is only read: UpdateData(FALSE) leaves the combo's
// selection as it is.
void CWzdConfInizPageCollaboratore::DoDataExchange(CDataExchange* pDX) {
    CDorvoWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    if (pDX->m_bSaveAndValidate) {
        // LeggiScelta also yields the title's name, which is dropped here; the page keeps just the
        // id.
        QString titolo;
        LeggiScelta(m_comboTitolo, m_lIdTitolo, titolo);
    }
    // The position in the list is the value, M 0 and F 1, so the order has to match the one noted
    // at m_nSesso.
    DDX_Radio(pDX, {m_radioM, m_radioF}, m_nSesso);
    DDX_Text(pDX, m_editCognome, m_strCognome);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editSigla, m_strSiglaProvincia);
    DDX_Text(pDX, m_editNomeProvincia, m_strNomeProvincia);
    DDX_Text(pDX, m_editZona, m_strZonaPostale);
    DDX_Text(pDX, m_editCap, m_strCap);
    DDX_Text(pDX, m_editIndirizzo, m_strIndirizzo);
}

// Tests the fields one at a time and stops at the first that fails, so the user gets one message
// with the focus on the field to fill. A result of -1 keeps the wizard on this page.
LRESULT CWzdConfInizPageCollaboratore::OnWizardNext() {
    if (!UpdateData(TRUE))
        return -1;
    if (m_lIdTitolo < 0)
        return Refuse(this, QStringLiteral("Selezionare il titolo del collaboratore"), m_comboTitolo);
    // Trimming serves the test alone: three blanks are refused, while " Rossi" passes and keeps
    // its leading blank in the member.
    if (m_strCognome.trimmed().isEmpty())
        return Refuse(this, QStringLiteral("Inserire il cognome del collaboratore"), m_editCognome);
    if (m_strNome.trimmed().isEmpty())
        return Refuse(this, QStringLiteral("Inserire il nome del collaboratore"), m_editNome);
    // The user can't type the name, which comes from one of the two lists. An abbreviation typed
    // without a choice from a list is therefore not enough, and the focus goes to the abbreviation
    // because the name field accepts none.
    if (m_strNomeProvincia.isEmpty())
        return Refuse(this, QStringLiteral("Inserire provincia di residenza del collaboratore"), m_editSigla);
    if (m_nSesso < 0)
        return Refuse(this, QStringLiteral("Inserire il sesso del collaboratore"), m_radioM);
    // Text and key are both required; the key stays -1 until a zone is picked from the list.
    if (m_strZonaPostale.isEmpty() || m_lIdZonaPostale < 0)
        return Refuse(this, QStringLiteral("Inserire la zona postale del collaboratore"), m_btnZona);
    if (m_strIndirizzo.trimmed().isEmpty())
        return Refuse(this, QStringLiteral("Inserire l'indirzzo di residenza del collaboratore"),
                      m_editIndirizzo);
    // The page accepts at once: it binds no recordset.
    return 0;
}

void CWzdConfInizPageCollaboratore::OnWcfginizListaProvinciaCollaboratore() {
    CDlgListaProvincia list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    // Saves what has been typed in the other fields first. Without this call, UpdateData(FALSE)
    // below would write the older member values over it.
    UpdateData(TRUE);
    m_strSiglaProvincia = list.GetSiglaProvincia();
    m_strNomeProvincia = list.GetNomeProvincia();
    UpdateData(FALSE);
}

void CWzdConfInizPageCollaboratore::ScegliZonaPostale() {
    CDlgListaZonaPostale list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    // Taken from the widget, as the member is only as recent as the last UpdateData(TRUE).
    list.SetProvinciaSigla(m_editSigla->text());
    // Reopens the list on the zone chosen before; the initial -1 means there is none to show.
    if (m_lIdZonaPostale > 0)
        list.SetCurrentItemData(DWORD(m_lIdZonaPostale));
    if (list.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    m_lIdZonaPostale = list.GetId();
    // The province comes back with the zone and replaces the typed one. This is also how its name
    // gets filled when the user entered just the abbreviation.
    m_strSiglaProvincia = list.GetProvinciaSigla();
    m_strNomeProvincia = list.GetProvinciaNome();
    m_strCap = list.GetZonaPostaleCap();
    m_strZonaPostale = list.GetZonaPostaleNome();
    UpdateData(FALSE);
}

void CWzdConfInizPageCollaboratore::OnWcfginizListaZonaPostaleCollaboratore() {
    if (m_editSigla->text().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima la provincia."), MB_ICONEXCLAMATION);
        m_editSigla->setFocus();
        return;
    }
    ScegliZonaPostale();
}

// Reached through the focus check set up in AddAddressRows. With "R" the length is 1 and the
// message appears; with "RM" the zone list opens, and the province name arrives with the choice
// made there.
void CWzdConfInizPageCollaboratore::OnKillfocusWcfginizSiglaProvinciaCollaboratore() {
    if (m_editSigla->text().size() < 2) {
        AfxMessageBox(
            QStringLiteral("La sigla deve essere costituita da 2 caratteri.\nInserire correttamente la "
                           "sigla della provincia"),
            MB_ICONEXCLAMATION);
        return;
    }
    ScegliZonaPostale();
}
