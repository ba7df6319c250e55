#pragma once
// The card's page of the article's suppliers: the partner, the supplier's own code and
// description of the article. Stored through the article inside the card's transaction.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDomainArticolo;
class CDorvoListCtrlEditData;
class CDorvoListEditableCtrl;

class CChildArticoloFornitori : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildArticoloFornitori)
public:
    enum EColumn { eColCodice = 0, eColFornitore, eColCodiceArticolo, eColDescrizioneArticolo };

    CChildArticoloFornitori(QWidget* parent, CDatabase* database);
    ~CChildArticoloFornitori() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override { return OnEventNew(); }

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override { return 0; }
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // The supplier picker of the name column, on the application's connection.
    static int SelezionaFornitore(CDorvoListCtrlEditData& data);

    CDorvoListEditableCtrl* m_List;

private:
    void Seleziona(int row);

    CDomainArticolo* m_pArticolo = nullptr;
};
