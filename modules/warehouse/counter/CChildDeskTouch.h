#pragma once
// The warehouse counter screen for a touch monitor: besides codes, articles are sold by
// pressing buttons, a row of sections of the chosen keypad layout and the article buttons of
// the pressed section.
#include "controls/CArrayCtrl.h"
#include "warehouse/counter/CChildDeskMagazzino.h"

class CDorvoButtonListCtrl;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;

class CChildDeskTouch : public CChildDeskMagazzino, public CArrayCtrlOwner {
    Q_OBJECT
public:
    enum { IDD = 8011 };
    static constexpr int IDC_CONFIGURAZIONE = 8649;
    static constexpr int IDC_SEZIONI = 8388;
    static constexpr int IDC_PULSANTI = 8387;
    static constexpr int IDC_CONFIGURAZIONE_SEL = 8650;

    CChildDeskTouch(QWidget* parent, CDatabase* database);
    CChildDeskTouch(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CChildDeskTouch() override;

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    int OnArrayCtrlNotify(NMARRAYCTRL* notice) override;

protected:
    // The keys take the room beside the list: the panes are in tool windows.
    bool PannelliInFinestre() const override { return true; }

public:

    // The layouts by name into the combo (item data: the ID).
    void CaricaConfigurazioni();
    // The current layout := the combo's selection, -1 for none.
    void MemorizzaConfigurazione();
    // Selects the current layout's entry, else the first.
    void SelezionaConfigurazione();
    // "...": the layout dialog. Afterwards the layouts are read again; when the dialog was
    // cancelled or closed the one last chosen in it becomes current, after OK the current one
    // stays (the first when it is gone).
    void OnBnClickedDeskConfigurazioneSel();
    // The chosen layout's look and sections; no article buttons until a section is pressed.
    void OnConfigurazioneCambiata();
    void CaricaSezioni(long configurazione);
    void CaricaPulsanti(long sezione);
    long GetSezioneSelezionata() const;
    long GetArticoloSelezionato() const;
    // An article button pressed: its article is sold as if its code had been typed.
    void OnClickListaPulsanti(int item);

    // F3: the published articles by category in a pop-up menu instead of the article list.
    void OnDeskSelezionaArticolo() override;
    // The menu of F3 as the screen keeps it, built once when it loads.
    QMenu* GetMenuArticoli() const { return m_menuArticoli; }
    // The menu of F3 (owned by the caller): "Mostra lista articoli", then one sub-menu per
    // category with published articles, each filled with its articles when first opened.
    QMenu* CreaMenuArticoli(QWidget* parent);
    // The entry chosen in that menu: the article list, or the article sold as if typed.
    void EseguiVoceMenuArticoli(QAction* voce);
    // The article code of an entry "DESCRIZIONE [ID]": the text inside the last brackets.
    static QString CodiceDaVoce(const QString& testo);

    long GetConfigurazione() const { return m_lConfigurazione; }
    QComboBox* GetComboConfigurazione() const { return m_comboConfigurazione; }
    QPushButton* GetPulsanteConfigurazione() const { return m_btnConfigurazione; }
    CDorvoButtonListCtrl& GetListaSezioni() { return *m_listaSezioni; }
    CDorvoButtonListCtrl& GetListaPulsanti() { return *m_listaPulsanti; }

private:
    void CreaControlliTouch();

    long m_lConfigurazione = -1;
    QComboBox* m_comboConfigurazione = nullptr;
    QPushButton* m_btnConfigurazione = nullptr;
    // The F3 menu, built when the screen loads.
    QMenu* m_menuArticoli = nullptr;
    CDorvoButtonListCtrl* m_listaSezioni = nullptr;
    CDorvoButtonListCtrl* m_listaPulsanti = nullptr;
};
