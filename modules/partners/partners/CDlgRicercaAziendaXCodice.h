#pragma once
// The search pane by partner code of the partner tree pane: "Trova" reads the partner with
// the typed code afresh at each click and shows it in the tree.
#include "framework/dialogs/CDorvoChildDialog.h"

class CDlgTreeAziende;
class QLineEdit;
class QPushButton;

class CDlgRicercaAziendaXCodice : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRicercaAziendaXCodice)

public:
    CDlgRicercaAziendaXCodice(CDlgTreeAziende* parent, CDatabase* database);
    ~CDlgRicercaAziendaXCodice() override;

    QLineEdit* GetEdit() const { return m_editCodice; }
    QPushButton* GetButton() const { return m_btnTrova; }
    void OnBnClickedTrova();

private:
    CDlgTreeAziende* m_pParent;
    QLineEdit* m_editCodice;
    QPushButton* m_btnTrova;
};
