/*
 * Edits the container lines of a document in a list whose cells are the only copy of the data.
 * Rows come from the database or from the registered line editor, are changed in place, and are
 * written back by AggiornaVociDocumentoVuoto. The totals are derived from the taxable amount and
 * rate cells, so each path that changes rows ends in CalcolaTotali. Numbers enter the cells
 * through the Testo functions and are parsed back with the invariant locale; a cell written in
 * another format would upset the totals and the price comparison.
 */
#include "warehouse/documents/CChildDlgCarrelloVuoti.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "framework/application/CIconTable.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CVociDocumentoVuotoCompleteSet.h"
#include "warehouse/CVociDocumentoVuotoSet.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildDlgCarrelloVuoti, CDorvoChildDialog)

namespace containers_cart {

const QString kNessunaRiga = QStringLiteral("Selezionare prima un elemento dalla lista del carrello.");

// An invariant number of a cell; 0 when the cell holds none.
Decimal cellNumber(const QString& text) {
    return Decimal(text.trimmed(), LOCALE_INVARIANT);
}

// The Italian form of a cell's number, for the messages ("1.10000" -> "1,10000").
QString italian(const QString& cell) {
    return QString(cell).replace(u'.', u',');
}

QPushButton* button(QWidget* parent, int id, const QString& text, UINT icon, const QString& tip) {
    auto* b = new QPushButton(CIconTable::GetIcon(icon), text, parent);
    CDialogItem::SetID(b, id);
    b->setIconSize(QSize(16, 16));
    b->setFlat(false);
    // Keeps Enter in a dialog from pressing one of these buttons by default.
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

} // namespace containers_cart

CChildDlgCarrelloVuoti::CChildDlgCarrelloVuoti(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_TotaleImponibile(0), m_TotaleIva(0), m_Totale(0) {
    // Without a database, or when the read fails, the precision stays at 0 and the cart is still
    // built; the error is shown, not passed on.
    if (database) {
        try {
            m_nPrecisioneTotali = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
        } catch (const CDBException&) {
            CExceptionReport::Show(this);
        }
    }
    // The accelerator table is registered under a fixed id and outlives this cart, so a later cart
    // finds it there and does not register it again.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), UINT(IDC_AGGIUNGI)},
                                                       {QKeySequence(Qt::Key_F3), UINT(IDC_MODIFICA)},
                                                       {QKeySequence(Qt::Key_F6), UINT(IDC_RIMUOVI)}});
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 8624);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_editTotale = CChildDlgCarrello::CampoTotale(this, 8630);
    m_editIva = CChildDlgCarrello::CampoTotale(this, 8623);
    m_editImponibile = CChildDlgCarrello::CampoTotale(this, 8622);
    m_btnAggiungi = containers_cart::button(this, IDC_AGGIUNGI, QStringLiteral("Aggiungi [F2]"), 11366,
                                            QStringLiteral("Aggiungi una riga"));
    m_btnModifica = containers_cart::button(this, IDC_MODIFICA, QStringLiteral("Modifica [F3]"), 11364,
                                            QStringLiteral("Modifica la riga selezionata"));
    m_btnRimuovi = containers_cart::button(this, IDC_RIMUOVI, QStringLiteral("Rimuovi [F6]"), 11360,
                                           QStringLiteral("Rimuovi la riga selezionata"));

    // The list fills the pane; the totals keep to its top-right corner, the buttons below.
    auto* totals = new QGridLayout;
    const std::pair<const char*, CDecimalCurrencyEdit*> rows[] = {
        {"Imponibile", m_editImponibile}, {"IVA", m_editIva}, {"Totale", m_editTotale}};
    int row = 0;
    for (const auto& [label, edit] : rows) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        text->setBuddy(edit);
        totals->addWidget(text, row, 0);
        totals->addWidget(edit, row++, 1);
    }
    auto* side = new QVBoxLayout;
    side->addLayout(totals);
    side->addStretch(1);
    for (QPushButton* b : {m_btnAggiungi, m_btnModifica, m_btnRimuovi})
        side->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_List, 1);
    layout->addLayout(side);

    // Wraps the slots so that exceptions, such as database errors raised by the line editor, are
    // dealt with by the report and do not escape into Qt's event loop, which does not support
    // them.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnChcarrelloAggiungi(); }));
    connect(m_btnModifica, &QPushButton::clicked, this, guard([this] { OnChcarrelloModifica(); }));
    connect(m_btnRimuovi, &QPushButton::clicked, this, guard([this] { OnChcarrelloRimuovi(); }));
}

CChildDlgCarrelloVuoti::~CChildDlgCarrelloVuoti() = default;

QString CChildDlgCarrelloVuoti::TestoQuantita(long quantita) {
    return QString::number(quantita);
}

QString CChildDlgCarrelloVuoti::TestoImporto(const Decimal& value) {
    return value.ToRoundedString(5, LOCALE_INVARIANT, false);
}

QString CChildDlgCarrelloVuoti::TestoAliquota(const Decimal& value) {
    return value.ToRoundedString(2, LOCALE_INVARIANT, false);
}

// The positions come from EColonna, which is also the order of the text list built in
// OnChcarrelloAggiungi. A column added or moved has to change in both places.
void CChildDlgCarrelloVuoti::InserisciColonne() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eCodice, QStringLiteral("Codice"), 90, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eDescrizione, QStringLiteral("Descrizione"), 225,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eQuantita, QStringLiteral("Qta"), 80, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_List, ePrezzo, QStringLiteral("Prezzo"), 100, LVCFMT_RIGHT,
                                          T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_List, eImponibile, QStringLiteral("Imponibile"), 140,
                                          LVCFMT_RIGHT, T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_List, eIva, QStringLiteral("IVA"), 120, LVCFMT_RIGHT,
                                          T::ePercent);
}

bool CChildDlgCarrelloVuoti::OnEventPreLoad() {
    // The columns come first, since AggiornaTotali reads cells by column, and the edits get their
    // precision before a total is put into them.
    InserisciColonne();
    const QChar euro(0x80);
    for (CDecimalCurrencyEdit* edit : {m_editTotale, m_editIva, m_editImponibile})
        edit->Init(Decimal(0), m_nPrecisioneTotali, true, euro);
    AggiornaTotali();
    LoadAcceleratorsA(IDR_ACCELERATORI);
    return true;
}

// Binds the totals to their edits. CalcolaTotali runs it towards the controls, so the members have
// to be up to date before that.
void CChildDlgCarrelloVuoti::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_DecimalNumEditControl(pDX, m_editTotale, m_Totale);
    DDX_DecimalNumEditControl(pDX, m_editIva, m_TotaleIva);
    DDX_DecimalNumEditControl(pDX, m_editImponibile, m_TotaleImponibile);
}

// Recomputes from zero on each call, so it can be repeated without adding up twice, and an empty
// list gives three zeros.
void CChildDlgCarrelloVuoti::AggiornaTotali() {
    m_TotaleImponibile = Decimal(0);
    m_TotaleIva = Decimal(0);
    m_Totale = Decimal(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const Decimal imponibile = containers_cart::cellNumber(m_List->GetItemText(row, eImponibile));
        const Decimal aliquota = containers_cart::cellNumber(m_List->GetItemText(row, eIva));
        // VAT is worked out per row and summed without rounding here. Ten containers at 1.10000
        // give a taxable amount of 11.00000; at a rate of 22.00 the VAT is 2.42 and the row adds
        // 13.42 to the total.
        const Decimal iva = imponibile * aliquota / Decimal(100);
        m_TotaleImponibile += imponibile;
        m_TotaleIva += iva;
        m_Totale += imponibile + iva;
    }
    m_editTotale->Set_Number(m_Totale);
    m_editImponibile->Set_Number(m_TotaleImponibile);
    m_editIva->Set_Number(m_TotaleIva);
}

void CChildDlgCarrelloVuoti::CalcolaTotali() {
    AggiornaTotali();
    UpdateData(FALSE);
}

int CChildDlgCarrelloVuoti::RigaSelezionata() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        AfxMessageBox(containers_cart::kNessunaRiga, MB_ICONEXCLAMATION);
    return row;
}

// Takes a row in EColonna order, with its price already in the cell format, and does not change
// the rows. The code has to match exactly, case included.
bool CChildDlgCarrelloVuoti::IsVuotoInCarello(const QStringList& riga) {
    const QString& codice = riga.at(eCodice);
    int trovata = -1;
    for (int row = 0; row < m_List->GetItemCount() && trovata < 0; ++row)
        if (m_List->GetItemText(row, eCodice) == codice)
            trovata = row;
    if (trovata < 0)
        return false;
    // At an equal price a second row would only split the quantity, so the user is told to modify
    // the existing one and gets no choice.
    if (m_List->GetItemText(trovata, ePrezzo) == riga.at(ePrezzo)) {
        AfxMessageBox(QStringLiteral("Vuoto %1 con:\n - prezzo = %2 \u20AC\ngià presente nel carrello!\n\n"
                                     "Il vuoto NON sarà inserito di nuovo.\n\n"
                                     "Se si desidera inserire una quantità\ndiversa del vuoto in questione,\n"
                                     "modificare quella già presente.")
                          .arg(codice, containers_cart::italian(riga.at(ePrezzo))),
                      MB_ICONEXCLAMATION);
        return true;
    }
    // At a different price a second row is legitimate. The existing row is selected and scrolled
    // into view before the question, so the user can see what the new line would stand beside. An
    // answer other than Yes keeps the line out.
    m_List->UnselectAllItems();
    m_List->SelectItem(trovata, true);
    m_List->EnsureVisible(trovata, false);
    m_List->setFocus();
    return AfxMessageBox(
               QStringLiteral("Vuoto %1 già presente nel carrello!\n\nInserire di nuovo?").arg(codice),
               MB_YESNO | MB_ICONEXCLAMATION) != IDYES;
}

// The line editor is looked up in a registry at each use, so the cart does not depend on the
// dialog that implements it; with none registered the user is told that the function is not
// available.
void CChildDlgCarrelloVuoti::OnChcarrelloAggiungi() {
    const CDocumentWindowRegistry::ContainerLineEditor* editor =
        CDocumentWindowRegistry::GetContainerLineEditor();
    if (!editor) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    CDocumentWindowRegistry::SVoceVuoto voce;
    // A cancelled editor and a confirmed one without a container code both leave the list
    // unchanged.
    if (!(*editor)(this, GetDatabase(), eOperationInsert, m_lScarico, voce) || voce.codice.isEmpty())
        return;
    // In EColonna order, because the loop below uses the column number as the index. The taxable
    // amount is price times quantity, computed before the price is rounded to five decimals for
    // its cell.
    const QStringList riga = {voce.codice,
                              voce.descrizione,
                              TestoQuantita(voce.quantita),
                              TestoImporto(voce.prezzo),
                              TestoImporto(voce.prezzo * Decimal(voce.quantita)),
                              TestoAliquota(voce.aliquotaIva)};
    if (IsVuotoInCarello(riga))
        return;
    // New lines go to the top, whereas loaded ones are appended. The item has to exist before its
    // other cells can be set.
    m_List->InsertItem(0, riga.at(eCodice));
    for (int c = eDescrizione; c <= eIva; ++c)
        m_List->SetItemText(0, c, riga.at(c));
    CalcolaTotali();
}

void CChildDlgCarrelloVuoti::OnChcarrelloModifica() {
    const int row = RigaSelezionata();
    if (row < 0)
        return;
    const CDocumentWindowRegistry::ContainerLineEditor* editor =
        CDocumentWindowRegistry::GetContainerLineEditor();
    if (!editor) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    // Only the code and the quantity are handed over; the price and the rate shown in the row are
    // not. The values in the structure when the editor confirms then replace the cells.
    CDocumentWindowRegistry::SVoceVuoto voce;
    voce.codice = m_List->GetItemText(row, eCodice);
    voce.quantita = m_List->GetItemText(row, eQuantita).toLong();
    if (!(*editor)(this, GetDatabase(), eOperationModify, m_lScarico, voce))
        return;
    // The code and the description stay as they were, so a modification cannot turn the row into
    // another container, and no duplicate check is made. The taxable amount is rewritten with
    // price and quantity, since the totals read that cell and not its factors.
    m_List->SetItemText(row, eQuantita, TestoQuantita(voce.quantita));
    m_List->SetItemText(row, ePrezzo, TestoImporto(voce.prezzo));
    m_List->SetItemText(row, eImponibile, TestoImporto(voce.prezzo * Decimal(voce.quantita)));
    m_List->SetItemText(row, eIva, TestoAliquota(voce.aliquotaIva));
    CalcolaTotali();
}

void CChildDlgCarrelloVuoti::OnChcarrelloRimuovi() {
    const int row = RigaSelezionata();
    if (row < 0)
        return;
    // No is the default button, so a hasty Enter does not delete the row. The deletion affects the
    // list alone until the lines are saved.
    if (AfxMessageBox(
            QStringLiteral("Eliminare il vuoto %1 dal carrello?").arg(m_List->GetItemText(row, eCodice)),
            MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    m_List->DeleteItem(row);
    CalcolaTotali();
}

void CChildDlgCarrelloVuoti::CaricaVociDaDocumentoVuoto(long idDocumentoVuoto) {
    CVociDocumentoVuotoCompleteSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_DOCUMENTO_VUOTO = ?");
    rs.addFilterParam(qlonglong(idDocumentoVuoto));
    // Sorting by the line's key gives the rows a stable order from one load to the next.
    rs.m_strSort = QStringLiteral("ID_VOCI_DOCUMENTO_VUOTO");
    rs.Open();
    while (!rs.IsEOF()) {
        // The price field is text, so it is parsed once and used both for the price cell and for
        // the product. Taxable amount and rate are not among the fields AggiornaVociDocumentoVuoto
        // writes: the first is recomputed here, the second is read from the joined set.
        const Decimal prezzo = containers_cart::cellNumber(rs.m_PREZZO);
        const int row = m_List->InsertItem(m_List->GetItemCount(), rs.m_ID_VUOTO);
        m_List->SetItemText(row, eDescrizione, rs.m_DESCRIZIONE);
        m_List->SetItemText(row, eQuantita, TestoQuantita(rs.m_QUANTITA));
        m_List->SetItemText(row, ePrezzo, TestoImporto(prezzo));
        m_List->SetItemText(row, eImponibile, TestoImporto(prezzo * Decimal(rs.m_QUANTITA)));
        m_List->SetItemText(row, eIva, TestoAliquota(containers_cart::cellNumber(rs.m_ALIQUOTA_IVA)));
        rs.MoveNext();
    }
    rs.Close();
    // Once after the loop, as the totals depend on the complete list and not on the single row.
    CalcolaTotali();
}

// Needs the document's id to be set beforehand, since the deletion and the new lines both use it.
void CChildDlgCarrelloVuoti::AggiornaVociDocumentoVuoto() {
    // Replacing the whole set spares matching rows with stored lines: removed, changed and added
    // rows need no separate handling. It has to come before the loop, or it would delete the lines
    // just written.
    if (GetOperation() == eOperationModify)
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM VOCI_DOCUMENTO_VUOTO WHERE ID_DOCUMENTO_VUOTO = ?"),
            {qlonglong(m_lIdDocumento)});
    CVociDocumentoVuotoSet rs(GetDatabase());
    // A filter meant to match no line: the set is opened only to add to it, without reading
    // existing lines.
    rs.m_strFilter = QStringLiteral("ID = -1");
    rs.Open();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        rs.AddNew();
        rs.m_ID_DOCUMENTO_VUOTO = m_lIdDocumento;
        rs.m_ID_VUOTO = m_List->GetItemText(row, eCodice);
        // The cell text goes to the field unchanged, which works because it is already an
        // invariant number with five decimals.
        rs.m_PREZZO = m_List->GetItemText(row, ePrezzo);
        rs.m_QUANTITA = m_List->GetItemText(row, eQuantita).toLong();
        rs.Update();
    }
    rs.Close();
}
