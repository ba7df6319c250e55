// The address pane, branches, shipping addresses and contact channels of a partner, driven
// through their windows over a private database.
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CChildSpedizione.h"
#include "partners/partners/CDlgListaSedeSpedizione.h"
#include "partners/partners/CDlgListaTipoRecapito.h"
#include "partners/partners/CDlgRecapito.h"
#include "partners/partners/CDlgSede.h"
#include "partners/partners/CDlgSedeSpedizione.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaZonaPostale.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoComboBox.h"
#include "platform/testing/HangLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for the address tests: on top of CommercialFixture it stores three towns and two
// partners, and sede() adds the branches a test needs. A test sets operation and keys on a form or
// pane, opens it, acts on its widgets, then reads the fields, the message boxes in m_boxes and the
// database rows. Dialogs that open from inside a click or key press are answered by a whenShown
// handler, which has to be registered before the action that opens them.
class Addresses : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        // The provinces are not inserted here, so 66 and 68 must already exist in the database;
        // the pane test shows 66 as AQ, L'AQUILA and 68 as PE, PESCARA.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        // The doubled quote is SQL escaping: the stored name is L'AQUILA, with one apostrophe.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (2, 'L''AQUILA', '67100', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (3, 'PESCARA', '65100', 68)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'BETA')");
    }

public:
    // A SEDE row; its key.
    long sede(long azienda, const char* info, const char* via, long zona, int primaria, int spedizione,
              int primariaSpedizione) {
        // The key is drawn before the insert so that it can be returned. RDB$DATABASE has a single
        // row, so the generator advances by exactly one per call.
        const long id = count("SELECT GEN_ID(GEN_SEDE_ID, 1) FROM RDB$DATABASE");
        // The values are bound, so an addressee such as L'OFFICINA needs no escaping. An empty
        // info is stored as NULL, and info itself must not be a null pointer because its first
        // character is read. The type is fixed at 1, which the forms show as "Sede legale".
        db().ExecuteSQL("INSERT INTO SEDE (ID, IDAZIENDA, INFO, VIA, IDZONAPOSTALE, IDTIPOSEDE, F_PRIMARIA, "
                        "F_SPEDIZIONE, "
                        "F_PRIMARIA_SPEDIZIONE) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)",
                        {qlonglong(id), qlonglong(azienda), *info ? QVariant(info) : QVariant(), via,
                         qlonglong(zona), primaria, spedizione, primariaSpedizione});
        return id;
    }

protected:
    // The background an edit is painted with, read from its palette, so no pixels have to be
    // grabbed.
    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }
};

// A host window for a pane.
struct Host {
    // Passed to the pane as its parent both in the constructor and in Create. Declare it before
    // the pane and keep it in scope for as long as the pane is used.
    QDialog window;
};

TEST_F(Addresses, PaneLooksUpTheProvinceAsTypedAndChoosesTownsFromItsLists) {
    Host host;
    auto* pane = new CChildIndirizzo(&host.window, &db());
    // Operation, town id and street are given before Create. No Load is called in this test, yet
    // the fields are filled once the window is shown.
    pane->SetOperation(eOperationModify);
    pane->SetZonaPostaleId(1);
    pane->SetVia("VIA ROMA 1");
    pane->Create(5547, &host.window);
    host.window.show();
    EXPECT_EQ(pane->m_editZona->text(), QString("SULMONA"));
    EXPECT_EQ(pane->m_editSigla->text(), QString("AQ"));
    EXPECT_EQ(pane->m_editProvincia->text(), QString("L'AQUILA"));
    EXPECT_EQ(pane->m_editRegione->text(), QString("ABRUZZO"));
    EXPECT_EQ(pane->m_editCap->text(), QString("67039"));

    // Every keystroke looks the code up: unknown, found, cleared; the town stays.
    const struct {
        const char* typed;
        const char* province;
        const char* region;
    } cases[] = {{"P", "", ""}, {"PE", "PESCARA", "ABRUZZO"}, {"", "", ""}};
    // The cases build on each other: every round starts from the code the previous one left and
    // selects it whole, so typing replaces it. "PE" passes through "P", which matches no province,
    // before it finds PESCARA.
    for (const auto& c : cases) {
        pane->m_editSigla->selectAll();
        pane->m_editSigla->setFocus();
        // Typing an empty string would send no key at all, so the empty case deletes the selected
        // code with Backspace.
        if (*c.typed)
            QTest::keyClicks(pane->m_editSigla, c.typed);
        else
            QTest::keyClick(pane->m_editSigla, Qt::Key_Backspace);
        EXPECT_EQ(pane->m_editProvincia->text(), QString(c.province)) << c.typed;
        EXPECT_EQ(pane->m_editRegione->text(), QString(c.region)) << c.typed;
        // The town stays SULMONA even while the code names PESCARA: typing a code looks up the
        // province and region only.
        EXPECT_EQ(pane->m_editZona->text(), QString("SULMONA"));
    }
    pane->UpdateData(TRUE);
    // After the fields are read back the id is still 1, although the code is empty by now:
    // clearing the code does not drop the chosen town.
    EXPECT_EQ(pane->GetZonaPostaleId(), 1);

    // Tab from a two-letter code opens the town list on that province.
    QTest::keyClicks(pane->m_editSigla, "pe");
    // Filled by the handler through a reference, so it has to outlive the wait below. The code
    // field was left empty by the last case, so it now holds just the two letters typed, and lower
    // case finds the province too.
    QStringList offered;
    whenShown<CDlgListaZonaPostale>([&offered](CDlgListaZonaPostale* list) {
        CDorvoListCtrl& rows = *list->findChild<CDorvoListCtrl*>();
        // The towns are collected before one is picked, because the click on OK closes the list.
        // Of the three stored towns only PESCARA lies in province 68.
        for (int row = 0; row < rows.GetItemCount(); ++row)
            offered << rows.GetItemText(row, 0);
        rows.SelectItem(0, true);
        click(list, IDOK);
    });
    QTest::keyClick(pane->m_editSigla, Qt::Key_Tab);
    // The list may open after the key event has returned, so the test polls instead of comparing
    // at once: first for the rows seen by the handler, then for the town the pane takes over when
    // the list closes.
    QTRY_COMPARE_WITH_TIMEOUT(offered, QStringList({"PESCARA"}), kHangLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pane->m_editZona->text(), QString("PESCARA"), kHangLimitMs);
    EXPECT_EQ(pane->m_editCap->text(), QString("65100"));
    pane->UpdateData(TRUE);
    EXPECT_EQ(pane->GetZonaPostaleId(), 3);

    // The province list clears town and CAP.
    whenShown<CDlgListaProvincia>([](CDlgListaProvincia* list) {
        CDorvoListCtrl& rows = *list->findChild<CDorvoListCtrl*>();
        // The code is looked for in both of the first two columns, so the test does not depend on
        // which of them holds it.
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemText(row, 1) == "AQ" || rows.GetItemText(row, 0) == "AQ")
                rows.SelectItem(row, true);
        click(list, IDOK);
    });
    pane->m_btnProvincia->click();
    // No polling here, unlike after Tab: the button's click returns only when the province list
    // has been closed.
    EXPECT_EQ(pane->m_editSigla->text(), QString("AQ"));
    EXPECT_TRUE(pane->m_editZona->text().isEmpty());
    EXPECT_TRUE(pane->m_editCap->text().isEmpty());
    // The id is -1, meaning no town, without a call to UpdateData first: choosing a province
    // resets the id itself and not just the visible fields.
    EXPECT_EQ(pane->GetZonaPostaleId(), -1);
    // Checked at the end to cover the whole test: neither unknown codes nor the two lists may
    // raise a message.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Addresses, PaneColoursFollowTheMandatoryFlagOutsideViewMode) {
    const QColor green(193, 253, 157);
    // All four combinations are tried. Only modify with the flag at 0 is painted; modify with 1,
    // view with 1 and view with 0 keep another background.
    for (const auto operation : {eOperationModify, eOperationView}) {
        for (int obbligatorio : {1, 0}) {
            // A new window and pane for each combination, since operation and flag are set before
            // Create.
            Host host;
            auto* pane = new CChildIndirizzo(&host.window, &db());
            pane->SetOperation(operation);
            pane->SetObbligatorio(obbligatorio);
            pane->Create(5547, &host.window);
            const bool painted = operation != eOperationView && obbligatorio == 0;
            // Comparing the match with a bool checks both directions: green where it is expected
            // and not green where it is not.
            EXPECT_EQ(base(pane->m_editSigla) == green, painted) << operation << obbligatorio;
            EXPECT_EQ(base(pane->m_editVia) == green, painted) << operation << obbligatorio;
        }
    }
}

TEST_F(Addresses, BranchFormStoresABranchAndRefusesOneWithoutAddress) {
    CDlgSede form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetAzienda(900);
    form.show();
    // Only the partner's id was given; the form looked the name up when shown.
    EXPECT_EQ(form.m_editRagioneSociale->text(), QString("ACME"));
    form.m_checkPrimaria->setChecked(true);
    form.m_editRaggiungibilita->setPlainText("DOPO IL PONTE");
    // No town: refused, nothing stored, the form stays.
    form.GetChildIndirizzo()->m_editVia->setText("VIA ROMA 1");
    // The street is filled in but no town id is set, and a street alone does not count as an
    // address.
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSpecificare l'indirizzo della sede"));
    // Still visible means that OK did not close the form, so the user can complete the address.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SEDE"), 0);
    // With town and street it is stored as a branch, leaving INFO and the shipping flag alone.
    form.GetChildIndirizzo()->SetZonaPostaleId(2);
    // Load brings the town of the id just set into the fields. The street is typed after it, so
    // whatever Load writes there is replaced.
    form.GetChildIndirizzo()->Load();
    form.GetChildIndirizzo()->m_editVia->setText("VIA ROMA 1");
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    // The insert hands the new key back to the form; the queries below and the modify form rely on
    // it.
    EXPECT_GT(form.GetId(), 0);
    // The type is 1 although the test never touches the type combo, and the primary flag is 1 from
    // the check box. F_PRIMARIA_SPEDIZIONE and INFO stay NULL because the form does not fill them.
    EXPECT_EQ(rows(QString("SELECT IDAZIENDA, VIA, IDZONAPOSTALE, IDTIPOSEDE, F_PRIMARIA, F_SPEDIZIONE, "
                           "F_PRIMARIA_SPEDIZIONE, INFO, RAGGIUNGIBILITA FROM SEDE WHERE ID = %1")
                       .arg(form.GetId())),
              QStringList({"900|VIA ROMA 1|2|1|1|0|<null>|<null>|DOPO IL PONTE"}));

    // A write the database refuses (a partner that does not exist) stores nothing and keeps
    // the form open with the engine's reason.
    CDlgSede orphan(nullptr, &db());
    orphan.SetOperation(eOperationInsert);
    // Town and street are given below, so the form's own check passes and the failure comes from
    // the database, which has no partner 12345.
    orphan.SetAzienda(12345);
    orphan.show();
    orphan.GetChildIndirizzo()->SetZonaPostaleId(2);
    orphan.GetChildIndirizzo()->Load();
    orphan.GetChildIndirizzo()->m_editVia->setText("VIA PERSA");
    // Forgets the earlier refusal, so that the count of one below belongs to this save alone.
    m_boxes.Clear();
    click(&orphan, IDOK);
    EXPECT_TRUE(orphan.isVisible());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SEDE WHERE VIA = 'VIA PERSA'"), 0);
    // A failed save must also end its transaction, or the next operation on this connection would
    // find it still open.
    EXPECT_FALSE(db().IsInTransaction());
    orphan.reject();

    // A primary branch stays primary: its check is disabled when modified.
    CDlgSede modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    // With modify and a key, showing the form loads the stored row, as the town and type checked
    // below prove.
    modify.SetId(form.GetId());
    modify.show();
    EXPECT_FALSE(modify.m_checkPrimaria->isEnabled());
    EXPECT_EQ(modify.GetChildIndirizzo()->m_editZona->text(), QString("L'AQUILA"));
    EXPECT_EQ(modify.m_comboTipoSede->currentText(), QString("Sede legale"));
    // The address check also holds for modify: without a street OK leaves the form open and the
    // stored street unchanged.
    modify.GetChildIndirizzo()->m_editVia->clear();
    click(&modify, IDOK);
    EXPECT_TRUE(modify.isVisible());
    EXPECT_EQ(text(QString("SELECT VIA FROM SEDE WHERE ID = %1").arg(form.GetId())), QString("VIA ROMA 1"));
}

TEST_F(Addresses, ShippingPaneOffersTheAddressesAndComposesTheDestination) {
    struct Case {
        const char* name;
        // Adds the rows of a case. The fixture is passed in as a plain Addresses pointer, which is
        // why sede() is public: a derived test could not reach a protected member through it.
        std::function<void(Addresses*)> rows;
        const char* destination;
        long chosen; // 0: the second address made, -1 IDEM
    };
    // Declared before the cases because their functions write to it by reference. It gets its
    // value only when c.rows runs, so it must be read after that.
    long second = 0;
    const Case cases[] = {
        {"no address", [](Addresses*) {}, "IDEM", -1},
        {"empty addressee",
         [&second](Addresses* t) {
             // The first address is primary but has no shipping flag, the second is the preferred
             // shipping one and is proposed. It has no addressee, so the text starts with the
             // street instead of a blank line.
             t->sede(900, "", "VIA ROMA 1", 1, 1, 0, 0);
             second = t->sede(900, "", "VIA PO 2", 2, 0, 1, 1);
         },
         "VIA PO 2\r\n67100 L'AQUILA AQ", 0},
        {"two preferred, the last in address order wins",
         [&second](Addresses* t) {
             t->sede(900, "ALFA", "VIA PO 2", 2, 0, 1, 1);
             second = t->sede(900, "ZETA - MAGAZZINO", "VIA PO 3", 2, 0, 1, 1);
         },
         "ZETA - MAGAZZINO\r\nVIA PO 3\r\n67100 L'AQUILA AQ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without addresses, otherwise the preferred ones of the previous case
        // would still be offered.
        sql("DELETE FROM SEDE");
        c.rows(this);
        Host host;
        auto* pane = new CChildSpedizione(&host.window, &db());
        pane->SetOperation(eOperationInsert);
        pane->SetId(900);
        pane->Create(5545, &host.window);
        EXPECT_EQ(pane->GetDocSpedizione(), QString(c.destination));
        // The pane keeps the text with CR LF line ends, while a plain text edit returns bare LF,
        // hence the replacement.
        EXPECT_EQ(pane->m_editDocSpedizione->toPlainText(), QString(c.destination).replace("\r\n", "\n"));
        // A chosen of 0 stands for the key the case has just stored in second; with no address the
        // pane reports -1, the IDEM entry.
        EXPECT_EQ(pane->GetIdIndirizzo(), c.chosen == 0 ? second : -1);
        EXPECT_EQ(pane->m_comboIndirizzo->GetItemText(0, 1), QString("IDEM"));
    }
    // A stored destination that matches no address is kept when the document is modified.
    Host host;
    auto* pane = new CChildSpedizione(&host.window, &db());
    // The two preferred addresses of the last case are still stored, so on insert one of them
    // would be proposed. On modify the given text must win over them.
    pane->SetOperation(eOperationModify);
    pane->SetId(900);
    pane->SetDocSpedizione("PRESSO IL CANTIERE\r\nVIA NUOVA");
    pane->Create(5545, &host.window);
    EXPECT_EQ(pane->m_editDocSpedizione->toPlainText(), QString("PRESSO IL CANTIERE\nVIA NUOVA"));
    // Choosing an entry rewrites it; "R" without a partner asks for one.
    pane->m_comboIndirizzo->SetCurSel(0);
    // The handler is called directly, so the check does not depend on SetCurSel announcing the
    // change. Entry 0 is IDEM.
    pane->OnSelChangeIndirizzo();
    EXPECT_EQ(pane->GetDocSpedizione(), QString("IDEM"));
    // An id of -1 means that no partner is chosen, which the reload button must refuse.
    pane->SetId(-1);
    pane->m_btnRicarica->click();
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare prima un soggetto"));
}

// The list with the insert menu's choice given.
class CListaConScelta : public CDlgListaSedeSpedizione {
public:
    using CDlgListaSedeSpedizione::CDlgListaSedeSpedizione;
    // Returned in place of the user's choice; set it before clicking the insert button. The test
    // uses 1, which opens the form for a plain branch.
    int m_kind = 0;

protected:
    // Replaces the menu, which would otherwise wait for someone to choose from it.
    int ChooseInsertKind() override { return m_kind; }
};

TEST_F(Addresses, ShippingListFiltersSearchesAndInsertsByKind) {
    // The key is kept because this branch is modified and later deleted from the list. The other
    // addressees and streets carry an apostrophe, a percent sign and underscores for the searches
    // below.
    const long primaria = sede(900, "", "VIA ROMA 1", 1, 1, 0, 0);
    sede(900, "L'OFFICINA", "VIA PO 2", 2, 0, 1, 1);
    sede(900, "100% NORD", "VIA_DEL_MARE 3", 3, 0, 1, 0);
    // Belongs to the other partner, so it must not turn up in any result, not even in the search
    // for "PO_2".
    sede(901, "ALTRO", "VIA PO 9", 2, 0, 1, 0);
    CListaConScelta list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.SetIdAzienda(900);
    list.SetRagioneSocialeAzienda("ACME");
    list.SetTipoIndirizzo(0);
    list.show();
    CDorvoListCtrl& rowsOf = *list.findChild<CDorvoListCtrl*>();
    // The order matters here and is compared as listed, with the primary branch first; the
    // searches below sort their results instead.
    EXPECT_EQ(column(rowsOf, 1), QStringList({"VIA ROMA 1", "VIA_DEL_MARE 3", "VIA PO 2"}));
    EXPECT_EQ(rowsOf.GetItemBkColor(0, 0), CDlgListaSedeSpedizione::kSede);

    // Searches: an apostrophe is a letter; '%' and '_' are the LIKE wildcards they always were.
    const struct {
        const char* info;
        const char* via;
        QStringList found;
    } searches[] = {
        {"l'off", "", {"VIA PO 2"}}, {"", "VIA_", {"VIA PO 2", "VIA ROMA 1", "VIA_DEL_MARE 3"}},
        {"", "PO_2", {"VIA PO 2"}},  {"100%", "", {"VIA_DEL_MARE 3"}},
        {"'", "", {"VIA PO 2"}},
    };
    // An empty field does not restrict the search, and a match may lie anywhere in the text, in
    // either case: "l'off" finds L'OFFICINA. In "VIA_" the underscore also matches the space of
    // "VIA PO 2", so all three streets are found.
    for (const auto& s : searches) {
        list.m_editInfo->setText(s.info);
        list.m_editVia->setText(s.via);
        list.m_btnAvviaRicerca->click();
        QStringList found = column(rowsOf, 1);
        found.sort();
        EXPECT_EQ(found, s.found) << s.info << "/" << s.via;
    }
    // An apostrophe that broke the SQL would show up here as a message box.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    list.m_btnCancella->click();
    EXPECT_EQ(rowsOf.GetItemCount(), 0);

    // Kind 2: shipping addresses only; a new branch is stored but not listed.
    list.m_comboTipo->setCurrentIndex(2);
    // The two shipping addresses of partner 900. The last search was for an apostrophe and would
    // leave only one of them, so this also shows that the cleared criteria no longer apply.
    EXPECT_EQ(rowsOf.GetItemCount(), 2);
    list.m_kind = 1;
    whenShown<CDlgSedeSpedizione>([](CDlgSedeSpedizione* form) {
        // A plain branch has no addressee to enter, so that field is disabled.
        EXPECT_FALSE(form->m_editInfo->isEnabled());
        form->GetChildIndirizzo()->SetZonaPostaleId(1);
        form->GetChildIndirizzo()->Load();
        form->GetChildIndirizzo()->m_editVia->setText("VIA NUOVA 5");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM SEDE WHERE VIA = 'VIA NUOVA 5' AND F_SPEDIZIONE = 0 AND IDAZIENDA = 900"),
        1);
    // The new branch has shipping flag 0, so the filter on kind 2 keeps it out and the count stays
    // at two.
    EXPECT_EQ(rowsOf.GetItemCount(), 2);

    // Modifying the primary branch from the list keeps its type and primary flag.
    list.m_comboTipo->setCurrentIndex(0);
    int row = -1;
    // The row is found by the key kept in its item data, since its position depends on the sorting
    // and on the branch just added.
    for (int r = 0; r < rowsOf.GetItemCount(); ++r)
        if (long(rowsOf.GetItemData(r, 0)) == primaria)
            row = r;
    // Stops the test here if the branch is not listed, before -1 is used as a row.
    ASSERT_GE(row, 0);
    // The update acts on the selection, so just this one row may be selected.
    rowsOf.UnselectAllItems();
    rowsOf.SelectItem(row, true);
    whenShown<CDlgSedeSpedizione>([](CDlgSedeSpedizione* form) {
        // Only this note is changed. The row read back shows type, primary and shipping flags as
        // before, and the note stored in upper case.
        form->m_editRaggiungibilita->setPlainText("citofono");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(
        rows(QString("SELECT IDTIPOSEDE, F_PRIMARIA, F_SPEDIZIONE, RAGGIUNGIBILITA FROM SEDE WHERE ID = %1")
                 .arg(primaria)),
        QStringList({"1|1|0|CITOFONO"}));

    // Deleting a row another user deleted meanwhile only removes it from the list.
    sql(QString("DELETE FROM SEDE WHERE ID = %1").arg(primaria));
    m_boxes.Clear();
    // The answer has to be ready before the click, because the question is asked while the click
    // is still running. The row to delete is the one selected for the update.
    m_boxes.Answer(IDYES);
    const int before = rowsOf.GetItemCount();
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(rowsOf.GetItemCount(), before - 1);
    // One box only, the confirmation: the missing row raises no error.
    EXPECT_EQ(m_boxes.Count(), 1);
}

TEST_F(Addresses, ChannelsAreWrittenThroughTheViewByTypeName) {
    const long idSede = sede(900, "", "VIA ROMA 1", 1, 1, 0, 0);
    sql("INSERT INTO TIPO_RECAPITO (NOME, ICONA) VALUES ('TELEFONO', 2)");
    {
        CDlgRecapito form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.SetSede(int(idSede));
        // With the branch locked the button that would choose another is disabled.
        form.LockSede(1);
        form.show();
        EXPECT_FALSE(form.m_btnSede->isEnabled());
        EXPECT_EQ(form.m_editIdAzienda->text(), QString("900"));
        EXPECT_EQ(form.m_editRagioneSociale->text(), QString("ACME"));
        // Composed from the branch's type, street and town, with the province code in brackets.
        EXPECT_EQ(form.m_editSede->toPlainText(), QString("Sede legale\nVIA ROMA 1\n67039 - SULMONA (AQ)"));
        // The type is mandatory.
        form.m_editRecapito->setText("0864 1234");
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.LastText(), QString("Inserire il tipo di recapito o cliccare su Annulla"));
        // Registered after the refusal and just before the type button is clicked, which opens
        // this list.
        whenShown<CDlgListaTipoRecapito>([](CDlgListaTipoRecapito* list) {
            CDorvoListCtrl& r = *list->findChild<CDorvoListCtrl*>();
            r.SelectItem(0, true);
            click(list, IDOK);
        });
        form.m_btnTipo->click();
        EXPECT_EQ(form.m_editTipo->text(), QString("TELEFONO"));
        form.m_editNote->setText("ufficio");
        click(&form, IDOK);
        EXPECT_EQ(form.result(), IDOK);
        // The save succeeds but the form does not learn the new key: its id remains -1, so the
        // test reads the key from the table below.
        EXPECT_EQ(form.GetId(), -1);
    }
    EXPECT_EQ(rows("SELECT RECAPITO, DESCRIZIONE, NOMETIPORECAPITO, ICONATIPORECAPITO, IDSEDE FROM "
                   "RECAPITO_COMPLETO"),
              QStringList({QString("0864 1234|UFFICIO|TELEFONO|2|%1").arg(idSede)}));
    // count returns the single value of a query, here the key of the one channel stored so far.
    const long id = count("SELECT ID FROM RECAPITO");
    // An unknown type name is refused with the view's message; nothing changes.
    {
        CDlgRecapito form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetId(int(id));
        form.show();
        EXPECT_EQ(form.m_editTipo->text(), QString("TELEFONO"));
        // The name is typed straight into the field, past the list, so only the save can find out
        // that no such type exists.
        form.m_editTipo->setText("PICCIONE");
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(m_boxes.LastText().contains("Nessun tipo di recapito si chiama"))
            << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(text("SELECT NOMETIPORECAPITO FROM RECAPITO_COMPLETO"), QString("TELEFONO"));
    // A form without a branch still saves, with no branch.
    {
        CDlgRecapito form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        EXPECT_TRUE(form.m_editIdAzienda->text().isEmpty());
        EXPECT_TRUE(form.m_editSede->toPlainText().isEmpty());
        form.m_editRecapito->setText("a@b.it");
        // Typed in lower case, it still finds the type TELEFONO, as the row below shows.
        form.m_editTipo->setText("telefono");
        click(&form, IDOK);
        EXPECT_EQ(form.result(), IDOK);
    }
    EXPECT_EQ(rows("SELECT NOMETIPORECAPITO, IDSEDE FROM RECAPITO_COMPLETO WHERE RECAPITO = 'a@b.it'"),
              QStringList({"TELEFONO|<null>"}));
}

} // namespace
