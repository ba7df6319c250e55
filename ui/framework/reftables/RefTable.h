#pragma once
// A plain reference table described for the common list window (CDlgListaTabella) and form
// (CDlgTabella): one table read and written through its recordset, listed and edited as its
// description below says. The warehouse, restaurant, fuel and advertising tables are made so.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>
#include <QStringList>

class CDBException;
class CDatabase;
class CRecordset;
class QWidget;

struct SRefTable {
    // How a new row gets its key: the database fills it (the insert leaves it NULL), the
    // table's key generator gives it first, the user types it, or an identity column fills it
    // and the insert reads it back.
    enum EKey { eDatabaseKey, eGeneratedKey, eTypedCode, eIdentityKey };
    // After a load the order column is marked: keep a sorted column the list already has
    // (sorting again by it), or always mark the order column.
    // eNoMark: the load leaves the list in the order it read (a refresh sorts it again).
    enum ESortMark { eKeep, eFixed, eNoMark };
    // After an insert or a modify: load the whole list again, read the one row again (a new
    // row first in the list, or last with eRowLast), or the table's own form of it (new row
    // read, modified row given the form's description without reading, the sort mark cleared
    // after an insert).
    enum ERefresh { eReload, eRow, eOwnRow, eRowLast };
    enum EShowAfter { eShowNothing, eShowReselect, eShowReload };
    // How a database error is shown: the framework's explained box, or the error's own text
    // with the exclamation or the information icon.
    enum EErrorBox { eExplained, eText, eInformation };
    // A modify of a row gone meanwhile: the warning, false without a message, or Edit on no
    // record, whose error the error box shows. Every one keeps the form open.
    enum EMissingUpdate { eMissingWarn, eMissingSilent, eMissingEditError };
    enum EValue { eValueText, eValueLong };
    // A list cell: the text of its column, a number ("%d", empty for NULL), a decimal number
    // text rounded to the column's precision, the text of a code (codeTexts[value]), or a
    // flag ("Si" for any value but 0, "No" for 0 and NULL).
    enum ECell { eCellText, eCellLong, eCellDecimal, eCellCodeText, eCellFlag };
    // A form field: a text, a decimal number, a percentage, one digit stored as a number
    // (NULL when empty), or a flag: a check box stored as 1 (checked) or 0.
    enum EField { eFieldText, eFieldDecimal, eFieldPercentage, eFieldDigit, eFieldFlag };
    // Modify, show and delete without a selected row: the framework says so (its own message),
    // the list says "Selezionare prima un elemento dalla lista", or the list does nothing.
    enum ENoSelection { eFrameworkSays, eListSays, eListIsSilent };
    enum EColour { eNoColour, eMandatory, eOptional };

    // The address of the member that the recordset binds to a column.
    using Member = void* (*)(CRecordset&);
    struct SBinding {
        QString column;
        EValue value;
        Member member;
    };
    struct SColumn {
        QString title;
        int width;
        int format; // LVCFMT_*
        int type;   // CDorvoListColumnInfo::EType
        QString source;
        ECell cell = eCellText;
        QStringList codeTexts = {};
        QString precisionKey = {};
        // A cell made from the whole record (the source column is then only its sort key).
        QString (*text)(CRecordset&) = nullptr;
    };
    struct SField {
        QString label;
        QString column;
        int maxLength;
        int controlId;
        EField kind = eFieldText;
        EColour colour = eNoColour;
        bool readOnlyInModify = false;
        bool outOfTabOrderInModify = false;
        bool upperCase = false;
        QString precisionKey = {};
        // What the field does, shown as the control's tool tip (empty: none).
        QString toolTip = {};
    };

    QString table;
    QString keyColumn = QStringLiteral("ID");
    EKey key = eDatabaseKey;
    // The key generator of eGeneratedKey (empty: "GET_ID_" and the table's name).
    QString keyGenerator;
    CRecordset* (*makeSet)(CDatabase*) = nullptr;
    QList<SBinding> bindings;

    UINT listTemplate = 0;
    QString listCaption; // "singular/plural/article"
    UINT formTemplate = 0;
    QString formCaption;

    QString order = QStringLiteral("DESCRIZIONE");
    int markColumn = 0;
    ESortMark sortMark = eKeep;
    QList<SColumn> columns;
    // The column whose number is the row's image (empty: none) and the image strips of the
    // rows (16 pixels) and of the form (32 pixels).
    QString iconColumn;
    UINT smallStrip = 0;
    UINT largeStrip = 0;
    // The image every row shows when no column gives one (-1: none).
    int rowImage = -1;
    QList<SField> fields;

    ERefresh refresh = eReload;
    EShowAfter showAfter = eShowNothing;

    // The delete question: %1 is the code of typed-code tables, else the text of
    // questionColumn.
    QString deleteQuestion;
    int questionColumn = 0;
    bool deleteDefaultYes = false;
    // A row gone meanwhile: the delete warns and keeps the row (else the row just goes);
    // with missingDeleteNotFound the warning is "Impossibile eseguire l'eliminazione: elemento
    // non trovato", without an icon.
    bool missingDeleteWarns = false;
    bool missingDeleteNotFound = false;

    EErrorBox listError = eExplained;
    EErrorBox formError = eExplained;
    EMissingUpdate missingUpdate = eMissingWarn;
    // The warning of eMissingWarn when the table has its own (empty: the common one), and
    // whether it carries the information icon instead of the exclamation.
    QString goneOnUpdate;
    bool goneOnUpdateInformation = false;

    // The list column whose text a choice keeps besides the key (-1: none).
    int choiceTextColumn = -1;
    // Rows whose column 0 is empty are left alone by modify, show, delete and choice.
    bool needsColumn0 = false;
    // Modify, show and delete say so themselves when no row is selected.
    bool checksSelection = false;
    ENoSelection noSelection = eFrameworkSays;
    // Columns of other tables that name a row of this one without a foreign key (those with
    // one are found in the database's metadata): "TABLE.COLUMN".
    QStringList otherUses;

    bool Numeric() const { return key != eTypedCode; }
    QString KeyGenerator() const;
    // The column of the form's description (the first text field that is not the code).
    QString DescriptionColumn() const;
    const SBinding* Binding(const QString& column) const;
};

// The member a set binds to a column, for the table's description.
#define REF_TEXT(Set, column)                                                                                \
    {                                                                                                        \
        QStringLiteral(#column), SRefTable::eValueText,                                                      \
            [](CRecordset& rs) -> void* { return &static_cast<Set&>(rs).m_##column; }                        \
    }
#define REF_LONG(Set, column)                                                                                \
    {                                                                                                        \
        QStringLiteral(#column), SRefTable::eValueLong,                                                      \
            [](CRecordset& rs) -> void* { return &static_cast<Set&>(rs).m_##column; }                        \
    }

// Shows a database error over a reference table's window the way the table asks.
void ShowRefTableError(QWidget* owner, SRefTable::EErrorBox box, const CDBException& e);
