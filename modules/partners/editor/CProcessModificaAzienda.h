#pragma once
// Edits a partner through the partner form.
#include "dblib/CProcessClass.h"

class CProcessModificaAzienda : public CProcessClass {
public:
    CProcessModificaAzienda(QWidget* owner, CDatabase* database);

    void SetIdAzienda(int id) { m_lIdAzienda = id; }
    long GetIdAzienda() const { return m_lIdAzienda; }

    // True when the form was confirmed and saved.
    bool Run() override;

private:
    long m_lIdAzienda = -1;
};
