/*
 * Reads the stock figures of one article for one company and the current year from
 * ARTICOLO_ESISTENZA into members that the caller fetches afterwards. Run supplies the statement
 * and its bound values; Leggi executes it and converts the first row. A derived class can pass
 * Leggi another statement, as long as it yields the same four columns in the same order. The
 * company and the article have to be set before Run.
 */
#include "warehouse/articles/CProcessGetDisponibilitaArticolo.h"

#include "data/core/CConfigReader.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"


CProcessGetDisponibilitaArticolo::CProcessGetDisponibilitaArticolo(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database),
      m_nPrecisioneQuantita(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"))) {}

int CProcessGetDisponibilitaArticolo::AnnoCorrente() {
    const QDateTime now = CClock::Now();
    return now.isValid() ? now.date().year() : -1;
}

bool CProcessGetDisponibilitaArticolo::Run() {
    // An unset article is no error: nothing is read and the outputs stay as they were.
    if (m_strIdArticolo.isEmpty())
        return true;
    return Leggi(
        QStringLiteral("SELECT ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO "
                       "FROM ARTICOLO_ESISTENZA WHERE (ID_ARTICOLO = ?) AND (ID_SOCIETA = ?) AND (ANNO = ?)"),
        {m_strIdArticolo, qlonglong(m_lIdSocieta), AnnoCorrente()});
}

bool CProcessGetDisponibilitaArticolo::Leggi(const QString& sql, const QVariantList& binds) {
    try {
        // Read at each open of a line editor: the text stays prepared on the connection.
        CRecordsetRows letti;
        CSqlStatement::Read(GetDatabase(), sql, binds, letti);
        if (letti.rowCount() > 0) {
            auto valore = [&letti](int column) { return letti.value(0, column); };
            auto numero = [this](const QVariant& v) {
                // NULL and text that does not parse both count as 0, so one unreadable figure does
                // not stop the others from being read.
                Decimal d(0);
                if (v.isNull() || !d.FromString(v.toString().trimmed(), LOCALE_INVARIANT))
                    d = Decimal(0);
                d.Round3(m_nPrecisioneQuantita);
                return d;
            };
            m_esistenza = numero(valore(0));
            m_impegnata = numero(valore(1));
            m_inArrivo = numero(valore(2));
            if (!letti.isNull(0, 3)) {
                const QDate data = valore(3).toDateTime().date();
                // Zero-padded to a fixed width: 5 March 2024 becomes "05/03/2024".
                m_strDataPrevistoArrivo =
                    QString::asprintf("%02d/%02d/%04d", data.day(), data.month(), data.year());
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
