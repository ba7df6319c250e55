/*
 * Lets the user edit an article's size scale and its garments in a grid, and stores the garments
 * in CAPO. OnEventPreLoad builds the columns and reads the colours before OnEventLoad fills the
 * rows, because each row refers to its colour by position in m_colori. While cells are edited, the
 * list callbacks fill the combos and clear an EAN whose size or colour has changed. OnEventNew and
 * OnEventUpdate run IsCapoOK on the rows before writing. The article code set through
 * SetCodiceArticolo must be in place before loading or storing, as the queries take it from there.
 */
#include "warehouse/articles/CChildTaglieColori.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "dblib/CEANCode.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/ArticleCodes.h"
#include "warehouse/fashion/CDlgListaScaleTaglie.h"
#include "warehouse/fashion/CDlgScalaTaglie.h"
#include "warehouse/tables/CDlgListaColori.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildTaglieColori, CDorvoChildDialog)

namespace taglie_colori {

// Accepts a code if one of the three formats recognises it; the grid's edit check and IsCapoOK
// share this test.
bool IsEANValido(const QString& code) {
    return CEANCode::IsValidEAN13(code) || CEANCode::IsValidUPCA(code) || CEANCode::IsValidEAN8(code);
}

// Turns an empty text into a null QVariant of string type, so that the bound column becomes SQL
// NULL and not an empty string.
QVariant Testo(const QString& value) {
    return value.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value);
}

} // namespace taglie_colori

CChildTaglieColori::CChildTaglieColori(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Scala taglie"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Codice"), group));
    m_editScala = new QLineEdit(group);
    // The same limit of 10 characters is applied by SetScalaTaglie, which also receives codes that
    // were not typed here.
    m_editScala->setMaxLength(10);
    CDialogItem::SetID(m_editScala, 8720);
    row->addWidget(m_editScala);
    row->addWidget(new QLabel(QStringLiteral("Descrizione"), group));
    m_editDescrizioneScala = new QLineEdit(group);
    m_editDescrizioneScala->setReadOnly(true);
    CDialogItem::SetID(m_editDescrizioneScala, 8688);
    row->addWidget(m_editDescrizioneScala, 1);
    m_btnScegli = PartnerFormUi::NewSmallButton(QStringLiteral("..."), group);
    m_btnTogli = PartnerFormUi::NewSmallButton(QStringLiteral("X"), group);
    CDialogItem::SetID(m_btnScegli, 8722);
    CDialogItem::SetID(m_btnTogli, 9860);
    row->addWidget(m_btnScegli);
    row->addWidget(m_btnTogli);
    layout->addWidget(group);

    auto* comandi = new QHBoxLayout;
    m_btnEAN = new QPushButton(QStringLiteral("EAN"), this);
    // Stays disabled until an EAN cell is opened for editing in OnListBeginLabelEdit.
    m_btnEAN->setEnabled(false);
    auto* taglie = new QPushButton(QStringLiteral("Gestione taglie"), this);
    auto* colori = new QPushButton(QStringLiteral("Gestione colori"), this);
    CDialogItem::SetID(m_btnEAN, 8717);
    CDialogItem::SetID(taglie, 8719);
    CDialogItem::SetID(colori, 8718);
    for (QPushButton* b : {m_btnEAN, taglie, colori}) {
        // Without this, Enter pressed elsewhere in a dialog could trigger one of these buttons.
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    layout->addLayout(comandi);

    m_List = new CDorvoListEditableCtrl(false, true, true, true, false, true, true, this);
    CDialogItem::SetID(m_List, 8721);
    // Routes the list's notifications to the OnList... methods of this class.
    m_List->SetOwner(this);
    m_List->setMinimumHeight(140);
    layout->addWidget(m_List, 1);

    // textEdited is emitted for the user's typing only, so the setText calls made by
    // SetScalaTaglie, OnEventLoad and the scale buttons do not come back here.
    connect(m_editScala, &QLineEdit::textEdited, this, [this](const QString& text) { SetScalaTaglie(text); });
    connect(m_btnScegli, &QPushButton::clicked, this, [this] { OnChtagcolSelezScalataglie(); });
    connect(m_btnTogli, &QPushButton::clicked, this, [this] { OnChtagcolDeselezScalataglie(); });
    connect(m_btnEAN, &QPushButton::clicked, this, [this] { OnChtagcolEan(); });
    connect(taglie, &QPushButton::clicked, this, [this] { OnChtagcolGestioneTaglie(); });
    connect(colori, &QPushButton::clicked, this, [this] { OnChtagcolGestioneColori(); });
}

CChildTaglieColori::~CChildTaglieColori() = default;

void CChildTaglieColori::SetListColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColTaglia, QStringLiteral("Taglia"), 80, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColColore, QStringLiteral("Colore"), 170, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColEAN, QStringLiteral("Codice EAN"), 150, LVCFMT_LEFT,
                                          T::eText, T::eEditText);
}

// Locks or frees the choice of the scale. The description edit is read-only in both states, so
// only its focus policy changes.
void CChildTaglieColori::BloccaScala(bool bloccata) {
    m_editScala->setReadOnly(bloccata);
    m_editScala->setFocusPolicy(bloccata ? Qt::NoFocus : Qt::StrongFocus);
    m_editDescrizioneScala->setFocusPolicy(bloccata ? Qt::NoFocus : Qt::StrongFocus);
    m_btnScegli->setEnabled(!bloccata);
    m_btnTogli->setEnabled(!bloccata);
}

bool CChildTaglieColori::OnEventPreLoad() {
    SetListColumns();
    // In view mode the grid and the scale are both locked; OnEventLoad changes the scale's lock in
    // modify mode only, so this one stays.
    if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetEditable(false);
        BloccaScala(true);
    }
    LoadColori();
    return true;
}

// Rereads the colour table and points the grid's rows to the new positions. The return value tells
// whether there is at least one colour.
bool CChildTaglieColori::LoadColori() {
    // The rows keep their colours by ID across the reload.
    QStringList idRighe;
    // The IDs must be collected before m_colori is cleared, since IdColore resolves a row's stored
    // position through that list.
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        idRighe << IdColore(row);
    m_colori.clear();
    try {
        for (const QVariantList& r :
             CSqlStatement::Rows(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM COLORE ORDER BY ID")))
            m_colori.append({r.value(0).toString(), r.value(1).toString()});
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // FindIdColore searches by halves with this same case-sensitive comparison. The database may
    // order by another collation, so its ORDER BY alone does not guarantee the order the search
    // needs.
    std::sort(m_colori.begin(), m_colori.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    // Positions shift when colours are added or removed: if ROSSO was at 1 and a new NERO takes
    // that place, the row must now hold 2. A colour no longer in the table gives -1, which empties
    // the cell.
    for (int row = 0; row < idRighe.size(); ++row)
        if (!idRighe[row].isEmpty())
            ImpostaColore(row, FindIdColore(idRighe[row]));
    return !m_colori.isEmpty();
}

// Binary search by ID over the sorted m_colori; returns the position, or -1 if the ID is absent or
// the list is empty. With BLU, NERO, ROSSO, looking for ROSSO tries 1, then 2 and returns 2;
// looking for GIALLO tries 1, then 0, and ends with lo = 1 above hi = 0, so -1.
int CChildTaglieColori::FindIdColore(const QString& id) const {
    int lo = 0, hi = int(m_colori.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int cmp = QString::compare(m_colori[mid].first, id, Qt::CaseSensitive);
        if (cmp == 0)
            return mid;
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Stores position + 1 in the cell's data, so that 0 means no colour: position 0 is kept as 1, and
// -1 becomes 0 with an empty text. IdColore undoes the shift, and the combo's items in
// OnListBeginLabelEdit use the same one.
void CChildTaglieColori::ImpostaColore(int row, int indice) {
    m_List->SetItemData(row, eColColore, DWORD(indice + 1));
    m_List->SetItemText(row, eColColore, indice >= 0 ? m_colori[indice].second : QString());
}

QString CChildTaglieColori::IdColore(int row) const {
    // Data 0 gives -1 here, and the range check also covers a position beyond the end of the
    // current list; both yield an empty ID.
    const int indice = int(m_List->GetItemData(row, eColColore)) - 1;
    return indice >= 0 && indice < m_colori.size() ? m_colori[indice].first : QString();
}

// Looks up the description of the current scale. It is cleared first, so an empty code or a failed
// query does not leave the previous scale's description behind.
void CChildTaglieColori::GetScalaTaglie() {
    m_strDescrizioneScala.clear();
    if (m_strScalaTaglie.isEmpty())
        return;
    try {
        m_strDescrizioneScala = CSqlStatement::Scalar(GetDatabase(),
                                                      QStringLiteral("SELECT DESCRIZIONE FROM SCALA_TAGLIA WHERE ID = ?"),
                                                      {m_strScalaTaglie})
                                    .toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildTaglieColori::SetScalaTaglie(const QString& code) {
    m_strScalaTaglie = code.left(10);
    GetScalaTaglie();
    // Rewriting an identical text would move the cursor to the end while the user is typing in the
    // middle of the code.
    if (m_editScala->text() != m_strScalaTaglie)
        m_editScala->setText(m_strScalaTaglie);
    m_editDescrizioneScala->setText(m_strDescrizioneScala);
}

// Reads the stored scale and then the garments of that scale. A new article has nothing stored, so
// insert mode leaves the page as it is; a database error is shown and returns false.
bool CChildTaglieColori::OnEventLoad() {
    if (GetOperation() == eOperationInsert)
        return true;
    m_List->DeleteAllItems();
    try {
        m_strScalaTaglie = CSqlStatement::Scalar(
                               GetDatabase(), QStringLiteral("SELECT ID_SCALA_TAGLIA FROM ARTICOLO_MODA WHERE ID_ARTICOLO = ?"),
                               {m_strCodiceArticolo})
                               .toString();
        GetScalaTaglie();
        m_editScala->setText(m_strScalaTaglie);
        m_editDescrizioneScala->setText(m_strDescrizioneScala);
        // Once stored the scale is fixed; an article without one may still choose it.
        if (GetOperation() == eOperationModify)
            BloccaScala(!m_strScalaTaglie.isEmpty());
        // Garments are sizes of a scale, so without one there are none to read, and this counts as
        // a successful load.
        if (m_strScalaTaglie.isEmpty())
            return true;
        for (const QVariantList& q : CSqlStatement::Rows(
                 GetDatabase(),
                 QStringLiteral("SELECT ID_TAGLIA, ID_COLORE, CODICE_EAN, RN FROM CAPO WHERE ID_ARTICOLO = ? "
                                "AND ID_SCALA_TAGLIA = ? ORDER BY ID_TAGLIA, ID_COLORE, CODICE_EAN"),
                 {m_strCodiceArticolo, m_strScalaTaglie})) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), q.value(0).toString());
            // The size cell's data carries the record's RN. OnEventUpdate reads it back to tell
            // stored rows (above 0) from new ones and to address them in UPDATE and DELETE.
            m_List->SetItemData(row, eColTaglia, DWORD(q.value(3).toLongLong()));
            // Relies on m_colori being loaded already; a colour ID not found there leaves the cell
            // empty.
            ImpostaColore(row, FindIdColore(q.value(1).toString()));
            m_List->SetItemText(row, eColEAN, q.value(2).toString());
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    m_List->SetSortedColumn(eColTaglia, 1);
    return true;
}

// Reads the sizes of the current scale into m_taglie. Returns false without a scale, after a
// failure or when the scale has no sizes, and OnListBeginLabelEdit then refuses to open the size
// cell.
bool CChildTaglieColori::LoadTaglie() {
    m_taglie.clear();
    if (m_strScalaTaglie.isEmpty())
        return false;
    try {
        for (const QVariantList& r : CSqlStatement::Rows(
                 GetDatabase(), QStringLiteral("SELECT ID FROM TAGLIA WHERE ID_SCALA_TAGLIA = ? ORDER BY ID"),
                 {m_strScalaTaglie}))
            m_taglie << r.value(0).toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return !m_taglie.isEmpty();
}

// The dialog supplies both code and description, so no lookup is needed. Cancelling leaves the
// present scale untouched.
void CChildTaglieColori::OnChtagcolSelezScalataglie() {
    CDlgListaScaleTaglie dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() != IDOK)
        return;
    m_strScalaTaglie = dlg.GetId();
    m_strDescrizioneScala = dlg.GetDescrizione();
    m_editScala->setText(m_strScalaTaglie);
    m_editDescrizioneScala->setText(m_strDescrizioneScala);
}

// Empties the scale but not the grid. If rows with a size or a colour remain, CheckFields then
// asks for a scale again.
void CChildTaglieColori::OnChtagcolDeselezScalataglie() {
    m_strScalaTaglie.clear();
    m_strDescrizioneScala.clear();
    m_editScala->clear();
    m_editDescrizioneScala->clear();
}

// Returning 1 rejects the change, as in the Windows LVN_ITEMCHANGING notification, so rows cannot
// be worked on before a scale is given; the focus goes to the scale's edit.
int CChildTaglieColori::OnListItemChanging(CDorvoListCtrl*, const NMLISTVIEW&) {
    if (!m_strScalaTaglie.isEmpty())
        return 0;
    AfxMessageBox(QStringLiteral("Inserire prima la scala taglie"), MB_ICONEXCLAMATION);
    m_editScala->setFocus();
    return 1;
}

// Prepares a cell for editing: 0 lets the edit start, 1 prevents it. For the two combo columns the
// choices are refilled each time, so they follow the current scale and colour list.
int CChildTaglieColori::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    switch (info.item.iSubItem) {
    case eColTaglia: {
        // m_strScalaCaricata remembers which scale m_taglie belongs to, so the query is repeated
        // only when the scale has changed or the list is empty. An earlier failed load leaves it
        // empty and is therefore tried again.
        if (m_strScalaCaricata != m_strScalaTaglie || m_taglie.isEmpty()) {
            m_strScalaCaricata = m_strScalaTaglie;
            if (!LoadTaglie())
                return 1;
        }
        if (m_taglie.isEmpty())
            return 1;
        if (combo) {
            combo->ResetContent();
            for (const QString& taglia : m_taglie)
                combo->AddString(taglia);
        }
        return 0;
    }
    case eColColore:
        if (m_colori.isEmpty())
            return 1;
        if (combo) {
            combo->ResetContent();
            // Each item carries its position in m_colori plus 1. The data travels with the item,
            // so sorting the combo by description afterwards does not break the link.
            for (int i = 0; i < m_colori.size(); ++i)
                combo->SetItemData(combo->AddString(m_colori[i].second), DWORD(i + 1));
            combo->model()->sort(0);
        }
        return 0;
    case eColEAN:
        m_btnEAN->setEnabled(true);
        return 0;
    default:
        return 1;
    }
}

// Takes over an edited cell. A result of 1 leaves the new text to the list, while the colour
// column sets text and data itself through ImpostaColore and returns 0. A missing text means the
// edit was cancelled.
int CChildTaglieColori::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 1;
    const int row = info.item.iItem;
    const QString text = *info.item.pszText;
    switch (info.item.iSubItem) {
    case eColTaglia:
        // An EAN identifies one size and colour, so replacing size 42 with 44 clears the code.
        // Filling in a size that was empty keeps it.
        if (!m_List->GetItemText(row, eColTaglia).isEmpty() && text != m_List->GetItemText(row, eColTaglia))
            m_List->SetItemText(row, eColEAN, QString());
        return 1;
    case eColColore: {
        int indice = int(info.item.lParam) - 1;
        if (indice < 0 || indice >= m_colori.size()) {
            // A text typed or chosen without its data: the colour of that description.
            indice = -1;
            for (int i = 0; i < m_colori.size() && indice < 0; ++i)
                if (m_colori[i].second == text)
                    indice = i;
        }
        // Compares by ID, so choosing the same colour again keeps the EAN, while any other colour
        // clears it, including the first one given to a row. A text that matches no description
        // leaves the row's colour as it was.
        if (indice >= 0 && m_colori[indice].first != IdColore(row)) {
            ImpostaColore(row, indice);
            m_List->SetItemText(row, eColEAN, QString());
        }
        return 0;
    }
    case eColEAN: {
        const QString code = text.trimmed();
        // An empty code is accepted without a question here; IsCapoOK raises it again when the
        // garments are stored.
        if (code.isEmpty() || taglie_colori::IsEANValido(code)) {
            m_btnEAN->setEnabled(false);
            return 1;
        }
        return AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN di dimensione non "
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

void CChildTaglieColori::OnChtagcolEan() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    // Acts only if the EAN cell of the selected row is the current one; otherwise a code could be
    // written into a row the user is not looking at.
    if (row < 0 || m_List->GetSelectedSubItem() != eColEAN)
        return;
    const QString current = m_List->GetItemText(row, eColEAN);
    // A valid EAN-13 is not replaced. Any other text, a valid EAN-8 included, is overwritten only
    // after a confirmation whose default answer is No.
    if (CEANCode::IsValidEAN13(current)) {
        m_btnEAN->setEnabled(false);
        return;
    }
    if (!current.isEmpty() && AfxMessageBox(QStringLiteral("Soprascrivere il codice già presente?"),
                                            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    const QString code = GeneraEAN13();
    // An empty result means that generation failed and the error has been shown, so the cell keeps
    // its content.
    if (!code.isEmpty())
        m_List->SetItemText(row, eColEAN, code);
    m_btnEAN->setEnabled(false);
}

QString CChildTaglieColori::GeneraEAN13() {
    try {
        return ArticleCodes::NextInStoreEAN(GetDatabase());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return QString();
    }
}

void CChildTaglieColori::OnChtagcolGestioneTaglie() {
    if (m_strScalaTaglie.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire prima la scala taglie"), MB_ICONINFORMATION);
        m_editScala->setFocus();
        return;
    }
    CDlgScalaTaglie dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(m_strScalaTaglie);
    dlg.AllowNotStored();
    dlg.DoModal();
    // The dialog may have changed the sizes of this same scale, which the comparison in
    // OnListBeginLabelEdit would not notice, so the list is reread at once.
    m_strScalaCaricata = m_strScalaTaglie;
    LoadTaglie();
}

void CChildTaglieColori::OnChtagcolGestioneColori() {
    CDlgListaColori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationList);
    dlg.DoModal();
    // Colours may have been added, renamed or removed in the dialog; the reload also refreshes the
    // texts and positions in the rows.
    LoadColori();
}

bool CChildTaglieColori::IsRigaAttiva(int row) const {
    return !m_List->IsItemNull(row) && !m_List->IsItemStrikeOut(row);
}

void CChildTaglieColori::SelezionaRiga(int row) {
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

// Searches the rows above for the same size and colour. Returns -1 if the row lacks either, the
// earlier row if there is one, otherwise the row itself. With 42/ROSSO in rows 0 and 2, row 2
// gives 0 and row 0 gives 0, so only the later one counts as a duplicate. Struck-out rows are
// skipped, so their pair may be entered again.
int CChildTaglieColori::FindCapo(int row) const {
    const QString taglia = m_List->GetItemText(row, eColTaglia);
    const QString colore = IdColore(row);
    if (taglia.isEmpty() || colore.isEmpty())
        return -1;
    for (int r = 0; r < row; ++r)
        if (IsRigaAttiva(r) && m_List->GetItemText(r, eColTaglia) == taglia && IdColore(r) == colore)
            return r;
    return row;
}

// Checks one row before storing and may write a generated EAN into it. False stops the store: for
// a duplicate pair, for Cancel, or when generation fails. Answering No accepts the row with its
// code as it is. The row is selected before each message so the user sees which garment is meant.
bool CChildTaglieColori::IsCapoOK(int row) {
    if (!IsRigaAttiva(row))
        return true;
    const int found = FindCapo(row);
    if (found >= 0 && found != row) {
        SelezionaRiga(row);
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nIl capo selezionato è già stato inserito.\n\nModificare o la "
                           "taglia o il colore,\noppure eliminare il capo."),
            MB_ICONEXCLAMATION);
        return false;
    }
    // The EAN matters only for a complete garment; a row lacking its size or colour passes without
    // a question.
    if (!m_List->GetItemText(row, eColTaglia).isEmpty() && !IdColore(row).isEmpty() &&
        !taglie_colori::IsEANValido(m_List->GetItemText(row, eColEAN))) {
        SelezionaRiga(row);
        const int answer = AfxMessageBox(
            QStringLiteral(
                "Il capo selezionato non ha un tipo di codice EAN supportato nelle stampe:\npertanto non "
                "sarà possibile stampare correttamente l'etichette.\n\nGenerare un codice EAN?"),
            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDYES) {
            const QString code = GeneraEAN13();
            if (code.isEmpty())
                return false;
            m_List->SetItemText(row, eColEAN, code);
        }
    }
    return true;
}

// Decides whether a scale is required. Modules 19 and 21 need one even with an empty grid; for
// other modules it is needed once an active row has a size or a colour. The store methods do not
// call this check, so it has to be run before them.
bool CChildTaglieColori::CheckFields() {
    bool capi = false;
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (IsRigaAttiva(row) &&
            (!m_List->GetItemText(row, eColTaglia).isEmpty() || !IdColore(row).isEmpty()))
            capi = true;
    const bool moda = m_idModulo == 19 || m_idModulo == 21;
    if (m_strScalaTaglie.isEmpty() && (moda || capi)) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE\nPrima di salvare è necessario inserire la scala taglie associata "
                           "all'articolo."),
            MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CChildTaglieColori::OnEventNew() {
    // All rows are checked before the first insert, so a refused row stops the store with nothing
    // written by this page.
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (!IsCapoOK(row))
            return false;
    try {
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            if (!IsRigaAttiva(row))
                continue;
            const QString taglia = m_List->GetItemText(row, eColTaglia);
            const QString colore = IdColore(row);
            const QString ean = m_List->GetItemText(row, eColEAN);
            // A garment is inserted only with size, colour and EAN all present; other rows are
            // passed over without an error.
            if (taglia.isEmpty() || colore.isEmpty() || ean.isEmpty())
                continue;
            GetDatabase()->ExecuteSQL(
                QStringLiteral("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, "
                               "ID_COLORE, CODICE_EAN) VALUES (?, ?, ?, ?, ?)"),
                {m_strCodiceArticolo, taglia, m_strScalaTaglie, colore, ean});
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Brings CAPO in line with the grid in three steps: check all rows, delete the struck-out stored
// ones, then update or insert the active ones. RN decides between update and insert.
bool CChildTaglieColori::OnEventUpdate() {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (!IsCapoOK(row))
            return false;
    try {
        CDatabase* db = GetDatabase();
        // prepared once, run for each garment
        CSqlStatement aggiorna(
            db, QStringLiteral("UPDATE CAPO SET ID_ARTICOLO = ?, ID_TAGLIA = ?, ID_SCALA_TAGLIA = ?, "
                               "ID_COLORE = ?, CODICE_EAN = ? WHERE RN = ?"));
        CSqlStatement inserisci(db, QStringLiteral("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, "
                                                   "ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
                                                   "VALUES (?, ?, ?, ?, ?)"));
        // Struck-out stored garments go first, so that a new row may take their pair.
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            const qlonglong rn = qlonglong(m_List->GetItemData(row, eColTaglia));
            // A struck-out row with RN 0 was never stored, so there is nothing to delete for it.
            if (rn > 0 && m_List->IsItemStrikeOut(row))
                db->ExecuteSQL(QStringLiteral("DELETE FROM CAPO WHERE RN = ?"), {rn});
        }
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            if (!IsRigaAttiva(row))
                continue;
            const qlonglong rn = qlonglong(m_List->GetItemData(row, eColTaglia));
            const QString taglia = m_List->GetItemText(row, eColTaglia);
            const QString colore = IdColore(row);
            const QString ean = m_List->GetItemText(row, eColEAN);
            if (taglia.isEmpty() || colore.isEmpty())
                continue;
            if (rn > 0) {
                // A stored garment follows the grid, its EAN NULL when the row has none.
                aggiorna.Run(
                    {m_strCodiceArticolo, taglia, m_strScalaTaglie, colore, taglie_colori::Testo(ean), rn});
            } else if (!ean.isEmpty()) {
                // A new row needs an EAN to be inserted, as in OnEventNew, whereas a stored one
                // may lose its code.
                inserisci.Run({m_strCodiceArticolo, taglia, m_strScalaTaglie, colore, ean});
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
