/*
 * Passes the static message box calls of the beans on to CMessageBoxUtility with a null owner,
 * since a bean is not a window and has none to offer.
 */
#include "framework/autowindows/CBeanClass.h"
#include "framework/messages/CMessageBoxUtility.h"

int CBeanClass::AfxMessageBox(const CDBException& e) {
    return CMessageBoxUtility::AfxMessageBox(nullptr, e);
}

int CBeanClass::AfxMessageBox(const QString& text, UINT type, UINT helpId) {
    return CMessageBoxUtility::AfxMessageBox(nullptr, text, type, helpId);
}

int CBeanClass::AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    return CMessageBoxUtility::AfxMessageBox(nullptr, stringId, type, helpId);
}

int CBeanClass::MessageBoxA(const QString& text, const QString&, UINT type) {
    return CMessageBoxUtility::AfxMessageBox(nullptr, text, type, 0);
}
