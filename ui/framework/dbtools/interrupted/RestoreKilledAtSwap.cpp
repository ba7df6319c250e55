// A restore that ends by SIGKILL at its swap, for the tests of what the next start finishes or
// undoes: run in the data folder (CORVABIZ_HOME) and engine root (FIREBIRD) of the caller,
// with the configuration's name, the backup to restore and where to die: "checked" once the
// copy passed its check with the database off line, "renamed" between the two renames.
// Any other end is a failure: its messages go to the standard error, exit code 2.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {

class CKilledRestore : public CBackupAdministrator {
public:
    explicit CKilledRestore(bool renamed) : m_renamed(renamed) {}

protected:
    void AboutToSwap(bool renamed) override {
        if (renamed == m_renamed)
            ::raise(SIGKILL);
    }

private:
    bool m_renamed;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: corvaRestoreKilled CONFIGURAZIONE BACKUP checked|renamed\n");
        return 2;
    }
    CMessageBoxResponder messages;
    if (!CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(args[1])) {
        std::fprintf(stderr, "configurazione %s non trovata\n", qPrintable(args[1]));
        return 2;
    }
    CKilledRestore restore(args[3] == QLatin1String("renamed"));
    restore.SetRestore(1);
    restore.SetBkpFilename(args[2]);
    const int result = restore.Restore(true, false);
    std::fprintf(stderr, "ripristino terminato (%d) senza arrivare allo scambio: %s\n", result,
                 qPrintable(messages.LastText()));
    return 2;
}
