/*
 * Replaces the inherited column exchange with a shorter one, filling members that belong to the
 * base class. The flag given at construction decides whether three more price columns join the
 * list, so the same class serves both a plain read and a read made for repricing.
 */
#pragma once
// The article view read for the quick-edit list's cells only: the columns the rows show (the
// article built from it holds nothing else). With `prezzi` also the VAT rate and the imposed
// price and its discount, all the price setters and the price write need.
#include "warehouse/CArticoloCompletoSet.h"

class CArticoloRigheSet : public CArticoloCompletoSet {
public:
    // The flag is set here and not changed afterwards, so the column list stays the same for the
    // life of the recordset.
    CArticoloRigheSet(CDatabase* database, bool prezzi) : CArticoloCompletoSet(database), m_prezzi(prezzi) {}

    // The base version is deliberately not called, since it would bring its own columns back;
    // members not named here are not filled by this exchange.
    void DoFieldExchange(CFieldExchange* pFX) override {
        // Must come before the RFX calls, which act on the field type set last.
        pFX->SetFieldType(CFieldExchange::outputColumn);
        // Prices and discounts travel as text like the descriptions; only the ids of the two
        // formulas and the publish flag are exchanged as long.
        RFX_Text(pFX, "[ID]", m_ID, 255);
        RFX_Text(pFX, "[DESCRIZIONE]", m_DESCRIZIONE, 255);
        RFX_Text(pFX, "[CODICE_EAN]", m_CODICE_EAN, 255);
        RFX_Text(pFX, "[PEZZI_X_CONFEZIONE]", m_PEZZI_X_CONFEZIONE, 255);
        RFX_Text(pFX, "[UM]", m_UM, 255);
        RFX_Text(pFX, "[PREZZO_ACQ_LISTINO_EURO]", m_PREZZO_ACQ_LISTINO_EURO, 255);
        RFX_Text(pFX, "[SCONTO_1]", m_SCONTO_1, 255);
        RFX_Text(pFX, "[SCONTO_2]", m_SCONTO_2, 255);
        RFX_Text(pFX, "[SCONTO_3]", m_SCONTO_3, 255);
        RFX_Text(pFX, "[SCONTO_4]", m_SCONTO_4, 255);
        RFX_Text(pFX, "[PREZZO_ACQ_PZ_EURO]", m_PREZZO_ACQ_PZ_EURO, 255);
        RFX_Text(pFX, "[PREZZO_PZ_EURO]", m_PREZZO_PZ_EURO, 255);
        RFX_Text(pFX, "[ID_IVA]", m_ID_IVA, 255);
        RFX_Text(pFX, "[PREZZO_PZ_EURO_IVATO]", m_PREZZO_PZ_EURO_IVATO, 255);
        RFX_Text(pFX, "[SCONTO_VEND1]", m_SCONTO_VEND1, 255);
        RFX_Text(pFX, "[SCONTO_VEND2]", m_SCONTO_VEND2, 255);
        RFX_Text(pFX, "[SCONTO_VEND3]", m_SCONTO_VEND3, 255);
        RFX_Text(pFX, "[SCONTO_VEND4]", m_SCONTO_VEND4, 255);
        RFX_Text(pFX, "[REPARTO]", m_REPARTO, 255);
        RFX_Text(pFX, "[CATEGORIA]", m_CATEGORIA, 255);
        RFX_Text(pFX, "[FAMIGLIA]", m_FAMIGLIA, 255);
        RFX_Text(pFX, "[GRUPPO]", m_GRUPPO, 255);
        RFX_Long(pFX, "[FOR_COSTO_NETTO_ID]", m_FOR_COSTO_NETTO_ID);
        RFX_Text(pFX, "[FOR_COSTO_NETTO_DESCRIZIONE]", m_FOR_COSTO_NETTO_DESCRIZIONE, 255);
        RFX_Long(pFX, "[FOR_PREZZO_VENDITA_ID]", m_FOR_PREZZO_VENDITA_ID);
        RFX_Text(pFX, "[FOR_PREZZO_VENDITA_DESCRIZIONE]", m_FOR_PREZZO_VENDITA_DESCRIZIONE, 255);
        RFX_Long(pFX, "[F_PUBBLICA]", m_F_PUBBLICA);
        // Without the flag these three members are not read, so code that computes prices must not
        // rely on them.
        if (m_prezzi) {
            RFX_Text(pFX, "[ALIQUOTA_IVA]", m_ALIQUOTA_IVA, 255);
            RFX_Text(pFX, "[PREZZO_IMPOSTO_IVATO]", m_PREZZO_IMPOSTO_IVATO, 255);
            RFX_Text(pFX, "[SCONTO_PREZZO_IMPOSTO]", m_SCONTO_PREZZO_IMPOSTO, 255);
        }
    }

private:
    bool m_prezzi;
};
