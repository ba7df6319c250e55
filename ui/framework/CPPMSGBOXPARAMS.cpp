/*
 * Fills a message box's parameters with their defaults: main window as parent, standard caption,
 * style 0, a header with the application name, area colours from the palette and Italian button
 * captions. The message text is not set here. CPPMessageBox reads these values when it builds or
 * shows a box.
 */
#include "framework/CPPMSGBOXPARAMS.h"

#include "framework/CMessageBoxUtility.h"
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
    // The name is escaped because the header is HTML: "A&B" becomes "A&amp;B". Without an
    // application name the header is not set.
    if (!appName.isEmpty())
        m_strHeader = QStringLiteral("<h1>") + appName.toHtmlEscaped() + QStringLiteral("</h1>");

    // The header and the buttons in the colour of dialog faces, the message in the colour of
    // text areas.
    const QPalette palette = QGuiApplication::palette();
    const QColor face = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    for (int area = 0; area < AreaCount; ++area) {
        const QColor c = area == AreaMessage ? base : face;
        // All three colours are equal, so the gradient has nothing to blend and the area looks
        // flat.
        pMsgBoxBk[area] = PPMSGBOXAREA_BK{kAreaEffect, c, c, c};
    }

    // The keys are button identifiers, except the last two, which hold the texts for the check box
    // and the countdown. A new key must differ from those already present.
    m_mapButtonText = {
        {1, QStringLiteral("OK")},
        {2, QStringLiteral("Annulla")},
        {3, QStringLiteral("Termina")},
        {4, QStringLiteral("Riprova")},
        {5, QStringLiteral("Ignora")},
        {6, QStringLiteral("Sì")},
        {7, QStringLiteral("No")},
        {9, QStringLiteral("Aiuto")},
        {10, QStringLiteral("Prova ancora")},
        {11, QStringLiteral("Continua")},
        {14, QStringLiteral("Salta")},
        {15, QStringLiteral("Salta tutti")},
        {16, QStringLiteral("Ignora tutti")},
        {19, QStringLiteral("Sì a tutti")},
        {20, QStringLiteral("No a tutti")},
        {21, QStringLiteral("Riporta")},
        {30, QStringLiteral("Dettagli >>")},
        {31, QStringLiteral("<< Dettagli")},
        {kCheckBoxCaption, QStringLiteral("Non mostrare più")},
        {kCountdownCaption, QStringLiteral("%s (attendere %d secondi)")},
    };
}

CPPMSGBOXPARAMS::~CPPMSGBOXPARAMS() = default;

QString CPPMSGBOXPARAMS::DefaultCaption() {
    return QStringLiteral("Helmark s.r.l.");
}
