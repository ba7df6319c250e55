#pragma once
// The ordered due dates of one schedule or one bill, by value. Saved with its schedule: sorted
// by date, renumbered 1..n, each element written, and the schedule's stored due dates that
// are no longer listed deleted.
#include "warehouse/CDomainScadenza.h"
#include <QVector>

class CDomainListaScadenze : public CDomainClass {
public:
    explicit CDomainListaScadenze(CDatabase* database = nullptr);
    CDomainListaScadenze(const CDomainListaScadenze& other) = default;
    CDomainListaScadenze& operator=(const CDomainListaScadenze& other) = default;
    ~CDomainListaScadenze() override;

    int GetSize() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    // std::invalid_argument outside 0..GetSize()-1.
    const CDomainScadenza& GetAt(int index) const;
    CDomainScadenza& ElementAt(int index);
    CDomainScadenza& operator[](int index) { return ElementAt(index); }
    const CDomainScadenza& operator[](int index) const { return GetAt(index); }
    int Add(const CDomainScadenza& item);
    void SetAt(int index, const CDomainScadenza& item) { ElementAt(index) = item; }
    void RemoveAt(int index);
    void RemoveAll() { m_items.clear(); }

    // A copy of the first due date with that key; an empty one without connection when none.
    CDomainScadenza GetByID(long id) const;

    // The sum of the amounts, unrounded.
    Decimal Get_TOTALE_SCADENZE() const;

    // The schedule whose due dates the list holds: the save deletes that schedule's stored
    // due dates that are no longer listed (all of them when the list is empty). Below 1 (not
    // set) the schedule is taken from the last element.
    long Get_ID_SCADENZARIO() const { return m_ID_SCADENZARIO; }
    void Set_ID_SCADENZARIO(long id) { m_ID_SCADENZARIO = id; }

    // 1 add, 2 edit (with the clean-up of removed due dates); 3 is refused (false).
    bool DB_Update(EDB_Operation operation) override;

private:
    // Stores every due date in order and, on an edit, deletes the schedule's others.
    bool StoreItems(EDB_Operation operation);
    void CheckIndex(int index) const;

    QVector<CDomainScadenza> m_items;
    long m_ID_SCADENZARIO = -1;
};
