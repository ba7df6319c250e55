#pragma once
// The framework's search window: a form view with a title (icon 109 and the big-font title
// 110), the filters the derived view lays out, and seven command buttons with their keys
// (accelerator table 108):
//   100 "Inserisci\n[F2]" OnNew -> OnEventNew         101 "Modifica\n[F3]" OnUpdate -> OnEventUpdate
//   102 "Mostra\n[F4]"    OnView -> OnEventView       103 "Elimina\n[F6]"  OnDelete -> OnEventDelete
//   104 "Ricerca\n[F5]"   OnRefresh -> OnEventLoad    105 "Stampa\n [F7]"  OnPrint -> OnEventPrint
//   107 "Cancella\n[F8]"  OnEmpty -> OnEventResetFilters
// The derived view builds its controls in its constructor (any button may be left out) and
// gives them their ids. A command (button, key, or a direct call of its handler) runs only
// while its button exists and is enabled: disabling a button is how a view refuses a command.
//
// Initial update: OnEventInitButtons; the form view's initial update (OnEventPreInitForm:
// layout, the document's database, title font and icon, the keys, the document's title;
// OnEventInitForm; OnEventLoad while the load flag is set, as it is here); OnEventInitFilters;
// the members to the controls. Closing the view runs OnDestroy once.
#include "framework/mdi/CDorvoFormView.h"
#include <QPointer>
#include <QString>

class QAbstractButton;
class QCloseEvent;
class QLabel;

class CDorvoSearchFormView : public CDorvoFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoSearchFormView)
public:
    static constexpr int IDC_NEW = 100;
    static constexpr int IDC_UPDATE = 101;
    static constexpr int IDC_VIEW = 102;
    static constexpr int IDC_DELETE = 103;
    static constexpr int IDC_REFRESH = 104;
    static constexpr int IDC_PRINT = 105;
    static constexpr int IDC_EMPTY = 107;
    static constexpr int IDC_TITLE_ICON = 109;
    static constexpr int IDC_TITLE = 110;

    ~CDorvoSearchFormView() override;

    // Accelerator table none, load flag on, title "Titolo".
    void Init() override;
    void OnInitialUpdate() override;
    // Layout, the document's database, the title's font and icon, the keys, the title.
    void OnEventPreInitForm() override;
    // Commands 100-105 and 107 (the keys) go to their handlers; others as the form view's.
    BOOL OnCommand(UINT nID) override;

    // Sets up the buttons the view has: caption, icon, tool tip.
    virtual void OnEventInitButtons();
    virtual void OnEventPrint() {}
    virtual void OnEventResetFilters() {}
    virtual void OnEventInitFilters() {}
    virtual void OnEventNew() {}
    virtual void OnEventUpdate() {}
    virtual void OnEventView() {}
    virtual void OnEventDelete() {}
    // The command handlers: each runs its hook while its button exists and is enabled.
    virtual void OnNew();
    virtual void OnUpdate();
    virtual void OnView();
    virtual void OnEmpty();
    virtual void OnDelete();
    virtual void OnPrint();
    virtual void OnRefresh();
    // The view goes: its keys go with it.
    virtual void OnDestroy();

    const QString& GetTitle() const { return m_strTitle; }

protected:
    CDorvoSearchFormView();
    explicit CDorvoSearchFormView(UINT nIDTemplate);

    // The title to and from control 110.
    void DoDataExchange(CDataExchange* pDX) override;
    // A closed view is destroyed (OnDestroy, once).
    void closeEvent(QCloseEvent* event) override;
    // Enter in a filter field searches, as "Ricerca" does.
    void keyPressEvent(QKeyEvent* event) override;

    // Whether the button has a window and is enabled.
    static bool IsButtonEnabled(const QAbstractButton* button);

    QString m_strTitle;
    // The title icon (control 109); null when the view has none.
    QPointer<QLabel> m_lblTitle;
    // The buttons OnEventInitButtons took over (null when the view lacks them).
    QPointer<QAbstractButton> m_btnNew;
    QPointer<QAbstractButton> m_btnView;
    QPointer<QAbstractButton> m_btnUpdate;
    QPointer<QAbstractButton> m_btnDelete;
    QPointer<QAbstractButton> m_btnPrint;
    QPointer<QAbstractButton> m_btnRefresh;
    QPointer<QAbstractButton> m_btnEmpty;
    // OnDestroy has run.
    bool m_bDestroyed = false;

private:
    void InitSearchView();
    void ConnectCommandButtons();
};
