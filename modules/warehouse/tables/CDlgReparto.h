/*
 * Declares a dialog that keeps the department's values in members between its load and save
 * events. To open an existing department, the caller sets the code with SetId before loading. The
 * combos are what the user sees, while the beans hold the chosen IDs.
 */
#pragma once
// The form of a department (REPARTO): code, description, VAT code, four prices, the printer of
// its receipts and, where departments are held per company, its company.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <memory>

class CBeanComboIva;
class CBeanComboSocieta;
class CBeanComboStampanteWindows;
class CDecimalCurrencyEdit;
class CExtComboBox;
class CRepartoSet;
class QLabel;
class QLineEdit;

class CDlgReparto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgReparto)
public:
    // The constructor gives these numbers to the controls through CDialogItem::SetID.
    enum {
        IDD = 8149,
        IDC_REPARTO_IVA = 9560,
        IDC_REPARTO_DESCRIZIONE = 9561,
        IDC_REPARTO_CODICE = 9562,
        IDC_REPARTO_PREZZO_DUE = 9563,
        IDC_REPARTO_PREZZO_MASSIMO = 9564,
        IDC_REPARTO_PREZZO_MINIMO = 9565,
        IDC_REPARTO_PREZZO_UNO = 9566,
        IDC_REPARTO_STAMPANTE = 8931,
        IDC_REPARTO_SOCIETA = 10009,
    };

    explicit CDlgReparto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgReparto() override;

    // The key that OnEventLoad and OnEventUpdate search by; the exchange also fills it from the
    // code box.
    void SetId(const QString& id) { m_strId = id; }
    const QString& GetId() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    bool AssociaSocieta() const { return m_bAssociaSocieta; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool CheckFields();
    void FromDialogToRecordset(CRepartoSet& rs);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowError(const class CDBException& e);

    CDecimalCurrencyEdit* m_editPrezzi[4]; // minimum, maximum, first, second
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    CExtComboBox* m_comboIva;
    CExtComboBox* m_comboStampante;
    CExtComboBox* m_comboSocieta;
    QLabel* m_labelSocieta;
    QString m_strDescrizione;
    QString m_strId;
    int m_nPrecisionePrezzi;
    // In the same order as m_editPrezzi; loading and saving rely on it.
    Decimal m_prezzi[4];
    std::unique_ptr<CBeanComboIva> m_beanIva;
    std::unique_ptr<CBeanComboStampanteWindows> m_beanStampante;
    // Read once in the constructor; decides whether the company combo is shown, filled and
    // exchanged.
    bool m_bAssociaSocieta;
    // Exists even with the option off, because FromDialogToRecordset asks it for the company in
    // either case.
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
};
