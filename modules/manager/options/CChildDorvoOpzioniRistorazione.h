#pragma once
// Options page "Ristorazione": the cover and service charges of restaurant bills, their line
// descriptions and the print server. Unlike the other pages it reads the configuration map
// of the application, not the table.
#include "dblib/Decimal.h"
#include "manager/options/COptionsPage.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class QLineEdit;

class CChildDorvoOpzioniRistorazione : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10200 };
    CChildDorvoOpzioniRistorazione(QWidget* parent, CDatabase* database);
    ~CChildDorvoOpzioniRistorazione() override;

    QStringList Keys() const override { return {}; }
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    // Clicks of the cover and service radio buttons.
    void OnCoperto(int type);
    void OnServizio(int type);

    QList<QAbstractButton*> m_radioCoperto;
    QList<QAbstractButton*> m_radioServizio;
    CDecimalCurrencyEdit* m_editCoperto;
    CDecimalNumEdit* m_editPercentuale;
    CDecimalCurrencyEdit* m_editServizio;
    QLineEdit* m_editDescrizioneCoperto;
    QLineEdit* m_editDescrizioneServizio;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool Write() override;

private:
    int m_nDecimaliPrezzi;
    int m_nCoperto = 0;
    int m_nServizio = 0;
    int m_nCopertoStored = 0;
    int m_nServizioStored = 0;
    Decimal m_coperto;
    Decimal m_percentuale;
    Decimal m_servizio;
    QString m_strDescrizioneCoperto;
    QString m_strDescrizioneServizio;
};
