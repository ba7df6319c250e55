#pragma once
// The line editor of agents' documents: the invoicing editor with the article's stock situation
// (on hand, committed, incoming and the expected arrival), a warning when a sale exceeds the
// stock, and the article's card and history.
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"

class CDlgVoceDocumentoAgente : public CDlgVoceDocumentoFatturazione {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoAgente)
public:
    enum {
        IDD = 8167,
        IDC_VOCEDOC_ESISTENZA = 9710,
        IDC_VOCEDOC_QUANTITA_IMPEGNATA = 9367,
        IDC_VOCEDOC_DATA_PREVISTO_ARRIVO = 9708,
        IDC_VOCEDOC_QUANTITA_IN_ARRIVO = 9727,
        IDC_VOCEDOC_SCHEDA_ARTICOLO = 9733,
        IDC_VOCEDOC_STORIA_ARTICOLO = 9741,
    };

    CDlgVoceDocumentoAgente(QWidget* parent, CDatabase* database);
    CDlgVoceDocumentoAgente(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoAgente() override;

    void Init(CDatabase* database) override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return Conferma(); }
    bool OnEventUpdate() override { return Conferma(); }
    void ShowDisponibilitaArticolo(const QString& codice) override;
    bool ControllaCampiInseriti() override;
    void ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) override;
    void AbilitaControlliTipoRiga(char tipo) override;

    void OnVocedocSchedaArticolo();
    void OnVocedocStoriaArticolo();

    const Decimal& GetEsistenza() const { return m_esistenza; }

    CDecimalNumEdit* m_editEsistenza;
    CDecimalNumEdit* m_editQuantitaImpegnata;
    QLineEdit* m_editDataPrevistoArrivo;
    CDecimalNumEdit* m_editQuantitaInArrivo;
    QPushButton* m_btnSchedaArticolo;
    QPushButton* m_btnStoriaArticolo;

protected:
    // Built under the settings scope of the most derived editor.
    CDlgVoceDocumentoAgente(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                            const CConfigReader::CReadOnce& scope);
    // The article of the line looked up again (modify): its stock and lot switches; null when
    // it is not found. The derived editors take its costs.
    const CDomainArticolo* RileggiArticolo();
    void AzzeraDisponibilita();

    Decimal m_esistenza = Decimal(0);
    Decimal m_quantitaImpegnata = Decimal(0);
    Decimal m_quantitaInArrivo = Decimal(0);
    QString m_strDataPrevistoArrivo;
    bool m_bAvvisoDisponibilita = true;

private:
    void CostruisciControlliAgente();
    void InitAgente(CDatabase* database);
    bool Conferma();
    bool ArticoloScelto();
};
