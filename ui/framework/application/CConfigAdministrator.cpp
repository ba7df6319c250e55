/*
 * Serves settings from a map in memory, so lookups never touch the database. Initialize fills the
 * map from the table, the GetParam family reads it, and UpdateParams writes to the table first and
 * to the map only afterwards. CAdditionalParam is a view on one of those entries: its table and
 * name make the key, its label, mandatory flag and type are packed into the value text.
 * GetAdditionalParam unpacks an entry found in the map, while FromRecordset and ToRecordset do the
 * same against a row. The DDX methods then move such a field between its members and the controls
 * of a dialog.
 */
#include "framework/application/CConfigAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include "platform/MessageBox.h"
#include "platform/TextNumbers.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CConfigurazioneSet.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The C library's decimal conversion: blanks skipped, an optional sign, the digits that follow.
long toLong(const QString& text) {
    return LeadingLong(text);
}
int toInt(const QString& text) {
    return LeadingInt(text);
}

const QString kNotOpen = QStringLiteral("La connessione al database non è aperta.");

} // namespace

CConfigAdministrator::CConfigAdministrator() = default;

CConfigAdministrator::~CConfigAdministrator() = default;

int CConfigAdministrator::Initialize(CDatabase* pDatabase) {
    if (!pDatabase || !pDatabase->IsOpen())
        return FALSE;
    try {
        // One forward pass over the table: the map is reloaded after every change of the
        // options, so it must cost no more than the read itself.
        QMap<QString, QString> loaded;
        // A null VALORE arrives here as an empty string, and if a key came twice the later row
        // would win.
        QSqlQuery q(pDatabase->Connection());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT CHIAVE, VALORE FROM CONFIGURAZIONE")))
            throw CDatabase::MakeException(q.lastError());
        while (q.next())
            loaded.insert(q.value(0).toString(), q.value(1).toString());
        // next() returns false both at the end of the rows and on a failed fetch; only the error
        // tells a complete read from one cut short.
        if (q.lastError().isValid())
            throw CDatabase::MakeException(q.lastError());
        // Replaced only after the whole read succeeded, so a failure leaves the settings loaded
        // earlier in use.
        m_params = loaded;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// A missing key gives a null QString, which isEmpty() does not tell from a stored empty value.
QString CConfigAdministrator::GetParam(const QString& key) const {
    return m_params.value(key);
}

int CConfigAdministrator::GetParamAsInt(const QString& key) const {
    return toInt(GetParam(key));
}

long CConfigAdministrator::GetParamAsLong(const QString& key) const {
    return toLong(GetParam(key));
}

// The text must begin with a non-zero number to count as true: "1", "-1" and "2x" do, while "0",
// "true" and an empty or missing value do not.
bool CConfigAdministrator::GetParamAsBool(const QString& key) const {
    return GetParamAsInt(key) != 0;
}

// Changes the map alone, replacing the value of an existing key; the table is UpdateParams'
// business.
void CConfigAdministrator::Add(const QString& key, const QString& value) {
    m_params.insert(key, value);
}

bool CConfigAdministrator::UpdateParams(const QMap<QString, QString>& params, CDatabase* pDatabase) {
    QMap<QString, QString> changes;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (!it.key().isEmpty())
            changes.insert(it.key(), it.value());
    // Nothing to write counts as success, even without an open connection, because this test comes
    // before the one on the database.
    if (changes.isEmpty())
        return true;
    if (!pDatabase || !pDatabase->IsOpen()) {
        AfxMessageBox(kNotOpen, MB_ICONEXCLAMATION);
        return false;
    }
    // In the caller's transaction when there is one, else in one of our own.
    const bool own = !pDatabase->IsInTransaction();
    try {
        if (own)
            pDatabase->BeginTrans();
        // One statement prepared once for every pair.
        QSqlDatabase connection = pDatabase->Connection();
        // The MERGE takes its source from RDB$DATABASE, which has exactly one row, so each
        // execution handles one key and value pair. IS DISTINCT FROM treats NULL as an ordinary
        // value: a stored NULL is replaced by the new text, where a plain <> would yield unknown
        // and skip the update.
        CRecordsetStatement statement(connection);
        // A value that is already stored is left alone: no new record version for every
        // reader of the table to clean up.
        statement.prepare(QStringLiteral("MERGE INTO CONFIGURAZIONE C USING (SELECT CAST(? AS VARCHAR(255)) K, "
                                         "CAST(? AS VARCHAR(255)) V FROM RDB$DATABASE) P ON C.CHIAVE = P.K "
                                         "WHEN MATCHED AND C.VALORE IS DISTINCT FROM P.V "
                                         "THEN UPDATE SET VALORE = P.V "
                                         "WHEN NOT MATCHED THEN INSERT (CHIAVE, VALORE) VALUES (P.K, P.V)"),
                          false);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            statement.exec({it.key(), it.value()});
        statement.close();
        // A transaction opened by the caller is left open for the caller to end.
        if (own)
            pDatabase->CommitTrans();
    } catch (const CDBException& e) {
        // The second test covers a failure in BeginTrans itself, when there may be nothing to roll
        // back. A caller's transaction is not touched: the caller learns of the failure from the
        // false result.
        if (own && pDatabase->IsInTransaction()) {
            try {
                pDatabase->Rollback();
            } catch (const CDBException&) {
                // The first error is the one the user needs to see.
            }
        }
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only when no statement, nor our own commit, has thrown.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        Add(it.key(), it.value());
    return true;
}

QString CConfigAdministrator::SlashSplit(const QString& text, int n) {
    if (n < 0)
        return QString();
    // Empty segments are kept, so positions do not shift: in "a//b" segment 1 is empty and segment
    // 2 is "b".
    const QStringList parts = text.split('/');
    return n < parts.size() ? parts[n] : QString();
}

CConfigAdministrator::CAdditionalParam CConfigAdministrator::GetAdditionalParam(const QString& table,
                                                                                const QString& name) const {
    CAdditionalParam p;
    p.m_strTable = table;
    p.m_strName = name;
    // With no entry, or an empty one, the result keeps its defaults: text type, not mandatory, no
    // label.
    const QString text = GetParam(p.ToStringKey());
    if (!text.isEmpty())
        p.FromString(text);
    return p;
}

QString CConfigAdministrator::CAdditionalParam::ToStringKey() const {
    return QStringLiteral("tabella/") + m_strTable + '/' + m_strName;
}

void CConfigAdministrator::CAdditionalParam::FromStringKey(const QString& key) {
    m_strTable = SlashSplit(key, 1);
    m_strName = SlashSplit(key, 2);
}

QString CConfigAdministrator::CAdditionalParam::ToString() const {
    // The three texts go into a single arg() call so that a label containing "%2" is not itself
    // taken for a placeholder. Any non-zero mandatory flag is written as 1, and the value being
    // edited is not part of the text.
    return QStringLiteral("l=%1|m=%2|t=%3")
        .arg(m_strLabel, m_nMandatory ? QStringLiteral("1") : QStringLiteral("0"), QString::number(m_nType));
}

// Reads "l=Peso|m=1|t=2" as label "Peso", mandatory 1, type 2. The pieces may come in any order
// and unknown names are ignored. A member whose piece is absent keeps what it held, so start from
// a fresh object when defaults are wanted.
void CConfigAdministrator::CAdditionalParam::FromString(const QString& text) {
    QString key, value;
    bool havePrevious = false;
    for (const QString& raw : text.split('|', Qt::SkipEmptyParts)) {
        const QString piece = raw.trimmed();
        // A piece of blanks ends the reading, unlike an empty one, which the split has already
        // dropped.
        if (piece.isEmpty())
            break;
        const qsizetype eq = piece.indexOf('=');
        // Only the first "=" separates, so a label may contain others: "l=a=b" gives "a=b". A
        // later piece without "=" merely applies the previous pair again, and one before any pair
        // is skipped.
        if (eq >= 0) {
            key = piece.left(eq);
            value = piece.mid(eq + 1);
            havePrevious = true;
        } else if (!havePrevious) {
            continue;
        }
        if (key == QLatin1String("l"))
            m_strLabel = value;
        else if (key == QLatin1String("m"))
            m_nMandatory = toInt(value);
        else if (key == QLatin1String("t"))
            m_nType = toInt(value);
    }
    // A plain caption, written without any "name=value" piece, is the label itself; a value
    // made of pieces without "l=" (or with an empty one) has no label.
    if (!havePrevious && m_strLabel.isEmpty())
        m_strLabel = text;
}

QString CConfigAdministrator::CAdditionalParam::ToStringType() const {
    switch (m_nType) {
    case typeYesNo:
        return QStringLiteral("Si/No");
    case typeInteger:
        return QStringLiteral("Intero");
    // An unknown type number is shown as text too.
    default:
        return QStringLiteral("Stringa");
    }
}

void CConfigAdministrator::CAdditionalParam::FromRecordset(const CConfigurazioneSet& rs) {
    FromStringKey(rs.m_CHIAVE);
    FromString(rs.m_VALORE);
}

void CConfigAdministrator::CAdditionalParam::ToRecordset(CConfigurazioneSet& rs) const {
    rs.m_CHIAVE = ToStringKey();
    rs.m_VALORE = ToString();
}

bool CConfigAdministrator::CAdditionalParam::Check() const {
    // The text is not trimmed, so a single blank satisfies a mandatory field.
    return m_nType != typeString || !m_nMandatory || !m_strValue.isEmpty();
}

// --- Data exchange of an additional field -------------------------------------------------

namespace {

QWidget* controlOf(CDataExchange* pDX, int id) {
    return CDialogItem::Find(pDX->m_pDlgWnd, id);
}

// The caption of a label, a button or an edit, moved as the label of the field.
void exchangeCaption(CDataExchange* pDX, QWidget* control, QString& label) {
    // Going through the "text" property lets one function serve QLabel, buttons and QLineEdit,
    // which share no base class declaring it.
    pDX->PrepareCtrl(control);
    if (pDX->m_bSaveAndValidate)
        label = control->property("text").toString();
    else
        control->setProperty("text", label);
}

} // namespace

void CConfigAdministrator::CAdditionalParam::DDX_Label(CDataExchange* pDX, int labelId) {
    if (QWidget* label = controlOf(pDX, labelId))
        exchangeCaption(pDX, label, m_strLabel);
}

void CConfigAdministrator::CAdditionalParam::DDX(CDataExchange* pDX, int labelId, int valueId, int maxLength) {
    // Done before looking for the edit, so the label is exchanged even when the value control is
    // missing.
    DDX_Label(pDX, labelId);
    // qobject_cast gives null for a null pointer as well as for another kind of widget, so one
    // test covers both.
    auto* edit = qobject_cast<QLineEdit*>(controlOf(pDX, valueId));
    if (!edit)
        return;
    if (m_nType == typeString) {
        ::DDX_Text(pDX, edit, m_strValue);
        // The check follows the exchange because it looks at m_strValue, which on saving has only
        // just received the typed text.
        if (maxLength > 0)
            DDV_MaxChars(pDX, m_strValue, maxLength);
    } else {
        ::DDX_Text(pDX, edit, m_nValue);
    }
}

// The leading "::" in the body is required: this method's name hides the free function that moves
// the checked state.
void CConfigAdministrator::CAdditionalParam::DDX_Check(CDataExchange* pDX, int checkId) {
    auto* box = qobject_cast<QAbstractButton*>(controlOf(pDX, checkId));
    if (!box)
        return;
    ::DDX_Check(pDX, box, m_nValue);
    exchangeCaption(pDX, box, m_strLabel);
}
