// The returnable-containers cart over a private database: lines added and changed through a
// stand-in of the container line dialog (its answers queued by the test), the same container
// refused or asked about, removal, exact totals in Decimal, the stored lines loaded and
// written inside the host's transaction.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CDBException.h"
#include "warehouse/documents/CChildDlgCarrelloVuoti.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QTest>

namespace containers_cart_test {

using namespace document_panes_test;
using R = CDocumentWindowRegistry;
using C = CChildDlgCarrelloVuoti;

// What the line dialog was opened with.
struct SOpened {
    EDorvoWindowOperation operation;
    long scarico;
    QString codice;
    long quantita;
};

// Each opening of the line dialog takes one entry from m_answers and adds one to m_opened, so a
// test queues its answer before the click that opens the dialog.
class ContainersCart : public DocumentPanesFixture {
protected:
    void SetUp() override {
        // The base comes first because the inserts and the registration below already use its
        // database.
        DocumentPanesFixture::SetUp();
        // The line rows that the tests store hold no description and no VAT rate. The "Cassa" and
        // 22.00 expected after loading are the values given here.
        sql("INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, ALIQUOTA_IVA) VALUES ('CASSA', 'Cassa', "
            "'1.1', '22')");
        sql("INSERT INTO VUOTO (ID, DESCRIZIONE, PREZZO_PZ_EURO, ALIQUOTA_IVA) VALUES ('BOTT', 'Bottiglia', "
            "'0.2', "
            "'0')");
        sql("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (1, 'RESA')");
        // Two documents, so that writing the lines of 70 can be checked against a line of 71 that
        // has to stay.
        for (int id : {70, 71})
            sql(QStringLiteral("INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO) VALUES (%1, "
                               "%1, 2026, 1)")
                    .arg(id));
        // The registration is made on the registry class, not on a cart, and the lambda captures
        // this fixture. It has to be taken back before the fixture goes.
        R::RegisterContainerLineEditor([this](QWidget*, CDatabase* database, EDorvoWindowOperation operation,
                                              long scarico, R::SVoceVuoto& voce) {
            EXPECT_EQ(database, &db());
            // Recorded before voce is overwritten, so the entry holds what the cart passed in and
            // not what the test answers.
            m_opened.append({operation, scarico, voce.codice, voce.quantita});
            // With nothing queued the dialog counts as cancelled. The check also guards takeFirst,
            // which needs a non-empty list.
            if (m_answers.isEmpty())
                return false;
            const auto answer = m_answers.takeFirst();
            // The cart's line is written on OK only; after Cancel it is left as it was passed in.
            if (answer.first)
                voce = answer.second;
            return answer.first;
        });
    }
    void TearDown() override {
        // Cleared before the base is torn down, since the registered lambda still refers to this
        // fixture and its database.
        R::RegisterContainerLineEditor({});
        DocumentPanesFixture::TearDown();
    }
    // The operation is set before Create. The caller owns the cart although m_host is its parent,
    // so the cart is destroyed at the end of the caller's scope, ahead of TearDown.
    std::unique_ptr<C> open(EDorvoWindowOperation operation = eOperationInsert) {
        auto cart = std::make_unique<C>(&m_host, &db());
        cart->SetOperation(operation);
        cart->Create(C::IDD, &m_host);
        m_host.show();
        return cart;
    }
    // The next answer of the line dialog: OK with the line, or Cancel.
    void answer(const char* code, long quantity, const char* price, const char* rate) {
        // The description follows from the code alone: whatever is not CASSA, the empty and the
        // unknown code included, becomes "Bottiglia".
        R::SVoceVuoto v;
        v.codice = QString::fromLatin1(code);
        v.descrizione = v.codice == "CASSA" ? QStringLiteral("Cassa") : QStringLiteral("Bottiglia");
        v.quantita = quantity;
        v.prezzo = dec(price);
        v.aliquotaIva = dec(rate);
        m_answers.append({true, v});
    }
    void cancel() { m_answers.append({false, R::SVoceVuoto()}); }
    static QStringList row(const C& cart, int r) {
        QStringList cells;
        // Relies on the columns from eCodice to eIva being consecutive. They give six cells: code,
        // description, quantity, price, amount and VAT rate.
        for (int c = C::eCodice; c <= C::eIva; ++c)
            cells << cart.m_List->GetItemText(r, c);
        return cells;
    }
    // This name hides an inherited rows, which is why the queries further down spell out
    // RefTableFixture::rows.
    static QStringList rows(const C& cart) {
        QStringList out;
        for (int r = 0; r < cart.m_List->GetItemCount(); ++r)
            out << row(cart, r).join('|');
        return out;
    }
    // The invariant locale keeps the decimal point whatever the machine's settings, while the
    // message texts below expect a comma.
    static std::string shown(const CDecimalCurrencyEdit* edit) {
        return edit->Get_Number().ToString2(LOCALE_INVARIANT, false).toStdString();
    }
    static void select(C& cart, int r) {
        // Cleared first so that r ends up as the only selected row.
        cart.m_List->UnselectAllItems();
        cart.m_List->SelectItem(r, true);
    }

    // First in, first out; the bool is true for OK and false for Cancel, where the line is
    // ignored.
    QList<QPair<bool, R::SVoceVuoto>> m_answers;
    QList<SOpened> m_opened;
};

TEST_F(ContainersCart, AddedLinesAreExactAndTheSameContainerIsRefusedOrAskedAbout) {
    auto cart = open();
    cart->SetScarico(0);
    answer("CASSA", 3, "1.10", "22");
    click(cart.get(), C::IDC_AGGIUNGI);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.last().operation, eOperationInsert);
    EXPECT_EQ(m_opened.last().scarico, 0);
    EXPECT_EQ(rows(*cart), QStringList({"CASSA|Cassa|3|1.10000|3.30000|22.00"}));
    // 3 x 1.10 at 22 %: 3.30, 0.726 and 4.026, each edit at two decimals.
    EXPECT_EQ(txt(cart->GetTotaleIva()), "0.726");
    EXPECT_EQ(shown(cart->m_editImponibile), "3.30");
    EXPECT_EQ(shown(cart->m_editIva), "0.73");
    EXPECT_EQ(shown(cart->m_editTotale), "4.03");
    EXPECT_EQ(cart->m_editTotale->Get_Currency_Symbol(), QChar(0x20AC));

    // The same container at the same price: refused with the message.
    answer("CASSA", 1, "1.1", "22");
    // The row holds 1.10 and the answer says 1.1: the prices match as numbers, not as text. The
    // differing quantity, 1 against 3, neither avoids the refusal nor is added to the row.
    click(cart.get(), C::IDC_AGGIUNGI);
    EXPECT_EQ(cart->m_List->GetItemCount(), 1);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8("Vuoto CASSA con:\n - prezzo = 1,10000 €\ngià presente nel carrello!\n\n"
                                "Il vuoto NON sarà inserito di nuovo.\n\n"
                                "Se si desidera inserire una quantità\ndiversa del vuoto in questione,\n"
                                "modificare quella già presente."));

    // At another price the user is asked: No adds nothing, Yes a further row on top.
    answer("CASSA", 2, "1.50", "22");
    m_boxes.Answer(IDNO);
    click(cart.get(), C::IDC_AGGIUNGI);
    EXPECT_EQ(m_boxes.LastText(),
              QString::fromUtf8("Vuoto CASSA già presente nel carrello!\n\nInserire di nuovo?"));
    EXPECT_EQ(cart->m_List->GetItemCount(), 1);
    // The No above had already used up its queued line, so the same line is queued again for the
    // second try.
    answer("CASSA", 2, "1.50", "22");
    m_boxes.Answer(IDYES);
    click(cart.get(), C::IDC_AGGIUNGI);
    // The price is the whole number, never its leading digits.
    EXPECT_EQ(rows(*cart),
              QStringList({"CASSA|Cassa|2|1.50000|3.00000|22.00", "CASSA|Cassa|3|1.10000|3.30000|22.00"}));
    EXPECT_EQ(shown(cart->m_editImponibile), "6.30");

    // A container without VAT: its total is its taxable amount.
    answer("BOTT", 4, "0.25", "0");
    click(cart.get(), C::IDC_AGGIUNGI);
    // The price is the one answered by the dialog, 0.25, not the 0.2 stored for BOTT in VUOTO.
    EXPECT_EQ(row(*cart, 0), QStringList({"BOTT", "Bottiglia", "4", "0.25000", "1.00000", "0.00"}));
    EXPECT_EQ(shown(cart->m_editImponibile), "7.30");
    EXPECT_EQ(shown(cart->m_editIva), "1.39"); // 0.726 + 0.66
    // 7.30 + 1.386 = 8.686. Adding up the two rounded edits would give 8.69 instead.
    EXPECT_EQ(txt(cart->GetTotale()), "8.686");

    // Cancel, or OK without a code, adds nothing.
    const int boxes = m_boxes.Count();
    cancel();
    click(cart.get(), C::IDC_AGGIUNGI);
    answer("", 1, "1", "22");
    click(cart.get(), C::IDC_AGGIUNGI);
    EXPECT_EQ(cart->m_List->GetItemCount(), 3);
    // Both cases end silently: the number of message boxes has not moved since before the Cancel.
    EXPECT_EQ(m_boxes.Count(), boxes);
}

TEST_F(ContainersCart, ModifyRewritesTheLineRemoveAsksFirst) {
    auto cart = open();
    answer("CASSA", 3, "1.10", "22");
    click(cart.get(), C::IDC_AGGIUNGI);
    // Without a selection: the message, nothing opened.
    const QString none = QStringLiteral("Selezionare prima un elemento dalla lista del carrello.");
    cart->m_List->UnselectAllItems();
    // Drops the entry left by the insert, so the checks below count only the openings that follow.
    m_opened.clear();
    for (int command : {C::IDC_MODIFICA, C::IDC_RIMUOVI}) {
        // Both commands give the same text; without the clearing, the second pass could succeed on
        // the message of the first.
        m_boxes.Clear();
        click(cart.get(), command);
        EXPECT_EQ(m_boxes.LastText(), none);
    }
    EXPECT_TRUE(m_opened.isEmpty());

    // The dialog opens on the row's code and quantity; code and description stay.
    select(*cart, 0);
    answer("CASSA", 5, "2.005", "10");
    click(cart.get(), C::IDC_MODIFICA);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.last().operation, eOperationModify);
    EXPECT_EQ(m_opened.last().codice, QString("CASSA"));
    EXPECT_EQ(m_opened.last().quantita, 3);
    // Quantity, price and VAT rate all come from the answer, and the amount is worked out again: 5
    // x 2.005 = 10.025.
    EXPECT_EQ(rows(*cart), QStringList({"CASSA|Cassa|5|2.00500|10.02500|10.00"}));
    EXPECT_EQ(txt(cart->GetTotaleImponibile()), "10.025");
    EXPECT_EQ(shown(cart->m_editTotale), "11.03"); // 10.025 + 1.0025
    // Cancelled: the row stays.
    cancel();
    click(cart.get(), C::IDC_MODIFICA);
    EXPECT_EQ(rows(*cart), QStringList({"CASSA|Cassa|5|2.00500|10.02500|10.00"}));

    // Remove: No keeps the row, Yes deletes it.
    m_boxes.Answer(IDNO);
    // The row is not selected again: it is still selected after the change and the Cancel, as the
    // question naming CASSA shows.
    click(cart.get(), C::IDC_RIMUOVI);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare il vuoto CASSA dal carrello?"));
    // The second button is the default, so pressing Enter without reading does not delete the row.
    EXPECT_EQ(m_boxes.Requests().last().type & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));
    EXPECT_EQ(cart->m_List->GetItemCount(), 1);
    m_boxes.Answer(IDYES);
    click(cart.get(), C::IDC_RIMUOVI);
    EXPECT_EQ(cart->m_List->GetItemCount(), 0);
    for (const CDecimalCurrencyEdit* edit : {cart->m_editImponibile, cart->m_editIva, cart->m_editTotale})
        EXPECT_EQ(shown(edit), "0.00");
}

TEST_F(ContainersCart, TheFunctionKeysRunTheCommands) {
    auto cart = open();
    answer("CASSA", 1, "1", "22");
    // The keys go to the list, not to the cart itself, so the commands must also work while the
    // list has the focus.
    QTest::keyClick(cart->m_List, Qt::Key_F2);
    EXPECT_EQ(cart->m_List->GetItemCount(), 1);
    cart->m_List->UnselectAllItems();
    QTest::keyClick(cart->m_List, Qt::Key_F3);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima un elemento dalla lista del carrello."));
    select(*cart, 0);
    m_boxes.Answer(IDYES);
    QTest::keyClick(cart->m_List, Qt::Key_F6);
    EXPECT_EQ(cart->m_List->GetItemCount(), 0);
}

TEST_F(ContainersCart, StoredLinesLoadAppendingAndAreWrittenForTheDocument) {
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES ('CASSA', "
        "70, '1.1', 3)");
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES ('BOTT', "
        "70, '0.25', 4)");
    // A line of another document, which neither loading nor writing document 70 may touch.
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES ('BOTT', "
        "71, '9', 1)");
    const QStringList stored = {"CASSA|Cassa|3|1.10000|3.30000|22.00",
                                "BOTT|Bottiglia|4|0.25000|1.00000|0.00"};
    {
        auto cart = open(eOperationModify);
        cart->SetIdDocumento(70);
        cart->CaricaVociDocumentoVuoto();
        EXPECT_EQ(rows(*cart), stored);
        EXPECT_EQ(shown(cart->m_editTotale), "5.03");
        // Loading again appends.
        cart->CaricaVociDaDocumentoVuoto(70);
        EXPECT_EQ(rows(*cart), stored + stored);
        // Modify: the old lines go first, then every row is written.
        cart->m_List->DeleteItem(3);
        cart->m_List->DeleteItem(2);
        cart->m_List->DeleteItem(1);
        cart->AggiornaVociDocumentoVuoto();
        // The price was stored as 1.1 and comes back as 1.10000, which shows that the line was
        // written anew and not just left in place.
        EXPECT_EQ(RefTableFixture::rows("SELECT ID_VUOTO, PREZZO, QUANTITA FROM VOCI_DOCUMENTO_VUOTO "
                                        "WHERE ID_DOCUMENTO_VUOTO = 70"),
                  QStringList({"CASSA|1.10000|3"}));
        // An emptied cart stores no line.
        cart->m_List->DeleteAllItems();
        cart->AggiornaVociDocumentoVuoto();
        EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO_VUOTO WHERE ID_DOCUMENTO_VUOTO = 70"), 0);
    }
    // Insert: the rows of the new document, its other lines untouched elsewhere.
    auto cart = open(eOperationInsert);
    answer("CASSA", 2, "1.5", "22");
    click(cart.get(), C::IDC_AGGIUNGI);
    // The id is set after the line was added: the rows go to the document known at the time of
    // writing.
    cart->SetIdDocumento(70);
    cart->AggiornaVociDocumentoVuoto();
    // The line of 71 has the lower ID and comes first. Its price still reads 9, without added
    // decimals, so it was not rewritten.
    EXPECT_EQ(
        RefTableFixture::rows("SELECT ID_VUOTO, PREZZO, QUANTITA FROM VOCI_DOCUMENTO_VUOTO ORDER BY ID"),
        QStringList({"BOTT|9|1", "CASSA|1.50000|2"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(ContainersCart, AFailingInsertGoesBackWithTheHostsTransaction) {
    sql("INSERT INTO VOCI_DOCUMENTO_VUOTO (ID_VUOTO, ID_DOCUMENTO_VUOTO, PREZZO, QUANTITA) VALUES ('CASSA', "
        "70, '1.1', 3)");
    auto cart = open(eOperationModify);
    cart->SetIdDocumento(70);
    cart->CaricaVociDocumentoVuoto();
    // A container that is not in VUOTO: its row cannot be written.
    answer("NOVUOTO", 1, "1", "22");
    click(cart.get(), C::IDC_AGGIUNGI);
    // The cart itself takes the unknown code; the error appears only when the rows are written.
    ASSERT_EQ(cart->m_List->GetItemCount(), 2);
    // The caller opens and rolls back the transaction. In modify the old lines are deleted before
    // the new ones are inserted, so without the rollback a failed insert would lose them.
    db().BeginTrans();
    EXPECT_THROW(cart->AggiornaVociDocumentoVuoto(), CDBException);
    db().Rollback();
    // The price reads 1.1 and not 1.10000: this is the original line restored, not a rewritten
    // copy.
    EXPECT_EQ(RefTableFixture::rows("SELECT ID_VUOTO, PREZZO, QUANTITA FROM VOCI_DOCUMENTO_VUOTO"),
              QStringList({"CASSA|1.1|3"}));
}

TEST_F(ContainersCart, WithoutTheLineDialogTheUserIsTold) {
    R::RegisterContainerLineEditor({});
    auto cart = open();
    click(cart.get(), C::IDC_AGGIUNGI);
    EXPECT_EQ(m_boxes.LastText(), QString("Funzione non ancora disponibile in questa versione."));
    EXPECT_EQ(cart->m_List->GetItemCount(), 0);
}

} // namespace containers_cart_test
