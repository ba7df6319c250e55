#include "framework/CPPMessageBox.h"

#include "framework/CPPMSGBOXPARAMS.h"
#include "platform/MessageBox.h"
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>


CPPMessageBox::CPPMessageBox() = default;

CPPMessageBox::~CPPMessageBox() = default;

int CPPMessageBox::MessageBoxIndirect(const CPPMSGBOXPARAMS& params) {
    MessageBoxRequest request;
    request.text = params.lpszText;
    request.caption = params.lpszCaption;
    request.type = params.dwStyle;
    request.parent = params.hParentWnd;
    return CMessageBoxService::Show(request);
}

QList<int> CPPMessageBox::ButtonIds(UINT type) { return CMessageBoxService::Buttons(type); }

int CPPMessageBox::CloseAnswer(UINT type) {
    // As the system's boxes: closing answers Cancel where there is one and OK where OK is the
    // only button; Yes/No and Abort/Retry/Ignore cannot be closed without an answer.
    const QList<int> ids = ButtonIds(type);
    if (ids.contains(IDCANCEL))
        return IDCANCEL;
    if (ids == QList<int>{IDOK})
        return IDOK;
    return 0;
}

QString CPPMessageBox::ToHtml(const QString& text) {
    // Markup of the kinds the system's messages use; any other "<...>" is text (an engine's
    // message may hold "<missing arg #1>").
    static const QRegularExpression markup(
        QStringLiteral(R"(</?(b|i|u|font|br|h[1-6]|p|center|hr|big|small|span|div)(\s[^<>]*)?/?>|)"
                       R"(&(amp|lt|gt|quot|nbsp|#\d+);)"),
        QRegularExpression::CaseInsensitiveOption);
    QString html = markup.match(text).hasMatch() ? text : text.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\t'), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
    return html;
}

QMessageBox* CPPMessageBox::CreateBox(const CPPMSGBOXPARAMS& params, QList<int>* idsOut) {
    auto* box = new QMessageBox(params.hParentWnd);
    box->setWindowTitle(params.lpszCaption);
    box->setIcon(static_cast<QMessageBox::Icon>(CMessageBoxService::BoxIcon(params.dwStyle)));
    box->setTextFormat(Qt::RichText);
    box->setText(params.m_strHeader + ToHtml(params.lpszText));

    const QColor messageBk = params.pMsgBoxBk[PPMSGBOXPARAMS::AreaMessage].crStartBk;
    if (messageBk.isValid()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, messageBk);
        box->setPalette(palette);
    }

    const QList<int> ids = ButtonIds(params.dwStyle);
    const qsizetype defaultIndex = (params.dwStyle & MB_DEFMASK) >> 8;
    const int escapeId = CloseAnswer(params.dwStyle);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const int id = ids.at(i);
        // One role for all keeps the system's button order; Escape is set explicitly.
        QPushButton* button =
            box->addButton(params.GetButtonText(static_cast<UINT>(id)), QMessageBox::ActionRole);
        button->setProperty("corvaButtonId", id);
        if (i == (defaultIndex < ids.size() ? defaultIndex : 0))
            box->setDefaultButton(button);
        if (id == escapeId)
            box->setEscapeButton(button);
    }
    if (idsOut)
        *idsOut = ids;
    return box;
}

int CPPMessageBox::ShowBox(const CPPMSGBOXPARAMS& params) {
    std::unique_ptr<QMessageBox> box(CreateBox(params));
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    if (clicked && clicked->property("corvaButtonId").isValid())
        return clicked->property("corvaButtonId").toInt();
    const int close = CloseAnswer(params.dwStyle);
    return close != 0 ? close : ButtonIds(params.dwStyle).constFirst();
}
