// The command trees of the control panel: every tree and layout for a table of module-code sets
// against a checked-in text dump, the leaves read from the database, and the clicks.
#include "CChildMainArticolo.h"
#include "CChildMainContabilita.h"
#include "CChildMainContatti.h"
#include "CChildMainMagazzino.h"
#include "CChildMainScadenzario.h"
#include "CChildMainSocieta.h"
#include "CChildMainSoggetti.h"
#include "CChildMainVolantinaggio.h"
#include "CChildMainVuoti.h"
#include "ShellFixture.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using TreeMaker = std::function<CChildTreeMain*(QWidget*, CDatabase*)>;

// Wraps the constructor of T in a lambda, so pages of different classes share one signature and
// fit in one table. The lambda returns a bare pointer from new; build() hands it to a unique_ptr
// at once.
template <class T> TreeMaker maker() {
    return [](QWidget* parent, CDatabase* database) { return new T(parent, database); };
}

// The names are the keys that the case table uses for lookup, and they also go into the headers of
// the checked-in dump. Renaming one here means changing it in both places.
const struct {
    const char* name;
    TreeMaker make;
} kTrees[] = {
    {"CChildMainContabilita", maker<CChildMainContabilita>()},
    {"CChildMainContatti", maker<CChildMainContatti>()},
    {"CChildMainScadenzario", maker<CChildMainScadenzario>()},
    {"CChildMainSocieta", maker<CChildMainSocieta>()},
    {"CChildMainSoggetti", maker<CChildMainSoggetti>()},
    {"CChildMainVolantinaggio", maker<CChildMainVolantinaggio>()},
    {"CChildMainVuoti", maker<CChildMainVuoti>()},
    {"CChildMainArticolo", maker<CChildMainArticolo>()},
    {"CChildMainMagazzino", maker<CChildMainMagazzino>()},
};

// Compares names exactly, case included. An unknown name returns an empty std::function, and
// calling that in build() throws std::bad_function_call, so a misspelt name in a case table cannot
// pass as an empty tree.
TreeMaker treeNamed(const QString& name) {
    for (const auto& tree : kTrees)
        if (name == QLatin1String(tree.name))
            return tree.make;
    return {};
}

// One line per item: depth, caption (a spacer shows "--"), image/selected image, state image,
// request, bold, expanded.
void dumpItems(const CDorvoCommandTree& tree, const QTreeWidgetItem* parent, int depth, QStringList& lines) {
    // A null parent stands for the top level. Items are written in tree order, each one before its
    // children, so moving an item changes the dump as much as renaming it.
    for (QTreeWidgetItem* item : tree.Children(parent)) {
        QString line = QString(depth * 2, QLatin1Char(' '));
        line += item->text(0).isEmpty() ? QStringLiteral("--")
                                        : QLatin1Char('"') + item->text(0) + QLatin1Char('"');
        // The numbers are filled into the literal before it is appended to the line, so a caption
        // that happens to contain %1 is left as it is.
        line += QStringLiteral(" img=%1/%2 st=%3")
                    .arg(CDorvoCommandTree::GetItemImage(item))
                    .arg(CDorvoCommandTree::GetItemSelectedImage(item))
                    .arg(CDorvoCommandTree::GetItemState(item));
        // Items without a request get no req part at all, so a leaf that loses its request shows
        // in the dump as a shorter line.
        if (CChildMain::DorvoTree_HasRequest(item)) {
            const CDorvoRequest r = CChildMain::DorvoTree_GetItemRequest(item);
            // The info goes through int first, so an unsigned 0xFFFFFFFF is written as -1 and not
            // as 4294967295. The second info is written as it is returned.
            line += QStringLiteral(" req=%1/%2/%3/%4")
                        .arg(r.GetSection())
                        .arg(r.GetOperation())
                        .arg(static_cast<long>(static_cast<int>(r.GetInfo())))
                        .arg(r.GetInfo2());
            if (!r.GetStrInfo().isEmpty())
                line += QStringLiteral("/'%1'").arg(r.GetStrInfo());
        }
        if (item->font(0).bold())
            line += QStringLiteral(" bold");
        if (item->isExpanded())
            line += QStringLiteral(" expanded");
        lines << line;
        // Descends into collapsed items too: the dump covers the whole tree, and the word
        // "expanded" is the sole trace of what is open.
        dumpItems(tree, item, depth + 1, lines);
    }
}

// Lines are joined without a final newline. A tree with no items gives an empty string, which the
// golden test checks for to avoid writing a blank line.
QString dump(const CDorvoCommandTree& tree) {
    QStringList lines;
    dumpItems(tree, nullptr, 0, lines);
    return lines.join(QLatin1Char('\n'));
}

// CORVA_APP_TESTS_DIR has to be defined by the build as a string literal, because it is joined to
// the rest of the path at compile time.
QString goldenPath() {
    return QStringLiteral(CORVA_APP_TESTS_DIR "/golden/command_trees.txt");
}

// Fixture for one page at a time. A test sets the module codes with run(), adds its rows, calls
// build(), then inspects the tree through find(), captionsUnder() or dump(). Rows added after a
// build show up in the next one, so tests build again after changing the database.
class CommandTrees : public ShellFixture {
protected:
    // The host is sized and shown before any page is built, because a child widget is not visible
    // until its parent is, and the click test needs items with real positions on screen.
    void SetUp() override {
        ShellFixture::SetUp();
        m_host.resize(400, 600);
        m_host.show();
    }
    // The page was built with a pointer to the base fixture's database, so it is destroyed before
    // the base fixture is torn down.
    void TearDown() override {
        m_window.reset();
        ShellFixture::TearDown();
    }
    // The codes are set first and then loaded. The assertion sits in a helper, so a failure is
    // recorded and leaves this function, but the calling test goes on.
    void run(const QList<int>& codes) {
        runModules(codes);
        ASSERT_TRUE(admin()->LoadActiveModules());
    }
    // Builds the tree on the test's page host; the window is the test's until the next build.
    CChildTreeMain& build(const TreeMaker& make) {
        // The old page goes before the new one is made. With the second reset alone, its argument
        // would be evaluated first and two pages would exist side by side for a moment.
        m_window.reset();
        m_window.reset(make(&m_host, &db()));
        // An EXPECT and not an ASSERT, because fatal assertions need a function that returns void
        // and this one returns a reference.
        EXPECT_TRUE(m_window->Create(2, &m_host));
        m_window->resize(400, 600);
        m_window->show();
        // Lets the pending show and layout events run, so the tree is laid out before a test asks
        // for item rectangles.
        QCoreApplication::processEvents();
        return *m_window;
    }
    // Needs a page from build(). Items and references taken from it end with that page, so they
    // must be looked up again after the next build.
    CDorvoCommandTree& tree() { return m_window->GetTreeCtrl(); }
    // The first item with the caption, depth first.
    QTreeWidgetItem* find(const QString& caption, QTreeWidgetItem* parent = nullptr) {
        // Tests an item before its children and goes through one branch fully before the next. The
        // parent passed in is not tested itself. Passing one limits the search to its branch,
        // which matters when a caption occurs in several places.
        for (QTreeWidgetItem* item : tree().Children(parent)) {
            if (item->text(0) == caption)
                return item;
            if (QTreeWidgetItem* found = find(caption, item))
                return found;
        }
        // Null means that nothing matched in this branch; the caller one level up then carries on
        // with its next item.
        return nullptr;
    }
    // Lists direct children only, in tree order, with spacers as "--". A folder that does not
    // exist gives the same empty list as one without children, so comparing with a non-empty list
    // fails in both cases.
    QStringList captionsUnder(const QString& folder) {
        QStringList captions;
        if (QTreeWidgetItem* item = find(folder))
            for (QTreeWidgetItem* child : tree().Children(item))
                captions << (child->text(0).isEmpty() ? QStringLiteral("--") : child->text(0));
        return captions;
    }
    // The user "mario", a collaborator of company 1 ("Alfa"), logged in.
    void loginAtAlfa() {
        // The rows are added from the company outwards, since each refers to the one before: user
        // to collaborator 5, collaborator to site 10, site to company 1. That chain is what ties
        // the logged-in user to Alfa.
        db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa')");
        db().ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
        db().ExecuteSQL(
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (5, 'Rossi', 'Mario', 10)");
        // ID_REFERENCE 5 is the collaborator's ID, and USER_TYPE 'COL' goes with it. The password
        // is stored as a hash made here, and the login below passes the same password in plain
        // text.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, ID_REFERENCE, USERNAME, PASSWD, USER_TYPE, STATUS) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 5, 'mario', ?, 'COL', 'A')",
                        {CPasswordHash::Make("Segreta1", 1000)});
        ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("mario", "Segreta1"));
    }
    // Collects the texts of the requests the responder has recorded. Nothing is cleared here, so a
    // count covers whatever it still holds from earlier steps of the test.
    QStringList messages() {
        QStringList texts;
        for (const auto& request : m_responder->Requests())
            texts << request.text;
        return texts;
    }

    // Declared before the page, so it is destroyed after it. The page is a child of this widget
    // and also owned by the unique_ptr; deleting the child first takes it off the parent's list
    // and avoids a second delete.
    QWidget m_host;
    std::unique_ptr<CChildTreeMain> m_window;
};

} // namespace

// Every tree and layout, for the module-code sets below, on a new database; the trees'
// captions, images, requests, boldness, expansion and active marks against the checked-in text
// (CORVA_UPDATE_GOLDEN=1 writes it).
TEST_F(CommandTrees, EveryTreeAndLayoutMatchesItsDump) {
    // CASSA2 is inserted before CASSA1, so insertion order and name order differ. The printer
    // values set here last until the first case, which overwrites them.
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA2', 'edipos')");
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID) VALUES ('UFFICIO')");
    // Statistics reports: one of customers and suppliers (listed once in the partners' tree),
    // one of the warehouse, one of the fuel station; a data transfer of the warehouse.
    const struct {
        // Two of the paths share the part before the slash and one has no slash, so the dump
        // covers both forms. The numbers are the keys that link a report to its modules.
        int numero;
        const char* percorso;
        QList<int> moduli;
    } reports[] = {
        {9001, "Vendite/Fatturato per cliente", {17, 18}},
        {9002, "Anagrafiche/Elenco soggetti", {0}},
        {9003, "Vendite/Venduto per articolo", {4, 20}},
        {9004, "Erogato per carburante", {22}},
    };
    // One row per report, then one link row per module code: report 9001 gets the links (9001, 17)
    // and (9001, 18). The case with codes 0, 17 and 18 therefore reaches it by two routes.
    for (const auto& r : reports) {
        db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT) VALUES (?, "
                        "'statistiche', ?, 'x.xml')",
                        {r.numero, QString::fromUtf8(r.percorso)});
        for (int modulo : r.moduli)
            db().ExecuteSQL("INSERT INTO INFO_STAMPA_MODULO (NUMERO, ID_MODULO) VALUES (?, ?)",
                            {r.numero, modulo});
    }
    db().ExecuteSQL(
        "INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (9101, 'Esporta listino', 1)");
    // The same transfer is linked to codes 4 and 22, so it can turn up in the cases of either
    // code.
    db().ExecuteSQL("INSERT INTO ESPORTAZIONE_MODULO (NUMERO, ID_MODULO) VALUES (9101, 4)");
    db().ExecuteSQL("INSERT INTO ESPORTAZIONE_MODULO (NUMERO, ID_MODULO) VALUES (9101, 22)");
    // Fuel-station movement causals: the automatic one is not offered.
    db().ExecuteSQL(
        "INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (DESCRIZIONE, F_AUTOMATICO) VALUES ('Versamento', 0)");
    db().ExecuteSQL("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (DESCRIZIONE, F_AUTOMATICO) VALUES "
                    "('Chiusura turno', 1)");
    db().ExecuteSQL(
        "INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (DESCRIZIONE, F_AUTOMATICO) VALUES ('Prelievo', 0)");
    // The order of the rows is the order of the sections in the checked-in text, so adding or
    // moving a case means writing that file again. An empty code list stands for no active module.
    const struct {
        const char* tree;
        QList<int> codes;
        bool printers;
    } cases[] = {
        {"CChildMainContabilita", {32}, false},
        {"CChildMainContatti", {1}, false},
        {"CChildMainScadenzario", {7}, false},
        {"CChildMainSocieta", {2}, false},
        {"CChildMainSoggetti", {0, 17, 18}, false},
        {"CChildMainVolantinaggio", {15}, false},
        {"CChildMainVuoti", {8}, false},
        {"CChildMainArticolo", {4}, false},
        {"CChildMainArticolo", {4}, true},
        {"CChildMainArticolo", {27, 24}, false},
        {"CChildMainArticolo", {4, 27}, false},
        {"CChildMainArticolo", {29, 19}, false},
        {"CChildMainArticolo", {29}, true},
        {"CChildMainArticolo", {19}, false},
        {"CChildMainArticolo", {6}, false},
        {"CChildMainArticolo", {30}, false},
        {"CChildMainArticolo", {5}, false},
        {"CChildMainArticolo", {}, false},
        {"CChildMainMagazzino", {4}, false},
        {"CChildMainMagazzino", {19}, false},
        {"CChildMainMagazzino", {6}, false},
        {"CChildMainMagazzino", {30}, false},
        {"CChildMainMagazzino", {5}, false},
        {"CChildMainMagazzino", {27}, false},
        {"CChildMainMagazzino", {24}, false},
        {"CChildMainMagazzino", {31}, false},
        {"CChildMainMagazzino", {22}, false},
        {"CChildMainMagazzino", {29}, false},
        {"CChildMainMagazzino", {4, 6}, false},
        {"CChildMainMagazzino", {27, 6}, false},
        {"CChildMainMagazzino", {24, 31}, false},
        {"CChildMainMagazzino", {}, false},
    };
    QStringList out;
    // The cases share one database and one fixture. Each pass therefore sets the printers and the
    // module codes afresh, and nothing from the previous case may be relied on.
    for (const auto& c : cases) {
        // Without printers, the update clears every station. With printers, it sets the two CASSA
        // stations, while UFFICIO stays without one in both cases.
        db().ExecuteSQL(c.printers
                            ? "UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'edipos' WHERE ID LIKE 'CASSA%'"
                            : "UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = NULL");
        run(c.codes);
        QStringList codes;
        for (int code : c.codes)
            codes << QString::number(code);
        // Gives headers such as "== CChildMainArticolo [27 24]", "== CChildMainArticolo [4]
        // printers" or, without codes, "== CChildMainArticolo []". The suffix is what tells apart
        // two cases with the same tree and codes.
        out << QStringLiteral("== %1 [%2]%3")
                   .arg(c.tree, codes.join(QLatin1Char(' ')),
                        c.printers ? QStringLiteral(" printers") : QString());
        build(treeNamed(QLatin1String(c.tree)));
        // An empty dump adds nothing after the header, so a tree without items appears as a header
        // followed directly by the next one.
        const QString text = dump(tree());
        if (!text.isEmpty())
            out << text;
    }
    // Catches errors shown while building, which the dump alone would not explain. It does not
    // stop the test, so in update mode the file is still written when this check fails.
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const QString actual = out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile golden(goldenPath());
    // Only the presence of the variable counts, so setting it to 0 also rewrites the file. This
    // branch returns without comparing anything.
    if (qEnvironmentVariableIsSet("CORVA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(goldenPath()).path());
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(actual.toUtf8());
        return;
    }
    // Neither reading nor writing uses text mode, so line ends count: a working copy that turns LF
    // into CR LF makes the comparison fail.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath().toStdString();
    const QString expected = QString::fromUtf8(golden.readAll());
    // The texts are compared whole, and the new one is saved to the temporary directory under a
    // fixed name for use with a diff tool. A later failing run overwrites it.
    if (expected != actual) {
        QFile written(QDir::temp().filePath(QStringLiteral("command_trees.actual.txt")));
        if (written.open(QIODevice::WriteOnly | QIODevice::Truncate))
            written.write(actual.toUtf8());
        FAIL() << "the trees differ from " << goldenPath().toStdString()
               << "; written: " << written.fileName().toStdString();
    }
}

// The transfers a page offers follow their activation: switched on and off (as the activation
// list of the manager tools does), the page built again lists only the active ones.
TEST_F(CommandTrees, TheTransferFolderFollowsTheActivationList) {
    // Both transfers belong to module 4 and differ in ATTIVA, so activation alone decides which
    // one is listed.
    db().ExecuteSQL("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (9201, 'Esporta listino', 1)");
    db().ExecuteSQL("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (9202, 'Importa ordini', 0)");
    db().ExecuteSQL("INSERT INTO ESPORTAZIONE_MODULO (NUMERO, ID_MODULO) VALUES (9201, 4)");
    db().ExecuteSQL("INSERT INTO ESPORTAZIONE_MODULO (NUMERO, ID_MODULO) VALUES (9202, 4)");
    run({4});
    // Builds the page again on each call, so the second call sees the changed rows although the
    // modules are not loaded again.
    const auto transfers = [this] {
        build(treeNamed("CChildMainMagazzino"));
        QStringList out;
        // A std::function, because a lambda held in an auto variable cannot name itself for the
        // recursion. It captures itself by reference, which is fine as it does not outlive this
        // call.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* parent) {
            for (QTreeWidgetItem* item : tree().Children(parent)) {
                // Matches the start of the caption, since the rest varies. Direct children are
                // collected from every folder that matches, so a transfer listed in two folders
                // would appear twice and fail the comparison.
                if (item->text(0).startsWith("Trasferimenti dati per "))
                    for (QTreeWidgetItem* child : tree().Children(item))
                        out << child->text(0);
                walk(item);
            }
        };
        walk(nullptr);
        return out;
    };
    EXPECT_EQ(transfers(), QStringList({"Esporta listino"}));

    // What the activation list writes (its own tests in the manager tools show it writes these
    // and nothing else); the manager tools are not loaded here: their options dialog would
    // replace the shell's stand-ins for every later test of this program.
    db().ExecuteSQL("UPDATE ESPORTAZIONE SET ATTIVA = IIF(NUMERO = 9202, 1, 0) WHERE NUMERO IN (9201, 9202)");
    EXPECT_EQ(transfers(), QStringList({"Importa ordini"}));
}

// Accounting causals of the user's company and the current year only; none: the fixed leaf.
TEST_F(CommandTrees, AccountingListsTheCausalsOfTheUsersCompanyAndYear) {
    // Fixes the year at 2026 before the login and the builds, so the result does not depend on the
    // day the test is run.
    CClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    run({32});
    loginAtAlfa();
    db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta')");
    const QString folder = QStringLiteral("NUOVE REGISTRAZIONI IN PARTITA DOPPIA");
    // First build without any causal: what remains in the folder is the fixed leaf and the closing
    // spacer.
    build(maker<CChildMainContabilita>());
    EXPECT_EQ(captionsUnder(folder), QStringList({"Nuova registrazione in partita doppia", "--"}));
    EXPECT_TRUE(find(folder)->isExpanded());

    // Of the three charts of accounts, number 1 alone has both the right company and the right
    // year. Number 2 misses on the year, number 3 on the company.
    db().ExecuteSQL(
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (1, 'Alfa 2026', 2026, 1)");
    db().ExecuteSQL(
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (2, 'Alfa 2025', 2025, 1)");
    db().ExecuteSQL(
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (3, 'Beta 2026', 2026, 2)");
    const struct {
        int id;
        const char* descrizione;
        int piano;
    } causals[] = {{11, "Vendita", 1}, {12, "Acquisto", 1}, {13, "Vecchia", 2}, {14, "Altra ditta", 3}};
    // Causals 11 and 12 hang on chart 1 and should be listed; 13 falls out by year and 14 by
    // company.
    for (const auto& c : causals)
        db().ExecuteSQL("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
                        "VALUES (?, ?, ?, ?)",
                        {c.id, QString::number(c.id), QString::fromUtf8(c.descrizione), c.piano});
    build(maker<CChildMainContabilita>());
    // Acquisto has ID 12 and Vendita ID 11, so this order shows sorting by description and not by
    // ID.
    EXPECT_EQ(captionsUnder(folder),
              QStringList({"Nuova registrazione in partita doppia",
                           "Nuova registrazione in partita doppia < Acquisto >",
                           "Nuova registrazione in partita doppia < Vendita >", "--"}));
    const CDorvoRequest acquisto =
        CChildMain::DorvoTree_GetItemRequest(find("Nuova registrazione in partita doppia < Acquisto >"));
    EXPECT_EQ(acquisto, CDorvoRequest(CDorvoRequest::eSection(4), CDorvoRequest::eOperation(14), 12));
    // The clock is set for the whole program, so it is put back for the tests that follow.
    CClock::Reset();
}

// An empties causal for customers and suppliers is in both folders, one for neither in the
// generic folder only.
TEST_F(CommandTrees, EmptiesCausalsGoToTheFoldersOfTheirFlags) {
    run({8});
    // Three flag combinations: 7 for both, 8 for neither, 9 for customers only. Consegna is
    // expected before Reso casse although its ID is higher, so the order is by description.
    db().ExecuteSQL(
        "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE) VALUES (7, 'Reso casse', 1, 1)");
    db().ExecuteSQL(
        "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE) VALUES (8, 'Inventario', 0, 0)");
    db().ExecuteSQL(
        "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE) VALUES (9, 'Consegna', 1, 0)");
    build(maker<CChildMainVuoti>());
    EXPECT_EQ(captionsUnder("NUOVI DOCUMENTI/MOVIMENTI CLIENTE"),
              QStringList({"Nuovo < Consegna >", "Nuovo < Reso casse >", "--"}));
    EXPECT_EQ(captionsUnder("NUOVI DOCUMENTI/MOVIMENTI FORNITORE"),
              QStringList({"Nuovo < Reso casse >", "--"}));
    EXPECT_EQ(captionsUnder("NUOVI DOCUMENTI/MOVIMENTI GENERICI"),
              QStringList({"Nuovo < Inventario >", "--"}));
    EXPECT_EQ(CChildMain::DorvoTree_GetItemRequest(find("Nuovo < Inventario >")),
              CDorvoRequest(CDorvoRequest::eSection(17), CDorvoRequest::eOperation(155), 8));
}

// A warehouse causal above 65535 travels whole: the module code in info, the causal in info2.
TEST_F(CommandTrees, NewDocumentLeavesCarryTheWholeCausal) {
    // Cut to 16 bits, 70000 would become 4464 and 70001 would become 4465, so an ID squeezed into
    // half a word is noticed below.
    db().ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_CLIENTE, F_FORNITORE) VALUES (70000, "
                    "'DDT', 1, 1, 0)");
    db().ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_CLIENTE, F_FORNITORE) VALUES (70001, "
                    "'Carico', 1, 0, 1)");
    // Marked for customers but not for new documents, so it must be missing from each of the
    // expected lists.
    db().ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_NUOVO, F_CLIENTE, F_FORNITORE) VALUES (70002, "
                    "'Vecchia', 0, 1, 0)");
    // Every causal for new documents.
    const QStringList kNuove = {"Nuovo < CARICO DA FORNITORE >", "Nuovo < Carico >", "Nuovo < DDT >",
                                "Nuovo < DOCUMENTO DI TRASPORTO >", "Nuovo < FATTURA >",
                                "Nuovo < FATTURA ACCOMPAGNATORIA >", "Nuovo < FATTURA DIFFERITA >",
                                "Nuovo < INVENTARIO INIZIALE >",
                                "Nuovo < NOTA DI CREDITO >", "Nuovo < ORDINE A FORNITORE >",
                                "Nuovo < ORDINE DA CLIENTE >", "Nuovo < RESO A FORNITORE >",
                                "Nuovo < VENDITA AL BANCO >", "--"};
    // The module is the code expected in the leaf's request, which may differ from the active one:
    // with code 4 active, the bill-of-materials folder carries 25. The customer folder lists
    // flagged causals under code 4 but all new-document causals under code 6.
    const struct {
        QList<int> codes;
        const char* folder;
        QStringList captions;
        int module;
    } cases[] = {
        // Beside the causals a new database carries.
        {{4},
         "NUOVI DOCUMENTI/MOVIMENTI CLIENTE",
         {"Nuovo < DDT >", "Nuovo < DOCUMENTO DI TRASPORTO >", "Nuovo < FATTURA >",
          "Nuovo < FATTURA ACCOMPAGNATORIA >", "Nuovo < FATTURA DIFFERITA >", "Nuovo < NOTA DI CREDITO >",
          "Nuovo < ORDINE DA CLIENTE >", "Nuovo < VENDITA AL BANCO >", "--"},
         4},
        {{4}, "NUOVI DOCUMENTI/MOVIMENTI DI DISTINTA BASE", kNuove, 25},
        {{6}, "NUOVI DOCUMENTI/MOVIMENTI CLIENTE", kNuove, 6},
        {{29},
         "NUOVI DOCUMENTI/MOVIMENTI FORNITORE",
         {"Nuovo < CARICO DA FORNITORE >", "Nuovo < Carico >", "Nuovo < ORDINE A FORNITORE >",
          "Nuovo < RESO A FORNITORE >", "--"},
         29},
    };
    for (const auto& c : cases) {
        run(c.codes);
        build(maker<CChildMainMagazzino>());
        EXPECT_EQ(captionsUnder(QLatin1String(c.folder)), c.captions) << c.folder;
        // Looked up after each build, because the items of the previous case were destroyed with
        // their page.
        QTreeWidgetItem* folder = find(QLatin1String(c.folder));
        ASSERT_NE(folder, nullptr);
        QTreeWidgetItem* leaf = nullptr;
        // The match respects case, so "Carico" does not hit "CARICO DA FORNITORE". There is no
        // break, so the last match would win; in these folders one caption matches.
        for (QTreeWidgetItem* child : tree().Children(folder))
            if (child->text(0).contains(c.module == 29 ? "Carico" : "DDT"))
                leaf = child;
        ASSERT_NE(leaf, nullptr);
        const CDorvoRequest request = CChildMain::DorvoTree_GetItemRequest(leaf);
        EXPECT_EQ(request.GetSection(), 8);
        EXPECT_EQ(request.GetOperation(), 29);
        EXPECT_EQ(request.GetInfo(), DWORD(c.module));
        EXPECT_EQ(request.GetInfo2(), c.module == 29 ? 70001u : 70000u);
    }
}

// A read that fails after two rows: the two leaves stay, the error is shown once, the rest of
// the tree is built and the page opens.
TEST_F(CommandTrees, AReadErrorKeepsTheLeavesReadAndTheRestOfTheTree) {
    CClock::SetNow(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    run({32});
    loginAtAlfa();
    db().ExecuteSQL(
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (1, 'Alfa 2026', 2026, 1)");
    // The descriptions end in the ID, so sorting by description gives 1, 2, 3, 4 and the failing
    // row falls in the middle.
    for (int id = 1; id <= 4; ++id)
        db().ExecuteSQL("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) "
                        "VALUES (?, ?, ?, 1)",
                        {id, QString::number(id), QStringLiteral("Causale %1").arg(id)});
    // The third row in description order cannot be read.
    db().ExecuteSQL("ALTER VIEW CAUSALE_CONTABILITA_COMPLETA (ID, CODICE, DESCRIZIONE, PIANO_DEI_CONTI_ID,"
                    " PIANO_DEI_CONTI_DESCRIZIONE, PIANO_DEI_CONTI_ANNO, PIANO_DEI_CONTI_ID_SOCIETA) AS"
                    " SELECT CASE WHEN C.ID = 3 THEN 1 / (C.ID - 3) ELSE C.ID END, C.CODICE, C.DESCRIZIONE,"
                    " C.ID_PIANO_DEI_CONTI, P.DESCRIZIONE, P.ANNO, P.ID_SOCIETA"
                    " FROM CAUSALE_CONTABILITA C LEFT JOIN PIANO_DEI_CONTI P ON P.ID = C.ID_PIANO_DEI_CONTI");
    // The altered view keeps its column names, so the page's query still holds. For ID 3 it
    // computes 1 / (3 - 3), which fails when that row is read; other rows take the ELSE branch.
    // Causale 4 is readable but comes after the failure, so it is missing too.
    build(maker<CChildMainContabilita>());
    EXPECT_EQ(captionsUnder("NUOVE REGISTRAZIONI IN PARTITA DOPPIA"),
              QStringList({"Nuova registrazione in partita doppia",
                           "Nuova registrazione in partita doppia < Causale 1 >",
                           "Nuova registrazione in partita doppia < Causale 2 >", "--"}));
    EXPECT_EQ(messages().size(), 1) << messages().join('\n').toStdString();
    EXPECT_TRUE(find("NUOVE REGISTRAZIONI IN PARTITA DOPPIA")->isExpanded());
    // The count includes spacers, since captionsUnder() lists them as "--".
    EXPECT_EQ(captionsUnder("TABELLE").size(), 8) << "the tree goes on after the error";
    EXPECT_EQ(CDorvoCommandTree::GetItemState(find("Piano dei Conti")), CChildMain::kStateActive);
    CClock::Reset();
}

// Folders, sub-folders and spacers post nothing; a leaf's click, double click and Enter post
// one copy each, and the tree keeps its request.
TEST_F(CommandTrees, OnlyLeavesPostTheirRequest) {
    run({2});
    // Exists before the first click. Take() hands over what has arrived since the previous call,
    // so each check below sees its own clicks only.
    CRequestReceiverSpy receiver;
    build(maker<CChildMainSocieta>());
    QTreeWidgetItem* folder = find("TABELLE");
    QTreeWidgetItem* subFolder = find("Società");
    // The leaf lies in this sub-folder, and an item under a collapsed parent has no rectangle to
    // click on.
    subFolder->setExpanded(true);
    // Taken by position, because a spacer has an empty caption and find() could not tell one from
    // another.
    QTreeWidgetItem* spacer = tree().Children(find("GESTIONI")).last();
    QTreeWidgetItem* leaf = find("Regione", subFolder);
    QCoreApplication::processEvents();
    const auto click = [this](QTreeWidgetItem* item) {
        // Scrolls first and reads the rectangle afterwards: the coordinates are those of the
        // viewport and change with scrolling.
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().ItemHitRect(item).center());
    };
    for (QTreeWidgetItem* item : {folder, subFolder, spacer}) {
        click(item);
        EXPECT_TRUE(receiver.Take().isEmpty()) << item->text(0).toStdString();
    }
    const CDorvoRequest regione(CDorvoRequest::eSection(14), CDorvoRequest::eOperation(116));
    click(leaf);
    EXPECT_EQ(receiver.Take(), QList<CDorvoRequest>{regione});
    // A double click: its first click posts, its second does not count again.
    const QPoint onLeaf = tree().ItemHitRect(leaf).center();
    // The events of a double click are sent one by one. The whole sequence must yield a single
    // request, not one for each press.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, onLeaf);
    QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, onLeaf);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, onLeaf);
    QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, onLeaf);
    EXPECT_EQ(receiver.Take(), QList<CDorvoRequest>{regione});
    // Enter acts on the current item, so the leaf is made current first. One request is expected
    // for both steps together, so selecting the leaf from code must post nothing.
    tree().setCurrentItem(leaf);
    QTest::keyClick(&tree(), Qt::Key_Return);
    EXPECT_EQ(receiver.Take(), QList<CDorvoRequest>{regione});
    // Checked after all the posts: the item still holds an equal request, so the leaf can be used
    // again.
    EXPECT_EQ(CChildMain::DorvoTree_GetItemRequest(leaf), regione);
}
