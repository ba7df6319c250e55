#pragma once
// The record form of a town of the fiscal codes: its four-character code, name and province.
// A new town's code is typed here (afterwards it is read-only) and "..." picks its province.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;
class QPushButton;

class CDlgComune : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgComune)
public:
    CDlgComune(QWidget* parent, CDatabase* database);

    void SetCodice(const QString& code) { m_strCodice = code; }
    const QString& GetCodice() const { return m_strCodice; }
    // The province a new town starts with.
    void SetProvincia(const QString& sigla, const QString& nome) {
        m_strSiglaProvincia = sigla;
        m_strNomeProvincia = nome;
    }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    void SetReadOnly(bool readOnly) override;

    void OnListaProvincia();

    QLineEdit* m_editCodice;
    QLineEdit* m_editNome;
    QLineEdit* m_editSigla;
    QLineEdit* m_editProvincia;
    QPushButton* m_btnProvincia;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strCodice;
    QString m_strNome;
    QString m_strSiglaProvincia;
    QString m_strNomeProvincia;
};
