/*
 * Dresses and fills the two button grids of a touch layout. For the look, ApplicaConfigurazione
 * reads one configuration row, the two Aspetto functions turn its columns into an SAspetto, and
 * Applica passes that to a grid. For the content, CaricaSezioni and CaricaPulsanti empty a grid
 * and refill it from a sorted recordset through one shared helper. Look and content are
 * independent, so either can be renewed without the other.
 */
#include "warehouse/counter/AspettoTouch.h"

#include "controls/CDorvoButtonListCtrl.h"
#include "dblib/CFontUtility.h"
#include "warehouse/CTouchConfigurazioneSet.h"
#include "warehouse/CTouchPulsanteSet.h"
#include "warehouse/CTouchSezioneSet.h"

namespace aspetto_touch {

LOGFONT FontTouch(const QString& face, long size, long bold, long italic) {
    LOGFONT lf;
    // A LOGFONT face name has LF_FACESIZE places including the terminator, hence one less for the
    // text.
    lf.lfFaceName = face.left(LF_FACESIZE - 1);
    lf.lfHeight = CFontUtility::GetFontHeight(int(size));
    lf.lfWeight = bold ? 700 : 400;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// Flat and rounded keep the 0 of SAspetto, as Applica does not read them for the section grid.
SAspetto AspettoSezioni(const CTouchConfigurazioneSet& rs) {
    SAspetto a;
    a.larghezza = int(rs.m_SEZ_BTN_WIDTH);
    a.altezza = int(rs.m_SEZ_BTN_HEIGHT);
    a.font = FontTouch(rs.m_SEZ_FONT_FACE, rs.m_SEZ_FONT_SIZE, rs.m_SEZ_FONT_BOLD, rs.m_SEZ_FONT_ITALIC);
    a.sfondo = COLORREF(rs.m_SEZ_COLOR_BACK);
    a.pulsante = COLORREF(rs.m_SEZ_COLOR_BTN);
    a.testo = COLORREF(rs.m_SEZ_COLOR_TEXT);
    return a;
}

SAspetto AspettoPulsanti(const CTouchConfigurazioneSet& rs) {
    SAspetto a;
    a.larghezza = int(rs.m_PULS_BTN_WIDTH);
    a.altezza = int(rs.m_PULS_BTN_HEIGHT);
    a.font = FontTouch(rs.m_PULS_FONT_FACE, rs.m_PULS_FONT_SIZE, rs.m_PULS_FONT_BOLD, rs.m_PULS_FONT_ITALIC);
    a.sfondo = COLORREF(rs.m_PULS_COLOR_BACK);
    a.pulsante = COLORREF(rs.m_PULS_COLOR_BTN);
    a.testo = COLORREF(rs.m_PULS_COLOR_TEXT);
    // Any non-zero column value becomes 1, so the grid only receives 0 or 1.
    a.piatto = rs.m_PULS_BTN_FLAT ? 1 : 0;
    a.arrotondato = rs.m_PULS_BTN_ROUNDED ? 1 : 0;
    return a;
}

void Applica(CDorvoButtonListCtrl& griglia, const SAspetto& aspetto, bool sezioni) {
    griglia.SetFont(CFont::MakeQFont(aspetto.font), FALSE);
    griglia.SetItemSize(aspetto.larghezza, aspetto.altezza);
    griglia.SetBkColor(aspetto.sfondo);
    griglia.SetButtonTextColor(aspetto.testo);
    griglia.SetButtonBackgroundColor(aspetto.pulsante);
    // The section grid gets fixed values here whatever `aspetto` holds. For the button grid the
    // show-selected setting is not touched and stays as the grid had it.
    if (sezioni) {
        griglia.SetButtonFlat(0);
        griglia.SetButtonRounded(0);
        griglia.SetShowSelected(1);
    } else {
        griglia.SetButtonFlat(aspetto.piatto);
        griglia.SetButtonRounded(aspetto.arrotondato);
    }
    griglia.viewport()->update();
}

bool ApplicaConfigurazione(CDatabase* database, long configurazione, CDorvoButtonListCtrl& sezioni,
                           CDorvoButtonListCtrl& pulsanti) {
    CTouchConfigurazioneSet rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(configurazione)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // With no such row the function leaves before touching either grid, so both keep their
    // previous look.
    if (rs.IsEOF())
        return false;
    Applica(sezioni, AspettoSezioni(rs), true);
    Applica(pulsanti, AspettoPulsanti(rs), false);
    return true;
}

namespace {

// One item at the end of the grid: caption, data word, image and own colour.
void aggiungiPulsanteTouch(CDorvoButtonListCtrl& griglia, const QString& testo, long id, long immagine,
                           bool immagineNulla, long colore, bool coloreNullo) {
    // The count before the insertion is the new item's index: with 4 items present the new one is
    // number 4, and its data word is set through that same index.
    const int indice = griglia.GetItemCount();
    // NULL and -1 both mean no colour of its own. Zero is a real colour, black, and is kept.
    const COLORREF proprio = coloreNullo || colore == -1 ? CLR_NONE : COLORREF(colore);
    // A NULL image becomes -1, because 0 is passed on as an image number.
    griglia.AddItem(indice, testo, immagineNulla ? -1 : int(immagine), proprio);
    griglia.SetItemData(indice, DWORD(id));
}

} // namespace

void CaricaSezioni(CDatabase* database, long configurazione, CDorvoButtonListCtrl& griglia) {
    // Redrawing stays off while the items are replaced, so the grid is not repainted for each one.
    // Every path that turns it off must reach the SetRedraw(TRUE) at the end.
    griglia.SetRedraw(FALSE);
    griglia.RemoveAllItems();
    CTouchSezioneSet rs(database);
    rs.m_strFilter = QStringLiteral("(ID_CONFIGURAZIONE = ?) ");
    rs.setFilterParams({qlonglong(configurazione)});
    // Sections sharing a NUMERO are ordered by their caption.
    rs.m_strSort = QStringLiteral("NUMERO, DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // Whether a column is NULL is asked of the recordset through the member's address, since the
    // member's value alone cannot tell.
    for (; !rs.IsEOF(); rs.MoveNext())
        aggiungiPulsanteTouch(griglia, rs.m_DESCRIZIONE, rs.m_ID, rs.m_ICON, rs.IsFieldNull(&rs.m_ICON),
                              rs.m_COLOR_BACK, rs.IsFieldNull(&rs.m_COLOR_BACK));
    griglia.SetRedraw(TRUE);
}

void CaricaPulsanti(CDatabase* database, long sezione, CDorvoButtonListCtrl& griglia) {
    griglia.SetRedraw(FALSE);
    griglia.RemoveAllItems();
    // A negative section skips the query but not the final SetRedraw(TRUE), so the emptied grid is
    // shown. Section 0 is queried like the others.
    if (sezione >= 0) {
        CTouchPulsanteSet rs(database);
        rs.m_strFilter = QStringLiteral("(ID_SEZIONE = ?) ");
        rs.setFilterParams({qlonglong(sezione)});
        rs.m_strSort = QStringLiteral("NUMERO, DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            aggiungiPulsanteTouch(griglia, rs.m_DESCRIZIONE, rs.m_ID, rs.m_ICONA, rs.IsFieldNull(&rs.m_ICONA),
                                  rs.m_COLOR_BACK, rs.IsFieldNull(&rs.m_COLOR_BACK));
    }
    griglia.SetRedraw(TRUE);
}

} // namespace aspetto_touch
