#pragma once
// A small embedded dialog with one button, "Gestioni...", that opens a menu of further
// management functions: one entry per added item, in order, then "Chiudi menù". Choosing an
// entry executes its action string through the application administrator; "Chiudi menù"
// and a dismissed menu do nothing.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QIcon>
#include <QList>

class QMenu;
class QPushButton;

class CChildGestioni : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildGestioni)
public:
    static constexpr UINT IDD = 6589;
    static constexpr int IDC_BUTTON = 6773;
    static constexpr UINT IDI_BUTTON = 11369;
    // The menu flag that anchors the menu at the button's bottom-right corner.
    static constexpr UINT TPM_RIGHTALIGN = 0x0008;
    // The command of the first item; "Chiudi menù" is 0.
    static constexpr int kFirstCommand = 100;

    struct CMenuItemInfo {
        QString m_strAction;
        QString m_strText;
        QIcon m_icon; // kept, not shown in the menu
    };

    explicit CChildGestioni(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildGestioni() override;

    // Creates the dialog inside the parent.
    BOOL Create(QWidget* parent);
    using CDorvoChildDialog::Create;

    // Appends an item; its index.
    int AddMenuItem(const QString& action, const QString& text, const QIcon& icon = QIcon());
    void SetMenuFlags(UINT flags) { m_nMenuFlags = flags; }
    UINT GetMenuFlags() const { return m_nMenuFlags; }
    const QList<CMenuItemInfo>& GetMenuItems() const { return m_arrMenuItems; }
    QPushButton* GetButton() const { return m_btnGestioni; }

    bool OnEventPreLoad() override;

    // The menu of the items, "Chiudi menù" last; each entry's data is its command.
    QMenu* CreateMenu(QWidget* parent) const;
    // Where the menu opens, in global coordinates, for a menu of the given width.
    QPoint MenuPosition(int menuWidth) const;

protected:
    // Opens the menu and runs the chosen item.
    void OnButtonClicked();

private:
    QIcon m_hIcon;
    QList<CMenuItemInfo> m_arrMenuItems;
    QPushButton* m_btnGestioni;
    UINT m_nMenuFlags = 0;
};
