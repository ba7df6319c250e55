#pragma once
// A list set up or filled in one go, for the windows that open on many rows.
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListModel.h"

#include <QMetaObject>

// The columns: while `imposta` inserts, hides and orders them, the header's notices to its
// view are held back, and the view measures the header once at the end instead of after
// every inserted, hidden or moved column (every measure lays out all the titles again).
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

// The rows of an empty list: while `riempi` inserts them and writes their cells, the model's
// notices are held back, and the view takes the whole content once at the end instead of a
// notice per row and per cell. A list that already has rows is filled as usual.
template <typename F>
void RiempiInBlocco(CDorvoListCtrl& list, F&& riempi) {
    auto* model = dynamic_cast<CDorvoListModel*>(list.model());
    if (!model || list.GetItemCount() > 0) {
        riempi();
        return;
    }
    struct Fine {
        CDorvoListModel* model;
        bool bloccati;
        ~Fine() {
            model->blockSignals(bloccati);
            model->BeginReset();
            model->EndReset();
        }
    } fine{model, model->blockSignals(true)};
    riempi();
}
