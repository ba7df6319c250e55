#pragma once
// A search list view over the records of one own company, with a subject filter and the
// rows' totals: the company combo, the subject filter (id, name, "..." and "X", the id looked
// up bound; the "..." picker is the derived view's), the "Totali" button with its floating
// totals bar fed by the rows' amounts (the bar and what it shows are the derived view's), and
// the row read again and re-selected after a command.
#include "framework/search/CDorvoSearchListFormView.h"
#include "framework/search/CSearchTotals.h"
#include "framework/search/SearchViewSupport.h"
#include "platform/CDBException.h"

#include <QStringList>

class CSearchFilter;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

class CDorvoSearchTotalsView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoSearchTotalsView)
public:
    ~CDorvoSearchTotalsView() override;

    CDorvoListCtrl& GetList() { return m_List; }
    CSearchTotals& Totali() { return m_totali; }
    QWidget* Barra() const { return m_pBarra; }
    CFloatingPane* Pannello() const { return m_pPannello; }

    QComboBox* m_comboSocieta = nullptr;
    QLineEdit* m_editIdSoggetto = nullptr;
    QLineEdit* m_editSoggetto = nullptr;
    QPushButton* m_btnSoggetto = nullptr;
    QPushButton* m_btnSoggettoX = nullptr;
    QPushButton* m_btnTotali = nullptr;

    // The subject picker (the derived view's: it fills the id and the name), the clear button
    // and the lookup of a typed id.
    virtual void OnSelezionaSoggetto() = 0;
    void OnDeselezionaSoggetto();
    void OnChangeIdSoggetto();

    void OnDestroy() override;

protected:
    CDorvoSearchTotalsView(UINT idd, int importi, int colonnaId);

    // A combo with its id and colour class.
    QComboBox* NuovaCombo(int id, SearchViewSupport::EFieldClass classe);
    // A text field with its id and colour class: at most `lunghezza` characters (0: any),
    // digits only with `cifre`, turned to capitals as typed with `maiuscole`.
    QLineEdit* NuovoCampo(int id, int lunghezza, bool cifre, bool maiuscole, SearchViewSupport::EFieldClass classe);
    // How the subject's widgets look: narrow bare buttons, or buttons as wide as the style
    // makes them with their tooltips and the id aligned right.
    enum class EStileSoggetto { Compatto, ConSuggerimenti };
    // The subject's widgets: id (digits), name (read only), "..." and "X".
    void CreaSoggetto(int idCodice, int idNome, int idSeleziona, int idCancella,
                      EStileSoggetto stile = EStileSoggetto::Compatto);
    // The push-like "Totali" button, with its icon or without.
    void CreaPulsanteTotali(int id, bool icona = true);
    // "Per soggetto" at (row, column) of `grid`, the subject's widgets beside it across `span`
    // columns (the name taking the room).
    void AggiungiSoggetto(QGridLayout* grid, int row, int column, int span = 1);
    // The view's layout begun: the title row, then the grid of the filters (returned) with
    // "Società" and the company combo at its top left.
    QGridLayout* IniziaFiltri();
    // The view's layout ended: the filters' grid, the command row with "Totali" and the found
    // count, then the list taking the rest.
    void ChiudiFiltri(QGridLayout* grid);
    // The bar under "Totali": made hidden with the view as parent; `push` writes the totals.
    void InstallaTotali(QWidget* barra, CSearchTotals::PushFn push);
    // The rows' images: the strip of 16-pixel images of bitmap `bitmap`.
    void ImpostaImmagini(UINT bitmap);

    // The own companies by name, the user's selected (else the first).
    void RiempiSocieta();
    long IdSocieta() const;
    // Fills `combo`: the null item, then the rows (ID, text) of `sql` with its values.
    void RiempiCombo(QComboBox* combo, const QString& nullo, long datoNullo, const QString& sql,
                     const QVariantList& values = {});
    static long Dato(const QComboBox* combo, long seVuota);

    // What a typed subject id does to the search (the derived view's constructor chooses).
    enum class ESoggettoDigitato {
        // It narrows only while a name was found for it; a text that is no number is ignored.
        SeNominato,
        // Any number typed narrows, named or not (an unknown one finds nothing); a text that
        // is no number stops the search with the message naming "Per soggetto".
        Sempre,
    };
    // The subject condition: the records whose `colonne` (any of them) hold the typed id.
    // False when the search must stop (the message shown).
    bool FiltroSoggetto(CSearchFilter& filter, const QString& colonna);
    bool FiltroSoggetto(CSearchFilter& filter, const QStringList& colonne);
    // The typed subject id, -1 when none or no number.
    long IdSoggettoDigitato() const;

    long IdRiga(int row) const;
    // The row `row` written again (inserted there with `inserisci`) from the view's record `id`;
    // false when the record is gone. Each view reads its own set.
    virtual bool AggiornaRiga(int row, long id, bool inserisci) = 0;
    // The record New stored: every row read, its row first and alone selected when listed.
    void MostraNuovo(long id);
    // The record Modify stored: its row read again and alone selected.
    void MostraModificato(int row, long id);
    // The row leaves the totals and the list.
    void TogliRiga(int row);
    // The list emptied with its totals.
    void Svuota();
    // The frame's ReadRowAgain, then the totals shown: true after a database error (told), so
    // that the caller leaves the row as it is.
    template <class Set, class Scrivi>
    bool RileggiRiga(int row, long id, bool inserisci, const char* chiave, Scrivi scrivi) {
        const bool trovato = ReadRowAgain<Set>(row, id, inserisci, chiave, scrivi, true);
        m_totali.Push();
        return trovato;
    }

    int m_nColonnaId;
    ESoggettoDigitato m_eSoggettoDigitato = ESoggettoDigitato::SeNominato;
    CSearchTotals m_totali;
    QWidget* m_pBarra = nullptr;
    CFloatingPane* m_pPannello = nullptr;
};
