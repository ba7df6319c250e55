#pragma once
// The standard report-parameter dialog ("Parametri di filtro"): the caller's typed
// parameters in a property grid, one row each, with an editor by type. The dialog edits
// copies of the parameters: OK refuses an empty mandatory parameter (naming its label and
// opening its row) and a number typed that the rule for typed numbers refuses (with its
// message), otherwise writes the values back into the caller's parameters and
// remembers them per user; "Annulla" leaves the caller's parameters as they were. The
// remembered value of a parameter is offered the next time, unless the parameter ignores
// old values.
//
// Value texts by type ("bool", "date", "datetime", "time", "filename", "foldername",
// "integer", "number", "percentage"; any other text, "Date" too, is a plain text):
//   bool "1" or "0"; date "yyyy-MM-dd"; datetime "yyyy-MM-dd HH:mm:ss"; time "HH:mm:ss";
//   filename the path without double quotes; foldername the path; integer "1234";
//   number and percentage the invariant decimal text ("1234.5"). Numbers show and are typed
//   in Italian ("1.234,5"); a percentage shows the number as stored.
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class CPropertyGrid;
class CPropertyStore;
class CPropertyValue;
class QPlainTextEdit;

class CDlgStandardParser : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStandardParser)
public:
    class CParam {
    public:
        class CConfigPropertyValueBase;
        class CConfigPropertyValueBool;
        class CConfigPropertyValueDateTime;
        class CConfigPropertyValueFileName;
        class CConfigPropertyValueFolderName;
        class CConfigPropertyValueInteger;
        class CConfigPropertyValueNumber;
        class CConfigPropertyValuePercentage;
        class CConfigPropertyValueText;

        CParam() = default;
        CParam(const QString& type, const QString& name, const QString& label, bool mandatory,
               const QString& value, bool ignoreOldValue);
        CParam(const CParam&) = default;
        CParam& operator=(const CParam&) = default;

        const QString& GetType() const { return m_strType; }
        void SetType(const QString& type) { m_strType = type; }
        const QString& GetName() const { return m_strName; }
        void SetName(const QString& name) { m_strName = name; }
        const QString& GetLabel() const { return m_strLabel; }
        void SetLabel(const QString& label) { m_strLabel = label; }
        const QString& GetValue() const { return m_strValue; }
        void SetValue(const QString& value) { m_strValue = value; }
        bool IsMandatory() const { return m_bMandatory; }
        void SetMandatory(bool mandatory) { m_bMandatory = mandatory; }
        // Empty unless the text typed into the row was refused (the Italian message); the
        // value is then the one before it.
        const QString& GetRefusal() const { return m_strRefusal; }
        bool IgnoreOldValue() const { return m_bIgnoreOldValue; }
        void SetIgnoreOldValue(bool ignore) { m_bIgnoreOldValue = ignore; }

        // The grid row of the parameter, made on first use by its type; the property store
        // it is inserted in owns it.
        CPropertyValue* GetPropertyValue();

    private:
        friend class CDlgStandardParser;
        CPropertyValue* m_pPropertyValue = nullptr;
        QString m_strType;
        QString m_strName;
        QString m_strLabel;
        bool m_bMandatory = false;
        QString m_strValue;
        QString m_strRefusal;
        bool m_bIgnoreOldValue = false;
    };

    static constexpr UINT IDD = 6579;
    static constexpr int IDC_GRID = 6767;
    static constexpr int IDC_DESCRIZIONE = 6768;

    CDlgStandardParser(QWidget* parent, QList<CParam*>& params);
    ~CDlgStandardParser() override;

    // Shown above the grid; also part of the name the values are remembered under.
    void SetDescrizione(const QString& description) { m_strDescrizione = description; }

    CPropertyGrid* GetGrid() const { return m_wndGrid; }

    bool OnEventLoad() override;
    bool OnEventOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString RegistryName(const CParam& param) const;

    QList<CParam*>& m_arrParams;
    std::vector<std::unique_ptr<CParam>> m_arrEdited; // what the grid edits
    CPropertyGrid* m_wndGrid;
    QPlainTextEdit* m_editDescrizione;
    QString m_strDescrizione;
    std::unique_ptr<CPropertyStore> m_pStore;
};
