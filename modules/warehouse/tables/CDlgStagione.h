/*
 * Puts fixed getters for code and description over the values that the generic table form holds by
 * field name.
 */
#pragma once
// The form of the seasons (STAGIONE).
#include "framework/reftables/CDlgTabella.h"

class CDlgStagione : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStagione)
public:
    explicit CDlgStagione(QWidget* parent = nullptr, CDatabase* database = nullptr);

    QString GetId() const { return GetCodice(); }
    QString GetDescrizione() const { return Value(QStringLiteral("DESCRIZIONE")); }
};
