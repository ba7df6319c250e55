// The geography the database starts with and the writes the address views take by name.
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CZonaPostaleCompletaSet.h"

#include "platform/CDBException.h"
#include "data/testing/TableFixture.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Checks the rows a new database holds and the writes made through the two view recordsets, where
// the caller gives a province, a site type or a zone by text and the stored row ends up with the
// matching key. Writes go through addZone, or through a similar lambda for sites, which turn a
// database error into its text, so an empty string means the row was written. Results are then
// read back with plain SQL, partly from the base tables, to show which key was chosen or that
// nothing was stored. The site tests store their zones first, because a site can only name a zone
// that exists.
class GeographyViews : public TableFixture {
protected:
    QString text(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // Adds a zone as the postal-zone form does; the error text, empty when it was written.
    QString addZone(const char* id, const QString& name, const char* cap, const QString& province, const char* sigla,
                    const char* region) {
        try {
            CZonaPostaleCompletaSet rs(&db());
            // No row here has key -1, so the recordset opens empty and serves only to add.
            rs.m_strFilter = QStringLiteral("ID = -1");
            rs.Open();
            rs.AddNew();
            rs.m_ID = id;
            rs.m_CAP = cap;
            rs.m_NOMEPROVINCIA = province;
            rs.m_NOMEREGIONE = region;
            rs.m_NOMEZONAPOSTALE = name;
            rs.m_SIGLAPROVINCIA = sigla;
            rs.Update();
        } catch (const CDBException& e) {
            return e.m_strError;
        }
        return {};
    }
    // The outer join keeps a zone without a province in the result, and COALESCE is needed because
    // joining text with a null would make the whole string null. A zone in Rome reads
    // "ROMA|00100|RM".
    QString zone(long id) {
        return text(QStringLiteral("SELECT Z.NOME || '|' || Z.CAP || '|' || COALESCE(P.SIGLA, '-') FROM ZONA_POSTALE Z "
                                   "LEFT JOIN PROVINCIA P ON P.ID = Z.IDPROVINCIA WHERE Z.ID = %1")
                        .arg(id));
    }
};

TEST_F(GeographyViews, TheDatabaseStartsWithItalyAndTheProposedRows) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGIONE"), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVINCIA"), 107);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVINCIA WHERE CHAR_LENGTH(SIGLA) <> 2 OR IDREGIONE IS NULL"), 0);
    // Counts the regions that have no province, so 0 means each region has at least one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGIONE R WHERE NOT EXISTS "
                    "(SELECT 1 FROM PROVINCIA P WHERE P.IDREGIONE = R.ID)"),
              0);
    EXPECT_EQ(text("SELECT NOMEPROVINCIA || '|' || NOMEREGIONE FROM PROVINCIA_COMPLETA WHERE SIGLAPROVINCIA = 'AQ'"),
              QString("L'AQUILA|ABRUZZO"));
    EXPECT_EQ(text("SELECT NOME FROM TIPO_SEDE WHERE ID = 1"), QString("Sede legale"));
    EXPECT_EQ(text("SELECT LIST(NOME, ',') FROM (SELECT NOME FROM TITOLO ORDER BY ID)"), QString("Sig.,Sig.ra"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 0);
    // New rows of the small tables get their key from the database, past the seeded ones.
    sql("INSERT INTO TITOLO (NOME) VALUES ('Dott.')");
    sql("INSERT INTO TIPO_SEDE (NOME) VALUES ('Magazzino')");
    // MIN turns the lookup of the new key into a single number that count can return: two titles
    // are seeded, so the next key is 3.
    EXPECT_EQ(count("SELECT MIN(ID) FROM TITOLO WHERE NOME = 'Dott.'"), 3);
    EXPECT_EQ(count("SELECT MIN(ID) FROM TIPO_SEDE WHERE NOME = 'Magazzino'"), 2);
    // One province per abbreviation.
    EXPECT_THROW(sql("INSERT INTO PROVINCIA (NOME, SIGLA) VALUES ('ALTRA', 'AQ')"), CDBException);
    // The rule of one province per abbreviation does not apply to missing ones: the second of
    // these inserts must pass too.
    sql("INSERT INTO PROVINCIA (NOME) VALUES ('SENZA SIGLA 1')");
    sql("INSERT INTO PROVINCIA (NOME) VALUES ('SENZA SIGLA 2')");
}

TEST_F(GeographyViews, ZoneWritesByNameReadBack) {
    // By abbreviation, by name, by a name told apart by its region.
    EXPECT_EQ(addZone("5", "L'AQUILA", "67100", "L'AQUILA", "AQ", "ABRUZZO"), QString());
    // Found in spite of the lower case and the trailing blank. The name alone is enough here
    // because there is still only one ROMA.
    EXPECT_EQ(addZone("6", "ROMA", "00100", "roma ", "", ""), QString());
    // From here on ROMA names two provinces, so this must come after zone 6 was written by name
    // alone. For zone 7 the region LOMBARDIA picks this one, XR.
    sql("INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (900, 'ROMA', 'XR', 3)");
    EXPECT_EQ(addZone("7", "ROMA NORD", "20000", "ROMA", "", "LOMBARDIA"), QString());
    EXPECT_EQ(zone(5), QString("L'AQUILA|67100|AQ"));
    EXPECT_EQ(zone(6), QString("ROMA|00100|RM"));
    EXPECT_EQ(zone(7), QString("ROMA NORD|20000|XR"));

    // The form's edit sends name, CAP, province and region, never the abbreviation: a province
    // chosen with "..." moves the zone, an edit of the name alone keeps its province.
    CZonaPostaleCompletaSet rs(&db());
    rs.m_strFilter = QStringLiteral("ID = 6");
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    rs.Edit();
    rs.m_NOMEZONAPOSTALE = "MILANO CENTRO";
    rs.m_CAP = "20121";
    // The abbreviation field still holds RM as read from the row; the write has to follow the
    // changed names and not that old value.
    rs.m_NOMEPROVINCIA = "MILANO";
    rs.m_NOMEREGIONE = "LOMBARDIA";
    rs.Update();
    EXPECT_EQ(zone(6), QString("MILANO CENTRO|20121|MI"));
    // Reads the row again, so the field shows the abbreviation MI that belongs to the new
    // province.
    rs.Requery();
    EXPECT_EQ(rs.m_SIGLAPROVINCIA, QString("MI"));
    rs.Edit();
    rs.m_NOMEZONAPOSTALE = "MILANO";
    rs.Update();
    EXPECT_EQ(zone(6), QString("MILANO|20121|MI"));
}

TEST_F(GeographyViews, ZoneNamesThatMatchNoneOrSeveralFailAndWriteNothing) {
    // A second ROMA, for the case where the name matches several provinces.
    sql("INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (900, 'ROMA', 'XR', 3)");
    // An unknown abbreviation fails even beside a valid name (MILANO with ZZ), a region that holds
    // neither ROMA gives no match, and a region without any province is not enough.
    struct Case {
        const char* province;
        const char* sigla;
        const char* region;
        const char* message;
    } cases[] = {
        {"MILANO", "ZZ", "", "Nessuna provincia ha la sigla \"ZZ\""},
        {"ATLANTIDE", "", "", "Nessuna provincia si chiama \"ATLANTIDE\""},
        {"ROMA", "", "", "Più province si chiamano \"ROMA\""},
        {"ROMA", "", "MOLISE", "Nessuna provincia \"ROMA\" nella regione \"MOLISE\""},
        {"", "", "LAZIO", "Indicare la provincia della zona postale"},
    };
    for (const Case& c : cases) {
        // Key 8 serves every case, because none of them may leave a row behind.
        const QString error = addZone("8", "ZONA", "00000", c.province, c.sigla, c.region);
        // Only part of the error text is fixed, so it is searched and not compared whole. The
        // expected text is decoded as UTF-8 for the accented letters.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 0);

    // An edit to an unknown province keeps the zone as it was.
    ASSERT_EQ(addZone("9", "TIVOLI", "00019", "", "RM", ""), QString());
    CZonaPostaleCompletaSet rs(&db());
    rs.m_strFilter = QStringLiteral("ID = 9");
    rs.Open();
    rs.Edit();
    rs.m_NOMEZONAPOSTALE = "ALTROVE";
    rs.m_NOMEPROVINCIA = "ATLANTIDE";
    EXPECT_THROW(rs.Update(), CDBException);
    // Read by a separate query: the new name, which was valid by itself, must not have been stored
    // either.
    EXPECT_EQ(zone(9), QString("TIVOLI|00019|RM"));
}

TEST_F(GeographyViews, SiteWritesResolveTypeAndZoneByName) {
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Noi', 'Noi S.r.l.')");
    ASSERT_EQ(addZone("5", "L'AQUILA", "67100", "", "AQ", ""), QString());
    // Zones 5 and 6 share name and province, so only the CAP can tell them apart.
    ASSERT_EQ(addZone("6", "L'AQUILA", "67010", "", "AQ", ""), QString()); // same name, another CAP
    ASSERT_EQ(addZone("7", "ROMA", "00100", "", "RM", ""), QString());
    sql("INSERT INTO TIPO_SEDE (ID, NOME) VALUES (2, 'Deposito')");
    // Differs from type 2 only in case, which makes "Deposito" match two types below.
    sql("INSERT INTO TIPO_SEDE (ID, NOME) VALUES (3, 'deposito')");

    // Writes one site of company 1 and returns the error text, empty on success, as addZone does.
    auto add = [this](long id, const QString& type, const QString& zoneName, const char* cap, const char* sigla,
                      const QString& province) -> QString {
        try {
            CSedeSocietaCompletaSet rs(&db());
            rs.m_strFilter = QStringLiteral("ID = -1");
            rs.Open();
            rs.AddNew();
            rs.m_ID = id;
            rs.m_IDSOCIETA = 1;
            rs.m_NOMETIPOSEDE = type;
            rs.m_RAGIONESOCIALE = "Noi S.r.l.";
            rs.m_SEDEFATTURAZIONE = 1;
            rs.m_VIA = "Via Roma 1";
            rs.m_NOMEZONAPOSTALE = zoneName;
            rs.m_CAP = cap;
            rs.m_SIGLAPROVINCIA = sigla;
            rs.m_NOMEPROVINCIA = province;
            rs.Update();
        } catch (const CDBException& e) {
            return e.m_strError;
        }
        return {};
    };
    // What the initial configuration writes: the zone as the zone list returned it.
    EXPECT_EQ(add(1, "Sede legale", "L'AQUILA", "67100", "AQ", "L'AQUILA"), QString());
    // Counts 1 only if every column is right, including the keys 5 and 1 found from the zone and
    // type texts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SEDE_SOCIETA WHERE ID = 1 AND IDZONAPOSTALE = 5 AND IDTIPOSEDE = 1 "
                    "AND IDSOCIETA = 1 AND SEDEFATTURAZIONE = 1 AND VIA = 'Via Roma 1'"),
              1);
    EXPECT_EQ(text("SELECT NOMETIPOSEDE || '|' || NOMEZONAPOSTALE || '|' || CAP || '|' || SIGLAPROVINCIA || '|' || "
                   "NOMESOCIETA FROM SEDE_SOCIETA_COMPLETA WHERE ID = 1"),
              QString("Sede legale|L'AQUILA|67100|AQ|Noi"));
    // The province by name when the abbreviation is missing.
    EXPECT_EQ(add(2, "Sede legale", "ROMA", "00100", "", "ROMA"), QString());
    // Here count returns a key, not a number of rows: 7 is the ROMA zone.
    EXPECT_EQ(count("SELECT IDZONAPOSTALE FROM SEDE_SOCIETA WHERE ID = 2"), 7);

    // Each row spoils one part of a valid site: an unknown type, a type that matches twice, a CAP
    // that ROMA does not have, the wrong province, and a missing CAP that leaves both L'AQUILA
    // zones as candidates.
    struct Case {
        const char* type;
        const char* zone;
        const char* cap;
        const char* sigla;
        const char* message;
    } cases[] = {
        {"Filiale", "ROMA", "00100", "RM", "Nessun tipo di sede si chiama \"Filiale\""},
        {"Deposito", "ROMA", "00100", "RM", "Più tipi di sede si chiamano \"Deposito\""},
        {"Sede legale", "ROMA", "00199", "RM", "Nessuna zona postale \"ROMA\" con CAP 00199 in provincia di RM"},
        {"Sede legale", "ROMA", "00100", "MI", "Nessuna zona postale"},
        {"Sede legale", "L'AQUILA", "", "AQ", "Più zone postali \"L'AQUILA\""},
    };
    for (const Case& c : cases) {
        const QString error = add(3, c.type, c.zone, c.cap, c.sigla, "");
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.type << " " << error.toStdString();
    }
    // Just the two sites written before the failing cases.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SEDE_SOCIETA"), 2);
}

TEST_F(GeographyViews, AZoneStillReferredToIsKept) {
    ASSERT_EQ(addZone("5", "ROMA", "00100", "", "RM", ""), QString());
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Noi')");
    // The site holds on to the zone and the zone to its province, so neither can be deleted below.
    sql("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, IDZONAPOSTALE) VALUES (1, 1, 5)");
    EXPECT_THROW(sql("DELETE FROM ZONA_POSTALE WHERE ID = 5"), CDBException);
    EXPECT_THROW(sql("DELETE FROM PROVINCIA WHERE ID = 58"), CDBException);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 1);
}

TEST_F(GeographyViews, OpeningAYearCountsPerCompanyAndYear) {
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (3, 'Noi')");
    db().ExecuteSQL("{call AGGIORNA_APERTURA_ANNUALE( 3, 2026 )}");
    EXPECT_EQ(count("SELECT CONTEGGIO FROM APERTURA_ANNUALE WHERE (ID_SOCIETA = 3) AND (ANNO = 2026)"), 1);
    db().ExecuteSQL("{call AGGIORNA_APERTURA_ANNUALE( 3, 2026 )}");
    db().ExecuteSQL("{call AGGIORNA_APERTURA_ANNUALE( 3, 2027 )}");
    // The second call for 2026 raised the same row to 2, while the call for 2027 went to a row of
    // its own.
    EXPECT_EQ(count("SELECT CONTEGGIO FROM APERTURA_ANNUALE WHERE (ID_SOCIETA = 3) AND (ANNO = 2026)"), 2);
    // count gives -1 when the query finds no row, so a year never opened differs from a stored 0.
    EXPECT_EQ(count("SELECT CONTEGGIO FROM APERTURA_ANNUALE WHERE (ID_SOCIETA = 3) AND (ANNO = 2025)"), -1);
    // A company that does not exist opens nothing.
    EXPECT_THROW(db().ExecuteSQL("{call AGGIORNA_APERTURA_ANNUALE( 99, 2026 )}"), CDBException);
    sql("DELETE FROM SOCIETA WHERE ID = 3");
    // Deleting the company takes its rows for both 2026 and 2027 with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM APERTURA_ANNUALE"), 0);
}

} // namespace
