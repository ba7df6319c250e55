#pragma once
// A document's VAT summary: one row per VAT code with the taxable amount and VAT the
// document declares at that rate. The rows are kept in the order of their codes, which is
// the order they are stored and printed in.
//
// A code that is not in table IVA cannot be summed (Add answers false): the summary keeps
// the refused codes, GetCodiciRifiutati names them, and DB_Update refuses to store a summary
// that would disagree with the document's totals.
#include "dblib/CDomainClass.h"
#include "data/warehouse/CDomainIvaDocumento.h"
#include <QString>
#include <QStringList>
#include <map>

class CDomainVoceDocumento;

class CDomainListaIvaDocumento : public CDomainClass {
public:
    using Righe = std::map<QString, CDomainIvaDocumento>;

    explicit CDomainListaIvaDocumento(CDatabase* database = nullptr);
    CDomainListaIvaDocumento(const CDomainListaIvaDocumento& other) = default;
    CDomainListaIvaDocumento& operator=(const CDomainListaIvaDocumento& other) = default;
    ~CDomainListaIvaDocumento() override;

    long Get_ID_DOCUMENTO() const { return m_ID_DOCUMENTO; }
    void Set_ID_DOCUMENTO(long id) { m_ID_DOCUMENTO = id; }

    // Adds the amounts to the row of the code (a new row takes the rate and notes of the
    // code). False, the summary unchanged and the code kept among the refused, when the code
    // is not in table IVA or the database fails.
    bool Add(const QString& code, const Decimal& imponibile, const Decimal& iva);
    // Adds a line: its taxable amount and VAT with its own extra discount, under its VAT
    // code. A reference line ("R") adds nothing and answers true.
    bool AddVoce(const CDomainVoceDocumento& voce);
    // The same with the document's extra discount in place of the line's own: the amounts the
    // document's totals and its stored lines carry.
    bool AddVoce(const CDomainVoceDocumento& voce, const Decimal& scontoExtra);

    // The rows by code.
    const Righe& GetRighe() const { return m_righe; }
    int GetCount() const { return static_cast<int>(m_righe.size()); }
    bool IsEmpty() const { return m_righe.empty(); }
    // The row of a code; false when there is none.
    bool Lookup(const QString& code, CDomainIvaDocumento& row) const;
    // The codes Add refused, each once, in the order they came.
    const QStringList& GetCodiciRifiutati() const { return m_rifiutati; }
    // Empties the summary, refused codes included.
    void RemoveAll();

protected:
    // Writes the rows of the document (edit first deletes the old ones; delete leaves them to
    // the document's own removal). False for a document key below 1; false with a message
    // when codes were refused or the database fails.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID_DOCUMENTO = -1;
    Righe m_righe;
    QStringList m_rifiutati;
};
