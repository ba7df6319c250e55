#pragma once
// Turns a transfer's row of ESPORTAZIONE into the procedure that carries it out: the XML
// driver interpreter for "xmlimport" and "xmlexport", one of the fixed procedures for
// "custom" by its number (2, 3, 5, 12, 17, 1005). The kind is compared exactly. The procedure
// gets the row's description, parameters, parameter dialog and flags.
#include <functional>

class CDatabase;
class CDorvoImport;

class CExchangeFactory {
public:
    explicit CExchangeFactory(CDatabase* database) : m_pDatabase(database) {}
    CExchangeFactory(const CExchangeFactory&) = default;
    CExchangeFactory& operator=(const CExchangeFactory&) = default;
    virtual ~CExchangeFactory() = default;

    CDatabase* GetDatabase() const { return m_pDatabase; }

    // A new procedure owned by the caller (deleted with its Delete); null for no row, a kind
    // or number without a procedure, or a database error (shown).
    CDorvoImport* GetExchangeProcedure(long numero);

    // For tests: the procedure a "custom" row with this number makes, in place of the
    // program's own; an empty creator removes it.
    static void SetCustomProcedureForTesting(long numero, std::function<CDorvoImport*()> creator);

private:
    CDatabase* m_pDatabase;
};
