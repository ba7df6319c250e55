// The restaurant order line editor and its variants, driven as the order cart drives them: line
// types and their checks, the price without VAT behind the price typed, the article's variants
// listed, ticked and handed back as "B" lines, and the lines coming back through the cart.
#include "DocumentPanesFixture.h"
#include "LineEditorTestHelpers.h"
#include "partners/tests/WhenShown.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "warehouse/counter/CDlgVoceDocumentoComandaVarianti.h"
#include "warehouse/counter/VariantiComanda.h"
#include "warehouse/documents/CChildDlgCarrelloComanda.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"

#include <QLineEdit>
#include <QPushButton>

namespace order_line_editor_test {

using namespace document_panes_test;
using namespace line_editor_test_helpers;
using Editor = CDlgVoceDocumentoComandaVarianti;
using V = CDomainVoceDocumentoMagazzino;

// Key of the one causal that SetUp inserts and loads. The cart tests build their documents on the
// same key, so editor and cart work with the same row.
constexpr long kComanda = 701;

// A test builds an editor with editor(), drives it inside run() and reads the result with righe().
// The editor has to outlive run(), because its lines are fetched from it after the window has
// closed. Rows of the variants list are addressed by number, so adding a variant or changing a
// description in SetUp shifts the rows that the tests tick.
class OrderLineEditor : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        societaAlfa(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        impostazioniEditore([this](const char* key, const char* value) { setting(key, value); });
        // The VAT code of a line with no article to take it from: the free "Coperto" line is
        // expected back with 10.
        setting("default/documento/iva", "10");
        sql("INSERT INTO TIPO_VOCE_DOCUMENTO (ID, DESCRIZIONE, F_ATTIVA) VALUES ('B', 'Libera', 1)");
        // Updates the unit if its key is already in the table, where a plain INSERT would fail on
        // the duplicate.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('PIZZE', 'Pizze')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('BIBITE', 'Bibite')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, ID_IVA, UM, "
            "ID_CATEGORIA) VALUES ('MARG', 'Margherita', '5', '5.5', '10', 'PZ', 'PIZZE')");
        // Unlike Margherita, this dish is stored without a price with VAT.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, ID_IVA, UM, ID_CATEGORIA) "
            "VALUES ('DIAV', 'Diavola', '6', '10', 'PZ', 'PIZZE')");
        // General, the article's own (with VAT), the category's, another category's and
        // another article's.
        variante(1, "Ben cotta", "0", 0, nullptr, nullptr);
        // The 1 marks 1.1 as a price with VAT: at 10 % the line must come back as 1 without and
        // 1.1 with it. Bufala, marked 0, goes the other way, from 2 to 2.2.
        variante(2, "Aggiunta funghi", "1.1", 1, "MARG", nullptr);
        variante(3, "Bufala", "2", 0, nullptr, "PIZZE");
        // No article here belongs to BIBITE, so this variant must not turn up in either pizza's
        // list.
        variante(4, "Ghiaccio", "0", 0, nullptr, "BIBITE");
        variante(5, "Piccante extra", "1", 0, "DIAV", nullptr);
        causal(kComanda, "", "");
        m_causale.Set_ID(kComanda);
        // The row has to be inserted before it can be loaded. A fatal failure here makes
        // GoogleTest skip the test body, so no test runs with a causal that was not read.
        ASSERT_TRUE(m_causale.DB_Load());
    }
    // The dish Margherita (5, VAT 10 %: 5.50 with VAT) as an order keeps it.
    V margherita(const char* quantita) {
        V v = line("MARG", quantita, "5", "10");
        // Set by hand to agree with the other price: 5 x 1.10 = 5.5.
        v.Set_PREZZO_PZ_IVATO(dec("5.5"));
        v.Set_TIPO("A");
        v.Set_DESCRIZIONE("Margherita");
        return v;
    }
    // A priced line without an article ("B"), VAT 10 %.
    V libera(const char* descrizione, const char* quantita, const char* prezzo) {
        V v = line("", quantita, prezzo, "10");
        v.Set_TIPO("B");
        // The description is what the tests expect a reopened dish to recognise its variant by; no
        // variant key is set here.
        v.Set_DESCRIZIONE(QString::fromLatin1(descrizione));
        return v;
    }
    void TearDown() override {
        // Registration goes through static calls and would otherwise outlast the test that made
        // it. This also runs after tests that registered nothing.
        CEditoriVoceDocumento::Rimuovi();
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // With both articolo and categoria null the variant is a general one, offered for any dish. A
    // null pointer is bound as a typed SQL NULL, not as an empty string, which would be a
    // different value in the column.
    void variante(long id, const char* descrizione, const char* prezzo, long ivato, const char* articolo,
                  const char* categoria) {
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO_VARIANTE (ID, DESCRIZIONE, PREZZO, F_PREZZO_IVATO, ID_ARTICOLO, "
            "ID_CATEGORIA) VALUES (?, ?, ?, ?, ?, ?)",
            {qlonglong(id), QString::fromUtf8(descrizione), QString::fromLatin1(prezzo), qlonglong(ivato),
             articolo ? QVariant(QString::fromLatin1(articolo)) : QVariant(QMetaType(QMetaType::QString)),
             categoria ? QVariant(QString::fromLatin1(categoria)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // The editor keeps working with the fixture's host window, database and causal, so it must not
    // outlive the test. Without a codice it opens with no article, and the test types one or hands
    // over existing lines.
    std::unique_ptr<Editor> editor(EDorvoWindowOperation op, const QString& codice = {}) {
        auto e = std::make_unique<Editor>(&m_host, &db());
        e->SetIdModulo(16);
        e->SetIdSocieta(1);
        e->SetOperation(op);
        e->SetCausale(&m_causale);
        e->SetCodice(codice);
        return e;
    }
    // The action is registered before DoModal, which blocks until the window closes. It must
    // therefore close the editor on every path, or the test hangs. Since run() returns after that,
    // the actions can safely capture the test's locals by reference.
    int run(Editor& e, std::function<void(Editor*)> act) {
        whenShown<Editor>(act);
        return e.DoModal();
    }
    // The lines handed back: "TIPO|code|description|quantity|price|price with VAT|VAT".
    QStringList righe(Editor& e) {
        CDomainDettaglioDocumentoMagazzino set(&db());
        e.GetRighe(set);
        QStringList out;
        for (int i = 0; i < set.GetSize(); ++i) {
            const CDomainVoceDocumento* v = set.GetAt(i);
            // All seven values go through a single arg() call, so a text such as "%2" inside a
            // description is not taken for a placeholder. An empty code or VAT code leaves an
            // empty field between the bars.
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(v->Get_TIPO(), v->Get_ID_ARTICOLO(), v->Get_DESCRIZIONE(),
                            QString::fromStdString(txt(v->Get_QUANTITA())),
                            QString::fromStdString(txt(v->Get_PREZZO_PZ())),
                            QString::fromStdString(txt(v->Get_PREZZO_PZ_IVATO())), v->Get_ID_IVA());
        }
        return out;
    }
    // Descriptions of the ticked rows in list order, so a comparison with the joined text checks
    // the order as well.
    static QStringList spuntate(CDorvoListCtrl& list) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetCheck(r))
                out << list.GetItemText(r, 0);
        return out;
    }
    static void sceltaTipo(Editor* f, const char* tipo) {
        for (int i = 0; i < f->m_cmbTipoRiga->GetCount(); ++i) {
            QString testo;
            f->m_cmbTipoRiga->GetLBText(i, testo);
            // The entries read like "B - Libera". Matching the separator too keeps "B" from
            // picking a longer type that begins with the same letter.
            if (testo.startsWith(QString::fromLatin1(tipo) + QStringLiteral(" - "))) {
                scegli(f->m_cmbTipoRiga, i);
                return;
            }
        }
        // This failure does not stop the test: the action goes on with the type unchanged and can
        // still close the editor.
        ADD_FAILURE() << "no line type " << tipo;
    }

    // db() is called while the fixture is being constructed, before SetUp, so nothing but its
    // address is taken here. The row itself is read at the end of SetUp.
    CDomainCausaleMagazzino m_causale{&db()};
};

TEST_F(OrderLineEditor, LineTypesOpenTheirControlsAndAreCheckedOnOk) {
    // "R" in insert mode: code and description cleared, quantity 1, no VAT code (the price
    // stays, at no VAT); only the description stays open, and it is all the line needs.
    {
        // Opened on a real dish so that switching to "R" has a code, a description and a VAT code
        // to clear.
        auto e = editor(eOperationInsert, QStringLiteral("MARG"));
        m_boxes.Clear();
        bool chiusiR = false;
        const int esito = run(*e, [&](Editor* f) {
            EXPECT_EQ(f->m_editDescrizione->text().toStdString(), "Margherita");
            sceltaTipo(f, "R");
            EXPECT_TRUE(f->m_editCodiceArticolo->text().isEmpty());
            EXPECT_TRUE(f->m_editDescrizione->text().isEmpty());
            EXPECT_EQ(txt(f->m_editQuantita->Get_Number()), "1");
            EXPECT_TRUE(f->GetIdIva().isEmpty());
            chiusiR = f->m_editQuantita->isReadOnly() && f->m_editPrezzoIvato->isReadOnly() &&
                      !f->m_cmbUm->isEnabled() && !f->m_cmbIva->isEnabled() &&
                      f->m_editCodiceArticolo->isReadOnly() && !f->m_editDescrizione->isReadOnly();
            scrivi(f->m_editDescrizione, QStringLiteral("Al tavolo dopo"));
            click(f, IDOK);
        });
        EXPECT_TRUE(chiusiR);
        EXPECT_EQ(esito, IDOK);
        EXPECT_EQ(m_boxes.Count(), 0);
        // With the VAT code gone both prices are equal: the dish's 5 and 5.5 come back as 5 and 5,
        // and the last field is empty.
        EXPECT_EQ(righe(*e).join(u';').toStdString(), "R||Al tavolo dopo|1|5|5|");
    }
    // The checks, in order: what is refused keeps the editor open with its message.
    const struct Case {
        const char* what;
        const char* tipo;
        // Null leaves the field untouched, while "" writes an empty text into it.
        const char* descrizione;
        const char* quantita;
        const char* messaggio; // empty: accepted
    } cases[] = {
        {"B without description", "B", "", "1", "Inserire la descrizione"},
        // The quantity takes no negative number: refused as it is read.
        {"negative quantity", "B", "Coperto", "-1", "Immettere un numero non negativo."},
        {"zero quantity", "B", "Coperto", "0", ""},
        {"A without code", "A", nullptr, "1", "Inserire codice articolo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = editor(eOperationInsert);
        // Emptied for each case, so that the first request read below belongs to this case.
        m_boxes.Clear();
        bool aperto = false;
        const int esito = run(*e, [&](Editor* f) {
            sceltaTipo(f, c.tipo);
            if (c.descrizione)
                scrivi(f->m_editDescrizione, QString::fromUtf8(c.descrizione));
            digita(f->m_editQuantita, c.quantita);
            click(f, IDOK);
            // An accepted OK closes the window, so one still visible means the line was refused.
            aperto = f->isVisible();
            if (aperto) {
                // The answer is prepared before OnCancel, in case leaving the editor asks for
                // confirmation. Without the cancel a refused editor would stay open and DoModal
                // would not return.
                m_boxes.Answer(IDYES);
                f->OnCancel();
            }
        });
        if (*c.messaggio) {
            EXPECT_TRUE(aperto);
            EXPECT_EQ(esito, IDCANCEL);
            // Guards the at(0) below. At least one, not exactly one, because cancelling may add a
            // box of its own after the refusal.
            ASSERT_GE(m_boxes.Count(), 1);
            EXPECT_EQ(m_boxes.Requests().at(0).text.toStdString(), c.messaggio);
        } else {
            EXPECT_EQ(esito, IDOK);
            EXPECT_EQ(righe(*e).join(u';').toStdString(), "B||Coperto|0|0|0|10");
        }
    }
}

// The dish opens at 5.5 with VAT. Typing 11 at 10 % must give 11 / 1.10 = 10, already before OK is
// pressed, and the line handed back must carry both prices.
TEST_F(OrderLineEditor, ThePriceWithVatGivesThePriceWithoutIt) {
    auto e = editor(eOperationInsert, QStringLiteral("MARG"));
    run(*e, [&](Editor* f) {
        digita(f->m_editPrezzoIvato, "11");
        EXPECT_EQ(txt(f->m_editPrezzo->Get_Number()), "10");
        click(f, IDOK);
    });
    EXPECT_EQ(righe(*e).join(u';').toStdString(), "A|MARG|Margherita|1|10|11|10");
}

// An order is charged at the price with VAT typed: its lines (the dish's variants too) carry the
// VAT-discount flag of a price with VAT, and quantity x that price is each line's total (2 x 8.00
// at 10 % is 16.00, not 2 x 7.27 with the VAT put on again).
TEST_F(OrderLineEditor, AnOrderLineKeepsThePriceWithVat) {
    // Neither of these has a stored price, so what is charged comes from the price typed, here at
    // 22 % and 4 %.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, UM) VALUES ('BIRRA', 'Birra', '22', 'PZ')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, UM) VALUES ('PANE', 'Pane', '4', 'PZ')");
    const struct {
        const char* codice;
        const char* quantita;
        const char* prezzo;
        // Quantity x typed price. The last case shows the difference best: 7 x 1.15 is 8.05,
        // whereas 1.15 / 1.10 rounded to 1.05, times 7, with VAT added again, would give 8.09.
        const char* totale;
    } cases[] = {{"MARG", "2", "8", "16"},
                 {"BIRRA", "3", "2.5", "7.5"},
                 {"PANE", "1", "0.99", "0.99"},
                 {"DIAV", "7", "1.15", "8.05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codice);
        auto e = editor(eOperationInsert, QString::fromLatin1(c.codice));
        run(*e, [&](Editor* f) {
            digita(f->m_editQuantita, c.quantita);
            digita(f->m_editPrezzoIvato, c.prezzo);
            // QByteArray compares the text; == between two char pointers would compare addresses.
            if (QByteArray(c.codice) == "MARG")
                f->m_listVarianti->SetCheck(0, 1); // Aggiunta funghi, 1.10 with VAT
            click(f, IDOK);
        });
        CDomainDettaglioDocumentoMagazzino set(&db());
        e->GetRighe(set);
        ASSERT_GE(set.GetSize(), 1);
        // For MARG this covers the variant line too: 2 x 1.10 must total 2.20.
        for (int i = 0; i < set.GetSize(); ++i) {
            const CDomainVoceDocumento& v = *set.GetAt(i);
            EXPECT_TRUE(v.IsPrezzoIvaInclusa()) << i;
            EXPECT_EQ(v.Get_TOTALE(Decimal(0)), (v.Get_QUANTITA() * v.Get_PREZZO_PZ_IVATO()).Round(2)) << i;
        }
        EXPECT_EQ(txt(set.GetAt(0)->Get_TOTALE(Decimal(0))), c.totale);
    }
}

TEST_F(OrderLineEditor, TheArticlesVariantsAreListedTickedAndComeBackAsLinesUnderIt) {
    auto e = editor(eOperationInsert, QStringLiteral("MARG"));
    QStringList lista;
    run(*e, [&](Editor* f) {
        lista = column(*f->m_listVarianti, 0);
        digita(f->m_editQuantita, "2");
        f->m_listVarianti->SetCheck(0, 1); // Aggiunta funghi, priced with VAT
        f->m_listVarianti->SetCheck(2, 1); // Bufala, priced without
        click(f, IDOK);
    });
    // General, own and category's, by description; another article's and category's left out.
    EXPECT_EQ(lista.join(u',').toStdString(), "Aggiunta funghi,Ben cotta,Bufala");
    // Variants follow the dish and take its quantity, 2. Each gets the price it lacked at the
    // dish's 10 %: 1.1 gives 1, and 2 gives 2.2.
    EXPECT_EQ(righe(*e).join(u';').toStdString(),
              "A|MARG|Margherita|2|5|5.5|10;B||Aggiunta funghi|2|1|1.1|10;B||Bufala|2|2|2.2|10");

    // A new code reloads the list with nothing ticked.
    auto d = editor(eOperationInsert, QStringLiteral("MARG"));
    run(*d, [&](Editor* f) {
        // Row 0 exists in the new list as well, as "Ben cotta", so a tick kept by position would
        // show up in the check below.
        f->m_listVarianti->SetCheck(0, 1);
        scrivi(f->m_editCodiceArticolo, QStringLiteral("DIAV"));
        lista = column(*f->m_listVarianti, 0);
        EXPECT_TRUE(spuntate(*f->m_listVarianti).isEmpty());
        f->done(IDCANCEL);
    });
    EXPECT_EQ(lista.join(u',').toStdString(), "Ben cotta,Bufala,Piccante extra");
}

TEST_F(OrderLineEditor, AReopenedDishTicksItsVariantLines) {
    auto e = editor(eOperationModify);
    CDomainDettaglioDocumentoMagazzino set(&db());
    V pizza = margherita("3");
    V funghi = libera("Aggiunta funghi", "3", "1");
    V ben = libera("Ben cotta", "3", "0");
    // The dish goes in first and its variants after it, the same order in which the editor hands
    // lines back.
    for (V* v : {&pizza, &funghi, &ben})
        set.Add(v, false);
    CDomainDettaglioDocumentoMagazzino vuoto(&db());
    // An empty set is refused, and the same editor must still accept a real one afterwards.
    EXPECT_FALSE(e->SetRighe(&vuoto));
    ASSERT_TRUE(e->SetRighe(&set));
    QStringList visti;
    bool tipoChiuso = false;
    run(*e, [&](Editor* f) {
        visti = spuntate(*f->m_listVarianti);
        tipoChiuso = !f->m_cmbTipoRiga->isEnabled();
        // Unticks "Aggiunta funghi". Its line must vanish on OK while "Ben cotta" stays with the
        // dish's quantity of 3.
        f->m_listVarianti->SetCheck(0, 0);
        click(f, IDOK);
    });
    EXPECT_EQ(visti.join(u',').toStdString(), "Aggiunta funghi,Ben cotta");
    EXPECT_TRUE(tipoChiuso);
    EXPECT_EQ(righe(*e).join(u';').toStdString(), "A|MARG|Margherita|3|5|5.5|10;B||Ben cotta|3|0|0|10");
}

TEST_F(OrderLineEditor, VariantsByKeyAreReadWithBoundKeys) {
    QStringList out;
    // The keys are passed out of order on purpose: the rows come back as 1, 3, 5, which here is
    // both key order and order by description.
    for (const CDomainArticoloVariante& v : VariantiComanda::PerId(&db(), {5, 1, 3}))
        out << v.Get_DESCRIZIONE();
    EXPECT_EQ(out.join(u',').toStdString(), "Ben cotta,Bufala,Piccante extra");
    // No keys must mean no variants, not all of them.
    EXPECT_TRUE(VariantiComanda::PerId(&db(), {}).empty());
}

TEST_F(OrderLineEditor, TheOrderCartOpensTheEditorAndTakesItsLinesBack) {
    CEditoriVoceDocumento::Registra();
    V pizza = margherita("1");
    V ben = libera("Ben cotta", "1", "0");
    V birra = libera("Birra", "1", "3");
    auto d = document(kComanda, {pizza, ben});
    std::unique_ptr<CChildDlgCarrelloComanda> carrello = carrelloAperto<CChildDlgCarrelloComanda>(d.get());
    CChildDlgCarrelloComanda* c = carrello.get();

    // Modify the dish: its variant is ticked; one more is ticked and the quantity raised.
    QStringList visti;
    // Registered before OnCarrelloModifica, which opens the editor and does not return until it is
    // closed.
    whenShown<Editor>([&](Editor* f) {
        visti = spuntate(*f->m_listVarianti);
        digita(f->m_editQuantita, "2");
        f->m_listVarianti->SetCheck(2, 1);
        click(f, IDOK);
    });
    c->m_List->UnselectAllItems();
    // Row 1 is the variant, not the dish. Modifying it must open the whole dish, with Margherita's
    // variants list and "Ben cotta" ticked.
    c->m_List->SelectItem(1, false);
    c->OnCarrelloModifica();
    EXPECT_EQ(visti.join(u',').toStdString(), "Ben cotta");
    QStringList lista;
    // Column 1 holds the description and column 4 the quantity, which passes through dec and txt
    // so that the cell's number format does not matter.
    for (int r = 0; r < c->m_List->GetItemCount(); ++r)
        lista << c->m_List->GetItemText(r, 1) + u'x' +
                     QString::fromStdString(txt(dec(c->m_List->GetItemText(r, 4).toLatin1().constData())));
    // The new quantity reaches the variant already there as well as the one just ticked, and the
    // old rows are replaced, not doubled.
    EXPECT_EQ(lista.join(u',').toStdString(), "Margheritax2,Ben cottax2,Bufalax2");
}

// A database made by the initial-configuration wizard leaves "default/documento/tipovoce" empty:
// a dish entered by its code is an article line all the same ("A"), its variants "B" lines. An
// order stored before that (the dish untyped, its variants "B": the shape the editor stored on
// such a database) still opens dish by dish in the cart.
TEST_F(OrderLineEditor, WithoutADefaultLineTypeADishIsAnArticleLine) {
    // Emptied before the editor is created, so that typing the code is what has to make the line
    // an "A".
    setting("default/documento/tipovoce", "");
    auto e = editor(eOperationInsert);
    run(*e, [&](Editor* f) {
        scrivi(f->m_editCodiceArticolo, QStringLiteral("MARG"));
        f->m_listVarianti->SetCheck(0, 1); // Aggiunta funghi
        click(f, IDOK);
    });
    EXPECT_EQ(righe(*e).join(u';').toStdString(), "A|MARG|Margherita|1|5|5.5|10;B||Aggiunta funghi|1|1|1.1|10");

    CEditoriVoceDocumento::Registra();
    V pizza = margherita("1");
    // With the type emptied, "A" can no longer mark where this dish begins among the cart's lines.
    pizza.Set_TIPO(QString());
    V diavola = line("DIAV", "1", "6", "10");
    diavola.Set_DESCRIZIONE("Diavola");
    V ben = libera("Ben cotta", "1", "0");
    V piccante = libera("Piccante extra", "1", "1");
    // Two dishes, each followed by its own variant, in rows 0 to 3: the cart has to tell where the
    // first group ends.
    auto d = document(kComanda, {pizza, ben, diavola, piccante});
    std::unique_ptr<CChildDlgCarrelloComanda> carrello = carrelloAperto<CChildDlgCarrelloComanda>(d.get());
    CChildDlgCarrelloComanda* c = carrello.get();
    QString codice;
    QStringList visti;
    whenShown<Editor>([&](Editor* f) {
        codice = f->m_editCodiceArticolo->text();
        visti = spuntate(*f->m_listVarianti);
        digita(f->m_editQuantita, "2");
        click(f, IDOK);
    });
    c->m_List->UnselectAllItems();
    // Row 3 is "Piccante extra", the second dish's variant, so the editor must open on DIAV and
    // not on the first dish.
    c->m_List->SelectItem(3, false);
    c->OnCarrelloModifica();
    EXPECT_EQ(codice.toStdString(), "DIAV");
    EXPECT_EQ(visti.join(u',').toStdString(), "Piccante extra");
    QStringList lista;
    for (int r = 0; r < c->m_List->GetItemCount(); ++r)
        lista << c->m_List->GetItemText(r, 1) + u'x' +
                     QString::fromStdString(txt(dec(c->m_List->GetItemText(r, 4).toLatin1().constData())));
    // Quantity 2 reaches Diavola and its variant, while Margherita's two rows stay at 1.
    EXPECT_EQ(lista.join(u',').toStdString(), "Margheritax1,Ben cottax1,Diavolax2,Piccante extrax2");
}

} // namespace order_line_editor_test
