#pragma once
// "Carrello": shows a cart that its creator made for its own document, filling the dialog.
#include "framework/dialogs/CDorvoDialog.h"

class CChildDlgCarrello;
class QVBoxLayout;

class CDlgCarrello : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCarrello)
public:
    enum { IDD = 8036 };

    CDlgCarrello(QWidget* parent, CDatabase* database);
    ~CDlgCarrello() override;

    // Not owned; its window is made on the dialog when it has none.
    void SetCarrello(CChildDlgCarrello* carrello) { m_pCarrello = carrello; }
    CChildDlgCarrello* GetCarrello() const { return m_pCarrello; }

    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }

private:
    CChildDlgCarrello* m_pCarrello = nullptr;
    QVBoxLayout* m_pPosto;
};
