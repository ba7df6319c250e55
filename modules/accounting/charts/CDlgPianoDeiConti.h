#pragma once
// A chart of accounts: description, year and state. A new chart is made from a template (the
// database copies the template into it, in one transaction) or by hand (the chart with one
// unmapped row per warehouse account, so that the warehouse accounts can be configured).
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgPianoDeiConti : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPianoDeiConti)
public:
    enum { IDD = 2468 };

    CDlgPianoDeiConti(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QRadioButton* m_radioModello;
    QRadioButton* m_radioManuale;
    QComboBox* m_comboModello;
    QLineEdit* m_editAnno;
    QLineEdit* m_editDescrizione;
    CChildComboSelectStatoPianoDeiConti m_selStato;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnClickCrea();
    bool GeneraDaModello();
    bool CreaManualmente();

    long m_lId = -1;
    long m_lIdSocieta = -1;
    long m_lAnno;
    long m_lIdStato = 1;
    QString m_strDescrizione;
    QGroupBox* m_groupCrea;
    QLabel* m_placeholderStato;
};
