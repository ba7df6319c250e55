/*
 * Counts money piece by piece: each stored piece is a row with its value and an editable number,
 * and the total of value times number stands below. The counts given to SetEntry are laid over the
 * rows in OnEventLoad, so they must be set before the dialog loads. On OK the rows with a count
 * above 0 replace them in m_arrPezzi. Typed, totalled and saved counts all pass through
 * LeggiNumero, so they agree on what is valid.
 */
#include "partners/people/CDlgPezziMoneta.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"
#include "core/CPezzoMonetaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPezziMoneta, CDorvoDialog)

namespace {

// A count as typed or stored: a whole number of 0 or more; an empty text counts 0.
bool LeggiNumero(const QString& text, long* count) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *count = 0;
        return true;
    }
    // toLong gives 0 for unreadable text, so only the flag tells it from a real 0. "12" gives 12,
    // while "abc", "1.5" and "-3" are refused and leave *count untouched.
    bool ok = false;
    const long value = t.toLong(&ok);
    if (!ok || value < 0)
        return false;
    *count = value;
    return true;
}

} // namespace

CDlgPezziMoneta::CDlgPezziMoneta(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_decTotale(0L) {
    setWindowTitle(QStringLiteral("Pezzi moneta"));
    // Read once here, because both the column set-up and the rounding of the values depend on it.
    m_nPrecisione = CommercialUi::PrecisioneTotali(database);
    m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this);
    m_List->SetOwner(this);
    m_staticTotale = new QLabel(QStringLiteral("Totale"), this);
    m_editTotale = new CDecimalNumEdit(this);
    m_editTotale->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    auto* totale = new QHBoxLayout;
    totale->addStretch();
    totale->addWidget(m_staticTotale);
    totale->addWidget(m_editTotale);
    layout->addLayout(totale);
    ButtonRows::AddOkCancel(this, layout);
    // A click on a row counts its pieces.
    connect(m_List, &QAbstractItemView::clicked, this, [this] {
        const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0)
            m_List->EditLabel(row, eColNumero);
    });
}

CDlgPezziMoneta::~CDlgPezziMoneta() = default;

void CDlgPezziMoneta::SetEntry(const CDomainArrayPezzoMoneta& entry) {
    m_arrPezzi.Copy(entry);
}

bool CDlgPezziMoneta::OnEventPreLoad() {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    for (QWidget* w : std::initializer_list<QWidget*>{m_List, m_staticTotale, m_editTotale})
        w->setFont(font);
    m_List->SetThumbImageList(20);
    m_editTotale->Init(m_decTotale, 2, false);
    using T = CDorvoListColumnInfo;
    // The value cannot be edited, since the total and the result are computed from this cell; only
    // the number can.
    CDorvoListWindowSupport::InsertColumn(*m_List, eColMoneta, QStringLiteral("Moneta"), 100, LVCFMT_RIGHT,
                                          T::eEuro, T::eEditNone, m_nPrecisione);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColNumero, QStringLiteral("Numero"), 100, LVCFMT_RIGHT,
                                          T::eInteger, T::eEditText, 0);
    return true;
}

bool CDlgPezziMoneta::OnEventLoad() {
    {
        CommercialUi::CBusyCursor busy;
        try {
            CPezzoMonetaSet rs(GetDatabase());
            rs.m_strSort = QStringLiteral("VALORE DESC");
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) {
                // Rounded half away from zero to the totals' precision: with 2 decimals 0.125
                // becomes 0.13. The rounded text is what AggiornaTotale and OnEventOK read back.
                const Decimal valore = RoundHalfAway(Decimal(rs.m_VALORE.trimmed(), 127), m_nPrecisione);
                const int row = m_List->InsertItem(m_List->GetItemCount(), valore.ToString2(127, false));
                m_List->SetItemData(row, eColMoneta, DWORD(rs.m_ID));
                // Starting at 0, a piece that nobody counts adds nothing to the total and is left
                // out of the result.
                m_List->SetItemText(row, eColNumero, QStringLiteral("0"));
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONWARNING);
        }
    }
    // Counts are matched by the piece's id, not by value or position. One whose piece is no longer
    // stored finds no row, so it is neither totalled nor kept after OK.
    for (int i = 0; i < m_arrPezzi.GetSize(); ++i) {
        const CDomainPezzoMoneta& pezzo = m_arrPezzi.GetAt(i);
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            if (long(m_List->GetItemData(row, eColMoneta)) == pezzo.Get_ID_PEZZO_MONETA())
                m_List->SetItemText(row, eColNumero, QString::number(pezzo.Get_NUMERO_MONETE()));
    }
    AggiornaTotale();
    return true;
}

// Recomputes everything from the cells, so it can be called at any time: 3 pieces of 20 and 4 of
// 0.50 give 62. A row whose number cannot be read is left out of the sum.
void CDlgPezziMoneta::AggiornaTotale() {
    Decimal totale(0L);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        long count = 0;
        if (!LeggiNumero(m_List->GetItemText(row, eColNumero), &count))
            continue;
        totale += Decimal(m_List->GetItemText(row, eColMoneta).trimmed(), 127) * Decimal(count);
    }
    m_decTotale = totale;
    m_editTotale->Set_Number(m_decTotale);
}

bool CDlgPezziMoneta::OnEventOK() {
    AggiornaTotale();
    // The result is built apart and replaces m_arrPezzi only when complete. Each entry takes the
    // id from the item data and the value from the cell, as shown to the user.
    CDomainArrayPezzoMoneta pezzi;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        long count = 0;
        if (!LeggiNumero(m_List->GetItemText(row, eColNumero), &count) || count <= 0)
            continue;
        CDomainPezzoMoneta pezzo;
        pezzo.Set_ID_PEZZO_MONETA(long(m_List->GetItemData(row, eColMoneta)));
        pezzo.Set_VALORE_MONETA(Decimal(m_List->GetItemText(row, eColMoneta).trimmed(), 127));
        pezzo.Set_NUMERO_MONETE(count);
        pezzi.Add(pezzo);
    }
    m_arrPezzi.RemoveAll();
    m_arrPezzi.Copy(pezzi);
    return true;
}

// Returning 1 forbids the edit and 0 lets it start, so only the number column opens.
int CDlgPezziMoneta::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != eColNumero)
        return 1;
    // A count is never negative.
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlNumlEditBox*>(reinterpret_cast<QWidget*>(info.item.lParam)))
        box->Set_NegativeValues(false);
    return 0;
}

// Here the meaning is reversed: 1 accepts the typed text, 0 keeps the old one. A null text means
// the edit was cancelled, so it ends without a message.
int CDlgPezziMoneta::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    long count = 0;
    if (!LeggiNumero(*info.item.pszText, &count)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl <b>numero</b> dei pezzi è un numero intero di 0 o più."),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

// Keeps the total in step with the counts while the user is still typing them in, row after row.
void CDlgPezziMoneta::OnListItemChanged(CDorvoListCtrl*, const NMLISTVIEW&) {
    AggiornaTotale();
}
