#include "partners/tables/PricingUi.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"

#include <QApplication>

namespace PricingUi {

QStringList UsedBy(CDatabase* database, const char* select, const QString& filter, const QVariantList& params,
                   const QString& sort, int limit) {
    CODBCRecordset rs(database);
    rs.m_strFilter = filter;
    rs.m_strSort = sort;
    rs.setFilterParams(params);
    rs.Open(select, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    QStringList names;
    for (; !rs.IsEOF() && names.size() <= limit; rs.MoveNext())
        names << rs.GetString(0);
    return names;
}

QString UsedByMessage(const QString& what, const QString& kind, const QStringList& names, int limit) {
    QStringList shown = names.mid(0, limit);
    if (names.size() > limit)
        shown << QStringLiteral("...");
    return QStringLiteral("ATTENZIONE!\n\nImpossibile eliminare %1: è utilizzato da %2:\n%3")
        .arg(what, kind, shown.join(QLatin1Char('\n')));
}

void InsertColumn(CDorvoListCtrl& list, int column, const QString& title, int width, int format, int type,
                  int editType) {
    CDorvoListColumnInfo info;
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
    info.fmt = format;
    info.cx = width;
    info.iSubItem = column;
    info.iOrder = column;
    info.m_title = title;
    info.m_type = static_cast<CDorvoListColumnInfo::EType>(type);
    info.m_editType = static_cast<CDorvoListColumnInfo::EEditType>(editType);
    list.InsertColumn(column, info);
}

void SelectOnly(CDorvoListCtrl& list, int row) {
    list.UnselectAllItems();
    list.SelectItem(row, true);
    list.EnsureVisible(row, false);
}

CBusyCursor::CBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CBusyCursor::~CBusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace PricingUi
