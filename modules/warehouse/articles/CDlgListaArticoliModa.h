#pragma once
// The article search list of the fashion modules: the fashion articles, with season, line
// and fabric filters and assignments, found also by the EAN codes of their garments.
#include "warehouse/articles/CDlgListaArticoli.h"

class CDlgListaArticoliModa : public CDlgListaArticoli {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaArticoliModa)
public:
    enum {
        IDD = 7998,
        IDC_LA_STAGIONE = 9121,
        IDC_LA_LINEA = 9126,
        IDC_LA_TESSUTO = 8684,
        IDC_LA_STAGIONE_ASSIGN = 9124,
        IDC_LA_LINEA_ASSIGN = 8667,
        IDC_LA_TESSUTO_ASSIGN = 9864,
        IDC_LA_STAGIONE_SEL = 9361,
        IDC_LA_LINEA_SEL = 9128,
        IDC_LA_TESSUTO_SEL = 9858,
        IDC_LA_STAGIONE_RELOAD = 9122,
        IDC_LA_LINEA_RELOAD = 8619,
        IDC_LA_TESSUTO_RELOAD = 9861
    };
    enum ELivelloModa { eStagione, eLinea, eTessuto };

    explicit CDlgListaArticoliModa(QWidget* parent = nullptr, CDatabase* database = nullptr,
                                   int idModulo = -1);

    CExtComboBox* Combo(ELivelloModa livello) const { return m_cmbModa[livello]; }
    // The remembered key of the season, line or fabric filter (empty for all).
    const QString& Chiave(ELivelloModa livello) const { return m_strChiave[livello]; }
    void SetChiave(ELivelloModa livello, const QString& chiave);

    void OnEventPreLoad() override;
    void OnEventLoad() override;
    QString Filtro(QVariantList& valori) const override;

    void RiempiCombo(ELivelloModa livello);
    void Memorizza(ELivelloModa livello);
    void Seleziona(ELivelloModa livello);
    // "...": the value chosen in its list becomes the filter. "R": the combo filled again, its
    // choice kept.
    void OnSelezionaModa(ELivelloModa livello);
    void OnRicaricaModa(ELivelloModa livello);
    // "->": the value chosen in its list, then AssegnaModa.
    void OnAssegnaModa(ELivelloModa livello);
    // Gives the season, line or fabric to the selected articles after the question, in one
    // transaction; an article without its fashion row gets one.
    bool AssegnaModa(ELivelloModa livello, const QString& codice, const QString& descrizione);

protected:
    QString SqlRighe() const override;

private:
    CExtComboBox* m_cmbModa[3] = {};
    QString m_strChiave[3];
};
