#pragma once
// A report test: a private copy of the test database that is the current configuration's
// (so that the connection text callers pass as "p_dsn" opens it), a table of rows to read,
// a folder for templates and the messages the engine shows.
#include "dblib/CDBField.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CDBException.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/tests/ReportPictures.h"
#include <QDir>
#include <QFile>
#include <memory>

class ReportFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        m_db = std::make_unique<CTestDatabase>();
        writeIni(
            QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                           "RootDirectory=%2\n")
                .arg(m_db->Path(), home())
                .toUtf8());
        CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
        ASSERT_TRUE(app->GetRegistry()->Initialize());
        m_dsn = app->GetConnection()->GetDefaultDSNString(QString());
        ASSERT_FALSE(m_dsn.isEmpty());
        db().ExecuteSQL("CREATE TABLE R_RIGHE (ID INTEGER NOT NULL PRIMARY KEY, CATEGORIA VARCHAR(20), "
                        "SOTTO VARCHAR(20), NOME VARCHAR(60), VALORE DOUBLE PRECISION, QTA INTEGER, "
                        "PREZZO NUMERIC(15,3), IMPORTO VARCHAR(30), DATA TIMESTAMP)");
    }
    void TearDown() override {
        CApplicationAdministrator::GetInstance()->Delete();
        m_db.reset();
        SettingsFixture::TearDown();
    }

    CDatabase& db() { return m_db->db(); }

    void addRow(int id, const QString& categoria, const QString& sotto, const QString& nome,
                const QVariant& valore, const QVariant& qta, const QVariant& prezzo = {},
                const QVariant& importo = {}, const QVariant& data = {}) {
        db().ExecuteSQL(
            "INSERT INTO R_RIGHE (ID, CATEGORIA, SOTTO, NOME, VALORE, QTA, PREZZO, IMPORTO, DATA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, categoria, sotto, nome, valore, qta, prezzo, importo, data});
    }

    // A template file of the test folder: the root names the grammar, `content` goes inside.
    QString writeTemplate(const QString& name, const QString& content) {
        return writeFile(name, templateDocument(content));
    }
    QString writeFile(const QString& name, const QString& text) {
        const QString path = QDir(home()).filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        f.write(text.toUtf8());
        return path;
    }

    // A head with the data source "db" on the configuration's database and these sets.
    static QString head(const QString& sets, const QString& more = QString()) {
        return QStringLiteral("<head><datasource id=\"db\" dsn=\"@p_dsn\"/>%1%2</head>").arg(more, sets);
    }
    static QString set(const QString& id, const QString& query, const QString& groups = QString()) {
        return QStringLiteral("<set id=\"%1\" datasource=\"db\"><query>%2</query>%3</set>")
            .arg(id, query.toHtmlEscaped(), groups);
    }

    // A report with p_dsn set and the template loaded.
    std::unique_ptr<CDorvoReportEx> load(const QString& content) {
        auto report = std::make_unique<CDorvoReportEx>();
        report->SetParam("p_dsn", m_dsn);
        const bool loaded = report->CreateReport(writeTemplate("modello.xml", content));
        EXPECT_TRUE(loaded);
        return report;
    }

    // Loads and builds the report measuring on a 254 dots-per-inch picture.
    std::unique_ptr<CDorvoReportEx> build(const QString& content, bool expected = true) {
        auto report = load(content);
        EXPECT_EQ(report->Finalize(&m_dc, false), expected);
        return report;
    }
    // The text of a text box, the class of another element.
    static QString elementText(const CDRElementEx* element) {
        const auto* box = dynamic_cast<const CDRTextBoxEx*>(element);
        return box ? box->m_strText : QStringLiteral("<%1>").arg(typeid(*element).name());
    }
    // The texts of the data rows, a row a list.
    static QList<QStringList> rowTexts(const CDorvoReportEx& report) {
        QList<QStringList> result;
        int first = 0;
        for (int last : report.GetRowItems()) {
            QStringList row;
            for (int i = first; i <= last; ++i)
                row << elementText(report.GetReportItems()[i]);
            result << row;
            first = last + 1;
        }
        return result;
    }
    // The texts of a page's elements, in drawing order.
    static QStringList pageTexts(const CDorvoReportEx& report, int page) {
        int first = 0;
        int last = -1;
        report.GetPageItemRange(page, first, last);
        QStringList texts;
        for (int i = first; i <= last; ++i)
            texts << elementText(report.GetReportItems()[i]);
        return texts;
    }

    std::unique_ptr<CTestDatabase> m_db;
    CPictureDC m_dc;
    QString m_dsn;
    CMessageBoxResponder m_messages;
};

