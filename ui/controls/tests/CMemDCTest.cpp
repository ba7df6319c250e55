/*
 * Draws through CMemDC onto images, a widget and a recorded printer, and checks when and where the
 * pixels arrive. The constructor takes the target painter and an optional rectangle; the drawing
 * reaches an ordinary target when the object is destroyed, which is why the tests put it in an
 * inner scope. Pixels outside the rectangle must stay as they were, and the area inside starts as
 * the painter's background colour.
 */
#include "controls/CMemDC.h"

#include <QImage>
#include <QPicture>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage Canvas() {
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::red);
    return canvas;
}

// A printer as far as the painter's device type goes; it records what is drawn.
class PrinterPicture : public QPicture {
public:
    // Reporting a printer is enough to steer CMemDC to direct drawing, while QPicture still
    // records the commands for playback.
    int devType() const override { return QInternal::Printer; }
};

// A window that paints through the memory surface over its whole area.
class Painted : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The background is set before the surface is made, as the surface is filled with it.
        painter.setBackground(Qt::green);
        CMemDC dc(&painter);
        dc->fillRect(10, 10, 20, 20, Qt::blue);
    }
};

} // namespace

TEST(CMemDC, ReachesTheTargetOnlyWhenItGoesAway) {
    QImage canvas = Canvas();
    {
        QPainter painter(&canvas);
        painter.setBackground(Qt::yellow);
        const QRect rect(10, 10, 50, 50);
        {
            CMemDC dc(&painter, &rect);
            dc->fillRect(20, 20, 10, 10, Qt::blue);
            dc->fillRect(0, 0, 8, 8, Qt::blue); // outside the rectangle: lost
            // Still red: neither the blue square nor the background fill may show while the
            // surface exists.
            EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::red));
            EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::red));
        }
        EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::blue));
        EXPECT_EQ(canvas.pixelColor(29, 29), QColor(Qt::blue));
        EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::yellow)); // filled with the background
        // The rectangle starts at 10 and is 50 wide, so 59 is its last pixel and 60 is already
        // outside.
        EXPECT_EQ(canvas.pixelColor(59, 59), QColor(Qt::yellow));
        EXPECT_EQ(canvas.pixelColor(60, 60), QColor(Qt::red));
        EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::red));
    }
}

TEST(CMemDC, KeepsTheTargetsCoordinates) {
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    painter.setBackground(Qt::yellow);
    painter.translate(30, 40);
    painter.scale(2, 2);
    const QRect rect(0, 0, 10, 10); // device (30, 40)-(50, 60)
    {
        CMemDC dc(&painter, &rect);
        dc->fillRect(5, 5, 5, 5, Qt::blue); // device (40, 50)-(50, 60)
    }
    painter.end();
    EXPECT_EQ(canvas.pixelColor(30, 40), QColor(Qt::yellow));
    EXPECT_EQ(canvas.pixelColor(39, 49), QColor(Qt::yellow));
    // Logical 5 maps to 30 + 5 * 2 = 40 across and 40 + 5 * 2 = 50 down, so (40, 50) is the first
    // blue pixel.
    EXPECT_EQ(canvas.pixelColor(40, 50), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(49, 59), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(50, 60), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(29, 39), QColor(Qt::red));
}

TEST(CMemDC, CoversTheWholeWindowWithoutRectangle) {
    Painted window;
    window.resize(60, 40);
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(59, 39), QColor(Qt::green));
}

TEST(CMemDC, DrawsStraightOntoAPrinter) {
    PrinterPicture printer;
    QPainter painter(&printer);
    painter.setBackground(Qt::yellow);
    const QRect rect(0, 0, 40, 40);
    {
        CMemDC dc(&painter, &rect);
        // On a printer the conversion hands back the target painter itself, with no surface in
        // between.
        EXPECT_EQ(static_cast<QPainter*>(dc), &painter);
        dc->fillRect(10, 10, 10, 10, Qt::blue);
    }
    // The recording has to be finished before it can be played onto the page.
    painter.end();
    QImage page = Canvas();
    QPainter player(&page);
    printer.play(&player);
    player.end();
    EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(page.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::red));
}
