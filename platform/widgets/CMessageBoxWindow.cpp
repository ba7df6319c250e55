/*
 * Turns a message request into a QMessageBox, runs it and translates the pressed button back into
 * an answer id. Show chains the steps: it picks a parent, calls Create and hands the box to Exec.
 * Buttons, default and close answers come from CMessageBoxService, so Create and Exec must be
 * given the same request. Install registers Show as that service's handler.
 */
#include "platform/widgets/CMessageBoxWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

// Dynamic property that carries the answer id on each button; Create writes it and ButtonId reads
// it.
const char* const kButtonId = "corvaButtonId";

QMessageBox::Icon boxIcon(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString CMessageBoxWindow::ToHtml(const QString& text) {
    // Markup of the kinds the system's messages use; any other "<...>" is text (an engine's
    // message may hold "<missing arg #1>").
    static const QRegularExpression markup(
        QStringLiteral(R"(</?(b|i|u|font|br|h[1-6]|p|center|hr|big|small|span|div)(\s[^<>]*)?/?>|)"
                       R"(&(amp|lt|gt|quot|nbsp|#\d+);)"),
        QRegularExpression::CaseInsensitiveOption);
    // A single tag or entity decides for the whole text. Escaping comes before the replacements
    // below, otherwise the inserted <br> would itself be escaped: "a < b\nc" becomes "a &lt;
    // b<br>c".
    QString html = markup.match(text).hasMatch() ? text : text.toHtmlEscaped();
    // The pair goes first, so that a Windows line end gives one <br> and leaves no stray carriage
    // return.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\t'), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
    return html;
}

// The caller gets the box and must delete it, unless the request's parent does so first as its Qt
// parent.
QMessageBox* CMessageBoxWindow::Create(const MessageBoxRequest& request, const QMap<UINT, QString>& captions) {
    auto* box = new QMessageBox(request.parent);
    box->setWindowTitle(request.caption.isEmpty() ? CMessageBoxService::DefaultCaption() : request.caption);
    box->setIcon(boxIcon(request.type));
    box->setTextFormat(Qt::RichText);
    box->setText(ToHtml(request.text));

    const QList<int> ids = CMessageBoxService::Buttons(request);
    const int defaultId = CMessageBoxService::DefaultAnswer(request);
    const int escapeId = CMessageBoxService::CloseAnswer(request);
    for (int id : ids) {
        const QString caption = captions.value(static_cast<UINT>(id), CMessageBoxService::ButtonText(id));
        // One role for all keeps the table's order; Escape is set explicitly.
        QPushButton* button = box->addButton(caption, QMessageBox::ActionRole);
        button->setProperty(kButtonId, id);
        if (id == defaultId)
            box->setDefaultButton(button);
        if (id == escapeId)
            box->setEscapeButton(button);
    }
    return box;
}

// A button without the property gives an invalid QVariant, whose toInt is 0; 0 therefore means "no
// answer" to Exec.
int CMessageBoxWindow::ButtonId(const QObject* button) {
    return button ? button->property(kButtonId).toInt() : 0;
}

int CMessageBoxWindow::Exec(QMessageBox* box, const MessageBoxRequest& request) {
    box->exec();
    if (const int id = ButtonId(box->clickedButton()))
        return id;
    const int close = CMessageBoxService::CloseAnswer(request);
    // constFirst needs a non-empty list, so a request without a close answer must have at least
    // one button.
    return close != 0 ? close : CMessageBoxService::Buttons(request).constFirst();
}

int CMessageBoxWindow::Show(const MessageBoxRequest& request) {
    MessageBoxRequest r = request;
    // Without a parent the box would not be tied to the window the user is working in; the copy
    // keeps the caller's request unchanged.
    if (!r.parent)
        r.parent = QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box(Create(r));
    return Exec(box.get(), r);
}

void CMessageBoxWindow::Install() {
    CMessageBoxService::SetHandler(&CMessageBoxWindow::Show);
}
