/*
 * Looks up partners in AZIENDA, and finds or inserts rows in ZONA_POSTALE_COMPLETA and SEDE, on
 * the connection given to the constructor. A key for a new row is taken from its generator
 * procedure through NextKey before the insert that uses it. FindZone and NewZone both answer with
 * a zone key, or 0 for none, and that key is what Site expects. Nothing here commits or rolls
 * back, so the rows belong to whatever transaction the caller has open.
 */
#include "exchange/importers/VarnelPartner.h"

namespace varnel {

CPartnerWriter::CPartnerWriter(CDatabase* db)
    : m_db(db), m_idAzienda(db, QStringLiteral("EXECUTE PROCEDURE GET_ID_AZIENDA")),
      m_idZona(db, QStringLiteral("EXECUTE PROCEDURE GET_ID_ZONA_POSTALE")),
      m_idSede(db, QStringLiteral("EXECUTE PROCEDURE GET_ID_SEDE")),
      m_perPartitaIva(
          db, QStringLiteral("SELECT FIRST 1 ID, RAGIONESOCIALE FROM AZIENDA WHERE UPPER(PARTITAIVA) = ? "
                             "ORDER BY ID")),
      m_perCodiceFiscale(db, QStringLiteral("SELECT FIRST 1 ID, RAGIONESOCIALE FROM AZIENDA "
                                            "WHERE UPPER(CODICEFISCALE) = ? ORDER BY ID")),
      m_perEntrambi(
          db, QStringLiteral("SELECT FIRST 1 ID, RAGIONESOCIALE FROM AZIENDA WHERE UPPER(PARTITAIVA) = ? "
                             "OR UPPER(CODICEFISCALE) = ? ORDER BY ID")),
      m_provincia(db, QStringLiteral("SELECT 1 FROM PROVINCIA WHERE SIGLA = ?")),
      m_nuovaZona(
          db, QStringLiteral("INSERT INTO ZONA_POSTALE_COMPLETA (ID, CAP, NOMEZONAPOSTALE, SIGLAPROVINCIA) "
                             "VALUES (?, ?, ?, ?)")),
      m_sede(db, QStringLiteral(
                     "SELECT FIRST 1 ID FROM SEDE WHERE IDAZIENDA = ? AND IDZONAPOSTALE = ? ORDER BY ID")),
      m_nuovaSede(db, QStringLiteral("INSERT INTO SEDE (ID, IDTIPOSEDE, IDAZIENDA, VIA, IDZONAPOSTALE) "
                                     "VALUES (?, 1, ?, ?, ?)")),
      m_scriviSede(db, QStringLiteral("UPDATE SEDE SET VIA = ?, IDZONAPOSTALE = ? WHERE ID = ?")),
      m_scriviSedeTipo(
          db, QStringLiteral("UPDATE SEDE SET VIA = ?, IDZONAPOSTALE = ?, IDTIPOSEDE = 1 WHERE ID = ?")) {}

// Both keys are upper-cased here because the SQL compares them with UPPER of the column. With both
// given, either one may match and the lowest ID wins, even if that row agrees on the fiscal code
// alone. When nothing matches, `id` and `name` keep the values the caller had in them.
bool CPartnerWriter::Find(const QString& partitaIva, const QString& codiceFiscale, long& id, QString& name) {
    const QString piva = partitaIva.toUpper();
    const QString cf = codiceFiscale.toUpper();
    if (piva.isEmpty() && cf.isEmpty())
        return false;
    CLazyStatement& cerca = piva.isEmpty() ? m_perCodiceFiscale
                            : cf.isEmpty() ? m_perPartitaIva
                                           : m_perEntrambi;
    // The values must follow the same choice as the statement above: one placeholder for a single
    // key, two for m_perEntrambi.
    const bool found = piva.isEmpty() ? cerca.First({cf})
                       : cf.isEmpty() ? cerca.First({piva})
                                      : cerca.First({piva, cf});
    if (found) {
        id = cerca.Value(0).toLongLong();
        name = cerca.Value(1).toString();
    }
    return found;
}

long CPartnerWriter::FindZone(const QString& cap, const QString& localita) {
    QStringList condizioni;
    QVariantList valori;
    if (!cap.isEmpty()) {
        condizioni << QStringLiteral("UPPER(CAP) = ?");
        valori << cap.toUpper();
    }
    if (!localita.isEmpty()) {
        condizioni << QStringLiteral("UPPER(NOMEZONAPOSTALE) = ?");
        valori << localita.toUpper();
    }
    if (condizioni.isEmpty())
        return 0;
    // The text depends on which parts are given, so the statement is built at each call. Only the
    // fixed conditions enter the SQL; the values are bound, in the order the conditions were
    // added.
    CSqlStatement zona(m_db, QStringLiteral("SELECT FIRST 1 ID FROM ZONA_POSTALE_COMPLETA WHERE %1 ORDER BY ID")
                              .arg(condizioni.join(QStringLiteral(" AND "))));
    return zona.First(valori) ? zona.Value(0).toString().trimmed().toLong() : 0;
}

long CPartnerWriter::NewZone(const QString& cap, const QString& localita, const QString& provincia) {
    // The province is checked before a key is drawn, so an unknown one uses up no key. It is
    // compared as passed, without a change of case.
    const bool nota = m_provincia.First({provincia});
    if (!nota)
        return 0;
    const long id = NextKey(m_idZona);
    m_nuovaZona.Run({QString::number(id), cap, localita, provincia});
    return id;
}

bool CPartnerWriter::Site(long partner, long zone, const QString& via, bool tipo) {
    if (m_sede.First({qlonglong(partner), qlonglong(zone)})) {
        // The site's key is read from the select before the update that needs it is run. The two
        // updates take the same three values and differ only in setting IDTIPOSEDE.
        const qlonglong id = m_sede.Value(0).toLongLong();
        (tipo ? m_scriviSedeTipo : m_scriviSede).Run({via, qlonglong(zone), id});
        return true;
    }
    m_nuovaSede.Run({qlonglong(NextKey(m_idSede)), qlonglong(partner), via, qlonglong(zone)});
    return false;
}

} // namespace varnel
