#pragma once
// The lines of one site movement, in the order in which they were added or loaded. Stored by
// key: a line with a key updates its row, a line without gets a new key (kept in the line),
// and the movement's rows of lines no longer in the list are deleted, so that rows that
// other tables name (the planning of the sites) keep their keys. Database errors reach the
// caller as CDBException.
#include "data/advertising/CDomainVoceMovimentoImpianto.h"
#include "dblib/CDomainClass.h"
#include <QList>

class CDomainDettaglioMovimentoImpianto : public CDomainClass {
public:
    explicit CDomainDettaglioMovimentoImpianto(CDatabase* database = nullptr);
    CDomainDettaglioMovimentoImpianto(const CDomainDettaglioMovimentoImpianto& other) = default;
    CDomainDettaglioMovimentoImpianto& operator=(const CDomainDettaglioMovimentoImpianto& other) = default;
    ~CDomainDettaglioMovimentoImpianto() override;

    long Get_ID_MOVIMENTO_IMPIANTO() const { return m_ID_MOVIMENTO_IMPIANTO; }
    void Set_ID_MOVIMENTO_IMPIANTO(long id) { m_ID_MOVIMENTO_IMPIANTO = id; }

    // Appends a copy; returns its index.
    int Add(const CDomainVoceMovimentoImpianto& voce);
    int GetSize() const { return static_cast<int>(m_voci.size()); }
    // The line at a 0-based index; std::invalid_argument outside 0..GetSize()-1.
    CDomainVoceMovimentoImpianto& GetAt(int index);
    const CDomainVoceMovimentoImpianto& GetAt(int index) const;
    void RemoveAll() { m_voci.clear(); }

    // Appends the movement's lines by key after the lines held; false when the movement's
    // key is below 1.
    bool DB_Load() override;

protected:
    // 1 add and 2 edit store every line and delete the movement's other rows; 3 delete
    // deletes every row of the movement.
    bool DB_Update(EDB_Operation operation) override;
    // Deletes the movement's rows whose keys are not in `keep` (all of them when it is empty).
    bool EliminaVoci(const QList<long>& keep);

private:
    // Writes every line (a new one takes its key) and deletes the movement's other rows.
    bool ScriviVoci();

    long m_ID_MOVIMENTO_IMPIANTO = -1;
    QList<CDomainVoceMovimentoImpianto> m_voci;
};
