/*
 * Shows one start-up window at a time and removes it by itself. ShowSplashScreen creates it if
 * showing is enabled, and c_pSplashWnd marks the live one. The timer, the application-wide event
 * filter and outside callers all end it through HideSplashScreen. That method clears the pointer
 * first, so late events for the old window find nothing to do.
 */
#include "about/CSplashWnd.h"
#include "prodb/ProgramVersion.h"
#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
bool CSplashWnd::c_bShowSplashWnd = false;
CStringVersion CSplashWnd::c_strAppVer;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 151;
constexpr int kCloseAfterMs = 2500;

// The picture: the product's name on a band of the system's colours.
QPixmap picture() {
    // A new pixmap has undefined pixels, so the band has to fill all of it before anything else is
    // drawn.
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, kWidth, kHeight);
    band.setColorAt(0, QColor(235, 235, 255));
    band.setColorAt(1, QColor(193, 253, 157));
    p.fillRect(pixmap.rect(), band);
    p.setPen(QColor(40, 60, 120));
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(54);
    name.setBold(true);
    p.setFont(name);
    p.drawText(QRect(30, 20, 380, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("corvaBiz"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    p.setFont(line);
    p.drawText(QRect(32, 105, 540, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Gestionale per le piccole imprese"));
    p.setPen(QColor(90, 90, 90));
    // A one-pixel outline is drawn one pixel past the rectangle's width and height. Shrinking it
    // to 599 x 150 keeps the right and bottom edges inside the picture.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace

void CSplashWnd::EnableSplashScreen(bool enable) {
    c_bShowSplashWnd = enable;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    // Widgets need a full QApplication; a program with only a core or GUI application object gets
    // no splash.
    if (!c_bShowSplashWnd || c_pSplashWnd || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    c_pSplashWnd = new CSplashWnd(parent);
    c_pSplashWnd->show();
    // Paints at once, since start-up work may keep the event loop from running for a while.
    c_pSplashWnd->repaint();
}

void CSplashWnd::HideSplashScreen() {
    if (!c_pSplashWnd)
        return;
    CSplashWnd* splash = c_pSplashWnd;
    // Cleared before hide(), so events raised while hiding cannot come back in here.
    c_pSplashWnd = nullptr;
    qApp->removeEventFilter(splash);
    splash->hide();
    // Deletion is deferred because this may run inside the splash's own timerEvent or eventFilter.
    // The object therefore still exists for the parentWidget() call below.
    splash->deleteLater();
    if (QWidget* main = splash->parentWidget())
        main->repaint();
}

QString CSplashWnd::VersionText() {
    return QStringLiteral("versione ") + ProgramVersion().GetStrMajorVersion();
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("corvaBizSplash"));
    c_strAppVer = ProgramVersion();
    m_picture = picture();
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::ArrowCursor);
    // Centred on the owner, else on the screen.
    const QRect area =
        parent ? parent->frameGeometry()
               : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                   : QRect(0, 0, kWidth, kHeight));
    // On a 1920 x 1080 area at the origin the centre is (959, 539), so the window goes to (659,
    // 464).
    move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    startTimer(kCloseAfterMs);
    qApp->installEventFilter(this);
}

// A parent may delete the splash without HideSplashScreen, so the shared pointer is cleared here
// too, unless it already names another splash.
CSplashWnd::~CSplashWnd() {
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
    if (qApp)
        qApp->removeEventFilter(this);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    font.setWeight(QFont::Thin);
    p.setFont(font);
    p.setPen(QColor(136, 136, 136));
    // drawText takes the baseline, so adding the ascent puts the top of the text at 55.
    p.drawText(425, 55 + p.fontMetrics().ascent(),
               QStringLiteral("versione ") + c_strAppVer.GetStrMajorVersion());
}

void CSplashWnd::timerEvent(QTimerEvent*) {
    if (c_pSplashWnd == this)
        HideSplashScreen();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (c_pSplashWnd != this)
        return false;
    switch (event->type()) {
    case QEvent::Show: {
        // A dialog (the first start's wizard, the login, a message) is not covered: the splash
        // goes when one appears.
        const auto* window = qobject_cast<QWidget*>(watched);
        if (window && window != this && window->isWindow() &&
            (window->windowType() == Qt::Dialog || window->isModal()))
            HideSplashScreen();
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // The press closes the splash and goes no further.
        HideSplashScreen();
        return true;
    default:
        return false;
    }
}
