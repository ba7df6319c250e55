#pragma once
// Drives a list's context menu in a test: opens it with the keyboard's menu key, runs
// `choose` while it is open, then closes it.
#include "controls/CDorvoListCtrl.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

inline void withContextMenu(CDorvoListCtrl& list, const std::function<void(QMenu*)>& choose) {
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen = true;
        choose(menu);
        if (menu->isVisible())
            menu->close();
    });
    timer.start(0);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10), list.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&list, &event);
    EXPECT_TRUE(seen) << "no menu opened";
}

// Chooses the item of the command; 0 dismisses the menu.
inline void chooseCommand(QMenu* menu, int command) {
    if (command == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == command) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    ADD_FAILURE() << "no item " << command;
}
