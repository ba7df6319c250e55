#pragma once
// The record form of a partner's shipping address (SEDE with F_SPEDIZIONE 1): addressee,
// preferred flag, address pane and reachability. Asked so, it creates or saves a plain
// branch instead (F_SPEDIZIONE 0, without addressee).
#include "framework/dialogs/CDorvoFormDialog.h"

class CChildIndirizzo;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

class CDlgSedeSpedizione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSedeSpedizione)
public:
    explicit CDlgSedeSpedizione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSedeSpedizione() override;

    void SetId(long id) { m_lId = id; }
    void SetAzienda(long idAzienda) { m_lIdAzienda = idAzienda; }
    // true: a branch; false (the default): a shipping address.
    void SetIndirizzoSede(bool sede) { m_bSpedizione = sede ? 0 : 1; }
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
    QLineEdit* m_editInfo;
    QCheckBox* m_checkPrimario;
    QPlainTextEdit* m_editRaggiungibilita;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool CheckIndirizzo();

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lId = -1;
    long m_lIdAzienda = -1;
    unsigned char m_bSpedizione = 1;
    QString m_strRagioneSociale;
    QString m_strInfo;
    int m_nPrimario = 0;
    QString m_strRaggiungibilita;
};
