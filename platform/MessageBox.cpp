/*
 * Takes a message from any thread to an answer. Show fills in the caption, offers the message to
 * the calling thread's filter, and gives a lost connection its own path so that it is not told
 * again and again. What remains goes to the installed handler, on the application's thread, or to
 * stderr with the default answer when there is none. The helpers below work out the buttons, the
 * default and the closing answer from the request.
 */
#include "platform/MessageBox.h"
#include "platform/CConnectionLoss.h"
#include "platform/MessageBoxThreadFilter.h"
#include "platform/NonDisponibile.h"

#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <cstdio>

namespace {

// The mutex guards the handler only; the console flag is atomic and read without it.
struct ServiceState {
    QMutex mutex;
    MessageBoxHandler handler;
    std::atomic<bool> console{false};
};

ServiceState& serviceState() {
    static ServiceState s;
    return s;
}

thread_local MessageBoxFilter t_filter;
// The text of the lost connection's message being shown on this thread, if any.
thread_local const QString* t_tellingLoss = nullptr;

// Returns a copy, so the lock is released before the handler runs: a handler that shows another
// message or calls SetHandler does not wait on itself.
MessageBoxHandler currentHandler() {
    ServiceState& s = serviceState();
    QMutexLocker lock(&s.mutex);
    return s.handler;
}

int showOnConsole(const MessageBoxRequest& r) {
    static QMutex printing;
    const QByteArray line =
        (r.caption + QStringLiteral(": ") + CMessageBoxService::PlainText(r.text) + u'\n').toUtf8();
    {
        // Keeps messages from several threads from mixing; the line is built before the lock is
        // taken.
        QMutexLocker lock(&printing);
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
    return CMessageBoxService::DefaultAnswer(r);
}

const QMap<int, QString>& buttonTexts() {
    static const QMap<int, QString> texts{
        {IDOK, QStringLiteral("OK")},
        {IDCANCEL, QStringLiteral("Annulla")},
        {IDABORT, QStringLiteral("Termina")},
        {IDRETRY, QStringLiteral("Riprova")},
        {IDIGNORE, QStringLiteral("Ignora")},
        {IDYES, QStringLiteral("Sì")},
        {IDNO, QStringLiteral("No")},
        {IDHELP, QStringLiteral("Aiuto")},
        {IDTRYAGAIN, QStringLiteral("Prova ancora")},
        {IDCONTINUE, QStringLiteral("Continua")},
        {14, QStringLiteral("Salta")},
        {15, QStringLiteral("Salta tutti")},
        {16, QStringLiteral("Ignora tutti")},
        {IDYESTOALL, QStringLiteral("Sì a tutti")},
        {IDNOTOALL, QStringLiteral("No a tutti")},
        {21, QStringLiteral("Riporta")},
        {30, QStringLiteral("Dettagli >>")},
        {31, QStringLiteral("<< Dettagli")},
    };
    return texts;
}

int dispatch(const MessageBoxRequest& r) {
    // The handler is read again here, because it may have been removed since showNow looked; the
    // message then goes to the console.
    if (const MessageBoxHandler h = currentHandler())
        return h(r);
    return showOnConsole(r);
}

} // namespace

namespace {

// Cancel wins wherever it is present, and OK counts only when it is the single button. 0 means
// that closing gives no answer, as with Yes and No.
int closeAnswerOf(const QList<int>& ids) {
    if (ids.contains(IDCANCEL))
        return IDCANCEL;
    if (ids == QList<int>{IDOK})
        return IDOK;
    return 0;
}

int defaultAnswerOf(const QList<int>& ids, UINT type) {
    // The default button is held as an index from bit 8 up: 0x100 gives 1, which is No in a Yes/No
    // box. An index past the last button falls back to the first.
    const qsizetype index = (type & MB_DEFMASK) >> 8;
    return index < ids.size() ? ids.at(index) : ids.value(0, IDOK);
}

} // namespace

namespace {

int showNow(const MessageBoxRequest& r) {
    // Printing needs no GUI thread: without a handler any thread answers.
    if (!currentHandler())
        return showOnConsole(r);

    QCoreApplication* app = QCoreApplication::instance();
    // The test is required: a blocking queued call to the current thread would wait for itself.
    // The caller is stopped until the answer is set, so capturing locals by reference is sound; it
    // also means the application's thread must not be waiting for this one.
    if (app && QThread::currentThread() != app->thread()) {
        int answer = IDCANCEL;
        QMetaObject::invokeMethod(
            app, [&answer, &r] { answer = dispatch(r); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return dispatch(r);
}

// The answer of a message passed over: the one of closing the box (Cancel, or OK alone), else
// No, else the default; never one that asks to try again.
int passedOverAnswer(const MessageBoxRequest& r) {
    if (const int closed = CMessageBoxService::CloseAnswer(r))
        return closed;
    if (CMessageBoxService::Buttons(r).contains(IDNO))
        return IDNO;
    return CMessageBoxService::DefaultAnswer(r);
}

} // namespace

int CMessageBoxService::Show(const MessageBoxRequest& request) {
    MessageBoxRequest r = request;
    if (r.caption.isEmpty())
        r.caption = DefaultCaption();
    if (t_filter) {
        int answer = 0;
        // A filter that answers ends the call here, before a lost connection is noted.
        if (t_filter(r, answer))
            return answer;
    }
    // The program's handler may route the message it is showing through here again: it goes on.
    if (t_tellingLoss && r.text == *t_tellingLoss)
        return showNow(r);
    // The plain form is tried as well, because markup or entities inside the text could hide the
    // message.
    if (CConnectionLoss::IsLostMessage(r.text) || CConnectionLoss::IsLostMessage(PlainText(r.text))) {
        // A lost connection fails every statement that tries it: the user reads it once, in
        // Italian, until the connection is attached again. A bare query's text counts as a loss
        // too: the connection is tried at its next use.
        CConnectionLoss::Note();
        CConnectionLoss::NoteMessage();
        // When the telling does not begin, nothing is shown and the caller still gets an answer it
        // can act on.
        if (!CConnectionLoss::BeginTelling())
            return passedOverAnswer(r);
        // A text that already contains the standard wording is kept with what surrounds it;
        // another is replaced.
        if (!PlainText(r.text).contains(CConnectionLoss::Text()))
            r.text = CConnectionLoss::Text();
        r.details.reset();
        // The former pointer is kept so that nested messages restore it in turn. It points into r,
        // which ends with this call, so it must be put back on an exception too.
        const QString* before = t_tellingLoss;
        t_tellingLoss = &r.text;
        int answer = 0;
        try {
            answer = showNow(r);
        } catch (...) {
            t_tellingLoss = before;
            throw;
        }
        t_tellingLoss = before;
        // Called after the box is answered and the pointer restored, so messages shown from there
        // are treated as new ones.
        CConnectionLoss::CallHandler();
        return answer;
    }
    return showNow(r);
}

MessageBoxHandler CMessageBoxService::SetHandler(MessageBoxHandler h) {
    ServiceState& s = serviceState();
    QMutexLocker lock(&s.mutex);
    // The swap hands back the previous handler, so a caller can reinstall it later. An empty one
    // sends messages to the console.
    std::swap(s.handler, h);
    return h;
}

MessageBoxFilter CMessageBoxThreadFilter::Set(MessageBoxFilter filter) {
    std::swap(t_filter, filter);
    return filter;
}

void CMessageBoxService::SetConsoleMode(bool on) {
    // Only stores the flag: showNow chooses the console by the absence of a handler.
    serviceState().console.store(on);
}

bool CMessageBoxService::ConsoleMode() {
    return serviceState().console.load();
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
    case MB_YESNOYESTOALLNOTOALL:
        return {IDYES, IDNO, IDYESTOALL, IDNOTOALL};
    }
    // A type with no case above gets OK alone.
    return {IDOK};
}

int CMessageBoxService::DefaultAnswer(UINT type) {
    return defaultAnswerOf(Buttons(type), type);
}


int CMessageBoxService::CloseAnswer(UINT type) {
    return closeAnswerOf(Buttons(type));
}

QList<int> CMessageBoxService::Buttons(const MessageBoxRequest& request) {
    // An explicit list takes the place of the one from the type. Help is added at the end, so the
    // default index still counts the same buttons.
    QList<int> ids = request.buttons.isEmpty() ? Buttons(request.type) : request.buttons;
    if ((request.type & MB_HELP) && !ids.contains(IDHELP))
        ids.append(IDHELP);
    return ids;
}

int CMessageBoxService::DefaultAnswer(const MessageBoxRequest& request) {
    return defaultAnswerOf(Buttons(request), request.type);
}

int CMessageBoxService::CloseAnswer(const MessageBoxRequest& request) {
    return closeAnswerOf(Buttons(request));
}

QString CMessageBoxService::ButtonText(int id) {
    // An id without an entry gives an empty text.
    return buttonTexts().value(id);
}

QList<int> CMessageBoxService::ButtonTextIds() {
    return buttonTexts().keys();
}

QString CMessageBoxService::DefaultCaption() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("corvaBiz") : name;
}

QString CMessageBoxService::PlainText(const QString& html) {
    static const QRegularExpression lineBreak(QStringLiteral(R"(<br\s*/?>|</p\s*>|</div\s*>|</li\s*>)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // A letter must follow "<" or "</", so a comparison such as "a < 5" stays in the text.
    static const QRegularExpression tag(QStringLiteral(R"(</?[A-Za-z][^>]*>)"));
    QString s = html;
    // Line breaks are taken before the other tags are removed, or they would vanish with them.
    // Entities come after both, so an escaped "&lt;b&gt;" is shown as "<b>" and not removed.
    s.replace(lineBreak, QStringLiteral("\n"));
    s.remove(tag);
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Must be last: decoded earlier, "&amp;lt;" would become "&lt;" and then "<" instead of
    // staying "&lt;".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // A closing paragraph tag at the end leaves a line break that would show as an empty line.
    while (s.endsWith(u'\n'))
        s.chop(1);
    return s;
}

int AfxMessageBox(const QString& text, UINT type, UINT helpId) {
    // No button list is given here, so Buttons derives them from the type.
    MessageBoxRequest r;
    r.text = text;
    r.caption = CMessageBoxService::DefaultCaption();
    r.type = type;
    return CMessageBoxService::Show(r);
}

QString TestoFunzioneNonDisponibile() {
    return QStringLiteral("Funzione non ancora disponibile in questa versione.");
}
