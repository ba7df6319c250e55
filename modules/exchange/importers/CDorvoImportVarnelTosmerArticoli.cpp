/*
 * Rebuilds the article table and the stock of one company, site and year from three fixed-width
 * files, in a single transaction run by AggiornaDatabase. It first clears out what can be removed,
 * then reads the category names into m_arrCategorie, then writes articles and finally their stock.
 * The order matters: articles take their category names from that array, and stock lines are
 * accepted only for articles already in the table. Errors and user stops after the database is
 * open leave through fail, which rolls everything back, so the old data survive any import that
 * does not reach the commit.
 */
#include "exchange/importers/CDorvoImportVarnelTosmerArticoli.h"
#include "dblib/Decimal.h"
#include "exchange/importers/VarnelText.h"
#include "platform/CCp1252.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>

IMPLEMENT_DYNCREATE(CDorvoImportVarnelTosmerArticoli, CDorvoImport)

const QString CDorvoImportVarnelTosmerArticoli::szFILE_ARTICOLI = QStringLiteral("articoli.txt");
const QString CDorvoImportVarnelTosmerArticoli::szFILE_SETTORI = QStringLiteral("settori.txt");
const QString CDorvoImportVarnelTosmerArticoli::szFILE_DISPONIBILITA = QStringLiteral("disponib.txt");

namespace {
// An article no line names is kept when one of these does (their keys do not cascade), or
// when stock of another company, site or year names it (its rows would go with it).
const QString kTosmerTenuti =
    QStringLiteral("(EXISTS (SELECT 1 FROM LOTTO L WHERE L.ID_ARTICOLO = A.ID) "
                   "OR EXISTS (SELECT 1 FROM DISTINTA_ARTICOLO D WHERE D.ID_ARTICOLO_MATERIA_PRIMA = A.ID) "
                   "OR EXISTS (SELECT 1 FROM CISTERNA C WHERE C.ID_CARBURANTE = A.ID) "
                   "OR EXISTS (SELECT 1 FROM VOCE_GIORNALE_EROGATORI G WHERE G.ID_CARBURANTE = A.ID) "
                   "OR EXISTS (SELECT 1 FROM VOCE_MOVIMENTO_CARBURANTE M WHERE M.ID_CARBURANTE = A.ID) "
                   "OR EXISTS (SELECT 1 FROM MOVIMENTO_ARTICOLO_DEPOSITO S WHERE S.ID_ARTICOLO = A.ID))");
// Like the condition above, it names the article table as A, so a query using either must give
// ARTICOLO that alias.
const QString kTosmerNonMovimentati =
    QStringLiteral("NOT EXISTS (SELECT 1 FROM VOCI_DOCUMENTO V WHERE V.ID_ARTICOLO = A.ID)");

// Brings a number text to a fixed count of decimals, for the article columns that are stored that
// way.
QString tosmerFixed(const QString& stored, int decimals) {
    Decimal d;
    d.FromString(stored, 127);
    return d.ToRoundedString(decimals, 127, false);
}
} // namespace

// The statements of the article and stock loops. The insert and the update of ARTICOLO take the
// same 17 values in the same order, with the ID last, so one list serves both; a column added to
// one has to be added to the other and to that list.
class CDorvoImportVarnelTosmerArticoli::CWriter {
public:
    // Parameter order differs between the rest: a new category takes ID then name, its update name
    // then ID; the stock row starts with the article, the arrival date statement with the date and
    // the year. The stock statement updates the row of the same year, article, company and
    // warehouse if there is one, so a repeated stock line replaces the first instead of failing.
    explicit CWriter(CDatabase* db)
        : articolo(db, QStringLiteral("SELECT 1 FROM ARTICOLO WHERE ID = ?")),
          nuovoArticolo(
              db, QStringLiteral(
                      "INSERT INTO ARTICOLO (CODICE_EAN, CODICE_INTERNO, DESCRIZIONE, INFO_STR1, "
                      "INFO_STR2, INFO_STR3, INFO_STR4, INFO_STR5, INFO_NUM1, PREZZO_PZ_EURO, "
                      "PEZZI_X_CONFEZIONE, SCORTA_MINIMA, ID_CATEGORIA, DESCRIZIONE_RIDOTTA, "
                      "FILEFOTO, ID_IVA, ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          scriviArticolo(
              db, QStringLiteral(
                      "UPDATE ARTICOLO SET CODICE_EAN = ?, CODICE_INTERNO = ?, DESCRIZIONE = ?, "
                      "INFO_STR1 = ?, INFO_STR2 = ?, INFO_STR3 = ?, INFO_STR4 = ?, INFO_STR5 = ?, "
                      "INFO_NUM1 = ?, PREZZO_PZ_EURO = ?, PEZZI_X_CONFEZIONE = ?, SCORTA_MINIMA = ?, "
                      "ID_CATEGORIA = ?, DESCRIZIONE_RIDOTTA = ?, FILEFOTO = ?, ID_IVA = ? WHERE ID = ?")),
          categoria(db, QStringLiteral("SELECT 1 FROM CATEGORIA WHERE ID = ?")),
          nuovaCategoria(
              db, QStringLiteral("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES (?, ?, 1)")),
          scriviCategoria(db, QStringLiteral("UPDATE CATEGORIA SET DESCRIZIONE = ? WHERE ID = ?")),
          giacenza(db, QStringLiteral(
                           "UPDATE OR INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ID_ARTICOLO, ID_SOCIETA, "
                           "ID_DEPOSITO, ANNO, CMP, CARICATO, SCARICATO, CARICATO_VAL, QUANTITA_IMPEGNATA, "
                           "ESISTENZA_INIZIALE, QUANTITA_IN_ARRIVO) VALUES (?, ?, ?, ?, '0.0', '0.0', '0.0', "
                           "'0.0', '0.0', ?, ?) MATCHING (ANNO, ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO)")),
          arrivo(db, QStringLiteral(
                         "UPDATE MOVIMENTO_ARTICOLO_DEPOSITO SET DATA_PREVISTO_ARRIVO = ? WHERE ANNO = ? "
                         "AND ID_ARTICOLO = ? AND ID_SOCIETA = ? AND ID_DEPOSITO = ?")) {}

    // For statements with a single parameter that return a row when the key is present.
    bool Exists(CSqlStatement& s, const QVariant& key) {
        const bool found = s.First({key});
        return found;
    }
    CSqlStatement articolo, nuovoArticolo, scriviArticolo, categoria, nuovaCategoria, scriviCategoria,
        giacenza, arrivo;
};

CDorvoImportVarnelTosmerArticoli::CDorvoImportVarnelTosmerArticoli() = default;
CDorvoImportVarnelTosmerArticoli::~CDorvoImportVarnelTosmerArticoli() = default;

// AggiornaDatabase answers 1 on success and 0 on failure or stop.
bool CDorvoImportVarnelTosmerArticoli::Run() {
    return AggiornaDatabase() == 1;
}

// The filter parameter comes first, the environment second. The clean-up and the stock loop both
// ask here, so the rows deleted and the rows written belong to the same company.
long CDorvoImportVarnelTosmerArticoli::company() const {
    const QString v = GetFilterParam(QStringLiteral("exp_id_societa"));
    return v.isEmpty() ? GetEnvironment().m_lIdSocieta : v.toLong();
}

// Used as the warehouse key of the stock rows, both when deleting and when writing.
long CDorvoImportVarnelTosmerArticoli::site() const {
    const QString v = GetFilterParam(QStringLiteral("exp_id_sede_societa"));
    return v.isEmpty() ? GetEnvironment().m_lIdSedeSocieta : v.toLong();
}

// Comes from the filter alone, with no fallback to the environment.
long CDorvoImportVarnelTosmerArticoli::year() const {
    return GetFilterParam(QStringLiteral("year")).toLong();
}

// Splits a file into records by byte count, not by line ends: each takes length bytes, the last
// two of which are left out as the line end. With length 36 the records start at bytes 0, 36, 72
// and carry 34 bytes each. One line of another length would shift all that follow.
bool CDorvoImportVarnelTosmerArticoli::readRecords(const QString& name, int length, QStringList& records,
                                                   QString& error) const {
    QByteArray bytes;
    if (!varnel::ReadBytes(varnel::PathInFolder(GetSrcFolder(), name), bytes, error))
        return false;
    // Cleared only after a successful read; the caller uses the same list for articles and then
    // for stock.
    records.clear();
    for (qsizetype at = 0; at < bytes.size(); at += length) {
        const QByteArray record = bytes.mid(at, length - 2);
        // Blank records are dropped, so the record numbers in error messages count only the filled
        // ones.
        if (!record.trimmed().isEmpty())
            records << CCp1252::Decode(record);
    }
    return true;
}

// Common way out for failures: undo, report, log, close, and return 0 so that callers can write
// "return fail(...)". An empty report, as after a user stop, leaves just the log lines.
int CDorvoImportVarnelTosmerArticoli::fail(const QString& report, const QStringList& lines) {
    CDatabase* db = GetDestDatabase();
    // The transaction may not be open, as when BeginTrans itself failed.
    if (db->IsInTransaction())
        db->Rollback();
    if (!report.isEmpty())
        Error(report, 0);
    for (const QString& line : lines)
        Log(line, 0);
    CloseDestDatabase();
    return 0;
}

int CDorvoImportVarnelTosmerArticoli::AggiornaDatabase() {
    QElapsedTimer clock;
    clock.start();
    if (!OpenDestDatabase(false)) {
        CloseDestDatabase();
        return 0;
    }
    CDatabase* db = GetDestDatabase();
    Log(QStringLiteral("Importazione dati in corso"), 0);
    const QString interrotta = QStringLiteral("Importazione dati INTERROTTA dall'utente");
    try {
        // Has its own try because the steps that follow report their errors by return value,
        // outside the large try block further down.
        db->BeginTrans();
    } catch (const CDBException& e) {
        return fail(QString(), {QStringLiteral("ERRORE database: ") + e.m_strError});
    }
    if (IsStopped())
        return fail(QString(), {interrotta});
    // Deletes inside the open transaction, so a later error or stop brings the removed articles,
    // categories and stock back.
    if (!EliminaArticoliNonMovimentati()) {
        const QString text = QStringLiteral("Errore durante la preparazione dati.");
        return fail(text, {QStringLiteral(" - Importazione dati ERRORE"), text});
    }
    // Must run before the articles, which look up their category names in the array it fills.
    if (!GetCategorieFromFile()) {
        const QString text = QStringLiteral("Errore durante la lettura del file Categorie.");
        return fail(text, {QStringLiteral(" - Importazione dati ERRORE"), text});
    }

    // Declared outside the try so that the database error message can name the article being
    // worked on; it is still empty if the error comes before the first one.
    QString codice;
    try {
        Log(QStringLiteral(" - Lettura file Articoli in corso"), 0);
        QStringList records;
        QString error;
        // Of the 256 bytes 254 are data, which is where the last field, the category at 251 to
        // 253, ends.
        if (!readRecords(szFILE_ARTICOLI, 256, records, error))
            return fail(QStringLiteral("ERRORE file: ") + error,
                        {QStringLiteral(" - Lettura file ERRORE"), QStringLiteral("ERRORE file: ") + error,
                         QStringLiteral("Importazione dati ERRORE")});
        CWriter w(db);
        const QString iva = defaultVat();
        // A typed null, for columns that must become NULL; an empty string would be written as a
        // value.
        const QVariant nullo(QMetaType::fromType<QString>());
        for (int i = 0; i < records.size(); ++i) {
            // Checked at each record, so a stop in the middle undoes the whole import, not just
            // the current article.
            if (IsStopped())
                return fail(QString(), {interrotta});
            const QString& r = records.at(i);
            const int n = i + 1;
            auto numero = [&](int start, int length, const char* name) {
                return varnel::NumberText(varnel::Cut(r, start, length), szFILE_ARTICOLI, n,
                                          QString::fromLatin1(name), QStringLiteral("0"));
            };
            codice = varnel::TrimRight(varnel::Cut(r, 0, 6));
            const QString eanCampo = varnel::Cut(r, 13, 13);
            // A missing EAN is replaced by seven zeros and the six-character code, 13 characters
            // in all: "000123" gives "0000000000123".
            const QString ean = eanCampo.trimmed().isEmpty()
                                    ? QStringLiteral("0000000") + varnel::Cut(r, 0, 6)
                                    : varnel::TrimRight(eanCampo);
            const long pezzi = varnel::LeadingInteger(numero(226, 7, "PEZZI_X_CONFEZIONE"));
            const long numeroCategoria = varnel::LeadingInteger(numero(251, 3, "ID_CATEGORIA"));
            QVariant idCategoria = nullo;
            // Category 0 means none and leaves the column NULL. Others become a three-digit key,
            // so 7 is stored as "007".
            if (numeroCategoria > 0) {
                const QString id = QString::asprintf("%03ld", numeroCategoria);
                // value() gives an empty text for a number beyond the array, so a category missing
                // from the category file is named "Categoria 007" here.
                QString nome = m_arrCategorie.value(numeroCategoria);
                if (nome.isEmpty())
                    nome = QStringLiteral("Categoria ") + id;
                // The category has to exist before the article refers to it. Only categories named
                // by an article are written; those listed in the file but unused are not.
                if (w.Exists(w.categoria, id))
                    w.scriviCategoria.Run({nome, id});
                else
                    w.nuovaCategoria.Run({id, nome});
                idCategoria = id;
            }
            // Same order as the columns in CWriter. Some columns of the record are skipped: 6 to
            // 12, 99, 117, 172, 190, 208 and 233 to 235. Pieces per pack are at least 1, so a zero
            // becomes 1.
            const QVariantList values{ean,
                                      varnel::TrimRight(varnel::Cut(r, 26, 13)),
                                      varnel::TrimRight(varnel::Cut(r, 39, 60)),
                                      tosmerFixed(numero(100, 17, "INFO_STR1"), 5),
                                      tosmerFixed(numero(118, 17, "INFO_STR2"), 5),
                                      numero(135, 7, "INFO_STR3"),
                                      varnel::TrimRight(varnel::Cut(r, 142, 30)),
                                      numero(173, 17, "INFO_STR5"),
                                      tosmerFixed(numero(191, 17, "INFO_NUM1"), 6),
                                      numero(209, 17, "PREZZO_PZ_EURO"),
                                      QString::number(pezzi > 0 ? pezzi : 1),
                                      numero(236, 15, "SCORTA_MINIMA"),
                                      idCategoria,
                                      QStringLiteral("Art. ") + codice,
                                      codice + QStringLiteral(".jpg"),
                                      iva.isEmpty() ? nullo : QVariant(iva),
                                      codice};
            // Articles that survived the clean-up are updated in place, which keeps the document
            // lines that refer to them valid.
            if (w.Exists(w.articolo, codice))
                w.scriviArticolo.Run(values);
            else
                w.nuovoArticolo.Run(values);
            Log(QStringLiteral("      articolo ") + codice + QStringLiteral(" aggiornato"), 0);
        }
        Log(QStringLiteral(" - Lettura file Articoli OK"), 0);

        Log(QStringLiteral(" - Lettura file Disponibilità in corso"), 0);
        // 53 data bytes in each record, ending with the arrival date at 45 to 52.
        if (!readRecords(szFILE_DISPONIBILITA, 55, records, error))
            return fail(QStringLiteral("ERRORE file: ") + error,
                        {QStringLiteral(" - Lettura file ERRORE"), QStringLiteral("ERRORE file: ") + error,
                         QStringLiteral("Importazione dati ERRORE")});
        const qlonglong societa = company();
        const qlonglong deposito = site();
        const qlonglong anno = year();
        static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
        for (int i = 0; i < records.size(); ++i) {
            if (IsStopped())
                return fail(QString(), {interrotta});
            const QString& r = records.at(i);
            codice = varnel::TrimRight(varnel::Cut(r, 0, 6));
            // The table is asked, not the file just read, so an article kept by the clean-up gets
            // its stock even if no article record names it. A code found nowhere is logged and
            // skipped without failing the import.
            if (!w.Exists(w.articolo, codice)) {
                Log(QStringLiteral("      disponibilità articolo ") + codice +
                        QStringLiteral(" non aggiornata"),
                    0);
                continue;
            }
            const QString esistenza =
                varnel::NumberText(varnel::Cut(r, 13, 16), szFILE_DISPONIBILITA, i + 1,
                                   QStringLiteral("ESISTENZA_INIZIALE"), QStringLiteral("0"));
            const QString arrivo =
                varnel::NumberText(varnel::Cut(r, 29, 16), szFILE_DISPONIBILITA, i + 1,
                                   QStringLiteral("QUANTITA_IN_ARRIVO"), QStringLiteral("0"));
            // Must come before the arrival date, which is a plain update and needs this row to
            // exist.
            w.giacenza.Run({codice, societa, deposito, anno, esistenza, arrivo});
            const QString data = varnel::Cut(r, 45, 8);
            // Day, month and four-digit year: "05032024" is 5 March 2024. A blank or impossible
            // date is no error; the date is then simply not written.
            if (eightDigits.match(data).hasMatch()) {
                const QDate giorno(data.mid(4, 4).toInt(), data.mid(2, 2).toInt(), data.left(2).toInt());
                if (giorno.isValid())
                    w.arrivo.Run({QDateTime(giorno, QTime(0, 0)), anno, codice, societa, deposito});
            }
            Log(QStringLiteral("      disponibilità articolo ") + codice + QStringLiteral(" aggiornata"), 0);
        }
        Log(QStringLiteral(" - Lettura file Disponibilità OK"), 0);
        // Inside the try so that a commit that fails is reported and rolled back like any other
        // database error.
        db->CommitTrans();
    } catch (const varnel::CFieldError& e) {
        return fail(e.Text(), {e.Text(), QStringLiteral("Importazione dati ERRORE")});
    } catch (const CDBException& e) {
        const QString text =
            QStringLiteral("ERRORE database: [articolo ") + codice + QStringLiteral("] ") + e.m_strError;
        return fail(text, {text, QStringLiteral("Importazione dati ERRORE")});
    }
    Log(QStringLiteral("Importazione dati OK ") + varnel::Elapsed(clock.elapsed()), 0);
    CloseDestDatabase();
    return 1;
}

// The configured VAT code, but only if the IVA table has it. An empty result makes the article
// loop write NULL, also over the VAT code of articles being updated. Called once before that loop,
// so the warning appears once and not per article.
QString CDorvoImportVarnelTosmerArticoli::defaultVat() {
    CSqlStatement chiave(
        GetDestDatabase(),
        QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/documento/iva'"));
    const QString codice = chiave.First({}) ? chiave.Value(0).toString().trimmed() : QString();
    if (!codice.isEmpty()) {
        CSqlStatement iva(GetDestDatabase(), QStringLiteral("SELECT 1 FROM IVA WHERE CODICE = ?"));
        if (iva.First({codice}))
            return codice;
    }
    Log(QStringLiteral(
            " - Codice IVA predefinito \"%1\" non presente nella tabella IVA: articoli senza codice IVA")
            .arg(codice),
        0);
    return QString();
}

// Removes the data to be replaced and answers 0 on a database error, leaving the rollback to its
// caller. Each step prepares the next: stock rows, then articles, then the links to categories,
// then the categories.
int CDorvoImportVarnelTosmerArticoli::EliminaArticoliNonMovimentati() {
    Log(QStringLiteral(" - Preparazione dati in corso."), 0);
    CDatabase* db = GetDestDatabase();
    try {
        // Has to go first: the condition for keeping an article accepts any stock row, so it means
        // "stock elsewhere" only once the rows of this company, site and year are gone.
        db->ExecuteSQL(
            QStringLiteral("DELETE FROM MOVIMENTO_ARTICOLO_DEPOSITO WHERE ID_SOCIETA = ? AND ID_DEPOSITO = ? "
                           "AND ANNO = ?"),
            {qlonglong(company()), qlonglong(site()), qlonglong(year())});
        QStringList codici;
        {
            // Lists the articles without document lines that will stay, for the log only. The
            // block closes the query before the deletion starts.
            CSqlStatement q(db, QStringLiteral("SELECT A.ID FROM ARTICOLO A WHERE %1 AND %2 ORDER BY A.ID")
                                    .arg(kTosmerNonMovimentati, kTosmerTenuti));
            q.Open();
            while (q.Next())
                codici << q.Value(0).toString();
        }
        for (const QString& c : codici)
            Log(QStringLiteral(
                    "      articolo %1 mantenuto: usato da lotti, distinte base, carburanti o giacenze")
                    .arg(c),
                0);
        // The exact counterpart of the list above. The condition carries its own outer
        // parentheses, so NOT applies to the whole chain of ORs and not just to its first part.
        db->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO A WHERE %1 AND NOT %2")
                           .arg(kTosmerNonMovimentati, kTosmerTenuti));
        // Frees the categories for deletion. Articles named in the file get theirs back in the
        // article loop; the others stay without one.
        db->ExecuteSQL(
            QStringLiteral("UPDATE ARTICOLO SET ID_CATEGORIA = NULL WHERE ID_CATEGORIA IS NOT NULL"));
        QStringList categorie;
        {
            // A category that a family refers to is kept and logged. If an article uses its number
            // later, its description is rewritten from the file.
            CSqlStatement q(db, QStringLiteral("SELECT C.ID FROM CATEGORIA C WHERE EXISTS (SELECT 1 FROM FAMIGLIA F "
                                               "WHERE F.ID_CATEGORIA = C.ID) ORDER BY C.ID"));
            q.Open();
            while (q.Next())
                categorie << q.Value(0).toString();
        }
        for (const QString& c : categorie)
            Log(QStringLiteral("      categoria %1 mantenuta: usata da una famiglia").arg(c), 0);
        db->ExecuteSQL(QStringLiteral("DELETE FROM CATEGORIA C WHERE NOT EXISTS (SELECT 1 FROM FAMIGLIA F "
                                      "WHERE F.ID_CATEGORIA = C.ID)"));
    } catch (const CDBException& e) {
        Log(QStringLiteral("ERRORE database: ") + e.m_strError, 0);
        Log(QStringLiteral(" - Preparazione dati ERRORE"), 0);
        return 0;
    }
    Log(QStringLiteral(" - Preparazione dati OK"), 0);
    return 1;
}

// Fills m_arrCategorie, with the category number as index, and writes nothing to the database. Any
// faulty number ends the whole import.
int CDorvoImportVarnelTosmerArticoli::GetCategorieFromFile() {
    Log(QStringLiteral(" - Lettura file Categorie in corso"), 0);
    QStringList records;
    QString error;
    if (!readRecords(szFILE_SETTORI, 36, records, error)) {
        Log(QStringLiteral("ERRORE file: ") + error, 0);
        Log(QStringLiteral(" - Lettura file Categorie ERRORE"), 0);
        return 0;
    }
    // One to three digits with blanks around, which also bounds the array: the highest index is
    // 999.
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,3}\\s*$"));
    for (int i = 0; i < records.size(); ++i) {
        const QString& r = records.at(i);
        const QString numeroCampo = varnel::Cut(r, 0, 3);
        if (!digits.match(numeroCampo).hasMatch()) {
            // The error object is built just for its text and not thrown, since the caller runs
            // this method outside its try block; the 0 returned below reports the failure.
            Log(varnel::CFieldError(szFILE_SETTORI, i + 1, QStringLiteral("numero categoria"), numeroCampo)
                    .Text(),
                0);
            Log(QStringLiteral(" - Lettura file Categorie ERRORE"), 0);
            return 0;
        }
        const int numero = numeroCampo.trimmed().toInt();
        QString nome = varnel::TrimRight(varnel::Cut(r, 3, 30));
        if (nome.isEmpty())
            nome = QString::asprintf("Categoria %03d", numero);
        // An "N" or "n" in column 33 puts "~ " before the name, so "Varie" is stored as "~ Varie".
        if (varnel::Cut(r, 33, 1).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            nome = QStringLiteral("~ ") + nome;
        // Grows the array only when needed: number 12 requires 13 entries. Skipped numbers stay
        // empty and get a default name in the article loop; of two records with the same number
        // the later one counts.
        if (m_arrCategorie.size() <= numero)
            m_arrCategorie.resize(numero + 1);
        m_arrCategorie[numero] = nome;
    }
    Log(QStringLiteral(" - Lettura file Categorie OK"), 0);
    return 1;
}
