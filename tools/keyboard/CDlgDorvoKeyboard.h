#pragma once
// The keyboard's window: the keys of the current layout drawn over the whole client area, a
// press sends the key under the pointer to the window that has the focus. The window never
// takes the focus itself. Its tray icon shows and hides it; without a system tray, closing it
// ends the program.
#include "keyboard/CKeyDefinition.h"
#include "keyboard/IKeyboardOutput.h"
#include <QDialog>
#include <QList>
#include <QSystemTrayIcon>
#include <QTimer>

class QAction;
class QMenu;

class CDlgDorvoKeyboard : public QDialog {
    Q_OBJECT
public:
    // The tray menu's commands.
    enum { ID_MOSTRA = 7, ID_NASCONDI = 8, ID_ESCI = 9 };
    // How often the modifier state is read again (timer 101).
    static constexpr int kTimerMs = 250;

    explicit CDlgDorvoKeyboard(IKeyboardOutput& output, QWidget* parent = nullptr);
    ~CDlgDorvoKeyboard() override;

    // Empties the keys, sizes the window for the layout (its position kept) and fills them in.
    void BuildLayout(int layout);
    int Layout() const { return m_nLayout; }
    const QList<CKeyDefinition>& Keys() const { return m_keys; }
    // The key's rectangle in the client area.
    QRect KeyRect(int index) const;
    int UnitWidth() const { return m_nUnitWidth; }
    int RowHeight() const { return m_nRowHeight; }
    // The modifier state the keys were painted with last (IKeyboardOutput's bits).
    int PaintedModifierState() const { return m_nModifierState; }

    // Commands 7, 8 and 9 of the tray menu.
    void ShowKeyboard();
    void HideKeyboard();
    void Esci();
    // Closing, Escape and Enter: hidden in the tray, or the end of the program without one.
    void OnClose();
    // Lets go of the keys the keyboard holds.
    void ReleaseHeldKeys();

    QMenu* TrayMenu() const { return m_pTrayMenu; }
    QSystemTrayIcon* TrayIcon() const { return m_pTray; }
    QAction* TrayAction(int command) const;
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);

    // The program's icon (icon 1).
    static QIcon ProgramIcon();

    void reject() override;
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onKey(const QPoint& point);
    void onTimer();
    void computeMetrics();
    void updateTrayMenu();
    QList<unsigned long> ownWindows() const;

    IKeyboardOutput& m_output;
    QList<CKeyDefinition> m_keys;
    int m_nLayout = -1;
    int m_nUnitWidth = 0;
    int m_nRowHeight = 0;
    int m_nModifierState = 0;
    QSystemTrayIcon* m_pTray = nullptr;
    QMenu* m_pTrayMenu = nullptr;
    QAction* m_pMostra = nullptr;
    QAction* m_pNascondi = nullptr;
    QAction* m_pEsci = nullptr;
    QTimer m_timer;
};
