#pragma once
// The partner card's pane of sales terms, kept in the partner's row of AZIENDA_SCONTO: the price
// list applied, the discount band (its four discounts and commission shown read-only), the
// reference agent and the agent's commission for this partner. How bands are managed comes
// from "magazzino/fascesconto": 1 one band per partner, 2 bands per article category (kept in
// their own dialog), any other value none. The combo boxes carry their keys as item data.
#include "dblib/Decimal.h"
#include "partners/partners/CChildAziendaCardPane.h"
#include <functional>

class CDecimalPercentageEdit;
class QComboBox;
class QPushButton;

class CChildAziendaScontoInfo : public CChildAziendaCardPane {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildAziendaScontoInfo)
public:
    enum { IDD = 5519 };

    explicit CChildAziendaScontoInfo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildAziendaScontoInfo() override;

    void SetSoggetto(long id, const QString& name);
    void SetIdAzienda(long id) override { m_lIdAzienda = id; }
    long GetIdAzienda() const { return m_lIdAzienda; }
    void SetFasciaScontoID(const QString& id) { m_strIdSconto = id; }
    void SetListinoID(const QString& id) { m_strIdListino = id; }
    void SetAgenteID(long id) { m_lIdAgente = id; }
    const QString& GetFasciaScontoID() const { return m_strIdSconto; }
    const QString& GetListinoID() const { return m_strIdListino; }
    long GetAgenteID() const { return m_lIdAgente; }
    const Decimal& GetAzProvvigione() const { return m_Provvigione; }
    long GetModalitaFasce() const { return m_lModalitaFasce; }
    // Empties and refills the three combo boxes; no item is selected afterwards (the card
    // calls it by name).
    Q_INVOKABLE void ReloadCombo();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return OnEventUpdate(); }
    bool OnEventUpdate() override;

    void* GetVirtualProperty(const QString& name) override;
    // Besides the card pane's: "ragioneSociale" (QString*), the partner's name.
    void SetVirtualProperty(const QString& name, void* value) override;

    void OnSelchangeAzscontoinfoFascia();
    void OnSelchangeAzscontoinfoListino();
    void OnSelchangeAzscontoinfoAgente();
    void OnAzscontoinfoFasciaLista();
    void OnAzscontoinfoListinoLista();
    void OnAzscontoinfoAgenteLista();

    QComboBox* m_comboListino;
    QPushButton* m_btnListino;
    QComboBox* m_comboFascia;
    QPushButton* m_btnFascia;
    // "Sconto 1" to "Sconto 4" and the band's "Provv.".
    CDecimalPercentageEdit* m_editFascia[5];
    QComboBox* m_comboAgente;
    QPushButton* m_btnAgente;
    CDecimalPercentageEdit* m_editProvvigione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnEditingChanged(bool editing) override;
    void OnAnnulla() override;

    void CaricaFasceSconto();
    void CaricaListino();
    void CaricaAgente();
    void ScaricaFasceSconto();
    void ScaricaListino();
    void ScaricaAgente();
    void SelezionaFasciaSconto();
    void SelezionaListino();
    void SelezionaAgente();
    void MemorizzaFasciaSconto();
    void MemorizzaListino();
    void MemorizzaAgente();
    void CaricaInfoFasciaSconto();

private:
    void Carica(QComboBox* combo, const std::function<void()>& fill);
    void ApplicaModifica();

    long m_lIdAzienda = -1;
    QString m_strRagioneSociale;
    QString m_strIdSconto;
    QString m_strIdListino;
    long m_lIdAgente = -1;
    Decimal m_Provvigione = Decimal(0);
    Decimal m_Fascia[5];
    long m_lModalitaFasce = 0;
    int m_nPrecisione = 2;
};
