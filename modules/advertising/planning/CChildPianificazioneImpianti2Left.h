#pragma once
// The left pane of the site planning: the sites booked by fortnight (their medium by
// fortnights, their state available) against a run of 1 to 9 fortnights around a central
// one, filtered by category, circuit, INPE, CIMASA, description, commercial subject and
// booking customer. A cell is a position: free, occupied, optioned or blocked. The position
// menu occupies, options, confirms, frees and blocks positions for the entry chosen in the
// bookings pane, each change in one transaction that reads the position again and refuses
// one changed meanwhile; it shows the site and attaches, shows or removes a position's photo.
#include "advertising/planning/CPianificazioneGrigliaModel.h"
#include "framework/dialogs/CDorvoChildDialog.h"

#include "platform/COleDateTime.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class CBeanComboCategoriaImpianto;
class CBeanComboCircuitoImpianto;
class CChildPianificazioneImpianti2Right;
class CDecimalNumEdit;
class CExtComboBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

class CChildPianificazioneImpianti2Left : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildPianificazioneImpianti2Left)
public:
    enum {
        IDD = 22600,
        IDC_PIA_QUATTORDICINA = 22601,
        IDC_PIA_PRECEDENTE = 22602,
        IDC_PIA_SUCCESSIVA = 22603,
        IDC_PIA_MOSTRA = 22604,
        IDC_PIA_CATEGORIA = 22605,
        IDC_PIA_CIRCUITO = 22606,
        IDC_PIA_INPE = 22607,
        IDC_PIA_CIMASA = 22608,
        IDC_PIA_DESCRIZIONE = 22609,
        IDC_PIA_COMMERCIALE = 22610,
        IDC_PIA_PRENOTANTE = 22611,
        IDC_PIA_PRENOTANTE_SEL = 22612,
        IDC_PIA_PRENOTANTE_CANC = 22613,
        IDC_PIA_FILTRA = 22614,
        IDC_PIA_REIMPOSTA = 22615,
        IDC_PIA_ORDINA = 22616,
        IDC_PIA_LISTA = 22617,
        IDC_PIA_NUMERO = 22618,
    };
    // The commands of the position menu.
    enum {
        ID_CHIUDI = 1,
        ID_OCCUPA = 100,
        ID_OPZIONA = 101,
        ID_CONFERMA = 102,
        ID_LIBERA = 103,
        ID_BLOCCA = 104,
        ID_DETTAGLI = 105,
        ID_ASSOCIA_FOTO = 106,
        ID_ELIMINA_FOTO = 107,
        ID_MOSTRA_FOTO = 108,
    };

    CChildPianificazioneImpianti2Left(QWidget* parent, CDatabase* database);
    ~CChildPianificazioneImpianti2Left() override;

    void SetRight(CChildPianificazioneImpianti2Right* right) { m_pRight = right; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    // The 55 fortnights around the one of the date, the central one (entry 27) selected.
    void CaricaQuattordicine(const COleDateTime& date);
    // Rebuilds the grid from the database.
    void CaricaListaQuattordicine();
    // The grid row of the site, -1 when it is not listed.
    int TrovaRigaImpianto(long siteId) const;
    // The grid column of the fortnight starting that day, -1 when none shows it.
    int TrovaColonnaQuattordicina(const QDate& date) const;

    // The first and last fortnight shown (not valid before the first load).
    QDate GetPrimoPeriodo() const;
    QDate GetUltimoPeriodo() const;

    // The position menu of the cell (row from 0, column 0 the sites): its actions carry their
    // commands as data, disabled where they do not apply. Null on no cell.
    QMenu* CreaMenuPosizione(int row, int col, QWidget* parent);
    // Runs a command of the menu on the cell.
    void EseguiComando(int command, int row, int col);

    void OccupaPosizione(int row, int col, int bookingEntry, bool option);
    void ConfermaPosizione(int row, int col);
    void LiberaPosizione(int row, int col);
    void BloccaPosizione(int row, int col);
    void DettagliImpianto(int row, int col);
    void AssociaFoto(int row, int col, long planningId);
    void MostraFoto(int row, int col, long planningId);
    void EliminaFoto(int row, int col, long planningId);

    // The line the plan serves, -1 when there is none.

    void OnCbnSelchangeQuattordicina();
    void OnBnClickedPrecedente();
    void OnBnClickedSuccessiva();
    void OnCbnSelchangeMostra();
    void OnBnClickedFiltra();
    void OnBnClickedReimposta();
    void OnBnClickedPrenotanteSel();
    void OnBnClickedPrenotanteCanc();

    CPianificazioneGrigliaModel& Griglia() const { return *m_model; }
    QTableView* Vista() const { return m_grid; }
    QComboBox* ComboQuattordicina() const { return m_comboQuattordicina; }
    QComboBox* ComboMostra() const { return m_comboMostra; }
    QComboBox* ComboOrdina() const { return m_comboOrdina; }
    CExtComboBox* ComboCategoria() const { return m_comboCategoria; }
    CExtComboBox* ComboCircuito() const { return m_comboCircuito; }
    QLineEdit* EditInpe() const { return m_editInpe; }
    QLineEdit* EditCimasa() const { return m_editCimasa; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }
    QLineEdit* EditCommerciale() const { return m_editCommerciale; }
    QLineEdit* EditPrenotante() const { return m_editPrenotante; }
    CDecimalNumEdit* EditNumeroImpianti() const { return m_editNumero; }
    const QString& GetFotoDir() const { return m_strFotoDir; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cell as the database holds it now (read inside the caller's transaction when one
    // is open): its plan, state, photo and text; a free cell when there is no plan.
    using Cella = CPianificazioneGrigliaModel::Cella;
    Cella LeggiPosizione(long site, const QDate& period);
    // Whether the position still is what the cell shows.
    bool PosizioneInvariata(int row, int col, const Cella& posizione) const;
    // The refusal of a position changed by another workstation: the message and the cell
    // read again.
    void PosizioneModificata(int row, int col);
    void RileggiCella(int row, int col);
    // Whether the error is a position taken or changed meanwhile.
    static bool PosizioneContesa(const class CDBException& e);
    // `scrivi` run in one transaction once the position (row, col) is read again and found as the
    // cell shows it; `scrivi` returning false rolls it back. A position changed meanwhile (found
    // so, or refused by the database) is refused through PosizioneModificata, any other database
    // error shown. True once committed.
    bool ScriviPosizione(int row, int col, const std::function<bool()>& scrivi);
    void ApriMenu(const QPoint& pos);
    void OnCtlColor();

    CChildPianificazioneImpianti2Right* m_pRight = nullptr;
    std::unique_ptr<CBeanComboCategoriaImpianto> m_beanCategoria;
    std::unique_ptr<CBeanComboCircuitoImpianto> m_beanCircuito;
    long m_lIdPrenotante = -1;
    QString m_strFotoDir;
    int m_nMezzaAmpiezza = 0;
    CPianificazioneGrigliaModel* m_model;

    QComboBox* m_comboQuattordicina;
    QPushButton* m_btnPrecedente;
    QPushButton* m_btnSuccessiva;
    QComboBox* m_comboMostra;
    CExtComboBox* m_comboCategoria;
    CExtComboBox* m_comboCircuito;
    QLineEdit* m_editInpe;
    QLineEdit* m_editCimasa;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editCommerciale;
    QLineEdit* m_editPrenotante;
    QComboBox* m_comboOrdina;
    QTableView* m_grid;
    CDecimalNumEdit* m_editNumero;
};
