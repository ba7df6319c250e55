// Loading and saving a whole document: the order of its steps, the keys of its lines, the
// links and the VAT summary, deletion; a save that fails at any step leaves nothing and can
// be repeated; numbers taken by another connection.
#include "DocumentFixture.h"
#include "platform/testing/CEngineActivity.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace document_test;

namespace {

class DocumentSave : public DocumentFixture {
protected:
    std::unique_ptr<CDomainDocumentoMagazzino> withLines(long causal, int n) {
        auto d = document(causal);
        for (int i = 0; i < n; ++i) {
            auto l = line(QStringLiteral("ART%1").arg(i), "1", "2.50", i % 2 ? "10" : "22");
            l.Set_NRIGA(i + 1);
            d->Fwd_DETTAGLIO_Add(&l);
        }
        d->Ricalcola_TOTALI();
        return d;
    }
    std::unique_ptr<CDomainDocumentoMagazzino> loaded(long id) {
        auto d = std::make_unique<CDomainDocumentoMagazzino>(&db());
        d->Set_ID(id);
        EXPECT_TRUE(d->DB_Load());
        return d;
    }
    QList<long> lineKeys(long document) {
        QList<long> keys;
        QSqlQuery q(db().Connection());
        q.prepare("SELECT ID FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, ID");
        q.addBindValue(qlonglong(document));
        q.exec();
        while (q.next())
            keys << long(q.value(0).toLongLong());
        return keys;
    }
    // A document of the invoice causal with its number, in the fixture's year.
    static warehouse_test::Doc doc2007(long n) {
        warehouse_test::Doc d = warehouse_test::Numbered(kFattura, n);
        d.year = 2007;
        d.movement = QDateTime(QDate(2007, 3, 5), QTime(9, 0));
        return d;
    }
    static QList<long> keysOf(const CDomainDocumento& d) {
        QList<long> keys;
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i)
            keys << d.Get_DETTAGLIO()->GetAt(i)->Get_ID();
        return keys;
    }
};

TEST_F(DocumentSave, TheLineViewHandsBackTheKeyItGives) {
    const long id = warehouse_test::SaveDocument(db(), warehouse_test::Numbered(kDdt, 1));
    for (const char* view : {"VOCI_DOCUMENTO_OPER", "VOCI_DOCUMENTO_MODA_OPER"}) {
        db().BeginTrans();
        QSqlQuery q(db().Connection());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO %1 (ID_DOCUMENTO, TIPO) VALUES (%2, 'A') RETURNING ID")
                               .arg(view)
                               .arg(id)));
        ASSERT_TRUE(q.next());
        ASSERT_FALSE(q.value(0).isNull()) << view;
        const QVariant key = q.value(0);
        q.finish();
        EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID = ? AND ID_DOCUMENTO = ?",
                         {key, qlonglong(id)}),
                  1)
            << view;
        db().CommitTrans();
    }
}

TEST_F(DocumentSave, AddTakesItsKeyFirstAndNewLinesLearnTheirs) {
    warehouse_test::Progressive(db(), "FT", 2007, " ", 12, {kFattura});
    auto d = withLines(kFattura, 3);
    d->Set_NUMERO(d->GeneraNumeroDocumento());
    d->Set_CLI_FAT_ID(kCliente);
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    EXPECT_GT(d->Get_ID(), 0);
    const QList<long> keys = lineKeys(d->Get_ID());
    EXPECT_EQ(keys.size(), 3);
    EXPECT_EQ(keysOf(*d), keys);
    EXPECT_EQ(warehouse_test::NextNumber(db(), "FT", 2007), 13);
    // Saved again as it is: the same rows, the same keys.
    ASSERT_TRUE(d->DB_Edit());
    ASSERT_TRUE(d->DB_Edit());
    EXPECT_EQ(lineKeys(d->Get_ID()), keys);
    // A new line learns its key and keeps it on the next save.
    auto extra = line("NEW", "1", "1");
    extra.Set_NRIGA(9);
    d->Fwd_DETTAGLIO_Add(&extra);
    ASSERT_TRUE(d->DB_Edit());
    const long learnt = d->Get_DETTAGLIO()->GetAt(3)->Get_ID();
    EXPECT_GT(learnt, 0);
    ASSERT_TRUE(d->DB_Edit());
    EXPECT_EQ(lineKeys(d->Get_ID()), keys + QList<long>{learnt});
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(DocumentSave, EditingSweepsOnlyWhatLeftAndCopiesAreInserted) {
    auto first = withLines(kDdt, 3);
    ASSERT_TRUE(first->DB_AddNew());
    auto other = withLines(kDdt, 2);
    ASSERT_TRUE(other->DB_AddNew());
    const QList<long> otherKeys = lineKeys(other->Get_ID());

    auto d = loaded(first->Get_ID());
    const QList<long> keys = keysOf(*d);
    d->Ref_DETTAGLIO()->RemoveAt(1);
    // A line copied from the other document.
    d->Fwd_DETTAGLIO_Add(other->Get_DETTAGLIO()->GetAt(0));
    ASSERT_TRUE(d->DB_Edit());
    QList<long> now = lineKeys(d->Get_ID());
    std::sort(now.begin(), now.end());
    ASSERT_EQ(now.size(), 3);
    EXPECT_EQ(now.mid(0, 2), (QList<long>{keys[0], keys[2]}));
    EXPECT_FALSE(otherKeys.contains(now[2]));
    EXPECT_EQ(lineKeys(other->Get_ID()), otherKeys);
    EXPECT_EQ(keysOf(*d), (QList<long>{keys[0], keys[2], now[2]}));
}

TEST_F(DocumentSave, LinksAndVatRowsAgreeWithTheTotals) {
    auto note = withLines(kDdt, 1);
    ASSERT_TRUE(note->DB_AddNew());
    auto d = document(kFattura);
    d->Set_SCONTO_EXTRA(dec("10"));
    auto a = line("A1", "3", "10.00");
    auto b = line("B1", "1", "7.77", "10");
    d->Fwd_DETTAGLIO_Add(&a);
    d->Fwd_DETTAGLIO_Add(&b);
    d->Set_SPESE_TRASPORTO(dec("10.05"));
    d->Set_ID_IVA_SPESE_TRASPORTO("22");
    d->Set_ALIQUOTA_IVA_SPESE_TRASPORTO(dec("22"));
    d->Set_SPESE_INCASSO(dec("1.03"));
    d->Set_ID_IVA_SPESE_INCASSO("22");
    d->Set_ALIQUOTA_IVA_SPESE_INCASSO(dec("22"));
    ASSERT_EQ(d->AssociaDocumento(note->Get_ID(), false, false, false), 0);
    d->Ricalcola_TOTALI();
    // Expense VAT rounded: 10.05 and 1.03 at 22 % give 2.21 and 0.23.
    EXPECT_EQ(txt(d->Get_IVA_SPESE_TRASPORTO()), "2.21");
    EXPECT_EQ(txt(d->Get_TOTALE_IVA()), "9.08");
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    const QVariantList id{qlonglong(d->Get_ID())};
    EXPECT_EQ(warehouse_test::Scalar(
                  db(),
                  "SELECT SUM(CAST(TOTALE_IVA AS NUMERIC(18,4))) FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                  id)
                  .toString()
                  .toDouble(),
              9.08);
    EXPECT_EQ(warehouse_test::Scalar(db(), "SELECT TOTALE_IVA FROM DOCUMENTO WHERE ID = ?", id).toString(),
              "9.08");
    EXPECT_EQ(
        warehouse_test::Scalar(db(),
                               "SELECT SUM(CAST(TOTALE_IMPONIBILE AS NUMERIC(18,4))) FROM IVA_DOCUMENTO "
                               "WHERE ID_DOCUMENTO = ?",
                               id)
            .toString()
            .toDouble(),
        warehouse_test::Scalar(db(), "SELECT TOTALE_IMPONIBILE FROM DOCUMENTO WHERE ID = ?", id)
            .toString()
            .toDouble());
    // The stored lines carry the document's extra discount.
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? AND SCONTO_EXTRA = '10'", id), 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOC_REFERENZIA_DOCS WHERE ID_DOCUMENTO = ?", id), 1);

    // Reloading adds no link twice; saving it rewrites the same link.
    auto again = loaded(d->Get_ID());
    again->Load_DOCUMENTI_ASSOCIATI();
    EXPECT_EQ(again->Get_LISTA_DOCUMENTI_ASSOCIATI().GetSize(), 1);
    EXPECT_EQ(txt(again->Get_TOTALE_IVA()), "9.08");
    ASSERT_TRUE(again->DB_Edit());
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOC_REFERENZIA_DOCS WHERE ID_DOCUMENTO = ?", id), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ?", id), 2);
}

TEST_F(DocumentSave, AVatCodeNotOnFileRefusesTheSave) {
    auto d = withLines(kDdt, 2);
    auto bad = line("X1", "1", "1", "99");
    d->Fwd_DETTAGLIO_Add(&bad);
    EXPECT_FALSE(d->DB_AddNew());
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("\"99\"")) << m_messages.LastText().toStdString();
    EXPECT_EQ(d->Get_ID(), -1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 0);
}

// A causal that is not on file: the refusal names it in Italian and nothing is written.
TEST_F(DocumentSave, ACausalNotOnFileRefusesTheSaveInItalian) {
    auto d = withLines(987, 1);
    m_messages.Clear();
    EXPECT_FALSE(d->DB_AddNew());
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText().toStdString(), "Il riferimento a causale 987 non esiste.");
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 0);
}

TEST_F(DocumentSave, DeletingRunsOnlyTheProcedure) {
    auto d = withLines(kDdt, 2);
    ASSERT_TRUE(d->DB_AddNew());
    const long id = d->Get_ID();
    // A header change not saved stays unsaved: deletion writes no row before the procedure.
    sql("CREATE EXCEPTION E_PROVA_SCRITTURA 'scrittura durante l''eliminazione'");
    sql("CREATE TRIGGER T_PROVA_NO_UPDATE FOR DOCUMENTO BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA_SCRITTURA; "
        "END");
    sql("CREATE TRIGGER T_PROVA_NO_RIGHE FOR VOCI_DOCUMENTO BEFORE UPDATE AS BEGIN EXCEPTION "
        "E_PROVA_SCRITTURA; END");
    ASSERT_TRUE(d->DB_Delete()) << m_messages.LastText().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = ?", {qlonglong(id)}), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?", {qlonglong(id)}), 0);

    CDomainDocumentoModa moda(&db());
    moda.SetCausale(kDdt);
    CDomainVoceDocumentoModa garment(&db());
    garment.Set_ID_ARTICOLO("T1");
    garment.Set_ID_TAGLIA("M");
    garment.Set_ID_IVA("22", true);
    moda.Fwd_DETTAGLIO_Add(&garment);
    moda.Fwd_DETTAGLIO_Add(&garment);
    ASSERT_TRUE(moda.DB_AddNew()) << m_messages.LastText().toStdString();
    // The second line of one garment takes number 1 and the first's code.
    EXPECT_EQ(static_cast<const CDomainVoceDocumentoModa*>(moda.Get_DETTAGLIO()->GetAt(1))->Get_RN(), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO_MODA"), 2);
    ASSERT_TRUE(moda.DB_Delete());
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO_MODA"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 0);
}

// A save that fails at one step, forced by a trigger of the test: nothing of the document
// stays, the object is as before and saves once the fault is gone.
struct FailCase {
    const char* name;
    const char* trigger; // the body's table and condition
    int lines;
    bool callerTransaction;
};

const FailCase kFails[] = {
    {"the header", "DOCUMENTO BEFORE INSERT", 3, false},
    {"the links", "DOC_REFERENZIA_DOCS BEFORE INSERT", 3, false},
    {"the vat rows", "IVA_DOCUMENTO BEFORE INSERT", 3, false},
    {"the 500th of 1000 lines", "VOCI_DOCUMENTO BEFORE INSERT", 1000, false},
    {"the 500th line in the caller's transaction", "VOCI_DOCUMENTO BEFORE INSERT", 1000, true},
    {"the links in the caller's transaction", "DOC_REFERENZIA_DOCS BEFORE INSERT", 3, true},
};

class FailingSave : public DocumentSave, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingSave, LeavesNothingAndSavesAgain) {
    const FailCase& c = GetParam();
    warehouse_test::Progressive(db(), "FT", 2007, " ", 12, {kFattura});
    auto note = withLines(kDdt, 1);
    ASSERT_TRUE(note->DB_AddNew());
    const long before = number("SELECT COUNT(*) FROM DOCUMENTO");
    sql("CREATE EXCEPTION E_PROVA 'guasto di prova'");
    const QString table = QString(c.trigger).section(' ', 0, 0);
    const QString condition =
        table == "VOCI_DOCUMENTO" ? QStringLiteral("NEW.NRIGA = 500") : QStringLiteral("1 = 1");
    sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR %1 AS BEGIN IF (%2) THEN EXCEPTION E_PROVA; END")
            .arg(c.trigger, condition));

    auto d = withLines(kFattura, c.lines);
    d->Set_NUMERO(d->GeneraNumeroDocumento());
    ASSERT_EQ(d->AssociaDocumento(note->Get_ID(), false, false, false), 0);
    if (c.callerTransaction)
        db().BeginTrans();
    EXPECT_FALSE(d->DB_AddNew());
    if (c.callerTransaction)
        db().CommitTrans();
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("guasto di prova")) << m_messages.LastText().toStdString();
    EXPECT_EQ(d->Get_ID(), -1);
    EXPECT_EQ(keysOf(*d), QList<long>(c.lines, -1));
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), before);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOC_REFERENZIA_DOCS"), 0);
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO <> ?", {qlonglong(note->Get_ID())}), 0);
    EXPECT_EQ(
        number("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO <> ?", {qlonglong(note->Get_ID())}),
        0);
    EXPECT_EQ(warehouse_test::NextNumber(db(), "FT", 2007), 12);

    sql("ALTER TRIGGER T_PROVA INACTIVE");
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    EXPECT_EQ(d->Get_NUMERO(), 12);
    EXPECT_EQ(lineKeys(d->Get_ID()), keysOf(*d));
    EXPECT_EQ(warehouse_test::NextNumber(db(), "FT", 2007), 13);

    // An edit that fails keeps the new line's key unknown and the rows as they were.
    sql("ALTER TRIGGER T_PROVA ACTIVE");
    const QList<long> saved = keysOf(*d);
    auto extra = line("NEW", "1", "1");
    extra.Set_NRIGA(500);
    d->Fwd_DETTAGLIO_Add(&extra);
    if (table != "DOCUMENTO") {
        EXPECT_FALSE(d->DB_Edit());
        EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(c.lines)->Get_ID(), -1);
        EXPECT_EQ(lineKeys(d->Get_ID()), saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingSave, ::testing::ValuesIn(kFails),
                         [](const auto& info) { return warehouse_test::NameOf(info.param.name); });

TEST_F(DocumentSave, ALineWhoseArticleWasDeletedMeanwhileIsRefusedAndNothingIsStored) {
    for (const char* id : {"ART0", "ART1", "ART9"})
        sql(QStringLiteral("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('%1', 'Articolo %1')").arg(id));
    // The lines are built, then another user deletes the second article.
    auto d = withLines(kFattura, 2);
    sql("DELETE FROM ARTICOLO WHERE ID = 'ART1'");
    EXPECT_FALSE(d->DB_AddNew());
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(),
              QStringLiteral("ATTENZIONE!\n\nIl documento non è stato salvato: l'articolo \"ART1\" (Articolo ART1) "
                             "non esiste più in anagrafica (è stato eliminato).\n\nTogliere la riga dal documento "
                             "e salvarlo di nuovo."));
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM MOVIMENTO_VOCE_DOCUMENTO"), 0);
    EXPECT_EQ(d->Get_ID(), -1);

    // The code given to an article again: the same lines are saved.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('ART1', 'Articolo nuovo')");
    m_messages.Clear();
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    // A code never on file, typed on a line, is saved as before.
    auto libera = document(kFattura);
    auto riga = line("LIBERO", "1", "5");
    libera->Fwd_DETTAGLIO_Add(&riga);
    EXPECT_TRUE(libera->DB_AddNew()) << m_messages.LastText().toStdString();

    // An old document whose article went keeps being saved; a new line of a deleted article is not.
    sql("DELETE FROM ARTICOLO WHERE ID IN ('ART0', 'ART9')");
    auto vecchio = loaded(d->Get_ID());
    EXPECT_TRUE(vecchio->DB_Edit()) << m_messages.LastText().toStdString();
    auto nuova = line("ART9", "1", "5");
    vecchio->Fwd_DETTAGLIO_Add(&nuova);
    m_messages.Clear();
    EXPECT_FALSE(vecchio->DB_Edit());
    EXPECT_TRUE(m_messages.LastText().contains("l'articolo \"ART9\" (Articolo ART9) non esiste più"))
        << m_messages.LastText().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?", {qlonglong(d->Get_ID())}), 2);
}

TEST_F(DocumentSave, DeletedArticlesAreFoundInEveryBatchOfCodes) {
    // 60 articles: the codes are asked 25 at a time, the last batch filled up with its last one.
    for (int i = 0; i < 60; ++i)
        sql(QStringLiteral("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('ART%1', 'Articolo %1')").arg(i));
    for (const char* gone : {"ART0", "ART24", "ART25", "ART59"}) {
        auto d = withLines(kFattura, 60);
        sql(QStringLiteral("DELETE FROM ARTICOLO WHERE ID = '%1'").arg(gone));
        m_messages.Clear();
        EXPECT_FALSE(d->DB_AddNew()) << gone;
        EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("l'articolo \"%1\"").arg(gone)))
            << gone << " " << m_messages.LastText().toStdString();
        sql(QStringLiteral("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('%1', 'Di nuovo')").arg(gone));
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 0);
    // A code with trailing blanks is the engine's same code.
    sql("DELETE FROM ARTICOLO WHERE ID = 'ART7'");
    auto d = document(kFattura);
    auto riga = line("ART7  ", "1", "5");
    d->Fwd_DETTAGLIO_Add(&riga);
    EXPECT_FALSE(d->DB_AddNew());
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 0);
}

TEST_F(DocumentSave, AFiftyLineInvoiceSavedAgainPreparesOnlyItsOwnStatements) {
    // The statements a new invoice's transaction prepares for itself: the key's procedure
    // (its block), and per table (header, VAT rows, lines) the set's read and its write, with
    // the savepoint of the VAT rows and its release. The rates and precisions of the VAT
    // summary and the procedure's own description come from what the connection kept.
    CEngineActivity activity(params());
    const auto save = [&] {
        auto d = withLines(kFattura, 50);
        activity.Start();
        EXPECT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        return activity.Since();
    };
    save();
    const CEngineActivity::Counts n = save();
    EXPECT_LE(n.prepares, 9u);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM IVA_DOCUMENTO"), 4);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 100);
}

TEST_F(DocumentSave, ANumberAlreadyCommittedIsRefusedWithItsText) {
    warehouse_test::Progressive(db(), "FT", 2007, " ", 12, {kFattura});
    CDatabase other;
    other.Open(params());
    {
        CDomainDocumentoMagazzino first(&other);
        first.SetCausale(kFattura);
        first.Set_NUMERO(12);
        ASSERT_TRUE(first.DB_AddNew());
    }
    other.Close();
    auto d = withLines(kFattura, 2);
    d->Set_NUMERO(12);
    EXPECT_FALSE(d->DB_AddNew());
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("Il numero 12")) << m_messages.LastText().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 0);
    EXPECT_EQ(d->Get_ID(), -1);
}

TEST_F(DocumentSave, TwoConnectionsSavingOneNumberCommitOnce) {
    warehouse_test::Progressive(db(), "FT", 2007, " ", 12, {kFattura});
    std::atomic<int> committed{0}, refused{0}, finished{0};
    const CDatabaseParams where = params();
    auto save = [&](int delayMs) {
        CDatabase conn;
        conn.Open(where);
        conn.BeginTrans();
        bool ok = false;
        {
            CDomainDocumentoMagazzino d(&conn);
            d.SetCausale(kFattura);
            d.Set_NUMERO(12);
            CDomainVoceDocumentoMagazzino l(&conn);
            l.Set_ID_ARTICOLO("A1");
            l.Set_ID_IVA("22", true);
            d.Fwd_DETTAGLIO_Add(&l);
            ok = d.DB_AddNew();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (ok) {
            conn.CommitTrans();
            ++committed;
        } else {
            conn.Rollback();
            ++refused;
        }
        conn.Close();
        ++finished;
    };
    std::thread a(save, 300), b(save, 0);
    // A message from a worker is answered on this thread.
    while (finished < 2) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    a.join();
    b.join();
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 1);
    EXPECT_EQ(warehouse_test::NextNumber(db(), "FT", 2007), 13);
}

// A new document numbered with the number it proposed, which others took meanwhile (saved
// before it with the numbers listed, a negative one typed by hand): the save takes the next
// free number of the series and says so; a number typed over the proposal is refused when
// taken, as it always was. A save that fails later gives the proposal back.
struct ProposedCase {
    const char* name;
    std::vector<long> others; // saved after the proposal, before the save (negative: typed)
    long resetTo;             // the progressive set back to this number before proposing (0: no)
    long typed;               // the number typed over the proposal (0: the proposal kept)
    bool callerTransaction;
    bool linesFail;
    long given; // the number saved with; 0: refused
    long next;  // the progressive after the save
};

const ProposedCase kProposed[] = {
    {"taken meanwhile gives the next", {12}, 0, 0, false, false, 13, 14},
    {"taken in the caller's transaction gives the next", {12}, 0, 0, true, false, 13, 14},
    {"taken twice over, the progressive set back", {12, 13}, 12, 0, false, false, 14, 15},
    {"still free is kept when a higher one was typed", {-20}, 0, 0, false, false, 12, 21},
    {"typed and taken is refused", {12, 13}, 0, 13, false, false, 0, 14},
    {"typed and free is saved", {12}, 0, 15, false, false, 15, 16},
    {"taken, then a line fails: nothing saved, the proposal back", {12}, 0, 0, false, true, 0, 13},
};

class ProposedNumber : public DocumentSave, public ::testing::WithParamInterface<ProposedCase> {};

TEST_P(ProposedNumber, TakenMeanwhile) {
    const ProposedCase& c = GetParam();
    warehouse_test::Progressive(db(), "FT", 2007, " ", 12, {kFattura});
    if (c.resetTo > 0) {
        for (long n : c.others)
            warehouse_test::SaveDocument(db(), doc2007(std::abs(n)));
        sql(QStringLiteral("UPDATE PROGRESSIVO SET NUMERO = %1 WHERE ID = 'FT'").arg(c.resetTo));
    }
    auto d = withLines(kFattura, 2);
    const long proposed = d->GeneraNumeroDocumento();
    ASSERT_EQ(proposed, c.resetTo > 0 ? c.resetTo : 12);
    d->Set_NUMERO(c.typed > 0 ? c.typed : proposed);
    if (c.resetTo == 0) {
        // The others, from another workstation: proposed numbers through their own document.
        CDatabase other;
        other.Open(params());
        for (long n : c.others) {
            CDomainDocumentoMagazzino o(&other);
            o.SetCausale(kFattura);
            o.Set_NUMERO(n > 0 ? o.GeneraNumeroDocumento() : -n);
            ASSERT_EQ(o.Get_NUMERO(), std::abs(n));
            ASSERT_TRUE(o.DB_AddNew()) << m_messages.LastText().toStdString();
        }
        other.Close();
    }
    if (c.linesFail) {
        sql("CREATE EXCEPTION E_PROVA 'guasto di prova'");
        sql("CREATE TRIGGER T_PROVA FOR VOCI_DOCUMENTO BEFORE INSERT AS BEGIN EXCEPTION E_PROVA; END");
    }
    const long before = number("SELECT COUNT(*) FROM DOCUMENTO");
    const long asked = d->Get_NUMERO();
    m_messages.Clear();
    if (c.callerTransaction)
        db().BeginTrans();
    const bool saved = d->DB_AddNew();
    if (c.callerTransaction)
        db().CommitTrans();

    EXPECT_EQ(saved, c.given > 0) << m_messages.LastText().toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM DOCUMENTO"), before + (saved ? 1 : 0));
    EXPECT_EQ(warehouse_test::NextNumber(db(), "FT", 2007), c.next);
    if (saved) {
        EXPECT_EQ(d->Get_NUMERO(), c.given);
        EXPECT_EQ(number("SELECT NUMERO FROM DOCUMENTO WHERE ID = ?", {qlonglong(d->Get_ID())}), c.given);
        EXPECT_EQ(lineKeys(d->Get_ID()), keysOf(*d));
        EXPECT_EQ(lineKeys(d->Get_ID()).size(), 2);
        if (c.given != asked) {
            ASSERT_EQ(m_messages.Count(), 1);
            EXPECT_EQ(
                m_messages.LastText(),
                QStringLiteral("ATTENZIONE!\n\nIl numero %1 era già stato dato a un altro documento.\n\n"
                               "Al documento è stato dato il numero %2.")
                    .arg(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", asked),
                         CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", c.given)));
        } else {
            EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
        }
    } else {
        EXPECT_EQ(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains(c.linesFail ? QString("guasto di prova")
                                                               : QStringLiteral("Il numero %1").arg(asked)))
            << m_messages.LastText().toStdString();
        EXPECT_EQ(d->Get_ID(), -1);
        EXPECT_EQ(d->Get_NUMERO(), asked);
        EXPECT_EQ(keysOf(*d), QList<long>(2, -1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProposedNumber, ::testing::ValuesIn(kProposed),
                         [](const auto& info) { return warehouse_test::NameOf(info.param.name); });

// Two tills, each a process of its own on one Firebird server, saving sales of one causal as
// fast as they can, each numbered with the number its document proposed: no save is refused,
// every sale has a number of its own, and a till whose proposal the other took saved with the
// next free number and said which.
TEST(DocumentNumbersOnAServer, TwoTillsSavingFourHundredSales) {
    constexpr int kPerTill = 200;
    constexpr long kVendita = 210;
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CDatabase db;
    db.Open(server.Params(path));
    // The precisions a new database carries.
    EXPECT_EQ(warehouse_test::Count(db, "SELECT 1 FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'precisione/'"), 5);
    db.ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
    const long company = warehouse_test::Company(db);
    const long site = warehouse_test::Site(db);
    warehouse_test::Causal(db, kVendita);
    const int year = QDate::currentDate().year();
    warehouse_test::Progressive(db, "VE", year, " ", 1, {kVendita});

    std::vector<std::unique_ptr<QProcess>> tills;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(server.ToolEnvironment());
        p->start(QStringLiteral(CORVA_DOCUMENT_SAVER),
                 {server.Host(), QString::number(server.Port()), path, QString::number(kVendita),
                  QString::number(kPerTill), QString::number(company), QString::number(site)});
        ASSERT_TRUE(p->waitForStarted(60000)) << p->errorString().toStdString();
        tills.push_back(std::move(p));
    }
    QByteArray output[2];
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer waited;
        waited.start();
        while (!output[i].contains("PRONTO\n") && tills[i]->state() == QProcess::Running &&
               waited.elapsed() < 120000) {
            tills[i]->waitForReadyRead(1000);
            output[i] += tills[i]->readAllStandardOutput();
        }
        ASSERT_TRUE(output[i].contains("PRONTO\n"))
            << output[i].toStdString() << tills[i]->readAllStandardError().toStdString();
    }
    for (auto& p : tills)
        p->write("VIA\n");
    for (auto& p : tills)
        ASSERT_TRUE(p->waitForBytesWritten(60000));
    // Both read while they run, so that neither blocks on a full pipe.
    QElapsedTimer running;
    running.start();
    while ((tills[0]->state() != QProcess::NotRunning || tills[1]->state() != QProcess::NotRunning) &&
           running.elapsed() < 900000)
        for (int i = 0; i < 2; ++i) {
            tills[i]->waitForFinished(100);
            output[i] += tills[i]->readAllStandardOutput();
        }
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(tills[i]->state(), QProcess::NotRunning);
        output[i] += tills[i]->readAllStandardOutput();
        EXPECT_EQ(tills[i]->exitCode(), 0) << tills[i]->readAllStandardError().toStdString();
        EXPECT_TRUE(output[i].endsWith("FINE\n")) << output[i].right(500).toStdString();
    }

    int saved = 0, refused = 0, replaced = 0;
    QSet<long> given;
    for (const QByteArray& out : output) {
        const QList<QByteArray> lines = out.split('\n');
        for (int k = 0; k < lines.size(); ++k) {
            const QList<QByteArray> f = lines[k].split(' ');
            if (f.value(0) != "SALVATO")
                continue;
            const long proposed = f.value(2).toLong(), number = f.value(3).toLong();
            if (f.value(1) != "1") {
                ++refused;
                ADD_FAILURE() << lines[k].toStdString() << " " << lines.value(k + 1).toStdString();
                continue;
            }
            ++saved;
            given.insert(number);
            if (number != proposed) {
                ++replaced;
                EXPECT_GT(number, proposed);
                const QString message = QString::fromUtf8(lines.value(k + 1));
                EXPECT_TRUE(
                    message.startsWith(QStringLiteral("MESSAGGIO ATTENZIONE!||Il numero %1 era già stato "
                                                      "dato a un altro documento.||Al documento è stato "
                                                      "dato il numero %2.")
                                           .arg(CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", proposed),
                                                CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(" ", number))))
                    << message.toStdString();
            } else {
                EXPECT_NE(lines.value(k + 1).left(9), "MESSAGGIO") << lines.value(k + 1).toStdString();
            }
        }
    }
    EXPECT_EQ(saved, 2 * kPerTill);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(given.size(), 2 * kPerTill);
    // The tills raced: some proposals were taken by the other till before they were saved.
    EXPECT_GT(replaced, 0);
    EXPECT_EQ(warehouse_test::Count(db, "SELECT ID FROM DOCUMENTO"), 2 * kPerTill);
    EXPECT_EQ(warehouse_test::Count(db, "SELECT DISTINCT NUMERO FROM DOCUMENTO"), 2 * kPerTill);
    EXPECT_EQ(warehouse_test::Count(db, "SELECT ID FROM VOCI_DOCUMENTO"), 2 * kPerTill);
    // No number skipped: 1 to 400, and the progressive past them.
    EXPECT_EQ(warehouse_test::Scalar(db, "SELECT MAX(NUMERO) FROM DOCUMENTO").toInt(), 2 * kPerTill);
    EXPECT_EQ(warehouse_test::NextNumber(db, "VE", year), 2 * kPerTill + 1);
    db.Close();
}

} // namespace
