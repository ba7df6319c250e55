/*
 * Run reads four small code files into maps in memory, then goes through the article file line by
 * line, and finally links families to categories. The code maps are not written as a whole:
 * importArticle looks up the codes its line names and has CWriter store just those, so a code no
 * article uses does not reach the database. CWriter also remembers what it has stored, which keeps
 * repeated codes from repeating statements. Everything happens between one BeginTrans and one
 * CommitTrans, and the maps must stay filled until the last article is done.
 */
#include "exchange/importers/CDorvoImportVarnelArticoli.h"
#include "exchange/importers/CObjCategoria.h"
#include "exchange/importers/VarnelText.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CDorvoImportVarnelArticoli, CDorvoImport)

namespace {
const QString kArticoliFile = QStringLiteral("articoli.txt");
} // namespace

// The writes of one run: each statement prepared once; the code tables and units written
// at most once per code; the article rows by the columns a line sets (a few shapes).
class CDorvoImportVarnelArticoli::CWriter {
public:
    // The tables written with MATCHING take a new description for a code they already hold. Units
    // have a separate SELECT and INSERT instead, because an existing unit keeps its description.
    explicit CWriter(CDatabase* db)
        : m_db(db), m_articolo(db, QStringLiteral("SELECT 1 FROM ARTICOLO WHERE ID = ?")),
          m_unita(db, QStringLiteral("SELECT 1 FROM UNITA_MISURA WHERE ID = ?")),
          m_nuovaUnita(db, QStringLiteral("INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES (?, ?)")),
          m_iva(db, QStringLiteral("SELECT 1 FROM IVA WHERE CODICE = ?")),
          m_scriviIva(db, QStringLiteral("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) "
                                         "VALUES (?, ?, ?) MATCHING (CODICE)")),
          m_categoria(db, QStringLiteral("UPDATE OR INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES (?, ?) "
                                         "MATCHING (ID)")),
          m_famiglia(db, QStringLiteral("UPDATE OR INSERT INTO FAMIGLIA (ID, DESCRIZIONE) VALUES (?, ?) "
                                        "MATCHING (ID)")),
          m_gruppo(db, QStringLiteral("UPDATE OR INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES (?, ?) "
                                      "MATCHING (ID)")) {}

    bool ArticleExists(const QString& id) {
        const bool found = m_articolo.First({id});
        return found;
    }
    // Adds a unit only when the table lacks it: code "PZ" becomes "Unità PZ". The code is
    // remembered whether it was found or inserted, so later articles with the same unit cost no
    // query.
    void Unit(const QString& code) {
        if (m_unitaScritte.contains(code))
            return;
        const bool found = m_unita.First({code});
        if (!found)
            m_nuovaUnita.Run({code, QStringLiteral("Unità ") + code});
        m_unitaScritte.insert(code);
    }
    // Whether table IVA holds the code (read once per code).
    bool VatKnown(const QString& code) {
        // Both answers are kept, so an unknown code repeated on many articles is also looked up
        // once.
        const auto it = m_ivaNota.constFind(code);
        if (it != m_ivaNota.constEnd())
            return it.value();
        const bool found = m_iva.First({code});
        m_ivaNota.insert(code, found);
        return found;
    }
    void Vat(const CObjCategoria& entry) {
        if (once(m_ivaScritte, entry.m_strCodice)) {
            // An empty rate is bound as a typed null string, so ALIQUOTA becomes NULL and not an
            // empty text.
            m_scriviIva.Run({entry.m_strCodice, entry.m_strDescrizione,
                              entry.m_strValore.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                          : QVariant(entry.m_strValore)});
            // Keeps VatKnown in step with the row just written, replacing a "not found" that may
            // have been noted earlier.
            m_ivaNota.insert(entry.m_strCodice, true);
        }
    }
    void Category(const QString& code, const QString& description) {
        if (once(m_categorieScritte, code))
            m_categoria.Run({code, description});
    }
    void Family(const QString& code, const QString& description) {
        if (once(m_famiglieScritte, code))
            m_famiglia.Run({code, description});
    }
    void Group(const QString& code, const QString& description) {
        if (once(m_gruppiScritti, code))
            m_gruppo.Run({code, description});
    }
    // The article's row: added with the columns given, or those columns rewritten.
    void Article(const QString& id, bool add, const QStringList& columns, QVariantList values) {
        // The key is the operation plus the column list in order, for example "I:DESCRIZIONE,UM".
        // The prefix is needed because an insert and an update with the same columns are different
        // statements. The order matters too, since the values are bound by position.
        const QString key = (add ? QStringLiteral("I:") : QStringLiteral("U:")) + columns.join(u',');
        auto it = m_righe.find(key);
        if (it == m_righe.end()) {
            QString sql;
            if (add) {
                // One mark more than the columns, for ID: columns A and B give "(ID, A, B) VALUES
                // (?, ?, ?)".
                QStringList marks(columns.size() + 1, QStringLiteral("?"));
                sql = QStringLiteral("INSERT INTO ARTICOLO (ID, %1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            } else {
                // The join puts " = ?, " between the names and the template closes the last one: A
                // and B give "SET A = ?, B = ? WHERE ID = ?". The column list must not be empty.
                sql = QStringLiteral("UPDATE ARTICOLO SET %1 = ? WHERE ID = ?")
                          .arg(columns.join(QStringLiteral(" = ?, ")));
            }
            it = m_righe.insert(key, std::make_shared<CSqlStatement>(m_db, sql));
        }
        // The ID's place follows the statement: the first mark of the insert, the last mark of the
        // update.
        if (add)
            values.prepend(id);
        else
            values.append(id);
        it.value()->Run(values);
    }

private:
    // True the first time a code is seen. The code is marked before its statement runs; this does
    // no harm because a database error ends the run, and this writer with it.
    static bool once(QSet<QString>& done, const QString& code) {
        if (done.contains(code))
            return false;
        done.insert(code);
        return true;
    }
    CDatabase* m_db;
    CSqlStatement m_articolo;
    CSqlStatement m_unita;
    CSqlStatement m_nuovaUnita;
    CSqlStatement m_iva;
    CSqlStatement m_scriviIva;
    CSqlStatement m_categoria;
    CSqlStatement m_famiglia;
    CSqlStatement m_gruppo;
    QHash<QString, std::shared_ptr<CSqlStatement>> m_righe;
    // These sets live as long as the writer, which importArticles makes anew for each run. Marks
    // from a run that was rolled back therefore cannot suppress the writes of the next one.
    QSet<QString> m_unitaScritte;
    QSet<QString> m_ivaScritte;
    QSet<QString> m_categorieScritte;
    QSet<QString> m_famiglieScritte;
    QSet<QString> m_gruppiScritti;
    QHash<QString, bool> m_ivaNota;
};

CDorvoImportVarnelArticoli::CDorvoImportVarnelArticoli() = default;

CDorvoImportVarnelArticoli::~CDorvoImportVarnelArticoli() {
    Cleanup();
}

// The maps own their entries through plain pointers, so the entries are deleted before the maps
// are cleared. Clearing also lets Run and the destructor both call this without deleting anything
// twice.
void CDorvoImportVarnelArticoli::Cleanup() {
    for (CodeTable* table : {&m_mapCategorie, &m_mapFamiglie, &m_mapGruppi, &m_mapAliquoteIVA}) {
        qDeleteAll(*table);
        table->clear();
    }
}

// Reads one code file: characters 0-1 are the code, 2-31 the description and, when `rate` is set,
// 32-36 the rate. Returns 1 when the whole file was read and 0 on a read failure, a stop or a bad
// rate. Entries read before a failure stay in the table until Cleanup; Run does not use them,
// since it skips the articles after any 0.
int CDorvoImportVarnelArticoli::readCodes(const QString& file, CodeTable& table, const QString& start,
                                          const QString& fallback, const QString& success,
                                          const QString& failure, bool rate) {
    Log(start, 0);
    QStringList lines;
    if (!varnel::ReadSourceLines(*this, file, failure, lines))
        return 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (IsStopped()) {
            Log(QStringLiteral("Operazione interrotta dall'utente"), 0);
            return 0;
        }
        const QString& line = lines.at(i);
        const QString code = varnel::Cut(line, 0, 2);
        QString description = varnel::Cut(line, 2, 30);
        // Compared before trimming, because the test is for the full width of 30 blanks. A blank
        // description for code 07 in settori.txt becomes "Categoria 07".
        if (description == QString(30, u' '))
            description = fallback.arg(code);
        description = varnel::TrimRight(description);
        QString value;
        if (rate) {
            // Caught here so that the log gets both the bad field and this file's own failure
            // text. The line number passed is i + 1, counting from one.
            try {
                value = varnel::Number(varnel::Cut(line, 32, 5), file, i + 1, QStringLiteral("aliquota"))
                            .toString();
            } catch (const varnel::CFieldError& e) {
                Log(e.Text(), 0);
                Log(failure, 0);
                return 0;
            }
        }
        // A reference to the map's slot: a new code gets a null pointer there, which the next
        // lines fill. A repeated code reuses its object, so the last line wins and nothing leaks.
        CObjCategoria*& entry = table[code];
        if (!entry)
            entry = new CObjCategoria;
        entry->m_strCodice = code;
        entry->m_strDescrizione = description;
        entry->m_strValore = value;
    }
    Log(success, 0);
    return 1;
}

int CDorvoImportVarnelArticoli::GetCategorieFromFile() {
    return readCodes(QStringLiteral("settori.txt"), m_mapCategorie,
                     QStringLiteral(" - Lettura file Categorie ..."), QStringLiteral("Categoria %1"),
                     QStringLiteral(" - Lettura file Categorie terminata con successo."),
                     QStringLiteral(" - Lettura file Categorie fallita."), false);
}

int CDorvoImportVarnelArticoli::GetFamiglieFromFile() {
    return readCodes(QStringLiteral("famiglie.txt"), m_mapFamiglie,
                     QStringLiteral(" - Lettura file Famiglie..."), QStringLiteral("Famiglia %1"),
                     QStringLiteral(" - Lettura file Famiglie terminata con successo."),
                     QStringLiteral(" - Lettura file Famiglie fallita."), false);
}

int CDorvoImportVarnelArticoli::GetGruppiFromFile() {
    return readCodes(QStringLiteral("gruppi.txt"), m_mapGruppi, QStringLiteral(" - Lettura file Gruppi..."),
                     QStringLiteral("Gruppo %1"),
                     QStringLiteral(" - Lettura file Gruppi terminata con successo."),
                     QStringLiteral(" - Lettura file Gruppi fallita."), false);
}

// The one code file read with `rate` set; the value ends up in ALIQUOTA when CWriter::Vat stores
// the entry.
int CDorvoImportVarnelArticoli::GetAliquoteIVAFromFile() {
    return readCodes(QStringLiteral("aliquiva.txt"), m_mapAliquoteIVA,
                     QStringLiteral(" - Lettura file Aliquote IVA..."), QStringLiteral("Aliquota IVA %1"),
                     QStringLiteral(" - Lettura file Aliquote IVA terminata con successo."),
                     QStringLiteral(" - Lettura file Aliquote IVA fallita."), true);
}

// Opens the database and the transaction, loads the code files, imports the articles, then commits
// or rolls back. Each step only lowers `ok`, so that the closing part, with rollback, Cleanup and
// closing the database, is shared by success and failure.
bool CDorvoImportVarnelArticoli::Run() {
    if (!OpenDestDatabase(false)) {
        CloseDestDatabase();
        return false;
    }
    CDatabase* db = GetDestDatabase();
    try {
        // Without a transaction there is nothing to undo, so a failure here only closes the
        // database.
        db->BeginTrans();
    } catch (const CDBException& e) {
        Log(QStringLiteral(" - Errore database ") + e.m_strError, 0);
        CloseDestDatabase();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    Log(QStringLiteral("Inizio importazione dati"), 0);
    bool ok = true;
    // A failed file does not keep the others from being read, so one run can log the problems of
    // several files.
    if (!GetCategorieFromFile()) {
        Log(QStringLiteral("Errore durante la lettura del file Categorie."), 0);
        ok = false;
    }
    if (!GetFamiglieFromFile()) {
        Log(QStringLiteral("Errore durante la lettura del file Famiglie."), 0);
        ok = false;
    }
    if (!GetGruppiFromFile()) {
        Log(QStringLiteral("Errore durante la lettura del file Gruppi."), 0);
        ok = false;
    }
    if (!GetAliquoteIVAFromFile()) {
        Log(QStringLiteral("Errore durante la lettura del file Aliquote IVA."), 0);
        ok = false;
    } else if (ok) {
        // Reached only when all four code files were read: an incomplete table would make known
        // families and groups look unknown and set them to null on the articles.
        ok = importArticles(clock);
    }
    try {
        if (ok)
            db->CommitTrans();
    } catch (const CDBException& e) {
        Log(QStringLiteral(" - Errore database ") + e.m_strError, 0);
        ok = false;
    }
    // A commit that throws comes here as well. The test avoids a rollback when no transaction is
    // open any more.
    if (!ok && db->IsInTransaction())
        db->Rollback();
    Log(ok ? QStringLiteral("Operazione completata con successo.") : QStringLiteral("Operazione fallita."),
        0);
    Cleanup();
    CloseDestDatabase();
    return ok;
}

// Reads the whole article file before the first write, imports it line by line, then links the
// families. Field and database errors are caught here and turned into false, which makes Run roll
// back.
bool CDorvoImportVarnelArticoli::importArticles(const QElapsedTimer& clock) {
    Log(QStringLiteral(" - Lettura file Articoli in corso ..."), 0);
    QStringList lines;
    QString error;
    if (!varnel::ReadLines(varnel::PathInFolder(GetSrcFolder(), kArticoliFile), lines, error)) {
        Log(QStringLiteral(" - Lettura file Articoli fallita."), 0);
        Log(QStringLiteral(" - Errore file: ") + error.left(255), 0);
        Log(QStringLiteral("Importazione dati fallita."), 0);
        return false;
    }
    // Declared outside the try so that the database error handler can name the article being
    // written when it failed.
    QString codice;
    try {
        // The writer, with its prepared statements, is gone at the end of this try block, before
        // the family links are written and before Run commits.
        CWriter writer(GetDestDatabase());
        for (int i = 0; i < lines.size(); ++i) {
            if (IsStopped()) {
                Log(QStringLiteral("Operazione interrotta dall'utente"), 0);
                Log(QStringLiteral(" - Lettura file Articoli fallita"), 0);
                Log(QStringLiteral("Importazione fallita!"), 0);
                return false;
            }
            codice = varnel::TrimRight(varnel::Cut(lines.at(i), 0, 13));
            importArticle(writer, lines.at(i), i + 1);
        }
    } catch (const varnel::CFieldError& e) {
        Log(e.Text(), 0);
        Log(QStringLiteral("Importazione dati fallita."), 0);
        return false;
    } catch (const CDBException& e) {
        Log(QStringLiteral(" - Errore database ") + codice + u' ' + e.m_strError, 0);
        Log(QStringLiteral("Importazione dati fallita."), 0);
        return false;
    }
    Log(QStringLiteral(" - Lettura file Articoli terminata con successo"), 0);
    try {
        // Must follow the articles: the link is an UPDATE on FAMILIA that requires the CATEGORIA
        // row, and importing the articles is what creates both kinds of row.
        GetAlberoFromFile();
    } catch (const CDBException& e) {
        Log(QStringLiteral(" - Errore database ") + e.m_strError, 0);
        Log(QStringLiteral("Importazione dati fallita."), 0);
        return false;
    }
    Log(QStringLiteral("Importazione dati terminata con successo: %1.").arg(varnel::Elapsed(clock.elapsed())),
        0);
    return true;
}

// Works in three stages: parse every number, store the codes the line refers to while gathering
// columns and values, then write the article's row. A CFieldError or CDBException is left to
// importArticles and ends the whole import, while an empty article code only skips the line.
void CDorvoImportVarnelArticoli::importArticle(CWriter& writer, const QString& line, int number) {
    const QString codice = varnel::TrimRight(varnel::Cut(line, 0, 13));
    if (codice.isEmpty()) {
        Log(QStringLiteral("Linea %1 ignorata: codice articolo vuoto").arg(number), 0);
        return;
    }
    auto numero = [&](int start, int length, const char* name) {
        return varnel::Number(varnel::Cut(line, start, length), kArticoliFile, number,
                              QString::fromLatin1(name));
    };
    // Every number first: a line that is refused writes nothing.
    const QVariant prezzo = numero(73, 18, "PREZZO_PZ_EURO");
    // Kept as text beside its parsed number, because the choice below needs both: a leading
    // integer below 1, such as 0, or a null number makes PEZZI_X_CONFEZIONE "1".
    const QString pezziCampo = varnel::Cut(line, 91, 7);
    const QVariant pezziLetti = numero(91, 7, "PEZZI_X_CONFEZIONE");
    const QVariant listino = numero(111, 18, "PREZZO_ACQ_LISTINO_EURO");
    const QVariant acquisto = numero(129, 18, "PREZZO_ACQ_PZ_EURO");
    const QVariant sconto1 = numero(147, 6, "SCONTO_1");
    const QVariant sconto2 = numero(153, 6, "SCONTO_2");
    // The last two fields are optional and count only when complete: SCONTO_3 ends at 159 + 6 =
    // 165 and PROVVIGIONE at 165 + 5 = 170. A line of 167 characters thus has the former but not
    // the latter. A missing field leaves its column out of the statement, so an update keeps the
    // stored value.
    const bool conSconto3 = line.size() >= 165;
    const bool conProvvigione = line.size() >= 170;
    const QVariant sconto3 = conSconto3 ? numero(159, 6, "SCONTO_3") : QVariant();
    const QVariant provvigione = conProvvigione ? numero(165, 5, "PROVVIGIONE") : QVariant();

    // Asked for each line, so an article that appears twice in the file is inserted by the first
    // line and updated by the second.
    const bool add = !writer.ArticleExists(codice);
    Log((add ? QStringLiteral("Inserimento articolo ") : QStringLiteral("Aggiornamento articolo ")) + codice,
        0);
    // A null that still has the string type, used where a column is to be emptied rather than left
    // as it is.
    const QVariant nullo(QMetaType::fromType<QString>());
    QStringList columns;
    QVariantList values;
    // Adds name and value together, since Article binds them by position. The order of these calls
    // also forms the key of the prepared statement, so a fixed order keeps the number of
    // statements small.
    auto set = [&](const char* column, const QVariant& value) {
        columns << QString::fromLatin1(column);
        values << value;
    };
    const QString descrizione = varnel::TrimRight(varnel::Cut(line, 13, 60));
    set("DESCRIZIONE", descrizione);
    set("DESCRIZIONE_RIDOTTA", descrizione.left(20));
    set("PREZZO_PZ_EURO", prezzo);
    set("PEZZI_X_CONFEZIONE", varnel::LeadingInteger(pezziCampo) < 1 || pezziLetti.isNull()
                                  ? QStringLiteral("1")
                                  : pezziLetti.toString());

    // The unit's row is stored before the article row that refers to it.
    const QString um = varnel::TrimRight(varnel::Cut(line, 98, 2));
    if (!um.isEmpty())
        writer.Unit(um);
    set("UM", um.isEmpty() ? nullo : QVariant(um));

    const QString iva = varnel::TrimLeft(varnel::Cut(line, 100, 2));
    // A code from aliquiva.txt is stored and assigned; one that only the database knows is
    // assigned as it is. A code known to neither, or an empty field, leaves ID_IVA out of the
    // statement, so an existing article keeps its VAT code.
    if (!iva.isEmpty()) {
        const CObjCategoria* entry = m_mapAliquoteIVA.value(iva);
        if (entry)
            writer.Vat(*entry);
        if (entry || writer.VatKnown(iva))
            set("ID_IVA", iva);
        else
            Log(QStringLiteral("   Codice IVA %1 sconosciuto: IVA dell'articolo %2 non modificata")
                    .arg(iva, codice),
                0);
    }
    set("SCORTA_MINIMA", QStringLiteral("0"));

    // Categories are treated more leniently than families: a code missing from settori.txt is
    // still stored, for instance as "CATEGORIA 07", and assigned. An empty field sets the column
    // to null.
    const QString categoria = varnel::TrimLeft(varnel::Cut(line, 102, 2));
    if (!categoria.isEmpty()) {
        const CObjCategoria* entry = m_mapCategorie.value(categoria);
        writer.Category(categoria,
                        entry ? entry->m_strDescrizione : QStringLiteral("CATEGORIA %1").arg(categoria));
        set("ID_CATEGORIA", categoria);
    } else {
        set("ID_CATEGORIA", nullo);
    }
    // An empty field leaves ID_FAMIGLIA untouched, while a code that famiglie.txt lacks sets it to
    // null, without looking in the database.
    const QString famiglia = varnel::TrimLeft(varnel::Cut(line, 104, 2));
    if (!famiglia.isEmpty()) {
        const CObjCategoria* entry = m_mapFamiglie.value(famiglia);
        if (entry)
            writer.Family(famiglia, entry->m_strDescrizione);
        set("ID_FAMIGLIA", entry ? QVariant(famiglia) : nullo);
    }
    // Same rule as for the family: empty means unchanged, unknown means null.
    const QString gruppo = varnel::TrimLeft(varnel::Cut(line, 106, 2));
    if (!gruppo.isEmpty()) {
        const CObjCategoria* entry = m_mapGruppi.value(gruppo);
        if (entry)
            writer.Group(gruppo, entry->m_strDescrizione);
        set("ID_GRUPPO", entry ? QVariant(gruppo) : nullo);
    }
    // An empty field clears INFO_STR1. For F_PUBBLICA, only an "N" at position 110 gives 0; a
    // blank or any other letter gives 1.
    const QString extra = varnel::TrimLeft(varnel::Cut(line, 108, 2));
    set("INFO_STR1", extra.isEmpty() ? nullo : QVariant(extra));
    set("F_PUBBLICA", varnel::TrimLeft(varnel::Cut(line, 110, 1)) == QLatin1String("N") ? 0 : 1);
    set("PREZZO_ACQ_LISTINO_EURO", listino);
    set("PREZZO_ACQ_PZ_EURO", acquisto);
    set("SCONTO_1", sconto1);
    set("SCONTO_2", sconto2);
    if (conSconto3)
        set("SCONTO_3", sconto3);
    if (conProvvigione)
        set("PROVVIGIONE", provvigione);
    writer.Article(codice, add, columns, values);
}

// Sets the category of each family named in albero.txt. Returns 0 when the file cannot be read or
// the user stops; database errors pass to the caller.
int CDorvoImportVarnelArticoli::GetAlberoFromFile() {
    Log(QStringLiteral(" - Lettura file albero categorizzazione ..."), 0);
    QStringList lines;
    QString error;
    if (!varnel::ReadLines(varnel::PathInFolder(GetSrcFolder(), QStringLiteral("albero.txt")), lines,
                           error)) {
        Log(QStringLiteral("- Errore file: ") + error.left(255), 0);
        return 0;
    }
    // The EXISTS clause makes a line with an unknown category change no row, which is why the
    // category is bound twice. Line "0312" puts family 12 under category 03, provided both rows
    // exist.
    CSqlStatement link(GetDestDatabase(),
                            QStringLiteral("UPDATE FAMIGLIA SET ID_CATEGORIA = ? WHERE ID = ? "
                                           "AND EXISTS (SELECT 1 FROM CATEGORIA C WHERE C.ID = ?)"));
    for (const QString& line : lines) {
        if (IsStopped()) {
            Log(QStringLiteral("Operazione interrotta dall'utente"), 0);
            return 0;
        }
        const QString categoria = varnel::Cut(line, 0, 2);
        link.Run({categoria, varnel::Cut(line, 2, 2), categoria});
    }
    Log(QStringLiteral(" - Lettura file albero categorizzazione terminata con successo."), 0);
    return 1;
}
