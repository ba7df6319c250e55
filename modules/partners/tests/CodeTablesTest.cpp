// The twelve code tables of partners, persons and contacts, driven through their lists and
// forms as a user does, over a private database.
#include "partners/partners/CDlgAreaContatto.h"
#include "partners/partners/CDlgListaAreaContatto.h"
#include "partners/partners/CDlgListaCentroDiCosto.h"
#include "partners/partners/CDlgListaFormaGiuridica.h"
#include "partners/partners/CDlgListaFunzione.h"
#include "partners/partners/CDlgListaQualifica.h"
#include "partners/partners/CDlgListaStatoContatto.h"
#include "partners/partners/CDlgListaTipoAzienda.h"
#include "partners/partners/CDlgListaTipoContatto.h"
#include "partners/partners/CDlgListaTipoRecapito.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/CDlgListaTitolo.h"
#include "partners/partners/CDlgListaUfficio.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "partners/partners/CDlgTipoContatto.h"
#include "partners/partners/CDlgTipoRecapito.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CIconsListCtrl.h"
#include "controls/ListViewTypes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// What sets one code table apart from the others, so that both loop tests treat the tables as
// data. `use` and `usedBy` go together: both filled or both empty. The strings are put into SQL as
// they stand.
struct Member {
    const char* name;
    // Builds the list without a parent, so the caller owns it; the tests hold it in a unique_ptr.
    std::function<CDlgListaCodici*(CDatabase*)> make;
    const char* table;
    // The database column in which the form's m_editNome ends up, NOME or DESCRIZIONE. The tests
    // read and search the table by it behind the list's back.
    const char* column;
    // Makes the row of key %1 used by another table; empty: no table uses this one.
    const char* use;
    // The table name the refusal message must contain, which is the table `use` writes to. It is
    // read only when `use` is not empty.
    const char* usedBy;
    // The list's columns: title, width, alignment, type.
    QStringList layout;
    // What a choice of the row (key, name) gives back, as "id|name".
    std::function<QString(CDlgListaCodici*)> choice;
};

// The lambda's return type is spelled out so that the T* becomes the CDlgListaCodici* which `make`
// hands back for any list class.
template <class T> std::function<CDlgListaCodici*(CDatabase*)> Make() {
    return [](CDatabase* db) -> CDlgListaCodici* { return new T(nullptr, db); };
}

// The static_cast is not checked at run time: it holds only because a row of Members() names the
// same class here and in Make. Change one and the other must follow.
template <class T> std::function<QString(CDlgListaCodici*)> IdAndName() {
    return [](CDlgListaCodici* l) {
        auto* list = static_cast<T*>(l);
        return QString::number(list->GetId()) + "|" + list->GetNome();
    };
}

// The same answer as IdAndName for the list classes whose key accessor is spelled GetID; the two
// spellings are why a single template does not serve both.
template <class T> std::function<QString(CDlgListaCodici*)> ContactIdAndName() {
    return [](CDlgListaCodici* l) {
        auto* list = static_cast<T*>(l);
        return QString::number(list->GetID()) + "|" + list->GetNome();
    };
}

// For lists whose key is text: it is joined as it comes, without QString::number. The test expects
// the bare number, so padding around the code would make the comparison fail.
template <class T> std::function<QString(CDlgListaCodici*)> CodeAndName() {
    return [](CDlgListaCodici* l) {
        auto* list = static_cast<T*>(l);
        return list->GetId() + "|" + list->GetNome();
    };
}

// For lists that are asked for no key. The empty part before the bar is a signal too: the test
// sees the leading '|' and compares the name alone.
template <class T> std::function<QString(CDlgListaCodici*)> NameOnly() {
    return [](CDlgListaCodici* l) { return "|" + static_cast<T*>(l)->GetNome(); };
}

// The partner that three of the `use` statements refer to. It must exist before they run: without
// it the FormaGiuridica UPDATE would match no row, and the delete after it would find nothing in
// use.
const QString kPartner = "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')";

// Built anew at each call. The range-for loops keep the returned vector alive to their end, so
// references to its elements stay valid in the body.
std::vector<Member> Members() {
    return {
        {"TipoRecapito",
         Make<CDlgListaTipoRecapito>(),
         "TIPO_RECAPITO",
         "NOME",
         "INSERT INTO RECAPITO (RECAPITO, IDTIPORECAPITO) VALUES ('0862', %1)",
         "RECAPITO",
         {"Nome 240 0 1"},
         NameOnly<CDlgListaTipoRecapito>()},
        {"TipoAzienda",
         Make<CDlgListaTipoAzienda>(),
         "TIPO_AZIENDA",
         "DESCRIZIONE",
         "INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (900, %1)",
         "AZIENDA_TIPO",
         {"Nome 240 0 1"},
         IdAndName<CDlgListaTipoAzienda>()},
        {"FormaGiuridica",
         Make<CDlgListaFormaGiuridica>(),
         "FORMA_GIURIDICA",
         "NOME",
         "UPDATE AZIENDA SET IDFORMAGIURIDICA = %1 WHERE ID = 900",
         "AZIENDA",
         {"Nome 200 0 1"},
         NameOnly<CDlgListaFormaGiuridica>()},
        {"TipoSede",
         Make<CDlgListaTipoSede>(),
         "TIPO_SEDE",
         "NOME",
         "INSERT INTO SEDE (IDAZIENDA, IDTIPOSEDE, F_PRIMARIA, F_SPEDIZIONE) VALUES (900, %1, 1, 0)",
         "SEDE",
         {"Nome 240 0 1"},
         IdAndName<CDlgListaTipoSede>()},
        {"Titolo",
         Make<CDlgListaTitolo>(),
         "TITOLO",
         "NOME",
         "INSERT INTO PERSONA (COGNOME, IDTITOLO) VALUES ('R', %1)",
         "PERSONA",
         {"Nome 240 0 1"},
         IdAndName<CDlgListaTitolo>()},
        {"Funzione",
         Make<CDlgListaFunzione>(),
         "FUNZIONE",
         "NOME",
         "INSERT INTO PERSONA (COGNOME, IDFUNZIONE) VALUES ('R', %1)",
         "PERSONA",
         {"Nome 350 0 1"},
         IdAndName<CDlgListaFunzione>()},
        {"Qualifica",
         Make<CDlgListaQualifica>(),
         "QUALIFICA",
         "DESCRIZIONE",
         "",
         "",
         {"Codice 100 1 3", "Descrizione 300 0 1"},
         CodeAndName<CDlgListaQualifica>()},
        {"Ufficio",
         Make<CDlgListaUfficio>(),
         "UFFICIO",
         "DESCRIZIONE",
         "",
         "",
         {"Codice 100 1 3", "Descrizione 300 1 1"},
         CodeAndName<CDlgListaUfficio>()},
        {"CentroDiCosto",
         Make<CDlgListaCentroDiCosto>(),
         "CENTRO_DI_COSTO",
         "NOME",
         "",
         "",
         {"Nome 200 0 1"},
         NameOnly<CDlgListaCentroDiCosto>()},
        {"AreaContatto",
         Make<CDlgListaAreaContatto>(),
         "AREA_CONTATTO",
         "NOME",
         "INSERT INTO CONTATTO (DESCRIZIONE, IDAREACONTATTO) VALUES ('x', %1)",
         "CONTATTO",
         {"Nome 200 0 1"},
         ContactIdAndName<CDlgListaAreaContatto>()},
        {"StatoContatto",
         Make<CDlgListaStatoContatto>(),
         "STATO_CONTATTO",
         "NOME",
         "INSERT INTO CONTATTO (DESCRIZIONE, IDSTATOCONTATTO) VALUES ('x', %1)",
         "CONTATTO",
         {"Nome 240 0 1"},
         ContactIdAndName<CDlgListaStatoContatto>()},
        {"TipoContatto",
         Make<CDlgListaTipoContatto>(),
         "TIPO_CONTATTO",
         "NOME",
         "INSERT INTO CONTATTO (DESCRIZIONE, IDTIPOPROSSIMOCONTATTO) VALUES ('x', %1)",
         "CONTATTO",
         {"Nome 300 0 1"},
         ContactIdAndName<CDlgListaTipoContatto>()},
    };
}

// Helpers that work the lists and forms through their buttons, while the inherited sql, text and
// count look at the database directly. A result is thus checked on both sides, and m_boxes
// supplies the answers to message boxes and records them.
class CodeTables : public CommercialFixture {
protected:
    using CommercialFixture::rows;
    // This overload would hide the fixture's rows(), which runs a query, hence the
    // using-declaration above. The control found is dereferenced at once, so the list must already
    // contain it.
    CDorvoListCtrl& rows(CDlgListaCodici* list) { return *list->findChild<CDorvoListCtrl*>(); }
    // The list's row whose name column reads `name`, -1 when none.
    int rowOf(CDlgListaCodici* list, const QString& name) {
        // The name is in the last column: index 0 in a list with Nome alone, index 1 where Codice
        // comes first.
        const int nameColumn = list->Table().columns.size() - 1;
        for (int row = 0; row < rows(list).GetItemCount(); ++row)
            if (rows(list).GetItemText(row, nameColumn) == name)
                return row;
        return -1;
    }
    // OK on the form; a form that stays open fails the test and is cancelled.
    void confirm(CDlgCodice* form) {
        // Expects the form to close. The failure is recorded without leaving the function, because
        // the cancel must still run: an open form would hold up the click that opened it.
        click(form, IDOK);
        if (form->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << m_boxes.LastText().toStdString();
            click(form, IDCANCEL);
        }
    }
    // Clears the selection first, since the commands act on what is selected and an earlier step
    // may have left another row marked.
    void selectOnly(CDlgListaCodici* list, int row) {
        rows(list).UnselectAllItems();
        rows(list).SelectItem(row, true);
    }
    // Inserts a row named `name` through the list's form; its key.
    QString insert(CDlgListaCodici* list, const Member& m, const QString& name) {
        // The handler is set before the click because the form opens, is filled in and closes
        // while the click is still running. `name` is captured by copy.
        whenShown<CDlgCodice>([this, name](CDlgCodice* form) {
            form->m_editNome->setText(name);
            confirm(form);
        });
        click(list, CDorvoListDialogCore::IDC_NEW);
        // The key is looked up by name, so the name must not occur in the table already and must
        // not contain an apostrophe, as it goes into the SQL unescaped.
        return text(QString("SELECT ID FROM %1 WHERE %2 = '%3'").arg(m.table, m.column, name));
    }
};

// One row is followed through its whole life: the key read from the database after the insert is
// looked for in the list's item data, in the modified record and in the final choice.
TEST_F(CodeTables, EachTableInsertsModifiesShowsAndChoosesThroughItsListAndForm) {
    sql(kPartner);
    for (const Member& m : Members()) {
        // The tables share the same assertions, so a failure would not say which table it concerns
        // without this name.
        SCOPED_TRACE(m.name);
        std::unique_ptr<CDlgListaCodici> list(m.make(&db()));
        list->show();
        // The columns as the table describes them.
        CDorvoListCtrl& list_rows = rows(list.get());
        QStringList layout;
        // The expected layout sets how many columns are read, one or two.
        for (int c = 0; c < m.layout.size(); ++c) {
            CDorvoListColumnInfo info;
            list_rows.GetColumn(c, info);
            // Only the alignment bits of fmt are compared, as it can carry other flags. A
            // right-aligned code column 100 wide with type 3 gives "Codice 100 1 3".
            layout << QString("%1 %2 %3 %4")
                          .arg(info.m_title)
                          .arg(info.cx)
                          .arg(info.fmt & LVCFMT_JUSTIFYMASK)
                          .arg(int(info.m_type));
        }
        EXPECT_EQ(layout, m.layout);

        // Insert: the database gives the key, a number (also where it is kept as text).
        const int before = list_rows.GetItemCount();
        // Counts are compared with `before` and not with fixed numbers, because a new database can
        // bring rows of its own, as it does for titles.
        const QString key = insert(list.get(), m, "ZETA");
        bool numeric = false;
        // Trimmed so that blanks around a key kept as text do not spoil the conversion. The check
        // after it is fatal because `id` is used in the comparisons that follow.
        const long id = key.trimmed().toLong(&numeric);
        ASSERT_TRUE(numeric) << key.toStdString();
        EXPECT_GT(id, 0);
        // The second name sorts before the first while its row is the newer one, so the positions
        // of the two tell an order by name from an order by code.
        const QString key2 = insert(list.get(), m, "ALFA");
        EXPECT_NE(key2, key);
        EXPECT_EQ(list_rows.GetItemCount(), before + 2);
        // Read in the table's order: by name, or by code where the list shows codes.
        const int zeta = rowOf(list.get(), "ZETA");
        const int alfa = rowOf(list.get(), "ALFA");
        ASSERT_GE(zeta, 0);
        ASSERT_GE(alfa, 0);
        // With one column ALFA must precede ZETA, true on both sides. With two columns the order
        // is by code, ZETA's earlier code comes first, and both sides are false.
        EXPECT_EQ(alfa < zeta, m.layout.size() == 1);
        // The row carries its key as a number in its item data, also where the table keeps the key
        // as text.
        EXPECT_EQ(long(list_rows.GetItemData(zeta, 0)), id);

        // Modify: the form shows the row and writes it back.
        selectOnly(list.get(), zeta);
        // `zeta` is still a valid position here, as nothing has changed the list since it was
        // looked up.
        whenShown<CDlgCodice>([this](CDlgCodice* form) {
            EXPECT_EQ(form->m_editNome->text(), QString("ZETA"));
            form->m_editNome->setText("OMEGA");
            confirm(form);
        });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        // The key is quoted so that one statement fits both numeric and text ID columns.
        EXPECT_EQ(text(QString("SELECT %1 FROM %2 WHERE ID = '%3'").arg(m.column, m.table, key)),
                  QString("OMEGA"));
        // Looked up again, because the new name can move the row: in a list ordered by name OMEGA
        // need not stand where ZETA stood.
        const int omega = rowOf(list.get(), "OMEGA");
        ASSERT_GE(omega, 0);

        // View: read-only, nothing written.
        selectOnly(list.get(), omega);
        // Closes with Cancel. The box count at the end of the round also shows that leaving a form
        // opened for viewing asks nothing.
        whenShown<CDlgCodice>([](CDlgCodice* form) {
            EXPECT_TRUE(form->m_editNome->isReadOnly());
            EXPECT_EQ(form->m_editNome->text(), QString("OMEGA"));
            click(form, IDCANCEL);
        });
        click(list.get(), CDorvoListDialogCore::IDC_VIEW);

        // The choice gives what the table's callers read.
        selectOnly(list.get(), omega);
        // OK closes the list, but the object lives until the end of the round, so the choice can
        // still be read from it.
        click(list.get(), IDOK);
        // With key 7 a list that gives a key must answer "7|OMEGA", whether it shows one column or
        // two; a list that gives none answers "|OMEGA".
        const QString code = m.layout.size() == 2 ? QString::number(id) : QString();
        const QString chosen = m.choice(list.get());
        if (chosen.startsWith('|'))
            EXPECT_EQ(chosen, QString("|OMEGA"));
        else if (!code.isEmpty())
            EXPECT_EQ(chosen, code + "|OMEGA");
        else
            EXPECT_EQ(chosen, QString::number(id) + "|OMEGA");
        // Nothing clears the boxes in this test, so a message raised at any step, or for an
        // earlier table, shows up here.
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
}

// Three rows go through each table, one for each outcome: ALTRO is refused and then deleted, USATO
// is referred to by another table where there is one, and SPARITO is removed behind the list's
// back.
TEST_F(CodeTables, DeleteAsksRefusesARowInUseAndToleratesARowGoneMeanwhile) {
    sql(kPartner);
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<CDlgListaCodici> list(m.make(&db()));
        list->show();
        const QString used = insert(list.get(), m, "USATO");
        const QString gone = insert(list.get(), m, "SPARITO");
        const QString other = insert(list.get(), m, "ALTRO");
        const int rowsBefore = rows(list.get()).GetItemCount();
        // Starts the count at zero, so that the numbers below are those of the delete command
        // alone.
        m_boxes.Clear();

        // No keeps the row; the question is the table's.
        selectOnly(list.get(), rowOf(list.get(), "ALTRO"));
        // The answer is given in advance, because the box is asked and closed inside the click.
        m_boxes.Answer(IDNO);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_TRUE(m_boxes.LastText().startsWith("Eliminare l'elemento selezionato"));
        // The second button is the default, so a hasty Enter keeps the row.
        EXPECT_EQ(m_boxes.Requests().at(0).type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
        EXPECT_EQ(rows(list.get()).GetItemCount(), rowsBefore);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE ID = '%2'").arg(m.table, other)), 1);

        // Yes deletes it.
        m_boxes.Answer(IDYES);
        // ALTRO is still selected after the No, so the command is repeated without selecting it
        // again.
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE ID = '%2'").arg(m.table, other)), 0);
        EXPECT_EQ(rowOf(list.get(), "ALTRO"), -1);

        // A row in use stays, and the message names the table that uses it.
        if (*m.use) {
            // The key replaces %1 without quotes: key 7 gives "UPDATE AZIENDA SET IDFORMAGIURIDICA
            // = 7 WHERE ID = 900". Qualifica, Ufficio and CentroDiCosto have no such statement and
            // skip this block.
            sql(QString::fromLatin1(m.use).arg(used));
            m_boxes.Clear();
            selectOnly(list.get(), rowOf(list.get(), "USATO"));
            m_boxes.Answer(IDYES);
            click(list.get(), CDorvoListDialogCore::IDC_DELETE);
            // The question comes first and the refusal second, so LastText below is the refusal.
            // The count is fatal because a missing refusal would leave the question to be
            // compared.
            ASSERT_EQ(m_boxes.Count(), 2);
            EXPECT_TRUE(m_boxes.LastText().contains(QString::fromLatin1(m.usedBy)))
                << m_boxes.LastText().toStdString();
            EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!"));
            EXPECT_GE(rowOf(list.get(), "USATO"), 0);
            EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE ID = '%2'").arg(m.table, used)), 1);
        }

        // Another user deleted a row while its form is open: modify says so and keeps the form;
        // delete just drops it.
        m_boxes.Clear();
        selectOnly(list.get(), rowOf(list.get(), "SPARITO"));
        bool stayedOpen = false;
        const QString deletion = QString("DELETE FROM %1 WHERE ID = '%2'").arg(m.table, gone);
        // The deletion runs after the form has loaded its row and before OK, which is the moment a
        // second user would slip in. `stayedOpen` can be taken by reference since the click
        // returns after the handler has run.
        whenShown<CDlgCodice>([this, &stayedOpen, deletion](CDlgCodice* form) {
            sql(deletion);
            form->m_editNome->setText("NUOVO");
            click(form, IDOK);
            // Read before the cancel, which closes the form whatever OK did.
            stayedOpen = form->isVisible();
            m_boxes.Answer(IDYES); // the change is given up
            click(form, IDCANCEL);
        });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_TRUE(stayedOpen);
        // First the message that the row is gone, then the question about giving up the typed
        // change, which Cancel raises because the name was edited.
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_TRUE(m_boxes.Requests().at(0).text.contains("non esiste più"))
            << m_boxes.Requests().at(0).text.toStdString();
        // Saving a row that has vanished must not bring it back under the new name.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1").arg(m.table) +
                        QString(" WHERE %1 = 'NUOVO'").arg(m.column)),
                  0);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        // The list was not read again, so SPARITO is still shown and selected although the
        // database no longer has it.
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(m_boxes.Count(), 1); // the question only
        EXPECT_EQ(rowOf(list.get(), "SPARITO"), -1);
    }
}

TEST_F(CodeTables, AnEmptyNameIsSavedAndAContactNameTakesTwentyCharacters) {
    {
        CDlgListaTitolo list(nullptr, &db());
        list.show();
        // The form is confirmed untouched: an empty name is accepted without a message, or
        // confirm() would report the form as still open.
        whenShown<CDlgCodice>([this](CDlgCodice* form) { confirm(form); });
        click(&list, CDorvoListDialogCore::IDC_NEW);
        // Either way of storing an empty name is accepted. The count of one also relies on no
        // title of a new database being nameless.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TITOLO WHERE NOME IS NULL OR NOME = ''"), 1);
    }
    CDlgAreaContatto form(nullptr, &db());
    // The form is used without its list here, so the test sets the operation itself, before
    // show().
    form.SetOperation(eOperationInsert);
    form.show();
    form.m_editNome->setFocus();
    // Twenty-one letters, A to U, go in as key strokes; the field takes A to T and drops the U.
    QTest::keyClicks(form.m_editNome, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(form.m_editNome->text(), QString("ABCDEFGHIJKLMNOPQRST"));
    click(&form, IDOK);
    EXPECT_EQ(text("SELECT NOME FROM AREA_CONTATTO"), QString("ABCDEFGHIJKLMNOPQRST"));
}

TEST_F(CodeTables, ChannelTypesKeepIconSwitchesAndDoubleClick) {
    // Without a chosen icon a channel type stores 0, a contact type -1.
    {
        CDlgTipoRecapito form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        // Both sizes are checked fatally because at() must not be called with an index beyond the
        // end.
        ASSERT_EQ(form.m_checks.size(), 5);
        ASSERT_EQ(form.m_radios.size(), 6);
        EXPECT_EQ(form.m_radios.at(3)->text(), QString("Avvia invio email"));
        form.m_editNome->setText("EMAIL");
        // The position in m_checks is the order of the switch columns in the query below: 2 is
        // INVIOMAIL and 3 is VAIURL.
        form.m_checks.at(2)->setChecked(true); // e-mail
        form.m_checks.at(3)->setChecked(true); // web
        // The position of the chosen button is the number stored in DOPPIOCLICK. With the two
        // switches above and no icon the row reads "0|0|0|1|1|0|3".
        form.m_radios.at(3)->setChecked(true);
        click(&form, IDOK);
    }
    EXPECT_EQ(
        rows("SELECT ICONA, CHIAMATATELEFONICA, CHIAMATAFAX, INVIOMAIL, VAIURL, SCRIVILETTERA, DOPPIOCLICK "
             "FROM TIPO_RECAPITO WHERE NOME = 'EMAIL'"),
        QStringList({"0|0|0|1|1|0|3"}));
    const long id = count("SELECT ID FROM TIPO_RECAPITO WHERE NOME = 'EMAIL'");
    {
        CDlgTipoRecapito form(nullptr, &db());
        form.SetOperation(eOperationModify);
        // The key must be set before show(), where the assertions expect the row to be loaded
        // already.
        form.SetId(id);
        form.show();
        EXPECT_TRUE(form.m_radios.at(3)->isChecked());
        EXPECT_TRUE(form.m_checks.at(2)->isChecked());
        EXPECT_FALSE(form.m_checks.at(0)->isChecked());
        // The icon picker's choice is stored.
        whenShown<CDlgSelezionaIcona>([](CDlgSelezionaIcona* picker) {
            // Row 2 needs at least three icons. The picker is cancelled by hand in the other case,
            // since an assertion that just returned would leave it open and the click on the
            // button waiting.
            if (picker->GetIconsList()->count() <= 2) {
                ADD_FAILURE() << "no channel-type icons";
                click(picker, IDCANCEL);
                return;
            }
            // The row number itself is what gets stored: the third icon gives ICONA 2.
            picker->GetIconsList()->setCurrentRow(2);
            click(picker, IDOK);
        });
        form.m_btnIcona->click();
        // The chosen icon shows on the button at once, before the form is saved.
        EXPECT_FALSE(form.m_btnIcona->icon().isNull());
        click(&form, IDOK);
    }
    EXPECT_EQ(text(QString("SELECT ICONA FROM TIPO_RECAPITO WHERE ID = %1").arg(id)), QString("2"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    {
        CDlgTipoContatto form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        form.m_editNome->setText("VISITA");
        click(&form, IDOK);
    }
    EXPECT_EQ(text("SELECT ICONA FROM TIPO_CONTATTO WHERE NOME = 'VISITA'"), QString("-1"));
}

} // namespace
