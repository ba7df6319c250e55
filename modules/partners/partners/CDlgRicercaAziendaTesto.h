#pragma once
// The search panes of the partner tree pane that look a text up ("Trova Successivo"): by
// company name, VAT number or contact channel. The typed text is the LIKE pattern itself (the
// user writes '%' and '_'), bound as a value. The result stays open between clicks: each click
// shows the next match; after the last one each click says "Ricerca terminata" until the text
// changes.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CDlgTreeAziende;
class CRecordset;
class QLineEdit;
class QPushButton;

class CDlgRicercaAziendaTesto : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRicercaAziendaTesto)

public:
    ~CDlgRicercaAziendaTesto() override;

    QLineEdit* GetEdit() const { return m_edit; }
    QPushButton* GetButton() const { return m_btnTrova; }
    void OnBnClickedTrovaSuccessivo();

protected:
    // The pane's recordset, not open, with its filter on one "?" and its sort.
    virtual std::unique_ptr<CRecordset> NewRecordset() = 0;
    // The current row's partner id and company name.
    virtual void Current(CRecordset& rs, long& id, QString& name) = 0;

    // The edit takes at most maxLength characters (0: no limit), capitals (upper) or digits only.
    CDlgRicercaAziendaTesto(UINT templateId, const QString& frame, const QString& label, int editId, int buttonId,
                            CDlgTreeAziende* parent, CDatabase* database, int maxLength = 0, bool upper = false,
                            bool digits = false);
    QLineEdit* m_edit;

private:
    CDlgTreeAziende* m_pParent;
    QPushButton* m_btnTrova;
    QString m_strTesto;
    std::unique_ptr<CRecordset> m_rs;
};
