/*
 * Holds what the forms of records kept per company and depot have in common: the four shared
 * fields, the filling of the selectors and the checks before a save. OnEventPreLoad fills only the
 * companies; a derived load must then call SelezionaSocietaDeposito to fill the depots and settle
 * m_lIdDeposito. The ids start from the user's company and site, and an opener can replace them
 * through the setters before the form loads. In the class the two combos must stay declared before
 * m_selectors, which is built from them.
 */
#include "fuel/masters/CFuelSiteFormDialog.h"

#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CFuelSiteFormDialog, CDorvoFormDialog)

CFuelSiteFormDialog::CFuelSiteFormDialog(UINT nIDTemplate, const QString& caption, const SControlIds& ids,
                                         QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(nIDTemplate, parent, database), m_comboSocieta(new QComboBox(this)),
      m_comboDeposito(new QComboBox(this)), m_editCodice(FormFields::NewEdit(this, 6, false)),
      m_editDescrizione(FormFields::NewEdit(this, 60, false)),
      m_selectors(m_comboSocieta, m_comboDeposito, CFuelSiteSelectors::eStreetOrder),
      m_lIdSocieta(CFuelSiteSelectors::UserCompany()), m_lIdDeposito(CFuelSiteSelectors::UserSite()),
      m_nPrecisioneQuantita(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"))),
      m_form(new QFormLayout) {
    setWindowTitle(caption);
    CDialogItem::SetID(m_comboSocieta, ids.company);
    CDialogItem::SetID(m_comboDeposito, ids.depot);
    CDialogItem::SetID(m_editCodice, ids.code);
    CDialogItem::SetID(m_editDescrizione, ids.description);
    // Stays disabled until OnEventPreLoad knows whether the opener locked the depot.
    m_comboSocieta->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    m_form->addRow(QStringLiteral("Società"), m_comboSocieta);
    m_form->addRow(QStringLiteral("Deposito"), m_comboDeposito);
    m_form->addRow(QStringLiteral("Codice"), m_editCodice);
    m_form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(m_form);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
}

// Saving reads the ids from the selectors and refreshing does the reverse, company before depot.
// The limits of 6 and 60 characters repeat those given to the edits in the constructor, so both
// places must change together.
void CFuelSiteFormDialog::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_lIdSocieta = m_selectors.Company();
        m_lIdDeposito = m_selectors.Depot();
    } else {
        m_selectors.SelectCompany(m_lIdSocieta);
        m_selectors.SelectDepot(m_lIdDeposito);
    }
    DDX_Text(pDX, m_editCodice, m_strId);
    DDV_MaxChars(pDX, m_strId, 6);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 60);
}

bool CFuelSiteFormDialog::OnEventPreLoad() {
    // The code is part of the key a modify searches by, so it can't be edited or reached by
    // keyboard then.
    if (GetOperation() == eOperationModify) {
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    // A locked depot also leaves the company disabled, as changing the company would replace the
    // depot.
    if (m_bLockDeposito)
        m_comboDeposito->setEnabled(false);
    else
        m_comboSocieta->setEnabled(true);
    try {
        m_selectors.FillCompanies(GetDatabase());
    } catch (const CDBException& e) {
        ShowError(e);
    }
    return true;
}

void CFuelSiteFormDialog::SelezionaSocietaDeposito() {
    try {
        m_selectors.SelectCompany(m_lIdSocieta);
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    if (!m_selectors.SelectDepot(m_lIdDeposito))
        m_selectors.SelectFirstDepot();
    // Read back because the fallback may have changed it: if depot 7 was asked for and the list
    // lacks it but starts with 3, the member becomes 3 and matches the combo.
    m_lIdDeposito = m_selectors.Depot();
}

// A view has nothing to fill in, so nothing is coloured. The derived form's widget is optional and
// is skipped when null.
bool CFuelSiteFormDialog::OnEventPostLoad() {
    if (GetOperation() == eOperationView)
        return true;
    for (QWidget* w : {static_cast<QWidget*>(m_comboSocieta), static_cast<QWidget*>(m_comboDeposito),
                       m_mandatorySelection})
        if (w)
            CFuelSiteSelectors::PaintMandatory(w);
    return true;
}

void CFuelSiteFormDialog::OnSelchangeSocieta() {
    m_lIdSocieta = m_selectors.Company();
    try {
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // The former depot belonged to the previous company, so the user's own site is tried first and
    // then the first depot listed.
    if (!m_selectors.SelectDepot(CFuelSiteSelectors::UserSite()))
        m_selectors.SelectFirstDepot();
    m_lIdDeposito = m_selectors.Depot();
}

// The caller's list is evaluated in full before the loop starts, so a condition must not rely on
// an earlier one having passed. Only the first failure is told, which makes the list order the
// order the user meets the messages.
bool CFuelSiteFormDialog::Controlla(std::initializer_list<SCheck> checks) {
    for (const SCheck& check : checks) {
        if (!check.failed)
            continue;
        AfxMessageBox(QString::fromUtf8(check.text), MB_ICONEXCLAMATION);
        check.field->setFocus();
        return false;
    }
    return true;
}
