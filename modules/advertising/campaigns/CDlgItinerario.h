#pragma once
// One itinerary of the campaign being edited: number, departure day and time (each may be
// missing), state, squad leader and how to reach him, starting street, and the campaign's
// zones it covers in their order, each with a starting street, a note and a completed flag.
// The campaign's form fills the public data, runs it (1 insert, 2 modify) and reads the data
// back after OK; the dialog reads the database only to show names and writes nothing.
#include "advertising/campaigns/CZonaItinerarioAssegnata.h"
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"

#include <QList>

class CDateTimeCtrlVuoto;
class CDorvoListCtrl;
class CDorvoListEditableCtrl;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CDlgItinerario : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgItinerario)
public:
    enum EStatoItinerario { eNonCompletato = 0, eCompletato = 1 };
    enum {
        IDD = 22570,
        IDR_ACCELERATORI = 22571,
        IDC_ITI_NUMERO = 22572,
        IDC_ITI_DATA = 22573,
        IDC_ITI_ORA = 22574,
        IDC_ITI_STATO = 22575,
        IDC_ITI_CAPOSQUADRA = 22576,
        IDC_ITI_SELEZ_CAPOSQUADRA = 22577,
        IDC_ITI_VIA = 22578,
        IDC_ITI_SELEZ_VIA = 22579,
        IDC_ITI_DESELEZ_VIA = 22580,
        IDC_ITI_RECAPITO = 22581,
        IDC_ITI_DISPONIBILI = 22582,
        IDC_ITI_AGGIUNGI = 22583,
        IDC_ITI_RIMUOVI = 22584,
        IDC_ITI_ASSEGNATE = 22585,
        IDC_ITI_ASSEGNA_VIA = 22586,
        IDC_ITI_ELIMINA_VIA = 22587,
        IDC_ITI_COMPLETATE = 22588,
        IDC_ITI_NON_COMPLETATE = 22589,
        IDC_ITI_PRIMA = 22590,
        IDC_ITI_SU = 22591,
        IDC_ITI_GIU = 22592,
        IDC_ITI_ULTIMA = 22593,
    };
    enum EColonnaAssegnate { COL_ZONA, COL_VIA, COL_NOTE };

    CDlgItinerario(QWidget* parent, CDatabase* database);
    ~CDlgItinerario() override;

    long m_numero = 0;
    COleDateTime m_dataPartenza;
    COleDateTime m_oraPartenza;
    int m_stato = eNonCompletato;
    long m_idCaposquadra = -1;
    QString m_caposquadra;
    QString m_recapitoCaposquadra;
    long m_idViaPartenza = -1;
    QString m_viaPartenza;
    QList<CZonaItinerario> m_zoneDisponibili;
    QList<CZonaItinerarioAssegnata> m_zoneAssegnate;
    // The numbers the campaign's other itineraries have: OK refuses them.
    QList<long> m_numeriOccupati;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // F2 and F6 press their buttons while these are enabled.
    BOOL OnCommand(UINT nID) override;

    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;

    void OnAggiungiZone();
    void OnRimuoviZone();
    void OnSelezVia();
    void OnDeselezVia();
    void OnAssegnaViaZona();
    void OnEliminaViaZona();
    void OnCompletate(bool completate);
    void OnStatoCambiato();
    // 0 first, 1 up, 2 down, 3 last.
    void OnSposta(int dove);
    void OnCaposquadraCambiato();
    void OnSelezCaposquadra();

    CDorvoListCtrl& Disponibili() { return *m_listDisponibili; }
    CDorvoListEditableCtrl& Assegnate() { return *m_listAssegnate; }
    QLineEdit* EditNumero() const { return m_editNumero; }
    QLineEdit* EditVia() const { return m_editVia; }
    QLineEdit* EditRecapito() const { return m_editRecapito; }
    CExtComboBox* ComboCaposquadra() const { return m_comboCaposquadra; }
    CExtComboBox* ComboStato() const { return m_comboStato; }
    CDateTimeCtrlVuoto* Data() const { return m_pickerData; }
    CDateTimeCtrlVuoto* Ora() const { return m_pickerOra; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaCaposquadra();
    // The squad leader of the combo's choice (id and name).
    void LeggiCaposquadra();
    int CercaZona(CDorvoListCtrl& list, long idZona) const;
    // The first selected assigned row, -1 after the message when none is.
    int PrimaAssegnata(const QString& messaggio);
    // A street of the zone chosen in the street list; false when none was.
    bool ScegliVia(long idZona, long* idVia, QString* descrizione);

    QLineEdit* m_editNumero;
    CDateTimeCtrlVuoto* m_pickerData;
    CDateTimeCtrlVuoto* m_pickerOra;
    CExtComboBox* m_comboStato;
    CExtComboBox* m_comboCaposquadra;
    QPushButton* m_btnSelezCaposquadra;
    QLineEdit* m_editVia;
    QPushButton* m_btnSelezVia;
    QPushButton* m_btnDeselezVia;
    QLineEdit* m_editRecapito;
    CDorvoListCtrl* m_listDisponibili;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnRimuovi;
    CDorvoListEditableCtrl* m_listAssegnate;
    QPushButton* m_btnAssegnaVia;
    QPushButton* m_btnEliminaVia;
    QPushButton* m_btnCompletate;
    QPushButton* m_btnNonCompletate;
    QPushButton* m_btnSposta[4];
};
