/*
 * Checks font descriptions in Italian and the conversion between point sizes and pixel heights,
 * taking the expected heights from the resolution of the primary screen, so a QGuiApplication must
 * exist before the tests run.
 */
#include "dblib/CFontUtility.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(CFontUtility, DescriptionInItalian) {
    QFont font(QStringLiteral("Arial"), 10);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    EXPECT_EQ(CFontUtility::GetFontDescription(font), QStringLiteral("Arial, 10, Grassetto, Corsivo"));
    EXPECT_EQ(CFontUtility::GetFontName(font), QStringLiteral("Arial"));

    QFont semiBold(QStringLiteral("DejaVu Sans"), 12);
    semiBold.setWeight(QFont::DemiBold); // 600: not bold
    EXPECT_EQ(CFontUtility::GetFontDescription(semiBold), QStringLiteral("DejaVu Sans, 12"));
}

TEST(CFontUtility, HeightsAndPointsAtTheScreenResolution) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // Rounded to the nearest, sign dropped.
    for (int points : {8, 10, 12, 36}) {
        // At 96 dpi, 10 points are 13.33 pixels, so 13. Going back, 13 * 72 / 96 is 9.75: it has
        // to be rounded to give 10 again, as cutting it off would give 9.
        const int height = CFontUtility::GetFontHeight(points);
        EXPECT_EQ(height, qRound(points * dpi / 72.0)) << points;
        EXPECT_EQ(CFontUtility::GetFontHeight(-points), height);
        EXPECT_EQ(CFontUtility::GetFontPointSize(-height), CFontUtility::GetFontPointSize(height));
        EXPECT_EQ(CFontUtility::GetFontPointSize(height), points) << points;
    }
    // A font given in pixels is described by its point size.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // A QFont sized in pixels reports a point size of -1, so the description has to work the
    // points out from the pixels.
    pixels.setPixelSize(CFontUtility::GetFontHeight(10));
    EXPECT_EQ(CFontUtility::GetFontDescription(pixels), QStringLiteral("DejaVu Sans, 10"));
}
