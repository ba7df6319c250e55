#pragma once
// The room plan of the restaurant, a page of the control panel: one button per dining room and
// the chosen room's tables and walls drawn on the diagram editor, from the room's model
// (CModelloSala).
//
// In service mode it is the waiters' console: the tables show their state's colour, refreshed
// every 5 seconds from the database and reset by the database every 50 seconds; a click on a
// table shows it in the panel beside the plan and opens the table menu, from which the table is
// occupied, orders taken and reversed, the ticket's tables edited, the bill requested and the
// table freed. In design mode the layout editor (CProgettoSala) moves, resizes, adds, modifies
// and deletes tables and walls, and saves the layout (walls rewritten, each table's drawing
// only).
//
// A refresh that fails is told once; until one succeeds the panel says so. A reset meeting
// another terminal's lock is skipped and tried again at the next tick.
#include "controls/CArrayCtrl.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "restaurant/plan/CModelloSala.h"
#include "restaurant/plan/CProgettoSala.h"

#include <functional>
#include <memory>

class CDiagramEditor;
class CDiagramEntity;
class CDiagramTavolo;
class CDorvoButtonListCtrl;
class CProcessClass;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

class CChildSala1 : public CDorvoChildDialog, public CArrayCtrlOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildSala1)
public:
    enum { IDD = 12020 };
    static constexpr UINT kTimerAggiorna = 20010321;
    static constexpr UINT kTimerReimposta = 20060613;
    static constexpr int kAggiornaMs = 5000;
    static constexpr int kReimpostaMs = 50000;
    // The table menu's commands.
    enum ETavoloMenu {
        eOccupa = 100,
        eOrdina = 101,
        eListaOrdinazioni = 102,
        eVisualizzaComanda = 103,
        eStorno = 104,
        eSposta = 105,
        eTavoli = 106,
        ePreconto = 107,
        eConto = 108,
        eLibera = 109,
        eChiudiMenu = -1
    };
    static const char* const kTestoNonAggiornato;

    // A window of the table menu that another part of the restaurant opens (the orders list,
    // the move, the ticket's tables, the pre-bill): shown for the room, table and ticket.
    using Finestra =
        std::function<void(QWidget* owner, CDatabase* database, long sala, long tavolo, long comanda)>;
    // Registers the window of a command (102, 105, 106, 107); an empty function unregisters,
    // and the command then says the function is not available.
    static void RegistraFinestra(int comando, Finestra finestra);

    CChildSala1(QWidget* parent, CDatabase* database);
    ~CChildSala1() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    // The room buttons, the selection of the current room's, the current room from the
    // selected button.
    void CaricaSala();
    void SelezionaSala();
    void MemorizzaSala();
    // The current room's entities, loaded again (the modified flag cleared).
    void CaricaElementiSala();
    void EnableDesignMode(bool on) { m_progetto->Abilita(on); }
    bool IsInDesignMode() const { return m_progetto->IsAttivo(); }

    void OnEntityMenu(int index, CDiagramEntity* entity, const QPoint& point);
    void OnEliminaTavolo(CDiagramTavolo* tavolo) { m_progetto->EliminaTavolo(tavolo); }
    CDiagramTavolo* GetSelectedTavolo() const;

    // The editor's notices: the entity hit (index -1 and null when none) and the point in the
    // editor's coordinates.
    void OnClickListaSala(int index, const QPoint& point, CDiagramEntity* entity);
    void OnDblclickListaSala(int index, const QPoint& point, CDiagramEntity* entity);
    void OnRClickListaSala(int index, const QPoint& point, CDiagramEntity* entity);
    void OnSelchangeChsalaSala();
    void OnBnClickedChsalaComandaView();
    void OnBnClickedChsalaSalaSel();
    void OnBnClickedChsalaModificaSala();
    void OnBnClickedChsalaAggiungi();
    void OnTimer(UINT id);

    // The panel: the table and its open ticket; (-1, -1) clears it.
    void CaricaDatiTavolo(long sala, long numero);
    // The tables' colours and states from the database; the number of tables recoloured, -1
    // when the database failed.
    int AggiornaStatoTavoli();
    // The room's stored states recomputed by the database; false when it failed (a lock of
    // another terminal included).
    bool ReImpostaStatoTavoli();
    void OnTavoloMenu(const QPoint& screenPoint);
    void TavoloMenuProc(int command);

    int OnArrayCtrlNotify(NMARRAYCTRL* notice) override;

    // The state shown, for the owner and the tests.
    long GetSala() const { return m_modello->GetSala(); }
    long GetTavoloSelezionato() const { return m_lTavolo; }
    long GetComandaCorrente() const { return m_lComanda; }
    long GetStatoMostrato() const { return m_lStato; }
    bool IsStatoNonAggiornato() const { return m_bAggiornaFallito; }

    CDorvoButtonListCtrl* m_listSale; // 12196
    CDiagramEditor* m_editor;         // 12150
    QPushButton* m_btnProgetta;       // 12144
    QPushButton* m_btnAggiungi;       // 12176
    QPushButton* m_btnScegliSala;     // 12194
    QPushButton* m_btnComanda;        // 12149
    QLabel* m_iconaStato;             // 12139
    QLineEdit* m_editTavolo;          // 12178
    QLineEdit* m_editStato;           // 12145
    QLineEdit* m_editPosti;           // 12142
    QLineEdit* m_editCoperti;         // 12143
    QLineEdit* m_editCameriere;       // 12179
    QLineEdit* m_editComanda;         // 12148
    QLineEdit* m_editStatoComanda;    // 12151
    QLabel* m_labelAvviso;            // the refresh's failure

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The first showing scrolls the room to its top-left corner.
    void showEvent(QShowEvent* event) override;

    // What the menus open; tests put recording stand-ins in their place.
    // The chosen command of a popup menu at the screen point (its actions carry the
    // commands as data); 0 when none was chosen.
    virtual int SceltaMenu(QMenu& menu, const QPoint& screenPoint);
    // The occupation of a table: the new ticket, -1 when cancelled.
    virtual long OccupaTavolo(long sala, long tavolo);
    // A new order (reversal) of the ticket: true with the document made.
    virtual bool AggiungiOrdine(long comanda, long& documento);
    virtual bool StornaOrdine(long comanda, long& documento);
    virtual void VisualizzaComanda(long comanda);
    // Runs a kitchen print process (its result is not heeded).
    virtual void EseguiStampa(CProcessClass& processo);
    // The room list for a choice: the room chosen, -1 when cancelled.
    virtual long ScegliSala();
    // The table form in insert (numero < 0) or modify mode: true on OK with the table's
    // number and seats.
    virtual bool ApriTavolo(long sala, long numero, long& nuovoNumero, long& coperti);
    // The bill request, posted to the main window.
    virtual void RichiediConto(long sala, long tavolo, long comanda);

private:
    void MostraDati();
    void MostraOrigine();
    void CambiaSala(long vecchia);
    void StampaCucina(bool storno, long documento);
    void ApriFinestra(int comando);

    // The room shown, and its layout editor (made with the plan's widgets).
    std::unique_ptr<CModelloSala> m_modello;
    std::unique_ptr<CProgettoSala> m_progetto;
    QTimer* m_timerAggiorna;
    QTimer* m_timerReimposta;
    QFont m_fontGrassetto;
    bool m_bMostrata = false;
    bool m_bAggiornaFallito = false;
    bool m_bReimpostaFallito = false;
    QString m_strSala;
    int m_nServerStampa = 0;
    // The panel.
    long m_lTavolo = -1;
    long m_lStato = -1;
    long m_lComanda = -1;
    long m_lRicevuta = 0;
    long m_lPosti = 0;
    long m_lCoperti = 0;
    int m_nIcona = -1;
    QString m_strTavolo;
    QString m_strStato;
    QString m_strCameriere;
    QString m_strStatoComanda;
    QString m_strComanda;
};
