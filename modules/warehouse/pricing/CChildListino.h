#pragma once
// The simple card's "Listino" page: the article's VAT code, description and rate and its sale
// price before and after VAT, all read-only.
#include "framework/dialogs/CDorvoChildDialog.h"

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class CDomainArticolo;
class QLineEdit;
class QPushButton;

class CChildListino : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListino)
public:
    CChildListino(QWidget* parent, CDatabase* database);
    ~CChildListino() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    QLineEdit* m_editCodiceIva;
    QLineEdit* m_editDescrizioneIva;
    CDecimalPercentageEdit* m_editAliquota;
    CDecimalCurrencyEdit* m_editPrezzo;
    CDecimalCurrencyEdit* m_editPrezzoIvato;
    QPushButton* m_btnIva;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDomainArticolo* m_pArticolo = nullptr;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneIva = 2;
};
