#pragma once
// Whom a transfer asks for the values of its parameters (a driver's "parser" step): the
// standard parameter dialog, shown on the GUI thread. A transfer without one runs without a
// user to ask.
#include "framework/lists/CDlgStandardParser.h"
#include <QList>
#include <QString>

class IExchangePromptHandler {
public:
    virtual ~IExchangePromptHandler() = default;
    // True when the user confirmed; the definitions' values then hold what was entered.
    virtual bool AskParameters(const QString& description,
                               QList<CDlgStandardParser::CParam*>& definitions) = 0;
};
