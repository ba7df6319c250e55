#pragma once
// The thumbnail pane of the catalogue: every article of the catalogue's filters as a picture
// with a caption (code, description, pieces per pack, price), in one scrolling icon view,
// with a thumbnail-size and a sort selector; a double click puts the article into the cart,
// a right double click zooms its picture.
#include "controls/CDorvoThumbListCtrl.h"
#include "warehouse/articles/IChildListaArticoli.h"
#include <vector>

class CChildListaArticoliThumb : public IChildListaArticoli {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListaArticoliThumb)
public:
    enum { IDD = 8076, IDC_LISTA = 8664, ID_ORDINA = 9124, ID_DIMENSIONE = 9125 };

    // What the pane reads back of an item: the hidden columns.
    struct SArticolo {
        QString codice;
        QString descrizione;
        QString prezzo; // selling price, invariant
    };

    CChildListaArticoliThumb(QWidget* parent, CDatabase* database, int idModulo);
    ~CChildListaArticoliThumb() override;

    BOOL Create(QWidget* parent) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventClear() override;
    bool OnEventInitRibbonBar() override;

    void OnRibbonUpdate(int id, bool& enabled, bool& checked) override;
    void OnRibbonTextGet(int id, QString& text) override;
    bool OnRibbonListFill(int id, QListWidget& list) override;
    void OnRibbonListChoice(int id, QListWidget& list) override;

    CDorvoThumbListCtrl* GetList() const { return m_List; }
    const std::vector<SArticolo>& GetArticoli() const { return m_articoli; }
    const QString& GetTestoDimensione() const { return m_strDimensione; }
    int GetOrdinamento() const { return m_nSortedColumn; }
    // The height of a thumbnail of the width: three quarters, rounded half up.
    static int Altezza(int larghezza);
    // The double click: into the cart, or the zoom without one.
    void OnDoppioClick();
    // The zoom of the selected item, when its picture file exists.
    void Zoom();

protected:
    void ApplicaDimensione();
    void SalvaStato();
    void closeEvent(QCloseEvent* event) override;
    int Selezionato() const;

    CDorvoThumbListCtrl* m_List;
    std::vector<SArticolo> m_articoli;
    bool m_bShowGruppoNavigazione = true;
    int m_nSortedColumn = 0;
    QString m_strOrdinamento;
    int m_nLarghezza = 0;
    QString m_strDimensione;
    bool m_bStatoSalvato = false;
};
