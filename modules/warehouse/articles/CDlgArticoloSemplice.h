#pragma once
// The small article form of the fuel station: code, description, VAT rate, purchase price,
// sale price with VAT, minimum stock and, for lubricants (type 5), the density. Each save
// works on an article object of its own. Inserting, the type is the one the caller set;
// opened on a stored article, the form shows and keeps the article's own type, and OK on
// fields left as they were loaded writes nothing.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDomainArticolo;
class CExtComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgArticoloSemplice : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgArticoloSemplice)
public:
    enum { IDD = 7995 };

    explicit CDlgArticoloSemplice(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgArticoloSemplice() override;

    void SetID(const QString& code) { m_strCodice = code; }
    const QString& GetID() const { return m_strCodice; }
    void SetTipoArticolo(long type) { m_lTipo = type; }
    void LockSelezioneTipoArticolo(bool lock) { m_bLockTipo = lock; }

    BOOL OnInitDialog() override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool ControllaCampi();
    void FromDialogToDomain(CDomainArticolo& articolo);
    void OnBnClickedArtsemIvaLista();

    CExtComboBox* m_comboTipo;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    CExtComboBox* m_comboIva;
    QPushButton* m_btnIva;
    CDecimalCurrencyEdit* m_editPrezzoAcquisto;
    CDecimalCurrencyEdit* m_editPrezzoVendita;
    CDecimalNumEdit* m_editScortaMinima;
    QLabel* m_labelDensita;
    CDecimalNumEdit* m_editDensita;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void done(int result) override;

private:
    // The type, the title and the price decimals of an article opened from the archive.
    void LeggiTipoArchiviato();
    int DecimaliPrezzi() const;

    // What the load showed, to tell an untouched form from a changed one.
    struct SCaricato {
        long tipo = -1;
        QString descrizione;
        QString iva;
        Decimal prezzoAcquisto = Decimal(0);
        Decimal prezzoVendita = Decimal(0);
        Decimal scortaMinima = Decimal(0);
        Decimal densita = Decimal(0);
    };
    SCaricato Correnti() const;
    SCaricato m_caricato;

    CBeanComboTipoArticolo m_beanTipo;
    CBeanComboIva m_beanIva;
    long m_lTipo = -1;
    bool m_bLockTipo = false;
    QString m_strCodice;
    QString m_strDescrizione;
    QString m_strIva;
    Decimal m_prezzoAcquisto = Decimal(0);
    Decimal m_prezzoVendita = Decimal(0);
    Decimal m_scortaMinima = Decimal(0);
    Decimal m_densita = Decimal(0);
    int m_nPrecisioneQuantita;
    int m_nPrecisionePrezzi;
};
