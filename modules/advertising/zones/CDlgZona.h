#pragma once
// The form of one distribution zone (ZONA, SiteTables::Zona): its description, any text (the
// empty one too). It inserts (1), modifies (2) or shows (3) a zone; after an insert GetId is
// the new key.
#include "advertising/tables/CDlgTabellaImpianto.h"

class QLineEdit;

class CDlgZona : public CDlgTabellaImpianto {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgZona)
public:
    enum { IDD = 22300, IDC_ZONA_DESCRIZIONE = 22301 };

    CDlgZona(QWidget* parent, CDatabase* database);

    QLineEdit* EditDescrizione() const;
};
