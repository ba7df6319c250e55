#pragma once
// The article list filtered only by article type, the base of the article search lists. On
// its own it shows code, description, purchase and sale price and manages the articles
// through the simplified article dialog; the search lists add their own filters and columns.
// Types 4 and 5 (fuels, lubricants) give the window their own words.
#include "warehouse/articles/IDlgListaArticoli.h"

class CBeanComboTipoArticolo;
class CExtComboBox;
class QBoxLayout;
class QLayout;
class CListReadRow;

class CDlgListaArticoliSemplice : public IDlgListaArticoli {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaArticoliSemplice)
public:
    enum { IDD = 7991, IDC_LA_TIPO_ARTICOLO = 8911 };
    enum EColonneSemplice { COLS_CODICE, COLS_DESCRIZIONE, COLS_PREZZO_ACQUISTO, COLS_PREZZO_VENDITA };

    explicit CDlgListaArticoliSemplice(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaArticoliSemplice() override;

    void SetTipoArticolo(long tipo) override;
    long GetTipoArticolo() const { return m_lTipoArticolo; }
    bool IsTipoBloccato() const { return m_bLockTipoArticolo; }
    // The window's words for a type: fuels (4), lubricants (5), articles otherwise.
    static QString TestoFinestra(long tipo);

    CDorvoListCtrl& List() { return m_List; }
    CExtComboBox* ComboTipo() const { return m_cmbTipo; }

    BOOL OnInitDialog() override;
    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventMultiSelect() override;

    void GestisciElementoLista(int row, const QString& articleId, bool insert);

protected:
    CDlgListaArticoliSemplice(UINT templateId, QWidget* parent, CDatabase* database);

    // The type row; the derived lists put it among their filters.
    QBoxLayout* NuovaRigaTipo();
    // The type filter's value from the combo.
    void MemorizzaTipo();
    // Deletes the article of the row after the question, unless something uses it; true when
    // it went (the row is removed).
    bool EliminaArticolo(int row, const QString& domanda);

    CBeanComboTipoArticolo* m_pTipo;
    CExtComboBox* m_cmbTipo = nullptr;
    int m_nPrecisionePrezzi = 0;

private:
    void Init();
    void ScriviRigaSemplice(int row, const CListReadRow& q, bool insert);
    void SelezionaSolo(int row);
};
