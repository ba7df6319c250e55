#pragma once
// Creates a partner with its primary site through the new-partner form.
#include "dblib/CProcessClass.h"

class CProcessInserisciAzienda : public CProcessClass {
public:
    CProcessInserisciAzienda(QWidget* owner, CDatabase* database);

    void SetClienteFornitore(int relation) { m_nClienteFornitore = relation; }
    int GetClienteFornitore() const { return m_nClienteFornitore; }
    // The new partner after a Run that gave true; -1 otherwise.
    long GetIdAzienda() const { return m_lIdAzienda; }

    // False at once for a relation outside 0 to 3; else the form, true when it stored.
    bool Run() override;

private:
    int m_nClienteFornitore = 0;
    long m_lIdAzienda = -1;
};
