/*
 * Adds one accessor to the generic table form, giving the record's code as its id.
 */
#pragma once
// The form of the packagings (IMBALLO).
#include "framework/reftables/CDlgTabella.h"

class CDlgImballo : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgImballo)
public:
    explicit CDlgImballo(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetId() const { return GetCodice(); }
};
