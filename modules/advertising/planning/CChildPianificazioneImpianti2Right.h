#pragma once
// The right pane of the site planning: one entry per position still to plan of the booking
// lines (PRENOTAZIONI_IMPIANTO_IN_CORSO) whose fortnight the grid shows, numbered 1..q for a
// line with q positions to plan; the five texts of the selected entry and "Dettagli
// prenotazione". The grid pane changes the entries in place after its operations, once they
// are committed.
#include "framework/dialogs/CDorvoChildDialog.h"

#include <QDate>

class CChildPianificazioneImpianti2Left;
class CDorvoListCtrl;
class CPrenotazioneImpiantoInCorsoSet;
class QLineEdit;
class QPlainTextEdit;

class CChildPianificazioneImpianti2Right : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildPianificazioneImpianti2Right)
public:
    enum {
        IDD = 22700,
        IDC_PRENOTAZIONI_LISTA = 22701,
        IDC_PRENOTAZIONI_DETTAGLI = 22702,
        IDC_PRENOTAZIONI_PRENOTANTE = 22703,
        IDC_PRENOTAZIONI_FATTURA = 22704,
        IDC_PRENOTAZIONI_COMMERCIALE = 22705,
        IDC_PRENOTAZIONI_NOTE1 = 22706,
        IDC_PRENOTAZIONI_NOTE2 = 22707,
    };
    // The list's columns.
    enum {
        COL_NUMERO = 0,
        COL_MEZZO = 1,
        COL_QUATTORDICINA = 2,
        COL_COMMERCIALE = 3,
        COL_PRENOTANTE = 4,
        COL_FATTURA = 5,
        COL_NOTE1 = 6,
        COL_NOTE2 = 7,
    };

    CChildPianificazioneImpianti2Right(QWidget* parent, CDatabase* database);
    ~CChildPianificazioneImpianti2Right() override;

    void SetLeft(CChildPianificazioneImpianti2Left* left) { m_pLeft = left; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    // Reloads the entries of the fortnights the grid shows.
    void CaricaListaPrenotazioni();
    // Sets the cells of the entry at `item` (inserted first when asked) from the set's row.
    void GestisciElementoLista(int item, const CPrenotazioneImpiantoInCorsoSet& row, bool insert, int n);
    // An entry numbered n of the line, before the line's first entry (at the top when the
    // list has none); its index, -1 when the line is no longer in progress.
    int AggiungiPrenotazioneImpianto(int n, long line);
    // The entries of the line numbered n or more: one up / one down.
    void IncrementaNumeriPrenotazione(int n, long line);
    void DecrementaNumeriPrenotazione(int n, long line);

    void OnBnClickedDettagliPrenotazione();

    // The first selected entry, -1 when none.
    int GetSelezionata() const;
    CDorvoListCtrl& Lista() const { return *m_list; }
    QLineEdit* EditPrenotante() const { return m_editPrenotante; }
    QLineEdit* EditFattura() const { return m_editFattura; }
    QLineEdit* EditCommerciale() const { return m_editCommerciale; }
    QPlainTextEdit* EditNote1() const { return m_editNote1; }
    QPlainTextEdit* EditNote2() const { return m_editNote2; }

private:
    void OnSelezioneCambiata();
    void Rinumera(int n, long line, int passo);

    CChildPianificazioneImpianti2Left* m_pLeft = nullptr;
    CDorvoListCtrl* m_list;
    QLineEdit* m_editPrenotante;
    QLineEdit* m_editFattura;
    QLineEdit* m_editCommerciale;
    QPlainTextEdit* m_editNote1;
    QPlainTextEdit* m_editNote2;
};
