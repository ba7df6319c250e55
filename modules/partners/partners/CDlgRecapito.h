#pragma once
// The record form of a contact channel of a branch: its type (named, through the channel
// types' list), the number or address and a note; written through RECAPITO_COMPLETO.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgRecapito : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRecapito)
public:
    explicit CDlgRecapito(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgRecapito() override;

    void SetId(int id) { m_nId = id; }
    void SetSede(int idSede) { m_nIdSede = idSede; }
    void SetSede(const QString& idSede) { m_nIdSede = idSede.trimmed().toInt(); }
    // Non-zero: the branch cannot be changed here.
    void LockSede(int lock) { m_nLockSede = lock; }
    // The channel set (still -1 after an insert).
    int GetId() const { return m_nId; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editRagioneSociale;
    QPlainTextEdit* m_editSede;
    QPushButton* m_btnSede;
    QLineEdit* m_editTipo;
    QPushButton* m_btnTipo;
    QLineEdit* m_editRecapito;
    QLineEdit* m_editNote;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnListaTipi();
    // Adds the channel (insert) or edits it through the view with the form's four columns.
    bool Save(bool insert);

    int m_nId = -1;
    int m_nIdSede = -1;
    int m_nLockSede = 0;
    QString m_strIdAzienda;
    QString m_strRagioneSociale;
    QString m_strSede;
    QString m_strTipo;
    QString m_strRecapito;
    QString m_strNote;
};
