// The container movements generated from documents: header, numbering per causal and year
// (gaps, a number taken meanwhile by another station), lines by the articles' containers,
// the partner rules, rebuild and deletion; the containers' year close.
#include "DocumentProcessFixture.h"

#include "warehouse/documents/CProcessChiusuraVuoti.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoInserito.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoModificato.h"

namespace container_movements_test {

using namespace document_process_test;

// The ids are the test's own document causals. SetUp ties each of them to a container causal, and
// that link decides which kind of movement a document generates.
constexpr long kConsegna = 931; // delivery with containers to the customer
constexpr long kAcquisto = 932; // purchase with containers from the supplier

// Sets up two containers, two container causals and three articles, so that a saved document can
// be handed to one of the generating processes and its movement read back as plain strings. The
// helpers read the tables themselves, not the process's objects, so a test sees what was really
// stored.
class ContainerMovements : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The purchase price given here comes back as the price of the generated lines: 1.5 for
        // CASSA and 0.2 for BOTT.
        sql("INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_ACQ_PZ_EURO) VALUES ('CASSA', 'Cassa', '1.5')");
        sql("INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_ACQ_PZ_EURO) VALUES ('BOTT', 'Bottiglia', '0.2')");
        // Causal 1 has the customer flag and takes containers out (-1), causal 2 has the supplier
        // flag and brings them in (+1). The flags decide which partner a movement keeps, the sign
        // how the year close counts its quantities.
        sql("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_CLIENTE, F_QUANTITA) VALUES (1, 'Consegna vuoti', "
            "1, -1)");
        sql("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_FORNITORE, F_QUANTITA) VALUES (2, 'Carico vuoti', "
            "1, 1)");
        // ID_CAUSALE_VUOTO is the link the process follows: documents of causal 931 give movements
        // of container causal 1, those of 932 movements of causal 2.
        causal(kConsegna, "F_CLIENTE, F_QUANTITA, ID_CAUSALE_VUOTO", "1, -1, 1");
        causal(kAcquisto, "F_FORNITORE, F_QUANTITA, ID_CAUSALE_VUOTO", "1, 1, 2");
        article("X");
        // The quote in the article's id would break a statement that pasted the id in as it is.
        article("Z'1");
        article("N");
        // X is inserted with CASSA first and BOTT second, the order the expected lines follow. The
        // BOTT count of 2.5 shows what becomes of a fraction.
        sql("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('X', 'CASSA', '3')");
        sql("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('X', 'BOTT', "
            "'2.50000')");
        sql("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('Z''1', 'CASSA', "
            "'1')");
        // A count stored before the column was checked.
        sql("ALTER TRIGGER NT_ARTICOLO_CONTIENE_VUOTO INACTIVE");
        sql("INSERT INTO ARTICOLO_CONTIENE_VUOTO (ID_ARTICOLO, ID_VUOTO, NUMERO) VALUES ('N', 'CASSA', "
            "'abc')");
        // The check is switched on again at once, so the tests run with the trigger active as
        // usual.
        sql("ALTER TRIGGER NT_ARTICOLO_CONTIENE_VUOTO ACTIVE");
    }
    // Builds a process on the fixture's host and connection, gives it the reference document and
    // returns the result of Run. The process keeps its default handling of the transaction here. A
    // null document is allowed, as one test needs it.
    template <class P> bool run(CDomainDocumento* d) {
        P p(&m_host, &db());
        p.SetDocumentoRiferimento(d);
        return p.Run();
    }
    // "number causal year supplier customer generated-from" of each movement.
    QStringList headers() {
        // A NULL partner would turn the whole concatenated string into NULL, hence the COALESCE to
        // a dash. The order by ID puts the newest movement at the end, which the calls to last()
        // rely on.
        return rows("SELECT NUMERO || ' ' || ID_CAUSALE_VUOTO || ' ' || ANNO || ' ' || "
                    "COALESCE(ID_FORNITORE, '-') || "
                    "' ' || COALESCE(ID_CLIENTE, '-') || ' ' || COALESCE(ID_DOC_VUOTO_GENERATO, '-') FROM "
                    "DOCUMENTO_VUOTO ORDER BY ID");
    }
    // Finds the lines through the document that generated the movement, not the movement's own id,
    // so the call still works after a rebuild. They come in the order of their ids.
    QStringList lines(long document) {
        return rows(
            "SELECT V.ID_VUOTO || ' ' || V.QUANTITA || ' ' || V.PREZZO FROM VOCI_DOCUMENTO_VUOTO V JOIN "
            "DOCUMENTO_VUOTO D ON D.ID = V.ID_DOCUMENTO_VUOTO WHERE D.ID_DOC_VUOTO_GENERATO = ? ORDER BY "
            "V.ID",
            {qlonglong(document)});
    }
};

TEST_F(ContainerMovements, TheContainerCountTimesTheWholeQuantity) {
    using P = CProcessGeneraMovimentoVuotiDaDocumento;
    // Both factors are made whole before they are multiplied, and a half goes to the even number:
    // 2.7 becomes 3 and gives 9, 2.5 becomes 2 and gives 6, 3.5 becomes 4 and gives 12. A count of
    // 2.50000 counts as 2, so three pieces give 6 and not 7. Text that is not entirely a number
    // counts as 0, though spaces around it are accepted.
    const struct {
        const char* count;
        const char* quantity;
        long containers;
    } cases[] = {
        {"3", "2.7", 9}, {"3", "2.5", 6},   {"3", "3.5", 12}, {"3", "0.4", 0}, {"2.50000", "3", 6},
        {"abc", "4", 0}, {"12abc", "1", 0}, {" 4 ", "1", 4},  {"", "5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::QuantitaVuoti(QString::fromLatin1(c.count), dec(c.quantity)), c.containers)
            << c.count << " x " << c.quantity;
}

TEST_F(ContainerMovements, ASavedDocumentGetsItsMovementWithLinesAndLink) {
    // Three kinds of line are mixed: a fractional quantity, an article with a quote in its id and
    // an article whose container count is not a number. The line of type R added next has no
    // article and must leave no trace in the movement.
    auto d = document(kConsegna, {line("X", "2.7", "10"), line("Z'1", "2", "10"), line("N", "4", "10")});
    auto ref = line("", "1", "0");
    ref.Set_TIPO("R");
    d->Fwd_DETTAGLIO_Add(&ref);
    const long id = save(*d, QDate(2024, 3, 1), kCliente);
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(d.get()))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(headers(), QStringList({QStringLiteral("1 1 2024 - 6 %1").arg(id)}));
    // X with 2.7 pieces gives 3 x 3 = 9 cases and 2 x 3 = 6 bottles, Z'1 gives 1 x 2 = 2 cases.
    // The unreadable count of N still produces a line, with quantity 0. Equal containers of
    // different articles are not added together.
    EXPECT_EQ(lines(id), QStringList({"CASSA 9 1.5", "BOTT 6 0.2", "CASSA 2 1.5", "CASSA 0 1.5"}));
    // Both conditions use the same document id: the link must point to the document and belong to
    // the movement generated from it.
    EXPECT_EQ(
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM DOC_VUOTO_REFERENZIA_DOCS R JOIN DOCUMENTO_VUOTO D ON D.ID "
                  "= R.ID_DOCUMENTO_VUOTO WHERE R.ID_DOCUMENTO_REF = %1 AND D.ID_DOC_VUOTO_GENERATO = %1")
                  .arg(id)),
        1);
    // No containers in the lines: the header and the link only; numbers go on past gaps.
    sql("INSERT INTO DOCUMENTO_VUOTO (NUMERO, ANNO, ID_CAUSALE_VUOTO) VALUES (5, 2024, 1)");
    auto vuoto = document(kConsegna, {line("Y", "1", "10")});
    const long senza = save(*vuoto, QDate(2024, 3, 2), kCliente);
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(vuoto.get()));
    // The next number is one above the highest of the causal and year, so after 1 and 5 comes 6,
    // and the gap from 2 to 4 stays open.
    EXPECT_EQ(headers().last(), QStringLiteral("6 1 2024 - 6 %1").arg(senza));
    EXPECT_EQ(lines(senza), QStringList());
    // Another year starts at 1 again; no reference document: told, nothing written.
    auto dopo = document(kConsegna, {line("X", "1", "10")});
    // The year of the movement follows the document's date, so this save in January 2025 begins a
    // new series.
    const long altro = save(*dopo, QDate(2025, 1, 2), kCliente);
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(dopo.get()));
    EXPECT_EQ(headers().last(), QStringLiteral("1 1 2025 - 6 %1").arg(altro));
    m_boxes.Clear();
    EXPECT_FALSE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(nullptr));
    EXPECT_EQ(m_boxes.LastText(), "Documento di riferimento non impostato per il processo");
}

TEST_F(ContainerMovements, ThePartnerIsKeptOnlyWhenTheContainerCausalWantsIt) {
    // A supplier causal on a document without supplier, and a customer's document on it.
    auto senza = document(kAcquisto, {line("X", "1", "10")});
    // Saved without a partner at all; the missing supplier must not stop the movement from being
    // generated.
    save(*senza, QDate(2024, 3, 1));
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(senza.get()));
    auto cliente = document(kAcquisto, {line("X", "1", "10")});
    save(*cliente, QDate(2024, 3, 1), kCliente);
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(cliente.get()));
    auto fornitore = document(kAcquisto, {line("X", "1", "10")});
    // The negative id tells save that the partner is a supplier, where a positive one means a
    // customer.
    const long f = save(*fornitore, QDate(2024, 3, 1), -kFornitore);
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(fornitore.get()));
    const QStringList h = headers();
    ASSERT_EQ(h.size(), 3);
    EXPECT_TRUE(h.at(0).startsWith("1 2 2024 - -"));
    // Customer 6 is left out because container causal 2 lacks the customer flag, and he is not
    // moved into the supplier column either.
    EXPECT_TRUE(h.at(1).startsWith("2 2 2024 - -"));
    // The supplier is kept as the causal asks for him. The three movements share causal and year,
    // so their numbers run from 1 to 3.
    EXPECT_EQ(h.at(2), QStringLiteral("3 2 2024 8 - %1").arg(f));
}

TEST_F(ContainerMovements, ANumberTakenByAnotherStationMeanwhileIsSkipped) {
    auto d = document(kConsegna, {line("X", "1", "10")});
    save(*d, QDate(2024, 3, 1), kCliente);
    // The transaction is opened by the test and read from once, so it has begun with an empty
    // table before the second connection writes its movement.
    db().BeginTrans();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO"), 0);
    {
        // A connection of its own plays the other station. It takes number 1 of the same causal
        // and year and is closed before the process starts.
        CDatabase other;
        other.Open(params());
        other.ExecuteSQL("INSERT INTO DOCUMENTO_VUOTO (NUMERO, ANNO, ID_CAUSALE_VUOTO) VALUES (1, 2024, 1)");
        other.Close();
    }
    CProcessGeneraMovimentoVuotiDaDocumentoInserito p(&m_host, &db());
    // The transaction already belongs to the test, so the process must not control it; the commit
    // after Run is the test's task.
    p.SetTransController(false);
    p.SetDocumentoRiferimento(d.get());
    ASSERT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
    db().CommitTrans();
    // Number 1 is the other station's, 2 the generated one: the process got past the collision
    // without failing.
    EXPECT_EQ(rows("SELECT NUMERO FROM DOCUMENTO_VUOTO ORDER BY NUMERO"), QStringList({"1", "2"}));
}

TEST_F(ContainerMovements, AChangedDocumentGetsANewMovementAndADeletedOneNone) {
    auto d = document(kConsegna, {line("X", "1", "10")});
    const long id = save(*d, QDate(2024, 3, 1), kCliente);
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(d.get()));
    // The count helper returns the first value of the query, so it serves here to read an id.
    const long first =
        count(QStringLiteral("SELECT ID FROM DOCUMENTO_VUOTO WHERE ID_DOC_VUOTO_GENERATO = %1").arg(id));
    auto more = line("X", "2", "10");
    d->Fwd_DETTAGLIO_Add(&more);
    // The added line is stored with the document before the movement is rebuilt from it.
    ASSERT_TRUE(d->DB_Edit());
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoModificato>(d.get()));
    const long second =
        count(QStringLiteral("SELECT ID FROM DOCUMENTO_VUOTO WHERE ID_DOC_VUOTO_GENERATO = %1").arg(id));
    // A rebuild deletes the old movement and writes another one, so the id changes while the
    // number of movements stays at one.
    EXPECT_NE(second, first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO"), 1);
    // The second line doubles the quantity: 3 x 2 = 6 cases and 2 x 2 = 4 bottles. Had 2.5 been
    // multiplied before rounding, there would be 5 bottles.
    EXPECT_EQ(lines(id), QStringList({"CASSA 3 1.5", "BOTT 2 0.2", "CASSA 6 1.5", "BOTT 4 0.2"}));
    EXPECT_EQ(count("SELECT NUMERO FROM DOCUMENTO_VUOTO"), 1) << "the number freed is taken again";
    // Deleted by hand: the deletion still succeeds.
    sql("DELETE FROM DOCUMENTO_VUOTO");
    EXPECT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoEliminato>(d.get()));
    // Deleting the document takes its movement, lines and links with it.
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(d.get()));
    // No process is run by the test here: deleting the document is enough to remove the movement.
    // The three tables are counted whole, so rows left without a header would show up too.
    ASSERT_TRUE(d->DB_Delete()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO_VUOTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO_VUOTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOC_VUOTO_REFERENZIA_DOCS"), 0);
}

// A write refused midway (the link, the last write of a movement, after the header and its
// lines): told, the movements as they were (a rebuilt one keeps its old movement) and no
// transaction left open on the connection.
TEST_F(ContainerMovements, AWriteRefusedMidwayLeavesTheMovementsAsTheyWere) {
    sql("CREATE EXCEPTION E_VUOTI_PROVA 'scrittura rifiutata'");
    auto d = document(kConsegna, {line("X", "1", "10")});
    const long id = save(*d, QDate(2024, 3, 1), kCliente);
    // This movement is written before the refusing trigger exists. It is the state that both
    // failures below have to leave untouched.
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(d.get()));
    const QStringList prima = headers() + lines(id);
    // The transaction that runs this query may be counted as well, so the result is compared with
    // a figure taken beforehand and not with zero.
    const auto transazioni = [this] {
        return count("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    };
    const long aperte = transazioni();
    // The trigger sits on the link table because the link is written last: header and lines are
    // already in place when the refusal comes, and there is something to roll back.
    sql("CREATE TRIGGER T_VUOTI_PROVA FOR DOC_VUOTO_REFERENZIA_DOCS BEFORE INSERT AS BEGIN EXCEPTION "
        "E_VUOTI_PROVA; END");
    auto altro = document(kConsegna, {line("X", "2", "10")});
    const long nuovo = save(*altro, QDate(2024, 3, 2), kCliente);
    // The first pass generates a movement for the new document, the second rebuilds the existing
    // one, whose old movement has already been deleted when the write fails.
    for (const bool modificato : {false, true}) {
        SCOPED_TRACE(modificato ? "a rebuilt movement" : "a new movement");
        m_boxes.Clear();
        EXPECT_FALSE(modificato ? run<CProcessGeneraMovimentoVuotiDaDocumentoModificato>(d.get())
                                : run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(altro.get()));
        // The text of the database exception has to reach the user's message.
        EXPECT_TRUE(m_boxes.LastText().contains("scrittura rifiutata")) << m_boxes.LastText().toStdString();
        EXPECT_FALSE(db().IsInTransaction());
        EXPECT_EQ(transazioni(), aperte) << "no transaction left open";
        EXPECT_EQ(headers() + lines(id), prima);
        EXPECT_EQ(lines(nuovo), QStringList());
        // The totals catch what lines() would miss, since its join hides lines that have lost
        // their header. Two lines and one link are those of the first movement.
        EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO_VUOTO"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOC_VUOTO_REFERENZIA_DOCS"), 1);
    }
    // The connection works on: the movement is written once nothing refuses it.
    sql("DROP TRIGGER T_VUOTI_PROVA");
    ASSERT_TRUE(run<CProcessGeneraMovimentoVuotiDaDocumentoInserito>(altro.get()))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(lines(nuovo), QStringList({"CASSA 6 1.5", "BOTT 4 0.2"}));
}

TEST_F(ContainerMovements, TheContainerCloseOpensTheNewYearOnce) {
    // 2024: 10 cases loaded from the supplier, 4 delivered to customer 6 and 1 to customer 9.
    sql("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_SOCIETA, ID_FORNITORE) VALUES "
        "(1, 1, 2024, 2, 1, 8)");
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, QUANTITA) VALUES (1, 'CASSA', 10)");
    sql("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_SOCIETA, ID_CLIENTE) VALUES (2, "
        "1, 2024, 1, 1, 6)");
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, QUANTITA) VALUES (2, 'CASSA', 4)");
    sql("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_SOCIETA, ID_CLIENTE) VALUES (3, "
        "2, 2024, 1, 1, 9)");
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, QUANTITA) VALUES (3, 'CASSA', 1)");
    sql("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO, ID_SOCIETA, ID_CLIENTE) VALUES (4, "
        "2, 2024, 2, 2, 6)");
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_DOCUMENTO_VUOTO, ID_VUOTO, QUANTITA) VALUES (4, 'BOTT', 7)");
    // Lists the movements of 2025 with their lines. The causal is shown by its description,
    // because the close creates its causals itself and their ids are not known here.
    const auto opening = [this] {
        return rows(
            "SELECT C.DESCRIZIONE || ' ' || D.NUMERO || ' ' || CAST(D.DATA_MOVIMENTO AS DATE) || ' ' || "
            "COALESCE(D.ID_CLIENTE, '-') || ' ' || V.ID_VUOTO || ' ' || V.QUANTITA FROM DOCUMENTO_VUOTO D "
            "JOIN "
            "CAUSALE_VUOTO C ON C.ID = D.ID_CAUSALE_VUOTO JOIN VOCI_DOCUMENTO_VUOTO V ON "
            "V.ID_DOCUMENTO_VUOTO = D.ID WHERE D.ANNO = 2025 ORDER BY D.NUMERO, C.DESCRIZIONE, V.ID_VUOTO");
    };
    // Each call closes 2024 for one company and depot with a fresh process; the flag says whether
    // the stock is carried over.
    const auto chiudi = [this](bool riporta) {
        CProcessChiusuraVuoti p(&m_host, &db());
        p.SetIdSocieta(kSocieta);
        p.SetIdSedeSocieta(kDeposito);
        p.SetAnnoChiusura(2024);
        p.SetRiportaGiacenze(riporta);
        return p.Run();
    };
    // Without the carry-over the close succeeds but writes no movement in the new year.
    ASSERT_TRUE(chiudi(false));
    EXPECT_EQ(opening(), QStringList());
    ASSERT_TRUE(chiudi(true)) << m_boxes.LastText().toStdString();
    const QStringList first = opening();
    // The stock is 10 - 4 - 1 = 5 cases. What went out to customers comes back as a positive
    // balance, in one movement per customer, numbered apart from the initial inventory. The 7
    // bottles belong to company 2 and do not appear.
    EXPECT_EQ(first, QStringList({"INVENTARIO INIZIALE VUOTI 1 2025-01-01 - CASSA 5",
                                  "INVENTARIO VUOTI CLIENTI 1 2025-01-01 6 CASSA 4",
                                  "INVENTARIO VUOTI CLIENTI 2 2025-01-01 9 CASSA 1"}));
    ASSERT_TRUE(chiudi(true));
    EXPECT_EQ(opening(), first) << "replaced, not added";
    // SetUp creates no causal with these flags. The first close adds one of each, and the repeated
    // close uses them again instead of adding two more.
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM CAUSALE_VUOTO WHERE F_INVENTARIO_INIZIALE = 1 OR F_INVENTARIO_CLIENTE = 1"),
        2);
    EXPECT_EQ(m_boxes.Count(), 0);
}

} // namespace container_movements_test
