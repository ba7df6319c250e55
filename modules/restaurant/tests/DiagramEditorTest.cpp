// The diagram editor the room plan draws on: the text forms of tables and walls, design mode
// against service mode, what sets the modified flag, the clicks it tells and the scene edge.
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramMuro.h"
#include "restaurant/diagram/CDiagramTavolo.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test a fresh editor with restraints and keyboard switched on and a scene of 400 x 300
// in a larger, visible window.
class DiagramEditor : public ::testing::Test {
protected:
    DiagramEditor() {
        m_editor.SetRestraints(1);
        m_editor.SetKeyboardInterface(1);
        // CreateFromString chooses the class by the type string, so both types must be registered
        // before a test builds an entity.
        m_editor.RegisterEntity(CDiagramTavolo::GetTypeString(), &CDiagramTavolo::CreateFromString);
        m_editor.RegisterEntity(CDiagramMuro::GetTypeString(), &CDiagramMuro::CreateFromString);
        m_editor.SetVirtualSize(400, 300);
        // The view is larger than the scene, so the points the tests click and drag lie inside the
        // viewport.
        m_editor.resize(500, 400);
        m_editor.show();
    }
    // The entity belongs to the editor once added; the returned pointer is only for looking at it
    // and must not be deleted.
    CDiagramEntity* add(const QString& text) {
        CDiagramEntity* e = m_editor.CreateFromString(text);
        m_editor.AddObject(e);
        return e;
    }
    // Joins the edges in the order left, top, right, bottom, the order of the text form, so one
    // comparison shows all four.
    static QString bounds(const CDiagramEntity* e) {
        return QString("%1,%2,%3,%4").arg(e->GetLeft()).arg(e->GetTop()).arg(e->GetRight()).arg(e->GetBottom());
    }
    // A point of the scene in the view's coordinates.
    QPoint at(double x, double y) { return m_editor.mapFromScene(QPointF(x, y)); }
    // The events go to the viewport, the widget that receives the mouse in a scroll area, and the
    // points are in its coordinates.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(m_editor.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(m_editor.viewport(), to);
        QTest::mouseRelease(m_editor.viewport(), Qt::LeftButton, {}, to);
    }

    CDiagramEditor m_editor;
};

} // namespace

TEST_F(DiagramEditor, TextFormsComeBackWithTheirTypeAndBounds) {
    // Covers whole numbers, fractions, the upper limit of 100000 and the bare type name, which
    // gives an entity with all edges at 0.
    const struct {
        const char* text;
        const char* type;
        const char* bounds;
    } cases[] = {
        {"tavolo;10;20;110;80", "tavolo", "10,20,110,80"},
        {"muro;0.5;0;20.25;100", "muro", "0.5,0,20.25,100"},
        {"tavolo;0;0;100000;100000", "tavolo", "0,0,100000,100000"},
        {"tavolo", "tavolo", "0,0,0,0"},
        {"muro", "muro", "0,0,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // These entities are never added to the editor, so the test has to free them itself.
        std::unique_ptr<CDiagramEntity> e(m_editor.CreateFromString(c.text));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetType(), c.type);
        EXPECT_EQ(bounds(e.get()), c.bounds);
        // The text an entity writes must build an equal entity again, since a saved layout is read
        // back this way.
        std::unique_ptr<CDiagramEntity> again(m_editor.CreateFromString(e->GetString()));
        ASSERT_NE(again, nullptr) << e->GetString().toStdString();
        EXPECT_EQ(again->GetType(), c.type);
        EXPECT_EQ(bounds(again.get()), c.bounds);
        EXPECT_LE(e->GetString().size(), 1000);
    }
    // In turn: empty text, an unregistered type, a letter, nan, a negative edge, one above 100000,
    // right before left, bottom before top, too few and too many numbers, a decimal comma and a
    // capital letter in the type.
    for (const char* bad : {"", "sedia;0;0;10;10", "tavolo;a;0;10;10", "tavolo;nan;0;10;10", "tavolo;-1;0;10;10",
                            "tavolo;0;0;100001;10", "tavolo;50;0;10;10", "tavolo;0;50;10;10", "tavolo;0;0;10",
                            "tavolo;0;0;10;10;5", "tavolo;1,5;0;10;10", "Tavolo;0;0;10;10"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(m_editor.CreateFromString(bad), nullptr);
    }
}

TEST_F(DiagramEditor, OnlyTheUsersMovesInDesignModeSetModified) {
    auto* tavolo = static_cast<CDiagramTavolo*>(add("tavolo;10;10;110;70"));
    add("muro;200;0;220;100");
    // Cleared after the setup, so that adding the entities does not count as a modification.
    m_editor.SetModified(0);
    // Service mode: a drag moves nothing.
    drag(at(50, 40), at(90, 80));
    EXPECT_EQ(bounds(tavolo), "10,10,110,70");
    EXPECT_FALSE(m_editor.IsModified());
    // A colour change is no change of the layout.
    tavolo->SetBkColor(0x0000FF);
    m_editor.RefreshAll();
    EXPECT_FALSE(m_editor.IsModified());

    m_editor.SetDesignMode(1);
    drag(at(50, 40), at(90, 80));
    // The pointer moved by 40 in both directions, and so does every edge: 10,10,110,70 becomes
    // 50,50,150,110.
    EXPECT_EQ(bounds(tavolo), "50,50,150,110");
    EXPECT_TRUE(m_editor.IsModified());
    // The drag has also selected the table, which is what the arrow keys below act on.
    EXPECT_EQ(m_editor.GetSelectedObject(), tavolo);

    // The arrows: 1 pixel, 10 with Shift; no key deletes.
    m_editor.SetModified(0);
    QTest::keyClick(&m_editor, Qt::Key_Right);
    QTest::keyClick(&m_editor, Qt::Key_Down, Qt::ShiftModifier);
    // Right adds 1 to the left and right edges, Shift+Down adds 10 to the top and bottom:
    // 50,50,150,110 becomes 51,60,151,120.
    EXPECT_EQ(bounds(tavolo), "51,60,151,120");
    EXPECT_TRUE(m_editor.IsModified());
    QTest::keyClick(&m_editor, Qt::Key_Delete);
    EXPECT_EQ(m_editor.GetObjectCount(), 2);

    // The bottom-right corner resizes.
    drag(at(149, 119), at(170, 140));
    // The corner goes to the release point itself. Moving it by the drag's 21 pixels would give
    // 172,141 instead; the top-left corner stays.
    EXPECT_EQ(bounds(tavolo), "51,60,170,140");
}

TEST_F(DiagramEditor, RestraintsKeepEntitiesInsideTheScene) {
    CDiagramEntity* e = add("tavolo;10;10;110;70");
    // In service mode the drags would move nothing and the limits would not be tested.
    m_editor.SetDesignMode(1);
    // (1,1): QTest takes the null point for the widget's centre.
    drag(at(20, 20), at(1, 1));
    // The drag of -19 in both directions would put the corner at -9,-9. The table stops at 0,0 and
    // keeps its size of 100 x 60.
    EXPECT_EQ(bounds(e), "0,0,100,60") << "no negative coordinate";
    drag(at(50, 30), at(399, 299));
    // Unrestrained, the move by 349 and 269 would end at 449,329; the table stops at the edge with
    // its size kept.
    EXPECT_EQ(bounds(e), "300,240,400,300") << "not past the scene's edge";
    // The keyboard has to respect the same edge: five steps of 10 leave the right side at 400.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&m_editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(e->GetRight(), 400);
}

TEST_F(DiagramEditor, ClicksTellTheEntityItsIndexAndThePoint) {
    add("tavolo;10;10;110;70");
    add("muro;200;0;220;100");
    QSignalSpy clicks(&m_editor, &CDiagramEditor::entityClicked);
    QSignalSpy doubles(&m_editor, &CDiagramEditor::entityDoubleClicked);
    QSignalSpy rights(&m_editor, &CDiagramEditor::entityRightClicked);
    const struct {
        double x, y;
        // The index follows the order of adding, table 0 and wall 1; -1 stands for a click on the
        // empty scene.
        int index;
    } cases[] = {{50, 40, 0}, {210, 50, 1}, {300, 200, -1}};
    // The clicks must be told in service mode and in design mode alike.
    for (bool design : {false, true}) {
        m_editor.SetDesignMode(design);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            clicks.clear();
            rights.clear();
            doubles.clear();
            QTest::mouseClick(m_editor.viewport(), Qt::LeftButton, {}, at(c.x, c.y));
            QTest::mouseClick(m_editor.viewport(), Qt::RightButton, {}, at(c.x, c.y));
            QTest::mouseDClick(m_editor.viewport(), Qt::LeftButton, {}, at(c.x, c.y));
            for (QSignalSpy* spy : {&clicks, &rights, &doubles}) {
                // Only the first signal is examined, not the count, because the simulated double
                // click also sends ordinary presses and can add further clicks.
                ASSERT_FALSE(spy->isEmpty());
                const QList<QVariant> args = spy->first();
                EXPECT_EQ(args.at(0).toInt(), c.index);
                EXPECT_EQ(args.at(1).toPoint(), at(c.x, c.y));
                // For -1 the entity told must be whatever GetObjectA gives for that index.
                EXPECT_EQ(args.at(2).value<CDiagramEntity*>(), m_editor.GetObjectA(c.index));
            }
        }
    }
    m_editor.DeleteAll();
    EXPECT_EQ(m_editor.GetObjectCount(), 0);
    // A selection left over here would point to an entity that no longer exists.
    EXPECT_EQ(m_editor.GetSelectedObject(), nullptr);
}
