#pragma once
// The one body of the campaign print parameters ("parsercampagna": the campaign's zones;
// "parseritinerari": the campaign's itineraries). Bit 0 of the enable and mandatory masks is
// the campaign, bit 1 the list. The campaign may be preset (SetCampagnaID, or the property
// "idCampagna" the report launcher sets before the run). On OK the named parameters
// "id_campagna" and the list's ("3,7") and the condition "( CAMP_ID = ? ) AND  ( ZONA_ID IN
// (?,?) )" with its values bound. A list offered with no row ticked is refused, mandatory or
// not: an empty choice would print nothing.
#include "framework/lists/CDorvoParserDialog.h"

class CDorvoListCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgParserCampagnaBase : public CDorvoParserDialog {
    Q_OBJECT
public:
    // What the two dialogs differ in.
    struct SVariante {
        QString colonna;   // the list's one column
        QString tutti;     // the all-items check box
        QString parametro; // the list's named parameter
        QString campo;     // the report's column the list narrows
        QString manca;     // no row ticked
    };

    enum EBit { bitCampagna = 0, bitLista = 1 };

    ~CDlgParserCampagnaBase() override;

    void SetCampagnaID(long id) { m_lIdCampagna = id; }
    long GetCampagnaID() const { return m_lIdCampagna; }

    bool OnEventLoad() override;
    bool OnEventOK() override;
    bool CheckMandatoryFields() override;

    // The campaign's description into its box (empty without a campaign).
    void LoadCampagna();

    void OnCampagnaSel();
    void OnCampagnaDesel();
    void OnTutti();

    QLineEdit* m_editCampagna;
    QPushButton* m_btnCampagna;
    QPushButton* m_btnCampagnaDesel;
    CDorvoListCtrl* m_list;
    QCheckBox* m_checkTutti;
    QString m_strCampagna;
    bool m_bTutti = true;
    long m_lIdCampagna = -1;

protected:
    CDlgParserCampagnaBase(const SVariante& variante, QWidget* parent, CDatabase* database);
    // Fills the list from the database (each row ticked); a database error is shown, the rows
    // added so far stay.
    virtual void LoadLista() = 0;
    // One ticked row: its text, its key in the row's data.
    void AggiungiRiga(const QString& testo, long id);
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowFields();
    SVariante m_variante;
};
