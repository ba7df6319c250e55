// The folder tree over a folder of the test's own, the image and icon pickers driven as a
// user drives them, and the partner explorer's menus with their enable rules.
#include "controls/CIconsListCtrl.h"
#include "controls/tests/TestBitmapResources.h"
#include "partners/partners/CDirTreeCtrl.h"
#include "partners/partners/CDlgSelezionaIcona.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "partners/partners/CPopupMenu.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A folder with pictures, other files, hidden entries and sub-folders:
//   a.JPG (4 x 3)  c.png (2 x 5)  b.txt  senza  .nascosta.png  rotta.png (not an image)
//   Foto/ (x.gif, 2024/)  Testi/ (t.txt)  Vuota/  .cache/ (y.png)
class PickersFixture : public ::testing::Test {
protected:
    // Builds the tree on disk before each test. mkpath also creates missing parents, so
    // "Foto/2024" makes Foto as well, and the folders have to exist before the pictures are saved
    // into them.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        for (const char* folder : {"Foto/2024", "Testi", "Vuota", ".cache"})
            ASSERT_TRUE(root.mkpath(folder));
        ASSERT_TRUE(Image(4, 3).save(Path("a.JPG"), "JPG"));
        ASSERT_TRUE(Image(2, 5).save(Path("c.png"), "PNG"));
        // Written as PNG data under a .gif name, since Qt reads GIF but does not write it. The
        // tree goes by the name alone, so the content makes no difference to it.
        ASSERT_TRUE(Image(1, 1).save(Path("Foto/x.gif"), "PNG"));
        ASSERT_TRUE(Image(1, 1).save(Path(".nascosta.png"), "PNG"));
        ASSERT_TRUE(Image(1, 1).save(Path(".cache/y.png"), "PNG"));
        // rotta.png gets plain text as content: the tree must list it by its extension, while the
        // image picker must find no size for it.
        for (const char* file : {"b.txt", "senza", "Testi/t.txt", "rotta.png"}) {
            QFile f(Path(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("testo");
        }
    }

    // A new QImage has uninitialised pixels, so it is filled before being saved.
    static QImage Image(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
    // Resolves symbolic links, which a temporary folder may lie behind. Path() below joins a name
    // to the folder as it was created, without resolving anything.
    QString Root() const { return QDir(m_dir.path()).canonicalPath(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Each test has its own folder, removed with its content when the fixture is destroyed, so
    // files added by a test do not reach the next one.
    QTemporaryDir m_dir;
};

// Lists the direct children in the order shown, without going deeper. The placeholder of a folder
// not yet read appears as one empty text.
QStringList ChildTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// The item of a name among the children; null when none.
QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& text) {
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == text)
            return item->child(i);
    }
    return nullptr;
}

// Sets an environment variable for as long as it lives.
class ScopedEnv {
public:
    // Whether the variable existed is kept apart from its value, because qgetenv returns an empty
    // array both for an unset variable and for an empty one. Both are read in the initialiser
    // list, before the body overwrites the variable.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    // Restores the old value, or removes the variable if there was none, also when a failed ASSERT
    // leaves the test early.
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not a copy of the text, so the name must outlive the object; a string
    // literal does.
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

// --- Folder tree ---------------------------------------------------------------------------

TEST(DirTreeExtensions, AnExtensionMatchesAWholeItemOfTheListWithoutCase) {
    // What counts is the text from the last dot on: "x.png.txt" is a .txt and "archivio.tar.gif" a
    // .gif. The pairs ".jp" with "foto.jpg" and ".jpg" with "foto.jp" rule out a match on part of
    // an extension. A blank after the semicolon is ignored, and an empty list accepts any name,
    // even one without extension.
    const struct {
        const char* list;
        const char* file;
        bool accepted;
    } cases[] = {
        {".jpg;.bmp;.gif;.png", "foto.jpg", true},
        {".jpg;.bmp;.gif;.png", "FOTO.JPG", true},
        {".jpg;.bmp;.gif;.png", "logo.png", true},
        {".jpg;.bmp;.gif;.png", "senza", false},
        {".jpg;.bmp;.gif;.png", "punto.", false},
        {".jpg;.bmp;.gif;.png", "foto.jpeg", false},
        {".jpg;.bmp;.gif;.png", "nota.txt", false},
        {".jpg;.bmp;.gif;.png", "x.png.txt", false},
        {".jp", "foto.jpg", false},
        {".jpg", "foto.jp", false},
        {".JPG; .Png", "foto.jpg", true},
        {".JPG; .Png", "logo.PNG", true},
        {"", "senza", true},
        {"", "nota.txt", true},
        {".jpg;.bmp;.gif;.png", "archivio.tar.gif", true},
    };
    // One tree serves all the cases, so each SetFileExt has to replace the previous list and not
    // add to it.
    CDirTreeCtrl tree;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.file);
        tree.SetFileExt(c.list);
        EXPECT_EQ(tree.IsAcceptedFile(c.file), c.accepted);
    }
}

TEST_F(PickersFixture, ARootShowsItsVisibleContentAndReadsFoldersWhenOpened) {
    CDirTreeCtrl tree;
    tree.SetFileExt(".jpg;.bmp;.gif;.png");
    ASSERT_TRUE(tree.DisplayTree(Root(), TRUE));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    // The top item shows its path with a final slash, while GetFullPath gives it without one.
    EXPECT_EQ(top->text(0), Root() + "/");
    EXPECT_EQ(tree.GetFullPath(top), Root());
    // Hidden entries, other files and files without extension are left out; names sorted.
    EXPECT_EQ(ChildTexts(top), (QStringList{"a.JPG", "c.png", "Foto", "rotta.png", "Testi", "Vuota"}));
    // Only a folder with something to show has an expand button (its placeholder).
    EXPECT_EQ(Child(top, "Foto")->childCount(), 1);
    // Testi holds only t.txt, which the extension list leaves out, so it gets no placeholder, just
    // like the empty Vuota.
    EXPECT_EQ(Child(top, "Testi")->childCount(), 0);
    EXPECT_EQ(Child(top, "Vuota")->childCount(), 0);

    QTreeWidgetItem* foto = Child(top, "Foto");
    // Expanding the item is what triggers the reading: the placeholder gives way to the real
    // content. 2024 is listed although it is empty.
    foto->setExpanded(true);
    EXPECT_EQ(ChildTexts(foto), (QStringList{"2024", "x.gif"}));
    EXPECT_EQ(tree.GetFullPath(Child(foto, "x.gif")), Path("Foto/x.gif"));
    // Closing drops what was read; opening again reads the folder afresh.
    foto->setExpanded(false);
    // One child with an empty text: the placeholder is back, so the folder can be opened again.
    EXPECT_EQ(ChildTexts(foto), QStringList{""});
    ASSERT_TRUE(Image(1, 1).save(Path("Foto/nuova.bmp"), "BMP"));
    foto->setExpanded(true);
    EXPECT_EQ(ChildTexts(foto), (QStringList{"2024", "nuova.bmp", "x.gif"}));

    // Folders only: "Foto" still opens (it holds a folder), "Testi" and the files do not show.
    ASSERT_TRUE(tree.DisplayTree(Root() + "/", FALSE));
    // Fetched again, because DisplayTree builds the tree anew and items held from before must not
    // be used any more.
    top = tree.topLevelItem(0);
    // A folder is listed even when it has nothing to show inside, so Testi and Vuota appear here
    // too; what lies inside decides only about the expand button.
    EXPECT_EQ(ChildTexts(top), (QStringList{"Foto", "Testi", "Vuota"}));
    EXPECT_EQ(Child(top, "Foto")->childCount(), 1);
    Child(top, "Foto")->setExpanded(true);
    EXPECT_EQ(ChildTexts(Child(top, "Foto")), QStringList{"2024"});
}

TEST_F(PickersFixture, DrivesAreTheRootAndTheHomeFolderAndSetSelPathWalksTheExactNames) {
    // On Unix Qt takes the home folder from HOME, so the second drive becomes the test's own
    // folder and the result does not depend on who runs the test.
    ScopedEnv home("HOME", Root().toLocal8Bit());
    CDirTreeCtrl tree;
    tree.SetFileExt(".gif");
    // An empty path asks for the drives instead of a single root.
    ASSERT_TRUE(tree.DisplayTree(QString(), TRUE));
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "/");
    EXPECT_EQ(tree.GetFullPath(tree.topLevelItem(0)), "/");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), Root() + "/");
    // The root has just its placeholder at this point; its content is read when the item is
    // opened.
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 1);

    const struct {
        QString path;
        QString selected;
    } cases[] = {
        {Path("Foto/x.gif"), Path("Foto/x.gif")},
        {Path("Foto/2024/"), Path("Foto/2024")},
        // The deepest folder that exists.
        {Path("Foto/2023/manca.gif"), Path("Foto")},
        // Names are compared exactly: "foto" is not "Foto".
        {Path("foto/x.gif"), Root()},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The result is true even when part of the path does not exist: for "Foto/2023/manca.gif"
        // the walk stops at Foto and selects it.
        EXPECT_TRUE(tree.SetSelPath(c.path));
        EXPECT_EQ(tree.GetFullPath(tree.currentItem()), c.selected);
    }
    // A path inside the home folder goes through the home drive.
    tree.SetSelPath(Path("Foto/x.gif"));
    // The same file can also be reached under "/", so the climb to the top item shows which of the
    // two drives was used.
    QTreeWidgetItem* top = tree.currentItem();
    while (top->parent())
        top = top->parent();
    EXPECT_EQ(top, tree.topLevelItem(1));
    // A folder made after its parent was read is found: each folder is read afresh.
    ASSERT_TRUE(QDir(Root()).mkpath("Foto/2025"));
    // Foto was already read by the earlier calls, when 2025 did not exist. A tree that trusted the
    // items it had would stop at Foto.
    tree.SetSelPath(Path("Foto/2025"));
    EXPECT_EQ(tree.GetFullPath(tree.currentItem()), Path("Foto/2025"));
}

// --- Image picker ----------------------------------------------------------------------------

TEST_F(PickersFixture, TheImagePickerFillsThePathAndShowsTheSizeOfAnImageOnly) {
    // No configured photo folder: the picker starts at the current folder.
    QTemporaryDir data;
    // Points the application's data at an empty folder, so that a photo folder configured on the
    // machine cannot change where the picker starts.
    ScopedEnv dataHome("CORVABIZ_HOME", data.path().toLocal8Bit());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Root()));
    CDlgSelezionaImmagine dialog;
    dialog.show();
    // The current folder belongs to the whole process. It is put back as soon as the dialog is
    // shown, since the start folder has been read by then.
    QDir::setCurrent(previous);
    CDirTreeCtrl* tree = dialog.GetTree();
    // The two edits are told apart by their order among the dialog's children, path first and size
    // second. Changing the order in which they are created would break these lookups.
    auto* path = dialog.findChildren<QLineEdit*>().at(0);
    auto* size = dialog.findChildren<QLineEdit*>().at(1);
    auto* preview = dialog.findChild<QCheckBox*>();
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->GetFullPath(tree->currentItem()), Root());
    // The start item is a folder, and a folder is no choice, so the path stays empty.
    EXPECT_EQ(dialog.GetPath(), "");
    EXPECT_EQ(preview->text(), "Anteprima immagine");
    EXPECT_TRUE(preview->isChecked());

    const struct {
        const char* name;
        bool chosen;
        const char* size; // null: the size is hidden
    } cases[] = {
        {"a.JPG", true, "4 x 3"},
        {"Foto", false, nullptr},
        {"c.png", true, "2 x 5"},
        {"rotta.png", true, nullptr},
    };
    // The order of the cases matters: Foto comes after an image, so it shows that the path and
    // size of the previous choice are removed. rotta.png can be chosen because of its extension,
    // but it cannot be read as an image and so has no size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree->SetSelPath(Path(c.name));
        const QString expected = c.chosen ? Root() + "/" + c.name : QString();
        EXPECT_EQ(dialog.GetPath(), expected);
        EXPECT_EQ(path->text(), expected);
        // isHidden() looks at the edit's own state, whereas isVisible() would also depend on the
        // windows around it.
        EXPECT_EQ(!size->isHidden(), c.size != nullptr);
        if (c.size) {
            EXPECT_EQ(size->text(), c.size);
        }
    }

    // Preview off: no size, even for an image; on again: the size is back.
    tree->SetSelPath(Path("a.JPG"));
    preview->click();
    EXPECT_TRUE(size->isHidden());
    // The choice changes while the preview is off. When it is turned on again, the size must be
    // the 2 x 5 of c.png and not the 4 x 3 last shown for a.JPG.
    tree->SetSelPath(Path("c.png"));
    EXPECT_TRUE(size->isHidden());
    preview->click();
    EXPECT_FALSE(size->isHidden());
    EXPECT_EQ(size->text(), "2 x 5");

    dialog.findChild<QPushButton*>()->click();
    EXPECT_EQ(dialog.result(), IDOK);
    // The path can still be read after the dialog has closed, which is when a caller needs it.
    EXPECT_EQ(dialog.GetPath(), Root() + "/c.png");
}

TEST_F(PickersFixture, TheImagePickerStartsAtItsPathWithItsOwnExtensions) {
    CDlgSelezionaImmagine dialog(nullptr, ".GIF");
    // Set before show(), as the tree goes to this path when the dialog opens. The extension is
    // given in capitals and must still match x.gif.
    dialog.SetPath(Path("Foto/x.gif"));
    dialog.show();
    EXPECT_EQ(dialog.GetPath(), Path("Foto/x.gif"));
    QTreeWidgetItem* foto = dialog.GetTree()->currentItem()->parent();
    EXPECT_EQ(ChildTexts(foto), (QStringList{"2024", "x.gif"}));
    // With only .gif accepted, a.JPG, c.png and rotta.png vanish from the root while the folders
    // stay.
    EXPECT_EQ(ChildTexts(foto->parent()), (QStringList{"Foto", "Testi", "Vuota"}));
    EXPECT_EQ(dialog.findChildren<QPushButton*>().at(1)->text(), "Chiudi");
}

// --- Icon picker -----------------------------------------------------------------------------

TEST(IconPicker, OkNeedsAChoiceAndADoubleClickChooses) {
    // A strip of square icons side by side: 96 x 32 gives three of 32 pixels, and the copy scaled
    // to 48 x 16 gives three of 16. This is where the count of 3 below comes from.
    QImage strip(96, 32, QImage::Format_RGB32);
    QPainter(&strip).fillRect(strip.rect(), Qt::blue);
    CTestBitmapResources bitmaps({{7302, strip}, {7301, strip.scaled(48, 16)}});
    ASSERT_TRUE(bitmaps.IsValid());
    CMessageBoxResponder responder;
    CDlgSelezionaIcona dialog;
    // Both ids are set before show(), since the list is filled from the strips when the dialog
    // opens.
    dialog.SetIdLargeImageList(7302);
    dialog.SetIdSmallImageList(7301);
    dialog.show();
    CIconsListCtrl* list = dialog.GetIconsList();
    ASSERT_EQ(list->count(), 3);

    dialog.OnOK();
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.LastText(),
              "Selezionare prima un elemento dalla lista o chiudere la finestra con Annulla");
    // The type combines the buttons and the icon in one number; the mask leaves the icon bits, so
    // the check does not depend on the buttons.
    EXPECT_EQ(responder.Requests().first().type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_TRUE(dialog.isVisible());
    // -1 stands for no choice, as 0 is the index of the first icon.
    EXPECT_EQ(dialog.GetExtractedIconIndex(), -1);

    list->setCurrentRow(2);
    // The signal is emitted directly, without a mouse event, so the row is made current beforehand
    // as a real click would do.
    emit list->itemDoubleClicked(list->item(2));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetExtractedIconIndex(), 2);
    // The strip is blue all over, so a blue pixel shows that the icon was really cut from it.
    EXPECT_EQ(dialog.GetExtractedIcon().pixmap(32, 32).toImage().pixelColor(4, 4), QColor(Qt::blue));
}

// --- Popup menu ------------------------------------------------------------------------------

namespace {

// Collects from submenus too, going into them whether or not their own entry is enabled.
// Separators and entries without a command id are skipped.
QSet<UINT> EnabledCommands(QMenu* menu) {
    QSet<UINT> ids;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            ids += EnabledCommands(action->menu());
        else if (CPopupMenu::GetCommandId(action) && action->isEnabled())
            ids << CPopupMenu::GetCommandId(action);
    }
    return ids;
}

// A widget that notes each command it receives, in order, so a test can tell both which one was
// sent and how many.
class CommandOwner : public QWidget, public CPopupMenuOwner {
public:
    void OnPopupMenuCommand(UINT nID) override { commands << nID; }
    QList<UINT> commands;
};

} // namespace

TEST(PopupMenu, EachKindOfItemEnablesItsCommands) {
    using P = CPopupMenu;
    // Groups of commands that many kinds of item share. The cases add their own to them, and types
    // 9 and 13 enable nothing.
    const QSet<UINT> addBoth{P::ID_AGGIUNGI_SEDE, P::ID_AGGIUNGI_SPEDIZIONE};
    const QSet<UINT> addAll = addBoth + QSet<UINT>{P::ID_AGGIUNGI_PERSONA, P::ID_AGGIUNGI_RECAPITO};
    const QSet<UINT> reload{P::ID_RICARICA_TUTTO, P::ID_RICARICA_ELEMENTO};
    const struct {
        int type;
        QSet<UINT> enabled;
    } cases[] = {
        {1, addBoth + reload + QSet<UINT>{P::ID_MODIFICA_SOGGETTO}},
        {2, addBoth + QSet<UINT>{P::ID_MODIFICA_SOGGETTO, P::ID_MODIFICA_RECAPITO, P::ID_ELIMINA_RECAPITO,
                                 P::ID_TELEFONA, P::ID_INVIA_FAX, P::ID_RICARICA_ELEMENTO}},
        {3, addAll + reload + QSet<UINT>{P::ID_MODIFICA_SOGGETTO, P::ID_MODIFICA_SEDE, P::ID_ELIMINA_SEDE}},
        {4, addAll + QSet<UINT>{P::ID_MODIFICA_SOGGETTO, P::ID_MODIFICA_SEDE, P::ID_CERCA_MAPPA}},
        {5, addBoth},
        {6, addBoth + reload +
                QSet<UINT>{P::ID_MODIFICA_SOGGETTO, P::ID_MODIFICA_SPEDIZIONE, P::ID_ELIMINA_SPEDIZIONE,
                           P::ID_CERCA_MAPPA}},
        {7, addAll + QSet<UINT>{P::ID_MODIFICA_SOGGETTO, P::ID_MODIFICA_SEDE, P::ID_RICARICA_ELEMENTO}},
        {8, addBoth + QSet<UINT>{P::ID_MODIFICA_SOGGETTO, P::ID_MODIFICA_PERSONA, P::ID_ELIMINA_PERSONA,
                                 P::ID_ELIMINA_SEDE, P::ID_RICARICA_ELEMENTO}},
        {9, {}},
        {10, {P::ID_TELEFONA}},
        {11, {P::ID_INVIA_FAX}},
        {12, {P::ID_INVIA_EMAIL}},
        {13, {}},
    };
    CPopupMenu popup;
    QMenu* menu = popup.CreateSubMenu(0);
    ASSERT_TRUE(menu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Starts each type with everything off, so nothing enabled for the previous one is left.
        // The whole set is compared, and one command too many fails just as one missing does.
        popup.DisableAll(menu);
        popup.EnableContextMenuTreeAziendaInfo(menu, c.type);
        EXPECT_EQ(EnabledCommands(menu), c.enabled);
        // The rules set every command they name, so they also apply without DisableAll.
        popup.EnableContextMenuTreeAziendaInfo(menu, c.type);
        EXPECT_EQ(EnabledCommands(menu), c.enabled);
    }
    EXPECT_EQ(CPopupMenu::FindCommand(menu, P::ID_MODIFICA_SPEDIZIONE)->text(),
              "Modifica l'indirizzo di spedizione selezionato");
    // An index past the last menu gives null; 4, used in the next test, is still valid.
    EXPECT_EQ(popup.GetSubMenu(5), nullptr);
}

TEST(PopupMenu, TheMenuBarFormAndItsSetters) {
    using P = CPopupMenu;
    CPopupMenu popup;
    QMenu* bar = popup.GetSubMenu(4);
    QStringList titles;
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator())
            titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"&Nuovo", "&Modifica", "&Elimina", "&Carica", "C&omunicazioni", "&Stampe",
                                   "&Chiudi menù"}));
    // Greyed until the explorer enables them.
    EXPECT_FALSE(CPopupMenu::FindCommand(bar, P::ID_INVIA_EMAIL)->isEnabled());
    EXPECT_TRUE(CPopupMenu::FindCommand(bar, P::ID_TELEFONA)->isEnabled());
    EXPECT_EQ(CPopupMenu::FindCommand(bar, P::ID_SCHEDA_CONTATTI)->text(), "Scheda &Contatti");

    // These setters take plain flags by position. The calls mix true and false and reverse the
    // initial state of two commands: e-mail goes from greyed to enabled, telephone from enabled to
    // greyed.
    popup.EnableSubMenuComunicazione(bar, false, true, true, false, false, true);
    popup.EnableSubMenuNuovo(bar, true, false, true, false, true);
    // The fourth flag is the one set, and in the table below it has to come out as
    // ID_ELIMINA_SEDE.
    popup.EnableSubMenuElimina(bar, false, false, false, true, false);
    popup.EnableSubMenuCarica(bar, false, true);
    for (const auto& [id, enabled] :
         std::initializer_list<std::pair<UINT, bool>>{{P::ID_TELEFONA, false},
                                                      {P::ID_INVIA_FAX, true},
                                                      {P::ID_INVIA_EMAIL, true},
                                                      {P::ID_VAI_URL, false},
                                                      {P::ID_NUOVO_SOGGETTO, true},
                                                      {P::ID_AGGIUNGI_PERSONA, false},
                                                      {P::ID_AGGIUNGI_RECAPITO, true},
                                                      {P::ID_ELIMINA_SOGGETTO, false},
                                                      {P::ID_ELIMINA_SEDE, true},
                                                      {P::ID_RICARICA_TUTTO, false},
                                                      {P::ID_RICARICA_ELEMENTO, true}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CPopupMenu::FindCommand(bar, id)->isEnabled(), enabled);
    }
    // A command the menu lacks is no error.
    EXPECT_FALSE(CPopupMenu::EnableCommand(bar, P::ID_CERCA_MAPPA, true));
}

TEST(PopupMenu, TrackSendsTheChosenCommandToTheOwner) {
    CPopupMenu popup;
    CommandOwner owner;
    QSet<UINT> offered;
    // Starts as true, so that the check for false below also proves that the timer callback ran.
    bool closeEnabled = true;
    // Picks "Aggiungi un indirizzo di spedizione" from the open menu.
    QTimer::singleShot(0, [&] {
        // The callback is queued before Track is called and runs while the menu is open, inside
        // Track's own event loop. The menu is by then the active popup, with its enable rules
        // applied.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        offered = EnabledCommands(menu);
        closeEnabled = CPopupMenu::FindCommand(menu, CPopupMenu::ID_CHIUDI_MENU)->isEnabled();
        CPopupMenu::FindCommand(menu, CPopupMenu::ID_AGGIUNGI_SPEDIZIONE)->trigger();
        // Triggering the action from code does not close the menu, so it is closed here to let
        // Track return.
        menu->close();
    });
    const QPoint at(10, 10);
    // The 5 is the kind of item from the table of the previous test but one, and the commands
    // offered are the two listed there for it.
    popup.Track(&owner, 5, 1, &at);
    EXPECT_EQ(offered, (QSet<UINT>{CPopupMenu::ID_AGGIUNGI_SEDE, CPopupMenu::ID_AGGIUNGI_SPEDIZIONE}));
    EXPECT_FALSE(closeEnabled);
    EXPECT_EQ(owner.commands, QList<UINT>{CPopupMenu::ID_AGGIUNGI_SPEDIZIONE});

    // Closed without a choice: nothing is sent.
    QTimer::singleShot(0, [] { QApplication::activePopupWidget()->close(); });
    popup.Track(&owner, 1, 0, &at);
    // The list of commands is not cleared between the two calls, so a size of 1 means that the
    // second one added nothing.
    EXPECT_EQ(owner.commands.size(), 1);
}
