/*
 * Turns a parameter block into a message box and its answer, in two stages. MessageBoxIndirect
 * packs the block into a request for the message service; ShowBox, called later by the installed
 * handler, builds the window with CreateBox, runs the optional count-down and waits. Both stages
 * derive their request from the block through requestOf, so text, type, parent and button ids
 * agree.
 */
#include "framework/messages/CPPMessageBox.h"

#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CMessageBoxWindow.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

CPPMessageBox::CPPMessageBox() = default;

CPPMessageBox::~CPPMessageBox() = default;

namespace {

MessageBoxRequest requestOf(const CPPMSGBOXPARAMS& params) {
    MessageBoxRequest request;
    request.text = params.lpszText;
    request.caption = params.lpszCaption;
    request.type = params.dwStyle;
    request.parent = params.hParentWnd;
    for (UINT id : params.arrButtons)
        request.buttons.append(static_cast<int>(id));
    return request;
}

} // namespace

int CPPMessageBox::MessageBoxIndirect(const CPPMSGBOXPARAMS& params) {
    // The whole block travels with the message: the handler shows the box it describes.
    MessageBoxRequest request = requestOf(params);
    // frameworkHandler finds the block here by its type and shows it unchanged; without it,
    // header, colours, captions and count-down would fall back to the defaults.
    request.details = params;
    return CMessageBoxService::Show(request);
}

QList<int> CPPMessageBox::ButtonIds(UINT type) { return CMessageBoxService::Buttons(type); }

int CPPMessageBox::CloseAnswer(UINT type) { return CMessageBoxService::CloseAnswer(type); }

QString CPPMessageBox::ToHtml(const QString& text) { return CMessageBoxWindow::ToHtml(text); }

QMessageBox* CPPMessageBox::CreateBox(const CPPMSGBOXPARAMS& params, QList<int>* idsOut) {
    const MessageBoxRequest request = requestOf(params);
    QMessageBox* box = CMessageBoxWindow::Create(request, params.m_mapButtonText);
    box->setText(params.m_strHeader + box->text());

    // Of the three areas only the message area's start colour is applied; an invalid colour leaves
    // the box's palette alone.
    const QColor messageBk = params.pMsgBoxBk[PPMSGBOXPARAMS::AreaMessage].crStartBk;
    if (messageBk.isValid()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, messageBk);
        box->setPalette(palette);
    }
    if (idsOut)
        *idsOut = CMessageBoxService::Buttons(request);
    return box;
}

int CPPMessageBox::ShowBox(const CPPMSGBOXPARAMS& params) {
    std::unique_ptr<QMessageBox> box(CreateBox(params));
    const MessageBoxRequest request = requestOf(params);
    QTimer countdown;
    if (params.nTimeoutSeconds > 0) {
        // The default button counts down (on the program's clock) and answers at the end.
        QAbstractButton* button = box->defaultButton();
        // Read before the first update, which replaces the button's text with the count-down
        // caption.
        const QString caption = button ? button->text() : QString();
        const QString format = params.m_mapButtonText.value(CPPMSGBOXPARAMS::kCountdownCaption);
        // The end is a fixed tick, so late timer events do not lengthen the wait; 1000LL keeps the
        // product in 64 bits.
        const qint64 end = CClock::TickCount() + params.nTimeoutSeconds * 1000LL;
        auto update = [&box, button, caption, format, end] {
            const qint64 left = end - CClock::TickCount();
            if (left <= 0) {
                if (button)
                    button->click();
                else
                    box->done(0);
                return;
            }
            if (button) {
                QString text = format;
                text.replace(QLatin1String("%s"), caption);
                // Rounded up to whole seconds: 4001 ms left shows 5 and 1 ms shows 1, so 0 is
                // never shown.
                text.replace(QLatin1String("%d"), QString::number((left + 999) / 1000));
                button->setText(text);
            }
        };
        // Sets the caption before the box appears, not 100 ms later.
        update();
        QObject::connect(&countdown, &QTimer::timeout, box.get(), update);
        countdown.start(100);
    }
    return CMessageBoxWindow::Exec(box.get(), request);
}
