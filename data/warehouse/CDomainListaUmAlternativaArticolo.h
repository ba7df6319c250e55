#pragma once
// The alternative units of measure of one article, in order. Add keeps the units' codes
// unique (case-sensitive); loading appends what the database holds without that check.
// Stored as a rewrite: edit deletes the article's unit rows and inserts the list again.
#include "dblib/CDomainClass.h"
#include "data/warehouse/CDomainArticoloUmAlternativa.h"
#include <QList>
#include <QString>

class CDomainListaUmAlternativaArticolo : public CDomainClass {
public:
    explicit CDomainListaUmAlternativaArticolo(CDatabase* database = nullptr);
    CDomainListaUmAlternativaArticolo(const CDomainListaUmAlternativaArticolo& other) = default;
    // Takes copies of the other list's units; keeps its own connection and article.
    CDomainListaUmAlternativaArticolo& operator=(const CDomainListaUmAlternativaArticolo& other);
    ~CDomainListaUmAlternativaArticolo() override;

    int GetCount() const { return static_cast<int>(m_units.size()); }
    // std::invalid_argument for an index outside 0..GetCount()-1.
    CDomainArticoloUmAlternativa& GetAt(int index);
    const CDomainArticoloUmAlternativa& GetAt(int index) const;
    void SetAt(int index, const CDomainArticoloUmAlternativa& unit);
    // The new unit's index; -1, adding nothing, when its unit is already listed.
    int Add(const CDomainArticoloUmAlternativa& unit);
    // The first index from `start` on whose unit is `idUnitaMisura` (exact); -1 when none.
    int Search(const QString& idUnitaMisura, int start = 0) const;
    void RemoveAll() { m_units.clear(); }

    const QString& GetArticolo() const { return m_idArticolo; }
    // The article of the list and of every unit it holds.
    void SetArticolo(const QString& idArticolo);

    // Appends the article's units, by unit code. Database errors pass to the caller.
    bool DB_Load() override;

protected:
    // Edit and delete remove the article's rows; add and edit insert the list's units.
    // Database errors pass to the caller.
    bool DB_Update(EDB_Operation operation) override;

private:
    void CheckIndex(int index) const;

    QString m_idArticolo;
    QList<CDomainArticoloUmAlternativa> m_units;
};
