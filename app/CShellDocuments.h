#pragma once
// The documents of the shell's own windows: the control panel (never closes), the partner card
// (the partner's id) and the partner search and explorer views (the partner kind).
#include "framework/mdi/CDorvoDocument.h"

// The title of the control panel's window, by which the shell finds it.
extern const char* const g_szPannelloDiControllo;

class CDocMain : public CDorvoDocument {
    DECLARE_DYNCREATE(CDocMain)
public:
    CDocMain();
    ~CDocMain() override;

    // The control panel's window never closes.
    BOOL CanCloseFrame(QWidget* frame) override;
};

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
