#pragma once
// A document a payment schedule covers: its summary and whether the schedule is printed on
// the document (F_RIPORTA_IN_DOCUMENTO).
#include "data/warehouse/CDomainDocumentoAssociato.h"

class CDomainDocumentoScadenzarioAssociato : public CDomainDocumentoAssociato {
public:
    explicit CDomainDocumentoScadenzarioAssociato(CDatabase* database = nullptr);
    CDomainDocumentoScadenzarioAssociato(const CDomainDocumentoScadenzarioAssociato& other);
    CDomainDocumentoScadenzarioAssociato& operator=(const CDomainDocumentoScadenzarioAssociato& other);
    ~CDomainDocumentoScadenzarioAssociato() override;

    long Get_F_RIPORTA_IN_DOCUMENTO() const { return m_F_RIPORTA_IN_DOCUMENTO; }
    void Set_F_RIPORTA_IN_DOCUMENTO(long value) { m_F_RIPORTA_IN_DOCUMENTO = value; }

protected:
    // The flag alone.
    void CopyData(const CDomainDocumentoScadenzarioAssociato& other);

private:
    long m_F_RIPORTA_IN_DOCUMENTO = 0;
};
