/*
 * Gives the article lines of a document in memory the prices their articles have now in the
 * database. A run makes three passes: it gathers the distinct article codes, reads their prices in
 * batches into a map, and only then writes the lines, so a database error while reading changes
 * none of them. The choice between purchase, sale and list price sits in one routine, shared with
 * the pricing of a single article. That routine leaves its result in member fields, which hold one
 * article at a time and must be copied before the next one is priced.
 */
#include "warehouse/pricing/CProcessRicalcolaPrezziDocumento.h"

#include "data/core/CConfigReader.h"
#include "core/CListinoArticoloSet.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "dblib/CODBCRecordset.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"

#include <QHash>
#include <QStringList>

namespace ricalcola_prezzi_documento {

// How many article codes one query asks for: each bound code is a parameter of the statement,
// whose message the engine keeps within its limits.
constexpr int kCodiciPerQuery = 200;

// "?, ?, ..., ?" for n values.
QString segnaposti(int n) {
    // For 3 this gives "?, ?, ?". For 0 it gives an empty text, and IN () is not valid SQL, so
    // callers pass at least 1.
    QStringList marks;
    marks.reserve(n);
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// One article's result, held apart from the process's own fields until the lines are written;
// daListino decides how a line is set.
struct SPrezzoTrovato {
    Decimal prezzo;
    Decimal ivato;
    bool daListino = false;
};

// The amounts stay as text here, the form in which Prezzo takes them from both of its callers.
struct SRigaListino {
    QString prezzo;
    QString ivato;
};

} // namespace ricalcola_prezzi_documento

using namespace ricalcola_prezzi_documento;

CProcessRicalcolaPrezziDocumento::CProcessRicalcolaPrezziDocumento(QWidget* owner, CDatabase* database,
                                                                   CDomainDocumento* documento)
    : CProcessClass(owner, database), m_pDocumento(documento) {
    // One read fetches both settings, which replace the initial 2 of the precision fields.
    const QHash<QString, QString> settings = CConfigReader::GetParams(
        database, {QStringLiteral("precisione/prezzi"), QStringLiteral("precisione/sconti")});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/prezzi")));
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/sconti")));
}

CProcessRicalcolaPrezziDocumento::~CProcessRicalcolaPrezziDocumento() = default;

// Without a document the sale price is the base. A list row then replaces whichever base was
// chosen, but only when both of its texts are given.
void CProcessRicalcolaPrezziDocumento::Prezzo(const Decimal& acquisto, const Decimal& vendita,
                                              const QString* prezzoListino, const QString* ivatoListino) {
    m_prezzo = m_pDocumento && m_pDocumento->Get_CAUSALE().WantListinoAcquisto() ? acquisto : vendita;
    // Cleared on each call, so an article with no list row cannot keep the VAT price of the
    // article before it.
    m_prezzoIvato = Decimal(0);
    m_bDaListino = prezzoListino && ivatoListino;
    if (m_bDaListino) {
        m_prezzo = Decimal(*prezzoListino, LOCALE_INVARIANT);
        m_prezzoIvato = Decimal(*ivatoListino, LOCALE_INVARIANT);
    }
    m_prezzo.Round3(m_nPrecisionePrezzi);
    m_prezzoIvato.Round3(m_nPrecisionePrezzi);
}

// Prices one article by the same rule as Run, but leaves the result in the fields for the getters
// and touches no line. With no list set it makes no query; with no row on the list it falls back
// to the article's own prices.
bool CProcessRicalcolaPrezziDocumento::CalcolaPrezzo(CDomainArticolo& articolo) {
    if (m_strIdListino.isEmpty()) {
        Prezzo(articolo.Get_PREZZO_ACQ_LISTINO_EURO(), articolo.Get_PREZZO_PZ_EURO(), nullptr, nullptr);
        return true;
    }
    CListinoArticoloSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( ID_ARTICOLO = ? ) AND ( ID_LISTINO = ? )");
    rs.setFilterParams({articolo.Get_ID(), m_strIdListino});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (rs.IsEOF()) {
        rs.Close();
        Prezzo(articolo.Get_PREZZO_ACQ_LISTINO_EURO(), articolo.Get_PREZZO_PZ_EURO(), nullptr, nullptr);
        return true;
    }
    // Copied before the recordset closes; Prezzo gets the addresses of these locals, which need to
    // live only for that call.
    const QString prezzo = rs.m_PREZZO;
    const QString ivato = rs.m_PREZZO_IVATO;
    rs.Close();
    Prezzo(articolo.Get_PREZZO_ACQ_LISTINO_EURO(), articolo.Get_PREZZO_PZ_EURO(), &prezzo, &ivato);
    return true;
}

bool CProcessRicalcolaPrezziDocumento::Run() {
    if (!m_pDocumento || !m_pDocumento->Ref_DETTAGLIO())
        return true;
    CDomainDettaglioDocumento& dettaglio = *m_pDocumento->Ref_DETTAGLIO();

    // The article codes of the article lines, each once, in document order.
    QStringList codici;
    // Serves as a set: only its keys are looked up, which spares a scan of codici for each line.
    QHash<QString, int> visti;
    for (int i = 0; i < dettaglio.GetSize(); ++i) {
        const CDomainVoceDocumento* voce = dettaglio.GetAt(i);
        if (!voce || voce->Get_TIPO() != QLatin1String("A") || voce->Get_ID_ARTICOLO().isEmpty())
            continue;
        if (!visti.contains(voce->Get_ID_ARTICOLO())) {
            visti.insert(voce->Get_ID_ARTICOLO(), codici.size());
            codici << voce->Get_ID_ARTICOLO();
        }
    }
    // Past this point each batch holds at least one code, as the IN lists need.
    if (codici.isEmpty())
        return true;

    QHash<QString, SPrezzoTrovato> trovati;
    try {
        // With 450 codes the batches start at 0, 200 and 400 and hold 200, 200 and 50, since mid
        // stops at the end of the list.
        for (qsizetype from = 0; from < codici.size(); from += kCodiciPerQuery) {
            const QStringList parte = codici.mid(from, kCodiciPerQuery);
            QVariantList valori;
            for (const QString& codice : parte)
                valori << codice;

            // The rows of the price list for these articles, when a list is set.
            QHash<QString, SRigaListino> righe;
            if (!m_strIdListino.isEmpty()) {
                CListinoArticoloSet rs(GetDatabase());
                rs.m_strFilter = QStringLiteral("ID_LISTINO = ? AND ID_ARTICOLO IN (%1)").arg(segnaposti(parte.size()));
                // The list ID goes first because its placeholder does. A full batch therefore
                // binds 201 values here and 200 in the article query.
                QVariantList parametri{m_strIdListino};
                parametri << valori;
                rs.setFilterParams(parametri);
                rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
                for (; !rs.IsEOF(); rs.MoveNext())
                    righe.insert(rs.m_ID_ARTICOLO, {rs.m_PREZZO, rs.m_PREZZO_IVATO});
                rs.Close();
            }

            // The two prices of each article, read by key.
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams(valori);
            rs.Open(QStringLiteral("SELECT ID, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO FROM ARTICOLO WHERE ID IN (%1)")
                        .arg(segnaposti(parte.size()))
                        .toUtf8()
                        .constData(),
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const QString codice = rs.GetString(0);
                const Decimal acquisto(rs.GetString(1).trimmed(), LOCALE_INVARIANT);
                const Decimal vendita(rs.GetString(2).trimmed(), LOCALE_INVARIANT);
                // The map holds this batch's list rows only. It is empty when no list is set, so
                // the article's own prices then apply.
                const auto riga = righe.constFind(codice);
                if (riga != righe.constEnd())
                    Prezzo(acquisto, vendita, &riga->prezzo, &riga->ivato);
                else
                    Prezzo(acquisto, vendita, nullptr, nullptr);
                trovati.insert(codice, {m_prezzo, m_prezzoIvato, m_bDaListino});
            }
            rs.Close();
        }
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }

    // Reached only when every batch was read. Lines that share an article all get its price,
    // though it was read once.
    for (int i = 0; i < dettaglio.GetSize(); ++i) {
        CDomainVoceDocumento* voce = dettaglio.RefAt(i);
        if (!voce || voce->Get_TIPO() != QLatin1String("A"))
            continue;
        // A line with no article code finds nothing here either, since empty codes were never
        // gathered.
        const auto trovato = trovati.constFind(voce->Get_ID_ARTICOLO());
        // An article that is no longer there leaves its line as it was.
        if (trovato == trovati.constEnd())
            continue;
        if (trovato->daListino) {
            voce->Set_PREZZO_PZ_IVATO(trovato->ivato, false);
            voce->Set_PREZZO_PZ(trovato->prezzo, false);
        } else {
            // The price with VAT at the line's own rate: the article's list holds none.
            voce->Set_PREZZO_PZ(trovato->prezzo, true);
        }
    }
    return true;
}
