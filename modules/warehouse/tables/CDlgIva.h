/*
 * Adds typed reads of the VAT fields to the generic table form, with the code serving as the id.
 */
#pragma once
// The form of the VAT codes (IVA).
#include "framework/reftables/CDlgTabella.h"

class CDlgIva : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgIva)
public:
    explicit CDlgIva(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetId() const { return GetCodice(); }
    // The value is read again on each call and kept in a mutable member, so the returned reference
    // outlives the call.
    const QString& GetDescrizione() const { return m_strDescrizione = Value(QStringLiteral("DESCRIZIONE")); }
    const QString& GetCodiceCassa() const { return m_strCodiceCassa = Value(QStringLiteral("CODICE_CASSA")); }
    const QString& GetNote() const { return m_strNote = Value(QStringLiteral("NOTE")); }
    const Decimal& GetAliquota() const { return Number(QStringLiteral("ALIQUOTA")); }

private:
    mutable QString m_strDescrizione;
    mutable QString m_strCodiceCassa;
    mutable QString m_strNote;
};
