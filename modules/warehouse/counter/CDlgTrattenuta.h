#pragma once
// A withholding to deduct from a document (a withholding tax on account): a percentage of the
// taxable total is the base, a percentage of the base is withheld; a VAT code and a
// description (generated unless the user writes it) go with the line. Nothing is written to the
// database. Registered with the document carts.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <vector>

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class CDomainIva;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgTrattenuta : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTrattenuta)
public:
    enum { IDD = 8005 };

    CDlgTrattenuta(QWidget* parent, CDatabase* database);
    ~CDlgTrattenuta() override;

    void SetTotaleImponibile(const Decimal& value) { m_totale = value; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    const Decimal& GetValoreTrattenuta() const { return m_valore; }
    const Decimal& GetImponibile() const { return m_imponibile; }
    const QString& GetIdIva() const { return m_strIdIva; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // Base, amount withheld and (when automatic) description from the three values.
    void Ricalcola();
    void OnAutomatica();
    void OnSelchangeIva();
    void OnScegliIva();

    // The cart's withholding dialog is this one.
    static void Registra();
    static void Rimuovi();

    CDecimalCurrencyEdit* m_editTotale;
    CDecimalPercentageEdit* m_editPercImponibile;
    CDecimalCurrencyEdit* m_editImponibile;
    CDecimalPercentageEdit* m_editPercTrattenuta;
    CDecimalCurrencyEdit* m_editValore;
    QComboBox* m_comboIva;
    CDecimalPercentageEdit* m_editAliquota;
    QPushButton* m_btnIva;
    QCheckBox* m_checkAutomatica;
    QLineEdit* m_editDescrizione;

private:
    void CaricaIva();
    void SelezionaIva();

    Decimal m_totale = Decimal(0);
    Decimal m_percImponibile = Decimal(100);
    Decimal m_imponibile = Decimal(0);
    Decimal m_percTrattenuta = Decimal(20);
    Decimal m_valore = Decimal(0);
    QString m_strIdIva;
    QString m_strDescrizione;
    bool m_bAutomatica = true;
    bool m_bRicalcolo = false;
    std::vector<CDomainIva> m_iva;
};
