#pragma once
// The article export's choice of categories (the print action "magazzino"/"parserexparticoli"):
// the articles of the categories ticked in the list (0), of the published ones (1), of all of
// them (2), or every article (3). The condition is the bare list of the chosen categories'
// markers, for a template that reads "IN (@parametro)", with the categories as its bound
// values; every article gives an empty one. The mode is kept for the next run.
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoParserDialog.h"

class QComboBox;

class CDlgParserEsportazioneArticolo : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserEsportazioneArticolo)
public:
    enum ETipo { eSelezionate = 0, ePubblicate = 1, eTutteCategorie = 2, eTuttiArticoli = 3 };

    explicit CDlgParserEsportazioneArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserEsportazioneArticolo() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    // The mode chosen: the list's ticks follow it.
    void OnTipoChanged();
    int GetTipo() const { return m_nTipo; }

    QComboBox* m_comboTipo;
    CDorvoListCtrl m_listCategorie;

private:
    int m_nTipo = eTuttiArticoli;
    bool m_bColonne = false;
};
