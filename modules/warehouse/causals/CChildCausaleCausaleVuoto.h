#pragma once
// The "Causale vuoti" page of a warehouse causal: the returnable-container causal its documents
// move, picked from the container causal list ("..."; the list is reached through the action
// "listacausalevuoto" of the module "magazzino", which answers "idCausaleVuoto") or cleared
// ("X"). The causal dialog stores the id; the page stores nothing.
#include "framework/dialogs/CDorvoChildDialog.h"

class QLineEdit;
class QPushButton;

class CChildCausaleCausaleVuoto : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildCausaleCausaleVuoto)
public:
    enum { IDD = 8303 };

    CChildCausaleCausaleVuoto(QWidget* parent, CDatabase* database);
    ~CChildCausaleCausaleVuoto() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }
    void OnScegli();
    void OnCancella();

    QLineEdit* m_editDescrizione;
    QPushButton* m_btnScegli;
    QPushButton* m_btnCancella;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void LeggiDescrizione();

    long m_lId = -1;
    QString m_strDescrizione;
};
