/*
 * Shows the parameter dialog from inside the channel's Ask. The lambda writes to a local by
 * reference, so Ask must not return before it has run.
 */
#include "exchange/core/CExchangePromptHandler.h"
#include "exchange/core/CExchangeChannel.h"
#include "platform/MessageBox.h"

bool CExchangePromptHandler::AskParameters(const QString& description,
                                           QList<CDlgStandardParser::CParam*>& definitions) {
    bool confirmed = false;
    m_channel->Ask([&] {
        CDlgStandardParser dialog(m_parent, definitions);
        dialog.SetDescrizione(description);
        confirmed = dialog.DoModal() == IDOK;
    });
    return confirmed;
}
