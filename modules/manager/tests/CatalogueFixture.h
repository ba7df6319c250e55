/*
 * Gives a test a configured home, an open embedded database with a small catalogue in it, and one
 * real photo. SetUp works in a fixed order: the base fixture, the photo folder, the ini text
 * naming that folder, the registry, the connection, and then the rows and the image. The data
 * holds awkward cases on purpose: ids with an apostrophe, a non-ASCII id, articles without family
 * or photo, and photo names that are absent or lead out of the folder. TearDown closes the
 * connection before the base fixture ends.
 */
#pragma once
// A private database with a few categories, families and articles (photos as small PNGs in
// the configuration's "Foto Dir"), the dialogs' messages recorded and answered.
#include "ManagerTestSupport.h"
#include "partners/tests/QueryRows.h"
#include "platform/CDatabase.h"
#include <QImage>
#include <QSqlQuery>

class CatalogueFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        m_foto = home() + "/foto";
        QDir().mkpath(m_foto);
        writeIni(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=embedded\ndatabase=db/prova.fdb\n"
                                "dbusername=SYSDBA\ndbpassword=\nRootDirectory=%1\nFoto Dir=%2\n")
                     .arg(home(), m_foto)
                     .toUtf8());
        // A fatal assertion leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(registry()->Initialize("prova"));
        m_db.Open(embedded());
        // Categories come first, then the families naming them, then the articles naming both. A
        // doubled quote is SQL escaping, so 'C''3' is stored as C'3.
        for (const char* statement : {
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('C1', 'Pasta', 1)",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('C2', 'Bevande', 0)",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('C''3', 'Dolci', 1)",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Secca', 'C1')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F2', 'Fresca', 'C1')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F''3', 'Gassate', 'C2')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, ID_FAMIGLIA, FILEFOTO) "
                 "VALUES ('A1', 'Spaghetti', 'C1', 'F1', 'a1.png')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, ID_FAMIGLIA, FILEFOTO) "
                 "VALUES ('A2', 'Tagliatelle', 'C1', 'F2', 'manca.png')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, ID_FAMIGLIA, FILEFOTO) "
                 "VALUES ('A3', 'Aranciata', 'C2', 'F''3', '../a1.png')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, ID_FAMIGLIA) "
                 "VALUES ('A''4', 'Cannolo', 'C''3', NULL)",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('CAFFÈ', 'Caffè in grani')",
             })
            m_db.ExecuteSQL(QString::fromUtf8(statement));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        ASSERT_TRUE(photo.save(m_foto + "/a1.png"));
    }
    void TearDown() override {
        m_db.Close();
        ManagerFixture::TearDown();
    }

    CDatabase& db() { return m_db; }
    void sql(const QString& statement) { m_db.ExecuteSQL(statement); }
    // Reads the first column of the first row; -1 means no row came back, which keeps a failed
    // query apart from a true count of 0.
    long count(const QString& statement) {
        QSqlQuery q(m_db.Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    QStringList rows(const QString& sql) { return QueryRows(m_db.Connection(), sql, QString()); }

    QString m_foto;
    CDatabase m_db;
};
