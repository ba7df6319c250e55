#pragma once
// Asks a run's parameters with the standard parameter dialog on the GUI thread, the worker
// waiting for the answer.
#include "exchange/core/IExchangePromptHandler.h"

class CExchangeChannel;
class QWidget;

class CExchangePromptHandler : public IExchangePromptHandler {
public:
    // `parent`: the window the dialog belongs to (the transfer dialog), or none.
    CExchangePromptHandler(CExchangeChannel* channel, QWidget* parent)
        : m_channel(channel), m_parent(parent) {}
    bool AskParameters(const QString& description, QList<CDlgStandardParser::CParam*>& definitions) override;

private:
    CExchangeChannel* m_channel;
    QWidget* m_parent;
};
