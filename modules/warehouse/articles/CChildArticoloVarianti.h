#pragma once
// The card's page of the article's variants: a description, a price variation and whether
// the variation includes VAT. Rewrites the article's ARTICOLO_VARIANTE rows inside the card's
// transaction.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDomainArticolo;
class CDorvoListEditableCtrl;
class QPushButton;

class CChildArticoloVarianti : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildArticoloVarianti)
public:
    enum EColumn { eColDescrizione = 0, eColPrezzo, eColIvaInclusa };

    CChildArticoloVarianti(QWidget* parent, CDatabase* database);
    ~CChildArticoloVarianti() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventUpdate() override;
    bool OnEventNew() override { return OnEventUpdate(); }

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override { return 1; }

    void OnAggiungi();
    void OnElimina();

    CDorvoListEditableCtrl* m_List;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;

private:
    CDomainArticolo* m_pArticolo = nullptr;
    int m_nPrecisionePrezzi = 2;
};
