#pragma once
// The base of dialogs embedded in other windows: panes of a document window, tab pages,
// record selectors, command trees. The owner constructs it with its own database and
// operation, creates it inside itself (Create) and places it (AddChildDialog...).
//   initialisation: OnEventPreLoad; for operations 1 to 7: view (3) makes it read-only, then
//                   OnEventLoad when loading on initialisation is on; members to controls;
//                   OnEventPostLoad;
//   Load:           OnEventLoad, then members to controls;
//   Store:          controls to members, then OnEventNew (1, 4), OnEventUpdate (2), nothing
//                   for view (3, true); false for any other operation.
// Enter and Escape never close it.
#include "platform/widgets/CDialog.h"
#include "framework/dialogs/CDorvoWindow.h"
#include <QBrush>

class CDorvoChildDialog : public CDorvoWindow<CDialog> {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoChildDialog)
public:
    explicit CDorvoChildDialog(CDatabase* database = nullptr);
    CDorvoChildDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CDorvoChildDialog(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    ~CDorvoChildDialog() override;

    virtual bool Load();
    virtual bool Store();
    virtual bool OnEventPreLoad() { return true; }
    virtual bool OnEventLoad() { return true; }
    virtual bool OnEventPostLoad() { return true; }
    virtual bool OnEventNew() { return false; }
    virtual bool OnEventUpdate() { return false; }
    // For owners and derived classes; the child's own operations do not call it.
    virtual bool OnEventCheckFields() { return true; }

    void SetLoadOnInitDialog(bool load) { m_bLoadOnInitDialog = load; }
    bool GetLoadOnInitDialog() const { return m_bLoadOnInitDialog; }

    // Creates the dialog as a control of the parent (it joins the parent's tab order) and
    // initialises it; it shows with the parent, or when it is placed. FALSE without a parent.
    virtual BOOL Create(UINT nIDTemplate, QWidget* parent);
    virtual BOOL Create(const QString& templateName, QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The background of derived dialogs that colour themselves; none by default.
    QBrush m_brush;
    bool m_bLoadOnInitDialog;

private:
    void Init(CDatabase* database);
};
