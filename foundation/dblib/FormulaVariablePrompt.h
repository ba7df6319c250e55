#pragma once
// Asks the user for the values of formula variables that have none. The default handler
// asks with an input dialog for each name, on the GUI thread, where a widget application
// runs (elsewhere it answers "cancelled"); tests and other front ends install their own.
#include "dblib/Decimal.h"
#include <QMap>
#include <QString>
#include <functional>

// Receives the formula and the variables with a proposed value; puts the answers into
// `values` and returns false when the user cancels.
using FormulaPromptHandler = std::function<bool(const QString& formula, QMap<QString, Decimal>& values)>;

class FormulaVariablePrompt {
public:
    static bool Ask(const QString& formula, QMap<QString, Decimal>& values);
    // Installs a handler in place of the current one and returns that (empty = the default).
    static FormulaPromptHandler SetHandler(FormulaPromptHandler handler);
};
