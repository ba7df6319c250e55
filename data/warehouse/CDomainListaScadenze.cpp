/*
 * Holds the due dates of a schedule in memory, builds them by splitting an amount into
 * instalments, and writes them to the database as one unit. Generation checks the weekday window
 * first, then fills the list; nothing reaches the database until DB_Update sorts the list and
 * hands it to StoreItems. StoreItems numbers and saves the elements in list order and collects
 * their keys, which on an edit decide the stored rows to keep. Positions are therefore only stable
 * between saves, since sorting can move elements.
 */
#include "data/warehouse/CDomainListaScadenze.h"
#include "dblib/DecimalRounding.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/DeleteRowsNotKept.h"
#include "dblib/ReportDBErrors.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <string>

CDomainListaScadenze::CDomainListaScadenze(CDatabase* database) : CDomainClass(database) {}

CDomainListaScadenze::~CDomainListaScadenze() = default;

void CDomainListaScadenze::CheckIndex(int index) const {
    if (index < 0 || index >= m_items.size())
        throw std::invalid_argument("Indice " + std::to_string(index) + " fuori dall'elenco delle scadenze (" +
                                    std::to_string(m_items.size()) + ")");
}

const CDomainScadenza& CDomainListaScadenze::GetAt(int index) const {
    CheckIndex(index);
    return m_items.at(index);
}

CDomainScadenza& CDomainListaScadenze::ElementAt(int index) {
    CheckIndex(index);
    return m_items[index];
}

// Appends at the end without looking at the date, so the returned index holds only until a removal
// or until the sort in DB_Update.
int CDomainListaScadenze::Add(const CDomainScadenza& item) {
    m_items.append(item);
    return int(m_items.size()) - 1;
}

void CDomainListaScadenze::RemoveAt(int index) {
    CheckIndex(index);
    m_items.removeAt(index);
}

CDomainScadenza CDomainListaScadenze::GetByID(long id) const {
    for (const CDomainScadenza& s : m_items)
        if (s.Get_ID() == id)
            return s;
    return CDomainScadenza(nullptr);
}

Decimal CDomainListaScadenze::Get_TOTALE_SCADENZE() const {
    Decimal total(0);
    for (const CDomainScadenza& s : m_items)
        total += s.Get_IMPORTO();
    return total;
}

bool CDomainListaScadenze::DB_Update(EDB_Operation operation) {
    if (operation == DB_OP_DELETE || !GetDatabase())
        return false;
    // The sort comes before the snapshot and before numbering, so NUMERO follows the sorted order
    // and a failed save still leaves the list sorted. Being stable, it keeps elements that compare
    // equal in the order they were added.
    std::stable_sort(m_items.begin(), m_items.end());
    // The due dates are stored all or none.
    const QList<CDomainScadenza> before = m_items;
    // StoreItems changes numbers and keys in m_items while it writes. After a failure the snapshot
    // brings the old ones back; an element that kept a key from an undone insert would take the
    // DB_Edit path at the next save, for a row that does not exist.
    const bool ok = ReportDBErrors(
        [&] { return CAllOrNothingWrite::Run(GetDatabase(), [&] { return StoreItems(operation); }); });
    if (!ok)
        m_items = before;
    return ok;
}

bool CDomainListaScadenze::StoreItems(EDB_Operation operation) {
    const long n = long(m_items.size());
    long schedule = m_ID_SCADENZARIO;
    QList<long> keys;
    for (long i = 0; i < n; ++i) {
        CDomainScadenza& s = m_items[int(i)];
        s.Set_NUMERO(i + 1);
        s.Set_NUMERO_SCADENZE_SCADENZARIO(n);
        s.SetTransController(false);
        s.SetDatabase(GetDatabase()); // an element made without a connection saves on the list's
        // A key above 0 marks a due date that is already stored and is edited; any other is
        // inserted. The first refusal stops the loop and makes DB_Update restore the list.
        if (!(s.Get_ID() > 0 ? s.DB_Edit() : s.DB_AddNew()))
            return false;
        if (m_ID_SCADENZARIO < 1)
            schedule = s.Get_ID_SCADENZARIO();
        // The key is read after the save so that a row just inserted is in the list of rows to
        // keep; read earlier, the deletion below would remove it again.
        keys << s.Get_ID();
    }
    // The due dates removed take their bill links with them (EFFETTO_SCADENZA cascades from
    // SCADENZA).
    if (operation == DB_OP_EDIT)
        db_rows::DeleteRowsNotKept(GetDatabase(), QStringLiteral("SCADENZA"), QStringLiteral("ID"),
                                   QStringLiteral("ID_SCADENZARIO"), schedule, keys);
    return true;
}

// A blank value counts as a missing one. Values are not range-checked here;
// ControllaFinestraSettimana does that.
void CDomainListaScadenze::FinestraSettimanaConfigurata(CDatabase* database, int& giornoDa, int& giornoA) {
    const QString da = CConfigReader::GetParam(database, QStringLiteral("default/scadenzario/genscadenzesettimanada"));
    const QString a = CConfigReader::GetParam(database, QStringLiteral("default/scadenzario/genscadenzesettimanaa"));
    giornoDa = da.trimmed().isEmpty() ? 0 : CConfigReader::ToInt(da);
    giornoA = a.trimmed().isEmpty() ? 6 : CConfigReader::ToInt(a);
}

bool CDomainListaScadenze::ControllaFinestraSettimana(int giornoDa, int giornoA) {
    // The three comparisons together hold both days within 0..6. A window across the week's end,
    // such as 6 to 0, is refused because the first day would come after the last.
    if (giornoDa >= 0 && giornoA <= 6 && giornoDa <= giornoA)
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE\nI giorni della settimana in cui possono cadere le scadenze "
                                 "non sono validi: servono un primo e un ultimo giorno fra lunedì e "
                                 "domenica, il primo non dopo l'ultimo."),
                  MB_ICONEXCLAMATION | MB_OK);
    return false;
}

bool CDomainListaScadenze::GeneraRateUguali(const SRateUguali& rate) {
    m_items.clear();
    if (!ControllaFinestraSettimana(rate.giornoDa, rate.giornoA))
        return false;
    const long n = CConfigReader::ToInt(rate.numero);
    // No instalments or no valid start date is not an error: the result is true with an empty
    // list.
    if (n <= 0 || rate.decorrenza.GetStatus() != COleDateTime::valid)
        return true;
    // 100.00 in 3 gives a base of 33.33 and a remainder of 0.01, so 33.34, 33.33, 33.33. 200.00 in
    // 3 gives 66.67 and -0.01, so the first is 66.66. Either way the instalments add up to the
    // amount at that precision.
    const Decimal base = RoundHalfAway(rate.importo / Decimal(qlonglong(n)), rate.precisione);
    const Decimal resto = RoundHalfAway(rate.importo - base * Decimal(qlonglong(n)), rate.precisione);
    COleDateTime data = rate.primaAllaDecorrenza ? rate.decorrenza : rate.decorrenza + double(rate.intervallo);
    COleDateTime nessuna;
    nessuna.SetStatus(COleDateTime::null);
    // GetDayOfWeek counts from 1 for Sunday, so adding 5 modulo 7 gives 0 for Monday and 6 for
    // Sunday. With a window of 0 to 4, a Saturday (5) moves two days on to Monday. The inner loop
    // ends only because the window was checked above.
    for (long i = 0; i < n; ++i) {
        // The window holds a weekday: at most six moves.
        for (int w = (data.GetDayOfWeek() + 5) % 7; w < rate.giornoDa || w > rate.giornoA;
             w = (data.GetDayOfWeek() + 5) % 7)
            data = data + 1.0;
        CDomainScadenza s(GetDatabase());
        s.Set_DATA_REGISTRAZIONE(rate.registrazione);
        s.Set_DATA_SCADENZA(data);
        s.Set_DATA_PAGAMENTO(nessuna);
        s.Set_ID_TIPO_PAGAMENTO(rate.idTipoPagamento);
        s.Set_DESCRIZIONE_TIPO_PAGAMENTO(rate.tipoPagamento);
        s.Set_F_EVASA(0);
        s.Set_IMPORTO(RoundHalfAway(i == 0 ? base + resto : base, rate.precisione));
        s.Set_NOTA(QStringLiteral("generata"));
        m_items.append(s);
        data = data + double(rate.intervallo);
    }
    return true;
}
