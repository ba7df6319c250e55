#include "warehouse/CDomainListaScadenze.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/DeleteRowsNotKept.h"
#include "dblib/ReportDBErrors.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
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
    std::stable_sort(m_items.begin(), m_items.end());
    // The due dates are stored all or none.
    const QList<CDomainScadenza> before = m_items;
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
        if (!(s.Get_ID() > 0 ? s.DB_Edit() : s.DB_AddNew()))
            return false;
        if (m_ID_SCADENZARIO < 1)
            schedule = s.Get_ID_SCADENZARIO();
        keys << s.Get_ID();
    }
    // The due dates removed take their bill links with them (EFFETTO_SCADENZA cascades from
    // SCADENZA).
    if (operation == DB_OP_EDIT)
        db_rows::DeleteRowsNotKept(GetDatabase(), QStringLiteral("SCADENZA"), QStringLiteral("ID"),
                                   QStringLiteral("ID_SCADENZARIO"), schedule, keys);
    return true;
}
