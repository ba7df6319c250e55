#include "framework/messages/CMessageBoxUtility.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "framework/messages/CPPMessageBox.h"
#include "framework/application/CStringTable.h"
#include "platform/CConstraintExplainer.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

namespace {

bool onGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// A whole number written with digits only (an optional sign before them).
bool parseNumero(const QString& text, int& out) {
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    if (!integer.match(text).hasMatch())
        return false;
    bool ok = false;
    out = text.toInt(&ok);
    return ok;
}

// Where the module id and the number stand in an error text. The engine reports an exception
// raised by a trigger or a procedure as "exception <n> - <name> - <its message> - At ...": the
// exception's message begins with the module id and the number. Any other text names them by its
// third and fourth words.
QStringList moduleAndNumber(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[ \\r\\n]+"));
    static const QRegularExpression userException(
        QStringLiteral(R"(^exception [0-9]+ - [^\r\n]*? - (.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch raised = userException.match(text);
    if (raised.hasMatch())
        return raised.captured(1).split(separators, Qt::SkipEmptyParts).mid(0, 2);
    return text.split(separators, Qt::SkipEmptyParts).mid(2, 2);
}

QString explain(const CDBException& e) {
    if (e.m_kind == CDBException::Kind::Other && e.m_strEngineError.isEmpty()) {
        // An exception made from the engine's bare text: an update conflict is told all the same.
        CDBException told = e;
        CConstraintExplainer::Classify(told);
        if (told.m_kind == CDBException::Kind::Other && !told.m_strEngineError.isEmpty())
            return told.m_strError;
    }
    if (e.m_kind == CDBException::Kind::DuplicateKey || e.m_kind == CDBException::Kind::MissingReference ||
        e.m_kind == CDBException::Kind::ReferenceInUse) {
        // A refusal by a key is told in Italian (the engine's text goes to the error log); the
        // database layer does so where it runs the statement, this for a statement run bare.
        if (!e.m_strEngineError.isEmpty())
            return e.m_strError;
        // Without an open connection it gets the general text.
        CDBException told = e;
        CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->ExplainConstraint(told);
        return told.m_strError;
    }
    const QString text = e.m_strError;
    const QStringList pieces = moduleAndNumber(text);
    const QString modulo = pieces.value(0);
    const QString numeroText = pieces.value(1);
    int numero = 0;
    if (modulo.isEmpty() || !parseNumero(numeroText, numero))
        return text;

    CDatabase* db = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    if (!db || !db->IsOpen())
        return text;
    QSqlQuery query(db->Connection());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT DESCRIZIONE, CAUSA, SOLUZIONE FROM ECCEZIONE "
                                      "WHERE ID_MODULO = ? AND NUMERO = ?")))
        return text; // no table: the plain text
    query.addBindValue(modulo);
    query.addBindValue(numero);
    if (!query.exec() || !query.next())
        return text;

    return QStringLiteral(
               "<font color='red'><b>Si è verificato un problema durante l'operazione corrente!</b>"
               "</font><br><br>Modulo: <b>") +
           modulo + QStringLiteral("</b> - Numero: <b>") + numeroText +
           QStringLiteral("</b><br><b>Descrizione:</b> ") + query.value(0).toString() +
           QStringLiteral("<br><b>Causa:</b> ") + query.value(1).toString() +
           QStringLiteral("<br><b>Soluzione:</b> ") + query.value(2).toString() + QStringLiteral("<br>");
}

// The framework's box for every message of the program.
int frameworkHandler(const MessageBoxRequest& r) {
    // A caller's own parameter block is shown as it is.
    const auto* given = std::any_cast<CPPMSGBOXPARAMS>(&r.details);
    CPPMSGBOXPARAMS params = given ? *given : CPPMSGBOXPARAMS();
    if (!given) {
        params.lpszText = r.text;
        params.dwStyle = r.type;
        if (r.parent)
            params.hParentWnd = r.parent;
        if (r.caption != CPPMSGBOXPARAMS::DefaultCaption()) {
            // Not from the framework's own functions: the plain message function of the program.
            // Its boxes take the framework's caption (unless the caller named one) and, when the
            // type names no icon, the exclamation icon (not for Abort/Retry/Ignore).
            if (r.caption != CMessageBoxService::DefaultCaption())
                params.lpszCaption = r.caption;
            const UINT buttons = r.type & MB_TYPEMASK;
            if ((r.type & MB_ICONMASK) == 0 &&
                (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO))
                params.dwStyle |= MB_ICONEXCLAMATION;
        }
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No windows in this process: the message goes to the error output.
        const QByteArray line =
            (params.lpszCaption + QStringLiteral(": ") + CMessageBoxService::PlainText(params.lpszText) + u'\n')
                .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        return CMessageBoxService::DefaultAnswer(r);
    }
    return CPPMessageBox::ShowBox(params);
}

} // namespace

int CMessageBoxUtility::AfxMessageBox(QWidget* owner, const QString& text, UINT type, UINT helpId) {
    CPPMessageBox box;
    CPPMSGBOXPARAMS params;
    if (owner)
        params.hParentWnd = owner;
    params.lpszText = text;
    params.dwStyle |= type;
    return box.MessageBoxIndirect(params);
}

int CMessageBoxUtility::MessageBoxA(QWidget* owner, const QString& text, UINT type) {
    return AfxMessageBox(owner, text, type, 0);
}

int CMessageBoxUtility::AfxMessageBox(QWidget* owner, UINT stringId, UINT type, UINT helpId) {
    return AfxMessageBox(owner, CStringTable::Load(stringId), type, helpId);
}

int CMessageBoxUtility::AfxMessageBox(QWidget* owner, const CDBException& e) {
    return AfxMessageBox(owner, GetExceptionText(e), MB_ICONSTOP, 0);
}

QString CMessageBoxUtility::GetExceptionText(const CDBException& e) {
    // The connection belongs to the GUI thread: a worker asks it and waits.
    if (!onGuiThread()) {
        QString result;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&result, &e] { result = explain(e); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return explain(e);
}

QWidget* CMessageBoxUtility::MainWindow() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !onGuiThread())
        return nullptr;
    QWidget* hidden = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(w))
            continue;
        if (w->isVisible())
            return w;
        if (!hidden)
            hidden = w;
    }
    return hidden;
}

void CMessageBoxUtility::InstallHandler() {
    CMessageBoxService::SetHandler(frameworkHandler);
    CExceptionReport::SetDBExplainer(&CMessageBoxUtility::GetExceptionText);
}
