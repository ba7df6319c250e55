/*
 * Builds the zone form from the table description in SiteTables::Zona, widening its description
 * field and exposing it by column name.
 */
#include "advertising/zones/CDlgZona.h"

#include "advertising/tables/SiteTables.h"

#include <QLineEdit>

IMPLEMENT_DYNAMIC(CDlgZona, CDlgTabellaImpianto)

CDlgZona::CDlgZona(QWidget* parent, CDatabase* database)
    : CDlgTabellaImpianto(SiteTables::Zona(), parent, database) {
    EditDescrizione()->setMinimumWidth(320);
}

QLineEdit* CDlgZona::EditDescrizione() const {
    return Edit(QStringLiteral("DESCRIZIONE"));
}
