/*
 * Shows the variants that apply to one article and collects the IDs of those the user ticks.
 * OnEventPreLoad prepares the list and reads the article's description and category; OnEventLoad
 * uses that category in its filter, so it must run afterwards. Each row carries its variant's ID
 * as item data, and OnEventOK gathers the IDs of the ticked rows into m_arrVarianti. A press in
 * the list reaches the ticks through the dialog's ToggleCheck.
 */
#include "warehouse/tables/CDlgVariantiArticolo.h"

#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CBeanClass.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/CArticoloVarianteSet.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVariantiArticolo, CDorvoDialog)

namespace {
// The chooser's list: a press on a row ticks or unticks it (the check box included, once); the
// second press of a double click is the same click again, so it changes nothing more.
class CVariantiArticoloListCtrl : public CDorvoListCtrl {
public:
    CVariantiArticoloListCtrl(QWidget* parent, CDlgVariantiArticolo* owner)
        : CDorvoListCtrl(parent), m_owner(owner) {}

protected:
    // Declines the list's own toggling, since mousePressEvent already does it. If both acted, a
    // press on the check box would tick the row and untick it again.
    bool OnCheckToggle(int) override { return false; }
    void mousePressEvent(QMouseEvent* event) override {
        // The base class comes first, so its own handling of the press is done before the tick
        // changes.
        CDorvoListCtrl::mousePressEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        // A press on the empty space below the last row gives an invalid index and ticks nothing;
        // other mouse buttons are ignored too.
        if (event->button() == Qt::LeftButton && index.isValid())
            m_owner->ToggleCheck(index.row());
    }

private:
    // Not owned: the dialog is the list's parent and deletes it.
    CDlgVariantiArticolo* m_owner;
};
} // namespace

CDlgVariantiArticolo::CDlgVariantiArticolo(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    setWindowTitle(QStringLiteral("Varianti"));
    auto* layout = new QVBoxLayout(this);
    // The dialog is passed twice, once as the Qt parent and once as the owner whose ToggleCheck is
    // called.
    m_pList = new CVariantiArticoloListCtrl(this, this);
    CDialogItem::SetID(m_pList, IDC_VARIANTI_LISTA);
    layout->addWidget(m_pList, 1);
    auto* group = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* row = new QHBoxLayout(group);
    m_pEditArticolo = new QLineEdit(group);
    m_pEditDescrizione = new QLineEdit(group);
    // Both fields just show the article for which variants are chosen, so neither can be edited.
    for (QLineEdit* edit : {m_pEditArticolo, m_pEditDescrizione}) {
        edit->setReadOnly(true);
        row->addWidget(edit);
    }
    CDialogItem::SetID(m_pEditArticolo, IDC_VARIANTI_ARTICOLO);
    CDialogItem::SetID(m_pEditDescrizione, IDC_VARIANTI_DESCRIZIONE);
    // The second field, the description, takes the spare width.
    row->setStretch(1, 1);
    layout->addWidget(group);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgVariantiArticolo::~CDlgVariantiArticolo() = default;

bool CDlgVariantiArticolo::OnEventPreLoad() {
    // Adds the check boxes to the styles the list already has; setting the flag alone would drop
    // the others.
    m_pList->SetExtendedStyle(m_pList->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    QFont font = this->font();
    font.setPixelSize(24);
    font.setWeight(QFont::Bold);
    m_pList->setFont(font);
    m_pList->SetThumbImageList(24);
    CDorvoListWindowSupport::InsertColumn(*m_pList, 0, QStringLiteral("Descrizione"), 250, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(*m_pList, 1, QStringLiteral("Prezzo"), 120, LVCFMT_RIGHT, 11);
    try {
        CArticoloSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({m_strIdArticolo});
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // If the article is not found, description and category keep the values they had, and the
        // dialog goes on.
        if (!set.IsEOF()) {
            m_strDescrizione = set.m_DESCRIZIONE;
            m_strIdCategoria = set.m_ID_CATEGORIA;
        }
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    m_pEditArticolo->setText(m_strIdArticolo);
    m_pEditDescrizione->setText(m_strDescrizione);
    return true;
}

bool CDlgVariantiArticolo::OnEventLoad() {
    // Empties the list first, so that loading again does not show the variants twice.
    m_pList->DeleteAllItems();
    try {
        CArticoloVarianteSet set(GetDatabase());
        // The article's own variants, and the general ones of its category or of every
        // category; another article's variants stay out even when they share the category.
        set.m_strFilter = QStringLiteral(" ( ID_ARTICOLO = ? ) OR ( ( ID_ARTICOLO IS NULL ) AND "
                                         "( ( ID_CATEGORIA = ? ) OR ( ID_CATEGORIA IS NULL ) ) ) ");
        // The values are bound by position: the article goes to the first question mark and its
        // category to the second. Swapping them would compare each with the wrong column.
        set.setFilterParams({m_strIdArticolo, m_strIdCategoria});
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // The row number advances together with the record, so the three calls below fill the row
        // just inserted.
        for (int row = 0; !set.IsEOF(); set.MoveNext(), ++row) {
            m_pList->InsertItem(row, set.m_DESCRIZIONE);
            // The ID travels with the row, so OnEventOK need not derive it from the row's position
            // or text.
            m_pList->SetItemData(row, 0, DWORD(set.m_ID));
            // The price is rounded to the configured decimals for display; the set is read-only,
            // so the stored price is untouched.
            m_pList->SetItemText(row, 1,
                                 Decimal(set.m_PREZZO, 127).ToRoundedString(m_nPrecisionePrezzi, 127, false));
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Column 0 is the description, by which the query has already sorted the rows.
    m_pList->SetSortedColumn(0, 1);
    return true;
}

// Starts from an empty result, so a second call does not add the same IDs again. With rows of IDs
// 7, 9 and 12 and the first and last ticked, the result is 7 and 12.
bool CDlgVariantiArticolo::OnEventOK() {
    m_arrVarianti.clear();
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row))
            m_arrVarianti << m_pList->GetItemData(row, 0);
    return true;
}

// Turns a ticked row into an unticked one and the reverse. A row number outside the list is
// ignored.
void CDlgVariantiArticolo::ToggleCheck(int row) {
    if (row >= 0 && row < m_pList->GetItemCount())
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
}
