/*
 * Gives callers the fabric's code and description by name, reading them from the fields of the
 * generic table form.
 */
#pragma once
// The form of the fabrics (TESSUTO).
#include "framework/reftables/CDlgTabella.h"

class CDlgTessuto : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTessuto)
public:
    explicit CDlgTessuto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    QString GetId() const { return GetCodice(); }
    QString GetDescrizione() const { return Value(QStringLiteral("DESCRIZIONE")); }
};
