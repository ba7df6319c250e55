#pragma once
// The form of a returnable container (VUOTO): code, internal code, description, sale and
// purchase price per piece and VAT rate, the numbers stored as invariant number texts.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class CVuotoSet;
class QLineEdit;

class CDlgVuoto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVuoto)
public:
    enum {
        IDD = 8175,
        IDC_VUOTO_CODICE = 9273,
        IDC_VUOTO_CODICE_INTERNO = 9275,
        IDC_VUOTO_DESCRIZIONE = 9277,
        IDC_VUOTO_PREZZO_ACQUISTO = 9750,
        IDC_VUOTO_PREZZO_VENDITA = 9751,
        IDC_VUOTO_ALIQUOTA_IVA = 8881,
    };

    explicit CDlgVuoto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgVuoto() override;

    void SetId(const QString& id) { m_strCodice = id; }
    const QString& GetId() const { return m_strCodice; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // Code given and, for a new container, not taken yet; false after telling the user.
    bool CheckFields();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FromDialogToRecordset(CVuotoSet& rs);

    QLineEdit* m_editCodice;
    QLineEdit* m_editCodiceInterno;
    QLineEdit* m_editDescrizione;
    CDecimalCurrencyEdit* m_editPrezzoVendita;
    CDecimalCurrencyEdit* m_editPrezzoAcquisto;
    CDecimalPercentageEdit* m_editIva;
    QString m_strCodice;
    QString m_strCodiceInterno;
    QString m_strDescrizione;
    Decimal m_prezzoVendita;
    Decimal m_prezzoAcquisto;
    Decimal m_aliquotaIva;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneIva = 2;
};
