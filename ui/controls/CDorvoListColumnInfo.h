#pragma once
// The descriptor of a report list column: the list-view column record (format, width,
// title, order) with the column's data type, in-place edit kind, font style, removable and
// visible flags and the text of its filter field. Callers fill the fields directly and
// hand the descriptor to CDorvoListCtrl::InsertColumn, which keeps a copy.
#include "controls/ListViewTypes.h"
#include <QString>

class CDorvoListCtrlEditData;

class CDorvoListColumnInfo : public LVCOLUMN {
public:
    // How the column's texts are shown, sorted and edited. The values are stored by every
    // module that inserts columns.
    enum EType : int {
        eNone = 0,
        eText = 1,      // text, sorted without regard to case
        eTextAlt = 2,   // the same
        eInteger = 3,   // integer
        eNumber = 4,    // number, not sorted
        eDecimal = 5,   // decimal number ("." stored), shown grouped: quantities
        eDate = 6,      // "%d/%m/%Y"
        eDateTime = 7,  // "%d/%m/%Y %H:%M:%S"
        eTime = 8,      // "%H:%M:%S"
        eAny = 9,       // anything, not sorted
        eLire = 10,     // integer
        eEuro = 11,     // amount: grouped, currency symbol in front
        ePercent = 12,  // grouped, "%" appended
        eCheckBox = 13, // "0" or "1", drawn as a check box
        eCurrency = 14, // amount, as eEuro
    };

    // The in-place editor of the column (editable lists).
    enum EEditType : int {
        eEditNone = 0,
        eEditText = 1,            // by the data type; text: a single-line edit
        eEditMultiline = 2,       // by the data type; text: a multi-line edit
        eEditCombo = 3,           // combo box filled by the owner
        eEditTreeCombo = 4,       // tree combo box filled by the owner
        eEditDateOrEmpty = 5,     // date only, may be left empty
        eEditDate = 6,            // date only
        eEditTimeOrEmpty = 7,     // time only, may be left empty
        eEditTime = 8,            // time only
        eEditDateTimeOrEmpty = 9, // date shown, date and time kept, may be left empty
        eEditDateTime = 10,       // date shown, date and time kept
        eEditFile = 11,           // the file-open dialog
        eEditCallback = 12,       // the column's edit callback
        eEditCheck = 13,          // check toggle
    };

    // Non-zero when a value was chosen.
    using EditCallback = int (*)(CDorvoListCtrlEditData& data);

    // Font style bits: any non-zero style is bold.
    static constexpr DWORD FontBold = 1;
    static constexpr DWORD FontItalic = 2;
    static constexpr DWORD FontUnderline = 4;
    static constexpr DWORD FontStrikeOut = 8;

    CDorvoListColumnInfo() = default;
    CDorvoListColumnInfo(const CDorvoListColumnInfo& other) = default;
    CDorvoListColumnInfo& operator=(const CDorvoListColumnInfo& other) = default;
    // The record copied, data type, edit kind, callback and style 0, the title taken from
    // the record's text, removable and visible, no filter text.
    explicit CDorvoListColumnInfo(const LVCOLUMN& column);
    CDorvoListColumnInfo& operator=(const LVCOLUMN& column);

    EType m_type = eNone;
    EEditType m_editType = eEditNone;
    EditCallback m_editCallback = nullptr;
    DWORD m_fontStyle = 0;
    QString m_title;
    int m_removable = 1;
    int m_visible = 1;
    QString m_filterText;
    // The decimals a number typed into the column's cells may have; -1: by the data type
    // (integers and lire none, amounts and percentages 2, quantities and numbers any a
    // Decimal holds). The owner sets the configuration's precision where it has one.
    int m_decimals = -1;
    // A decimal column whose empty cell means "no value": its editor leaves the cell empty
    // when it is left empty (as a number column's does) instead of writing 0.
    bool m_keepEmpty = false;

    // The decimals of a column: m_decimals, or its data type's.
    int TypedDecimals() const;
};
