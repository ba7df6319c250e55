/*
 * Keeps the alternative units of one article and stores them by replacing the article's rows. The
 * article code held by the list selects the rows to load and delete, while each unit carries its
 * own copy of it, so SetArticolo is what keeps the two in step. It belongs after the units are in
 * place and before a save.
 */
#include "data/warehouse/CDomainListaUmAlternativaArticolo.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDatabase.h"
#include "warehouse/CArticoloUmAlternativaSet.h"
#include "data/warehouse/DomainRows.h"
#include <stdexcept>
#include <string>

CDomainListaUmAlternativaArticolo::CDomainListaUmAlternativaArticolo(CDatabase* database)
    : CDomainClass(database) {}

CDomainListaUmAlternativaArticolo::~CDomainListaUmAlternativaArticolo() = default;

CDomainListaUmAlternativaArticolo&
CDomainListaUmAlternativaArticolo::operator=(const CDomainListaUmAlternativaArticolo& other) {
    // Only the units are copied, and they still carry the other list's article code; SetArticolo
    // must follow when this list belongs to a different article. The copy constructor differs: it
    // takes the connection and article too.
    if (this != &other)
        m_units = other.m_units;
    return *this;
}

void CDomainListaUmAlternativaArticolo::CheckIndex(int index) const {
    if (index < 0 || index >= GetCount())
        throw std::invalid_argument("Indice " + std::to_string(index) +
                                    " fuori dall'elenco delle unità di misura (" + std::to_string(GetCount()) +
                                    ")");
}

CDomainArticoloUmAlternativa& CDomainListaUmAlternativaArticolo::GetAt(int index) {
    CheckIndex(index);
    return m_units[index];
}

const CDomainArticoloUmAlternativa& CDomainListaUmAlternativaArticolo::GetAt(int index) const {
    CheckIndex(index);
    return m_units[index];
}

// Replaces the unit without the duplicate check that Add makes, so the caller must keep the codes
// unique.
void CDomainListaUmAlternativaArticolo::SetAt(int index, const CDomainArticoloUmAlternativa& unit) {
    CheckIndex(index);
    m_units[index] = unit;
}

int CDomainListaUmAlternativaArticolo::Add(const CDomainArticoloUmAlternativa& unit) {
    // The comparison is exact: with "KG" listed, a second "KG" is refused but "kg" is added.
    if (Search(unit.Get_ID_UNITA_MISURA()) >= 0)
        return -1;
    m_units.append(unit);
    return GetCount() - 1;
}

int CDomainListaUmAlternativaArticolo::Search(const QString& idUnitaMisura, int start) const {
    // A negative start searches from the beginning; one past the end finds nothing and gives -1.
    for (int i = start < 0 ? 0 : start; i < GetCount(); ++i) {
        if (m_units[i].Get_ID_UNITA_MISURA() == idUnitaMisura)
            return i;
    }
    return -1;
}

// Reaches the units held at this moment; one added later keeps the article code it came with.
void CDomainListaUmAlternativaArticolo::SetArticolo(const QString& idArticolo) {
    m_idArticolo = idArticolo;
    for (CDomainArticoloUmAlternativa& unit : m_units)
        unit.Set_ID_ARTICOLO(idArticolo);
}

bool CDomainListaUmAlternativaArticolo::DB_Load() {
    // The list is not emptied first, so loading twice without RemoveAll doubles the units. An
    // article without rows still returns true.
    domain_rows::ReadRows<CArticoloUmAlternativaSet>(GetDatabase(), QStringLiteral(" ( ID_ARTICOLO = ? ) "),
                                                     {m_idArticolo}, QStringLiteral("ID_UNITA_MISURA"), false,
                                                     [this](auto& rs) {
                                                         CDomainArticoloUmAlternativa unit(GetDatabase());
                                                         unit.FromRecordset(rs);
                                                         m_units.append(unit);
                                                     });
    return true;
}

bool CDomainListaUmAlternativaArticolo::DB_Update(EDB_Operation operation) {
    // The article's units are rewritten all or none; the caller gets the error.
    return CAllOrNothingWrite::Run(GetDatabase(), [&] {
        // Deletion goes by the list's article code and comes before the insert, so an edit also
        // drops the units taken off the list. An add leaves existing rows alone.
        if (operation == DB_OP_EDIT || operation == DB_OP_DELETE)
            GetDatabase()->ExecuteSQL(
                QStringLiteral("DELETE FROM ARTICOLO_UM_ALTERNATIVA WHERE ID_ARTICOLO = ?"), {m_idArticolo});
        if (operation == DB_OP_ADDNEW || operation == DB_OP_EDIT)
            domain_rows::InsertRows<CArticoloUmAlternativaSet>(
                GetDatabase(), QStringLiteral("ID_ARTICOLO"), m_units,
                [](auto& rs, const CDomainArticoloUmAlternativa& unit) { unit.ToRecordset(rs); });
        return true;
    });
}
