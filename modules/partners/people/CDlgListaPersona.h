#pragma once
// The persons, optionally only those of one partner: surname, name, title, function, partner
// and site type; the usual commands, and in select mode the chosen person's texts.
#include "framework/lists/CDorvoListDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgListaPersona : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPersona)
public:
    explicit CDlgListaPersona(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaPersona() override;

    // Only the persons of the partner (its id as a decimal text); the filter flag goes on.
    void SetFiltroAzienda(const QString& idText, const QString& name);
    // Non-zero: the partner cannot be changed.
    void LockAzienda(int lock) { m_nLock = lock; }

    QString GetId() const { return m_strId; }
    QString GetCognome() const { return m_strCognome; }
    QString GetNome() const { return m_strNome; }
    QString GetTitolo() const { return m_strTitolo; }
    QString GetFunzione() const { return m_strFunzione; }
    QString GetIdAzienda() const { return m_strIdAzienda; }
    QString GetNomeAzienda() const { return m_strNomeAzienda; }
    QString GetTipoSede() const { return m_strTipoSede; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    QCheckBox* m_checkFiltro;
    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editNomeAzienda;
    QPushButton* m_btnAzienda;

private:
    QString m_strFiltroId;
    QString m_strFiltroNome;
    int m_nFiltro = 0;
    int m_nLock = 0;
    QString m_strId, m_strCognome, m_strNome, m_strTitolo, m_strFunzione, m_strIdAzienda, m_strNomeAzienda,
        m_strTipoSede;
};
