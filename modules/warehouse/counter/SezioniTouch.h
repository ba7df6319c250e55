#pragma once
// The sections of a touch-counter layout as its dialogs store them: a section saved at a
// position moves the others after it, a deleted one leaves no gap. Each write is one
// transaction; a failure is shown and leaves the database as it was.
#include <QString>

class CDatabase;
class QWidget;

namespace sezioni_touch {

struct SSezione {
    long configurazione = -1;
    QString descrizione;
    long colore = -1; // -1: the layout's button colour
    long numero = 1;  // position, from 1
    long icona = -1;  // -1: no image
};

// The new section's ID, -1 when it could not be saved.
long Inserisci(QWidget* parent, CDatabase* database, const SSezione& sezione);
// False when the section is no longer there or the delete failed.
bool Elimina(QWidget* parent, CDatabase* database, long id);

} // namespace sezioni_touch

// The article buttons of a section, kept the same way.
namespace pulsanti_touch {

struct SPulsante {
    long sezione = -1;
    QString articolo;
    QString descrizione;
    long colore = -1;
    long numero = 1;
    long icona = -1;
};

// The caption a button takes from its article's description.
QString Didascalia(const QString& descrizioneArticolo);
// The new button's ID; -1 when it has no article (said) or could not be saved.
long Inserisci(QWidget* parent, CDatabase* database, const SPulsante& pulsante);
bool Elimina(QWidget* parent, CDatabase* database, long id);

} // namespace pulsanti_touch
