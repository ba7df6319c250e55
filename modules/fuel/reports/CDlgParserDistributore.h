#pragma once
// "Seleziona dati di stampa" of the fuel-station reports (parser "parserdistributore"): the
// company, the fuel or lubricant, the tank, supplier, customer and depot, a period by days or
// by months and a year, each offered by its bit of the enable mask: 0 article, 1 tank, 2
// supplier, 3 customer, 4 depot, 5/6 "Dalla data"/"Alla data" as days, 7/8 the same as
// months, 9 the year; bit 10 makes the article a fuel (type 4), bit 11 a lubricant (type 5).
// The condition holds markers; the named parameters are plain values. A year must have four
// digits.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"

class CExtComboBox;
class CParserCampoArticolo;
class CParserCampoSede;
class CParserCampoSoggetto;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgParserDistributore : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserDistributore)
public:
    enum { IDD = 4682 };

    explicit CDlgParserDistributore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserDistributore() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;

    // The tank chosen (its code and description); empty texts for none.
    void SetCisterna(const QString& codice, const QString& descrizione);
    void OnScegliCisterna();
    // The pickers' range: the whole of the typed year.
    void OnAnnoModificato();
    // The article type the dialog filters on: 5 with bit 11 and not bit 10, else 4.
    long TipoArticolo() const;

    CExtComboBox* m_comboSocieta;
    QLabel* m_labelArticolo;
    CParserCampoArticolo* m_articolo;
    QLineEdit* m_cisternaCodice;
    QLineEdit* m_cisternaDescrizione;
    QPushButton* m_cisternaScegli;
    QPushButton* m_cisternaPulisci;
    CParserCampoSoggetto* m_fornitore;
    CParserCampoSoggetto* m_cliente;
    CParserCampoSede* m_deposito;
    QDateEdit* m_dallaData;
    QDateEdit* m_allaData;
    QLineEdit* m_anno;
    CBeanComboSocieta m_beanSocieta;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ImpostaAnno(int anno);
};
