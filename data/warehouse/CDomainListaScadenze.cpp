#include "warehouse/CDomainListaScadenze.h"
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
    BeginControlledTrans();
    std::stable_sort(m_items.begin(), m_items.end());
    const long n = long(m_items.size());
    long schedule = m_ID_SCADENZARIO;
    QStringList keys;
    for (long i = 0; i < n; ++i) {
        CDomainScadenza& s = m_items[int(i)];
        s.Set_NUMERO(i + 1);
        s.Set_NUMERO_SCADENZE_SCADENZARIO(n);
        s.SetTransController(false);
        s.SetDatabase(GetDatabase()); // an element made without a connection saves on the list's
        if (!(s.Get_ID() > 0 ? s.DB_Edit() : s.DB_AddNew())) {
            RollbackControlledTrans();
            return false;
        }
        if (m_ID_SCADENZARIO < 1)
            schedule = s.Get_ID_SCADENZARIO();
        keys << QString::number(s.Get_ID());
    }
    if (operation == DB_OP_EDIT) {
        try {
            // The due dates removed take their bill links with them (EFFETTO_SCADENZA
            // cascades from SCADENZA).
            QString sql = QStringLiteral("DELETE FROM SCADENZA WHERE ( ID_SCADENZARIO = ? ) ");
            if (!keys.isEmpty())
                sql += QStringLiteral(" AND ( ID NOT IN ( ") + keys.join(QLatin1Char(',')) + QStringLiteral(") )");
            GetDatabase()->ExecuteSQL(sql, {qlonglong(schedule)});
        } catch (const CDBException& e) {
            RollbackControlledTrans();
            AfxMessageBox(e);
            return false;
        }
    }
    CommitControlledTrans();
    return true;
}
