#pragma once
// The form of a reference table of the sites (SiteTables.h): its key (set before a modify or
// a show, the new key after an insert) and its description.
#include "framework/reftables/CDlgTabella.h"

class CDlgTabellaImpianto : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTabellaImpianto)
public:
    CDlgTabellaImpianto(const SRefTable& table, QWidget* parent, CDatabase* database);

    long GetId() const { return GetNumericId(); }
    void SetId(const long& id) { CDlgTabella::SetId(id); }
    QString GetDescrizione() const { return Value(QStringLiteral("DESCRIZIONE")); }
};
