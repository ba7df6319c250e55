/*
 * Lists the additional fields configured for one table and opens the edit dialog on the selected
 * one. Loading creates the columns once, then reads the table's definition rows in key order and
 * turns each into a list row. The edit button and the double click end in the same handler, which
 * runs the dialog modally and, after OK, copies its definition back into the same row without a
 * new query. The table name selects the rows, so it has to be set before the page loads.
 */
#include "manager/tables/CDlgChildAggiornaParametri.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "manager/tables/CDlgConfigurazione.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CConfigurazioneSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgChildAggiornaParametri, CDorvoChildDialog)

namespace {

// The table's name as a LIKE pattern matches it literally ("\" escapes).
QString likeLiteral(const QString& text) {
    QString out;
    for (const QChar c : text) {
        // "a_b" becomes "a\_b"; left bare, "_" matches any one character and the page would also
        // list the fields of "axb". The backslash is escaped too, being the escape character
        // itself.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

CDlgChildAggiornaParametri::CDlgChildAggiornaParametri(QWidget* parent, CDatabase* database, const QString& table)
    : CDorvoChildDialog(IDD, parent, database), m_strTabella(table) {
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 10330);
    m_List->SetOwner(this);
    m_List->setMinimumSize(380, 160);
    m_btnModifica = new QPushButton(QStringLiteral("Modifica"), this);
    // Qt makes buttons inside a QDialog auto-default, so Enter could otherwise press this one.
    m_btnModifica->setAutoDefault(false);
    m_btnModifica->setIconSize(QSize(16, 16));
    CDialogItem::SetID(m_btnModifica, 10331);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnModifica);
    layout->addLayout(buttons);
    layout->addWidget(m_List, 1);
    connect(m_btnModifica, &QPushButton::clicked, this, [this] { OnChildAggiornaParametriModifica(); });
}

CDlgChildAggiornaParametri::~CDlgChildAggiornaParametri() = default;

bool CDlgChildAggiornaParametri::OnEventPreLoad() {
    // The layout keeps the button at the top right and lets the list grow with the page.
    return true;
}

bool CDlgChildAggiornaParametri::OnEventLoad() {
    m_btnModifica->setIcon(CIconTable::GetIcon(11364));
    InserisciColonne();
    RiempiLista();
    return true;
}

void CDlgChildAggiornaParametri::InserisciColonne() {
    // RiempiLista clears rows but not columns, so a second load without this guard would add the
    // four columns again.
    if (m_columns)
        return;
    m_columns = true;
    using Info = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, kColCampo, QStringLiteral("Campo"), 80, LVCFMT_LEFT,
                                          Info::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, kColEtichetta, QStringLiteral("Etichetta"), 80,
                                          LVCFMT_LEFT, Info::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, kColObbligatorio, QStringLiteral("Obbligatorio"), 80,
                                          LVCFMT_CENTER, Info::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, kColTipo, QStringLiteral("Tipo"), 80, LVCFMT_CENTER,
                                          Info::eText);
}

void CDlgChildAggiornaParametri::RiempiLista() {
    // Clearing first lets the method be called again without doubling the rows. If the query fails
    // partway, the rows read so far stay and the error is shown.
    m_List->DeleteAllItems();
    try {
        CConfigurazioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CHIAVE LIKE ? ESCAPE '\\'");
        // For "articolo" the pattern is "tabella/articolo/info%": it takes ".../infonum1" and
        // leaves out ".../note". The slash after the name keeps out tables whose names merely
        // begin with it.
        rs.setFilterParams({QStringLiteral("tabella/") + likeLiteral(m_strTabella) + QStringLiteral("/info%")});
        rs.m_strSort = QStringLiteral("CHIAVE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        while (!rs.IsEOF()) {
            // The current count as index appends each row at the end, which keeps the order of the
            // sort.
            GestisciElementoLista(m_List->GetItemCount(), rs, true);
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION, 0);
    }
}

void CDlgChildAggiornaParametri::GestisciElementoLista(int row, CConfigurazioneSet& rs, bool insert) {
    CConfigAdministrator::CAdditionalParam field;
    field.FromRecordset(rs);
    GestisciElementoLista(row, field, insert);
}

void CDlgChildAggiornaParametri::GestisciElementoLista(int row, const CConfigAdministrator::CAdditionalParam& field,
                                                       bool insert) {
    // The index returned by the insertion replaces the requested one, so the cells go to the row
    // really created; a negative result writes nothing.
    if (insert)
        row = m_List->InsertItem(row, QStringLiteral(" "));
    if (row < 0)
        return;
    m_List->SetItemText(row, kColCampo, field.m_strName);
    m_List->SetItemText(row, kColEtichetta, field.m_strLabel);
    m_List->SetItemText(row, kColObbligatorio, field.m_nMandatory ? QStringLiteral("Si") : QStringLiteral("No"));
    m_List->SetItemText(row, kColTipo, field.ToStringType());
}

void CDlgChildAggiornaParametri::OnChildAggiornaParametriModifica() {
    // Starting from -1 searches from the first row, so with several rows selected the first one is
    // edited.
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    CConfigAdministrator::CAdditionalParam field;
    // Table and name are enough: the dialog reads label, flag and type from the database, so it
    // does not start from list cells that may be out of date.
    field.m_strTable = m_strTabella;
    field.m_strName = m_List->GetItemText(row, kColCampo);
    CDlgConfigurazione dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetField(field);
    if (dlg.DoModal() != IDOK)
        return;
    // Reached only after a successful OK, when the dialog's field holds the saved values,
    // including the type it loaded.
    GestisciElementoLista(row, dlg.GetField(), false);
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

void CDlgChildAggiornaParametri::OnDblclkChildAggiornaParametriLista() {
    OnChildAggiornaParametriModifica();
}

// The clicked position is ignored and the selection decides, so a double click with nothing
// selected gives the same warning as the button.
void CDlgChildAggiornaParametri::OnListDblClick(CDorvoListCtrl*, int, int) {
    OnDblclkChildAggiornaParametriLista();
}
