// The label print queues and the label forms on a private database and real widgets: the
// numbering in the writing transaction, the deletions with the renumbering trigger, the cells
// written at once, the imports from saved documents and from modified articles, the print run.
#include "DocumentProcessFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/partners/CDlgStampaEtichette.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/QStringPrinter.h"
#include "warehouse/articles/CDlgEtichetta.h"
#include "warehouse/articles/CDlgEtichettaModa.h"
#include "warehouse/articles/CDlgListaEtichette.h"
#include "warehouse/articles/CDlgListaEtichetteLotti.h"
#include "warehouse/articles/CDlgListaEtichetteModa.h"
#include "warehouse/articles/CodaEtichette.h"
#include "warehouse/articles/ListeEtichette.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

namespace label_queues_test {

using document_process_test::kSocieta;

// Base of the queue tests. It has three priced articles, a sales causal and a logged user ready,
// and gives helpers that write to the queue behind the window's back, so that a test can compare
// the tables, the list on the screen and the copies counter.
class LabelQueues : public document_process_test::DocumentProcessFixture {
protected:
    // The base set-up comes first because it provides the database used by the rest. The marks are
    // cleared last, after the articles are inserted, so a test starts with no article marked as
    // modified and sets just the marks it needs.
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(user);
        causal(kVendita, "F_CLIENTE, F_QUANTITA, F_VALORE", "1, -1, -1");
        priced("A1", "Vite", "12.20", "10", "15");
        priced("B2", "Dado", "6.10", "0", "");
        priced("C3", "Bullone", "3", "", "");
        sql("UPDATE ARTICOLO SET F_MODIFICATO = 0");
    }
    void TearDown() override {
        // The current user is static and would otherwise outlive the test and be seen by the next
        // one.
        CLoggedUser::Reset();
        DocumentProcessFixture::TearDown();
    }
    static constexpr long kVendita = 940;
    // The description is also stored in capitals as the reduced one, which lets the tests tell the
    // source of a label's text: 'Vite' is the full description, 'VITE' the reduced one.
    void priced(const char* id, const char* description, const char* price, const char* discount,
                const char* imposed) {
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, ID_IVA, PREZZO_PZ_EURO, "
            "PREZZO_PZ_EURO_IVATO, SCONTO_PREZZO_IMPOSTO, PREZZO_IMPOSTO_IVATO, CODICE_EAN, "
            "PEZZI_X_CONFEZIONE, F_GESTISCI_GIACENZE) VALUES (?, ?, ?, '22', '10', ?, ?, ?, ?, '6', 1)",
            {QString::fromLatin1(id), QString::fromLatin1(description),
             QString::fromLatin1(description).toUpper(), QString::fromLatin1(price),
             QString::fromLatin1(discount), QString::fromLatin1(imposed),
             QStringLiteral("800000000000") + id[1]});
    }
    // Inserts straight into the table, numbering from the highest number plus one, or from 1 on an
    // empty queue. Description, prices and EAN code stay null, so labels made here can be told
    // from those written by the window.
    void labels(std::initializer_list<const char*> articles) {
        for (const char* a : articles)
            db().ExecuteSQL(
                "INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, QUANTITA) VALUES ((SELECT COALESCE(MAX(NUMERO), "
                "0) + 1 FROM ETICHETTA), ?, 1)",
                {QString::fromLatin1(a)});
    }
    QStringList stored() {
        return rows("SELECT NUMERO, ID_ARTICOLO, QUANTITA FROM ETICHETTA ORDER BY NUMERO");
    }
    // The window gets the fixture's host as parent but belongs to the returned pointer, so it is
    // destroyed at the end of the test, before the host. A long queue may still be being read when
    // this returns.
    template <class T> std::unique_ptr<T> open() {
        auto d = std::make_unique<T>(&m_host, &db());
        d->show();
        return d;
    }
    // "number|code|copies" of each row.
    template <class T> static QStringList shown(T& d, int quantity) {
        // `quantity` is the index of the copies column, passed in by the caller since T may be any
        // of the queue windows.
        QStringList out;
        for (int row = 0; row < d.List().GetItemCount(); ++row)
            out << d.List().GetItemText(row, 0) + "|" + d.List().GetItemText(row, 1) + "|" +
                       d.List().GetItemText(row, quantity);
        return out;
    }
    // Searches by the text on the screen, where numbers are padded to three digits: number 2 is
    // found as "002", not "2". Returns -1 when the row is absent or has not been read yet.
    static int rowOf(CDorvoListCtrl& list, const QString& number) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == number)
                return row;
        return -1;
    }
    // Types into a cell's editor and confirms with Return.
    static void type(CDorvoListEditableCtrl& list, int row, int column, const QString& keys) {
        // EditLabel gives null for a column that cannot be edited. The ASSERT then leaves only
        // this helper, and the test goes on to its own checks.
        auto* line = dynamic_cast<QLineEdit*>(list.EditLabel(row, column));
        ASSERT_NE(line, nullptr);
        // Selecting the old text makes the typed keys replace it instead of being added to it.
        line->selectAll();
        QTest::keyClicks(line, keys);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Lets the event loop read the rest of a list, as long as a loaded machine needs.
    static void readAll(CDorvoListCtrl& list) {
        ASSERT_TRUE(WaitServingEvents([&] { return !list.IsReading(); }, 120000));
    }
    // A queue of `n` labels of C3, one copy each.
    void manyLabels(int n) {
        // One block run by the server writes the n rows without n separate statements. Numbers
        // start at 1, so the queue must be empty beforehand.
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                           "INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, QUANTITA) VALUES (:N, 'C3', 1); "
                           "N = N + 1; END END")
                .arg(n));
    }
    QString triggerActive(const char* name) {
        // In the Firebird system table 0 means that the trigger is active and 1 that it is
        // switched off, so the tests expect "0".
        return rows("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?",
                    {QString::fromLatin1(name)})
            .value(0);
    }
};

} // namespace label_queues_test

using namespace label_queues_test;
using document_process_test::dec;

TEST_F(LabelQueues, NewLabelsFollowTheHighestNumberAndDeletionsCloseTheGap) {
    labels({"C3", "C3", "C3"});
    auto d = open<CDlgListaEtichette>();
    EXPECT_EQ(d->List().GetItemCount(), 3);
    EXPECT_TRUE(d->InserisciArticoli({"A1", "B2"}));
    // Articles chosen by hand take the full description and one copy each, and are numbered 4 and
    // 5 after the three labels already there.
    EXPECT_EQ(
        rows("SELECT NUMERO, ID_ARTICOLO, QUANTITA, DESCRIZIONE, CODICE_EAN, PREZZO, SCONTO, PREZZO_IMPOSTO, "
             "PEZZI_X_CONFEZIONE, INFO6 FROM ETICHETTA WHERE NUMERO > 3 ORDER BY NUMERO"),
        (QStringList{"4|A1|1|Vite|8000000000001|12.20|10|15|6|1", "5|B2|1|Dado|8000000000002|6.10|0||6|1"}));
    EXPECT_EQ(shown(*d, 6), (QStringList{"001|C3|1", "002|C3|1", "003|C3|1", "004|A1|1", "005|B2|1"}));
    EXPECT_EQ(d->List().GetItemText(3, CDlgListaEtichette::eColPrezzo), QStringLiteral("12.20"));
    // The counter adds up the copies, not the rows; here both give 5 because every label has one
    // copy.
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("5"));

    // Delete 2 (of 1..5): stored and shown 1..4 at once.
    d->List().SelectItem(rowOf(d->List(), "002"), false);
    // The answer is set beforehand because the question is asked inside the call that follows.
    m_boxes.Answer(IDYES);
    d->OnEtichettaEliminaSelezionata();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Eliminare le etichette selezionate?"));
    // Numbers 3, 4 and 5 move down to 2, 3 and 4, and the labels keep their order.
    EXPECT_EQ(stored(), (QStringList{"1|C3|1", "2|C3|1", "3|A1|1", "4|B2|1"}));
    EXPECT_EQ(shown(*d, 6), (QStringList{"001|C3|1", "002|C3|1", "003|A1|1", "004|B2|1"}));

    // Delete all on an empty list asks nothing; on a full one it empties and leaves the
    // renumbering trigger on.
    m_boxes.Answer(IDYES);
    d->OnEtichetteEliminaTutti();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Eliminare tutte le etichette?"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(d->List().GetItemCount(), 0);
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("0"));
    EXPECT_EQ(triggerActive("TRIAD_ETICHETTA"), QStringLiteral("0"));
    // Forgets the earlier boxes, so that a count of 0 proves that no question was asked this time.
    m_boxes.Clear();
    d->OnEtichetteEliminaTutti();
    EXPECT_EQ(m_boxes.Count(), 0);

    // A number taken meanwhile by another workstation: the next one follows it.
    labels({"C3"});
    // Written after the window last read the queue. The insertion must take the highest number
    // from the table (2, so the next is 3) and not from the rows on the screen.
    sql("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, QUANTITA) VALUES (2, 'B2', 1)");
    EXPECT_TRUE(d->InserisciArticoli({"A1"}));
    EXPECT_EQ(stored(), (QStringList{"1|C3|1", "2|B2|1", "3|A1|1"}));
    // After the whole queue went, a single deletion still closes the gap.
    sql("DELETE FROM ETICHETTA WHERE NUMERO = 1");
    // The deletion is plain SQL and does not pass through the window, so only the trigger can have
    // moved 2 and 3 to 1 and 2.
    EXPECT_EQ(stored(), (QStringList{"1|B2|1", "2|A1|1"}));
}

TEST_F(LabelQueues, DeletionsAboveAThousandRenumberAsNumbers) {
    // More than 999 labels are needed because the padding stops at three digits: compared as text,
    // "1000" comes before "999".
    manyLabels(1002);
    auto d = open<CDlgListaEtichette>();
    readAll(d->List()); // the rows picked are on the screen
    // With 999 and 1001 gone, the old 1000 becomes 999 and the old 1002 becomes 1000.
    d->List().SelectItem(rowOf(d->List(), "999"), false);
    d->List().SelectItem(rowOf(d->List(), "1001"), false);
    m_boxes.Answer(IDYES);
    d->OnEtichettaEliminaSelezionata();
    // A thousand distinct whole numbers between 1 and 1000 can only be the full sequence, with no
    // gap and no duplicate.
    EXPECT_EQ(rows("SELECT COUNT(*), MIN(NUMERO), MAX(NUMERO), COUNT(DISTINCT NUMERO) FROM ETICHETTA"),
              QStringList{"1000|1|1000|1000"});
    QStringList numbers;
    for (int row = 0; row < d->List().GetItemCount(); ++row)
        numbers << d->List().GetItemText(row, 0);
    EXPECT_EQ(numbers.size(), 1000);
    // Rows 996 to 999, counted from zero, cross the change from three to four digits and show that
    // the order on the screen is by number.
    EXPECT_EQ(numbers.mid(996), (QStringList{"997", "998", "999", "1000"}));
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 1000);
}

TEST_F(LabelQueues, WhatConcernsTheWholeQueueWaitsForItsRead) {
    manyLabels(1002);
    // The first rows are shown while the rest is read; the counter waits for every row, with
    // the copies typed meanwhile.
    auto d = open<CDlgListaEtichette>();
    CDorvoListEditableCtrl& list = d->List();
    // A condition of the test: if the queue were read in one go, the steps below would prove
    // nothing about a read in progress.
    ASSERT_TRUE(list.IsReading());
    EXPECT_LT(list.GetItemCount(), 1002);
    type(list, 0, CDlgListaEtichette::eColQuantita, "5");
    readAll(list);
    EXPECT_EQ(list.GetItemCount(), 1002);
    // 1001 labels with one copy and the first one with 5 make 1006.
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("1006"));

    // A deletion while the queue is read renumbers every row, the ones still to come too.
    d = open<CDlgListaEtichette>();
    ASSERT_TRUE(d->List().IsReading());
    // Row 1 is label 002, with one copy: 1001 labels and 1005 copies are left.
    d->List().SelectItem(1, false);
    m_boxes.Answer(IDYES);
    d->OnEtichettaEliminaSelezionata();
    // The deletion does not return with the read half done: the list is complete at once, without
    // readAll().
    EXPECT_FALSE(d->List().IsReading());
    EXPECT_EQ(rows("SELECT COUNT(*), MAX(NUMERO), SUM(QUANTITA) FROM ETICHETTA"),
              QStringList{"1001|1001|1005"});
    QStringList numbers;
    for (int row = 0; row < d->List().GetItemCount(); ++row)
        numbers << d->List().GetItemText(row, 0);
    ASSERT_EQ(numbers.size(), 1001);
    EXPECT_EQ(numbers.first(), QStringLiteral("001"));
    EXPECT_EQ(numbers.last(), QStringLiteral("1001"));
    // No number appears twice, which would happen if rows read before and after the renumbering
    // were mixed.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 1001);
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("1005"));

    // The lot queue counts the same way.
    sql("EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER = 1; BEGIN WHILE (N <= 1002) DO BEGIN "
        "INSERT INTO ETICHETTA_LOTTO (NUMERO, ID_ARTICOLO, QUANTITA) VALUES (:N, 'C3', 2); N = N + 1; END "
        "END");
    auto lots = open<CDlgListaEtichetteLotti>();
    ASSERT_TRUE(lots->List().IsReading());
    readAll(lots->List());
    EXPECT_EQ(lots->List().GetItemCount(), 1002);
    // 1002 labels with 2 copies each.
    EXPECT_EQ(lots->EditContatore()->text(), QStringLiteral("2004"));
}

TEST_F(LabelQueues, CellsAreWrittenAtOnceByTheTypedNumberRule) {
    labels({"A1", "B2"});
    auto d = open<CDlgListaEtichette>();
    CDorvoListEditableCtrl& list = d->List();
    // Only prices, copies and discount are edited.
    EXPECT_EQ(list.EditLabel(0, CDlgListaEtichette::eColCodice), nullptr);
    // The comma is the decimal separator and the point groups the thousands: "1,5" is stored as
    // 1.5 and "1.234,50" as 1234.50.
    type(list, 0, CDlgListaEtichette::eColPrezzo, "1,5");
    type(list, 0, CDlgListaEtichette::eColPrezzoImposto, "1.234,50");
    type(list, 0, CDlgListaEtichette::eColQuantita, "4");
    EXPECT_EQ(rows("SELECT PREZZO, PREZZO_IMPOSTO, QUANTITA FROM ETICHETTA WHERE NUMERO = 1"),
              QStringList{"1.5|1234.50|4"});
    // 4 copies of the first label and 1 of the second: the counter follows the edited cell without
    // a reload.
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("5"));
    // The label deleted by another workstation: told, the cell keeps its value.
    CDatabase other;
    ASSERT_TRUE(other.Open(db().Params()));
    other.ExecuteSQL("DELETE FROM ETICHETTA WHERE NUMERO = 2");
    other.Close();
    type(list, 1, CDlgListaEtichette::eColQuantita, "9");
    EXPECT_EQ(
        m_boxes.LastText(),
        QStringLiteral("ATTENZIONE!\n\nL'etichetta che si sta modificando\nnon esiste più nella base dati"));
    EXPECT_EQ(list.GetItemText(1, CDlgListaEtichette::eColQuantita), QStringLiteral("1"));
    // The refused 9 does not enter the total, which still counts the copy of the label that is
    // gone: 4 + 1.
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("5"));
    // Refused text: the cell keeps its value, with the message.
    type(list, 0, CDlgListaEtichette::eColPrezzo, "abc");
    QCoreApplication::processEvents();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Immettere un numero."));
    // The stored price is still the one from the earlier edit; the refused text never reached the
    // table.
    EXPECT_EQ(rows("SELECT PREZZO FROM ETICHETTA WHERE NUMERO = 1"), QStringList{"1.5"});
}

TEST_F(LabelQueues, ModifiedArticlesAreQueuedByDescriptionAndTheMarkIsReset) {
    // B2 is queued before the import, to cover an article that already has its label.
    labels({"B2"});
    sql("UPDATE ARTICOLO SET F_MODIFICATO = 1 WHERE ID IN ('A1', 'B2', 'C3')");
    auto d = open<CDlgListaEtichette>();
    d->OnImportaetichetteImportagliarticolimodificati();
    // Bullone, Dado (queued: one more copy), Vite.
    EXPECT_EQ(
        rows("SELECT NUMERO, ID_ARTICOLO, QUANTITA, DESCRIZIONE, PREZZO FROM ETICHETTA ORDER BY NUMERO"),
        (QStringList{"1|B2|2|<null>|<null>", "2|C3|1|BULLONE|3", "3|A1|1|VITE|12.20"}));
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("4"));

    m_boxes.Answer(IDNO);
    d->OnImportaetichetteReimpostaarticolimodificati();
    EXPECT_TRUE(
        m_boxes.LastText().startsWith(QStringLiteral("ATTENZIONE!\n\nLo stato di modifica degli articoli")));
    // Three marks are left, so neither the import nor the refused question clears them; only the
    // confirmed reset does.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE F_MODIFICATO = 1"), QStringList{"3"});
    m_boxes.Answer(IDYES);
    d->OnImportaetichetteReimpostaarticolimodificati();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Operazione terminata con successo!"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE F_MODIFICATO = 1"), QStringList{"0"});
}

TEST_F(LabelQueues, DocumentsAddTheirLinesAndAnErrorUndoesTheWholeImport) {
    labels({"B2"});
    // The document sells 3 pieces of B2, which is already queued with one copy, and 2 of A1, which
    // is not.
    const long first = saved(kVendita, QDate(2026, 3, 1), {line("B2", "3", "5"), line("A1", "2", "10")},
                             document_process_test::kCliente);
    auto d = open<CDlgListaEtichette>();
    EXPECT_TRUE(d->ImportaDocumenti({first}));
    // B2 queued: its copies grow; A1 new, priced by the generated line.
    EXPECT_EQ(
        rows("SELECT NUMERO, ID_ARTICOLO, QUANTITA, DESCRIZIONE, CODICE_EAN, SCONTO, PREZZO_IMPOSTO, INFO6 "
             "FROM ETICHETTA ORDER BY NUMERO"),
        (QStringList{"1|B2|4|<null>|<null>|<null>|<null>|<null>", "2|A1|2|VITE|8000000000001|10|15|1"}));
    const QString prezzo = rows("SELECT PREZZO FROM ETICHETTA WHERE NUMERO = 2").value(0);
    EXPECT_FALSE(prezzo.isEmpty());
    // The price is stored with a decimal point, whatever separator the forms show.
    EXPECT_FALSE(prezzo.contains(u','));

    // A document that cannot be loaded: nothing of the import stays.
    EXPECT_FALSE(d->ImportaDocumenti({first, 999999}));
    // The first document is valid and on its own would have brought the labels to 7 and 4 copies.
    // The second cannot be loaded, and the copies stay at 4 and 2.
    EXPECT_EQ(rows("SELECT NUMERO, QUANTITA FROM ETICHETTA ORDER BY NUMERO"), (QStringList{"1|4", "2|2"}));
}

TEST_F(LabelQueues, LotLinesMatchArticleAndLotAndTakePackagesInFruitDocuments) {
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 1, 'A1')");
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 2, 'A1')");
    // Builds an A1 line tied to a lot of 2026. Quantity and packages differ on purpose, so the
    // result shows which of the two became copies.
    auto lot = [this](const char* quantity, long number, long packages) {
        auto v = line("A1", quantity, "2", "22", packages);
        v.Set_LOTTO_ANNO(2026);
        v.Set_LOTTO_NUMERO(number);
        return v;
    };
    const long doc = saved(kVendita, QDate(2026, 3, 1),
                           {lot("3", 1, 7), lot("2", 2, 5), lot("4", 1, 1), line("B2", "1", "1")},
                           document_process_test::kCliente);
    // Module -1 stands for no particular module, and the window falls back to 4.
    CDlgListaEtichetteLotti d(&m_host, &db(), -1);
    d.show();
    EXPECT_EQ(d.GetIdModulo(), 4);
    EXPECT_TRUE(d.ImportaDocumenti({doc}));
    // Lines with the same article and lot are added up: lot 1 gets 3 + 4 = 7 copies and lot 2 gets
    // 2. The B2 line has no lot and makes no label.
    EXPECT_EQ(
        rows("SELECT NUMERO, ID_ARTICOLO, LOTTO_ANNO, LOTTO_NUMERO, QUANTITA, INFO6 FROM ETICHETTA_LOTTO "
             "ORDER BY NUMERO"),
        (QStringList{"1|A1|2026|1|7|1", "2|A1|2026|2|2|1"}));
    // The lot code is the year, the lot number on eight digits and an EAN-13 check digit: 2026,
    // 00000001 and 5. The weighted sum is 2 + 2 + 18 + 3 = 25, and 5 more reach 30.
    EXPECT_EQ(d.List().GetItemText(0, CDlgListaEtichetteLotti::eColLotto), QStringLiteral("2026000000015"));
    EXPECT_EQ(d.EditContatore()->text(), QStringLiteral("9"));

    // Fruit and vegetables: the packages.
    CDlgListaEtichetteLotti fruit(&m_host, &db(), 27);
    fruit.show();
    // Deleting from the highest number down leaves the renumbering trigger no later rows to move.
    sql("DELETE FROM ETICHETTA_LOTTO ORDER BY NUMERO DESC");
    EXPECT_TRUE(fruit.ImportaDocumenti({doc}));
    // The same document now counts packages: 7 + 1 = 8 for lot 1 and 5 for lot 2.
    EXPECT_EQ(rows("SELECT LOTTO_NUMERO, QUANTITA FROM ETICHETTA_LOTTO ORDER BY NUMERO"),
              (QStringList{"1|8", "2|5"}));

    // The lots list's choice; the quantity edited in place; delete all with the trigger left on.
    EXPECT_TRUE(fruit.InserisciLotti(
        {{QStringLiteral("2026000000020"), QStringLiteral("A1"), QStringLiteral("Vite")}}));
    // A lot picked by hand gets a label of its own with one copy, even though label 2 is already
    // for the same lot. Only imports add to a label already queued.
    EXPECT_EQ(
        rows("SELECT NUMERO, LOTTO_NUMERO, QUANTITA, DESCRIZIONE FROM ETICHETTA_LOTTO WHERE NUMERO = 3"),
        QStringList{"3|2|1|Vite"});
    type(fruit.List(), 2, CDlgListaEtichetteLotti::eColQuantita, "6");
    EXPECT_EQ(rows("SELECT QUANTITA FROM ETICHETTA_LOTTO WHERE NUMERO = 3"), QStringList{"6"});
    // 8 + 5 + 6 copies, the last being the quantity just typed.
    EXPECT_EQ(fruit.EditContatore()->text(), QStringLiteral("19"));
    fruit.List().SelectItem(0, false);
    m_boxes.Answer(IDYES);
    fruit.OnEtichettaEliminaSelezionata();
    // Label 1, of lot 1, is removed; the two labels left are both of lot 2 and become 1 and 2.
    EXPECT_EQ(rows("SELECT NUMERO, LOTTO_NUMERO FROM ETICHETTA_LOTTO ORDER BY NUMERO"),
              (QStringList{"1|2", "2|2"}));
    m_boxes.Answer(IDYES);
    fruit.OnEtichetteEliminaTutti();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ETICHETTA_LOTTO"), QStringList{"0"});
    EXPECT_EQ(triggerActive("TRIAD_ETICHETTA_LOTTO"), QStringLiteral("0"));
}

TEST_F(LabelQueues, FashionQueueShowsGarmentColumnsAndImportsFashionLines) {
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('R', 'Rosso')");
    // The fashion queue keeps the garment in the INFO columns: size and colour together, size,
    // colour code, colour description and line.
    sql("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, QUANTITA, INFO, INFO2, INFO3, INFO4, INFO5) VALUES (1, "
        "'A1', 2, "
        "'M ~ R', 'M', 'R', 'Rosso', 'Estate')");
    auto d = open<CDlgListaEtichetteModa>();
    EXPECT_EQ(d->GetIdModulo(), 19);
    ASSERT_EQ(d->List().GetItemCount(), 1);
    EXPECT_EQ(d->List().GetItemText(0, CDlgListaEtichetteModa::eColModaTagliaColore),
              QStringLiteral("M ~ R"));
    EXPECT_EQ(d->List().GetItemText(0, CDlgListaEtichetteModa::eColModaLinea), QStringLiteral("Estate"));
    // Copies can be typed in the article queue but not here, where the cell offers no editor.
    EXPECT_EQ(d->List().EditLabel(0, CDlgListaEtichetteModa::eColModaQuantita), nullptr);
    EXPECT_EQ(d->EditContatore()->text(), QStringLiteral("2"));
}

TEST_F(LabelQueues, PrintMakesTheRunAndThePreviewAsksTheProgram) {
    labels({"A1", "B2"});
    // Different quantities, 1 for A1 and 2 for B2, show in the run that the copies asked multiply
    // those of the label.
    sql("UPDATE ETICHETTA SET QUANTITA = 2 WHERE NUMERO = 2");
    // The shipped model is removed so that the only models of the category are the ones added
    // below.
    sql("DELETE FROM INFO_STAMPA WHERE CATEGORIA = 'etichette'");
    auto d = open<CDlgListaEtichette>();
    // No model of the category: refused with its message.
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (901, 'etichette', "
        "'Etichette/prova', 'etichette/x.xml', 1)");
    // Prepares the answers for the next options dialog and must be called before each
    // OnEventPrint(). The inner handler copies its values because it runs after this lambda has
    // returned. `before` runs while the dialog is open, just ahead of OK.
    auto options = [](bool preview, std::function<void()> before = {}) {
        whenShown<CDlgStampaEtichette>([preview, before](CDlgStampaEtichette* o) {
            o->m_spinDalNumero->setValue(2);
            o->m_spinCopie->setValue(2);
            o->m_checkAnteprima->setChecked(preview);
            if (before)
                before();
            o->OnOK();
        });
    };
    // The model exists when the dialog opens and is deleted before OK, so the window has to look
    // it up again when it prints.
    options(true, [this] { sql("DELETE FROM INFO_STAMPA WHERE NUMERO = 901"); });
    d->OnEventPrint();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Modello di stampa inesistente"));

    // This path leads out of the print folder, which the direct print refuses.
    sql("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (902, 'etichette', "
        "'Etichette/fuori', '../../x.xml', 1)");
    options(false);
    d->OnEventPrint();
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("non si trova nella cartella delle stampe")));
    // The refused print leaves no run rows behind.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STAMPA_ETICHETTA"), QStringList{"0"});

    // The preview: request 13/55 with the model and the run, whose rows are one empty position
    // then each label's copies times the copies asked.
    CRequestReceiverSpy spy;
    options(true);
    d->OnEventPrint();
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 13);
    EXPECT_EQ(int(requests[0].GetOperation()), 55);
    // The request carries the number of the model in its first value and the id of the run in the
    // second, used below to read the rows.
    EXPECT_EQ(requests[0].GetInfo(), DWORD(902));
    // COALESCE shows the null article of an empty position as "-". Starting from 2 leaves position
    // 1 empty; then come A1 with 1 x 2 labels and B2 with 2 x 2, up to position 7.
    EXPECT_EQ(rows(QStringLiteral("SELECT POSIZIONE, COALESCE(ID_ARTICOLO, '-') FROM STAMPA_ETICHETTA WHERE "
                                  "ID_STAMPA = %1 ORDER BY POSIZIONE")
                       .arg(requests[0].GetInfo2())),
              (QStringList{"1|-", "2|A1", "3|A1", "4|B2", "5|B2", "6|B2", "7|B2"}));
}

TEST_F(LabelQueues, RunsOfTwoConnectionsNeverMix) {
    labels({"A1"});
    sql("INSERT INTO ETICHETTA_LOTTO (NUMERO, ID_ARTICOLO, QUANTITA, LOTTO_ANNO, LOTTO_NUMERO) SELECT 1, "
        "'A1', 1, "
        "2026, 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM LOTTO WHERE ANNO = 2026 AND NUMERO = 1)");
    CDatabase other;
    ASSERT_TRUE(other.Open(db().Params()));
    // Calls the procedure with no empty positions and returns the id of the new run, or 0 if no
    // row came back.
    auto run = [](CDatabase& database, const char* procedure, int copies) {
        QSqlQuery q(database.Connection());
        EXPECT_TRUE(q.exec(QStringLiteral("EXECUTE PROCEDURE %1(0, %2, 'X', 0)").arg(procedure).arg(copies)));
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    // The two transactions overlap: the second run is made while the first is still uncommitted
    // and invisible to it. An id worked out from the rows in the table could come out the same for
    // both.
    db().BeginTrans();
    const qlonglong a = run(db(), "GENERA_STAMPA_ETICHETTA", 1);
    other.BeginTrans();
    const qlonglong b = run(other, "GENERA_STAMPA_ETICHETTA", 3);
    other.CommitTrans();
    db().CommitTrans();
    other.Close();
    EXPECT_NE(a, b);
    // One label gives 1 row with one copy and 3 rows with three copies, each group under its own
    // id. The expected order relies on the run made first having the lower id.
    EXPECT_EQ(rows("SELECT ID_STAMPA, COUNT(*), MIN(INTESTAZIONE) FROM STAMPA_ETICHETTA GROUP BY ID_STAMPA "
                   "ORDER BY 1"),
              (QStringList{QStringLiteral("%1|1|X").arg(a), QStringLiteral("%1|3|X").arg(b)}));
}

TEST_F(LabelQueues, TheLabelFormComputesTheUnitPriceAndChecksTheCopies) {
    CDlgEtichetta f(&m_host, &db());
    // Operation and number are set before show(), so that the form already knows which label it is
    // working on when it opens.
    f.SetOperation(eOperationInsert);
    f.SetNumero(1);
    f.show();
    // An unknown code empties EAN, description and prices; a known one fills them.
    f.m_editCodice->setText("A1");
    // setText() is not typing, so the handler is called by hand. The key press below goes through
    // the widget and needs no such call.
    f.OnChangeCodiceArticolo();
    EXPECT_EQ(f.m_editEan->text(), QStringLiteral("8000000000001"));
    // The extra letter makes the code unknown, and the data of A1 must not stay beside it.
    QTest::keyClick(f.m_editCodice, Qt::Key_X);
    EXPECT_EQ(f.m_editEan->text(), QString());
    EXPECT_EQ(f.m_editDescrizione->text(), QString());
    EXPECT_TRUE(f.m_editPrezzo->Get_Number().IsZero());
    f.m_editCodice->setText("A1");
    f.OnChangeCodiceArticolo();
    // Imposed 10.00 and discount 20: 8.00; changing the unit price leaves both.
    f.m_editPrezzoImposto->clear();
    QTest::keyClicks(f.m_editPrezzoImposto, "10");
    f.m_editSconto->clear();
    QTest::keyClicks(f.m_editSconto, "20");
    EXPECT_EQ(f.m_editPrezzo->Get_Number(), dec("8"));
    f.m_editPrezzo->clear();
    QTest::keyClicks(f.m_editPrezzo, "7,5");
    f.m_editPrezzoImposto->Update(true);
    EXPECT_EQ(f.m_editPrezzoImposto->Get_Number(), dec("10"));
    // No copies: refused, the form stays.
    f.m_editQuantita->clear();
    QTest::keyClicks(f.m_editQuantita, "0");
    f.OnOK();
    EXPECT_TRUE(m_boxes.LastText().startsWith(
        QStringLiteral("Attenzione! La quantità delle etichette è minore di uno.")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ETICHETTA"), QStringList{"0"});
    f.m_editQuantita->clear();
    QTest::keyClicks(f.m_editQuantita, "3");
    f.OnOK();
    // The unit price typed by hand, 7.50, is saved as it is, beside the imposed price and the
    // discount that would give 8.
    EXPECT_EQ(rows("SELECT NUMERO, ID_ARTICOLO, QUANTITA, PREZZO, SCONTO, PREZZO_IMPOSTO, DESCRIZIONE, INFO6 "
                   "FROM ETICHETTA"),
              QStringList{"1|A1|3|7.50|20|10.00|VITE|1"});

    // Modify locks the code; the fashion form locks the EAN code too.
    CDlgEtichetta m(&m_host, &db());
    m.SetOperation(eOperationModify);
    m.SetNumero(1);
    m.show();
    EXPECT_TRUE(m.m_editCodice->isReadOnly());
    EXPECT_FALSE(m.m_btnSelezArticolo->isEnabled());
    EXPECT_EQ(m.m_editQuantita->Get_Number(), dec("3"));
    CDlgEtichettaModa mm(&m_host, &db());
    mm.SetOperation(eOperationModify);
    mm.SetNumero(1);
    mm.show();
    EXPECT_TRUE(mm.m_editEan->isReadOnly());
}

TEST_F(LabelQueues, AFashionLabelNeedsAGarment) {
    CDlgEtichettaModa f(&m_host, &db());
    f.SetOperation(eOperationInsert);
    f.SetNumero(1);
    f.show();
    f.m_editCodice->setText("A1");
    f.OnChangeCodiceArticoloModa();
    // The article alone is not enough: without a chosen garment the form refuses to save and stays
    // open.
    f.OnOK();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Selezionare un capo."));
    EXPECT_TRUE(f.isVisible());
    // The garments list's choice.
    CDlgEtichettaModa::RegistraSceltaCapo(
        [](QWidget*, CDatabase*, const QString& articolo, CDlgEtichettaModa::SCapo& capo) {
            capo = {QStringLiteral("2000000000015"), QStringLiteral("M"), QStringLiteral("R"),
                    QStringLiteral("Rosso")};
            return articolo == QLatin1String("A1");
        });
    f.OnSelezCapo();
    // The registered function is shared by all the forms, so it is removed at once and cannot
    // answer in another test.
    CDlgEtichettaModa::RegistraSceltaCapo({});
    f.OnOK();
    // The EAN code is the garment's and not the article's, and INFO joins size and colour as "M ~
    // R".
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, CODICE_EAN, INFO, INFO2, INFO3, INFO4 FROM ETICHETTA"),
              QStringList{"A1|2000000000015|M ~ R|M|R|Rosso"});
}

TEST_F(LabelQueues, AFormOnAVanishedLabelDoesNotOpen) {
    labels({"A1", "B2"});
    auto d = open<CDlgListaEtichette>();
    d->List().SelectItem(1, false);
    // Removed behind the window, which still shows and has selected the row.
    sql("DELETE FROM ETICHETTA WHERE NUMERO = 2");
    d->OnEventUpdate();
    EXPECT_EQ(
        m_boxes.LastText(),
        QStringLiteral("ATTENZIONE!\n\nL'etichetta che si sta modificando\nnon esiste più nella base dati"));
    // After the message the list no longer shows the row that is gone.
    EXPECT_EQ(d->List().GetItemCount(), 1);
}

// Each queue opens its own label form on the selected label, for the operation asked.
TEST_F(LabelQueues, EachQueueOpensItsOwnLabelForm) {
    labels({"A1", "B2"});
    // The default values match none of the expected ones: if no form opens, number 0 and the list
    // operation make the checks fail.
    struct Opened {
        bool moda = false;
        long numero = 0;
        EDorvoWindowOperation operazione = eOperationList;
    };
    // Opens the form on the second row and returns what was seen. The handler may hold `opened` by
    // reference because it runs inside the event call, while this function is still active.
    const auto apri = [](CDlgListaEtichette& d, bool modifica) {
        Opened opened;
        whenShown<CDlgEtichetta>([&opened](CDlgEtichetta* f) {
            // The fashion form derives from the plain one, so one handler catches both and the
            // cast tells which was opened.
            opened = {qobject_cast<CDlgEtichettaModa*>(f) != nullptr, f->GetNumero(), f->GetOperation()};
            // Closes the form without saving, so that the call that opened it can return.
            f->reject();
        });
        d.List().SelectItem(1, true);
        if (modifica)
            d.OnEventUpdate();
        else
            d.OnEventView();
        return opened;
    };
    for (const bool modifica : {true, false}) {
        const EDorvoWindowOperation attesa = modifica ? eOperationModify : eOperationView;
        auto articoli = open<CDlgListaEtichette>();
        const Opened a = apri(*articoli, modifica);
        EXPECT_FALSE(a.moda);
        EXPECT_EQ(a.numero, 2);
        EXPECT_EQ(a.operazione, attesa);
        auto moda = open<CDlgListaEtichetteModa>();
        const Opened m = apri(*moda, modifica);
        EXPECT_TRUE(m.moda);
        EXPECT_EQ(m.numero, 2);
        EXPECT_EQ(m.operazione, attesa);
    }
}

TEST_F(LabelQueues, FashionLinesQueueTheirGarmentWithColourAndLine) {
    // The rows go in from the general to the particular, each after those it names: scale, size,
    // colour and line first, then the fashion data of A1 and finally its garment.
    sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')");
    sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('44', 'IT')");
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('R', 'Rosso')");
    sql("INSERT INTO LINEA (ID, DESCRIZIONE) VALUES ('ES', 'Estate')");
    sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_LINEA, ID_SCALA_TAGLIA) VALUES ('A1', 'ES', 'IT')");
    sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) VALUES ('A1', "
        "'IT', '44', "
        "'R', '2100000000014')");
    // Builds a line for the single garment A1, size 44, colour R; only the quantity changes from
    // line to line.
    auto garment = [this](const char* quantity) {
        CDomainVoceDocumentoModa l(&db());
        l.Set_ID_ARTICOLO("A1");
        l.Set_QUANTITA(dec(quantity));
        l.Set_PREZZO_PZ(dec("10"));
        l.Set_ID_IVA("22", true);
        l.Set_ID_SCALA_TAGLIA("IT");
        l.Set_ID_TAGLIA("44");
        l.Set_ID_COLORE("R");
        return l;
    };
    CDomainDocumentoModa doc(&db());
    ASSERT_TRUE(doc.SetCausale(kVendita));
    // Two lines of the same garment must end in one label with 2 + 1 = 3 copies, not in two
    // labels.
    for (const char* quantity : {"2", "1"}) {
        auto l = garment(quantity);
        doc.Fwd_DETTAGLIO_Add(&l);
    }
    const long id = save(doc, QDate(2026, 3, 1), document_process_test::kCliente);
    auto d = open<CDlgListaEtichetteModa>();
    EXPECT_TRUE(d->ImportaDocumenti({id}));
    // The document lines hold only codes: 'Rosso' comes from the colour table and 'Estate' from
    // the line linked to the article.
    EXPECT_EQ(rows("SELECT NUMERO, ID_ARTICOLO, QUANTITA, INFO, INFO2, INFO3, INFO4, INFO5, DESCRIZIONE FROM "
                   "ETICHETTA"),
              QStringList{"1|A1|3|44 ~ R|44|R|Rosso|Estate|VITE"});
    EXPECT_EQ(d->List().GetItemText(0, CDlgListaEtichetteModa::eColModaDesColore), QStringLiteral("Rosso"));
}

TEST_F(LabelQueues, TheListFactoryOpensTheQueueOfTheModule) {
    // The creators must be registered before GetList() can find them. They are removed at the end
    // because the registry is shared with other tests.
    ListeEtichette::Registra();
    // List 90 is the article queue and 91 the lot queue. The last column is the module the window
    // reports: the fashion queue opened for 21 still says 19, and the lot queue turns -1 into 4
    // but keeps 27.
    const struct {
        int list;
        int module;
        const char* window;
        int windowModule;
    } cases[] = {
        {90, 4, "CDlgListaEtichette", 4},       {90, 19, "CDlgListaEtichetteModa", 19},
        {90, 21, "CDlgListaEtichetteModa", 19}, {91, 4, "CDlgListaEtichetteLotti", 4},
        {91, -1, "CDlgListaEtichetteLotti", 4}, {91, 27, "CDlgListaEtichetteLotti", 27},
    };
    for (const auto& c : cases) {
        const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(c.list);
        ASSERT_NE(creator, nullptr);
        CDorvoShellCall call;
        call.parent = &m_host;
        call.database = &db();
        call.moduleCode = c.module;
        // The window handed back by the creator belongs to the caller, so it is deleted at the end
        // of each round.
        std::unique_ptr<CDorvoListWindow> window((*creator)(call));
        ASSERT_NE(window, nullptr);
        // The pointer is of the base type; the Qt meta-object gives the name of the class really
        // created.
        EXPECT_STREQ(window->metaObject()->className(), c.window) << c.list << "/" << c.module;
        if (auto* lotti = dynamic_cast<CDlgListaEtichetteLotti*>(window.get())) {
            EXPECT_EQ(lotti->GetIdModulo(), c.windowModule);
        } else if (auto* articoli = dynamic_cast<CDlgListaEtichette*>(window.get())) {
            // The fashion queue derives from the article queue, so this branch checks the module
            // of both.
            EXPECT_EQ(articoli->GetIdModulo(), c.windowModule);
        }
    }
    ListeEtichette::Rimuovi();
}

TEST_F(LabelQueues, AFailedInsertWritesNothingAndReloads) {
    // Only lot 1 of 2026 exists; the failing insertion below depends on lot 99 being absent.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 1, 'A1')");
    CDlgListaEtichetteLotti d(&m_host, &db(), 4);
    d.show();
    // Without a chooser of lots, the window says the function is not there yet.
    CodaEtichette::RegistraSceltaLotti({});
    d.OnEventNew();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Funzione non ancora disponibile in questa versione."));
    // The second lot does not exist: the first is not written either.
    EXPECT_FALSE(
        d.InserisciLotti({{QStringLiteral("2026000000015"), QStringLiteral("A1"), QStringLiteral("Vite")},
                          {QStringLiteral("2026000000992"), QStringLiteral("A1"), QStringLiteral("Vite")}}));
    EXPECT_FALSE(m_boxes.LastText().isEmpty());
    // The codes stand for lots 1 and 99. The first could be written, but both belong to one
    // transaction, and the failure of the second undoes it.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ETICHETTA_LOTTO"), QStringList{"0"});
    EXPECT_EQ(d.List().GetItemCount(), 0);
    // The lots list's choice.
    CodaEtichette::RegistraSceltaLotti([](QWidget*, CDatabase*, QList<CodaEtichette::SLottoScelto>& lotti) {
        lotti = {{QStringLiteral("2026000000015"), QStringLiteral("A1"), QStringLiteral("Vite")}};
        return true;
    });
    d.OnEventNew();
    CodaEtichette::RegistraSceltaLotti({});
    // The year and the number come from the code of the chosen lot: 2026000000015 gives 2026 and
    // 1, with one copy.
    EXPECT_EQ(rows("SELECT NUMERO, LOTTO_ANNO, LOTTO_NUMERO, QUANTITA FROM ETICHETTA_LOTTO"),
              QStringList{"1|2026|1|1"});
    EXPECT_EQ(d.List().GetItemCount(), 1);
}
