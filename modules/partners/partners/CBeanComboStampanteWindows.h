#pragma once
// The printers installed on the machine, by name; the key is the printer's name.
#include "framework/CBeanCombo.h"
#include <QStringList>
#include <optional>

class CBeanComboStampanteWindows : public CBeanComboStringData {
public:
    explicit CBeanComboStampanteWindows(CDatabase* database = nullptr);

    // Tests: the names listed in place of the installed printers (none: the installed ones).
    static void SetNomiStampanti(const std::optional<QStringList>& names);

protected:
    void CaricaElementi() override;
};
