#pragma once
// The record form of a partner's branch (SEDE with F_SPEDIZIONE 0): type, primary flag,
// reachability, external code and the address in the embedded address pane.
#include "framework/dialogs/CDorvoFormDialog.h"

class CChildIndirizzo;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgSede : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSede)
public:
    explicit CDlgSede(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSede() override;

    // The branch to modify or show.
    void SetId(long id) { m_lId = id; }
    // The partner of a new branch.
    void SetAzienda(long idAzienda) { m_lIdAzienda = idAzienda; }
    // The branch (the new one after an insert).
    long GetId() const { return m_lId; }
    long GetIdAzienda() const { return m_lIdAzienda; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    CChildIndirizzo* GetChildIndirizzo() const { return m_pIndirizzo; }

    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editRagioneSociale;
    QComboBox* m_comboTipoSede;
    QPushButton* m_btnTipoSede;
    QCheckBox* m_checkPrimaria;
    QPlainTextEdit* m_editRaggiungibilita;
    QLineEdit* m_editCodEst;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillTipiSede();
    void OnListaTipiSede();
    // The address pane holds a town and a street; else the warning.
    bool CheckIndirizzo();

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lId = -1;
    long m_lIdAzienda = -1;
    QString m_strRagioneSociale;
    QString m_strRaggiungibilita;
    long m_lIdTipoSede = -1;
    int m_nPrimaria = 0;
    QString m_strCodEst;
};
