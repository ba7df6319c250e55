// The geography's lists and forms, driven as a user does: offscreen windows over a private
// database, message boxes answered by a responder, nested modal windows by a timer.
#include "partners/tables/CDlgComune.h"
#include "partners/tables/CDlgListaComune.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaRegione.h"
#include "partners/tables/CDlgListaZonaPostale.h"
#include "partners/tables/CDlgProvincia.h"
#include "partners/tables/CDlgRegione.h"
#include "partners/tables/CDlgSelezioneZonaPostale.h"
#include "partners/tables/CDlgZonaPostale.h"
#include "partners/tables/CZonaPostaleTreeCtrl.h"

#include "controls/CDorvoListCtrl.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"
#include "platform/testing/TestScreen.h"
#include "data/testing/TableFixture.h"
#include "WhenShown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the lists and forms of zones, towns, provinces and regions as a user would, then checks
// the rows on screen, the message boxes raised and the tables behind them. Regions and provinces
// are already in the database; the cases add the zones and towns they need and refer to provinces
// by id, such as 66 for AQ. A click or DoModal that opens a modal window returns only once that
// window has closed, so the work to do inside it is handed to whenShown first, nested when that
// window opens another. m_boxes answers the message boxes and records them for the whole case.
class GeographyLists : public TableFixture {
protected:
    // Points CRegistry at two files in a temporary directory, so settings stored through it during
    // a case stay out of the user's own and do not reach the next case.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
    }
    // Runs before the fixture's members are destroyed, so CRegistry has let go of the two files by
    // the time m_dir removes its directory.
    void TearDown() override { CRegistry::SetFiles({}, {}); }

    QString text(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // Doubles the quotes of the name only, so L'AQUILA reaches the statement as 'L''AQUILA'; the
    // cap is put in as it is and must hold no quote. The province is an id of PROVINCIA, not a
    // sigla.
    void zone(long id, const char* name, const char* cap, long province) {
        sql(QStringLiteral("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (%1, '%2', '%3', %4)")
                .arg(id)
                .arg(QString::fromUtf8(name).replace("'", "''"), cap)
                .arg(province));
    }
    // A missing button fails the case, but the assertion leaves only this function and the caller
    // goes on. A disabled button ignores click(), so a test that expects a window to open will
    // find that nothing happened.
    static void click(QWidget* window, int id) {
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(window, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // Chooses the row whose first column reads `label` and confirms the list.
    static void choose(QWidget* list, CDorvoListCtrl& rows, const QString& label) {
        // The loop does not stop at the first match, so the label should be unique in the list.
        // With no match, OK is pressed on whatever selection the list already has.
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 0) == label)
                rows.SelectItem(row, true);
        click(list, IDOK);
    }
    // An empty list gives an empty QStringList, which lets a search without results be compared
    // like any other.
    static QStringList column(CDorvoListCtrl& rows, int c) {
        QStringList out;
        for (int row = 0; row < rows.GetItemCount(); ++row)
            out << rows.GetItemText(row, c);
        return out;
    }

    // Lives as long as the case, so Count() adds up the boxes of all its windows until Clear() is
    // called.
    CMessageBoxResponder m_boxes;

private:
    QTemporaryDir m_dir;
};

// Finds the list control at any depth under the window. The pointer is not checked, so the window
// passed must contain one.
CDorvoListCtrl& RowsOf(QWidget* list) {
    return *list->findChild<CDorvoListCtrl*>();
}

TEST_F(GeographyLists, ZoneListSearchesByProvinceAndByAnyPartOfTheName) {
    zone(1, "SULMONA", "67039", 66);
    zone(2, "L'AQUILA", "67100", 66);
    zone(3, "AQUILONIA", "83041", 64); // Avellino
    // This pair tells a literal "_" from a wildcard: searched as a pattern, "N_D" would also find
    // the "NOD" of PIANODISCO.
    zone(4, "PIAN_DI_SCO", "52026", 51);
    zone(5, "PIANODISCO", "52027", 51);
    zone(6, "100% ROMA", "00100", 58);

    // Opened on a province: its zones in name order and the province's name.
    CDlgListaZonaPostale list(nullptr, &db());
    list.SetProvinciaSigla("AQ");
    list.show();
    // SULMONA was inserted first, so this order can only come from sorting by name.
    EXPECT_EQ(column(RowsOf(&list), 0), QStringList({"L'AQUILA", "SULMONA"}));
    EXPECT_EQ(list.m_editProvincia->text(), QString("L'AQUILA"));
    // Column 0 holds the name, 1 the CAP, 2 the province's sigla and 4 the region; the other cases
    // read the rows by the same positions.
    EXPECT_EQ(RowsOf(&list).GetItemText(0, 1), QString("67100"));
    EXPECT_EQ(RowsOf(&list).GetItemText(0, 4), QString("ABRUZZO"));

    struct Case {
        const char* sigla;
        const char* name;
        QStringList found;
    } cases[] = {
        {"", "aquil", {"AQUILONIA", "L'AQUILA"}},   // every province, any part, any case
        {"AQ", "aquil", {"L'AQUILA"}},              // both conditions
        {"", "L'A", {"L'AQUILA"}},                  // a quote is a character like any other
        {"", "N_D", {"PIAN_DI_SCO"}},               // "_" matches itself only
        {"", "0%", {"100% ROMA"}},                  // "%" too
        {"", "%", {"100% ROMA"}},
        {"ZZ", "", {}},
    };
    // One window serves all the searches, so each must replace the rows of the one before. The
    // last case follows a search that found a row and must leave the list empty.
    for (const Case& c : cases) {
        list.m_editSigla->setText(c.sigla);
        list.m_editNome->setText(c.name);
        list.m_btnAvviaRicerca->click();
        EXPECT_EQ(column(RowsOf(&list), 0), c.found) << c.sigla << "/" << c.name;
    }
    // A search that finds nothing, like "ZZ", is silent; only a search without conditions brings
    // up a message. A lone "%" counts as a condition.
    EXPECT_EQ(m_boxes.Count(), 0);

    // Without any condition: a message, nothing read, the focus on the name.
    list.m_btnCancella->click();
    EXPECT_TRUE(list.m_editSigla->text().isEmpty());
    EXPECT_TRUE(list.m_editProvincia->text().isEmpty());
    EXPECT_EQ(RowsOf(&list).GetItemCount(), 0);
    list.m_btnAvviaRicerca->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire almeno un campo di ricerca"));
    // The type carries the buttons and the icon together; the mask leaves only the icon to
    // compare.
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(RowsOf(&list).GetItemCount(), 0);

    // Choosing a row gives the caller every part of it.
    list.m_editSigla->setText("AQ");
    list.m_btnAvviaRicerca->click();
    // Row 0 is L'AQUILA, the zone with id 2, because the rows are in name order and not in id
    // order.
    RowsOf(&list).SelectItem(0, true);
    click(&list, IDOK);
    EXPECT_EQ(list.result(), IDOK);
    EXPECT_EQ(list.GetId(), 2);
    EXPECT_EQ(list.GetZonaPostaleNome(), QString("L'AQUILA"));
    EXPECT_EQ(list.GetZonaPostaleCap(), QString("67100"));
    EXPECT_EQ(list.GetProvinciaSigla(), QString("AQ"));
    EXPECT_EQ(list.GetProvinciaNome(), QString("L'AQUILA"));
    EXPECT_EQ(list.GetRegioneNome(), QString("ABRUZZO"));
}

TEST_F(GeographyLists, AZoneAddedFromAProvincesListTakesThatProvince) {
    CDlgListaZonaPostale list(nullptr, &db());
    list.SetProvinciaSigla("AQ");
    list.show();
    // Prepared before the click on New: that click does not return until the form has closed, so
    // code placed after it could not fill in the form.
    whenShown<CDlgZonaPostale>([](CDlgZonaPostale* form) {
        EXPECT_EQ(form->m_editSigla->text(), QString("AQ"));
        EXPECT_EQ(form->m_editProvincia->text(), QString("L'AQUILA"));
        EXPECT_EQ(form->m_editRegione->text(), QString("ABRUZZO"));
        form->m_editCap->setText("67100");
        // Sent as lower-case keystrokes so that the field itself has to turn them into capitals;
        // the row and the table are both checked for L'AQUILA further on.
        QTest::keyClicks(form->m_editNome, "l'aquila");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    ASSERT_EQ(RowsOf(&list).GetItemCount(), 1);
    EXPECT_TRUE(RowsOf(&list).IsItemSelected(0));
    EXPECT_EQ(RowsOf(&list).GetItemText(0, 0), QString("L'AQUILA")) << "typed in capitals";
    // The view is read instead of the table because it gives the province's sigla, which shows
    // that the zone was stored with the id that belongs to AQ.
    EXPECT_EQ(text("SELECT NOMEZONAPOSTALE || '|' || CAP || '|' || SIGLAPROVINCIA FROM ZONA_POSTALE_COMPLETA"),
              QString("L'AQUILA|67100|AQ"));

    // A zone without a province is refused by the database: the form says why and stays open.
    CDlgListaZonaPostale all(nullptr, &db());
    // No province is set on this list, so the form opened from it has none to take over.
    all.show();
    whenShown<CDlgZonaPostale>([this](CDlgZonaPostale* form) {
        form->m_editNome->setText("NESSUNA");
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible());
        // Given after the refusal has been shown, so that this Yes goes to the question raised by
        // Cancel.
        m_boxes.Answer(IDYES); // the typed name is given up
        click(form, IDCANCEL);
    });
    click(&all, CDorvoListDialogCore::IDC_NEW);
    // Exactly two boxes, in this order: the refusal on OK, then the question on Cancel.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_TRUE(m_boxes.Requests().at(0).text.contains("Indicare la provincia della zona postale"))
        << m_boxes.Requests().at(0).text.toStdString();
    EXPECT_EQ(m_boxes.LastText(), "I dati inseriti andranno persi.\n\nAnnullare comunque?");
    // The one zone left is the one stored in the first half of the case.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 1);
}

// The zone form's title ("Inserisci zona postale/comune") is never cut by its frame: the form opens
// at least as wide as its title, and cannot be made narrower.
TEST_F(GeographyLists, TheZoneFormShowsItsTitleWhole) {
    CDlgListaZonaPostale list(nullptr, &db());
    list.show();
    QString title;
    // Zero until the form has been measured, so a form that never opens fails the comparisons
    // below instead of passing unnoticed.
    int width = 0, smallest = 0;
    whenShown<CDlgZonaPostale>([&](CDlgZonaPostale* form) {
        // Measured here because the form is gone once the click on New returns; the variables
        // captured by reference outlive the callback for the same reason.
        title = form->windowTitle();
        width = form->frameGeometry().width();
        smallest = form->minimumWidth();
        m_boxes.Answer(IDYES);
        click(form, IDCANCEL);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(title, "Inserisci zona postale/comune");
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The text in a title bar's bold, with its icon and buttons beside it.
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + 3 * 32;
    EXPECT_GE(width, needed);
    EXPECT_GE(smallest, needed);
}

TEST_F(GeographyLists, ModifyingAZoneMovesItToTheProvinceChosen) {
    zone(7, "TIVOLI", "00019", 58);
    CDlgListaZonaPostale list(nullptr, &db());
    list.SetProvinciaSigla("RM");
    list.show();
    RowsOf(&list).SelectItem(0, true);
    whenShown<CDlgZonaPostale>([this](CDlgZonaPostale* form) {
        EXPECT_TRUE(form->m_editSigla->text().isEmpty()) << "the abbreviation is not read";
        EXPECT_EQ(form->m_editProvincia->text(), QString("ROMA"));
        // The province list is modal over the form, so its handler is set from inside the form's
        // handler, just before the button that opens it is clicked.
        whenShown<CDlgListaProvincia>([](CDlgListaProvincia* provinces) { choose(provinces, RowsOf(provinces), "MILANO"); });
        form->m_btnProvincia->click();
        EXPECT_EQ(form->m_editProvincia->text(), QString("MILANO"));
        EXPECT_EQ(form->m_editRegione->text(), QString("LOMBARDIA"));
        form->m_editCap->setText("20121");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // No WHERE is needed: the case has stored a single zone. The join follows IDPROVINCIA to its
    // sigla, so MI proves that the id was changed and not just the text in the form.
    EXPECT_EQ(text("SELECT Z.CAP || '|' || P.SIGLA FROM ZONA_POSTALE Z JOIN PROVINCIA P ON P.ID = Z.IDPROVINCIA"),
              QString("20121|MI"));
    // The list was opened on RM, yet the zone stays in it after moving to MI: its row is rewritten
    // in place and the search is not run again.
    EXPECT_EQ(RowsOf(&list).GetItemText(0, 2), QString("MI"));
    EXPECT_EQ(RowsOf(&list).GetItemText(0, 1), QString("20121"));
}

TEST_F(GeographyLists, AReferencedZoneIsKeptAndAFreeOneGoes) {
    zone(1, "ROMA", "00100", 58);
    zone(2, "TIVOLI", "00019", 58);
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Noi')");
    // This office refers to zone 1, which is what keeps ROMA from being deleted. The company has
    // to exist before its office.
    sql("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, IDZONAPOSTALE) VALUES (1, 1, 1)");
    CDlgListaZonaPostale list(nullptr, &db());
    list.SetProvinciaSigla("RM");
    list.show();
    ASSERT_EQ(column(RowsOf(&list), 0), QStringList({"ROMA", "TIVOLI"}));

    RowsOf(&list).SelectItem(0, true);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // The Yes answers the question; the second box is the database refusing the deletion, and both
    // the row and the record must survive it.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().at(0).text, QString("Eliminare l'elemento selezionato ?"));
    // The whole type is compared here, because MB_DEFBUTTON2 is what makes No the default when a
    // deletion is asked for.
    EXPECT_EQ(m_boxes.Requests().at(0).type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(m_boxes.Requests().at(1).type & MB_ICONMASK, UINT(MB_ICONWARNING)) << "the database's refusal";
    EXPECT_EQ(RowsOf(&list).GetItemCount(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 2);

    // No keeps it (the default answer); Yes deletes a zone nothing refers to.
    RowsOf(&list).UnselectAllItems();
    RowsOf(&list).SelectItem(1, true);
    // No answer is prepared this time: the earlier Yes went to the first question, so this one
    // gets its default.
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 2);
    m_boxes.Answer(IDYES);
    // A No leaves the selection alone, so TIVOLI is still selected and can be deleted without
    // choosing it again.
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(column(RowsOf(&list), 0), QStringList({"ROMA"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA_POSTALE"), 1);
}

TEST_F(GeographyLists, RegionAndProvinceListsAndForms) {
    // The province list: the region beside each province, in name order.
    CDlgListaProvincia provinces(nullptr, &db());
    provinces.show();
    ASSERT_EQ(RowsOf(&provinces).GetItemCount(), 107);
    EXPECT_EQ(RowsOf(&provinces).GetItemText(0, 0), QString("AGRIGENTO"));
    EXPECT_EQ(RowsOf(&provinces).GetItemText(0, 1), QString("AG"));
    EXPECT_EQ(RowsOf(&provinces).GetItemText(0, 2), QString("SICILIA"));

    // A new province needs its region, picked with "..." from the region list.
    whenShown<CDlgProvincia>([this](CDlgProvincia* form) {
        QTest::keyClicks(form->m_editNome, "nuova");
        QTest::keyClicks(form->m_editSigla, "nx");
        // The first OK comes before a region has been chosen: it must bring up one message and
        // leave the form open with what was typed.
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible()) << "no region yet";
        // Set before the "..." button is clicked, because the region list is modal over the
        // province form, which is itself modal over the province list.
        whenShown<CDlgListaRegione>([](CDlgListaRegione* regions) {
            EXPECT_EQ(RowsOf(regions).GetItemText(0, 0), QString("ABRUZZO"));
            choose(regions, RowsOf(regions), "MOLISE");
        });
        form->m_btnRegione->click();
        EXPECT_EQ(form->m_editRegione->text(), QString("MOLISE"));
        EXPECT_EQ(form->m_editNome->text(), QString("NUOVA")) << "typed values kept";
        click(form, IDOK);
    });
    click(&provinces, CDorvoListDialogCore::IDC_NEW);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare la regione della provincia."));
    EXPECT_EQ(RowsOf(&provinces).GetItemText(0, 0), QString("NUOVA")) << "first until the next reload";
    EXPECT_EQ(RowsOf(&provinces).GetItemText(0, 2), QString("MOLISE"));
    // 14 is the id of MOLISE in REGIONE. NUOVA and NX are in capitals although both were typed in
    // lower case.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVINCIA WHERE NOME = 'NUOVA' AND SIGLA = 'NX' AND IDREGIONE = 14"), 1);

    // Shown (view mode): the region field looks read-only like the other fields.
    RowsOf(&provinces).SelectItem(0, true);
    whenShown<CDlgProvincia>([](CDlgProvincia* form) {
        // A read-only field is painted with the window's own colour as its base. The name field is
        // checked against that first, then serves as the measure for the region field.
        const QColor readOnly = form->m_editNome->palette().color(QPalette::Base);
        EXPECT_EQ(readOnly, form->m_editNome->palette().color(QPalette::Window));
        EXPECT_EQ(form->m_editRegione->palette().color(QPalette::Base), readOnly);
        click(form, IDCANCEL);
    });
    click(&provinces, CDorvoListDialogCore::IDC_VIEW);
    RowsOf(&provinces).UnselectAllItems();

    // Provinces without an abbreviation may be several; an abbreviation taken is refused.
    QString refused;
    // The first two passes each store a province whose empty sigla becomes NULL, and NULL may
    // repeat. The third asks for AQ, which L'Aquila already has.
    for (const char* sigla : {"", "", "AQ"}) {
        whenShown<CDlgProvincia>([this, sigla, &refused](CDlgProvincia* form) {
            form->m_editNome->setText("SENZA");
            form->m_editSigla->setText(sigla);
            // Sets the region directly, so no region list opens and the sigla is the only thing
            // that can be refused.
            form->SetIdRegione(14);
            click(form, IDOK);
            // A form that was saved has closed by now. Only the refused one is still visible, and
            // it must be cancelled or the click on New would never return.
            if (form->isVisible()) {
                refused = m_boxes.LastText();
                m_boxes.Answer(IDYES); // the refused province is given up
                click(form, IDCANCEL);
            }
        });
        click(&provinces, CDorvoListDialogCore::IDC_NEW);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVINCIA WHERE NOME = 'SENZA' AND SIGLA IS NULL"), 2);
    // Both counts are 2: the first shows that the empty siglas were stored as NULL, the second
    // that no SENZA was stored with AQ.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVINCIA WHERE NOME = 'SENZA'"), 2);
    // The third box is the earlier message about the missing region, since the count has run from
    // the start of the case.
    EXPECT_EQ(m_boxes.Count(), 3) << "the taken abbreviation, then the question on leaving";
    EXPECT_EQ(refused.toStdString(), "Esiste già una provincia con sigla «AQ».");

    // A region renamed through its list's form; the row is rewritten.
    CDlgListaRegione regions(nullptr, &db());
    regions.SetOperation(eOperationList);
    regions.show();
    RowsOf(&regions).SelectItem(0, true);
    whenShown<CDlgRegione>([](CDlgRegione* form) {
        EXPECT_EQ(form->m_editNome->text(), QString("ABRUZZO"));
        form->m_editNome->setText("ABRUZZI");
        click(form, IDOK);
    });
    click(&regions, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(RowsOf(&regions).GetItemText(0, 0), QString("ABRUZZI"));
    // Read by id, so this shows that region 13 was renamed and not replaced by a new one.
    EXPECT_EQ(text("SELECT NOME FROM REGIONE WHERE ID = 13"), QString("ABRUZZI"));
    // A region still used by its provinces stays.
    m_boxes.Answer(IDYES);
    // The renamed region is still selected. The provinces added above went to region 14, so they
    // do not raise the 4 named in the message.
    click(&regions, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText().toStdString(), "La regione è usata da 4 province: non può essere eliminata.");
    EXPECT_EQ(RowsOf(&regions).GetItemCount(), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGIONE"), 20);
}

// The province form asks before Escape throws away a typed name; unchanged, it closes.
TEST_F(GeographyLists, AProvinceFormWithATypedNameAsksBeforeEscapeClosesIt) {
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed);
        // The responder outlives both passes, so the boxes of the first must be dropped before
        // those of the second are counted.
        m_boxes.Clear();
        CDlgProvincia form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(66);
        form.show();
        form.m_editNome->setFocus();
        if (typed)
            QTest::keyClicks(form.m_editNome, "X");
        // Prepared in both passes, but the unchanged form must not ask for it. With a typed name,
        // No keeps the form open and the text as it was.
        m_boxes.Answer(IDNO);
        QTest::keyClick(form.m_editNome, Qt::Key_Escape);
        EXPECT_EQ(m_boxes.Count(), typed ? 1 : 0);
        EXPECT_EQ(form.isVisible(), typed);
        if (typed) {
            EXPECT_EQ(form.m_editNome->text(), QString("L'AQUILAX"));
            m_boxes.Answer(IDYES);
            QTest::keyClick(form.m_editNome, Qt::Key_Escape);
            EXPECT_FALSE(form.isVisible());
        }
    }
    // Neither pass saves, so the stored name must still be without the X.
    EXPECT_EQ(text("SELECT NOME FROM PROVINCIA WHERE ID = 66"), QString("L'AQUILA"));
}

// A pick list opens on the caller's current value, else on its first row: Enter chooses it.
TEST_F(GeographyLists, APickListOpensWithARowSelectedThatEnterChooses) {
    // Requires exactly one selected row before pressing Enter, so what is chosen comes from the
    // list's own opening selection and not from the test.
    auto enter = [](QWidget* list) {
        EXPECT_EQ(RowsOf(list).GetSelectedCount(), 1);
        QTest::keyClick(&RowsOf(list), Qt::Key_Return);
    };
    // The province form's region list: on the province's region, else the first region.
    for (const long region : {14L, -1L}) {
        SCOPED_TRACE(region);
        CDlgProvincia form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        // 14 is MOLISE; -1 stands for a province that has no region yet, for which the list must
        // fall back to its first row, ABRUZZO.
        form.SetIdRegione(region);
        form.show();
        QString selected;
        whenShown<CDlgListaRegione>([&](CDlgListaRegione* list) {
            // Read before Enter is pressed, since Enter closes the list.
            const int row = list->GetListSelectedItem();
            selected = RowsOf(list).GetItemText(row, 0);
            enter(list);
            // If Enter did not close the list, it is closed here: the click that opened it can
            // then return, and the case fails on its checks instead of hanging.
            if (list->isVisible())
                list->reject();
        });
        form.m_btnRegione->click();
        EXPECT_EQ(selected, region > 0 ? "MOLISE" : "ABRUZZO");
        EXPECT_EQ(form.m_editRegione->text(), selected);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
    // The zones of one province, as the wizard opens them: the one zone is chosen.
    zone(501, "SULMONA", "67039", 66);
    CDlgListaZonaPostale zones(nullptr, &db());
    zones.SetOperation(eOperationSelect);
    zones.SetProvinciaSigla("AQ");
    QString title;
    // DoModal blocks, so the work is queued first and runs once the dialog's own event loop has
    // started. The timer is tied to the list and cannot fire after it is destroyed.
    QTimer::singleShot(0, &zones, [&] {
        title = zones.windowTitle();
        enter(&zones);
        if (zones.isVisible())
            zones.reject();
    });
    EXPECT_EQ(zones.DoModal(), IDOK);
    EXPECT_EQ(zones.GetZonaPostaleNome(), QString("SULMONA"));
    EXPECT_EQ(title, "Selezionare una zona postale o un comune");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// A row that cannot be read, while loading and while re-reading it: the framework's
// database-error box (stop icon).
TEST_F(GeographyLists, AReadErrorIsShownInTheDatabaseErrorBox) {
    // Keeps the view's name and columns but makes one row fail when it is read: for sigla BA the
    // inner CASE gives 0 and 1 / 0 is an error. For other provinces it gives 1 / 1 = 1 and the
    // region's name as usual.
    sql("CREATE OR ALTER VIEW PROVINCIA_COMPLETA (ID, NOMEPROVINCIA, SIGLAPROVINCIA, NOMEREGIONE) AS "
        "SELECT P.ID, P.NOME, P.SIGLA, CASE WHEN 1 / (CASE WHEN P.SIGLA = 'BA' THEN 0 ELSE 1 END) = 1 "
        "THEN R.NOME ELSE '' END "
        "FROM PROVINCIA P LEFT JOIN REGIONE R ON R.ID = P.IDREGIONE");
    CDlgListaProvincia provinces(nullptr, &db());
    provinces.show();
    // One box for the whole load: reading stops at the failing row, and the rows read before it
    // stay in the list.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_ICONMASK, MB_ICONSTOP);
    const int read = RowsOf(&provinces).GetItemCount();
    EXPECT_LT(read, 107) << "no row after the failing one";

    m_boxes.Clear();
    // Reads the failing province again by its id. It must raise one more box and leave the number
    // of rows as it was.
    provinces.GestisciElementoLista(0, 72, false); // Bari
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().at(0).type & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(RowsOf(&provinces).GetItemCount(), read);
}

TEST_F(GeographyLists, TownsByProvinceAndANewTownsCodeTypedInInsert) {
    sql("INSERT INTO CF_COMUNE (CODICE, NOME, SIGLA_PROVINCIA) VALUES ('A345', 'L''AQUILA', 'AQ')");
    sql("INSERT INTO CF_COMUNE (CODICE, NOME, SIGLA_PROVINCIA) VALUES ('I804', 'SULMONA', 'AQ')");
    sql("INSERT INTO CF_COMUNE (CODICE, NOME, SIGLA_PROVINCIA) VALUES ('H501', 'ROMA', 'RM')");

    CDlgListaComune all(nullptr, &db());
    all.show();
    // H501 was inserted last but comes second, so the order is that of the codes and not of
    // insertion.
    EXPECT_EQ(column(RowsOf(&all), 1), QStringList({"A345", "H501", "I804"})) << "every town in code order";

    CDlgListaComune towns(nullptr, &db());
    towns.SetProvincia("AQ");
    towns.LockProvincia(1);
    towns.show();
    EXPECT_EQ(column(RowsOf(&towns), 0), QStringList({"L'AQUILA", "SULMONA"}));
    EXPECT_EQ(towns.m_editNomeProvincia->text(), QString("L'AQUILA"));
    // Locking closes both ways of changing the province: typing its sigla and picking it with the
    // button.
    EXPECT_TRUE(towns.m_editSigla->isReadOnly());
    EXPECT_FALSE(towns.m_btnProvincia->isEnabled());

    // A new town: its code typed, its province the list's.
    whenShown<CDlgComune>([](CDlgComune* form) {
        EXPECT_FALSE(form->m_editCodice->isReadOnly());
        EXPECT_EQ(form->m_editSigla->text(), QString("AQ"));
        // The code is typed in lower case too; the query below finds it only if it was stored as
        // A018.
        QTest::keyClicks(form->m_editCodice, "a018");
        QTest::keyClicks(form->m_editNome, "acciano");
        click(form, IDOK);
    });
    click(&towns, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(text("SELECT NOME || '|' || SIGLA_PROVINCIA FROM CF_COMUNE WHERE CODICE = 'A018'"), QString("ACCIANO|AQ"));
    EXPECT_EQ(RowsOf(&towns).GetItemCount(), 3);

    // The code is fixed afterwards; the name with its apostrophe is read and saved.
    RowsOf(&towns).UnselectAllItems();
    // Selections add up, so the earlier one is cleared first; the next line makes sure that row 1
    // is the town meant before the form opens on it.
    RowsOf(&towns).SelectItem(1, true);
    ASSERT_EQ(RowsOf(&towns).GetItemText(1, 1), QString("A345"));
    whenShown<CDlgComune>([](CDlgComune* form) {
        EXPECT_TRUE(form->m_editCodice->isReadOnly());
        EXPECT_EQ(form->m_editNome->text(), QString("L'AQUILA"));
        form->m_editNome->setText("L'AQUILA (AQ)");
        click(form, IDOK);
    });
    click(&towns, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(text("SELECT NOME FROM CF_COMUNE WHERE CODICE = 'A345'"), QString("L'AQUILA (AQ)"));

    // Deleting asks with Yes and No; No keeps the town.
    ASSERT_EQ(RowsOf(&towns).GetItemText(1, 1), QString("A345")) << "the list was read again";
    RowsOf(&towns).SelectItem(1, true);
    m_boxes.Answer(IDNO);
    click(&towns, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare il comune <L'AQUILA (AQ)>?"));
    EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_YESNO | MB_ICONEXCLAMATION));
    // Four towns: the three inserted by the case and ACCIANO, added through the form.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CF_COMUNE"), 4);
    m_boxes.Answer(IDYES);
    // The town is still selected after the No, so the same click now deletes it.
    click(&towns, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CF_COMUNE WHERE CODICE = 'A345'"), 0);

    // A code is needed; a code with a quote is data like any other.
    whenShown<CDlgComune>([](CDlgComune* form) {
        // An empty code is refused and the form stays open, so the same form can go on with X'1.
        // The name is left empty throughout: only the code is insisted on.
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible());
        form->m_editCodice->setText("X'1");
        click(form, IDOK);
    });
    click(&towns, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CF_COMUNE WHERE CODICE = 'X''1'"), 1);
}

TEST_F(GeographyLists, ZoneSelectionDialog) {
    zone(1, "SULMONA", "67039", 66);
    zone(2, "AVEZZANO", "67051", 66);
    struct Case {
        const char* sort;
        // With 0 the dialog accepts only a zone, type 4; with 1 a province will do as well, type
        // 3. The id belongs to the matching table: 1 is a zone, 66 a province.
        int geographic;
        const char* pick; // the label under L'AQUILA, or "" for the province itself
        int type;
        long id;
        const char* label;
    } cases[] = {
        {"NOME", 0, "AVEZZANO - 67051", 4, 2, "AVEZZANO - 67051"},
        {"CAP", 0, "67039 - SULMONA", 4, 1, "67039 - SULMONA"},
        {"CAP", 1, "", 3, 66, "L'AQUILA"},
    };
    for (const Case& c : cases) {
        CDlgSelezioneZonaPostale dialog(nullptr, &db());
        // Both settings come before show(). The sort key also decides how a zone is labelled:
        // "AVEZZANO - 67051" by NOME, "67039 - SULMONA" by CAP.
        dialog.SetItemSortString(c.sort);
        dialog.SetSelezioneGeografica(c.geographic);
        dialog.show();
        CZonaPostaleTreeCtrl& tree = *dialog.m_tree;
        HTREEITEM root = tree.topLevelItem(0);
        ASSERT_EQ(root->childCount(), 20);
        HTREEITEM abruzzo = root->child(0);
        // The walk goes down one level at a time, making each item current before its children are
        // read, as a user opening the branches would.
        tree.setCurrentItem(abruzzo);
        HTREEITEM aquila = nullptr;
        for (int i = 0; i < abruzzo->childCount(); ++i)
            if (abruzzo->child(i)->text(0) == "L'AQUILA")
                aquila = abruzzo->child(i);
        ASSERT_NE(aquila, nullptr);
        tree.setCurrentItem(aquila);
        if (!c.geographic) {
            // A province is not a zone.
            click(&dialog, IDOK);
            EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima una zona postale o premere Annulla"));
            EXPECT_TRUE(dialog.isVisible());
        }
        // Starts from the province itself: an empty pick matches no child, so the province stays
        // chosen, as the last case needs.
        HTREEITEM pick = aquila;
        for (int i = 0; i < aquila->childCount(); ++i)
            if (aquila->child(i)->text(0) == c.pick)
                pick = aquila->child(i);
        tree.setCurrentItem(pick);
        click(&dialog, IDOK);
        EXPECT_EQ(dialog.result(), IDOK) << c.sort;
        EXPECT_EQ(dialog.GetTipoSelezione(), c.type);
        EXPECT_EQ(dialog.GetId(), c.id);
        EXPECT_EQ(dialog.GetNomeZonaPostale(), QString(c.label));
    }
    // With the switch on, the root is refused.
    CDlgSelezioneZonaPostale dialog(nullptr, &db());
    dialog.SetSelezioneGeografica(1);
    dialog.show();
    click(&dialog, IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima una zona geografica o premere Annulla"));
}

// The picker the wizard opens on a new database: no zone yet, so the user adds one from the
// list (run modally in select mode), then chooses it.
TEST_F(GeographyLists, AZoneAddedInThePickerIsChosen) {
    CDlgListaZonaPostale list(nullptr, &db());
    list.SetOperation(eOperationSelect);
    list.SetProvinciaSigla("AQ");
    list.SetProvinciaNome("L'AQUILA");
    // Tells whether the zone form really opened; it is set once OK has been pressed there.
    bool added = false;
    whenShown<CDlgListaZonaPostale>([&added](CDlgListaZonaPostale* shown) {
        auto* insert = qobject_cast<QAbstractButton*>(CDialogItem::Find(shown, CDorvoListDialogCore::IDC_NEW));
        ASSERT_NE(insert, nullptr);
        EXPECT_TRUE(insert->isEnabled());
        // Set from inside the list's handler, because the form opens over a list that is itself
        // running modally.
        whenShown<CDlgZonaPostale>([&added](CDlgZonaPostale* form) {
            form->m_editCap->setText("67100");
            QTest::keyClicks(form->m_editNome, "l'aquila");
            click(form, IDOK);
            added = true;
        });
        insert->click();
        // The click returns at once when no form opens. Cancelling then ends DoModal, and the
        // assertion on its result reports the failure.
        if (!added) { // nothing opened: leave the list so the test ends
            click(shown, IDCANCEL);
            return;
        }
        choose(shown, RowsOf(shown), "L'AQUILA");
    });
    // Both handlers are in place by now; DoModal does not return until one of them has closed the
    // list.
    ASSERT_EQ(list.DoModal(), IDOK) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(added);
    EXPECT_EQ(list.GetZonaPostaleNome(), QString("L'AQUILA"));
    EXPECT_EQ(list.GetZonaPostaleCap(), QString("67100"));
}

} // namespace

namespace {

// On a 1,024 x 768 screen the zones found after the list opened show whole, the region of
// Bologna's too, with every column title; the list's title and the form of a zone of that
// province show their titles whole.
TEST_F(GeographyLists, ZonesFoundAfterOpeningShowWholeAt1024x768) {
    // Where the screen cannot be had in this size, the case ends here without checking anything.
    if (!OnScreen(QSize(1024, 768)))
        return;
    zone(1, "SAN LAZZARO DI SAVENA", "40068", 37);
    zone(2, "BOLOGNA", "40100", 37);
    CDlgListaZonaPostale list(nullptr, &db());
    list.show();
    // The frame's width means something only once the window is really on screen, so this wait
    // comes before titleFits measures it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, kHangLimitMs));
    const auto titleFits = [](QWidget* window) {
        EXPECT_GE(window->frameGeometry().width(),
                  QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle()) + 100)
            << window->windowTitle().toStdString();
    };
    titleFits(&list);
    list.m_editSigla->setText("BO");
    // The list opened empty, so its columns have to be fitted again to rows that arrive only now.
    list.m_btnAvviaRicerca->click();
    // Lets pending layout work finish, so that the widths measured below are the final ones.
    QApplication::processEvents();
    CDorvoListCtrl& rows = RowsOf(&list);
    ASSERT_EQ(column(rows, 4), QStringList({"EMILIA-ROMAGNA", "EMILIA-ROMAGNA"}));
    QHeaderView* header = rows.horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const QString title = rows.model()->headerData(c, Qt::Horizontal).toString();
        // The title's own width is not enough: 26 more pixels must fit in the column. Cells are
        // measured with their own font and margin, and the wider of the two needs decides.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 26, header->sectionSize(c)) << title.toStdString();
        for (int r = 0; r < rows.GetItemCount(); ++r)
            EXPECT_LE(rows.fontMetrics().horizontalAdvance(rows.GetItemText(r, c)) + CWindowFit::kCellTextRoom,
                      header->sectionSize(c))
                << rows.GetItemText(r, c).toStdString();
    }

    CDlgZonaPostale form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    // Only the sigla and the name are given, so the form has to find the region by itself; it is
    // checked and then measured below.
    form.SetProvincia("BO", "BOLOGNA");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kHangLimitMs));
    titleFits(&form);
    EXPECT_EQ(form.m_editRegione->text(), "EMILIA-ROMAGNA");
    EXPECT_LE(form.m_editRegione->fontMetrics().horizontalAdvance(form.m_editRegione->text()) + 6,
              form.m_editRegione->width());
}

} // namespace
