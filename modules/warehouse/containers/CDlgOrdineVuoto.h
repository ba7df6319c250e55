#pragma once
// One line of a container movement: the container (typed or chosen in the container list),
// the quantity and the unit price, which starts as the container's sale price for an unload
// and its purchase price otherwise. It writes nothing: the containers cart reads its fields.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class QLineEdit;
class QPushButton;

class CDlgOrdineVuoto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgOrdineVuoto)
public:
    enum {
        IDD = 8135,
        IDC_ORDVT_CODICE_VUOTO = 9245,
        IDC_ORDVT_DESCRIZIONE = 9246,
        IDC_ORDVT_ESISTENZA = 9247,
        IDC_ORDVT_IVA = 9248,
        IDC_ORDVT_PREZZO = 9249,
        IDC_ORDVT_QUANTITA = 9250,
        IDC_ORDVT_SELEZ_COD_VUOTO = 9251,
    };

    CDlgOrdineVuoto(QWidget* parent, CDatabase* database);

    void SetScarico(int scarico) { m_nScarico = scarico; }
    int GetScarico() const { return m_nScarico; }
    void LockSelezCodVuoto(int lock) { m_nLock = lock; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // The checks of OK: a container that exists, a quantity of at least one.
    bool ControllaCampiInseriti();

    void OnChangeOrdartCodiceVuoto();
    void OnOrdvtSelezCodVuoto();

    // The line, preset by the cart and read back after OK.
    QString m_strDescrizione;
    QString m_strCodiceVuoto;
    long m_nQuantita = 1;
    Decimal m_aliquotaIva;
    Decimal m_prezzo;
    QString m_strEsistenza;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Reads the container of the code into description, VAT rate and price; false when the
    // code names none (the fields then empty and zero).
    bool Cerca();

    QLineEdit* m_editCodice;
    QPushButton* m_btnLista;
    CDecimalPercentageEdit* m_editIva;
    QLineEdit* m_editEsistenza;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editQuantita;
    CDecimalCurrencyEdit* m_editPrezzo;
    int m_nScarico = 1;
    int m_nLock = 0;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneIva = 2;
    bool m_bInCerca = false;
};
