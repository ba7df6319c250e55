#pragma once
// The ordered lines of an accounting detail (a registration's lines, a causal's accounts):
// each line was cloned in and is released with Delete when removed or when the list goes.
// Copies clone every line, in order.
#include <QList>
#include <stdexcept>
#include <string>

template <class T> class ContOwnedList {
public:
    ContOwnedList() = default;
    ContOwnedList(const ContOwnedList& other) { append(other); }
    ContOwnedList& operator=(const ContOwnedList& other) {
        if (this != &other) {
            RemoveAll();
            append(other);
        }
        return *this;
    }
    ~ContOwnedList() { RemoveAll(); }

    // Appends a clone; its index, or -1 (nothing appended) for a null line.
    int Add(const T* line) {
        if (!line)
            return -1;
        m_lines.push_back(line->Clone());
        return static_cast<int>(m_lines.size()) - 1;
    }
    // std::invalid_argument outside 0..GetSize()-1.
    const T& GetAt(int index) const { return *m_lines[checked(index)]; }
    T& RefAt(int index) { return *m_lines[checked(index)]; }
    int GetSize() const { return static_cast<int>(m_lines.size()); }
    // Shrinking releases the lines past the size; growing appends clones of `blank`.
    void SetSize(int size, const T& blank) {
        size = size < 0 ? 0 : size;
        while (GetSize() > size)
            m_lines.takeLast()->Delete();
        while (GetSize() < size)
            m_lines.push_back(blank.Clone());
    }
    void RemoveAll() {
        for (T* line : m_lines)
            line->Delete();
        m_lines.clear();
    }

private:
    void append(const ContOwnedList& other) {
        for (const T* line : other.m_lines)
            m_lines.push_back(line->Clone());
    }
    int checked(int index) const {
        if (index < 0 || index >= GetSize())
            throw std::invalid_argument("Indice " + std::to_string(index) + " fuori dall'elenco (" +
                                        std::to_string(GetSize()) + " righe)");
        return index;
    }

    QList<T*> m_lines;
};
