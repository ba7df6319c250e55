// The date field shows its whole date at its smallest width, enabled or not, with a calendar
// popup's arrow or with spin buttons, at the default font and at a large one.
#include "controls/CDateEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(CDateEdit, TheWholeDateShowsAtItsSmallestWidth) {
    QFont large = QApplication::font();
    large.setPixelSize(18);
    large.setWeight(QFont::DemiBold);
    large.setItalic(true);
    const struct {
        bool popup;
        bool enabled;
        bool largeFont;
    } cases[] = {{true, false, false}, {true, true, false}, {false, false, false}, {true, false, true},
                 {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "popup " << c.popup << " enabled " << c.enabled << " large " << c.largeFont);
        QWidget host;
        if (c.largeFont)
            host.setFont(large);
        auto* layout = new QHBoxLayout(&host);
        auto* date = new CDateEdit(&host);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(c.popup);
        date->setDate(QDate(2026, 12, 15));
        date->setEnabled(c.enabled);
        layout->addWidget(date);
        layout->addWidget(new QLineEdit(&host), 1);
        host.resize(10, 10); // the layout gives each field no more than its smallest size
        host.show();
        QApplication::processEvents();
        auto* field = date->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("15/12/2026"));
        // The field draws its text 2 px in from each side, its cursor after it.
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()) + 6, field->width()) << date->width();
    }
}
