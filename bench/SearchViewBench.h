#pragma once
// A search view opened in a bench's MDI area as the program's document template opens it.
#include "BenchDatabase.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include <QMdiArea>
#include <QMdiSubWindow>

namespace bench {

// The view `tmpl` makes, on `db`, the active window of `area`; the bench fails without one.
// `module`: the program's module the document is opened for (none when negative).
template <class V>
V* OpenSearchView(const char* name, CMultiDocTemplateEx& tmpl, QMdiArea* area, CDatabase& db, long module = -1) {
    auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
    if (!document)
        Fail(name, QStringLiteral("no document"));
    document->SetDatabase(&db);
    if (module >= 0)
        document->SetModulo(module);
    document->SetTitle(QStringLiteral("Ricerca"));
    tmpl.InitialUpdateFrame();
    auto* view = dynamic_cast<V*>(area->activeSubWindow()->widget());
    if (!view)
        Fail(name, QStringLiteral("no view"));
    return view;
}

} // namespace bench
