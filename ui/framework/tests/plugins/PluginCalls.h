#pragma once
// The test plug-ins write each call of theirs into a property of the application object,
// where the walk tests read them in order.
#include <QCoreApplication>
#include <QStringList>
#include <QVariant>

inline void RecordPluginCall(const QString& call) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QStringList calls = app->property("corvaPluginCalls").toStringList();
    calls << call;
    app->setProperty("corvaPluginCalls", calls);
}
