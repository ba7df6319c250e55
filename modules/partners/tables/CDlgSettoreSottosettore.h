#pragma once
// Sectors and the subsectors of the chosen sector side by side: the sector list with its own
// six buttons, the subsector list with the framework's commands. Opened for maintenance or
// to pick a partner's sector and subsector (operation 6 unless set: OK needs a subsector).
#include "controls/CDorvoListCtrl.h"
#include "partners/tables/CGeographyListDialog.h"

class CSettoreSet;
class CSottosettoreSet;
class QPushButton;

class CDlgSettoreSottosettore : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgSettoreSottosettore)
public:
    static constexpr int IDC_LISTA_SETTORE = 6021;
    static constexpr int IDC_SETTORE_NUOVO = 5790;
    static constexpr int IDC_SETTORE_MODIFICA = 5791;
    static constexpr int IDC_SETTORE_VISUALIZZA = 5792;
    static constexpr int IDC_SETTORE_ELIMINA = 5793;
    static constexpr int IDC_SETTORE_AGGIORNA = 5794;
    static constexpr int IDC_SETTORE_STAMPA = 5795;

    explicit CDlgSettoreSottosettore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSettoreSottosettore() override;

    // The choice after OK: -1 and empty texts for what was not chosen.
    long GetIdSettore() const { return m_lIdSettore; }
    long GetIdSottosettore() const { return m_lIdSottosettore; }
    const QString& GetNomeSettore() const { return m_strNomeSettore; }
    const QString& GetNomeSottosettore() const { return m_strNomeSottosettore; }
    const QString& GetCodiceEACSottosettore() const { return m_strCodiceEACSottosettore; }

    void OnEventPreLoad() override;
    void OnEventInsertColumns() override;
    // The subsectors of the current sector; nothing while no sector is current.
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    // The sectors.
    void OnEventLoadSettore();

    void OnClickSSsListaS();
    void OnBnClickedSettsottosettSettoreNuovo();
    void OnBnClickedSettsottosettSettoreModifica();
    void OnBnClickedSettsottosettSettoreVisualizza();
    void OnBnClickedSettsottosettSettoreElimina();
    void OnBnClickedSettsottosettSettoreAggiorna();
    void OnBnClickedSettsottosettSettoreStampa();

    void GestisciElementoListaSettore(int row, long id, bool insert);
    void GestisciElementoListaSettore(int row, CSettoreSet& rs, bool insert);
    void GestisciElementoListaSottosettore(int row, long id, bool insert);
    void GestisciElementoListaSottosettore(int row, CSottosettoreSet& rs, bool insert);
    void GestisciElementoLista(int row, long id, bool insert) override {
        GestisciElementoListaSottosettore(row, id, insert);
    }

    // The framework's gestures belong to the subsector list; the sector list has its buttons.
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;
    int OnListContextMenu(CDorvoListCtrl* list, int row, const QPoint& globalPos) override;

    CDorvoListCtrl m_ListSettore;
    QPushButton* m_btnSettore[6];

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    // The selected sector row, -1 when none.
    int SelectedSettoreRow() const;
    void SelectOnlySettore(int row);
    // The sector form in the operation; the sector's id after OK, else -1.
    long RunSettore(EDorvoWindowOperation operation, long id);

    long m_lIdSettoreCorrente = -1;
    long m_lIdSettore = -1;
    long m_lIdSottosettore = -1;
    QString m_strNomeSettore;
    QString m_strNomeSottosettore;
    QString m_strCodiceEACSottosettore;
};
