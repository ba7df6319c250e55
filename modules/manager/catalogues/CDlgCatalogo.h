#pragma once
// What the three catalogue editors share: the catalogue's description, the list of what may
// go into it ("disponibili") and the catalogue's own list in print order, whose first column
// holds the positions 1..n; insert, remove, up, down and "to position" between them. Nothing
// reaches the database before OK, which writes the header and all the items in one
// all-or-nothing write (a modify replaces the items and keeps DATA_CREAZIONE and TIPO); a
// failure shows the error and keeps the dialog open with the user's lists. In show mode the
// buttons are off and double clicks do nothing.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include <QStringList>

class CDorvoListCtrl;
class QBoxLayout;
class QLineEdit;
class QPushButton;

class CDlgCatalogo : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCatalogo)
public:
    ~CDlgCatalogo() override;

    // The catalogue's key: set by the caller to modify or show; after OK of an insert the new one.
    void SetId(long id) { m_lID = id; }
    long GetId() const { return m_lID; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // The commands of the buttons (each does nothing while its button is off).
    void OnInserisci();
    void OnRimuovi();
    void OnSu();
    void OnGiu();
    void OnSpostaInPosizione();

    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;

    CDorvoListCtrl* m_listDisponibili = nullptr;
    CDorvoListCtrl* m_listCatalogo = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    QLineEdit* m_editPosizione = nullptr;
    QPushButton* m_btnInserisci = nullptr;
    QPushButton* m_btnRimuovi = nullptr;
    QPushButton* m_btnSu = nullptr;
    QPushButton* m_btnGiu = nullptr;
    QPushButton* m_btnPosizione = nullptr;

    // The texts and tables of one kind of catalogue.
    struct SKind {
        long tipo;                   // CATALOGO_CATEGORIA.TIPO
        const char* tabellaVoci;     // VOCE_CATALOGO_...
        const char* colonnaVoce;     // ID_CATEGORIA, ID_FAMIGLIA, ID_ARTICOLO
        const char* noSelDisponibili;
        const char* noSelCatalogo;   // remove, down, to position
        const char* noSelSu;
        const char* piuDiUnoGiu;
        const char* piuDiUnoSu;
        const char* descrizioneVuota;
        const char* tooltip[5];      // insert, remove, up, down, to position
        const char* titolo;          // the window's caption
        const char* gruppoDisponibili;
        const char* gruppoCatalogo;
    };

protected:
    CDlgCatalogo(const SKind& kind, UINT idd, QWidget* parent, CDatabase* database);

    // The window's layout: the filters row of the article editor goes above the lists.
    QBoxLayout* TopLayout() const { return m_top; }
    // The columns of both lists.
    virtual void InsertColumns() = 0;
    // Fills the available list.
    virtual void CaricaDisponibili() = 0;
    // The stored items of catalogue `id`, in order: each row the catalogue list's cells.
    virtual QList<QStringList> LeggiVoci(long id) = 0;
    // The catalogue cells of the available row (position left out).
    virtual QStringList CelleDisponibile(int row) const = 0;
    // A code already in the catalogue: true appends it all the same (after telling or asking).
    virtual bool AggiungiDuplicato(const QStringList& celle) = 0;
    // After a successful OK.
    virtual void DopoSalvataggio() {}
    // The catalogue list's selection changed.
    virtual void SelezioneCambiata(CDorvoListCtrl* list) {}

    // Appends a row (position count + 1), selects it and scrolls it into view.
    void AppendiVoce(const QStringList& celle, bool seleziona = true);
    void Rinumera();
    bool Salva(bool nuovo);
    bool ButtonOn(QPushButton* button) const;

    const SKind& m_kind;
    long m_lID = -1;

private:
    void AddRows(CDorvoListCtrl* list, const QList<QStringList>& rows);
    void SpostaRiga(int from, int to);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QBoxLayout* m_top = nullptr;
    // Rows are being appended: the selection's notices wait for the end.
    bool m_bInserendo = false;
    bool m_bColonne = false;
};
