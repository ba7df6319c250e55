/*
 * Shows the database's relation names in a list and hands back the ones selected. Reload builds
 * the query from the two check boxes and refills the list through a CGrubCursor, once when the
 * window loads and again for "Aggiorna". The snapshot belongs to the caller and must outlive the
 * dialog. m_tables is filled by OnEventOK, so it is to be read after the dialog has closed with
 * OK.
 */
#include "manager/dump/CDlgDorvoGrubTables.h"

#include "framework/dialogs/ButtonRows.h"
#include "manager/dump/CGrubReader.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDlgDorvoGrubTables::CDlgDorvoGrubTables(QWidget* parent, CGrubSnapshot& snapshot)
    : CDorvoDialog(IDD, parent, &snapshot.Database()), m_snapshot(snapshot) {
    setWindowTitle(QStringLiteral("Seleziona tabelle..."));
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(300, 260);
    CDialogItem::SetID(m_list, 10309);
    const auto button = [this](const QString& text, int id) {
        auto* b = new QPushButton(text, this);
        // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could
        // then press it in place of OK.
        b->setAutoDefault(false);
        CDialogItem::SetID(b, id);
        return b;
    };
    m_btnTutte = button(QStringLiteral("Tutte"), 10310);
    m_btnNessuna = button(QStringLiteral("Nessuna"), 10315);
    m_btnAggiorna = button(QStringLiteral("Aggiorna"), 10311);
    m_checkSistema = new QCheckBox(QStringLiteral("Sistema"), this);
    m_checkViste = new QCheckBox(QStringLiteral("Viste"), this);
    CDialogItem::SetID(m_checkSistema, 10312);
    CDialogItem::SetID(m_checkViste, 10313);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The list spans six rows beside five controls; the empty sixth row takes the spare height and
    // keeps the controls at the top.
    grid->addWidget(m_list, 0, 0, 6, 1);
    grid->addWidget(m_btnTutte, 0, 1);
    grid->addWidget(m_btnNessuna, 1, 1);
    grid->addWidget(m_btnAggiorna, 2, 1);
    grid->addWidget(m_checkSistema, 3, 1);
    grid->addWidget(m_checkViste, 4, 1);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid, 1);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnTutte, &QPushButton::clicked, m_list, &QListWidget::selectAll);
    connect(m_btnNessuna, &QPushButton::clicked, m_list, &QListWidget::clearSelection);
    // The check boxes have no connection of their own: ticking one changes nothing in the list
    // until this button is pressed.
    connect(m_btnAggiorna, &QPushButton::clicked, this, [this] { OnAggiorna(); });
}

CDlgDorvoGrubTables::~CDlgDorvoGrubTables() = default;

// With system false and views true, only the RDB$SYSTEM_FLAG condition follows WHERE; with both
// true there is no WHERE at all. A relation whose RDB$VIEW_BLR is not null is a view.
QString CDlgDorvoGrubTables::TablesQuery(bool system, bool views) {
    QStringList conditions;
    if (!system)
        conditions << QStringLiteral(" RDB$SYSTEM_FLAG = 0 ");
    if (!views)
        conditions << QStringLiteral(" RDB$VIEW_BLR IS NULL ");
    QString sql = QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY RDB$RELATION_NAME ");
}

bool CDlgDorvoGrubTables::OnEventLoad() {
    Reload();
    return true;
}

void CDlgDorvoGrubTables::OnAggiorna() {
    CWaitCursor wait;
    Reload();
}

void CDlgDorvoGrubTables::Reload() {
    m_bSistema = m_checkSistema->isChecked();
    m_bViste = m_checkViste->isChecked();
    // Clearing the list drops the selection too, so names chosen before a refresh must be chosen
    // again.
    m_list->clear();
    try {
        CGrubCursor cursor(m_snapshot, TablesQuery(m_bSistema, m_bViste));
        while (cursor.Fetch())
            m_list->addItem(cursor.Text(0));
    } catch (const CDBException& e) {
        // The names read so far stay.
        AfxMessageBox(e.m_strError);
    }
}

bool CDlgDorvoGrubTables::OnEventOK() {
    // Emptied first so that a second OK does not add the names twice. Walking the rows gives the
    // list's order, not the order of the clicks; an empty choice is accepted and left to the
    // caller.
    m_tables.clear();
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            m_tables << m_list->item(i)->text();
    return true;
}
