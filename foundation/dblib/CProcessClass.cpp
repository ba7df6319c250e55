/*
 * Passes a process's transaction calls on to its CControlledTrans and puts errors where the user
 * can read them. The connection goes along with each transaction call, so a SetDatabase between
 * Begin and Commit would hand over two different connections. Both ReportError overloads end in
 * the one that takes a text.
 */
#include "dblib/CProcessClass.h"
#include "dblib/CDomainClass.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <cstdio>

CProcessClass::CProcessClass(QWidget* owner, CDatabase* database) : m_pWnd(owner), m_pDatabase(database) {}

CProcessClass::~CProcessClass() = default;

void CProcessClass::BeginControlledTrans(bool force) {
    m_trans.Begin(m_pDatabase, m_bTransController || force);
}

void CProcessClass::CommitControlledTrans(bool force) {
    m_trans.Commit(m_pDatabase, m_bTransController || force);
}

void CProcessClass::RollbackControlledTrans(bool force) {
    m_trans.Rollback(m_pDatabase, m_bTransController || force);
}

QString CProcessClass::SetFilterParam(const QString& value) {
    return CDomainClass::SetFilterParam(value);
}

void CProcessClass::ReportError(const CDBException& e) {
    ReportError(e.m_strError);
}

void CProcessClass::ReportError(const QString& text) {
    // Stored before the output path is chosen, so GetLastError has the text in console mode as
    // well.
    m_strLastError = text;
    if (m_bConsoleMode) {
        const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        return;
    }
    MessageBoxRequest request;
    request.text = text;
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = m_pWnd;
    CMessageBoxService::Show(request);
}
