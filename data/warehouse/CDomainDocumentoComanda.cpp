/*
 * Builds a restaurant document by merging the lines of several orders, and can add service and
 * cover charges for a pre-bill. Both import entry points reduce their input to pairs of order and
 * causal, which Importa turns into lines: it reads them in batches, groups them by order, and adds
 * each group under its causal. CaricaPreConto runs the whole sequence, and its order matters
 * because the service is computed from the total of the imported lines. Charges are added as
 * ordinary lines, so totals and row numbers are worked out after them.
 */
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/core/CConfigReader.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"
#include "platform/LocaleService.h"
#include "restaurant/CComandaOrdineSet.h"
#include "restaurant/CComandaSet.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumentoComanda.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/CVociDocumentoSet.h"
#include "data/warehouse/DocumentoRighe.h"
#include "data/warehouse/DomainRows.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Keys bound per statement when a read names many documents.
constexpr int kBlocco = 100;

// Every row of `sql` on `binds`, handed as (rows, row) to `read`; the statement is kept by the
// connection and closed whatever happens.
template <typename Read>
void leggi(CDatabase* database, const QString& sql, const QVariantList& binds, Read&& read) {
    std::shared_ptr<CRecordsetStatement> statement = database->ReadStatement(sql);
    CRecordsetRows rows;
    rows.setColumns(statement->kinds(), statement->scales());
    try {
        statement->exec(binds);
        // The empty loop gathers all the rows first. They are handed out only after the statement
        // is closed, so the callback runs with no statement of this read still open.
        while (statement->fetch(rows)) {
        }
    } catch (...) {
        statement->close();
        throw;
    }
    statement->close();
    for (int r = 0; r < rows.rowCount(); ++r)
        read(rows, r);
}

// For 3 the result is "?,?,?". The count must be at least 1 to give a valid IN list, which the
// batch loops ensure by running only while keys remain.
QString segnaposti(int n) {
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

} // namespace

// The lines object set up by the base, if there is one, is replaced by the restaurant kind. Its
// cover and service descriptions are kept here as the texts of the charge lines.
CDomainDocumentoComanda::CDomainDocumentoComanda(CDatabase* database) : CDomainDocumentoMagazzino(database) {
    if (m_DETTAGLIO)
        m_DETTAGLIO->Delete();
    auto* dettaglio = new CDomainDettaglioDocumentoComanda(database);
    m_DETTAGLIO = dettaglio;
    m_DESCRIZIONE_COPERTO = dettaglio->Get_DESCRIZIONE_COPERTO();
    m_DESCRIZIONE_SERVIZIO = dettaglio->Get_DESCRIZIONE_SERVIZIO();
}

CDomainDocumentoComanda::CDomainDocumentoComanda(const CDomainDocumentoComanda& other)
    : CDomainDocumentoMagazzino(other), m_DESCRIZIONE_COPERTO(other.m_DESCRIZIONE_COPERTO),
      m_DESCRIZIONE_SERVIZIO(other.m_DESCRIZIONE_SERVIZIO) {}

CDomainDocumentoComanda& CDomainDocumentoComanda::operator=(const CDomainDocumentoComanda& other) {
    if (this == &other)
        return *this;
    CDomainDocumentoMagazzino::operator=(other);
    m_DESCRIZIONE_COPERTO = other.m_DESCRIZIONE_COPERTO;
    m_DESCRIZIONE_SERVIZIO = other.m_DESCRIZIONE_SERVIZIO;
    return *this;
}

CDomainDocumentoComanda::~CDomainDocumentoComanda() = default;

bool CDomainDocumentoComanda::Load_DETTAGLIO() {
    return CaricaRighe<CVociDocumentoSet, CDomainVoceDocumentoMagazzino>(QStringLiteral("ID"));
}

bool CDomainDocumentoComanda::CaricaPreConto(long idComanda, bool servizio, bool coperti) {
    // Every order and every merged line reads the same precisions: once for the whole merge.
    const CConfigReader::CReadOnce settingsOnce;
    // Starting from no lines keeps a second call from doubling them. The old lines are gone even
    // if the reads below then fail.
    if (m_DETTAGLIO)
        m_DETTAGLIO->RemoveAll();
    return domain_rows::Shown([&] {
        SetCausale(kCausalePreConto);
        ImportaOrdiniComanda(idComanda, true);
        // The service is a share of the total of the lines just gathered.
        Ricalcola_TOTALI();
        // Service uses m_TOTALE as the recalculation above left it, so the cover charge is not
        // part of its base.
        if (servizio)
            AggiungiServizio(idComanda);
        if (coperti)
            AggiungiCoperti(idComanda);
        // The first recalculation knew only the order lines; this one takes in the charges just
        // added. Numbering follows so that the charge lines are numbered too.
        Ricalcola_TOTALI();
        NumeraRighe();
        return true;
    });
}

// The join leaves out linked orders that have no DOCUMENTO row, and the orders are merged by
// ascending ID.
void CDomainDocumentoComanda::ImportaOrdiniComanda(long idComanda, bool associa) {
    QList<std::pair<long, long>> ordini;
    leggi(GetDatabase(),
          QStringLiteral("SELECT C.ID_ORDINE, D.ID_CAUSALE FROM COMANDA_ORDINE C JOIN DOCUMENTO D ON D.ID = "
                         "C.ID_ORDINE WHERE C.ID_COMANDA = ? ORDER BY C.ID_ORDINE"),
          {qlonglong(idComanda)}, [&](const CRecordsetRows& rows, int r) {
              // A null causal is carried as -1, so the order is still imported.
              ordini.append({long(rows.intValue(r, 0)), rows.isNull(r, 1) ? -1L : long(rows.intValue(r, 1))});
          });
    Importa(ordini, associa);
}

// Repeated IDs are dropped here because Importa would merge an order once per occurrence. The
// first position counts: 7, 3, 7 becomes 7, 3.
void CDomainDocumentoComanda::ImportaOrdini(const QList<long>& ordini, bool associa) {
    QList<long> chiavi;
    QSet<long> viste;
    for (long id : ordini)
        if (!viste.contains(id)) {
            viste.insert(id);
            chiavi.append(id);
        }
    QHash<long, long> causali;
    // With 250 keys this runs three statements, of 100, 100 and 50 keys; the last one gets a
    // shorter placeholder list.
    for (int inizio = 0; inizio < chiavi.size(); inizio += kBlocco) {
        const int fine = std::min<int>(int(chiavi.size()), inizio + kBlocco);
        QVariantList binds;
        for (int i = inizio; i < fine; ++i)
            binds << qlonglong(chiavi.at(i));
        leggi(GetDatabase(),
              QStringLiteral("SELECT ID, ID_CAUSALE FROM DOCUMENTO WHERE ID IN (%1)")
                  .arg(segnaposti(fine - inizio)),
              binds, [&](const CRecordsetRows& rows, int r) {
                  causali.insert(long(rows.intValue(r, 0)),
                                 rows.isNull(r, 1) ? -1L : long(rows.intValue(r, 1)));
              });
    }
    // The rows come back in no set order, so the list is rebuilt from the caller's sequence. IDs
    // not found in DOCUMENTO fall out at this point.
    QList<std::pair<long, long>> presenti;
    for (long id : chiavi)
        if (const auto c = causali.constFind(id); c != causali.constEnd())
            presenti.append({id, *c});
    Importa(presenti, associa);
}

void CDomainDocumentoComanda::Importa(const QList<std::pair<long, long>>& ordini, bool associa) {
    if (!m_DETTAGLIO || ordini.isEmpty())
        return;
    CDatabase* db = GetDatabase();
    // Every order's lines in one read of whole line rows (in batches of bound keys; sorted here,
    // not by the engine), each row read into a line of its own as an order's own read reads it.
    struct Letta {
        long documento;
        long id;
        std::unique_ptr<CDomainVoceDocumentoMagazzino> voce;
    };
    std::vector<Letta> lette;
    // A blank line used as the pattern: each row is read into a clone of it.
    const CDomainVoceDocumentoMagazzino nuova(db);
    for (int inizio = 0; inizio < ordini.size(); inizio += kBlocco) {
        const int fine = std::min<int>(int(ordini.size()), inizio + kBlocco);
        QVariantList binds;
        for (int i = inizio; i < fine; ++i)
            binds << qlonglong(ordini.at(i).first);
        domain_rows::ReadRows<CVociDocumentoSet>(
            db, QStringLiteral("ID_DOCUMENTO IN (%1)").arg(segnaposti(fine - inizio)), binds, {}, false,
            [&](const CVociDocumentoSet& rs) {
                std::unique_ptr<CDomainVoceDocumentoMagazzino> voce(nuova.Clone());
                voce->FromRecordset(rs);
                lette.push_back({long(rs.m_ID_DOCUMENTO), long(rs.m_ID), std::move(voce)});
            });
    }
    // Sorting by document and then line ID makes the result independent of batches and of row
    // order: (9,4), (7,12), (7,3) becomes (7,3), (7,12), (9,4). Each order's lines are therefore
    // added by ascending ID.
    std::sort(lette.begin(), lette.end(), [](const Letta& x, const Letta& y) {
        return x.documento != y.documento ? x.documento < y.documento : x.id < y.id;
    });
    // Each order's lines as its own restaurant lines take them: a priced variation folded into
    // its article.
    QHash<long, CDomainDettaglioDocumentoComanda*> righe;
    std::vector<std::unique_ptr<CDomainDettaglioDocumentoComanda>> dettagli;
    for (const Letta& l : lette) {
        // The first access to a document inserts a null pointer, which is how a new order is
        // recognised. Holding a reference lets the new address be stored without a second lookup.
        CDomainDettaglioDocumentoComanda*& dettaglio = righe[l.documento];
        if (!dettaglio) {
            dettagli.push_back(std::make_unique<CDomainDettaglioDocumentoComanda>(db));
            dettaglio = dettagli.back().get();
        }
        dettaglio->Add(l.voce.get(), false);
    }
    // Each order under its own causal (read once per causal): a negative valuation takes off.
    std::unordered_map<long, std::unique_ptr<CDomainCausaleMagazzino>> causali;
    // Stands in for the lines of an order that has none, so that such an order takes the same path
    // as the others.
    const CDomainDettaglioDocumentoComanda vuoto(db);
    for (const auto& [ordine, idCausale] : ordini) {
        // An order linked here whose summary does not read is left out, as a link would leave it.
        if (associa && m_LISTA_DOCUMENTI_ASSOCIATI.Add(ordine) < 0 &&
            !m_LISTA_DOCUMENTI_ASSOCIATI.IsDocumentoPresente(ordine))
            continue;
        auto& causale = causali[idCausale];
        // Orders sharing a causal reuse one loaded object, and -1 gets its own entry like any
        // other key.
        if (!causale) {
            causale = std::make_unique<CDomainCausaleMagazzino>(db);
            causale->Set_ID(idCausale);
            causale->DB_Load();
        }
        const CDomainDettaglioDocumentoComanda* dettaglio = righe.value(ordine, nullptr);
        m_DETTAGLIO->AggiungiDettaglio(*causale, dettaglio ? dettaglio : &vuoto, true);
    }
}

// Numbers follow the position, starting at 1. A null entry still uses up its number, so a gap at
// the second place gives 1 and 3.
void CDomainDocumentoComanda::NumeraRighe() {
    for (int i = 0; m_DETTAGLIO && i < m_DETTAGLIO->GetSize(); ++i)
        if (CDomainVoceDocumento* line = m_DETTAGLIO->RefAt(i))
            line->Set_NRIGA(i + 1);
}

// Adds one charge line whose price already includes VAT. The VAT code comes from the default
// document setting, not from the orders. The lines object must exist; both callers check this
// first.
void CDomainDocumentoComanda::AggiungiAddebito(const QString& descrizione, const Decimal& quantita,
                                               const Decimal& prezzoIvato) {
    CDomainVoceDocumentoMagazzino line(GetDatabase());
    line.Set_TIPO(QStringLiteral("B"));
    line.Set_DESCRIZIONE(descrizione);
    line.Set_QUANTITA(quantita);
    line.Set_ID_IVA(CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva")), true);
    line.Set_PREZZO_PZ_IVATO(prezzoIvato, true);
    line.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    // The line is a local variable, so the lines object must not take ownership of it; the flag is
    // false here as in Importa.
    m_DETTAGLIO->Add(&line, false);
}

void CDomainDocumentoComanda::AggiungiCoperti(long idComanda) {
    if (!m_DETTAGLIO)
        return;
    long coperti = 0;
    Decimal prezzo(0);
    const bool trovata = domain_rows::ReadRows<CComandaSet>(
        GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(idComanda)}, {}, true,
        [&](const CComandaSet& rs) {
            // A null cover count is taken as 0, which leads to no charge.
            coperti = rs.IsFieldNull(&rs.m_NUMERO_COPERTI) ? 0 : rs.m_NUMERO_COPERTI;
            prezzo = Decimal(rs.m_PREZZO_COPERTO, LOCALE_INVARIANT);
        });
    // Four covers at 2.50 give one line with quantity 4 and price 2.50. A missing order row, a
    // price of zero or less, or fewer than one cover adds nothing.
    if (trovata && prezzo > Decimal(0) && coperti >= 1)
        AggiungiAddebito(m_DESCRIZIONE_COPERTO, Decimal(coperti), prezzo);
}

// Needs m_TOTALE to be up to date, so the totals must be recalculated after the last import and
// before this call.
void CDomainDocumentoComanda::AggiungiServizio(long idComanda) {
    if (!m_DETTAGLIO)
        return;
    Decimal percentuale(0);
    const bool trovata = domain_rows::ReadRows<CComandaSet>(
        GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(idComanda)}, {}, true,
        [&](const CComandaSet& rs) { percentuale = Decimal(rs.m_PERCENTUALE_SERVIZIO, LOCALE_INVARIANT); });
    if (!trovata || !(percentuale > Decimal(0)))
        return;
    // With a total of 80 and a percentage of 10 the charge is 80 / 100 * 10 = 8, added as a single
    // unit. A total of zero or below yields no service line.
    const Decimal importo = m_TOTALE / Decimal(100) * percentuale;
    if (importo > Decimal(0))
        AggiungiAddebito(m_DESCRIZIONE_SERVIZIO, Decimal(1), importo);
}
