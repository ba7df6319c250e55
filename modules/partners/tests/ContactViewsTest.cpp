// The tree of next contacts and the contact search, opened as the program opens them over a
// private database of two own companies, their collaborators, partners and contacts.
#include "partners/people/CContattiSocietaTreeCtrl.h"
#include "partners/people/CDlgContatto.h"
#include "partners/views/CRicercaContattiView.h"
#include "partners/views/CViewContattiTreeCtrl.h"

#include "CommercialFixture.h"
#include "MdiViewHost.h"
#include "WhenShown.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace contact_views_test {

// Drives two contact views inside an MDI host and compares what they show with a handful of known
// rows. The fixture fills the tables, logs a user in and shows the host, in that order, because
// the tree takes its opening company and collaborator from the user. Tests add contacts with
// contatto(), open a view, change its filters and read back tree nodes or list rows. The search
// tests build on the same fixture, adding five contacts and an open search view, which lists
// nothing until a search is run.
class ContactViews : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Alfa', 'Alfa S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Roma 1', 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (23, 'Corso Italia 4', 2)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', "
                 "20)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (51, 'Neri', 'Eva', "
                 "20)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (53, 'Verdi', 'Ada', "
                 "23)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'BETA')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (902, 'GAMMA')",
                 "INSERT INTO SEDE (ID, IDAZIENDA, VIA, F_PRIMARIA, F_SPEDIZIONE) VALUES (10, 900, 'VIA A', "
                 "1, 0)",
                 "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (40, 'BIANCHI', 'ANNA', 10)",
                 "INSERT INTO TIPO_CONTATTO (ID, NOME, ICONA) VALUES (1, 'Telefonata', 2)",
                 "INSERT INTO TIPO_CONTATTO (ID, NOME, ICONA) VALUES (2, 'Visita', 0)",
                 "INSERT INTO Area_Contatto (ID, NOME) VALUES (1, 'Vendite')",
                 "INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (1, 'Da fare')",
             })
            sql(s);
        // ID_REFERENCE 53 ties the login to collaborator Verdi, whose seat 23 belongs to company
        // 2; that chain is why the tree opens on "Alfa" and "Verdi Ada".
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'verdi', ?, 'COL', 'A', 53)",
                        {CPasswordHash::Make("Verdi.1", 1000)});
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetUser()->CheckAuthentication(&db(), "verdi",
                                                                                             "Verdi.1"));
        m_host.Show(1100, 700);
    }
    // Undoes SetUp in reverse: the views close while the registry files are still in place, and
    // the base fixture goes last. The clock is static, so a date set by one test would otherwise
    // reach the next.
    void TearDown() override {
        m_host.CloseAll();
        CClock::Reset();
        CommercialFixture::TearDown();
    }
    // A contact: partner, company, its date, next date (a timestamp or "NULL"), probability
    // ("NULL" or a number), collaborators, person.
    void contatto(int id, int azienda, int societa, const QString& data, const QString& prossimo,
                  const QString& probabilita, int coll1 = 53, const QString& coll2 = "53",
                  const QString& persona = "NULL") {
        // Each arg() fills the lowest marker left, so the order of the calls matters; %1 occurs
        // twice and takes the id in both places, and %10 is read as ten. The next date gets its
        // TIMESTAMP quotes only when it isn't NULL. The contact type is fixed at 1, while the next
        // type is 2 with a second collaborator and NULL without one, which the icon checks rely
        // on.
        sql(QStringLiteral(
                "INSERT INTO CONTATTO (ID, DESCRIZIONE, DATACONTATTO, DATAPROSSIMOCONTATTO, DURATA, "
                "PROBABILITA, PREVENTIVO, IDCOLLABORATORE1, IDCOLLABORATORE2, IDTIPOCONTATTO, "
                "IDTIPOPROSSIMOCONTATTO, IDAZIENDA, IDSOCIETA, IDAREACONTATTO, IDSTATOCONTATTO, IDPERSONA) "
                "VALUES (%1, 'contatto %1', TIMESTAMP '%2', %3, 10, %4, 1250.5, %5, %6, 1, %7, %8, %9, 1, 1, "
                "%10)")
                .arg(id)
                .arg(data)
                .arg(prossimo == "NULL" ? prossimo : QStringLiteral("TIMESTAMP '%1'").arg(prossimo))
                .arg(probabilita)
                .arg(coll1)
                .arg(coll2)
                .arg(coll2 == "NULL" ? "NULL" : "2")
                .arg(azienda)
                .arg(societa)
                .arg(persona));
    }
    template <class TView> TView* open(const QString& title) { return m_host.Open<TView>(&db(), title); }
    // Picks an entry by its data, not its position. Qt emits activated for a user's choice but not
    // for setCurrentIndex, so the signal is sent by hand. A failed assertion leaves this helper
    // alone: the test carries on with the old choice.
    static void choose(QComboBox* combo, long data) {
        const int index = combo->findData(qlonglong(data));
        ASSERT_GE(index, 0) << data;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    MdiViewHost m_host;
};

// The partner nodes of a tree, in order.
QStringList Partners(CBaseTreeCtrl* tree, QTreeWidgetItem* item = nullptr) {
    // Walks depth first, a node before its children, so the names come out as they stand from top
    // to bottom. Without an item it starts at the first top-level node, which must exist.
    QStringList out;
    if (!item)
        item = tree->topLevelItem(0);
    if (tree->GetItemType(item) == CContattiSocietaTreeCtrl::TypeAziendaContatto)
        out << item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
        out << Partners(tree, item->child(i));
    return out;
}

// --- The tree of next contacts ----------------------------------------------------------------

// It opens on the user's company and collaborator and every date; fifteen working days on a
// Saturday count from the Monday; a company chosen narrows the tree, "TUTTE" shows them all;
// a double click on a partner opens its card.
TEST_F(ContactViews, TheTreeOfNextContacts) {
    // Set before the view opens. Counting from Monday the 7th, the 11th is the 5th working day,
    // the 18th the 10th and the 25th the 15th; the 8th and the 25th count too, so weekends are
    // skipped but public holidays are not.
    CClock::SetNow(QDateTime(QDate(2026, 12, 5), QTime(10, 0))); // a Saturday
    contatto(1, 900, 2, "2026-12-01 10:00:00", "2026-12-25 09:00:00",
             "30"); // the 15th working day from Monday
    contatto(2, 901, 2, "2026-12-01 10:00:00", "2026-12-28 09:00:00", "30");           // the 16th
    contatto(3, 902, 1, "2026-12-01 10:00:00", "2026-12-10 09:00:00", "30");           // company 1
    contatto(4, 902, 2, "2026-12-01 10:00:00", "2026-12-10 09:00:00", "30", 50, "50"); // another collaborator
    auto* view = open<CViewContattiTreeCtrl>("Albero dei contatti");
    ASSERT_NE(view, nullptr);
    CContattiSocietaTreeCtrl* tree = view->GetTree();
    EXPECT_EQ(view->m_comboSocieta->currentText(), QString("Alfa"));
    EXPECT_EQ(view->m_comboCollaboratore->currentText(), QString("Verdi Ada"));
    EXPECT_EQ(view->m_comboGiorni->currentText(), QString("TUTTI"));
    EXPECT_EQ(view->m_comboSocieta->itemText(0), QString("TUTTE"));
    // GAMMA is missing for two separate reasons: contact 3 is of the other company and contact 4
    // of the other collaborator.
    EXPECT_EQ(Partners(tree), QStringList({"ACME", "BETA"}));

    choose(view->m_comboGiorni, 15);
    EXPECT_EQ(Partners(tree), QStringList({"ACME"}));
    // Data 0 is the entry for all companies. The day limit still cuts BETA on the 28th, and
    // contact 4 is still out because of its collaborator, so GAMMA comes from contact 3.
    choose(view->m_comboSocieta, 0);
    EXPECT_EQ(Partners(tree), QStringList({"GAMMA", "ACME"})) << "company 1 first";
    choose(view->m_comboSocieta, 1);
    EXPECT_EQ(Partners(tree), QStringList({"GAMMA"}));
    choose(view->m_comboCollaboratore, 0);
    EXPECT_EQ(Partners(tree), QStringList({"GAMMA"}));
    // With every collaborator let in, contact 4 brings GAMMA into company 2. Its date, the 10th,
    // puts it before ACME on the 25th, although by name it would follow.
    choose(view->m_comboSocieta, 2);
    EXPECT_EQ(Partners(tree), QStringList({"GAMMA", "ACME"})) << "by date";

    CRequestReceiverSpy spy;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // The root is not a partner, so a double click on it must send no request.
    emit tree->itemDoubleClicked(root, 0);
    EXPECT_TRUE(spy.Take().isEmpty());
    // Id and node type are compared together, so a node of another kind that happens to carry 900
    // is not taken.
    QTreeWidgetItem* acme = tree->FindItem(
        root,
        CBaseTreeCtrl::CFindItem(CBaseTreeCtrl::CFindItem::CompareId | CBaseTreeCtrl::CFindItem::CompareType,
                                 900, CContattiSocietaTreeCtrl::TypeAziendaContatto, {}));
    ASSERT_NE(acme, nullptr);
    emit tree->itemDoubleClicked(acme, 0);
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    // The request carries the partner's id, not that of contact 1 beneath it.
    EXPECT_EQ(requests[0].GetInfo(), 900u);
}

// --- The contact search ----------------------------------------------------------------------

class ContactSearch : public ContactViews {
protected:
    void SetUp() override {
        ContactViews::SetUp();
        // The rows sit on the edges the tests probe: times around the end of 10 December,
        // probabilities 24 and 25, 100 and 101, and NULL. Collaborator 50 is first in one contact
        // and second in another, and person 40 appears once.
        contatto(1, 900, 1, "2026-12-10 18:30:00", "NULL", "24", 50, "NULL", "40");
        contatto(2, 900, 1, "2026-12-10 23:59:59.5000", "2026-12-20 09:00:00", "25", 51, "50");
        contatto(3, 901, 1, "2026-12-11 00:00:00", "NULL", "100", 51, "NULL");
        contatto(4, 902, 2, "2026-12-09 08:00:00", "NULL", "101", 53);
        contatto(5, 902, 2, "2026-12-01 08:00:00", "NULL", "NULL", 53);
        m_view = open<CRicercaContattiView>("Ricerca contatti");
        ASSERT_NE(m_view, nullptr);
    }
    // The contacts listed, by id.
    QStringList found() {
        // Runs the search anew with the filters as they stand, then reads the ids. They are sorted
        // as text, which suits one-digit ids (10 would come before 2), so the list's own order is
        // not checked here.
        m_view->OnEventLoad();
        QStringList ids;
        for (int row = 0; row < m_view->GetList().GetItemCount(); ++row)
            ids << QString::number(m_view->GetList().GetItemData(row, CRicercaContattiView::eColDescrizione));
        ids.sort();
        return ids;
    }
    // Looks through the list as it is, without a new search, and gives -1 for an id that isn't
    // there. Rows shift when others are added or removed, so ask again after each change.
    int rowOf(long id) {
        for (int row = 0; row < m_view->GetList().GetItemCount(); ++row)
            if (long(m_view->GetList().GetItemData(row, CRicercaContattiView::eColDescrizione)) == id)
                return row;
        return -1;
    }

    CRicercaContattiView* m_view = nullptr;
};

// The filters as they open (the first company), every company, a partner and its person, a
// collaborator as first or second, the whole upper day and not the next one, pasted letters.
TEST_F(ContactSearch, FiltersNarrowTheContacts) {
    // Unlike the tree, the search does not open on the user's company, which is Alfa.
    EXPECT_EQ(m_view->m_comboSocieta->currentText(), QString("Zeta"));
    EXPECT_EQ(m_view->GetList().GetItemCount(), 0) << "nothing searched at opening";
    EXPECT_EQ(found(), QStringList({"1", "2", "3"}));
    QStringList collaborators;
    for (int i = 0; i < m_view->m_comboCollaboratore->count(); ++i)
        collaborators << m_view->m_comboCollaboratore->itemText(i);
    // Verdi is missing because seat 23 belongs to Alfa. Neri comes before Rossi despite the higher
    // id, and the trailing space is part of each text.
    EXPECT_EQ(collaborators, QStringList({" ** Tutti i collaboratori ** ", "Neri Eva ", "Rossi Ugo "}));

    m_view->m_comboSocieta->setCurrentIndex(0);
    EXPECT_EQ(found(), QStringList({"1", "2", "3", "4", "5"}));

    // A person narrows only with a partner.
    EXPECT_EQ(m_view->m_comboPersona->count(), 1);
    // Setting the text is enough to look the partner up: the name and the person list follow at
    // once. The second person entry is Bianchi, through seat 10 of partner 900.
    m_view->m_editCodice->setText("900");
    EXPECT_EQ(m_view->m_editRagioneSociale->text(), QString("ACME"));
    ASSERT_EQ(m_view->m_comboPersona->count(), 2);
    EXPECT_EQ(found(), QStringList({"1", "2"}));
    m_view->m_comboPersona->setCurrentIndex(1);
    // Contact 2 is of the same partner but names no person, so it drops out.
    EXPECT_EQ(found(), QStringList({"1"}));
    m_view->OnTogliAzienda();
    EXPECT_EQ(m_view->m_comboPersona->count(), 1);
    EXPECT_EQ(found(), QStringList({"1", "2", "3", "4", "5"}));

    // Letters pasted into the code: no partner, no filter, no error.
    m_view->m_editCodice->setText("9a0");
    EXPECT_EQ(m_view->m_editRagioneSociale->text(), QString());
    EXPECT_EQ(found(), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(m_boxes.Count(), 0);
    m_view->OnTogliAzienda();

    // Rossi is first in 1, second in 2.
    m_view->m_comboSocieta->setCurrentIndex(1);
    // The company was set back to Zeta first, since the collaborator list seen above is the one
    // for Zeta and Rossi is in it.
    m_view->m_comboCollaboratore->setCurrentIndex(m_view->m_comboCollaboratore->findData(qlonglong(50)));
    EXPECT_EQ(found(), QStringList({"1", "2"}));
    m_view->m_comboCollaboratore->setCurrentIndex(0);
    m_view->m_comboSocieta->setCurrentIndex(0);

    // Up to the 10th: 18:30 and the last half second in, midnight of the 11th out.
    m_view->m_checkAl->setChecked(true);
    m_view->m_dateAl->setDate(QDate(2026, 12, 10));
    EXPECT_EQ(found(), QStringList({"1", "2", "4", "5"}));
    m_view->m_checkDal->setChecked(true);
    m_view->m_dateDal->setDate(QDate(2026, 12, 10));
    // The lower bound takes in its own day and drops contact 4 of the 9th and contact 5 of the
    // 1st.
    EXPECT_EQ(found(), QStringList({"1", "2"}));
    m_view->OnEventResetFilters();
    EXPECT_FALSE(m_view->m_checkAl->isChecked());
    // All five are back, so the reset does not return to the Zeta chosen at opening.
    EXPECT_EQ(found(), QStringList({"1", "2", "3", "4", "5"}));
}

// The probability images by band, the type icons after them, and a contact without second
// collaborator shown without name or icon.
TEST_F(ContactSearch, RowsShowTheirImages) {
    // Every company is needed, as contacts 4 and 5 belong to the second one; the search on the
    // next line fills the list that the checks read.
    m_view->m_comboSocieta->setCurrentIndex(0);
    ASSERT_EQ(found().size(), 5);
    CDorvoListCtrl& list = m_view->GetList();
    // Expected image for each contact: probability 24 still gives image 0 and 25 gives 1, 100
    // gives 3, while 101 and NULL give none (-1).
    const struct {
        long id;
        int image;
    } cases[] = {{1, 0}, {2, 1}, {3, 3}, {4, -1}, {5, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(list.GetItemImage(rowOf(c.id), CRicercaContattiView::eColProb), c.image) << c.id;
    const int base = m_view->GetBaseIconeTipo();
    EXPECT_GE(base, 4) << "the four bands come first";
    // A type's icon is the base plus its ICONA value: contact 1 has type 1, whose ICONA is 2.
    EXPECT_EQ(list.GetItemImage(rowOf(1), CRicercaContattiView::eColColl1), base + 2);
    EXPECT_EQ(list.GetItemText(rowOf(1), CRicercaContattiView::eColColl2), QString());
    EXPECT_EQ(list.GetItemImage(rowOf(1), CRicercaContattiView::eColColl2), -1);
    // Item data is unsigned, so a missing collaborator's -1 is compared as a DWORD.
    EXPECT_EQ(list.GetItemData(rowOf(1), CRicercaContattiView::eColColl2), DWORD(-1));
    EXPECT_EQ(list.GetItemText(rowOf(2), CRicercaContattiView::eColColl2), QString("Rossi Ugo"));
    // The next type of contact 2 has ICONA 0, a real icon at the base itself and not the -1 of no
    // icon.
    EXPECT_EQ(list.GetItemImage(rowOf(2), CRicercaContattiView::eColColl2), base + 0);
    // The stored time ends in half a second; it is cut off, not rounded up, which would show
    // midnight of the 11th.
    EXPECT_EQ(list.GetItemText(rowOf(2), CRicercaContattiView::eColData), QString("10/12/2026 23:59:59"));
    EXPECT_EQ(list.GetItemText(rowOf(2), CRicercaContattiView::eColPreventivo), QString("1250.50"));
    EXPECT_EQ(list.GetItemText(rowOf(2), CRicercaContattiView::eColSoggetto), QString("ACME"));
}

// The list's captions, as the user reads them.
TEST_F(ContactSearch, ColumnsCarryTheirCaptions) {
    const QStringList expected{"Soggetto", "Data",       "Coll 1",     "Prob.", "Data prossimo contatto",
                               "Coll 2",   "Preventivo", "Descrizione"};
    CDorvoListCtrl& list = m_view->GetList();
    QStringList captions;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        captions << list.model()->headerData(c, Qt::Horizontal).toString();
    // Comparing whole lists checks the number and order of the columns along with their texts.
    EXPECT_EQ(captions, expected);
}

// A new contact comes first and selected even off the filters; a contact deleted elsewhere
// leaves the list without a word.
TEST_F(ContactSearch, NewAndDelete) {
    EXPECT_EQ(found(), QStringList({"1", "2", "3"}));
    // Registered before OnEventNew, because the dialog opens inside that call. The callback plays
    // the user's part: it inserts the row, hands its id to the dialog and closes it with OK.
    // Company 2 keeps the contact outside the Zeta filter.
    whenShown<CDlgContatto>([this](CDlgContatto* dialog) {
        contatto(99, 902, 2, "2026-12-12 10:00:00", "NULL", "50");
        dialog->SetId(99);
        dialog->EndDialog(IDOK);
    });
    m_view->OnEventNew();
    CDorvoListCtrl& list = m_view->GetList();
    // The three found before plus the new one.
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemData(0, CRicercaContattiView::eColDescrizione), 99u);
    EXPECT_TRUE(list.IsItemSelected(0));

    // The row goes from the table while the list still shows it, as if another user had deleted
    // it.
    sql("DELETE FROM CONTATTO WHERE ID = 3");
    // The new contact is still selected from the step above and must not be part of the deletion.
    list.UnselectAllItems();
    list.SelectItem(rowOf(3), true);
    // Earlier boxes are forgotten so that the count below covers this deletion, and the answer is
    // laid ready before the question comes up.
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    m_view->OnEventDelete();
    EXPECT_EQ(m_boxes.Count(), 1) << "the question only";
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento selezionato ?"));
    EXPECT_EQ(rowOf(3), -1);

    list.SelectItem(rowOf(1), true);
    m_boxes.Answer(IDYES);
    m_view->OnEventDelete();
    // This contact still existed, so the deletion must reach both the table and the list.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTATTO WHERE ID = 1"), 0);
    EXPECT_EQ(rowOf(1), -1);
}

} // namespace contact_views_test
