#pragma once
// The start-up splash of the system's programs: a 600 x 151 picture with the program's
// version, on top, centred on its owner (else the screen). It goes after 2.5 seconds, at the
// first key or mouse-button press in the program (which goes no further), or when a dialog
// appears. Showing is off until the program enables it.
#include "prodb/CStringVersion.h"
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget* parent);
    static void HideSplashScreen();
    // The one splash window, or null.
    static CSplashWnd* Current() { return c_pSplashWnd; }
    // The version written on the picture ("versione " and major.minor).
    static QString VersionText();

protected:
    explicit CSplashWnd(QWidget* parent);
    ~CSplashWnd() override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static CSplashWnd* c_pSplashWnd;
    static bool c_bShowSplashWnd;
    static CStringVersion c_strAppVer;
    QPixmap m_picture;
};
