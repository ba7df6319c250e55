/*
 * Checks that combo items keep a colour of their own and that the colour button takes its colour
 * from a modal dialog. The dialog blocks the simulated click that opens it, so a DialogAnswer has
 * to be armed before each click and replies from a timer while the dialog runs. Colours are then
 * compared as stored values and as painted pixels.
 */
#include "controls/CColorComboBox.h"
#include "controls/CColorSelect.h"
#include "controls/ColorFunctions.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next colour dialog as soon as it is open, remembering the colour it showed first.
struct DialogAnswer {
    QColor initial;
    void Cancel() {
        Arm([](QColorDialog* d) { d->reject(); });
    }
    void Choose(const QColor& colour) {
        Arm([colour](QColorDialog* d) {
            d->setCurrentColor(colour);
            d->accept();
        });
    }
    // Polls every 10 ms until the active modal widget is a colour dialog. The timer fires inside
    // the dialog's own event loop, which is how the answer gets in while the click is still
    // blocked. This object is captured by pointer and must outlive the timer.
    void Arm(std::function<void(QColorDialog*)> answer) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer, answer] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                initial = dialog->currentColor();
                // Stopped before answering, so one arming answers one dialog. The timer is deleted
                // later because its own slot is still running here.
                timer->stop();
                timer->deleteLater();
                answer(dialog);
            }
        });
        timer->start(10);
    }
};

} // namespace

TEST(CColorComboBox, ItemsCarryTheirColours) {
    CColorComboBox combo;
    EXPECT_EQ(combo.AddString(QStringLiteral("Rosso"), RGB(255, 0, 0)), 0);
    EXPECT_EQ(combo.AddString(QStringLiteral("Nessuno"), CLR_NONE), 1);
    // Inserting at 0 moves the others down: Rosso from 0 to 1, Nessuno from 1 to 2. Their colours
    // must move with them.
    EXPECT_EQ(combo.InsertString(0, QStringLiteral("Blu"), RGB(0, 0, 255)), 0);
    // Added through the plain Qt call, so item 3 has text but no colour record; it must read as
    // CLR_NONE, like an index out of range.
    combo.addItem(QStringLiteral("senza record"));
    const struct {
        int index;
        COLORREF colour;
    } cases[] = {{0, RGB(0, 0, 255)}, {1, RGB(255, 0, 0)}, {2, CLR_NONE}, {3, CLR_NONE}, {-1, CLR_NONE}, {4, CLR_NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(combo.GetItemColor(c.index), c.colour) << c.index;
    CColorComboBox::CItemInfo info;
    ASSERT_TRUE(combo.GetItemInfo(1, info));
    EXPECT_EQ(info.GetString(), QStringLiteral("Rosso"));
    EXPECT_EQ(info.GetData(), 0);
    EXPECT_FALSE(combo.GetItemInfo(3, info));

    // Drawn: its own colour, the background for none, the highlight when selected.
    QImage image(100, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPalette pal = combo.palette();
    const struct {
        int index;
        bool selected;
        QColor fill;
    } draws[] = {{1, false, QColor(255, 0, 0)}, {2, false, pal.color(QPalette::Base)},
                 {1, true, pal.color(QPalette::Highlight)}};
    for (const auto& d : draws) {
        image.fill(Qt::black);
        combo.DrawItem(&painter, image.rect(), d.index, d.selected);
        EXPECT_EQ(image.pixelColor(95, 2), d.fill) << d.index;
    }
    // Black is none of the colours expected above, so a pixel left black shows that nothing was
    // painted.
    image.fill(Qt::black);
    combo.DrawItem(&painter, image.rect(), 3, false);
    EXPECT_EQ(image.pixelColor(95, 2), QColor(Qt::black)) << "an item without a record draws nothing";
}

TEST(CColorSelect, CancelKeepsTheColourAndTheClickUnheard) {
    QWidget parent;
    auto* button = new CColorSelect(&parent);
    button->resize(60, 24);
    parent.show();
    int clicks = 0;
    // Counts the clicks that get out to listeners: a cancelled dialog must add none, an accepted
    // one exactly one.
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button->SetColor(RGB(1, 2, 3));

    DialogAnswer answer;
    answer.Cancel();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(answer.initial, QColor(Qt::black)) << "the dialog starts from black";
    EXPECT_EQ(button->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(clicks, 0);

    answer.Choose(QColor(10, 20, 30));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->grab().toImage().pixelColor(30, 12), QColor(10, 20, 30)) << "the face shows the colour";

    // The keyboard click works the same way.
    button->setFocus();
    answer.Cancel();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    answer.Choose(QColor(200, 100, 0));
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->GetColor(), RGB(200, 100, 0));
}
