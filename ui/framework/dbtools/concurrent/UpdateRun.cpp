// An update archive applied by a program of its own, as a second workstation applies it, for the
// tests of runs that meet: run in the data folder (CORVABIZ_HOME) and engine root (FIREBIRD) of
// the caller, with the configuration's name, the archive and the version it brings the database
// to. Exit code 0 when the run succeeded, 1 when it failed (its lines on the standard error),
// 2 when it could not start.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: corvaUpdateRun CONFIGURAZIONE ARCHIVIO VERSIONE\n");
        return 2;
    }
    CMessageBoxResponder messages;
    if (!CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(args[1])) {
        std::fprintf(stderr, "configurazione %s non trovata\n", qPrintable(args[1]));
        return 2;
    }
    int result = 0;
    {
        CDbPatcherAdministrator patcher;
        result = patcher.PatchDBFromUpdate(args[2], CStringVersion(args[3]));
        std::fprintf(stderr, "%s", patcher.m_strError.toUtf8().constData());
    }
    CApplicationAdministrator::GetInstance()->Delete();
    return result == 1 ? 0 : 1;
}
