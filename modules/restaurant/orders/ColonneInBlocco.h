#pragma once
// A list's columns set up in one go: while `imposta` inserts, hides and orders them, the
// header's notices to its view are held back, and the view measures the header once at the
// end instead of after every inserted, hidden or moved column (every measure lays out all
// the titles again).
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListCtrl.h"

#include <QMetaObject>

template <typename F>
void ImpostaColonneInBlocco(CDorvoListCtrl& list, F&& imposta) {
    CDorvoHeaderCtrl* header = list.GetHeaderCtrl();
    const bool bloccati = header ? header->blockSignals(true) : false;
    imposta();
    if (!header)
        return;
    header->blockSignals(bloccati);
    QMetaObject::invokeMethod(&list, "updateGeometries", Qt::DirectConnection);
    list.viewport()->update();
}
