// The words a newcomer reads on the user and workstation forms and lists: Italian, with no
// English caption left over.
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "partners/people/CDlgListaPostazioni.h"
#include "partners/people/CDlgListaUtenti.h"
#include "partners/people/CDlgPostazione.h"
#include "partners/people/CDlgUtente.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <memory>

namespace {

// Opens each partner window in turn over the fixture's database and checks the words it shows.
// captions() flattens a window into one list of texts, and the test holds that list against the
// Italian words it must contain and the English ones it must not. The window has to be shown
// before its captions are gathered, and a message box raised on the way fails the test at the end.
class FormWords : public TableFixture {};

// Every caption of the window: its title, labels, group boxes, buttons, combo items and list
// columns.
QStringList captions(CDialog& window) {
    QStringList texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        texts << box->title();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    // The two forms have no such list: the cast then gives null and no column titles are added, so
    // one function serves forms and lists alike.
    if (auto* list = qobject_cast<CDorvoListCtrl*>(window.GetDlgItem(CDorvoListDialogCore::IDC_LIST)))
        for (int c = 0; c < list->GetColumnCount(); ++c) {
            CDorvoListColumnInfo info;
            if (list->GetColumn(c, info))
                texts << info.m_title;
        }
    return texts;
}

TEST_F(FormWords, UserAndWorkstationWindowsSpeakItalian) {
    CMessageBoxResponder responder;
    struct Case {
        const char* name;
        // A factory rather than a window, so that each one is built inside the loop, under its own
        // trace name, and destroyed before the next is made.
        std::function<CDialog*()> make;
        QStringList italian;
    };
    const QList<Case> cases = {
        {"user form", [this] { return new CDlgUtente(nullptr, &db()); }, {"Nome utente", "Accesso"}},
        {"user list", [this] { return new CDlgListaUtenti(nullptr, &db()); }, {"Nome utente"}},
        {"workstation form", [this] { return new CDlgPostazione(nullptr, &db()); },
         {"Visore cliente", "** Nessun visore cliente **"}},
        {"workstation list", [this] { return new CDlgListaPostazioni(nullptr, &db()); },
         {"Visore cliente", "Parametri visore cliente"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDialog> window(c.make());
        window->show();
        const QStringList texts = captions(*window);
        // contains() compares whole captions: "Nome utente:" would not satisfy "Nome utente".
        for (const QString& word : c.italian)
            EXPECT_TRUE(texts.contains(word)) << word.toStdString() << " in " << texts.join(" | ").toStdString();
        // filter() looks for a part of a caption and minds the case, so "Username:" is caught too,
        // and "customer display" needs its own entry beside the capitalised one.
        for (const char* english : {"Username", "Log In", "Customer display", "customer display"})
            EXPECT_TRUE(texts.filter(english).isEmpty()) << english << " in " << texts.join(" | ").toStdString();
    }
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
}

} // namespace
