#pragma once
// The "Distributore" page of a warehouse causal: the fuel-station movement causal its documents
// make and whether they move fuel. The causal dialog stores both; the page stores nothing.
#include "framework/dialogs/CDorvoChildDialog.h"

class CExtComboBox;
class QCheckBox;

class CChildCausaleCausaleMovimentoDistributore : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildCausaleCausaleMovimentoDistributore)
public:
    enum { IDD = 8304 };

    CChildCausaleCausaleMovimentoDistributore(QWidget* parent, CDatabase* database);
    ~CChildCausaleCausaleMovimentoDistributore() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetMovimentaCarburante(int check) { m_nMovimentaCarburante = check; }
    int GetMovimentaCarburante() const { return m_nMovimentaCarburante; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    CExtComboBox* m_combo;
    QCheckBox* m_chkCarburante;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long m_lId = -1;
    int m_nMovimentaCarburante = 0;
};
