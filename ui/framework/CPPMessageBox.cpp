/*
 * Shows message boxes described by CPPMSGBOXPARAMS, along two routes. MessageBoxIndirect hands a
 * plain request to the message box service, while CreateBox builds a window with the header,
 * custom captions and message colour, which ShowBox then runs and deletes.
 */
#include "framework/CPPMessageBox.h"

#include "framework/CPPMSGBOXPARAMS.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CMessageBoxWindow.h"
#include <QMessageBox>
#include <memory>

CPPMessageBox::CPPMessageBox() = default;

CPPMessageBox::~CPPMessageBox() = default;

int CPPMessageBox::MessageBoxIndirect(const CPPMSGBOXPARAMS& params) {
    // Only text, caption, style and parent travel this way; the header, button captions and area
    // colours of params have no effect here.
    MessageBoxRequest request;
    request.text = params.lpszText;
    request.caption = params.lpszCaption;
    request.type = params.dwStyle;
    request.parent = params.hParentWnd;
    return CMessageBoxService::Show(request);
}

QList<int> CPPMessageBox::ButtonIds(UINT type) { return CMessageBoxService::Buttons(type); }

int CPPMessageBox::CloseAnswer(UINT type) { return CMessageBoxService::CloseAnswer(type); }

QString CPPMessageBox::ToHtml(const QString& text) { return CMessageBoxWindow::ToHtml(text); }

QMessageBox* CPPMessageBox::CreateBox(const CPPMSGBOXPARAMS& params, QList<int>* idsOut) {
    MessageBoxRequest request;
    request.text = params.lpszText;
    request.caption = params.lpszCaption;
    request.type = params.dwStyle;
    request.parent = params.hParentWnd;
    QMessageBox* box = CMessageBoxWindow::Create(request, params.m_mapButtonText);
    // The header goes in front of the text that Create has put into the box, so it must be added
    // after creation.
    box->setText(params.m_strHeader + box->text());

    // Only the start colour of the message area is used; an invalid colour leaves the box's
    // palette unchanged.
    const QColor messageBk = params.pMsgBoxBk[PPMSGBOXPARAMS::AreaMessage].crStartBk;
    if (messageBk.isValid()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, messageBk);
        box->setPalette(palette);
    }
    if (idsOut)
        *idsOut = ButtonIds(params.dwStyle);
    return box;
}

int CPPMessageBox::ShowBox(const CPPMSGBOXPARAMS& params) {
    // CreateBox leaves the box to its caller; here it is deleted once Exec has returned the
    // answer.
    std::unique_ptr<QMessageBox> box(CreateBox(params));
    return CMessageBoxWindow::Exec(box.get(), params.dwStyle);
}
