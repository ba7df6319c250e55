#pragma once
// The base of every record form: a modal dialog that inserts (operations 1 and 4), modifies
// (2) or shows (3) one record. The operation stays 0 until the opener sets it; with any
// operation other than 1 to 4 the form loads nothing and OK never closes it.
//   initialisation: OnEventInitButtons, OnEventPreLoad; for 1 to 4 OnEventLoad (view: then
//                   read-only); a load that fails closes the form with IDCANCEL before it
//                   shows (its own message; else, modifying or showing, the row is no longer
//                   stored: GoneRecordMessage(), and the list the form was opened from drops
//                   it; else "Impossibile leggere i dati: la finestra viene chiusa."); the
//                   title prefixed "Inserisci ", "Modifica " or
//                   "Visualizza " (an empty title stays empty); members to controls;
//                   OnEventPostLoad;
//   OK:             controls to members (a control that fails keeps the form open and has
//                   the focus); OnEventCheckFields (false keeps it open); OnEventNew (1, 4)
//                   or OnEventUpdate (2), view (3) succeeds without either; OnEventOK always;
//                   on success the form closes with IDOK;
//   Cancel:         (Escape, "Annulla", the close box) a form that inserts or modifies and
//                   whose fields changed since it was loaded first asks "I dati inseriti
//                   andranno persi. Annullare comunque?" (default No: the form stays);
//                   then OnEventCancel; true closes with IDCANCEL, the controls are not read.
// The hooks that refuse report why themselves (the window's message boxes).
#include "platform/widgets/CDialog.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "framework/dialogs/CUnsavedChanges.h"

class QAbstractButton;

class CDorvoFormDialog : public CDorvoWindow<CDialog> {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoFormDialog)
public:
    explicit CDorvoFormDialog(CDatabase* database = nullptr);
    CDorvoFormDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CDorvoFormDialog(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    ~CDorvoFormDialog() override;

    virtual void OnEventInitButtons();
    virtual bool OnEventPreLoad() { return true; }
    virtual bool OnEventLoad() { return true; }
    virtual bool OnEventPostLoad() { return true; }
    virtual bool OnEventNew() { return false; }
    virtual bool OnEventUpdate() { return false; }
    virtual bool OnEventOK() { return false; }
    virtual bool OnEventCancel() { return true; }
    virtual bool OnEventCheckFields() { return true; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The fields show something else than when the form was loaded (never in view).
    bool HasUnsavedChanges() const;

    // What a form says of a row that another workstation deleted after a list showed it.
    static QString GoneRecordMessage();

protected:
    // The row this form was opened on is no longer stored: the nearest list window among its
    // parents drops it once the command that opened the form has ended.
    void NotifyRecordGone();

    void DoDataExchange(CDataExchange* pDX) override;

    // The buttons IDOK and IDCANCEL once OnEventInitButtons has found them.
    QAbstractButton* m_btnOK = nullptr;
    QAbstractButton* m_btnCancel = nullptr;

private:
    void Init(CDatabase* database);
    // OnEventLoad; when it fails without having said why, says that the form closes.
    bool Load();

    // The title without the operation's prefix, kept from the first opening: a form opened
    // again shows "Modifica Articolo", never "Modifica Modifica Articolo".
    QString m_strBaseTitle;
    QString m_strShownTitle;
    // The fields as loaded, recorded at the end of the initialisation.
    CUnsavedChanges m_loaded;
};
