#pragma once
// Options page "Trasporto": the transport data proposed on new documents and the automatic
// transport-cost line.
#include "dblib/Decimal.h"
#include "manager/options/COptionsPage.h"

class CDecimalCurrencyEdit;
class QCheckBox;

class CDlgDorvoOpzioniTrasporto : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10195 };
    CDlgDorvoOpzioniTrasporto(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniTrasporto() override;

    QStringList Keys() const override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    // Click of "Abilita inserimento automatico spese di trasporto".
    void OnSpeseAutomatiche();

    CExtComboBox* m_cbCausale;
    CExtComboBox* m_cbAspetto;
    CExtComboBox* m_cbCura;
    CExtComboBox* m_cbPorto;
    CExtComboBox* m_cbIva;
    CDecimalCurrencyEdit* m_editPrezzo;
    QCheckBox* m_chkSpese;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;
    bool OwnErrorText() const override { return true; }

private:
    int m_nDecimaliPrezzi;
    int m_nDecimaliIva;
    Decimal m_prezzo;
    QString m_strIva;
};
