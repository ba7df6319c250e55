/*
 * Tests a tree that reads its items from a database one level at a time. A small subclass supplies
 * the queries and counts them, the fixture fills a table with two roots and their descendants, and
 * the tests select, load, insert, move, page and draw, then compare labels, counts and pixels.
 * Init reads the roots; selecting an item or LoadAll reads children through LoadItem, whose loaded
 * mark prevents a second read. The bitmaps for the image lists are registered once, before the
 * first tree is initialised.
 */
#include "TestBitmapResources.h"
#include "TestPdf.h"
#include "controls/CBaseTreeCtrl.h"
#include "controls/CPrintInfo.h"
#include "dblib/CODBCRecordset.h"
#include "platform/testing/CTestDatabase.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr UINT kImages = 7301;
constexpr UINT kStates = 7302;

// A tree over table NODO (ID, ID_PADRE, NOME, TIPO, FOGLIA): the roots have no parent,
// FOGLIA marks items that can have no children. It counts what it reads.
class NodeTree : public CBaseTreeCtrl {
public:
    NodeTree() { SetBitmapIds(kImages, kStates); }
    // Types map to the images of the strip: type 0 to the first, red, and higher types to the
    // second, green, while 9 has none. Selected items use the third, blue.
    int GetItemSelectdImage(BYTE type) override { return type == 9 ? -1 : 2; }
    int GetItemUnSelectdImage(BYTE type) override { return type == 9 ? -1 : std::min<int>(type, 1); }
    void InsertRootItem() override {
        ++rootReads;
        Read(QStringLiteral("ID_PADRE IS NULL"), TVI_ROOT);
    }
    // Notes the loaded mark before the children are read, so a test can tell that a reload cleared
    // it. Setting the mark after the read is this method's duty; without it a later selection
    // could read the same children again.
    void LoadItem(HTREEITEM item) override {
        const DWORD id = GetItemId(item);
        ++loads[id];
        statusAtLoad[id] = GetItemLoadStatus(item);
        Read(QStringLiteral("ID_PADRE = %1").arg(id), item);
        SetItemLoadStatus(item, TRUE);
    }
    // Searches under the first root alone, so an item under the second is not found.
    HTREEITEM Find(DWORD id) { return FindItem(topLevelItem(0), CFindItem(CFindItem::CompareId, id, 0, QString())); }
    QStringList Labels(HTREEITEM parent) const {
        QStringList labels;
        for (int i = 0; i < parent->childCount(); ++i)
            labels << parent->child(i)->text(0);
        return labels;
    }
    using CBaseTreeCtrl::Reset;

    int rootReads = 0;
    std::map<DWORD, int> loads;
    std::map<DWORD, BOOL> statusAtLoad;

private:
    // ORDER BY ID together with TVI_LAST makes the children stand by id, which the label lists in
    // the tests rely on. New items start as not loaded; FOGLIA sets the last-level mark.
    void Read(const QString& where, HTREEITEM parent) {
        CODBCRecordset rs(GetDatabase());
        rs.Open(("SELECT ID, NOME, TIPO, FOGLIA FROM NODO WHERE " + where + " ORDER BY ID").toUtf8().constData(),
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            InsertItem(rs.GetString("NOME"), static_cast<DWORD>(rs.GetLong("ID")), static_cast<BYTE>(rs.GetShort("TIPO")),
                       FALSE, rs.GetShort("FOGLIA") != 0, parent, TVI_LAST, InsertDirect);
    }
};

class TreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QImage strip(48, 16, QImage::Format_RGB32);
        QPainter painter(&strip);
        painter.fillRect(0, 0, 16, 16, Qt::red);
        painter.fillRect(16, 0, 16, 16, Qt::green);
        painter.fillRect(32, 0, 16, 16, Qt::blue);
        painter.end();
        QImage states(32, 16, QImage::Format_RGB32); // 0: the mask colour alone, 1: yellow
        states.fill(QColor(0, 128, 128));
        painter.begin(&states);
        painter.fillRect(16, 0, 16, 16, Qt::yellow);
        painter.end();
        s_bitmaps = std::make_unique<CTestBitmapResources>(
            std::vector<std::pair<int, QImage>>{{kImages, strip}, {kStates, states}});
        ASSERT_TRUE(s_bitmaps->IsValid());
    }
    static void TearDownTestSuite() { s_bitmaps.reset(); }

    void SetUp() override {
        CDatabase& db = database.db();
        db.ExecuteSQL("CREATE TABLE NODO (ID INTEGER NOT NULL PRIMARY KEY, ID_PADRE INTEGER, NOME VARCHAR(40), "
                      "TIPO SMALLINT, FOGLIA SMALLINT)");
        const struct {
            int id;
            int parent;
            const char* name;
            int type;
            int leaf;
        } rows[] = {
            {1, 0, "Italia", 0, 0},      {2, 0, "Estero", 0, 0},   {10, 1, "Lombardia", 1, 0},
            {11, 1, "Veneto", 1, 0},     {100, 10, "Milano", 2, 1}, {101, 10, "Bergamo", 2, 1},
            {110, 11, "Venezia", 2, 1},
        };
        // A parent of 0 is stored as NULL, which is what the query for the roots looks for; a
        // stored 0 would leave the tree empty.
        for (const auto& r : rows)
            db.ExecuteSQL("INSERT INTO NODO (ID, ID_PADRE, NOME, TIPO, FOGLIA) VALUES (?, ?, ?, ?, ?)",
                          {r.id, r.parent ? QVariant(r.parent) : QVariant(), QString::fromLatin1(r.name), r.type, r.leaf});
        tree.resize(300, 400);
        // The tree is shown so that its rows have real rectangles, which the paging and pixel
        // tests measure.
        tree.show();
        ASSERT_TRUE(tree.Init(&db));
    }

    // Declared before the tree so that it is destroyed after it: the tree is given this database
    // through Init.
    CTestDatabase database;
    NodeTree tree;
    static std::unique_ptr<CTestBitmapResources> s_bitmaps;
};

std::unique_ptr<CTestBitmapResources> TreeTest::s_bitmaps;

} // namespace

TEST_F(TreeTest, InitReadsOnlyTheRootsAndSelectionReadsChildrenOnce) {
    EXPECT_EQ(tree.rootReads, 1);
    EXPECT_TRUE(tree.loads.empty());
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    HTREEITEM italia = tree.topLevelItem(0);
    EXPECT_EQ(tree.GetItemId(italia), 1u);
    EXPECT_EQ(italia->childCount(), 0);
    EXPECT_FALSE(tree.GetItemLoadStatus(italia));
    // 0xFFFFFFFF is the data word of an item that was given none, and also the id reported when
    // nothing is selected. The load status without a selection is -1, which keeps it apart from 0
    // and 1.
    EXPECT_EQ(tree.GetItemData(italia), 0xFFFFFFFFu);
    EXPECT_EQ(tree.GetImageList().size(), 3);
    EXPECT_EQ(tree.viewport()->palette().color(QPalette::Base), QColor(0xEE, 0xF2, 0xFB));

    EXPECT_EQ(tree.GetSelectedItemType(0), 255);
    EXPECT_EQ(tree.GetSelectedItemId(0), 0xFFFFFFFFu);
    EXPECT_EQ(tree.GetSelectedItemLoadStatus(0), -1);

    // Making an item current is what starts the reading; going to Estero and back must not start
    // it again for Italia.
    tree.setCurrentItem(italia);
    EXPECT_EQ(tree.loads, (std::map<DWORD, int>{{1, 1}}));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Lombardia", "Veneto"}));
    EXPECT_EQ(tree.GetSelectedItemId(0), 1u);
    EXPECT_EQ(tree.GetSelectedItemLoadStatus(0), 1);
    tree.setCurrentItem(tree.topLevelItem(1));
    tree.setCurrentItem(italia);
    EXPECT_EQ(tree.loads, (std::map<DWORD, int>{{1, 1}, {2, 1}})) << "each item read once";
    EXPECT_EQ(italia->child(0)->childCount(), 0) << "grandchildren wait for their parent's selection";
}

TEST_F(TreeTest, ReloadItemReadsTheChildrenAgain) {
    HTREEITEM italia = tree.topLevelItem(0);
    tree.setCurrentItem(italia);
    // Lombardia is loaded too, so the later check on its mark shows that the reload made new
    // children rather than keeping the old ones.
    tree.setCurrentItem(italia->child(0));
    ASSERT_EQ(italia->child(0)->childCount(), 2);
    database.db().ExecuteSQL("INSERT INTO NODO (ID, ID_PADRE, NOME, TIPO, FOGLIA) VALUES (12, 1, 'Piemonte', 1, 0)");

    tree.ReloadItem(italia);
    EXPECT_EQ(tree.loads[1], 2);
    EXPECT_FALSE(tree.statusAtLoad[1]) << "not loaded until LoadItem sets it again";
    EXPECT_TRUE(tree.GetItemLoadStatus(italia));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Lombardia", "Veneto", "Piemonte"}));
    EXPECT_FALSE(tree.GetItemLoadStatus(italia->child(0))) << "the new children start unloaded";
    EXPECT_EQ(tree.currentItem(), italia);

    tree.setCurrentItem(tree.topLevelItem(1));
    tree.ReloadSelectedItem();
    EXPECT_EQ(tree.loads[2], 2);
}

TEST_F(TreeTest, LoadAllStopsAtLastLevelItems) {
    tree.LoadAll(tree.topLevelItem(0));
    // Items 100, 101 and 110 have FOGLIA set and are not queried, and Estero lies outside the
    // branch loaded, so three reads remain.
    EXPECT_EQ(tree.loads, (std::map<DWORD, int>{{1, 1}, {10, 1}, {11, 1}}));
    EXPECT_EQ(tree.Find(100)->childCount(), 0);
    tree.LoadAll(tree.topLevelItem(0));
    EXPECT_EQ(tree.loads, (std::map<DWORD, int>{{1, 1}, {10, 1}, {11, 1}})) << "nothing read twice";
    // The search by type climbs from the item and counts the item itself: type 2 gives 110 back,
    // type 0 its root, and a type not on the path gives null.
    EXPECT_EQ(tree.GetParentFormType(tree.Find(110), 0), tree.topLevelItem(0));
    EXPECT_EQ(tree.GetParentFormType(tree.Find(110), 2), tree.Find(110));
    EXPECT_EQ(tree.GetParentFormType(tree.Find(110), 7), nullptr);
    EXPECT_EQ(tree.GetLastChildItem(tree.Find(10)), tree.Find(101));
    EXPECT_EQ(tree.GetLastChildItem(tree.Find(100)), nullptr);
}

TEST_F(TreeTest, DuplicateChecksByFlags) {
    tree.LoadAll(tree.topLevelItem(0));
    HTREEITEM lombardia = tree.Find(10);
    HTREEITEM veneto = tree.Find(11);
    // 0x02 looks under the whole first root, 0x04 under the given parent, 0x01 nowhere. Adding
    // 0x100 compares the id alone, 0x400 the label alone; without them the type counts too, so
    // Milano with type 3 is new. Milano inserted under Veneto with 0x02 gives back the one under
    // Lombardia.
    const struct {
        const char* label;
        DWORD id;
        BYTE type;
        HTREEITEM parent;
        UINT flags;
        HTREEITEM found; // null: a new item
    } cases[] = {
        {"Milano", 100, 2, veneto, 0x02, tree.Find(100)},   // anywhere under the first root
        {"Milano", 100, 3, veneto, 0x02, nullptr},          // another type
        {"Altro nome", 100, 3, veneto, 0x102, tree.Find(100)}, // the id alone
        {"Bergamo", 999, 9, veneto, 0x402, tree.Find(101)}, // the label alone
        {"Milano", 100, 2, veneto, 0x04, nullptr},          // not under this parent
        {"Milano", 100, 2, lombardia, 0x04, tree.Find(100)},
        {"Milano", 100, 2, veneto, 0x01, nullptr},          // no look at all
    };
    for (const auto& c : cases) {
        const int before = c.parent->childCount();
        // On a match InsertItem hands back the existing item and adds nothing, so a caller must
        // ask IsFoundItem before treating the result as new.
        HTREEITEM item = tree.InsertItem(QString::fromLatin1(c.label), c.id, c.type, FALSE, FALSE, c.parent, TVI_LAST, c.flags);
        if (c.found) {
            EXPECT_EQ(item, c.found) << c.label << " " << c.flags;
            EXPECT_TRUE(tree.IsFoundItem());
            EXPECT_EQ(c.parent->childCount(), before);
        } else {
            EXPECT_TRUE(item && item->parent() == c.parent) << c.label << " " << c.flags;
            EXPECT_FALSE(tree.IsFoundItem());
            EXPECT_EQ(tree.GetItemData(item), 0xFFFFFFFFu);
            // Removed again so that each case starts from the same tree.
            tree.DeleteItem(item);
        }
    }
}

TEST_F(TreeTest, SortedInsertionIsCaseSensitive) {
    HTREEITEM estero = tree.topLevelItem(1);
    tree.InsertItem(QStringLiteral("Alfa"), 20, 1, TRUE, TRUE, estero);
    tree.InsertItem(QStringLiteral("Corvi"), 21, 1, TRUE, TRUE, estero);
    tree.InsertSortedItem(QStringLiteral("Bianchi"), 22, 1, TRUE, TRUE, estero);
    EXPECT_EQ(tree.Labels(estero), (QStringList{"Alfa", "Bianchi", "Corvi"}));
    // Capitals come before small letters, so alfa lands behind Corvi, while Aa goes before Alfa
    // because a precedes l.
    tree.InsertSortedItem(QStringLiteral("alfa"), 23, 1, TRUE, TRUE, estero);
    EXPECT_EQ(tree.Labels(estero), (QStringList{"Alfa", "Bianchi", "Corvi", "alfa"}));
    tree.InsertSortedItem(QStringLiteral("Aa"), 24, 1, TRUE, TRUE, estero);
    EXPECT_EQ(tree.Labels(estero).first(), QStringLiteral("Aa"));
    // With 0x04 the sorted insertion first looks for a duplicate under the parent, so the count
    // stays at five.
    HTREEITEM again = tree.InsertSortedItem(QStringLiteral("Corvi"), 21, 1, TRUE, TRUE, estero, 0x04);
    EXPECT_TRUE(tree.IsFoundItem());
    EXPECT_EQ(again->text(0), QStringLiteral("Corvi"));
    EXPECT_EQ(estero->childCount(), 5);
}

TEST_F(TreeTest, MovesTakeTheChildrenAlong) {
    tree.LoadAll(tree.topLevelItem(0));
    HTREEITEM italia = tree.topLevelItem(0);
    HTREEITEM lombardia = tree.Find(10);
    // The data word and the state image are set before the move to show that they travel with the
    // item, as do its children's records.
    tree.SetItemData(lombardia, 77);
    tree.SetItemState(lombardia, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);

    tree.MoveItem(lombardia, tree.topLevelItem(1), TVI_LAST);
    EXPECT_EQ(tree.Labels(italia), QStringList{"Veneto"});
    // Find looks under the first root, so null is the right answer here and the item is searched
    // for again under Estero.
    HTREEITEM moved = tree.Find(10);
    ASSERT_EQ(moved, nullptr) << "no longer under the first root";
    moved = tree.FindItem(tree.topLevelItem(1), CBaseTreeCtrl::CFindItem(CBaseTreeCtrl::CFindItem::CompareId, 10, 0, {}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->parent(), tree.topLevelItem(1));
    EXPECT_EQ(tree.Labels(moved), (QStringList{"Milano", "Bergamo"}));
    EXPECT_EQ(tree.GetItemData(moved), 77u);
    EXPECT_EQ(tree.GetItemState(moved, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_TRUE(tree.GetItemLoadStatus(moved));
    EXPECT_TRUE(tree.GetItemLastLevelStatus(moved->child(1)));
    EXPECT_EQ(tree.GetItemType(moved->child(1)), 2);

    // Under itself or its own child nothing moves.
    tree.MoveItem(moved, moved->child(0), TVI_LAST);
    // Moving an item into its own branch would cut that branch off from the tree, so the call has
    // to leave everything as it was.
    tree.MoveItem(moved, moved, TVI_LAST);
    EXPECT_EQ(moved->parent(), tree.topLevelItem(1));
    EXPECT_EQ(tree.Labels(moved), (QStringList{"Milano", "Bergamo"}));

    // Up goes before the previous sibling, down after the next one.
    tree.InsertItem(QStringLiteral("Lazio"), 12, 1, FALSE, FALSE, italia);
    tree.InsertItem(QStringLiteral("Puglia"), 13, 1, FALSE, FALSE, italia);
    ASSERT_EQ(tree.Labels(italia), (QStringList{"Veneto", "Lazio", "Puglia"}));
    tree.MoveItemUp(italia->child(2));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Veneto", "Puglia", "Lazio"}));
    tree.MoveItemUp(italia->child(1));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Puglia", "Veneto", "Lazio"}));
    tree.MoveItemUp(italia->child(0));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Puglia", "Veneto", "Lazio"})) << "the first stays";
    tree.MoveItemDown(italia->child(1));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Puglia", "Lazio", "Veneto"}));
    tree.MoveItemDown(italia->child(2));
    EXPECT_EQ(tree.Labels(italia), (QStringList{"Puglia", "Lazio", "Veneto"})) << "the last stays";
    EXPECT_EQ(tree.Labels(italia->child(2)), QStringList{"Venezia"});
    tree.MoveItemUp(italia);
    EXPECT_EQ(tree.topLevelItem(0), italia) << "a root item has no parent to move within";

    // Reset releases the records but not the items, so the data word reads as unset;
    // DeleteAllItems must then cope with items that have no record.
    tree.Reset(italia);
    EXPECT_EQ(tree.GetItemData(italia->child(0)), 0xFFFFFFFFu) << "records released, items kept";
    EXPECT_EQ(italia->childCount(), 3);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(TreeTest, PagingBreaksBeforeTheItemReachingPastOnePage) {
    for (int i = 0; i < 20; ++i)
        tree.InsertItem(QStringLiteral("Nodo %1").arg(i), 1000 + i, 1, TRUE, TRUE, tree.topLevelItem(1));
    // Paging counts visible rows, so Estero must be open: 20 nodes and two roots make 22.
    tree.ExpandAll(tree.topLevelItem(1));
    // The image just gives the painter something to work on; the page size comes from m_rectDraw,
    // which is larger than the image.
    QImage page(100, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    const int row = tree.visualItemRect(tree.topLevelItem(0)).height();
    ASSERT_GT(row, 0);
    CPrintInfo info;

    // Everything on one page.
    info.m_rectDraw = QRect(0, 0, 500, row * 40);
    tree.MakePaging(&painter, &info);
    ASSERT_EQ(tree.GetPages().size(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(tree.GetPages()[0].m_hFirstItem, tree.topLevelItem(0));
    EXPECT_EQ(tree.GetPages()[0].m_nItemCount, 22);

    // Five rows and a half a page: 22 visible items on 5 pages of 5, 5, 5, 5, 2.
    info.m_rectDraw = QRect(0, 0, 500, row * 5 + row / 2);
    tree.MakePaging(&painter, &info);
    ASSERT_EQ(tree.GetPages().size(), 5u);
    EXPECT_EQ(info.GetMaxPage(), 5u);
    for (size_t p = 0; p < 4; ++p)
        EXPECT_EQ(tree.GetPages()[p].m_nItemCount, 5) << p;
    EXPECT_EQ(tree.GetPages()[4].m_nItemCount, 2);
    EXPECT_EQ(tree.GetPages()[1].m_hFirstItem->text(0), QStringLiteral("Nodo 3")) << "Italia, Estero, Nodo 0-2 first";

    // Exactly five rows still hold five; the painter's scale counts in logical units.
    info.m_rectDraw = QRect(0, 0, 500, row * 10);
    // At scale 2 a page 10 rows high in device pixels has room for 5 rows.
    painter.scale(2.0, 2.0);
    tree.MakePaging(&painter, &info);
    EXPECT_EQ(tree.GetPages()[0].m_nItemCount, 5);
}

TEST_F(TreeTest, PrintedToPdfWithTheComputedPages) {
    tree.LoadAll(tree.topLevelItem(0));
    tree.ExpandAll(tree.topLevelItem(0));
    // Italia's branch has six rows, itself included, and Estero with 30 nodes adds 31, which gives
    // the 37 rows expected below.
    for (int i = 0; i < 30; ++i)
        tree.InsertItem(QStringLiteral("Nodo %1").arg(i), 1000 + i, 1, TRUE, TRUE, tree.topLevelItem(1));
    tree.SetItemState(tree.Find(10), INDEXTOOVERLAYMASK(1), TVIS_OVERLAYMASK);
    tree.ExpandAll(tree.topLevelItem(1));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("albero.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QPainter painter(&printer);
    // As a view does: screen pixels scaled to the page.
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    CPrintInfo info;
    info.m_rectDraw = printer.pageLayout().paintRectPixels(printer.resolution()).translated(0, 0);
    // The painter's origin is already the corner of the printable area, so the margins must not be
    // added a second time.
    info.m_rectDraw.moveTo(0, 0);

    // The image arrays have to exist while pages are drawn, so they are made before the loop and
    // released after the last page.
    tree.CreateDibArrays();
    tree.MakePaging(&painter, &info);
    const unsigned pages = info.GetMaxPage();
    const int row = tree.visualItemRect(tree.topLevelItem(0)).height();
    const int perPage = static_cast<int>(info.m_rectDraw.height() / scale) / row;
    EXPECT_EQ(static_cast<int>(pages), (37 + perPage - 1) / perPage) << "37 visible rows";
    for (unsigned p = 1; p <= pages; ++p) {
        // The painter starts on the first page, so newPage belongs to the later ones; one more
        // call would leave a blank page and spoil the count.
        if (p > 1)
            printer.newPage();
        info.m_nCurPage = p;
        tree.MakePaging(&painter, &info);
        tree.DrawTreeCtrl(&painter, &info);
        // IsPrinting stays true after a page with others to follow and turns false after the last,
        // so a caller can use it to continue.
        EXPECT_EQ(tree.IsPrinting(), p < pages);
    }
    tree.DeleteDibArrays();
    painter.end();
    EXPECT_EQ(PdfPageCount(file), static_cast<int>(pages));
    EXPECT_GT(pages, 1u);
}

TEST_F(TreeTest, ADrawnPageShowsImagesLabelsAndButtons) {
    tree.LoadAll(tree.topLevelItem(0));
    tree.ExpandAll(tree.topLevelItem(0));
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    CPrintInfo info;
    info.m_rectDraw = page.rect();
    tree.CreateDibArrays();
    tree.MakePaging(&painter, &info);
    info.m_nCurPage = 1;
    tree.DrawTreeCtrl(&painter, &info);
    painter.end();
    tree.DeleteDibArrays();

    // Row by row the image of each item at its place on screen, the first row at the top.
    const int top = tree.visualItemRect(tree.topLevelItem(0)).top();
    // visualItemRect is in viewport coordinates, so the first row's top is taken off to get the
    // place on the page; 8, 8 is the middle of a 16 pixel image.
    for (DWORD id : {1u, 10u, 100u}) {
        const QRect r = tree.visualItemRect(tree.Find(id));
        const QColor expected = id == 1 ? QColor(Qt::red) : QColor(Qt::green);
        EXPECT_EQ(page.pixelColor(r.left() + 8, r.top() - top + 8), expected) << id;
    }
    // The expand button of Italia, left of its image.
    const QRect italia = tree.visualItemRect(tree.topLevelItem(0));
    const int h = tree.indentation() / 2;
    // The probe is 5 pixels left of and above the button's centre, which lies half an indentation
    // left of the item, so it falls on the grey frame.
    EXPECT_EQ(page.pixelColor(italia.left() - h - 5, italia.top() - top + italia.height() / 2 - 5), QColor(128, 128, 128));
}

TEST_F(TreeTest, StateImageShowsOnScreenLeftOfTheImage) {
    HTREEITEM italia = tree.topLevelItem(0);
    HTREEITEM estero = tree.topLevelItem(1);
    tree.SetItemState(italia, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    auto pixels = [&](HTREEITEM item) {
        const QImage screen = tree.viewport()->grab().toImage();
        const QRect r = tree.visualItemRect(item);
        const int y = r.top() + r.height() / 2;
        // 8 and 24 are the middles of the first and second 16 pixel places: with a state image the
        // item's own image moves to the second.
        return std::pair(screen.pixelColor(r.left() + 8, y), screen.pixelColor(r.left() + 24, y));
    };
    EXPECT_EQ(pixels(italia), std::pair(QColor(Qt::yellow), QColor(Qt::red)));
    EXPECT_EQ(pixels(estero).first, QColor(Qt::red)) << "no state image: the image at the left";

    // Cleared, the item shows its image alone again; the overlay bits leave it alone.
    tree.SetItemState(italia, INDEXTOOVERLAYMASK(1), TVIS_OVERLAYMASK);
    // The mask limits the change: 0x0100 goes into the overlay bits and the state bits 0x1000
    // stay, until a 0 under their own mask clears them.
    EXPECT_EQ(pixels(italia).first, QColor(Qt::yellow));
    tree.SetItemState(italia, 0, TVIS_STATEIMAGEMASK);
    EXPECT_EQ(pixels(italia).first, QColor(Qt::red));
}

TEST_F(TreeTest, AppendedItemsFollowTheChildrenWithTheirRecordsAndImages) {
    HTREEITEM estero = tree.topLevelItem(1);
    tree.InsertItem(QStringLiteral("Francia"), 20, 1, TRUE, FALSE, estero);
    // The two flags after the type are the loaded and last-level marks; Spagna and Porto differ in
    // both, so a mix-up of their records would show.
    tree.AppendItems(estero, {{QStringLiteral("Spagna"), 21, 1, FALSE, FALSE}, {QStringLiteral("Porto"), 22, 2, TRUE, TRUE}});
    EXPECT_EQ(tree.Labels(estero), (QStringList{"Francia", "Spagna", "Porto"}));
    HTREEITEM porto = estero->child(2);
    EXPECT_EQ(tree.GetItemId(porto), 22u);
    EXPECT_EQ(tree.GetItemType(porto), 2);
    EXPECT_TRUE(tree.GetItemLoadStatus(porto));
    EXPECT_TRUE(tree.GetItemLastLevelStatus(porto));
    EXPECT_FALSE(tree.GetItemLoadStatus(estero->child(1)));
    EXPECT_FALSE(porto->icon(0).isNull()) << "the item's images, as an inserted item has";
    HTREEITEM found = tree.FindItem(estero, CBaseTreeCtrl::CFindItem(CBaseTreeCtrl::CFindItem::CompareId, 21, 0, {}));
    EXPECT_EQ(found, estero->child(1));
    // An empty list is allowed and adds nothing.
    tree.AppendItems(estero, {});
    EXPECT_EQ(estero->childCount(), 3);
}
