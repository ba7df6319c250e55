/*
 * Builds the counter's touch layout dialog and moves a layout's look between its
 * TOUCH_CONFIGURAZIONE row, the controls and two preview grids. A choice in the combo passes
 * through OnSelezionaConfigurazione, which settles unsaved changes, sets m_lConfigurazione and
 * calls CaricaConfigurazione. Edits of the look only raise m_bModificata: OnApplica shows them on
 * the previews and Salva writes them. Names, sections and buttons bypass that flag, since their
 * commands work on the database at once or through their own forms. The id in m_lConfigurazione
 * ties these paths together, with -1 meaning no layout.
 */
#include "warehouse/counter/CDlgTouchConfigura.h"

#include "controls/CColorSelect.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "dblib/CFontUtility.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CTouchConfigurazioneSet.h"
#include "warehouse/counter/AspettoTouch.h"
#include "warehouse/counter/CDlgTouchPulsante.h"
#include "warehouse/counter/CDlgTouchSezione.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/counter/SezioniTouch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

IMPLEMENT_DYNAMIC(CDlgTouchConfigura, CDorvoDialog)

namespace touch_configura_dlg {

// The font of a grid as the font dialog and the font description know it.
QFont FontDescritto(const QString& face, long size, long bold, long italic) {
    // The size falls back to 10 points when the stored one is zero or negative, because QFont
    // refuses such sizes: 0 gives 10, 14 stays 14. Weight is reduced to bold or normal, the two
    // states that Salva can store.
    QFont f(face);
    f.setPointSize(size > 0 ? int(size) : 10);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic != 0);
    return f;
}

QPushButton* Pulsante(QWidget* parent, const QString& testo, int id) {
    auto* b = new QPushButton(testo, parent);
    // Push buttons inside a QDialog are auto-default, so Enter could press whichever of them is
    // next in line; this leaves Enter out of these commands.
    b->setAutoDefault(false);
    CDialogItem::SetID(b, id);
    return b;
}

// A preview below its title and its commands "Aggiungi", "Modifica", "Elimina" (the ids
// `comandi`, each running its handler), added to `layout` with `stretch`.
CDorvoButtonListCtrl* Anteprima(QWidget* parent, QVBoxLayout* layout, const QString& titolo, const int (&comandi)[3],
                                const std::function<void()> (&azioni)[3], int idLista, int altezza, int stretch) {
    // The two arrays run in parallel with the fixed captions: position 0 adds, 1 modifies, 2
    // deletes. A caller that passes ids or handlers in another order would wire a caption to the
    // wrong action.
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(titolo, parent), 1);
    const char* const testi[3] = {"Aggiungi", "Modifica", "Elimina"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* comando = Pulsante(parent, QString::fromLatin1(testi[i]), comandi[i]);
        riga->addWidget(comando);
        // connect stores its own copy of the std::function, so the temporaries that CreaControlli
        // passes by reference may end with the call. With `parent` as context, the connection ends
        // when the dialog is destroyed.
        QObject::connect(comando, &QPushButton::clicked, parent, azioni[i]);
    }
    layout->addLayout(riga);
    auto* lista = new CDorvoButtonListCtrl(parent);
    CDialogItem::SetID(lista, idLista);
    lista->setMinimumHeight(altezza);
    layout->addWidget(lista, stretch);
    return lista;
}

QSpinBox* Dimensione(QWidget* parent, int id) {
    auto* s = new QSpinBox(parent);
    // QSpinBox clamps to this range, also for values set by code: a stored width of 0 is shown as
    // 1, and one of 2500 as 2000.
    s->setRange(1, 2000);
    // The starting value depends on the control id: the two height ids get 55, other ids 145. A
    // new height control must be added to this test or it starts with the width's value.
    s->setValue(id == CDlgTouchConfigura::IDC_SEZ_ALTEZZA || id == CDlgTouchConfigura::IDC_PULS_ALTEZZA ? 55 : 145);
    CDialogItem::SetID(s, id);
    return s;
}

// Holds "Sì", which is not ASCII, so the text must be read with QString::fromUtf8.
const char* const kDomandaSalvare =
    "ATTENZIONE!!\nAlcune modifiche apportate non sono state ancora salvate.\nChiudendo la finestra di dialogo tali "
    "modifiche\npotrebbero andare perse.\n\nSalvare le modifiche apportate?\n\nCliccare su Sì per salvare le "
    "modifiche.\nCliccare su No per NON salvare le modifiche.\nCliccare su Annulla per annullare le modifiche.\n";

} // namespace touch_configura_dlg

CDlgTouchConfigura::CDlgTouchConfigura(QWidget* parent, CDatabase* database) : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Configura vendita al banco"));
    // The controls are created here rather than at load, because OnEventPreLoad and OnEventLoad
    // use their pointers without a check.
    CreaControlli();
}

CDlgTouchConfigura::~CDlgTouchConfigura() = default;

void CDlgTouchConfigura::CreaControlli() {
    // Widgets and layouts made below belong to the dialog through Qt's parent chain, so the member
    // pointers are plain references that must not be deleted.
    auto* layout = new QVBoxLayout(this);
    // The layout's choice and name.
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(new QLabel(QStringLiteral("Configurazione"), this));
    m_combo = new QComboBox(this);
    CDialogItem::SetID(m_combo, IDC_CONFIGURAZIONE);
    scelta->addWidget(m_combo, 1);
    m_editNome = new QLineEdit(this);
    m_editNome->setMaxLength(255);
    CDialogItem::SetID(m_editNome, IDC_NOME);
    scelta->addWidget(m_editNome, 1);
    auto* nuova = touch_configura_dlg::Pulsante(this, QStringLiteral("Nuova"), IDC_NUOVA);
    auto* rinomina = touch_configura_dlg::Pulsante(this, QStringLiteral("Modifica"), IDC_RINOMINA);
    auto* elimina = touch_configura_dlg::Pulsante(this, QStringLiteral("Elimina"), IDC_ELIMINA);
    scelta->addWidget(nuova);
    scelta->addWidget(rinomina);
    scelta->addWidget(elimina);
    layout->addLayout(scelta);

    // The look of the two grids.
    const int coloriId[6] = {IDC_SEZ_COLORE_LISTA,  IDC_SEZ_COLORE_PULSANTI,  IDC_SEZ_COLORE_TESTO,
                             IDC_PULS_COLORE_LISTA, IDC_PULS_COLORE_PULSANTI, IDC_PULS_COLORE_TESTO};
    const char* const coloriTesto[3] = {"Colore di sfondo della lista", "Colore di sfondo dei pulsanti",
                                        "Colore del testo dei pulsanti"};
    // Pairs of width and height, sections first, in the order of m_dimensioni.
    // CaricaConfigurazione, OnApplica and Salva index the same array by position, so a change of
    // order here must be made there too.
    const int dimensioniId[4] = {IDC_SEZ_LARGHEZZA, IDC_SEZ_ALTEZZA, IDC_PULS_LARGHEZZA, IDC_PULS_ALTEZZA};
    auto* aspetto = new QHBoxLayout;
    // One pass builds the group of a grid: g = 0 for the sections, g = 1 for the article buttons.
    // The control arrays are flat, so a colour sits at g * 3 + c and a size at g * 2 + d: the
    // buttons' text colour is 1 * 3 + 2 = 5, their width 1 * 2 + 0 = 2.
    for (int g = 0; g < 2; ++g) {
        auto* box = new QGroupBox(g == 0 ? QStringLiteral("Configura Sezioni") : QStringLiteral("Configura Articoli"), this);
        auto* form = new QFormLayout(box);
        for (int c = 0; c < 3; ++c) {
            m_colori[g * 3 + c] = new CColorSelect(box);
            CDialogItem::SetID(m_colori[g * 3 + c], coloriId[g * 3 + c]);
            form->addRow(QString::fromUtf8(coloriTesto[c]), m_colori[g * 3 + c]);
            // The change is marked by the click on the colour control, not by comparing colours
            // before and after.
            connect(m_colori[g * 3 + c], &QPushButton::clicked, this, [this] { SegnaModifica(); });
        }
        // Only the article buttons have the flat and rounded styles, so these two boxes exist once
        // and are not part of the indexed arrays.
        if (g == 1) {
            m_checkPiatto = new QCheckBox(QStringLiteral("Stile pulsante APPIATTITO"), box);
            m_checkArrotondato = new QCheckBox(QStringLiteral("Stile pulsante ARROTONDATO"), box);
            CDialogItem::SetID(m_checkPiatto, IDC_PULS_PIATTO);
            CDialogItem::SetID(m_checkArrotondato, IDC_PULS_ARROTONDATO);
            form->addRow(m_checkPiatto);
            form->addRow(m_checkArrotondato);
            for (QCheckBox* c : {m_checkPiatto, m_checkArrotondato})
                connect(c, &QCheckBox::toggled, this, [this] { SegnaModifica(); });
        }
        auto* font = new QHBoxLayout;
        // A reference to the member itself, so that the assignment below fills m_editFontSezioni
        // or m_editFontPulsanti. A plain pointer would leave the member null, and MostraFont would
        // then dereference it.
        QLineEdit*& edit = g == 0 ? m_editFontSezioni : m_editFontPulsanti;
        edit = new QLineEdit(box);
        edit->setReadOnly(true);
        CDialogItem::SetID(edit, g == 0 ? IDC_SEZ_FONT : IDC_PULS_FONT);
        auto* scegli = touch_configura_dlg::Pulsante(box, QStringLiteral("..."), g == 0 ? IDC_SEZ_FONT_SCEGLI : IDC_PULS_FONT_SCEGLI);
        // `g` is captured by value because the loop variable no longer exists when the button is
        // pressed.
        connect(scegli, &QPushButton::clicked, this, [this, g] { OnScegliFont(g == 0); });
        font->addWidget(edit, 1);
        font->addWidget(scegli);
        form->addRow(QStringLiteral("Tipo di carattere"), font);
        auto* dimensioni = new QHBoxLayout;
        for (int d = 0; d < 2; ++d) {
            m_dimensioni[g * 2 + d] = touch_configura_dlg::Dimensione(box, dimensioniId[g * 2 + d]);
            // Connected after Dimensione has set the starting value, so building the dialog does
            // not mark a change. Later calls of setValue do emit valueChanged, which is why
            // SegnaModifica looks at m_bCaricamento.
            connect(m_dimensioni[g * 2 + d], &QSpinBox::valueChanged, this, [this] { SegnaModifica(); });
            dimensioni->addWidget(m_dimensioni[g * 2 + d]);
            if (d == 0)
                dimensioni->addWidget(new QLabel(QStringLiteral("X"), box));
        }
        form->addRow(QStringLiteral("Dimensone pulsanti"), dimensioni);
        aspetto->addWidget(box);
    }
    layout->addLayout(aspetto);
    auto* applica = touch_configura_dlg::Pulsante(this, QStringLiteral("Applica modifiche"), IDC_APPLICA);
    applica->setDefault(true);
    layout->addWidget(applica, 0, Qt::AlignRight);

    // The previews with their commands.
    m_sezioni = touch_configura_dlg::Anteprima(
        this, layout, QStringLiteral("Sezioni"), {IDC_SEZIONE_AGGIUNGI, IDC_SEZIONE_MODIFICA, IDC_SEZIONE_ELIMINA},
        {[this] { OnSezioneAggiungi(); }, [this] { OnSezioneModifica(); }, [this] { OnSezioneElimina(); }},
        IDC_SEZIONI, 70, 0);
    // The stretch of 1, against 0 for the sections, gives the extra height of the window to the
    // article buttons.
    m_pulsanti = touch_configura_dlg::Anteprima(
        this, layout, QStringLiteral("Pulsanti"), {IDC_PULSANTE_AGGIUNGI, IDC_PULSANTE_MODIFICA, IDC_PULSANTE_ELIMINA},
        {[this] { OnPulsanteAggiungi(); }, [this] { OnPulsanteModifica(); }, [this] { OnPulsanteElimina(); }},
        IDC_PULSANTI, 160, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(900, 700);

    // QComboBox emits `activated` for a choice of the user and not for setCurrentIndex. The code
    // can therefore move the selection back without asking again, but must call
    // OnSelezionaConfigurazione itself when it wants the new entry loaded.
    connect(m_combo, &QComboBox::activated, this, [this] { OnSelezionaConfigurazione(); });
    connect(nuova, &QPushButton::clicked, this, [this] { OnNuova(); });
    connect(rinomina, &QPushButton::clicked, this, [this] { OnRinomina(); });
    connect(elimina, &QPushButton::clicked, this, [this] { OnElimina(); });
    connect(applica, &QPushButton::clicked, this, [this] { OnApplica(); });
}

bool CDlgTouchConfigura::OnEventPreLoad() {
    for (CDorvoButtonListCtrl* g : {m_sezioni, m_pulsanti}) {
        g->PreSubclassWindow();
        // Makes the dialog the grids' CArrayCtrlOwner, the role in which OnArrayCtrlNotify
        // receives the clicks that fill the button preview.
        g->SetOwner(this);
        g->SetImageList(8002, 32, 32);
    }
    m_sezioni->SetShowSelected(1);
    return true;
}

bool CDlgTouchConfigura::OnEventLoad() {
    // The id set by the caller is kept aside before the list is rebuilt; it is looked up again
    // once the entries are in.
    const long corrente = m_lConfigurazione;
    m_combo->clear();
    try {
        for (const QVariantList& r : counter_sql::Righe(
                 GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM TOUCH_CONFIGURAZIONE ORDER BY DESCRIZIONE")))
            m_combo->addItem(r.value(1).toString(), r.value(0).toLongLong());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The caller's layout, else the first.
    const int i = m_combo->findData(qlonglong(corrente));
    // With entries 3 and 7, a current id of 7 selects index 1, while an id no longer listed
    // selects index 0. An empty list selects -1, which OnSelezionaConfigurazione turns into "no
    // layout".
    m_combo->setCurrentIndex(i >= 0 ? i : (m_combo->count() > 0 ? 0 : -1));
    OnSelezionaConfigurazione();
    return true;
}

void CDlgTouchConfigura::SegnaModifica() {
    if (!m_bCaricamento)
        m_bModificata = true;
}

void CDlgTouchConfigura::OnSelezionaConfigurazione() {
    // The combo already shows the new entry here, while m_lConfigurazione still names the old one,
    // and Salva relies on that. Going from layout 3 to 7, Yes writes row 3 and then loads 7, and
    // No loads 7 without writing. Setting the id before this block would write the old look into
    // the new layout.
    if (m_bModificata) {
        const int risposta = AfxMessageBox(QString::fromUtf8(touch_configura_dlg::kDomandaSalvare), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (risposta == IDCANCEL || (risposta == IDYES && !Salva())) {
            // On Cancel or a failed save the combo returns to the layout still displayed; its
            // edits and the changed mark stay as they were.
            m_combo->setCurrentIndex(m_combo->findData(qlonglong(m_lConfigurazione)));
            return;
        }
        // Needed for the answer No; after Yes, Salva has already cleared the flag.
        m_bModificata = false;
    }
    const int i = m_combo->currentIndex();
    m_lConfigurazione = i < 0 ? -1 : long(m_combo->itemData(i).toLongLong());
    m_editNome->setText(i < 0 ? QString() : m_combo->itemText(i));
    CaricaConfigurazione();
}

void CDlgTouchConfigura::CaricaConfigurazione() {
    // Filling the spin boxes and check boxes emits the same signals as the user's edits. Without
    // this flag a layout would count as modified as soon as it was loaded.
    m_bCaricamento = true;
    try {
        CTouchConfigurazioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lConfigurazione)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // When the id has no row, the controls and fonts keep their present values, and the steps
        // after this block still run with them.
        if (!rs.IsEOF()) {
            m_fontSezioni = touch_configura_dlg::FontDescritto(rs.m_SEZ_FONT_FACE, rs.m_SEZ_FONT_SIZE, rs.m_SEZ_FONT_BOLD, rs.m_SEZ_FONT_ITALIC);
            m_fontPulsanti =
                touch_configura_dlg::FontDescritto(rs.m_PULS_FONT_FACE, rs.m_PULS_FONT_SIZE, rs.m_PULS_FONT_BOLD, rs.m_PULS_FONT_ITALIC);
            // Same order as m_colori: list, buttons and text of the sections, then of the article
            // buttons. Salva repeats this order when writing.
            const long colori[6] = {rs.m_SEZ_COLOR_BACK,  rs.m_SEZ_COLOR_BTN,  rs.m_SEZ_COLOR_TEXT,
                                    rs.m_PULS_COLOR_BACK, rs.m_PULS_COLOR_BTN, rs.m_PULS_COLOR_TEXT};
            for (int c = 0; c < 6; ++c)
                m_colori[c]->SetColor(COLORREF(colori[c]));
            const long dimensioni[4] = {rs.m_SEZ_BTN_WIDTH, rs.m_SEZ_BTN_HEIGHT, rs.m_PULS_BTN_WIDTH,
                                        rs.m_PULS_BTN_HEIGHT};
            for (int d = 0; d < 4; ++d)
                m_dimensioni[d]->setValue(int(dimensioni[d]));
            m_checkPiatto->setChecked(rs.m_PULS_BTN_FLAT != 0);
            m_checkArrotondato->setChecked(rs.m_PULS_BTN_ROUNDED != 0);
        }
        MostraFont();
        // Reads its values back from the controls, so it has to come after they have been filled.
        OnApplica();
        aspetto_touch::CaricaSezioni(GetDatabase(), m_lConfigurazione, *m_sezioni);
        // No section has been pressed yet in the layout just loaded, so -1 is passed in place of a
        // section id and the buttons of the previous layout do not stay on view.
        aspetto_touch::CaricaPulsanti(GetDatabase(), -1, *m_pulsanti);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_sezioni->viewport()->update();
    m_pulsanti->viewport()->update();
    // Placed after the catch so that a database error also ends the loading state; otherwise later
    // edits by the user would go unmarked and OK would not save them.
    m_bCaricamento = false;
}

void CDlgTouchConfigura::MostraFont() {
    m_editFontSezioni->setText(CFontUtility::GetFontDescription(m_fontSezioni));
    m_editFontPulsanti->setText(CFontUtility::GetFontDescription(m_fontPulsanti));
}

void CDlgTouchConfigura::OnScegliFont(bool sezioni) {
    // Bound to the member, so the assignment after the dialog replaces the stored font. On cancel
    // the function leaves before that, with neither font nor changed mark touched. The previews
    // take the new font at the next OnApplica.
    QFont& font = sezioni ? m_fontSezioni : m_fontPulsanti;
    bool ok = false;
    const QFont scelto = QFontDialog::getFont(&ok, font, this, QStringLiteral("Tipo di carattere"));
    if (!ok)
        return;
    font = scelto;
    MostraFont();
    SegnaModifica();
}

void CDlgTouchConfigura::OnApplica() {
    // Element 0 is the sections' look and element 1 the article buttons'. Nothing is written to
    // the database and m_bModificata is left alone, so applying a look does not count as saving
    // it.
    aspetto_touch::SAspetto a[2];
    const QFont* font[2] = {&m_fontSezioni, &m_fontPulsanti};
    for (int g = 0; g < 2; ++g) {
        a[g].larghezza = m_dimensioni[g * 2]->value();
        a[g].altezza = m_dimensioni[g * 2 + 1]->value();
        // The font is rebuilt from family, size, bold and italic, the same four properties that
        // Salva stores, so the preview shows no effect that would be lost on saving.
        a[g].font = aspetto_touch::FontTouch(font[g]->family(), font[g]->pointSize(), font[g]->weight() == QFont::Bold,
                                             font[g]->italic());
        a[g].sfondo = m_colori[g * 3]->GetColor();
        a[g].pulsante = m_colori[g * 3 + 1]->GetColor();
        a[g].testo = m_colori[g * 3 + 2]->GetColor();
    }
    a[1].piatto = m_checkPiatto->isChecked() ? 1 : 0;
    a[1].arrotondato = m_checkArrotondato->isChecked() ? 1 : 0;
    aspetto_touch::Applica(*m_sezioni, a[0], true);
    aspetto_touch::Applica(*m_pulsanti, a[1], false);
}

bool CDlgTouchConfigura::Salva() {
    try {
        CTouchConfigurazioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lConfigurazione)});
        // Opened as a snapshot for editing, unlike the forward-only, read-only set used for
        // loading.
        rs.Open(CRecordset::snapshot);
        // The row may have been deleted since it was loaded. Returning false keeps the changed
        // mark, so OnEventOK refuses to close and a switch of layout is undone.
        if (rs.IsEOF()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!!\nL'elemento non è più presente nella base dati."), MB_ICONERROR);
            return false;
        }
        // Edit must precede the assignments: a CRecordset takes the field values at this point as
        // the state to compare with when Update looks for changes.
        rs.Edit();
        rs.m_SEZ_FONT_FACE = m_fontSezioni.family();
        rs.m_SEZ_FONT_SIZE = m_fontSezioni.pointSize();
        rs.m_SEZ_FONT_BOLD = m_fontSezioni.weight() == QFont::Bold ? 1 : 0;
        rs.m_SEZ_FONT_ITALIC = m_fontSezioni.italic() ? 1 : 0;
        rs.m_PULS_FONT_FACE = m_fontPulsanti.family();
        rs.m_PULS_FONT_SIZE = m_fontPulsanti.pointSize();
        rs.m_PULS_FONT_BOLD = m_fontPulsanti.weight() == QFont::Bold ? 1 : 0;
        rs.m_PULS_FONT_ITALIC = m_fontPulsanti.italic() ? 1 : 0;
        rs.m_SEZ_BTN_WIDTH = m_dimensioni[0]->value();
        rs.m_SEZ_BTN_HEIGHT = m_dimensioni[1]->value();
        rs.m_PULS_BTN_WIDTH = m_dimensioni[2]->value();
        rs.m_PULS_BTN_HEIGHT = m_dimensioni[3]->value();
        rs.m_PULS_BTN_FLAT = m_checkPiatto->isChecked() ? 1 : 0;
        rs.m_PULS_BTN_ROUNDED = m_checkArrotondato->isChecked() ? 1 : 0;
        // Pointers to the fields in the order of m_colori; they serve both to assign the colours
        // and, below, to clear their null marks.
        long* colori[6] = {&rs.m_SEZ_COLOR_BACK,  &rs.m_SEZ_COLOR_BTN,  &rs.m_SEZ_COLOR_TEXT,
                           &rs.m_PULS_COLOR_BACK, &rs.m_PULS_COLOR_BTN, &rs.m_PULS_COLOR_TEXT};
        for (int c = 0; c < 6; ++c)
            *colori[c] = long(m_colori[c]->GetColor());
        // OnNuova inserts a row with just ID and DESCRIZIONE, so the look fields can be read as
        // NULL. A field marked null is written as NULL whatever its member holds, so the mark is
        // cleared for each value set above. A new look field must be added to this list as well.
        for (void* campo : std::initializer_list<void*>{
                 &rs.m_SEZ_FONT_FACE, &rs.m_SEZ_FONT_SIZE, &rs.m_SEZ_FONT_BOLD, &rs.m_SEZ_FONT_ITALIC,
                 &rs.m_PULS_FONT_FACE, &rs.m_PULS_FONT_SIZE, &rs.m_PULS_FONT_BOLD, &rs.m_PULS_FONT_ITALIC,
                 &rs.m_SEZ_BTN_WIDTH, &rs.m_SEZ_BTN_HEIGHT, &rs.m_PULS_BTN_WIDTH, &rs.m_PULS_BTN_HEIGHT,
                 &rs.m_PULS_BTN_FLAT, &rs.m_PULS_BTN_ROUNDED, colori[0], colori[1], colori[2], colori[3], colori[4],
                 colori[5]})
            rs.SetFieldNull(campo, FALSE);
        rs.Update();
        // Cleared only once Update has succeeded; an exception skips this line and the changes
        // still count as unsaved.
        m_bModificata = false;
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

bool CDlgTouchConfigura::OnEventOK() {
    // Salva runs only when the look has changed. A name typed but not confirmed with "Nuova" or
    // "Modifica" is not saved by OK, since the name field does not mark a change.
    return !m_bModificata || Salva();
}

// `esclusa` is a combo index, not a layout id; -1 compares with every entry. An accepted name has
// at least one character after trimming, so an empty result can only mean a refusal.
QString CDlgTouchConfigura::NomeControllato(const QString& vuoto, int esclusa) {
    const QString nome = m_editNome->text().trimmed();
    QString messaggio;
    if (nome.isEmpty())
        messaggio = vuoto;
    // Spaces at the ends and case are ignored: " bar " is refused when "Bar" exists. The
    // comparison uses the names loaded in the combo, not a new query, and the loop stops at the
    // first message.
    for (int i = 0; messaggio.isEmpty() && i < m_combo->count(); ++i)
        if (i != esclusa && m_combo->itemText(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            messaggio = QStringLiteral("ATTENZIONE!\n\nNome configurazione già presente.");
    if (messaggio.isEmpty())
        return nome;
    AfxMessageBox(messaggio, MB_ICONEXCLAMATION);
    m_editNome->setFocus();
    return QString();
}

void CDlgTouchConfigura::OnNuova() {
    const QString nome = NomeControllato(QStringLiteral("ATTENZIONE!\n\nImpostare un nome per la nuova configurazione."), -1);
    if (nome.isEmpty())
        return;
    try {
        const long id = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_TOUCH_CONFIGURAZIONE"));
        // A null value means that no row has the new id; otherwise the command stops before the
        // insert.
        if (!counter_sql::Valore(GetDatabase(), QStringLiteral("SELECT ID FROM TOUCH_CONFIGURAZIONE WHERE ID = ?"),
                                 {qlonglong(id)})
                 .isNull()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nElemento già presente nella base dati."), MB_ICONINFORMATION);
            return;
        }
        GetDatabase()->ExecuteSQL(QStringLiteral("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (?, ?)"),
                                  {qlonglong(id), nome});
        // The entry is added only after the insert has succeeded, so the combo does not offer a
        // layout without a row. It goes to the end; the order by name comes back at the next load.
        m_combo->addItem(nome, qlonglong(id));
        m_combo->setCurrentIndex(m_combo->count() - 1);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Loads the new layout, first asking about unsaved changes of the previous one. If the user
    // cancels there, the combo goes back to the old layout and the new one stays in the list.
    OnSelezionaConfigurazione();
}

void CDlgTouchConfigura::OnRinomina() {
    // Looked up by the current id, because the row to rename is the loaded layout's. Without a
    // layout the command does nothing.
    const int i = m_combo->findData(qlonglong(m_lConfigurazione));
    if (m_lConfigurazione < 0 || i < 0)
        return;
    // Its own name may change case.
    const QString nome = NomeControllato(QStringLiteral("ATTENZIONE!\n\nFornire un nuovo nome per la configurazione!"), i);
    if (nome.isEmpty())
        return;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE TOUCH_CONFIGURAZIONE SET DESCRIZIONE = ? WHERE ID = ?"),
                                  {nome, qlonglong(m_lConfigurazione)});
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // The combo follows only after the update has succeeded. Unsaved changes of the look stay
    // pending, as renaming touches neither the controls nor m_bModificata.
    m_combo->setItemText(i, nome);
    m_combo->setItemData(i, qlonglong(m_lConfigurazione));
    m_combo->setCurrentIndex(i);
}

void CDlgTouchConfigura::OnElimina() {
    const int i = m_combo->findData(qlonglong(m_lConfigurazione));
    if (m_lConfigurazione < 0 || i < 0)
        return;
    // MB_DEFBUTTON2 puts the default on No, so a hasty Enter does not delete the layout.
    if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nEliminare la configurazione selezionata?"),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM TOUCH_CONFIGURAZIONE WHERE ID = ?"),
                                  {qlonglong(m_lConfigurazione)});
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // The changes belonged to the layout just deleted: nothing is left to save.
    m_bModificata = false;
    m_combo->removeItem(i);
    // Moves to the first remaining layout. After the last one is deleted the index is -1, and the
    // call below sets m_lConfigurazione to -1 and empties the name.
    m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    OnSelezionaConfigurazione();
}

int CDlgTouchConfigura::RigaScelta(const CDorvoButtonListCtrl& lista, const char* cosa) {
    const int i = lista.GetSelectedItem();
    if (i < 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\nSelezionare prima ") + QString::fromUtf8(cosa), MB_ICONEXCLAMATION);
    return i;
}

bool CDlgTouchConfigura::EliminazioneConfermata(const char* cosa, const QString& nome) {
    return AfxMessageBox(QStringLiteral("Eliminare ") + QString::fromUtf8(cosa) + QStringLiteral(" <") + nome +
                             QStringLiteral(">?"),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

long CDlgTouchConfigura::SezioneScelta() {
    const int i = RigaScelta(*m_sezioni, "una sezione");
    // The grid gives a row index; the database id is the row's item data. Row 0 may well hold id
    // 42, so the two must not be mixed.
    return i < 0 ? -1 : long(m_sezioni->GetItemData(i));
}

long CDlgTouchConfigura::PulsanteScelto() {
    const int i = RigaScelta(*m_pulsanti, "un pulsante");
    return i < 0 ? -1 : long(m_pulsanti->GetItemData(i));
}

void CDlgTouchConfigura::RicaricaSezioni() {
    try {
        aspetto_touch::CaricaSezioni(GetDatabase(), m_lConfigurazione, *m_sezioni);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_sezioni->viewport()->update();
}

void CDlgTouchConfigura::RicaricaPulsanti(long sezione) {
    try {
        aspetto_touch::CaricaPulsanti(GetDatabase(), sezione, *m_pulsanti);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_pulsanti->viewport()->update();
}

int CDlgTouchConfigura::OnArrayCtrlNotify(NMARRAYCTRL* notice) {
    // Notices from the button preview are ignored, as are those that are not clicks, so pressing
    // an article button does not reload the grid it is in.
    if (!notice || notice->code != ACN_CLICK || notice->pArrayCtrl != m_sezioni)
        return 0;
    // A click outside the items has a negative index, which must not reach GetItemData; it is
    // passed on as section -1.
    RicaricaPulsanti(notice->iItem < 0 ? -1 : long(m_sezioni->GetItemData(notice->iItem)));
    return 0;
}

void CDlgTouchConfigura::ApriSezione(EDorvoWindowOperation operazione, long sezione) {
    CDlgTouchSezione dlg(this, GetDatabase());
    dlg.SetOperation(operazione);
    dlg.SetConfigurazione(m_lConfigurazione);
    // For a new section the id is left unset; the operation and the layout id are what the form
    // receives.
    if (sezione >= 0)
        dlg.SetId(sezione);
    if (dlg.DoModal() == IDOK)
        RicaricaSezioni();
}

void CDlgTouchConfigura::OnSezioneAggiungi() {
    if (m_lConfigurazione >= 0)
        ApriSezione(eOperationInsert, -1);
}

void CDlgTouchConfigura::OnSezioneModifica() {
    const long sezione = SezioneScelta();
    if (sezione >= 0)
        ApriSezione(eOperationModify, sezione);
}

void CDlgTouchConfigura::OnSezioneElimina() {
    // Takes the row rather than the id from SezioneScelta, because the question needs the item's
    // text and the deletion its item data.
    const int i = RigaScelta(*m_sezioni, "una sezione");
    if (i < 0 || !EliminazioneConfermata("la sezione", m_sezioni->GetItemText(i)))
        return;
    sezioni_touch::Elimina(this, GetDatabase(), long(m_sezioni->GetItemData(i)));
    try {
        aspetto_touch::CaricaSezioni(GetDatabase(), m_lConfigurazione, *m_sezioni);
        // The buttons shown may have gone with their section.
        aspetto_touch::CaricaPulsanti(GetDatabase(), -1, *m_pulsanti);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_sezioni->viewport()->update();
    m_pulsanti->viewport()->update();
}

void CDlgTouchConfigura::ApriPulsante(EDorvoWindowOperation operazione, long sezione, long pulsante) {
    CDlgTouchPulsante dlg(this, GetDatabase());
    dlg.SetOperation(operazione);
    dlg.SetSezione(sezione);
    if (pulsante >= 0)
        dlg.SetId(pulsante);
    // The preview is read again for the section the form was opened with, so a new or changed
    // button appears at once. Any result other than IDOK leaves the grid as it is.
    if (dlg.DoModal() == IDOK)
        RicaricaPulsanti(sezione);
}

void CDlgTouchConfigura::OnPulsanteAggiungi() {
    // A button belongs to a section, so one must be selected before the form opens; SezioneScelta
    // has already warned when this is -1.
    const long sezione = SezioneScelta();
    if (sezione >= 0)
        ApriPulsante(eOperationInsert, sezione, -1);
}

void CDlgTouchConfigura::OnPulsanteModifica() {
    const long sezione = SezioneScelta();
    // Leaves before asking for the button, so with nothing selected in either grid the user gets
    // one warning, not two.
    if (sezione < 0)
        return;
    const long pulsante = PulsanteScelto();
    if (pulsante >= 0)
        ApriPulsante(eOperationModify, sezione, pulsante);
}

void CDlgTouchConfigura::OnPulsanteElimina() {
    const int i = RigaScelta(*m_pulsanti, "un pulsante");
    if (i < 0 || !EliminazioneConfermata("il pulsante", m_pulsanti->GetItemText(i)))
        return;
    pulsanti_touch::Elimina(this, GetDatabase(), long(m_pulsanti->GetItemData(i)));
    // Empty until a section is pressed again.
    m_pulsanti->RemoveAllItems();
    m_pulsanti->viewport()->update();
}
