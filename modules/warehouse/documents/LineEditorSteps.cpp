/*
 * Holds the small operations that line editors share, from picking an article to handing lines
 * over. EditorDiUnaRiga ties several of them together: lines come in through SetRighe, which loads
 * the first one by calling back the editor's own FromDomainToDialog, and go out through GetRighe,
 * which has FromDialogToDomain fill a new warehouse line. The other functions keep no state and
 * work on the widgets, beans and values the caller passes.
 */
#include "warehouse/documents/LineEditorSteps.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "framework/autowindows/CBeanCombo.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace line_editor_steps {

bool ScegliArticolo(QWidget* parent, CDatabase* database, int idModulo, QString& codice) {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(parent, database, idModulo);
    if (!lista) {
        ::AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return false;
    }
    lista->SetOperation(eOperationSelect);
    lista->SetLoadOnInitDialog(true);
    // `codice` is written only after OK, so a cancelled choice leaves the caller's code as it was.
    const bool scelto = lista->DoModal() == IDOK;
    if (scelto)
        codice = lista->GetID();
    // The list is given back on OK and on cancel alike, and only after GetID, since the code is
    // read from it.
    CProcessMagazzino::ReleaseListaArticoli(lista);
    return scelto;
}

const CDomainVoceDocumento* PrimaRiga(const CDomainDettaglioDocumento* righe) {
    if (!righe || righe->GetSize() == 0)
        return nullptr;
    return righe->GetAt(0);
}

void AggiungiRiga(CDatabase* database, CDomainDettaglioDocumento& righe,
                  const std::function<void(CDomainVoceDocumento&)>& riempi) {
    CDomainVoceDocumentoMagazzino voce(database);
    // The line is filled before it is added, so the set receives it complete.
    riempi(voce);
    righe.Add(&voce, false);
}

Decimal ConIva(const Decimal& prezzo, const Decimal& aliquota) {
    // At a rate of 22 a price of 100 becomes 100 * 1.22 = 122; no rounding to a price precision is
    // done here.
    return prezzo * (Decimal(1) + aliquota / Decimal(100));
}

Decimal SenzaIva(const Decimal& prezzoIvato, const Decimal& aliquota) {
    // The inverse of ConIva: 122 at a rate of 22 gives 122 / 1.22 = 100, again without rounding to
    // a price precision.
    return prezzoIvato / (Decimal(1) + aliquota / Decimal(100));
}

bool EInvio(const QEvent* event) {
    // The type is tested first because the cast below is valid only for key events.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void LeggiNumeri(CDataExchange* pDX, std::initializer_list<std::pair<CDecimalNumEdit*, Decimal*>> campi) {
    for (const auto& [edit, value] : campi) {
        pDX->PrepareEditCtrl(edit);
        if (!edit->Refusal().isEmpty())
            pDX->Fail(edit->Refusal());
        // The edit holds a rounded copy, so it is compared with the value rounded alike. With
        // 1.23456 at precision 2 the edit gives 1.23: equal, and 1.23456 is kept. If the user
        // types 1.30 they differ, and 1.30 replaces it.
        if (edit->Get_Number() != Rounded(*value, edit->Get_Precision()))
            *value = edit->Get_Number();
    }
}

bool Rifiuta(const char* testo, QWidget* campo) {
    ::AfxMessageBox(QString::fromUtf8(testo), MB_ICONEXCLAMATION);
    campo->setFocus();
    return false;
}

bool RifiutaSenzaIva(QWidget* cmbIva, CBeanComboIva& beanIva) {
    ::AfxMessageBox(QStringLiteral("Inserire l'aliquota IVA"), MB_ICONEXCLAMATION);
    cmbIva->setFocus();
    beanIva.ShowDropDown(TRUE);
    return false;
}

void ScambiaCombo(CDataExchange* pDX, const ComboRiga& combo) {
    DDX_BeanComboControl(pDX, combo.iva, combo.beanIva);
    DDX_BeanComboControl(pDX, combo.um, combo.beanUm);
    DDX_BeanComboControl(pDX, combo.tipo, combo.beanTipo);
}

void CaricaCombo(QWidget* dialog, const ComboRiga& combo) {
    // The exchange is run with a function of its own, so only these three combos take part and the
    // dialog's other fields are left alone.
    CDataExchange::Run(dialog, false, [&combo](CDataExchange* pDX) { ScambiaCombo(pDX, combo); });
    combo.beanIva.Carica();
    combo.beanUm.Carica();
    combo.beanTipo.Carica();
}

void ApriCampo(QWidget* campo, bool aperto) {
    if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
        edit->setReadOnly(!aperto);
        // Reopening sets StrongFocus whatever policy the edit had before it was closed.
        edit->setFocusPolicy(aperto ? Qt::StrongFocus : Qt::NoFocus);
    }
    // A locked field looks locked (greyed, as the disabled ones): a white edit that takes no
    // typing would send what is typed into it to the field that keeps the focus.
    campo->setEnabled(aperto);
}

void EditorDiUnaRiga::FromDomainToDialog(const CDomainVoceDocumento* voce) {
    if (voce)
        FromDomainToDialog(*voce);
}

bool EditorDiUnaRiga::SetRighe(const CDomainDettaglioDocumento* righe) {
    // Only the first line is taken; any that follow are ignored.
    return CaricaPrimaRiga(*this, righe);
}

void EditorDiUnaRiga::GetRighe(CDomainDettaglioDocumento& righe) {
    AggiungiRiga(DatabaseRighe(), righe, [this](CDomainVoceDocumento& voce) { FromDialogToDomain(voce); });
}

} // namespace line_editor_steps
