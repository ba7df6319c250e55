#pragma once
// How the schedule processes open the schedule dialog.
#include "framework/dialogs/EDorvoWindowOperation.h"

class CDatabase;
class CDomainScadenza;
class CDomainScadenzario;
class QWidget;

namespace processi_scadenzario {

// The schedule dialog on `s` in operation `op`, an instalment's command (1 modify, 2 delete)
// pending when given; the dialog's result.
int ApriDialogo(QWidget* parent, CDatabase* db, CDomainScadenzario& s, EDorvoWindowOperation op,
                int operazioneScadenza = 0, long idScadenza = -1);

// The instalment's schedule in the dialog in modify mode, the instalment's command (1 modify,
// 2 delete) pending; false when either cannot be loaded or the dialog ends without OK.
bool ApriConComando(QWidget* parent, CDatabase* db, CDomainScadenza& scadenza, int comando,
                    CDomainScadenzario& s);

} // namespace processi_scadenzario
