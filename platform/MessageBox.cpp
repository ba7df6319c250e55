#include "platform/MessageBox.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <cstdio>

namespace {

struct ServiceState {
    QMutex mutex;
    MessageBoxHandler handler;
    std::atomic<bool> console{false};
};

ServiceState& state() {
    static ServiceState s;
    return s;
}

MessageBoxHandler currentHandler() {
    ServiceState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.handler;
}

// No window can be shown: a console program, or one without a widget application.
bool consoleForm() {
    return state().console.load() || !qobject_cast<QApplication*>(QCoreApplication::instance());
}

int showOnConsole(const MessageBoxRequest& r) {
    static QMutex printing;
    const QByteArray line =
        (r.caption + QStringLiteral(": ") + CMessageBoxService::PlainText(r.text) + u'\n').toUtf8();
    {
        QMutexLocker lock(&printing);
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
    return CMessageBoxService::DefaultAnswer(r.type);
}

QString buttonText(int id) {
    switch (id) {
    case IDOK:
        return QStringLiteral("OK");
    case IDCANCEL:
        return QStringLiteral("Annulla");
    case IDYES:
        return QStringLiteral("Sì");
    case IDNO:
        return QStringLiteral("No");
    case IDABORT:
        return QStringLiteral("Interrompi");
    case IDRETRY:
        return QStringLiteral("Riprova");
    case IDIGNORE:
        return QStringLiteral("Ignora");
    }
    return QString();
}

QMessageBox::ButtonRole buttonRole(int id) {
    switch (id) {
    case IDOK:
    case IDRETRY:
        return QMessageBox::AcceptRole;
    case IDYES:
        return QMessageBox::YesRole;
    case IDNO:
        return QMessageBox::NoRole;
    case IDIGNORE:
        return QMessageBox::DestructiveRole;
    default:
        return QMessageBox::RejectRole; // IDCANCEL, IDABORT
    }
}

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

// The answer when the box is closed without a button: Cancel where there is one,
// else the answer that changes nothing.
int closeAnswer(const QList<int>& ids) {
    for (int id : {IDCANCEL, IDOK, IDNO, IDABORT}) {
        if (ids.contains(id))
            return id;
    }
    return ids.value(0, IDOK);
}

int showWindow(const MessageBoxRequest& r) {
    QWidget* parent = r.parent ? r.parent : QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(r.caption);
    box.setIcon(boxIcon(r.type));
    box.setTextFormat(Qt::RichText);
    // Line breaks written as such in the text stay line breaks.
    QString text = r.text;
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    box.setText(text);

    const QList<int> ids = CMessageBoxService::Buttons(r.type);
    const int defaultId = CMessageBoxService::DefaultAnswer(r.type);
    QHash<QAbstractButton*, int> idOf;
    for (int id : ids) {
        QPushButton* b = box.addButton(buttonText(id), buttonRole(id));
        idOf.insert(b, id);
        if (id == defaultId)
            box.setDefaultButton(b);
        if (id == IDCANCEL || (id == IDOK && ids.size() == 1))
            box.setEscapeButton(b);
    }
    box.exec();
    return idOf.value(box.clickedButton(), closeAnswer(ids));
}

int dispatch(const MessageBoxRequest& r) {
    if (const MessageBoxHandler h = currentHandler())
        return h(r);
    return consoleForm() ? showOnConsole(r) : showWindow(r);
}

} // namespace

int CMessageBoxService::Show(const MessageBoxRequest& request) {
    MessageBoxRequest r = request;
    if (r.caption.isEmpty())
        r.caption = DefaultCaption();

    // Printing needs no GUI thread: a console program answers from any thread.
    if (!currentHandler() && consoleForm())
        return showOnConsole(r);

    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        int answer = IDCANCEL;
        QMetaObject::invokeMethod(
            app, [&answer, &r] { answer = dispatch(r); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return dispatch(r);
}

MessageBoxHandler CMessageBoxService::SetHandler(MessageBoxHandler h) {
    ServiceState& s = state();
    QMutexLocker lock(&s.mutex);
    std::swap(s.handler, h);
    return h;
}

void CMessageBoxService::SetConsoleMode(bool on) {
    state().console.store(on);
}

bool CMessageBoxService::ConsoleMode() {
    return state().console.load();
}

QList<int> CMessageBoxService::Buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    }
    return {IDOK};
}

int CMessageBoxService::BoxIcon(UINT type) { return boxIcon(type); }

int CMessageBoxService::DefaultAnswer(UINT type) {
    const QList<int> ids = Buttons(type);
    const qsizetype index = (type & MB_DEFMASK) >> 8;
    return index < ids.size() ? ids.at(index) : ids.first();
}

QString CMessageBoxService::DefaultCaption() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("corvaBiz") : name;
}

QString CMessageBoxService::PlainText(const QString& html) {
    static const QRegularExpression lineBreak(QStringLiteral(R"(<br\s*/?>|</p\s*>|</div\s*>|</li\s*>)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral(R"(</?[A-Za-z][^>]*>)"));
    QString s = html;
    s.replace(lineBreak, QStringLiteral("\n"));
    s.remove(tag);
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    while (s.endsWith(u'\n'))
        s.chop(1);
    return s;
}

int AfxMessageBox(const QString& text, UINT type, UINT helpId) {
    MessageBoxRequest r;
    r.text = text;
    r.caption = CMessageBoxService::DefaultCaption();
    r.type = type;
    return CMessageBoxService::Show(r);
}
