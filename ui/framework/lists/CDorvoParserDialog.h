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
// CheckMandatoryFields (telling the user itself) and in OnEventOK adds each condition with
// one of the AddCondition calls (the fragment with its "?" markers, the values bound to them
// and the named parameter together; the fragment keeps the dialog's own AND operators and
// blanks), returning true to close. Every confirmation attempt starts from no parameters and
// an empty condition.
//
// Named parameters hold plain values, which the report binds where its template names them:
// numbers in decimal, days "yyyy-MM-dd", times "HH:mm:ss", texts as chosen (no quotes).
#include "framework/dialogs/CDorvoDialog.h"
#include <QDate>
#include <QTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QWidget;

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
    // Which bounds of a day a condition takes (AddConditionDay).
    enum class EDay { eFrom, eTo, eWhole };

    // A whole number, blanks aside ("12a", "1,5" and "" are none).
    static bool ParseWholeNumber(const QString& text, qlonglong& value);
    // The plain texts of the named parameters.
    static QString DayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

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

    // The conditions, each with its values and its named parameter in one call; an empty
    // `param` adds no parameter.
    // A whole number typed in the field `field`: refused with a message naming the field (and
    // nothing added) when the text, blanks aside, is no whole number.
    bool AddConditionNumber(const QString& param, const QString& text, const QString& field,
                            const QString& fragment);
    void AddConditionNumber(const QString& param, qlonglong value, const QString& fragment);
    void AddConditionText(const QString& param, const QString& value, const QString& fragment);
    // Days over columns that may keep a time: eFrom binds the day's start (">= ?"), eTo the
    // next day's start ("< ?"), so that all of the last day is in; eWhole binds both, to the
    // two markers of ">= ? AND < ?".
    void AddConditionDay(const QString& param, const QDate& day, EDay bound, const QString& fragment);
    // A time of day, bound as a time (the parameter "HH:mm:ss").
    void AddConditionTime(const QString& param, const QTime& time, const QString& fragment);
    // A month number (the parameter "%02d").
    void AddConditionMonth(const QString& param, int month, const QString& fragment);
    // An IN list: "%1" of the fragment becomes one marker a value (the parameter joins the
    // values with ","); an empty list becomes "NULL", which nothing matches.
    void AddConditionIn(const QString& param, const QList<qlonglong>& values, const QString& fragment);
    void AddConditionIn(const QString& param, const QStringList& values, const QString& fragment);
    // A subquery: "%1" of the fragment becomes `subquery`, whose markers take `values`.
    void AddConditionSubquery(const QString& param, const QString& paramValue, const QString& fragment,
                              const QString& subquery, const QVariantList& values);


    // The colours of a field with a bit of the masks: mandatory (RGB(235, 231, 254)) when the
    // bit is set in the mandatory mask, else optional (RGB(230, 247, 179)).
    void ColoraCampoPerBit(QWidget* field, unsigned long bit) const;
    static void ColoraCampo(QWidget* field, bool mandatory);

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
