// The five reference tables of the sites driven through their lists and forms as a user does,
// over a private database: one table of cases over the five, then what a row gone meanwhile
// (while its form is open, before it opens), a row in use, the choice of a row and the
// user's order do.
#include "advertising/tables/CDlgListaCategoriaImpianto.h"
#include "advertising/tables/CDlgListaCircuitoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoImpianto.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "advertising/tables/CDlgTabellaImpianto.h"

#include "SiteFormFixture.h"
#include "framework/lists/CDorvoListDialogCore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

struct Site {
    const char* table;
    std::function<CDlgListaTabellaImpianto*(CDatabase*)> make;
    const char* flag; // the flag column, empty when none
    const char* sequence;
    const char* managed; // the title in operation 5
    const char* chosen;  // the title in operation 6
    const char* form;    // the form's caption
};

template <class T> std::function<CDlgListaTabellaImpianto*(CDatabase*)> MakeList() {
    return [](CDatabase* db) -> CDlgListaTabellaImpianto* { return new T(nullptr, db); };
}

const Site kSites[] = {
    {"CATEGORIA_IMPIANTO", MakeList<CDlgListaCategoriaImpianto>(), "", "GEN_CATEGORIA_IMPIANTO_ID",
     "Gestione categorie impianto", "Selezionare una categoria impianto", "categoria impianto"},
    {"CIRCUITO_IMPIANTO", MakeList<CDlgListaCircuitoImpianto>(), "", "GEN_CIRCUITO_IMPIANTO_ID",
     "Gestione circuiti impianto", "Selezionare un circuito impianto", "circuito impianto"},
    {"MEZZO_PUBBLICITARIO", MakeList<CDlgListaMezzoPubblicitario>(), "F_QUATTORDICINA",
     "GEN_MEZZO_PUBBLICITARIO_ID", "Gestione mezzi pubblicitari", "Selezionare un mezzo pubblicitario",
     "mezzo pubblicitario"},
    {"STATO_IMPIANTO", MakeList<CDlgListaStatoImpianto>(), "F_DISPONIBILE", "GEN_STATO_IMPIANTO_ID",
     "Gestione stati impianto", "Selezionare un stato impianto", "stato impianto"},
    {"STATO_MOVIMENTO_IMPIANTO", MakeList<CDlgListaStatoMovimentoImpianto>(), "F_APERTA",
     "GEN_STATO_MOVIMENTO_IMPIANTO_ID", "Gestione stati movimento impianto",
     "Selezionare un stato movimento impianto", "stato movimento impianto"},
};

const char* const kNoSelection = "Selezionare prima un elemento dalla lista";

} // namespace

class SiteTablesTest : public SiteFormFixture {
protected:
    void SetUp() override {
        SiteFormFixture::SetUp();
        // The tables as the tests fill them, without the state a new database carries.
        sql("DELETE FROM STATO_MOVIMENTO_IMPIANTO");
    }
    std::unique_ptr<CDlgListaTabellaImpianto> open(const Site& s, EDorvoWindowOperation operation) {
        std::unique_ptr<CDlgListaTabellaImpianto> list(s.make(&db()));
        list->SetOperation(operation);
        list->show();
        return list;
    }
    void row(const Site& s, long id, const QString& text, long flag = 0) {
        if (*s.flag)
            db().ExecuteSQL(QStringLiteral("INSERT INTO %1 (ID, DESCRIZIONE, %2) VALUES (?, ?, ?)")
                                .arg(QString(s.table), QString(s.flag)),
                            {qlonglong(id), text, qlonglong(flag)});
        else
            db().ExecuteSQL(
                QStringLiteral("INSERT INTO %1 (ID, DESCRIZIONE) VALUES (?, ?)").arg(QString(s.table)),
                {qlonglong(id), text});
    }
    // The stored rows: "DESCRIZIONE" or "DESCRIZIONE|flag", by description.
    QStringList stored(const Site& s) {
        return rows(QStringLiteral("SELECT DESCRIZIONE%1 FROM %2 ORDER BY DESCRIZIONE")
                        .arg(*s.flag ? QStringLiteral(", ") + QString(s.flag) : QString(), QString(s.table)));
    }
    // Types into the form's description, after clearing it.
    static void type(CDlgTabella* form, const char* text) {
        typeInto(form->Edit(QStringLiteral("DESCRIZIONE")), text);
    }
};

// Insert (the key from the table's generator, the description in capitals, the flag 0/1, the
// new row appended unsorted and selected), refresh, modify and show of the selected row, the
// word when no row is selected, and delete after Yes only.
TEST_F(SiteTablesTest, EachTableInsertsModifiesShowsAndDeletesItsRows) {
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.table);
        m_boxes.Clear();
        const bool flagged = *s.flag;
        row(s, 100, QStringLiteral("ZETA"), 2);
        auto list = open(s, eOperationList);
        CDorvoListCtrl& lines = list->List();
        EXPECT_EQ(list->windowTitle(), QString(s.managed));
        EXPECT_EQ(lines.GetColumnCount(), flagged ? 2 : 1);
        ASSERT_EQ(lines.GetItemCount(), 1);
        if (flagged) {
            EXPECT_EQ(lines.GetItemText(0, 1), QString("Si")) << "a flag stored as 2";
        }

        whenShown<CDlgTabellaImpianto>([&](CDlgTabellaImpianto* form) {
            EXPECT_EQ(form->windowTitle(), QString("Inserisci ") + s.form);
            if (flagged) {
                EXPECT_FALSE(form->Check(s.flag)->isChecked());
                form->Check(s.flag)->setChecked(true);
            }
            type(form, "alfa");
            EXPECT_FALSE(confirmStaysOpen(form)) << m_boxes.LastText().toStdString();
        });
        click(list.get(), CDorvoListDialogCore::IDC_NEW);
        EXPECT_EQ(stored(s), QStringList({flagged ? "ALFA|1" : "ALFA", flagged ? "ZETA|2" : "ZETA"}));
        const QString key =
            rows(QStringLiteral("SELECT ID FROM %1 WHERE DESCRIZIONE = 'ALFA'").arg(QString(s.table)))
                .value(0);
        EXPECT_EQ(
            key,
            rows(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QString(s.sequence))).value(0));
        ASSERT_EQ(column(lines, 0), QStringList({"ZETA", "ALFA"})) << "appended, not sorted";
        EXPECT_TRUE(lines.IsItemSelected(1));
        EXPECT_EQ(QString::number(lines.GetItemData(1, 0)), key);
        if (flagged) {
            EXPECT_EQ(lines.GetItemText(1, 1), QString("Si"));
        }

        click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
        EXPECT_EQ(column(lines, 0), QStringList({"ALFA", "ZETA"}));

        selectOnly(list.get(), 1);
        whenShown<CDlgTabellaImpianto>([&](CDlgTabellaImpianto* form) {
            EXPECT_EQ(form->windowTitle(), QString("Modifica ") + s.form);
            EXPECT_EQ(form->Edit("DESCRIZIONE")->text(), QString("ZETA"));
            if (flagged) {
                EXPECT_TRUE(form->Check(s.flag)->isChecked());
                form->Check(s.flag)->setChecked(false);
            }
            type(form, "omega");
            EXPECT_FALSE(confirmStaysOpen(form)) << m_boxes.LastText().toStdString();
        });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_EQ(stored(s), QStringList({flagged ? "ALFA|1" : "ALFA", flagged ? "OMEGA|0" : "OMEGA"}));
        EXPECT_EQ(lines.GetItemText(1, 0), QString("OMEGA"));
        if (flagged) {
            EXPECT_EQ(lines.GetItemText(1, 1), QString("No"));
        }
        EXPECT_TRUE(lines.IsItemSelected(1));

        selectOnly(list.get(), 0);
        whenShown<CDlgTabellaImpianto>([&](CDlgTabellaImpianto* form) {
            EXPECT_EQ(form->windowTitle(), QString("Visualizza ") + s.form);
            EXPECT_EQ(form->Edit("DESCRIZIONE")->text(), QString("ALFA"));
            EXPECT_TRUE(form->Edit("DESCRIZIONE")->isReadOnly());
            click(form, IDOK);
            EXPECT_FALSE(form->isVisible());
        });
        click(list.get(), CDorvoListDialogCore::IDC_VIEW);

        // Without a selected row every command says so and opens nothing.
        m_boxes.Clear();
        lines.UnselectAllItems();
        for (int command : {CDorvoListDialogCore::IDC_UPDATE, CDorvoListDialogCore::IDC_VIEW,
                            CDorvoListDialogCore::IDC_DELETE})
            click(list.get(), command);
        ASSERT_EQ(m_boxes.Count(), 3);
        for (const MessageBoxRequest& r : m_boxes.Requests()) {
            EXPECT_EQ(r.text, kNoSelection);
            EXPECT_EQ(r.type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        }

        m_boxes.Clear();
        selectOnly(list.get(), 1);
        m_boxes.Answer(IDNO);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento selezionato?"));
        EXPECT_EQ(m_boxes.Requests().first().type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
        EXPECT_EQ(lines.GetItemCount(), 2);
        m_boxes.Answer(IDYES);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(stored(s), QStringList(flagged ? "ALFA|1" : "ALFA"));
        EXPECT_EQ(column(lines, 0), QStringList("ALFA"));
        EXPECT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
    }
}

// A row another user deleted meanwhile: the modify warns and keeps the form open, saving
// nothing; opened again, the form says it is gone and the list drops it; the delete says it
// found nothing and keeps the row.
TEST_F(SiteTablesTest, ARowGoneMeanwhileIsNeverSavedAsDone) {
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.table);
        row(s, 50, QStringLiteral("SPARITO"));
        auto list = open(s, eOperationList);
        m_boxes.Clear();
        selectOnly(list.get(), 0);
        bool stayedOpen = false;
        // Gone from another workstation while the form is open.
        whenShown<CDlgTabellaImpianto>([&](CDlgTabellaImpianto* form) {
            sql(QStringLiteral("DELETE FROM %1 WHERE ID = 50").arg(QString(s.table)));
            type(form, "nuovo");
            stayedOpen = confirmStaysOpen(form);
        });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(stored(s), QStringList());
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(m_boxes.Requests().first().text,
                  "ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati.");

        // Gone before the form opens: said once, the form never opens, nothing is written and
        // the list drops the row.
        m_boxes.Clear();
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente.");
        EXPECT_EQ(stored(s), QStringList());
        EXPECT_EQ(list->List().GetItemCount(), 0);

        row(s, 51, QStringLiteral("SPARITO"));
        click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
        ASSERT_EQ(list->List().GetItemCount(), 1);
        sql(QStringLiteral("DELETE FROM %1 WHERE ID = 51").arg(QString(s.table)));
        selectOnly(list.get(), 0);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(m_boxes.LastText(), QString("Impossibile eseguire l'eliminazione: elemento non trovato"));
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, 0u);
        EXPECT_EQ(list->List().GetItemCount(), 1);
    }
}

// A row that a site or a site movement names is not deleted: the message names the table that
// uses it and the row stays.
TEST_F(SiteTablesTest, ARowInUseBySiteOrMovementIsKept) {
    for (const Site& s : kSites)
        row(s, 1, QStringLiteral("IN USO"));
    sql("INSERT INTO IMPIANTO (ID, ID_CATEGORIA_IMPIANTO, ID_CIRCUITO_IMPIANTO, ID_STATO_IMPIANTO, "
        "ID_MEZZO_PUBBLICITARIO) VALUES (1, 1, 1, 1, 1)");
    sql("INSERT INTO MOVIMENTO_IMPIANTO (ID, ID_STATO_MOVIMENTO) VALUES (1, 1)");
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.table);
        auto list = open(s, eOperationList);
        m_boxes.Clear();
        selectOnly(list.get(), 0);
        m_boxes.Answer(IDYES);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        ASSERT_EQ(m_boxes.Count(), 2);
        const QString user =
            QString(s.table) == "STATO_MOVIMENTO_IMPIANTO" ? "MOVIMENTO_IMPIANTO" : "IMPIANTO";
        EXPECT_EQ(m_boxes.LastText(),
                  QString("ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato "
                          "perché è usato nella tabella %1.")
                      .arg(user));
        EXPECT_EQ(stored(s).size(), 1);
        EXPECT_EQ(list->List().GetItemCount(), 1);
    }
}

// Chosen by another window (operation 6, the default): OK gives the row's key and description,
// Annulla nothing, and OK without a row asks for one.
TEST_F(SiteTablesTest, TheChoiceOfARowGivesItsKeyAndDescription) {
    for (const Site& s : kSites) {
        SCOPED_TRACE(s.table);
        row(s, 11, QStringLiteral("PRIMO"));
        row(s, 12, QStringLiteral("SECONDO"));
        {
            std::unique_ptr<CDlgListaTabellaImpianto> list(s.make(&db()));
            list->show();
            EXPECT_EQ(list->windowTitle(), QString(s.chosen));
            selectOnly(list.get(), 1);
            click(list.get(), IDOK);
            EXPECT_FALSE(list->isVisible());
            EXPECT_EQ(list->GetId(), 12);
            EXPECT_EQ(list->GetDescrizione(), QString("SECONDO"));
        }
        {
            auto list = open(s, eOperationSelect);
            m_boxes.Clear();
            list->List().UnselectAllItems();
            click(list.get(), IDOK);
            EXPECT_TRUE(list->isVisible());
            EXPECT_EQ(m_boxes.Count(), 1);
            selectOnly(list.get(), 0);
            click(list.get(), IDCANCEL);
            EXPECT_FALSE(list->isVisible());
            EXPECT_EQ(list->GetId(), -1);
            EXPECT_EQ(list->GetDescrizione(), QString());
        }
    }
}

// The order the user chose comes back with the list: the load sorts by it, a new row still
// goes to the end, and "Aggiorna" sorts it in.
TEST_F(SiteTablesTest, TheUsersOrderComesBackAndAggiornaSortsByIt) {
    const Site& s = kSites[2];
    row(s, 101, QStringLiteral("AFFISSIONE"));
    row(s, 102, QStringLiteral("STRISCIONE"));
    {
        auto list = open(s, eOperationList);
        EXPECT_EQ(list->List().GetSortedColumn(), 0);
        list->List().SortColumn(0, 2, TRUE);
        click(list.get(), IDCANCEL);
    }
    auto list = open(s, eOperationList);
    CDorvoListCtrl& lines = list->List();
    EXPECT_EQ(column(lines, 0), QStringList({"STRISCIONE", "AFFISSIONE"}));
    whenShown<CDlgTabellaImpianto>([&](CDlgTabellaImpianto* form) {
        type(form, "manifesto");
        EXPECT_FALSE(confirmStaysOpen(form));
    });
    click(list.get(), CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(column(lines, 0), QStringList({"STRISCIONE", "AFFISSIONE", "MANIFESTO"}));
    click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(column(lines, 0), QStringList({"STRISCIONE", "MANIFESTO", "AFFISSIONE"}));
}
