/*
 * Lets the user pick one entry of a list and ends with that entry's value as the modal result. The
 * caller adds the entries and may name the list before the dialog opens; OnEventLoad sorts them
 * into the combo and preselects one, and OnEventOK stores the choice for the next time.
 * RegistryName ties both steps to the same registry value.
 */
#include "devices/ui/CDlgRapportoChiusura.h"
#include "platform/MessageBox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgRapportoChiusura, CDorvoDialog)

CDlgRapportoChiusura::CDlgRapportoChiusura(QWidget* parent)
    : CDorvoDialog(IDD, parent), m_cmbTipo(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Scelta tipo di rapporto chiusura..."));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    CDialogItem::SetID(m_cmbTipo, IDC_TIPO);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    cancel->hide();
    cancel->setEnabled(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Rapporto di chiusura:"), this), 0, 0);
    layout->addWidget(m_cmbTipo, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 0, 1, 2);
}

CDlgRapportoChiusura::~CDlgRapportoChiusura() = default;

void CDlgRapportoChiusura::AddTipoRapportoChiusura(const QString& description, long value, bool isDefault) {
    m_arrItems.append({value, description, isDefault});
}

QString CDlgRapportoChiusura::RegistryName() const {
    return m_strLista.isEmpty() ? QStringLiteral("TipoRapportoChiusura")
                                : QStringLiteral("TipoRapportoChiusura_") + m_strLista;
}

bool CDlgRapportoChiusura::OnEventLoad() {
    // A sorted list, as the system's sorted drop-down lists: case does not matter.
    m_cmbTipo->clear();
    // Each entry goes after those that compare lower or equal, so equal texts keep the order of
    // adding. LUNGO, BREVE, MEDIO are shown as BREVE, LUNGO, MEDIO.
    for (const auto& item : m_arrItems) {
        int at = 0;
        while (at < m_cmbTipo->count() &&
               m_cmbTipo->itemText(at).compare(item.description, Qt::CaseInsensitive) <= 0)
            ++at;
        m_cmbTipo->insertItem(at, item.description, QVariant::fromValue(qlonglong(item.value)));
    }
    // Positions shift while sorting, so entries are found again by value.
    auto indexOf = [this](long value) { return m_cmbTipo->findData(QVariant::fromValue(qlonglong(value))); };
    int index = -1;
    for (const auto& item : m_arrItems)
        if (item.isDefault)
            index = indexOf(item.value);
    QString stored;
    // A stored choice beats the default, but only if it is a number still in this list; otherwise
    // the default stays, or no selection.
    if (LoadRegistryValueForClass(RegistryName(), stored)) {
        bool ok = false;
        const long value = stored.trimmed().toLong(&ok);
        if (ok && indexOf(value) >= 0)
            index = indexOf(value);
    }
    m_cmbTipo->setCurrentIndex(index);
    return true;
}

bool CDlgRapportoChiusura::OnEventOK() {
    const int index = m_cmbTipo->currentIndex();
    const long value = index >= 0 ? long(m_cmbTipo->itemData(index).toLongLong()) : -1;
    if (index >= 0)
        StoreRegistryValueForClass(RegistryName(), QString::number(value));
    // Ending with the value itself gives the caller, for example, 3 and not IDOK; without a
    // selection it is -1 and nothing is stored.
    EndDialog(int(value));
    return false;
}
