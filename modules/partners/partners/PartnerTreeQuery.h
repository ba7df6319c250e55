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
    // The first hit of a new search, or the next one of the open search.
    bool Step(QWidget* owner, const std::function<void(long)>& select, bool first);

    CPartnerTreeQuery::ESpacing m_spacing;
    std::unique_ptr<CODBCRecordset> m_cursor;
};

// The criteria and filters of a partner tree, as its owner sets them, and what the tree asked
// the database last.
class CPartnerTreeCriteria {
public:
    void SetRagioneSociale(const QString& text) { m_search.m_strRagioneSociale = text; }
    void SetPartitaIva(const QString& text) { m_search.m_strPartitaIva = text; }
    void SetCodiceFiscale(const QString& text) { m_search.m_strCodiceFiscale = text; }
    void SetInfo1(const QString& text) { m_search.m_strInfo1 = text; }
    void SetInfo2(const QString& text) { m_search.m_strInfo2 = text; }
    void SetId(long id) { m_search.m_lId = id; }
    // Take effect at the next load or search; the owner reloads the root to refresh the tree.
    void SetClienteFornitore(int relation) { m_search.m_nClienteFornitore = relation; }
    int GetClienteFornitore() const { return m_search.m_nClienteFornitore; }
    void SetIdAgente(long agent) { m_search.m_lIdAgente = agent; }
    long GetIdAgente() const { return m_search.m_lIdAgente; }

    // The statement of the last load.
    const CPartnerTreeQuery& GetLastQuery() const { return m_lastQuery; }
    CPartnerTreeQuery SearchQuery() const { return m_search.Query(); }

protected:
    explicit CPartnerTreeCriteria(CPartnerTreeQuery::ESpacing spacing) : m_search(spacing) {}
    ~CPartnerTreeCriteria() = default;
    // Opens the statement on rs and keeps it as the last one.
    void Run(CODBCRecordset& rs, const CPartnerTreeQuery& q) {
        m_lastQuery = q;
        q.Open(rs);
    }

    CPartnerTreeSearch m_search;
    CPartnerTreeQuery m_lastQuery;
};
