#pragma once
// "Ripartizione conto": the bill's total divided into a number of equal bills, each either one
// complete-meal line with a wording of the user's or all the bill's lines at their share.
// Amounts are shown without a currency sign. The caller sets the total, runs it and reads
// the number of bills, the complete-meal flag, the wording and the amount of one part. A
// number of bills below 1 is refused on OK.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDecimalNumEdit;
class QComboBox;
class QLineEdit;

class CDlgRipartizioneConto : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRipartizioneConto)
public:
    enum {
        IDD = 8048,
        IDC_RIPARTIZIONE_TOTALE = 8856,
        IDC_RIPARTIZIONE_NUMERO = 8857,
        IDC_RIPARTIZIONE_PASTO_COMPLETO = 8858,
        IDC_RIPARTIZIONE_DICITURA = 8859,
        IDC_RIPARTIZIONE_IMPORTO = 8871,
    };

    CDlgRipartizioneConto(QWidget* parent, CDatabase* database);
    ~CDlgRipartizioneConto() override;

    void SetTotale(const Decimal& totale) { m_totale = totale; }
    const Decimal& GetTotale() const { return m_totale; }
    int GetNumeroConti() const { return m_nNumeroConti; }
    int GetPastoCompleto() const { return m_nPastoCompleto; }
    const QString& GetDicitura() const { return m_strDicitura; }
    // The amount of one part, unrounded.
    const Decimal& GetImporto() const { return m_importo; }

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;

    void OnChangeNumeroConti();
    void OnSelchangePastoCompleto();

    CDecimalNumEdit* m_editTotale = nullptr;
    CDecimalNumEdit* m_editImporto = nullptr;
    QLineEdit* m_editNumeroConti = nullptr;
    QComboBox* m_cmbPastoCompleto = nullptr;
    QLineEdit* m_editDicitura = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    Decimal m_totale = Decimal(0);
    Decimal m_importo = Decimal(0);
    int m_nNumeroConti = 2;
    int m_nPrecisione = 2;
    int m_nPastoCompleto = 0;
    QString m_strDicitura = QStringLiteral("PASTO COMPLETO");
};
