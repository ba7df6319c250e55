#pragma once
// The statements of the partner trees: a column list, a FROM clause, conditions joined by
// " AND ", GROUP BY and ORDER BY, with the values of the conditions bound in order. The
// relation and agent filters are shared; the partner tree writes them compactly, the
// geography trees with blanks inside the brackets.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class CDatabase;
class CODBCRecordset;
class QWidget;

class CPartnerTreeQuery {
public:
    enum class ESpacing { Compact, Spaced };

    QString columns;
    QString from;
    QStringList conditions;
    QVariantList params;
    QString group;
    QString order;

    void Add(const QString& condition, const QVariantList& values = {});
    // 1: customers (1 and 3), 2: suppliers (2 and 3), anything else nothing.
    void AddRelation(int relation, ESpacing spacing);
    // agent > 0: the sales terms joined to the FROM clause and their agent compared.
    void AddAgent(long agent, ESpacing spacing);
    QString Sql() const;
    // Forward-only, read-only, executed directly.
    void Open(CODBCRecordset& rs) const;
};

// The search of the partner trees: the criteria, the filters and the cursor of the last
// search, kept open between Search and SearchNext. A hit is handed to `select`.
class CPartnerTreeSearch {
public:
    explicit CPartnerTreeSearch(CPartnerTreeQuery::ESpacing spacing);
    ~CPartnerTreeSearch();
    CPartnerTreeSearch(const CPartnerTreeSearch&) = delete;
    CPartnerTreeSearch& operator=(const CPartnerTreeSearch&) = delete;

    QString m_strRagioneSociale;
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    QString m_strInfo1;
    QString m_strInfo2;
    long m_lId = -1;
    int m_nClienteFornitore = 0;
    long m_lIdAgente = -1;

    // The statement of a search by the criteria as they stand.
    CPartnerTreeQuery Query() const;
    bool Search(CDatabase* database, QWidget* owner, const std::function<void(long)>& select);
    bool SearchNext(CDatabase* database, QWidget* owner, const std::function<void(long)>& select);
    // Clears the criteria (the filters stay) and closes the cursor.
    bool SearchStop();
    bool IsOpen() const;

private:
    CPartnerTreeQuery::ESpacing m_spacing;
    std::unique_ptr<CODBCRecordset> m_cursor;
};
