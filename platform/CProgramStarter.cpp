/*
 * Starts go to the installed handler, else to Qt's own detached start. Handler and folder are
 * function-local statics shared by the whole process and made at first use.
 */
#include "platform/CProgramStarter.h"
#include <QCoreApplication>
#include <QProcess>

namespace {

CProgramStarter::Handler& handler() {
    static CProgramStarter::Handler h;
    return h;
}

QString& programFolder() {
    static QString folder;
    return folder;
}

} // namespace

bool CProgramStarter::StartDetached(const QString& program, const QStringList& arguments, const QString& folder) {
    if (handler())
        return handler()(program, arguments, folder);
    return QProcess::startDetached(program, arguments, folder);
}

CProgramStarter::Handler CProgramStarter::SetHandler(Handler h) {
    // Moved out before the new one goes in, so that a caller can put it back later.
    Handler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

QString CProgramStarter::ProgramFolder() {
    return programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
}

void CProgramStarter::SetProgramFolder(const QString& folder) {
    programFolder() = folder;
}
