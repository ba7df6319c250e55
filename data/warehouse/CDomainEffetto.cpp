/*
 * Holds a payment with the instalments it settles and its accounting link, and reads and writes
 * them through recordsets. DB_Load and DB_Update run the separate steps in order and stop at the
 * first that fails. A payment smaller than its instalments is split in memory by CalcolaAcconto,
 * which leaves the unpaid rest in m_ACCONTO; DB_Write_ACCONTO then stores that split in the
 * payment schedule. The two must run in that order, with the instalment list left unsorted and
 * unchanged in between.
 */
#include "data/warehouse/CDomainEffetto.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "core/CContoCompletoSet.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/CEFFETTO_CONTABILITA.h"
#include "warehouse/CEffettoCompletoSet.h"
#include "warehouse/CEffettoScadenzaSet.h"
#include "warehouse/CEffettoSet.h"
#include "warehouse/CScadenzaCompletaSet.h"
#include "data/warehouse/DomainPayments.h"
#include "data/warehouse/DomainRows.h"
#include <QStringList>
#include <QHash>
#include <QSet>
#include <algorithm>

using namespace domain_payments;

// A new payment starts from the configured defaults and the logged user's company. The clock is
// read once, so both dates start out identical.
CDomainEffetto::CDomainEffetto(CDatabase* database)
    : CDomainClass(database), m_SCADENZE(database), m_ACCONTO(database) {
    m_PRECISIONE_TOTALI = CConfigReader::GetParamAsInt(database, kPrecisioneTotali);
    m_DATA_REGISTRAZIONE = COleDateTime(CClock::Now());
    m_DATA_EFFETTO = m_DATA_REGISTRAZIONE;
    m_ID_CONTO = CConfigReader::GetParamAsInt(database, QStringLiteral("default/pagamento/conto_predefinito"));
    m_F_ATTIVO = CConfigReader::GetParamAsInt(database, QStringLiteral("default/pagamento/passivoattivo"));
    m_F_CHIUDI_SCADENZE = CConfigReader::GetParamAsInt(database, QStringLiteral("default/pagamento/chiudiscadenze"));
    m_F_REG_GIORNALE_CASSA = CConfigReader::GetParamAsInt(database, QStringLiteral("default/pagamento/registra"));
    m_ID_SOCIETA = CLoggedUser::Current().GetIDSOCIETA();
}

CDomainEffetto::CDomainEffetto(const CDomainEffetto& other)
    : CDomainClass(other), m_SCADENZE(other.m_SCADENZE), m_ACCONTO(other.m_ACCONTO) {
    CopyData(other);
}

CDomainEffetto& CDomainEffetto::operator=(const CDomainEffetto& other) {
    if (this != &other) {
        CDomainClass::operator=(other);
        CopyData(other);
    }
    return *this;
}

CDomainEffetto::~CDomainEffetto() = default;

// Shared by the copy constructor and the assignment: a field missing here would be lost or left
// stale in copies. The amount is taken as it stands, since it travels together with its precision.
void CDomainEffetto::CopyData(const CDomainEffetto& o) {
    m_PRECISIONE_TOTALI = o.m_PRECISIONE_TOTALI;
    m_ID = o.m_ID;
    m_IMPORTO = o.m_IMPORTO;
    m_DATA_REGISTRAZIONE = o.m_DATA_REGISTRAZIONE;
    m_DATA_EFFETTO = o.m_DATA_EFFETTO;
    m_ID_SOGGETTO = o.m_ID_SOGGETTO;
    m_SOGGETTO = o.m_SOGGETTO;
    m_ID_TIPO_EFFETTO = o.m_ID_TIPO_EFFETTO;
    m_TIPO_EFFETTO = o.m_TIPO_EFFETTO;
    m_ID_CONTO = o.m_ID_CONTO;
    m_DESCRIZIONE_CONTO = o.m_DESCRIZIONE_CONTO;
    m_NOTE = o.m_NOTE;
    m_F_ATTIVO = o.m_F_ATTIVO;
    m_NUM_SCADENZE = o.m_NUM_SCADENZE;
    m_ID_SOCIETA = o.m_ID_SOCIETA;
    m_NOME_SOCIETA = o.m_NOME_SOCIETA;
    m_RAGIONE_SOCIALE_SOCIETA = o.m_RAGIONE_SOCIALE_SOCIETA;
    m_F_CHIUDI_SCADENZE = o.m_F_CHIUDI_SCADENZE;
    m_F_REG_GIORNALE_CASSA = o.m_F_REG_GIORNALE_CASSA;
    m_F_CONTABILITA = o.m_F_CONTABILITA;
    m_ID_PIANO_DEI_CONTI = o.m_ID_PIANO_DEI_CONTI;
    m_ID_CONTO_MASTRO_SOGGETTO = o.m_ID_CONTO_MASTRO_SOGGETTO;
    m_ID_CONTO_MASTRO_CONTO = o.m_ID_CONTO_MASTRO_CONTO;
    m_SCADENZE = o.m_SCADENZE;
    m_bACCONTO = o.m_bACCONTO;
    m_ACCONTO = o.m_ACCONTO;
}

// The rounding uses the precision held at the time of the call; a later change of precision does
// not round the amount again.
void CDomainEffetto::Set_IMPORTO(const Decimal& value) {
    m_IMPORTO = Rounded(value, m_PRECISIONE_TOTALI);
}

void CDomainEffetto::Set_DATA_REGISTRAZIONE(const TIMESTAMP_STRUCT& value) {
    m_DATA_REGISTRAZIONE = FromTimestamp(value);
}

void CDomainEffetto::Set_DATA_EFFETTO(const TIMESTAMP_STRUCT& value) {
    m_DATA_EFFETTO = FromTimestamp(value);
}

// The count is stored separately from the list, so it is refreshed whenever the list is replaced
// here.
void CDomainEffetto::SCADENZE_Set(const CDomainListaScadenze& list) {
    m_SCADENZE = list;
    m_NUM_SCADENZE = m_SCADENZE.GetSize();
}


// Makes a payment of the whole schedule: the amount is net plus VAT, so 100 and 22 give 122, and
// all its instalments are taken over. Both dates become the movement date. The account, the
// payment type and the notes keep what they held.
void CDomainEffetto::FromDomainScadenzario(const CDomainScadenzario& s) {
    m_ID_SOCIETA = s.Get_SOC_ID();
    Set_IMPORTO(s.Get_IMPORTO_IMPONIBILE() + s.Get_IMPORTO_IVA());
    m_F_ATTIVO = s.Get_F_ATTIVO();
    m_DATA_REGISTRAZIONE = s.Get_DATA_MOVIMENTO();
    m_DATA_EFFETTO = s.Get_DATA_MOVIMENTO();
    m_ID_SOGGETTO = s.Get_ID_SOGGETTO();
    m_SCADENZE = s.SCADENZE_Get();
    m_NUM_SCADENZE = m_SCADENZE.GetSize();
}

bool CDomainEffetto::FromRecordset(CEffettoCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_IMPORTO = ReadAmount(rs.m_IMPORTO, m_PRECISIONE_TOTALI);
    m_DATA_REGISTRAZIONE = ReadDate(rs, rs.m_DATA_REGISTRAZIONE);
    m_DATA_EFFETTO = ReadDate(rs, rs.m_DATA_EFFETTO);
    m_ID_TIPO_EFFETTO = ReadKey(rs, rs.m_ID_TIPO_EFFETTO);
    m_TIPO_EFFETTO = rs.m_TIPO_EFFETTO;
    m_NOTE = rs.m_NOTE;
    m_F_ATTIVO = rs.m_F_ATTIVO;
    m_NUM_SCADENZE = rs.m_NUM_SCADENZE;
    m_F_CHIUDI_SCADENZE = rs.m_F_CHIUDI_SCADENZE;
    m_F_REG_GIORNALE_CASSA = rs.m_F_REG_GIORNALE_CASSA;
    m_ID_SOGGETTO = ReadKey(rs, rs.m_ID_SOGGETTO);
    // A key of -1 stands for no party, and then the name is blanked so that it cannot show without
    // a key; the account below follows the same rule.
    m_SOGGETTO = m_ID_SOGGETTO == -1 ? QString() : rs.m_SOGGETTO;
    m_ID_CONTO = ReadKey(rs, rs.m_ID_CONTO);
    m_DESCRIZIONE_CONTO = m_ID_CONTO == -1 ? QString() : rs.m_DESCRIZIONE_CONTO;
    // The bill's own company, so that saving it again keeps it.
    m_ID_SOCIETA = ReadKey(rs, rs.m_ID_SOCIETA);
    m_NOME_SOCIETA = rs.m_NOME_SOCIETA;
    m_RAGIONE_SOCIALE_SOCIETA = rs.m_RAGIONE_SOCIALE_SOCIETA;
    return true;
}

bool CDomainEffetto::FromRecordset(CEFFETTO_CONTABILITA& rs) {
    m_F_CONTABILITA = 0;
    m_ID_PIANO_DEI_CONTI = ReadKey(rs, rs.m_ID_PIANO_DEI_CONTI);
    m_ID_CONTO_MASTRO_SOGGETTO = ReadKey(rs, rs.m_ID_CONTO_MASTRO_SOGGETTO);
    m_ID_CONTO_MASTRO_CONTO = ReadKey(rs, rs.m_ID_CONTO_MASTRO_CONTO);
    return true;
}

// Only the payment's own columns are written. The party, account, type and company names and the
// instalment count are not, so changing them on this object has no effect on the stored row.
void CDomainEffetto::ToRecordset(CEffettoSet& rs) const {
    rs.m_ID = m_ID;
    WriteKey(rs, rs.m_ID_SOCIETA, m_ID_SOCIETA);
    rs.m_IMPORTO = m_IMPORTO.ToStoredString();
    rs.m_F_CHIUDI_SCADENZE = m_F_CHIUDI_SCADENZE;
    rs.m_F_REG_GIORNALE_CASSA = m_F_REG_GIORNALE_CASSA;
    rs.m_ID_TIPO_EFFETTO = m_ID_TIPO_EFFETTO;
    rs.m_NOTE = m_NOTE;
    rs.m_F_ATTIVO = m_F_ATTIVO;
    WriteDate(rs, rs.m_DATA_REGISTRAZIONE, m_DATA_REGISTRAZIONE);
    WriteDate(rs, rs.m_DATA_EFFETTO, m_DATA_EFFETTO);
    WriteKey(rs, rs.m_ID_SOGGETTO, m_ID_SOGGETTO);
    WriteKey(rs, rs.m_ID_CONTO, m_ID_CONTO);
}

// The payment row comes first: when it is not found, neither the instalments nor the accounting
// link are read.
bool CDomainEffetto::DB_Load() {
    return DB_Load_EFFETTO() && DB_Load_SCADENZE() && DB_Load_CONTABILITA();
}

bool CDomainEffetto::DB_Load_EFFETTO() {
    // A bill that is not on file does not load (false, no message).
    return domain_rows::Shown([this] {
        return domain_rows::ReadRows<CEffettoCompletoSet>(GetDatabase(), QStringLiteral("ID = ?"),
                                                         {qlonglong(m_ID)}, {}, true,
                                                         [this](CEffettoCompletoSet& rs) { FromRecordset(rs); });
    });
}

// Reads in two steps: first the keys of the linked instalments, then the full instalments for
// those keys, sorted by due date. The old list is emptied beforehand, so an error does not leave
// the instalments of an earlier load.
bool CDomainEffetto::DB_Load_SCADENZE() {
    m_SCADENZE.RemoveAll();
    m_SCADENZE.SetDatabase(GetDatabase());
    return domain_rows::Shown([this] {
        QStringList keys;
        domain_rows::ReadRows<CEffettoScadenzaSet>(GetDatabase(), QStringLiteral("ID_EFFETTO = ?"),
                                                   {qlonglong(m_ID)}, {}, false,
                                                   [&](CEffettoScadenzaSet& rs) { keys << QString::number(rs.m_ID_SCADENZA); });
        // A payment without instalments is valid. Returning here also avoids an empty IN () list,
        // which is not valid SQL on common databases.
        if (keys.isEmpty())
            return true;
        // The keys are joined into the SQL text rather than bound; they are numbers formatted from
        // long values, so they need no quoting.
        domain_rows::ReadRows<CScadenzaCompletaSet>(
            GetDatabase(), QStringLiteral("SCA_ID IN (") + keys.join(QLatin1Char(',')) + QLatin1Char(')'), {},
            QStringLiteral("SCA_DATA_SCADENZA"), false, [&](CScadenzaCompletaSet& rs) {
                CDomainScadenza s(GetDatabase());
                s.FromRecordset(rs);
                m_SCADENZE.Add(s);
            });
        return true;
    });
}

// The accounting link is optional: a payment without one still gives true, so DB_Load does not
// fail because of it.
bool CDomainEffetto::DB_Load_CONTABILITA() {
    return domain_rows::Shown([this] {
        domain_rows::ReadRows<CEFFETTO_CONTABILITA>(GetDatabase(), QStringLiteral("ID_EFFETTO = ?"),
                                                    {qlonglong(m_ID)}, {}, true,
                                                    [this](CEFFETTO_CONTABILITA& rs) { FromRecordset(rs); });
        return true;
    });
}

// Refreshes the party's name and, on request, the direction of the payment: relation type 1 gives
// 1 and type 2 gives -1. With another type the direction stays as it was, and when the party is
// not found the name does too.
bool CDomainEffetto::DB_Load_SOGGETTO(bool withDirection) {
    return domain_rows::Shown([&] {
        domain_rows::ReadRows<CAziendaSet>(GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(m_ID_SOGGETTO)}, {},
                                           true, [&](CAziendaSet& rs) {
                                               m_SOGGETTO = rs.m_RAGIONESOCIALE;
                                               if (withDirection && rs.m_F_TIPO_RAPPORTO == 1)
                                                   m_F_ATTIVO = 1;
                                               else if (withDirection && rs.m_F_TIPO_RAPPORTO == 2)
                                                   m_F_ATTIVO = -1;
                                           });
        return true;
    });
}

bool CDomainEffetto::DB_Load_CONTO() {
    return domain_rows::Shown([&] {
        domain_rows::ReadRows<CContoCompletoSet>(GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(m_ID_CONTO)}, {},
                                                 true,
                                                 [&](CContoCompletoSet& rs) { m_DESCRIZIONE_CONTO = rs.m_DESCRIZIONE; });
        return true;
    });
}

// A row that can no longer be opened gives a message and false, which makes DB_Update stop before
// it touches the links.
bool CDomainEffetto::DB_Update_EFFETTO(EDB_Operation operation) {
    return domain_rows::Shown([&] {
        if (operation == DB_OP_DELETE) {
            // The due-date and accounting links go with the row (both cascade from EFFETTO).
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM EFFETTO WHERE ID = ?"), {qlonglong(m_ID)});
            return true;
        }
        CEffettoSet rs(GetDatabase());
        if (!OpenForWrite(rs, m_ID, operation == DB_OP_ADDNEW, QStringLiteral("GET_ID_EFFETTO"))) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'effetto non è stato salvato: è stato eliminato da "
                                         "un altro utente."),
                          MB_ICONEXCLAMATION | MB_OK);
            return false;
        }
        ToRecordset(rs);
        rs.Update();
        rs.Close();
        return true;
    });
}

// Must run after DB_Update_EFFETTO, because the link rows need the payment's key; a key below 1 is
// refused even for a delete.
bool CDomainEffetto::DB_Update_SCADENZE(EDB_Operation operation) {
    if (m_ID < 1)
        return false;
    if (operation == DB_OP_DELETE)
        return true;
    return domain_rows::Shown([&] {
        // An edit replaces the links as a whole: the old ones are removed and the present list
        // inserted, so instalments taken off the payment lose their link. A new payment has no old
        // links to remove.
        if (operation == DB_OP_EDIT)
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM EFFETTO_SCADENZA WHERE ID_EFFETTO = ?"),
                                      {qlonglong(m_ID)});
        QVector<long> keys;
        for (int i = 0; i < m_SCADENZE.GetSize(); ++i)
            keys.append(m_SCADENZE.GetAt(i).Get_ID());
        domain_rows::InsertRows<CEffettoScadenzaSet>(GetDatabase(), QStringLiteral("ID_EFFETTO"), keys,
                                                     [this](CEffettoScadenzaSet& rs, long key) {
                                                         rs.m_ID_EFFETTO = m_ID;
                                                         rs.m_ID_SCADENZA = key;
                                                     });
        return true;
    });
}

// Brings the single accounting row in line with the chart of accounts key: above 0 the row is
// edited, or added when there is none; otherwise an existing row is deleted. A payment with
// neither a key nor a row changes nothing.
bool CDomainEffetto::DB_Update_CONTABILITA(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true;
    return domain_rows::Shown([&] {
        CEFFETTO_CONTABILITA rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_EFFETTO = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        const bool exists = !rs.IsEOF();
        if (m_ID_PIANO_DEI_CONTI > 0) {
            if (exists)
                rs.Edit();
            else
                rs.AddNew();
            rs.m_ID_EFFETTO = m_ID;
            rs.m_ID_PIANO_DEI_CONTI = m_ID_PIANO_DEI_CONTI;
            WriteKey(rs, rs.m_ID_CONTO_MASTRO_SOGGETTO, m_ID_CONTO_MASTRO_SOGGETTO);
            WriteKey(rs, rs.m_ID_CONTO_MASTRO_CONTO, m_ID_CONTO_MASTRO_CONTO);
            rs.Update();
        } else if (exists) {
            rs.Delete();
        }
        rs.Close();
        return true;
    });
}

bool CDomainEffetto::DB_Update(EDB_Operation operation) {
    if (!GetDatabase())
        return false;
    // Kept because adding a payment can give the object a new key before a later step fails.
    // Putting the old one back stops the object from pointing to a row that was not stored.
    const long idBefore = m_ID;
    // The bill, its due-date links and its accounting link are stored all or none.
    const bool ok = domain_rows::Shown([&] {
        return CAllOrNothingWrite::Run(GetDatabase(), [&] {
            return DB_Update_EFFETTO(operation) && DB_Update_SCADENZE(operation) &&
                   DB_Update_CONTABILITA(operation);
        });
    });
    if (!ok && operation == DB_OP_ADDNEW)
        m_ID = idBefore;
    return ok;
}

void CDomainEffetto::OrdinaScadenze() {
    QVector<CDomainScadenza> rows;
    for (int i = 0; i < m_SCADENZE.GetSize(); ++i)
        rows.append(m_SCADENZE.GetAt(i));
    // The other direction first: ascending for a receivable payment (-1 before 1), descending
    // for a payable one.
    const bool ascending = m_F_ATTIVO != -1;
    // CalcolaAcconto uses up the payment in list order, so offsetting instalments have to come
    // first. With a payment of 100 and instalments of -20 and 120, the sum runs -20, then 100, and
    // nothing is split; the other way round, 120 would exceed 100 at once. Within a direction the
    // order is due date, then schedule description, and the stable sort keeps full ties as they
    // were.
    std::stable_sort(rows.begin(), rows.end(), [ascending](const CDomainScadenza& a, const CDomainScadenza& b) {
        if (a.Get_F_ATTIVA() != b.Get_F_ATTIVA())
            return ascending ? a.Get_F_ATTIVA() < b.Get_F_ATTIVA() : a.Get_F_ATTIVA() > b.Get_F_ATTIVA();
        const bool da = a.Get_DATA_SCADENZA().GetStatus() == COleDateTime::valid;
        const bool db = b.Get_DATA_SCADENZA().GetStatus() == COleDateTime::valid;
        if (da != db)
            return db; // an instalment without a due date first, as an empty cell sorts
        if (da && a.Get_DATA_SCADENZA() != b.Get_DATA_SCADENZA())
            return a.Get_DATA_SCADENZA() < b.Get_DATA_SCADENZA();
        return a.Get_DESCRIZIONE_SCADENZARIO() < b.Get_DESCRIZIONE_SCADENZARIO();
    });
    m_SCADENZE.RemoveAll();
    for (const CDomainScadenza& r : rows)
        m_SCADENZE.Add(r);
}

void CDomainEffetto::ACCONTO_Clear() {
    m_bACCONTO = false;
    m_ACCONTO = CDomainScadenza(GetDatabase());
}

// Sums the signed instalments until they exceed the payment. For a receivable payment of 100 over
// instalments of 60 and 70, the remainder is 40 after the first and -30 after the second: the
// second is cut to 70 - 30 = 40, and 30 goes to m_ACCONTO. Instalments after the split one leave
// the list. Without gestisciAcconto there is no split and only the notes are added.
void CDomainEffetto::CalcolaAcconto(bool gestisciAcconto) {
    ACCONTO_Clear();
    // A value other than -1 counts as receivable. Multiplying by this sign lets one comparison
    // serve both directions, as payable amounts add up below zero.
    const Decimal attivo(qlonglong(m_F_ATTIVO == -1 ? -1 : 1));
    const Decimal pagato = attivo * m_IMPORTO;
    Decimal somma(0);
    CDomainListaScadenze out(GetDatabase());
    for (int i = 0; i < m_SCADENZE.GetSize(); ++i) {
        CDomainScadenza s = m_SCADENZE.GetAt(i);
        // The check keeps the payment's note from being added twice when the calculation is
        // repeated; an empty note counts as contained and adds nothing.
        if (!s.Get_NOTA().contains(m_NOTE))
            s.Set_NOTA(s.Get_NOTA() + QStringLiteral("\r\n") + m_NOTE);
        const Decimal importo = s.Get_IMPORTO();
        somma += importo;
        const Decimal resto = pagato - somma;
        if (gestisciAcconto && attivo * resto < Decimal(0)) {
            // The payment ends inside this instalment: it keeps the part covered, the rest
            // becomes a new open instalment right after it.
            m_ACCONTO = s;
            // The rest starts as a copy of the split instalment, so the payments it carries, its
            // key and its settled flag are reset. The payment's note stays, having been added
            // before the copy.
            m_ACCONTO.EFFETTI_RemoveAll();
            m_ACCONTO.Set_ID(-1);
            m_ACCONTO.Set_IMPORTO(resto.Absolute());
            m_ACCONTO.Set_F_EVASA(0);
            m_ACCONTO.Set_NUMERO(s.Get_NUMERO() + 1);
            m_bACCONTO = true;
            // Written after the copy was taken, so only the part paid carries this line, with the
            // full amount from before the split.
            s.Set_NOTA(QStringLiteral("ACCONTO su € ") + importo.ToString2(-1, true) + QStringLiteral("\r\n") +
                       s.Get_NOTA());
            s.Set_IMPORTO((importo + resto).Absolute());
            s.Set_DATA_REGISTRAZIONE(m_DATA_REGISTRAZIONE);
            out.Add(s);
            break;
        }
        out.Add(s);
    }
    m_SCADENZE = out;
}

// Stores the split made by CalcolaAcconto: rebuilds the schedule with the reduced instalment and
// the rest behind it, saves it, then brings the numbers in this payment up to date. Splitting B in
// a schedule A, B, C gives A, B, rest, C, numbered 1 to 4. Without a split there is nothing to
// store and the result is true.
bool CDomainEffetto::DB_Write_ACCONTO() {
    if (!m_bACCONTO || m_SCADENZE.IsEmpty())
        return true;
    // The walk stopped at the split instalment: it is the last of the list.
    const CDomainScadenza parziale = m_SCADENZE.GetAt(m_SCADENZE.GetSize() - 1);
    CDomainScadenzario scadenzario(GetDatabase());
    scadenzario.Set_ID(parziale.Get_ID_SCADENZARIO());
    if (!scadenzario.DB_Load_SCADENZE())
        return false;
    // The list as loaded stays untouched while the new one is built beside it; its keys are needed
    // after the save to recognise the added instalment.
    const CDomainListaScadenze& prima = scadenzario.SCADENZE_Get();
    CDomainListaScadenze dopo(GetDatabase());
    dopo.Set_ID_SCADENZARIO(scadenzario.Get_ID());
    // Stays -1 unless the split instalment is found, which tells below whether it is still in the
    // schedule.
    int posizione = -1;
    for (int i = 0; i < prima.GetSize(); ++i) {
        CDomainScadenza s = prima.GetAt(i);
        // Only the amount, the note and the registration date are taken from the split instalment;
        // its other fields stay as just read from the database.
        if (s.Get_ID() == parziale.Get_ID()) {
            s.Set_IMPORTO(parziale.Get_IMPORTO());
            s.Set_NOTA(parziale.Get_NOTA());
            s.Set_DATA_REGISTRAZIONE(m_DATA_REGISTRAZIONE);
            dopo.Add(s);
            CDomainScadenza nuova = m_ACCONTO;
            nuova.SetDatabase(GetDatabase());
            posizione = dopo.Add(nuova);
        } else {
            dopo.Add(s);
        }
    }
    if (posizione < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa scadenza di acconto non può essere generata: la scadenza "
                                     "pagata in parte non è più presente nella base dati."),
                      MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    // Numbered in the schedule's order with the new instalment right after the split one:
    // the save keeps that order among equal due dates and numbers them 1..n.
    for (int i = 0; i < dopo.GetSize(); ++i)
        dopo.ElementAt(i).Set_NUMERO(i + 1);
    dopo.SetTransController(false);
    if (!dopo.DB_Edit())
        return false;
    // The schedule row keeps its own instalment count, which has to grow with the list, from 3 to
    // 4 in the case above.
    const long n = dopo.GetSize();
    if (!domain_rows::Shown([&] {
            GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE SCADENZARIO SET NUMERO_SCADENZE = ? WHERE ID = ?"),
                                      {qlonglong(n), qlonglong(scadenzario.Get_ID())});
            return true;
        }))
        return false;
    // The payment's instalments of that schedule show the numbers as stored.
    QHash<long, long> numeri;
    QSet<long> primaIds;
    for (int i = 0; i < prima.GetSize(); ++i)
        primaIds.insert(prima.GetAt(i).Get_ID());
    // An instalment whose key was not there before the save is the new one, so m_ACCONTO is
    // replaced by its saved form.
    for (int i = 0; i < dopo.GetSize(); ++i) {
        numeri.insert(dopo.GetAt(i).Get_ID(), dopo.GetAt(i).Get_NUMERO());
        if (!primaIds.contains(dopo.GetAt(i).Get_ID()))
            m_ACCONTO = dopo.GetAt(i);
    }
    // Instalments of other schedules can be in the same payment, and their numbers are not
    // affected by this split.
    for (int k = 0; k < m_SCADENZE.GetSize(); ++k) {
        CDomainScadenza& mine = m_SCADENZE.ElementAt(k);
        if (mine.Get_ID_SCADENZARIO() != scadenzario.Get_ID())
            continue;
        mine.Set_NUMERO_SCADENZE_SCADENZARIO(n);
        // An instalment missing from the saved schedule keeps the number it had.
        mine.Set_NUMERO(numeri.value(mine.Get_ID(), mine.Get_NUMERO()));
    }
    return true;
}
