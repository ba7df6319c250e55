#pragma once
// The streets (VIA) with their town, filtered by name (contained, in any case), town, zone
// ("** Tutte **", "** Non assegnate **" or one zone) and use (in use by default): managed
// (operation 5) or one chosen (6, the default: GetId after OK). The chosen streets can be given
// a zone or a town at once, and deleted, each all or nothing. A street not in use has its
// name on ALERT_COLOR. Every filter value is bound, never pasted into the statement.
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListDialog.h"
#include "framework/search/CSearchFilter.h"

#include <memory>

class CBeanComboZona;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CDlgListaVie : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaVie)
public:
    enum {
        IDD = 22340,
        IDC_LV_DESCRIZIONE = 22341,
        IDC_LV_DESCRIZIONE_APPLICA = 22342,
        IDC_LV_ZONAPOSTALE = 22343,
        IDC_LV_SELEZ_ZONAPOSTALE = 22344,
        IDC_LV_DESELEZ_ZONAPOSTALE = 22345,
        IDC_LV_ASSIGN_ZONAPOSTALE = 22346,
        IDC_LV_CMB_ZONA = 22347,
        IDC_LV_SELEZ_ZONA = 22348,
        IDC_LV_ASSIGN_ZONA = 22349,
        IDC_LV_CMB_NONINUSO = 22350,
    };
    enum EColonna { COL_DESCRIZIONE, COL_LOCALITA };

    static const QString STR_TUTTE;
    static const QString STR_NON_ASSEGNATE;
    // The background of the name of a street not in use.
    static const COLORREF ALERT_COLOR;

    explicit CDlgListaVie(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaVie() override;

    // The zone filter before the list opens: -1 all, 0 streets without a zone, a zone's key.
    void SetIdZona(long id);
    long GetId() const { return m_lId; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventPostLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void CaricaComboViaInUso();
    void SelezionaViaInUso();
    void MemorizzaViaInUso();
    // The location text of the town filter; "Località inesistente." and no filter when gone.
    void LoadZonaPostale();
    // The street's row read again under the list's filters into `row` (or inserted there);
    // false when the street does not belong in the list (or is gone).
    bool GetZone(long id, int row, bool insert);

    void OnLvDescrizioneApplica();
    void OnLvSelezZonapostale();
    void OnLvDeselezZonapostale();
    void OnLvAssignZonapostale();
    void OnSelchangeLvCmbZona();
    void OnLvSelezZona();
    void OnLvAssignZona();
    void OnSelchangeLvCmbNoninuso();

    // The statement's condition of the filters as they are now.
    CSearchFilter Filtro() const;

    CDorvoListCtrl& List() { return m_List; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }
    QLineEdit* EditZonaPostale() const { return m_editZonaPostale; }
    CExtComboBox* ComboZona() const { return m_comboZona; }
    CExtComboBox* ComboInUso() const { return m_comboInUso; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ScriviRiga(int row, bool insert, long id, const QString& descrizione, const QString& localita,
                    long inUso);
    // The keys of the selected rows, in list order.
    QList<long> VieSelezionate() const;
    void MostraRiga(int row);
    // A street's form in the operation; after OK its key.
    bool ApriForm(int operation, long id, long* scelta);

    std::unique_ptr<CBeanComboZona> m_beanZona;
    long m_lFiltroInUso = 1;
    long m_lFiltroZonaPostale = -1;
    QString m_strLocalita;
    QString m_strFiltroDescrizione;
    long m_lId = -1;
    // The key of the last row read (a street in several zones comes once for each).
    long m_lUltimaVia = -1;

    QLineEdit* m_editDescrizione;
    QPushButton* m_btnApplica;
    QLineEdit* m_editZonaPostale;
    QPushButton* m_btnSelezZonaPostale;
    QPushButton* m_btnDeselezZonaPostale;
    QPushButton* m_btnAssignZonaPostale;
    CExtComboBox* m_comboZona;
    QPushButton* m_btnSelezZona;
    QPushButton* m_btnAssignZona;
    CExtComboBox* m_comboInUso;
};
