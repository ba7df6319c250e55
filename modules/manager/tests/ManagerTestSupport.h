#pragma once
// What the manager tests share: the tool fixture's configuration with the dialogs' messages
// recorded, the file chooser answered, and the scans for a leaked password.
#include "framework/tests/ToolFixture.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class ManagerFixture : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_oldTmp = qgetenv("TMPDIR");
        QDir().mkpath(home() + "/tmp");
        qputenv("TMPDIR", (home() + "/tmp").toLocal8Bit());
    }
    void TearDown() override {
        qputenv("TMPDIR", m_oldTmp);
        ToolFixture::TearDown();
    }

    // Every message shown since the last Clear, one after the other.
    QString shown() const {
        QStringList texts;
        for (const MessageBoxRequest& r : m_messages.Requests())
            texts << r.text;
        return texts.join("\n----\n");
    }
    bool wasShown(const QString& text) const {
        for (const MessageBoxRequest& r : m_messages.Requests())
            if (r.text.contains(text))
                return true;
        return false;
    }

    // The next file chooser is answered with `path`: typed into its name field and accepted.
    static void answerChooser(const QString& path) {
        auto* timer = new QTimer;
        auto chooser = std::make_shared<QPointer<QFileDialog>>();
        auto ticks = std::make_shared<int>(0);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, path, chooser, ticks, answered] {
            // Once answered, the timer ends with its chooser, also when the chooser is gone
            // already: it must never answer a later test's dialog.
            if (*answered && (!*chooser || !(*chooser)->isVisible())) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ADD_FAILURE() << "the chooser answered: " << box->text().toStdString();
                box->done(QMessageBox::Ok);
                return;
            }
            if (!*chooser) {
                auto* found = qobject_cast<QFileDialog*>(modal);
                if (!found)
                    return;
                *chooser = found;
                *answered = true;
                found->selectFile(path);
                if (auto* name = found->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                QMetaObject::invokeMethod(found, "accept", Qt::QueuedConnection);
                return;
            }
            if (++*ticks > 100) {
                ADD_FAILURE() << "the chooser took no answer for " << path.toStdString();
                (*chooser)->reject();
            }
        });
        timer->start(20);
    }

    static QByteArray digest(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    // The password appears in no message and in no file the runs left in the data folder
    // (the configuration file, which keeps it by design, aside).
    void expectNoSecret(const QString& password, const QStringList& alsoIn = {}) {
        ASSERT_FALSE(password.isEmpty());
        EXPECT_FALSE(shown().contains(password));
        QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file == iniPath() || file.contains("registry-"))
                continue;
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) {
                EXPECT_FALSE(f.readAll().contains(password.toUtf8())) << file.toStdString();
            }
        }
        for (const QString& text : alsoIn)
            EXPECT_FALSE(text.contains(password));
    }

    CMessageBoxResponder m_messages;

private:
    QByteArray m_oldTmp;
};
