/*
 * Manages a payment schedule: its header with taxable and VAT amounts, its list of due dates and
 * the documents tied to it. DB_Load reads the header, then the due dates with their bill links,
 * then the documents; DB_Update writes in the same order, because the due dates and document links
 * need the header's key. GeneraScadenze changes only memory: it splits the amount not yet covered
 * by due dates according to the rows of a payment formula. Amounts are rounded to the precision
 * read in the constructor, and the residual is computed on demand from the header and the list.
 */
#include "data/warehouse/CDomainScadenzario.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CClock.h"
#include "core/CAziendaSet.h"
#include "warehouse/CEffettoScadenzaSet.h"
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "warehouse/CScadenzaCompletaSet.h"
#include "warehouse/CScadenzarioCompletoSet.h"
#include "warehouse/CScadenzarioDocumentoSet.h"
#include "warehouse/CScadenzarioSet.h"
#include "warehouse/CVoceFormulaPagamentoCompletaSet.h"
#include "data/warehouse/DomainPayments.h"
#include "data/warehouse/DomainRows.h"
#include <QDate>

using namespace domain_payments;

namespace {
// Configuration key of the default payment formula, used for a new schedule and again in
// DB_Load_SOGGETTO when the subject has no formula of its own.
const QString kFormulaDefault = QStringLiteral("default/documento/formulapagamento");
}

// A new schedule starts with today's date, the configured formula and direction, and the company
// of the logged-in user; loading a row overwrites them. The precision is read here once and
// applies to later amounts of this object.
CDomainScadenzario::CDomainScadenzario(CDatabase* database)
    : CDomainClass(database), m_SCADENZE(database), m_DOCUMENTI(database) {
    m_PRECISIONE_TOTALI = CConfigReader::GetParamAsInt(database, kPrecisioneTotali);
    m_DATA_MOVIMENTO = COleDateTime(CClock::Now());
    m_ID_FORMULA_PAGAMENTO = CConfigReader::GetParamAsInt(database, kFormulaDefault);
    m_F_ATTIVO = CConfigReader::GetParamAsInt(database, QStringLiteral("default/scadenzario/passivoattivo"));
    m_SOC_ID = CLoggedUser::Current().GetIDSOCIETA();
}

CDomainScadenzario::~CDomainScadenzario() = default;

void CDomainScadenzario::Set_DATA_MOVIMENTO(const TIMESTAMP_STRUCT& value) {
    m_DATA_MOVIMENTO = FromTimestamp(value);
}

void CDomainScadenzario::Set_IMPORTO_IMPONIBILE(const Decimal& value) {
    m_IMPORTO_IMPONIBILE = Rounded(value, m_PRECISIONE_TOTALI);
}

void CDomainScadenzario::Set_IMPORTO_IVA(const Decimal& value) {
    m_IMPORTO_IVA = Rounded(value, m_PRECISIONE_TOTALI);
}

Decimal CDomainScadenzario::Get_IMPORTO_TOTALE() const {
    return m_IMPORTO_IMPONIBILE + m_IMPORTO_IVA;
}

// The part of the total that the listed due dates do not cover: 1220 with due dates worth 400
// leaves 820. It becomes negative when the due dates exceed the total.
Decimal CDomainScadenzario::Get_IMPORTO_RESIDUO() const {
    return Get_IMPORTO_TOTALE() - m_SCADENZE.Get_TOTALE_SCADENZE();
}

void CDomainScadenzario::SCADENZE_Set(const CDomainListaScadenze& list) {
    m_SCADENZE = list;
    // The count is a separate field, so it has to be refreshed whenever the list is replaced or
    // extended.
    m_NUMERO_SCADENZE = m_SCADENZE.GetSize();
}


// A month outside 1 to 12 gives 31 without asking QDate, whose daysInMonth returns 0 for an
// invalid date. February 2024 gives 29, February 2023 gives 28.
int CDomainScadenzario::GetLastDayOfTheMonth(int month, int year) {
    if (month < 1 || month > 12)
        return 31;
    // The calendar's own rule: 1900 and 2100 have no 29 February, 2000 has.
    return QDate(year, month, 1).daysInMonth();
}

// Moves the date a day at a time until its weekday lies in the window, counted from 0 for Monday
// to 6 for Sunday. With a window of 0 to 4, a Saturday moves on to Monday, or back to Friday when
// backwards is set. A window that is out of range or would wrap round the weekend, such as 5 to 1,
// leaves the date as it is, and so does an invalid date.
void CDomainScadenzario::FitScadenzaInWeek(COleDateTime& date, int dayFrom, int dayTo, bool backwards) {
    if (dayFrom < 0 || dayTo > 6 || dayFrom > dayTo || date.GetStatus() != COleDateTime::valid)
        return;
    // A week holds every weekday once: seven moves at most.
    for (int moves = 0; moves < 7; ++moves) {
        // Shifts the numbering to start on Monday: Sunday 1 becomes 6, Monday 2 becomes 0,
        // Saturday 7 becomes 5.
        const int w = (date.GetDayOfWeek() + 5) % 7; // GetDayOfWeek: 1 Sunday
        if (w >= dayFrom && w <= dayTo)
            return;
        date = backwards ? date - 1.0 : date + 1.0;
    }
}

// Adds one due date for each row of the formula, leaving those already in the list alone and
// sharing out only the residual amount. Nothing is written to the database; the new due dates are
// stored by a later DB_Update. The weekday window and the schedule's date are checked first, since
// each due date is computed from them.
bool CDomainScadenzario::GeneraScadenze(long idFormula, int dayFrom, int dayTo, bool differentMonths) {
    if (!CDomainListaScadenze::ControllaFinestraSettimana(dayFrom, dayTo))
        return false;
    if (m_DATA_MOVIMENTO.GetStatus() != COleDateTime::valid) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\nLa data dello scadenzario non è valida: impossibile generare "
                                     "le scadenze."),
                      MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    return domain_rows::Shown([&] {
        // The formula is looked up on its own because one without rows would otherwise look the
        // same as one that does not exist. A missing formula is refused with a warning, while an
        // empty one succeeds and adds nothing.
        bool exists = false;
        {
            CFormulaPagamentoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({qlonglong(idFormula)});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            exists = !rs.IsEOF();
            rs.Close();
        }
        if (!exists) {
            AfxMessageBox(QStringLiteral("ATTENZIONE\nLa formula di pagamento fornita è inesistente."),
                          MB_ICONEXCLAMATION | MB_OK);
            return false;
        }
        // Taken once before the loop: every due date added lowers the residual, so reading it
        // again for each row would apply the percentages to a shrinking amount.
        const Decimal total = Get_IMPORTO_RESIDUO();
        Decimal sum(0);
        // Day zero is 30 December 1899, a month no real due date falls in, so the first row never
        // clashes with a previous one.
        COleDateTime previous(0.0);
        // Numbering goes on from the due dates already present: with two in the list, the first
        // new one gets number 3.
        long n = m_SCADENZE.GetSize() + 1;
        const int first = m_SCADENZE.GetSize();
        CDomainScadenza working(GetDatabase());
        domain_rows::ReadRows<CVoceFormulaPagamentoCompletaSet>(
            GetDatabase(), QStringLiteral("ID_FORMULA_PAGAMENTO = ?"), {qlonglong(idFormula)},
            QStringLiteral("GIORNI"), false, [&](CVoceFormulaPagamentoCompletaSet& row) {
                working.Set_ID_SCADENZARIO(m_ID);
                working.Set_DESCRIZIONE_SCADENZARIO(m_DESCRIZIONE);
                working.Set_DATA_SCADENZARIO(m_DATA_MOVIMENTO);
                working.Set_F_ATTIVA(m_F_ATTIVO);
                working.Set_ID_SOGGETTO(m_ID_SOGGETTO);
                working.Set_SOGGETTO(m_SOGGETTO);
                working.Set_DATA_REGISTRAZIONE(m_DATA_MOVIMENTO);
                working.Set_NUMERO(n);
                // The days of each row count from the schedule's date, not from the previous due
                // date; rows of 30 and 60 days are therefore 30 days apart before any adjustment.
                COleDateTime date = m_DATA_MOVIMENTO + double(row.m_GIORNI);
                const long fineMese = row.m_F_FINE_MESE;
                // Repeats the month-end and weekday steps until the date is acceptable. Without
                // differentMonths the first pass is enough. With it, a date in the same month as
                // the previous due date restarts from the first of the next month: from 1 March,
                // rows of 10 and 20 days give 11 March and then 21 March, which becomes 1 April,
                // or 30 April if the row asks for month end. The comparison follows the weekday
                // step because that step can itself change the month.
                for (;;) {
                    if (fineMese != 0)
                        date = COleDateTime(date.GetYear(), date.GetMonth(),
                                            GetLastDayOfTheMonth(date.GetMonth(), date.GetYear()), 0, 0, 0);
                    // A flag of 1 searches backwards, which keeps a month-end date in its month;
                    // any other value searches forwards and may cross into the next. Sunday 31
                    // March 2024 with a window of 0 to 4 becomes Friday 29 March backwards or
                    // Monday 1 April forwards.
                    FitScadenzaInWeek(date, dayFrom, dayTo, fineMese == 1);
                    if (!differentMonths || date.GetYear() != previous.GetYear() ||
                        date.GetMonth() != previous.GetMonth())
                        break;
                    // December has to step to January of the following year, since month 13 does
                    // not exist.
                    date = date.GetMonth() == 12 ? COleDateTime(date.GetYear() + 1, 1, 1, 0, 0, 0)
                                                 : COleDateTime(date.GetYear(), date.GetMonth() + 1, 1, 0, 0, 0);
                }
                // Keeps the adjusted date, as the next row must avoid the month actually used.
                previous = date;
                working.Set_DATA_SCADENZA(date);
                working.Set_F_EVASA(0);
                // Each share is rounded by itself and the rounded values are summed, so that the
                // difference from the total can be measured exactly after the loop.
                const Decimal amount =
                    Rounded(total * ReadNumber(row.m_PERCENTUALE) / Decimal(100), m_PRECISIONE_TOTALI);
                working.Set_IMPORTO(amount);
                sum += amount;
                if (!row.IsFieldNull(&row.m_ID_TIPO_PAGAMENTO)) {
                    working.Set_ID_TIPO_PAGAMENTO(row.m_ID_TIPO_PAGAMENTO);
                    working.Set_DESCRIZIONE_TIPO_PAGAMENTO(row.m_DESCRIZIONE_TIPO_PAGAMENTO);
                }
                working.Set_NOTA(QStringLiteral("generata con condizioni di pagamento:\r\n") +
                                 row.m_DESCRIZIONE_FORMULA_PAGAMENTO);
                m_SCADENZE.Add(working);
                ++n;
            });
        m_NUMERO_SCADENZE = m_SCADENZE.GetSize();
        // Whatever the shares leave over goes to the element at the list's old size, so the
        // amounts add up to the residual. Three rows of 33.33% on 100.00 give 99.99, and 0.01 is
        // added to 33.33 to make 33.34. Percentages that do not reach 100 are evened out the same
        // way: 50% and 30% of 1000 leave 200, which raises 500 to 700. If no row was added there
        // is nothing to correct.
        const Decimal rest = total - sum;
        if (m_SCADENZE.GetSize() > first && !rest.IsZero()) {
            CDomainScadenza& s = m_SCADENZE.ElementAt(first);
            s.Set_IMPORTO(s.Get_IMPORTO() + rest);
        }
        return true;
    });
}

// Reads the header from the complete set, which also carries the names of the company, subject and
// formula. A null key arrives as -1, and the subject's and formula's texts are then emptied to
// match.
bool CDomainScadenzario::FromRecordset(CScadenzarioCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_ANNO = rs.m_ANNO;
    m_CHIUSO = rs.m_CHIUSO;
    m_DATA_MOVIMENTO = ReadDate(rs, rs.m_DATA_MOVIMENTO);
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_F_ATTIVO = rs.m_F_ATTIVO;
    m_IMPORTO_IMPONIBILE = ReadAmount(rs.m_IMPORTO_IMPONIBILE, m_PRECISIONE_TOTALI);
    m_IMPORTO_IVA = ReadAmount(rs.m_IMPORTO_IVA, m_PRECISIONE_TOTALI);
    m_NOTA = rs.m_NOTA;
    m_SOC_ID = ReadKey(rs, rs.m_SOC_ID);
    m_SOC_NOME = rs.m_SOC_NOME;
    m_SOC_RAGIONE_SOCIALE = rs.m_SOC_RAGIONE_SOCIALE;
    m_NUMERO_SCADENZE = rs.m_NUM_SCADENZE;
    m_ID_SOGGETTO = ReadKey(rs, rs.m_ID_SOGGETTO);
    m_SOGGETTO = m_ID_SOGGETTO == -1 ? QString() : rs.m_SOGGETTO;
    m_ID_FORMULA_PAGAMENTO = ReadKey(rs, rs.m_ID_FORMULA_PAGAMENTO);
    m_DESCRIZIONE_FORMULA_PAGAMENTO = m_ID_FORMULA_PAGAMENTO == -1 ? QString() : rs.m_FORMULA_PAGAMENTO;
    m_ID_COLLABORATORE = ReadKey(rs, rs.m_ID_COLLABORATORE);
    return true;
}

bool CDomainScadenzario::FromRecordset(CScadenzarioSet& rs) {
    m_ID = rs.m_ID;
    m_DATA_MOVIMENTO = ReadDate(rs, rs.m_DATA_MOVIMENTO);
    // The year is derived from the movement date here, whereas the complete set supplies it as a
    // column.
    m_ANNO = m_DATA_MOVIMENTO.GetYear();
    m_CHIUSO = rs.m_F_CHIUSO;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_F_ATTIVO = rs.m_F_ATTIVO;
    m_IMPORTO_IMPONIBILE = ReadAmount(rs.m_IMPORTO_IMPONIBILE, m_PRECISIONE_TOTALI);
    m_IMPORTO_IVA = ReadAmount(rs.m_IMPORTO_IVA, m_PRECISIONE_TOTALI);
    m_NOTA = rs.m_NOTA;
    m_SOC_ID = ReadKey(rs, rs.m_ID_SOCIETA);
    m_NUMERO_SCADENZE = rs.m_NUMERO_SCADENZE;
    m_ID_SOGGETTO = ReadKey(rs, rs.m_ID_SOGGETTO);
    m_ID_FORMULA_PAGAMENTO = ReadKey(rs, rs.m_ID_FORMULA_PAGAMENTO);
    m_ID_COLLABORATORE = ReadKey(rs, rs.m_ID_COLLABORATORE);
    // This set brings only the keys, so the names are emptied; otherwise those of a previously
    // loaded schedule would remain beside the new keys.
    m_SOGGETTO.clear();
    m_DESCRIZIONE_FORMULA_PAGAMENTO.clear();
    m_SOC_NOME.clear();
    m_SOC_RAGIONE_SOCIALE.clear();
    return true;
}

// Unlike a failed read, a missing header raises no message of its own, but it also gives false,
// and the due dates and documents are then not read. The list receives the schedule's key before
// its due dates are added.
bool CDomainScadenzario::DB_Load() {
    if (m_ID < 1)
        return false;
    bool found = false;
    const bool read = domain_rows::Shown([this, &found] {
        found = domain_rows::ReadRows<CScadenzarioCompletoSet>(
            GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(m_ID)}, {}, true,
            [this](CScadenzarioCompletoSet& rs) { FromRecordset(rs); });
        return true;
    });
    if (!read || !found)
        return false;
    m_SCADENZE.Set_ID_SCADENZARIO(m_ID);
    return DB_Load_SCADENZE() && DB_Load_DOCUMENTI();
}

bool CDomainScadenzario::DB_Load_SCADENZE() {
    if (m_ID < 1)
        return false;
    return domain_rows::Shown([this] {
        CConfigReader::CReadOnce impostazioni; // each instalment reads the precision
        // Due dates are gathered here first and reach m_SCADENZE only after both reads are done,
        // so an error thrown by either one leaves the member list untouched.
        QVector<CDomainScadenza> read;
        {
            // The view joins the schedule on the left: a filter on its key would read every
            // instalment there is. The schedule's instalments are found by their own column
            // (indexed), then their rows of the view by key. The view is joined on the left
            // too: the engine then reads the instalments first and looks each one's row of
            // the view up by key; joined on the inside, it would build the whole view (every
            // instalment there is) to match them. Each instalment has its one row there.
            CScadenzaCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("SC.ID_SCADENZARIO = ?");
            rs.setFilterParams({qlonglong(m_ID)});
            rs.m_strSort = QStringLiteral("V.SCA_DATA_SCADENZA, V.SCA_NUMERO");
            rs.Open(CRecordset::forwardOnly,
                    "SELECT V.* FROM SCADENZA SC LEFT JOIN SCADENZA_COMPLETA V ON V.SCA_ID = SC.ID",
                    CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                CDomainScadenza s(GetDatabase());
                s.FromRecordset(rs);
                read.append(s);
            }
            rs.Close();
        }
        // The bill links of every instalment in one read, in the order the rows come.
        QHash<long, QVector<long>> effetti;
        domain_rows::ReadRows<CEffettoScadenzaSet>(
            GetDatabase(), QStringLiteral("ID_SCADENZA IN (SELECT ID FROM SCADENZA WHERE ID_SCADENZARIO = ?)"),
            {qlonglong(m_ID)}, {}, false,
            [&](CEffettoScadenzaSet& rs) { effetti[rs.m_ID_SCADENZA].append(rs.m_ID_EFFETTO); });
        // The links are matched to their due date by key; value() returns an empty list for a due
        // date without bills.
        for (CDomainScadenza& s : read) {
            s.EFFETTI_Copy(effetti.value(s.Get_ID()));
            m_SCADENZE.Add(s);
        }
        return true;
    });
}

bool CDomainScadenzario::DB_Load_DOCUMENTI() {
    return domain_rows::Shown([this] {
        // The rows are collected before any is added, so no Add runs while the recordset is still
        // being read.
        QVector<QPair<long, long>> rows;
        domain_rows::ReadRows<CScadenzarioDocumentoSet>(
            GetDatabase(), QStringLiteral("ID_SCADENZARIO = ?"), {qlonglong(m_ID)}, {}, false,
            [&](CScadenzarioDocumentoSet& rs) { rows.append({rs.m_ID_DOCUMENTO, rs.m_F_RIPORTA_IN_DOCUMENTO}); });
        for (const auto& row : rows)
            m_DOCUMENTI.Add(row.first, row.second);
        return true;
    });
}

// Takes the subject's name and, on request, its formula and direction. A relation type of 1 sets
// the direction to 1 and a type of 2 sets it to -1; other types keep the current direction. If no
// row matches the key, the fields stay as they are and the result is still true.
bool CDomainScadenzario::DB_Load_SOGGETTO(bool withFormula, bool withDirection) {
    if (m_ID_SOGGETTO < 1)
        return false;
    return domain_rows::Shown([&] {
        domain_rows::ReadRows<CAziendaSet>(
            GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(m_ID_SOGGETTO)}, {}, true, [&](CAziendaSet& rs) {
                m_SOGGETTO = rs.m_RAGIONESOCIALE;
                if (withFormula)
                    m_ID_FORMULA_PAGAMENTO = rs.IsFieldNull(&rs.m_ID_FORMULA_PAGAMENTO)
                                                 ? CConfigReader::GetParamAsInt(GetDatabase(), kFormulaDefault)
                                                 : rs.m_ID_FORMULA_PAGAMENTO;
                if (withDirection) {
                    if (rs.m_F_TIPO_RAPPORTO == 1)
                        m_F_ATTIVO = 1;
                    else if (rs.m_F_TIPO_RAPPORTO == 2)
                        m_F_ATTIVO = -1;
                }
            });
        return true;
    });
}

// Writes the header and, on an add, obtains the schedule's key from GET_ID_SCADENZARIO. A header
// that has disappeared is reported here and gives false, which stops DB_Update before the due
// dates.
bool CDomainScadenzario::DB_Update_SCADENZARIO(EDB_Operation operation) {
    return domain_rows::Shown([&] {
        CScadenzarioSet rs(GetDatabase());
        if (!OpenForWrite(rs, m_ID, operation == DB_OP_ADDNEW, QStringLiteral("GET_ID_SCADENZARIO"))) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo scadenzario non è stato salvato: è stato "
                                         "eliminato da un altro utente."),
                          MB_ICONEXCLAMATION | MB_OK);
            return false;
        }
        WriteKey(rs, rs.m_ID_SOCIETA, m_SOC_ID);
        WriteDate(rs, rs.m_DATA_MOVIMENTO, m_DATA_MOVIMENTO);
        rs.m_DESCRIZIONE = m_DESCRIZIONE;
        rs.m_IMPORTO_IMPONIBILE = m_IMPORTO_IMPONIBILE.ToStoredString();
        rs.m_IMPORTO_IVA = m_IMPORTO_IVA.ToStoredString();
        rs.m_F_ATTIVO = m_F_ATTIVO;
        rs.m_NOTA = m_NOTA;
        rs.m_F_CHIUSO = m_CHIUSO;
        // The stored count comes from the list itself, not from m_NUMERO_SCADENZE, so it matches
        // the due dates written next.
        rs.m_NUMERO_SCADENZE = m_SCADENZE.GetSize();
        WriteKey(rs, rs.m_ID_FORMULA_PAGAMENTO, m_ID_FORMULA_PAGAMENTO);
        WriteKey(rs, rs.m_ID_SOGGETTO, m_ID_SOGGETTO);
        WriteKey(rs, rs.m_ID_COLLABORATORE, m_ID_COLLABORATORE);
        rs.Update();
        rs.Close();
        // Only now is the key of a new schedule known; it is handed to every due date and to the
        // list before DB_Update_SCADENZE stores them.
        for (int i = 0; i < m_SCADENZE.GetSize(); ++i)
            m_SCADENZE.ElementAt(i).Set_ID_SCADENZARIO(m_ID);
        m_SCADENZE.Set_ID_SCADENZARIO(m_ID);
        return true;
    });
}

bool CDomainScadenzario::DB_Update_SCADENZE(EDB_Operation operation) {
    // The list must not control a transaction of its own, because it is saved inside the
    // all-or-none write that DB_Update has started.
    m_SCADENZE.SetTransController(false);
    m_SCADENZE.SetDatabase(GetDatabase());
    return domain_rows::Shown([&] { return m_SCADENZE.DB_Update(operation); });
}

bool CDomainScadenzario::DB_Update_DOCUMENTI(EDB_Operation operation) {
    m_DOCUMENTI.SetTransController(false);
    return domain_rows::Shown([&] {
        // An edit drops all the schedule's document links and inserts the current ones again, so
        // removed documents and changed flags need no comparison. A new schedule has no links to
        // drop.
        if (operation == DB_OP_EDIT)
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM SCADENZARIO_DOCUMENTO WHERE ID_SCADENZARIO = ?"),
                                      {qlonglong(m_ID)});
        QVector<CDomainDocumentoScadenzarioAssociato> documents;
        for (int i = 0; i < m_DOCUMENTI.GetSize(); ++i)
            documents.append(m_DOCUMENTI.GetAt(i));
        domain_rows::InsertRows<CScadenzarioDocumentoSet>(
            GetDatabase(), QStringLiteral("ID_SCADENZARIO"), documents,
            [this](CScadenzarioDocumentoSet& rs, const CDomainDocumentoScadenzarioAssociato& d) {
                rs.m_ID_SCADENZARIO = m_ID;
                rs.m_ID_DOCUMENTO = d.Get_ID();
                rs.m_F_RIPORTA_IN_DOCUMENTO = d.Get_F_RIPORTA_IN_DOCUMENTO();
            });
        return true;
    });
}

bool CDomainScadenzario::DB_Update(EDB_Operation operation) {
    if (!GetDatabase())
        return false;
    // A failed save leaves the object as it was: the key and the due dates (with their keys).
    // A schedule is not deleted through this class: refused before anything is written.
    if (operation == DB_OP_DELETE)
        return false;
    const long idBefore = m_ID;
    // A full copy is needed because the save writes the schedule's key into each due date, and
    // restoring m_ID alone would not undo that.
    const CDomainListaScadenze dueBefore = m_SCADENZE;
    // The header, its due dates and its documents are stored all or none.
    const bool ok = domain_rows::Shown([&] {
        return CAllOrNothingWrite::Run(GetDatabase(), [&] {
            // The order matters: the header supplies the key the other two use. The first step
            // that returns false skips the rest and makes the whole write fail.
            return DB_Update_SCADENZARIO(operation) && DB_Update_SCADENZE(operation) &&
                   DB_Update_DOCUMENTI(operation);
        });
    });
    if (!ok) {
        m_ID = idBefore;
        m_SCADENZE = dueBefore;
    }
    return ok;
}
