/*
 * Appends errors to a per-program log file and hooks program termination, so that an unhandled
 * exception leaves a line there before the abort. The terminate handler goes through Write, which
 * finds its target with File.
 */
#include "platform/CErrorLog.h"

#include "platform/CDataFolder.h"
#include "platform/CDBException.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cstdio>
#include <cstdlib>

QString CErrorLog::File() {
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("corvaBiz");
    return QDir(CDataFolder::LogFolder()).filePath(program + QStringLiteral("-errori.log"));
}

QString CErrorLog::Write(const QString& text) {
    // Shared by all threads of the process, so their lines go in one at a time.
    static QMutex writing;
    QMutexLocker lock(&writing);
    QDir().mkpath(CDataFolder::LogFolder());
    QFile file(File());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return QString();
    // Set again at each write, right after the open that may have just created the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Line breaks in the text become blanks, so each entry stays on one line.
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) +
                         QString(text).replace(u'\n', u' ') + u'\n';
    if (file.write(line.toUtf8()) < 0)
        return QString();
    return file.fileName();
}

void CErrorLog::InstallTerminateHandler() {
    std::set_terminate([] {
        // No explanation from the database here: the program is ending, perhaps on the
        // thread that owns the connection.
        QString text;
        // Null when terminate was called with no exception in flight; otherwise rethrowing is the
        // way to learn its type.
        if (const std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const CDBException& db) {
                text = db.m_strError;
            } catch (const std::exception& other) {
                text = QString::fromUtf8(other.what());
            } catch (...) {
                text = QStringLiteral("eccezione sconosciuta");
            }
        }
        const QString line = QStringLiteral("Programma terminato per un errore non gestito: ") +
                             (text.isEmpty() ? QStringLiteral("(nessuna eccezione)") : text);
        Write(line);
        // Also printed, so the cause still shows if the log could not be written.
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        // A terminate handler must not return.
        std::abort();
    });
}
