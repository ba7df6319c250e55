/*
 * Represents a single garment, joining the article's data with one variant's scale, size, colour
 * and barcode. DB_Load looks it up by barcode when there is one, otherwise by article and the
 * three variant keys, and hands the row to FromRecordset. That method sets costs and prices first
 * and derives the mark-up last.
 */
#include "data/warehouse/CDomainCapoModa.h"
#include "platform/LocaleService.h"
#include "warehouse/CCapoCompletoSet.h"
#include "data/warehouse/DomainRows.h"

using domain_rows::FromStored;

CDomainCapoModa::CDomainCapoModa(CDatabase* database) : CDomainArticolo(database) {}

CDomainCapoModa::~CDomainCapoModa() = default;

// The barcode is kept in both the variant part and the article part, and this setter keeps them
// equal. DB_Load searches by the variant's copy.
void CDomainCapoModa::Set_CODICE_EAN(const QString& code) {
    Set_CAPO_CODICE_EAN(code);
    CDomainArticolo::Set_CODICE_EAN(code);
}

bool CDomainCapoModa::DB_Load() {
    const QString& ean = Get_CAPO_CODICE_EAN();
    // A barcode is enough by itself; without one, all four keys must be filled, and a single empty
    // key stops the load with a message.
    if (ean.isEmpty() && (Get_ID().isEmpty() || Get_CAPO_ID_SCALA_TAGLIA().isEmpty() ||
                          Get_CAPO_ID_TAGLIA().isEmpty() || Get_CAPO_ID_COLORE().isEmpty())) {
        AfxMessageBox(QStringLiteral("Dati insufficienti per caricare il capo"), MB_ICONEXCLAMATION);
        return false;
    }
    return domain_rows::Shown([&] {
        // The barcode takes precedence: when it is filled, the four keys are left out of the
        // filter even if they are set.
        const bool perEan = !ean.isEmpty();
        const QString filtro =
            perEan
                ? QStringLiteral("CODICE_EAN = ?")
                : QStringLiteral("( ID_ARTICOLO = ? ) AND ( ID_SCALA_TAGLIA = ? ) AND ( ID_TAGLIA = ? ) AND "
                                 "( ID_COLORE = ? )");
        // The values must stand in the same order as the question marks in filtro.
        const QVariantList valori = perEan ? QVariantList{ean}
                                           : QVariantList{Get_ID(), Get_CAPO_ID_SCALA_TAGLIA(),
                                                          Get_CAPO_ID_TAGLIA(), Get_CAPO_ID_COLORE()};
        return domain_rows::ReadRows<CCapoCompletoSet>(
            GetDatabase(), filtro, valori, {}, true,
            [this](const CCapoCompletoSet& rs) { FromRecordset(rs); });
    });
}

void CDomainCapoModa::FromRecordset(const CCapoCompletoSet& rs) {
    // The object's ID is the article's. Together with the scale, size and colour set below, it
    // gives a garment found by barcode its full key as well.
    Set_ID(rs.m_ID_ARTICOLO);
    Set_DESCRIZIONE(rs.m_DESCRIZIONE);
    Set_DESCRIZIONE_RIDOTTA(rs.m_DESCRIZIONE_RIDOTTA);
    Set_FILEFOTO(rs.m_FILEFOTO);
    Set_UM(rs.m_UM);
    Set_SCORTA_MINIMA(FromStored(rs.m_SCORTA_MINIMA));
    Set_CAPO_CODICE_EAN(rs.m_CODICE_EAN);
    Set_CODICE_EAN(rs.m_CODICE_EAN);
    Set_ID_IVA(rs.m_ID_IVA);
    Set_ALIQUOTA_IVA(FromStored(rs.m_ALIQUOTA_IVA));
    Set_ID_CATEGORIA(rs.m_ID_CATEGORIA);
    Set_ID_FAMIGLIA(rs.m_ID_FAMIGLIA);
    Set_ID_GRUPPO(rs.m_ID_GRUPPO);
    Set_CAPO_ID_SCALA_TAGLIA(rs.m_ID_SCALA_TAGLIA);
    Set_CAPO_ID_TAGLIA(rs.m_ID_TAGLIA);
    Set_CAPO_ID_COLORE(rs.m_ID_COLORE);
    Set_CAPO_RN(rs.m_RN);
    // The list price follows from the stored net cost and discounts; the mark-up and the price
    // with VAT from the stored sale price.
    Set_PREZZO_ACQ_LISTINO_EURO(FromStored(rs.m_PREZZO_ACQ_LISTINO_EURO), true, true);
    Set_SCONTO_1(FromStored(rs.m_SCONTO_1), true);
    Set_SCONTO_2(FromStored(rs.m_SCONTO_2), true);
    Set_SCONTO_3(FromStored(rs.m_SCONTO_3), true);
    Set_SCONTO_4(FromStored(rs.m_SCONTO_4), true);
    Set_PREZZO_ACQ_PZ_EURO(FromStored(rs.m_PREZZO_ACQ_PZ_EURO), true, true);
    Set_PREZZO_PZ_EURO(FromStored(rs.m_PREZZO_PZ_EURO), true);
    Set_PREZZO_PZ_EURO_IVATO(FromStored(rs.m_PREZZO_PZ_EURO_IVATO));
    ImpostaPrecisioni();
    // CalcolaRicarico takes no arguments and works from the object's own state, so it has to come
    // after the cost and sale price are set. ImpostaPrecisioni then runs again with the new
    // mark-up in place.
    Set_RICARICO(CalcolaRicarico());
    ImpostaPrecisioni();
}
