// The options window of a program whose server restarted since its last action: it opens
// with its pages and the stored values, and its OK writes, without a message. Opened while the
// server is stopped, it closes with the message: it never offers its OK over values it did not
// read.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "manager/options/CDlgDorvoOpzioni.h"
#include "manager/options/CDlgDorvoOpzioniArticolo.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDatabase.h"
#include "platform/CObject.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace options_restarted_server_test {

// Reads one option with a fresh query on the given connection. A failed query and a missing key
// both give "<assente>", so neither can pass for a stored value in a comparison; a row holding
// NULL gives an empty string.
QString value(CDatabase& db, const char* key) {
    QSqlQuery q(db.Connection());
    q.prepare(QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?"));
    q.addBindValue(QString::fromLatin1(key));
    if (!q.exec() || !q.next())
        return QStringLiteral("<assente>");
    return q.value(0).toString();
}

TEST(OptionsOnARestartedServer, TheWindowOpensWithTheStoredValuesAndItsOkWrites) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    // A static call, so its effect is not tied to this test's objects. It is repeated at the end,
    // but a failed ASSERT returns early, which is why the test also starts with it.
    CConnectionLoss::Restored();
    CDatabase db;
    db.Open(server.Params(path));
    db.ExecuteSQL(
        "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22.00')");
    // Stored with a decimal point: "2.50" here is expected as "2,50" in the edit field, and "3,00"
    // typed there is expected back as "3.00".
    db.ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
                  "('default/articolo/moltiplicatorelistino', '2.50') MATCHING (CHIAVE)");
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    config->Initialize(&db);
    CMessageBoxResponder boxes;

    // The server restarts between two actions of the user.
    server.StopServer();
    // The database object is not reopened after this, so the window starts from a connection made
    // before the restart.
    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    {
        CDlgDorvoOpzioni dlg(nullptr, &db);
        dlg.show();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.m_tabCtrl->GetItemCount(), 12);
        EXPECT_EQ(dlg.m_pArticolo->m_editMoltiplicatore->text(), "2,50");
        dlg.m_pArticolo->m_editMoltiplicatore->setText("3,00");
        dlg.OnOK();
        EXPECT_FALSE(dlg.isVisible()) << boxes.LastText().toStdString();
    }
    // Checked after the dialog's scope ends, so a box raised while it is destroyed counts too.
    EXPECT_EQ(boxes.Count(), 0) << boxes.LastText().toStdString();
    EXPECT_EQ(value(db, "default/articolo/moltiplicatorelistino"), "3.00");
    db.Close();
    CConnectionLoss::Restored();
}

// Every stored option and module switch, as text.
QString everythingStored(CDatabase& db) {
    QStringList rows;
    // The ORDER BY clauses keep two snapshots comparable as text. COALESCE is needed because
    // joining text to NULL gives NULL in SQL, which would lose the key: key "a" with no value
    // becomes "a=".
    for (const char* sql :
         {"SELECT CHIAVE || '=' || COALESCE(VALORE, '') FROM CONFIGURAZIONE ORDER BY CHIAVE",
          "SELECT * FROM MODULO ORDER BY 1"}) {
        for (const QVariantList& row : CSqlStatement::Rows(&db, QString::fromLatin1(sql))) {
            QStringList values;
            for (const QVariant& v : row)
                values << v.toString();
            rows << values.join('|');
        }
    }
    return rows.join('\n');
}

TEST(OptionsOnARestartedServer, OpenedWhileTheServerIsStoppedItClosesWithTheMessage) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CConnectionLoss::Restored();
    CDatabase db;
    db.Open(server.Params(path));
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    config->Initialize(&db);
    const QString before = everythingStored(db);
    // Without this, two empty snapshots would compare equal at the end and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    CMessageBoxResponder boxes;

    server.StopServer();
    {
        // As "File -> Configurazione..." opens it.
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CDlgDorvoOpzioni"));
        // The unique_ptr keeps ownership; this pointer is a typed view, valid until the block
        // ends.
        auto* dlg = dynamic_cast<CDlgDorvoOpzioni*>(object.get());
        ASSERT_TRUE(dlg);
        dlg->SetDatabase(&db);
        // A window that stays open is seen from its own loop, and closed.
        bool offered = false;
        // DoModal blocks the test, so the check for a visible window has to run from a timer
        // inside the dialog's own event loop. Closing the window there also keeps the test from
        // hanging.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (dlg->isVisible()) {
                offered = true;
                dlg->EndDialog(IDCANCEL);
            }
        });
        watch.start(50);
        // IDCANCEL alone does not settle it, since the timer ends the dialog with the same code;
        // the flag tells the two cases apart.
        EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        watch.stop();
        EXPECT_FALSE(offered) << "the window opened over values it did not read";
        EXPECT_FALSE(dlg->isVisible());
    }
    // Fatal on purpose: first() below needs a non-empty list.
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_EQ(boxes.Requests().first().text, CConnectionLoss::Text());

    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    // A new connection reads what the server holds, without relying on the one that was cut off.
    CDatabase other;
    other.Open(server.Params(path));
    EXPECT_EQ(everythingStored(other), before);
    other.Close();
    db.Close();
    CConnectionLoss::Restored();
}

} // namespace options_restarted_server_test
