/*
 * Drives the parameter dialog as a user would: each test adds parameters, hands their pointers to
 * a dialog, works the grid's editors, clicks OK or Cancel and looks at what the parameters then
 * hold. The fixture owns the parameters and collects the message boxes, so no test waits for a
 * person. The tests cover the conversion between stored and shown text, the mandatory check,
 * cancelling, and the values remembered from one dialog to the next.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/lists/CDlgStandardParser.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CPropertyGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using CParam = CDlgStandardParser::CParam;

class DlgStandardParser : public SettingsFixture {
protected:
    void TearDown() override {
        // The administrator goes first, while the settings fixture it works on is still set up;
        // the next test then starts with a new one.
        CApplicationAdministrator::GetInstance()->Delete();
        SettingsFixture::TearDown();
    }

    // Parameters the caller owns, as pointers for the dialog.
    QList<CParam*> pointers() {
        // The pointers are borrowed from m_params and dangle once it is cleared, so a new dialog
        // needs a new list.
        QList<CParam*> list;
        for (auto& p : m_params)
            list << p.get();
        return list;
    }
    CParam& add(const QString& type, const QString& name, const QString& label, bool mandatory = false,
                const QString& value = QString(), bool ignoreOld = false) {
        // Each parameter has its own heap object, so the returned reference and earlier pointers
        // stay valid when the vector grows.
        m_params.push_back(std::make_unique<CParam>(type, name, label, mandatory, value, ignoreOld));
        return *m_params.back();
    }
    static void click(QWidget* dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(dialog, id));
        // A failed assertion here leaves only this helper; the calling test runs on with nothing
        // clicked.
        ASSERT_NE(button, nullptr);
        button->click();
    }
    template <class T> static T* editor(CDlgStandardParser& dialog, int row) {
        // Null when the row's editor is of another class, so a cast that succeeds also proves the
        // kind of editor.
        return qobject_cast<T*>(dialog.GetGrid()->GetEditor(row));
    }
    // Answers the next file picker with `path` (from inside its modal loop).
    static void pickWith(const QString& path, QString* title) {
        // Must be called before the click that opens the picker: that click does not return until
        // the picker closes, and only a timer already running can act inside its loop. It ticks
        // every 10 ms until a file dialog is the active modal window.
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, path, title] {
            auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!picker)
                return;
            // Stopped before the picker is answered, so that a later tick cannot answer it twice
            // or take the next picker.
            timer->stop();
            timer->deleteLater();
            *title = picker->windowTitle();
            // A folder is answered by opening it (the folder picker's answer when nothing is
            // selected): selecting it in its parent waits for the parent's listing, which
            // the file model reads in the background.
            if (QFileInfo(path).isDir()) {
                picker->setDirectory(path);
            } else {
                // The name is typed: selectFile leaves the name field alone while it has
                // the focus, which the picker may or may not have got by now.
                picker->setDirectory(QFileInfo(path).absolutePath());
                auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name)
                    name->setText(QFileInfo(path).fileName());
                else
                    picker->selectFile(path);
            }
            // Called by name because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(picker, "accept");
            // Still visible means the path was refused. Rejecting closes the picker, so the test
            // fails with a message instead of hanging in the modal loop.
            if (picker->isVisible()) {
                ADD_FAILURE() << "the picker did not take " << path.toStdString();
                picker->reject();
            }
        });
        timer->start();
    }

    std::vector<std::unique_ptr<CParam>> m_params;
    CMessageBoxResponder m_messages;
};

} // namespace

TEST_F(DlgStandardParser, EachTypeHasItsEditorAndValueText) {
    const QString file = QDir(home()).filePath("modello 1.xml");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The order of these calls gives the row numbers used below, from 0 for p_bool to 11 for
    // p_file2, and the places in the expected list.
    add("bool", "p_bool", "Solo attivi", false, "0");
    add("date", "p_data", "Data", false, "2023-12-01");
    add("datetime", "p_dataora", "Data e ora", false, "");
    add("time", "p_ora", "Ora", false, "10:00:00");
    add("filename", "p_file", "File");
    add("foldername", "p_cartella", "Cartella");
    add("integer", "p_anno", "Anno", false, "2024");
    add("number", "p_importo", "Importo", false, "1234.5");
    add("percentage", "p_sconto", "Sconto", false, "22.50");
    add("Date", "p_testo", "Testo", false, "31/01/2024");
    add("altro", "p_nota", "Nota", false, "prima");
    add("filename", "p_file2", "Altro file");
    QList<CParam*> params = pointers();
    CDlgStandardParser dialog(nullptr, params);
    dialog.show();
    ASSERT_EQ(dialog.GetGrid()->rowCount(), params.size());
    EXPECT_EQ(dialog.GetGrid()->item(0, 0)->text(), "Solo attivi");

    // As they show.
    QCheckBox* check = editor<QCheckBox>(dialog, 0);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->text(), "No");
    EXPECT_EQ(editor<QDateTimeEdit>(dialog, 1)->text(), "01/12/2023");
    // An empty stored value must show as blank, not as some default date.
    EXPECT_EQ(editor<QDateTimeEdit>(dialog, 2)->text().trimmed(), "");
    EXPECT_EQ(editor<QDateTimeEdit>(dialog, 3)->text(), "10:00:00");
    EXPECT_EQ(editor<QLineEdit>(dialog, 6)->text(), "2024");
    // Stored numbers use a decimal point and no grouping; the editor shows them the Italian way,
    // so "1234.5" becomes "1.234,5".
    EXPECT_EQ(editor<QLineEdit>(dialog, 7)->text(), "1.234,5");
    EXPECT_EQ(editor<QLineEdit>(dialog, 8)->text(), "22,50");
    // Type names are compared with case: "Date" is a text.
    EXPECT_EQ(editor<QLineEdit>(dialog, 9)->text(), "31/01/2024");

    // Through the editors.
    check->click();
    EXPECT_EQ(check->text(), "Sì");
    editor<QDateTimeEdit>(dialog, 1)->setDate(QDate(2024, 1, 31));
    // A leap day with one-digit hour, minute and second, to see that the value is padded:
    // "2024-02-29 08:05:09".
    editor<QDateTimeEdit>(dialog, 2)->setDateTime(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)));
    editor<QDateTimeEdit>(dialog, 3)->setTime(QTime(23, 59, 58));
    QString title;
    // Each picker needs its own call just before its click. The second call overwrites the title,
    // so only the folder picker's is compared.
    pickWith(file, &title);
    dialog.GetGrid()->GetEditor(4)->findChild<QToolButton*>()->click();
    pickWith(home(), &title);
    dialog.GetGrid()->GetEditor(5)->findChild<QToolButton*>()->click();
    EXPECT_EQ(title, "Selezionare una cartella per il parametro: \"Cartella\".");
    // The point is a thousands separator here: the value must be "1999", not 1.999 or 2.
    editor<QLineEdit>(dialog, 6)->setText("1.999");
    editor<QLineEdit>(dialog, 7)->setText("1.234.567,891");
    editor<QLineEdit>(dialog, 8)->setText("7,5");
    editor<QLineEdit>(dialog, 9)->setText("1 febbraio");
    editor<QLineEdit>(dialog, 10)->setText("dopo");
    // A path typed between double quotes loses them.
    dialog.GetGrid()->GetEditor(11)->findChild<QLineEdit*>()->setText("\"/dati/con spazi.txt\"");
    click(&dialog, IDOK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);

    // The values come back in a neutral form, whatever the editors show: ISO days, 24-hour times,
    // decimal points and "1" for a ticked box.
    const QStringList expected = {"1",
                                  "2024-01-31",
                                  "2024-02-29 08:05:09",
                                  "23:59:58",
                                  QDir(home()).filePath("modello 1.xml"),
                                  QDir(home()).absolutePath(),
                                  "1999",
                                  "1234567.891",
                                  "7.5",
                                  "1 febbraio",
                                  "dopo",
                                  "/dati/con spazi.txt"};
    for (int i = 0; i < params.size(); ++i)
        EXPECT_EQ(params.at(i)->GetValue(), expected.at(i)) << params.at(i)->GetName().toStdString();
}

// Two mandatory rows are empty, and each confirmation reports just the first one still missing, in
// row order.
TEST_F(DlgStandardParser, AnEmptyMandatoryParameterKeepsTheDialogOpenOnItsRow) {
    add("text", "p_cliente", "Cliente", false, "Rossi");
    add("integer", "p_anno", "Anno", true);
    add("text", "p_nota", "Nota", true);
    QList<CParam*> params = pointers();
    CDlgStandardParser dialog(nullptr, params);
    dialog.show();
    click(&dialog, IDOK);
    EXPECT_TRUE(dialog.isVisible());
    // One message although "Nota" is empty too: the check stops at the first gap.
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!\nIl parametro \"Anno\" non può essere vuoto.");
    // The type also carries button bits, so the icon is masked out before comparing.
    EXPECT_EQ(m_messages.Requests().constFirst().type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(dialog.GetGrid()->currentRow(), 1);
    // The editor of that row takes the dialog's focus.
    EXPECT_EQ(dialog.focusWidget(), dialog.GetGrid()->GetEditor(1));

    editor<QLineEdit>(dialog, 1)->setText("2024");
    // With "Anno" filled, the same click now stops one row further down.
    click(&dialog, IDOK);
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!\nIl parametro \"Nota\" non può essere vuoto.");
    EXPECT_EQ(dialog.GetGrid()->currentRow(), 2);
    EXPECT_EQ(dialog.focusWidget(), dialog.GetGrid()->GetEditor(2));
    editor<QLineEdit>(dialog, 2)->setText("x");
    click(&dialog, IDOK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(params.at(1)->GetValue(), "2024");
}

TEST_F(DlgStandardParser, CancelLeavesTheParametersAsTheyWere) {
    add("text", "p_cliente", "Cliente", true, "Rossi");
    add("bool", "p_attivi", "Attivi", false, "0");
    QList<CParam*> params = pointers();
    CDlgStandardParser dialog(nullptr, params);
    dialog.show();
    // Emptying a mandatory field would block OK; Cancel must close without that check, hence no
    // message below.
    editor<QLineEdit>(dialog, 0)->setText("");
    editor<QCheckBox>(dialog, 1)->click();
    click(&dialog, IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(params.at(0)->GetValue(), "Rossi");
    EXPECT_EQ(params.at(1)->GetValue(), "0");

    // Nothing was remembered either.
    m_params.clear();
    // The same name with another value: had Cancel stored anything, the second dialog would show
    // that instead of "Verdi".
    add("text", "p_cliente", "Cliente", true, "Verdi");
    QList<CParam*> again = pointers();
    CDlgStandardParser second(nullptr, again);
    second.show();
    EXPECT_EQ(editor<QLineEdit>(second, 0)->text(), "Verdi");
}

TEST_F(DlgStandardParser, ValuesAreRememberedByDescriptionAndName) {
    // One whole dialog session, confirmed with OK. It returns the text shown before typing, which
    // tells whether the caller's value or a remembered one won; an empty `typed` leaves the field
    // as it is.
    auto run = [this](const QString& description, const QString& value, bool ignoreOld,
                      const QString& typed) {
        m_params.clear();
        add("text", "p_cliente", "Cliente", false, value, ignoreOld);
        QList<CParam*> params = pointers();
        CDlgStandardParser dialog(nullptr, params);
        dialog.SetDescrizione(description);
        dialog.show();
        const QString shown = editor<QLineEdit>(dialog, 0)->text();
        if (!typed.isEmpty())
            editor<QLineEdit>(dialog, 0)->setText(typed);
        click(&dialog, IDOK);
        return shown;
    };
    // Nothing is remembered yet, so "Rossi" shows and "Bianchi" is stored; the next run passes
    // "Rossi" again and gets "Bianchi".
    EXPECT_EQ(run("", "Rossi", false, "Bianchi"), "Rossi");
    EXPECT_EQ(run("", "Rossi", false, ""), "Bianchi");
    // Another description is another memory.
    EXPECT_EQ(run("Fatture", "Rossi", false, "Verdi"), "Rossi");
    EXPECT_EQ(run("Fatture", "Rossi", false, ""), "Verdi");
    EXPECT_EQ(run("", "Rossi", false, ""), "Bianchi");
    // Ignoring the old value starts from the caller's, and is remembered all the same.
    EXPECT_EQ(run("Fatture", "Neri", true, ""), "Neri");
    // The run before confirmed "Neri" untouched, and that replaced "Verdi" in the memory of
    // "Fatture".
    EXPECT_EQ(run("Fatture", "Rossi", false, ""), "Neri");

    QString stored;
    // The escaped text holds two backslashes in a row: the description's place between them is
    // empty. The runs without a description last confirmed "Bianchi".
    ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->GetUserStringValue(
        "CDlgStandardParser\\\\p_cliente", stored));
    EXPECT_EQ(stored, "Bianchi");
}
