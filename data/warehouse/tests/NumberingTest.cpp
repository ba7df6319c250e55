// Document numbers: a number is checked and its progressive advanced inside the saving
// transaction, so two documents of one progressive can never both keep a number.
#include "WarehouseFixture.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CProgressivoCausaleCompletoSet.h"
#include <QSet>
#include <atomic>
#include <barrier>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

using namespace warehouse_test;

namespace {

// Causals of the fixture: 201 and 202 share the progressive "FT" (series empty), 203 numbers
// from "FB" (series "B"), 204 is a counter sale numbered from "SC", 205 has no progressive.
constexpr long kInvoice = 201, kCreditNote = 202, kSeriesB = 203, kCounter = 204, kFree = 205;

void Numbering(CDatabase& db) {
    Site(db);
    for (long c : {kInvoice, kCreditNote, kSeriesB, kFree})
        Causal(db, c);
    Causal(db, kCounter, true);
    Progressive(db, "FT", 2024, "", 1, {kInvoice, kCreditNote});
    Progressive(db, "FB", 2024, "B", 1, {kSeriesB});
    Progressive(db, "SC", 2024, "", 1, {kCounter});
}

Doc D(long causal, long number, const QString& series = {}) {
    Doc d;
    d.causal = causal;
    d.number = number;
    d.series = series;
    return d;
}

Doc Counter(long number, int day, const QString& workstation) {
    Doc d = D(kCounter, number);
    d.movement = QDateTime(QDate(2024, 3, day), QTime(18, 30));
    d.workstation = workstation;
    return d;
}

struct NumberingCase {
    const char* name;
    std::vector<Doc> before;
    Doc save;
    bool saved;
    const char* progressive; // whose next number is checked
    long next;
};

const NumberingCase kNumbering[] = {
    {"NextNumber", {}, D(kInvoice, 1), true, "FT", 2},
    {"TakenInTheSameCausal", {D(kInvoice, 1)}, D(kInvoice, 1), false, "FT", 2},
    {"TakenByACausalSharingTheProgressive", {D(kInvoice, 1)}, D(kCreditNote, 1), false, "FT", 2},
    {"EmptySeriesAndOneSpaceAreOneSeries", {D(kInvoice, 4, "")}, D(kCreditNote, 4, " "), false, "FT", 5},
    {"AnotherSeriesIsAnotherProgressive", {D(kInvoice, 1)}, D(kSeriesB, 1, "B"), true, "FB", 2},
    {"ANumberBeyondMovesTheProgressivePastIt", {D(kInvoice, 1)}, D(kInvoice, 9), true, "FT", 10},
    {"AFreeLowerNumberLeavesTheProgressive", {D(kInvoice, 5)}, D(kInvoice, 3), true, "FT", 6},
    {"CounterSaleOnAnotherDay", {Counter(1, 4, "CASSA1")}, Counter(1, 5, "CASSA1"), true, "SC", 2},
    {"CounterSaleOnAnotherWorkstation", {Counter(1, 4, "CASSA1")}, Counter(1, 4, "CASSA2"), true, "SC", 2},
    {"CounterSaleOnTheSameDayAndWorkstation",
     {Counter(1, 4, "CASSA1")},
     Counter(1, 4, "CASSA1"),
     false,
     "SC",
     2},
    {"LowerCaseIsTheSameSeries", {D(kSeriesB, 1, "B")}, D(kSeriesB, 1, "b"), false, "FB", 2},
    {"BlanksAroundAreTheSameSeries", {D(kSeriesB, 1, "b")}, D(kSeriesB, 1, " B "), false, "FB", 2},
    {"ATrailingBlankIsTheSameSeries", {D(kSeriesB, 1, " B")}, D(kSeriesB, 1, "B "), false, "FB", 2},
    {"LowerCaseSeriesMovesItsProgressive", {D(kSeriesB, 1, "B")}, D(kSeriesB, 2, " b"), true, "FB", 3},
    {"NoProgressiveNoCheck", {D(kFree, 7)}, D(kFree, 7), true, "FT", 1},
    {"NumberZeroNoCheck", {D(kInvoice, 0)}, D(kInvoice, 0), true, "FT", 1},
};

class NumberingRules : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(NumberingRules, SaveIsCheckedAndAdvancesTheProgressive) {
    const NumberingCase& c = GetParam();
    CTestDatabase test;
    CDatabase& db = test.db();
    Numbering(db);
    for (const Doc& d : c.before)
        SaveDocument(db, d);
    const int documents = Count(db, "SELECT ID FROM DOCUMENTO");

    std::optional<QString> error;
    CDBException::Kind kind = CDBException::Kind::Other;
    db.BeginTrans();
    try {
        SaveDocument(db, c.save);
        db.CommitTrans();
    } catch (const CDBException& e) {
        error = e.m_strError;
        kind = e.m_kind;
        db.Rollback();
    }
    EXPECT_EQ(!error.has_value(), c.saved) << (error ? error->toStdString() : std::string("saved"));
    if (error) {
        EXPECT_TRUE(error->contains(QString::fromUtf8("è già stato dato a un altro documento")))
            << error->toStdString();
        EXPECT_EQ(kind, CDBException::Kind::DocumentNumberTaken);
    }
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO"), documents + (c.saved ? 1 : 0));
    EXPECT_EQ(NextNumber(db, c.progressive, 2024), c.next);
}

INSTANTIATE_TEST_SUITE_P(All, NumberingRules, ::testing::ValuesIn(kNumbering),
                         [](const ::testing::TestParamInfo<NumberingCase>& info) {
                             return std::string(info.param.name);
                         });

// The number the document domain object gives a new document: the progressive's next number
// for the causal, company, series and year (0 when none is assigned).
long NumberFor(CDatabase& db, long causal, const QString& series) {
    CProgressivoCausaleCompletoSet rs(&db);
    rs.m_strFilter =
        QStringLiteral("(ID_CAUSALE = %1) AND (ID_SOCIETA = %2) AND (SERIE_PROG = '%3') AND (ANNO_PROG = %4)")
            .arg(causal)
            .arg(Company(db))
            .arg(series)
            .arg(2024, 4, 10, QChar('0'));
    rs.Open();
    return rs.IsEOF() ? 0 : rs.m_NUMERO_PROG;
}

TEST(Numbering, ANewDocumentTakesTheNumberTheProgressiveOffers) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Numbering(db);
    for (const QString& series : {QString(), QStringLiteral(" ")}) {
        const long n = NumberFor(db, kInvoice, series);
        SaveDocument(db, D(kInvoice, n, series));
        EXPECT_EQ(NumberFor(db, kCreditNote, series), n + 1) << "series '" << series.toStdString() << "'";
    }
    EXPECT_EQ(NumberFor(db, kSeriesB, "B"), 1);
    EXPECT_EQ(NumberFor(db, kFree, ""), 0);
}

// A series is one series however it is typed: documents and progressives store it trimmed
// and in capitals, and the four documents below take one number after the other.
TEST(Numbering, OneSeriesHoweverTyped) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Numbering(db);
    long expected = 1;
    for (const char* typed : {"B", "b", " B", "B "}) {
        const long n = NumberFor(db, kSeriesB, "B");
        EXPECT_EQ(n, expected++) << "'" << typed << "'";
        SaveDocument(db, D(kSeriesB, n, typed));
    }
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO WHERE SERIE = 'B'"), 4);
    EXPECT_EQ(Count(db, "SELECT DISTINCT NUMERO FROM DOCUMENTO"), 4);
    EXPECT_EQ(NextNumber(db, "FB", 2024), 5);
    // A progressive typed in lower case with blanks numbers the documents of series "B".
    Causal(db, 206);
    Progressive(db, "FC", 2024, " c ", 1, {206});
    EXPECT_EQ(Scalar(db, "SELECT SERIE FROM PROGRESSIVO WHERE ID = 'FC'").toString(), "C");
    SaveDocument(db, D(206, 1, "c"));
    EXPECT_THROW(SaveDocument(db, D(206, 1, "C")), CDBException);
    EXPECT_EQ(NextNumber(db, "FC", 2024), 2);
}

TEST(Numbering, ADocumentSavedAgainKeepsItsNumberAndAnotherCannotTakeIt) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Numbering(db);
    const long first = SaveDocument(db, D(kInvoice, 1));
    const long second = SaveDocument(db, D(kInvoice, 2));
    EXPECT_NO_THROW(ResaveDocument(db, first, D(kInvoice, 1)));
    EXPECT_THROW(ResaveDocument(db, second, D(kInvoice, 1)), CDBException);
    // A document renumbered gives its old number back.
    EXPECT_NO_THROW(ResaveDocument(db, second, D(kInvoice, 7)));
    EXPECT_NO_THROW(SaveDocument(db, D(kCreditNote, 2)));
    EXPECT_EQ(NextNumber(db, "FT", 2024), 8);
}

TEST(Numbering, ARolledBackSaveLeavesTheProgressive) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Numbering(db);
    SaveDocument(db, D(kInvoice, 1));
    db.BeginTrans();
    SaveDocument(db, D(kInvoice, 2));
    EXPECT_EQ(NextNumber(db, "FT", 2024), 3);
    db.Rollback();
    EXPECT_EQ(NextNumber(db, "FT", 2024), 2);
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO WHERE NUMERO = 2"), 0);
    EXPECT_NO_THROW(SaveDocument(db, D(kCreditNote, 2)));
}

TEST(Numbering, ResetSetsOnePastTheHighestNumberOfTheProgressive) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Numbering(db);
    for (long n : {1, 2, 5})
        SaveDocument(db, D(kInvoice, n));
    SaveDocument(db, D(kCreditNote, 6));
    SaveDocument(db, D(kSeriesB, 40, "B")); // another progressive
    SaveDocument(db, D(kFree, 90));         // no progressive
    db.ExecuteSQL("UPDATE PROGRESSIVO SET NUMERO = 100 WHERE ID = 'FT'");

    db.ExecuteSQL(
        QStringLiteral("{call REIMPOSTA_PROGRESSIVO( %1, '%2', %3 )}").arg(Company(db)).arg("FT").arg(2024));
    EXPECT_EQ(NextNumber(db, "FT", 2024), 7);
    // A document numbered before its causal was assigned counts too.
    SaveDocument(db, D(kFree, 12));
    db.ExecuteSQL(
        "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
        "VALUES ('FT', 2024, ?, ?)",
        {qlonglong(kFree), qlonglong(Company(db))});
    db.ExecuteSQL(
        QStringLiteral("{call REIMPOSTA_PROGRESSIVO(%1, '%2', %3)}").arg(Company(db)).arg("FT").arg(2024));
    EXPECT_EQ(NextNumber(db, "FT", 2024), 91);
    // Without documents the progressive starts at 1.
    db.ExecuteSQL(QStringLiteral("{call REIMPOSTA_PROGRESSIVO(%1, 'SC', 2024)}").arg(Company(db)));
    EXPECT_EQ(NextNumber(db, "SC", 2024), 1);
}

// Of two connections saving one number, exactly one commits and the other gets a database
// exception, whichever order their statements reach the engine in: a number the progressive
// offers, and a lower free number typed over it (which leaves the progressive alone).
class TwoConnections : public ::testing::TestWithParam<long> {};

TEST_P(TwoConnections, SavingOneNumberCommitOnce) {
    const long number = GetParam();
    CTestDatabase test;
    Numbering(test.db());
    test.db().ExecuteSQL("UPDATE PROGRESSIVO SET NUMERO = 10 WHERE ID = 'FT'");
    const long next = qMax(10L, number + 1);
    std::atomic<int> committed{0}, refused{0};
    auto save = [&](int delayMs) {
        CDatabase db;
        db.Open(test.Params());
        db.BeginTrans();
        try {
            SaveDocument(db, D(kInvoice, number));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            db.CommitTrans();
            ++committed;
        } catch (const CDBException&) {
            db.Rollback();
            ++refused;
        }
        db.Close();
    };
    std::thread a(save, 300), b(save, 0);
    a.join();
    b.join();
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(Count(test.db(), "SELECT ID FROM DOCUMENTO WHERE NUMERO = ?", {qlonglong(number)}), 1);
    EXPECT_EQ(NextNumber(test.db(), "FT", 2024), next);
}

INSTANTIATE_TEST_SUITE_P(Numbers, TwoConnections, ::testing::Values(10L, 3L));

// Two connections saving the same number at the same moment, round after round: one commits,
// the other gets the refusal a save gets when the number was committed before it (the same
// kind and the same text), never the engine's unique-index message.
TEST(Numbering, RacingForOneNumberGivesTheNumberingRefusal) {
    CTestDatabase test;
    Numbering(test.db());
    constexpr int kRounds = 200;
    std::barrier start(3), done(3);
    struct Outcome {
        bool committed = false;
        CDBException::Kind kind = CDBException::Kind::Other;
        QString text;
    };
    Outcome outcome[2];
    std::atomic<long> number{0};
    auto work = [&](int who) {
        CDatabase db;
        db.Open(test.Params());
        for (int round = 0; round < kRounds; ++round) {
            start.arrive_and_wait();
            Outcome o;
            db.BeginTrans();
            try {
                SaveDocument(db, D(kInvoice, number.load()));
                db.CommitTrans();
                o.committed = true;
            } catch (const CDBException& e) {
                db.Rollback();
                o.kind = e.m_kind;
                o.text = e.m_strError;
            }
            outcome[who] = o;
            done.arrive_and_wait();
            done.arrive_and_wait();
        }
        db.Close();
    };
    std::thread a(work, 0), b(work, 1);
    CDatabase& db = test.db();
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        number = round + 1;
        start.arrive_and_wait();
        done.arrive_and_wait(); // both saves ended
        const int committed = int(outcome[0].committed) + int(outcome[1].committed);
        const Outcome& loser = outcome[0].committed ? outcome[1] : outcome[0];
        QString afterCommit;
        try {
            SaveDocument(db, D(kCreditNote, round + 1));
        } catch (const CDBException& e) {
            afterCommit = e.m_strError;
        }
        if (committed != 1 || loser.kind != CDBException::Kind::DocumentNumberTaken || loser.text != afterCommit) {
            if (++failures <= 3)
                ADD_FAILURE() << "round " << round << ": " << committed << " committed, refusal '"
                              << loser.text.toStdString() << "', after a commit '" << afterCommit.toStdString()
                              << "'";
        }
        done.arrive_and_wait();
    }
    EXPECT_EQ(failures, 0);
    a.join();
    b.join();
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO"), kRounds);
    EXPECT_EQ(NextNumber(db, "FT", 2024), kRounds + 1);
}

// Two workstations saving documents from one progressive in a loop, each taking the number
// the progressive offers and saving again after a refusal: no two committed documents share
// a number, and the progressive ends past the highest.
TEST(Numbering, TwoThreadsSavingInALoopNeverShareANumber) {
    CTestDatabase test;
    Numbering(test.db());
    constexpr int kPerThread = 25;
    std::atomic<int> refusals{0};
    auto work = [&](long causal) {
        CDatabase db;
        db.Open(test.Params());
        for (int saved = 0, attempts = 0; saved < kPerThread && attempts < 20 * kPerThread; ++attempts) {
            try {
                const long n = NumberFor(db, causal, "");
                db.BeginTrans();
                SaveDocument(db, D(causal, n));
                db.CommitTrans();
                ++saved;
            } catch (const CDBException&) {
                if (db.IsInTransaction())
                    db.Rollback();
                ++refusals;
            }
        }
        db.Close();
    };
    std::thread a(work, kInvoice), b(work, kCreditNote);
    a.join();
    b.join();

    CDatabase& db = test.db();
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO"), 2 * kPerThread);
    EXPECT_EQ(Count(db, "SELECT DISTINCT NUMERO FROM DOCUMENTO"), 2 * kPerThread);
    const int highest = Scalar(db, "SELECT MAX(NUMERO) FROM DOCUMENTO").toInt();
    EXPECT_GT(NextNumber(db, "FT", 2024), highest);
}

} // namespace
