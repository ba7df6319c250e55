#pragma once
// Asks the user for the values of formula variables that have none, through the handler that
// the program's user interface installs (the framework's input dialog, a test's answers).
// Without a handler the answer is "cancelled", as in a program without windows.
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
