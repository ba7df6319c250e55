#pragma once
// The form of one label of the article label queue (table ETICHETTA): the article, its EAN
// code and description, the copies and the prices printed on it. The queue opens it for a
// label number to insert, modify or show; the form reads and writes the row itself. The
// unit price follows the imposed price and the discount.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class QLineEdit;
class QPushButton;
class QFormLayout;

class CDlgEtichetta : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgEtichetta)
public:
    enum {
        IDD = 8088,
        IDC_SELEZ_ARTICOLO = 9004,
        IDC_CODICE_ARTICOLO = 9007,
        IDC_CODICE_EAN = 9008,
        IDC_DESCRIZIONE = 9011,
        IDC_NUMERO = 9013,
        IDC_PREZZO = 9014,
        IDC_QUANTITA = 9015,
        IDC_SCONTO = 9016,
        IDC_PREZZO_IMPOSTO = 8878,
    };

    explicit CDlgEtichetta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgEtichetta() override;

    void SetNumero(long numero) { m_lNumero = numero; }
    long GetNumero() const { return m_lNumero; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    virtual bool ControllaQuantita();

    // Whether the label of that number is stored (a form on a vanished label does not open).
    static bool EsisteEtichetta(CDatabase* database, long numero);

    void OnSelezArticolo();
    void OnChangeCodiceArticolo();
    void OnChangePrezzi();

    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editEan = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    QLineEdit* m_editNumero = nullptr;
    CDecimalCurrencyEdit* m_editPrezzo = nullptr;
    CDecimalCurrencyEdit* m_editPrezzoImposto = nullptr;
    CDecimalNumEdit* m_editQuantita = nullptr;
    CDecimalPercentageEdit* m_editSconto = nullptr;
    QPushButton* m_btnSelezArticolo = nullptr;

protected:
    CDlgEtichetta(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    void DoDataExchange(CDataExchange* pDX) override;
    // The article's values for the code in the edit (cleared first).
    void CercaArticolo();
    // Writes the label: insert or update, in one transaction.
    bool Scrivi(bool insert);

    QFormLayout* m_form = nullptr;
    QString m_strCodice;
    QString m_strEan;
    QString m_strDescrizione;
    long m_lNumero = 0;
    Decimal m_prezzo;
    Decimal m_prezzoImposto;
    Decimal m_quantita;
    Decimal m_sconto;
    long m_lSocieta = 0;
    QString m_strInfo[5];

private:
    void Init();
};
