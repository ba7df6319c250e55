#pragma once
// The print queue of fashion article labels: the article label queue (table ETICHETTA) with
// the garment's size and colour and the article's line; labels are added and changed through
// the fashion label form.
#include "warehouse/articles/CDlgListaEtichette.h"

class CDlgListaEtichetteModa : public CDlgListaEtichette {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaEtichetteModa)
public:
    enum {
        eColModaNumero = 0,
        eColModaCodice = 1,
        eColModaDescrizione = 2,
        eColModaTagliaColore = 3,
        eColModaEan = 4,
        eColModaPrezzo = 5,
        eColModaQuantita = 6,
        eColModaSconto = 7,
        eColModaPrezzoImposto = 8,
        eColModaTaglia = 9,
        eColModaCodColore = 10,
        eColModaDesColore = 11,
        eColModaLinea = 12,
    };

    explicit CDlgListaEtichetteModa(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaEtichetteModa() override;

    void OnEventInsertColumns() override;
    void OnEventNew() override;
    bool ImportaDocumenti(const QList<long>& documenti) override;
    int OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) override { return 1; }

protected:
    void MostraEtichetta(int row, const QVariant* valori, bool insert) override;
    std::unique_ptr<CDlgEtichetta> CreaFormEtichetta() override;
};
