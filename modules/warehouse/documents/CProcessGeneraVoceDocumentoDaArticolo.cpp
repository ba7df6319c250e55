/*
 * Works out a document line in member fields and then writes it into the line object supplied by a
 * subclass. Genera clears the fields, copies the article's data, and calls the steps for quantity,
 * prices and commission in that order. Prices start from the article and are overwritten by more
 * specific sources when these apply, so the order of the lookups is the order of precedence. The
 * inputs are plain pointers that must stay valid until Run has finished.
 */
#include "warehouse/documents/CProcessGeneraVoceDocumentoDaArticolo.h"
#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include <exception>

namespace genera_voce {

// A stored decimal text; what is no number counts 0.
Decimal numero(const QString& text) {
    try {
        return Decimal(text.trimmed(), LOCALE_INVARIANT);
    } catch (const std::exception&) {
        return Decimal(0);
    }
}

} // namespace genera_voce

CProcessGeneraVoceDocumentoDaArticolo::CProcessGeneraVoceDocumentoDaArticolo(QWidget* parent,
                                                                             CDatabase* database)
    : CProcessClass(parent, database) {
    // These settings are read once, at construction, so a later change reaches only a new process
    // object; the commission mode is the exception and is read for each line.
    const QHash<QString, QString> values = CConfigReader::GetParams(
        database,
        {QStringLiteral("precisione/prezzi"), QStringLiteral("precisione/sconti"),
         QStringLiteral("magazzino/fascesconto"), QStringLiteral("default/articolo/listinimultipli"),
         QStringLiteral("default/documento/proponiultimoprezzoacquisto"),
         QStringLiteral("default/documento/proponiultimoprezzovendita")});
    const auto value = [&values](const char* key) {
        return CConfigReader::ToInt(values.value(QLatin1String(key)));
    };
    m_nPrecisionePrezzi = value("precisione/prezzi");
    m_nPrecisioneSconti = value("precisione/sconti");
    // One setting feeds both flags: 1 sets the first, 2 the second, and another value leaves both
    // off, which keeps the discount band out of the prices.
    m_bFasceSconto1 = value("magazzino/fascesconto") == 1;
    m_bFasceSconto2 = value("magazzino/fascesconto") == 2;
    m_bListiniMultipli = value("default/articolo/listinimultipli") != 0;
    m_bProponiUltimoPrezzoAcquisto = value("default/documento/proponiultimoprezzoacquisto") != 0;
    m_bProponiUltimoPrezzoVendita = value("default/documento/proponiultimoprezzovendita") != 0;
    // Without a logged-in user the company stays at -1 until SetIDSocieta is called; the search
    // for the last price filters on it.
    if (CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser())
        m_lIdSocieta = user->GetIDSOCIETA();
}

CProcessGeneraVoceDocumentoDaArticolo::~CProcessGeneraVoceDocumentoDaArticolo() = default;

// With no causal set the answer is false, so the line is priced as a sale.
bool CProcessGeneraVoceDocumentoDaArticolo::IsAcquisto() const {
    return m_pCausale && m_pCausale->Get_F_LISTINO() == -1;
}

Decimal CProcessGeneraVoceDocumentoDaArticolo::arrotondaPrezzo(const Decimal& value) const {
    return Rounded(value, m_nPrecisionePrezzi);
}

// Commissions are rounded here too, so they share the precision of the discounts.
Decimal CProcessGeneraVoceDocumentoDaArticolo::arrotondaSconto(const Decimal& value) const {
    return Rounded(value, m_nPrecisioneSconti);
}

void CProcessGeneraVoceDocumentoDaArticolo::Genera(CDomainVoceDocumento& voce) {
    // One process object generates line after line, so the results of the previous run are cleared
    // first. m_quantita is an input and is kept.
    m_prezzo = m_prezzoIvato = m_provvigione = Decimal(0);
    for (Decimal& sconto : m_sconto)
        sconto = Decimal(0);
    m_quantitaEvasa = m_quantitaDaEvadere = Decimal(0);

    if (m_pArticolo && !m_pArticolo->Get_ID().isEmpty()) {
        voce.Set_ID_ARTICOLO(m_pArticolo->Get_ID());
        voce.Set_CODICE_EAN(m_pArticolo->Get_CODICE_EAN());
        voce.Set_PZ_X_CONF(m_pArticolo->Get_PEZZI_X_CONFEZIONE());
        voce.Set_UM(m_pArticolo->Get_UM());
        voce.Set_ALIQUOTA_IVA(m_pArticolo->Get_ALIQUOTA_IVA());
        voce.Set_ID_IVA(m_pArticolo->Get_ID_IVA());
        voce.Set_PREZZO_ACQUISTO(m_pArticolo->Get_PREZZO_ACQ_PZ_EURO());
        voce.Set_DESCRIZIONE(m_pCausale && m_pCausale->Get_F_DESCRIZIONE_RIDOTTA() != 0
                                 ? m_pArticolo->Get_DESCRIZIONE_RIDOTTA()
                                 : m_pArticolo->Get_DESCRIZIONE());
        if (m_pArticolo->Get_F_RIPORTA_NOTE() != 0)
            voce.Set_NOTE(m_pArticolo->Get_NOTE());
    } else {
        voce.Set_ID_ARTICOLO(QString());
        voce.Set_CODICE_EAN(QString());
        voce.Set_DESCRIZIONE(QString());
        voce.Set_PZ_X_CONF(QString());
        voce.Set_PREZZO_ACQUISTO(Decimal(0));
    }

    // The prices go before the commission: ImpostaPrezzi may take a commission from the discount
    // band, and ImpostaProvvigione may then replace it with that of the article or the partner.
    ImpostaQuantita();
    ImpostaPrezzi();
    ImpostaProvvigione();

    voce.Set_PROVVIGIONE(m_provvigione);
    // Net price and price with VAT are written separately, as they were found; the case of a
    // missing price with VAT is handled just after.
    voce.Set_PREZZO_PZ(m_prezzo, false);
    voce.Set_PREZZO_PZ_IVATO(m_prezzoIvato, false);
    // Sold at its price with VAT, a price found without one (a list or an older line that kept
    // only the net) is charged with its VAT added, not at nothing.
    if (m_bPrezzoIvaInclusa && voce.Get_PREZZO_PZ_IVATO().IsZero() && !voce.Get_PREZZO_PZ().IsZero())
        voce.Set_PREZZO_PZ(m_prezzo, true);
    voce.Set_SCONTO1(m_sconto[0]);
    voce.Set_SCONTO2(m_sconto[1]);
    voce.Set_SCONTO3(m_sconto[2]);
    voce.Set_SCONTO4(m_sconto[3]);
    voce.Set_QUANTITA(m_quantita);
    voce.Set_QUANTITA_EVASA(m_quantitaEvasa);
    voce.Set_QUANTITA_DA_EVADERE(m_quantitaDaEvadere);
    voce.Set_QUANTITA_OMAGGIO(m_quantitaOmaggio);
    voce.Set_SCONTA_IVA(m_bPrezzoIvaInclusa ? CDomainVoceDocumento::kPrezzoIvaInclusa : 1);
    // The process's line is published once it is completely filled. The object belongs to the
    // subclass; this is a borrowed pointer.
    m_pVoce = &voce;
}

// An order line opens with the whole quantity to fulfil.
void CProcessGeneraVoceDocumentoDaArticolo::ImpostaQuantita() {
    // An order for 12 gets 12 to fulfil and 0 fulfilled. Other causals, and quantities of 0 or
    // less, keep both amounts at the 0 set by Genera.
    if (m_quantita > Decimal(0) && m_pCausale &&
        (m_pCausale->IsOrdineCliente() || m_pCausale->IsOrdineFornitore())) {
        m_quantitaDaEvadere = m_quantita;
        m_quantitaEvasa = Decimal(0);
    }
}

// Starts from the article's own prices and discounts, then lets the last price, the price list and
// the discount band replace them. The last price can apply to purchases and sales, the other two
// to sales only. A database error is shown to the user and ends the search, leaving the values set
// so far.
void CProcessGeneraVoceDocumentoDaArticolo::ImpostaPrezzi() {
    if (!m_pArticolo || m_pArticolo->Get_ID().isEmpty())
        return;
    const bool acquisto = IsAcquisto();
    if (acquisto) {
        m_prezzo = m_pArticolo->Get_PREZZO_ACQ_LISTINO_EURO();
        m_prezzoIvato = m_pArticolo->Get_PREZZO_ACQ_LISTINO_EURO_IVATO();
        m_sconto[0] = m_pArticolo->Get_SCONTO_1();
        m_sconto[1] = m_pArticolo->Get_SCONTO_2();
        m_sconto[2] = m_pArticolo->Get_SCONTO_3();
        m_sconto[3] = m_pArticolo->Get_SCONTO_4();
    } else {
        m_prezzo = m_pArticolo->Get_PREZZO_PZ_EURO();
        m_prezzoIvato = m_pArticolo->Get_PREZZO_PZ_EURO_IVATO();
        m_sconto[0] = m_pArticolo->Get_SCONTO_VEND1();
        m_sconto[1] = m_pArticolo->Get_SCONTO_VEND2();
        m_sconto[2] = m_pArticolo->Get_SCONTO_VEND3();
        m_sconto[3] = m_pArticolo->Get_SCONTO_VEND4();
    }
    if (!m_pInformazioniSconti)
        return;
    // The last price is requested through a reserved list ID in the discount information, not
    // through a separate switch.
    const bool ultimoPrezzo =
        m_pInformazioniSconti->Get_ID_LISTINO() == CDomainInformazioneSconti::GetIDListinoUltimoPrezzo();
    bool trovato = false;
    if (ultimoPrezzo && m_pSoggetto) {
        try {
            trovato = CercaUltimoPrezzo();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
            return;
        }
    }
    if (acquisto)
        return;
    // The reserved ID names no list to look up, so it is excluded here. This lookup also needs the
    // multiple-list setting and a list ID that is not empty.
    if (!ultimoPrezzo && m_bListiniMultipli && !m_pInformazioniSconti->Get_ID_LISTINO().isEmpty()) {
        try {
            CercaListino();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
            return;
        }
    }
    // A last price that was found brings its own four discounts, so the band must not replace
    // them. A list price brings none, so the band can still apply to it.
    if (trovato || (!m_bFasceSconto1 && !m_bFasceSconto2))
        return;
    // The four discounts and the commission are replaced as a set, zeros included: a band of 10,
    // 0, 0, 0 also wipes an article's second discount of 5.
    if (!m_pInformazioniSconti->Get_ID().isEmpty()) {
        m_sconto[0] = m_pInformazioniSconti->Get_SCONTO_1();
        m_sconto[1] = m_pInformazioniSconti->Get_SCONTO_2();
        m_sconto[2] = m_pInformazioniSconti->Get_SCONTO_3();
        m_sconto[3] = m_pInformazioniSconti->Get_SCONTO_4();
        m_provvigione = m_pInformazioniSconti->Get_PROVVIGIONE();
    }
}

// The newest history row of the article with the partner in the company: newest document
// date, then movement date, then highest document key.
bool CProcessGeneraVoceDocumentoDaArticolo::CercaUltimoPrezzo() {
    const bool acquisto = IsAcquisto();
    // 1 limits the search to sales, 2 to purchases, and 0 adds no limit. When the proposal setting
    // for the line's own direction is off, the newest row of either direction is therefore taken.
    const int direzione =
        !acquisto && m_bProponiUltimoPrezzoVendita ? 1 : (acquisto && m_bProponiUltimoPrezzoAcquisto ? 2 : 0);
    // (the connection keeps each of the three texts prepared from one line to the next)
    QString sql = QStringLiteral(
        "SELECT FIRST 1 VC_PREZZO, VC_PREZZO_IVATO, VC_SCONTO_1, VC_SCONTO_2, VC_SCONTO_3, VC_SCONTO_4 "
        "FROM STORIA_ARTICOLO WHERE (D_ID_SOCIETA = ?) AND (VC_ID_ARTICOLO = ?) AND (C_F_ULTIMO_PREZZO = "
        "1) "
        "AND ((D_FORN_ID = ?) OR (D_CLI_FAT_ID = ?)) ");
    if (direzione == 1)
        sql += QStringLiteral("AND (C_F_LISTINO = 1) ");
    else if (direzione == 2)
        sql += QStringLiteral("AND (C_F_LISTINO = -1) ");
    sql += QStringLiteral("ORDER BY D_DATA_DOCUMENTO DESC, D_DATA_MOVIMENTO DESC, D_ID DESC");
    CSqlStatement query(GetDatabase(), sql);
    // The same ID is bound twice because the partner may appear in the history as supplier or as
    // customer. ImpostaPrezzi has already made sure that the partner and the article are set.
    const qlonglong partner = m_pSoggetto->Get_ID();
    // With no history row nothing is assigned, so the article's own prices and discounts remain in
    // force.
    if (!query.First({static_cast<qlonglong>(m_lIdSocieta), m_pArticolo->Get_ID(), partner, partner}))
        return false;
    m_prezzo = arrotondaPrezzo(genera_voce::numero(query.Value(0).toString()));
    m_prezzoIvato = arrotondaPrezzo(genera_voce::numero(query.Value(1).toString()));
    // Columns 2 to 5 of the query are the four discounts, in the order of the array.
    for (int i = 0; i < 4; ++i)
        m_sconto[i] = arrotondaSconto(genera_voce::numero(query.Value(2 + i).toString()));
    return true;
}

// Replaces the two prices and leaves the discounts alone; an article missing from the list keeps
// the prices it had. A row replaces both prices together, and a text that is no number becomes 0,
// which is how a list with only a net price reaches the VAT handling in Genera.
void CProcessGeneraVoceDocumentoDaArticolo::CercaListino() {
    CODBCRecordset rs(GetDatabase());
    rs.addFilterParam(m_pArticolo->Get_ID());
    rs.addFilterParam(m_pInformazioniSconti->Get_ID_LISTINO());
    rs.Open("SELECT PREZZO, PREZZO_IVATO FROM LISTINO_ARTICOLO WHERE (ID_ARTICOLO = ?) AND (ID_LISTINO = ?)",
            CRecordset::forwardOnly, CRecordset::executeDirect);
    if (!rs.IsEOF()) {
        m_prezzo = arrotondaPrezzo(genera_voce::numero(rs.GetString("PREZZO")));
        m_prezzoIvato = arrotondaPrezzo(genera_voce::numero(rs.GetString("PREZZO_IVATO")));
    }
    rs.Close();
}

void CProcessGeneraVoceDocumentoDaArticolo::ImpostaProvvigione() {
    // Read at each call: a change of the setting applies to the next line.
    int modo = 0;
    try {
        CSqlStatement provvigione(GetDatabase(),
                                  QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'magazzino/provvigione'"));
        modo = provvigione.First() ? CConfigReader::ToInt(provvigione.Value(0).toString()) : 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONEXCLAMATION);
        return;
    }
    // Mode 1 looks at the article and then the partner, 2 at the article only, 4 at the partner
    // only; other modes keep what the discount band gave. A commission of 0 or less does not count
    // as set.
    if ((modo == 1 || modo == 2) && m_pArticolo && !m_pArticolo->Get_ID().isEmpty() &&
        m_pArticolo->Get_PROVVIGIONE() > Decimal(0))
        m_provvigione = arrotondaSconto(m_pArticolo->Get_PROVVIGIONE());
    // Coming second, the partner wins in mode 1: with 5 on the article and 3 on the partner the
    // line gets 3, and with 0 on the partner it keeps 5.
    if ((modo == 1 || modo == 4) && m_pSoggetto && m_pSoggetto->Get_ID() >= 1 &&
        m_pSoggetto->Get_AZ_PROVVIGIONE() > Decimal(0))
        m_provvigione = arrotondaSconto(m_pSoggetto->Get_AZ_PROVVIGIONE());
}
