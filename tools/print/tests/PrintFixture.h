#pragma once
// A corvaBizPrint test: the report fixture's database with rows, a report folder with a
// template of one row a page, and the program's main frame.
#include "print/CChildFrame.h"
#include "print/CDorvoPrintDoc.h"
#include "print/CDorvoPrintFrame.h"
#include "print/CDorvoPrintView.h"
#include "reporting/tests/ReportFixture.h"
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <functional>

class PrintFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        m_reports = QDir(home()).filePath("report");
        QDir().mkpath(m_reports);
        CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
        ASSERT_TRUE(app->GetConnection()->Connect(QString()));
    }
    void TearDown() override {
        m_frame.reset();
        ReportFixture::TearDown();
    }

    // `pages` rows, one a page (a row as tall as the page's body).
    QString writePages(int pages, const QString& name = "pagine.xml") {
        for (int id = 1; id <= pages; ++id)
            addRow(id, "A", "x", QStringLiteral("riga %1").arg(id), 1.0, id);
        const QString path = QDir(m_reports).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(templateDocument(head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID")) +
                                 "<body><pageheader height=\"100\"><text width=\"1500\" height=\"80\">Elenco "
                                 "@p_titolo</text></pageheader><datasection set=\"righe\"><data set=\"righe\" "
                                 "field=\"nome\" width=\"900\" height=\"2000\"/></datasection></body>")
                    .toUtf8());
        return path;
    }
    // The template with its title written in, so that opening it asks nothing (its data
    // source stays "@p_dsn", which the program fills with its own connection).
    QString writeOpenable(int pages) {
        const QString path = writePages(pages);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        text.replace("@p_titolo", "di prova");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return path;
    }

    CDorvoPrintFrame& frame() {
        if (!m_frame) {
            m_frame = std::make_unique<CDorvoPrintFrame>();
            m_frame->resize(900, 600);
            m_frame->show();
        }
        return *m_frame;
    }
    CDorvoPrintView* view() { return frame().GetActiveView(); }

    // Runs `step` on the modal dialog that the next command opens.
    static void onModal(std::function<void(QWidget*)> step) {
        QTimer::singleShot(0, [step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                onModal(step);
                return;
            }
            step(modal);
        });
    }

    static QString popplerText(const QString& pdf) {
        QProcess process;
        process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_reports;
    std::unique_ptr<CDorvoPrintFrame> m_frame;
};
