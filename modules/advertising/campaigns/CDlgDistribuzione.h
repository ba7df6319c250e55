#pragma once
// "Gestione rapporti": how the distribution of one flyer campaign goes. The zones of the
// campaign, each with its state ("Stato", chosen in place from a combo and stored at once),
// and the streets of the selected zone with the house numbers not opened and the notes of
// each (CDlgViaDistribuzione edits one street and stores it at once). Every change is stored
// when it is made: OK and "Annulla" close the window alike.
//
// The zone list keeps the zone's key in cell 0's data and F_COMPLETA in cell 1's data and
// image; the street list keeps the zone's, the postal zone's and the street's keys in the
// data of cells 0, 1 and 2.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDorvoListCtrl;
class CDorvoListEditableCtrl;
class QLineEdit;
class QPushButton;

class CDlgDistribuzione : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDistribuzione)
public:
    enum {
        IDD = 22900,
        IDR_ACCELERATORI = 22901,
        IDC_DIST_LISTA_ZONE = 22902,
        IDC_DIST_LISTA = 22903,
        IDC_DIST_UPDATE = 22904,
        IDC_DIST_REFRESH = 22905,
        IDC_DIST_CAMPAGNA = 22906,
        IDC_DIST_SOGGETTO = 22907,
        IDC_DIST_INFO1 = 22908,
    };
    enum EColonnaZone { COL_ZONE_ZONA, COL_ZONE_STATO };
    enum EColonna { COL_ZONA, COL_LOCALITA, COL_VIA, COL_NOTE1, COL_NOTE2 };

    CDlgDistribuzione(QWidget* parent, CDatabase* database);
    ~CDlgDistribuzione() override;

    // The campaign to show; set before the window runs.
    void SetIdCampagna(const long& id) { m_lIdCampagna = id; }
    long GetIdCampagna() const { return m_lIdCampagna; }
    // The campaign's subject (the load reads it from the campaign too).
    void SetIdSoggetto(const long& id) { m_lIdSoggetto = id; }
    long GetIdSoggetto() const { return m_lIdSoggetto; }
    // The zone whose streets the list shows; -1 for none.
    long GetIdZona() const { return m_lIdZona; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    void InitButtons();
    void InsertColumns();
    void LoadListaZone();
    void LoadLista();

    // "Modifica [F3]" (F3, a double click on the street list): the report of the first
    // selected street.
    void OnDistUpdate();
    // "Aggiorna [F5]" (F5): the streets read again.
    void OnDistRefresh();
    // A zone row became selected.
    void OnItemchangedDistListaZone(int row);
    // The in-place edit of a zone's state: non-zero refuses it.
    int OnBeginlabeleditDistListaZone(const NMLVDISPINFO& info);
    // Its end: non-zero accepts the state chosen (stored first).
    int OnEndlabeleditDistListaZone(const NMLVDISPINFO& info);

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;

    CDorvoListEditableCtrl& ListaZone() { return *m_listZone; }
    CDorvoListCtrl& Lista() { return *m_list; }
    QLineEdit* EditCampagna() const { return m_editCampagna; }
    QLineEdit* EditSoggetto() const { return m_editSoggetto; }
    QLineEdit* EditInfo1() const { return m_editInfo1; }
    QPushButton* BottoneModifica() const { return m_btnUpdate; }
    QPushButton* BottoneAggiorna() const { return m_btnRefresh; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strCampagna;
    QString m_strSoggetto;
    QString m_strInfo1;
    long m_lIdZona = -1;
    long m_lIdSoggetto = -1;
    long m_lIdCampagna = -1;
    // While the load selects the first zone, the selection does not read the streets.
    bool m_bCaricamento = false;

    QLineEdit* m_editCampagna;
    QLineEdit* m_editSoggetto;
    QLineEdit* m_editInfo1;
    QPushButton* m_btnUpdate;
    QPushButton* m_btnRefresh;
    CDorvoListEditableCtrl* m_listZone;
    CDorvoListCtrl* m_list;
};
