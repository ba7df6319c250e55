// Double-entry registrations on the fixture's chart: the amount a registration is saved with,
// balance, the columns it writes, the rewrite of its lines, numbering per company and year
// (also between two connections), a failed save that leaves everything as it was, the
// document association and the totals of the joined view.
#include "AccountingFixture.h"
#include "accounting/CArticoloPDCompletoSet.h"
#include "data/accounting/CDomainArticoloPartitaDoppia.h"
#include "data/core/CLoggedUser.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

Decimal D(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

QString T(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

struct Riga {
    long conto;
    const char* dare;
    const char* avere;
};

// A registration of the company on 15/03/2024 with the given lines.
CDomainArticoloPartitaDoppia Registrazione(CDatabase* db, std::initializer_list<Riga> righe, long societa = 1,
                                           int anno = 2024) {
    CDomainArticoloPartitaDoppia r(db, societa);
    r.Set_DATA(COleDateTime(anno, 3, 15, 10, 0, 0));
    r.Set_DESCRIZIONE("Vendita");
    r.Set_ID_PIANO_DEI_CONTI(10);
    for (const Riga& x : righe) {
        CDomainArticoloPartitaDoppiaMastro riga(db);
        riga.Set_CONTO_DI_MASTRO_ID(x.conto);
        riga.Set_IMPORTO_DARE(D(x.dare));
        riga.Set_IMPORTO_AVERE(D(x.avere));
        r.RefDettaglio().Add(&riga);
    }
    return r;
}

class Registrations : public AccountingFixture {
protected:
    // The accounts of the registration's lines in key order, with their amounts.
    std::vector<std::string> righe(long id) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT ID_CONTO_DI_MASTRO, DARE, AVERE FROM ARTICOLOPD_MASTRO WHERE "
                  "ID_ARTICOLO_PARTITA_DOPPIA = ? "
                  "ORDER BY ID");
        q.addBindValue(qlonglong(id));
        EXPECT_TRUE(q.exec());
        std::vector<std::string> out;
        while (q.next())
            out.push_back(QStringLiteral("%1 %2/%3")
                              .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                              .toStdString());
        return out;
    }
    long registrazioni() { return count("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"); }
};

// The registration's amount is the larger of its two totals, rounded to the total precision.
struct ImportoCase {
    const char* name;
    std::vector<Riga> righe;
    const char* importo;
};

TEST_F(Registrations, SavedWithTheLargerTotal) {
    const ImportoCase cases[] = {
        {"debit 100.00, credit 80.00", {{102, "100.00", "0"}, {104, "0", "80.00"}}, "100.00"},
        {"debit 80.00, credit 100.00", {{102, "80", "0"}, {104, "0", "100"}}, "100.00"},
        {"no lines", {}, "0.00"},
    };
    for (const ImportoCase& c : cases) {
        CDomainArticoloPartitaDoppia r = Registrazione(&db(), {});
        for (const Riga& x : c.righe) {
            CDomainArticoloPartitaDoppiaMastro riga(&db());
            riga.Set_CONTO_DI_MASTRO_ID(x.conto);
            riga.Set_IMPORTO_DARE(D(x.dare));
            riga.Set_IMPORTO_AVERE(D(x.avere));
            r.RefDettaglio().Add(&riga);
        }
        r.ImpostaNumeroRegistrazione();
        ASSERT_TRUE(r.DB_AddNew()) << c.name;
        EXPECT_EQ(T(r.Get_IMPORTO()), c.importo) << c.name;
        EXPECT_EQ(value("SELECT IMPORTO FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {qlonglong(r.Get_ID())})
                      .toString(),
                  QString::fromLatin1(c.importo))
            << c.name;
        EXPECT_EQ(
            value("SELECT ANNO FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {qlonglong(r.Get_ID())}).toInt(),
            2024);
    }
}

// Amounts are held at the total precision: what differs only beyond it balances.
TEST_F(Registrations, BalanceComparesTheRoundedAmounts) {
    struct Case {
        const char* dare;
        const char* avere;
        bool balanced;
        const char* totaleDare;
    };
    const Case cases[] = {
        {"10.004", "10.001", true, "10.00"},
        {"10.005", "10.004", false, "10.01"},
        {"-0.005", "-0.01", true, "-0.01"},
        {"0", "0", true, "0.00"},
    };
    for (const Case& c : cases) {
        CDomainArticoloPartitaDoppia r = Registrazione(&db(), {{102, c.dare, "0"}, {104, "0", c.avere}});
        EXPECT_EQ(r.IsBalanced(), c.balanced) << c.dare << " / " << c.avere;
        EXPECT_EQ(T(r.GetTotaleDare()), c.totaleDare) << c.dare;
    }
    CDomainArticoloPartitaDoppia vuota(&db(), 1);
    EXPECT_TRUE(vuota.IsBalanced());
    EXPECT_TRUE(vuota.GetTotaleDare() == Decimal(0));
    EXPECT_THROW(vuota.GetDettaglio().GetAt(0), std::invalid_argument);
    EXPECT_EQ(vuota.RefDettaglio().Add(nullptr), -1);
    EXPECT_EQ(vuota.GetDettaglio().GetSize(), 0);
}

// Without causal and document the row holds NULL there; a chart of -1 is written as -1; the
// row reads back through the joined view with its lines.
TEST_F(Registrations, WritesNullReferencesAndReadsBack) {
    CDomainArticoloPartitaDoppia r = Registrazione(&db(), {{102, "12.50", "0"}, {104, "0", "12.5"}});
    r.Set_ID_PIANO_DEI_CONTI(-1);
    r.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(r.DB_AddNew());
    const qlonglong id = r.Get_ID();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(
        value("SELECT ID_CAUSALE_CONTABILITA FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {id}).isNull());
    EXPECT_TRUE(value("SELECT ID_DOCUMENTO FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {id}).isNull());
    EXPECT_EQ(value("SELECT ID_PIANO_DEI_CONTI FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {id}).toInt(), -1);
    EXPECT_EQ(value("SELECT F_TIPO_REGISTRAZIONE FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {id}).toInt(),
              1);
    EXPECT_EQ(righe(id), (std::vector<std::string>{"102 12.50/0.00", "104 0.00/12.50"}));

    CDomainArticoloPartitaDoppia letta(&db(), 2);
    letta.Set_ID(id);
    ASSERT_TRUE(letta.DB_Load());
    EXPECT_EQ(letta.Get_NUMERO(), 1);
    EXPECT_EQ(letta.Get_SOCIETA_ID(), 1);
    EXPECT_EQ(letta.Get_ANNO(), 2024);
    EXPECT_EQ(letta.Get_DATA(), COleDateTime(2024, 3, 15, 10, 0, 0));
    EXPECT_EQ(letta.Get_DESCRIZIONE(), "Vendita");
    EXPECT_EQ(T(letta.Get_IMPORTO()), "12.50");
    EXPECT_EQ(letta.Get_CAUSALE_CONTABILITA_ID(), -1);
    EXPECT_EQ(letta.Get_DOCUMENTO_ID(), -1);
    EXPECT_EQ(letta.Get_DOCUMENTO_NUMERO(), -1);
    EXPECT_EQ(letta.Get_DOCUMENTO_DATA().GetStatus(), COleDateTime::null);
    EXPECT_EQ(letta.Get_ID_PIANO_DEI_CONTI(), -1);
    ASSERT_EQ(letta.GetDettaglio().GetSize(), 2);
    EXPECT_EQ(letta.GetDettaglio().GetAt(0).Get_CONTO_DI_MASTRO_CODICE(), "01.01");
    EXPECT_EQ(letta.GetDettaglio().GetAt(1).Get_CONTO_DI_MASTRO_DENOMINAZIONE(), "Ricavi");
    EXPECT_EQ(T(letta.GetDettaglio().GetAt(1).Get_IMPORTO_AVERE()), "12.50");
    EXPECT_TRUE(letta.IsBalanced());

    // A missing registration: false, the object as it was.
    letta.Set_ID(id + 100);
    EXPECT_FALSE(letta.DB_Load());
    EXPECT_EQ(letta.Get_DESCRIZIONE(), "Vendita");
    EXPECT_EQ(letta.GetDettaglio().GetSize(), 2);
}

// A causal and a document are written and read back with their texts.
TEST_F(Registrations, CausalAndDocumentReadBack) {
    CDomainArticoloPartitaDoppia r = Registrazione(&db(), {{102, "1", "0"}});
    r.Set_CAUSALE_CONTABILITA_ID(kCausale);
    ASSERT_TRUE(r.DB_LoadDocumento(kFattura));
    r.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(r.DB_AddNew());
    CDomainArticoloPartitaDoppia letta(&db(), 1);
    letta.Set_ID(r.Get_ID());
    ASSERT_TRUE(letta.DB_Load());
    EXPECT_EQ(letta.Get_CAUSALE_CONTABILITA_ID(), kCausale);
    EXPECT_EQ(letta.Get_CAUSALE_CONTABILITA_DESCRIZIONE(), "Fattura di vendita");
    EXPECT_EQ(letta.Get_DOCUMENTO_ID(), kFattura);
    EXPECT_EQ(letta.Get_DOCUMENTO_TIPO(), "FT");
    EXPECT_EQ(letta.Get_DOCUMENTO_SERIE(), "A");
    EXPECT_EQ(letta.Get_DOCUMENTO_NUMERO(), 42);
    EXPECT_EQ(letta.Get_DOCUMENTO_DATA(), COleDateTime(2024, 3, 15, 0, 0, 0));
}

// An edit rewrites every line: a line taken out of the list is gone, the lines kept keep
// their keys and amounts as changed, a new line gets a key after them.
TEST_F(Registrations, EditRewritesTheLines) {
    CDomainArticoloPartitaDoppia r =
        Registrazione(&db(), {{102, "122.00", "0"}, {103, "0", "22.00"}, {104, "0", "100.00"}});
    r.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(r.DB_AddNew());
    const long id = r.Get_ID();

    CDomainArticoloPartitaDoppia letta(&db(), 1);
    letta.Set_ID(id);
    ASSERT_TRUE(letta.DB_Load());
    const long chiaveRicavi = letta.GetDettaglio().GetAt(2).Get_ID();
    CDomainDettaglioArticoloPartitaDoppia nuove(&db());
    CDomainArticoloPartitaDoppiaMastro nuova(&db());
    nuova.Set_CONTO_DI_MASTRO_ID(kConto0205);
    nuova.Set_IMPORTO_AVERE(D("0.01"));
    nuove.Add(&nuova);
    nuove.Add(&letta.GetDettaglio().GetAt(2));
    nuove.Add(&letta.GetDettaglio().GetAt(0));
    nuove.RefAt(1).Set_IMPORTO_AVERE(D("121.99"));
    letta.SetDettaglio(nuove);
    letta.Set_DESCRIZIONE("Vendita senza IVA");
    ASSERT_TRUE(letta.DB_Edit());

    EXPECT_EQ(righe(id), (std::vector<std::string>{"102 122.00/0.00", "104 0.00/121.99", "104 0.00/0.01"}));
    EXPECT_EQ(value("SELECT ID FROM ARTICOLOPD_MASTRO WHERE AVERE = '121.99'").toLongLong(), chiaveRicavi);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLOPD_MASTRO WHERE ID_CONTO_DI_MASTRO = 103"), 0);
    EXPECT_EQ(
        value("SELECT DESCRIZIONE FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {qlonglong(id)}).toString(),
        "Vendita senza IVA");
    EXPECT_EQ(value("SELECT IMPORTO FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {qlonglong(id)}).toString(),
              "122.00");
    EXPECT_EQ(registrazioni(), 1);
}

// Deleting a registration removes its lines with it, and nothing of the others.
TEST_F(Registrations, DeleteRemovesTheLines) {
    CDomainArticoloPartitaDoppia a = Registrazione(&db(), {{102, "5", "0"}, {104, "0", "5"}});
    a.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(a.DB_AddNew());
    CDomainArticoloPartitaDoppia b = Registrazione(&db(), {{102, "7", "0"}, {104, "0", "7"}});
    b.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(b.DB_AddNew());
    ASSERT_TRUE(a.DB_Delete());
    EXPECT_EQ(registrazioni(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLOPD_MASTRO"), 2);
    EXPECT_EQ(righe(b.Get_ID()).size(), 2u);

    // Changing the deleted registration is refused with a message and writes no line.
    CMessageBoxResponder messages;
    EXPECT_FALSE(a.DB_Edit());
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.LastText().contains("non esiste più")) << messages.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLOPD_MASTRO"), 2);
}

// Numbers run per company and year: the highest of the registration's company and year + 1,
// whatever other companies and years hold.
TEST_F(Registrations, NumberPerCompanyAndYear) {
    sql("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA) VALUES (1, 1, 2024, 1)");
    sql("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA) VALUES (2, 3, 2024, 1)");
    sql("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA) VALUES (3, 70, 2024, 2)");
    sql("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA) VALUES (4, 90, 2023, 1)");
    struct Case {
        long societa;
        int anno;
        long numero;
    };
    for (const Case& c : {Case{1, 2024, 4}, Case{2, 2024, 71}, Case{1, 2023, 91}, Case{1, 2025, 1}}) {
        CDomainArticoloPartitaDoppia r = Registrazione(&db(), {}, c.societa, c.anno);
        r.ImpostaNumeroRegistrazione();
        EXPECT_EQ(r.Get_NUMERO(), c.numero) << c.societa << "/" << c.anno;
    }
    // A new year's first registration is 1.
    CDomainArticoloPartitaDoppia prima = Registrazione(&db(), {}, 2, 2026);
    prima.ImpostaNumeroRegistrazione();
    EXPECT_EQ(prima.Get_NUMERO(), 1);
}

// A number the company's year already holds is refused with a message and writes nothing;
// another company may hold it.
TEST_F(Registrations, ATakenNumberIsRefused) {
    CMessageBoxResponder messages;
    CDomainArticoloPartitaDoppia a = Registrazione(&db(), {{102, "5", "0"}});
    a.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(a.DB_AddNew());
    CDomainArticoloPartitaDoppia b = Registrazione(&db(), {{102, "7", "0"}});
    b.Set_NUMERO(1);
    EXPECT_FALSE(b.DB_AddNew());
    EXPECT_EQ(b.Get_ID(), -1);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.LastText().contains("già stato assegnato")) << messages.LastText().toStdString();
    EXPECT_EQ(registrazioni(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLOPD_MASTRO"), 1);

    // An edit onto a taken number is refused as well and changes nothing.
    b.Set_NUMERO(2);
    ASSERT_TRUE(b.DB_AddNew());
    b.Set_NUMERO(1);
    b.Set_DESCRIZIONE("cambiata");
    EXPECT_FALSE(b.DB_Edit());
    EXPECT_EQ(
        value("SELECT NUMERO FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {qlonglong(b.Get_ID())}).toInt(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA WHERE DESCRIZIONE = 'cambiata'"), 0);

    CDomainArticoloPartitaDoppia altra = Registrazione(&db(), {{201, "7", "0"}}, 2);
    altra.Set_NUMERO(1);
    EXPECT_TRUE(altra.DB_AddNew());
    EXPECT_EQ(messages.Count(), 2);
}

// Two connections number a registration of the same company and year at once: the first
// saved keeps the number, the second is refused with a message and writes nothing.
TEST(RegistrationNumbers, TwoConnectionsSavingOneNumber) {
    CTestDatabase test;
    test.db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Ditta')");
    CMessageBoxResponder messages;
    std::atomic<int> saved{0}, refused{0}, numbered{0};
    auto save = [&](bool first) {
        CDatabase db;
        db.Open(test.Params());
        {
            CDomainArticoloPartitaDoppia r = Registrazione(&db, {}, 1, 2024);
            r.ImpostaNumeroRegistrazione();
            ++numbered;
            while (numbered < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (first) {
                // The first holds its transaction open while the second saves.
                db.BeginTrans();
                const bool ok = r.DB_AddNew();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                db.CommitTrans();
                (ok ? saved : refused)++;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                r.SetTransController(true);
                (r.DB_AddNew() ? saved : refused)++;
            }
        }
        db.Close();
    };
    std::thread a(save, true), b(save, false);
    // A message from a worker is shown by this thread: keep it answering.
    WaitServingEvents([&] { return saved + refused >= 2; });
    a.join();
    b.join();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(messages.Count(), 1);
    QSqlQuery q(test.db().Connection());
    ASSERT_TRUE(q.exec("SELECT COUNT(*), MIN(NUMERO) FROM ARTICOLO_PARTITA_DOPPIA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

// A failure while writing the lines (an account that does not exist) leaves the registration
// as it was: an edit keeps the old row and lines, an add writes nothing.
TEST_F(Registrations, AFailureInTheLinesLeavesTheRegistrationAsItWas) {
    CDomainArticoloPartitaDoppia r = Registrazione(&db(), {{102, "5", "0"}, {104, "0", "5"}});
    r.ImpostaNumeroRegistrazione();
    ASSERT_TRUE(r.DB_AddNew());
    const long id = r.Get_ID();
    const std::vector<std::string> prima = righe(id);

    for (bool controller : {true, false}) {
        CDomainArticoloPartitaDoppia modificata(r);
        modificata.SetTransController(controller);
        modificata.Set_DESCRIZIONE("modificata");
        CDomainArticoloPartitaDoppiaMastro sbagliata(&db());
        sbagliata.Set_CONTO_DI_MASTRO_ID(999);
        sbagliata.Set_IMPORTO_DARE(D("1"));
        modificata.RefDettaglio().Add(&sbagliata);
        EXPECT_THROW(modificata.DB_Edit(), CDBException);
        EXPECT_FALSE(db().IsInTransaction());
        EXPECT_EQ(righe(id), prima);
        EXPECT_EQ(
            value("SELECT DESCRIZIONE FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = ?", {qlonglong(id)}).toString(),
            "Vendita");

        CDomainArticoloPartitaDoppia nuova = Registrazione(&db(), {{102, "1", "0"}, {999, "0", "1"}});
        nuova.SetTransController(controller);
        nuova.ImpostaNumeroRegistrazione();
        EXPECT_THROW(nuova.DB_AddNew(), CDBException);
        EXPECT_EQ(nuova.Get_ID(), -1);
        EXPECT_EQ(registrazioni(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLOPD_MASTRO"), 2);
    }
}

// The document association: a construction has none (number -1), a disassociation number 0;
// an invoice fills type, series, number and date; a missing key gives false and none.
TEST_F(Registrations, DocumentAssociation) {
    CDomainArticoloPartitaDoppia r(&db(), 1);
    EXPECT_EQ(r.Get_DOCUMENTO_ID(), -1);
    EXPECT_EQ(r.Get_DOCUMENTO_NUMERO(), -1);
    EXPECT_EQ(r.Get_DOCUMENTO_DATA().GetStatus(), COleDateTime::valid);
    EXPECT_EQ(r.Get_F_TIPO_REGISTRAZIONE(), 1);
    EXPECT_EQ(r.Get_NUMERO(), 0);
    EXPECT_EQ(r.Get_ANNO(), r.Get_DATA().GetYear());
    r.DisassociaDocumento();
    EXPECT_EQ(r.Get_DOCUMENTO_NUMERO(), 0);
    EXPECT_EQ(r.Get_DOCUMENTO_DATA().GetStatus(), COleDateTime::null);

    ASSERT_TRUE(r.DB_LoadDocumento(kFattura));
    EXPECT_EQ(r.Get_DOCUMENTO_ID(), kFattura);
    EXPECT_EQ(r.Get_DOCUMENTO_TIPO(), "FT");
    EXPECT_EQ(r.Get_DOCUMENTO_SERIE(), "A");
    EXPECT_EQ(r.Get_DOCUMENTO_NUMERO(), 42);
    EXPECT_EQ(r.Get_DOCUMENTO_DATA(), COleDateTime(2024, 3, 15, 0, 0, 0));

    EXPECT_FALSE(r.DB_LoadDocumento(kFattura + 1));
    EXPECT_EQ(r.Get_DOCUMENTO_ID(), -1);
    EXPECT_EQ(r.Get_DOCUMENTO_TIPO(), "");
    EXPECT_EQ(r.Get_DOCUMENTO_SERIE(), "");
    EXPECT_EQ(r.Get_DOCUMENTO_NUMERO(), 0);
    EXPECT_EQ(r.Get_DOCUMENTO_DATA().GetStatus(), COleDateTime::null);
}

// The joined view's totals: exact sums of the lines' texts with the most decimals any of them
// has, 0 without lines; QUADRATURA 1 when they are equal.
TEST_F(Registrations, ViewTotalsAndBalance) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> righe;
        const char* dare;
        const char* avere;
        long quadratura;
    };
    const Case cases[] = {
        {"balanced", {{"100.00", "0.00"}, {"22.00", "0.00"}, {"0.00", "122.00"}}, "122.00", "122.00", 1},
        {"unbalanced", {{"100.00", "0.00"}, {"0.00", "80.5"}}, "100.00", "80.50", 0},
        {"mixed scales", {{"1.5", "0"}, {"2.25", "3.750"}}, "3.75", "3.750", 1},
        {"whole numbers", {{"7", "-3"}}, "7", "-3", 0},
        {"small and negative", {{"0.05", "0"}, {"-0.5", "-0.45"}}, "-0.45", "-0.45", 1},
        {"no lines", {}, "0", "0", 1},
    };
    long id = 0;
    for (const Case& c : cases) {
        ++id;
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA) VALUES (?, ?, 2024, 1)",
            {qlonglong(id), qlonglong(id)});
        for (const auto& [dare, avere] : c.righe)
            db().ExecuteSQL(
                "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
                "VALUES (?, 102, ?, ?)",
                {qlonglong(id), QString::fromLatin1(dare), QString::fromLatin1(avere)});
        CArticoloPDCompletoSet rs(&db());
        rs.m_strFilter = "ID = ?";
        rs.setFilterParams({qlonglong(id)});
        rs.Open();
        ASSERT_FALSE(rs.IsEOF()) << c.name;
        EXPECT_EQ(rs.m_IMPORTO_DARE, QString::fromLatin1(c.dare)) << c.name;
        EXPECT_EQ(rs.m_IMPORTO_AVERE, QString::fromLatin1(c.avere)) << c.name;
        EXPECT_EQ(rs.m_QUADRATURA, c.quadratura) << c.name;
        EXPECT_TRUE(rs.IsFieldNull(&rs.m_DOCUMENTO_ID)) << c.name;
    }
}

// An amount stored before the number check stops neither the registration's load nor the
// view, and reads as the view counts it: a text that is no number text (a comma, a word, more
// than six decimals) is 0, never another number.
TEST_F(Registrations, AnAmountStoredBeforeTheCheckStopsNoRead) {
    struct Case {
        const char* testo;
        const char* letto;
    };
    const Case cases[] = {{"12,50", "0.00"}, {"dodici", "0.00"}, {"1.1234567", "0.00"}, {" 3.5 ", "3.50"}};
    long id = 100;
    for (const Case& c : cases) {
        ++id;
        db().ExecuteSQL("INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, ANNO, ID_SOCIETA, DESCRIZIONE) "
                        "VALUES (?, ?, 2024, 1, 'Vecchia')",
                        {qlonglong(id), qlonglong(id)});
        db().ExecuteSQL("ALTER TRIGGER NT_ARTICOLOPD_MASTRO INACTIVE");
        db().ExecuteSQL(
            "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, "
            "AVERE) VALUES (?, 102, ?, '0')",
            {qlonglong(id), QString::fromLatin1(c.testo)});
        db().ExecuteSQL("ALTER TRIGGER NT_ARTICOLOPD_MASTRO ACTIVE");
        db().ExecuteSQL(
            "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, "
            "AVERE) VALUES (?, 104, '0', '7.25')",
            {qlonglong(id)});

        CDomainArticoloPartitaDoppia letta(&db(), 1);
        letta.Set_ID(id);
        ASSERT_TRUE(letta.DB_Load()) << c.testo;
        EXPECT_EQ(letta.Get_DESCRIZIONE(), "Vecchia") << c.testo;
        ASSERT_EQ(letta.GetDettaglio().GetSize(), 2) << c.testo;
        EXPECT_EQ(T(letta.GetDettaglio().GetAt(0).Get_IMPORTO_DARE()), c.letto) << c.testo;
        EXPECT_EQ(T(letta.GetDettaglio().GetAt(1).Get_IMPORTO_AVERE()), "7.25") << c.testo;
        EXPECT_EQ(
            value("SELECT IMPORTO_AVERE FROM ARTICOLO_PD_COMPLETO WHERE ID = ?", {qlonglong(id)}).toString(),
            "7.25")
            << c.testo;
    }
}

// A copy has its own lines; the amount is rounded again to the precision.
TEST_F(Registrations, CopiesAreDeep) {
    CDomainArticoloPartitaDoppia r = Registrazione(&db(), {{102, "5", "0"}, {104, "0", "5"}});
    r.Ref_IMPORTO() = D("1.005"); // set in place, not rounded
    CDomainArticoloPartitaDoppia copia(r);
    EXPECT_EQ(T(copia.Get_IMPORTO()), "1.01");
    copia.RefDettaglio().RefAt(0).Set_IMPORTO_DARE(D("9"));
    copia.RefDettaglio().SetSize(1);
    EXPECT_EQ(T(r.GetDettaglio().GetAt(0).Get_IMPORTO_DARE()), "5.00");
    EXPECT_EQ(r.GetDettaglio().GetSize(), 2);
    CDomainArticoloPartitaDoppia assegnata(&db(), 2);
    assegnata = r;
    EXPECT_EQ(T(assegnata.Get_IMPORTO()), "1.01");
    EXPECT_EQ(assegnata.GetDettaglio().GetSize(), 2);
    EXPECT_EQ(assegnata.Get_SOCIETA_ID(), 1);
    assegnata.RefDettaglio().SetSize(3);
    EXPECT_EQ(assegnata.GetDettaglio().GetAt(2).Get_CONTO_DI_MASTRO_ID(), -1);
    EXPECT_EQ(r.GetDettaglio().GetSize(), 2);
}

} // namespace

// A new registration belongs to the logged-in user's company unless the caller names one;
// before a login it has none.
TEST(RegistrationCompany, TheLoggedInUsersUnlessNamed) {
    CLoggedUser::Reset();
    EXPECT_EQ(CDomainArticoloPartitaDoppia().Get_SOCIETA_ID(), -1);
    CLoggedUser user;
    user.SetIDSOCIETA(7);
    CLoggedUser::SetCurrent(user);
    EXPECT_EQ(CDomainArticoloPartitaDoppia().Get_SOCIETA_ID(), 7);
    EXPECT_EQ(CDomainArticoloPartitaDoppia(nullptr, 3).Get_SOCIETA_ID(), 3);
    CLoggedUser::Reset();
}
