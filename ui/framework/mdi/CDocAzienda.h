#pragma once
// The documents of the partner windows: the partner card (the partner's id) and the partner
// search and explorer views (the partner kind). The views of the modules read them, so they
// live with the framework's document.
#include "framework/mdi/CDorvoDocument.h"

class CDocAzienda : public CDorvoDocument {
    DECLARE_DYNCREATE(CDocAzienda)
public:
    CDocAzienda();
    ~CDocAzienda() override;

    long GetIdAzienda() const { return m_lIdAzienda; }
    void SetIdAzienda(long id) { m_lIdAzienda = id; }

private:
    long m_lIdAzienda = -1;
};

class CDocRicercaAzienda : public CDorvoDocument {
    DECLARE_DYNCREATE(CDocRicercaAzienda)
public:
    CDocRicercaAzienda();
    ~CDocRicercaAzienda() override;

    // 0 every subject, 1 customers, 2 suppliers.
    long GetTipoAzienda() const { return m_lTipoAzienda; }
    void SetTipoAzienda(long kind) { m_lTipoAzienda = kind; }

private:
    long m_lTipoAzienda = 0;
};
