// The flyer campaign and its streets without a window: stored with its zones and itineraries, loaded and
// stored again unchanged, an edit that keeps a zone's completed flag, a campaign gone meanwhile, and a
// failure at the last row that stores nothing.
#include "data/advertising/CDomainCampagna.h"
#include "data/advertising/CDomainVia.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "data/testing/TableFixture.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class CampaignDomain : public TableFixture {
protected:
    void SetUp() override {
        for (const char* s : {
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (7, 'Lecco', '23900', 97)",
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (1, 'CENTRO')",
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (2, 'NORD')",
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (4, 'OVEST')",
                 "INSERT INTO VIA (ID, DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO) VALUES (10, 'VIA ROMA', 7, 1)",
                 "INSERT INTO VIA (ID, DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO) VALUES (12, 'VIA PO', 7, 1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (20, 'Rossi', 'Anna')",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (21, 'Bianchi', 'Luca')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'ROSSI SPA', 1)",
             })
            sql(s);
    }
    // VOLANTINI PRIMAVERA for ROSSI SPA, March 2026: CENTRO (Rossi, 02/03), NORD (nobody, no
    // day) and OVEST (Bianchi); itinerary 1 (05/03 08:30, Rossi, from VIA ROMA) over CENTRO
    // (from VIA PO, "portoni", completed) then NORD; itinerary 2 (14:15 only, completed) over
    // CENTRO.
    CDomainCampagna campagna() {
        CDomainCampagna c(&db());
        c.Set_DESCRIZIONE("VOLANTINI PRIMAVERA");
        c.Set_ID_SOGGETTO(6);
        c.Set_INFO1("PIZZERIA");
        c.Set_DATA_INIZIO(COleDateTime(2026, 3, 1, 0, 0, 0));
        c.Set_DATA_FINE(COleDateTime(2026, 3, 31, 0, 0, 0));
        c.Set_ZONE({{1, 20, COleDateTime(2026, 3, 2, 0, 0, 0)},
                    {2, -1, CDomainCampagna::Nessuna()},
                    {4, 21, CDomainCampagna::Nessuna()}});
        CDomainCampagna::SItinerario primo{
            1, COleDateTime(2026, 3, 5, 0, 0, 0), COleDateTime(2026, 3, 5, 8, 30, 0), 20, "333111", 10, 0,
            {}};
        primo.zone = {{1, 1, 12, true, "portoni"}, {2, 2, -1, false, QString()}};
        CDomainCampagna::SItinerario secondo{
            2, CDomainCampagna::Nessuna(), COleDateTime(2026, 3, 6, 14, 15, 0), -1, QString(), -1, 1, {}};
        secondo.zone = {{1, 1, -1, false, QString()}};
        c.Set_ITINERARI({primo, secondo});
        return c;
    }
    QStringList rows(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Every row a campaign's store writes, the itineraries without their keys.
    QStringList stored() {
        return rows("SELECT ID || '|' || DESCRIZIONE || '|' || COALESCE(ID_SOGGETTO, 0) || '|' || "
                    "COALESCE(INFO1, "
                    "'NULL') || '|' || COALESCE(CAST(DATA_INIZIO AS VARCHAR(30)), 'NULL') || '|' || "
                    "COALESCE(CAST(DATA_FINE AS VARCHAR(30)), 'NULL') FROM CAMPAGNA ORDER BY ID") +
               rows("SELECT ID_CAMPAGNA || ':' || ID_ZONA || '|' || COALESCE(ID_COLLABORATORE, 0) || '|' || "
                    "COALESCE(CAST(DATA AS VARCHAR(30)), 'NULL') || '|' || F_COMPLETA FROM "
                    "CAMPAGNA_COLLABORATORE_ZONA "
                    "ORDER BY ID_CAMPAGNA, ID_ZONA") +
               rows("SELECT I.ID_CAMPAGNA || ':' || I.NUMERO || '|' || COALESCE(CAST(I.DATA_PARTENZA AS "
                    "VARCHAR(30)), "
                    "'NULL') || '|' || COALESCE(CAST(I.ORA_PARTENZA AS VARCHAR(30)), 'NULL') || '|' || "
                    "COALESCE(I.ID_CAPOSQUADRA, 0) || '|' || COALESCE(I.RECAPITO_CAPOSQUADRA, 'NULL') || '|' "
                    "|| "
                    "COALESCE(I.ID_VIA_PARTENZA, 0) || '|' || I.F_STATO_ITINERARIO || ' > ' || "
                    "COALESCE((SELECT "
                    "LIST(R, ' ') FROM (SELECT Z.NUMERO || '=' || Z.ID_ZONA || '/' || COALESCE(Z.ID_VIA, 0) "
                    "|| '/' || "
                    "Z.F_STATO_ZONA || '/' || COALESCE(Z.NOTE, 'NULL') AS R FROM ITINERARIO_ZONA Z WHERE "
                    "Z.ID_ITINERARIO = I.ID ORDER BY Z.NUMERO)), '') FROM ITINERARIO I ORDER BY "
                    "I.ID_CAMPAGNA, "
                    "I.NUMERO");
    }
};

TEST_F(CampaignDomain, SavedLoadedAndSavedAgainWithoutAWindowIsTheSame) {
    CDomainCampagna c = campagna();
    ASSERT_TRUE(c.DB_AddNew());
    const long id = c.Get_ID();
    ASSERT_GT(id, 0);
    const QStringList saved = stored();
    const QString k = QString::number(id);
    EXPECT_EQ(
        saved,
        QStringList({k + "|VOLANTINI PRIMAVERA|6|PIZZERIA|2026-03-01 00:00:00.0000|2026-03-31 00:00:00.0000",
                     k + ":1|20|2026-03-02 00:00:00.0000|0", k + ":2|0|NULL|0", k + ":4|21|NULL|0",
                     k + ":1|2026-03-05 00:00:00.0000|2026-03-05 08:30:00.0000|20|333111|10|0 > "
                         "1=1/12/1/portoni 2=2/0/0/NULL",
                     k + ":2|NULL|2026-03-06 14:15:00.0000|0|NULL|0|1 > 1=1/0/0/NULL"}));

    CDomainCampagna loaded(&db());
    loaded.Set_ID(id);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_DESCRIZIONE(), "VOLANTINI PRIMAVERA");
    EXPECT_EQ(loaded.Get_DATA_FINE().Format(QStringLiteral("%d/%m/%Y")), "31/03/2026");
    ASSERT_EQ(loaded.Get_ZONE().size(), 3);
    EXPECT_EQ(loaded.Get_ZONE().at(1).idCollaboratore, -1);
    EXPECT_NE(loaded.Get_ZONE().at(1).data.GetStatus(), COleDateTime::valid);
    ASSERT_EQ(loaded.Get_ITINERARI().size(), 2);
    EXPECT_EQ(loaded.Get_ITINERARI().at(0).zone.size(), 2);
    EXPECT_EQ(loaded.Get_ITINERARI().at(0).zone.at(0).note, "portoni");
    EXPECT_EQ(loaded.Get_ITINERARI().at(1).ora.Format(), "06/03/2026 14:15:00");
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stored(), saved);
    // A delete takes the campaign with its zones and itineraries.
    ASSERT_TRUE(loaded.DB_Delete());
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ITINERARIO_ZONA"), 0);
}

// An edit: a zone stored already keeps its completed flag, a zone no longer held goes, the
// itineraries are written anew. A campaign gone meanwhile is refused with nothing written.
TEST_F(CampaignDomain, AnEditKeepsCompletedZonesAndAGoneCampaignWritesNothing) {
    CDomainCampagna c = campagna();
    ASSERT_TRUE(c.DB_AddNew());
    sql(QStringLiteral(
            "UPDATE CAMPAGNA_COLLABORATORE_ZONA SET F_COMPLETA = 1 WHERE ID_ZONA = 1 AND ID_CAMPAGNA = %1")
            .arg(c.Get_ID()));
    c.Set_ZONE({{1, 21, CDomainCampagna::Nessuna()}, {2, 20, CDomainCampagna::Nessuna()}});
    c.Set_ITINERARI({c.Get_ITINERARI().at(1)});
    c.Set_INFO1(QString());
    ASSERT_TRUE(c.DB_Edit());
    const QString k = QString::number(c.Get_ID());
    EXPECT_EQ(
        stored(),
        QStringList({k + "|VOLANTINI PRIMAVERA|6|NULL|2026-03-01 00:00:00.0000|2026-03-31 00:00:00.0000",
                     k + ":1|21|NULL|1", k + ":2|20|NULL|0",
                     k + ":2|NULL|2026-03-06 14:15:00.0000|0|NULL|0|1 > 1=1/0/0/NULL"}));

    const QStringList before = stored();
    CDomainCampagna gone = campagna();
    gone.Set_ID(c.Get_ID() + 10);
    EXPECT_FALSE(gone.DB_Edit());
    EXPECT_EQ(gone.Get_ID(), c.Get_ID() + 10);
    EXPECT_FALSE(gone.DB_Delete());
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(db().IsInTransaction());
}

// A write refused at the last row (the last zone of the last itinerary) stores nothing: a new
// campaign gets no key, an edited one stays as it was; the error reaches the caller.
TEST_F(CampaignDomain, AFailureAtTheLastRowStoresNothing) {
    CDomainCampagna kept = campagna();
    ASSERT_TRUE(kept.DB_AddNew());
    const QStringList before = stored();
    sql("CREATE EXCEPTION E_TEST_CAMPAGNA 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_CAMPAGNA FOR ITINERARIO_ZONA BEFORE INSERT AS BEGIN IF (NEW.NUMERO = 1 AND "
        "NEW.ID_VIA "
        "IS NULL AND NEW.ID_ZONA = 1) THEN EXCEPTION E_TEST_CAMPAGNA; END");
    for (const bool nuova : {true, false}) {
        SCOPED_TRACE(nuova ? "new" : "edit");
        CDomainCampagna c = nuova ? campagna() : kept;
        c.Set_DESCRIZIONE("MAI SALVATA");
        const long id = c.Get_ID();
        EXPECT_THROW(nuova ? c.DB_AddNew() : c.DB_Edit(), CDBException);
        EXPECT_EQ(c.Get_ID(), id);
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(db().IsInTransaction());
    }
}

// A street with its zones: saved, loaded and saved again the same; a street gone meanwhile is
// refused; a zone refused at the last row stores nothing and a new street gets no key.
TEST_F(CampaignDomain, AStreetWithItsZonesAllOrNothing) {
    const auto streets = [this] {
        return rows(
            "SELECT ID || '|' || DESCRIZIONE || '|' || ID_ZONA_POSTALE || '|' || F_IN_USO || ' > ' || "
            "COALESCE((SELECT LIST(ID_ZONA, ',') FROM (SELECT ID_ZONA FROM VIA_ZONA Z WHERE Z.ID_VIA = V.ID "
            "ORDER BY ID_ZONA)), '') FROM VIA V ORDER BY ID");
    };
    CDomainVia via(&db());
    via.Set_DESCRIZIONE("VIA MILANO");
    via.Set_ID_ZONA_POSTALE(7);
    via.Set_F_IN_USO(false);
    via.Set_ZONE({1, 4});
    ASSERT_TRUE(via.DB_AddNew());
    const QStringList saved = streets();
    EXPECT_TRUE(saved.contains(QStringLiteral("%1|VIA MILANO|7|0 > 1,4").arg(via.Get_ID())))
        << saved.join('\n').toStdString();
    CDomainVia loaded(&db());
    loaded.Set_ID(via.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_ZONE(), QList<long>({1, 4}));
    EXPECT_FALSE(loaded.Get_F_IN_USO());
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(streets(), saved);

    CDomainVia gone = loaded;
    gone.Set_ID(via.Get_ID() + 100);
    EXPECT_FALSE(gone.DB_Edit());
    EXPECT_EQ(streets(), saved);

    sql("CREATE EXCEPTION E_TEST_VIA 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_VIA FOR VIA_ZONA BEFORE INSERT AS BEGIN IF (NEW.ID_ZONA = 4) THEN EXCEPTION "
        "E_TEST_VIA; END");
    for (const bool nuova : {true, false}) {
        SCOPED_TRACE(nuova ? "new" : "edit");
        CDomainVia v = loaded;
        v.Set_DESCRIZIONE("MAI SALVATA");
        if (nuova)
            v.Set_ID(-1);
        EXPECT_THROW(nuova ? v.DB_AddNew() : v.DB_Edit(), CDBException);
        EXPECT_EQ(v.Get_ID(), nuova ? -1 : via.Get_ID());
        EXPECT_EQ(streets(), saved);
        EXPECT_FALSE(db().IsInTransaction());
    }
}

// The distribution's writes: a zone marked completed (refused for a zone no longer the
// campaign's) and a street's notes written whole or, both empty, taken away.
TEST_F(CampaignDomain, ZoneCompletedAndStreetNotes) {
    CDomainCampagna c = campagna();
    ASSERT_TRUE(c.DB_AddNew());
    const QString k = QString::number(c.Get_ID());
    EXPECT_TRUE(c.ScriviZonaCompletata(2, true));
    EXPECT_FALSE(c.ScriviZonaCompletata(3, true));
    EXPECT_EQ(rows("SELECT ID_ZONA || '=' || F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA ORDER BY ID_ZONA"),
              QStringList({"1=0", "2=1", "4=0"}));
    const auto note = [this] {
        return rows("SELECT ID_CAMPAGNA || '|' || ID_ZONA || '|' || ID_VIA || '|' || COALESCE(NOTE1, 'NULL') "
                    "|| '|' || "
                    "COALESCE(NOTE2, 'NULL') FROM DISTRIBUZIONE");
    };
    c.ScriviNoteVia(1, 10, "citofoni", QString());
    EXPECT_EQ(note(), QStringList({k + "|1|10|citofoni|NULL"}));
    c.ScriviNoteVia(1, 10, QString(), "cortile");
    EXPECT_EQ(note(), QStringList({k + "|1|10|NULL|cortile"}));
    c.ScriviNoteVia(1, 10, QString(), QString());
    EXPECT_EQ(note(), QStringList());
}

} // namespace
