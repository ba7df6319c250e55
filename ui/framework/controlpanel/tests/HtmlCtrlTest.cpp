/*
 * Shows real pages from a temporary program folder in CDorvoHtmlCtrl and checks which addresses it
 * follows. The fixture redirects the plugin folder, writes the pages and only then creates the
 * control, which loads its first page on creation. Links are clicked at their place in the
 * laid-out text; they either run a registered action, lead to another page in HTML/ or are
 * refused. A refusal shows as an unchanged source and text, so the cases compare both with the
 * home page.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/controlpanel/CDorvoHtmlCtrl.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/tests/CTestRecordingAction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A program folder with HTML/home.htm and HTML/seconda.htm, and a page outside HTML/.
class HtmlCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        CApplicationAdministrator::SetPluginFolderForTesting(m_dir.path());
        CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction("htmltest", "registra",
                                                                              RUNTIME_CLASS(CTestRecordingAction));
        CTestRecordingAction::s_runs.clear();
        // Opening a file for writing does not create its folder, so both folders are made first.
        QDir(m_dir.path()).mkpath("HTML");
        QDir(m_dir.path()).mkpath("altro");
        // One link for each kind of address: an action, a local page with an empty "module=", a
        // file outside HTML/ and a web site. The cases find them by their text, so each text must
        // be unique on the page.
        write("HTML/home.htm", "<p>Benvenuto</p><p><a href=\"?module=htmltest&action=registra&voce=pannello\">Apri</a></p>"
                               "<p><a href=\"seconda.htm?module=\">Avanti</a></p>"
                               "<p><a href=\"../altro/fuori.htm\">Fuori</a></p>"
                               "<p><a href=\"https://example.com/\">Sito</a></p>");
        write("HTML/seconda.htm", "<p>Seconda pagina</p>");
        // The file really exists, so a page that stays away was refused and not merely missing.
        write("altro/fuori.htm", "<p>Fuori</p><a href=\"?module=htmltest&action=registra&voce=fuori\">x</a>");
        m_parent.resize(400, 300);
        // Create makes the control a child of m_parent, which then deletes it. The fixture must
        // not delete it as well.
        m_html = new CDorvoHtmlCtrl;
        m_html->SetURL("home.htm");
        ASSERT_TRUE(m_html->Create(&m_parent));
        m_html->resize(400, 300);
        // The link clicks need a shown, laid-out page to get their positions from.
        m_parent.show();
    }
    // The folder override is static, and the temporary folder goes with the fixture; left set, it
    // would point later tests at a missing folder.
    void TearDown() override { CApplicationAdministrator::SetPluginFolderForTesting(QString()); }

    // Truncating lets a case replace a page that is already there. A failed ASSERT ends only this
    // helper, not the calling test.
    void write(const QString& name, const QByteArray& html) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(html);
    }
    // Clicks the link with the text.
    void clickLink(const QString& text) {
        // Finds the first match in document order, ignoring case.
        const QTextCursor found = m_html->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(m_html->document());
        // One character past the start puts the point inside the link and not on its edge: for
        // "Apri" it lies between "A" and "p".
        at.setPosition(found.selectionStart() + 1);
        const QPoint point = m_html->cursorRect(at).center();
        QTest::mouseClick(m_html->viewport(), Qt::LeftButton, {}, point);
    }
    QUrl page(const QString& name) const { return QUrl::fromLocalFile(m_dir.filePath("HTML/" + name)); }
    QString shown() const { return m_html->toPlainText(); }

    QTemporaryDir m_dir;
    QWidget m_parent;
    CDorvoHtmlCtrl* m_html = nullptr;
};

} // namespace

TEST_F(HtmlCtrlTest, ThePageIsAFileAddressInTheProgramsHtmlFolder) {
    EXPECT_EQ(m_html->source(), page("home.htm"));
    // The folder's path begins with '/', so the address has three slashes after "file:".
    EXPECT_EQ(m_html->source().toString(), "file://" + m_dir.path() + "/HTML/home.htm");
    EXPECT_TRUE(shown().contains("Benvenuto"));
    EXPECT_EQ(m_html->parentWidget(), &m_parent);

    // A page path that leaves the folder shows nothing.
    CDorvoHtmlCtrl outside;
    outside.SetURL("../altro/fuori.htm");
    // Create succeeds even for a refused page; the refusal shows only in the missing text. Only a
    // null parent makes it fail.
    ASSERT_TRUE(outside.Create(&m_parent));
    EXPECT_FALSE(outside.toPlainText().contains("Fuori"));
    EXPECT_FALSE(CDorvoHtmlCtrl().Create(nullptr));
}

TEST_F(HtmlCtrlTest, AnActionLinkRunsItsActionAndThePageStays) {
    clickLink("Apri");
    EXPECT_EQ(CTestRecordingAction::s_runs, QStringList{"pannello"});
    EXPECT_EQ(m_html->source(), page("home.htm"));

    // "module=" without a value is an ordinary address.
    clickLink("Avanti");
    EXPECT_TRUE(shown().contains("Seconda pagina"));
    // This link carries a query, so only the paths are compared.
    EXPECT_EQ(m_html->source().path(), page("seconda.htm").path());
    // Still the one run from "Apri": the second link started no action.
    EXPECT_EQ(CTestRecordingAction::s_runs.size(), 1);
}

TEST_F(HtmlCtrlTest, AddressesOutsideTheLocalPagesAreNeverLoaded) {
    for (const QString& address : {QUrl::fromLocalFile(m_dir.filePath("altro/fuori.htm")).toString(),
                                   QString("http://example.com/home.htm"), QString("https://example.com/"),
                                   QUrl::fromLocalFile(m_dir.filePath("HTML/manca.htm")).toString()}) {
        // The last address lies inside HTML/ but names no file, so being in the right folder is
        // not enough. As the page stays, each pass starts from home.htm again.
        m_html->NavigateURL(address);
        EXPECT_EQ(m_html->source(), page("home.htm")) << address.toStdString();
        EXPECT_TRUE(shown().contains("Benvenuto"));
    }
    clickLink("Fuori");
    clickLink("Sito");
    EXPECT_EQ(m_html->source(), page("home.htm"));
    EXPECT_TRUE(CTestRecordingAction::s_runs.isEmpty());
    // Nor does a page take pictures or style sheets from elsewhere.
    QTextDocument* document = m_html->document();
    EXPECT_TRUE(document->resource(QTextDocument::ImageResource, QUrl("../altro/fuori.htm")).toByteArray().isEmpty());
    // The same request for a file inside HTML/ returns its bytes, which shows that the empty
    // result above comes from the place and not from the kind of resource.
    EXPECT_FALSE(document->resource(QTextDocument::ImageResource, QUrl("seconda.htm")).toByteArray().isEmpty());

    m_html->NavigateURL(page("seconda.htm").toString());
    EXPECT_TRUE(shown().contains("Seconda pagina"));
    m_html->NavigateResourceID(4711); // the program's own resource (none here: an empty page)
    // Unlike a refused address, a missing resource does become the source and empties the page.
    EXPECT_EQ(m_html->source(), QUrl("qrc:/RT_HTML/4711"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(HtmlCtrlTest, BackForwardAndRefresh) {
    m_html->NavigateURL(page("seconda.htm").toString());
    m_html->GoBack();
    EXPECT_EQ(m_html->source(), page("home.htm"));
    m_html->GoForward();
    EXPECT_EQ(m_html->source(), page("seconda.htm"));
    // The address stays the same while the file changes, so "nuova" can appear only if Refresh
    // reads the file again.
    write("HTML/seconda.htm", "<p>Seconda pagina, nuova</p>");
    m_html->Refresh();
    EXPECT_TRUE(shown().contains("nuova"));
}
