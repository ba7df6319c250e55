#pragma once
// The printers installed on the machine, in the order the system lists them; the key is the
// printer's name.
#include "framework/autowindows/CBeanCombo.h"
#include <QStringList>
#include <optional>

class CBeanComboStampanteWindows : public CBeanComboStringData {
public:
    explicit CBeanComboStampanteWindows(CDatabase* database = nullptr);
    ~CBeanComboStampanteWindows() override;

    // The printer names every combo lists in place of the system's (tests); none restores
    // the system's list.
    static void SetPrinterNamesForTesting(std::optional<QStringList> names);
    // The names the combos list.
    static QStringList GetPrinterNames();

protected:
    void CaricaElementi() override;
};
