/*
 * Edits the rows of one printer message and stores them in MESSAGGIO_CASSA by workstation and
 * kind. OnEventLoad reads the stored rows into the list and selects their number in the combo;
 * choosing another number makes OnSelchangeRighe cut or pad the list. OnEventUpdate replaces the
 * stored rows in one transaction and then hands them to the caller in m_arrRighe. The caller must
 * set the workstation, the kind and both limits before the load, since the combo, the query and
 * the row width depend on them.
 */
#include "devices/ui/CDlgControlloCassaMessaggio.h"
#include "devices/CMessaggioCassaSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

IMPLEMENT_DYNAMIC(CDlgControlloCassaMessaggio, CDorvoFormDialog)

namespace {

// Edits a row in place, never longer than the message's rows.
class CRigaDelegate : public QStyledItemDelegate {
public:
    // Holds a pointer, not a value: the dialog creates the delegate in its constructor, when
    // m_nMaxCaratteri is still 0, and the caller sets the limit later.
    CRigaDelegate(const int* maxCaratteri, QObject* parent) : QStyledItemDelegate(parent), m_max(maxCaratteri) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(std::max(*m_max, 1));
        return edit;
    }

private:
    const int* m_max;
};

} // namespace

CDlgControlloCassaMessaggio::CDlgControlloCassaMessaggio(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_cmbRighe(new QComboBox(this)), m_lstRighe(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Programmazione messaggio"));
    CDialogItem::SetID(m_cmbRighe, IDC_RIGHE);
    CDialogItem::SetID(m_lstRighe, IDC_LISTA);
    m_lstRighe->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstRighe->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_lstRighe->setItemDelegate(new CRigaDelegate(&m_nMaxCaratteri, m_lstRighe));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Numero di righe"), this), 0, 0);
    layout->addWidget(m_cmbRighe, 0, 1);
    layout->addWidget(m_lstRighe, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    resize(470, 360);
    // `activated` fires only on a choice by the user, so the setCurrentIndex in OnEventLoad does
    // not resize the list just read.
    connect(m_cmbRighe, &QComboBox::activated, this, [this] { OnSelchangeRighe(); });
}

CDlgControlloCassaMessaggio::~CDlgControlloCassaMessaggio() = default;

bool CDlgControlloCassaMessaggio::OnEventLoad() {
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    m_lstRighe->setFont(font);
    m_cmbRighe->clear();
    for (int n = 0; n <= m_nMaxRighe; ++n)
        m_cmbRighe->addItem(QString::asprintf("%02d", n), n);
    m_lstRighe->clear();
    try {
        CMessaggioCassaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("( ID = ? ) AND ( ID_POSTAZIONE = ? )");
        set.setFilterParams({QVariant::fromValue(qlonglong(m_nTipo)), m_strPostazione});
        set.m_strSort = QStringLiteral("RIGA");
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        while (!set.IsEOF()) {
            auto* item = new QListWidgetItem(set.m_TESTO, m_lstRighe);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            set.MoveNext();
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    const int rows = m_lstRighe->count();
    // Item n stands for n rows, so the row count is also the index. With more stored rows than the
    // limit, say 10 for a maximum of 8, nothing is selected and the list stays whole until a
    // number is chosen.
    m_cmbRighe->setCurrentIndex(rows <= m_nMaxRighe ? rows : -1);
    return true;
}

// Shrinking drops rows from the end; takeItem gives up ownership, hence the delete. Growing keeps
// the existing rows: from 2 to 4 adds two editable rows of m_nMaxCaratteri blanks.
void CDlgControlloCassaMessaggio::OnSelchangeRighe() {
    const int count = m_cmbRighe->currentIndex() >= 0 ? m_cmbRighe->currentData().toInt() : 0;
    while (m_lstRighe->count() > count)
        delete m_lstRighe->takeItem(m_lstRighe->count() - 1);
    while (m_lstRighe->count() < count) {
        auto* item = new QListWidgetItem(QString(m_nMaxCaratteri, QLatin1Char(' ')), m_lstRighe);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

bool CDlgControlloCassaMessaggio::OnEventUpdate() {
    CDatabase* db = GetDatabase();
    QStringList righe;
    for (int i = 0; i < m_lstRighe->count(); ++i)
        righe << m_lstRighe->item(i)->text();
    // Cleared first and refilled only after the commit, so a failed save leaves the caller no
    // rows.
    m_arrRighe.clear();
    bool began = false;
    try {
        began = db->BeginTrans();
        db->ExecuteSQL(QStringLiteral("DELETE FROM MESSAGGIO_CASSA WHERE ID_POSTAZIONE = ? AND ID = ?"),
                       {m_strPostazione, QVariant::fromValue(qlonglong(m_nTipo))});
        CMessaggioCassaSet set(db);
        // The rows written here carry an ID, so this filter opens the set for adding without
        // loading them.
        set.m_strFilter = QStringLiteral("ID IS NULL");
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        for (int i = 0; i < righe.size(); ++i) {
            set.AddNew();
            set.m_ID_POSTAZIONE = m_strPostazione;
            set.m_ID = m_nTipo;
            // RIGA counts from 1 and is the sort key of the next load.
            set.m_RIGA = i + 1;
            set.m_TESTO = righe.at(i);
            set.Update();
        }
        set.Close();
        db->CommitTrans();
    } catch (const CDBException& e) {
        if (began)
            db->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    m_arrRighe = righe;
    return true;
}
