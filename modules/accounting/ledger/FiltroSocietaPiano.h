#pragma once
// The filters the accounting windows put above their lists: the company combo and, below it,
// the selector of the company's charts of accounts.
class CBeanComboSocieta;
class CChildComboSelectPianoDeiConti;
class CDatabase;
class CDialog;
class CExtComboBox;
class QFormLayout;
class QLabel;

namespace FiltroSocietaPiano {

// The two rows "Società" and "Piano dei conti" (the selector's placeholder).
QFormLayout* CreaRighe(CExtComboBox* comboSocieta, QLabel* placeholderPiano);

// Loads the company combo and puts the chart selector in the placeholder. The company is the
// one given, else (with dalPiano) the company of the chart given, else the user's. With
// dalPiano the selector shows the chart given, or the current one when none was given;
// without it, the chart given as it is.
void Prepara(CDialog* owner, CDatabase* database, CBeanComboSocieta& societa,
             CChildComboSelectPianoDeiConti& piano, QLabel* placeholderPiano, bool dalPiano);

// Takes the company chosen in the combo; when it changed, reloads the selector on its charts
// with the current one chosen and returns true.
bool CambiaSocieta(CBeanComboSocieta& societa, CChildComboSelectPianoDeiConti& piano);

} // namespace FiltroSocietaPiano
