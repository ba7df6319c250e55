#pragma once
// Drives nested modal windows in tests: runs `act` on the next modal window of class T that
// shows (a window that opens inside the DoModal of another). The window is found by polling,
// so it is met only once it is really shown.
#include <QApplication>
#include <QTimer>
#include <functional>

template <class T> void whenShown(std::function<void(T*)> act) {
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, before] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog && dialog != before) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Chooses, in the list window of class T that shows next, every row with a cell showing `text`,
// then confirms it; a null text cancels it instead.
template <class T> void chooseWhenShown(const char* text) {
    whenShown<T>([text](T* list) {
        if (!text) {
            list->OnCancel();
            return;
        }
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            for (int c = 0; c < list->List().GetColumnCount(); ++c)
                if (list->List().GetItemText(r, c) == QString::fromUtf8(text))
                    list->List().SelectItem(r, true);
        list->OnOK();
    });
}
