#pragma once
// For tests: the real login dialogs to come, answered from a queue of pairs (none left:
// Annulla). `seen` is told of each dialog before it is answered.
#include "framework/application/CDlgLogin.h"
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

inline std::unique_ptr<QTimer> AnswerLogins(QList<std::pair<QString, QString>>* pairs,
                                            std::function<void(CDlgLogin*)> seen = {}) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [pairs, seen] {
        auto* dialog = qobject_cast<CDlgLogin*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        if (seen)
            seen(dialog);
        if (pairs->isEmpty()) {
            dialog->OnCancel();
            return;
        }
        const auto pair = pairs->takeFirst();
        static_cast<QLineEdit*>(dialog->GetDlgItem(CDlgLogin::IDC_USERNAME))->setText(pair.first);
        static_cast<QLineEdit*>(dialog->GetDlgItem(CDlgLogin::IDC_PASSWORD))->setText(pair.second);
        dialog->OnOK();
    });
    timer->start(5);
    return timer;
}
