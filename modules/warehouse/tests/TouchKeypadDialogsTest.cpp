// The touch keypad's set-up dialogs: layouts by name, their look saved or dropped, sections
// and buttons placed through their forms; and the touch screen's "..." that opens them.
#include "RefTableFixture.h"

#include "controls/CColorSelect.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "controls/CIconsListCtrl.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "warehouse/articles/CDlgListaArticoli.h"
#include "warehouse/articles/ListeArticoli.h"
#include "warehouse/counter/CDlgTouchConfigura.h"
#include "warehouse/counter/CDlgTouchPulsante.h"
#include "warehouse/counter/CDlgTouchSezione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace touch_keypad_dialogs_test {

using D = CDlgTouchConfigura;

// Shared steps for driving the set-up dialog as a user would: rows are seeded with sql(), the
// dialog is opened over the same database, its controls are found by id, and results are read from
// both the previews and the tables. A form that opens on a click is handled by a whenShown()
// callback, which has to be registered before that click.
class TouchKeypadDialogs : public RefTableFixture {
protected:
    // A missing control and a control of another class both give nullptr, since the cast passes
    // null through. The expectation names the id but does not stop the test, so the class asked
    // for must match the control behind the id.
    template <class T> static T* w(QWidget* window, int id) {
        auto* found = qobject_cast<T*>(CDialogItem::Find(window, id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // Captions come in item order, so comparing the list checks the placing as well as the texts.
    static QStringList captions(CDorvoButtonListCtrl& grid) {
        QStringList out;
        for (int i = 0; i < grid.GetItemCount(); ++i)
            out << grid.GetItemText(i);
        return out;
    }
    // A click on a grid's item, as the control reports it.
    static void press(CDorvoButtonListCtrl& grid, CArrayCtrlOwner& owner, int item) {
        // The item is selected before the owner is told, so the handler finds the selection
        // already in place. Tests that only need a selected item call SelectItem() alone; press()
        // is for those that need the owner to react to the click.
        grid.SelectItem(item);
        NMARRAYCTRL n;
        n.code = ACN_CLICK;
        n.pArrayCtrl = &grid;
        n.iItem = item;
        n.uState = 1;
        owner.OnArrayCtrlNotify(&n);
    }
    // The name must match exactly, case included. Qt emits activated() only for a choice made by
    // the user, not for setCurrentIndex(), so it is emitted by hand. The assertion leaves only
    // this helper, not the calling test.
    static void choose(D& dlg, const QString& name) {
        const int i = dlg.GetCombo()->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        dlg.GetCombo()->setCurrentIndex(i);
        emit dlg.GetCombo()->activated(i);
    }
    // The layout's ID is set before show(), and the dialog has no parent, so the returned pointer
    // is its only owner. show() does not block: the test goes on while the dialog is open.
    std::unique_ptr<D> open(long current) {
        auto dlg = std::make_unique<D>(nullptr, &db());
        dlg->SetConfigurazione(current);
        dlg->show();
        return dlg;
    }
    // One layout with places 1 to 3 and no gap, the starting point for the renumbering checks. The
    // IDs are fixed so that a test can name a section directly, as with 101 for "Uno".
    void threeSections() {
        sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
        for (const char* values : {"(101, 'Uno', 1, 1)", "(102, 'Due', 2, 1)", "(103, 'Tre', 3, 1)"})
            sql(QStringLiteral("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES %1")
                    .arg(QString::fromLatin1(values)));
    }
    // Gives "name|place" pairs from the table, not from the preview, so it proves that a
    // renumbering was stored. It covers layout 1 only.
    QStringList sections() {
        return rows("SELECT DESCRIZIONE, NUMERO FROM TOUCH_SEZIONE WHERE ID_CONFIGURAZIONE = 1 ORDER BY NUMERO");
    }
};

TEST_F(TouchKeypadDialogs, LayoutNamesAreCheckedANewOneHasTheDefaultsARenameKeepsItsId) {
    // The width of 90 differs from the 145 a new layout gets, so the later checks can tell this
    // layout's own look from the defaults.
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, SEZ_BTN_WIDTH) VALUES (1, 'Bar', 90)");
    auto dlg = open(1);
    EXPECT_EQ(dlg->GetConfigurazione(), 1);
    EXPECT_EQ(w<QLineEdit>(dlg.get(), D::IDC_NOME)->text(), "Bar");
    EXPECT_EQ(w<QSpinBox>(dlg.get(), D::IDC_SEZ_LARGHEZZA)->value(), 90);
    EXPECT_EQ(dlg->GetAnteprimaSezioni().GetItemWidth(), 90);
    // Names are compared after trimming and without regard to case: two spaces count as no name,
    // and " bAR " clashes with "Bar". An empty name gets a different message from each button.
    const struct {
        int button;
        const char* name;
        const char* message;
    } refused[] = {
        {D::IDC_NUOVA, "  ", "ATTENZIONE!\n\nImpostare un nome per la nuova configurazione."},
        {D::IDC_NUOVA, " bAR ", "ATTENZIONE!\n\nNome configurazione già presente."},
        {D::IDC_RINOMINA, "", "ATTENZIONE!\n\nFornire un nuovo nome per la configurazione!"},
    };
    for (const auto& c : refused) {
        // Cleared for each case, so that the message read below cannot be one left by the case
        // before.
        m_boxes.Clear();
        w<QLineEdit>(dlg.get(), D::IDC_NOME)->setText(c.name);
        click(dlg.get(), c.button);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message)) << c.name;
    }
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE FROM TOUCH_CONFIGURAZIONE"), QStringList({"1|Bar"}));

    // The first key handed out is taken already (the row above was written with it): said.
    w<QLineEdit>(dlg.get(), D::IDC_NOME)->setText(" Pub ");
    click(dlg.get(), D::IDC_NUOVA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\n\nElemento già presente nella base dati.");
    // A refused insert must not leave an entry in the combo.
    EXPECT_EQ(dlg->GetCombo()->count(), 1);
    // A new layout: chosen at once, with the database's look.
    click(dlg.get(), D::IDC_NUOVA);
    // The refused attempt used up key 1, so the same click now gets 2. The edit still holds " Pub
    // " from before, and the name is stored without its spaces.
    const long pub = dlg->GetConfigurazione();
    ASSERT_EQ(pub, 2) << m_boxes.LastText().toStdString();
    EXPECT_EQ(dlg->GetCombo()->currentText(), "Pub");
    EXPECT_EQ(w<QSpinBox>(dlg.get(), D::IDC_SEZ_LARGHEZZA)->value(), 145);
    EXPECT_EQ(w<CColorSelect>(dlg.get(), D::IDC_PULS_COLORE_LISTA)->GetColor(), 4304124u);
    // Choosing the new layout must refresh the previews too, not just the controls that edit the
    // look.
    EXPECT_EQ(dlg->GetAnteprimaPulsanti().GetBkColor(), 4304124u);
    EXPECT_TRUE(w<QCheckBox>(dlg.get(), D::IDC_PULS_PIATTO)->isChecked());
    EXPECT_EQ(w<QLineEdit>(dlg.get(), D::IDC_SEZ_FONT)->text(), "Arial, 10");
    // Filling the controls from the database changes their values, but must not count as an edit
    // by the user.
    EXPECT_FALSE(dlg->IsModificata());

    // Renamed to another's name: refused; to its own in other letters or a new one: kept by ID.
    m_boxes.Clear();
    w<QLineEdit>(dlg.get(), D::IDC_NOME)->setText("BAR");
    click(dlg.get(), D::IDC_RINOMINA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nNome configurazione già presente.");
    w<QLineEdit>(dlg.get(), D::IDC_NOME)->setText("Pub centrale");
    click(dlg.get(), D::IDC_RINOMINA);
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE FROM TOUCH_CONFIGURAZIONE ORDER BY ID"),
              QStringList({"1|Bar", QString("%1|Pub centrale").arg(pub)}));
    EXPECT_EQ(dlg->GetCombo()->currentText(), "Pub centrale");
    // The combo entry carries the layout's ID as its data, so a rename changes the text and leaves
    // the link to the row alone.
    EXPECT_EQ(dlg->GetCombo()->currentData().toLongLong(), pub);
    // Going away and back makes the dialog load the layout again, which shows that the new name
    // replaced the old one there as well.
    choose(*dlg, "Bar");
    choose(*dlg, "Pub centrale");
    EXPECT_EQ(dlg->GetConfigurazione(), pub);
    EXPECT_EQ(w<QLineEdit>(dlg.get(), D::IDC_NOME)->text(), "Pub centrale");

    // Deleted only after Yes; then the first layout is chosen.
    m_boxes.Answer(IDNO);
    click(dlg.get(), D::IDC_ELIMINA);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TOUCH_CONFIGURAZIONE"), QStringList({"2"}));
    m_boxes.Answer(IDYES);
    click(dlg.get(), D::IDC_ELIMINA);
    EXPECT_EQ(rows("SELECT ID FROM TOUCH_CONFIGURAZIONE"), QStringList({"1"}));
    EXPECT_EQ(dlg->GetCombo()->count(), 1);
    EXPECT_EQ(dlg->GetConfigurazione(), 1);
    // 90 and not 145: the look of the remaining layout is loaded, not only its name selected.
    EXPECT_EQ(w<QSpinBox>(dlg.get(), D::IDC_SEZ_LARGHEZZA)->value(), 90);
}

TEST_F(TouchKeypadDialogs, UnsavedLookIsSavedDroppedOrKeptAsAnswered) {
    // The section font is bold and italic so that its text can be checked in full at the end. The
    // button width is left to its default of 145, which differs from the 100 of "Pub" and from the
    // widths typed below, so each value read tells where it came from.
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, SEZ_FONT_BOLD, SEZ_FONT_ITALIC) VALUES (1, 'Bar', 1, 1)");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, PULS_BTN_WIDTH) VALUES (2, 'Pub', 100)");
    auto dlg = open(1);
    auto* larghezza = w<QSpinBox>(dlg.get(), D::IDC_PULS_LARGHEZZA);
    // Reads the stored width, as opposed to the one in the spin box.
    auto width = [this](long id) {
        return rows(QStringLiteral("SELECT PULS_BTN_WIDTH FROM TOUCH_CONFIGURAZIONE WHERE ID = %1").arg(id));
    };
    // Annulla: the old choice and the change stay.
    larghezza->setValue(200);
    ASSERT_TRUE(dlg->IsModificata());
    // "Applica modifiche" shows it on the preview only.
    click(dlg.get(), D::IDC_APPLICA);
    EXPECT_EQ(dlg->GetAnteprimaPulsanti().GetItemWidth(), 200);
    m_boxes.Clear();
    m_boxes.Answer(IDCANCEL);
    choose(*dlg, "Pub");
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!!\nAlcune modifiche apportate non sono state ancora salvate."));
    EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
    // The combo has already moved to "Pub" when the question is asked, so on Annulla the dialog
    // has to put it back, or the name shown would not match the layout being edited.
    EXPECT_EQ(dlg->GetCombo()->currentText(), "Bar");
    EXPECT_EQ(dlg->GetConfigurazione(), 1);
    EXPECT_EQ(larghezza->value(), 200);
    EXPECT_TRUE(dlg->IsModificata());
    // No: dropped, the other layout shown.
    m_boxes.Answer(IDNO);
    choose(*dlg, "Pub");
    EXPECT_EQ(dlg->GetConfigurazione(), 2);
    // The same spin box is used throughout: switching layouts refills the controls and does not
    // rebuild them, so the pointer stays good.
    EXPECT_EQ(larghezza->value(), 100);
    // The 200 was applied to the preview and then dropped, and never reached the table.
    EXPECT_EQ(width(1), QStringList({"145"}));
    EXPECT_FALSE(dlg->IsModificata());
    // Sì: saved before switching.
    larghezza->setValue(120);
    w<QCheckBox>(dlg.get(), D::IDC_PULS_ARROTONDATO)->setChecked(false);
    m_boxes.Answer(IDYES);
    // The combo already points to "Bar" here, yet the changes belong to "Pub": the save must go to
    // the layout being left, ID 2. The flat flag was not touched and keeps its 1.
    choose(*dlg, "Bar");
    EXPECT_EQ(dlg->GetConfigurazione(), 1);
    EXPECT_EQ(rows("SELECT PULS_BTN_WIDTH, PULS_BTN_ROUNDED, PULS_BTN_FLAT FROM TOUCH_CONFIGURAZIONE WHERE ID = 2"),
              QStringList({"120|0|1"}));
    // OK saves what is changed; a colour and a font chosen count as changes.
    w<CColorSelect>(dlg.get(), D::IDC_SEZ_COLORE_TESTO)->SetColor(RGB(1, 2, 3));
    // The signal is emitted by hand to stand for the user's pick, after the colour is set, so that
    // the dialog reads the new value.
    emit w<CColorSelect>(dlg.get(), D::IDC_SEZ_COLORE_TESTO)->clicked();
    // The dialog picks the family's style itself: what it shows is what counts.
    QFont chosen;
    // The font is captured by reference and filled while the click below runs, so it must be
    // declared outside the callback. It is read again for the database check at the end.
    whenShown<QFontDialog>([&chosen](QFontDialog* f) {
        QFont font("DejaVu Serif");
        font.setPointSize(14);
        f->setCurrentFont(font);
        chosen = f->currentFont();
        f->accept();
    });
    click(dlg.get(), D::IDC_PULS_FONT_SCEGLI);
    // A style that is off adds nothing: a plain font gives "DejaVu Serif, 14", a bold one "DejaVu
    // Serif, 14, Grassetto".
    EXPECT_EQ(w<QLineEdit>(dlg.get(), D::IDC_PULS_FONT)->text(),
              QString("DejaVu Serif, 14%1%2")
                  .arg(chosen.bold() ? ", Grassetto" : "")
                  .arg(chosen.italic() ? ", Corsivo" : ""));
    // Choosing the buttons' font must leave the sections' font as it was.
    EXPECT_EQ(w<QLineEdit>(dlg.get(), D::IDC_SEZ_FONT)->text(), "Arial, 10, Grassetto, Corsivo");
    ASSERT_TRUE(dlg->IsModificata());
    click(dlg.get(), IDOK);
    EXPECT_FALSE(dlg->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT SEZ_COLOR_TEXT, PULS_FONT_FACE, PULS_FONT_SIZE, PULS_FONT_BOLD, PULS_FONT_ITALIC, "
                   "SEZ_FONT_FACE, SEZ_FONT_BOLD, SEZ_FONT_ITALIC FROM TOUCH_CONFIGURAZIONE WHERE ID = 1"),
              QStringList({QString("%1|DejaVu Serif|14|%2|%3|Arial|1|1")
                               .arg(RGB(1, 2, 3))
                               .arg(chosen.bold() ? 1 : 0)
                               .arg(chosen.italic() ? 1 : 0)}));
}

TEST_F(TouchKeypadDialogs, SectionsArePlacedMovedAndDeletedThroughTheirForm) {
    threeSections();
    auto dlg = open(1);
    EXPECT_EQ(captions(dlg->GetAnteprimaSezioni()), QStringList({"Uno", "Due", "Tre"}));
    // A new section: offered the last place, saved at the second.
    whenShown<CDlgTouchSezione>([](CDlgTouchSezione* s) {
        // Three sections exist, so the place offered is 3 + 1 = 4.
        EXPECT_EQ(w<QSpinBox>(s, CDlgTouchSezione::IDC_POSIZIONE)->value(), 4);
        EXPECT_FALSE(w<CColorSelect>(s, CDlgTouchSezione::IDC_COLORE)->isEnabled());
        w<QLineEdit>(s, CDlgTouchSezione::IDC_DESCRIZIONE)->setText("Nuova");
        w<QSpinBox>(s, CDlgTouchSezione::IDC_POSIZIONE)->setValue(2);
        // The colour control is disabled until this box is ticked, so the tick comes before the
        // colour.
        w<QCheckBox>(s, CDlgTouchSezione::IDC_COLORE_PROPRIO)->setChecked(true);
        w<CColorSelect>(s, CDlgTouchSezione::IDC_COLORE)->SetColor(255);
        // An image of the keypad's strip.
        whenShown<CDlgSelezionaIcona>([](CDlgSelezionaIcona* picker) {
            ASSERT_EQ(picker->GetIconsList()->count(), 10);
            picker->GetIconsList()->setCurrentRow(3);
            click(picker, IDOK);
        });
        click(s, CDlgTouchSezione::IDC_ICONA);
        // The icon is the row's index in the picker, counted from 0.
        EXPECT_EQ(s->GetIcona(), 3);
        click(s, IDOK);
    });
    click(dlg.get(), D::IDC_SEZIONE_AGGIUNGI);
    // Taking place 2 pushes the later ones down: "Due" goes from 2 to 3 and "Tre" from 3 to 4.
    EXPECT_EQ(sections(), QStringList({"Uno|1", "Nuova|2", "Due|3", "Tre|4"}));
    EXPECT_EQ(rows("SELECT COLOR_BACK, ICON FROM TOUCH_SEZIONE WHERE DESCRIZIONE = 'Nuova'"),
              QStringList({"255|3"}));
    EXPECT_EQ(captions(dlg->GetAnteprimaSezioni()), QStringList({"Uno", "Nuova", "Due", "Tre"}));
    // Items count from 0 and places from 1, so item 1 is the section at place 2.
    EXPECT_EQ(dlg->GetAnteprimaSezioni().GetItemBkColor(1), 255u);
    EXPECT_EQ(dlg->GetAnteprimaSezioni().GetItemImage(1), 3);

    // Modify needs a selection; a section moved to the end, its colour dropped.
    m_boxes.Clear();
    click(dlg.get(), D::IDC_SEZIONE_MODIFICA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSelezionare prima una sezione");
    press(dlg->GetAnteprimaSezioni(), *dlg, 1);
    whenShown<CDlgTouchSezione>([](CDlgTouchSezione* s) {
        EXPECT_EQ(w<QLineEdit>(s, CDlgTouchSezione::IDC_DESCRIZIONE)->text(), "Nuova");
        EXPECT_TRUE(w<QCheckBox>(s, CDlgTouchSezione::IDC_COLORE_PROPRIO)->isChecked());
        EXPECT_EQ(w<CColorSelect>(s, CDlgTouchSezione::IDC_COLORE)->GetColor(), 255u);
        w<QSpinBox>(s, CDlgTouchSezione::IDC_POSIZIONE)->setValue(4);
        w<QCheckBox>(s, CDlgTouchSezione::IDC_COLORE_PROPRIO)->setChecked(false);
        click(s, IDOK);
    });
    click(dlg.get(), D::IDC_SEZIONE_MODIFICA);
    // Moving from 2 to 4 pulls up those in between: "Due" goes from 3 to 2 and "Tre" from 4 to 3,
    // while "Uno" stays.
    EXPECT_EQ(sections(), QStringList({"Uno|1", "Due|2", "Tre|3", "Nuova|4"}));
    // A section without its own colour is stored as -1.
    EXPECT_EQ(rows("SELECT COLOR_BACK FROM TOUCH_SEZIONE WHERE DESCRIZIONE = 'Nuova'"), QStringList({"-1"}));

    // A section deleted by another workstation while modified: said, the form stays.
    press(dlg->GetAnteprimaSezioni(), *dlg, 0);
    whenShown<CDlgTouchSezione>([this](CDlgTouchSezione* s) {
        // The row goes while the form is already open on it, so the form finds out only when it
        // saves.
        sql("DELETE FROM TOUCH_SEZIONE WHERE ID = 101");
        m_boxes.Clear();
        click(s, IDOK);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nL'elemento non è presente nella base dati");
        m_boxes.Answer(IDYES);
        s->reject();
    });
    click(dlg.get(), D::IDC_SEZIONE_MODIFICA);
    // Deleting it again: said, the preview read again.
    dlg->GetAnteprimaSezioni().SelectItem(0);
    m_boxes.Answer(IDYES);
    // The preview still lists "Uno" as item 0 although its row is gone, so the delete confirmed
    // here finds nothing to remove.
    click(dlg.get(), D::IDC_SEZIONE_ELIMINA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nL'elemento non è più presente nella base dati.");
    EXPECT_EQ(captions(dlg->GetAnteprimaSezioni()), QStringList({"Due", "Tre", "Nuova"}));

    // Deleted after Yes: the others close up.
    dlg->GetAnteprimaSezioni().SelectItem(0);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(dlg.get(), D::IDC_SEZIONE_ELIMINA);
    EXPECT_EQ(m_boxes.Requests().first().text, "Eliminare la sezione <Due>?");
    // "Uno" was removed by plain SQL, without the dialog closing its place. The sections still end
    // at 1 and 2, so that gap is closed along with the one left by "Due".
    EXPECT_EQ(sections(), QStringList({"Tre|1", "Nuova|2"}));
    EXPECT_EQ(captions(dlg->GetAnteprimaSezioni()), QStringList({"Tre", "Nuova"}));
}

TEST_F(TouchKeypadDialogs, AButtonNeedsAnArticleAndTakesItsCaptionFromIt) {
    threeSections();
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('CAP', 'Cappuccino grande')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('ESP', 'Espresso')");
    // The caption "Caffè" differs from the article's "Espresso", so the checks can tell which of
    // the two a field shows.
    sql("INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (201, 1, 'ESP', 'Caffè', 101)");
    auto dlg = open(1);
    m_boxes.Clear();
    click(dlg.get(), D::IDC_PULSANTE_AGGIUNGI);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSelezionare prima una sezione");
    // A real press is needed here, not just a selection: it fills the second preview with the
    // section's buttons.
    press(dlg->GetAnteprimaSezioni(), *dlg, 0);
    EXPECT_EQ(captions(dlg->GetAnteprimaPulsanti()), QStringList({"Caffè"}));
    // Paired with Rimuovi() after the click, so the registration covers just the step in which the
    // article list is opened from the button's form.
    ListeArticoli::Registra();
    whenShown<CDlgTouchPulsante>([this](CDlgTouchPulsante* p) {
        // Without an article: refused, the form stays.
        m_boxes.Clear();
        click(p, IDOK);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare l'articolo da associare al pulsante");
        whenShown<CDlgListaArticoli>([](CDlgListaArticoli* l) {
            l->EditCodice()->setText("CAP");
            // The search has to run before a row is selected: it is what puts the article "CAP" at
            // row 0.
            l->OnLaRicAvviaRicerca();
            l->List().SelectItem(0, true);
            l->OnOK();
        });
        click(p, CDlgTouchPulsante::IDC_SCEGLI_ARTICOLO);
        EXPECT_EQ(w<QLineEdit>(p, CDlgTouchPulsante::IDC_CODICE)->text(), "CAP");
        EXPECT_EQ(w<QLineEdit>(p, CDlgTouchPulsante::IDC_DESCRIZIONE_ARTICOLO)->text(), "Cappuccino grande");
        // The caption proposed is shorter than the article's description, which the form shows in
        // full in its own field.
        EXPECT_EQ(w<QLineEdit>(p, CDlgTouchPulsante::IDC_DESCRIZIONE)->text(), "Cappuccino");
        // The section has one button, so place 2 is offered. Choosing 1 instead pushes "Caffè" to
        // 2.
        EXPECT_EQ(w<QSpinBox>(p, CDlgTouchPulsante::IDC_POSIZIONE)->value(), 2);
        w<QSpinBox>(p, CDlgTouchPulsante::IDC_POSIZIONE)->setValue(1);
        click(p, IDOK);
        EXPECT_FALSE(p->isVisible()) << m_boxes.LastText().toStdString();
    });
    click(dlg.get(), D::IDC_PULSANTE_AGGIUNGI);
    ListeArticoli::Rimuovi();
    // The form writes -1 when no colour is chosen. "Caffè" was inserted by SQL without one and
    // keeps its NULL: being renumbered does not rewrite its colour.
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, DESCRIZIONE, NUMERO, COLOR_BACK FROM TOUCH_PULSANTE ORDER BY NUMERO"),
              QStringList({"CAP|Cappuccino|1|-1", "ESP|Caffè|2|<null>"}));
    EXPECT_EQ(captions(dlg->GetAnteprimaPulsanti()), QStringList({"Cappuccino", "Caffè"}));

    // Modify needs a button; a new caption and place kept.
    m_boxes.Clear();
    click(dlg.get(), D::IDC_PULSANTE_MODIFICA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSelezionare prima un pulsante");
    // Item 1 is "Caffè", now at place 2. Selecting it is enough for Modify, with no click
    // reported.
    dlg->GetAnteprimaPulsanti().SelectItem(1);
    whenShown<CDlgTouchPulsante>([](CDlgTouchPulsante* p) {
        EXPECT_EQ(w<QLineEdit>(p, CDlgTouchPulsante::IDC_CODICE)->text(), "ESP");
        EXPECT_EQ(w<QLineEdit>(p, CDlgTouchPulsante::IDC_DESCRIZIONE_ARTICOLO)->text(), "Espresso");
        w<QLineEdit>(p, CDlgTouchPulsante::IDC_DESCRIZIONE)->setText("Espresso");
        w<QSpinBox>(p, CDlgTouchPulsante::IDC_POSIZIONE)->setValue(1);
        click(p, IDOK);
    });
    click(dlg.get(), D::IDC_PULSANTE_MODIFICA);
    // "Espresso" moves from 2 to 1 and "Cappuccino" from 1 to 2: the two swap places.
    EXPECT_EQ(rows("SELECT DESCRIZIONE, NUMERO FROM TOUCH_PULSANTE ORDER BY NUMERO"),
              QStringList({"Espresso|1", "Cappuccino|2"}));

    // Deleted after Yes: the others close up, the preview is empty until a section is pressed.
    dlg->GetAnteprimaPulsanti().SelectItem(0);
    m_boxes.Answer(IDYES);
    click(dlg.get(), D::IDC_PULSANTE_ELIMINA);
    // The question is also the last message, so the delete itself reported nothing.
    EXPECT_EQ(m_boxes.LastText(), "Eliminare il pulsante <Espresso>?");
    EXPECT_EQ(rows("SELECT DESCRIZIONE, NUMERO FROM TOUCH_PULSANTE"), QStringList({"Cappuccino|1"}));
    // The table still holds "Cappuccino": an empty preview here does not mean that the section has
    // no buttons.
    EXPECT_EQ(dlg->GetAnteprimaPulsanti().GetItemCount(), 0);
}

} // namespace touch_keypad_dialogs_test
