#pragma once
// Options page "Banco/Cassa": the counter sale's price list, what the cashier may change on a
// line, scale barcodes, receipt printing, the administrator code, bills of materials, lots
// and the generic receipt line.
#include "manager/options/COptionsPage.h"

class QCheckBox;
class QLineEdit;

class CDlgDorvoOpzioniBanco : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10198 };
    CDlgDorvoOpzioniBanco(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniBanco() override;

    QStringList Keys() const override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    // Clicks of the check boxes that enable other controls.
    void OnCodiciPrezzo();
    void OnCodiciQuantita();
    void OnCodiceAmministratore();
    void OnScontrinoGenerico();

    CExtComboBox* m_cbListino;
    CExtComboBox* m_cbPrecisioneQuantita;
    CExtComboBox* m_cbDistinta;
    CExtComboBox* m_cbLotti;
    QLineEdit* m_editPrefissoPrezzo;
    QLineEdit* m_editPrefissoQuantita;
    // The administrator code: typed here, never shown; stored as a hash.
    QLineEdit* m_editCodiceAmministratore;
    QLineEdit* m_editDescrizioneGenerico;
    QCheckBox* m_chkCodiciPrezzo;
    QCheckBox* m_chkCodiciQuantita;
    QCheckBox* m_chkCodiceAmministratore;
    QCheckBox* m_chkScontrinoGenerico;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;

private:
    QString m_strListino;
    QString m_strPrefissoPrezzo;
    QString m_strPrefissoQuantita;
    // The stored code (a hash) and the code typed over it (empty: keep the stored one).
    QString m_strCodiceStored;
    QString m_strCodiceTyped;
    QString m_strDescrizioneGenerico;
    long m_lDistinta = 0;
    long m_lLotti = 0;
};
