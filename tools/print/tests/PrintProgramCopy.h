#pragma once
// A copy of the built corvaBizPrint in a test folder with the test driver beside it (its
// plug-in walk loads it), the user's runtime folder of the test, and what the driver reports:
// the program's state (PID, FRAME, DOC, ROW lines) and its messages. While it lives, automation
// clients of this process start and reach that copy.
#include "framework/print/automation/IDorvoPrint.h"
#include "platform/testing/HangLimit.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

class CPrintProgramCopy {
public:
    // `folder`: an empty test folder of its own.
    explicit CPrintProgramCopy(const QString& folder, const QString& program, const QString& driver,
                               const QString& binaries)
        : m_folder(folder) {
        const QString copy = QDir(folder).filePath("programma");
        QDir().mkpath(copy);
        EXPECT_TRUE(QFile::copy(program, copy + "/corvaBizPrint"));
        QFile::setPermissions(copy + "/corvaBizPrint", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir bin(binaries);
        for (const QString& lib : bin.entryList({"*.so"}, QDir::Files)) {
            EXPECT_TRUE(QFile::link(bin.filePath(lib), copy + "/" + lib));
        }
        EXPECT_TRUE(QFile::copy(driver, copy + "/libcorvaBizPrintDriver.so"));
        m_runtime = QDir(folder).filePath("run");
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        set("XDG_RUNTIME_DIR", m_runtime);
        set("XDG_CONFIG_HOME", QDir(folder).filePath("config"));
        set("CORVABIZ_PRINT_DRIVER_STATE", QDir(folder).filePath("stato.txt"));
        set("CORVABIZ_PRINT_DRIVER_LOG", QDir(folder).filePath("driver.log"));
        set("CORVABIZ_PRINT_DRIVER_COMMANDS", QDir(folder).filePath("comandi.txt"));
        m_program = copy + "/corvaBizPrint";
        IDorvoPrint::SetServerProgram(m_program);
    }
    // Ends the program when it still runs and gives the environment back.
    ~CPrintProgramCopy() {
        const qint64 pid = Pid();
        if (IsProgram(pid)) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
            // Until the process is gone: its files (the engine's database among them) are
            // closed after its program's image, which the check above reads.
            WaitFor([this, pid] { return !Running(pid); }, 20000);
        }
        IDorvoPrint::SetServerProgram(QString());
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    CPrintProgramCopy(const CPrintProgramCopy&) = delete;
    CPrintProgramCopy& operator=(const CPrintProgramCopy&) = delete;

    const QString& Program() const { return m_program; }
    const QString& Runtime() const { return m_runtime; }

    QStringList State() const { return readLines("stato.txt"); }
    QStringList Log() const { return readLines("driver.log"); }
    // The state's lines that begin with the prefix, without it.
    QStringList Lines(const QString& prefix) const {
        QStringList result;
        for (const QString& line : State())
            if (line.startsWith(prefix))
                result << line.mid(prefix.size());
        return result;
    }
    qint64 Pid() const {
        const QStringList pid = Lines("PID ");
        return pid.isEmpty() ? 0 : pid.first().toLongLong();
    }
    bool Running(qint64 pid) const { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }
    // Whether the process `pid` runs this copy of the program: a process id the state names
    // may belong to another process once the program ended, which a signal must not reach.
    bool IsProgram(qint64 pid) const {
        if (pid <= 0)
            return false;
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        return !exe.isEmpty() && exe == QFileInfo(m_program).canonicalFilePath();
    }
    // One command for the driver ("reload").
    void Command(const QString& text) const {
        QFile f(QDir(m_folder).filePath("comandi.txt"));
        if (f.open(QIODevice::Append))
            f.write(text.toUtf8() + '\n');
    }
    // Waits, the event loop running, until the condition holds; false when it never did.
    static bool WaitFor(const std::function<bool()>& condition, int ms = 30000) {
        return WaitServingEvents(condition, ms);
    }

private:
    void set(const char* name, const QString& value) {
        m_saved.append({name, qgetenv(name)});
        qputenv(name, value.toLocal8Bit());
    }
    QStringList readLines(const QString& name) const {
        QFile f(QDir(m_folder).filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }

    QString m_folder;
    QString m_runtime;
    QString m_program;
    QList<QPair<const char*, QByteArray>> m_saved;
};
