/*
 * Closes the program's connection for the length of a scope when it is open on the given embedded
 * file: the constructor keeps the parameters and closes, and Reattach, called early or by the
 * destructor, opens with them again.
 */
#include "framework/dbtools/CDatabaseDetach.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include <QFileInfo>

namespace {
QString canonicalDatabasePath(const QString& path) {
    // Empty when the file does not exist, so the absolute path is compared instead.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}
} // namespace

CDatabaseDetach::CDatabaseDetach(const QString& path) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CDatabase* db = app->GetConnection()->GetDatabase();
    // Returning here leaves m_detached false, which makes Reattach a successful no-op.
    if (!db->IsOpen() || !db->Params().host.isEmpty() || path.isEmpty())
        return;
    if (canonicalDatabasePath(db->Params().path) != canonicalDatabasePath(path))
        return;
    m_params = db->Params();
    db->Close();
    m_detached = true;
}

CDatabaseDetach::~CDatabaseDetach() {
    QString error;
    if (!Reattach(&error))
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile collegarsi nuovamente alla base dati:\n") + error,
                      MB_ICONERROR);
}

bool CDatabaseDetach::Reattach(QString* error) {
    if (!m_detached)
        return true;
    // Cleared before the attempt: after a failed explicit call the destructor neither retries nor
    // shows a second message.
    m_detached = false;
    try {
        CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase()->Open(m_params);
        return true;
    } catch (const CDBException& e) {
        if (error)
            *error = e.m_strError;
        return false;
    }
}
