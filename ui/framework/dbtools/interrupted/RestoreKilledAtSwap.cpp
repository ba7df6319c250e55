// A restore that ends by SIGKILL at its swap, for the tests of what the next start finishes or
// undoes: run in the data folder (CORVABIZ_HOME) and engine root (FIREBIRD) of the caller,
// with the configuration's name, the backup to restore and where to die: "offline" once the
// database is off line, before the copy's catalogue is read; "checked" once the copy passed
// its check with the database off line; "renamed" between the two renames; "swapped" once the
// copy is in the database's place, before the journal goes.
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
    explicit CKilledRestore(const QString& stage) : m_stage(stage) {}

protected:
    void OffLine() override { dieAt(QStringLiteral("offline")); }
    void AboutToSwap(bool renamed) override {
        dieAt(renamed ? QStringLiteral("renamed") : QStringLiteral("checked"));
    }
    void Swapped() override { dieAt(QStringLiteral("swapped")); }

private:
    void dieAt(const QString& stage) const {
        if (stage == m_stage)
            ::raise(SIGKILL);
    }
    QString m_stage;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr,
                     "uso: corvaRestoreKilled CONFIGURAZIONE BACKUP offline|checked|renamed|swapped\n");
        return 2;
    }
    CMessageBoxResponder messages;
    if (!CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(args[1])) {
        std::fprintf(stderr, "configurazione %s non trovata\n", qPrintable(args[1]));
        return 2;
    }
    CKilledRestore restore(args[3]);
    restore.SetRestore(1);
    restore.SetBkpFilename(args[2]);
    const int result = restore.Restore(true, false);
    std::fprintf(stderr, "ripristino terminato (%d) senza arrivare allo scambio: %s\n", result,
                 qPrintable(messages.LastText()));
    return 2;
}
