#pragma once
// The form of the units of measure (UNITA_MISURA).
#include "framework/reftables/CDlgTabella.h"

class CDlgUnitaMisura : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgUnitaMisura)
public:
    explicit CDlgUnitaMisura(QWidget* parent = nullptr, CDatabase* database = nullptr);

    QString GetId() const { return GetCodice(); }
    QString GetDescrizione() const { return Value(QStringLiteral("DESCRIZIONE")); }
};
