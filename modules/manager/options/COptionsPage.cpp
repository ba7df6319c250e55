/*
 * Gives the option pages their common workings: a scrolling body, access to the stored values,
 * check boxes bound to keys, and lists filled from queries. Values come in through SetStored as a
 * borrowed map, are read with Has, Value and IntValue, and leave as pairs that Put collects while
 * OnEventUpdate runs the page's Write. Flags live in m_flags, where the exchange, ReadFlags and
 * WriteFlags all work on the same entries. Once m_bReadFailed is set, the stored values look
 * absent to a page.
 */
#include "manager/options/COptionsPage.h"

#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QLocale>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

COptionsPage::COptionsPage(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(nIDTemplate, parent, database) {
    SetOperation(eOperationModify);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the body grow with the page; scroll bars appear when the page is smaller than the
    // body's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created in the base constructor, so that a derived constructor can already lay out its
    // controls on Body().
    m_body = new QWidget(scroll);
    scroll->setWidget(m_body);
    outer->addWidget(scroll);
}

COptionsPage::~COptionsPage() = default;

// The map is kept by pointer and not copied, so it must stay alive for as long as the page reads
// from it.
void COptionsPage::SetStored(const QHash<QString, QString>* stored, bool failed) {
    m_stored = stored;
    m_bReadFailed = failed;
}

bool COptionsPage::OnEventUpdate() {
    // Without this a second store would append its pairs to those of the first.
    m_pairs.clear();
    return Write();
}

void COptionsPage::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    for (CFlag& flag : m_flags)
        DDX_Check(pDX, flag.box, flag.value);
}

bool COptionsPage::Has(const QString& key) const {
    return !m_bReadFailed && m_stored && m_stored->contains(key);
}

QString COptionsPage::Value(const QString& key) const {
    return Has(key) ? m_stored->value(key) : QString();
}

// The default applies to an absent key alone; a key that is present goes through the conversion
// even when its text is empty.
int COptionsPage::IntValue(const QString& key, int def) const {
    return Has(key) ? CConfigReader::ToInt(m_stored->value(key)) : def;
}

// Does not look for an earlier pair of the same key, so putting a key twice gives two pairs in
// that order.
void COptionsPage::Put(const QString& key, const QString& value) {
    // An empty text is written as an empty text, never as NULL.
    m_pairs.append({key, value.isNull() ? QStringLiteral("") : value});
}

void COptionsPage::PutInt(const QString& key, long value) {
    Put(key, QString::number(value));
}

QCheckBox* COptionsPage::MakeFlag(const QString& key, int id, const QString& caption, int def) {
    auto* box = new QCheckBox(caption, this);
    CDialogItem::SetID(box, id);
    // The default becomes the flag's starting value, which ReadFlags leaves alone when the key is
    // absent.
    m_flags.append({key, box, def});
    return box;
}

// A stored 2 or -1 checks the box as 1 does, and is written back as 1.
void COptionsPage::ReadFlags() {
    for (CFlag& flag : m_flags)
        if (Has(flag.key))
            flag.value = IntValue(flag.key, 0) != 0 ? 1 : 0;
}

void COptionsPage::WriteFlags() {
    for (const CFlag& flag : m_flags)
        PutInt(flag.key, flag.value != 0 ? 1 : 0);
}

// Gives the value in the member, which follows the box only after an exchange has taken the
// controls. An unknown key gives 0, like an unchecked flag.
int COptionsPage::FlagValue(const QString& key) const {
    for (const CFlag& flag : m_flags)
        if (flag.key == key)
            return flag.value;
    return 0;
}

// Changes the member and not the box, which shows the new value at the next exchange towards the
// controls. An unknown key changes nothing.
void COptionsPage::SetFlagValue(const QString& key, int value) {
    for (CFlag& flag : m_flags)
        if (flag.key == key)
            flag.value = value;
}

CExtComboBox* COptionsPage::MakeList(int id) {
    auto* list = new CExtComboBox(this);
    CDialogItem::SetID(list, id);
    // The width follows the fixed minimum of 20 characters, so a long description from the
    // database does not widen the page.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(20);
    return list;
}

// The callback gets the statement placed on the current row and should just read from it, since
// this loop does the advancing. Rows passed on before a failure are not taken back, which is why
// FillList discards its half-filled model.
void COptionsPage::ForEachRow(const QString& sql, const std::function<void(CSqlStatement&)>& row,
                              const QVariantList& binds) {
    CDatabase* database = GetDatabase();
    // Throws instead of giving no rows, so that a closed connection is not mistaken for an empty
    // table.
    if (!database || !database->IsOpen())
        throw CDBException(-1, QStringLiteral("Connessione al database non aperta."));
    CSqlStatement q(database, sql);
    q.Open(binds);
    while (q.Next())
        row(q);
}

void COptionsPage::FillList(CExtComboBox* list, const QList<CItem>& first, const QString& sql,
                            const std::function<CItem(CSqlStatement&)>& row, const QVariantList& binds) {
    // The items go into a model of their own, handed to the list once: a list told of each
    // item apart takes longer to fill than the rows take to read.
    auto* model = new QStandardItemModel(list);
    auto add = [model](const CItem& item) {
        auto* entry = new QStandardItem(item.text);
        // The data word is stored unsigned in 32 bits, so -1 is kept as 4294967295; SelectByData
        // reverses this.
        entry->setData(QVariant::fromValue<uint>(static_cast<DWORD>(item.data)), Qt::UserRole);
        entry->setData(item.code, kCodeRole);
        model->appendRow(entry);
    };
    for (const CItem& item : first)
        add(item);
    try {
        if (!sql.isEmpty())
            ForEachRow(
                sql, [&](CSqlStatement& q) { add(row(q)); }, binds);
    } catch (const CDBException&) {
        // The list is also emptied, so that rows of an earlier fill do not pass for the result of
        // this one.
        delete model;
        list->ResetContent();
        throw;
    }
    // The model has the list as its parent, and Qt deletes such a model when another one is set,
    // so repeated fills do not pile up models.
    list->setModel(model);
    list->SetCurSel(model->rowCount() > 0 ? 0 : -1);
}

bool COptionsPage::SelectByData(CExtComboBox* list, long value) {
    for (int i = 0; i < list->GetCount(); ++i) {
        // The step through int32_t turns 4294967295 back into -1. Without it the comparison with
        // -1 would fail where long has 64 bits.
        if (static_cast<long>(static_cast<int32_t>(list->GetItemData(i))) == value) {
            list->SetCurSel(i);
            return true;
        }
    }
    return false;
}

bool COptionsPage::SelectByCode(CExtComboBox* list, const QString& code) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i, kCodeRole).toString() == code) {
            list->SetCurSel(i);
            return true;
        }
    }
    return false;
}

bool COptionsPage::SelectByText(CExtComboBox* list, const QString& text) {
    // The qualified call uses Qt's own search whatever CExtComboBox declares under that name.
    const int found = list->QComboBox::findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0)
        return false;
    list->SetCurSel(found);
    return true;
}

QString COptionsPage::SelectedCode(const CExtComboBox* list) {
    const int selected = list->GetCurSel();
    return selected >= 0 ? list->itemData(selected, kCodeRole).toString() : QString();
}

// All items have data word 0, so a rate must be looked up with SelectByCode. No leading empty item
// is given, so the first rate is selected after the fill.
void COptionsPage::FillVatList(CExtComboBox* list, int rateDecimals) {
    FillList(list, {}, QStringLiteral("SELECT CODICE, DESCRIZIONE, ALIQUOTA FROM IVA ORDER BY CODICE"),
             [rateDecimals](CSqlStatement& q) {
                 const QString code = q.Value(0).toString();
                 Decimal rate(q.Value(2).toString(), 127);
                 rate.Round3(rateDecimals);
                 return CItem{code + QStringLiteral(" - ") + q.Value(1).toString() + QStringLiteral(" (") +
                                  rate.ToString2(-1, true) + QStringLiteral("%)"),
                              0, code};
             });
}

// A disabled control is also taken out of the focus order; enabling sets StrongFocus whatever
// policy it had before.
void COptionsPage::SetEnabledTab(QWidget* control, bool enabled) {
    control->setEnabled(enabled);
    control->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void COptionsPage::ShowError(const CDBException& e) {
    if (OwnErrorText())
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    else
        AfxMessageBox(e);
}

void COptionsPage::ReadingFailed(const CDBException& e) {
    // Set before the message is shown, so code that runs while the box is open already finds the
    // page marked.
    m_bReadFailed = true;
    ShowError(e);
}
