#include "warehouse/fashion/CDlgListaTaglie.h"

#include "controls/CDorvoListColumnInfo.h"
#include "framework/autowindows/CBeanClass.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CTagliaCompletaSet.h"
#include "warehouse/fashion/CDlgListaScaleTaglie.h"
#include "warehouse/fashion/CDlgTaglia.h"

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
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Scala taglie"), this));
    m_editScala = GeographyUi::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editScala, IDC_LISTAGLIA_SCALATAGLIE);
    filter->addWidget(m_editScala, 1);
    auto* pick = GeographyUi::NewPickButton(this);
    CDialogItem::SetID(pick, IDC_LISTAGLIA_SELEZ);
    auto* clear = new QPushButton(QStringLiteral("X"), this);
    CDialogItem::SetID(clear, IDC_LISTAGLIA_DESELEZ);
    filter->addWidget(pick);
    filter->addWidget(clear);
    layout->addLayout(filter);
    GeographyUi::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    GeographyUi::AddOkCancel(this, layout);
    connect(pick, &QPushButton::clicked, this, [this] { OnListagliaSelezScalataglie(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnListagliaDeselezScalataglie(); });
}

void CDlgListaTaglie::OnEventInsertColumns() {
    GeographyUi::InsertColumn(m_List, 0, QStringLiteral("Taglia"), 200, LVCFMT_LEFT,
                              CDorvoListColumnInfo::eText);
    GeographyUi::InsertColumn(m_List, 1, QStringLiteral("Scala taglia"), 200, LVCFMT_LEFT,
                              CDorvoListColumnInfo::eText);
}

void CDlgListaTaglie::OnEventLoad() {
    m_List.DeleteAllItems();
    try {
        CTagliaCompletaSet set(GetDatabase());
        set.m_strSort = QStringLiteral("ID_TAGLIA");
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
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

int CDlgListaTaglie::RigaScelta() {
    const int row = GetListSelectedItem();
    if (row < 0)
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONEXCLAMATION);
    return row;
}

void CDlgListaTaglie::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaTaglie::OnEventNew() {
    CDlgTaglia form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    if (!m_strIdScala.isEmpty())
        form.SetIdScalaTaglie(m_strIdScala);
    if (form.DoModal() != IDOK)
        return;
    // A size of another scale than the filter's is not shown.
    if (!m_strIdScala.isEmpty() && form.GetIdScalaTaglie() != m_strIdScala)
        return;
    try {
        CTagliaCompletaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID_TAGLIA = ? AND ID_SCALA_TAGLIA = ?");
        set.setFilterParams({form.GetId(), form.GetIdScalaTaglie()});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_List.InsertItem(0, set.m_ID_TAGLIA);
            m_List.SetItemText(0, 1, set.m_ID_SCALA_TAGLIA);
        }
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    SelezionaSolo(0);
    m_List.SetSortedColumn(-1, 0);
}

void CDlgListaTaglie::OnEventUpdate() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgTaglia form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(m_List.GetItemText(row, 0));
    form.SetIdScalaTaglie(m_List.GetItemText(row, 1));
    if (form.DoModal() == IDOK) {
        // Moved to another scale than the filter's: the row stays until the next load.
        if (!m_strIdScala.isEmpty() && form.GetIdScalaTaglie() != m_strIdScala)
            return;
        m_List.SetItemText(row, 0, form.GetId());
        m_List.SetItemText(row, 1, form.GetIdScalaTaglie());
    }
    SelezionaSolo(row);
}

void CDlgListaTaglie::OnEventView() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgTaglia form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(m_List.GetItemText(row, 0));
    form.SetIdScalaTaglie(m_List.GetItemText(row, 1));
    form.DoModal();
}

void CDlgListaTaglie::OnEventDelete() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    const QString id = m_List.GetItemText(row, 0);
    const QString scala = m_List.GetItemText(row, 1);
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento: %1 %2?").arg(id, scala),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM TAGLIA WHERE ID = ? AND ID_SCALA_TAGLIA = ?"),
                                  {id, scala});
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
}

void CDlgListaTaglie::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
    m_strIdScala = m_List.GetItemText(row, 1);
}

void CDlgListaTaglie::OnListagliaSelezScalataglie() {
    CDlgListaScaleTaglie list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    const QString before = m_strIdScala;
    m_strIdScala = list.GetId();
    m_strDescrizioneScala = list.GetDescrizione();
    m_editScala->setText(m_strDescrizioneScala);
    if (m_strIdScala != before)
        OnEventLoad();
}

void CDlgListaTaglie::OnListagliaDeselezScalataglie() {
    const bool filtered = !m_strIdScala.isEmpty();
    m_strIdScala.clear();
    m_strDescrizioneScala.clear();
    m_editScala->clear();
    if (filtered)
        OnEventLoad();
}
