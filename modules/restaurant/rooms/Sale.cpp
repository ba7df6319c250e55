#include "restaurant/rooms/Sale.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CRecordset.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/CStatoTavoloSet.h"

#include <QComboBox>

namespace Sale {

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

void CaricaSale(QComboBox* combo, CDatabase* database) {
    const QSignalBlocker block(combo);
    combo->clear();
    CSalaSet rs(database);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
}

void CaricaStatiTavolo(QComboBox* combo, CDatabase* database) {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QStringLiteral(" *** Tutti *** "), qlonglong(-1));
    CStatoTavoloSet rs(database);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
}

void Seleziona(QComboBox* combo, long id) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(combo->findData(qlonglong(id)));
}

long IdSelezionato(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

long TavoloConComandaAperta(CDatabase* database, long sala, long numero) {
    CODBCRecordset rs(database);
    QVariantList params{qlonglong(sala)};
    QString sql = QStringLiteral("SELECT FIRST 1 CT.NUMERO_TAVOLO FROM COMANDA_TAVOLO CT "
                                 "JOIN COMANDA C ON C.ID = CT.ID_COMANDA "
                                 "WHERE CT.ID_SALA = ? AND C.ID_STATO_COMANDA = 1");
    if (numero > 0) {
        sql += QStringLiteral(" AND CT.NUMERO_TAVOLO = ?");
        params << qlonglong(numero);
    }
    sql += QStringLiteral(" ORDER BY CT.NUMERO_TAVOLO");
    rs.setFilterParams(params);
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    return rs.IsEOF() ? 0 : rs.Field(0).AsLong();
}

} // namespace Sale
