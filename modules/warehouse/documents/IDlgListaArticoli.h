#pragma once
// The article list dialog a window opens to choose one article (CProcessMagazzino builds the
// one of a module): the search text, loading at opening, modal, the chosen article's code.
#include "framework/dialogs/EDorvoWindowOperation.h"
#include <QString>

class IDlgListaArticoli {
public:
    virtual ~IDlgListaArticoli() = default;
    virtual void SetOperation(EDorvoWindowOperation operation) = 0;
    virtual void SetRicercaDescrizione(const QString& testo) = 0;
    virtual void SetLoadOnInitDialog(bool load) = 0;
    // IDOK or IDCANCEL.
    virtual int DoModal() = 0;
    // The chosen article's code; empty when none.
    virtual QString GetID() const = 0;
};
