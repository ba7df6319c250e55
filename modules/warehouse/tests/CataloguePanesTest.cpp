// The catalogue's thumbnail pane, restaurant pane and the list pane's photo and double click.
#include "CatalogueFixture.h"

#include "controls/CDlgZoomFoto.h"
#include "controls/CExtComboBox.h"
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/CChildListaArticoliComanda.h"
#include "warehouse/articles/CChildListaArticoliThumb.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace catalogue_panes_test {

using namespace catalogue_test;

// Closes the photo zoom when it opens and tells whether it did.
class ZoomCloser {
public:
    // Create it before the call that opens the zoom: the call returns when the dialog is closed,
    // and the timer does that from within the dialog's event loop. If no zoom opens, the flag
    // stays false and the timer ends with this object.
    ZoomCloser() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* zoom = dynamic_cast<CDlgZoomFoto*>(w); zoom && zoom->isVisible()) {
                    m_zoomed = true;
                    m_timer.stop();
                    zoom->done(0);
                    // Leaves the loop at once, because closing the zoom may destroy windows that
                    // the list still names.
                    return;
                }
        });
        m_timer.start();
    }
    bool zoomed() const { return m_zoomed; }

private:
    QTimer m_timer;
    bool m_zoomed = false;
};

// Adds a temporary photo folder with one real picture and a hook that sets up a pane before it is
// created. With the line editor removed, an attempt to add an article ends in a message, which the
// tests count instead of looking at cart lines.
class CataloguePanes : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        // No line editor: a cart's add says the function is not available.
        CEditoriVoceDocumento::Rimuovi();
        ASSERT_TRUE(m_photos.isValid());
        // The 64 by 48 pixels are what the list pane's preview must later report as "64x48".
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(m_photos.filePath("a.png")));
    }
    // Stores the file name unchecked, so that a test can also store one that leaves the folder,
    // such as "../a.png".
    void photo(const char* id, const char* file) {
        db().ExecuteSQL("UPDATE ARTICOLO SET FILEFOTO = ? WHERE ID = ?",
                        {QString::fromUtf8(file), QString::fromLatin1(id)});
    }
    template <class T> T& openIn(int module = 5) {
        auto* pane = new T(&m_host, &db(), module);
        pane->SetDirFoto(m_photos.path());
        m_pane = pane;
        // The folder and the hook come before Create, because the tests read the rows right after
        // opening and the pane has already loaded them by then.
        m_configure(*pane);
        EXPECT_TRUE(pane->Create(&m_host));
        m_host.resize(1200, 800);
        m_host.show();
        return *pane;
    }
    // Counts the messages recorded since the start of the test, so 1 means exactly one attempt to
    // add.
    int notAvailable() const {
        int n = 0;
        for (const auto& r : m_boxes.Requests())
            n += r.text == TestoFunzioneNonDisponibile();
        return n;
    }
    static QPoint rowPoint(CDorvoListCtrl& list, int row) {
        return list.visualRect(list.model()->index(row, 1)).center();
    }
    // The whole gesture as the window system delivers it: press, release, press (a double
    // click), release.
    static void doubleClick(CDorvoListCtrl& list, int row) {
        // The events go to the native window and not to the widget, so Qt itself routes them and
        // builds the double click. The point is therefore mapped from the viewport to the
        // top-level window, which must already have a window handle. A failed assertion here ends
        // this helper but not the calling test.
        QWidget* top = list.window();
        ASSERT_TRUE(top->windowHandle());
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {},
                           list.viewport()->mapTo(top, rowPoint(list, row)));
    }

    QTemporaryDir m_photos;
    // openIn() runs this on each pane it opens until a test replaces it, so whatever a lambda
    // captures must live through those calls. By default it does nothing.
    std::function<void(IChildListaArticoli&)> m_configure = [](IChildListaArticoli&) {};
};

// The text shown and the icon size must agree in three situations: with the initial size, after a
// choice from the list, and when a new pane reads the stored size.
TEST_F(CataloguePanes, ThumbnailSizesAreAppliedAsShown) {
    item("T1", "Uno");
    {
        auto& p = openIn<CChildListaArticoliThumb>();
        EXPECT_EQ(p.GetTestoDimensione(), "320 x 240");
        EXPECT_EQ(p.GetList()->iconSize(), QSize(320, 240));
        QStringList sizes;
        QListWidget* list = p.GetRibbonBar()->OpenList(CChildListaArticoliThumb::ID_DIMENSIONE);
        ASSERT_TRUE(list);
        for (int i = 0; i < list->count(); ++i)
            sizes << list->item(i)->text();
        EXPECT_EQ(sizes, QStringList({"120 x 90", "170 x 128", "220 x 165", "270 x 203", "320 x 240"}));
        // Entries count from zero, so 2 is the third size, 220 x 165.
        p.GetRibbonBar()->ChooseListEntry(2);
        EXPECT_EQ(p.GetList()->iconSize(), QSize(220, 165));
        EXPECT_EQ(p.GetRibbonBar()
                      ->GetItem(CChildListaArticoliThumb::ID_DIMENSIONE)
                      ->findChild<QLineEdit*>()
                      ->text(),
                  "220 x 165");
        // The pane is closed so that the next one has to read the size back from where it was
        // stored.
        delete m_pane;
        m_pane = nullptr;
    }
    // Restored: shown and applied alike.
    auto& p = openIn<CChildListaArticoliThumb>();
    EXPECT_EQ(p.GetTestoDimensione(), "220 x 165");
    EXPECT_EQ(p.GetList()->iconSize(), QSize(220, 165));
    delete m_pane;
    m_pane = nullptr;
    // Written while no pane is open, so the next pane can get this size only by reading it when it
    // opens.
    CDorvoWindowSupport::StoreRegistryValueForClass("CChildListaArticoliThumb", "ArticoliThumbnailSize",
                                                    "170 x 128");
    auto& q = openIn<CChildListaArticoliThumb>();
    EXPECT_EQ(q.GetList()->iconSize(), QSize(170, 128));
}

// The caption shows the cost, 7, without a causal or with one that loads goods (F_QUANTITA 1), and
// the sale price, 10, with one that takes them out (F_QUANTITA -1).
TEST_F(CataloguePanes, ThumbnailCaptionsShowThePriceOfTheCausal) {
    item("T1", "Uno", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "10", "7");
    causal(30, "F_QUANTITA", "1");
    causal(31, "F_QUANTITA", "-1");
    // Both causals are declared outside the loop, because the panes receive pointers to them.
    CDomainCausaleMagazzino carico(&db()), vendita(&db());
    carico.Set_ID(30);
    ASSERT_TRUE(carico.DB_Load());
    vendita.Set_ID(31);
    ASSERT_TRUE(vendita.DB_Load());
    const struct {
        const char* what;
        const CDomainCausaleMagazzino* causale;
        const char* price;
    } cases[] = {{"none", nullptr, "€ 7,00"}, {"loading", &carico, "€ 7,00"}, {"sale", &vendita, "€ 10,00"}};
    for (const auto& c : cases) {
        m_configure = [&c](IChildListaArticoli& p) { p.SetCausale(c.causale); };
        auto& p = openIn<CChildListaArticoliThumb>();
        ASSERT_EQ(p.GetList()->count(), 1) << c.what;
        EXPECT_EQ(p.GetList()->item(0)->text(), QStringLiteral("T1\nUno\npz x c. 1\n") + c.price) << c.what;
        // The article's own price stays 10.00 in all three cases; the causal changes just the
        // caption.
        EXPECT_EQ(p.GetArticoli().at(0).prezzo, "10.00") << c.what;
        delete m_pane;
        m_pane = nullptr;
    }
}

TEST_F(CataloguePanes, ThumbnailZoomAndDoubleClick) {
    // T1 names a file that exists, T2 has no file name, and T3 names one outside the photo folder.
    item("T1", "Con foto");
    item("T2", "Senza foto");
    item("T3", "Fuori cartella");
    photo("T1", "a.png");
    photo("T3", "../a.png");
    auto& p = openIn<CChildListaArticoliThumb>();
    // By description: T1, T3, T2.
    ASSERT_EQ(p.GetList()->count(), 3) << "an empty FILEFOTO is listed too";
    EXPECT_EQ(p.GetList()->GetItemImageFilename(0), p.GetDirFoto() + "/a.png");
    EXPECT_EQ(p.GetList()->GetItemImageFilename(1), p.GetDirFoto() + "/")
        << "a name leaving the folder names none";
    // Without a cart the double click zooms: only an existing file opens.
    p.GetList()->setCurrentRow(0);
    {
        ZoomCloser closer;
        p.OnDoppioClick();
        EXPECT_TRUE(closer.zoomed());
    }
    for (int row : {1, 2}) {
        p.GetList()->setCurrentRow(row);
        // A closer is needed even where no zoom is expected: if one did open, the test would fail
        // here instead of waiting for the dialog to be closed.
        ZoomCloser closer;
        p.Zoom();
        EXPECT_FALSE(closer.zoomed()) << row;
    }
    // With a cart it adds (the line editor is not in this version: said once).
    CChildDlgCarrello& c = cart();
    // From here the same double click takes the other branch and tries to add.
    p.SetCarrello(&c);
    p.GetList()->setCurrentRow(0);
    p.OnDoppioClick();
    EXPECT_EQ(notAvailable(), 1);
}

TEST_F(CataloguePanes, ListPaneShowsThePhotoOfTheFolderAndAddsOnDoubleClick) {
    item("L1", "Con foto");
    item("L2", "Fuori cartella");
    photo("L1", "a.png");
    photo("L2", "../a.png");
    // The preview is built with the pane, so photo handling has to be switched on before Create.
    m_configure = [](IChildListaArticoli& p) { p.SetGestisciFoto(1); };
    auto& p = openIn<CChildListaArticoli>();
    ASSERT_TRUE(p.GetPreview());
    auto* size = qobject_cast<QLineEdit*>(
        CDialogItem::Find(p.GetPreview(), CDorvoChildFotoPreview::IDC_EDIT_DIMENSIONI));
    ASSERT_TRUE(size);
    p.GetList()->SelectItem(0, true);
    EXPECT_EQ(p.GetCodiceCorrente(), "L1");
    EXPECT_EQ(size->text(), "64x48");
    // The first row is unselected so that row 1 is the only one selected and decides the preview.
    p.GetList()->UnselectAllItems();
    p.GetList()->SelectItem(1, true);
    // The name of L2 leaves the folder, so no picture is read and the size of the previous one
    // must not stay on show.
    EXPECT_EQ(size->text(), "");

    CChildDlgCarrello& c = cart();
    p.SetCarrello(&c);
    doubleClick(*p.GetList(), 0);
    EXPECT_EQ(notAvailable(), 1);
}

TEST_F(CataloguePanes, RestaurantPaneCascadesSearchesAndAddsOncePerDoubleClick) {
    // With this setting on, the categories offered depend on the department chosen.
    setting("default/categoria/associareparto", "1");
    item("B1", "Vino rosso", 1, "R2", "C2");
    item("B2", "Acqua", 1, "R2");
    item("A1", "Spaghetti", 1, "R1", "C1");
    auto& p = openIn<CChildListaArticoliComanda>(8);
    EXPECT_EQ(p.GetList()->GetItemCount(), 0) << "empty until the first search";
    EXPECT_FALSE(p.GetRibbonBar()->isVisible());
    // The waiter sees no cost and no margin.
    EXPECT_FALSE(p.GetList()->GetColumnVisible(CChildListaArticoli::COL_COSTO));
    EXPECT_FALSE(p.GetList()->GetColumnVisible(CChildListaArticoli::COL_MARGINE));
    CExtComboBox* reparto = p.GetCombo(CChildListaArticoliComanda::IDC_REPARTO);
    ASSERT_TRUE(reparto);
    const int bevande = static_cast<QComboBox*>(reparto)->findText(QStringLiteral("Bevande"));
    ASSERT_GE(bevande, 0);
    reparto->setCurrentIndex(bevande);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so the test emits it to make the pane react.
    emit reparto->activated(bevande);
    // The choice itself starts the search, unlike in the list pane. Acqua (B2) comes before Vino
    // rosso (B1), and A1 is left out as it belongs to R1.
    EXPECT_EQ(column(*p.GetList(), 0), QStringList({"B2", "B1"})) << "ordered by description";
    CExtComboBox* categoria = p.GetCombo(CChildListaArticoliComanda::IDC_CATEGORIA);
    QStringList categories;
    for (int i = 0; i < categoria->count(); ++i)
        categories << categoria->itemText(i);
    // Of the three categories only Vini belongs to R2; Varie, which has no department, is left out
    // too.
    EXPECT_EQ(categories, QStringList({"** Tutti **", "Vini"}));
    // Enter in a search field runs the search.
    p.m_editDescrizione->setText("vino");
    QTest::keyClick(p.m_editDescrizione, Qt::Key_Return);
    // The case of the typed text does not matter, and the department chosen before still applies.
    EXPECT_EQ(column(*p.GetList(), 0), QStringList({"B1"}));
    // One gesture, one add.
    CChildDlgCarrello& c = cart();
    p.SetCarrello(&c);
    // A real gesture rather than a direct call, so a pane that reacted to more than one of its
    // events would be caught by the count.
    doubleClick(*p.GetList(), 0);
    EXPECT_EQ(notAvailable(), 1);
    // "Cancella" empties the texts and the rows; the combos stay.
    click(&p, CChildListaArticoliComanda::IDC_CANCELLA);
    EXPECT_EQ(p.m_editDescrizione->text(), "");
    EXPECT_EQ(p.GetList()->GetItemCount(), 0);
    EXPECT_EQ(reparto->currentText(), "Bevande");
}

} // namespace catalogue_panes_test
