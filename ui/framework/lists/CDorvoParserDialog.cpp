/*
 * Turns the input of a form into an SQL condition with separately bound values, plus named
 * parameters. OnOK drives it: after the first checks it clears the last attempt and calls
 * OnEventOK, the hook in which the AddCondition methods can be used. Each of these optionally
 * records a readable parameter, then passes a fragment and its values to AddToSQLWhere. The values
 * are bound by position, so a fragment needs as many markers as values, in the same order. The
 * finished text is stored as "parametro".
 */
#include "framework/lists/CDorvoParserDialog.h"

#include "framework/search/SearchViewSupport.h"
#include "platform/MessageBox.h"
#include "platform/TextNumbers.h"

#include <QDateTime>

IMPLEMENT_DYNCREATE(CDorvoParserDialog, CDorvoDialog)

CDorvoParserDialog::CDorvoParserDialog(CDatabase* database) : CDorvoDialog(database) {
    Init(database);
}

CDorvoParserDialog::CDorvoParserDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoDialog(nIDTemplate, parent, database) {
    Init(database);
}

CDorvoParserDialog::CDorvoParserDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoDialog(templateName, parent, database) {
    Init(database);
}

CDorvoParserDialog::~CDorvoParserDialog() = default;

void CDorvoParserDialog::Init(CDatabase*) {
    m_ulEnableFlag = 0;
    m_ulMandatoryFlag = 0;
    m_bAddWhereKeyword = true;
    m_strSQLWhere.clear();
    m_listSQLWhereValues.clear();
}

long CDorvoParserDialog::GetParamAsLong(const QString& name) const {
    const auto it = m_mapParams.constFind(name);
    // An unknown name gives 0, which the caller cannot tell from a stored 0.
    if (it == m_mapParams.cend())
        return 0;
    return LeadingLong(it.value());
}

BOOL CDorvoParserDialog::OnInitDialog() {
    CDorvoDialog::OnInitDialog();
    // Comes after the base initialisation, so it replaces any caption set until then.
    setWindowTitle(m_strReportTitle + QStringLiteral("..."));
    return TRUE;
}

void CDorvoParserDialog::OnOK() {
    // Returns before anything is cleared, so a failed check leaves the previous parameters and
    // condition as they were.
    if (!UpdateData(TRUE) || !CheckMandatoryFields())
        return;
    // Every attempt starts from nothing.
    ResetParams();
    m_strSQLWhere.clear();
    m_listSQLWhereValues.clear();
    // OnEventOK is not called when the transfer fails. If either refuses, the dialog stays open,
    // though the condition gathered so far is still stored below.
    const bool confirmed = UpdateData(TRUE) && OnEventOK();
    // Without conditions the text stays empty, so no lone WHERE reaches the query. "A = ?" becomes
    // "WHERE A = ?", or stays as it is when the flag is off, for a query that brings its own
    // keyword.
    if (!m_strSQLWhere.isEmpty() && m_bAddWhereKeyword)
        m_strSQLWhere.prepend(QStringLiteral("WHERE "));
    AddParam(QStringLiteral("parametro"), m_strSQLWhere);
    if (confirmed)
        EndDialog(IDOK);
}

// Surrounding blanks are allowed: " 42 " gives 42. An empty text, "4.5", "12a" or a number too
// large for 64 bits returns false and leaves `value` untouched.
bool CDorvoParserDialog::ParseWholeNumber(const QString& text, qlonglong& value) {
    bool ok = false;
    const qlonglong parsed = text.trimmed().toLongLong(&ok);
    if (ok)
        value = parsed;
    return ok;
}

// On a bad number neither the parameter nor the condition is added; `field` is only the name shown
// in the message.
bool CDorvoParserDialog::AddConditionNumber(const QString& param, const QString& text, const QString& field,
                                            const QString& fragment) {
    qlonglong value = 0;
    if (!ParseWholeNumber(text, value)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl campo \"%1\" deve contenere un numero intero.").arg(field),
                      MB_ICONEXCLAMATION);
        return false;
    }
    AddConditionNumber(param, value, fragment);
    return true;
}

void CDorvoParserDialog::AddConditionNumber(const QString& param, qlonglong value, const QString& fragment) {
    if (!param.isEmpty())
        AddParam(param, QString::number(value));
    AddToSQLWhere(fragment, {value});
}

void CDorvoParserDialog::AddConditionText(const QString& param, const QString& value, const QString& fragment) {
    if (!param.isEmpty())
        AddParam(param, value);
    AddToSQLWhere(fragment, {value});
}

void CDorvoParserDialog::AddConditionDay(const QString& param, const QDate& day, EDay bound,
                                         const QString& fragment) {
    if (!param.isEmpty())
        AddParam(param, DayText(day));
    // Bounds are midnights, so times within the day count. For the 5th, `start` is the 5th at
    // 00:00 and `next` the 6th at 00:00. A fragment for eTo must therefore compare with "<", not
    // "<=", and one for eWhole needs two markers, as in "D >= ? AND D < ?".
    const QDateTime start(day, QTime(0, 0));
    const QDateTime next(day.addDays(1), QTime(0, 0));
    switch (bound) {
    case EDay::eFrom:
        AddToSQLWhere(fragment, {start});
        break;
    case EDay::eTo:
        AddToSQLWhere(fragment, {next});
        break;
    case EDay::eWhole:
        AddToSQLWhere(fragment, {start, next});
        break;
    }
}

void CDorvoParserDialog::AddConditionTime(const QString& param, const QTime& time, const QString& fragment) {
    if (!param.isEmpty())
        AddParam(param, time.toString(QStringLiteral("HH:mm:ss")));
    AddToSQLWhere(fragment, {time});
}

void CDorvoParserDialog::AddConditionMonth(const QString& param, int month, const QString& fragment) {
    // The parameter is padded to two digits, so March reads "03", while the bound value stays the
    // number 3.
    if (!param.isEmpty())
        AddParam(param, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    AddToSQLWhere(fragment, {month});
}

namespace {

// Three values give "?,?,?". An empty list gives NULL because "IN ()" is invalid in many
// databases, while "IN (NULL)" is valid and matches no row; "NOT IN (NULL)" matches none either.
QString inMarkers(qsizetype count) {
    if (count == 0)
        return QStringLiteral("NULL");
    QStringList markers;
    for (qsizetype i = 0; i < count; ++i)
        markers << QStringLiteral("?");
    return markers.join(QLatin1Char(','));
}

// Replaces every %1, so a fragment should hold just one: a second would double the markers but not
// the values.
QString withPart(QString fragment, const QString& part) {
    return fragment.replace(QStringLiteral("%1"), part);
}

} // namespace

// With the values 4 and 7, the parameter reads "4,7", "ID IN (%1)" becomes "ID IN (?,?)", and 4
// and 7 are bound in that order.
void CDorvoParserDialog::AddConditionIn(const QString& param, const QList<qlonglong>& values,
                                        const QString& fragment) {
    QStringList texts;
    QVariantList bound;
    for (qlonglong v : values) {
        texts << QString::number(v);
        bound << v;
    }
    if (!param.isEmpty())
        AddParam(param, texts.join(QLatin1Char(',')));
    AddToSQLWhere(withPart(fragment, inMarkers(values.size())), bound);
}

void CDorvoParserDialog::AddConditionIn(const QString& param, const QStringList& values, const QString& fragment) {
    QVariantList bound;
    for (const QString& v : values)
        bound << v;
    if (!param.isEmpty())
        AddParam(param, values.join(QLatin1Char(',')));
    AddToSQLWhere(withPart(fragment, inMarkers(values.size())), bound);
}

// The subquery goes into the SQL text as it is, so user input belongs in `values`. These must
// follow the order of the markers in the combined text, including any the fragment has before or
// after %1.
void CDorvoParserDialog::AddConditionSubquery(const QString& param, const QString& paramValue,
                                              const QString& fragment, const QString& subquery,
                                              const QVariantList& values) {
    if (!param.isEmpty())
        AddParam(param, paramValue);
    AddToSQLWhere(withPart(fragment, subquery), values);
}

void CDorvoParserDialog::ColoraCampoPerBit(QWidget* field, unsigned long bit) const {
    ColoraCampo(field, ParserHasMandatory(bit));
}

// Only paints the field and leaves m_ulMandatoryFlag alone; ColoraCampoPerBit takes the choice
// from ParserHasMandatory instead of the caller.
void CDorvoParserDialog::ColoraCampo(QWidget* field, bool mandatory) {
    SearchViewSupport::PaintField(field, mandatory ? SearchViewSupport::EFieldClass::MandatorySelection
                                                   : SearchViewSupport::EFieldClass::OptionalSelection);
}
