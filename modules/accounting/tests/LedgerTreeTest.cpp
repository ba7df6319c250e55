// The ledger-account window: the tree of a chart, its commands and the print of the chart.
#include "AccountingUiFixture.h"
#include "accounting/ledger/CDlgContoDiMastro.h"
#include "accounting/ledger/CDlgListaContoDiMastro.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "platform/CDC.h"
#include "platform/CDataFolder.h"
#include "platform/testing/HangLimit.h"
#include "reporting/CDorvoReportEx.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>

namespace {

using Tree = CPianoDeiContiTreeCtrl;

// Tests the ledger-account window: a tree with the chart as root, then groupings, accounts and
// sub-accounts, read level by level when a node is opened or selected. Because of this a test must
// open or select a parent before it looks for its children. Apri prepares and shows the window,
// while Figli and Figlio read the children of a node by their text. The commands act on the
// current node, whose type decides what New creates and what Delete takes along. LedgerPrint
// extends the fixture with a configuration on disk for the report.
class LedgerTree : public AccountingUi {
protected:
    // Charts and groupings are not inserted here, so the base SetUp must come first. Parent 1000
    // is inserted before its sub-accounts 1010 and 1011.
    void SetUp() override {
        AccountingUi::SetUp();
        // Attivo (101): Cassa with two sub-accounts, Banca without; Passivo (100): Debiti.
        const char* statements[] = {
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (1000, '01.01', 'Cassa', 10, 101, 'P', 'D')",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (1001, '01.02', 'Banca', 10, 101, 'P', 'D')",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA, ID_CONTO_PADRE) VALUES (1010, '01.01.01', 'Cassa sede', 10, 101, 'P', 'D', 1000)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA, ID_CONTO_PADRE) VALUES (1011, '01.01.02', 'Cassa filiale', 10, 101, 'P', 'D', 1000)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (1002, '02.01', 'Debiti', 10, 100, 'P', 'A')",
        };
        for (const char* statement : statements)
            sql(statement);
    }

    // Lists the direct children in tree order. A null item gives an empty list, so a failed lookup
    // ends in a failed comparison and not in a crash.
    static QStringList Figli(HTREEITEM item) {
        QStringList out;
        for (int i = 0; item && i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }
    // Looks at direct children only and returns the first with this exact text, or nullptr.
    // Children that have not been read yet are not found.
    static HTREEITEM Figlio(HTREEITEM item, const QString& text) {
        for (int i = 0; item && i < item->childCount(); ++i)
            if (item->child(i)->text(0) == text)
                return item->child(i);
        return nullptr;
    }
    // Operation and chart are set before show(), when the window fills its tree. A piano of zero
    // or less sets no chart and leaves the choice to the window.
    void Apri(CDlgListaContoDiMastro& list, EDorvoWindowOperation operation, long piano = kAlfa2026) {
        list.SetOperation(operation);
        if (piano > 0)
            list.SetIdPianoDeiConti(piano);
        list.show();
    }
};

TEST_F(LedgerTree, EachLevelIsReadOnceWhenFirstOpenedUnderTheSelectorsChart) {
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationList);
    Tree& tree = *list.m_tree;
    HTREEITEM root = tree.GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Alfa 2026");
    EXPECT_EQ(tree.GetItemId(root), DWORD(kAlfa2026));
    EXPECT_EQ(Figli(root), QStringList({"01 Attivo", "02 Passivo"}));
    // The grouping has no children yet but shows an expand indicator; otherwise a user would have
    // no arrow to open and the level would never be asked for that way.
    HTREEITEM attivo = Figlio(root, "01 Attivo");
    EXPECT_FALSE(tree.GetItemLoadStatus(attivo)) << "nothing below a grouping is read before it opens";
    EXPECT_EQ(attivo->childCount(), 0);
    EXPECT_EQ(attivo->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    attivo->setExpanded(true);
    // Siblings are ordered by name and not by code: Banca, 01.02, precedes Cassa, 01.01. Later
    // tests rely on this order when they take child(0).
    EXPECT_EQ(Figli(attivo), QStringList({"01.02 Banca", "01.01 Cassa"}));
    EXPECT_TRUE(tree.GetItemLoadStatus(attivo));
    HTREEITEM banca = Figlio(attivo, "01.02 Banca");
    EXPECT_EQ(banca->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator)
        << "expandable until opened once";
    // Opening a node without sub-accounts settles that it is empty, so the indicator policy
    // changes and the arrow goes away.
    banca->setExpanded(true);
    EXPECT_TRUE(Figli(banca).isEmpty());
    EXPECT_EQ(banca->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);

    // Opened again: not read again (a row added meanwhile does not show up, none twice).
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
        "VALUES "
        "(1003, '01.03', 'Crediti', 10, 101)");
    // The node is closed first because setting an open item to expanded again changes nothing and
    // would not put the rule to the test.
    attivo->setExpanded(false);
    attivo->setExpanded(true);
    tree.setCurrentItem(attivo);
    // Still Banca and Cassa, though the table now holds Crediti too: neither opening nor selecting
    // reads a level a second time.
    EXPECT_EQ(attivo->childCount(), 2);

    HTREEITEM cassa = Figlio(attivo, "01.01 Cassa");
    tree.setCurrentItem(cassa); // selecting reads too
    EXPECT_EQ(Figli(cassa), QStringList({"01.01.02 Cassa filiale", "01.01.01 Cassa sede"}));
    EXPECT_EQ(tree.GetItemType(cassa->child(0)), Tree::TypeSottoconto);
    EXPECT_TRUE(tree.GetItemLastLevelStatus(cassa->child(0)));

    // Refresh reads the chart again.
    list.OnEventLoad();
    Figlio(tree.GetRootItem(), "01 Attivo")->setExpanded(true);
    EXPECT_EQ(Figli(Figlio(tree.GetRootItem(), "01 Attivo")).size(), 3);
}

TEST_F(LedgerTree, ALevelThatCannotBeReadIsToldAndMarkedRead) {
    // A connection of its own can be closed without taking away db(), which the fixture still
    // uses.
    CDatabase other;
    ASSERT_TRUE(other.Open(params()));
    Tree tree;
    tree.SetIdPianoDeiConti(kAlfa2026);
    tree.Init(&other);
    HTREEITEM root = tree.GetRootItem();
    ASSERT_NE(root, nullptr);
    // Closed once the root exists, so it is the reading of the level below that fails when the
    // root is expanded.
    other.Close();
    root->setExpanded(true);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().at(0).caption, "ERRORE");
    // The level counts as read even though reading failed. Otherwise every later selection of the
    // node would try again and repeat the message.
    EXPECT_TRUE(tree.GetItemLoadStatus(root));
    EXPECT_EQ(root->childCount(), 0);
    tree.setCurrentItem(root);
    EXPECT_EQ(m_boxes.Count(), 1) << "not asked again";
}

TEST_F(LedgerTree, AChartWithoutGroupingsShowsItsRootOnlyAndACompanyChangeRootsOnItsChart) {
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationList, kAlfa2025);
    HTREEITEM root = list.m_tree->GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Alfa 2025") << "the chart the caller gave, not the first of the year";
    root->setExpanded(true);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_TRUE(list.m_tree->GetItemLoadStatus(root));

    // Beta: its current chart, at once.
    list.m_comboSocieta->setCurrentIndex(list.m_comboSocieta->FindStringExact(-1, QStringLiteral("Beta")));
    emit list.m_comboSocieta->activated(list.m_comboSocieta->currentIndex());
    EXPECT_EQ(list.m_selPianoDeiConti.GetID(), kBeta2026);
    // The company change gives the tree a new root, so the pointer is fetched again before use.
    root = list.m_tree->GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(list.m_tree->GetItemId(root), DWORD(kBeta2026));
    EXPECT_EQ(Figli(root), QStringList({"01 Beta attivo"}));

    // Gamma has no chart: no root.
    list.m_comboSocieta->setCurrentIndex(list.m_comboSocieta->FindStringExact(-1, QStringLiteral("Gamma")));
    emit list.m_comboSocieta->activated(list.m_comboSocieta->currentIndex());
    // For a company without a chart the root is null, so code that uses GetRootItem() has to allow
    // for that.
    EXPECT_EQ(list.m_tree->GetRootItem(), nullptr);
}

// Checks the popup texts for the four node types, then that New on a sub-account opens nothing,
// since a sub-account has no level below it.
TEST_F(LedgerTree, ThePopupAndNewOfferWhatTheNodeTypeTakes) {
    const struct {
        BYTE type;
        QStringList texts;
    } cases[] = {
        {Tree::TypePiano, {"Aggiungi RAGGRUPPAMENTO"}},
        {Tree::TypeRaggruppamento, {"Modifica RAGGRUPPAMENTO", "Elimina RAGGRUPPAMENTO", "Aggiungi CONTO"}},
        {Tree::TypeConto, {"Modifica CONTO", "Elimina CONTO", "Aggiungi SOTTOCONTO"}},
        {Tree::TypeSottoconto, {"Modifica SOTTOCONTO", "Elimina SOTTOCONTO"}},
    };
    for (const auto& c : cases) {
        QStringList texts;
        // Command 0 stands for a separator and is written as "-". All four menus end with a
        // separator and "Chiudi menù", which the comparison adds to the texts of the table.
        for (int command : Tree::MenuCommands(c.type))
            texts << (command ? Tree::MenuText(command) : QStringLiteral("-"));
        EXPECT_EQ(texts, c.texts + QStringList({"-", "Chiudi menù"})) << int(c.type);
    }

    // "Nuovo" on a sub-account does nothing (a window opening would wait here for ever).
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationList);
    HTREEITEM attivo = Figlio(list.m_tree->GetRootItem(), "01 Attivo");
    // The order matters: selecting Attivo reads its accounts, which makes Cassa available, and
    // selecting Cassa reads the sub-accounts, which makes child(0) available.
    list.m_tree->setCurrentItem(attivo);
    HTREEITEM cassa = Figlio(attivo, "01.01 Cassa");
    list.m_tree->setCurrentItem(cassa);
    list.m_tree->setCurrentItem(cassa->child(0));
    list.OnEventNew();
    EXPECT_EQ(cassa->child(0)->childCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_DI_MASTRO"), 5);
}

TEST_F(LedgerTree, NewAccountsAndSubAccountsGoUnderTheirParentAndAreSelected) {
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationList);
    Tree& tree = *list.m_tree;
    HTREEITEM passivo = Figlio(tree.GetRootItem(), "02 Passivo");
    // With a grouping selected, New creates an account. The handler below must be registered
    // before OnEventNew opens the form.
    tree.setCurrentItem(passivo);

    QString prefisso;
    bool bloccati = false;
    whenShown<CDlgContoDiMastro>([&](CDlgContoDiMastro* form) {
        prefisso = form->m_editPrefisso->text();
        bloccati = !form->m_selPianoDeiConti.GetComboBox()->isEnabled() &&
                   !form->m_selRaggruppamento.GetComboBox()->isEnabled() &&
                   !form->m_selContoPadre.GetComboBox()->isEnabled();
        form->m_editSuffisso->setText("02");
        form->m_editDenominazione->setText("Fornitori");
        form->m_comboNatura->SetCurSel(form->m_comboNatura->FindStringExact(-1, "PATRIMONIALE"));
        // Setting the combo in code does not notify the form, so its handlers for nature and
        // excess are called explicitly.
        form->OnSelchangeNatura();
        form->m_comboEccedenza->SetCurSel(form->m_comboEccedenza->FindStringExact(-1, "AVERE"));
        form->OnSelchangeEccedenza();
        form->OnOK();
    });
    list.OnEventNew();
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The prefix comes from the node's code: grouping 02 gives prefix 02, and with suffix 02 the
    // account becomes 02.02. The sub-account made next starts from 02.02 and becomes 02.02.01.
    EXPECT_EQ(prefisso, "02");
    EXPECT_TRUE(bloccati);
    EXPECT_EQ(Figli(passivo), QStringList({"02.01 Debiti", "02.02 Fornitori"}));
    // The new account is now the selected node. The second New depends on this: it acts on
    // Fornitori and so creates a sub-account.
    HTREEITEM fornitori = tree.GetSelectedItem();
    ASSERT_EQ(fornitori, Figlio(passivo, "02.02 Fornitori"));
    EXPECT_EQ(tree.GetItemType(fornitori), Tree::TypeConto);

    whenShown<CDlgContoDiMastro>([&](CDlgContoDiMastro* form) {
        prefisso = form->m_editPrefisso->text();
        form->m_editSuffisso->setText("01");
        // Nature and excess are not filled in for the sub-account. The stored P, A and grouping
        // 100 come from its parent.
        form->m_editDenominazione->setText("Fornitori Italia");
        form->OnOK();
    });
    list.OnEventNew();
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(prefisso, "02.02");
    EXPECT_EQ(Figli(fornitori), QStringList({"02.02.01 Fornitori Italia"}));
    EXPECT_EQ(tree.GetSelectedItem(), fornitori->child(0));
    EXPECT_EQ(
        rows("SELECT CODICE, NATURA, ECCEDENZA, ID_RAGGRUPPAMENTO FROM CONTO_DI_MASTRO WHERE DENOMINAZIONE = "
             "'Fornitori Italia'"),
        QStringList({"02.02.01|P|A|100"}));
}

TEST_F(LedgerTree, DeletingAskesNamesTheHolderAndTakesTheSubAccountsAlong) {
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationList);
    Tree& tree = *list.m_tree;
    HTREEITEM attivo = Figlio(tree.GetRootItem(), "01 Attivo");
    tree.setCurrentItem(attivo);
    HTREEITEM cassa = Figlio(attivo, "01.01 Cassa");

    // A grouping with accounts stays.
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    // Two messages appear: request 0 is the question, answered Yes, and the last one is the
    // refusal.
    EXPECT_EQ(m_boxes.Requests().at(0).text,
              "Eliminare il raggruppamento\n\n<b>01 Attivo</b>\n\n da questo piano dei conti?");
    EXPECT_EQ(m_boxes.LastText(), "Impossibile eliminare il raggruppamento: contiene dei conti.\n"
                                  "Eliminare prima i conti del raggruppamento.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = 101"), 1);
    EXPECT_EQ(Figlio(tree.GetRootItem(), "01 Attivo"), attivo);

    // An account whose sub-account a causal names stays.
    sql("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (1, 'IN', "
        "'Incasso', "
        "10)");
    // The causal names sub-account 1011, not Cassa itself. Deleting Cassa would take 1011 along,
    // so the whole deletion is refused and all three rows stay.
    sql("INSERT INTO CAUSALE_CONTABILITA_CONTOMASTRO (ID_CAUSALE_CONTABILITA, ID_CONTO_MASTRO) VALUES (1, "
        "1011)");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    tree.setCurrentItem(cassa);
    list.OnEventDelete();
    EXPECT_EQ(
        m_boxes.Requests().at(0).text,
        "Eliminare il conto \n\n<b>01.01 Cassa</b>\n\ned i sottoconti collegati da questo piano dei conti?");
    EXPECT_EQ(m_boxes.LastText(), "Impossibile eliminare il conto: è usato da causali di contabilità.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_DI_MASTRO WHERE ID IN (1000, 1010, 1011)"), 3);

    // Answered No: nothing. Yes: the account with its sub-accounts.
    sql("DELETE FROM CAUSALE_CONTABILITA WHERE ID = 1");
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    list.OnEventDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_DI_MASTRO WHERE ID IN (1000, 1010, 1011)"), 3);
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_DI_MASTRO WHERE ID IN (1000, 1010, 1011)"), 0);
    EXPECT_EQ(Figli(attivo), QStringList({"01.02 Banca"}));

    // A row someone else deleted only loses its node.
    sql("DELETE FROM CONTO_DI_MASTRO WHERE ID = 1001");
    tree.setCurrentItem(attivo->child(0));
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    // The only message is the question: a row that is already gone counts as deleted, and the node
    // is removed without an error.
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(Figli(attivo).isEmpty());
}

TEST_F(LedgerTree, SelectOneTakesOnlyAnAccountOrASubAccount) {
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationSelect);
    Tree& tree = *list.m_tree;
    // The OK button is looked up by its dialog id, and the test stops if it is missing because all
    // later steps use it.
    auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(&list, IDOK));
    ASSERT_NE(ok, nullptr);
    tree.setCurrentItem(tree.GetRootItem());
    EXPECT_FALSE(ok->isEnabled());
    HTREEITEM attivo = Figlio(tree.GetRootItem(), "01 Attivo");
    tree.setCurrentItem(attivo);
    EXPECT_FALSE(ok->isEnabled());
    HTREEITEM cassa = Figlio(attivo, "01.01 Cassa");
    tree.setCurrentItem(cassa);
    EXPECT_TRUE(ok->isEnabled());
    // Sub-accounts are ordered by name, so child(0) is Cassa filiale, id 1011, the account
    // expected after the click.
    tree.setCurrentItem(cassa->child(0));
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(list.GetId(), 1011);
    EXPECT_EQ(list.GetDenominazione(), "01.01.02 Cassa filiale");
}

// The print reads the chart through the report's own connection: the test's database is the
// configuration's, the shipped templates the report folder.
class LedgerPrint : public LedgerTree {
protected:
    // The order is fixed: the home variable is set before the ini path is asked for, and the file
    // is written and closed before the registry is initialized, so that the settings are complete
    // on disk when they are read.
    void SetUp() override {
        LedgerTree::SetUp();
        ASSERT_TRUE(m_home.isValid());
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        QFile ini(CDataFolder::IniFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\n"
                                 "dbpassword=\nReport Path=%2\n")
                      .arg(params().path, QStringLiteral(CORVA_SOURCE_DIR "/reports"))
                      .toUtf8());
        ini.close();
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize());
    }
    // Deletes the application object so that later tests do not inherit this configuration, then
    // removes the variable that points to the temporary folder.
    void TearDown() override {
        LedgerTree::TearDown();
        CApplicationAdministrator::GetInstance()->Delete();
        qunsetenv("CORVABIZ_HOME");
    }
    // Holds the ini file and the printed PDF. The folder and its contents are removed when the
    // fixture is destroyed, after TearDown.
    QTemporaryDir m_home;
};

TEST_F(LedgerPrint, TheChartsAccountsPrintInCodeOrderAndCancelPrintsNothing) {
    // An account on Beta's chart with code 01.09 would fall among the printed codes if the report
    // did not restrict itself to the selected chart.
    sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
        "VALUES "
        "(2000, '01.09', 'Conto di Beta', 20, 200)");
    CDlgListaContoDiMastro list(nullptr, &db());
    Apri(list, eOperationList);
    const QString pdf = QDir(m_home.path()).filePath(QStringLiteral("piano.pdf"));
    bool asked = false;
    // A null device context stands for a printer choice that was cancelled. The flag proves that
    // the print command got as far as asking.
    list.m_selezionaStampante = [&asked](CDorvoReportEx&) {
        asked = true;
        return std::unique_ptr<CDC>();
    };
    list.OnEventPrint();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(pdf));

    QString title;
    list.m_selezionaStampante = [&pdf](CDorvoReportEx&) {
        // Printing to a PDF file needs no printer and no dialog, and leaves a result whose text
        // can be read back.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return CDorvoReportEx::CreatePrinterDC(std::move(printer));
    };
    list.OnEventPrint();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    // The trailing dash sends the text to standard output, and -layout keeps the page's lines, on
    // which the parsing below depends. The tool must be installed: if it cannot start,
    // waitForFinished returns false and the test fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(kHangLimitMs));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QStringList codes;
    for (const QString& line : out.split('\n')) {
        const QString first = line.trimmed().section(' ', 0, 0);
        // Keeps a first word whose third character is a dot: 01.01 passes, while a grouping code
        // such as 01 is too short.
        if (first.size() > 2 && first.at(2) == '.')
            codes << first;
    }
    // The print is in order of code, unlike the tree, which goes by name: 01.01.01 precedes
    // 01.01.02 although "Cassa filiale" comes before "Cassa sede" in the tree.
    EXPECT_EQ(codes, QStringList({"01.01", "01.01.01", "01.01.02", "01.02", "02.01"})) << out.toStdString();
}

} // namespace
