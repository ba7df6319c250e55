#pragma once
// How a document line moves to and from its rows: the warehouse and the fashion line read
// and write the same line columns, each through its own pair of sets.
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainVoceDocumento.h"

namespace voce_documento {

inline const QString kUltimoPrezzo = QStringLiteral("-ULTIMOPREZZO-");

// The line columns of a read row (VOCI_DOCUMENTO or VOCI_DOCUMENTO_MODA_LOAD). The VAT
// code is taken as stored, without looking its rate up; a NULL lot reads -1, a NULL row
// number and price 0.
template <class Set> void Leggi(CDomainVoceDocumento& v, const Set& rs) {
    v.Set_ID(rs.m_ID);
    v.Set_ID_ARTICOLO(rs.m_ID_ARTICOLO);
    v.Set_DESCRIZIONE(rs.m_DESCRIZIONE);
    v.Set_UM(rs.m_UM);
    v.Set_TIPO(rs.m_TIPO);
    v.Set_PZ_X_CONF(rs.m_PZ_X_CONF);
    v.Set_CODICE_EAN(rs.m_CODICE_EAN);
    v.Set_INFO1(rs.m_INFO1);
    v.Set_INFO2(rs.m_INFO2);
    v.Set_INFO3(rs.m_INFO3);
    v.Set_INFO4(rs.m_INFO4);
    v.Set_INFO5(rs.m_INFO5);
    v.Set_INFO6(rs.m_INFO6);
    v.Set_NOTE(rs.m_NOTE);
    v.Set_ID_SCONTO(rs.m_ID_SCONTO);
    v.Set_ID_IMBALLO(rs.m_ID_IMBALLO);
    v.Set_ID_LISTINO(rs.m_ID_LISTINO);
    v.Set_ALIQUOTA_IVA(rs.m_ALIQUOTA_IVA);
    v.Set_PREZZO_PZ(rs.m_PREZZO, false);
    v.Set_PREZZO_PZ_IVATO(rs.m_PREZZO_IVATO, false);
    v.Set_PREZZO_COMPLETO(rs.m_PREZZO_COMPLETO);
    v.Set_PREZZO_ACQUISTO(rs.m_PREZZO_ACQUISTO);
    v.Set_QUANTITA(rs.m_QUANTITA);
    v.Set_QUANTITA_EVASA(rs.m_QUANTITA_EVASA);
    v.Set_QUANTITA_DA_EVADERE(rs.m_QUANTITA_DA_EVADERE);
    v.Set_QUANTITA_OMAGGIO(rs.m_QUANTITA_OMAGGIO);
    v.Set_QUANTITA_OMAGGIO_PAGATA(rs.m_QUANTITA_OMAGGIO_PAGATA);
    v.Set_ID_IVA(rs.m_ID_IVA, false);
    v.Set_SCONTO1(rs.m_SCONTO_1);
    v.Set_SCONTO2(rs.m_SCONTO_2);
    v.Set_SCONTO3(rs.m_SCONTO_3);
    v.Set_SCONTO4(rs.m_SCONTO_4);
    v.Set_SCONTO_EXTRA(rs.m_SCONTO_EXTRA);
    v.Set_PROVVIGIONE(rs.m_PROVVIGIONE);
    v.Set_COEFFICIENTE_UM(rs.m_COEFFICIENTE_UM);
    v.Set_QUANTITA_LORDA(rs.m_QUANTITA_LORDA);
    v.Set_PESO_IMBALLO(rs.m_PESO_IMBALLO);
    v.Set_SCONTA_IVA(rs.m_SCONTA_IVA);
    v.Set_MOLTIPLICATORE_QTA(rs.m_MOLTIPLICATORE_QTA);
    v.Set_NUMERO_IMBALLI(rs.m_NUMERO_IMBALLI);
    v.Set_LOTTO_ANNO(rs.IsFieldNull(&rs.m_LOTTO_ANNO) ? -1 : rs.m_LOTTO_ANNO);
    v.Set_LOTTO_NUMERO(rs.IsFieldNull(&rs.m_LOTTO_NUMERO) ? -1 : rs.m_LOTTO_NUMERO);
    v.Set_NRIGA(rs.IsFieldNull(&rs.m_NRIGA) ? 0 : rs.m_NRIGA);
}

inline QString Testo(const Decimal& value) {
    return value.ToStoredString();
}

// The line columns into the row the caller opened (VOCI_DOCUMENTO_OPER or
// VOCI_DOCUMENTO_MODA_OPER); the key is the database's. The last-price marker is written as
// no list, a lot below 1 as NULL.
template <class Set> void Scrivi(const CDomainVoceDocumento& v, Set& rs) {
    rs.m_ID_ARTICOLO = v.Get_ID_ARTICOLO();
    rs.m_DESCRIZIONE = v.Get_DESCRIZIONE();
    rs.m_UM = v.Get_UM();
    rs.m_TIPO = v.Get_TIPO();
    rs.m_PZ_X_CONF = v.Get_PZ_X_CONF();
    rs.m_CODICE_EAN = v.Get_CODICE_EAN();
    rs.m_INFO1 = v.Get_INFO1();
    rs.m_INFO2 = v.Get_INFO2();
    rs.m_INFO3 = v.Get_INFO3();
    rs.m_INFO4 = v.Get_INFO4();
    rs.m_INFO5 = v.Get_INFO5();
    rs.m_INFO6 = v.Get_INFO6();
    rs.m_NOTE = v.Get_NOTE();
    rs.m_ID_SCONTO = v.Get_ID_SCONTO();
    rs.m_ID_IMBALLO = v.Get_ID_IMBALLO();
    rs.m_ID_LISTINO = v.Get_ID_LISTINO() == kUltimoPrezzo ? QString() : v.Get_ID_LISTINO();
    rs.m_PREZZO = Testo(v.Get_PREZZO_PZ());
    rs.m_PREZZO_IVATO = Testo(v.Get_PREZZO_PZ_IVATO());
    rs.m_PREZZO_COMPLETO = Testo(v.Get_PREZZO_COMPLETO());
    rs.m_PREZZO_ACQUISTO = Testo(v.Get_PREZZO_ACQUISTO());
    rs.m_QUANTITA = Testo(v.Get_QUANTITA());
    rs.m_QUANTITA_EVASA = Testo(v.Get_QUANTITA_EVASA());
    rs.m_QUANTITA_DA_EVADERE = Testo(v.Get_QUANTITA_DA_EVADERE());
    rs.m_QUANTITA_OMAGGIO = Testo(v.Get_QUANTITA_OMAGGIO());
    rs.m_QUANTITA_OMAGGIO_PAGATA = Testo(v.Get_QUANTITA_OMAGGIO_PAGATA());
    rs.m_ALIQUOTA_IVA = Testo(v.Get_ALIQUOTA_IVA());
    rs.m_ID_IVA = v.Get_ID_IVA();
    rs.m_SCONTO_1 = Testo(v.Get_SCONTO1());
    rs.m_SCONTO_2 = Testo(v.Get_SCONTO2());
    rs.m_SCONTO_3 = Testo(v.Get_SCONTO3());
    rs.m_SCONTO_4 = Testo(v.Get_SCONTO4());
    rs.m_SCONTO_EXTRA = Testo(v.Get_SCONTO_EXTRA());
    rs.m_PROVVIGIONE = Testo(v.Get_PROVVIGIONE());
    rs.m_COEFFICIENTE_UM = Testo(v.Get_COEFFICIENTE_UM());
    rs.m_QUANTITA_LORDA = Testo(v.Get_QUANTITA_LORDA());
    rs.m_PESO_IMBALLO = Testo(v.Get_PESO_IMBALLO());
    rs.m_SCONTA_IVA = v.Get_SCONTA_IVA();
    rs.m_MOLTIPLICATORE_QTA = v.Get_MOLTIPLICATORE_QTA();
    rs.m_NUMERO_IMBALLI = v.Get_NUMERO_IMBALLI();
    rs.m_NRIGA = v.Get_NRIGA();
    rs.m_LOTTO_ANNO = v.Get_LOTTO_ANNO();
    if (v.Get_LOTTO_ANNO() < 1)
        rs.SetFieldNull(&rs.m_LOTTO_ANNO);
    rs.m_LOTTO_NUMERO = v.Get_LOTTO_NUMERO();
    if (v.Get_LOTTO_NUMERO() < 1)
        rs.SetFieldNull(&rs.m_LOTTO_NUMERO);
}

} // namespace voce_documento
