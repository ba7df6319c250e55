// A list reading its rows from the database: the first screenful at once, the rest from the
// event loop; what concerns the whole list waits for (or forces) the rest; emptying, a new
// read, the list going or the connection closing stop the read and end its transaction.
#include "ListTestSupport.h"
#include "platform/testing/HangLimit.h"
#include "TestPdf.h"

#include "controls/CListReadRow.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"

#include <QApplication>
#include <QPrinter>
#include <QSqlQuery>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using T = CDorvoListColumnInfo;

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("SELECT ID, NOME, IMPORTO FROM RIGA_LISTA");

// Runs the event loop until `done` holds (as long as a loaded machine needs).
bool RunLoopUntil(const std::function<bool()>& done) {
    return WaitServingEvents(done, 300000);
}

qint64 Scalar(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// The transactions open on the connection (the counting one among them).
qint64 OpenTransactions(CDatabase& db) {
    return Scalar(db, QStringLiteral(
                          "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class ListReadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_database = std::make_unique<CTestDatabase>();
        CDatabase& db = s_database->db();
        db.ExecuteSQL("CREATE TABLE RIGA_LISTA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
                      "IMPORTO NUMERIC(15, 2))");
        // Names run backwards from the ids, amounts in cents: 0.01 .. 1000.00 in turn.
        db.ExecuteSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                     "INSERT INTO RIGA_LISTA (ID, NOME, IMPORTO) VALUES (:I, 'N' || "
                                     "LPAD(%1 - :I, 6, '0'), MOD(:I, 100000) / 100.00); I = I + 1; END END")
                          .arg(kRows));
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override {
        list = std::make_unique<CDorvoListCtrl>();
        AddColumns(*list, {{"Id", T::eInteger}, {"Nome", T::eText}, {"Importo", T::eDecimal}});
        list->resize(400, 300);
        list->show();
        QApplication::processEvents();
    }

    CDatabase& db() { return s_database->db(); }

    static CListRowReader::Writer Writer(CDorvoListCtrl& list) {
        return [&list](const CListReadRow& r) {
            const int row = list.InsertItem(list.GetItemCount(), r.text(0));
            list.SetItemText(row, 1, r.text(1));
            list.SetItemText(row, 2, r.text(2));
        };
    }

    // Starts the read of every row by id, and checks it is still going.
    void StartRead(const QString& where = {}) {
        list->ReadRows(db(), kSelect + where + QStringLiteral(" ORDER BY ID"), {}, Writer(*list), 0, 1);
    }

    static std::unique_ptr<CTestDatabase> s_database;
    std::unique_ptr<CDorvoListCtrl> list;
};

std::unique_ptr<CTestDatabase> ListReadTest::s_database;

} // namespace

TEST_F(ListReadTest, FirstRowsAreShownBeforeTheReadEndsAndTheRestFollowInOrder) {
    const qint64 before = OpenTransactions(db());
    PaintCounter paints(list->viewport());
    StartRead();
    ASSERT_TRUE(list->IsReading());
    const int first = list->GetItemCount();
    EXPECT_GE(first, list->FirstScreenRows());
    EXPECT_LT(first, kRows);
    EXPECT_EQ(S(list->GetItemText(0, 1)), "N099999");
    // The window gets the event loop back: painted while rows are still coming.
    ASSERT_TRUE(RunLoopUntil([&] { return paints.paints > 0; }));
    EXPECT_TRUE(list->IsReading());
    EXPECT_LT(list->GetItemCount(), kRows);
    // The reading statement runs in a transaction of its own, ended with the last row.
    EXPECT_EQ(OpenTransactions(db()), before + 1);

    bool ended = false;
    QObject::connect(list.get(), &CDorvoListCtrl::AllRowsRead, [&] { ended = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return ended; }));
    EXPECT_FALSE(list->IsReading());
    ASSERT_EQ(list->GetItemCount(), kRows);
    EXPECT_EQ(S(list->GetItemText(kRows - 1, 0)), "100000");
    EXPECT_EQ(S(list->GetItemText(kRows - 1, 2)), "0.00");
    EXPECT_EQ(S(list->GetItemText(12344, 2)), "123.45");
    EXPECT_EQ(OpenTransactions(db()), before);
}

// Rows appended below the visible ones move the scroll bar only: the visible rows are not
// painted again after every slice of the read. A row changed in sight still is.
TEST_F(ListReadTest, RowsReadOutOfSightDoNotRepaintTheVisibleRows) {
    PaintCounter paints(list->viewport());
    int slices = 0;
    QObject::connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, [&] { ++slices; });
    StartRead();
    ASSERT_TRUE(RunLoopUntil([&] { return paints.paints > 0; }));
    const int painted = paints.paints;
    bool ended = false;
    QObject::connect(list.get(), &CDorvoListCtrl::AllRowsRead, [&] { ended = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return ended; }));
    QApplication::processEvents();
    ASSERT_EQ(list->GetItemCount(), kRows);
    EXPECT_GT(slices, 2) << "the read came in one piece";
    EXPECT_EQ(paints.paints, painted);

    // Text set on a visible row is painted; the last row can be scrolled into sight.
    list->SetItemText(0, 1, QStringLiteral("Primo"));
    ASSERT_TRUE(RunLoopUntil([&] { return paints.paints > painted; }));
    list->EnsureVisible(kRows - 1, false);
    QApplication::processEvents();
    EXPECT_EQ(list->indexAt(QPoint(5, list->viewport()->height() - 5)).row(), kRows - 1);
}

// The rows a read writes together reach the view together: once for the first screenful and
// once a slice, never once a row; whenever the event loop runs the view counts every row the
// list holds. A writer that selects a row, brings one into sight or inserts one above the others
// in the middle of the read still acts on that row.
TEST_F(ListReadTest, TheViewHearsOfTheReadsRowsOnceASliceAndOfEveryRowTheWriterTouches) {
    QAbstractItemModel* model = list->model();
    int announcements = 0;
    int behind = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++announcements; });
    QTimer between; // runs between the read's slices
    QObject::connect(&between, &QTimer::timeout, [&] {
        if (model->rowCount() != list->GetItemCount())
            ++behind;
    });
    between.start(0);
    const CListRowReader::Writer write = Writer(*list);
    list->ReadRows(
        db(), kSelect + QStringLiteral(" ORDER BY ID"), {},
        [&](const CListReadRow& r) {
            write(r);
            const int row = list->GetItemCount() - 1;
            if (row == 3)
                list->SelectItem(row, true);
            else if (row == 50000)
                list->InsertItem(0, QStringLiteral("primo"));
            else if (row == 70001)
                list->EnsureVisible(row, false);
        },
        0, 1);
    bool ended = false;
    QObject::connect(list.get(), &CDorvoListCtrl::AllRowsRead, [&] { ended = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return ended; }));
    between.stop();

    ASSERT_EQ(list->GetItemCount(), kRows + 1);
    EXPECT_EQ(model->rowCount(), kRows + 1);
    EXPECT_EQ(behind, 0);
    EXPECT_LT(announcements, kRows / 10);
    EXPECT_EQ(S(list->GetItemText(0, 0)), "primo");
    EXPECT_EQ(S(list->GetItemText(1, 0)), "1");
    // The row selected as it was written moved down with the others.
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{4});
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
}

// Each operation on the whole list, asked while the read is still going, acts on every row.
TEST_F(ListReadTest, WholeListOperationsAskedWhileReadingActOnEveryRow) {
    struct Case {
        const char* name;
        std::function<void(CDorvoListCtrl&)> act;
        std::function<void(CDorvoListCtrl&)> check;
    };
    int counted = -1;
    QString total;
    QTemporaryDir dir;
    const Case cases[] = {
        {"count and total once all rows are in",
         [&](CDorvoListCtrl& l) {
             counted = -1;
             l.WhenAllRows([&] {
                 counted = l.GetItemCount();
                 qint64 cents = 0;
                 for (int row = 0; row < l.GetItemCount(); ++row)
                     cents += qRound64(l.GetItemText(row, 2).toDouble() * 100);
                 total = QString::number(cents);
             });
             EXPECT_EQ(counted, -1) << "counted on a part";
             ASSERT_TRUE(RunLoopUntil([&] { return counted >= 0; }));
         },
         [&](CDorvoListCtrl&) {
             EXPECT_EQ(counted, kRows);
             EXPECT_EQ(total.toLongLong(), Scalar(s_database->db(), "SELECT CAST(SUM(IMPORTO) * 100 AS BIGINT) "
                                                                    "FROM RIGA_LISTA"));
         }},
        {"sort by another column",
         [](CDorvoListCtrl& l) { l.SortColumn(1, 1, TRUE); },
         [](CDorvoListCtrl& l) {
             EXPECT_EQ(S(l.GetItemText(0, 1)), "N000000");
             EXPECT_EQ(S(l.GetItemText(kRows - 1, 1)), "N099999");
         }},
        {"sort by the column the rows come in",
         [](CDorvoListCtrl& l) {
             l.SortColumn(0, 1, TRUE);
             EXPECT_TRUE(l.IsReading());
             ASSERT_TRUE(RunLoopUntil([&] { return !l.IsReading(); }));
         },
         [](CDorvoListCtrl& l) {
             EXPECT_EQ(l.GetSortedColumn(), 0);
             EXPECT_EQ(S(l.GetItemText(kRows - 1, 0)), "100000");
         }},
        {"sort descending by the column the rows come in",
         [](CDorvoListCtrl& l) { l.SortColumn(0, 2, TRUE); },
         [](CDorvoListCtrl& l) { EXPECT_EQ(S(l.GetItemText(0, 0)), "100000"); }},
        {"find",
         [](CDorvoListCtrl& l) {
             CDorvoListCtrl::CFindInfo find;
             find.m_flags = CDorvoListCtrl::CFindInfo::ByText;
             find.m_column = 1;
             find.m_text = QStringLiteral("N000000");
             EXPECT_EQ(l.FindItem(find, 0), kRows - 1);
         },
         [](CDorvoListCtrl&) {}},
        {"select all",
         [](CDorvoListCtrl& l) { l.SelectAllItems(); },
         [](CDorvoListCtrl& l) { EXPECT_EQ(l.GetSelectedCount(), kRows); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAllItems();
        StartRead();
        ASSERT_TRUE(list->IsReading());
        c.act(*list);
        EXPECT_FALSE(list->IsReading());
        EXPECT_EQ(list->GetItemCount(), kRows);
        c.check(*list);
    }
}

// The sort a window keeps across a new read (SortColumnWhenRead) never forces the read: the
// rows show as they come and are sorted by the list's rule once the last is in; a sort the
// user asks meanwhile by another column still reads the rest first and wins.
TEST_F(ListReadTest, AKeptSortWaitsForTheLastRow) {
    StartRead();
    ASSERT_TRUE(list->IsReading());
    list->SortColumnWhenRead(1, 1, TRUE);
    EXPECT_TRUE(list->IsReading());
    EXPECT_EQ(list->GetSortedColumn(), 1);
    EXPECT_EQ(S(list->GetItemText(0, 1)), "N099999") << "the rows as they come";
    bool ended = false;
    QObject::connect(list.get(), &CDorvoListCtrl::AllRowsRead, [&] { ended = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return ended; }));
    ASSERT_EQ(list->GetItemCount(), kRows);
    EXPECT_EQ(S(list->GetItemText(0, 1)), "N000000");
    EXPECT_EQ(S(list->GetItemText(kRows - 1, 1)), "N099999");

    list->DeleteAllItems();
    StartRead();
    list->SortColumnWhenRead(1, 1, TRUE);
    list->SortColumn(0, 2, TRUE);
    EXPECT_FALSE(list->IsReading());
    ASSERT_EQ(list->GetItemCount(), kRows);
    EXPECT_EQ(S(list->GetItemText(0, 0)), "100000");
    EXPECT_EQ(list->GetSortedColumn(), 0);

    // Outside a read it sorts at once.
    list->SortColumnWhenRead(1, 2, TRUE);
    EXPECT_EQ(S(list->GetItemText(0, 1)), "N099999");
}

TEST_F(ListReadTest, PrintAskedWhileReadingPrintsEveryRow) {
    // Fewer rows, still far more than the first screenful: the printout's pages count them.
    StartRead(QStringLiteral(" WHERE ID <= 3000"));
    ASSERT_TRUE(list->IsReading());
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("lista.pdf")));
    ASSERT_TRUE(list->Print(printer));
    EXPECT_FALSE(list->IsReading());
    EXPECT_EQ(list->GetItemCount(), 3000);
    const int all = PdfPageCount(dir.filePath(QStringLiteral("lista.pdf")));

    // The same rows read through before printing give the same pages.
    list->DeleteAllItems();
    StartRead(QStringLiteral(" WHERE ID <= 3000"));
    ASSERT_TRUE(RunLoopUntil([&] { return !list->IsReading(); }));
    QPrinter again(QPrinter::HighResolution);
    again.setOutputFormat(QPrinter::PdfFormat);
    again.setOutputFileName(dir.filePath(QStringLiteral("intera.pdf")));
    ASSERT_TRUE(list->Print(again));
    EXPECT_GT(all, 1);
    EXPECT_EQ(all, PdfPageCount(dir.filePath(QStringLiteral("intera.pdf"))));
}

TEST_F(ListReadTest, ANewReadOrEmptyingStopsTheOldOneWithoutStaleRows) {
    const qint64 before = OpenTransactions(db());
    int ends = 0;
    QObject::connect(list.get(), &CDorvoListCtrl::AllRowsRead, [&] { ++ends; });
    bool lateCount = false;
    StartRead();
    list->WhenAllRows([&] { lateCount = true; });
    ASSERT_TRUE(RunLoopUntil([&] { return list->GetItemCount() > 5000; }));
    ASSERT_TRUE(list->IsReading());

    // Filtered again in the middle of the read: only the new rows, the old read gone.
    list->DeleteAllItems();
    EXPECT_FALSE(list->IsReading());
    EXPECT_EQ(OpenTransactions(db()), before);
    StartRead(QStringLiteral(" WHERE ID > 99990"));
    ASSERT_TRUE(RunLoopUntil([&] { return !list->IsReading(); }));
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    ASSERT_EQ(list->GetItemCount(), 10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(list->GetItemText(row, 0).toInt(), 99991 + row);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(lateCount) << "a count asked of the stopped read ran";

    // A read started over a running one: the same.
    StartRead();
    ASSERT_TRUE(list->IsReading());
    list->DeleteAllItems();
    StartRead(QStringLiteral(" WHERE ID <= 3"));
    ASSERT_TRUE(RunLoopUntil([&] { return !list->IsReading(); }));
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(OpenTransactions(db()), before);
}

TEST_F(ListReadTest, AListClosedOrAConnectionClosedInTheMiddleOfTheReadStopsIt) {
    const qint64 before = OpenTransactions(db());
    StartRead();
    ASSERT_TRUE(RunLoopUntil([&] { return list->GetItemCount() > 2000; }));
    list.reset();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(OpenTransactions(db()), before);

    // A connection of its own, closed while its list reads: the statement ends first, the
    // list stops without claiming its rest.
    CDatabase other;
    other.Open(s_database->Params());
    CDorvoListCtrl second;
    AddColumns(second, {{"Id", T::eInteger}, {"Nome", T::eText}, {"Importo", T::eDecimal}});
    second.resize(400, 300);
    second.show();
    bool ended = false;
    QObject::connect(&second, &CDorvoListCtrl::AllRowsRead, [&] { ended = true; });
    second.ReadRows(other, kSelect + QStringLiteral(" ORDER BY ID"), {}, Writer(second), 0, 1);
    ASSERT_TRUE(second.IsReading());
    other.Close();
    ASSERT_TRUE(RunLoopUntil([&] { return !second.IsReading(); }));
    EXPECT_FALSE(ended);
    EXPECT_LT(second.GetItemCount(), kRows);
}

// The server restarts while the list reads, and another statement attaches the connection
// again before the list's next slice: the read stops with the lost connection's message, which
// says the list is incomplete; the list never claims its rest.
TEST_F(ListReadTest, AReadCutOffByARestartStopsWithTheMessageAndNeverEndsEarly) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CConnectionLoss::Restored();
    const int rows = 20000;
    CDatabase other;
    other.Open(server.Params(path));
    other.ExecuteSQL("CREATE TABLE RIGA_LISTA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
                     "IMPORTO NUMERIC(15, 2))");
    other.ExecuteSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                    "INSERT INTO RIGA_LISTA (ID, NOME, IMPORTO) VALUES (:I, 'N' || :I, 1); "
                                    "I = I + 1; END END")
                         .arg(rows));
    CMessageBoxResponder messages;
    CDorvoListCtrl second;
    AddColumns(second, {{"Id", T::eInteger}, {"Nome", T::eText}, {"Importo", T::eDecimal}});
    second.resize(400, 300);
    second.show();
    bool ended = false;
    QObject::connect(&second, &CDorvoListCtrl::AllRowsRead, [&] { ended = true; });
    second.ReadRows(other, kSelect + QStringLiteral(" ORDER BY ID"), {}, Writer(second), 0, 1);
    ASSERT_TRUE(second.IsReading());

    server.StopServer();
    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    // (the first statement finds the connection gone, the next attaches again)
    for (int attempt = 0;; ++attempt) {
        try {
            other.ExecuteSQL(QStringLiteral("DELETE FROM RIGA_LISTA WHERE 1 = 0"));
            break;
        } catch (const CDBException& e) {
            ASSERT_EQ(e.m_kind, CDBException::Kind::ConnectionLost) << e.m_strError.toStdString();
            ASSERT_LT(attempt, 2);
        }
    }
    ASSERT_TRUE(RunLoopUntil([&] { return !second.IsReading(); }));
    EXPECT_FALSE(ended);
    EXPECT_LT(second.GetItemCount(), rows);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.LastText().startsWith(CConnectionLoss::Text())) << messages.LastText().toStdString();
    EXPECT_TRUE(messages.LastText().contains("L'elenco è incompleto")) << messages.LastText().toStdString();

    // Read again, every row comes.
    second.DeleteAllItems();
    ended = false;
    second.ReadRows(other, kSelect + QStringLiteral(" ORDER BY ID"), {}, Writer(second), 0, 1);
    ASSERT_TRUE(RunLoopUntil([&] { return ended; }));
    EXPECT_EQ(second.GetItemCount(), rows);
    other.Close();
    CConnectionLoss::Restored();
}

TEST_F(ListReadTest, InsideTheCallersTransactionEveryRowIsReadAtOnce) {
    ASSERT_TRUE(db().BeginTrans());
    StartRead(QStringLiteral(" WHERE ID <= 5000"));
    EXPECT_FALSE(list->IsReading());
    EXPECT_EQ(list->GetItemCount(), 5000);
    EXPECT_TRUE(db().CommitTrans());
}
