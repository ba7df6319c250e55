#pragma once
// Small helpers of the report list tests: typed columns, rows from texts, and the
// shown widget ready for mouse and keys.
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <initializer_list>
#include <string>

// A text as the test failures print it.
inline std::string S(const QString& text) {
    return text.toStdString();
}

struct ColumnDef {
    QString title;
    CDorvoListColumnInfo::EType type = CDorvoListColumnInfo::eText;
    int width = 80;
    int fmt = LVCFMT_LEFT;
    int removable = 1;
    int visible = 1;
};

inline CDorvoListColumnInfo MakeColumn(const ColumnDef& def, int index) {
    CDorvoListColumnInfo info;
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
    info.fmt = def.fmt;
    info.cx = def.width;
    info.iSubItem = index;
    info.iOrder = index;
    info.m_title = def.title;
    info.m_type = def.type;
    info.m_removable = def.removable;
    info.m_visible = def.visible;
    return info;
}

inline void AddColumns(CDorvoListCtrl& list, std::initializer_list<ColumnDef> defs) {
    for (const ColumnDef& def : defs) {
        const int index = list.GetColumnCount();
        list.InsertColumn(index, MakeColumn(def, index));
    }
}

// A row at the end with the texts of its first cells.
inline int AddRow(CDorvoListCtrl& list, const QStringList& texts) {
    const int row = list.InsertItem(list.GetItemCount(), texts.value(0));
    for (int c = 1; c < texts.size(); ++c)
        list.SetItemText(row, c, texts.at(c));
    return row;
}

inline QStringList ColumnTexts(const CDorvoListCtrl& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts << list.GetItemText(row, column);
    return texts;
}

inline std::vector<int> Order(CDorvoListCtrl& list) {
    return list.GetHeaderCtrl()->GetColumnOrder();
}

// Shows the list as an active window so that mouse and keys reach it.
inline bool ShowActive(QWidget& widget, int width = 640, int height = 320) {
    widget.resize(width, height);
    widget.show();
    QApplication::setActiveWindow(&widget);
    return QTest::qWaitForWindowActive(&widget);
}
