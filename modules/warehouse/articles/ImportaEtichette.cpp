/*
 * Fills the label queue tables from document lines or from modified articles. DaDocumenti loads
 * each document in turn and hands its lines to rigaArticolo or rigaLotto, which either raise the
 * quantity of a queued label or insert a new one. The next free number is read once and then
 * passed by reference, so the lines of all the documents draw from one counter. ArticoliModificati
 * does the same job in bulk, with prepared statements and an in-memory index of the queue instead
 * of a query per article.
 */
#include "warehouse/articles/ImportaEtichette.h"

#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/articles/CodaEtichette.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoModaDaArticolo.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "warehouse/documents/CProcessRicercaArticoloModa.h"

#include <QHash>
#include <memory>

namespace ImportaEtichette {

namespace {

// The first value of a one-row query, null when there is no row.
QVariant valoreImportaEtichette(CDatabase* database, const QString& sql, const QVariantList& binds,
                                const char* colonna) {
    // The binds replace the question marks of the statement in order, so a caller must list them
    // as they appear in its SQL.
    CODBCRecordset set(database);
    set.setFilterParams(binds);
    set.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
             CRecordset::readOnly | CRecordset::executeDirect);
    QVariant valore;
    // Without a row the QVariant stays invalid, and callers test isValid() to tell "no label
    // queued" from a label found. A number arrives as text and is converted by the caller.
    if (!set.IsEOF())
        valore = set.GetString(colonna);
    set.Close();
    return valore;
}

long quantitaIntera(const Decimal& quantita) {
    return static_cast<long>(quantita.Fixed());
}

// The stored prices of an article: discount and imposed price for a new label.
struct SPrezziArticolo {
    QString sconto;
    QString prezzoImposto;
    QString descrizioneRidotta;
};

// Reads the prices straight from the ARTICOLO row. An unknown id gives three empty strings, not an
// error.
SPrezziArticolo prezziArticolo(CDatabase* database, const QString& id) {
    CODBCRecordset set(database);
    set.addFilterParam(id);
    set.Open(
        "SELECT SCONTO_PREZZO_IMPOSTO, PREZZO_IMPOSTO_IVATO, DESCRIZIONE_RIDOTTA FROM ARTICOLO WHERE ID = ?",
        CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    SPrezziArticolo p;
    if (!set.IsEOF()) {
        p.sconto = set.GetString("SCONTO_PREZZO_IMPOSTO");
        p.prezzoImposto = set.GetString("PREZZO_IMPOSTO_IVATO");
        p.descrizioneRidotta = set.GetString("DESCRIZIONE_RIDOTTA");
    }
    set.Close();
    return p;
}

// Queues one article line: it looks for an existing label first, and only when there is none runs
// the lookup and pricing processes and inserts. The parameter moda selects the search, by article
// and INFO instead of article alone; from there on the type of the line, held in vm, decides the
// path. The counter prossimo moves only when a new label is built.
void rigaArticolo(QWidget* owner, CDatabase* database, const CDomainVoceDocumento& voce, bool moda,
                  long& prossimo) {
    const QString societa = CodaEtichette::Societa();
    const long quantita = quantitaIntera(voce.Get_QUANTITA());
    const auto* vm = moda ? dynamic_cast<const CDomainVoceDocumentoModa*>(&voce) : nullptr;
    // Size and colour joined make the key of a fashion label: size 42 and colour 015 give "42 ~
    // 015". The insert at the end writes INFO with the same separator; if the two differed, a
    // repeated line would not find its label and would be queued twice.
    const QString info = vm ? vm->Get_ID_TAGLIA() + QStringLiteral(" ~ ") + vm->Get_ID_COLORE() : QString();
    const QVariant numero =
        moda ? valoreImportaEtichette(
                   database,
                   QStringLiteral("SELECT FIRST 1 NUMERO FROM ETICHETTA WHERE ID_ARTICOLO = ? AND "
                                  "INFO = ? ORDER BY NUMERO"),
                   {voce.Get_ID_ARTICOLO(), info}, "NUMERO")
             : valoreImportaEtichette(
                   database,
                   QStringLiteral(
                       "SELECT FIRST 1 NUMERO FROM ETICHETTA WHERE ID_ARTICOLO = ? ORDER BY NUMERO"),
                   {voce.Get_ID_ARTICOLO()}, "NUMERO");
    if (numero.isValid()) {
        // COALESCE is needed because NULL plus a number is NULL in SQL: a label without quantity
        // that receives 5 becomes 5, and one with 3 becomes 8.
        database->ExecuteSQL(
            QStringLiteral("UPDATE ETICHETTA SET QUANTITA = COALESCE(QUANTITA, 0) + ? WHERE NUMERO = ?"),
            {qlonglong(quantita), qlonglong(numero.toString().toLong())});
        return;
    }
    std::unique_ptr<CProcessRicercaArticolo> ricerca;
    // Scale, size and colour are set through the fashion type before the pointer moves into the
    // general one; after the move r is empty. The article code and the EAN are common to both
    // lookups and are set once below.
    if (vm) {
        auto r = std::make_unique<CProcessRicercaArticoloModa>(owner, database);
        r->m_strIdScalaTaglia = vm->Get_ID_SCALA_TAGLIA();
        r->m_strIdTaglia = vm->Get_ID_TAGLIA();
        r->m_strIdColore = vm->Get_ID_COLORE();
        ricerca = std::move(r);
    } else {
        ricerca = std::make_unique<CProcessRicercaArticoloMagazzino>(owner, database);
    }
    ricerca->m_strIdArticolo = voce.Get_ID_ARTICOLO();
    ricerca->m_strCodiceEAN = voce.Get_CODICE_EAN();
    // A lookup that fails or finds no article leaves the line without a label; no number has been
    // taken yet, so the numbering keeps no gap.
    if (!ricerca->Run() || !ricerca->m_pArticolo)
        return;
    std::unique_ptr<CProcessGeneraVoceDocumentoDaArticolo> genera;
    if (vm)
        genera = std::make_unique<CProcessGeneraVoceDocumentoModaDaArticolo>(owner, database);
    else
        genera = std::make_unique<CProcessGeneraVoceDocumentoMagazzinoDaArticolo>(owner, database);
    // The label's price comes from the line generated here for the article found, not from the
    // price on the document's own line. The inputs must be set before Run.
    genera->SetArticolo(ricerca->m_pArticolo);
    genera->SetQuantita(voce.Get_QUANTITA());
    genera->SetIDSocieta(CLoggedUser::Current().GetIDSOCIETA());
    if (!genera->Run() || !genera->GetVoceDocumento())
        return;
    const CDomainVoceDocumento* generata = genera->GetVoceDocumento();
    const SPrezziArticolo prezzi = prezziArticolo(database, ricerca->m_pArticolo->Get_ID());
    // These nine values follow the column order of both inserts, from NUMERO to INFO6, and must
    // change together with them. The postfix increment binds the current number and leaves the
    // next one for the following label.
    QVariantList valori{qlonglong(prossimo++),
                        voce.Get_ID_ARTICOLO(),
                        prezzi.descrizioneRidotta,
                        ricerca->m_pArticolo->Get_CODICE_EAN(),
                        generata->Get_PREZZO_PZ_IVATO().ToStoredString(),
                        qlonglong(quantita),
                        prezzi.sconto,
                        prezzi.prezzoImposto,
                        societa};
    // A line that is not a fashion line needs no more than the nine common values.
    if (!vm) {
        database->ExecuteSQL(
            QStringLiteral("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, "
                           "PREZZO, QUANTITA, SCONTO, PREZZO_IMPOSTO, INFO6) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valori);
        return;
    }
    // Size and colour are taken from the generated line when it is a fashion line, otherwise from
    // the document's line; vm cannot be null at this point.
    const auto* gm = dynamic_cast<const CDomainVoceDocumentoModa*>(generata);
    const QString taglia = gm ? gm->Get_ID_TAGLIA() : vm->Get_ID_TAGLIA();
    const QString colore = gm ? gm->Get_ID_COLORE() : vm->Get_ID_COLORE();
    // A colour or article without a matching row gives an invalid QVariant, which toString() turns
    // into an empty text in the label.
    const QVariant descrizioneColore = valoreImportaEtichette(
        database, QStringLiteral("SELECT DESCRIZIONE FROM COLORE WHERE ID = ?"), {colore}, "DESCRIZIONE");
    const QVariant linea = valoreImportaEtichette(
        database,
        QStringLiteral("SELECT FIRST 1 LINEA_DESCRIZIONE FROM ARTICOLO_MODA_LINEA WHERE ID_ARTICOLO = ?"),
        {voce.Get_ID_ARTICOLO()}, "LINEA_DESCRIZIONE");
    // Five values are added for INFO to INFO5: the joined key, the size, the colour, the colour's
    // description and the line's description. They come after INFO6 in the statement because the
    // nine common values are already in the list, which makes fourteen in all.
    valori << taglia + QStringLiteral(" ~ ") + colore << taglia << colore << descrizioneColore.toString()
           << linea.toString();
    database->ExecuteSQL(
        QStringLiteral("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, PREZZO, "
                       "QUANTITA, SCONTO, PREZZO_IMPOSTO, INFO6, INFO, INFO2, INFO3, INFO4, INFO5) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valori);
}

// Queues one lot line. No lookup or pricing takes place: the description comes from the document
// line itself and the lot table receives no price.
void rigaLotto(CDatabase* database, const CDomainVoceDocumento& voce, int idModulo, long& prossimo) {
    // A lot is identified by year and number together, so a line lacking either one is skipped.
    if (voce.Get_LOTTO_ANNO() <= 0 || voce.Get_LOTTO_NUMERO() <= 0)
        return;
    // With 10 pieces in 2 packages, module 27 queues 2 labels and the other modules 10.
    const long quantita = idModulo == 27 ? voce.Get_NUMERO_IMBALLI() : quantitaIntera(voce.Get_QUANTITA());
    // A label of the same article in another lot is another label.
    const QVariant numero = valoreImportaEtichette(
        database,
        QStringLiteral(
            "SELECT FIRST 1 NUMERO FROM ETICHETTA_LOTTO WHERE ID_ARTICOLO = ? AND LOTTO_ANNO = ? AND "
            "LOTTO_NUMERO = ? ORDER BY NUMERO"),
        {voce.Get_ID_ARTICOLO(), qlonglong(voce.Get_LOTTO_ANNO()), qlonglong(voce.Get_LOTTO_NUMERO())},
        "NUMERO");
    // The lot is already queued, so its quantity grows and the counter stays where it is.
    if (numero.isValid()) {
        database->ExecuteSQL(
            QStringLiteral(
                "UPDATE ETICHETTA_LOTTO SET QUANTITA = COALESCE(QUANTITA, 0) + ? WHERE NUMERO = ?"),
            {qlonglong(quantita), qlonglong(numero.toString().toLong())});
        return;
    }
    database->ExecuteSQL(
        QStringLiteral("INSERT INTO ETICHETTA_LOTTO (NUMERO, ID_ARTICOLO, DESCRIZIONE, LOTTO_ANNO, "
                       "LOTTO_NUMERO, QUANTITA, INFO6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {qlonglong(prossimo++), voce.Get_ID_ARTICOLO(), voce.Get_DESCRIZIONE(),
         qlonglong(voce.Get_LOTTO_ANNO()), qlonglong(voce.Get_LOTTO_NUMERO()), qlonglong(quantita),
         CodaEtichette::Societa()});
}

} // namespace

// Walks the documents in the order given. Labels inserted for one line are found by the searches
// of later ones, so an article with 3 pieces in one document and 5 in another ends as one label
// with quantity 8, provided it was not queued before.
void DaDocumenti(QWidget* owner, CDatabase* database, const QList<long>& documenti, ECoda coda,
                 int idModulo) {
    const QString tabella = coda == eLotti ? QStringLiteral("ETICHETTA_LOTTO") : QStringLiteral("ETICHETTA");
    // Read once, before the first insert. The counter then advances in memory, so 41 as the start
    // gives 41, 42 and so on across documents.
    long prossimo = CodaEtichette::ProssimoNumero(database, tabella);
    for (long id : documenti) {
        // The fashion queue asks for the document type of module 19 whatever idModulo says; for
        // the other queues a negative module code becomes 0. The unique_ptr frees each document
        // before the next is loaded.
        std::unique_ptr<CDomainDocumento> documento(
            CProcessMagazzino::GetDocumento(database, coda == eModa ? 19 : std::max(idModulo, 0)));
        if (!documento)
            throw CDBException(-1, QStringLiteral("Impossibile caricare il documento %1.").arg(id));
        // The id goes in before DB_Load, which takes no argument and reads the key from the
        // object.
        documento->Set_ID(id);
        if (!documento->DB_Load())
            throw CDBException(-1, QStringLiteral("Impossibile caricare il documento %1.").arg(id));
        const CDomainDettaglioDocumento* righe = documento->Get_DETTAGLIO();
        // A document without detail gives a null pointer, and the loop then does nothing.
        for (int i = 0; righe && i < righe->GetSize(); ++i) {
            const CDomainVoceDocumento* voce = righe->GetAt(i);
            // Lines without an article code have nothing to label.
            if (!voce || voce->Get_ID_ARTICOLO().isEmpty())
                continue;
            if (coda == eLotti)
                rigaLotto(database, *voce, idModulo, prossimo);
            else
                rigaArticolo(owner, database, *voce, coda == eModa, prossimo);
        }
    }
}

void ArticoliModificati(CDatabase* database) {
    // Prepared once for the whole run (thousands of articles), inside the caller's transaction.
    const QVariant societa = CodaEtichette::Societa();
    // The queued articles, each with its first label.
    QHash<QString, long> accodati;
    // An empty queue starts from 1.
    long prossimo = 1;
    {
        // The descending order matters: insert() replaces the value of an existing key, so the
        // lowest number is the one that remains. With labels 7 and 4 of one article, the index
        // ends at 4 and prossimo at 8. The enclosing block ends this statement before the queue is
        // written.
        CSqlStatement q(database, QStringLiteral("SELECT NUMERO, ID_ARTICOLO FROM ETICHETTA ORDER BY NUMERO DESC"));
        q.Open();
        while (q.Next()) {
            const long numero = q.Value(0).toLongLong();
            prossimo = std::max(prossimo, numero + 1);
            accodati.insert(q.Value(1).toString(), numero);
        }
    }
    // The first six columns are bound to the insert by position, so their order must match its
    // placeholders. F_MODIFICATO is only read here.
    CSqlStatement articoli(database,
                           QStringLiteral("SELECT ID, DESCRIZIONE_RIDOTTA, CODICE_EAN, PREZZO_PZ_EURO_IVATO, "
                                          "SCONTO_PREZZO_IMPOSTO, PREZZO_IMPOSTO_IVATO FROM ARTICOLO WHERE F_MODIFICATO = 1 "
                                          "ORDER BY DESCRIZIONE, ID"));
    articoli.Open();
    CSqlStatement aggiungi(database,
                           QStringLiteral("UPDATE ETICHETTA SET QUANTITA = COALESCE(QUANTITA, 0) + 1 WHERE NUMERO = ?"));
    CSqlStatement inserisci(database,
                            QStringLiteral("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, PREZZO, "
                                           "QUANTITA, SCONTO, PREZZO_IMPOSTO, INFO6) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)"));
    while (articoli.Next()) {
        const QString id = articoli.Value(0).toString();
        // The index answers without a query whether the article is queued, and gives the label to
        // raise.
        if (const auto it = accodati.constFind(id); it != accodati.constEnd()) {
            aggiungi.Run({qlonglong(it.value())});
            continue;
        }
        const long numero = prossimo++;
        QVariantList valori{qlonglong(numero)};
        // Copies ID, description, EAN, price, discount and imposed price. The quantity is the
        // literal 1 in the statement and takes no value from here.
        for (int i = 0; i < 6; ++i)
            valori << articoli.Value(i);
        valori << societa;
        inserisci.Run(valori);
        // Keeps the index in step with the table, so that the same code met again would raise this
        // label instead of adding another.
        accodati.insert(id, numero);
    }
}

} // namespace ImportaEtichette
