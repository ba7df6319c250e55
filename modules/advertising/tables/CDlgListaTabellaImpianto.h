#pragma once
// The list of a reference table of the sites (SiteTables.h): managed (operation 5) or one row
// chosen (operation 6, the default), whose key and description the caller reads after OK.
#include "framework/reftables/CDlgListaTabella.h"

class CDlgListaTabellaImpianto : public CDlgListaTabella {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaTabellaImpianto)
public:
    CDlgListaTabellaImpianto(const SRefTable& table, QWidget* parent, CDatabase* database);

    // The chosen row after OK: -1 and empty until then.
    long GetId() const { return m_lChosenId; }
    const QString& GetDescrizione() const { return m_strChosenDescrizione; }
};
