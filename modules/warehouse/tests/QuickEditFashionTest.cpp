// The fashion quick-edit list: its search over the fashion articles and the season, line and
// fabric rows with their pick, reload and assignment.
#include "DocumentPanesFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "partners/tests/WhenShown.h"
#include "platform/testing/QStringPrinter.h"
#include "warehouse/articles/CDlgListaArticoliModa2.h"
#include "warehouse/tables/CDlgListaStagioni.h"

#include <QLineEdit>
#include <memory>

namespace quick_edit_fashion_test {

using M = CDlgListaArticoliModa2;

// Searches the fashion list and assigns seasons through it, checking the rows found and the
// ARTICOLO_MODA table. An article belongs to this list by having a row in that table, which SetUp
// gives to three of its four articles. search() fills the text fields, loads the list and returns
// the sorted codes; the season filter lives in its combo box and stays in force from one search to
// the next. The second test picks a season into that combo, assigns it to the selected rows and
// then repeats this under a filter that the written row no longer meets.
class QuickEditFashion : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        sql("INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('PE', 'Primavera')");
        sql("INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('AI', 'Autunno')");
        // The data separates the search rules: GON1 is contained in GON10, so a contained match
        // and an exact one differ; GON10 alone has type 2; the description holds a literal percent
        // sign; PLAIN has no season and so gets no fashion row.
        const struct {
            const char* id;
            int type;
            const char* season;
        } articles[] = {{"GON1", 1, "PE"}, {"GON10", 2, "PE"}, {"MAG1", 1, "AI"}, {"PLAIN", 1, nullptr}};
        for (const auto& a : articles) {
            db().ExecuteSQL(
                "INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, ID_TIPO_ARTICOLO, F_PUBBLICA) "
                "VALUES (?, 'Capo 50%', 'PZ', '22', ?, 0)",
                {QString::fromLatin1(a.id), a.type});
            if (a.season)
                db().ExecuteSQL("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_STAGIONE) VALUES (?, ?)",
                                {QString::fromLatin1(a.id), QString::fromLatin1(a.season)});
        }
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('GON10', '8009999', "
            "1)");
    }
    std::unique_ptr<M> open(long type = -1) {
        auto d = std::make_unique<M>(&m_host, &db());
        // The type is set before the dialog is shown. The default -1 applies no type filter.
        d->SetTipoArticolo(type);
        d->show();
        return d;
    }
    QStringList search(M& d, const char* code, const char* ean, const char* description = "") {
        // The three fields are written on each call, so an argument left empty clears what the
        // previous search typed.
        d.EditCodice()->setText(QString::fromUtf8(code));
        d.EditEan()->setText(QString::fromUtf8(ean));
        d.EditDescrizione()->setText(QString::fromUtf8(description));
        click(&d, 9814);
        QStringList found = column(d.List(), M::eCodice);
        found.sort();
        return found;
    }
};

TEST_F(QuickEditFashion, SearchesTheFashionArticles) {
    auto d = open();
    // In the third case GON1 has the exact code but no EAN, and GON10 has the EAN 8009999 but
    // another code, so nothing is found. Lower-case input finds upper-case codes. If "_" stood for
    // any character, "5_%" would match "50%".
    const struct {
        const char* code;
        const char* ean;
        const char* description;
        QStringList expected;
    } cases[] = {
        {"", "", "", {"GON1", "GON10", "MAG1"}}, // unpublished listed, plain articles not
        {"gon1", "", "", {"GON1", "GON10"}},     // alone: contained
        {"gon1", "8009", "", {}},                // with an EAN: the exact code
        {"gon10", "8009", "", {"GON10"}},
        {"", "", "50%", {"GON1", "GON10", "MAG1"}},
        {"", "", "5_%", {}}, // "_" matches itself only
    };
    for (const auto& c : cases) {
        // The first part is made a std::string because two plain C strings cannot be joined with
        // +.
        SCOPED_TRACE(std::string(c.code) + "|" + c.ean + "|" + c.description);
        EXPECT_EQ(search(*d, c.code, c.ean, c.description), c.expected);
    }
    // The season filter.
    d->ComboAttributo(M::eStagione)
        ->setCurrentIndex(d->ComboAttributo(M::eStagione)->FindStringExact(-1, QStringLiteral("Autunno")));
    // The text fields are empty here, so the season alone narrows the result to MAG1.
    EXPECT_EQ(search(*d, "", ""), QStringList{"MAG1"});
    // The type filter only above 0.
    EXPECT_EQ(search(*open(2), "", ""), QStringList{"GON10"});
    EXPECT_EQ(search(*open(0), "", ""), QStringList({"GON1", "GON10", "MAG1"}));
}

TEST_F(QuickEditFashion, PicksAndAssignsASeason) {
    auto d = open();
    CExtComboBox* combo = d->ComboAttributo(M::eStagione);
    EXPECT_EQ(combo->currentText(), QString("** Tutti **"));
    chooseWhenShown<CDlgListaStagioni>(nullptr);
    d->OnSelezionaAttributo(M::eStagione);
    EXPECT_EQ(combo->currentText(), QString("** Tutti **"));
    EXPECT_TRUE(d->Chiave(M::eStagione).isEmpty());
    // The season is stored after the dialog has opened. It can become the current entry only if
    // the combo box is filled again after the pick.
    sql("INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('IN', 'Inverno')");
    chooseWhenShown<CDlgListaStagioni>("Inverno");
    d->OnSelezionaAttributo(M::eStagione);
    EXPECT_EQ(combo->currentText(), QString("Inverno"));
    EXPECT_EQ(d->Chiave(M::eStagione), QString("IN"));

    // With "** Tutti **" the rows stay selected; an article that lost its fashion row is skipped.
    combo->setCurrentIndex(0);
    search(*d, "", "");
    for (int r = 0; r < d->List().GetItemCount(); ++r)
        d->List().SelectItem(r, false);
    // The list was loaded before this delete, so MAG1 is still shown and selected although it has
    // no fashion row to update.
    sql("DELETE FROM ARTICOLO_MODA WHERE ID_ARTICOLO = 'MAG1'");
    chooseWhenShown<CDlgListaStagioni>("Inverno");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    d->OnAssegnaAttributo(M::eStagione);
    EXPECT_EQ(m_boxes.Requests().value(0).text,
              QString("Impostare la stagione Inverno (IN) agli articoli selezionati?"));
    EXPECT_EQ(m_boxes.LastText(), QString("Modifica effettuata"));
    // MAG1 is absent from the result: the assignment updates existing fashion rows and does not
    // create one.
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, ID_STAGIONE FROM ARTICOLO_MODA ORDER BY ID_ARTICOLO"),
              QStringList({"GON1|IN", "GON10|IN"}));
    EXPECT_EQ(d->List().GetSelectedCount(), 3);
    // Filtered on another season: the rows written leave the list.
    sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_STAGIONE) VALUES ('MAG1', 'AI')");
    combo->setCurrentIndex(combo->FindStringExact(-1, QStringLiteral("Inverno")));
    EXPECT_EQ(search(*d, "", ""), QStringList({"GON1", "GON10"}));
    // Either of the two rows will do, as both hold IN. The checks below therefore count rows and
    // name no article.
    d->List().SelectItem(0, false);
    chooseWhenShown<CDlgListaStagioni>("Autunno");
    m_boxes.Answer(IDYES);
    d->OnAssegnaAttributo(M::eStagione);
    EXPECT_EQ(d->List().GetItemCount(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO_MODA WHERE ID_STAGIONE = 'AI'"), QStringList{"2"});
}

} // namespace quick_edit_fashion_test
