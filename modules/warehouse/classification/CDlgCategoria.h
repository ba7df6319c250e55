#pragma once
// The form of a category and its department; where discount bands go by category
// ("magazzino/fascesconto" 2) also the bands that apply to its articles, one of them the
// default, stored with the category in one transaction.
#include "controls/CDorvoListOwner.h"
#include "warehouse/classification/CDlgClassificazione.h"
#include <QList>
#include <QSet>

class CDomainFasciaSconto;
class CDorvoListEditableCtrl;
class QGroupBox;

class CDlgCategoria : public CDlgClassificazione, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCategoria)
public:
    enum {
        IDD = 8055,
        IDC_CAT_SCONTI = 9912,
        IDC_CAT_SCONTISTICA = 9913,
        IDC_CAT_FASCIA_AGGIUNGI = 9914,
        IDC_CAT_FASCIA_ELIMINA = 9915,
        IDC_CAT_FASCIA_GESTIONE = 9916
    };
    explicit CDlgCategoria(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCategoria() override;

    bool OnEventPreLoad() override;
    BOOL OnCommand(UINT id) override;

    void InserisciColonneScontistica();
    void CaricaArrayFasceSconto();
    void CaricaFasceSconto();
    void MemorizzaFasceSconto();
    void ScaricaFasceSconto();
    void OnBnClickedCatFasciaAggiungi();
    void OnBnClickedCatFasciaElimina();
    void OnBnClickedCatFasciaGestione();
    bool ControllaFasceSconto();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    bool GestisceFasce() const { return m_bFasce; }

    CDorvoListEditableCtrl* m_listSconti;
    QGroupBox* m_groupSconti;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnGestione;

protected:
    void StoreExtra() override;
    bool CheckExtra() override;
    void LoadExtra() override;

private:
    QList<CDomainFasciaSconto> m_arrFasce;
    // The bands linked when the category was read: a link no row keeps any more goes.
    QSet<QString> m_setCaricate;
    bool m_bFasce = false;
};
