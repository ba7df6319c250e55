#pragma once
// The flyer campaigns, newest first, all or those of one subject: the starting point to create
// a campaign (empty, or as a copy of the selected one), to modify, view or delete one and to
// follow its distribution; in operation 6 the campaign picker of the print parameters (GetId
// after OK). Deleting a campaign takes its zones, itineraries and distribution notes with it
// (the schema's cascades).
#include "framework/lists/CDorvoListDialog.h"

class CCampagnaSoggettoSet;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgListaCampagne : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaCampagne)
public:
    enum {
        IDD = 22810,
        IDC_LISCAMP_SOGGETTO = 22811,
        IDC_LISCAMP_SELEZ_SOGGETTO = 22812,
        IDC_LISCAMP_DESELEZ_SOGGETTO = 22813,
        IDC_LISCAMP_MODIFICADIST = 22814,
    };
    // The items of the insert button's pop-up menu (QAction data); 0 closes it.
    enum { ID_CAMPAGNA_NUOVA_VUOTA = 22815, ID_CAMPAGNA_NUOVA_COPIA = 22816 };
    enum EColonna { COL_DESCRIZIONE, COL_SOGGETTO, COL_DATA_INIZIO, COL_DATA_FINE, COL_INFO1 };

    CDlgListaCampagne(QWidget* parent, CDatabase* database);
    ~CDlgListaCampagne() override;

    // The campaign chosen in operation 6, -1 when none.
    long GetId() const { return m_lId; }
    long GetIdSoggettoFiltro() const { return m_lIdSoggetto; }
    QString GetDescSoggettoFiltro() const { return m_strDescSoggetto; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // Writes the campaign read again ("ID = ?") into `row`, or inserts it there; false when
    // it is gone (nothing changes then) or the read failed (after the message).
    bool GestisciElementoLista(int row, long id, bool insert);
    void GestisciElementoLista(int row, CCampagnaSoggettoSet& set, bool insert);

    void OnLiscampSelezSoggetto();
    void OnLiscampDeselezSoggetto();
    void OnLiscampModificadist();
    void OnCampagnaNuovaVuota();
    void OnCampagnaNuovaCopia();

    CDorvoListCtrl& List() { return m_List; }
    QLineEdit* EditSoggetto() const { return m_editSoggetto; }
    QPushButton* BottoneDistribuzione() const { return m_btnDistribuzione; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The selected row's campaign (its row in `row`); -1 after the message when none.
    long CampagnaScelta(int* row);
    // Runs the insert process and shows the new campaign, unless a filter hides it.
    void InserisciCampagna(long idSoggetto, const QString& descSoggetto, long idCopia);
    void MostraRiga(int row);

    long m_lIdSoggetto = -1;
    QString m_strDescSoggetto;
    long m_lId = -1;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnDistribuzione;
};
