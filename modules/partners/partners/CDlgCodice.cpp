/*
 * One form serves several code tables: the SCodeTable passed in decides which controls exist and
 * which columns are read and written. The name, the icon index and the switches live in members;
 * DoDataExchange ties the name and the switches to the controls, while the icon index changes only
 * through loading and the picker. Columns, Values and OnEventLoad walk the optional parts in the
 * same order, text, icon, switches, double click, and must be changed together.
 */
#include "partners/partners/CDlgCodice.h"

#include "controls/ImageStrip.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "partners/partners/CodeTableSql.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCodice, CDorvoFormDialog)

namespace {

// The channel type's switch columns, in the order of the check boxes 6106-6110.
const char* const kSwitchColumns[] = {"CHIAMATATELEFONICA", "CHIAMATAFAX", "INVIOMAIL", "VAIURL",
                                      "SCRIVILETTERA"};

} // namespace

// The table description is kept by reference, so it must outlive the form. The icon index starts
// at the table's noIcon value, which a new record keeps until an icon is picked.
CDlgCodice::CDlgCodice(const SCodeTable& table, QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(table.formTemplate, parent, database), m_table(table), m_lIcona(table.noIcon) {
    setWindowTitle(table.formCaption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editNome = FormFields::NewEdit(this, table.textLimit, table.upperCase);
    form->addRow(table.fieldLabel, m_editNome);
    if (table.largeStrip) {
        m_btnIcona = new QPushButton(this);
        m_btnIcona->setIconSize(QSize(32, 32));
        m_btnIcona->setFixedSize(44, 44);
        CDialogItem::SetID(m_btnIcona, 6095);
        form->addRow(QStringLiteral("Icona"), m_btnIcona);
        connect(m_btnIcona, &QPushButton::clicked, this, [this] { OnIcona(); });
    }
    layout->addLayout(form);
    if (table.channelSwitches) {
        auto* menu = new QGroupBox(QStringLiteral("Voci menù comunicazione"), this);
        auto* menuLayout = new QVBoxLayout(menu);
        const char* const labels[] = {"Abilita chiamata telefonica", "Abilita invio fax",
                                      "Abilita invio email", "Abilita vai a URL", "Abilita scrivi lettera"};
        // Labels, control numbers 6106 to 6110, m_switches and kSwitchColumns share one order:
        // index 2 is e-mail in each of them.
        for (int i = 0; i < 5; ++i) {
            auto* check = new QCheckBox(QString::fromUtf8(labels[i]), menu);
            CDialogItem::SetID(check, 6106 + i);
            menuLayout->addWidget(check);
            m_checks << check;
        }
        layout->addWidget(menu);
        auto* twice = new QGroupBox(QStringLiteral("Operazione con doppio click"), this);
        auto* twiceLayout = new QVBoxLayout(twice);
        const char* const operations[] = {"Nessuna operazione", "Avvia chiamata telefonica",
                                          "Avvia invio fax",    "Avvia invio email",
                                          "Avvia vai a URL",    "Avvia scrivi lettera"};
        // The position of a button is the number stored in DOPPIOCLICK, so reordering the texts
        // would change the meaning of saved rows: 0 is no operation, 3 is e-mail.
        for (int i = 0; i < 6; ++i) {
            auto* radio = new QRadioButton(QString::fromUtf8(operations[i]), twice);
            CDialogItem::SetID(radio, 6111 + i);
            twiceLayout->addWidget(radio);
            m_radios << radio;
        }
        layout->addWidget(twice);
    }
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgCodice::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
    // Without channel switches the list is empty and m_switches is left alone; with them it has
    // five entries, the size of the array.
    for (int i = 0; i < m_checks.size(); ++i)
        DDX_Check(pDX, m_checks[i], m_switches[i]);
    if (!m_radios.isEmpty())
        DDX_Radio(pDX, m_radios, m_nDoppioClick);
}

bool CDlgCodice::OnEventPreLoad() {
    ShowIcon();
    return true;
}

void CDlgCodice::ShowIcon() {
    if (!m_btnIcona)
        return;
    const QList<QPixmap> icons = LoadImageStrip(m_table.largeStrip, 32, 32);
    // An index outside the strip gives a blank button but stays in m_lIcona, so saving keeps it.
    // With 12 pictures, 11 shows the last one and 12 shows none.
    m_btnIcona->setIcon(m_lIcona >= 0 && m_lIcona < icons.size() ? QIcon(icons.at(int(m_lIcona))) : QIcon());
}

void CDlgCodice::OnIcona() {
    CDlgSelezionaIcona picker(this, GetDatabase());
    picker.SetIdSmallImageList(m_table.smallStrip);
    picker.SetIdLargeImageList(m_table.largeStrip);
    if (picker.DoModal() != IDOK)
        return;
    // Only the member changes here; the row gets the new index when the form inserts or updates.
    m_lIcona = picker.GetExtractedIconIndex();
    ShowIcon();
}

// The list serves the SELECT, the INSERT and the UPDATE. OnEventUpdate splits it again at ", ", so
// the separator must stay the same in both places. A table with icon and switches has eight
// columns: 1 text, 1 icon, 5 switches and 1 double click.
QString CDlgCodice::Columns() const {
    QStringList columns{m_table.textColumn};
    if (m_table.largeStrip)
        columns << QStringLiteral("ICONA");
    if (m_table.channelSwitches) {
        for (const char* column : kSwitchColumns)
            columns << QString::fromLatin1(column);
        columns << QStringLiteral("DOPPIOCLICK");
    }
    return columns.join(QStringLiteral(", "));
}

// Takes the members, not the controls, so the data exchange must have run before. The result has
// one value for each name in Columns, in the same order.
QVariantList CDlgCodice::Values() const {
    QVariantList values{m_strNome};
    if (m_table.largeStrip)
        values << qlonglong(m_lIcona);
    if (m_table.channelSwitches) {
        for (int value : m_switches)
            values << value;
        values << m_nDoppioClick;
    }
    return values;
}

bool CDlgCodice::OnEventLoad() {
    try {
        CODBCRecordset rs(GetDatabase());
        CodeTableSql::OpenRow(rs, m_table, m_nId, Columns());
        if (!rs.IsEOF()) {
            // The counter advances only for columns the table has: without an icon, the first
            // switch is field 1 instead of 2.
            int c = 0;
            m_strNome = rs.Field(c++).AsString();
            if (m_table.largeStrip)
                m_lIcona = rs.Field(c++).AsLong();
            if (m_table.channelSwitches) {
                for (int& value : m_switches)
                    value = rs.Field(c++).AsInt() ? 1 : 0;
                m_nDoppioClick = rs.Field(c++).AsInt();
                // There are six radio buttons, so a stored number outside 0 to 5, such as 7, is
                // read as no operation.
                if (m_nDoppioClick < 0 || m_nDoppioClick > 5)
                    m_nDoppioClick = 0;
            }
            ShowIcon();
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgCodice::OnEventNew() {
    try {
        const QVariantList values = Values();
        // One marker for each value: a table with text and icon gets "?, ?". ID is not in the
        // column list, because the database assigns it.
        QStringList markers;
        for (int i = 0; i < values.size(); ++i)
            markers << QStringLiteral("?");
        GetDatabase()->ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_table.table, Columns(), markers.join(", ")),
                                  values);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgCodice::OnEventUpdate() {
    try {
        {
            // An UPDATE that matches no row raises no error, so a row deleted meanwhile has to be
            // looked for first. The inner block destroys the recordset before the UPDATE is sent.
            CODBCRecordset rs(GetDatabase());
            CodeTableSql::OpenRow(rs, m_table, m_nId, QStringLiteral("ID"));
            if (rs.IsEOF()) {
                AfxMessageBox(CodeTableSql::GoneMessage(), MB_OK | MB_ICONWARNING);
                return false;
            }
        }
        QStringList sets;
        for (const QString& column : Columns().split(QStringLiteral(", ")))
            sets << column + QStringLiteral(" = ?");
        QVariantList values = Values();
        // The key goes last, because the marker of the WHERE clause follows those of the SET list.
        values << CodeTableSql::Key(m_table, m_nId);
        GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                                      .arg(m_table.table, sets.join(QStringLiteral(", "))),
                                  values);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
