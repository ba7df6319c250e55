#pragma once
// The pane that gives a document an order state (a row of STATO_ORDINE) or clears it: the
// states by name in a drop-down list (first an empty item), "..." to pick one from the
// order-state list and "X" to clear. It holds only the chosen state's id (-1: none); the host
// sets it before showing the pane and reads it back afterwards.
#include "framework/dialogs/CDorvoChildDialog.h"

class CExtComboBox;
class QPushButton;

class CChildDlgDocStatoOrdine : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDlgDocStatoOrdine)
public:
    enum { IDD = 8069 };

    explicit CChildDlgDocStatoOrdine(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildDlgDocStatoOrdine() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // The host stores the id: nothing to write here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // The empty item (seventeen blanks, id -1), then the states by name. A database error is
    // shown and ends the filling; the items read so far stay.
    void CaricaCombo();
    // Selects the item of the chosen state; the selection stays when none has it.
    void SelezionaIdStatoOrdine();

    void OnBtDocStatoOrdineSelect();
    void OnBtDocStatoOrdineDeselect();
    void OnSelchangeChildDocStatoordineCbNome();
    // The combo painted as a mandatory choice, except in view.
    void OnCtlColor();

    CExtComboBox* m_comboNome;
    QPushButton* m_btnSeleziona;
    QPushButton* m_btnDeseleziona;

private:
    long m_lId = -1;
};
