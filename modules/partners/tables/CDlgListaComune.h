#pragma once
// The towns of the fiscal codes in code order, all or those of one province (its abbreviation
// typed, or chosen with "..."); to manage them or to choose one (operation 6 unless set).
#include "framework/lists/CDorvoListDialog.h"

class QLineEdit;
class QPushButton;

class CDlgListaComune : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaComune)
public:
    CDlgListaComune(QWidget* parent, CDatabase* database);

    void SetProvincia(const QString& sigla) { m_strSiglaProvincia = sigla; }
    // Non-zero: the abbreviation cannot be changed.
    void LockProvincia(int lock) { m_nLockProvincia = lock; }

    const QString& GetNome() const { return m_strNome; }
    const QString& GetCodice() const { return m_strCodice; }
    const QString& GetNomeProvincia() const { return m_strNomeProvinciaScelta; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void OnChangeLccfSiglaProvincia();
    void OnLccfListaProvincia();

    QLineEdit* m_editSigla;
    QLineEdit* m_editNomeProvincia;
    QPushButton* m_btnProvincia;

private:
    void OpenForm(EDorvoWindowOperation operation);

    QString m_strSiglaProvincia;
    QString m_strNomeProvincia;
    int m_nLockProvincia = 0;
    QString m_strNome;
    QString m_strCodice;
    QString m_strNomeProvinciaScelta;
};
