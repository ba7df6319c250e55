/*
 * Fills a new run database with numbered articles and gives the same codes back to a benchmark as
 * strings. The three code functions and the SQL loop in Articles build their values separately, so
 * a change of prefix or width has to be made in both or lookups find nothing. Valid numbers run
 * from 1 to the count given to Articles; there is no article 0.
 */
#pragma once
// The articles the article benchmarks start from. Article i: code "000123", EAN
// "8000000000123", alternative code "ALT000123" (type 0) and barcode "9000000000123" (type 1),
// with the VAT code, classification and settings they name.
#include "BenchDatabase.h"
#include <QString>

namespace bench {

inline QString ArticleCode(int i) {
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}
// Thirteen characters: the prefix and twelve padded digits. The last digit belongs to the number
// and is not a computed check digit.
inline QString ArticleEan(int i) {
    return QStringLiteral("8%1").arg(i, 12, 10, QLatin1Char('0'));
}
inline QString ArticleBarcode(int i) {
    return QStringLiteral("9%1").arg(i, 12, 10, QLatin1Char('0'));
}

inline void Articles(const char* name, CDatabase& db, int count) {
    Exec(name, db, "UPDATE OR INSERT INTO TIPO_ARTICOLO (ID, DESCRIZIONE) VALUES (1, 'Merce') MATCHING (ID)");
    Exec(name, db,
         "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('22', 'Ordinaria', '22', 1)");
    // Plain inserts, from category down to group as each names the one above: a second call on the
    // same database fails here and ends the benchmark.
    Exec(name, db, "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C', 'Categoria')");
    Exec(name, db, "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F', 'Famiglia', 'C')");
    Exec(name, db, "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('G', 'Gruppo', 'F')");
    for (const char* setting :
         {"('precisione/prezzi', '2')", "('precisione/sconti', '2')", "('precisione/iva', '2')",
          "('default/articolo/moltiplicatorelistino', '1')", "('default/articolo/ncifre', '6')"})
        Exec(name, db,
             QStringLiteral(
                 "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES %1 MATCHING (CHIAVE)")
                 .arg(QLatin1String(setting)));
    // One statement loops inside the engine, from 1 to count inclusive. LPAD cuts at six
    // characters, so 1000000 would repeat the code 100000: keep count below that. Prices agree
    // with each other: 12.50 less 10% is 11.25, and 15.00 plus 22% is 18.30.
    Exec(
        name, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K VARCHAR(6); BEGIN WHILE (I <= %1) DO BEGIN "
            "K = LPAD(I, 6, '0'); "
            "INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, DESCRIZIONE_RIDOTTA, ID_IVA, ID_CATEGORIA, "
            "ID_FAMIGLIA, ID_GRUPPO, PREZZO_ACQ_LISTINO_EURO, SCONTO_1, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, "
            "PREZZO_PZ_EURO_IVATO, PEZZI_X_CONFEZIONE, ID_TIPO_ARTICOLO, NOTE) VALUES (:K, '8' || LPAD(:I, "
            "12, "
            "'0'), 'Articolo numero ' || :I, 'Art. ' || :I, '22', 'C', 'F', 'G', '12.50', '10', '11.25', "
            "'15.00', '18.30', '1', 1, 'Nota dell''articolo'); "
            "INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES (:K, 'ALT' || :K, "
            "0); "
            "INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES (:K, '9' || LPAD(:I, "
            "12, '0'), 1); "
            "I = I + 1; END END")
            .arg(count));
}

// The database of the article list benchmarks: the run schema, the company, `count` articles,
// the company's user signed in.
inline void ArticleListDatabase(const char* name, QTemporaryDir& dir, CDatabase& db, int count) {
    // The settings rows are written before SignInCompanyUser hands the database to CConfigReader.
    // The file lies in `dir`, which must outlive `db`.
    OpenRunSchemaDatabase(name, dir, db);
    CompanyRow(name, db);
    Articles(name, db, count);
    SignInCompanyUser(db);
}

} // namespace bench
