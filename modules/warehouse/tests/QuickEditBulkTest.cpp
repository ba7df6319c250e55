// The classification and VAT rows of the quick-edit article list: the filters that follow one
// another, and "->" writing the chosen value into the selected articles in one transaction.
#include "DocumentPanesFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "partners/tests/WhenShown.h"
#include "platform/testing/QStringPrinter.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/CDlgListaArticoli2.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/tables/CDlgListaIva.h"

#include <QLineEdit>
#include <memory>

namespace quick_edit_bulk_test {

using L = CDlgListaArticoli2;

// Drives the quick-edit article list against a database and checks both sides of a command: the
// stored rows, and what the list shows in its cells, selection and row count. SetUp stores four
// equal articles, open() shows a list and loads it, and select() marks rows by code. A test first
// arms the pick for the dialog and the answer to the question, then calls the command, because
// both are consumed while the command runs. The last tests turn to the family filter and to the
// place that new and copied articles take.
class QuickEditBulk : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // UPDATE OR INSERT works whether or not the unit PZ is already stored; a plain INSERT
        // would fail on an existing key.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C1', 'Viteria')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C2', 'Utensili')");
        // The four articles differ in their code alone: category C1, VAT 10 and 20.00 net, so
        // 20.00 * 1.10 = 22.00 with VAT. F_MODIFICATO starts at 0, so a 1 found later comes from a
        // write made during the test.
        for (const char* id : {"A1", "A2", "A3", "A4"})
            db().ExecuteSQL(
                "INSERT INTO ARTICOLO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, UM, ID_IVA, "
                "ID_TIPO_ARTICOLO, ID_CATEGORIA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, F_MODIFICATO) "
                "VALUES (?, 'Articolo', 'Art.', 'PZ', '10', 1, 'C1', '20.00', '22.00', 0)",
                {QString::fromLatin1(id)});
    }
    std::unique_ptr<L> open(const char* categoria = nullptr) {
        auto d = std::make_unique<L>(&m_host, &db());
        d->show();
        // Without a category the filter stays as the dialog opens it. With one, the entry is found
        // by its exact text and SelectionChange is called explicitly, both before the click that
        // loads the rows.
        if (categoria) {
            CExtComboBox* combo = d->ComboFiltro(L::eFiltroCategoria);
            combo->setCurrentIndex(combo->FindStringExact(-1, QString::fromUtf8(categoria)));
            d->SelectionChange(L::eRigaCategoria);
        }
        click(d.get(), 9814);
        return d;
    }
    void select(L& d, QStringList codes) {
        // Clearing first makes the selection exactly the given codes, whatever an earlier step
        // left. Rows are looked up by code, so a test does not depend on the order of the list; a
        // code must be in the list, or indexOf gives -1.
        d.List().UnselectAllItems();
        for (const QString& c : codes)
            d.List().SelectItem(column(d.List(), L::eCodice).indexOf(c), false);
    }
    QStringList selected(L& d) {
        QStringList out;
        for (int r = 0; r < d.List().GetItemCount(); ++r)
            if (d.List().IsItemSelected(r))
                out << d.List().GetItemText(r, L::eCodice);
        return out;
    }
};

TEST_F(QuickEditBulk, AssignsACategoryToTheSelectedArticles) {
    auto d = open();
    // No row selected: the warning, no list opened.
    m_boxes.Clear();
    d->OnAssegna(L::eRigaCategoria);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima almeno un elemento dalla lista."));
    select(*d, {"A1", "A2"});
    // Cancel in the list, then No to the question: nothing written.
    chooseWhenShown<CDlgListaCategorie>(nullptr);
    d->OnAssegna(L::eRigaCategoria);
    chooseWhenShown<CDlgListaCategorie>("Utensili");
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    d->OnAssegna(L::eRigaCategoria);
    EXPECT_EQ(m_boxes.Requests().value(0).text,
              QString("Impostare la categoria Utensili (C2) agli articoli selezionati?"));
    // The OR catches either trace of a write, the new category or the changed mark. A count of 0
    // therefore covers both the cancelled pick and the refused question.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE ID_CATEGORIA = 'C2' OR F_MODIFICATO = 1"),
              QStringList{"0"});
    // Filter on "** Tutti **": the rows stay, unselected; a deleted article is skipped and stays selected.
    sql("DELETE FROM ARTICOLO WHERE ID = 'A2'");
    select(*d, {"A1", "A2", "A3"});
    chooseWhenShown<CDlgListaCategorie>("Utensili");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    d->OnAssegna(L::eRigaCategoria);
    EXPECT_EQ(m_boxes.LastText(), QString("Operazione terminata"));
    // A4 was not selected and keeps C1 and mark 0, while A1 and A3 carry the new category and mark
    // 1.
    EXPECT_EQ(rows("SELECT ID, ID_CATEGORIA, F_MODIFICATO FROM ARTICOLO ORDER BY ID"),
              QStringList({"A1|C2|1", "A3|C2|1", "A4|C1|0"}));
    EXPECT_EQ(column(d->List(), L::eCodice).size(), 4);
    EXPECT_EQ(selected(*d), QStringList{"A2"});
    // The cell shows the description of the category, whereas the table stores its code C2.
    EXPECT_EQ(d->List().GetItemText(column(d->List(), L::eCodice).indexOf("A3"), L::eCategoria),
              QString("Utensili"));
}

TEST_F(QuickEditBulk, RowsLeaveAListFilteredOnAnotherValue) {
    // The list is filtered on Viteria. Giving A1 and A2 the category Utensili takes them out of
    // the filter and leaves A3 and A4; giving them Viteria again changes nothing the filter looks
    // at, so four rows stay.
    const struct {
        const char* chosen;
        QStringList left;
    } cases[] = {{"Utensili", {"A3", "A4"}}, {"Viteria", {"A1", "A2", "A3", "A4"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The first case leaves A1 and A2 in C2. Without this reset the second case would load two
        // rows and stop at the count of 4.
        sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'C1'");
        auto d = open("Viteria");
        ASSERT_EQ(d->List().GetItemCount(), 4);
        select(*d, {"A1", "A2"});
        chooseWhenShown<CDlgListaCategorie>(c.chosen);
        m_boxes.Answer(IDYES);
        d->OnAssegna(L::eRigaCategoria);
        QStringList left = column(d->List(), L::eCodice);
        left.sort();
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(QuickEditBulk, AVatRateLeavesTheVatInclusivePrices) {
    auto d = open();
    select(*d, {"A1", "A4"});
    chooseWhenShown<CDlgListaIva>("22");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    d->OnAssegna(L::eRigaIva);
    EXPECT_TRUE(
        m_boxes.Requests().value(0).text.startsWith("Impostare l'aliquota iva 22 - 22,00% agli articoli"))
        << m_boxes.Requests().value(0).text.toStdString();
    // The net price stays 20.00 and the price with VAT stays 22.00, although 20.00 * 1.22 would
    // give 24.40: the assignment changes the rate and recalculates neither price. A2 and A3, not
    // selected, keep rate 10.
    EXPECT_EQ(
        rows("SELECT ID, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO FROM ARTICOLO ORDER BY ID"),
        QStringList({"A1|22|20.00|22.00", "A2|10|20.00|22.00", "A3|10|20.00|22.00", "A4|22|20.00|22.00"}));
    const int row = column(d->List(), L::eCodice).indexOf("A4");
    EXPECT_EQ(d->List().GetItemText(row, L::eIva), QString("22 - 22,00%"));
    EXPECT_EQ(d->List().GetItemText(row, L::ePrezzoIvato), QString("22.00"));
}

TEST_F(QuickEditBulk, ARefusedWriteLeavesEveryArticleAndCell) {
    sql("CREATE EXCEPTION E_TEST_BULK 'rifiutato'");
    // The trigger refuses A3 alone, so A1 could be written by itself. Finding no article in C2
    // afterwards shows that the refusal of one undoes the other.
    sql("CREATE TRIGGER T_TEST_BULK FOR ARTICOLO BEFORE UPDATE AS BEGIN IF (NEW.ID = 'A3') THEN "
        "EXCEPTION E_TEST_BULK; END");
    auto d = open();
    select(*d, {"A1", "A3"});
    chooseWhenShown<CDlgListaCategorie>("Utensili");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    d->OnAssegna(L::eRigaCategoria);
    EXPECT_EQ(m_boxes.Count(), 2); // the question and the database's refusal, no end message
    EXPECT_NE(m_boxes.LastText(), QString("Operazione terminata"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE ID_CATEGORIA = 'C2'"), QStringList{"0"});
    EXPECT_EQ(d->List().GetItemText(0, L::eCategoria), QString("Viteria"));
}

TEST_F(QuickEditBulk, TheFamilyFollowsTheCategoryWhenTheSettingsSay) {
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Viti', 'C1')");
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F2', 'Martelli', 'C2')");
    for (const char* follows : {"1", "0"}) {
        SCOPED_TRACE(follows);
        // The setting is stored before a new dialog is opened. With 1 the families are limited to
        // the filtered category C1, which leaves Viti; with 0 both are offered, Martelli before
        // Viti although it was inserted second.
        setting("default/famiglia/associacategoria", follows);
        auto d = open("Viteria");
        CExtComboBox* famiglie = d->ComboFiltro(L::eFiltroFamiglia);
        QStringList items;
        for (int i = 0; i < famiglie->count(); ++i)
            items << famiglie->itemText(i);
        EXPECT_EQ(items, follows[0] == '1' ? QStringList({"** Tutti **", "Viti"})
                                           : QStringList({"** Tutti **", "Martelli", "Viti"}));
    }
}

TEST_F(QuickEditBulk, NewAndCopiedArticlesComeFirstInTheList) {
    auto d = open("Viteria");
    // A new article starts in the category of the filter; Annulla adds nothing.
    QString preset;
    whenShown<CDlgArticolo>([&preset](CDlgArticolo* c) {
        // The operation and the category are read while the dialog is still open, then joined so
        // that one comparison checks both.
        preset = QString::number(int(c->GetOperation())) + ' ' + c->GetCategoriaCodice();
        c->reject();
    });
    d->ComandoNuovo(1);
    EXPECT_EQ(preset, QString("1 C1"));
    EXPECT_EQ(d->List().GetItemCount(), 4);
    // A copy of the selected article, saved: the only selected row, on top.
    select(*d, {"A3"});
    whenShown<CDlgArticolo>([this](CDlgArticolo* c) {
        EXPECT_EQ(c->GetOperation(), eOperationNew);
        c->m_editCodice->setText(QStringLiteral("A3BIS"));
        click(c, IDOK);
        // A refused save leaves the dialog open. The handler then records the last message as the
        // failure and closes the dialog itself, so that the command can return.
        if (c->isVisible()) {
            ADD_FAILURE() << m_boxes.LastText().toStdString();
            m_boxes.Answer(IDYES);
            c->reject();
        }
    });
    d->ComandoNuovo(4);
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ID_CATEGORIA FROM ARTICOLO WHERE ID = 'A3BIS'"),
              QStringList{"Articolo|C1"});
    // By code A3BIS would come after A3, so finding it in row 0 shows that a saved copy is placed
    // on top and not sorted in.
    EXPECT_EQ(d->List().GetItemText(0, L::eCodice), QString("A3BIS"));
    EXPECT_EQ(selected(*d), QStringList{"A3BIS"});
}

} // namespace quick_edit_bulk_test
