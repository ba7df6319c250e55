/*
 * Fills a request from the exception and hands it to CMessageBoxService::Show; the answer is
 * dropped, since OK is the only button.
 */
#include "framework/messages/DbErrorBox.h"

#include "platform/CDBException.h"
#include "platform/MessageBox.h"

namespace DbErrorBox {

void ShowText(QWidget* owner, const CDBException& e, const QString& caption) {
    MessageBoxRequest request;
    request.text = e.m_strError;
    request.caption = caption;
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = owner;
    CMessageBoxService::Show(request);
}

} // namespace DbErrorBox
