#pragma once
// The data folder a test's program runs in: the shipped report templates as its report folder,
// the test's database as the current configuration (so that "p_dsn" opens it), and the text of
// the PDF files it prints.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/counter/CounterPrinters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

class CDatabase;

namespace data_folder_fixture {

// Writes the folder's corvaBiz.ini: one embedded configuration on `databasePath`.
inline bool scriviIni(const QString& folder, const QString& databasePath) {
    QFile ini(QDir(folder).filePath("corvaBiz.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(
        QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                       "RootDirectory=%2\n")
            .arg(databasePath, folder)
            .toUtf8());
    return true;
}

// The text of a PDF file, laid out as printed.
inline QString testoPdf(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF file a printer of that name prints to in `folder`.
inline QString pdfStampante(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// The counter's printers by name print to PDF files in `folder`; "Spenta" is no printer.
inline void stampantiPdf(const QString& folder) {
    counter_printers::SetOpener([folder](const QString& name) -> std::unique_ptr<CDC> {
        if (name == QLatin1String("Spenta"))
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfStampante(folder, name));
        printer->setPageSize(QPageSize(QPageSize::A4));
        return CDorvoReportEx::CreatePrinterDC(std::move(printer));
    });
}

// CORVABIZ_HOME on the folder, with the report folder and the ini, and the program's
// configuration read from them; Ripristina puts the environment back.
class DataFolder {
public:
    // Call with ASSERT_NO_FATAL_FAILURE from SetUp.
    void Prepara(const QString& folder, const QString& databasePath, CDatabase* database) {
        m_home = qgetenv("CORVABIZ_HOME");
        m_homeSet = qEnvironmentVariableIsSet("CORVABIZ_HOME");
        m_preparato = true;
        ASSERT_TRUE(QFile::link(QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../reports")).canonicalPath(),
                                QDir(folder).filePath("report")));
        qputenv("CORVABIZ_HOME", folder.toUtf8());
        ASSERT_TRUE(scriviIni(folder, databasePath));
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize());
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(database);
    }
    // The program's administrator released, CORVABIZ_HOME as it was.
    void Ripristina() {
        CApplicationAdministrator::GetInstance()->Delete();
        if (!m_preparato)
            return;
        if (m_homeSet)
            qputenv("CORVABIZ_HOME", m_home);
        else
            qunsetenv("CORVABIZ_HOME");
    }

private:
    QByteArray m_home;
    bool m_homeSet = false;
    bool m_preparato = false;
};

} // namespace data_folder_fixture
