#pragma once
// What the shell tests read back: the MDI windows' titles and the messages shown.
#include "platform/MessageBoxResponder.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

inline QStringList MdiWindowTitles(QMdiArea* area) {
    QStringList titles;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        titles << w->windowTitle();
    return titles;
}

inline QString MdiActiveTitle(QMdiArea* area) {
    QMdiSubWindow* w = area->activeSubWindow();
    return w ? w->windowTitle() : QString();
}

inline QStringList MessageTexts(const CMessageBoxResponder& responder) {
    QStringList out;
    for (const MessageBoxRequest& r : responder.Requests())
        out << r.text;
    return out;
}
