#pragma once
// Steps every document line editor takes the same way: the list a code is chosen from, the
// line handed in and taken back, the price with and without VAT, the numeric edits read back,
// a refused field.
#include "dblib/Decimal.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/MessageBox.h"
#include "warehouse/documents/IDlgVoceDocumento.h"
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class CBeanCombo;
class CBeanComboIva;
class CDatabase;
class CDataExchange;
class CDecimalNumEdit;
class CDomainDettaglioDocumento;
class CDomainVoceDocumento;
class CExtComboBox;
class QEvent;
class QWidget;

namespace line_editor_steps {

// The code chosen in a list opened to select (empty: none chosen).
template <class Lista> QString SceltoDaLista(QWidget* parent, CDatabase* database) {
    Lista lista(parent, database);
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK)
        return {};
    return lista.GetId();
}

// Opens the article list of the module to select: false when none was chosen (or the list is
// not available, which the user is told), else `codice` is the chosen article's.
bool ScegliArticolo(QWidget* parent, CDatabase* database, int idModulo, QString& codice);

// The first line of a detail; null for none.
const CDomainVoceDocumento* PrimaRiga(const CDomainDettaglioDocumento* righe);
// Loads the first line of `righe` into the editor; false (the editor unchanged) when there is
// none.
template <class Editor> bool CaricaPrimaRiga(Editor& editor, const CDomainDettaglioDocumento* righe) {
    const CDomainVoceDocumento* prima = PrimaRiga(righe);
    if (!prima)
        return false;
    editor.FromDomainToDialog(*prima);
    return true;
}
// Appends to `righe` a warehouse line that `riempi` fills.
void AggiungiRiga(CDatabase* database, CDomainDettaglioDocumento& righe,
                  const std::function<void(CDomainVoceDocumento&)>& riempi);

// A unit price with VAT from the one without, and back, at the VAT rate `aliquota` (percent).
Decimal ConIva(const Decimal& prezzo, const Decimal& aliquota);
Decimal SenzaIva(const Decimal& prezzoIvato, const Decimal& aliquota);

// The combos of a line (VAT, unit, line type), each with its bean.
struct ComboRiga {
    CExtComboBox* iva;
    CBeanCombo& beanIva;
    CExtComboBox* um;
    CBeanCombo& beanUm;
    CExtComboBox* tipo;
    CBeanCombo& beanTipo;
};
// Exchanges the combos with their beans.
void ScambiaCombo(CDataExchange* pDX, const ComboRiga& combo);
// Attaches the combos of `dialog` to their beans, then loads their items.
void CaricaCombo(QWidget* dialog, const ComboRiga& combo);

// Opens or closes a field to the user: a closed field is disabled (shown greyed, its value
// still readable); a text field is also read-only and out of the focus chain.
void ApriCampo(QWidget* campo, bool aperto);

// A key press of Return or Enter (kept from closing the editor in a text field).
bool EInvio(const QEvent* event);

// Reads the numeric edits back: a refused text fails the exchange with the edit's message; a
// value the user typed replaces the editor's, one the editor set stays unrounded.
void LeggiNumeri(CDataExchange* pDX, std::initializer_list<std::pair<CDecimalNumEdit*, Decimal*>> campi);

// Refuses a field: the message, then the focus to it. Always false.
bool Rifiuta(const char* testo, QWidget* campo);
// Refuses a line without a VAT code: the message, the combo focused and opened. Always false.
bool RifiutaSenzaIva(QWidget* cmbIva, CBeanComboIva& beanIva);

// The hand-over of an editor that works on one line: it shows the first line it is given
// (none: nothing changes) and appends the line it ends with.
class EditorDiUnaRiga : public IDlgVoceDocumento {
public:
    void FromDomainToDialog(const CDomainVoceDocumento* voce) override;
    bool SetRighe(const CDomainDettaglioDocumento* righe) override;
    void GetRighe(CDomainDettaglioDocumento& righe) override;
    virtual void FromDomainToDialog(const CDomainVoceDocumento& voce) = 0;
    virtual void FromDialogToDomain(CDomainVoceDocumento& voce) = 0;

protected:
    // The database the appended line belongs to.
    virtual CDatabase* DatabaseRighe() const = 0;
};

} // namespace line_editor_steps
