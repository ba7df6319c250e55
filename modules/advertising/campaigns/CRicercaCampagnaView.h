#pragma once
// The search of the flyer campaigns ("Gestione campagne", form 37): description and commercial
// name (contained, any case; '%' and '_' match themselves), customer, and two periods (on the
// first and on the last day; "al" keeps that whole day); every typed value bound. New offers an
// empty campaign (for the customer of the filter) or a copy of the selected one; modify and
// show open the campaign's form; "Rapporti" the distribution of the selected campaign. "Stampa"
// offers the list and the campaign's reports (16/153 with the report's print number). The
// campaign's ID travels in the "Descrizione" cell.
#include "framework/search/CDorvoSearchListFormView.h"

class CCampagnaSoggettoSet;
class CDateEdit;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

class CRicercaCampagnaView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaCampagnaView)
public:
    enum {
        IDD = 37,
        IDC_RAPPORTI = 160,
        IDC_DESCRIZIONE = 250,
        IDC_ID_CLIENTE = 251,
        IDC_NOME_CLIENTE = 252,
        IDC_SELEZIONA_CLIENTE = 253,
        IDC_DESELEZIONA_CLIENTE = 254,
        IDC_INIZIO_DAL = 255,
        IDC_FINE_DAL = 256,
        IDC_INIZIO_AL = 257,
        IDC_FINE_AL = 258,
        IDC_NOME_COMMERCIALE = 259,
        ID_NUOVA_CAMPAGNA_VUOTA = 51,
        ID_DUPLICA_CAMPAGNA = 52,
        ID_STAMPA_LISTA = 42,
        IDI_RAPPORTI = 11351,
    };
    enum { eColDescrizione, eColSoggetto, eColDataInizio, eColDataFine, eColNomeCommerciale };

    CRicercaCampagnaView();
    ~CRicercaCampagnaView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventCopy() override;
    void OnEventPrint() override;

    // The New menu (51 an empty campaign, 52 a copy of the selected one, 0 nothing).
    QMenu* NuovoMenuNuovo(QWidget* parent);
    // The print menu: 42 the list, headings greyed, 31-41 the campaign's reports.
    QMenu* NuovoMenuStampa(QWidget* parent);
    // A command of the two menus (0 does nothing).
    void OnComando(int command);
    // The print number of a report command (31-41); 0 for any other command.
    static int NumeroStampa(int command);

    void OnNuovaCampagnaVuota();
    void OnDuplicaCampagna();
    void OnRapporti();
    void OnStampaCampagna(int command);
    void OnChangeIdCliente();
    void OnSelezionaCliente();
    void OnDeselezionaCliente();

    CDorvoListCtrl& GetList() { return m_List; }

    QLineEdit* m_editDescrizione;
    QLineEdit* m_editNomeCommerciale;
    QLineEdit* m_editIdCliente;
    QLineEdit* m_editNomeCliente;
    CDateEdit* m_dateInizioDal;
    CDateEdit* m_dateInizioAl;
    CDateEdit* m_dateFineDal;
    CDateEdit* m_dateFineAl;
    QCheckBox* m_checkInizioDal;
    QCheckBox* m_checkInizioAl;
    QCheckBox* m_checkFineDal;
    QCheckBox* m_checkFineAl;
    QPushButton* m_btnRapporti;

private:
    void ScriviRiga(const CCampagnaSoggettoSet& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci);
    long IdRiga(int row) const;
    // Puts a campaign the insert process made at the top, selected.
    void MostraNuova(long id);
    // The selected row, or -1 after "select a row first".
    int RigaScelta();
};
