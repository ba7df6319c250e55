// "Configurazione trasferimento dati" driven as a user: the settings of transfer 5 read,
// changed and stored back; a refused save changes nothing.
#include "ExchangeFixture.h"
#include "exchange/config/CDlgConfigruazioneTrasferimentoDati.h"
#include "exchange/core/CExchangeSecret.h"
#include "platform/widgets/CDialogItem.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the parameter rows of transfer 5 and works the dialog's widgets. The tests below tie the
// row numbers to the fields: 1 and 2 are the source and destination configurations, 3 to 6 the FTP
// server, user, password and folder, 7 to 10 the HTTP server, user, password and path.
class ConfigurationDialog : public ExchangeFixture {
protected:
    void store(long id, const QString& value) {
        sql("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (5, ?, ?)",
            {qlonglong(id), value});
    }
    static QStringList items(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    static void type(QLineEdit* edit, const QString& text) {
        // Typing replaces the selected text. An empty text would send no key at all and leave the
        // old content, hence the Delete key.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    static void choose(QComboBox* combo, const QString& text) {
        const int at = combo->findText(text);
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_GE(at, 0) << text.toStdString();
        combo->setCurrentIndex(at);
        // Qt emits activated() for a choice by the user but not for setCurrentIndex(), so it is
        // emitted by hand to reach whatever the dialog connects to it.
        emit combo->activated(at);
    }
    static QString valueOf(const QStringList& rows, long id) {
        for (const QString& row : rows)
            if (row.startsWith(QString::number(id) + "="))
                return row.mid(row.indexOf('=') + 1);
        return "<none>";
    }
};

TEST_F(ConfigurationDialog, ShowsTheStoredSettingsAndStoresWhatTheUserLeaves) {
    store(1, "<current>");
    store(2, "Default");
    store(3, "ftp.esempio.it");
    store(4, "mario");
    store(5, "vecchia"); // stored in clear before
    store(6, "/in");
    store(8, "web");
    store(9, CExchangeSecret::Encrypt("Http.Pw@1")); // encrypted
    store(10, "/sync");
    {
        // The inner block destroys the dialog before the rows are checked, so the expectations
        // rest on what reached the database.
        CDlgConfigruazioneTrasferimentoDati dlg(nullptr, &db());
        dlg.SetOperation(eOperationModify);
        dlg.SetID(5);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Modifica Configurazione trasferimento dati");
        const QStringList offered{"", "Magazzino", "prova", "Sede Due"};
        EXPECT_EQ(items(dlg.m_cmbSrcConfig), offered);
        EXPECT_EQ(items(dlg.m_cmbDestConfig), offered);
        // The stored "<current>" shows as the name of the current configuration, and after the
        // save row 1 holds that name, "prova", instead of the marker.
        EXPECT_EQ(dlg.m_cmbSrcConfig->currentText(), "prova");
        EXPECT_EQ(dlg.m_cmbDestConfig->currentText(), "");
        EXPECT_EQ(dlg.m_editFtpServer->text(), "ftp.esempio.it");
        EXPECT_EQ(dlg.m_editFtpUsername->text(), "mario");
        EXPECT_EQ(dlg.m_editFtpPassword->text(), "vecchia");
        EXPECT_EQ(dlg.m_editFtpPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dlg.m_editHttpPassword->text(), "Http.Pw@1");
        EXPECT_EQ(dlg.m_editHttpPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dlg.m_editHttpPath->text(), "/sync");
        EXPECT_EQ(dlg.m_editFtpFolder->text(), "/in");
        EXPECT_EQ(dlg.m_editHttpUsername->text(), "web");

        choose(dlg.m_cmbDestConfig, "Magazzino");
        type(dlg.m_editFtpUsername, "");
        type(dlg.m_editHttpServer, "https://scambio.esempio.it");
        type(dlg.m_editHttpPath, "");
        dlg.OnOK();
        EXPECT_FALSE(dlg.isVisible()) << m_messages.LastText().toStdString();
    }
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
    const QStringList rows = stored();
    QStringList ids;
    for (const QString& row : rows)
        ids << row.section('=', 0, 0);
    // The emptied user name and path lose their rows 4 and 10 instead of keeping an empty value,
    // and row 7 is new because the HTTP server had none before.
    EXPECT_EQ(ids, (QStringList{"1", "2", "3", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(valueOf(rows, 1), "prova");
    EXPECT_EQ(valueOf(rows, 2), "Magazzino");
    EXPECT_EQ(valueOf(rows, 3), "ftp.esempio.it");
    EXPECT_EQ(valueOf(rows, 6), "/in");
    EXPECT_EQ(valueOf(rows, 7), "https://scambio.esempio.it");
    EXPECT_EQ(valueOf(rows, 8), "web");
    // The passwords, the clear one too, are stored encrypted.
    for (const auto& [id, clear] : {std::pair{5L, QString("vecchia")}, std::pair{9L, QString("Http.Pw@1")}}) {
        const QString value = valueOf(rows, id);
        EXPECT_TRUE(value.startsWith(CExchangeSecret::s_strPrefix)) << value.toStdString();
        EXPECT_FALSE(value.contains(clear));
        EXPECT_EQ(CExchangeSecret::Decrypt(value), clear);
    }
}

// A configuration that is gone from the ini file, "Default", and "<current>" while the
// current configuration is "Default" show as the empty item and lose their rows; a name in
// another case is the ini's.
TEST_F(ConfigurationDialog, ConfigurationsNotOfferedShowEmptyAndAreDropped) {
    // Each case gives the two stored names, the current configuration, the two names expected on
    // screen and the rows left after OK. In the second case "<current>" stands for "Default", so
    // both boxes are empty and no row remains; in the third "sede due" is shown and stored back as
    // "Sede Due".
    const struct {
        const char* src;
        const char* dest;
        const char* current;
        const char* shownSrc;
        const char* shownDest;
        QStringList rows;
    } cases[] = {
        {"Vecchia", "MAGAZZINO", "prova", "", "Magazzino", {"2=Magazzino"}},
        {"Default", "<current>", "Default", "", "", {}},
        {"sede due", "Default", "prova", "Sede Due", "", {"1=Sede Due"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        // The cases share one database, so the rows of the previous one have to be removed before
        // store() inserts its own.
        sql("DELETE FROM ESPORTAZIONE_PARAMETRO");
        store(1, c.src);
        store(2, c.dest);
        // The current configuration is set before the dialog exists, because "<current>" is shown
        // according to it.
        ASSERT_TRUE(registry()->SetConfigurationName(c.current));
        CDlgConfigruazioneTrasferimentoDati dlg(nullptr, &db());
        dlg.SetOperation(eOperationModify);
        dlg.SetID(5);
        dlg.show();
        EXPECT_EQ(dlg.m_cmbSrcConfig->currentText(), c.shownSrc);
        EXPECT_EQ(dlg.m_cmbDestConfig->currentText(), c.shownDest);
        dlg.OnOK();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(stored(), c.rows);
    }
}

TEST_F(ConfigurationDialog, ARefusedSaveChangesNoRowAndTheDialogStaysOpen) {
    store(3, "ftp.esempio.it");
    store(4, "mario");
    sql("CREATE EXCEPTION E_PROVA_RIFIUTO 'Percorso non ammesso'");
    // The trigger lets the database itself refuse one value in the middle of a save, while other
    // changes of the same save are acceptable.
    sql("CREATE TRIGGER T_PROVA_RIFIUTO FOR ESPORTAZIONE_PARAMETRO BEFORE INSERT AS BEGIN "
        "IF (NEW.VALORE = '/vietato') THEN EXCEPTION E_PROVA_RIFIUTO; END");
    CDlgConfigruazioneTrasferimentoDati dlg(nullptr, &db());
    dlg.SetOperation(eOperationModify);
    dlg.SetID(5);
    dlg.show();
    type(dlg.m_editFtpServer, "ftp.nuovo.it");
    type(dlg.m_editHttpPath, "/vietato");
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("Percorso non ammesso"))
        << m_messages.LastText().toStdString();
    // The new FTP server was valid, yet the old one is still stored: the save succeeds or fails as
    // a whole. Row 4 is intact as well.
    EXPECT_EQ(stored(), (QStringList{"3=ftp.esempio.it", "4=mario"}));

    // Corrected, it saves.
    type(dlg.m_editHttpPath, "/ammesso");
    dlg.OnOK();
    EXPECT_FALSE(dlg.isVisible());
    // The rows come back in numeric order, with 10 after 3 and 4; an order by text would put it
    // first.
    EXPECT_EQ(stored(), (QStringList{"3=ftp.nuovo.it", "4=mario", "10=/ammesso"}));
}

// Without a transfer there is nothing to store under: OK stays disabled and stores nothing.
TEST_F(ConfigurationDialog, WithoutATransferOkIsDisabled) {
    // SetID is not called here, which is what leaves the dialog without a transfer.
    CDlgConfigruazioneTrasferimentoDati dlg(nullptr, &db());
    dlg.SetOperation(eOperationModify);
    dlg.show();
    QPushButton* ok = nullptr;
    // The button is found by its control ID, so the test does not depend on the caption.
    for (QPushButton* button : dlg.findChildren<QPushButton*>())
        if (CDialogItem::GetID(button) == IDOK)
            ok = button;
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    type(dlg.m_editFtpServer, "ftp.esempio.it");
    // Calling the handler directly bypasses the disabled button and shows that OnOK stores nothing
    // by itself either: the dialog stays open, with no message.
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM ESPORTAZIONE_PARAMETRO"), "0");
}

} // namespace
