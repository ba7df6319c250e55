/*
 * Adds typed reads to the generic table form; the returned description is a reference to a member
 * that the next call overwrites.
 */
#pragma once
// The form of the colours (COLORE).
#include "framework/reftables/CDlgTabella.h"

class CDlgColore : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgColore)
public:
    explicit CDlgColore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetId() const { return GetCodice(); }
    const QString& GetDescrizione() const { return m_strDescrizione = Value(QStringLiteral("DESCRIZIONE")); }

private:
    mutable QString m_strDescrizione;
};
