// The catalogue editors: one table of cases over the three kinds (insert order, duplicates,
// remove, moves, positions, save and reload, a failing save, show mode), then the category
// editor's published-only choice and the article editor's filters, photo and import.
#include "CatalogueFixture.h"
#include "controls/CDlgZoomFoto.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "manager/catalogues/CDlgCatalogoArticolo.h"
#include "manager/catalogues/CDlgCatalogoCategoria.h"
#include "manager/catalogues/CDlgCatalogoFamiglia.h"
#include "manager/catalogues/CFotoCatalogo.h"
#include "platform/CClock.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace catalogue_editors_test {

// One row holds what differs between the editors, so the tests of Editors run unchanged for each
// kind. The texts are UTF-8 literals and go through QString::fromUtf8 before they are compared.
struct Kind {
    const char* name;
    // Does two jobs: Editors::open picks the dialog class by it, and the saved header must carry
    // it in TIPO.
    long tipo;
    // Table and column are pasted into the SQL of the tests as identifiers, so they must match the
    // schema exactly.
    const char* table;
    const char* column;
    // The first code of each kind contains an apostrophe, so loading, saving and reloading it also
    // tests the quoting of codes. It sorts before the others because the apostrophe comes before
    // the digits.
    const char* available[3]; // the first three codes of the available list, in its order
    const char* duplicate;    // the start of the duplicate message
    bool asks;                // a duplicate is asked (else reported and skipped)
    // Compared whole with the last message, so even the accent of the first letter counts: the
    // categories' text has E with an apostrophe, the other two have È.
    const char* moveMany;     // two rows selected, move up
    const char* noneSelected; // remove with nothing selected
    const char* caption;      // the window's caption, without the operation
    const char* groups[2];    // the available list's group, the catalogue's
};

// The tipo values run 1, 3, 2 here. The order of the rows sets just the order of the test cases,
// while the dialog follows from tipo.
const Kind kKinds[] = {
    {"Categories",
     1,
     "VOCE_CATALOGO_CATEGORIA",
     "ID_CATEGORIA",
     {"C'3", "C1", "C2"},
     "Categoria C'3 \"Dolci\" già presente",
     false,
     "E' possibile spostare una sola categoria per volta",
     "Selezionare prima una categoria dal catalogo",
     "catalogo per categoria",
     {"Categorie disponibili", "Categorie presenti nel catalogo"}},
    {"Families",
     3,
     "VOCE_CATALOGO_FAMIGLIA",
     "ID_FAMIGLIA",
     {"F'3", "F1", "F2"},
     "Famiglia F'3 \"Gassate\" già presente",
     false,
     "È possibile spostare una sola famiglia per volta",
     "Selezionare prima una famiglia dal catalogo",
     "catalogo per famiglia",
     {"Famiglie disponibili", "Famiglie presenti nel catalogo"}},
    {"Articles",
     2,
     "VOCE_CATALOGO_ARTICOLO",
     "ID_ARTICOLO",
     {"A'4", "A1", "A2"},
     "Articolo A'4 \"Cannolo\" già presente",
     true,
     "È possibile spostare un solo articolo per volta",
     "Selezionare prima un articolo dal catalogo",
     "catalogo per articolo",
     {"Articoli disponibili", "Articoli presenti nel catalogo"}},
};

// Gives one string per row, the position from column 0 and the code from column 1, such as "2 C1".
// A single comparison then checks order, numbering and content together.
QStringList catalogue(CDlgCatalogo& dlg) {
    QStringList out;
    for (int r = 0; r < dlg.m_listCatalogo->GetItemCount(); ++r)
        out << dlg.m_listCatalogo->GetItemText(r, 0) + " " + dlg.m_listCatalogo->GetItemText(r, 1);
    return out;
}
// Clears the selection first, so that rows left selected by an earlier step can't take part in the
// next command. The rows are selected in the order given, which lets a test select them out of
// list order.
void selectOnly(CDorvoListCtrl* list, std::initializer_list<int> rows) {
    list->UnselectAllItems();
    for (int r : rows)
        list->SelectItem(r, false);
}

class Editors : public CatalogueFixture, public ::testing::WithParamInterface<Kind> {
protected:
    // Operation and id are set before OnInitDialog, which fills the dialog from them. The default
    // id of -1 stands for a catalogue not yet stored.
    std::unique_ptr<CDlgCatalogo> open(EDorvoWindowOperation operation, long id = -1) {
        std::unique_ptr<CDlgCatalogo> dlg;
        switch (GetParam().tipo) {
        case 1:
            dlg = std::make_unique<CDlgCatalogoCategoria>(nullptr, &db());
            break;
        case 3:
            dlg = std::make_unique<CDlgCatalogoFamiglia>(nullptr, &db());
            break;
        // Takes tipo 2, the articles; a new kind needs its own case or it would be tested with
        // this dialog.
        default:
            dlg = std::make_unique<CDlgCatalogoArticolo>(nullptr, &db());
        }
        dlg->SetOperation(operation);
        dlg->SetId(id);
        dlg->OnInitDialog();
        // The article editor starts with an empty available list and fills it on request, while
        // the other two are filled by OnInitDialog. Loading here lets the shared tests select rows
        // at once for all three kinds.
        if (auto* articles = dynamic_cast<CDlgCatalogoArticolo*>(dlg.get()))
            articles->OnCarica();
        return dlg;
    }
    // Reads the items back from the database, not from the dialog, as "number|code" in number
    // order. The first arg call fills %1 and %2 together, the second puts the id in %3.
    QStringList stored(long id) {
        return rows(QStringLiteral("SELECT NUMERO, %1 FROM %2 WHERE ID_CATALOGO_CATEGORIA = %3 ORDER BY NUMERO")
                        .arg(GetParam().column, GetParam().table)
                        .arg(id));
    }
};

// Each kind has its own caption and list groups; the description sits in "Catalogo"; the five
// commands show their pictures.
TEST_P(Editors, EachKindHasItsCaptionGroupsAndCommandPictures) {
    const Kind& k = GetParam();
    auto dlg = open(eOperationInsert);
    EXPECT_EQ(dlg->windowTitle(), "Inserisci " + QString::fromUtf8(k.caption));
    // All group titles are gathered first, so that a title that is missing or appears twice fails,
    // and the failure prints the whole set.
    QStringList titles;
    for (QGroupBox* group : dlg->findChildren<QGroupBox*>())
        titles << group->title();
    for (const char* title : {"Catalogo", k.groups[0], k.groups[1]})
        EXPECT_EQ(titles.count(QString::fromUtf8(title)), 1)
            << title << " in " << titles.join(" | ").toStdString();
    EXPECT_TRUE(dlg->m_editDescrizione->parentWidget()->inherits("QGroupBox"));
    // The list has to be a direct child of its group box for this cast to hold. Together with the
    // next check it shows that the two lists aren't swapped between the groups.
    EXPECT_EQ(static_cast<QGroupBox*>(dlg->m_listDisponibili->parentWidget())->title(),
              QString::fromUtf8(k.groups[0]));
    EXPECT_EQ(static_cast<QGroupBox*>(dlg->m_listCatalogo->parentWidget())->title(),
              QString::fromUtf8(k.groups[1]));
    for (QPushButton* b :
         {dlg->m_btnInserisci, dlg->m_btnRimuovi, dlg->m_btnSu, dlg->m_btnGiu, dlg->m_btnPosizione}) {
        EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
        EXPECT_FALSE(b->isFlat());
    }
}

// The steps build on each other: each starts from the rows and the order the previous one left, so
// a change to one step shifts what the later ones expect.
TEST_P(Editors, InsertRemoveAndMoveKeepPositionsOneToN) {
    const Kind& k = GetParam();
    auto dlg = open(eOperationInsert);
    CDorvoListCtrl* available = dlg->m_listDisponibili;
    // These are assertions that stop the test, since everything below addresses rows 0 to 2 and
    // names their codes.
    ASSERT_GE(available->GetItemCount(), 3);
    for (int r = 0; r < 3; ++r)
        ASSERT_EQ(available->GetItemText(r, 0), QString::fromUtf8(k.available[r]));

    // Nothing selected: its message, nothing added.
    dlg->OnInserisci();
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(catalogue(*dlg).isEmpty());

    // Rows 3, 1, 2 selected in that order go in in the list's order.
    selectOnly(available, {2, 0, 1});
    dlg->OnInserisci();
    const QString a = QString::fromUtf8(k.available[0]), b = QString::fromUtf8(k.available[1]),
                  c = QString::fromUtf8(k.available[2]);
    EXPECT_EQ(catalogue(*dlg), QStringList({"1 " + a, "2 " + b, "3 " + c}));

    // A duplicate: reported and skipped, or asked (Yes appends it again, No skips it).
    m_messages.Clear();
    selectOnly(available, {0});
    // Both branches must end with the same three rows, because the moves below are shared. The
    // articles therefore remove the fourth row that the Yes has added.
    if (k.asks) {
        m_messages.Answer(IDNO);
        dlg->OnInserisci();
        EXPECT_EQ(catalogue(*dlg).size(), 3);
        m_messages.Answer(IDYES);
        dlg->OnInserisci();
        // value(3) gives an empty string when there is no fourth row, so a missing row fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(catalogue(*dlg).value(3), "4 " + a);
        dlg->m_listCatalogo->UnselectAllItems();
        dlg->m_listCatalogo->SelectItem(3, false);
        m_messages.Answer(IDYES);
        dlg->OnRimuovi();
    } else {
        dlg->OnInserisci();
        EXPECT_EQ(catalogue(*dlg).size(), 3);
    }
    // Takes the first message since the Clear. For the articles three have been asked by now
    // (duplicate with No, duplicate with Yes, remove), so the last one would be the wrong one.
    EXPECT_TRUE(m_messages.Requests().value(0).text.startsWith(QString::fromUtf8(k.duplicate)))
        << m_messages.Requests().value(0).text.toStdString();

    // Up on the first and down on the last: nothing, silently.
    m_messages.Clear();
    selectOnly(dlg->m_listCatalogo, {0});
    dlg->OnSu();
    selectOnly(dlg->m_listCatalogo, {2});
    dlg->OnGiu();
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(catalogue(*dlg), QStringList({"1 " + a, "2 " + b, "3 " + c}));

    // Down, up, Alt+Up.
    selectOnly(dlg->m_listCatalogo, {0});
    dlg->OnGiu();
    EXPECT_EQ(catalogue(*dlg), QStringList({"1 " + b, "2 " + a, "3 " + c}));
    selectOnly(dlg->m_listCatalogo, {2});
    // Sends the key to the list instead of calling OnSu, so the shortcut's own path is tested.
    // From b, a, c the third row goes up and gives b, c, a.
    QTest::keyClick(dlg->m_listCatalogo, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(catalogue(*dlg), QStringList({"1 " + b, "2 " + c, "3 " + a}));

    // Two selected.
    selectOnly(dlg->m_listCatalogo, {0, 1});
    // Selecting two rows must be refused as a whole; the order b, c, a is still what the position
    // steps below start from.
    dlg->OnSu();
    EXPECT_EQ(m_messages.LastText(), QString::fromUtf8(k.moveMany));

    // To a position: out of range, not a number, its own, then a good one.
    struct {
        const char* text;
        const char* message;
    } positions[] = {{"0", "La nuova posizione deve essere compresa tra 1 e 3"},
                     {"4", "La nuova posizione deve essere compresa tra 1 e 3"},
                     {"abc", "La nuova posizione deve essere compresa tra 1 e 3"},
                     {"", "La nuova posizione deve essere compresa tra 1 e 3"},
                     {"3", "Impossibile spostare un elemento nella sua posizione originaria!"}};
    // Row 2 holds a, whose own position is 3. The selection has to survive the five refused
    // attempts, as the good move after the loop still uses it.
    selectOnly(dlg->m_listCatalogo, {2});
    for (const auto& p : positions) {
        m_messages.Clear();
        dlg->m_editPosizione->setText(QString::fromUtf8(p.text));
        dlg->OnSpostaInPosizione();
        EXPECT_EQ(m_messages.LastText(), QString::fromUtf8(p.message)) << p.text;
    }
    m_messages.Clear();
    dlg->m_editPosizione->setText("1");
    // Moves a from 3 to 1 and pushes the others down: b, c, a becomes a, b, c.
    dlg->OnSpostaInPosizione();
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(catalogue(*dlg), QStringList({"1 " + a, "2 " + b, "3 " + c}));
    // The selection follows the moved item to its new row, so a further command acts on the same
    // item.
    EXPECT_TRUE(dlg->m_listCatalogo->IsItemSelected(0));

    // Remove: nothing selected, then No, then Yes (renumbered).
    dlg->m_listCatalogo->UnselectAllItems();
    dlg->OnRimuovi();
    EXPECT_EQ(m_messages.LastText(), QString::fromUtf8(k.noneSelected));
    selectOnly(dlg->m_listCatalogo, {0});
    m_messages.Answer(IDNO);
    dlg->OnRimuovi();
    EXPECT_EQ(catalogue(*dlg).size(), 3);
    m_messages.Answer(IDYES);
    dlg->OnRimuovi();
    EXPECT_EQ(m_messages.LastText(), "Eliminare gli elementi selezionati dal catalogo?");
    EXPECT_EQ(catalogue(*dlg), QStringList({"1 " + b, "2 " + c}));
}

// The constraint stays in force for the whole test, so each save meant to succeed holds at most
// two items.
TEST_P(Editors, SaveReloadModifyAndAFailingSave) {
    const Kind& k = GetParam();
    // A catalogue of three items or more fails on its third.
    sql(QString("ALTER TABLE %1 ADD CONSTRAINT CK_PROVA CHECK (NUMERO < 3)").arg(k.table));
    const QString a = QString::fromUtf8(k.available[0]), b = QString::fromUtf8(k.available[1]),
                  c = QString::fromUtf8(k.available[2]);
    auto dlg = open(eOperationInsert);
    selectOnly(dlg->m_listDisponibili, {0, 1});
    dlg->OnInserisci();

    // No description: its message, nothing stored, the dialog stays.
    dlg->OnOK();
    EXPECT_TRUE(m_messages.LastText().endsWith("Inserire la descrizione del catalogo!"));
    // The dialogs are not run modally here; OnOK is called directly and result() tells whether it
    // accepted.
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CATALOGO_CATEGORIA"), 0);

    dlg->m_editDescrizione->setText("Primavera");
    dlg->OnOK();
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << m_messages.LastText().toStdString();
    const long id = dlg->GetId();
    ASSERT_GT(id, 0);
    // The creation stamp is read as a time and a date apart: it must be midnight of the current
    // day by CClock, so a stored time of day would show up.
    EXPECT_EQ(rows(QString("SELECT NOME, TIPO, CAST(DATA_CREAZIONE AS TIME), CAST(DATA_CREAZIONE AS DATE) "
                           "FROM CATALOGO_CATEGORIA WHERE ID = %1").arg(id)),
              QStringList(QString("Primavera|%1|00:00:00.000|%2")
                              .arg(k.tipo)
                              .arg(CClock::Now().date().toString(Qt::ISODate))));
    EXPECT_EQ(stored(id), QStringList({"1|" + a, "2|" + b}));

    // Reloaded equal; modify replaces the items and the name; date and kind stay.
    sql(QString("UPDATE CATALOGO_CATEGORIA SET DATA_CREAZIONE = '2020-01-02 00:00:00' WHERE ID = %1").arg(id));
    auto edit = open(eOperationModify, id);
    EXPECT_EQ(edit->m_editDescrizione->text(), "Primavera");
    EXPECT_EQ(catalogue(*edit), QStringList({"1 " + a, "2 " + b}));
    // Removing b before adding c keeps the catalogue at two items: c takes number 2, and number 3,
    // which the constraint refuses, is not reached.
    selectOnly(edit->m_listCatalogo, {1});
    m_messages.Answer(IDYES);
    edit->OnRimuovi();
    selectOnly(edit->m_listDisponibili, {2});
    edit->OnInserisci();
    edit->m_editDescrizione->setText("Estate");
    edit->OnOK();
    ASSERT_EQ(edit->result(), QDialog::Accepted) << m_messages.LastText().toStdString();
    // The date was moved to 2020 in the database beforehand. Had the save written the current date
    // again, it would show here, whereas today's date would have hidden it.
    EXPECT_EQ(rows(QString("SELECT NOME, TIPO, DATA_CREAZIONE FROM CATALOGO_CATEGORIA WHERE ID = %1").arg(id)),
              QStringList(QString("Estate|%1|2020-01-02T00:00:00.000").arg(k.tipo)));
    EXPECT_EQ(stored(id), QStringList({"1|" + a, "2|" + c}));

    // A failing item: nothing of the modify stored, the dialog open with its rows.
    auto failing = open(eOperationModify, id);
    // Adds b as the third item, so its number 3 breaks the constraint after the first two would
    // have passed.
    selectOnly(failing->m_listDisponibili, {1});
    failing->OnInserisci();
    failing->m_editDescrizione->setText("Autunno");
    m_messages.Clear();
    failing->OnOK();
    EXPECT_NE(failing->result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(catalogue(*failing), QStringList({"1 " + a, "2 " + c, "3 " + b}));
    // The new name and the items must be undone together: a header saved apart from its items
    // would read "Autunno" here.
    EXPECT_EQ(rows(QString("SELECT NOME FROM CATALOGO_CATEGORIA WHERE ID = %1").arg(id)), QStringList("Estate"));
    EXPECT_EQ(stored(id), QStringList({"1|" + a, "2|" + c}));

    // A failing new catalogue leaves no header behind.
    auto fresh = open(eOperationInsert);
    selectOnly(fresh->m_listDisponibili, {0, 1, 2});
    fresh->OnInserisci();
    fresh->m_editDescrizione->setText("Inverno");
    fresh->OnOK();
    EXPECT_NE(fresh->result(), QDialog::Accepted);
    // The id stays at -1 after the failure, so the dialog still counts as a new catalogue. The
    // single header counted next is "Estate" from the steps above.
    EXPECT_EQ(fresh->GetId(), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CATALOGO_CATEGORIA"), 1);
}

TEST_P(Editors, ShowModeStoresNothingAndIgnoresDoubleClicks) {
    sql("INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (50, 'Vecchio', " + QString::number(GetParam().tipo) + ")");
    // Only the second and third codes are pasted into these literals; the first one has an
    // apostrophe, which would end the SQL string early.
    sql(QString("INSERT INTO %1 (NUMERO, ID_CATALOGO_CATEGORIA, %2) VALUES (5, 50, '%3')")
            .arg(GetParam().table, GetParam().column, QString::fromUtf8(GetParam().available[1])));
    sql(QString("INSERT INTO %1 (NUMERO, ID_CATALOGO_CATEGORIA, %2) VALUES (9, 50, '%3')")
            .arg(GetParam().table, GetParam().column, QString::fromUtf8(GetParam().available[2])));
    auto dlg = open(eOperationView, 50);
    const QString b = QString::fromUtf8(GetParam().available[1]), c = QString::fromUtf8(GetParam().available[2]);
    // The stored numbers, gaps and all.
    EXPECT_EQ(catalogue(*dlg), QStringList({"5 " + b, "9 " + c}));
    // The handlers are called directly below, past the disabled button, so they have to refuse the
    // change themselves.
    EXPECT_FALSE(dlg->m_btnInserisci->isEnabled());
    selectOnly(dlg->m_listDisponibili, {0});
    dlg->OnListDblClick(dlg->m_listDisponibili, 0, 0);
    selectOnly(dlg->m_listCatalogo, {0});
    dlg->OnListDblClick(dlg->m_listCatalogo, 0, 0);
    // The first of two rows is selected, so this move would be possible in modify mode; unchanged
    // rows show that the mode blocked it.
    dlg->OnGiu();
    EXPECT_EQ(catalogue(*dlg), QStringList({"5 " + b, "9 " + c}));
    EXPECT_EQ(m_messages.Count(), 0);
    dlg->m_editDescrizione->setText("Cambiato");
    dlg->OnOK();
    EXPECT_EQ(rows("SELECT NOME FROM CATALOGO_CATEGORIA WHERE ID = 50"), QStringList("Vecchio"));

    // In modify the gaps stay until the first change renumbers.
    auto edit = open(eOperationModify, 50);
    // A save without changes must write the numbers back as loaded, 5 and 9, not renumber them to
    // 1 and 2.
    edit->OnOK();
    EXPECT_EQ(stored(50), QStringList({"5|" + b, "9|" + c}));
    auto moved = open(eOperationModify, 50);
    selectOnly(moved->m_listCatalogo, {1});
    // Moving c up swaps the two rows and renumbers the whole list: 5 b, 9 c becomes 1 c, 2 b.
    moved->OnSu();
    EXPECT_EQ(catalogue(*moved), QStringList({"1 " + c, "2 " + b}));
    // A double click on the catalogue removes (after the question).
    m_messages.Answer(IDYES);
    moved->OnListDblClick(moved->m_listCatalogo, 0, 0);
    EXPECT_EQ(catalogue(*moved).size(), 1);
}

// The name becomes the end of the test's full name, as in
// Kinds/Editors.SaveReloadModifyAndAFailingSave/Families. GoogleTest wants such names unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, Editors, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

class CategoryEditor : public CatalogueFixture {};

// The first dialog is destroyed at the end of the inner block, so the second can know the choice
// only if it was kept outside the dialog.
TEST_F(CategoryEditor, PublishedOnlyIsKeptAfterOk) {
    {
        CDlgCatalogoCategoria dlg(nullptr, &db());
        dlg.SetOperation(eOperationInsert);
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_listDisponibili->GetItemCount(), 3);
        dlg.m_checkPubblicate->click();
        EXPECT_EQ(dlg.m_listDisponibili->GetItemCount(), 2);
        // OnOK refuses a catalogue without a description, so one is needed for the choice to be
        // kept. The catalogue has no items and is accepted all the same.
        dlg.m_editDescrizione->setText("Solo pubblicate");
        dlg.OnOK();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    CDlgCatalogoCategoria again(nullptr, &db());
    again.SetOperation(eOperationInsert);
    again.OnInitDialog();
    EXPECT_TRUE(again.m_checkPubblicate->isChecked());
    // The box being ticked isn't enough: the list must already be filtered when the dialog opens,
    // without a click.
    EXPECT_EQ(again.m_listDisponibili->GetItemCount(), 2);
}

class ArticleEditor : public CatalogueFixture {
protected:
    // Doesn't load the articles, unlike Editors::open, so the tests can check the state before
    // loading and start the load themselves.
    std::unique_ptr<CDlgCatalogoArticolo> open() {
        auto dlg = std::make_unique<CDlgCatalogoArticolo>(nullptr, &db());
        dlg->SetOperation(eOperationInsert);
        dlg->OnInitDialog();
        return dlg;
    }
    static QStringList codes(CDorvoListCtrl* list) {
        QStringList out;
        // The catalogue list has four columns with the position first, so its code is in column 1;
        // the available list has its code in column 0.
        for (int r = 0; r < list->GetItemCount(); ++r)
            out << list->GetItemText(r, list->GetColumnCount() == 4 ? 1 : 0);
        return out;
    }
    // setCurrentIndex doesn't emit activated, which Qt sends for a choice by the user, so it is
    // emitted by hand. A failed ASSERT leaves just this helper, and the calling test goes on.
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

TEST_F(ArticleEditor, FiltersByCategoryAndFamilyWithQuotes) {
    auto dlg = open();
    EXPECT_EQ(dlg->m_listDisponibili->GetItemCount(), 0);
    EXPECT_EQ(dlg->m_comboCategoria->currentText(), "* Tutti *");
    EXPECT_EQ(dlg->m_comboFamiglia->currentText(), "* Tutti *");
    dlg->m_btnCarica->click();
    EXPECT_EQ(codes(dlg->m_listDisponibili), QStringList({"A'4", "A1", "A2", "A3", "CAFFÈ"}));
    // Without the association the family combo keeps every family.
    choose(dlg->m_comboCategoria, "Dolci");
    // The choice alone reloads the list, without another click on the load button.
    EXPECT_EQ(codes(dlg->m_listDisponibili), QStringList({"A'4"}));
    // Four entries are "* Tutti *" and the three families.
    EXPECT_EQ(dlg->m_comboFamiglia->count(), 4);
    choose(dlg->m_comboCategoria, "* Tutti *");
    choose(dlg->m_comboFamiglia, "Gassate");
    EXPECT_EQ(codes(dlg->m_listDisponibili), QStringList({"A3"}));
    // The family is still "Gassate" here, so both filters apply. "Pasta" has A1 and A2 while
    // "Gassate" has A3, which leaves nothing.
    choose(dlg->m_comboCategoria, "Pasta");
    EXPECT_TRUE(codes(dlg->m_listDisponibili).isEmpty());
    EXPECT_EQ(m_messages.Count(), 0) << shown().toStdString();
}

TEST_F(ArticleEditor, AssociatedFamiliesFollowTheCategory) {
    // The setting is stored before the dialog is opened, so that it is in place when the dialog
    // starts.
    db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
                    "('default/famiglia/associacategoria', '1') MATCHING (CHIAVE)");
    auto dlg = open();
    choose(dlg->m_comboFamiglia, "Gassate");
    choose(dlg->m_comboCategoria, "Pasta");
    QStringList families;
    for (int i = 0; i < dlg->m_comboFamiglia->count(); ++i)
        families << dlg->m_comboFamiglia->itemText(i);
    EXPECT_EQ(families, QStringList({"* Tutti *", "Fresca", "Secca"}));
    // "Gassate" doesn't belong to "Pasta", so the earlier choice can't be kept and falls back to
    // all families. The list then shows both articles of "Pasta" instead of being empty.
    EXPECT_EQ(dlg->m_comboFamiglia->currentText(), "* Tutti *");
    EXPECT_EQ(codes(dlg->m_listDisponibili), QStringList({"A1", "A2"}));
}

TEST_F(ArticleEditor, PhotoOfTheFirstSelectedRowOfTheLastListAndItsZoom) {
    auto dlg = open();
    dlg->m_btnCarica->click();
    CDorvoListCtrl* available = dlg->m_listDisponibili;
    auto select = [&](CDorvoListCtrl* list, int row) {
        list->UnselectAllItems();
        list->SelectItem(row, false);
    };
    EXPECT_FALSE(dlg->m_sliderZoom->isEnabled());
    EXPECT_EQ(dlg->m_labelZoom->text(), "x4.0");
    select(available, 1); // A1: a photo
    EXPECT_TRUE(dlg->m_foto->IsDrawn());
    EXPECT_TRUE(dlg->m_sliderZoom->isEnabled());

    // The click opens the zoom at the slider's position x 0.05.
    dlg->m_sliderZoom->setValue(30);
    EXPECT_EQ(dlg->m_labelZoom->text(), "x3.0");
    QString zoomed;
    float scale = 0;
    {
        // OnClickFoto blocks while the modal zoom is open, so the timer does the checking from
        // inside the zoom's event loop. It tries every 5 ms until the zoom is the active modal
        // window.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            if (auto* zoom = dynamic_cast<CDlgZoomFoto*>(QApplication::activeModalWidget())) {
                // Path and scale are copied out before the zoom is closed, since it may no longer
                // exist once OnClickFoto returns.
                zoomed = zoom->m_strPathFoto;
                scale = zoom->GetZoomScale();
                timer.stop();
                zoom->done(QDialog::Accepted);
            }
        });
        timer.start(5);
        dlg->OnClickFoto();
    }
    EXPECT_EQ(zoomed, m_foto + "/a1.png");
    EXPECT_FLOAT_EQ(scale, 1.5f);

    // A missing file, a name leaving the folder, an empty name: nothing drawn, no zoom.
    for (int row : {2, 3, 0}) {
        select(available, row);
        EXPECT_FALSE(dlg->m_foto->IsDrawn()) << row;
        EXPECT_TRUE(dlg->PercorsoFoto().isEmpty()) << row;
        dlg->OnClickFoto(); // would hang on a modal zoom
    }

    // The last list whose selection changed decides.
    selectOnly(available, {1});
    dlg->OnInserisci();
    select(available, 0);
    EXPECT_FALSE(dlg->m_foto->IsDrawn());
    select(dlg->m_listCatalogo, 0);
    EXPECT_TRUE(dlg->m_foto->IsDrawn());

    // Photos hidden: nothing drawn, slider off.
    dlg->m_checkMostraFoto->click();
    EXPECT_FALSE(dlg->m_foto->IsDrawn());
    EXPECT_FALSE(dlg->m_sliderZoom->isEnabled());
}

TEST_F(ArticleEditor, ImportsCodesLineByLine) {
    const QString file = home() + "/codici.txt";
    // Covers empty and blank lines, spaces around a code, an unknown code, a repeated one and a
    // Windows line end. The byte C8 is È in Latin-1 and not valid UTF-8 here, so the file must be
    // read as single-byte text.
    writeFile(file, QByteArray("A1\n\n   \n  A2  \nNONESISTE\nA1\nCAFF\xC8\r\n"));
    auto dlg = open();
    dlg->m_editFile->setText(file);
    dlg->OnImporta();
    EXPECT_EQ(codes(dlg->m_listCatalogo), QStringList({"A1", "A2", "A1", "CAFFÈ"}));
    EXPECT_EQ(dlg->m_listCatalogo->GetItemText(0, 0), "1");
    EXPECT_EQ(dlg->m_listCatalogo->GetItemText(3, 0), "4");
    EXPECT_EQ(dlg->m_listCatalogo->GetItemText(0, 3), "a1.png");
    // The unknown code gives the one message: blank lines are skipped silently, and the second A1
    // is added without the question that OnInserisci asks.
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "L'articolo NONESISTE non esiste e non sarà inserito nel catalogo!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_CATALOGO_ARTICOLO"), 0);

    // An article twice is stored twice.
    dlg->m_editDescrizione->setText("Importato");
    dlg->OnOK();
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << m_messages.LastText().toStdString();
    // No filter on the catalogue is needed, as the table was empty before this save.
    EXPECT_EQ(rows("SELECT NUMERO, ID_ARTICOLO FROM VOCE_CATALOGO_ARTICOLO ORDER BY NUMERO"),
              QStringList({"1|A1", "2|A2", "3|A1", "4|CAFFÈ"}));
}

TEST_F(ArticleEditor, ImportFailuresAreReported) {
    auto dlg = open();
    m_messages.Clear();
    // The file doesn't exist, so the import fails on opening it, with a different message from the
    // failure while reading below.
    dlg->m_editFile->setText(home() + "/manca.txt");
    dlg->OnImporta();
    EXPECT_EQ(m_messages.LastText(), "Impossibile leggere il file " + home() + "/manca.txt.");

    // A file that opens and cannot be read: the import ends, the rows in the list stay.
    const QString first = home() + "/uno.txt";
    writeFile(first, "A2\n");
    dlg->m_editFile->setText(first);
    dlg->OnImporta();
    // On Linux this file can be opened, but reading from its start fails because nothing is mapped
    // at address 0. That gives a read error after a successful open.
    dlg->m_editFile->setText("/proc/self/mem");
    dlg->OnImporta();
    EXPECT_EQ(m_messages.LastText(),
              "Errore durante la lettura del file /proc/self/mem: importazione interrotta.");
    // A2 comes from the earlier import of the good file, so the failed one has neither cleared the
    // list nor added to it.
    EXPECT_EQ(codes(dlg->m_listCatalogo), QStringList({"A2"}));

    // The chooser puts its path into the box. It opens where the box points: in the test's
    // folder, never among the system's files (reading some of them, to show their kind, waits
    // for ever).
    dlg->m_editFile->setText(home() + "/altro.txt");
    // The answer is set up before the click, because the chooser is opened and answered within it.
    answerChooser(first);
    dlg->m_btnSfoglia->click();
    EXPECT_EQ(dlg->m_editFile->text(), first);
}

} // namespace catalogue_editors_test
