#pragma once
// Automatic windows: controls bound to the members of a table recordset. A control whose
// column does not accept NULL is a mandatory field: it keeps the normal background, and
// OnEventAutoCheckField reports it when it has no value; every other bound control gets the
// light green tint of optional fields.
//
// The window's exchange functions (members of the window, so they hide the global ones of the
// same name inside a derived DoDataExchange: write ::DDX_Text for the other forms) register the
// field and then move the value. LearnMandatoryFields registers them all without moving values,
// so that a window knows its mandatory fields from its first check, an insert form included.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>

class CDataExchange;
class CDecimalNumEdit;
class CDorvoAutoChildSelect;
class CDorvoRecordset;
class CExtComboBox;
class Decimal;
class QLineEdit;
class QWidget;

class CDorvoMandatoryFieldInfo {
public:
    enum EFieldType {
        eString = 1, // a text: empty fails
        eLong = 2, // a number: never fails
        eSelectId = 3, // a selector's record id: 0 or less fails
        eDecimal = 4, // an amount: never fails
    };
    EFieldType m_type = eString;
    QWidget* m_pControl = nullptr;
    void* m_pValue = nullptr;
    QString m_strColumn; // the bound column, which names a control without a label

    // The value is missing.
    bool Fails() const;
};

// The registry of one window's mandatory fields (the non-template part of the window).
class CDorvoMandatoryFields {
public:
    // The optional fields' background.
    static constexpr unsigned OptionalTint = 0xFFC1FD9D; // RGB(193, 253, 157)

    // Adds the control once; a second registration changes nothing. False when it was there.
    bool Add(QWidget* control, void* value, CDorvoMandatoryFieldInfo::EFieldType type);
    // Whether the recordset's member at `value` is a NOT NULL column (registering it with
    // `add`); false without a recordset or when the database cannot tell.
    bool Verify(QWidget* control, void* value, CDorvoMandatoryFieldInfo::EFieldType type, bool add);
    bool IsMandatory(const QWidget* control) const;
    // Gives the control the mandatory or optional background.
    void Tint(QWidget* control) const;
    // The first field without a value, in registration order, is reported through `window`'s
    // message box by its label (by the control's name when it has none): false. True when all
    // have values.
    bool Check(QWidget* window) const;
    const QList<CDorvoMandatoryFieldInfo>& Fields() const { return m_fields; }

    CDorvoRecordset* m_pRecordset = nullptr;
    bool m_bSkip = false;
    // The exchange only registers (LearnMandatoryFields).
    bool m_bRegisterOnly = false;

private:
    QList<CDorvoMandatoryFieldInfo> m_fields;
};

template <class TBase> class CDorvoAutoWindow : public TBase {
public:
    using EFieldType = CDorvoMandatoryFieldInfo::EFieldType;
    using TBase::TBase;

    void SetRecordset(CDorvoRecordset* recordset) { m_mandatory.m_pRecordset = recordset; }
    CDorvoRecordset* GetRecordset() const { return m_mandatory.m_pRecordset; }
    void SetSkipMandatoryField(bool skip) { m_mandatory.m_bSkip = skip; }
    void AddMandatoryField(QWidget* control, void* value, EFieldType type) { m_mandatory.Add(control, value, type); }
    bool VerifyMandatoryField(QWidget* control, void* value, EFieldType type, bool add) {
        return m_mandatory.Verify(control, value, type, add);
    }
    const QList<CDorvoMandatoryFieldInfo>& GetMandatoryFields() const { return m_mandatory.Fields(); }

    // The mandatory fields are filled in; the first that is not is reported.
    virtual bool OnEventAutoCheckField() { return m_mandatory.Check(this); }

    // Registers the fields of the window's exchange without moving any value: the recordset is
    // opened on no row when it is closed (and closed again). A database error is swallowed: the
    // fields are then learnt by the next exchange that runs with the recordset open.
    void LearnMandatoryFields();

    void DDX_Text(CDataExchange* pDX, QLineEdit* edit, QString& value);
    void DDX_Text(CDataExchange* pDX, QLineEdit* edit, long& value);
    void DDX_CBDataCharControl(CDataExchange* pDX, CExtComboBox* combo, QString& value);
    void DDX_CBDataLongControl(CDataExchange* pDX, CExtComboBox* combo, long& value);
    void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value);
    void DDX_DecimalNumEditControl(CDataExchange* pDX, CDecimalNumEdit* edit, QString& value);
    // A record selector bound to a record id: registered as mandatory (and marked so) when the
    // column is NOT NULL; the first exchange creates it inside this window in the placeholder,
    // which it replaces (taking its id: the placeholder is destroyed). Loading: SetID, Select;
    // saving: the id from GetID, then Save.
    void DDX_DorvoAutoChildSelect(CDataExchange* pDX, CDorvoAutoChildSelect& selector, long& id, UINT nIDPlaceHolder);
    void DDX_DorvoAutoChildSelect(CDataExchange* pDX, CDorvoAutoChildSelect& selector, long& id, QWidget* placeholder);

protected:
    // Registers (unless skipped) and tints; false when only registering.
    bool Register(QWidget* control, void* value, EFieldType type) {
        if (!m_mandatory.m_bSkip)
            m_mandatory.Verify(control, value, type, true);
        m_mandatory.Tint(control);
        return !m_mandatory.m_bRegisterOnly;
    }

    CDorvoMandatoryFields m_mandatory;
};

// The exchange bodies and LearnMandatoryFields live in CDorvoAutoWindow.cpp, instantiated there
// for the framework's automatic windows.
