// The article card's alternative units dialog and its classification, bill-of-materials and
// sizes-and-colours pages, on a real database and real widgets: what they show, what typing in
// their cells does, what they refuse and what they write.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "partners/tests/WhenShown.h"
#include "platform/NonDisponibile.h"
#include "warehouse/articles/CDlgListaArticoli.h"
#include "warehouse/articles/ListeArticoli.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainArticoloUmAlternativa.h"
#include "warehouse/articles/CChildClassArticolo.h"
#include "warehouse/articles/CChildDistintaArticolo.h"
#include "warehouse/articles/CChildTaglieColori.h"
#include "warehouse/articles/CDlgArticoloUmAlternative.h"
#include "warehouse/classification/CDlgListaFamiglia.h"

#include <QLineEdit>
#include <QPushButton>

namespace article_card_tabs_test {

using document_panes_test::dec;

// Drives the article card's dialog and pages by calling their handlers and editing their list
// cells directly, then checks the cells, the message boxes caught in m_boxes and the rows left in
// the database. Each group of tests has a fixture that adds its own reference rows and a page()
// helper, which sets the article and operation before Create and hands back a page ready to use.
// Answers to questions are queued with m_boxes.Answer before the call that asks them. Lists are
// compared as whole rows of joined text, so a change of column order or number format shows up
// here.
class ArticleCardTabs : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // UPDATE OR INSERT matches on the primary key, so a unit already in the test database is
        // overwritten instead of failing as a duplicate.
        for (const char* s : {
                 "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')",
                 "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('CT', 'Cartone')",
                 "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('KG', 'Chili')",
             })
            sql(s);
    }
    // The cost is the price per piece from which the bill tests work out their figures. It is
    // passed as text with a decimal point, and the default unit PZ is one of those set up above.
    void article(const char* id, const char* cost = "0", const char* um = "PZ") {
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, PREZZO_ACQ_PZ_EURO) VALUES (?, ?, ?, ?)",
                        {QString::fromLatin1(id), QStringLiteral("Articolo ") + id, QString::fromLatin1(um),
                         QString::fromLatin1(cost)});
    }
    // An empty cell still gets its separator, so "S|Rosso|" and "S|Rosso" stay distinct and a
    // missing value cannot pass unseen.
    static QStringList cells(CDorvoListCtrl& list) {
        QStringList out;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList c;
            for (int col = 0; col < list.GetColumnCount(); ++col)
                c << list.GetItemText(row, col);
            out << c.join('|');
        }
        return out;
    }
    static QList<int> selected(CDorvoListCtrl& list) {
        QList<int> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.IsItemSelected(row))
                out << row;
        return out;
    }
};

// --- Alternative units -----------------------------------------------------------------------

TEST_F(ArticleCardTabs, UnitCoefficientsAreTypedNumbersAboveZero) {
    // The dialog is shown without a modal loop, so the test keeps control and can call its
    // handlers one after the other.
    CDlgArticoloUmAlternative d(&m_host, &db());
    d.SetArticolo(QStringLiteral("A"), QStringLiteral("Articolo A"), QStringLiteral("KG"));
    d.show();
    d.OnAggiungi();
    ASSERT_EQ(d.m_List->GetItemCount(), 1);
    EXPECT_EQ(d.m_List->GetItemText(0, 1), QStringLiteral("1.0000"));
    const QString positivo = QStringLiteral("ATTENZIONE!\n\nIl coefficiente deve essere maggiore di 0");
    // The cases run in order on the same cell, so a refused entry expects the value left by the
    // last accepted one: "0" and "-2" leave 0.001, "abc" leaves 1234. The comma is the decimal
    // sign and the dot groups thousands, which is why "1.234" becomes 1234.
    const struct {
        const char* typed;
        const char* cell; // after the edit
        bool refused;
    } cases[] = {
        {"0,001", "0.001", false}, {"0", "0.001", true},     {"-2", "0.001", true},
        {"12", "12", false},       {"1.234", "1234", false}, {"abc", "1234", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each entry, so that the count below is that of this edit alone.
        m_boxes.Clear();
        d.m_List->EditItemText(0, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.m_List->GetItemText(0, 1), QLatin1String(c.cell));
        EXPECT_EQ(m_boxes.Count(), c.refused ? 1 : 0);
        // Text that is no number is refused with one box as well, but its wording is not compared
        // here; the "greater than 0" message is expected just for numbers out of range.
        if (c.refused && QByteArray(c.typed) != "abc") {
            EXPECT_EQ(m_boxes.LastText(), positivo);
        }
    }
}

TEST_F(ArticleCardTabs, UnitsOKRefusesARepeatedUnitDropsEmptyOnesAndWorksOnACopy) {
    article("A");
    CDomainArticolo articolo(&db());
    articolo.Set_ID(QStringLiteral("A"));
    ASSERT_TRUE(articolo.DB_Load());
    CDomainListaUmAlternativaArticolo units(&db());
    CDomainArticoloUmAlternativa ct(&db());
    ct.Set_ID_ARTICOLO(QStringLiteral("A"));
    ct.Set_ID_UNITA_MISURA(QStringLiteral("CT"));
    ct.Set_COEFFICIENTE(dec("12"));
    units.Add(ct);
    // The list is set on the object in memory and not saved, so the dialog can have it only from
    // SetUmAlternative below.
    articolo.SetUmAlternative(units);

    CDlgArticoloUmAlternative d(&m_host, &db());
    d.SetArticolo(QStringLiteral("A"), QStringLiteral("Articolo A"), QStringLiteral("PZ"));
    d.SetUmAlternative(articolo.GetUmAlternative());
    d.show();
    EXPECT_EQ(cells(*d.m_List), QStringList{QStringLiteral("CT|12")});
    // After these the rows are CT, PZ, an empty one and CT again, numbered 0 to 3. PZ is the
    // article's own unit and is still accepted as an alternative; the second CT gets into the list
    // and is caught only at OK.
    for (const char* um : {"PZ", "", "CT"}) {
        d.OnAggiungi();
        d.m_List->SetItemText(d.m_List->GetItemCount() - 1, 0, QString::fromLatin1(um));
    }
    EXPECT_FALSE(d.OnEventOK());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nL'unità di misura CT è già presente."));
    // The later of the two equal rows is the one selected, so the user is led to the row just
    // added and not to the original in row 0.
    EXPECT_EQ(selected(*d.m_List), QList<int>{3});
    // GetUmAlternative gives the result of a successful OK, not the list passed in: after a
    // refusal it is empty although CT was handed over.
    EXPECT_EQ(d.GetUmAlternative().GetCount(), 0);
    // The article's own list is untouched by the dialog.
    ASSERT_EQ(articolo.GetUmAlternative().GetCount(), 1);

    // Without the repeated row, CT, PZ and the empty row remain. OK accepts them and returns two
    // units, the empty row being dropped without a message.
    d.m_List->DeleteItem(3);
    ASSERT_TRUE(d.OnEventOK());
    const CDomainListaUmAlternativaArticolo& out = d.GetUmAlternative();
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.GetAt(0).Get_ID_UNITA_MISURA(), QStringLiteral("CT"));
    EXPECT_EQ(out.GetAt(1).Get_ID_UNITA_MISURA(), QStringLiteral("PZ"));
    // The new unit had only its own code typed in; the article's code comes from SetArticolo.
    EXPECT_EQ(out.GetAt(1).Get_ID_ARTICOLO(), QStringLiteral("A"));

    // "Elimina" asks, with the corrected text.
    d.m_List->SelectItem(0, true);
    m_boxes.Answer(IDNO);
    d.OnElimina();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nEliminare gli elementi selezionati?"));
    // Still three rows: the answer was No, and the earlier OK left the empty row out of its result
    // without removing it from the list.
    EXPECT_EQ(d.m_List->GetItemCount(), 3);
}

// --- Classification --------------------------------------------------------------------------

class ArticleClassification : public ArticleCardTabs {
protected:
    // Builds two separate branches, R1-C1-F1-G1 and R2-C2-F2-G2, parents before children. The
    // article is crossed on purpose, with category C1 but family F2, which belongs to C2, so a
    // test can tell a filtered list from an unfiltered one.
    void SetUp() override {
        ArticleCardTabs::SetUp();
        for (const char* s : {
                 "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('R1', 'Alimentari', '22')",
                 "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('R2', 'Casa', '22')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO) VALUES ('C1', 'Pasta', 'R1')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, ID_REPARTO) VALUES ('C2', 'Detersivi', 'R2')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Corta', 'C1')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F2', 'Piatti', 'C2')",
                 "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G1', 'Penne', 'F1')",
                 "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G2', 'Bicchieri', 'F2')",
                 "INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('PE', 'Primavera')",
                 "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, ID_FAMIGLIA) VALUES ('A', 'A', 'C1', "
                 "'F2')",
             })
            sql(s);
        m_articolo.Set_ID(QStringLiteral("A"));
        ASSERT_TRUE(m_articolo.DB_Load());
    }
    // Nothing is called after Create, so the combos must already be filled from the article by
    // then. The page works on m_articolo through the pointer, and the tests read the user's
    // choices back from that object. The unique_ptr deletes the page before the fixture's m_host
    // goes, and Qt then takes it off its parent's list of children.
    std::unique_ptr<CChildClassArticolo> page(EDorvoWindowOperation operation = eOperationModify) {
        auto p = std::make_unique<CChildClassArticolo>(&m_host, &db());
        p->SetArticolo(&m_articolo);
        p->SetOperation(operation);
        p->Create(CChildClassArticolo::IDD, &m_host);
        return p;
    }
    static QStringList items(CExtComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->GetCount(); ++i) {
            QString text;
            combo->GetLBText(i, text);
            out << text;
        }
        return out;
    }
    // Stands in for a user's choice: the item is set and the page's handler is then called by
    // hand. The text must match the whole item, including the leading space of " *** Nessuna
    // categoria ***".
    static void choose(CChildClassArticolo& p, CChildClassArticolo::ELivello livello, const QString& text) {
        CExtComboBox* combo = p.Combo(livello);
        combo->SetCurSel(combo->FindStringExact(-1, text));
        p.OnSelezione(livello);
    }
    static QString shown(CChildClassArticolo& p, CChildClassArticolo::ELivello livello) {
        return p.Combo(livello)->currentText();
    }
    // Initialised after the base class, so db() can be used here; its fields are loaded later, in
    // SetUp.
    CDomainArticolo m_articolo{&db()};
};

TEST_F(ArticleClassification, TheChainsFollowTheirKeys) {
    using P = CChildClassArticolo;
    // Each digit of keys switches one link. With "111" the choice of a department narrows the
    // categories to Pasta and clears the family, so the families are listed in full again. With
    // "100" the categories narrow but the family F2 stays. With "011" the department touches
    // neither, and the categories come sorted by description: Detersivi (C2) before Pasta (C1).
    const struct {
        const char* keys; // reparto, categoria, famiglia
        QStringList categories;
        const char* family; // the family's key after the department's choice
        QStringList families;
    } cases[] = {
        {"111", {" *** Nessuna categoria ***", "Pasta"}, "", {"*** Nessuna famiglia ***", "Corta", "Piatti"}},
        {"100",
         {" *** Nessuna categoria ***", "Pasta"},
         "F2",
         {"*** Nessuna famiglia ***", "Corta", "Piatti"}},
        {"011",
         {" *** Nessuna categoria ***", "Detersivi", "Pasta"},
         "F2",
         {"*** Nessuna famiglia ***", "Corta", "Piatti"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        setting("default/categoria/associareparto", QString(QChar(c.keys[0])));
        setting("default/famiglia/associacategoria", QString(QChar(c.keys[1])));
        setting("default/gruppo/associafamiglia", QString(QChar(c.keys[2])));
        // Loads the article afresh, because the page writes into it: the first case leaves the
        // family empty, and the next expects F2 back at the start. The choices were never saved,
        // so the row still holds C1 and F2.
        ASSERT_TRUE(m_articolo.DB_Load());
        auto p = page();
        // At load no filter is set: an unrelated family shows.
        EXPECT_EQ(shown(*p, P::eCategoria), QStringLiteral("Pasta"));
        EXPECT_EQ(shown(*p, P::eFamiglia), QStringLiteral("Piatti"));
        choose(*p, P::eReparto, QStringLiteral("Alimentari"));
        EXPECT_EQ(m_articolo.Get_ID_REPARTO(), QStringLiteral("R1"));
        EXPECT_EQ(items(p->Combo(P::eCategoria)), c.categories);
        EXPECT_EQ(m_articolo.Get_ID_FAMIGLIA(), QLatin1String(c.family));
        EXPECT_EQ(items(p->Combo(P::eFamiglia)), c.families);
    }

    // All three keys on: a category limits the families; "none" lists them all again and
    // clears family and group.
    auto p = page();
    // The settings of the loop's last round still hold, with family tied to category and group
    // tied to family; the narrowing below rests on these two links.
    choose(*p, P::eCategoria, QStringLiteral("Pasta"));
    EXPECT_EQ(items(p->Combo(P::eFamiglia)), (QStringList{"*** Nessuna famiglia ***", "Corta"}));
    choose(*p, P::eFamiglia, QStringLiteral("Corta"));
    EXPECT_EQ(items(p->Combo(P::eGruppo)), (QStringList{"*** Nessun gruppo ***", "Penne"}));
    choose(*p, P::eGruppo, QStringLiteral("Penne"));
    EXPECT_EQ(m_articolo.Get_ID_GRUPPO(), QStringLiteral("G1"));
    // Choosing "none" counts as a choice at this level, so it goes down the chain: the family
    // filter is lifted, and family and group are emptied.
    choose(*p, P::eCategoria, QStringLiteral(" *** Nessuna categoria ***"));
    EXPECT_EQ(items(p->Combo(P::eFamiglia)), (QStringList{"*** Nessuna famiglia ***", "Corta", "Piatti"}));
    EXPECT_EQ(m_articolo.Get_ID_FAMIGLIA(), QString());
    EXPECT_EQ(m_articolo.Get_ID_GRUPPO(), QString());

    // "X" clears its own level only.
    choose(*p, P::eCategoria, QStringLiteral("Pasta"));
    choose(*p, P::eFamiglia, QStringLiteral("Corta"));
    // Here the category goes but F1 stays, unlike the choice of the "none" item above, which also
    // empties the family.
    p->OnTogli(P::eCategoria);
    EXPECT_EQ(m_articolo.Get_ID_CATEGORIA(), QString());
    EXPECT_EQ(shown(*p, P::eCategoria), QStringLiteral(" *** Nessuna categoria ***"));
    EXPECT_EQ(m_articolo.Get_ID_FAMIGLIA(), QStringLiteral("F1"));
}

TEST_F(ArticleClassification, TheFamilyPickerFollowsTheCategoryWhenChained) {
    using P = CChildClassArticolo;
    // The picker is limited only when the link is on and a category is chosen. With the link on
    // but no category, or with the link off, both families are listed.
    const struct {
        const char* chain;
        const char* category;
        QStringList families;
    } cases[] = {
        {"1", "Pasta", {"F1"}},
        {"1", " *** Nessuna categoria ***", {"F1", "F2"}},
        {"0", "Pasta", {"F1", "F2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + c.category);
        setting("default/famiglia/associacategoria", QString::fromLatin1(c.chain));
        auto p = page();
        choose(*p, P::eCategoria, QString::fromLatin1(c.category));
        QStringList listed;
        // Must be set up before OnScegli, which returns only once the picker has been closed. The
        // callback notes the codes and rejects the dialog, so the article's family is not changed;
        // listed is captured by reference and is still alive then.
        whenShown<CDlgListaFamiglia>([&listed](CDlgListaFamiglia* list) {
            for (int row = 0; row < list->List().GetItemCount(); ++row)
                listed << list->List().GetItemText(row, 0);
            list->reject();
        });
        p->OnScegli(P::eFamiglia);
        // Sorted before comparing, so the test fixes which families are listed and not their order
        // on screen.
        listed.sort();
        EXPECT_EQ(listed, c.families);
    }
}

TEST_F(ArticleClassification, TheFashionRowIsWrittenOnlyWithSomethingToKeep) {
    using P = CChildClassArticolo;
    auto p = page(eOperationInsert);
    EXPECT_EQ(items(p->Combo(P::eStagione)), (QStringList{"*** Nessuna stagione ***", "Primavera"}));
    // All "none" and no scale: no row.
    ASSERT_TRUE(p->SalvaClassificazioneModa(QStringLiteral("A"), QString()));
    EXPECT_TRUE(rows("SELECT ID_ARTICOLO FROM ARTICOLO_MODA").isEmpty());
    // A scale only: a row with the other keys NULL.
    ASSERT_TRUE(p->SalvaClassificazioneModa(QStringLiteral("A"), QStringLiteral("S1")));
    // The choices with nothing selected must be stored as NULL, not as empty strings; rows() shows
    // NULL as "<null>".
    EXPECT_EQ(rows("SELECT ID_STAGIONE, ID_LINEA, ID_TESSUTO, ID_SCALA_TAGLIA FROM ARTICOLO_MODA"),
              QStringList{QStringLiteral("<null>|<null>|<null>|S1")});
    // A season chosen later updates the same row.
    choose(*p, P::eStagione, QStringLiteral("Primavera"));
    EXPECT_EQ(p->IdModa(P::eStagione), QStringLiteral("PE"));
    ASSERT_TRUE(p->SalvaClassificazioneModa(QStringLiteral("A"), QStringLiteral("S1")));
    // One row in the result shows that the second save updated the first row and did not add
    // another for the same article.
    EXPECT_EQ(rows("SELECT ID_STAGIONE, ID_SCALA_TAGLIA FROM ARTICOLO_MODA"),
              QStringList{QStringLiteral("PE|S1")});
    // A new page has no memory of the choice above, so the season it shows has been read from
    // ARTICOLO_MODA.
    auto again = page();
    EXPECT_EQ(shown(*again, P::eStagione), QStringLiteral("Primavera"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// --- Bill of materials -----------------------------------------------------------------------

class ArticleBill : public ArticleCardTabs {
protected:
    // The costs give easy sums: VITE 1.50 and DADO 0.50 a piece. DADO can also be counted by the
    // CT of 12, hence 12 x 0.50 = 6.00 for one CT. KIT and SCATOLA serve the cycle test, COPIA the
    // copy and the article search.
    void SetUp() override {
        ArticleCardTabs::SetUp();
        article("MAIN");
        article("COPIA");
        article("VITE", "1.5");
        article("DADO", "0.5");
        article("KIT");
        article("SCATOLA");
        sql("INSERT INTO ARTICOLO_UM_ALTERNATIVA (ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE) VALUES "
            "('DADO', 'CT', "
            "'12')");
    }
    // The code is given before Create so that the stored bill is loaded with the page; for an
    // article without a bill the list starts empty.
    std::unique_ptr<CChildDistintaArticolo> page(const char* code,
                                                 EDorvoWindowOperation op = eOperationModify) {
        auto p = std::make_unique<CChildDistintaArticolo>(&m_host, &db());
        p->SetOperation(op);
        p->SetCodiceArticolo(QString::fromLatin1(code));
        p->Create(CChildDistintaArticolo::IDD, &m_host);
        return p;
    }
    QString total(CChildDistintaArticolo& p) { return p.GetCosto().ToRoundedString(2, 127, false); }
};

TEST_F(ArticleBill, ComponentsCostsAndUnits) {
    auto p = page("MAIN", eOperationInsert);
    ASSERT_TRUE(p->AggiungiComponente(QStringLiteral("VITE")));
    ASSERT_TRUE(p->AggiungiComponente(QStringLiteral("DADO")));
    // The columns are code, description, level, unit, quantity, unit cost and cost. A new
    // component starts at level 1 with quantity 1.000 in the article's own unit, and the total is
    // 1.50 + 0.50.
    EXPECT_EQ(cells(*p->m_List), (QStringList{"VITE|Articolo VITE|1|PZ|1.000|1.50|1.50",
                                              "DADO|Articolo DADO|1|PZ|1.000|0.50|0.50"}));
    EXPECT_EQ(total(*p), QStringLiteral("2.00"));

    // A component already there: selected, nothing added.
    EXPECT_FALSE(p->AggiungiComponente(QStringLiteral("VITE")));
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("Articolo \"VITE\" già presente.\n\nModificare la quantità"));
    // The existing row is selected, so the user can change its quantity as the message asks.
    EXPECT_EQ(selected(*p->m_List), QList<int>{0});
    EXPECT_EQ(p->m_List->GetItemCount(), 2);
    EXPECT_FALSE(p->AggiungiComponente(QStringLiteral("NESSUNO")));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!!\n\nArticolo inesistente"));

    // Quantity 1 -> 2 at 1.50: 3.00, the total 1.50 more; typed by the number rule.
    p->m_List->EditItemText(0, CChildDistintaArticolo::eColQuantita, QStringLiteral("2"));
    EXPECT_EQ(p->m_List->GetItemText(0, CChildDistintaArticolo::eColCosto), QStringLiteral("3.00"));
    EXPECT_EQ(total(*p), QStringLiteral("3.50"));
    // A comma is taken as the decimal sign and the cell is rewritten with three decimals; the cost
    // becomes 1.5 x 1.50 = 2.25.
    p->m_List->EditItemText(0, CChildDistintaArticolo::eColQuantita, QStringLiteral("1,5"));
    EXPECT_EQ(p->m_List->GetItemText(0, CChildDistintaArticolo::eColQuantita), QStringLiteral("1.500"));
    EXPECT_EQ(p->m_List->GetItemText(0, CChildDistintaArticolo::eColCosto), QStringLiteral("2.25"));

    // The carton of twelve at 0.50 a piece: 6.00; a unit the article lacks is refused.
    p->m_List->EditItemText(1, CChildDistintaArticolo::eColUm, QStringLiteral("CT"));
    EXPECT_EQ(p->m_List->GetItemText(1, CChildDistintaArticolo::eColCostoUnitario), QStringLiteral("6.00"));
    EXPECT_EQ(p->m_List->GetItemText(1, CChildDistintaArticolo::eColCosto), QStringLiteral("6.00"));
    // 2.25 for VITE plus 6.00 for DADO: the unit change has replaced DADO's old 0.50 in the total,
    // not been added to it.
    EXPECT_EQ(total(*p), QStringLiteral("8.25"));
    // KG exists as a unit, but DADO has no coefficient for it, so no cost could be worked out and
    // the cell goes back to CT.
    p->m_List->EditItemText(1, CChildDistintaArticolo::eColUm, QStringLiteral("KG"));
    EXPECT_EQ(p->m_List->GetItemText(1, CChildDistintaArticolo::eColUm), QStringLiteral("CT"));

    // Stored in the order shown; loaded back with the alternative unit's cost.
    p->m_List->MoveItem(1, 0);
    // ORDINAMENTO comes from the row's position at this moment, so DADO, moved to the top, is
    // stored as 1 and VITE as 2, whatever order they were added in.
    ASSERT_TRUE(p->Store());
    EXPECT_EQ(
        rows("SELECT ID_ARTICOLO_MATERIA_PRIMA, ORDINAMENTO, UM, QUANTITA, LIVELLO FROM DISTINTA_ARTICOLO "
             "WHERE ID_ARTICOLO = 'MAIN' ORDER BY ORDINAMENTO"),
        (QStringList{"DADO|1|CT|1.000|1", "VITE|2|PZ|1.500|1"}));
    auto loaded = page("MAIN");
    EXPECT_EQ(cells(*loaded->m_List), (QStringList{"DADO|Articolo DADO|1|CT|1.000|6.00|6.00",
                                                   "VITE|Articolo VITE|1|PZ|1.500|1.50|2.25"}));
    EXPECT_EQ(total(*loaded), QStringLiteral("8.25"));

    // A copy stores the loaded bill under the new code.
    loaded->SetOperation(eOperationNew);
    // Changing the code after loading leaves the list as it is, and Store writes it under the code
    // set at that time. This is how a copy takes over the bill of MAIN.
    loaded->SetCodiceArticolo(QStringLiteral("COPIA"));
    ASSERT_TRUE(loaded->Store());
    EXPECT_EQ(
        rows("SELECT ID_ARTICOLO_MATERIA_PRIMA FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO = 'COPIA' ORDER BY "
             "ORDINAMENTO"),
        (QStringList{"DADO", "VITE"}));
}

TEST_F(ArticleBill, LevelsAndCyclesStopTheStore) {
    // A bill already on disk lets the test see that a refused Store leaves it untouched.
    sql("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO, "
        "LIVELLO) "
        "VALUES ('MAIN', 'VITE', 'PZ', '1', 1, 1)");
    auto p = page("MAIN");
    ASSERT_EQ(p->m_List->GetItemCount(), 1);
    ASSERT_TRUE(p->AggiungiComponente(QStringLiteral("DADO")));
    const QString livello =
        QStringLiteral("ATTENZIONE!\n\nLa colonna livello deve contenere un numero\ntra 1 e 99.");
    // The cell itself takes these values; the check is made in Store. 0 and 100 lie just outside
    // the range of 1 to 99, and "x" is no number at all.
    for (const char* level : {"0", "100", "x"}) {
        SCOPED_TRACE(level);
        p->m_List->EditItemText(1, CChildDistintaArticolo::eColLivello, QString::fromLatin1(level));
        EXPECT_FALSE(p->Store());
        EXPECT_EQ(m_boxes.LastText(), livello);
        EXPECT_EQ(selected(*p->m_List), QList<int>{1});
        // VITE alone is still stored: the levels are checked before the old bill is replaced, so a
        // refusal costs the user nothing.
        EXPECT_EQ(rows("SELECT ID_ARTICOLO_MATERIA_PRIMA FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO = 'MAIN'"),
                  QStringList{"VITE"});
    }
    p->m_List->EditItemText(1, CChildDistintaArticolo::eColLivello, QStringLiteral("99"));
    ASSERT_TRUE(p->Store());

    // The article itself, and an article whose bill holds it two levels down.
    sql("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO) "
        "VALUES ('SCATOLA', 'MAIN', 'PZ', '1', 1)");
    // KIT now holds SCATOLA, which holds MAIN. The page was opened before these rows were written,
    // so the check must read the bills from the database when a component is added, and follow
    // them beyond the first level.
    sql("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO) "
        "VALUES ('KIT', 'SCATOLA', 'PZ', '1', 1)");
    EXPECT_FALSE(p->AggiungiComponente(QStringLiteral("MAIN")));
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral(
                  "ATTENZIONE!\n\nL'articolo \"MAIN\" non può essere un componente della propria distinta."));
    for (const char* code : {"SCATOLA", "KIT"}) {
        EXPECT_FALSE(p->AggiungiComponente(QString::fromLatin1(code)));
        EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("contiene già l'articolo \"MAIN\"")));
    }
    EXPECT_EQ(p->m_List->GetItemCount(), 2);
    // "Aggiungi" without an article list registered says so.
    p->OnChdistintaartAssocia();
    EXPECT_EQ(m_boxes.LastText(), TestoFunzioneNonDisponibile());
    // Through the article search: the chosen article becomes a component.
    ListeArticoli::Registra();
    // Prepared before the handler runs, since the search dialog holds it until closed. The
    // callback searches for COPIA by code, selects the first row found and confirms.
    whenShown<CDlgListaArticoli>([](CDlgListaArticoli* l) {
        l->EditCodice()->setText("COPIA");
        l->OnLaRicAvviaRicerca();
        l->List().SelectItem(0, true);
        l->OnOK();
    });
    p->OnChdistintaartAssocia();
    // The registration belongs to the whole process, not to this page. It is undone so that a
    // later test can again count on no article list being registered.
    ListeArticoli::Rimuovi();
    EXPECT_EQ(p->m_List->GetItemText(p->m_List->GetItemCount() - 1, CChildDistintaArticolo::eColCodice), "COPIA");
}

TEST_F(ArticleBill, RiportaInListinoSignalsTheCard) {
    struct Catcher : QObject {
        QList<int> types;
        bool event(QEvent* e) override {
            types << int(e->type());
            return true;
        }
    } card;
    // A host of its own, so that the filter sees the events of this page's parent alone. It also
    // owns the page created with new below and deletes it.
    QWidget host;
    auto* p = new CChildDistintaArticolo(&host, &db());
    p->SetOperation(eOperationInsert);
    p->Create(CChildDistintaArticolo::IDD, &host);
    host.installEventFilter(&card);
    struct Filter : QObject {
        QList<int>* types;
        bool eventFilter(QObject*, QEvent* e) override {
            // The host gets other events too, such as those for its children, so only the page's
            // own type is noted.
            if (e->type() == QEvent::Type(CChildDistintaArticolo::EventoRiportaInListino()))
                types->append(int(e->type()));
            // Returning false lets the event travel on to the host; the filter only watches.
            return false;
        }
    } filter;
    filter.types = &card.types;
    host.installEventFilter(&filter);
    p->m_btnRiporta->click();
    EXPECT_TRUE(card.types.isEmpty()); // posted, not sent
    // Delivers the posted event. One entry in the list means that one click raises one signal, and
    // its number is fixed because whoever receives it recognises it by that value.
    QCoreApplication::processEvents();
    EXPECT_EQ(card.types, QList<int>{QEvent::User + 6});
}

// --- Sizes and colours -----------------------------------------------------------------------

class ArticleSizes : public ArticleCardTabs {
protected:
    void SetUp() override {
        ArticleCardTabs::SetUp();
        for (const char* s : {
                 "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
                 "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('M', 'S1')",
                 "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('S', 'S1')",
                 "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('R', 'Rosso')",
                 "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('B', 'Blu')",
             })
            sql(s);
        article("ABITO");
        article("SEMPLICE");
    }
    // Code, operation and module id are given before Create, because the stored garments are
    // loaded and the scale field is locked or left open at that point.
    std::unique_ptr<CChildTaglieColori> page(EDorvoWindowOperation op, const char* code = "ABITO",
                                             int modulo = 19) {
        auto p = std::make_unique<CChildTaglieColori>(&m_host, &db());
        p->SetOperation(op);
        p->SetCodiceArticolo(QString::fromLatin1(code));
        p->SetIdModulo(modulo);
        p->Create(CChildTaglieColori::IDD, &m_host);
        return p;
    }
    // A new row with the size, colour (description) and EAN typed into its cells.
    static int addRow(CChildTaglieColori& p, const char* size, const char* colour, const char* ean) {
        const int row = p.m_List->InsertItem(p.m_List->GetItemCount(), QString());
        p.m_List->EditItemText(row, 0, QString::fromLatin1(size));
        p.m_List->EditItemText(row, 1, QString::fromUtf8(colour));
        if (*ean)
            p.m_List->EditItemText(row, 2, QString::fromLatin1(ean));
        return row;
    }
    // Call it before page(), which reads the garments when it is created. It stores the scale of
    // ABITO and two garments, each with an EAN.
    void stored() {
        sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('ABITO', 'S1')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
            "('ABITO', 'M', "
            "'S1', 'B', '4006381333931')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
            "('ABITO', 'S', "
            "'S1', 'R', '8001234567897')");
    }
    // COALESCE is needed because joining text with NULL gives NULL in SQL, and a garment without
    // an EAN would lose its size and colour from the result.
    QStringList capi() {
        return rows("SELECT ID_TAGLIA || '/' || ID_COLORE || '/' || COALESCE(CODICE_EAN, '<null>') FROM CAPO "
                    "WHERE ID_ARTICOLO = 'ABITO' ORDER BY ID_TAGLIA, ID_COLORE");
    }
};

TEST_F(ArticleSizes, EditingEmptiesTheEANAndNewGarmentsAreStored) {
    auto p = page(eOperationInsert);
    p->SetScalaTaglie(QStringLiteral("S1"));
    EXPECT_EQ(p->m_editDescrizioneScala->text(), QStringLiteral("Adulti"));
    const int r0 = addRow(*p, "S", "Rosso", "8001234567897");
    EXPECT_EQ(cells(*p->m_List).value(0), QStringLiteral("S|Rosso|8001234567897"));
    // An EAN stands for one size and colour, so a change of either empties the cell; otherwise the
    // old code would stay on a different garment.
    p->m_List->EditItemText(r0, 0, QStringLiteral("M"));
    EXPECT_EQ(p->m_List->GetItemText(r0, 2), QString());
    p->m_List->EditItemText(r0, 2, QStringLiteral("8001234567897"));
    p->m_List->EditItemText(r0, 1, QStringLiteral("Blu"));
    EXPECT_EQ(p->m_List->GetItemText(r0, 2), QString());
    // The cell shows the colour's description, while the row answers with the key that is stored.
    EXPECT_EQ(p->IdColore(r0), QStringLiteral("B"));
    p->m_List->EditItemText(r0, 2, QStringLiteral("4006381333931"));

    // An EAN of no known kind asks; No keeps the old text.
    m_boxes.Answer(IDNO);
    p->m_List->EditItemText(r0, 2, QStringLiteral("12345"));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("dimensione non riconosciute")));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("non permetterà")));
    EXPECT_EQ(p->m_List->GetItemText(r0, 2), QStringLiteral("4006381333931"));

    // The same pair twice: the second row is reported.
    const int r1 = addRow(*p, "M", "Blu", "8001234567897");
    m_boxes.Clear();
    EXPECT_FALSE(p->Store());
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE!\n\nIl capo selezionato è già stato inserito.\n\n"
                             "Modificare o la taglia o il colore,\noppure eliminare il capo."));
    EXPECT_EQ(selected(*p->m_List), QList<int>{r1});
    // A struck-out row is left out by Store, so the pair M and Blu no longer counts as entered
    // twice.
    p->m_List->SetItemStrikeOut(r1, true);

    // A row without EAN: "No" leaves it out, "Yes" takes the next in-store code.
    addRow(*p, "S", "Rosso", "");
    m_boxes.Answer(IDNO);
    ASSERT_TRUE(p->Store());
    EXPECT_EQ(capi(), (QStringList{"M/B/4006381333931"}));
    sql("DELETE FROM CAPO");
    // The next number drawn is 12345, which is padded to the twelve digits 210000012345. The
    // EAN-13 check digit follows: 8 from the odd places plus 3 x 10 from the even ones is 38, and
    // 2 more make 40, giving 2100000123452.
    sql("ALTER SEQUENCE GEN_CODICE_EAN RESTART WITH 12344");
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(p->Store());
    EXPECT_EQ(capi(), (QStringList{"M/B/4006381333931", "S/R/2100000123452"}));
}

TEST_F(ArticleSizes, EANCellsAndTheEANButton) {
    auto p = page(eOperationInsert);
    p->SetScalaTaglie(QStringLiteral("S1"));
    const int row = addRow(*p, "S", "Rosso", "");
    // Run in order on one cell. An empty cell is accepted without a question; "123" with No then
    // keeps that empty text, and with Yes it is stored, which leaves the code that the button test
    // below finds.
    const struct {
        const char* typed;
        int answer; // to the question; 0: none asked
        const char* cell;
    } cases[] = {
        {"036000291452", 0, "036000291452"}, // UPC-A
        {"96385074", 0, "96385074"},         // EAN-8
        {"", 0, ""},
        {"123", IDNO, ""},
        {"123", IDYES, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_boxes.Clear();
        if (c.answer)
            m_boxes.Answer(c.answer);
        p->m_List->EditItemText(row, 2, QString::fromLatin1(c.typed));
        EXPECT_EQ(m_boxes.Count(), c.answer ? 1 : 0);
        EXPECT_EQ(p->m_List->GetItemText(row, 2), QLatin1String(c.cell));
    }
    // "EAN" on the EAN cell: a code there is kept on No, replaced by the next in-store code on Yes.
    sql("ALTER SEQUENCE GEN_CODICE_EAN RESTART WITH 12344");
    p->m_List->SelectItem(row, true);
    // The cell holds "123", so the button has to ask before replacing it.
    m_boxes.Answer(IDNO);
    p->OnChtagcolEan();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Soprascrivere il codice già presente?"));
    EXPECT_EQ(p->m_List->GetItemText(row, 2), QStringLiteral("123"));
    m_boxes.Answer(IDYES);
    p->OnChtagcolEan();
    EXPECT_EQ(p->m_List->GetItemText(row, 2), QStringLiteral("2100000123452"));
    EXPECT_FALSE(p->m_btnEAN->isEnabled());
}

TEST_F(ArticleSizes, ModifyMakesTheGarmentsLikeTheGrid) {
    stored();
    auto p = page(eOperationModify);
    ASSERT_EQ(cells(*p->m_List), (QStringList{"M|Blu|4006381333931", "S|Rosso|8001234567897"}));
    // With garments stored the scale can no longer be changed, since their sizes belong to it: the
    // field is read-only and the button to choose one is off.
    EXPECT_TRUE(p->m_editScala->isReadOnly());
    EXPECT_FALSE(p->m_btnScegli->isEnabled());
    // The stored M/Blu struck out with its cells emptied, S/Rosso recoloured and left
    // without an EAN (No to the question), a new M/Rosso.
    p->m_List->SetItemText(0, 2, QString());
    // Store must still find M/Blu in order to delete it, although its EAN cell is now empty.
    p->m_List->SetItemStrikeOut(0, true);
    p->m_List->EditItemText(1, 1, QStringLiteral("Blu"));
    // Takes over the EAN of the struck-out garment, which must be accepted because that garment
    // goes in the same Store.
    addRow(*p, "M", "Rosso", "4006381333931");
    // For a garment already stored, No keeps it and writes a NULL EAN, whereas in the insert test
    // above a new garment without a code is left out.
    m_boxes.Answer(IDNO);
    ASSERT_TRUE(p->Store());
    // S/R has become S/B and is not there twice: a recoloured row changes its stored garment
    // instead of adding a new one.
    EXPECT_EQ(capi(), (QStringList{"M/R/4006381333931", "S/B/<null>"}));
}

TEST_F(ArticleSizes, TheScaleIsNeededByFashionAndGarmentsOnly) {
    // A warehouse article: no scale, nothing to say.
    auto plain = page(eOperationModify, "SEMPLICE", 4);
    EXPECT_FALSE(plain->m_editScala->isReadOnly());
    EXPECT_TRUE(plain->CheckFields());
    plain->SetScalaTaglie(QStringLiteral("S1"));
    addRow(*plain, "S", "Rosso", "8001234567897");
    // The scale is taken away while a garment is in the grid. An empty grid passed without one,
    // but a size has no meaning without its scale, so the check now refuses.
    plain->SetScalaTaglie(QString());
    EXPECT_FALSE(plain->CheckFields());
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE\nPrima di salvare è necessario inserire la scala taglie "
                             "associata all'articolo."));
    // With 19 and an insert, the scale is required even while the grid is empty, unlike the page
    // opened with 4 above.
    auto fashion = page(eOperationInsert, "ABITO", 19);
    EXPECT_FALSE(fashion->CheckFields());
    // No row before a scale.
    m_boxes.Clear();
    fashion->m_List->AddNewRow();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Inserire prima la scala taglie"));
    EXPECT_EQ(fashion->m_List->GetItemCount(), 0);

    // No colour at all: the colour cell does not open.
    sql("DELETE FROM COLORE");
    // Opened after the colours are deleted, so that it finds none to offer.
    auto grey = page(eOperationInsert);
    grey->SetScalaTaglie(QStringLiteral("S1"));
    const int row = grey->m_List->InsertItem(0, QString());
    EXPECT_EQ(grey->m_List->EditLabel(row, 1), nullptr);
    // Only the colour cell is blocked; the size cell still opens, because scale S1 has its sizes.
    EXPECT_NE(grey->m_List->EditLabel(row, 0), nullptr);
}

} // namespace article_card_tabs_test
