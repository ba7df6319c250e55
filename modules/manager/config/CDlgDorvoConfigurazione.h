#pragma once
// "Configurazione": every key of the current configuration's section of the program's
// configuration file as an editable two-column list (key, value), written back on OK after a
// confirmation. The raw way to change connection and folder settings: nothing is checked.
// The database password ("dbpassword") is never shown: its cell is masked, and it is typed
// in a password field.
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
    // The password's value opens the password field in place of the cell's editor.
    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    // Every in-cell edit is accepted; the password's is kept aside and its cell stays masked.
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    // The password field: the value typed in it, unseen, becomes the password on OK.
    void EditPassword(int row);

    // The text that stands for a password in its cell (none for an empty one).
    static QString Mask(const QString& password);

    CDorvoListEditableCtrl* m_List;

private:
    bool IsPasswordRow(int row) const;

    QString m_strPassword;
};
