#pragma once
// The form of one flyer campaign: description, subject, first and last day, commercial name;
// its zones, each with the collaborator who distributes there and the day of the assignment;
// and its itineraries, each with its zones in order. It inserts (1, also on an existing
// campaign's id: a copy), modifies (2) or shows (3) a campaign; OK stores the campaign, its
// zones and its itineraries all or nothing.
//
// The zone list keeps the zone's key in cell 0's data, the collaborator's in cell 1's and the
// count of itineraries holding the zone in cell 2's; the day of each zone is kept by zone.
// The itinerary tree keeps every value of a node in the node (kind, key, day, time, state,
// texts): nothing is read back from what a node shows.
#include "data/advertising/CDomainCampagna.h"
#include "advertising/campaigns/CDlgItinerario.h"
#include "advertising/campaigns/CZonaItinerarioAssegnata.h"
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"
#include "platform/WinTypes.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>

class CDateTimeCtrlVuoto;
class CDorvoListCtrl;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgCampagna : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCampagna)
public:
    enum {
        IDD = 22500,
        IDR_ACCELERATORI = 22501,
        IDC_CAMP_DESCRIZIONE = 22502,
        IDC_CAMP_DATA_INIZIO = 22503,
        IDC_CAMP_DATA_FINE = 22504,
        IDC_CAMP_SOGGETTO = 22505,
        IDC_CAMP_SELEZ_SOGGETTO = 22506,
        IDC_CAMP_DESELEZ_SOGGETTO = 22507,
        IDC_CAMP_INFO1 = 22508,
        IDC_CAMP_ASSOCIA_ZONA = 22509,
        IDC_CAMP_MODIFICA_ZONA = 22510,
        IDC_CAMP_DISSOCIA_ZONA = 22511,
        IDC_CAMP_LISZONE = 22512,
        IDC_CAMP_ITINERARIO_NUOVO = 22513,
        IDC_CAMP_ITINERARIO_MODIFICA = 22514,
        IDC_CAMP_ITINERARIO_ELIMINA = 22515,
        IDC_CAMP_ITINERARI = 22516,
    };
    enum EColonnaZone { COL_ZONA, COL_COLLABORATORE, COL_DATA };
    // The kinds of the tree's nodes (their picture).
    enum ENodo {
        eNodoItinerario = 0,
        eNodoCartellaZone = 1,
        eNodoPartenza = 3,
        eNodoZona = 4,
        eNodoCaposquadra = 6,
        eNodoRecapito = 7,
        eNodoVia = 9,
        eNodoNota = 10,
        eNodoViaZona = 11,
    };
    // What the tree's nodes keep.
    enum ERuolo {
        eRuoloTipo = 0x0100, // ENodo
        eRuoloDato,          // number, collaborator, street or zone key
        eRuoloStato,         // state picture: 0 none, 1 to do, 2 completed
        eRuoloData,          // departure day (QDateTime, invalid: none)
        eRuoloOra,           // departure time (QDateTime, invalid: none)
        eRuoloTesto,         // the node's value without its caption
    };
    // The background of a zone no street lies in.
    static const COLORREF ALERT_COLOR;

    // One itinerary as the tree keeps it.
    struct SItinerario {
        long numero = 0;
        COleDateTime data;
        COleDateTime ora;
        long idCaposquadra = -1;
        QString caposquadra;
        QString recapito;
        long idVia = -1;
        QString via;
        int stato = CDlgItinerario::eNonCompletato;
        QList<CZonaItinerarioAssegnata> zone;
    };

    CDlgCampagna(QWidget* parent, CDatabase* database);
    ~CDlgCampagna() override;

    void SetId(const long& id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIdSoggetto(const long& id) { m_lIdSoggetto = id; }
    long GetIdSoggetto() const { return m_lIdSoggetto; }
    void SetDescSoggetto(const QString& text) { m_strDescSoggetto = text; }
    QString GetDescSoggetto() const { return m_strDescSoggetto; }
    QString GetDescrizione() const { return m_strDescrizione; }
    QString GetInfo1() const { return m_strInfo1; }
    // "dd/MM/yyyy", empty when there is no day.
    QString GetDataInizio() const;
    QString GetDataFine() const;
    // The row of the zone in the zone list, -1 when absent.
    int SearchForZona(long idZona) const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    BOOL OnCommand(UINT nID) override;
    void OnCancel() override;

    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;

    void OnCampSelezSoggetto();
    void OnCampDeselezSoggetto();
    void OnCampAssociaZona();
    void OnCampModificaZona();
    void OnCampDissociaZona();
    void OnCampItinerarioNuovo();
    void OnCampItinerarioModifica();
    void OnCampItinerarioElimina();

    // The zones of the list as the itinerary editor takes them, in list order.
    void GetArrayZoneDisponibili(QList<CZonaItinerario>& zone) const;
    // Every zone's itinerary count, used picture and completed picture from the tree.
    void VerificaZone();
    // The itinerary's root of a node, null for none.
    QTreeWidgetItem* GetItinerarioItem(QTreeWidgetItem* item) const;
    int GetNumeroItinerari() const;
    // Writes the itinerary into the root (a new root at the end when null); the root.
    QTreeWidgetItem* UpdateInfoItinerario(QTreeWidgetItem* root, const SItinerario& itinerario);
    SItinerario GetInfoItinerario(QTreeWidgetItem* root) const;

    CDorvoListCtrl& ListaZone() { return *m_listZone; }
    QTreeWidget* Albero() const { return m_albero; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }
    QLineEdit* EditSoggetto() const { return m_editSoggetto; }
    QLineEdit* EditInfo1() const { return m_editInfo1; }
    CDateTimeCtrlVuoto* DataInizio() const { return m_pickerInizio; }
    CDateTimeCtrlVuoto* DataFine() const { return m_pickerFine; }
    QPushButton* BottoneSoggetto() const { return m_btnSelezSoggetto; }
    // The day of the zone's assignment kept by the list (null: none).
    COleDateTime DataZona(long idZona) const { return m_dateZone.value(idZona); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void InitButtons();
    void InsertColumns();
    void LoadListaZone();
    void LoadItinerari();
    // The keys of the zones no street lies in, among `zone` (all when empty).
    QSet<long> ZoneSenzaVie(const QList<long>& zone);
    void ScriviDataZona(int row, const COleDateTime& data);
    QTreeWidgetItem* Nodo(QTreeWidgetItem* parent, ENodo tipo, const QString& testo, long dato,
                          int stato = 0);
    QIcon Icona(int tipo, int stato);
    // The selected itinerary's root; null after the message.
    QTreeWidgetItem* ItinerarioScelto();
    QList<long> NumeriItinerari(const QTreeWidgetItem* escluso) const;
    void ApriItinerario(QTreeWidgetItem* root);
    bool ControllaCampi();
    bool Salva(bool nuovo);
    // The campaign as the fields, the zone list and the itinerary tree hold it.
    CDomainCampagna Campagna() const;

    long m_lId = -1;
    long m_lIdSoggetto = -1;
    QString m_strDescrizione;
    QString m_strDescSoggetto;
    QString m_strInfo1;
    COleDateTime m_dataInizio;
    COleDateTime m_dataFine;
    QHash<long, COleDateTime> m_dateZone;
    // Zones or itineraries changed since the load.
    bool m_bModificato = false;
    // The load builds the roots apart and adds them at once.
    bool m_bCaricaAlbero = false;
    QList<QPixmap> m_immaginiAlbero;
    QList<QPixmap> m_statiAlbero;
    QHash<int, QIcon> m_icone;

    QLineEdit* m_editDescrizione;
    CDateTimeCtrlVuoto* m_pickerInizio;
    CDateTimeCtrlVuoto* m_pickerFine;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSelezSoggetto;
    QPushButton* m_btnDeselezSoggetto;
    QLineEdit* m_editInfo1;
    QPushButton* m_btnAssociaZona;
    QPushButton* m_btnModificaZona;
    QPushButton* m_btnDissociaZona;
    CDorvoListCtrl* m_listZone;
    QPushButton* m_btnItinerarioNuovo;
    QPushButton* m_btnItinerarioModifica;
    QPushButton* m_btnItinerarioElimina;
    QTreeWidget* m_albero;
};
