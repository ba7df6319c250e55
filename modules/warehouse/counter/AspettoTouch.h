#pragma once
// The look of a touch-counter layout applied to its two button grids (the sections and the
// article buttons), and the filling of the grids from the layout's sections and buttons: the
// same rules for the touch screen and for the layout dialog's previews.
#include "platform/CFont.h"

class CDatabase;
class CDorvoButtonListCtrl;
class CTouchConfigurazioneSet;

namespace aspetto_touch {

// The look of one grid; colours as 0x00BBGGRR.
struct SAspetto {
    int larghezza = 145;
    int altezza = 55;
    LOGFONT font;
    DWORD sfondo = 0; // COLORREF
    DWORD pulsante = 0;
    DWORD testo = 0;
    int piatto = 0;
    int arrotondato = 0;
};

// The font of a grid: the face cut to 31 characters, the height of the point size, weight 700
// when bold, the default character set.
LOGFONT FontTouch(const QString& face, long size, long bold, long italic);
SAspetto AspettoSezioni(const CTouchConfigurazioneSet& rs);
SAspetto AspettoPulsanti(const CTouchConfigurazioneSet& rs);
// The section grid is never flat nor rounded and keeps its selected item shown.
void Applica(CDorvoButtonListCtrl& griglia, const SAspetto& aspetto, bool sezioni);
// Reads the layout and applies its look to both grids; false when it is not there.
bool ApplicaConfigurazione(CDatabase* database, long configurazione, CDorvoButtonListCtrl& sezioni,
                           CDorvoButtonListCtrl& pulsanti);
// The grid's items := the layout's sections (the section's buttons), by position and caption:
// caption, ID as data word, image and own colour. A section below 0 only empties the grid.
void CaricaSezioni(CDatabase* database, long configurazione, CDorvoButtonListCtrl& griglia);
void CaricaPulsanti(CDatabase* database, long sezione, CDorvoButtonListCtrl& griglia);

} // namespace aspetto_touch
