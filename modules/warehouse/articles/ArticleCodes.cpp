/*
 * Helpers for article codes: one draws a number and turns it into an EAN-13, one asks a stored
 * procedure about a code, and one measures the width a list needs to show it. No state is kept
 * between calls.
 */
#include "warehouse/articles/ArticleCodes.h"
#include "dblib/CEANCode.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "platform/MessageBox.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace ArticleCodes {

int EANColumnWidth(const QWidget& list, int minimum) {
    // The cell's text margins on both sides, and room for the grid line.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 4;
    const int digits = QFontMetrics(list.font()).horizontalAdvance(QString(13, u'8'));
    return std::max(minimum, digits + margins);
}

QString EANExhaustedMessage() {
    return QStringLiteral("ATTENZIONE!!\n\nNon è più possibile generare codici ean interni");
}

QString NextInStoreEAN(CDatabase* database) {
    // A negative number skips CreateEAN13; that and an empty result from it both end in the same
    // message.
    const long number = CProcedureId::NewId(database, QStringLiteral("GET_CODICE_EAN"));
    const QString code =
        number < 0 ? QString()
                   : CEANCode::CreateEAN13(static_cast<unsigned long>(number), QStringLiteral("21"));
    if (code.isEmpty())
        AfxMessageBox(EANExhaustedMessage(), MB_ICONEXCLAMATION);
    return code;
}

bool IsCodeTaken(CDatabase* database, const char* procedure, const QString& article, const QString& code) {
    CODBCRecordset rs(database);
    rs.setFilterParams({article, code});
    // A procedure name cannot be a bound parameter, so it is joined into the text; article and
    // code fill the markers in that order.
    const QByteArray sql = QByteArray("SELECT O_EXIST FROM ") + procedure + "(?, ?, 0)";
    rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // No row counts as not taken.
    const bool taken = !rs.IsEOF() && rs.GetBool("O_EXIST");
    rs.Close();
    return taken;
}

} // namespace ArticleCodes
