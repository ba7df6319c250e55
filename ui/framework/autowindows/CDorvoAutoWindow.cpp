/*
 * Binds window controls to recordset members and tracks which of them must be filled in. The
 * exchange overloads for edits and combos pass the control and the member's address to Register,
 * then move the value unless the pass is register-only; selectors follow their own path with the
 * same flags. LearnMandatoryFields runs the window's exchange in register-only mode, and Check
 * later walks the fields gathered. The registry holds raw pointers to controls and members, so
 * both must stay alive while it is used.
 */
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "dblib/CDorvoRecordset.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CDorvoAutoChildSelect.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "framework/wizards/CDorvoWizardPage.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/autowindows/DDX_Controls.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool CDorvoMandatoryFieldInfo::Fails() const {
    // m_type decides how the untyped pointer is read, so the type given at registration must match
    // the member: a QString for eString, a long for eSelectId. An id of 0 or -1 fails, 7 passes.
    switch (m_type) {
    case eString:
        return static_cast<const QString*>(m_pValue)->isEmpty();
    case eSelectId:
        return *static_cast<const long*>(m_pValue) <= 0;
    case eLong:
    case eDecimal:
        break;
    }
    return false;
}

bool CDorvoMandatoryFields::Add(QWidget* control, void* value, CDorvoMandatoryFieldInfo::EFieldType type) {
    // The exchange runs again on each load and save, so repeats are normal; the first
    // registration's type and value pointer stay in force.
    if (IsMandatory(control))
        return false;
    m_fields.append(CDorvoMandatoryFieldInfo{type, control, value, {}});
    return true;
}

bool CDorvoMandatoryFields::Verify(QWidget* control, void* value, CDorvoMandatoryFieldInfo::EFieldType type,
                                   bool add) {
    if (!m_pRecordset || !m_pRecordset->IsOpen())
        return false;
    try {
        // The member's address identifies the column, so the value must be the recordset's own
        // member and not a local copy.
        if (m_pRecordset->IsFieldNullable(value))
            return false;
    } catch (const CDBException&) {
        return false;
    }
    // Add is true only when it has just appended, which makes last() this control's entry. On a
    // repeat, last() could be another field and would get the wrong column name.
    if (add && Add(control, value, type))
        m_fields.last().m_strColumn = m_pRecordset->GetFieldColumnName(value);
    return true;
}

bool CDorvoMandatoryFields::IsMandatory(const QWidget* control) const {
    for (const CDorvoMandatoryFieldInfo& f : m_fields)
        if (f.m_pControl == control)
            return true;
    return false;
}

void CDorvoMandatoryFields::Tint(QWidget* control) const {
    // Only the controls the user types into or picks from have a background to tint.
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
        !qobject_cast<QAbstractSpinBox*>(control) && !qobject_cast<QTextEdit*>(control) &&
        !qobject_cast<QPlainTextEdit*>(control))
        return;
    QPalette palette = control->palette();
    // The normal colour comes from the application's palette, because the control's own may still
    // hold the green of an earlier pass, made before its column was known to be mandatory.
    palette.setColor(QPalette::Base, IsMandatory(control) ? QApplication::palette(control).color(QPalette::Base)
                                                          : QColor::fromRgb(OptionalTint));
    control->setPalette(palette);
}

bool CDorvoMandatoryFields::Check(QWidget* window) const {
    for (const CDorvoMandatoryFieldInfo& f : m_fields) {
        // Fails reads the bound members, not the controls, so a saving exchange must run first for
        // the check to see what the user typed.
        if (!f.Fails() || !f.m_pControl)
            continue;
        // The field's label names it; a control without one is named by its column (or, when it
        // is bound to none, by its own name), so that an unlabelled mandatory field is reported.
        QString name;
        // The mnemonic mark is dropped, so "&Nome" is reported as "Nome".
        if (const QLabel* label = CDataExchange::FindLabel(f.m_pControl))
            name = label->text().remove(QLatin1Char('&'));
        if (name.isEmpty())
            name = f.m_strColumn;
        if (name.isEmpty())
            name = f.m_pControl->accessibleName();
        if (name.isEmpty())
            name = f.m_pControl->objectName();
        CMessageBoxUtility::AfxMessageBox(
            window, QStringLiteral("ATTENZIONE!!\nSpecificare un valore per il campo\n\t") + name, MB_ICONEXCLAMATION,
            static_cast<UINT>(-1));
        f.m_pControl->setFocus();
        return false;
    }
    return true;
}

template <class TBase> void CDorvoAutoWindow<TBase>::LearnMandatoryFields() {
    CDorvoRecordset* set = m_mandatory.m_pRecordset;
    if (!set || m_mandatory.m_bSkip)
        return;
    bool opened = false;
    try {
        if (!set->IsOpen()) {
            if (!set->m_pDatabase)
                set->m_pDatabase = this->GetDatabase();
            const QString filter = set->m_strFilter;
            // A condition that matches no row opens the set for its column information alone. The
            // caller's filter is put back on success and on failure, or the next real Open would
            // find nothing.
            set->m_strFilter = QStringLiteral("1 = 0");
            try {
                set->Open();
            } catch (...) {
                set->m_strFilter = filter;
                throw;
            }
            set->m_strFilter = filter;
            // Set only after Open succeeds, so that a set the caller had already opened is left
            // open at the end.
            opened = true;
        }
        m_mandatory.m_bRegisterOnly = true;
        CDataExchange::Run(this, false, [this](CDataExchange* pDX) { this->DoDataExchange(pDX); });
    } catch (const CDBException&) {
    }
    // Reset after the catch, so a database error cannot leave later exchanges registering without
    // moving values.
    m_mandatory.m_bRegisterOnly = false;
    if (opened)
        set->Close();
}

template <class TBase> void CDorvoAutoWindow<TBase>::DDX_Text(CDataExchange* pDX, QLineEdit* edit, QString& value) {
    if (Register(edit, &value, CDorvoMandatoryFieldInfo::eString))
        ::DDX_Text(pDX, edit, value);
}

template <class TBase> void CDorvoAutoWindow<TBase>::DDX_Text(CDataExchange* pDX, QLineEdit* edit, long& value) {
    if (Register(edit, &value, CDorvoMandatoryFieldInfo::eLong))
        ::DDX_Text(pDX, edit, value);
}

template <class TBase>
void CDorvoAutoWindow<TBase>::DDX_CBDataCharControl(CDataExchange* pDX, CExtComboBox* combo, QString& value) {
    if (Register(combo, &value, CDorvoMandatoryFieldInfo::eString))
        ::DDX_CBDataCharControl(pDX, combo, value);
}

template <class TBase>
void CDorvoAutoWindow<TBase>::DDX_CBDataLongControl(CDataExchange* pDX, CExtComboBox* combo, long& value) {
    // Registered as eLong, so a combo whose value is 0 still passes the check.
    if (Register(combo, &value, CDorvoMandatoryFieldInfo::eLong))
        ::DDX_CBDataLongControl(pDX, combo, value);
}

template <class TBase>
void CDorvoAutoWindow<TBase>::DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value) {
    if (Register(edit, &value, CDorvoMandatoryFieldInfo::eDecimal))
        ::DDX_DecimalNumEditControl(pDX, edit, value);
}

template <class TBase>
void CDorvoAutoWindow<TBase>::DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, QString& value) {
    // Unlike the Decimal overload, an amount held as text is registered as eString, so an empty
    // one fails the check.
    if (Register(edit, &value, CDorvoMandatoryFieldInfo::eString))
        ::DDX_DecimalNumEditControl(pDX, edit, value);
}

template <class TBase>
void CDorvoAutoWindow<TBase>::DDX_DorvoAutoChildSelect(CDataExchange* pDX, CDorvoAutoChildSelect& selector,
                                                       long& id, UINT nIDPlaceHolder) {
    // The placeholder's id is looked up only before the selector exists, since creation replaces
    // that widget.
    QWidget* placeholder = selector.IsInitialized() ? nullptr : this->GetDlgItem(static_cast<int>(nIDPlaceHolder));
    DDX_DorvoAutoChildSelect(pDX, selector, id, placeholder);
}

template <class TBase>
void CDorvoAutoWindow<TBase>::DDX_DorvoAutoChildSelect(CDataExchange* pDX, CDorvoAutoChildSelect& selector,
                                                       long& id, QWidget* placeholder) {
    // Register is not used here: a selector shows its state through SetMandatory instead of a
    // background tint.
    if (!m_mandatory.m_bSkip) {
        m_mandatory.Verify(&selector, &id, CDorvoMandatoryFieldInfo::eSelectId, true);
        if (m_mandatory.IsMandatory(&selector))
            selector.SetMandatory(true);
    }
    if (m_mandatory.m_bRegisterOnly)
        return;
    if (pDX->m_bSaveAndValidate)
        id = selector.GetID();
    else
        selector.SetID(id);
    // Runs once per selector. Operation and database are handed over before Create, and on a load
    // the id has been set by then too.
    if (!selector.IsInitialized()) {
        selector.SetOperation(this->GetOperation());
        selector.SetDatabase(this->GetDatabase());
        selector.Create(this);
        // The placeholder is looked at only here, when the selector does not exist yet.
        if (placeholder && placeholder != &selector)
            this->AddChildDialogWithPlaceHolder(&selector, placeholder, true);
    }
    if (pDX->m_bSaveAndValidate)
        selector.Save();
    else
        selector.Select();
}

// The template bodies are visible only in this file, so a window built on another base class needs
// its own instantiation line here to link.
template class CDorvoAutoWindow<CDorvoFormDialog>;
template class CDorvoAutoWindow<CDorvoChildDialog>;
template class CDorvoAutoWindow<CDorvoWizardPage>;
