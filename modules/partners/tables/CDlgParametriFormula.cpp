/*
 * Shows the caller's parameters in an editable list and, on OK, writes the values to the caller's
 * map and to the registry. LeggiValore is the single gate for text: remembered values, cell edits
 * and the final values all pass through it, and testo produces the notation it reads. The map is
 * held by reference, so it must outlive the dialog, and it changes only once every row has proved
 * valid.
 */
#include "partners/tables/CDlgParametriFormula.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/PricingUi.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgParametriFormula, CDorvoDialog)

namespace {

// The escaped backslash is a single separator: a parameter named X is remembered under
// Parametri\X.
QString chiave(const QString& name) {
    return QStringLiteral("Parametri\\") + name;
}

// Uses the invariant locale, as LeggiValore does, so a remembered value can be read back whatever
// the user's regional settings are.
QString testo(const Decimal& value) {
    return value.ToString2(LOCALE_INVARIANT, false);
}

} // namespace

CDlgParametriFormula::CDlgParametriFormula(QWidget* parent, CDatabase* database, CParametri& parameters)
    : CDorvoDialog(5484, parent, database), m_Parametri(parameters) {
    setWindowTitle(QStringLiteral("Specifica i paramteri per le formule"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Nelle formule che si stanno utilizzando sono presenti i seguenti parametri i "
                       "cui valori sono definiti dall'utente.\nSpecificare i valori da utilizzare."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this);
    m_List->SetOwner(this);
    layout->addWidget(m_List);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgParametriFormula::~CDlgParametriFormula() = default;

// On failure `value` is left untouched; OnEventLoad relies on this to fall back to the caller's
// value.
bool CDlgParametriFormula::LeggiValore(const QString& text, Decimal& value) {
    // The whole text has to match: "12", "-1.5" and "007" pass, while "1,5", "+2", ".5", "3." and
    // an empty text fail.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!number.match(text).hasMatch())
        return false;
    // Converted into a local first, so a text that matches the pattern but cannot be converted
    // does not disturb the caller's variable.
    Decimal read(0);
    if (!read.FromString(text, LOCALE_INVARIANT))
        return false;
    value = read;
    return true;
}

bool CDlgParametriFormula::OnEventLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Parametro"), 150, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Valore"), 150, LVCFMT_RIGHT,
                                          T::eDecimal, T::eEditText);
    for (auto it = m_Parametri.cbegin(); it != m_Parametri.cend(); ++it) {
        const int row = m_List->InsertItem(m_List->GetItemCount(), it.key());
        Decimal value = it.value();
        QString remembered;
        // A remembered text that is no number (edited by hand) leaves the caller's value.
        if (LoadRegistryValueForClass(chiave(it.key()), remembered) && !remembered.isEmpty())
            LeggiValore(remembered, value);
        m_List->SetItemText(row, 1, testo(value));
    }
    // Sorted once all the rows are in. From here on a row number says nothing about the position
    // in the map, which is why OnEventOK takes each name from column 0.
    m_List->SortColumn(0, 1, TRUE);
    return true;
}

// Returns 1 to keep the edited text and 0 to drop it. A null text means that the edit was
// cancelled, so it is dropped without a message.
int CDlgParametriFormula::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    Decimal value;
    if (info.item.iSubItem == 1 && !LeggiValore(*info.item.pszText, value)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl valore \"%1\" del parametro %2 non è un numero.")
                          .arg(*info.item.pszText, m_List->GetItemText(info.item.iItem, 0)),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

bool CDlgParametriFormula::OnEventOK() {
    // Values are collected first and written afterwards: if the third row is not a number, the
    // method returns with the map and the registry still as they were, even though the first two
    // rows were valid.
    QList<std::pair<QString, Decimal>> values;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const QString name = m_List->GetItemText(row, 0);
        Decimal value;
        if (!LeggiValore(m_List->GetItemText(row, 1), value)) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nIl valore del parametro %1 non è un numero.").arg(name),
                MB_ICONEXCLAMATION);
            return false;
        }
        values.append({name, value});
    }
    for (const auto& [name, value] : values) {
        m_Parametri[name] = value;
        StoreRegistryValueForClass(chiave(name), testo(value));
    }
    return true;
}
