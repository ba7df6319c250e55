/*
 * Ties a record key held in a bean to the selection of a dialog's combo box. A data exchange
 * attaches the box, then either selects the item of the stored key or reads the key from the
 * selected item. The long variant keeps its key in the item data, the string variant under an item
 * role of its own. Carica needs an attached box, so the items can be filled only after the first
 * exchange, and filling them does not select anything: Seleziona has to follow.
 */
#include "framework/autowindows/CBeanCombo.h"
#include "controls/CExtComboBox.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/widgets/CDataExchange.h"
#include <QApplication>
#include <QFont>

namespace {
// The role of the key text a text-key item carries.
constexpr int KeyTextRole = Qt::UserRole + 16;
} // namespace

// --- CBeanCombo --------------------------------------------------------------------------

CBeanCombo::CBeanCombo(CDatabase* database) : CBeanClass(database) {}

CBeanCombo::~CBeanCombo() = default;

CExtComboBox* CBeanCombo::GetComboBox() const {
    return m_pCombo.data();
}

BOOL CBeanCombo::EnableWindow(BOOL enable) {
    if (!m_pCombo)
        return FALSE;
    // Read before the change, because the result tells the earlier state. isEnabled is also false
    // when a parent widget is disabled.
    const BOOL wasDisabled = !m_pCombo->isEnabled();
    m_pCombo->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CBeanCombo::IsWindowEnabled() const {
    return m_pCombo && m_pCombo->isEnabled();
}

void CBeanCombo::ShowDropDown(BOOL show) {
    if (m_pCombo)
        m_pCombo->ShowDropDown(show);
}

int CBeanCombo::GetCurSel() const {
    return m_pCombo ? m_pCombo->GetCurSel() : CB_ERR;
}

int CBeanCombo::SetCurSel(int index) {
    return m_pCombo ? m_pCombo->SetCurSel(index) : CB_ERR;
}

int CBeanCombo::SelectString(int startAfter, const QString& text) {
    return m_pCombo ? m_pCombo->SelectString(startAfter, text) : CB_ERR;
}

// The widget that had the focus is returned even when no box is attached; it is null when none had
// it.
QWidget* CBeanCombo::SetFocus() {
    QWidget* previous = QApplication::focusWidget();
    if (m_pCombo)
        m_pCombo->setFocus();
    return previous;
}

void CBeanCombo::Scarica() {
    if (m_pCombo)
        m_pCombo->ResetContent();
}

QString CBeanCombo::GetSelLBText() const {
    QString text;
    // GetCurSel is negative without a selection, and the text then stays empty.
    if (m_pCombo && m_pCombo->GetCurSel() >= 0)
        m_pCombo->GetLBText(m_pCombo->GetCurSel(), text);
    return text;
}

void CBeanCombo::SetFont(const QFont* font, BOOL) {
    if (m_pCombo)
        m_pCombo->setFont(font ? *font : QApplication::font());
}

int CBeanCombo::GetLBText(int index, QString& text) const {
    return m_pCombo ? m_pCombo->GetLBText(index, text) : CB_ERR;
}

void CBeanCombo::DDX_Bean(CDataExchange* pDX, CExtComboBox* control) {
    // Only a missing database is filled in; one given to the constructor or SetDatabase is kept.
    if (!m_pDatabase)
        m_pDatabase = CDorvoWindowSupport::ApplicationDatabase();
    pDX->PrepareCtrl(control);
    // The box must be attached before the next step, since Memorizza and Seleziona cannot reach
    // any item without it.
    m_pCombo = control;
    if (pDX->m_bSaveAndValidate)
        Memorizza();
    else
        Seleziona();
}

// --- CBeanComboLongData ------------------------------------------------------------------

CBeanComboLongData::CBeanComboLongData(CDatabase* database) : CBeanCombo(database) {}

// Only stores the settings: the element appears at the next Carica, and the current key does not
// change.
void CBeanComboLongData::AggiungiElementoNull(bool enable, const QString& text, long key) {
    m_bNullElement = enable;
    m_strNullText = text;
    m_lNullID = key;
}

int CBeanComboLongData::AggiungiElemento(const QString& text, long id) {
    if (!m_pCombo)
        return CB_ERR;
    const int index = m_pCombo->AddString(text);
    m_pCombo->SetItemData(index, static_cast<DWORD>(id));
    return index;
}

// The null element goes in before the table's items. The key is left alone, but emptying the box
// loses the selection.
void CBeanComboLongData::Carica() {
    if (!m_pCombo)
        return;
    m_pCombo->ResetContent();
    if (m_bNullElement)
        AggiungiElemento(m_strNullText, m_lNullID);
    CaricaElementi();
}

int CBeanComboLongData::Seleziona() {
    if (!m_pCombo)
        return CB_ERR;
    int found = -1;
    for (int i = 0; i < m_pCombo->GetCount(); ++i) {
        // The item data is unsigned, so a key of -1 comes back as 4294967295; the step through
        // int32_t makes it -1 again, which would otherwise not match where long has 64 bits.
        if (static_cast<long>(static_cast<int32_t>(m_pCombo->GetItemData(i))) == m_lID) {
            found = i;
            break;
        }
    }
    // A key without an item passes -1, which clears the selection while m_lID keeps its value.
    return m_pCombo->SetCurSel(found);
}

// Without a box or a selection the key becomes -1, even when the null element has another key.
void CBeanComboLongData::Memorizza() {
    m_lID = -1;
    if (m_pCombo && m_pCombo->GetCurSel() >= 0)
        m_lID = static_cast<long>(static_cast<int32_t>(m_pCombo->GetItemData(m_pCombo->GetCurSel())));
}

void CBeanComboLongData::Cancella() {
    m_lID = m_bNullElement ? m_lNullID : -1;
    Seleziona();
}

// The key must be read before Carica empties the box. With record 7 selected and mode 0, the items
// are reloaded and 7 is selected again if it is still listed. A key set through SetID but not
// selected is overwritten here, so it has to be passed with mode 1.
void CBeanComboLongData::CaricaESeleziona(int mode, long key) {
    Memorizza();
    Carica();
    if (mode == 1)
        m_lID = key;
    Seleziona();
}

// --- CBeanComboStringData ----------------------------------------------------------------

const QString CBeanComboStringData::DEFAULT_NULL_DATA;

CBeanComboStringData::CBeanComboStringData(CDatabase* database) : CBeanCombo(database) {}

void CBeanComboStringData::AggiungiElementoNull(bool enable, const QString& text, const QString& key) {
    m_bNullElement = enable;
    m_strNullText = text;
    m_strNullID = key;
}

int CBeanComboStringData::AggiungiElemento(const QString& text, const QString& key) {
    if (!m_pCombo)
        return CB_ERR;
    const int index = m_pCombo->AddString(text);
    // A role of its own keeps the key text apart from the numeric item data.
    m_pCombo->setItemData(index, key, KeyTextRole);
    return index;
}

// On false, `key` is left as it was, so callers must test the result before they use it.
bool CBeanComboStringData::GetItemKey(int index, QString& key) const {
    if (!m_pCombo || index < 0 || index >= m_pCombo->GetCount())
        return false;
    const QVariant data = m_pCombo->itemData(index, KeyTextRole);
    // An invalid variant means that no key was attached; an attached empty key is valid and counts
    // as a key.
    if (!data.isValid())
        return false;
    key = data.toString();
    return true;
}

void CBeanComboStringData::Carica() {
    if (!m_pCombo)
        return;
    // Goes through the virtual Scarica, so an override of it also runs on each reload.
    Scarica();
    if (m_bNullElement)
        AggiungiElemento(m_strNullText, m_strNullID);
    CaricaElementi();
}

int CBeanComboStringData::Seleziona() {
    if (!m_pCombo)
        return CB_ERR;
    int found = -1;
    QString key;
    for (int i = 0; i < m_pCombo->GetCount(); ++i) {
        // The comparison is case-sensitive, and the first of several items with the same key wins.
        if (GetItemKey(i, key) && key == m_strID) {
            found = i;
            break;
        }
    }
    return m_pCombo->SetCurSel(found);
}

// The fallback is the null element's key even while that element is disabled. An index of -1 needs
// no test here because GetItemKey refuses it.
void CBeanComboStringData::Memorizza() {
    m_strID = m_strNullID;
    QString key;
    if (m_pCombo && GetItemKey(m_pCombo->GetCurSel(), key))
        m_strID = key;
}

void CBeanComboStringData::Cancella() {
    m_strID = m_bNullElement ? m_strNullID : DEFAULT_NULL_DATA;
    Seleziona();
}

// Same order as in the long variant: the selection is read before the reload destroys it, and mode
// 1 replaces what was read.
void CBeanComboStringData::CaricaESeleziona(int mode, const QString& key) {
    Memorizza();
    Carica();
    if (mode == 1)
        m_strID = key;
    Seleziona();
}

// --- Exchange ----------------------------------------------------------------------------

void DDX_BeanComboControl(CDataExchange* pDX, CExtComboBox* control, CBeanCombo& bean) {
    bean.DDX_Bean(pDX, control);
}

// Loading gives the bean the member's key before it selects: the box shows the key just
// loaded (selecting first showed the key the bean held before).
void DDX_BeanComboText(CDataExchange* pDX, CExtComboBox* control, CBeanComboLongData& bean, long& value) {
    // On saving, the bean is not given the old value; its key comes from the selection during the
    // exchange and is copied out afterwards.
    if (!pDX->m_bSaveAndValidate)
        bean.SetID(value);
    DDX_BeanComboControl(pDX, control, bean);
    if (pDX->m_bSaveAndValidate)
        value = bean.GetID();
}

// The string variant follows the same order: key in before the exchange when loading, key out
// after it when saving.
void DDX_BeanComboText(CDataExchange* pDX, CExtComboBox* control, CBeanComboStringData& bean, QString& value) {
    if (!pDX->m_bSaveAndValidate)
        bean.SetID(value);
    DDX_BeanComboControl(pDX, control, bean);
    if (pDX->m_bSaveAndValidate)
        value = bean.GetID();
}
