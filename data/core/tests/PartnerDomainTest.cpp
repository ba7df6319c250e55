// The partner and site domain objects over a small fixture: what a load carries (references,
// bank, yes/no fields, sales terms), what a failed load leaves, the main site and the two
// address lines.
#include "data/core/CDomainAzienda.h"
#include "data/core/CDomainSede.h"
#include "platform/CClock.h"
#include "data/testing/TableFixture.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Every reference resolves to rows that partners() inserts, so a test calls partners() first and
// then site() for the sites it needs. The tests set a key on the domain object, load it and
// compare the getters with these literals, so changing a value here changes expectations further
// down.
class PartnerDomain : public TableFixture {
protected:
    // Partner 1 has every reference, a bank branch and sales terms; partner 2 none of them,
    // but an IBAN typed without a branch; partner 3 has terms without agent and price list.
    void partners() {
        // The rows below take fixed keys (region 1, province 10, site type 1), so existing rows
        // must go first. PROVINCIA is emptied before REGIONE because it points to it through
        // IDREGIONE.
        for (const char* seeded : {"PROVINCIA", "REGIONE", "TIPO_SEDE"}) // the fixture's rows, not the seeds
            sql(QStringLiteral("DELETE FROM %1").arg(seeded));
        sql("INSERT INTO REGIONE (ID, NOME) VALUES (1, 'Lombardia')");
        sql("INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (10, 'Milano', 'MI', 1)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (20, 'Milano', '20100', 10)");
        // Rho has no CAP on purpose: it feeds the address line that starts with a blank.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, IDPROVINCIA) VALUES (21, 'Rho', 10)");
        sql("INSERT INTO SETTORE (ID, NOME) VALUES (1, 'Commercio')");
        sql("INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (5, 'Alimentari', 1)");
        sql("INSERT INTO FORMA_GIURIDICA (ID, NOME) VALUES ('7', 'S.r.l.')");
        sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (3, '30 gg d.f.')");
        sql("INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (1, '03069', 'Banca Uno')");
        sql("INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (2, 1, 'Filiale 12', '01600')");
        // INFOSINO3 is NULL and must read as 0. F_CONTROLLA_PARTITA_IVA is 0 because a new object
        // starts with 1, so only a real load can give 0.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, DATAINSERIMENTO, IDSOTTOSETTORE, IDFORMAGIURIDICA, "
            "F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, CIN, CONTO_CORRENTE, IBAN, CODEST, "
            "INFOSINO1, INFOSINO3, INFOSINO4, F_CONTROLLA_PARTITA_IVA, F_CONTROLLA_CODICE_FISCALE) "
            "VALUES (1, 'Rossi S.r.l.', TIMESTAMP '2024-03-05 17:42:09', 5, 7, 1, 3, 2, 'X', '000012345678', "
            "'IT60X0306901600000012345678', 'R-1', 1, NULL, 1, 0, 1)");
        // CIN, account and IBAN are filled but ID_BANCA_AGENZIA is not, which makes the load leave
        // all three empty.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, CIN, CONTO_CORRENTE, IBAN) "
            "VALUES (2, 'Bianchi', 2, 'Y', '99', 'IT02L1234512345123456789012')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (3, 'Verdi', 3)");
        // The doubled quote stores the key S'1, so finding the terms also proves that a key with a
        // quote works. SCONTO_3 and SCONTO_4 stay NULL and must read as 0.
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, SCONTO_2, PROVVIGIONE) "
            "VALUES ('S''1', 'Rivenditori', '10', '2.50', '1.5')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L1', 'Ingrosso')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (70, 'Neri', 'Gino')");
        // This 3.125 is the partner's own PROVVIGIONE, read through Get_AZ_PROVVIGIONE; the 1.5 of
        // the SCONTO row has its own getter. Different values keep the two from being confused.
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO, ID_LISTINO, ID_AGENTE, PROVVIGIONE) "
            "VALUES (1, 'S''1', 'L1', 70, '3.125')");
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO) VALUES (3, 'S''1')");
        sql("INSERT INTO TIPO_SEDE (ID, NOME) VALUES (1, 'Sede legale')");
    }
    // The id fills both places of %1, so site 40 gets the street "Via 40". primaria goes into the
    // statement as bare text, which lets a caller pass "NULL" as well as "0" or "1".
    void site(long id, long partner, const char* primaria, long zone = 20) {
        sql(QStringLiteral("INSERT INTO SEDE (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDAZIENDA, F_PRIMARIA) "
                           "VALUES (%1, 'Via %1', %2, 1, %3, %4)")
                .arg(id)
                .arg(zone)
                .arg(partner)
                .arg(QString::fromLatin1(primaria)));
    }

    // Absent terms have three forms: -1 for a key, an empty text and a zero Decimal. Used after a
    // reload, this shows that nothing of the former partner stays behind.
    static void expectNoTerms(const CDomainAzienda& a) {
        EXPECT_EQ(a.Get_AGENTE_ID(), -1);
        EXPECT_TRUE(a.Get_AGENTE_COGNOME().isEmpty());
        EXPECT_TRUE(a.Get_SCONTO_ID().isEmpty());
        EXPECT_TRUE(a.Get_LISTINO_ID().isEmpty());
        EXPECT_TRUE(a.Get_LISTINO_DESCRIZIONE().isEmpty());
        for (const Decimal& d : {a.Get_SCONTO_SCONTO_1(), a.Get_SCONTO_SCONTO_2(), a.Get_SCONTO_SCONTO_3(),
                                 a.Get_SCONTO_SCONTO_4(), a.Get_SCONTO_PROVVIGIONE(), a.Get_AZ_PROVVIGIONE()})
            EXPECT_EQ(d, Decimal(0));
    }
};

TEST(PartnerDomainStart, AFreshPartnerIsInvalidWithNoReferencesAndLoadsNothingWithoutAKey) {
    // The 600 milliseconds would show as second 10 if the time were rounded up; the expected text
    // keeps 09.
    CClock::SetNow(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 600)));
    CDomainAzienda a(nullptr); // any set opened without a connection would throw
    // The clock is released before the date is read, so the expected date can only have been taken
    // while the object was being constructed.
    CClock::Reset();
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(a.Get_DATAINSERIMENTO().Format(), QString("06/05/2024 07:08:09"));
    EXPECT_EQ(a.Get_F_CONTROLLA_PARTITA_IVA(), 1);
    EXPECT_EQ(a.Get_F_CONTROLLA_CODICE_FISCALE(), 1);
    for (long key : {a.Get_SETTORE_ID(), a.Get_SOTTOSETTORE_ID(), a.Get_FORMA_GIURIDICA_ID(),
                     a.Get_FORMULA_PAGAMENTO_ID(), a.Get_BANCA_ID(), a.Get_BANCA_AGENZIA_ID()})
        EXPECT_EQ(key, -1);
    // Both 0 and -1 count as no key: the load answers false before it needs a connection.
    for (long id : {0L, -1L}) {
        a.Set_ID(id);
        EXPECT_FALSE(a.DB_Load());
    }
}

TEST_F(PartnerDomain, LoadCarriesMasterDataReferencesBankAndTerms) {
    partners();
    struct Case {
        long id;
        bool loaded;
        long settore;
        const char* pagamento;
        long agenzia;
        const char* iban;
        const char* cc;
        long infosino3, infosino4;
        long agente;
        const char* sconto;
        const char* sconto2;
        const char* listino;
    };
    // One row per partner, in the order of the fields above: -1 and "" mean that the reference is
    // absent. Partner 3 has a discount but agente -1 and an empty listino, so a missing agent or
    // price list must not drop the rest of the terms row.
    const Case cases[] = {
        {1, true, 1, "30 gg d.f.", 2, "IT60X0306901600000012345678", "000012345678", 0, 1, 70, "S'1", "2.50", "L1"},
        // No references at all; an IBAN without branch is not carried; no terms row.
        {2, true, -1, "", -1, "", "", 0, 0, -1, "", "0", ""},
        // Terms without agent and price list.
        {3, true, -1, "", -1, "", "", 0, 0, -1, "S'1", "2.50", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDomainAzienda a(&db());
        a.Set_ID(c.id);
        ASSERT_EQ(a.DB_Load(), c.loaded);
        EXPECT_EQ(a.Get_SETTORE_ID(), c.settore);
        // The sub-sector has no column of its own in the table: partner 1 is the one case with a
        // sector, and its sub-sector is 5.
        EXPECT_EQ(a.Get_SOTTOSETTORE_ID(), c.settore < 0 ? -1 : 5);
        EXPECT_EQ(a.Get_FORMULA_PAGAMENTO_DESCRIZIONE(), QString(c.pagamento));
        EXPECT_EQ(a.Get_BANCA_AGENZIA_ID(), c.agenzia);
        EXPECT_EQ(a.Get_BANCA_IBAN(), QString(c.iban));
        EXPECT_EQ(a.Get_BANCA_CONTO_CORRENTE(), QString(c.cc));
        EXPECT_EQ(a.Get_INFOSINO3(), c.infosino3);
        EXPECT_EQ(a.Get_INFOSINO4(), c.infosino4);
        EXPECT_EQ(a.Get_AGENTE_ID(), c.agente);
        EXPECT_EQ(a.Get_SCONTO_ID(), QString::fromUtf8(c.sconto));
        EXPECT_EQ(a.Get_SCONTO_SCONTO_2(), Decimal(QString(c.sconto2), LOCALE_INVARIANT));
        EXPECT_EQ(a.Get_LISTINO_ID(), QString(c.listino));
    }

    // Every field of the full partner.
    CDomainAzienda a(&db());
    a.Set_ID(1);
    ASSERT_TRUE(a.DB_Load());
    EXPECT_EQ(a.Get_RAGIONESOCIALE(), QString("Rossi S.r.l."));
    EXPECT_EQ(a.Get_DATAINSERIMENTO().Format(), QString("05/03/2024 17:42:09"));
    EXPECT_EQ(a.Get_INFOSINO1(), 1);
    EXPECT_EQ(a.Get_F_CONTROLLA_PARTITA_IVA(), 0);
    EXPECT_EQ(a.Get_SETTORE_NOME(), QString("Commercio"));
    EXPECT_EQ(a.Get_SOTTOSETTORE_NOME(), QString("Alimentari"));
    EXPECT_EQ(a.Get_FORMA_GIURIDICA_ID(), 7);
    EXPECT_EQ(a.Get_FORMA_GIURIDICA_NOME(), QString("S.r.l."));
    EXPECT_EQ(a.Get_BANCA_ID(), 1);
    EXPECT_EQ(a.Get_BANCA_ABI(), QString("03069"));
    EXPECT_EQ(a.Get_BANCA_CAB(), QString("01600"));
    EXPECT_EQ(a.Get_BANCA_CIN(), QString("X"));
    // The full description joins the DESCRIZIONE of BANCA and of BANCA_AGENZIA with " - ".
    EXPECT_EQ(a.Get_BANCA_DESCRIZIONE_COMPLETA(), QString("Banca Uno - Filiale 12"));
    EXPECT_EQ(a.Get_CODEST(), QString("R-1"));
    EXPECT_EQ(a.Get_AGENTE_COGNOME(), QString("Neri"));
    EXPECT_EQ(a.Get_SCONTO_DESCRIZIONE(), QString("Rivenditori"));
    // Comparing the text checks the digits too: "10" must not come back as "10.00".
    EXPECT_EQ(a.Get_SCONTO_SCONTO_1().ToString2(LOCALE_INVARIANT, false), QString("10"));
    EXPECT_EQ(a.Get_SCONTO_SCONTO_3(), Decimal(0));
    EXPECT_EQ(a.Get_SCONTO_PROVVIGIONE().ToString2(LOCALE_INVARIANT, false), QString("1.5"));
    EXPECT_EQ(a.Get_AZ_PROVVIGIONE().ToString2(LOCALE_INVARIANT, false), QString("3.125"));
    EXPECT_EQ(a.Get_LISTINO_DESCRIZIONE(), QString("Ingrosso"));

    // A missing partner: false, and the object keeps partner 1 whole.
    a.Set_ID(999);
    EXPECT_FALSE(a.DB_Load());
    // Only the key is put back, without another load, so the values checked next are those that
    // survived the failed one.
    a.Set_ID(1);
    EXPECT_EQ(a.Get_RAGIONESOCIALE(), QString("Rossi S.r.l."));
    EXPECT_EQ(a.Get_LISTINO_ID(), QString("L1"));

    // Reloaded with a partner without terms, the object keeps none of partner 1's terms.
    a.Set_ID(2);
    ASSERT_TRUE(a.DB_Load());
    EXPECT_EQ(a.Get_RAGIONESOCIALE(), QString("Bianchi"));
    expectNoTerms(a);
    // Neither partner 1's X nor the Y stored for partner 2 may appear, since partner 2 has no
    // branch.
    EXPECT_TRUE(a.Get_BANCA_CIN().isEmpty());
}

TEST(PartnerDomainStart, CustomerAndSupplierByRelationship) {
    struct Case {
        long id, rapporto;
        bool cliente, fornitore;
    };
    // The relationship works as two bits: 1 is customer, 2 is supplier and 3 is both. The last two
    // cases show that a partner without a positive key is neither, whatever its relationship says.
    for (const Case& c : {Case{1, 0, false, false}, Case{1, 1, true, false}, Case{1, 2, false, true},
                          Case{1, 3, true, true}, Case{-1, 3, false, false}, Case{0, 1, false, false}}) {
        CDomainAzienda a(nullptr);
        a.Set_ID(c.id);
        a.Set_F_TIPO_RAPPORTO(c.rapporto);
        EXPECT_EQ(a.IsCliente(), c.cliente) << c.id << "/" << c.rapporto;
        EXPECT_EQ(a.IsFornitore(), c.fornitore) << c.id << "/" << c.rapporto;
    }
}

TEST_F(PartnerDomain, MainSiteIsTheLowestMarkedElseTheLowest) {
    partners();
    // Keys are inserted out of order, so neither the first nor the last row inserted is the right
    // answer by chance. Sites 41 and 42 are lower than 43 but unmarked, and NULL counts as
    // unmarked just like 0.
    site(44, 1, "1");
    site(41, 1, "NULL");
    site(42, 1, "0");
    site(43, 1, "1");
    site(52, 2, "0");
    site(51, 2, "NULL");
    site(53, 2, "0");
    struct Case {
        long partner, expected;
    };
    // Partner 1 gives 43, the lower of the marked 43 and 44. Partner 2 has no marked site and
    // gives 51, its lowest. Partner 3 has no sites and key -1 is no partner, so both give -1. The
    // key alone is enough; no load comes first.
    for (const Case& c : {Case{1, 43}, Case{2, 51}, Case{3, -1}, Case{-1, -1}}) {
        CDomainAzienda a(&db());
        a.Set_ID(c.partner);
        EXPECT_EQ(a.GetSedePredefinitaId(), c.expected) << c.partner;
    }
}

TEST_F(PartnerDomain, SiteLoadAndAddressLines) {
    partners();
    site(40, 1, "1");
    site(41, 1, "0", 21); // a town without postal code
    // IDAZIENDA, IDTIPOSEDE and IDZONAPOSTALE stay NULL, and the site must still load.
    sql("INSERT INTO SEDE (ID, VIA) VALUES (42, 'Via Sola')");

    CDomainSede s(&db());
    s.Set_ID(40);
    ASSERT_TRUE(s.DB_Load());
    EXPECT_EQ(s.Get_AZIENDA_ID(), 1);
    EXPECT_EQ(s.Get_AZIENDA_RAGIONE_SOCIALE(), QString("Rossi S.r.l."));
    EXPECT_EQ(s.Get_TIPO_SEDE_ID(), 1);
    EXPECT_EQ(s.Get_TIPO_SEDE_NOME(), QString("Sede legale"));
    EXPECT_EQ(s.Get_PROVINCIA_NOME(), QString("Milano"));
    EXPECT_EQ(s.Get_REGIONE_NOME(), QString("Lombardia"));
    EXPECT_EQ(s.Get_F_PRIMARIA(), 1);
    EXPECT_EQ(s.GetIndirizzoRiga1(), QString("Via 40"));
    // The second line is postal code, town and province SIGLA, separated by single blanks.
    EXPECT_EQ(s.GetIndirizzoRiga2(), QString("20100 Milano MI"));

    // A missing site leaves everything as it was.
    s.Set_ID(999);
    EXPECT_FALSE(s.DB_Load());
    EXPECT_EQ(s.Get_VIA(), QString("Via 40"));
    EXPECT_EQ(s.GetIndirizzoRiga2(), QString("20100 Milano MI"));

    // The same object is loaded again, so the 20100 of site 40 must disappear and not fill the
    // gap.
    s.Set_ID(41);
    ASSERT_TRUE(s.DB_Load());
    EXPECT_EQ(s.GetIndirizzoRiga2(), QString(" Rho MI"));

    // A site with neither partner, type nor town.
    s.Set_ID(42);
    ASSERT_TRUE(s.DB_Load());
    EXPECT_EQ(s.Get_AZIENDA_ID(), -1);
    EXPECT_EQ(s.Get_TIPO_SEDE_ID(), -1);
    // The separators stay even when all three parts are empty, hence two blanks and not an empty
    // text.
    EXPECT_EQ(s.GetIndirizzoRiga2(), QString("  "));
}

} // namespace
