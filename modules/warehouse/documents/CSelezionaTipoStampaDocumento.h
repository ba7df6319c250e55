#pragma once
// The print-type dialog of documents: whether to preview, and whether to print with another
// of the active document models in place of each document's own.
#include "framework/dialogs/CDorvoDialog.h"

class QCheckBox;
class QComboBox;

class CSelezionaTipoStampaDocumento : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CSelezionaTipoStampaDocumento)
public:
    enum { IDD = 8157 };

    CSelezionaTipoStampaDocumento(QWidget* parent, CDatabase* database);
    ~CSelezionaTipoStampaDocumento() override;

    // The model chosen; empty: each document's own.
    const QString& GetReportModel() const { return m_strModello; }
    // 1 when the preview is ticked.
    int WithPreview() const { return m_nAnteprima; }

    bool OnEventLoad() override;
    bool OnEventOK() override;
    void OnAltroModello();

    QCheckBox* m_checkAnteprima;    // 9675
    QCheckBox* m_checkAltroModello; // 9807
    QComboBox* m_comboModelli;      // 9806

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_nAnteprima = 1;
    QString m_strModello;
};
