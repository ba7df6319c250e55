/*
 * Builds the wizard page for a site's type and address and checks it when the user moves on. The
 * list handlers write straight into the widgets, and the members catch up at the next
 * UpdateData(TRUE), which OnWizardNext calls before its tests. Leaving the abbreviation field with
 * the keyboard looks the province up in the database, fills in its name and goes on to the zone
 * list. The zone is kept as text, name and CAP, with no key.
 */
#include "CWzdConfInizPageSedeSocieta.h"
#include "CWzdConfInizPageText.h"
#include "controls/CExtComboBox.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaZonaPostale.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace WzdConfInizLayout;

CWzdConfInizPageSedeSocieta::CWzdConfInizPageSedeSocieta(CDatabase* database) : CDorvoWizardPage(database) {
    QVBoxLayout* layout = Begin(this, QStringLiteral("corvaBiz: Inserimento dati sede società"));
    AddText(
        layout, this,
        QStringLiteral("Inserire ora la sede legale della società; le altre sedi si potranno aggiungere in "
                       "seguito."));
    auto control = [this](auto* widget, int id) {
        CDialogItem::SetID(widget, id);
        return widget;
    };
    m_comboTipoSede = control(new CExtComboBox(this), IDC_TIPO_SEDE);
    // The order of the ids decides which widget gets which number; see NewAddressControls.
    const AddressControls address =
        NewAddressControls(this, {IDC_SIGLA_PROVINCIA, IDC_NOME_PROVINCIA, IDC_LISTA_PROVINCIA,
                                  IDC_ZONA_POSTALE, IDC_CAP, IDC_LISTA_ZONA_POSTALE});
    m_editSigla = address.sigla;
    m_editNomeProvincia = address.nomeProvincia;
    m_btnProvincia = address.btnProvincia;
    m_editZona = address.zona;
    m_editCap = address.cap;
    m_btnZona = address.btnZona;
    m_editVia = control(new QLineEdit(this), IDC_VIA);
    m_editVia->setMaxLength(255);

    auto* form = new QFormLayout;
    form->addRow(Label(QStringLiteral("Tipo di sede"), Need::Required), m_comboTipoSede);
    // The three callbacks are, in order, the province button, the zone button and the check of the
    // abbreviation. All have the same type, so a swap would compile.
    AddAddressRows(
        this, form, Label(QStringLiteral("Provincia"), Need::Required),
        Label(QStringLiteral("Zona postale / Comune"), Need::Required), address,
        [this] { OnWcfginizListaProvinciaSedeSocieta(); },
        [this] { OnWcfginizListaZonaPostaleSedeSocieta(); },
        [this] { OnKillfocusWcfginizSiglaProvinciaSedeSocieta(); });
    form->addRow(Label(QStringLiteral("Via e numero civico"), Need::Required), m_editVia);
    layout->addLayout(form);
    layout->addStretch();
    MarkNeeds(this, form, layout, false);
}

// Loads the site types and preselects one when there are any, so an untouched combo normally
// passes the first test in OnWizardNext.
BOOL CWzdConfInizPageSedeSocieta::OnCreatePage() {
    CaricaNomi(this, GetDatabase(), m_comboTipoSede, "TIPO_SEDE");
    return TRUE;
}

void CWzdConfInizPageSedeSocieta::DoDataExchange(CDataExchange* pDX) {
    CDorvoWizardPage::DoDataExchange(pDX);
    // Reading only: writing the members back to the page doesn't move the combo. With no selection
    // the id becomes -1 and the name empty.
    if (pDX->m_bSaveAndValidate)
        LeggiScelta(m_comboTipoSede, m_lIdTipoSede, m_strTipoSede);
    DDX_Text(pDX, m_editSigla, m_strSiglaProvincia);
    DDX_Text(pDX, m_editNomeProvincia, m_strNomeProvincia);
    DDX_Text(pDX, m_editZona, m_strZonaPostale);
    DDX_Text(pDX, m_editCap, m_strCap);
    DDX_Text(pDX, m_editVia, m_strVia);
}

// Checks run from the top of the page down, and the first failure ends them with a message and -1.
// The base class is asked only once every field has passed.
LRESULT CWzdConfInizPageSedeSocieta::OnWizardNext() {
    if (!UpdateData(TRUE))
        return -1;
    if (m_lIdTipoSede < 0)
        return Refuse(this, QStringLiteral("Selezionare il tipo di sede"), m_comboTipoSede);
    if (m_strNomeProvincia.isEmpty())
        return Refuse(this, QStringLiteral("Selezionare la provincia in cui è localizzata la sede"),
                      m_editSigla);
    // The zone field takes no focus, so a refusal sends the user to the button that fills it.
    if (m_strZonaPostale.isEmpty())
        return Refuse(this,
                      QStringLiteral("Selezionare la zona postale / comune in cui è localizzata la sede"),
                      m_btnZona);
    if (m_strVia.trimmed().isEmpty())
        return Refuse(this, QStringLiteral("Selezionare la via in cui è localizzata la sede"), m_editVia);
    return CDorvoWizardPage::OnWizardNext();
}

void CWzdConfInizPageSedeSocieta::OnWcfginizListaProvinciaSedeSocieta() {
    CDlgListaProvincia list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    m_editSigla->setText(list.GetSiglaProvincia());
    m_editNomeProvincia->setText(list.GetNomeProvincia());
    // A zone belongs to a province, so a new choice of province drops the zone and its CAP.
    // OnWizardNext then refuses the page until a zone is picked again.
    m_editZona->clear();
    m_editCap->clear();
    m_editSigla->setFocus();
}

void CWzdConfInizPageSedeSocieta::OnWcfginizListaZonaPostaleSedeSocieta() {
    // The test is on the name rather than the abbreviation: the name gets filled by a lookup or a
    // list, so it shows that a province was really found.
    const QString nome = m_editNomeProvincia->text();
    const QString sigla = m_editSigla->text();
    if (nome.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima la provincia"), MB_ICONEXCLAMATION);
        m_editSigla->setFocus();
        return;
    }
    CDlgListaZonaPostale list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetProvinciaSigla(sigla);
    list.SetProvinciaNome(nome);
    if (list.DoModal() != IDOK)
        return;
    // Only zone and CAP are taken from the list; the province fields stay as they were when it
    // opened.
    m_editZona->setText(list.GetZonaPostaleNome());
    m_editCap->setText(list.GetZonaPostaleCap());
}

// Turns a typed abbreviation into a province. One character gets the message about the length; two
// are searched in the database, and a match leads directly to the zone list.
void CWzdConfInizPageSedeSocieta::OnKillfocusWcfginizSiglaProvinciaSedeSocieta() {
    const QString sigla = m_editSigla->text();
    if (sigla.size() < 2) {
        AfxMessageBox(
            QStringLiteral("La sigla deve essere costituita da 2 caratteri.\nInserire correttamente la "
                           "sigla della provincia"),
            MB_ICONEXCLAMATION);
        return;
    }
    QString nome;
    try {
        // An abbreviation with no row gives false, while a database error arrives as an exception;
        // each has its own message, and neither opens the zone list.
        if (!NomeProvincia(GetDatabase(), sigla, nome)) {
            AfxMessageBox(QStringLiteral("Provincia inesistente"), MB_ICONEXCLAMATION);
            return;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    // The name has to be set before the next call, because that handler turns back when the name
    // field is empty.
    m_editNomeProvincia->setText(nome);
    OnWcfginizListaZonaPostaleSedeSocieta();
}
