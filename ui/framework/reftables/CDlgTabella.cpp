/*
 * Builds an edit form from the field list of an SRefTable and loads, checks and stores one record
 * through it. Values move between recordset and widgets by way of per-field lists that share the
 * index of m_table.fields; a typed code is kept apart in m_strCodice. Loading opens the set by key
 * and reads it into those lists, and the data exchange carries them to and from the controls.
 * Saving first runs CheckFields, then writes through a recordset, or through a direct INSERT when
 * the engine assigns the key. Database errors are caught in the load and save methods, which
 * report them and return false.
 */
#include "framework/reftables/CDlgTabella.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "dblib/CProcedureId.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/reftables/RefTableData.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordset.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgTabella, CDorvoFormDialog)

namespace {

// A number as the table keeps it: invariant, no grouping, the value's own decimals ("1.5",
// not the "1.500" of an edit at three decimals).
QString Stored(Decimal value) {
    // The argument is a copy, so rounding for storage does not touch the number the form holds.
    value.Round3(Decimal::kStoredDecimals);
    return value.ToString(127);
}

} // namespace

CDlgTabella::CDlgTabella(const SRefTable& table, QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(table.formTemplate, parent, database), m_table(table) {
    setWindowTitle(table.formCaption);
    m_layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const SRefTable::SField& f : table.fields) {
        // Each of these lists gets an entry for each field, whatever its kind, so that one index
        // fits them all. A flag field has a null in m_edits, the other kinds a null in m_checks.
        m_texts << QString();
        m_numbers << Decimal();
        m_precisions << 0;
        m_flags << 0;
        if (f.kind == SRefTable::eFieldFlag) {
            // A check box carries its own label.
            auto* box = new QCheckBox(f.label, this);
            CDialogItem::SetID(box, f.controlId);
            if (!f.toolTip.isEmpty())
                box->setToolTip(f.toolTip);
            form->addRow(box);
            m_edits << nullptr;
            m_checks << box;
            continue;
        }
        m_checks << nullptr;
        QLineEdit* edit = nullptr;
        // Later code casts both kinds of edit to CDecimalNumEdit, so a widget used for these kinds
        // has to derive from it.
        if (f.kind == SRefTable::eFieldDecimal || f.kind == SRefTable::eFieldPercentage) {
            edit = f.kind == SRefTable::eFieldPercentage ? new CDecimalPercentageEdit(this)
                                                         : new CDecimalNumEdit(this);
        } else {
            edit = FormFields::NewEdit(this, f.maxLength, f.upperCase);
        }
        CDialogItem::SetID(edit, f.controlId);
        if (!f.toolTip.isEmpty())
            edit->setToolTip(f.toolTip);
        form->addRow(f.label, edit);
        m_edits << edit;
    }
    m_layout->addLayout(form);
    // An empty layout between the fields and the buttons; what is added to it appears there
    // without disturbing either.
    m_extra = new QVBoxLayout;
    m_layout->addLayout(m_extra);
    ButtonRows::AddOkCancel(this, m_layout);
}

CDlgTabella::~CDlgTabella() = default;

// The comparison is exact, case included, and the first match wins. The -1 for an unknown column
// is what lets the accessors below answer with a neutral value.
int CDlgTabella::FieldIndex(const QString& column) const {
    for (int i = 0; i < m_table.fields.size(); ++i)
        if (m_table.fields.at(i).column == column)
            return i;
    return -1;
}

// Null for an unknown column and also for a flag field, whose widget is found through Check.
QLineEdit* CDlgTabella::Edit(const QString& column) const {
    const int i = FieldIndex(column);
    return i < 0 ? nullptr : m_edits.at(i);
}

// Decimals come back in their stored form, not as the edit displays them. The typed code is not
// found here, because reading and data exchange keep it in m_strCodice and leave its m_texts entry
// alone.
QString CDlgTabella::Value(const QString& column) const {
    const int i = FieldIndex(column);
    if (i < 0)
        return {};
    const SRefTable::EField kind = m_table.fields.at(i).kind;
    if (kind == SRefTable::eFieldDecimal || kind == SRefTable::eFieldPercentage)
        return Stored(m_numbers.at(i));
    return m_texts.at(i);
}

// Changes the text entry and not the widget, which follows at the next exchange towards the
// screen. For a decimal field this has no effect on Value, which is made from m_numbers.
void CDlgTabella::SetValue(const QString& column, const QString& text) {
    const int i = FieldIndex(column);
    if (i >= 0)
        m_texts[i] = text;
}

// An unknown column gives 0 too, the same answer as an unchecked box.
int CDlgTabella::Flag(const QString& column) const {
    const int i = FieldIndex(column);
    return i < 0 ? 0 : m_flags.at(i);
}

void CDlgTabella::SetFlag(const QString& column, int value) {
    const int i = FieldIndex(column);
    if (i >= 0)
        m_flags[i] = value;
}

QCheckBox* CDlgTabella::Check(const QString& column) const {
    const int i = FieldIndex(column);
    return i < 0 ? nullptr : m_checks.at(i);
}

const Decimal& CDlgTabella::Number(const QString& column) const {
    // Static because the function returns a reference, which must stay valid for an unknown column
    // as well.
    static const Decimal zero;
    const int i = FieldIndex(column);
    return i < 0 ? zero : m_numbers.at(i);
}

// True for a key the user types; a numeric key is held in m_lId and is not a field of this kind.
bool CDlgTabella::IsCodeField(int index) const {
    return m_table.key == SRefTable::eTypedCode && m_table.fields.at(index).column == m_table.keyColumn;
}

void CDlgTabella::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    for (int i = 0; i < m_table.fields.size(); ++i) {
        const SRefTable::SField& f = m_table.fields.at(i);
        if (f.kind == SRefTable::eFieldFlag) {
            // Checked is 1; any stored value but 0 shows checked.
            if (!pDX->m_bSaveAndValidate && m_flags[i] != 0)
                m_flags[i] = 1;
            DDX_Check(pDX, m_checks[i], m_flags[i]);
            continue;
        }
        if (f.kind == SRefTable::eFieldDecimal || f.kind == SRefTable::eFieldPercentage) {
            // The number is exchanged as a Decimal, so its text entry in m_texts plays no part.
            DDX_DecimalNumEditControl(pDX, static_cast<CDecimalNumEdit*>(m_edits[i]), m_numbers[i]);
            continue;
        }
        // The code is the form's key.
        QString& value = IsCodeField(i) ? m_strCodice : m_texts[i];
        DDX_Text(pDX, m_edits[i], value);
        // Follows the transfer of the same field directly, since it checks the value just moved
        // and, on failure, belongs to that control. A maxLength of 0 means no limit.
        if (f.maxLength > 0)
            DDV_MaxChars(pDX, value, f.maxLength);
    }
}

// The precision has to be known before Init hands it to the edit. A field without a precision key
// keeps 0 from the constructor.
bool CDlgTabella::OnEventPreLoad() {
    for (int i = 0; i < m_table.fields.size(); ++i) {
        const SRefTable::SField& f = m_table.fields.at(i);
        if (!f.precisionKey.isEmpty())
            m_precisions[i] = CConfigReader::GetParamAsInt(GetDatabase(), f.precisionKey);
        if (f.kind == SRefTable::eFieldDecimal || f.kind == SRefTable::eFieldPercentage)
            static_cast<CDecimalNumEdit*>(m_edits[i])->Init(m_numbers.at(i), m_precisions.at(i), false);
        // A flag field has no edit, so readOnlyInModify may be set on fields with an edit but not
        // on a flag.
        if (GetOperation() == eOperationModify && f.readOnlyInModify) {
            m_edits[i]->setReadOnly(true);
            // The field can still be clicked, for instance to copy its text, but the Tab key skips
            // it.
            if (f.outOfTabOrderInModify)
                m_edits[i]->setFocusPolicy(Qt::ClickFocus);
        }
    }
    return true;
}

bool CDlgTabella::OnEventPostLoad() {
    // Mandatory and optional fields are coloured outside view mode.
    if (GetOperation() == eOperationView)
        return true;
    for (int i = 0; i < m_table.fields.size(); ++i) {
        // A flag field must have eNoColour, as there is no edit to colour behind its index.
        const SRefTable::EColour colour = m_table.fields.at(i).colour;
        if (colour == SRefTable::eNoColour)
            continue;
        // Starts from the edit's own palette so that the other colour roles stay as they are.
        QPalette palette = m_edits[i]->palette();
        palette.setColor(QPalette::Base,
                         colour == SRefTable::eMandatory ? QColor(255, 255, 255) : QColor(193, 253, 157));
        m_edits[i]->setPalette(palette);
    }
    return true;
}

// Null means that the table has no binding for the column. ReadRecord and WriteRecord skip such a
// field, so a form may hold fields that are not stored this way.
void* CDlgTabella::Member(CRecordset& rs, const QString& column) const {
    const SRefTable::SBinding* b = m_table.Binding(column);
    return b ? b->member(rs) : nullptr;
}

// The key must be in place beforehand: m_lId for a numeric key, m_strCodice for a typed one. The
// caller tests IsEOF, since the record may be missing.
void CDlgTabella::OpenByKey(CRecordset& rs) {
    RefTableData::FilterByKey(rs, m_table,
                              m_table.Numeric() ? QVariant(qlonglong(m_lId)) : QVariant(m_strCodice));
    rs.Open(CRecordset::snapshot);
}

// Brings each value to text first and then sorts it into the list the exchange uses for that kind.
// A stored 7 in a digit field becomes "7", and a null becomes an empty text, which WriteRecord
// turns back into a null.
void CDlgTabella::ReadRecord(CRecordset& rs) {
    for (int i = 0; i < m_table.fields.size(); ++i) {
        const SRefTable::SField& f = m_table.fields.at(i);
        void* member = Member(rs, f.column);
        if (!member)
            continue;
        const SRefTable::SBinding* b = m_table.Binding(f.column);
        QString text;
        if (b->value == SRefTable::eValueText)
            text = *static_cast<QString*>(member);
        else if (!rs.IsFieldNull(member))
            text = QString::number(*static_cast<long*>(member));
        // A flag is taken from the member itself and not from the text; a null, or a binding that
        // is not a long, gives 0.
        if (f.kind == SRefTable::eFieldDecimal || f.kind == SRefTable::eFieldPercentage)
            m_numbers[i] = Decimal(text.trimmed(), 127);
        else if (f.kind == SRefTable::eFieldFlag)
            m_flags[i] = b->value == SRefTable::eValueLong && !rs.IsFieldNull(member)
                             ? int(*static_cast<long*>(member))
                             : 0;
        else if (IsCodeField(i))
            m_strCodice = text;
        else
            m_texts[i] = text;
    }
}

// The casts follow the kind of field and do not look at the binding: decimals and plain texts need
// a QString member, flags and digits a long. Call it between AddNew or Edit and Update.
void CDlgTabella::WriteRecord(CRecordset& rs) {
    for (int i = 0; i < m_table.fields.size(); ++i) {
        const SRefTable::SField& f = m_table.fields.at(i);
        // The key is left alone: OnEventNew sets it itself, and an update must not change the key
        // it found the record by.
        if (IsCodeField(i))
            continue;
        void* member = Member(rs, f.column);
        if (!member)
            continue;
        if (f.kind == SRefTable::eFieldDecimal || f.kind == SRefTable::eFieldPercentage) {
            *static_cast<QString*>(member) = Stored(m_numbers.at(i));
        } else if (f.kind == SRefTable::eFieldFlag) {
            *static_cast<long*>(member) = m_flags.at(i) != 0 ? 1 : 0;
            // The null mark is kept apart from the value. Without clearing it, a flag that was
            // null in the database could be saved as null again despite the new value.
            rs.SetFieldNull(member, FALSE);
        } else if (f.kind == SRefTable::eFieldDigit) {
            // A number typed as text: NULL when empty (CheckFields let only one digit through).
            const QString text = m_texts.at(i).trimmed();
            if (text.isEmpty()) {
                rs.SetFieldNull(member);
            } else {
                *static_cast<long*>(member) = text.toLong();
                rs.SetFieldNull(member, FALSE);
            }
        } else {
            *static_cast<QString*>(member) = m_texts.at(i);
        }
    }
}

// Stops at the first field that fails, shows why and puts the focus there. Both save methods run
// it before they touch the database.
bool CDlgTabella::CheckFields() {
    for (int i = 0; i < m_table.fields.size(); ++i) {
        const SRefTable::SField& f = m_table.fields.at(i);
        if (IsCodeField(i) && m_strCodice.trimmed().isEmpty()) {
            // Drops the label's colon and what follows it, so "Codice:" is named as "Codice" in
            // the message.
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire un valore per il campo %1")
                              .arg(f.label.section(':', 0, 0)),
                          MB_ICONEXCLAMATION);
            m_edits[i]->setFocus();
            return false;
        }
        if (f.kind == SRefTable::eFieldDigit) {
            const QString text = m_texts.at(i).trimmed();
            // isDigit also accepts the digits of other scripts, so the limit of 128 narrows it to
            // 0 to 9. "7" and an empty field pass; "12" and "x" do not.
            if (!text.isEmpty() &&
                !(text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128)) {
                AfxMessageBox(
                    QStringLiteral(
                        "ATTENZIONE!\n\nIl campo %1 accetta una sola cifra (da 0 a 9) o nessun valore.")
                        .arg(f.label),
                    MB_ICONEXCLAMATION);
                m_edits[i]->setFocus();
                return false;
            }
        }
    }
    return true;
}

// Shared by the list and the form, each with its own box setting. eExplained passes on the whole
// exception, while the other two show its error text and differ in the icon.
void ShowRefTableError(QWidget* owner, SRefTable::EErrorBox box, const CDBException& e) {
    switch (box) {
    case SRefTable::eExplained:
        CMessageBoxUtility::AfxMessageBox(owner, e);
        break;
    case SRefTable::eText:
        CMessageBoxUtility::AfxMessageBox(owner, e.m_strError, MB_ICONEXCLAMATION);
        break;
    case SRefTable::eInformation:
        CMessageBoxUtility::AfxMessageBox(owner, e.m_strError, MB_ICONINFORMATION);
        break;
    }
}

void CDlgTabella::ShowError(const CDBException& e) {
    ShowRefTableError(this, m_table.formError, e);
}

bool CDlgTabella::OnEventLoad() {
    // Reset on each load, so that the mark tells about the latest attempt.
    m_bRecordGone = false;
    const bool inserting = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    // A new record with a numeric key has no key yet, so there is nothing to read.
    if (inserting && m_table.Numeric())
        return true;
    // With a code already set, an insert goes on to read that record and fills the fields from it
    // if it exists. Not finding it is no failure in that case.
    if (inserting && m_strCodice.isEmpty())
        return true;
    try {
        std::unique_ptr<CRecordset> rs(m_table.makeSet(GetDatabase()));
        OpenByKey(*rs);
        const bool found = !rs->IsEOF();
        if (found)
            ReadRecord(*rs);
        rs->Close();
        // A record to modify or show that is no longer stored (deleted from another
        // workstation) fails the load: the form does not open on empty fields.
        if (!found && !inserting) {
            m_bRecordGone = true;
            return false;
        }
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}

// Fills two lists in step, a column and its value at the same position. It reads m_texts alone, so
// it suits tables whose fields are plain text. An empty text becomes a null QString variant, which
// is bound as NULL.
void CDlgTabella::IdentityValues(QStringList& columns, QVariantList& values) {
    for (int i = 0; i < m_table.fields.size(); ++i) {
        columns << m_table.fields.at(i).column;
        values << (m_texts.at(i).isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                           : QVariant(m_texts.at(i)));
    }
}

bool CDlgTabella::InsertIdentity() {
    // The engine gives the key: the insert leaves it out and reads it back.
    QStringList columns;
    QVariantList values;
    IdentityValues(columns, values);
    QSqlQuery q(GetDatabase()->Connection());
    // For table T with fields A and B and key ID this gives "INSERT INTO T (A, B) VALUES (?, ?)
    // RETURNING ID". Names come from the table description; what the user typed is bound as
    // values.
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(m_table.table, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                       m_table.keyColumn));
    for (const QVariant& v : values)
        q.addBindValue(v);
    // The query stands before its first row after exec, so next is needed to reach the returned
    // key. A failure is thrown, and OnEventNew catches it and shows it like any other database
    // error.
    if (!q.exec() || !q.next())
        throw CDBException(-1, q.lastError().text());
    m_lId = long(q.value(0).toLongLong());
    return true;
}

bool CDlgTabella::OnEventNew() {
    if (!CheckFields())
        return false;
    try {
        // Leaves before a recordset is made, so the switch below never sees an identity key.
        if (m_table.key == SRefTable::eIdentityKey)
            return InsertIdentity();
        if (m_table.key == SRefTable::eGeneratedKey)
            m_lId = CProcedureId::NewId(GetDatabase(), m_table.KeyGenerator());
        std::unique_ptr<CRecordset> rs(m_table.makeSet(GetDatabase()));
        // Opens the set without loading stored records, which all have a key; it is needed just to
        // add one.
        rs->m_strFilter = m_table.keyColumn + QStringLiteral(" IS NULL");
        rs->Open(CRecordset::snapshot);
        // Has to come before the members are filled, as it starts the empty record that Update
        // then inserts.
        rs->AddNew();
        void* key = Member(*rs, m_table.keyColumn);
        switch (m_table.key) {
        case SRefTable::eDatabaseKey:
            // The database's trigger gives the key of a row inserted without one.
            rs->SetFieldNull(key);
            break;
        case SRefTable::eGeneratedKey:
            *static_cast<long*>(key) = m_lId;
            break;
        // What remains is the typed code, whose member is a text. WriteRecord skips that field, so
        // it must be set here.
        default:
            *static_cast<QString*>(key) = m_strCodice;
            break;
        }
        WriteRecord(*rs);
        rs->Update();
        rs->Close();
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}

bool CDlgTabella::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        std::unique_ptr<CRecordset> rs(m_table.makeSet(GetDatabase()));
        OpenByKey(*rs);
        // The record may have been deleted while the form was open. The first two modes give up
        // the save, with or without a message.
        if (rs->IsEOF()) {
            switch (m_table.missingUpdate) {
            case SRefTable::eMissingWarn:
                if (m_table.goneOnUpdate.isEmpty())
                    AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
                else
                    AfxMessageBox(m_table.goneOnUpdate,
                                  m_table.goneOnUpdateInformation ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
                return false;
            case SRefTable::eMissingSilent:
                return false;
            case SRefTable::eMissingEditError:
                break; // Edit on no record raises the recordset's error
            }
        }
        // Comes before the members change, so that Update can save the changes made from here on.
        // Columns without a field on the form keep the values just read.
        rs->Edit();
        WriteRecord(*rs);
        rs->Update();
        rs->Close();
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}
