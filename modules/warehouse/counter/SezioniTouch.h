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
// Rewrites the section; when its position changed the others make room. False when it is no
// longer there (said) or the write failed.
bool Modifica(QWidget* parent, CDatabase* database, long id, const SSezione& sezione);
// The section as stored; false when it is not there.
bool Leggi(CDatabase* database, long id, SSezione* sezione);
// The position after the layout's last section, 1 for the first.
long ProssimoNumero(CDatabase* database, long configurazione);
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
// Rewrites the button (again when it was deleted meanwhile); the others make room only when
// its position changed. False when it has no article (said) or the write failed.
bool Modifica(QWidget* parent, CDatabase* database, long id, const SPulsante& pulsante);
// The button as stored, with its article's description; false when it is not there.
bool Leggi(CDatabase* database, long id, SPulsante* pulsante, QString* descrizioneArticolo);
long ProssimoNumero(CDatabase* database, long sezione);
bool Elimina(QWidget* parent, CDatabase* database, long id);

} // namespace pulsanti_touch
