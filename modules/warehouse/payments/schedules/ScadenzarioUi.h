#pragma once
// What the schedule windows share: amounts in list cells (invariant) and in messages (the
// system locale, grouped), dates as the domain writes them, their command buttons and the
// field colours, and the "?" markers of a key list.
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class CDatabase;
class CScadenzarioCompletoSet;
struct TIMESTAMP_STRUCT;
class CDecimalCurrencyEdit;
class CDorvoListCtrl;
class QAbstractItemView;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ScadenzarioUi {

// Invariant text, no grouping ("1234.50"): what a list cell holds.
QString TestoCella(const Decimal& value, int precision);
// The system locale's text with grouping: what a message shows.
QString TestoMessaggio(const Decimal& value);
// "dd/mm/yyyy" of a date read from a row.
QString TestoData(const TIMESTAMP_STRUCT& date);
// The schedule's SCADENZARIO_COMPLETO row handed to `riga`; false when it is no longer there.
// Database errors are thrown.
bool RileggiScadenzario(CDatabase* database, long id, const std::function<void(CScadenzarioCompletoSet&)>& riga);
// "dd/mm/yyyy", empty for a null or invalid date.
QString TestoData(const COleDateTime& date);
// A command button with the resource icon, not flat and never the default.
QPushButton* Bottone(QWidget* parent, int id, const QString& text, unsigned icon, const QString& tip);
// A page of the schedule dialog: its command buttons in a row, the total (read-only, made here
// with its control ID) at the right, the list (made here) below; each button runs its handler
// (guarded). The page's layout, to add more below.
struct Comando {
    QPushButton* bottone;
    std::function<void()> azione;
};
QVBoxLayout* Pagina(QWidget* pagina, const QList<Comando>& comandi, int idTotale, CDecimalCurrencyEdit*& totale,
                    int idLista, CDorvoListCtrl*& lista);
// A page's command on the selected row: false when its button is off, or (told to the user)
// when no row is selected.
bool Scelta(QPushButton* bottone, int row);
// What an accelerator key of a page does: its button pressed, when the button is enabled.
void Premi(QPushButton* bottone);
// The field colours of the forms (none in view mode: the caller does not call it).
enum class Colore { SelezioneObbligatoria, EditObbligatorio, EditFacoltativo, SelezioneFacoltativa };
void Colora(QWidget* widget, Colore colore);
QVariantList Valori(const QList<long>& keys);

// The list's double clicks: the left button's and the right button's (each run guarded).
void DoppioClic(QAbstractItemView* list, QWidget* owner, std::function<void()> sinistro, std::function<void()> destro);

// The module a document is loaded and shown with: the first module its causal belongs to
// (CAUSALE_MODULO), the warehouse's (19) when it belongs to none.
int ModuloDocumento(CDatabase* database, long idDocumento);

} // namespace ScadenzarioUi
