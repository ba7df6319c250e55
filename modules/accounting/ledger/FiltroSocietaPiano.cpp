/*
 * Sets up and follows the pair of filters made of a company combo and a chart selector. CreaRighe
 * lays out the rows, Prepara fills both controls once when the window opens, and CambiaSocieta
 * answers a new choice in the combo. The company always goes to the selector before its charts are
 * read, because the selector lists the charts of one company.
 */
#include "accounting/ledger/FiltroSocietaPiano.h"

#include "accounting/ledger/SocietaDelPiano.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/widgets/CDialog.h"

#include <QFormLayout>
#include <QLabel>

namespace FiltroSocietaPiano {

QFormLayout* CreaRighe(CExtComboBox* comboSocieta, QLabel* placeholderPiano) {
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Società"), comboSocieta);
    filtri->addRow(QStringLiteral("Piano dei conti"), placeholderPiano);
    return filtri;
}

void Prepara(CDialog* owner, CDatabase* database, CBeanComboSocieta& societa,
             CChildComboSelectPianoDeiConti& piano, QLabel* placeholderPiano, bool dalPiano) {
    // The bean gets its combo from the owner's data exchange, so that runs first when no combo is
    // bound yet; the calls below work on it.
    if (!societa.GetComboBox())
        owner->UpdateData(FALSE);
    societa.SetDatabase(database);
    societa.EnableWindow(TRUE);
    societa.Carica();
    // A chart given without its company: the chart's.
    if (dalPiano && societa.GetID() <= 0 && piano.GetID() > 0)
        societa.SetID(SocietaDelPiano(database, piano.GetID()));
    if (societa.GetID() <= 0)
        societa.SetID(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
    societa.Seleziona();
    piano.SetIdSocieta(societa.GetID());
    piano.SetDatabase(database);
    piano.Create(owner);
    CDorvoWindowSupport::AddChildDialogWithPlaceHolder(owner, &piano, placeholderPiano, true);
    if (dalPiano && piano.GetID() <= 0)
        piano.SelectCurrent();
    else
        piano.Select();
}

bool CambiaSocieta(CBeanComboSocieta& societa, CChildComboSelectPianoDeiConti& piano) {
    // Memorizza overwrites the bean's id with the combo's choice, so the old id is kept for the
    // comparison.
    const long before = societa.GetID();
    societa.Memorizza();
    if (societa.GetID() == before)
        return false;
    piano.SetIdSocieta(societa.GetID());
    piano.Load();
    piano.SelectCurrent();
    return true;
}

} // namespace FiltroSocietaPiano
