#pragma once
// The base of the container movements generated from a document: the reference document (not
// owned), set before Run. Without it, Run tells "Documento di riferimento non impostato per il
// processo" and fails before touching the database.
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include <functional>

class CDomainDocumento;

class CProcessGeneraMovimentoVuotiDaDocumento : public CProcessClass {
public:
    CProcessGeneraMovimentoVuotiDaDocumento(QWidget* owner, CDatabase* database);
    ~CProcessGeneraMovimentoVuotiDaDocumento() override;

    void SetDocumentoRiferimento(CDomainDocumento* documento) { m_pDocumento = documento; }
    CDomainDocumento* GetDocumentoRiferimento() const { return m_pDocumento; }

    // The containers one article line moves: the container count of the article (a number's
    // whole part; what is no number counts 0) times the line's quantity rounded to a whole
    // number, halves to the even neighbour.
    static long QuantitaVuoti(const QString& numeroVuoti, const Decimal& quantita);

protected:
    // The reference check; false (told) without a document.
    bool ControllaRiferimento();
    // The reference check, then `passi` between the begin and the commit (when controller), the
    // transaction rolled back when they answer false; a failed begin or end is reported.
    bool RiferimentoInTransazione(const std::function<bool()>& passi);

private:
    CDomainDocumento* m_pDocumento = nullptr;
};
