#pragma once
// The form of one street (VIA): its name, its postal zone (the town, chosen in the postal-zone
// tree sorted by name), whether it is in use, and the distribution zones it belongs to (added
// from the zone list, several at once, with "Aggiungi [F2]", removed with "Elimina [F6]").
// The street and its zone links are stored together, all or nothing.
#include "framework/dialogs/CDorvoFormDialog.h"

class CDorvoListCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgVia : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVia)
public:
    enum {
        IDD = 22320,
        IDR_ACCELERATORI = 22321,
        IDC_VIA_DESCRIZIONE = 22322,
        IDC_VIA_IN_USO = 22323,
        IDC_VIA_ZONAPOSTALE = 22324,
        IDC_VIA_SELEZ_ZONAPOSTALE = 22325,
        IDC_VIA_DESELEZ_ZONAPOSTALE = 22326,
        IDC_VIA_LISTA_ZONE = 22327,
        IDC_VIA_ASSOCIA_ZONA = 22328,
        IDC_VIA_DISSOCIA_ZONA = 22329,
    };

    CDlgVia(QWidget* parent, CDatabase* database);
    ~CDlgVia() override;

    void SetId(const long& id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetDescrizione(const QString& descrizione) { m_strDescrizione = descrizione; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    void SetIdZonaPostale(const long& id) { m_lIdZonaPostale = id; }
    long GetIdZonaPostale() const { return m_lIdZonaPostale; }
    // A new street starts in this zone.
    void SetIdZona(const long& id) { m_lIdZona = id; }
    BOOL GetInUso() const { return m_bInUso; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // F2 and F6 press their buttons while these are enabled.
    BOOL OnCommand(UINT nID) override;

    void InitButtons();
    void InsertColumnsListaZone();
    void LoadListaZone();
    // Writes the street's zone links as listed (inside the caller's transaction).
    // The location text of the postal zone; "Località inesistente." when it is gone.
    void LoadZonaPostale();
    // The preset zone as the first row of a new street's zones.
    void GetZona();
    // The checks of the save, in order; false after the message, with the focus placed.
    bool CheckFields();

    void OnViaSelezZonapostale();
    void OnViaDeselezZonapostale();
    void OnViaAssociaZona();
    void OnViaDissociaZona();

    CDorvoListCtrl& ListaZone() { return *m_listZone; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }
    QLineEdit* EditZonaPostale() const { return m_editZonaPostale; }
    QCheckBox* CheckInUso() const { return m_chkInUso; }
    QPushButton* BottoneAggiungi() const { return m_btnAssocia; }
    QPushButton* BottoneSelezZonaPostale() const { return m_btnSelezZonaPostale; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool Salva(bool nuovo);

    long m_lId = -1;
    QString m_strDescrizione;
    QString m_strZonaPostale;
    BOOL m_bInUso = TRUE;
    long m_lIdZona = -1;
    long m_lIdZonaPostale = -1;

    QLineEdit* m_editDescrizione;
    QCheckBox* m_chkInUso;
    QLineEdit* m_editZonaPostale;
    QPushButton* m_btnSelezZonaPostale;
    QPushButton* m_btnDeselezZonaPostale;
    CDorvoListCtrl* m_listZone;
    QPushButton* m_btnAssocia;
    QPushButton* m_btnDissocia;
};
