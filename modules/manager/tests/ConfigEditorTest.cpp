// The configuration editor over the current configuration's section of the ini file.
#include "controls/CDorvoListEditableCtrl.h"
#include "manager/config/CDlgDorvoConfigurazione.h"
#include "manager/tests/ManagerTestSupport.h"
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

} // namespace
