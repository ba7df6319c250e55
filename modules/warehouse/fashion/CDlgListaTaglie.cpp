/*
 * Lists sizes with the code of their scale, opens CDlgTaglia to add, change or view one, and
 * deletes from TAGLIA. A size is identified by two values, its own code in column 0 and its scale
 * in column 1, so the handlers pass both on. m_strIdScala holds the filter: when empty it means no
 * filter, otherwise it limits the load, prefills a new size and keeps sizes of other scales from
 * being added. The scale is picked through CDlgListaScaleTaglie, and a real change of filter runs
 * the load again.
 */
#include "warehouse/fashion/CDlgListaTaglie.h"

#include "controls/CDorvoListColumnInfo.h"
#include "framework/autowindows/CBeanClass.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CTagliaCompletaSet.h"
#include "warehouse/combos/ListRowsUi.h"
#include "warehouse/fashion/CDlgListaScaleTaglie.h"
#include "warehouse/fashion/CDlgTaglia.h"
#include "warehouse/fashion/FashionListUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaTaglie, CDorvoListDialog)

CDlgListaTaglie::CDlgListaTaglie(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("taglia/taglie/una"));
    auto* layout = new QVBoxLayout(this);
    m_editScala = FashionListUi::AddFilterRow(
        this, layout, QStringLiteral("Scala taglie"), IDC_LISTAGLIA_SCALATAGLIE, IDC_LISTAGLIA_SELEZ,
        IDC_LISTAGLIA_DESELEZ, [this] { OnListagliaSelezScalataglie(); },
        [this] { OnListagliaDeselezScalataglie(); });
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaTaglie::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Taglia"), 200, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Scala taglia"), 200, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaTaglie::OnEventLoad() {
    ListRowsUi::Load(m_List, 0, [this] {
        CTagliaCompletaSet set(GetDatabase());
        set.m_strSort = QStringLiteral("ID_TAGLIA");
        // An empty code leaves the filter unset, and the sizes of all the scales are listed
        // together.
        if (!m_strIdScala.isEmpty()) {
            set.m_strFilter = QStringLiteral("ID_SCALA_TAGLIA = ?");
            set.setFilterParams({m_strIdScala});
        }
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i) {
            m_List.InsertItem(i, set.m_ID_TAGLIA);
            m_List.SetItemText(i, 1, set.m_ID_SCALA_TAGLIA);
        }
        set.Close();
    });
}

void CDlgListaTaglie::OnEventNew() {
    CDlgTaglia form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    // The filter's scale is offered as the starting value; the form may still return another,
    // which is tested after OK.
    if (!m_strIdScala.isEmpty())
        form.SetIdScalaTaglie(m_strIdScala);
    if (form.DoModal() != IDOK)
        return;
    // A size of another scale than the filter's is not shown.
    if (!m_strIdScala.isEmpty() && form.GetIdScalaTaglie() != m_strIdScala)
        return;
    ListRowsUi::ShowInserted(m_List, [&] {
        CTagliaCompletaSet set(GetDatabase());
        // Both columns are needed, as the same size can belong to several scales: a 42 in one
        // scale must not bring up the 42 of another.
        set.m_strFilter = QStringLiteral("ID_TAGLIA = ? AND ID_SCALA_TAGLIA = ?");
        set.setFilterParams({form.GetId(), form.GetIdScalaTaglie()});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_List.InsertItem(0, set.m_ID_TAGLIA);
            m_List.SetItemText(0, 1, set.m_ID_SCALA_TAGLIA);
        }
        set.Close();
    });
}

void CDlgListaTaglie::OnEventUpdate() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    CDlgTaglia form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    // The form needs the pair to find the stored size, since the code in column 0 may not be
    // unique in an unfiltered list.
    form.SetId(m_List.GetItemText(row, 0));
    form.SetIdScalaTaglie(m_List.GetItemText(row, 1));
    if (form.DoModal() == IDOK) {
        // Moved to another scale than the filter's: the row stays until the next load.
        if (!m_strIdScala.isEmpty() && form.GetIdScalaTaglie() != m_strIdScala)
            return;
        // Either half of the pair may have changed, so both cells are rewritten; later commands on
        // this row take their key from them.
        m_List.SetItemText(row, 0, form.GetId());
        m_List.SetItemText(row, 1, form.GetIdScalaTaglie());
    }
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaTaglie::OnEventView() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    CDlgTaglia form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(m_List.GetItemText(row, 0));
    form.SetIdScalaTaglie(m_List.GetItemText(row, 1));
    form.DoModal();
}

void CDlgListaTaglie::OnEventDelete() {
    const int row = FashionListUi::ChosenRow(*this);
    if (row < 0)
        return;
    const QString id = m_List.GetItemText(row, 0);
    const QString scala = m_List.GetItemText(row, 1);
    // The two-argument form of arg fills both places in one pass, so a percent sign and digit
    // inside the size code are not taken for a placeholder. Size M of scale UOMO gives "Eliminare
    // l'elemento: M UOMO?".
    FashionListUi::DeleteRow(
        this, GetDatabase(), m_List, row, QStringLiteral("Eliminare l'elemento: %1 %2?").arg(id, scala),
        QStringLiteral("DELETE FROM TAGLIA WHERE ID = ? AND ID_SCALA_TAGLIA = ?"), {id, scala});
}

void CDlgListaTaglie::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // m_strIdScala now holds the scale of the chosen size, whatever the filter was, so GetId and
    // GetIdScala give the caller a matching pair.
    m_strId = m_List.GetItemText(row, 0);
    m_strIdScala = m_List.GetItemText(row, 1);
}

void CDlgListaTaglie::OnListagliaSelezScalataglie() {
    CDlgListaScaleTaglie list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    // Codes are compared, not descriptions: picking the same scale again renews the shown text
    // without another query.
    const QString before = m_strIdScala;
    m_strIdScala = list.GetId();
    m_strDescrizioneScala = list.GetDescrizione();
    m_editScala->setText(m_strDescrizioneScala);
    if (m_strIdScala != before)
        OnEventLoad();
}

void CDlgListaTaglie::OnListagliaDeselezScalataglie() {
    // Must be read before the code is cleared, or the list would never be reloaded without the
    // filter.
    const bool filtered = !m_strIdScala.isEmpty();
    m_strIdScala.clear();
    m_strDescrizioneScala.clear();
    m_editScala->clear();
    if (filtered)
        OnEventLoad();
}
