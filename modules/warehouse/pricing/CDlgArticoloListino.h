#pragma once
// The form of one article's price in one price list: mark-up, margin, price, price with VAT
// or discount on the official price can be typed and the others follow (the arithmetic of
// CDomainArticolo, with the list multiplier). It stores nothing: the caller reads the results.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class QLineEdit;

class CDlgArticoloListino : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgArticoloListino)
public:
    CDlgArticoloListino(QWidget* parent, CDatabase* database);
    ~CDlgArticoloListino() override;

    void SetIDIva(const QString& id) { m_strIdIva = id; }
    void SetPrezzoAcquisto(const Decimal& value) { m_costo = value; }
    void SetPrezzoVendita(const Decimal& value) { m_prezzo = value; }
    void SetPrezzoUfficiale(const Decimal& value) { m_ufficiale = value; }
    void SetIdListino(const QString& id) { m_strIdListino = id; }
    void SetDescrizioneListino(const QString& text) { m_strDescrizioneListino = text; }

    const Decimal& GetRicarico() const { return m_ricarico; }
    const Decimal& GetMargine() const { return m_margine; }
    const Decimal& GetPrezzoVendita() const { return m_prezzo; }
    const Decimal& GetPrezzoVenditaIvato() const { return m_prezzoIvato; }
    const Decimal& GetSconto() const { return m_sconto; }

    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    QLineEdit* m_editIdListino;
    QLineEdit* m_editDescrizioneListino;
    QLineEdit* m_editDescrizioneIva;
    CDecimalCurrencyEdit* m_editCosto;
    CDecimalCurrencyEdit* m_editCostoIvato;
    CDecimalPercentageEdit* m_editRicarico;
    CDecimalPercentageEdit* m_editMargine;
    CDecimalCurrencyEdit* m_editPrezzo;
    CDecimalCurrencyEdit* m_editPrezzoIvato;
    CDecimalPercentageEdit* m_editSconto;
    CDecimalCurrencyEdit* m_editUfficiale;
    CDecimalCurrencyEdit* m_editUfficialeIvato;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    enum ECampo { eRicarico, eMargine, ePrezzo, ePrezzoIvato, eSconto };
    void OnCambio(ECampo campo);
    // The values into the edits; the typed one keeps its text.
    void Mostra(CDecimalNumEdit* digitato);
    void Leggi();

    QString m_strIdListino;
    QString m_strDescrizioneListino;
    QString m_strDescrizioneIva;
    QString m_strIdIva;
    Decimal m_aliquota = Decimal(0);
    Decimal m_moltiplicatore = Decimal(1);
    Decimal m_costo = Decimal(0);
    Decimal m_costoIvato = Decimal(0);
    Decimal m_ricarico = Decimal(0);
    Decimal m_margine = Decimal(0);
    Decimal m_prezzo = Decimal(0);
    Decimal m_prezzoIvato = Decimal(0);
    Decimal m_sconto = Decimal(0);
    Decimal m_ufficiale = Decimal(0);
    Decimal m_ufficialeIvato = Decimal(0);
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneSconti = 2;
    bool m_bMostra = false;
};
