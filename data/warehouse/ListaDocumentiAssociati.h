#pragma once
// The ordered list of linked-document summaries both lists are made of: one summary per
// document key, kept by value in the order they came.
#include "dblib/CDomainClass.h"
#include <QVector>
#include <stdexcept>
#include <string>

template <class Record> class ListaDocumentiAssociati : public CDomainClass {
public:
    explicit ListaDocumentiAssociati(CDatabase* database = nullptr) : CDomainClass(database) {}

    // A summary of the document loaded and appended: its index; -1 when the document is
    // already in the list or its summary does not load.
    int Add(long id) {
        Record record(GetDatabase());
        return AddLoaded(id, record);
    }
    // A copy appended: its index; -1 when its document is already in the list.
    int Add(const Record& record) {
        if (IsDocumentoPresente(record.Get_ID()))
            return -1;
        m_records.append(record);
        return int(m_records.size()) - 1;
    }
    bool IsDocumentoPresente(long id) const { return IndexOf(id) >= 0; }
    // The first summary of the document removed: its former index, -1 when there was none.
    int Remove(long id) {
        const int index = IndexOf(id);
        if (index >= 0)
            m_records.removeAt(index);
        return index;
    }
    int GetSize() const { return int(m_records.size()); }
    Record GetAt(int index) const { return m_records.at(Checked(index)); }
    Record& operator[](int index) { return m_records[Checked(index)]; }
    Record operator[](int index) const { return m_records.at(Checked(index)); }
    void RemoveAll() { m_records.clear(); }

protected:
    int AddLoaded(long id, Record& record) {
        if (IsDocumentoPresente(id))
            return -1;
        record.Set_ID(id);
        if (!record.DB_Load())
            return -1;
        m_records.append(record);
        return int(m_records.size()) - 1;
    }
    int IndexOf(long id) const {
        for (int i = 0; i < m_records.size(); ++i)
            if (m_records.at(i).Get_ID() == id)
                return i;
        return -1;
    }
    int Checked(int index) const {
        if (index < 0 || index >= m_records.size())
            throw std::invalid_argument("Indice " + std::to_string(index) +
                                        " fuori dall'elenco dei documenti associati (" +
                                        std::to_string(m_records.size()) + ")");
        return index;
    }

    QVector<Record> m_records;
};
