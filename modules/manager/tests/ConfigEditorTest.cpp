// The configuration editor over the current configuration's section of the ini file.
#include "controls/CDorvoListEditableCtrl.h"
#include "manager/config/CDlgDorvoConfigurazione.h"
#include "manager/tests/ManagerTestSupport.h"
#include "platform/testing/HangLimit.h"
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ConfigEditor : public ManagerFixture {};

QStringList column(const CDorvoListEditableCtrl* list, int c) {
    QStringList out;
    for (int row = 0; row < list->GetItemCount(); ++row)
        out << list->GetItemText(row, c);
    return out;
}

// The keys sorted with their whole values; edits, a new row and a struck-out row are written
// on a confirmed OK only, and the struck-out key stays.
TEST_F(ConfigEditor, ShowsTheSectionAndWritesItBackOnAConfirmedOk) {
    configure();
    const QString longValue = QString(300, QChar('v'));
    registry()->SetApplicationStringValue("Foto Dir", longValue);

    CDlgDorvoConfigurazione dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Configurazione: prova");
    QStringList keys = column(dlg.m_List, 0);
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(keys, sorted);
    ASSERT_TRUE(keys.contains("Modo"));
    ASSERT_TRUE(keys.contains("Foto Dir"));
    EXPECT_EQ(dlg.m_List->GetItemText(keys.indexOf("Foto Dir"), 1), longValue);

    const int modo = keys.indexOf("Modo");
    EXPECT_EQ(dlg.m_List->EditItemText(modo, 1, "client"), 1);
    dlg.m_List->DelRow(keys.indexOf("dbhost"), true);
    dlg.m_List->AddNewRow();
    const int added = dlg.m_List->GetItemCount() - 1;
    dlg.m_List->EditItemText(added, 0, "nuova chiave");
    dlg.m_List->EditItemText(added, 1, "nuovo valore");

    m_messages.Answer(IDNO);
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_messages.Requests().last().type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(ini("Modo"), "embedded");
    EXPECT_EQ(ini("nuova chiave"), QString());

    m_messages.Answer(IDYES);
    dlg.OnOK();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ini("Modo"), "client");
    EXPECT_EQ(ini("nuova chiave"), "nuovo valore");
    EXPECT_EQ(ini("Foto Dir"), longValue);
    QStringList names;
    registry()->GetConfigParamNames(names);
    EXPECT_TRUE(names.contains("dbhost"));
}

// The database password is never shown: its cell is masked (the same mask whatever its
// length), it is typed unseen in the password field, and OK writes what was typed, or the
// password as it was when it was left alone.
TEST_F(ConfigEditor, ThePasswordIsMaskedAndWrittenAsTyped) {
    const QString secret = QStringLiteral("Segreto-42");
    configure("client", "server1", "/srv/corvabiz.fdb", "SYSDBA", secret);
    const QString mask = CDlgDorvoConfigurazione::Mask(secret);
    EXPECT_FALSE(mask.contains(secret));
    EXPECT_EQ(mask, CDlgDorvoConfigurazione::Mask("x"));
    {
        CDlgDorvoConfigurazione dlg;
        dlg.show();
        const int row = column(dlg.m_List, 0).indexOf("dbpassword");
        ASSERT_GE(row, 0);
        EXPECT_EQ(dlg.m_List->GetItemText(row, 1), mask);
        for (const QString& value : column(dlg.m_List, 1))
            EXPECT_FALSE(value.contains(secret));
        m_messages.Answer(IDYES);
        dlg.OnOK();
        ASSERT_FALSE(dlg.isVisible());
        EXPECT_EQ(ini("dbpassword"), secret);
        EXPECT_EQ(ini("dbhost"), "server1");
    }
    {
        // Typed in the cell (as the list's edit does): kept aside, the cell stays masked.
        CDlgDorvoConfigurazione dlg;
        dlg.show();
        const int row = column(dlg.m_List, 0).indexOf("dbpassword");
        EXPECT_EQ(dlg.m_List->EditItemText(row, 1, "Nuova-7"), 1);
        EXPECT_EQ(dlg.m_List->GetItemText(row, 1), mask);
        m_messages.Answer(IDYES);
        dlg.OnOK();
        EXPECT_EQ(ini("dbpassword"), "Nuova-7");
    }
    {
        // Opened on the cell, the editor is the password field; emptied, the cell shows nothing.
        CDlgDorvoConfigurazione dlg;
        dlg.show();
        const int row = column(dlg.m_List, 0).indexOf("dbpassword");
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            poll.stop();
            shown = true;
            EXPECT_EQ(prompt->textEchoMode(), QLineEdit::Password);
            EXPECT_EQ(prompt->textValue(), "Nuova-7");
            prompt->setTextValue(QString());
            prompt->accept();
        });
        poll.start(5);
        dlg.m_List->EditLabel(row, 1);
        ASSERT_TRUE(WaitServingEvents([&] { return shown; }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.m_List->GetItemText(row, 1), QString());
        m_messages.Answer(IDYES);
        dlg.OnOK();
        EXPECT_EQ(ini("dbpassword"), QString());
    }
}

// Cancel writes nothing.
TEST_F(ConfigEditor, CancelWritesNothing) {
    configure();
    const QByteArray before = readIni();
    CDlgDorvoConfigurazione dlg;
    dlg.show();
    dlg.m_List->EditItemText(0, 1, "cambiato");
    dlg.OnCancel();
    EXPECT_EQ(readIni(), before);
    EXPECT_EQ(m_messages.Count(), 0);
}

// A long value typed into its cell as a user does (a click on the cell, the text, Enter): the
// key column stays in sight, nothing scrolls sideways, and each value lands in its own row.
TEST_F(ConfigEditor, TheKeyStaysInSightWhileALongValueIsTyped) {
    configure();
    // A long value stored before, as a previous edit leaves it.
    registry()->SetApplicationStringValue("Foto Dir", QStringLiteral("/srv/foto/") + QString(200, QChar('f')));
    CDlgDorvoConfigurazione dlg;
    dlg.resize(580, 420);
    dlg.show();
    QApplication::processEvents();
    CDorvoListEditableCtrl* list = dlg.m_List;
    const QStringList keys = column(list, 0);
    const int modo = keys.indexOf("Modo");
    const int database = keys.indexOf("database");
    ASSERT_GE(modo, 0);
    ASSERT_GE(database, 0);
    const auto type = [&](int row, const QString& text) {
        const QModelIndex cell = list->model()->index(row, 1);
        list->scrollTo(cell);
        const QPoint at = list->visualRect(cell).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(list->horizontalScrollBar()->value(), 0) << "the list scrolled sideways";
        const QRect key = list->visualRect(list->model()->index(row, 0));
        EXPECT_TRUE(list->viewport()->rect().contains(key.center())) << "the key column is out of sight";
    };
    const QString longPath = QStringLiteral("/srv/dati/negozio/") + QString(160, QChar('x')) + QStringLiteral(".fdb");
    type(database, longPath);
    type(modo, QStringLiteral("client"));
    EXPECT_EQ(list->GetItemText(database, 1).right(longPath.size()), longPath);
    EXPECT_EQ(list->GetItemText(modo, 1).right(6), QStringLiteral("client"));
    EXPECT_EQ(column(list, 0), keys);
    dlg.reject();
}

} // namespace
