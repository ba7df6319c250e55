/*
 * Edits one fashion article on a warehouse document as a grid of garments, one row per size and
 * colour, each with its own quantities and EAN. An article code, typed or found through an EAN,
 * fills the grid and sets the size scale, whose change handler loads the description and the
 * sizes. Cell edits feed the line totals, which the user cannot type for an article line. On OK
 * the rows are checked and packed into m_capi, from which GetRighe writes one document line per
 * garment. For a modification the caller hands its lines to SetRighe before the load, which places
 * their quantities on the rows.
 */
#include "warehouse/documents/CDlgVoceDocumentoModa.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CDomainAzienda.h"
#include "dblib/CEANCode.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/articles/ArticleCodes.h"
#include "warehouse/articles/CDlgStoriaArticoloModa.h"
#include "warehouse/documents/CProcessRicercaArticoloModa.h"
#include "warehouse/fashion/CDlgScalaTaglie.h"
#include "warehouse/tables/CDlgListaColori.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoModa, CDlgVoceDocumentoMagazzino)

namespace fashion_line_editor {

// A code counts as valid in any of three formats. The cell editing rules and the check on OK share
// this test, so a new format is added here once for both.
bool eanValido(const QString& code) {
    return CEANCode::IsValidEAN13(code) || CEANCode::IsValidUPCA(code) || CEANCode::IsValidEAN8(code);
}

// A cell's quantity: stored with "." by the list, typed with the system's separator; 0 when
// it reads as no number.
Decimal quantitaCella(const QString& text) {
    // With a comma present the dots are taken as thousands separators and dropped, then the comma
    // becomes the decimal point: "1.234,5" becomes "1234,5" and then 1234.5. Without a comma a dot
    // is the decimal point, so "1.5" stays 1.5 and "1.234" reads as a little over one.
    QString t = text.trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    Decimal d(0);
    if (t.isEmpty() || !d.FromString(t, LOCALE_INVARIANT))
        return Decimal(0);
    return d;
}

// The key of a garment in the duplicate check. The control character between the parts keeps
// different pairs apart: size "4" with colour "21" and size "42" with colour "1" would both give
// "421" if simply joined.
QString chiaveCapo(const QString& taglia, const QString& colore) {
    return taglia + QChar(0x1f) + colore;
}

// Written in the invariant locale, so that quantitaCella reads the cell back to the same number
// whatever separator the system uses.
QString testoQuantita(const Decimal& d) {
    return d.ToString(LOCALE_INVARIANT);
}

} // namespace fashion_line_editor

using namespace fashion_line_editor;

CDlgVoceDocumentoModa::CDlgVoceDocumentoModa(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoModa(parent, database, CConfigReader::CReadOnce()) {}

// The scope lives through the whole construction: each setting of the editors read once.
CDlgVoceDocumentoModa::CDlgVoceDocumentoModa(QWidget* parent, CDatabase* database,
                                             const CConfigReader::CReadOnce& scope)
    : CDlgVoceDocumentoMagazzino(IDD, parent, database, scope) {
    // Runs after the base constructor because it rewires widgets that the base has already
    // created, such as the EAN edit and the article buttons.
    CostruisciControlliModa();
    m_lIdModulo = 19;
}

CDlgVoceDocumentoModa::~CDlgVoceDocumentoModa() = default;

void CDlgVoceDocumentoModa::Init(CDatabase* database) {
    CDlgVoceDocumentoMagazzino::Init(database);
    // Set again after the base Init, so that this editor's value stands whatever the base leaves
    // in the field.
    m_lIdModulo = 19;
    m_strIdScalaTaglie.clear();
    m_strDescrizioneScalaTaglie.clear();
}

void CDlgVoceDocumentoModa::CostruisciControlliModa() {
    auto conId = [](auto* w, int id) {
        CDialogItem::SetID(w, id);
        return w;
    };
    m_editIdScalaTaglie = conId(new QLineEdit(this), IDC_VOCEDOCMODA_ID_SCALATAGLIE);
    m_editIdScalaTaglie->setMaxLength(10);
    m_editDescrizioneScalaTaglie = conId(new QLineEdit(this), IDC_VOCEDOCMODA_DESCRIZIONE_SCALATAGLIE);
    m_btnSelezScalaTaglie =
        conId(PartnerFormUi::NewSmallButton(QStringLiteral("..."), this), IDC_VOCEDOCMODA_SELEZ_SCALATAGLIE);
    m_btnDeselezScalaTaglie =
        conId(PartnerFormUi::NewSmallButton(QStringLiteral("X"), this), IDC_VOCEDOCMODA_DESELEZ_SCALATAGLIE);
    // The scale always comes from the article.
    for (QLineEdit* e : {m_editIdScalaTaglie, m_editDescrizioneScalaTaglie}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    m_btnSelezScalaTaglie->setEnabled(false);
    m_btnDeselezScalaTaglie->setEnabled(false);
    m_listTaglie = conId(new QListWidget(this), IDC_VOCEDOCMODA_LISTATAGLIE);
    m_listTaglie->setMaximumWidth(110);
    m_listCapi = conId(new CDorvoListEditableCtrl(false, true, true, true, true, true, true, this),
                       IDC_VOCEDOCMODA_LISTACAPI);
    m_listCapi->SetOwner(this);
    m_listCapi->setMinimumHeight(160);
    // Both objects are watched because Qt delivers mouse presses to the viewport of an item view
    // and key presses to the view itself; eventFilter tells the two apart.
    m_listCapi->viewport()->installEventFilter(this);
    m_listCapi->installEventFilter(this);
    m_btnGestioneTaglie = conId(new QPushButton(QStringLiteral("Gestione taglie"), this), IDC_VOCEDOCMODA_GESTIONE_TAGLIE);
    m_btnGestioneColori = conId(new QPushButton(QStringLiteral("Gestione colori"), this), IDC_VOCEDOCMODA_GESTIONE_COLORI);
    m_btnImpostaColore = conId(new QPushButton(QStringLiteral("Imposta colore"), this), IDC_VOCEDOCMODA_IMPOSTA_COLORE);
    m_btnEAN = conId(new QPushButton(QStringLiteral("EAN"), this), IDC_VOCEDOCMODA_EAN);
    m_btnEAN->setEnabled(false);
    // In a Qt dialog a push button is auto-default unless told otherwise, and Enter pressed while
    // editing could then trigger one of these commands.
    for (QPushButton* b : {m_btnGestioneTaglie, m_btnGestioneColori, m_btnImpostaColore, m_btnEAN})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Scala taglie"), this), 0, 0);
    auto* scala = new QHBoxLayout;
    scala->setContentsMargins(0, 0, 0, 0);
    scala->addWidget(m_editIdScalaTaglie);
    scala->addWidget(m_editDescrizioneScalaTaglie, 1);
    scala->addWidget(m_btnSelezScalaTaglie);
    scala->addWidget(m_btnDeselezScalaTaglie);
    grid->addLayout(scala, 0, 1, 1, 2);
    auto* taglie = new QVBoxLayout;
    taglie->addWidget(new QLabel(QStringLiteral("Taglie"), this));
    taglie->addWidget(m_listTaglie, 1);
    grid->addLayout(taglie, 1, 0);
    grid->addWidget(m_listCapi, 1, 1);
    auto* comandi = new QVBoxLayout;
    for (QPushButton* b : {m_btnGestioneTaglie, m_btnGestioneColori, m_btnImpostaColore, m_btnEAN})
        comandi->addWidget(b);
    comandi->addStretch(1);
    grid->addLayout(comandi, 1, 2);
    grid->setColumnStretch(1, 1);
    AggiungiGriglia(grid);

    // Wraps the handlers connected below. The disconnect calls must stay ahead of the connects:
    // they drop whatever this object has attached to those signals, and would remove the new
    // handlers too if they came later.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The invoicing editor's EAN entry, article search and history give way to the fashion ones.
    disconnect(m_editCodiceEan, &QLineEdit::textEdited, this, nullptr);
    disconnect(m_btnSelezCodArticolo, &QPushButton::clicked, this, nullptr);
    disconnect(m_btnStoriaArticolo, &QPushButton::clicked, this, nullptr);
    // textEdited fires for the user's typing and not for setText, so a code written by the program
    // does not start a search. Impostando is tested as well before the handler runs.
    connect(m_editCodiceEan, &QLineEdit::textEdited, this, guard([this] {
                if (!Impostando())
                    OnChangeVocedocCodiceEan();
            }));
    connect(m_btnSelezCodArticolo, &QPushButton::clicked, this, guard([this] { OnVocedocSelezCodArticoloModa(); }));
    connect(m_btnStoriaArticolo, &QPushButton::clicked, this, guard([this] { OnVocedocStoriaArticoloModa(); }));
    // textChanged, unlike textEdited, also fires on setText. The loading code relies on this:
    // writing a new scale into the edit is what loads its description and sizes.
    connect(m_editIdScalaTaglie, &QLineEdit::textChanged, this, guard([this] { OnChangeVocedocmodaIdScalataglie(); }));
    connect(m_listTaglie, &QListWidget::itemDoubleClicked, this, guard([this] { OnDblclkVocedocmodaListataglie(); }));
    connect(m_btnGestioneTaglie, &QPushButton::clicked, this, guard([this] { OnVocedocmodaGestioneTaglie(); }));
    connect(m_btnGestioneColori, &QPushButton::clicked, this, guard([this] { OnVocedocmodaGestioneColori(); }));
    connect(m_btnImpostaColore, &QPushButton::clicked, this, guard([this] { OnVocedocmodaImpostaColore(); }));
    connect(m_btnEAN, &QPushButton::clicked, this, guard([this] { OnVocedocmodaEan(); }));
}

void CDlgVoceDocumentoModa::SetListColumns() {
    using T = CDorvoListColumnInfo;
    // The columns are inserted once; a second call finds them and leaves the list as it is.
    if (m_listCapi->GetColumnCount() > 0)
        return;
    CDorvoListWindowSupport::InsertColumn(*m_listCapi, eColTaglia, QStringLiteral("Taglia"), 80, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_listCapi, eColColore, QStringLiteral("Colore"), 170, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_listCapi, eColQta, QStringLiteral("Qta"), 70, LVCFMT_RIGHT,
                                          T::eText, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_listCapi, eColQtaEva, QStringLiteral("QtaEva"), 70, LVCFMT_RIGHT,
                                          T::eText, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_listCapi, eColQtaDaEva, QStringLiteral("QtaDaEva"), 70,
                                          LVCFMT_RIGHT, T::eText, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_listCapi, eColEAN, QStringLiteral("Codice EAN"), 150,
                                          LVCFMT_LEFT, T::eText, T::eEditText);
}

// --- Load ----------------------------------------------------------------------------------

bool CDlgVoceDocumentoModa::OnEventPreLoad() {
    // The columns and the colours must be ready before OnEventLoad fills the list. AggiungiRiga
    // stores a colour as an index into m_colori, so rows loaded ahead of the colours would show
    // none.
    if (!CDlgVoceDocumentoMagazzino::OnEventPreLoad())
        return false;
    m_editQuantitaOmaggio->hide();
    m_lblQuantitaOmaggio->hide();
    // The free quantity has no column in the garment list, so its field is hidden and also closed
    // to input.
    Apri(m_editQuantitaOmaggio, false);
    SetListColumns();
    m_listCapi->SetEdit(true);
    LoadColori();
    return true;
}

bool CDlgVoceDocumentoModa::OnEventLoad() {
    if (!CDlgVoceDocumentoMagazzino::OnEventLoad())
        return false;
    // A preset code was loaded by the warehouse load's look-up.
    if (!m_bListaCaricata || m_strArticoloCaricato != m_strCodiceArticolo.trimmed()) {
        m_listCapi->DeleteAllItems();
        // Cleared before LoadLista, which returns without touching it when the article has no
        // fashion record. The scale of the previous article would otherwise remain.
        m_strIdScalaTaglie.clear();
        LoadLista();
        m_strArticoloCaricato = m_strCodiceArticolo.trimmed();
        m_bListaCaricata = true;
        // Setting the scale runs the scale change.
        if (m_editIdScalaTaglie->text() != m_strIdScalaTaglie)
            m_editIdScalaTaglie->setText(m_strIdScalaTaglie);
        else
            OnChangeVocedocmodaIdScalataglie();
    }
    // Brings the edit in line with the member when the two differ. RicaricaCapi compares the
    // edit's text with the loaded code, so a stale edit would make it load the list again.
    if (m_editCodiceArticolo->text() != m_strCodiceArticolo)
        m_editCodiceArticolo->setText(m_strCodiceArticolo);
    // Comes after the list is filled, because the quantities of the handed lines are placed on the
    // rows of the article's garments. An insertion keeps the zeros set by LoadLista.
    if (GetOperation() == eOperationModify && TipoRiga() == 'A')
        CaricaQtaDaModificare();
    return true;
}

bool CDlgVoceDocumentoModa::OnEventPostLoad() {
    if (!CDlgVoceDocumentoMagazzino::OnEventPostLoad())
        return false;
    // The fulfilled and outstanding quantities matter for orders alone. Elsewhere their columns
    // are hidden, and the edit handlers refuse them too.
    m_listCapi->SetColumnVisible(eColQtaEva, IsOrdine());
    m_listCapi->SetColumnVisible(eColQtaDaEva, IsOrdine());
    // With the article already known, the next thing to enter is the price, so the focus skips the
    // code.
    if (!m_strCodiceArticolo.trimmed().isEmpty() && !m_strDescrizione.trimmed().isEmpty())
        m_editPrezzo->setFocus();
    return true;
}

// On saving, the scale is read from its edit, cut to 10 characters like the edit's own limit. On
// showing, just the description is written: the scale goes into its edit in OnEventLoad and
// RicaricaCapi, since writing it there starts the reload of the sizes.
void CDlgVoceDocumentoModa::DoDataExchange(CDataExchange* pDX) {
    CDlgVoceDocumentoMagazzino::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_strIdScalaTaglie = m_editIdScalaTaglie->text().left(10);
        return;
    }
    if (m_editDescrizioneScalaTaglie->text() != m_strDescrizioneScalaTaglie)
        m_editDescrizioneScalaTaglie->setText(m_strDescrizioneScalaTaglie);
}

void CDlgVoceDocumentoModa::LoadLista() {
    // The totals restart from zero together with the rows, whose quantities are all set to "0"
    // below. This keeps each total equal to the sum of its column, which the cell edits then
    // adjust by differences.
    m_quantita = m_quantitaEvasa = m_quantitaDaEvadere = Decimal(0);
    Mostra(m_editQuantita, m_quantita);
    Mostra(m_editQuantitaEvasa, m_quantitaEvasa);
    Mostra(m_editQuantitaDaEvadere, m_quantitaDaEvadere);
    const QString articolo = m_strCodiceArticolo.trimmed();
    try {
        // The article's scale and its garments in one read (one row with no garment when it
        // has none, no row when it is no fashion article).
        CRecordsetRows letti;
        // The join takes the garments of the article's present scale and no other; a garment
        // stored under a different scale does not appear.
        CSqlStatement::Read(GetDatabase(),
                            QStringLiteral("SELECT M.ID_SCALA_TAGLIA, C.ID_TAGLIA, C.ID_COLORE, C.CODICE_EAN, "
                                           "C.RN FROM ARTICOLO_MODA M LEFT JOIN CAPO C ON C.ID_ARTICOLO = "
                                           "M.ID_ARTICOLO AND C.ID_SCALA_TAGLIA = M.ID_SCALA_TAGLIA WHERE "
                                           "M.ID_ARTICOLO = ?"),
                            {articolo}, letti);
        if (letti.rowCount() == 0)
            return;
        m_strIdScalaTaglie = letti.text(0, 0).trimmed();
        struct Riga {
            QString taglia;
            QString colore;
            QString ean;
            long rn;
        };
        std::vector<Riga> righe;
        righe.reserve(size_t(letti.rowCount()));
        // A null RN marks the row that the left join returns for an article without garments. It
        // still supplies the scale, but gives no row in the list.
        for (int r = 0; r < letti.rowCount(); ++r)
            if (!letti.isNull(r, 4))
                righe.push_back({letti.text(r, 1), letti.text(r, 2), letti.text(r, 3), long(letti.intValue(r, 4))});
        // By colour and size, as the database would order them (cheaper here than there).
        std::sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
            const int c = QString::compare(a.colore, b.colore, Qt::CaseSensitive);
            return c != 0 ? c < 0 : QString::compare(a.taglia, b.taglia, Qt::CaseSensitive) < 0;
        });
        const QString zero = QStringLiteral("0");
        // Repainting is held while the rows go in. The catch block must turn it on again too, or a
        // failed read would leave the list frozen.
        m_listCapi->SetRedraw(false);
        // The rows come by colour: each colour looked up once.
        QString coloreLetto;
        int indiceColore = -1;
        for (const Riga& r : righe) {
            // The test on indiceColore covers the first row: coloreLetto starts empty, so a first
            // garment with an empty colour would otherwise look as if it had been looked up
            // already. It also repeats the lookup for colours not found.
            if (r.colore != coloreLetto || indiceColore < 0) {
                coloreLetto = r.colore;
                indiceColore = FindIdColore(r.colore);
            }
            const int row = AggiungiRiga(r.taglia, indiceColore, r.ean, r.rn);
            for (int c : {eColQta, eColQtaEva, eColQtaDaEva})
                m_listCapi->SetItemText(row, c, zero);
        }
        m_listCapi->SetRedraw(true);
    } catch (const CDBException& e) {
        m_listCapi->SetRedraw(true);
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_listCapi->SortColumn(eColColore, 1, TRUE);
}

// Rereads the sizes alone, for use after the size dialog, where the scale itself has not changed.
// Returns false when there is no scale or no size was read; a database error is shown and leaves
// the sizes read so far.
bool CDlgVoceDocumentoModa::LoadTaglie() {
    m_taglie.clear();
    if (m_strIdScalaTaglie.isEmpty())
        return false;
    try {
        CRecordsetRows letti;
        CSqlStatement::Read(GetDatabase(),
                            QStringLiteral("SELECT ID FROM TAGLIA WHERE ID_SCALA_TAGLIA = ? ORDER BY ID"),
                            {m_strIdScalaTaglie}, letti);
        for (int r = 0; r < letti.rowCount(); ++r)
            m_taglie << letti.text(r, 0);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return !m_taglie.isEmpty();
}

// Refreshes the colours without moving them. A known ID gets its new description in place and a
// new one goes to the end, so the indexes held by the rows stay right. A colour deleted from the
// table keeps its place, because removing it would shift the later ones and recolour their rows.
void CDlgVoceDocumentoModa::LoadColori() {
    try {
        CRecordsetRows letti;
        CSqlStatement::Read(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM COLORE ORDER BY ID"), {},
                            letti);
        for (int r = 0; r < letti.rowCount(); ++r) {
            const QString id = letti.text(r, 0);
            const QString descrizione = letti.text(r, 1);
            const auto it = m_indiceColori.constFind(id);
            if (it != m_indiceColori.constEnd()) {
                m_colori[size_t(*it)].descrizione = descrizione;
            } else {
                m_indiceColori.insert(id, int(m_colori.size()));
                m_colori.push_back({id, descrizione});
            }
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // The rows show the descriptions as they are now.
    for (int row = 0; row < m_listCapi->GetItemCount(); ++row) {
        // The item data holds the index plus one, so a row without a colour gives -1 here and is
        // skipped.
        const int indice = int(m_listCapi->GetItemData(row, eColColore)) - 1;
        if (indice >= 0 && indice < int(m_colori.size()))
            m_listCapi->SetItemText(row, eColColore, m_colori[size_t(indice)].descrizione);
    }
}

void CDlgVoceDocumentoModa::RiempiListaTaglie() {
    m_listTaglie->clear();
    if (m_taglie.isEmpty())
        return;
    // The blank first entry lets the user add a row with no size yet. IsRigaDaIgnorare treats a
    // size of one space as empty, so such a row does no harm if left alone.
    m_listTaglie->addItem(QStringLiteral(" "));
    m_listTaglie->addItems(m_taglie);
}

// Returns the position in m_colori, or -1 for an unknown ID, which ImpostaColore turns into "no
// colour".
int CDlgVoceDocumentoModa::FindIdColore(const QString& id) const {
    return m_indiceColori.value(id, -1);
}

// Reads the colour through the row's index and not through the shown text, since two colours may
// share a description. Gives an empty string when the row has none.
QString CDlgVoceDocumentoModa::IdColore(int row) const {
    const int indice = int(m_listCapi->GetItemData(row, eColColore)) - 1;
    return indice >= 0 && indice < int(m_colori.size()) ? m_colori[size_t(indice)].id : QString();
}

// The RN travels as item data of the EAN column. A value of 1 or more marks a garment already in
// the catalogue, whose size and colour are locked; rows added from the size list carry 0.
long CDlgVoceDocumentoModa::GetRN(int row) const {
    return long(m_listCapi->GetItemData(row, eColEAN));
}

// Stores the index plus one, so that 0 can mean "no colour": the colour at index 4 is stored as 5,
// and an index of -1 stores 0 and clears the text. The data and the text must be set together, as
// the checks read the first and the user sees the second.
void CDlgVoceDocumentoModa::ImpostaColore(int row, int indice) {
    const bool ok = indice >= 0 && indice < int(m_colori.size());
    m_listCapi->SetItemData(row, eColColore, DWORD(ok ? indice + 1 : 0));
    m_listCapi->SetItemText(row, eColColore, ok ? m_colori[size_t(indice)].descrizione : QString());
}

// Adds a row at the end and leaves its quantity cells untouched. An empty cell reads as 0 through
// quantitaCella.
int CDlgVoceDocumentoModa::AggiungiRiga(const QString& taglia, int colore, const QString& ean, long rn) {
    const int row = m_listCapi->InsertItem(m_listCapi->GetItemCount(), taglia);
    ImpostaColore(row, colore);
    m_listCapi->SetItemText(row, eColEAN, ean);
    m_listCapi->SetItemData(row, eColEAN, DWORD(rn));
    return row;
}

void CDlgVoceDocumentoModa::SelezionaRiga(int row) {
    m_listCapi->UnselectAllItems();
    m_listCapi->SelectItem(row, true);
    m_listCapi->EnsureVisible(row, false);
}

Decimal CDlgVoceDocumentoModa::Quantita(int row, int column) const {
    return quantitaCella(m_listCapi->GetItemText(row, column));
}

// --- The article and its scale ---------------------------------------------------------------

void CDlgVoceDocumentoModa::ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) {
    CDlgVoceDocumentoMagazzino::ChangeVocedocCodiceArticolo(forza, eanDato, aggiornaFascia);
    // Called after the base has handled the code, whichever path the change came from.
    // RicaricaCapi does nothing when the article is the one already loaded, so quantities typed in
    // the list survive a repeated call.
    RicaricaCapi();
}

// Brings the list and the scale in line with the code in the edit. m_strArticoloCaricato and
// m_bListaCaricata record what the list holds; the flag is needed because an empty code would
// otherwise match the empty initial string and pass for loaded.
void CDlgVoceDocumentoModa::RicaricaCapi() {
    const QString codice = m_editCodiceArticolo->text().trimmed();
    if (m_bListaCaricata && codice == m_strArticoloCaricato)
        return;
    m_listCapi->DeleteAllItems();
    m_listCapi->SetSortedColumn(-1, 0);
    m_strIdScalaTaglie.clear();
    m_strDescrizioneScalaTaglie.clear();
    if (!codice.isEmpty())
        LoadLista();
    m_strArticoloCaricato = codice;
    m_bListaCaricata = true;
    m_editDescrizioneScalaTaglie->setText(m_strDescrizioneScalaTaglie);
    // Setting the scale runs the scale change (description, sizes).
    if (m_editIdScalaTaglie->text() != m_strIdScalaTaglie)
        m_editIdScalaTaglie->setText(m_strIdScalaTaglie);
    else
        OnChangeVocedocmodaIdScalataglie();
}

void CDlgVoceDocumentoModa::OnChangeVocedocmodaIdScalataglie() {
    m_listTaglie->clear();
    m_strIdScalaTaglie = m_editIdScalaTaglie->text().trimmed();
    m_strDescrizioneScalaTaglie.clear();
    m_taglie.clear();
    if (!m_strIdScalaTaglie.isEmpty()) {
        // The description and the sizes of the scale in one read.
        try {
            CRecordsetRows letti;
            CSqlStatement::Read(GetDatabase(),
                                QStringLiteral("SELECT S.DESCRIZIONE, T.ID FROM SCALA_TAGLIA S LEFT JOIN TAGLIA T "
                                               "ON T.ID_SCALA_TAGLIA = S.ID WHERE S.ID = ? ORDER BY T.ID"),
                                {m_strIdScalaTaglie}, letti);
            for (int r = 0; r < letti.rowCount(); ++r) {
                // The description comes back on each row, so repeating the assignment is harmless.
                // A scale without sizes still gives one row with a null size: its description is
                // kept and no size is added.
                m_strDescrizioneScalaTaglie = letti.text(r, 0);
                if (!letti.isNull(r, 1))
                    m_taglie << letti.text(r, 1);
            }
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
        RiempiListaTaglie();
    }
    m_editDescrizioneScalaTaglie->setText(m_strDescrizioneScalaTaglie);
}

// The EAN search is created on first use and kept for the later ones. If the code is empty or
// finds nothing, the article code stays empty and the change below runs all the same, which
// empties the garment list of the previous article.
void CDlgVoceDocumentoModa::OnChangeVocedocCodiceEan() {
    m_editCodiceArticolo->clear();
    m_strCodiceEan = m_editCodiceEan->text().trimmed();
    if (!m_ricercaModa)
        m_ricercaModa = std::make_unique<CProcessRicercaArticoloModa>(this, GetDatabase());
    m_ricercaModa->m_strIdArticolo.clear();
    m_ricercaModa->m_strCodiceEAN = m_strCodiceEan;
    if (!m_strCodiceEan.isEmpty() && m_ricercaModa->Run() && m_ricercaModa->m_pArticolo)
        m_editCodiceArticolo->setText(m_ricercaModa->m_pArticolo->Get_ID());
    // Passes eanDato as true because the article was reached through an EAN. The override also
    // reloads the garments, so the quantity handler that follows works on the new list.
    ChangeVocedocCodiceArticolo(true, true, true);
    OnChangeVocedocQuantita();
}

void CDlgVoceDocumentoModa::OnVocedocSelezCodArticoloModa() {
    OnVocedocSelezCodArticolo();
    if (!m_strCodiceArticolo.trimmed().isEmpty() && !m_strDescrizione.trimmed().isEmpty())
        m_editPrezzo->setFocus();
}

void CDlgVoceDocumentoModa::OnVocedocStoriaArticoloModa() {
    if (TipoRiga() != 'A')
        return;
    if (m_strCodiceArticolo.trimmed().isEmpty() || m_strDescrizione.trimmed().isEmpty()) {
        ::AfxMessageBox(QStringLiteral("Selezionare prima un articolo"), MB_ICONINFORMATION);
        m_btnSelezCodArticolo->setFocus();
        return;
    }
    CDlgStoriaArticoloModa storia(this, GetDatabase());
    storia.m_strCodiceArticolo = m_strCodiceArticolo.trimmed();
    storia.m_strDescrizioneArticolo = m_strDescrizione;
    storia.m_idModulo = int(m_lIdModulo);
    // The company is passed on just when it has an ID of 1 or more; otherwise the history is
    // opened without one.
    if (m_pAzienda && m_pAzienda->Get_ID() >= 1)
        storia.m_strIdCliFor = QString::number(m_pAzienda->Get_ID());
    storia.m_bCarico = m_causale.IsCarico() ? 1 : 0;
    storia.DoModal();
}

// --- The garment list ------------------------------------------------------------------------

bool CDlgVoceDocumentoModa::RifiutaSenzaScala() {
    // Returns true when the action must be refused, after telling the user and moving the focus to
    // the article code. An article is what brings the scale, so the message asks for one.
    if (!m_strIdScalaTaglie.isEmpty())
        return false;
    ::AfxMessageBox(QStringLiteral("Selezionare prima un articolo."), MB_ICONEXCLAMATION);
    m_editCodiceArticolo->setFocus();
    return true;
}

bool CDlgVoceDocumentoModa::eventFilter(QObject* watched, QEvent* event) {
    // Without a scale no row of the garment list can be selected or changed.
    if ((watched == m_listCapi || watched == m_listCapi->viewport()) && m_strIdScalaTaglie.isEmpty()) {
        const QEvent::Type t = event->type();
        const bool mouse = watched == m_listCapi->viewport() &&
                           (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick);
        const bool tasto = watched == m_listCapi && t == QEvent::KeyPress;
        // Returning true consumes the event, so the list never sees the click or key. Other
        // events, such as painting, go on to the base filter.
        if (mouse || tasto) {
            RifiutaSenzaScala();
            return true;
        }
    }
    return CDlgVoceDocumentoMagazzino::eventFilter(watched, event);
}

// A return of 1 refuses the change of selection. This catches changes that do not start from a
// click or key stopped by eventFilter.
int CDlgVoceDocumentoModa::OnListItemChanging(CDorvoListCtrl*, const NMLISTVIEW&) {
    return RifiutaSenzaScala() ? 1 : 0;
}

void CDlgVoceDocumentoModa::OnDblclkVocedocmodaListataglie() {
    QListWidgetItem* item = m_listTaglie->currentItem();
    if (!item || !item->isSelected())
        return;
    // The new row has the size but no colour, no EAN and an RN of 0, so its cells stay editable.
    // IsRigaCapoOK asks for the missing colour on OK.
    SelezionaRiga(AggiungiRiga(item->text(), -1, QString(), 0));
}

// Decides whether a cell may be edited: 0 opens the editor and 1 refuses it. A catalogued garment
// keeps its size and colour, a valid EAN is not retyped, and the two order quantities open for
// orders alone. For the combo columns the editor widget arrives in lParam and is filled here.
int CDlgVoceDocumentoModa::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int row = info.item.iItem;
    const bool catalogato = GetRN(row) >= 1;
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    switch (info.item.iSubItem) {
    case eColTaglia:
        if (catalogato || m_taglie.isEmpty())
            return 1;
        if (combo) {
            combo->ResetContent();
            for (const QString& taglia : m_taglie)
                combo->AddString(taglia);
        }
        return 0;
    case eColColore:
        if (catalogato || m_colori.empty())
            return 1;
        if (combo) {
            combo->ResetContent();
            // Each entry carries its index plus one as data. The sort below reorders the entries
            // by description, so an entry's position no longer tells which colour it is, while the
            // data moves with it.
            for (size_t i = 0; i < m_colori.size(); ++i)
                combo->SetItemData(combo->AddString(m_colori[i].descrizione), DWORD(i + 1));
            combo->model()->sort(0);
        }
        return 0;
    case eColQta:
        return 0;
    case eColQtaEva:
    case eColQtaDaEva:
        return IsOrdine() ? 0 : 1;
    case eColEAN:
        if (eanValido(m_listCapi->GetItemText(row, eColEAN)))
            return 1;
        m_btnEAN->setEnabled(true);
        return 0;
    default:
        return 1;
    }
}

// A return of 1 keeps the typed text and 0 discards it. The handler runs while the cell still
// holds the old value, and the totals depend on that. A null text means the edit was cancelled.
int CDlgVoceDocumentoModa::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const QString text = *info.item.pszText;
    const bool catalogato = GetRN(row) >= 1;
    switch (info.item.iSubItem) {
    case eColTaglia:
        return catalogato ? 0 : 1;
    case eColColore: {
        if (catalogato)
            return 0;
        // The index comes from the combo entry's data, less one. If that is out of range, the
        // first colour with the typed description is taken; text that matches no colour leaves the
        // row unchanged.
        int indice = int(info.item.lParam) - 1;
        if (indice < 0 || indice >= int(m_colori.size())) {
            indice = -1;
            for (size_t i = 0; i < m_colori.size() && indice < 0; ++i)
                if (m_colori[i].descrizione == text)
                    indice = int(i);
        }
        if (indice >= 0)
            ImpostaColore(row, indice);
        // Returns 0 even on success, because ImpostaColore has already written both the index and
        // the description.
        return 0;
    }
    case eColQta: {
        const Decimal nuova = quantitaCella(text);
        // Only the difference is added: with a total of 10, changing a cell from 3 to 5 gives 10 +
        // (5 - 3) = 12. No other row has to be read again.
        m_quantita = m_quantita + (nuova - Quantita(row, eColQta));
        Mostra(m_editQuantita, m_quantita);
        OnChangeVocedocQuantita();
        const bool insert = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
        // While an order line is being entered, the row's outstanding quantity follows from the
        // other two: 10 ordered with 4 fulfilled leaves 6. In a modification the cell is left as
        // it stands.
        if (IsOrdine() && insert)
            m_listCapi->SetItemText(row, eColQtaDaEva, testoQuantita(nuova - Quantita(row, eColQtaEva)));
        return 1;
    }
    case eColQtaEva:
        if (!IsOrdine())
            return 0;
        m_quantitaEvasa = m_quantitaEvasa + (quantitaCella(text) - Quantita(row, eColQtaEva));
        Mostra(m_editQuantitaEvasa, m_quantitaEvasa);
        return 1;
    case eColQtaDaEva:
        if (!IsOrdine())
            return 0;
        m_quantitaDaEvadere = m_quantitaDaEvadere + (quantitaCella(text) - Quantita(row, eColQtaDaEva));
        Mostra(m_editQuantitaDaEvadere, m_quantitaDaEvadere);
        return 1;
    case eColEAN: {
        const QString codice = text.trimmed();
        if (codice.isEmpty())
            return 1;
        // A valid code also switches off the EAN button, as there is nothing left to generate. An
        // empty code is accepted here without a question; the check on OK offers to generate one.
        if (eanValido(codice)) {
            m_btnEAN->setEnabled(false);
            return 1;
        }
        return ::AfxMessageBox(QString::fromUtf8("ATTENZIONE!\n\nÈ stato inserito un codice EAN di dimensione non "
                                                 "riconosciute.\nQuesto non può essere un EAN 13 o EAN 8 valido.\n"
                                                 "Il codice inserito non permetterà di stampare correttamente\n"
                                                 "l'etichette per questo capo.\n\nSi vuole continuare?"),
                               MB_YESNO | MB_ICONEXCLAMATION) == IDYES
                   ? 1
                   : 0;
    }
    default:
        return 0;
    }
}

// Works on the selected row and just when its EAN cell is the chosen one. A valid EAN-13 is kept;
// any other text needs a confirmation, with No as the default button, and an empty cell is filled
// at once.
void CDlgVoceDocumentoModa::OnVocedocmodaEan() {
    const int row = m_listCapi->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || m_listCapi->GetSelectedSubItem() != eColEAN)
        return;
    const QString attuale = m_listCapi->GetItemText(row, eColEAN);
    if (!CEANCode::IsValidEAN13(attuale)) {
        if (!attuale.isEmpty() && ::AfxMessageBox(QString::fromUtf8("Soprascrivere il codice già presente?"),
                                                  MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return;
        m_listCapi->SetItemText(row, eColEAN, GeneraEAN13());
    }
    m_btnEAN->setEnabled(false);
}

// A database error is shown and gives an empty code, so callers get a string in either case and
// need no handler of their own.
QString CDlgVoceDocumentoModa::GeneraEAN13() {
    try {
        return ArticleCodes::NextInStoreEAN(GetDatabase());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return QString();
    }
}

void CDlgVoceDocumentoModa::OnVocedocmodaGestioneTaglie() {
    if (m_strIdScalaTaglie.isEmpty()) {
        ::AfxMessageBox(QStringLiteral("Inserire prima la scala taglie"), MB_ICONINFORMATION);
        m_editIdScalaTaglie->setFocus();
        return;
    }
    CDlgScalaTaglie dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(m_strIdScalaTaglie);
    dlg.AllowNotStored();
    dlg.DoModal();
    // The sizes are read again however the dialog was closed, since it may have saved changes
    // before that. The garment rows are not touched.
    m_listTaglie->clear();
    LoadTaglie();
    RiempiListaTaglie();
}

void CDlgVoceDocumentoModa::OnVocedocmodaGestioneColori() {
    CDlgListaColori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationList);
    dlg.DoModal();
    // Colours added or renamed in the dialog become available here, and LoadColori also rewrites
    // the descriptions in the rows.
    LoadColori();
}

void CDlgVoceDocumentoModa::OnVocedocmodaImpostaColore() {
    if (m_listCapi->GetSelectedCount() == 0) {
        ::AfxMessageBox(QStringLiteral("Selezionare prima le righe della lista per le quali si vuole impostare il colore"),
                        MB_ICONINFORMATION);
        return;
    }
    // The selected rows are copied first, because SelezionaRiga and UnselectItem below change the
    // selection that GetNextItem walks through.
    QList<int> scelte;
    for (int row = m_listCapi->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCapi->GetNextItem(row, LVNI_SELECTED))
        scelte << row;
    // One catalogued garment in the selection stops the whole command before the dialog opens, so
    // no row is recoloured halfway. The offending row is left selected to show which it was.
    for (int row : scelte)
        if (!IsRigaDaIgnorare(row) && GetRN(row) >= 1) {
            SelezionaRiga(row);
            ::AfxMessageBox(
                QString::fromUtf8(
                    "L'elemento selezionato rappresenta un capo già catalogato.\n\nPer i capi già catalogati non è "
                    "possibile modificare il colore.\nSe si desidera aggiungere un nuovo capo con il colore "
                    "desiderato è necessario aggiungere\nun elemento alla lista, inserendo una nuova taglia ed "
                    "impostandone successivamente il colore.\nSe, invece, si vuole continuare con l'impostazione "
                    "del colore, sarà necessario rieffettuare la\nselezione degli elementi della lista e "
                    "successivamente cliccare sul pulsante \"Imposta colore\",\nescludendo dalla selezione "
                    "l'elemento interessato dall'errore."),
                MB_ICONINFORMATION);
            return;
        }
    CDlgListaColori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    const bool scelto = dlg.DoModal() == IDOK;
    // Runs before the result is examined: the dialog may have changed colours even when cancelled,
    // and a colour created there must be in m_colori for FindIdColore to find it.
    LoadColori();
    if (!scelto)
        return;
    const int indice = FindIdColore(dlg.GetId());
    for (int row : scelte) {
        if (IsRigaDaIgnorare(row))
            m_listCapi->UnselectItem(row, false);
        else if (indice >= 0)
            ImpostaColore(row, indice);
    }
}

// --- OK ------------------------------------------------------------------------------------

bool CDlgVoceDocumentoModa::IsRigaDaIgnorare(int row) const {
    // Such a row is left out of the checks and of the saved garments. Its quantities are not
    // looked at, so a row with a quantity but no size, colour or EAN counts as blank.
    if (m_listCapi->IsItemNull(row) || m_listCapi->IsItemStrikeOut(row))
        return true;
    const QString taglia = m_listCapi->GetItemText(row, eColTaglia);
    return (taglia.isEmpty() || taglia == QLatin1String(" ")) && m_listCapi->GetItemText(row, eColColore).isEmpty() &&
           m_listCapi->GetItemText(row, eColEAN).isEmpty();
}

// Returns the first row with the same size and colour, or the row itself when none comes before
// it, so a result different from the argument means a duplicate. Without the map it compares with
// each earlier row; GeneraArrayCapi supplies the map to avoid that scan for every row.
int CDlgVoceDocumentoModa::FindCapo(int row) const {
    const QString taglia = m_listCapi->GetItemText(row, eColTaglia);
    const QString colore = IdColore(row);
    if (m_pPrimoCapo) {
        const int primo = m_pPrimoCapo->value(chiaveCapo(taglia, colore), row);
        return primo < row ? primo : row;
    }
    for (int r = 0; r < row; ++r)
        if (m_listCapi->GetItemText(r, eColTaglia) == taglia && IdColore(r) == colore)
            return r;
    return row;
}

// Checks in order for a size, a colour, a duplicate and a printable EAN. The first three refuse
// the row and leave it selected. For the EAN the user chooses: Yes generates one, No keeps the
// code as it is, and Cancel stops the confirmation.
bool CDlgVoceDocumentoModa::IsRigaCapoOK(int row) {
    if (IsRigaDaIgnorare(row))
        return true;
    auto rifiuta = [this, row](const char* testo) {
        SelezionaRiga(row);
        ::AfxMessageBox(QString::fromUtf8(testo), MB_ICONEXCLAMATION);
        return false;
    };
    if (m_listCapi->GetItemText(row, eColTaglia).trimmed().isEmpty())
        return rifiuta("ATTENZIONE!\n\nIl capo selezionato non ha una taglia assegnata.");
    if (IdColore(row).isEmpty())
        return rifiuta("ATTENZIONE!\n\nIl capo selezionato non ha un colore assegnato.");
    if (FindCapo(row) != row)
        return rifiuta("ATTENZIONE!\n\nIl capo selezionato è già stato inserito.\n\nModificare o la taglia o il "
                       "colore,\noppure eliminare il capo.");
    if (!eanValido(m_listCapi->GetItemText(row, eColEAN))) {
        SelezionaRiga(row);
        const int risposta = ::AfxMessageBox(
            QString::fromUtf8("Il capo selezionato non ha un tipo di codice EAN supportato nelle stampe:\npertanto "
                              "non sarà possibile stampare correttamente l'etichette.\n\nGenerare un codice EAN?"),
            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (risposta == IDCANCEL)
            return false;
        if (risposta == IDYES)
            m_listCapi->SetItemText(row, eColEAN, GeneraEAN13());
    }
    return true;
}

bool CDlgVoceDocumentoModa::GeneraArrayCapi() {
    m_capi.clear();
    if (TipoRiga() != 'A') {
        // A line that is not an article has no garments, so it becomes a single entry with the
        // quantity of the editor and empty garment fields. GetRighe can then treat both kinds
        // alike.
        SCapo capo;
        capo.quantita = m_quantita;
        m_capi.push_back(capo);
        return true;
    }
    const int n = m_listCapi->GetItemCount();
    // The first row of each size and colour, for the duplicate check of every row.
    QHash<QString, int> primo;
    primo.reserve(n);
    // Going backwards makes the lowest row win, as insert replaces the earlier value. If rows 0
    // and 2 hold the same garment, 2 is stored and then replaced by 0: FindCapo(0) gives 0 and
    // passes, FindCapo(2) gives 0 and is refused.
    for (int row = n - 1; row >= 0; --row)
        primo.insert(chiaveCapo(m_listCapi->GetItemText(row, eColTaglia), IdColore(row)), row);
    // Points to a local map, so it must be null again on both ways out. The checks can fill in an
    // EAN but do not change sizes or colours, so the keys hold for the whole loop.
    m_pPrimoCapo = &primo;
    for (int row = 0; row < n; ++row)
        if (!IsRigaCapoOK(row)) {
            m_pPrimoCapo = nullptr;
            return false;
        }
    m_pPrimoCapo = nullptr;
    // Collecting waits until all rows have passed, so m_capi stays empty on a refusal and the EANs
    // generated during the checks are picked up.
    for (int row = 0; row < n; ++row) {
        if (IsRigaDaIgnorare(row))
            continue;
        const Decimal quantita = Quantita(row, eColQta);
        // The list shows the whole catalogue of the article, so rows without a positive quantity
        // are normal and are not saved. They have still gone through the checks above.
        if (!(quantita > Decimal(0)))
            continue;
        SCapo capo;
        capo.taglia = m_listCapi->GetItemText(row, eColTaglia);
        capo.colore = IdColore(row);
        capo.ean = m_listCapi->GetItemText(row, eColEAN);
        capo.rn = GetRN(row);
        capo.quantita = quantita;
        capo.quantitaEvasa = Quantita(row, eColQtaEva);
        capo.quantitaDaEvadere = Quantita(row, eColQtaDaEva);
        m_capi.push_back(std::move(capo));
    }
    return true;
}

// Common to insertion and modification. The garments are gathered before the base checks the other
// fields, and a failure there empties m_capi, so GetRighe adds nothing after a refused OK. The
// sale price check runs once both have passed.
bool CDlgVoceDocumentoModa::Conferma(bool modifica) {
    if (modifica)
        m_capi.clear();
    if (!GeneraArrayCapi())
        return false;
    if (!ControllaCampiInseriti()) {
        m_capi.clear();
        return false;
    }
    VerificaModificaPrezzoVendita();
    return true;
}

bool CDlgVoceDocumentoModa::OnEventNew() {
    return Conferma(false);
}

bool CDlgVoceDocumentoModa::OnEventUpdate() {
    return Conferma(true);
}

// --- The caller's side ---------------------------------------------------------------------

bool CDlgVoceDocumentoModa::SetRighe(const CDomainDettaglioDocumento* righe) {
    // Keeps the caller's lines in m_capi until OnEventLoad puts them on the rows, so it must be
    // called before the load. The same array is rebuilt from the list on OK. Lines refused by the
    // base leave it as it was.
    if (!CDlgVoceDocumentoMagazzino::SetRighe(righe))
        return false;
    m_capi.clear();
    for (int i = 0; i < righe->GetSize(); ++i) {
        const CDomainVoceDocumento* voce = righe->GetAt(i);
        if (!voce)
            continue;
        SCapo capo;
        // A line of another kind still hands over its EAN and quantities; its size and colour stay
        // empty.
        if (const auto* moda = dynamic_cast<const CDomainVoceDocumentoModa*>(voce)) {
            capo.taglia = moda->Get_ID_TAGLIA();
            capo.colore = moda->Get_ID_COLORE();
            capo.rn = moda->Get_RN();
        }
        capo.ean = voce->Get_CODICE_EAN();
        capo.quantita = voce->Get_QUANTITA();
        capo.quantitaEvasa = voce->Get_QUANTITA_EVASA();
        capo.quantitaDaEvadere = voce->Get_QUANTITA_DA_EVADERE();
        m_capi.push_back(std::move(capo));
    }
    return true;
}

void CDlgVoceDocumentoModa::CaricaQtaDaModificare() {
    if (TipoRiga() != 'A')
        return;
    Decimal quantita(0), evasa(0), daEvadere(0);
    // Each handed line has a row of its own: one without an EAN is found by size and colour,
    // so that two such garments do not end on one row and lose a quantity.
    QList<int> usate;
    for (const SCapo& capo : m_capi) {
        int row = -1;
        for (int r = 0; r < m_listCapi->GetItemCount() && row < 0; ++r) {
            if (usate.contains(r))
                continue;
            // With an EAN, the code alone decides and the size and colour are not compared.
            // Without one, the row must lack an EAN as well, so a line is not placed on a garment
            // that has since received a code.
            const bool stesso = capo.ean.isEmpty()
                                    ? m_listCapi->GetItemText(r, eColEAN).isEmpty() &&
                                          m_listCapi->GetItemText(r, eColTaglia) == capo.taglia &&
                                          IdColore(r) == capo.colore
                                    : m_listCapi->GetItemText(r, eColEAN) == capo.ean;
            if (stesso)
                row = r;
        }
        // A garment no longer in the article's list gets a row of its own, so its quantity is
        // still shown and saved.
        if (row < 0)
            row = AggiungiRiga(capo.taglia, FindIdColore(capo.colore), capo.ean, capo.rn);
        usate << row;
        m_listCapi->SetItemText(row, eColQta, testoQuantita(capo.quantita));
        m_listCapi->SetItemText(row, eColQtaEva, testoQuantita(capo.quantitaEvasa));
        m_listCapi->SetItemText(row, eColQtaDaEva, testoQuantita(capo.quantitaDaEvadere));
        quantita = quantita + capo.quantita;
        evasa = evasa + capo.quantitaEvasa;
        daEvadere = daEvadere + capo.quantitaDaEvadere;
    }
    // The totals are replaced, not increased, by the sums of the handed lines: two garments of 3
    // and 2 give 5. The other rows hold zero, so totals and columns agree again and later edits
    // can work by differences.
    m_quantita = quantita;
    m_quantitaEvasa = evasa;
    m_quantitaDaEvadere = daEvadere;
    Mostra(m_editQuantita, m_quantita);
    Mostra(m_editQuantitaEvasa, m_quantitaEvasa);
    Mostra(m_editQuantitaDaEvadere, m_quantitaDaEvadere);
}

// Adds the garments gathered by the last confirmed OK to the lines already in righe. With none
// gathered it adds nothing. Prices and the other shared values come from the editor and are the
// same on each line; the quantities, size, colour, EAN and RN differ.
void CDlgVoceDocumentoModa::GetRighe(CDomainDettaglioDocumento& righe) {
    if (m_capi.empty())
        return;
    // The editor's values once; each garment line adds its own fields.
    CDomainVoceDocumentoModa comune(GetDatabase());
    FromDialogToDomain(comune);
    // Set on the shared line before the copies are made, so each garment line starts with this ID
    // and not with one taken from the editor.
    comune.Set_ID(-1);
    for (const SCapo& capo : m_capi) {
        CDomainVoceDocumentoModa voce = comune;
        voce.Set_ID_TAGLIA(capo.taglia);
        voce.Set_RN(capo.rn);
        // The scale is written for article lines alone. For another type the member could still
        // hold the scale of an article chosen earlier, so an empty one is stored.
        voce.Set_ID_SCALA_TAGLIA(TipoRiga() == 'A' ? m_strIdScalaTaglie : QString());
        voce.Set_ID_COLORE(capo.colore);
        voce.Set_CODICE_EAN(capo.ean);
        // Rounded here to the editor's quantity precision; the cells and m_capi keep the numbers
        // as typed.
        voce.Set_QUANTITA(Rounded(capo.quantita, m_nPrecisioneQuantita));
        voce.Set_QUANTITA_DA_EVADERE(Rounded(capo.quantitaDaEvadere, m_nPrecisioneQuantita));
        voce.Set_QUANTITA_EVASA(Rounded(capo.quantitaEvasa, m_nPrecisioneQuantita));
        righe.Add(&voce, false);
    }
}

// --- Controls per line type ------------------------------------------------------------------

void CDlgVoceDocumentoModa::AbilitaControlliTipoRiga(char tipo) {
    // The base goes first because it sets the quantity fields for the line type, and the article
    // case below closes them again.
    CDlgVoceDocumentoMagazzino::AbilitaControlliTipoRiga(tipo);
    const bool m = Modificabile();
    if (tipo == 'A') {
        m_listCapi->SetEditable(m);
        // For an article these fields are the sums of the garment columns. Typing in them would
        // break the match with the cells, so they are closed and show the current totals; other
        // line types leave them as the base set them.
        for (CDecimalNumEdit* e : {m_editQuantita, m_editQuantitaEvasa, m_editQuantitaDaEvadere})
            Apri(e, false);
        Mostra(m_editQuantita, m_quantita);
        Mostra(m_editQuantitaEvasa, m_quantitaEvasa);
        Mostra(m_editQuantitaDaEvadere, m_quantitaDaEvadere);
        m_btnGestioneTaglie->setEnabled(m);
        m_btnGestioneColori->setEnabled(m);
    } else {
        m_listCapi->SetEditable(false);
        m_btnGestioneTaglie->setEnabled(false);
        m_btnGestioneColori->setEnabled(false);
    }
    // Needs both an article line and an editable document, as setting a colour changes the garment
    // rows.
    m_btnImpostaColore->setEnabled(tipo == 'A' && m);
}
