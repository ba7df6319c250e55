#pragma once
// The base of the report-parameter dialogs: before a report is produced the user sets its
// filters here. The caller sets the report title (the window shows it followed by "...")
// and, for a general dialog, which filters are offered (enable mask) and which must be filled
// (mandatory mask), runs the dialog and on IDOK reads the named text parameters; among them
// "parametro", the SQL condition the derived dialog built ("WHERE " in front unless
// AddWhereKeyword(false); present and empty when there is no condition). A condition may hold
// "?" markers instead of values: GetSQLWhereValues gives their values, which the caller hands
// to the report (CDorvoReportEx::SetParametroValues) so that they are bound, never pasted.
//
// A derived dialog fills its controls in the load hooks, refuses incomplete input in
// CheckMandatoryFields (telling the user itself) and in OnEventOK adds each value with
// AddParam and each condition with AddToSQLWhere (writing its own AND operators and blanks),
// returning true to close. Every confirmation attempt starts from no parameters and an
// empty condition.
#include "framework/dialogs/CDorvoDialog.h"
#include <QMap>
#include <QString>
#include <QVariantList>

class CDorvoParserDialog : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoParserDialog)
public:
    explicit CDorvoParserDialog(CDatabase* database = nullptr);
    CDorvoParserDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    CDorvoParserDialog(const QString& templateName, QWidget* parent, CDatabase* database);
    ~CDorvoParserDialog() override;

    // Whether the input is complete; false keeps the dialog open.
    virtual bool CheckMandatoryFields() { return true; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    const QMap<QString, QString>& GetParams() const { return m_mapParams; }
    // The values of the "?" markers of "parametro", in their order (the report binds them).
    const QVariantList& GetSQLWhereValues() const { return m_listSQLWhereValues; }
    // The parameter's text; empty when absent.
    QString GetParam(const QString& name) const { return m_mapParams.value(name); }
    // The parameter's leading number as the C library's atol reads it ("12abc" gives 12);
    // 0 when absent or not a number.
    long GetParamAsLong(const QString& name) const;

    void AddWhereKeyword(bool add) { m_bAddWhereKeyword = add; }
    unsigned long GetEnableFlag() const { return m_ulEnableFlag; }
    void SetEnableFlag(unsigned long flag) { m_ulEnableFlag = static_cast<quint32>(flag); }
    unsigned long GetMandatoryFlag() const { return m_ulMandatoryFlag; }
    void SetMandatoryFlag(unsigned long flag) { m_ulMandatoryFlag = static_cast<quint32>(flag); }
    const QString& GetReportTitle() const { return m_strReportTitle; }
    void SetReportTitle(const QString& title) { m_strReportTitle = title; }

protected:
    void AddParam(const QString& name, const QString& value) { m_mapParams.insert(name, value); }
    void AddParam(const QString& name, long value) { m_mapParams.insert(name, QString::number(value)); }
    void ResetParams() { m_mapParams.clear(); }
    // Appends the text to the condition as it is.
    void AddToSQLWhere(const QString& text) { m_strSQLWhere += text; }
    // Appends a condition whose values stand behind "?" markers, and the values in their order.
    void AddToSQLWhere(const QString& text, const QVariantList& values) {
        m_strSQLWhere += text;
        m_listSQLWhereValues += values;
    }
    const QString& GetSQLWhere() const { return m_strSQLWhere; }

    // Whether bit number `bit` (taken modulo 32) is set in the mask.
    static bool ParserHas(unsigned long bit, unsigned long mask) { return (mask >> (bit % 32)) & 1UL; }
    bool ParserHasEnabled(unsigned long bit) const { return ParserHas(bit, m_ulEnableFlag); }
    bool ParserHasMandatory(unsigned long bit) const { return ParserHas(bit, m_ulMandatoryFlag); }

    // Masks, keyword flag and condition as after construction (the database is kept).
    void Init(CDatabase* database);

private:
    QMap<QString, QString> m_mapParams;
    quint32 m_ulEnableFlag = 0;
    quint32 m_ulMandatoryFlag = 0;
    QString m_strReportTitle;
    QString m_strSQLWhere;
    QVariantList m_listSQLWhereValues;
    bool m_bAddWhereKeyword = true;
};
