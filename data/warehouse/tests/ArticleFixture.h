#pragma once
// Articles on a test database: the settings the article reads, and rows written by SQL so
// that the tests read back exactly what a user's database holds.
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include "data/testing/TableFixture.h"
#include <QStringList>

class ArticleFixture : public TableFixture {
protected:
    void SetUp() override {
        CConfigReader::SetApplicationDatabase(&db());
        setting("precisione/prezzi", "2");
        setting("precisione/sconti", "2");
        setting("precisione/iva", "2");
        setting("default/articolo/moltiplicatorelistino", "1");
        sql("UPDATE OR INSERT INTO TIPO_ARTICOLO (ID, DESCRIZIONE) VALUES (1, 'Merce') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('22', 'Ordinaria', '22', 1)");
    }
    void TearDown() override { CConfigReader::SetApplicationDatabase(nullptr); }
    void setting(const QString& key, const QString& value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {key, value});
    }
    // An article with a code, an EAN (NULL when empty) and a description.
    void article(const QString& id, const QString& ean = {}, const QString& description = {}) {
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, ID_IVA) VALUES (?, ?, ?, '22')",
                        {id, ean.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(ean),
                         description.isEmpty() ? id : description});
    }
    void alternative(const QString& article, const QString& code, int type) {
        db().ExecuteSQL("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES (?, ?, ?)",
                        {article, code, type});
    }
    // The columns of a stored article row, NULL as "-".
    QString columns(const QString& id, const QStringList& names) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT " + names.join(", ") + " FROM ARTICOLO WHERE ID = ?");
        q.addBindValue(id);
        EXPECT_TRUE(q.exec());
        if (!q.next())
            return "no row";
        QStringList parts;
        for (int i = 0; i < names.size(); ++i)
            parts << (q.isNull(i) ? QString("-") : q.value(i).toString());
        return parts.join('|');
    }

public:
    static Decimal dec(const char* text) { return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT); }
    static QString text(const Decimal& d) { return d.ToString2(LOCALE_INVARIANT, false); }
};
