/*
 * Runs the exchange between a window's members and its Qt controls in both directions and checks
 * what each side holds afterwards. Form's UpdateData hands DoDataExchange to CDataExchange::Run:
 * false loads the controls from the members, true saves the controls into them. The steps run in
 * order, a check directly after the transfer it belongs to, so a failing step leaves the later
 * members untouched. Failures come back as false plus a message, which a CMessageBoxResponder
 * living on the test's stack records. The later tests call Run directly on smaller windows with
 * one or two controls.
 */
#include "platform/widgets/CDataExchange.h"
#include "platform/CDBException.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A small form: its members and the controls they are bound to.
class Form : public QWidget {
public:
    // The controls are created without a parent by the member initialisers, which run before this
    // body; adding them to the layout makes them children of the form, which then deletes them.
    Form() {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_nome, m_quantita, m_prezzo, m_note, m_attivo, m_tipo, m_modo,
                                             m_colli, m_data, m_rossa, m_verde, m_zoom})
            layout->addWidget(w);
        m_tipo->addItems({"Cliente", "Fornitore", "Collaboratore"});
        // Editable, so the combo can hold a text that is not among its items; m_tipo stays a fixed
        // list.
        m_modo->setEditable(true);
        m_modo->addItems({"server", "client", "embedded"});
        // Qt shows the special text while the date equals the minimum, so 1 January 1900 serves as
        // "no date". It is a blank and not an empty string because an empty one turns the feature
        // off.
        m_data->setSpecialValueText(" ");
        m_data->setMinimumDate(QDate(1900, 1, 1));
        m_zoom->setRange(10, 30);
    }

    bool UpdateData(bool save) {
        return CDataExchange::Run(this, save, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
    }

    // The order of the lines is part of what the tests check: nome comes before the two number
    // fields and note after them, so a bad number must leave nome updated and note as it was.
    void DoDataExchange(CDataExchange* pDX) {
        DDX_Text(pDX, m_nome, nome);
        // Does something in both directions: loading limits the line edit to 10 characters, saving
        // refuses a longer text.
        DDV_MaxChars(pDX, nome, 10);
        DDX_Text(pDX, m_quantita, quantita);
        DDV_MinMaxInt(pDX, quantita, 1, 999);
        DDX_Text(pDX, m_prezzo, prezzo);
        DDX_Text(pDX, m_note, note);
        DDX_Check(pDX, m_attivo, attivo);
        DDX_CBIndex(pDX, m_tipo, tipo);
        DDX_CBString(pDX, m_modo, modo);
        DDX_Text(pDX, m_colli, colli);
        DDX_DateTimeCtrl(pDX, m_data, data);
        // The member is the position of the checked button in this list: 0 for m_rossa, 1 for
        // m_verde, -1 for none.
        DDX_Radio(pDX, {m_rossa, m_verde}, colore);
        DDX_Slider(pDX, m_zoom, zoom);
        // Both throws stand after the last transfer and do not look at the direction, so a test
        // has to load the form before it sets a flag.
        if (failWithDatabaseError)
            throw CDBException(-1, "connessione persa");
        if (failWithOtherError)
            throw std::overflow_error("Valore troppo grande");
    }

    // The starting values differ from what fresh controls show (item 1 instead of 0, the second
    // radio button, a leap day), so a transfer that did nothing would be noticed.
    QString nome = "Rossi";
    int quantita = 5;
    double prezzo = 12.5;
    QString note = "prima riga\nseconda";
    int attivo = 1;
    int tipo = 1;
    QString modo = "client";
    long colli = 3;
    COleDateTime data{2024, 2, 29, 0, 0, 0};
    int colore = 1;
    int zoom = 20;
    bool failWithDatabaseError = false;
    bool failWithOtherError = false;

    QLineEdit* m_nome = new QLineEdit;
    QLineEdit* m_quantita = new QLineEdit;
    QLineEdit* m_prezzo = new QLineEdit;
    QTextEdit* m_note = new QTextEdit;
    QCheckBox* m_attivo = new QCheckBox("Attivo");
    QComboBox* m_tipo = new QComboBox;
    QComboBox* m_modo = new QComboBox;
    QSpinBox* m_colli = new QSpinBox;
    QDateEdit* m_data = new QDateEdit;
    QRadioButton* m_rossa = new QRadioButton("Rossa");
    QRadioButton* m_verde = new QRadioButton("Verde");
    QSlider* m_zoom = new QSlider(Qt::Horizontal);
};

} // namespace

TEST(DataExchangeTest, LoadingShowsTheMembersAndSavingReadsTheControlsBack) {
    Form f;
    ASSERT_TRUE(f.UpdateData(false));
    EXPECT_EQ(f.m_nome->text(), "Rossi");
    EXPECT_EQ(f.m_nome->maxLength(), 10);
    EXPECT_EQ(f.m_quantita->text(), "5");
    // The real number appears with a decimal comma and without padding zeros: 12.5 gives "12,5".
    EXPECT_EQ(f.m_prezzo->text(), "12,5");
    EXPECT_EQ(f.m_note->toPlainText(), "prima riga\nseconda");
    EXPECT_TRUE(f.m_attivo->isChecked());
    EXPECT_EQ(f.m_tipo->currentText(), "Fornitore");
    EXPECT_EQ(f.m_modo->currentText(), "client");
    EXPECT_EQ(f.m_colli->value(), 3);
    EXPECT_EQ(f.m_data->date(), QDate(2024, 2, 29));
    EXPECT_TRUE(f.m_verde->isChecked());
    EXPECT_EQ(f.m_zoom->value(), 20);

    f.m_nome->setText("Bianchi");
    // Blanks around a number are ignored: " 12 " is read as 12.
    f.m_quantita->setText(" 12 ");
    f.m_prezzo->setText("3.75"); // a full stop counts as the decimal comma
    f.m_note->setPlainText("nota");
    f.m_attivo->setChecked(false);
    f.m_tipo->setCurrentIndex(2);
    f.m_modo->setEditText("altro");
    f.m_colli->setValue(7);
    f.m_data->setDate(QDate(2023, 12, 31));
    // Radio buttons with the same parent exclude each other, so this also unchecks m_verde and
    // colore goes from 1 to 0.
    f.m_rossa->setChecked(true);
    f.m_zoom->setValue(30);
    ASSERT_TRUE(f.UpdateData(true));
    EXPECT_EQ(f.nome, "Bianchi");
    EXPECT_EQ(f.quantita, 12);
    EXPECT_DOUBLE_EQ(f.prezzo, 3.75);
    EXPECT_EQ(f.note, "nota");
    EXPECT_EQ(f.attivo, 0);
    EXPECT_EQ(f.tipo, 2);
    EXPECT_EQ(f.modo, "altro");
    EXPECT_EQ(f.colli, 7);
    EXPECT_EQ(f.data.Format("%d/%m/%Y"), "31/12/2023");
    EXPECT_EQ(f.colore, 0);
    EXPECT_EQ(f.zoom, 30);
}

TEST(DataExchangeTest, AFailingControlShowsItsMessageTakesTheFocusAndStopsTheExchange) {
    struct Case {
        std::function<void(Form&)> enter;
        QString message;
        // Found through a function because every case builds its own Form; the control does not
        // exist yet when the table is made.
        std::function<QWidget*(Form&)> control;
    };
    // Two different refusals for m_quantita: "1000" is a valid integer and fails the 1 to 999
    // check, while "99999999999" does not fit an int and is refused as no integer before the range
    // is looked at.
    const Case cases[] = {
        {[](Form& f) { f.m_quantita->setText("dieci"); }, "Immettere un numero intero.",
         [](Form& f) -> QWidget* { return f.m_quantita; }},
        {[](Form& f) { f.m_quantita->setText("1,5"); }, "Immettere un numero intero.",
         [](Form& f) -> QWidget* { return f.m_quantita; }},
        {[](Form& f) { f.m_quantita->setText("1000"); }, "Immettere un numero intero compreso tra 1 e 999.",
         [](Form& f) -> QWidget* { return f.m_quantita; }},
        {[](Form& f) { f.m_quantita->setText("99999999999"); }, "Immettere un numero intero.",
         [](Form& f) -> QWidget* { return f.m_quantita; }},
        {[](Form& f) { f.m_prezzo->setText("1,2,3"); }, "Immettere un numero.",
         [](Form& f) -> QWidget* { return f.m_prezzo; }},
        {[](Form& f) { f.m_prezzo->setText(""); }, "Immettere un numero.",
         [](Form& f) -> QWidget* { return f.m_prezzo; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A new responder for each case, so the count below starts from zero.
        CMessageBoxResponder responder;
        Form f;
        f.show();
        // Loading first gives all the other controls valid contents; only the one changed by the
        // case can then fail.
        ASSERT_TRUE(f.UpdateData(false));
        f.m_nome->setText("Verdi");
        f.m_note->setPlainText("cambiata");
        c.enter(f);

        EXPECT_FALSE(f.UpdateData(true));
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_EQ(responder.LastText(), c.message);
        EXPECT_EQ(responder.Requests().at(0).type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(responder.Requests().at(0).parent, &f);
        QWidget* control = c.control(f);
        // focusWidget() gives the child that would have the focus in this window, so the check
        // does not depend on the window being the active one.
        EXPECT_EQ(f.focusWidget(), control);
        // The whole text is selected, so typing replaces the wrong entry. The cast holds because
        // every case names a line edit; for the empty price both sides are empty.
        EXPECT_EQ(static_cast<QLineEdit*>(control)->selectedText(), static_cast<QLineEdit*>(control)->text());
        // Members before the control took their values, those after kept theirs.
        EXPECT_EQ(f.nome, "Verdi");
        // note is exchanged after both number fields, so "cambiata" stays in the control only.
        EXPECT_EQ(f.note, "prima riga\nseconda");
    }
}

TEST(DataExchangeTest, ATextLongerThanAllowedFails) {
    CMessageBoxResponder responder;
    Form f;
    // 16 characters against the 10 allowed.
    f.nome = "Lunghissimo nome";
    ASSERT_TRUE(f.UpdateData(false)); // loading never fails
    // The load has just limited the control to 10 characters, and setText would cut the name to
    // that; the limit is raised so that the long text reaches the check on saving.
    f.m_nome->setMaxLength(32767);
    f.m_nome->setText("Lunghissimo nome");
    EXPECT_FALSE(f.UpdateData(true));
    EXPECT_EQ(responder.LastText(), "Immettere al massimo 10 caratteri.");
    EXPECT_EQ(f.focusWidget(), f.m_nome);
}

TEST(DataExchangeTest, CheckBoxesCombosAndDatesAtTheirEdges) {
    Form f;
    // A check value outside 0-2 is stored as 0; 2 is the partly checked state.
    f.attivo = 5;
    ASSERT_TRUE(f.UpdateData(false));
    // Loading writes the corrected value back, so the member changes although the direction is
    // from member to control.
    EXPECT_EQ(f.attivo, 0);
    EXPECT_FALSE(f.m_attivo->isChecked());
    f.attivo = 2;
    ASSERT_TRUE(f.UpdateData(false));
    EXPECT_EQ(f.m_attivo->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(f.UpdateData(true));
    EXPECT_EQ(f.attivo, 2);

    // Combo text: the first item beginning with the value, case ignored; an editable combo
    // takes an unknown value as its text.
    f.modo = "EMB";
    ASSERT_TRUE(f.UpdateData(false));
    // "EMB" matches the beginning of "embedded", the third item.
    EXPECT_EQ(f.m_modo->currentIndex(), 2);
    f.modo = "remoto";
    ASSERT_TRUE(f.UpdateData(false));
    EXPECT_EQ(f.m_modo->currentIndex(), -1);
    EXPECT_EQ(f.m_modo->currentText(), "remoto");

    // A combo that is not editable; it is passed to Run as the window and is also the control
    // exchanged.
    QComboBox list;
    list.addItems({"Alfa", "Alfabeto"});
    QString value = "alfabeto";
    CDataExchange::Run(&list, false, [&](CDataExchange* pDX) { DDX_CBStringExact(pDX, &list, value); });
    // The exact variant compares the whole text but still ignores case, so "alfabeto" finds
    // "Alfabeto" and not "Alfa".
    EXPECT_EQ(list.currentIndex(), 1);
    value = "Beta";
    CDataExchange::Run(&list, false, [&](CDataExchange* pDX) { DDX_CBString(pDX, &list, value); });
    // A fixed list cannot show a text it does not contain, so the selection is cleared, and the
    // save below then reads an empty string.
    EXPECT_EQ(list.currentIndex(), -1);
    CDataExchange::Run(&list, true, [&](CDataExchange* pDX) { DDX_CBString(pDX, &list, value); });
    EXPECT_EQ(value, "");

    // No date: the picker's "no date" text; saving it gives a null date.
    f.data = COleDateTime();
    f.data.SetStatus(COleDateTime::null);
    // No button of the group: m_verde, checked by the earlier loads, has to end unchecked as well.
    f.colore = -1;
    ASSERT_TRUE(f.UpdateData(false));
    EXPECT_EQ(f.m_data->date(), QDate(1900, 1, 1));
    EXPECT_EQ(f.m_data->text(), " ");
    EXPECT_FALSE(f.m_rossa->isChecked());
    EXPECT_FALSE(f.m_verde->isChecked());
    // A real date is put in the member first, so the null status found after saving can only come
    // from the control.
    f.data = COleDateTime(2020, 1, 1, 0, 0, 0);
    ASSERT_TRUE(f.UpdateData(true));
    EXPECT_EQ(f.data.GetStatus(), COleDateTime::null);
    EXPECT_EQ(f.colore, -1);
}

TEST(DataExchangeTest, AnErrorDuringTheExchangeIsShownAndFails) {
    for (bool database : {true, false}) {
        CMessageBoxResponder responder;
        Form f;
        // Loaded while both flags are still false, since DoDataExchange would throw on loading
        // too.
        ASSERT_TRUE(f.UpdateData(false));
        (database ? f.failWithDatabaseError : f.failWithOtherError) = true;
        EXPECT_FALSE(f.UpdateData(true));
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_EQ(responder.LastText(), database ? "connessione persa" : "Valore troppo grande");
        // An exception is shown with the stop icon, unlike a refused entry, which gets the
        // exclamation mark; the text is the exception's own.
        EXPECT_EQ(responder.Requests().at(0).type, MB_ICONSTOP);
        EXPECT_EQ(responder.Requests().at(0).parent, &f);
    }
}

TEST(DataExchangeTest, NumbersAreReadAsAnItalianUserTypesThem) {
    // Full stops are thousands separators when groups of three digits follow ("1.234" is 1234) and
    // a decimal sign otherwise ("12.5" is 12.5, so no integer). The digit limit counts from the
    // first digit that is not zero: "0,000123456789012345" has 15 and passes,
    // "0,12345678901234567" has 17 and fails. Zeros at the end count too, so 1 followed by 29
    // zeros is refused. The number columns are not read for a refused type.
    const struct {
        const char* typed;
        bool integerOk;
        int integer;
        bool realOk;
        double real;
        const char* realRefusal; // when the double refuses it
    } cases[] = {
        {"1.234", true, 1234, true, 1234, ""},
        {"1.234,50", false, 0, true, 1234.5, ""},
        {"1234,5", false, 0, true, 1234.5, ""},
        {"-0,5", false, 0, true, -0.5, ""},
        {"1,2,3", false, 0, false, 0, "Immettere un numero."},
        {"12.5", false, 0, true, 12.5, ""},
        {"-1.000.000", true, -1000000, true, -1e6, ""},
        // A double keeps 15 significant digits: a longer number is refused, never rounded.
        {"123456789012345", false, 0, true, 123456789012345.0, ""},
        {"0,000123456789012345", false, 0, true, 0.000123456789012345, ""},
        {"1234567890123456", false, 0, false, 0, "Il numero è troppo lungo."},
        {"123456789012345678901234567890", false, 0, false, 0, "Il numero è troppo lungo."},
        {"100000000000000000000000000000", false, 0, false, 0, "Il numero è troppo lungo."},
        {"0,12345678901234567", false, 0, false, 0, "Il numero è troppo lungo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CMessageBoxResponder responder;
        QWidget window;
        auto* edit = new QLineEdit(QString::fromLatin1(c.typed), &window);
        // Both start at 7, a value no case yields, so a refused text can be seen to leave the
        // variable alone.
        int integer = 7;
        double real = 7;
        // The same text is read twice, first as an integer and then as a double; the expected
        // messages below are built in that order.
        const bool integerOk = CDataExchange::Run(&window, true, [&](CDataExchange* pDX) { DDX_Text(pDX, edit, integer); });
        const bool realOk = CDataExchange::Run(&window, true, [&](CDataExchange* pDX) { DDX_Text(pDX, edit, real); });
        EXPECT_EQ(integerOk, c.integerOk);
        EXPECT_EQ(integer, c.integerOk ? c.integer : 7);
        EXPECT_EQ(realOk, c.realOk);
        EXPECT_DOUBLE_EQ(real, c.realOk ? c.real : 7);
        QStringList expected;
        if (!c.integerOk)
            expected << "Immettere un numero intero.";
        if (!c.realOk)
            expected << QString::fromUtf8(c.realRefusal);
        QStringList shown;
        for (const MessageBoxRequest& r : responder.Requests())
            shown << r.text;
        // Comparing the whole list also proves that an accepted number shows no message.
        EXPECT_EQ(shown, expected);
    }
}

TEST(DataExchangeTest, DateRangeCheck) {
    CMessageBoxResponder responder;
    QDateEdit picker;
    picker.setDate(QDate(2031, 5, 1));
    COleDateTime value;
    const bool ok = CDataExchange::Run(&picker, true, [&](CDataExchange* pDX) {
        // The transfer must come first: the range check looks at value, which is still the default
        // until the picker has been read. 1 May 2031 lies past the upper limit.
        DDX_DateTimeCtrl(pDX, &picker, value);
        DDV_MinMaxDateTime(pDX, value, COleDateTime(2000, 1, 1, 0, 0, 0),
                           COleDateTime(2030, 12, 31, 0, 0, 0));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(responder.LastText(), "Immettere una data compresa tra 01/01/2000 e 31/12/2030.");
}

TEST(DataExchangeTest, ComboByItemDataSelectsAndReadsTheRecordId) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItem("*** Tutti ***", -1);
    combo->addItem("Roma", 58);
    combo->addItem("Milano", 15);
    // An item without data; loading 0 below must give no selection, so missing data is not taken
    // for record 0.
    combo->addItem("Senza id");
    // Loading takes the value by copy since nothing is read back; saving needs the caller's
    // variable and takes a reference.
    auto load = [&](long v) { return CDataExchange::Run(&window, false, [&](CDataExchange* pDX) { DDX_CBData(pDX, combo, v); }); };
    auto save = [&](long& v) { return CDataExchange::Run(&window, true, [&](CDataExchange* pDX) { DDX_CBData(pDX, combo, v); }); };
    const struct {
        long value;
        // The index follows the item data and not the position: 15 is the third item. -1 is an
        // ordinary id here and selects the first item, while the unknown 99 clears the selection.
        int index;
    } loads[] = {{15, 2}, {-1, 0}, {58, 1}, {99, -1}, {0, -1}};
    for (const auto& c : loads) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(load(c.value));
        EXPECT_EQ(combo->currentIndex(), c.index);
    }
    long value = 7;
    combo->setCurrentIndex(2);
    ASSERT_TRUE(save(value));
    EXPECT_EQ(value, 15);
    combo->setCurrentIndex(-1); // nothing selected: the value stays
    ASSERT_TRUE(save(value));
    EXPECT_EQ(value, 15);
}

TEST(DataExchangeTest, AFieldsLabelIsItsBuddyOrItsFormLabel) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* buddyLabel = new QLabel("&Ragione sociale");
    auto* ragione = new QLineEdit;
    buddyLabel->setBuddy(ragione);
    layout->addWidget(buddyLabel);
    layout->addWidget(ragione);
    auto* formBox = new QWidget;
    auto* form = new QFormLayout(formBox);
    auto* citta = new QLineEdit;
    // The form layout creates this label itself, so the test can compare only its text and not a
    // pointer.
    form->addRow("Città", citta);
    auto* composite = new QWidget; // a field made of several controls, one row of the form
    auto* cap = new QLineEdit(composite);
    (new QHBoxLayout(composite))->addWidget(cap);
    // The label belongs to the composite, so the search from cap has to go up through its parent
    // to reach the row.
    form->addRow("CAP", composite);
    layout->addWidget(formBox);
    // Has neither buddy nor form row; the labels elsewhere in the window must not be taken for its
    // own.
    auto* loose = new QLineEdit;
    layout->addWidget(loose);

    ASSERT_NE(CDataExchange::FindLabel(ragione), nullptr);
    EXPECT_EQ(CDataExchange::FindLabel(ragione), buddyLabel);
    // The assertion ends the test before the next line would use a null label.
    ASSERT_NE(CDataExchange::FindLabel(citta), nullptr);
    EXPECT_EQ(CDataExchange::FindLabel(citta)->text(), QString::fromUtf8("Città"));
    ASSERT_NE(CDataExchange::FindLabel(cap), nullptr);
    EXPECT_EQ(CDataExchange::FindLabel(cap)->text(), "CAP");
    EXPECT_EQ(CDataExchange::FindLabel(loose), nullptr);
    EXPECT_EQ(CDataExchange::FindLabel(nullptr), nullptr);
}
