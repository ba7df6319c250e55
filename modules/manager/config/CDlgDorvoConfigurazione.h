#pragma once
// "Configurazione": every key of the current configuration's section of the program's
// configuration file as an editable two-column list (key, value), written back on OK after a
// confirmation. The raw way to change connection and folder settings: nothing is checked.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDorvoListEditableCtrl;

class CDlgDorvoConfigurazione : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgDorvoConfigurazione)
public:
    explicit CDlgDorvoConfigurazione(QWidget* parent = nullptr);
    ~CDlgDorvoConfigurazione() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    // Every in-cell edit is accepted.
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CDorvoListEditableCtrl* m_List;
};
