#include "framework/messages/CPPMSGBOXPARAMS.h"

#include "framework/messages/CMessageBoxUtility.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QPalette>

namespace {

// The component's gradient effect for the three areas.
constexpr int kAreaEffect = 15;

} // namespace

CPPMSGBOXPARAMS::CPPMSGBOXPARAMS() {
    hParentWnd = CMessageBoxUtility::MainWindow();
    lpszCaption = DefaultCaption();
    dwStyle = 0;

    const QString appName = QCoreApplication::applicationName();
    if (!appName.isEmpty())
        m_strHeader = QStringLiteral("<h1>") + appName.toHtmlEscaped() + QStringLiteral("</h1>");

    // The header and the buttons in the colour of dialog faces, the message in the colour of
    // text areas.
    const QPalette palette = QGuiApplication::palette();
    const QColor face = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    for (int area = 0; area < AreaCount; ++area) {
        const QColor c = area == AreaMessage ? base : face;
        pMsgBoxBk[area] = PPMSGBOXAREA_BK{kAreaEffect, c, c, c};
    }

    for (int id : CMessageBoxService::ButtonTextIds())
        m_mapButtonText.insert(static_cast<UINT>(id), CMessageBoxService::ButtonText(id));
    m_mapButtonText.insert(kCheckBoxCaption, QStringLiteral("Non mostrare più"));
    m_mapButtonText.insert(kCountdownCaption, QStringLiteral("%s (attendere %d secondi)"));
}

CPPMSGBOXPARAMS::~CPPMSGBOXPARAMS() = default;

QString CPPMSGBOXPARAMS::DefaultCaption() {
    return QStringLiteral("Helmark s.r.l.");
}
