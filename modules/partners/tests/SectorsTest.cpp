// Sectors and subsectors: the combined window, the forms, the plain list, the selection tree and
// the view the forms write through, driven over a private database as a user does.
#include "partners/tables/CDlgListaSettore.h"
#include "partners/tables/CDlgSelezioneSettoreSottosettore.h"
#include "partners/tables/CDlgSettore.h"
#include "partners/tables/CDlgSettoreSottosettore.h"
#include "partners/tables/CDlgSottosettore.h"
#include "partners/tables/CSettoreTreeCtrl.h"

#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "platform/CDBException.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The framework's list of a list window (control 106): the subsectors of the combined window.
CDorvoListCtrl& Subs(QWidget* dlg) {
    // The control is looked up afresh on each call. The cast is unchecked and the result is
    // dereferenced, so the window passed in must contain a list under this id.
    return *static_cast<CDorvoListCtrl*>(CDialogItem::Find(dlg, CDorvoListDialogCore::IDC_LIST));
}

// Drives the sector and subsector windows through their buttons, lists and fields, then compares
// the screen, the recorded message boxes and the table rows. A handler for a form has to be queued
// with whenShown, and an answer for a question with m_boxes.Answer, before the click that opens
// it, because the form or question is dealt with while that click is still running. Rows are found
// by id wherever names could mislead, since two seeded sectors are called INDUSTRIA.
class Sectors : public TableFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // registry files in a directory that could not be created.
        ASSERT_TRUE(m_dir.isValid());
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
        // The rows below stand for keys the generator handed out before.
        db().ExecuteSQL("ALTER SEQUENCE GEN_STATO_ORDINE_ID RESTART WITH 100");
        // Two sectors share a name: only their ids tell them apart.
        settore(1, "COMMERCIO");
        settore(2, "INDUSTRIA");
        settore(3, "INDUSTRIA");
        // Sector 1 gets two subsectors, sector 2 gets one and sector 3 none. The seeded sector ids
        // stay below 100, where the generator restarts, so a key it hands out cannot collide with
        // them.
        sottosettore(11, "ALIMENTARI", "A01", 1);
        sottosettore(12, "ABBIGLIAMENTO", "B02", 1);
        sottosettore(21, "METALLURGIA", "", 2);
        // Both partners hang on subsector 11. That makes 11, and sector 1 above it, undeletable,
        // while 12 and 21 are used by no partner.
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, IDSOTTOSETTORE) VALUES (501, 'BIANCHI SRL', 11)");
        db().ExecuteSQL(
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, IDSOTTOSETTORE) VALUES (502, 'ROSSI SPA', 11)");
    }
    // The registry files are released here because TearDown runs before the fixture's members are
    // destroyed, and m_dir removes its directory on destruction.
    void TearDown() override { CRegistry::SetFiles({}, {}); }

    void settore(int id, const char* name) {
        db().ExecuteSQL("INSERT INTO SETTORE (ID, NOME) VALUES (?, ?)", {id, QString::fromUtf8(name)});
    }
    void sottosettore(int id, const char* name, const char* eac, int sector) {
        db().ExecuteSQL("INSERT INTO SOTTOSETTORE (ID, NOME, CODICEEAC, IDSETTORE) VALUES (?, ?, ?, ?)",
                        {id, QString::fromUtf8(name), QString::fromUtf8(eac), sector});
    }
    QString text(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // A control that is missing or is not a button records a failure and leaves this helper, but
    // the calling test goes on. QAbstractButton::click does nothing on a disabled button, so a
    // button that is wrongly disabled shows up in the checks after the call.
    static void click(QWidget* window, int id) {
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(window, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static QStringList column(CDorvoListCtrl& rows, int c) {
        QStringList out;
        for (int row = 0; row < rows.GetItemCount(); ++row)
            out << rows.GetItemText(row, c);
        return out;
    }
    // A click of the mouse on the row, as the user picks a sector.
    static void clickRow(CDorvoListCtrl& rows, int row) {
        // Sends a real mouse click to the middle of the row's first cell, so the list reacts as it
        // does to a user. The rectangle is in viewport coordinates, which means the row has to be
        // in the visible part of the list.
        const QRect rect = rows.visualRect(rows.model()->index(row, 0));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Compares the id kept as item data in column 0. The result is -1 when no row has it, which
    // the deletion tests use to show that a row is gone.
    static int rowOfId(CDorvoListCtrl& rows, long id) {
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (long(rows.GetItemData(row, 0)) == id)
                return row;
        return -1;
    }

    // Records each message box in order and replies with the queued answer. Confirmations count
    // too: a deletion that is asked about and then refused gives a count of 2.
    CMessageBoxResponder m_boxes;

private:
    QTemporaryDir m_dir;
};

TEST_F(Sectors, TheCombinedWindowListsTheSubsectorsOfTheSectorClicked) {
    CDlgSettoreSottosettore dlg(nullptr, &db());
    dlg.show();
    EXPECT_EQ(column(dlg.m_ListSettore, 0), QStringList({"COMMERCIO", "INDUSTRIA", "INDUSTRIA"}));
    EXPECT_EQ(Subs(&dlg).GetItemCount(), 0);

    // Refresh and insert of the subsector side with no sector: nothing read, insert refused.
    click(&dlg, CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(Subs(&dlg).GetItemCount(), 0);
    click(&dlg, CDorvoListDialogCore::IDC_NEW);
    // One box after two clicks shows that the refresh raised none. It also guards Requests().at(0)
    // below, which needs an entry.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare prima un settore"));
    // The mask keeps just the icon bits of the box type; 0 means a box without an icon.
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_ICONMASK, 0u);

    clickRow(dlg.m_ListSettore, 0);
    // The order is by name and not by EAC code, since B02 comes before A01. Column 0 holds the
    // name and column 1 the code.
    EXPECT_EQ(column(Subs(&dlg), 0), QStringList({"ABBIGLIAMENTO", "ALIMENTARI"}));
    EXPECT_EQ(column(Subs(&dlg), 1), QStringList({"B02", "A01"}));
    // The second INDUSTRIA has no subsector: the list follows the id, not the name.
    clickRow(dlg.m_ListSettore, rowOfId(dlg.m_ListSettore, 3));
    EXPECT_EQ(Subs(&dlg).GetItemCount(), 0);
    clickRow(dlg.m_ListSettore, rowOfId(dlg.m_ListSettore, 2));
    EXPECT_EQ(column(Subs(&dlg), 0), QStringList({"METALLURGIA"}));

    // Each sector button tells what it does.
    const QStringList tips = {"Inserisci un nuovo settore",
                              "Modifica il settore selezionato",
                              "Mostra il settore selezionato",
                              "Elimina il settore selezionato",
                              "Aggiorna la lista",
                              "Stampa la lista"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dlg.m_btnSettore[i]->toolTip(), tips.at(i));
    EXPECT_EQ(m_boxes.Count(), 1);
}

TEST_F(Sectors, ASubsectorCreatedThereBelongsToTheSectorSelectedEvenWhenItsNameIsShared) {
    CDlgSettoreSottosettore dlg(nullptr, &db());
    dlg.show();
    // Sector 3 is the INDUSTRIA without subsectors. If the form found its sector by name, the new
    // row could end up under sector 2, so the query below checks for 3.
    const int second = rowOfId(dlg.m_ListSettore, 3);
    clickRow(dlg.m_ListSettore, second);
    whenShown<CDlgSottosettore>([](CDlgSottosettore* form) {
        EXPECT_EQ(form->m_editSettore->text(), QString("INDUSTRIA"));
        // Mandatory fields first: the description.
        click(form, IDOK);
        // The first OK comes with an empty description and must leave the form open. Its message
        // box is checked after the form has closed.
        EXPECT_TRUE(form->isVisible());
        QTest::keyClicks(form->m_editNome, "siderurgia");
        // Four characters are typed and C3X is stored: the field keeps three and turns them into
        // capitals. The notes are set from code rather than typed and are still stored in
        // capitals.
        QTest::keyClicks(form->m_editCodiceEAC, "c3x9");
        form->m_editNote->setPlainText("note libere");
        click(form, IDOK);
    });
    click(&dlg, CDorvoListDialogCore::IDC_NEW);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire la descrizione del sottosettore"));
    // The form's row must be in the list before row 0 is read. The insertion also leaves it
    // selected.
    ASSERT_EQ(Subs(&dlg).GetItemCount(), 1);
    EXPECT_TRUE(Subs(&dlg).IsItemSelected(0));
    EXPECT_EQ(Subs(&dlg).GetItemText(0, 0), QString("SIDERURGIA"));
    // In SQL, joining with || gives NULL as soon as one part is NULL, so this single comparison
    // also shows that all four columns were filled.
    EXPECT_EQ(text("SELECT IDSETTORE || '|' || NOME || '|' || CODICEEAC || '|' || NOTE FROM SOTTOSETTORE "
                   "WHERE NOME = 'SIDERURGIA'"),
              QString("3|SIDERURGIA|C3X|NOTE LIBERE"));

    // OK with a subsector: the sector's and the subsector's names, ids and EAC code.
    clickRow(dlg.m_ListSettore, rowOfId(dlg.m_ListSettore, 1));
    // Row 1 under COMMERCIO is ALIMENTARI, id 11, because the list is sorted by name.
    Subs(&dlg).SelectItem(1, true);
    click(&dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetNomeSettore(), QString("COMMERCIO"));
    EXPECT_EQ(dlg.GetNomeSottosettore(), QString("ALIMENTARI"));
    EXPECT_EQ(dlg.GetCodiceEACSottosettore(), QString("A01"));
    EXPECT_EQ(dlg.GetIdSettore(), 1);
    EXPECT_EQ(dlg.GetIdSottosettore(), 11);
}

TEST_F(Sectors, OkWithoutASubsectorIsRefused) {
    CDlgSettoreSottosettore dlg(nullptr, &db());
    dlg.show();
    clickRow(dlg.m_ListSettore, 0);
    // Clearing the selection leaves a sector chosen and no subsector, whatever the reload of the
    // list selected. OK must then raise one box and keep the window open with the id at -1.
    Subs(&dlg).UnselectAllItems();
    click(&dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(dlg.GetIdSottosettore(), -1);
}

TEST_F(Sectors, SectorButtonsInsertModifyAndNeedASelection) {
    CDlgSettoreSottosettore dlg(nullptr, &db());
    dlg.show();
    dlg.m_ListSettore.UnselectAllItems();
    for (int id :
         {CDlgSettoreSottosettore::IDC_SETTORE_MODIFICA, CDlgSettoreSottosettore::IDC_SETTORE_VISUALIZZA,
          CDlgSettoreSottosettore::IDC_SETTORE_ELIMINA}) {
        // Clearing the record in each round ties the count of 1 to the button just clicked.
        m_boxes.Clear();
        click(&dlg, id);
        ASSERT_EQ(m_boxes.Count(), 1) << id;
        EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista."))
            << id;
    }
    m_boxes.Clear();
    whenShown<CDlgSettore>([](CDlgSettore* form) {
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible());
        QTest::keyClicks(form->m_editNome, "servizi");
        click(form, IDOK);
    });
    click(&dlg, CDlgSettoreSottosettore::IDC_SETTORE_NUOVO);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire la descrizione del settore"));
    // The new sector stands on row 0 although its name sorts after INDUSTRIA, so an inserted row
    // goes to the top and is selected there. The modification below relies on that selection.
    EXPECT_EQ(dlg.m_ListSettore.GetItemText(0, 0), QString("SERVIZI"));
    EXPECT_TRUE(dlg.m_ListSettore.IsItemSelected(0));
    // Its key comes from the order-state generator, which the sectors share.
    const long id = long(dlg.m_ListSettore.GetItemData(0, 0));
    EXPECT_GT(id, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM SETTORE WHERE ID = %1").arg(id)), QString("SERVIZI"));

    // The form must open with the stored name of the selected row. After OK, both the list row and
    // the table row with the same id carry the new text.
    whenShown<CDlgSettore>([](CDlgSettore* form) {
        EXPECT_EQ(form->m_editNome->text(), QString("SERVIZI"));
        form->m_editNome->setText("SERVIZI ALLE IMPRESE");
        click(form, IDOK);
    });
    click(&dlg, CDlgSettoreSottosettore::IDC_SETTORE_MODIFICA);
    EXPECT_EQ(dlg.m_ListSettore.GetItemText(0, 0), QString("SERVIZI ALLE IMPRESE"));
    EXPECT_EQ(text(QStringLiteral("SELECT NOME FROM SETTORE WHERE ID = %1").arg(id)),
              QString("SERVIZI ALLE IMPRESE"));
}

TEST_F(Sectors, DeletingWhatPartnersUseIsRefusedNamingThem) {
    CDlgSettoreSottosettore dlg(nullptr, &db());
    dlg.show();
    const int commercio = rowOfId(dlg.m_ListSettore, 1);
    clickRow(dlg.m_ListSettore, commercio);

    // A subsector two partners use.
    Subs(&dlg).SelectItem(1, true); // ALIMENTARI
    // The answer is queued first because the question is asked and answered inside the click.
    m_boxes.Answer(IDYES);
    click(&dlg, CDorvoListDialogCore::IDC_DELETE);
    // The first box is the question and the second the refusal, which names each partner by code
    // and name. Neither the list nor the table may lose the subsector.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().at(0).text, QString("Eliminare l'elemento selezionato?"));
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nIl sottosettore non può essere eliminato perché è utilizzato "
                      "da:\nil soggetto 501 - BIANCHI SRL\nil soggetto 502 - ROSSI SPA"));
    EXPECT_EQ(Subs(&dlg).GetItemCount(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SOTTOSETTORE WHERE ID = 11"), 1);

    // The sector: its subsectors and the partners under them.
    m_boxes.Clear();
    dlg.m_ListSettore.UnselectAllItems();
    dlg.m_ListSettore.SelectItem(commercio, true);
    m_boxes.Answer(IDYES);
    click(&dlg, CDlgSettoreSottosettore::IDC_SETTORE_ELIMINA);
    ASSERT_EQ(m_boxes.Count(), 2);
    // This question has a blank before its question mark, unlike the one asked for a subsector,
    // and the comparison is exact.
    EXPECT_EQ(m_boxes.Requests().at(0).text, QString("Eliminare l'elemento selezionato ?"));
    // The refusal lists the direct subsectors first, then the partners found under them.
    // ABBIGLIAMENTO is named although no partner uses it, because a subsector alone is enough to
    // block its sector.
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nIl settore non può essere eliminato perché è utilizzato da:\n"
                      "il sottosettore ABBIGLIAMENTO\nil sottosettore ALIMENTARI\n"
                      "il soggetto 501 - BIANCHI SRL\nil soggetto 502 - ROSSI SPA"));
    EXPECT_EQ(dlg.m_ListSettore.GetItemCount(), 3);

    // Unused ones go; "No" keeps them.
    m_boxes.Clear();
    Subs(&dlg).UnselectAllItems();
    // Row 0 has no partner, so the answer alone decides: "No" leaves two rows, then "Yes" on the
    // same row, selected since before, leaves ALIMENTARI.
    Subs(&dlg).SelectItem(0, true); // ABBIGLIAMENTO
    m_boxes.Answer(IDNO);
    click(&dlg, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(Subs(&dlg).GetItemCount(), 2);
    m_boxes.Answer(IDYES);
    click(&dlg, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(column(Subs(&dlg), 0), QStringList({"ALIMENTARI"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SOTTOSETTORE WHERE ID = 12"), 0);
    // Sector 3 has no subsectors and can go. Checking by id matters here, because the other
    // INDUSTRIA stays in the list.
    const int third = rowOfId(dlg.m_ListSettore, 3);
    dlg.m_ListSettore.UnselectAllItems();
    dlg.m_ListSettore.SelectItem(third, true);
    m_boxes.Answer(IDYES);
    click(&dlg, CDlgSettoreSottosettore::IDC_SETTORE_ELIMINA);
    EXPECT_EQ(rowOfId(dlg.m_ListSettore, 3), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETTORE WHERE ID = 3"), 0);

    // The plain list refuses the same way.
    m_boxes.Clear();
    CDlgListaSettore list(nullptr, &db());
    list.show();
    // Sector 2 is still held by METALLURGIA. The row stays selected after the refusal, so the
    // deletion further down needs no new selection.
    list.findChild<CDorvoListCtrl*>()->SelectItem(rowOfId(*list.findChild<CDorvoListCtrl*>(), 2), true);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIl settore non può essere eliminato perché è "
                                          "utilizzato da:\nil sottosettore METALLURGIA"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETTORE WHERE ID = 2"), 1);

    // A sector another user deleted meanwhile: its row goes without a word.
    db().ExecuteSQL("DELETE FROM SOTTOSETTORE WHERE IDSETTORE = 2");
    // The subsector went first because it refers to this sector. The list still shows the row,
    // which makes it outdated when the button is clicked.
    db().ExecuteSQL("DELETE FROM SETTORE WHERE ID = 2");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // The one box is the confirmation, so no second message followed.
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(rowOfId(*list.findChild<CDorvoListCtrl*>(), 2), -1);
}

TEST_F(Sectors, ARecordDeletedMeanwhileIsSaidAndTheFormStays) {
    CDlgSettore sector(nullptr, &db());
    // The operation and the id are set before show(), which loads the record into the fields. The
    // row is then deleted behind the open form.
    sector.SetOperation(eOperationModify);
    sector.SetId(3);
    sector.show();
    EXPECT_EQ(sector.m_editNome->text(), QString("INDUSTRIA"));
    db().ExecuteSQL("DELETE FROM SETTORE WHERE ID = 3");
    sector.m_editNome->setText("ALTRO");
    click(&sector, IDOK);
    EXPECT_TRUE(sector.isVisible());
    EXPECT_EQ(sector.m_editNome->text(), QString("ALTRO"));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nIl settore che si sta tentando di modificare non è "
                                          "più presente nella base dati"));
    // Saving a vanished record must not turn into an insertion. The typed text stays in the field.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SETTORE WHERE NOME = 'ALTRO'"), 0);

    CDlgSottosettore sub(nullptr, &db());
    sub.SetOperation(eOperationModify);
    sub.SetId(21);
    sub.show();
    EXPECT_EQ(sub.m_editSettore->text(), QString("INDUSTRIA"));
    EXPECT_EQ(sub.GetIdSettore(), 2);
    db().ExecuteSQL("DELETE FROM SOTTOSETTORE WHERE ID = 21");
    // Nothing was edited in this form, yet OK still has to notice that the row is gone. Two of the
    // three seeded subsectors remain, so nothing was inserted again.
    click(&sub, IDOK);
    EXPECT_TRUE(sub.isVisible());
    EXPECT_EQ(
        m_boxes.LastText(),
        QString(
            "ATTENZIONE!\n\nIl sottosettore che si sta tentando di modificare non è più presente nella base "
            "dati"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SOTTOSETTORE"), 2);
}

TEST_F(Sectors, TheSubsectorFormPicksItsSectorFromTheList) {
    CDlgSottosettore form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(12);
    form.show();
    whenShown<CDlgListaSettore>([](CDlgListaSettore* list) {
        CDorvoListCtrl& rows = *list->findChild<CDorvoListCtrl*>();
        // Sector 3 is picked rather than 2. Both show INDUSTRIA in the form, so only the stored id
        // at the end tells which one was taken.
        rows.SelectItem(rowOfId(rows, 3), true);
        click(list, IDOK);
    });
    form.m_btnSettore->click();
    EXPECT_EQ(form.m_editSettore->text(), QString("INDUSTRIA"));
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    // count() serves here to read a number from the first column, not to count rows.
    EXPECT_EQ(count("SELECT IDSETTORE FROM SOTTOSETTORE WHERE ID = 12"), 3);
}

TEST_F(Sectors, TheViewFindsTheSectorByAnUnambiguousNameOnly) {
    // " commercio " must find COMMERCIO, so blanks around the name and the case of its letters do
    // not matter. Two matches, no match and an empty name each have their own error text.
    struct Case {
        const char* sector;
        const char* error; // empty: written
    } cases[] = {
        {" commercio ", ""},
        {"INDUSTRIA", "Più settori si chiamano \"INDUSTRIA\"."},
        {"NESSUNO", "Nessun settore si chiama \"NESSUNO\"."},
        {"", "Indicare il settore del sottosettore."},
    };
    // Raised before each insertion, so the cases use ids 101 to 104 and cannot collide with one
    // another or with the seeded subsectors.
    int id = 100;
    for (const Case& c : cases) {
        ++id;
        QString error;
        try {
            db().ExecuteSQL(
                "INSERT INTO SOTTOSETTORE_COMPLETO (ID, NOMESOTTOSETTORE, CODICEEAC, NOTE, NOMESETTORE) "
                "VALUES (?, 'NUOVO', 'X', NULL, ?)",
                {id, QString::fromUtf8(c.sector)});
        } catch (const CDBException& e) {
            error = e.m_strError;
        }
        if (*c.error) {
            // The sentence is searched for inside the exception text, so anything the database
            // adds around it does not matter. The count that follows shows that a refused
            // insertion wrote no row.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error)))
                << c.sector << ": " << error.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SOTTOSETTORE WHERE ID = %1").arg(id)), 0);
        } else {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT IDSETTORE FROM SOTTOSETTORE WHERE ID = %1").arg(id)), 1);
        }
    }
    // An edit that keeps the sector's name keeps its sector, even a name two sectors share.
    db().ExecuteSQL("UPDATE SOTTOSETTORE_COMPLETO SET NOMESOTTOSETTORE = 'METALLI' WHERE ID = 21");
    // Subsector 21 belongs to sector 2, whose name sector 3 shares. Looking the name up again
    // would fail as ambiguous, so an unchanged name has to leave the sector id alone.
    EXPECT_EQ(text("SELECT NOME || '|' || IDSETTORE FROM SOTTOSETTORE WHERE ID = 21"), QString("METALLI|2"));
    // Moving it by name: refused when the name is ambiguous, done when it is not.
    EXPECT_THROW(db().ExecuteSQL("UPDATE SOTTOSETTORE_COMPLETO SET NOMESETTORE = 'INDUSTRIA' WHERE ID = 11"),
                 CDBException);
    db().ExecuteSQL("UPDATE SOTTOSETTORE_COMPLETO SET NOMESETTORE = 'COMMERCIO' WHERE ID = 21");
    EXPECT_EQ(count("SELECT IDSETTORE FROM SOTTOSETTORE WHERE ID = 21"), 1);
}

TEST_F(Sectors, TheSelectionTreeTakesASectorOnlyWithTheSwitchOn) {
    // The first round has the switch off, the second on. The switch is set before show(), and each
    // round uses its own window and an emptied box record.
    for (int on : {0, 1}) {
        m_boxes.Clear();
        CDlgSelezioneSettoreSottosettore dlg(nullptr, &db());
        dlg.SetSelezioneSettore(on);
        dlg.show();
        CSettoreTreeCtrl& tree = *dlg.m_tree;
        HTREEITEM root = tree.topLevelItem(0);
        // Sector 3 has no subsectors and is left out, so the root has two children.
        ASSERT_EQ(root->childCount(), 2) << on; // the sectors that have subsectors
        HTREEITEM commercio = root->child(0);
        ASSERT_EQ(commercio->text(0), QString("COMMERCIO"));
        // The root is refused in both rounds. The wording of the message follows the switch,
        // offering a sector only when one may be chosen.
        tree.setCurrentItem(root);
        click(&dlg, IDOK);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(m_boxes.LastText(),
                  on ? QString("Selezionare prima un settore/sottosettore o premere Annulla")
                     : QString("Selezionare prima un sottosettore o premere Annulla"));
        tree.setCurrentItem(commercio);
        click(&dlg, IDOK);
        if (on) {
            EXPECT_EQ(dlg.result(), IDOK);
            // The kind of selection is 2 for a sector and 3 for a subsector. It tells the caller
            // which table GetId refers to: sector 1 here, subsector 11 in the other round.
            EXPECT_EQ(dlg.GetTipoSelezione(), 2);
            EXPECT_EQ(dlg.GetId(), 1);
            EXPECT_EQ(dlg.GetNomeSettore(), QString("COMMERCIO"));
            EXPECT_TRUE(dlg.GetNomeSottosettore().isEmpty());
            continue;
        }
        EXPECT_TRUE(dlg.isVisible());
        // With the switch off, the root and the sector were each refused with a box, which makes
        // two.
        EXPECT_EQ(m_boxes.Count(), 2);
        HTREEITEM alimentari = nullptr;
        for (int i = 0; i < commercio->childCount(); ++i)
            if (commercio->child(i)->text(0) == "ALIMENTARI")
                alimentari = commercio->child(i);
        ASSERT_NE(alimentari, nullptr);
        tree.setCurrentItem(alimentari);
        click(&dlg, IDOK);
        EXPECT_EQ(dlg.result(), IDOK);
        EXPECT_EQ(dlg.GetTipoSelezione(), 3);
        EXPECT_EQ(dlg.GetId(), 11);
        EXPECT_EQ(dlg.GetNomeSettore(), QString("COMMERCIO"));
        EXPECT_EQ(dlg.GetNomeSottosettore(), QString("ALIMENTARI"));
    }
}

} // namespace
