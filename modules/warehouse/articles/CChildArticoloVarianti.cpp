/*
 * Shows an article's variants in an editable list and writes them back by replacing the stored
 * rows. OnEventLoad reads them sorted by id and turns price and VAT flag into cell text;
 * OnEventUpdate turns that text back into values, so both sides must agree on the invariant number
 * format and on the words "Si" and "No". The add and delete buttons change only the list, and
 * nothing reaches the database until the save. The price precision is read in the constructor
 * because the column setup, the load and new rows use it.
 */
#include "warehouse/articles/CChildArticoloVarianti.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloVarianteSet.h"
#include "data/warehouse/CDomainArticolo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildArticoloVarianti, CDorvoChildDialog)

CChildArticoloVarianti::CChildArticoloVarianti(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8025, parent, database) {
    m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this);
    CDialogItem::SetID(m_List, 8510);
    m_List->SetOwner(this);
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    CDialogItem::SetID(m_btnAggiungi, 8512);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina"), this);
    CDialogItem::SetID(m_btnElimina, 9375);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_List, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnElimina);
    layout->addLayout(buttons);
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnAggiungi(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnElimina(); });
    // If the setting cannot be read, the message is shown and the page goes on with the
    // precision's default of 2.
    try {
        m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

CChildArticoloVarianti::~CChildArticoloVarianti() = default;

bool CChildArticoloVarianti::OnEventPreLoad() {
    // View mode has to disable the two buttons as well as the list, because OnAggiungi and
    // OnElimina change rows without looking at the operation.
    if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetEditable(false);
        m_btnAggiungi->setEnabled(false);
        m_btnElimina->setEnabled(false);
    }
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDescrizione, QStringLiteral("Descrizione"), 250,
                                          LVCFMT_LEFT, T::eText, T::eEditText);
    // The price cell reads what is typed by the one rule of typed numbers, with the price's
    // decimals, and keeps the invariant text.
    CDorvoListWindowSupport::InsertColumn(*m_List, eColPrezzo, QStringLiteral("Var. Prezzo"), 100,
                                          LVCFMT_RIGHT, T::eCurrency, T::eEditText, m_nPrecisionePrezzi);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColIvaInclusa, QStringLiteral("Iva inclusa"), 80,
                                          LVCFMT_CENTER, T::eText, T::eEditCombo);
    return true;
}

// Needs an article that already has an id, since the rows are found by it; with no article or an
// empty id it returns false before touching the list.
bool CChildArticoloVarianti::OnEventLoad() {
    if (!m_pArticolo || m_pArticolo->Get_ID().isEmpty())
        return false;
    m_List->DeleteAllItems();
    try {
        CArticoloVarianteSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_ARTICOLO = ?");
        rs.addFilterParam(m_pArticolo->Get_ID());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.m_DESCRIZIONE);
            // A stored price that does not parse is shown as 0. The value is set again after a
            // failed parse, so the result does not depend on what FromString left in it.
            Decimal prezzo(0);
            if (!prezzo.FromString(rs.m_PREZZO, LOCALE_INVARIANT))
                prezzo = Decimal(0);
            m_List->SetItemText(row, eColPrezzo, prezzo.Round3(m_nPrecisionePrezzi).ToStoredString());
            // A nonzero flag shows as "Si" and zero as "No". OnEventUpdate compares with exactly
            // "No", so changing these words means changing them there, in OnAggiungi and in the
            // combo too.
            m_List->SetItemText(row, eColIvaInclusa,
                                rs.m_F_PREZZO_IVATO != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// Fills the VAT combo as its edit opens; lParam carries the edit widget for that column. Clearing
// it first keeps the two choices from doubling if the same combo is used again. Other columns need
// no preparation.
int CChildArticoloVarianti::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem == eColIvaInclusa) {
        if (auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam))) {
            combo->ResetContent();
            combo->AddString(QStringLiteral("Si"));
            combo->AddString(QStringLiteral("No"));
        }
    }
    return 0;
}

// A new row starts with a zero variation and VAT included, which is a state the save accepts. It
// is scrolled into view and made the sole selection before the description's editor is opened on
// it.
void CChildArticoloVarianti::OnAggiungi() {
    const int row = m_List->InsertItem(m_List->GetItemCount(), QString());
    m_List->SetItemText(row, eColPrezzo, Decimal(0).Round3(m_nPrecisionePrezzi).ToStoredString());
    m_List->SetItemText(row, eColIvaInclusa, QStringLiteral("Si"));
    m_List->setFocus();
    m_List->UnselectAllItems();
    m_List->EnsureVisible(row, false);
    m_List->SelectItem(row, true);
    m_List->EditLabel(row, eColDescrizione);
}

void CChildArticoloVarianti::OnElimina() {
    // Row numbers are gathered first and the rows deleted after the confirmation, whose default
    // button is No.
    QList<int> selezionate;
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->IsItemSelected(row))
            selezionate << row;
    if (selezionate.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare almeno un elemento dalla lista"),
                      MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare gli elementi selezionati?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deleting from the bottom up keeps the remaining numbers valid. With rows 1 and 3 selected, 3
    // goes first and then 1; the other way round, old row 3 would have moved to 2 and the wrong
    // row would be deleted.
    for (auto it = selezionate.crbegin(); it != selezionate.crend(); ++it)
        m_List->DeleteItem(*it);
}

// Works in two passes: the first parses the prices and can refuse, the second deletes and
// reinserts. Also used for a new article through OnEventNew, so the article must have received its
// id by then, or the save returns false.
bool CChildArticoloVarianti::OnEventUpdate() {
    if (!m_pArticolo || m_pArticolo->Get_ID().isEmpty())
        return false;
    // Every price is a number before anything is written.
    QStringList prezzi;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        Decimal prezzo(0);
        const QString testo = m_List->GetItemText(row, eColPrezzo).trimmed();
        // An empty price is allowed and stays 0. Other text must parse in the invariant format,
        // the one the cells hold; the first row that fails is selected so that the message refers
        // to it.
        if (!testo.isEmpty() && !prezzo.FromString(testo, LOCALE_INVARIANT)) {
            m_List->UnselectAllItems();
            m_List->SelectItem(row, true);
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE!\n\nLa variazione di prezzo della riga selezionata non è un numero.\n"
                    "Impossibile salvare i dati."),
                MB_ICONEXCLAMATION);
            return false;
        }
        // One entry is added per row, blank prices included, so that prezzi.at(row) in the second
        // pass belongs to the same row.
        prezzi << prezzo.ToStoredString();
    }
    try {
        CDatabase* db = GetDatabase();
        // The old rows go before the new ones are inserted, which also removes variants deleted
        // from the list. The insert passes no id, so a variant's former id is not carried over. A
        // failure midway returns false and relies on the card's transaction to bring the deleted
        // rows back.
        db->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO_VARIANTE WHERE ID_ARTICOLO = ?"),
                       {m_pArticolo->Get_ID()});
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            // Anything other than "No" counts as VAT included, an empty cell too.
            const bool ivato = m_List->GetItemText(row, eColIvaInclusa) != QStringLiteral("No");
            db->ExecuteSQL(
                QStringLiteral(
                    "INSERT INTO ARTICOLO_VARIANTE (ID_ARTICOLO, DESCRIZIONE, PREZZO, F_PREZZO_IVATO) "
                    "VALUES (?, ?, ?, ?)"),
                {m_pArticolo->Get_ID(), m_List->GetItemText(row, eColDescrizione), prezzi.at(row),
                 ivato ? 1 : 0});
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
