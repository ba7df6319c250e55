#pragma once
// A document's VAT summary: one row per VAT code with the taxable amount and VAT the
// document declares at that rate. The rows are kept in the order of their codes, which is
// the order they are stored and printed in.
//
// Each rate's VAT is the rate applied to the rate's taxable amount, worked once
// (CalcoloIvaDocumento): lines priced without VAT and expenses add their taxable amounts,
// lines sold at their price with VAT their totals, whose VAT is taken out once per rate. A
// line's own rounded VAT is never summed.
//
// A code that is not in table IVA cannot be summed (Add answers false): the summary keeps
// the refused codes, GetCodiciRifiutati names them, and DB_Update refuses to store a summary
// that would disagree with the document's totals.
#include "dblib/CDomainClass.h"
#include "data/warehouse/CDomainIvaDocumento.h"
#include "data/warehouse/CalcoloIvaDocumento.h"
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

    // Adds amounts already worked out to the row of the code (a new row takes the rate and
    // notes of the code). False, the summary unchanged and the code kept among the refused,
    // when the code is not in table IVA or the database fails.
    bool Add(const QString& code, const Decimal& imponibile, const Decimal& iva);
    // Adds a taxable amount priced without VAT (an expense) at the rate: the row's VAT is
    // worked again on the rate's whole taxable amount. False as Add.
    bool AddImponibile(const QString& code, const Decimal& aliquota, const Decimal& imponibile);
    // Adds a line with its own extra discount under its VAT code, at its rate. A reference
    // line ("R") adds nothing and answers true.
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
    // The row of the code, made (rate and notes loaded) when missing; null when refused.
    CDomainIvaDocumento* Riga(const QString& code);
    // The row's amounts again: those added as they were plus those of the rates.
    void Aggiorna(const QString& code);

    long m_ID_DOCUMENTO = -1;
    Righe m_righe;
    // The amounts added already worked out, by code.
    std::map<QString, std::pair<Decimal, Decimal>> m_fissi;
    CalcoloIvaDocumento m_calcolo;
    QStringList m_rifiutati;
};
