/*
 * Searches lots by the filters at the top of the dialog and shows them in a list that also serves
 * as a picker. OnEventLoad turns the filters into a parameterised query and passes each record to
 * GestisciElementoLista, which writes one row. After the lot form closes, the second
 * GestisciElementoLista reads that single lot again and refreshes just its row. Later commands
 * take the lot's code from the selected row's cells, so the cell texts are input as well as
 * display.
 */
#include "warehouse/articles/CDlgListaLotti.h"

#include "controls/CExtComboBox.h"
#include "dblib/CDBField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/CLottoCompletoSet.h"
#include "warehouse/articles/CDlgLotto.h"
#include "warehouse/articles/CDlgStoriaLotto.h"
#include "warehouse/articles/ScegliArticoli.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/combos/ListRowsUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgListaLotti, CDorvoListDialog)

namespace lots_list {

// Returns the widget with its own type, so that a control can be created, numbered and stored in
// one expression.
template <class T> T* ConIdListaLotti(T* widget, int id) {
    CDialogItem::SetID(widget, id);
    return widget;
}

// The invariant locale keeps the text of a quantity the same whatever the user's regional settings
// are.
QString TestoQuantita(const Decimal& value) {
    return value.ToString(LOCALE_INVARIANT);
}

// What holds a lot: the document lines that name it; empty when nothing does.
QString LottoInUso(CDatabase* database, long anno, long numero, const QString& codice) {
    // Only the existence of a line matters, so the query stops at the first one. A lot is
    // identified by year and number together; the code serves just for the message.
    CSqlStatement q(database, QStringLiteral("SELECT FIRST 1 1 FROM VOCI_DOCUMENTO WHERE LOTTO_ANNO = ? AND LOTTO_NUMERO = ?"));
    q.Open({qlonglong(anno), qlonglong(numero)});
    if (q.Next())
        return QStringLiteral("ATTENZIONE!\n\nIl lotto %1 non può essere eliminato: è usato nelle righe dei "
                              "documenti.")
            .arg(codice);
    return QString();
}

} // namespace lots_list

using namespace lots_list;

CDlgListaLotti::CDlgListaLotti(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("lotto/lotti/un"));
    // Opening the dialog does not start a search, so the filters can be set before any lot is
    // read.
    SetLoadOnInitDialog(false);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    m_editAnno = ConIdListaLotti(new QLineEdit(this), IDC_LLOTTI_ANNO);
    m_editAnno->setMaxLength(4);
    m_editAnno->setAlignment(Qt::AlignRight);
    // The pattern also accepts an empty field, which OnEventLoad takes as no filter on the year.
    m_editAnno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editAnno));
    filtri->addWidget(new QLabel(QStringLiteral("Anno"), this), 0, 0);
    filtri->addWidget(m_editAnno, 0, 1);

    auto* articolo = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* rigaArticolo = new QHBoxLayout(articolo);
    m_editArticoloId = ConIdListaLotti(FormFields::NewEdit(articolo, 0, false, true), IDC_LLOTTI_ARTICOLO_ID);
    m_editArticoloDescrizione =
        ConIdListaLotti(FormFields::NewEdit(articolo, 0, false, true), IDC_LLOTTI_ARTICOLO_DESCRIZIONE);
    m_btnArticoloSel = ConIdListaLotti(FormFields::NewPickButton(articolo), IDC_LLOTTI_ARTICOLO_SEL);
    rigaArticolo->addWidget(m_editArticoloId, 1);
    rigaArticolo->addWidget(m_editArticoloDescrizione, 3);
    rigaArticolo->addWidget(m_btnArticoloSel);
    filtri->addWidget(articolo, 0, 2, 2, 1);

    m_editCodiceFornitore = ConIdListaLotti(new QLineEdit(this), IDC_LLOTTI_CODICE_FORNITORE);
    filtri->addWidget(new QLabel(QStringLiteral("Codice fornitore"), this), 1, 0);
    filtri->addWidget(m_editCodiceFornitore, 1, 1);
    m_cmbStato = ConIdListaLotti(new CExtComboBox(this), IDC_LLOTTI_STATO);
    filtri->addWidget(new QLabel(QStringLiteral("Stato"), this), 2, 0);
    filtri->addWidget(m_cmbStato, 2, 1);
    m_btnAvviaRicerca =
        ConIdListaLotti(new QPushButton(QStringLiteral("Avvia ricerca"), this), IDC_LLOTTI_AVVIA_RICERCA);
    m_btnCancella = ConIdListaLotti(new QPushButton(QStringLiteral("Cancella"), this), IDC_LLOTTI_CANCELLA);
    auto* ricerca = new QHBoxLayout;
    ricerca->addStretch();
    ricerca->addWidget(m_btnAvviaRicerca);
    ricerca->addWidget(m_btnCancella);
    filtri->addLayout(ricerca, 2, 2);
    layout->addLayout(filtri);

    auto* comandi = new QHBoxLayout;
    ButtonRows::AddListCommands(this, comandi);
    m_btnStoria = ConIdListaLotti(new QPushButton(QStringLiteral("Storia"), this), IDC_LLOTTI_STORIA);
    // Push buttons in a QDialog are auto default from the start and would take Enter once focused.
    // Enter is shared between the search and OK buttons in OnEventInitButtons.
    m_btnStoria->setAutoDefault(false);
    comandi->addWidget(m_btnStoria);
    layout->addLayout(comandi);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    for (QLineEdit* edit : {m_editAnno, m_editCodiceFornitore})
        CausaleUi::Colora(edit, CausaleUi::FacoltativoEdit());

    // Qt does not support exceptions leaving a slot, so every click handler connected here runs
    // through CExceptionReport::Guarded.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnArticoloSel, &QPushButton::clicked, this, guard([this] { OnBnClickedLlottiArticoloSel(); }));
    connect(m_btnAvviaRicerca, &QPushButton::clicked, this,
            guard([this] { OnBnClickedLlottiAvviaRicerca(); }));
    connect(m_btnCancella, &QPushButton::clicked, this, guard([this] { OnBnClickedLlottiCancella(); }));
    connect(m_btnStoria, &QPushButton::clicked, this, guard([this] { OnBnClickedLlottiStoria(); }));
}

CDlgListaLotti::~CDlgListaLotti() = default;

// The state combo is not exchanged here; OnEventLoad asks it directly for its selection.
void CDlgListaLotti::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editAnno, m_strAnno);
    DDX_Text(pDX, m_editArticoloId, m_strArticoloId);
    DDX_Text(pDX, m_editArticoloDescrizione, m_strArticoloDescrizione);
    DDX_Text(pDX, m_editCodiceFornitore, m_strCodiceFornitore);
}

void CDlgListaLotti::OnEventInitButtons() {
    // Enter searches while browsing and chooses while picking.
    const bool scelta = IsSelectOperation();
    m_btnAvviaRicerca->setDefault(!scelta);
    m_btnAvviaRicerca->setAutoDefault(!scelta);
    CDorvoListDialog::OnEventInitButtons();
    // Done after the base call, so that this choice replaces whatever the base has set for OK. The
    // button may be absent or be another kind of widget, hence both tests.
    if (m_btnOK) {
        if (auto* ok = qobject_cast<QPushButton*>(m_btnOK)) {
            ok->setDefault(scelta);
            ok->setAutoDefault(scelta);
        }
    }
}

void CDlgListaLotti::OnEventInsertColumns() {
    // The position in this table is the column number, so the order must stay that of EColonne.
    // Each entry gives the format before the width, while InsertColumn takes the width first.
    const struct {
        const char* titolo;
        int formato, larghezza, tipo, editor;
    } colonne[] = {
        {"Codice", LVCFMT_RIGHT, 100, 1, 0},
        {"Codice Fornitore", LVCFMT_LEFT, 100, 1, 0},
        {"Data creazione", LVCFMT_CENTER, 100, 6, 1},
        {"Data scadenza", LVCFMT_CENTER, 100, 6, 1},
        {"Art. Codice", LVCFMT_LEFT, 80, 1, 1},
        {"Art. Descrizione", LVCFMT_LEFT, 120, 1, 1},
        {"Giac.", LVCFMT_RIGHT, 50, 5, 1},
        {"Car.", LVCFMT_RIGHT, 50, 5, 1},
        {"Scar.", LVCFMT_RIGHT, 50, 5, 1},
        {"Stato", LVCFMT_RIGHT, 60, 1, 1},
    };
    int i = 0;
    for (const auto& c : colonne)
        CDorvoListWindowSupport::InsertColumn(m_List, i++, QString::fromLatin1(c.titolo), c.larghezza,
                                              c.formato, c.tipo, c.editor);
}

void CDlgListaLotti::OnEventPreLoad() {
    // Emptied first, so that a second call does not double the entries. The item data, not the
    // position, is what the search compares with F_CHIUSO; open lots are the initial choice.
    m_cmbStato->ResetContent();
    m_cmbStato->SetItemData(m_cmbStato->AddString(QStringLiteral("Mostra solo Lotti APERTI")), 0);
    m_cmbStato->SetItemData(m_cmbStato->AddString(QStringLiteral("Mostra solo Lotti CHIUSI")), 1);
    m_cmbStato->SetItemData(m_cmbStato->AddString(QStringLiteral("Mostra tutti i Lotti")), DWORD(-1));
    m_cmbStato->SetCurSel(0);
    // SetArticoloId gives only the code, so the description is looked up here. If the article is
    // not found or the query fails, the description stays as it was and the dialog goes on.
    if (!m_strArticoloId.isEmpty()) {
        try {
            CSqlStatement q(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = ?"));
            q.Open({m_strArticoloId});
            if (q.Next())
                m_strArticoloDescrizione = q.Value(0).toString();
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    m_editArticoloId->setText(m_strArticoloId);
    m_editArticoloDescrizione->setText(m_strArticoloDescrizione);
    m_btnStoria->setIcon(CIconTable::GetIcon(11363));
    m_btnStoria->setIconSize(QSize(32, 32));
    m_btnStoria->setToolTip(QStringLiteral("Mostra i dati storici del lotto"));
}

// The year and supplier code are read from their fields at every search, while the article comes
// from m_strArticoloId, which the picker, SetArticoloId and the clear button change.
void CDlgListaLotti::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    m_strAnno = m_editAnno->text().trimmed();
    m_strCodiceFornitore = m_editCodiceFornitore->text().trimmed();
    // Conditions and values grow in step, so that each question mark meets its own value. Year
    // 2024, no supplier code, article A1 and open lots give "(ANNO = ?) AND (ARTICOLO_ID = ?) AND
    // (F_CHIUSO = ?)" with 2024, A1 and 0. With no filter and all states the text is empty and
    // every lot is read.
    QStringList parti;
    QVariantList valori;
    if (!m_strAnno.isEmpty()) {
        // Digits only and at most four: always a whole number.
        parti << QStringLiteral("(ANNO = ?)");
        valori << qlonglong(m_strAnno.toLongLong());
    }
    if (!m_strCodiceFornitore.isEmpty()) {
        // The condition and its value are both built by PartnerSearchText and must change
        // together: the text is searched anywhere in the supplier code, with its wildcards
        // escaped.
        parti << QStringLiteral("(%1)").arg(
            PartnerSearchText::LikeEscaped(QStringLiteral("CODICE_FORNITORE")));
        valori << PartnerSearchText::Contains(m_strCodiceFornitore);
    }
    if (!m_strArticoloId.isEmpty()) {
        parti << QStringLiteral("(ARTICOLO_ID = ?)");
        valori << m_strArticoloId;
    }
    const int stato = m_cmbStato->GetCurSel();
    // The item data is a 32-bit word: "all" is -1 stored in it.
    const qint32 chiuso = stato >= 0 ? static_cast<qint32>(m_cmbStato->GetItemData(stato)) : -1;
    // A combo without a selection also gives -1, and so leaves the state unfiltered.
    if (chiuso != -1) {
        parti << QStringLiteral("(F_CHIUSO = ?)");
        valori << qlonglong(chiuso);
    }
    // By creation date: the first screenful now, the rest while the window is in use.
    try {
        // Rows are still read after this method has returned, so the recordset and the lot object
        // are shared with the callbacks, which keep them alive until the reading ends.
        auto rs = std::make_shared<CLottoCompletoSet>(GetDatabase());
        rs->m_strFilter = parti.join(QStringLiteral(" AND "));
        rs->setFilterParams(valori);
        rs->m_strSort = QStringLiteral("DATA_CREAZIONE");
        rs->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        auto lotto = std::make_shared<CDomainLotto>(GetDatabase());
        // The first callback adds one row per call and returns false at the end of the records;
        // the second closes the recordset. The end is tested before reading, so an empty result
        // adds nothing. One lot object is refilled for each record.
        m_List.ReadRows(
            *GetDatabase(),
            [this, rs, lotto] {
                if (rs->IsEOF())
                    return false;
                lotto->FromRecordset(*rs);
                GestisciElementoLista(m_List.GetItemCount(), *lotto, true);
                rs->MoveNext();
                return true;
            },
            [rs] { rs->Close(); }, COL_DATA_CREAZIONE, 1);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // A sort order already set on the list survives a new search; otherwise the list is sorted by
    // creation date, the column the query orders by.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SortColumn(COL_DATA_CREAZIONE, 1, TRUE);
}

// Writes all the cells of one lot, either in a new row or over an existing one. When inserting,
// the row that InsertItem returns is used from there on.
void CDlgListaLotti::GestisciElementoLista(int row, const CDomainLotto& lotto, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, lotto.Get_CODICE());
    else
        m_List.SetItemText(row, COL_CODICE, lotto.Get_CODICE());
    m_List.SetItemText(row, COL_CODICE_FORNITORE, lotto.Get_CODICE_FORNITORE());
    m_List.SetItemText(row, COL_DATA_CREAZIONE,
                       CDomainClass::From_COleDateTime_To_StringDate(lotto.Get_DATA_CREAZIONE()));
    const COleDateTime& scadenza = lotto.Get_DATA_SCADENZA();
    m_List.SetItemText(row, COL_DATA_SCADENZA, CDomainClass::From_COleDateTime_To_StringDate(scadenza));
    // A missing or invalid date never counts as expired. The comparison includes the time: a lot
    // whose expiry is stored as 10 May at midnight turns red from the start of 10 May, not the day
    // after.
    const bool scaduto =
        scadenza.GetStatus() == COleDateTime::valid && scadenza <= COleDateTime::GetCurrentTime();
    // CLR_NONE is set explicitly, because an updated row may still carry the red of its earlier
    // date.
    m_List.SetItemBkColor(row, COL_DATA_SCADENZA, scaduto ? COLORE_ROSSO : CLR_NONE);
    m_List.SetItemText(row, COL_ARTICOLO_ID, lotto.Get_ARTICOLO_ID());
    m_List.SetItemText(row, COL_ARTICOLO_DESCRIZIONE, lotto.Get_ARTICOLO_DESCRIZIONE());
    const Decimal giacenza = lotto.Get_GIACENZA();
    m_List.SetItemText(row, COL_GIACENZA, TestoQuantita(giacenza));
    // A stock of -2 gives red, 0 gives yellow and 5 gives no colour, which also clears the one
    // left by an earlier value.
    COLORREF colore = CLR_NONE;
    if (giacenza < Decimal(0))
        colore = COLORE_ROSSO;
    else if (giacenza == Decimal(0))
        colore = COLORE_GIALLO;
    m_List.SetItemBkColor(row, COL_GIACENZA, colore);
    m_List.SetItemText(row, COL_CARICATA, TestoQuantita(lotto.Get_QUANTITA_CARICATA()));
    m_List.SetItemText(row, COL_SCARICATA, TestoQuantita(lotto.Get_QUANTITA_SCARICATA()));
    m_List.SetItemText(row, COL_STATO,
                       lotto.Get_F_CHIUSO() ? QStringLiteral("Chiuso") : QStringLiteral("Aperto"));
    // The state is stored as a number too, beside the text shown to the user.
    m_List.SetItemData(row, COL_STATO, DWORD(lotto.Get_F_CHIUSO()));
}

// Splits the code into year and number and reads the lot from the database, so the row shows the
// stored values and not those typed in the form. If the lot is not found, no row is added or
// changed.
void CDlgListaLotti::GestisciElementoLista(int row, const QString& codiceLotto, bool insert) {
    try {
        CLottoCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(ANNO = ?) AND (NUMERO = ?)");
        rs.setFilterParams({qlonglong(CDomainLotto::GetAnnoFromCodice(codiceLotto)),
                            qlonglong(CDomainLotto::GetNumeroFromCodice(codiceLotto))});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            CDomainLotto lotto(GetDatabase());
            lotto.FromRecordset(rs);
            GestisciElementoLista(row, lotto, insert);
        }
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CDlgListaLotti::OnBnClickedLlottiArticoloSel() {
    QString codice;
    QString descrizione;
    // Leaving the picker without a choice keeps the current article. A choice only sets the
    // filter; the list changes at the next search.
    if (!ScegliArticolo(this, GetDatabase(), &codice, &descrizione))
        return;
    m_strArticoloId = codice;
    m_strArticoloDescrizione = descrizione;
    m_editArticoloId->setText(codice);
    m_editArticoloDescrizione->setText(descrizione);
}

void CDlgListaLotti::OnBnClickedLlottiAvviaRicerca() {
    OnEventLoad();
}

// The members are cleared along with the fields: the article filter is read from m_strArticoloId,
// so emptying the field alone would leave it in force. The state combo keeps its choice, and no
// search is started.
void CDlgListaLotti::OnBnClickedLlottiCancella() {
    m_List.DeleteAllItems();
    m_strArticoloId.clear();
    m_strArticoloDescrizione.clear();
    m_strCodiceFornitore.clear();
    m_strAnno.clear();
    m_editArticoloId->clear();
    m_editArticoloDescrizione->clear();
    m_editCodiceFornitore->clear();
    m_editAnno->clear();
}

void CDlgListaLotti::OnBnClickedLlottiStoria() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista."),
                      MB_ICONINFORMATION);
        return;
    }
    // The history dialog gets the lot and its article from the cells of the row, without another
    // query.
    CDlgStoriaLotto storia(this, GetDatabase());
    storia.m_strCodiceLotto = m_List.GetItemText(row, COL_CODICE);
    storia.m_strCodiceArticolo = m_List.GetItemText(row, COL_ARTICOLO_ID);
    storia.m_strDescrizioneArticolo = m_List.GetItemText(row, COL_ARTICOLO_DESCRIZIONE);
    storia.DoModal();
}

void CDlgListaLotti::OnEventNew() {
    CDlgLotto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    if (dlg.DoModal() != IDOK)
        return;
    // The new lot goes to the top without repeating the search, so it is shown even when it does
    // not match the current filters.
    GestisciElementoLista(0, dlg.GetCodice(), true);
    ListRowsUi::SelectOnly(m_List, 0);
}

void CDlgListaLotti::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgLotto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    // The form learns which lot to edit from its code, so this must come before DoModal. On OK the
    // same row is rewritten in place.
    dlg.m_lotto.Set_CODICE(m_List.GetItemText(row, COL_CODICE));
    if (dlg.DoModal() != IDOK)
        return;
    GestisciElementoLista(row, dlg.GetCodice(), false);
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaLotti::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgLotto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.m_lotto.Set_CODICE(m_List.GetItemText(row, COL_CODICE));
    // Nothing is read again afterwards, whatever the form returns; the row is just selected once
    // more.
    dlg.DoModal();
    ListRowsUi::SelectOnly(m_List, row);
}

// Asks for confirmation, with No as the default button, then checks that no document line uses the
// lot, and only then deletes. A database error during the check also stops the deletion.
void CDlgListaLotti::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString codice = m_List.GetItemText(row, COL_CODICE);
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento con codice %1?").arg(codice),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    CDomainLotto lotto(GetDatabase());
    // Set before the check, which takes the year and number from this object.
    lotto.Set_CODICE(codice);
    try {
        // A line naming the lot would be left naming nothing.
        const QString uso = LottoInUso(GetDatabase(), lotto.Get_ANNO(), lotto.Get_NUMERO(), codice);
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return;
    }
    // The row leaves the list only when the deletion has succeeded, so the list does not lose a
    // lot that still exists.
    if (lotto.DB_Delete())
        m_List.DeleteItem(row);
}

// Returning false keeps the dialog open. The question appears only when picking a lot is
// mandatory, with No as the default; in other cases the dialog closes without asking.
bool CDlgListaLotti::OnEventCancel() {
    if (IsSelectOperation() && m_bMandatorySelect)
        return AfxMessageBox(
                   QStringLiteral("ATTENZIONE!\n\nSi sta per ANNULLARE l'operazione in corso:\n<b>nessun "
                                  "lotto</b> verrà <b>selezionato</b>.\n\nSicuri di voler continuare?"),
                   MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) == IDYES;
    return true;
}

void CDlgListaLotti::OnEventSelect() {
    // Reset first, so that a choice without a selected row gives -1 and not the lot of an earlier
    // one.
    m_lAnno = -1;
    m_lNumero = -1;
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString codice = m_List.GetItemText(row, COL_CODICE);
    m_lAnno = CDomainLotto::GetAnnoFromCodice(codice);
    m_lNumero = CDomainLotto::GetNumeroFromCodice(codice);
}

void CDlgListaLotti::OnEventMultiSelect() {
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        // One map for each selected row, with the cell texts under the keys the header declares.
        // The maps and their fields are allocated on the heap because they are handed on through
        // m_arrMultiSelect and must outlive this method.
        auto* record = new CMapStringToField;
        const std::pair<const char*, int> campi[] = {{LOTTO_CODICE, COL_CODICE},
                                                     {ARTICOLO_CODICE, COL_ARTICOLO_ID},
                                                     {ARTICOLO_DESCRIZIONE, COL_ARTICOLO_DESCRIZIONE}};
        for (const auto& [chiave, colonna] : campi) {
            // Texts are cut to 255 characters: a description of 300 loses its last 45.
            auto* field = new CDBField;
            *field = m_List.GetItemText(row, colonna).left(255);
            record->insert(QString::fromLatin1(chiave), field);
        }
        m_arrMultiSelect.append(record);
    }
}
