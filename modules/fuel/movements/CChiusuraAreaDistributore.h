#pragma once
// The fuel station's area of the shell's year-end close: the options 306 and 307 (proposed
// on) and the stock steps 314 to 316, run inside the shell's transaction.
#include "framework/application/IDorvoChiusuraArea.h"
#include "fuel/movements/CProcessChiusuraDistributore.h"

class CChiusuraAreaDistributore : public IDorvoChiusuraArea {
public:
    CChiusuraAreaDistributore(QWidget* owner, CDatabase* database);
    bool GetOpzione(EOpzione opzione) const override;
    bool GetEnableOpzione(EOpzione opzione) const override;
    bool Run(CDatabase* database, const SParametri& parametri) override;

    // Registers the area with the shell's year-end close; Rimuovi takes it away.
    static void Registra();
    static void Rimuovi();

private:
    CProcessChiusuraDistributore m_process;
};
