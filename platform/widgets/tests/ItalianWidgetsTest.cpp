// The standard widgets speak Italian in every program (the test main sets up as programs do).
#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drops the mnemonic mark and whatever follows the tab, which is the shortcut, so that only the
// caption is compared.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions()) {
        if (!a->isSeparator())
            texts << a->text().remove(u'&').section(u'\t', 0, 0);
    }
    return texts;
}

} // namespace

TEST(ItalianWidgetsTest, NumbersMenusAndDialogsAreItalian) {
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(QLocale().groupSeparator(), ".");

    QDoubleSpinBox spin;
    spin.setDecimals(2);
    spin.setMaximum(100000);
    spin.setValue(1234.5);
    // The spin box leaves out the thousands separator unless told to show it, hence "1234,50" and
    // not "1.234,50".
    EXPECT_EQ(spin.text(), "1234,50");

    QLineEdit edit;
    // The menu belongs to the caller, so it is held by a unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = actionTexts(*menu);
    EXPECT_TRUE(texts.contains("Seleziona tutto")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Incolla")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains("Select All"));

    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    // Forces Qt's own dialog, whose buttons are child widgets; a native one would offer no button
    // box with captions to read. Set before the search for the box below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QStringList buttons;
    for (QAbstractButton* b : box->buttons())
        buttons << b->text().remove(u'&');
    EXPECT_TRUE(buttons.contains("Apri")) << buttons.join(" | ").toStdString();
    EXPECT_TRUE(buttons.contains("Annulla")) << buttons.join(" | ").toStdString();
}
