#pragma once
// The record form of a postal zone: CAP, name and the province (chosen with "..."), written
// through the view ZONA_POSTALE_COMPLETA, which finds the province by its names.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;
class QPushButton;

class CDlgZonaPostale : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgZonaPostale)
public:
    CDlgZonaPostale(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    // The province a new zone starts with.
    void SetProvincia(const QString& sigla, const QString& nome) {
        m_strSiglaProvincia = sigla;
        m_strNomeProvincia = nome;
    }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    void SetReadOnly(bool readOnly) override;

    void OnListaProvincia();

    QLineEdit* m_editCap;
    QLineEdit* m_editNome;
    QLineEdit* m_editSigla;
    QLineEdit* m_editProvincia;
    QLineEdit* m_editRegione;
    QPushButton* m_btnProvincia;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long m_lId = -1;
    QString m_strCap;
    QString m_strNome;
    QString m_strNomeProvincia;
    QString m_strNomeRegione;
    QString m_strSiglaProvincia;
};
