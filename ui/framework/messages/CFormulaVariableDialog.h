#pragma once
// The framework's answer to a formula's missing variables (dblib/FormulaVariablePrompt.h): an
// input dialog for each name on the GUI thread (a worker asks the GUI thread and waits); a
// value that is no number is told and asked again. In console mode it answers "cancelled".
#include "dblib/Decimal.h"
#include <QMap>
#include <QString>

class CFormulaVariableDialog {
public:
    CFormulaVariableDialog() = delete;

    static bool Ask(const QString& formula, QMap<QString, Decimal>& values);
    // Makes Ask the formula prompt of the program.
    static void Install();
};
