// The options window of a program whose server restarted since its last action: it opens
// with its pages and the stored values, and its OK writes, without a message.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "manager/options/CDlgDorvoOpzioni.h"
#include "manager/options/CDlgDorvoOpzioniArticolo.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace options_restarted_server_test {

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
    CConnectionLoss::Restored();
    CDatabase db;
    db.Open(server.Params(path));
    db.ExecuteSQL(
        "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22.00')");
    db.ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
                  "('default/articolo/moltiplicatorelistino', '2.50') MATCHING (CHIAVE)");
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    config->Initialize(&db);
    CMessageBoxResponder boxes;

    // The server restarts between two actions of the user.
    server.StopServer();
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
    EXPECT_EQ(boxes.Count(), 0) << boxes.LastText().toStdString();
    EXPECT_EQ(value(db, "default/articolo/moltiplicatorelistino"), "3.00");
    db.Close();
    CConnectionLoss::Restored();
}

} // namespace options_restarted_server_test
