// MDI children fit their area: a form view larger than the area scrolls inside it and its list
// shows five rows; a restored frame stays inside the area, also when the area shrinks.
#include "framework/mdi/CDorvoChildFrame.h"
#include "platform/widgets/CFormView.h"

#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A form of many fields above a list, as the search and management views are.
class CTallView : public CFormView {
public:
    CTallView() : CFormView(6640, nullptr) {
        auto* form = new QFormLayout(this);
        for (int i = 0; i < 30; ++i)
            form->addRow(QStringLiteral("Campo %1").arg(i), new QLineEdit(this));
        list = new QTableView(this);
        list->setModel(&model);
        form->addRow(list);
    }
    QStandardItemModel model{10, 2};
    QTableView* list;
};

class ChildFit : public ::testing::Test {
protected:
    void SetUp() override {
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_main.resize(600, 400);
        m_main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_main));
    }
    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
};

} // namespace

TEST_F(ChildFit, AFormViewLargerThanItsAreaScrollsAndItsListShowsFiveRows) {
    m_area->setViewMode(QMdiArea::TabbedView);
    auto* frame = new CDorvoChildFrame;
    auto* view = new CTallView;
    frame->setWidget(view);
    m_area->addSubWindow(frame);
    frame->ActivateFrame();
    QApplication::processEvents();
    EXPECT_TRUE(m_area->viewport()->rect().contains(frame->geometry()));
    ASSERT_NE(view->findChild<QScrollArea*>(), nullptr);
    EXPECT_GE(view->list->height(), 5 * view->list->verticalHeader()->defaultSectionSize());
}

TEST_F(ChildFit, ARestoredFrameStaysInsideItsArea) {
    auto* frame = new CDorvoChildFrame;
    frame->setWidget(new QLineEdit);
    m_area->addSubWindow(frame);
    frame->showNormal();
    frame->setGeometry(300, 200, 900, 700);
    frame->hide();
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(m_area->viewport()->rect().contains(frame->geometry()));

    m_main.resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(m_area->viewport()->rect().contains(frame->geometry()));
}
