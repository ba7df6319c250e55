// The ribbon bar alone: the owner's hooks, enabling, folding of groups, drop-down choices.
#include "platform/widgets/CRibbonBar.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace ribbon_bar_test {

// Records the calls the bar makes, so the test can compare both which hooks ran and in what order.
struct Owner : CRibbonBarOwner {
    QStringList log;
    QString text = "uno";
    bool enabled = true;
    void OnRibbonCommand(int id) override { log << QStringLiteral("command %1").arg(id); }
    // Item 2 follows the enabled flag and item 3 is the checked one; for other ids the enabled
    // state stays as the bar passed it.
    void OnRibbonUpdate(int id, bool& e, bool& checked) override {
        if (id == 2)
            e = enabled;
        checked = id == 3;
    }
    void OnRibbonTextGet(int id, QString& t) override {
        t = id == 10 ? text : QStringLiteral("lista %1").arg(id);
    }
    // Refuses a new text that contains an x, which gives the test a rejected entry.
    bool OnRibbonTextVerify(int, const QString&, const QString& n) override { return !n.contains('x'); }
    void OnRibbonTextSet(int id, const QString& t) override {
        text = t;
        log << QStringLiteral("set %1 %2").arg(id).arg(t);
    }
    bool OnRibbonListFill(int id, QListWidget& list) override {
        if (id != 11)
            return false;
        list.addItems({"a", "b"});
        return true;
    }
    // Reads the current item, so the bar has to make the chosen entry current before it calls this
    // hook.
    void OnRibbonListChoice(int id, QListWidget& list) override {
        log << QStringLiteral("choice %1 %2").arg(id).arg(list.currentItem()->text());
    }
};

TEST(RibbonBar, HooksEnablingFoldingAndChoices) {
    // Declared before the bar and therefore destroyed after it, as the bar keeps using its owner.
    Owner owner;
    CRibbonBar bar;
    bar.SetOwner(&owner);
    // The last argument is the folding level: 0, 5 and 10 for the three groups, and the highest
    // folds first.
    CRibbonBar::CGroup* a = bar.AddGroup("Carica", {}, 0);
    a->AddLargeButton(1, "Ricerca", {});
    a->AddLargeButton(2, "Cancella", {});
    a->AddLargeButton(3, "Spunta", {}, "suggerimento");
    CRibbonBar::CGroup* b = bar.AddGroup("Ricerca", {}, 5);
    b->AddRow();
    b->AddLabel("Codice");
    b->AddTextField(10, 100);
    b->AddRow();
    b->AddDropDownField(11, 180, 150, 180);
    CRibbonBar::CGroup* c = bar.AddGroup("Gestione", {}, 10);
    c->AddLargeButton(4, "Inserisci", {});
    c->AddLargeButton(5, "Modifica", {});
    c->AddLargeButton(6, "Elimina", {});
    // Wide enough for all three groups to start unfolded.
    bar.resize(2000, 120);
    bar.show();
    bar.UpdateItems();

    auto* edit = static_cast<QLineEdit*>(bar.GetItem(10));
    EXPECT_EQ(edit->text(), "uno");
    // A drop-down field is a composite, so its line edit is looked up inside it; item 10 above is
    // the line edit itself.
    EXPECT_EQ(bar.GetItem(11)->findChild<QLineEdit*>()->text(), "lista 11");
    EXPECT_TRUE(static_cast<QToolButton*>(bar.GetItem(3))->isChecked());
    EXPECT_EQ(bar.GetItem(3)->toolTip(), "suggerimento");

    // Enable through the update hook: a disabled button runs nothing.
    owner.enabled = false;
    bar.UpdateItems();
    EXPECT_FALSE(bar.GetItem(2)->isEnabled());
    bar.Press(2);
    bar.Press(1);
    // Only the press of item 1 was logged; the one on the disabled item 2 left no trace.
    EXPECT_EQ(owner.log, QStringList({"command 1"}));

    // A refused text restores the field; an accepted one is set.
    bar.CommitText(10, "xx");
    EXPECT_EQ(edit->text(), "uno");
    bar.CommitText(10, "due");
    EXPECT_EQ(owner.text, "due");
    EXPECT_EQ(owner.log.last(), "set 10 due");

    // A drop-down: filled, then chosen.
    EXPECT_EQ(bar.OpenList(10), nullptr);
    QListWidget* list = bar.OpenList(11);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2);
    // Index 1 of "a", "b" is "b".
    bar.ChooseListEntry(1);
    EXPECT_EQ(owner.log.last(), "choice 11 b");

    // Too narrow: the highest level folds first, then the next.
    EXPECT_FALSE(bar.IsCollapsed(c));
    int width = 2000;
    // Narrows by 10 pixels at a time and stops at the first fold, so the checks below see which
    // group went first; a large jump could fold several at once.
    while (width > 0 && !bar.IsCollapsed(a) && !bar.IsCollapsed(b) && !bar.IsCollapsed(c))
        bar.resize(width -= 10, 120);
    EXPECT_TRUE(bar.IsCollapsed(c));
    EXPECT_FALSE(bar.IsCollapsed(b));
    EXPECT_FALSE(bar.IsCollapsed(a));
    bar.resize(60, 120);
    EXPECT_TRUE(bar.IsCollapsed(b));
    // Folding is undone when the width returns.
    bar.resize(2000, 120);
    EXPECT_FALSE(bar.IsCollapsed(b));
    EXPECT_FALSE(bar.IsCollapsed(c));
}

} // namespace ribbon_bar_test
