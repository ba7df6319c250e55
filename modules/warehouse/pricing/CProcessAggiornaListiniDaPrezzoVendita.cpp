/*
 * Carries the prices of a sales document's lines into the articles' official prices, the lines'
 * current price lists, or both. Run passes collecting, asking and applying as callbacks to
 * EseguiVariazioni, and ApplicaVariazioni passes Applica on to ApplicaInTransazione. Applica
 * copies one line into members, choosing the list's or the official discounts as reference, and
 * the two Modifica steps work from those members. Each step loads the records it changes afresh,
 * so nothing loaded is shared between them. Failures leave a step as exceptions, while a step with
 * nothing to do simply returns.
 */
#include "warehouse/pricing/CProcessAggiornaListiniDaPrezzoVendita.h"

#include "data/core/CConfigReader.h"
#include "data/core/CDomainListino.h"
#include "core/CListinoArticoloSet.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "warehouse/pricing/CDlgVariazionePrezzi.h"
#include "warehouse/pricing/VariazioneListini.h"

using namespace variazione_listini;

namespace aggiorna_listini_vendita {

// The line's price as the list keeps it: with the price precision's decimals when that loses
// nothing, else as the line has it.
QString testoPrezzoVoce(const Decimal& prezzo, int precisione) {
    // With 2 decimals, 12.5 is unchanged in value by rounding, so the rounded form is stored;
    // 12.345 would change, so it is stored as it is, with its three decimals.
    Decimal arrotondato = prezzo;
    arrotondato.Round3(precisione);
    return (arrotondato == prezzo ? arrotondato : prezzo).ToStoredString();
}

} // namespace aggiorna_listini_vendita

CProcessAggiornaListiniDaPrezzoVendita::CProcessAggiornaListiniDaPrezzoVendita(QWidget* parent,
                                                                               CDatabase* database)
    : CProcessClass(parent, database) {
    // A database error here is shown and goes no further: the object is still built, with
    // m_lModalita left at 0.
    try {
        m_lModalita = CConfigReader::GetParamAsInt(database, QStringLiteral("documento/variazioneprezzi"));
    } catch (const CDBException& e) {
        AfxMessageBox(TestoErrore(e), MB_ICONEXCLAMATION);
    }
}

CProcessAggiornaListiniDaPrezzoVendita::~CProcessAggiornaListiniDaPrezzoVendita() = default;

CInfoVariazionePrezziArray CProcessAggiornaListiniDaPrezzoVendita::RaccogliVariazioni() {
    CInfoVariazionePrezziArray variazioni;
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(m_lIdDocumento)});
    rs.Open("SELECT ART_ID, ART_DESCRIZIONE, LIS_UFF_PREZZO, LIS_UFF_SCONTO_1, LIS_UFF_SCONTO_2, "
            "LIS_UFF_SCONTO_3, "
            "LIS_UFF_SCONTO_4, LIS_CORR_ID, LIS_CORR_PREZZO, LIS_CORR_SCONTO_1, LIS_CORR_SCONTO_2, "
            "LIS_CORR_SCONTO_3, LIS_CORR_SCONTO_4, VOCE_ID, VOCE_PREZZO, VOCE_SCONTO_1, VOCE_SCONTO_2, "
            "VOCE_SCONTO_3, VOCE_SCONTO_4 FROM VARIAZIONE_PREZZO_DOCUMENTO WHERE ID_DOCUMENTO = ? "
            "ORDER BY NRIGA, VOCE_ID",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // Mode 1 starts each line at 2 (nothing), so a line changes prices only once another operation
    // is chosen for it. Another mode is itself the operation: mode 3 gives 3 to each line.
    const long operazione = m_lModalita == 1 ? long(CInfoVariazionePrezzi::eNonModificare) : m_lModalita;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CInfoVariazionePrezzi v;
        // Fields are read by their position in the SELECT: discounts are at 3 to 6 (official), 9
        // to 12 (current list) and 15 to 18 (line). A column added or moved there shifts the
        // numbers here.
        v.m_strIdArticolo = rs.Field(0).AsString();
        v.m_strDescrizione = rs.Field(1).AsString();
        v.m_prezzoUfficiale = NumeroVista(rs, 2);
        for (int k = 0; k < 4; ++k)
            v.m_scontiUfficiale[k] = NumeroVista(rs, 3 + k);
        v.m_strIdListino = rs.Field(7).AsString();
        v.m_prezzoListino = NumeroVista(rs, 8);
        for (int k = 0; k < 4; ++k)
            v.m_scontiListino[k] = NumeroVista(rs, 9 + k);
        v.m_lIdVoce = rs.Field(13).AsLong();
        v.m_prezzoVoce = NumeroVista(rs, 14);
        for (int k = 0; k < 4; ++k)
            v.m_scontiVoce[k] = NumeroVista(rs, 15 + k);
        v.m_lOperazione = operazione;
        variazioni.append(v);
    }
    rs.Close();
    return variazioni;
}

bool CProcessAggiornaListiniDaPrezzoVendita::ChiediOperazioni(CInfoVariazionePrezziArray& variazioni) {
    // The dialog gets the address of the caller's array, so the operations confirmed with OK are
    // the ones applied afterwards.
    CDlgVariazionePrezzi dialog(GetWnd(), GetDatabase(), &variazioni);
    return dialog.DoModal() == IDOK;
}

bool CProcessAggiornaListiniDaPrezzoVendita::Run() {
    m_strErrore.clear();
    return EseguiVariazioni(
        m_lModalita, m_bForceInteractive, m_nNumeroArticoli, [this] { return RaccogliVariazioni(); },
        [this](CInfoVariazionePrezziArray& variazioni) { return ChiediOperazioni(variazioni); },
        [this](const CInfoVariazionePrezziArray& variazioni) { return ApplicaVariazioni(variazioni); });
}

bool CProcessAggiornaListiniDaPrezzoVendita::ApplicaVariazioni(const CInfoVariazionePrezziArray& variazioni) {
    return ApplicaInTransazione(
        *this, variazioni, [this](const CInfoVariazionePrezzi& v) { Applica(v); }, m_strIdArticolo,
        m_strDescrizione, m_strErrore);
}

void CProcessAggiornaListiniDaPrezzoVendita::Applica(const CInfoVariazionePrezzi& v) {
    m_strIdListino = v.m_strIdListino;
    // An empty list code means the line has no current list. It decides the reference: list price
    // and list discounts together, or official price and official discounts together, never a mix.
    const bool conListino = !m_strIdListino.isEmpty();
    SetArticolo(v.m_strIdArticolo, v.m_strDescrizione, conListino ? v.m_prezzoListino : v.m_prezzoUfficiale,
                v.m_prezzoVoce, v.m_prezzoUfficiale);
    const Decimal* riferimento = conListino ? v.m_scontiListino : v.m_scontiUfficiale;
    SetSconti(riferimento[0], v.m_scontiVoce[0], riferimento[1], v.m_scontiVoce[1], riferimento[2],
              v.m_scontiVoce[2], riferimento[3], v.m_scontiVoce[3]);
    switch (v.m_lOperazione) {
    case 1:
    case CInfoVariazionePrezzi::eNonModificare:
        break;
    case CInfoVariazionePrezzi::eListinoUfficiale:
        ModificaPrezzoListinoUfficiale();
        break;
    case CInfoVariazionePrezzi::eListinoCorrente:
        ModificaPrezzoListinoCorrente();
        break;
    case CInfoVariazionePrezzi::eUfficialeECorrente:
        // Both steps compare with the official price as collected, since m_prezzoUfficiale is not
        // updated by the first. With official price 10 and line price 12, the article goes to 12,
        // and the list still sees 12 against 10 and gets a row at 12.
        ModificaPrezzoListinoUfficiale();
        ModificaPrezzoListinoCorrente();
        break;
    default:
        throw CErroreVariazione{kOperazioneNonValida};
    }
}

void CProcessAggiornaListiniDaPrezzoVendita::SetArticolo(const QString& code, const QString& description,
                                                         const Decimal& referencePrice,
                                                         const Decimal& linePrice,
                                                         const Decimal& officialPrice) {
    m_strIdArticolo = code;
    m_strDescrizione = description;
    m_prezzoRiferimento = referencePrice;
    m_prezzoVoce = linePrice;
    m_prezzoUfficiale = officialPrice;
}

void CProcessAggiornaListiniDaPrezzoVendita::SetSconti(const Decimal& reference1, const Decimal& line1,
                                                       const Decimal& reference2, const Decimal& line2,
                                                       const Decimal& reference3, const Decimal& line3,
                                                       const Decimal& reference4, const Decimal& line4) {
    // The parameters come in pairs, reference then line, for discounts 1 to 4; the pointer arrays
    // split them so that one loop can copy both sides.
    const Decimal* riferimento[4] = {&reference1, &reference2, &reference3, &reference4};
    const Decimal* voce[4] = {&line1, &line2, &line3, &line4};
    for (int k = 0; k < 4; ++k) {
        m_scontiRiferimento[k] = *riferimento[k];
        m_scontiVoce[k] = *voce[k];
    }
}

void CProcessAggiornaListiniDaPrezzoVendita::ModificaPrezzoListinoUfficiale() {
    // Only the price is written here, so a line that differs from the official one just in its
    // discounts leaves the article untouched.
    if (m_prezzoVoce == m_prezzoUfficiale)
        return;
    CDomainArticolo articolo(GetDatabase());
    articolo.Set_ID(m_strIdArticolo);
    if (!articolo.DB_Load())
        throw CErroreVariazione{kCaricamentoArticolo};
    // The mark-up follows from the net cost, the price with VAT from the rate; the sale
    // discounts stay.
    articolo.Set_PREZZO_PZ_EURO(m_prezzoVoce, true);
    if (!articolo.DB_Edit())
        throw CErroreVariazione{kModificaArticolo};
}

void CProcessAggiornaListiniDaPrezzoVendita::ModificaPrezzoListinoCorrente() {
    // Without a list, or on the list GetIDListinoUltimoPrezzo names, the step ends before any
    // change: neither the rows nor the list's type are touched.
    if (m_strIdListino.isEmpty() || m_strIdListino == CDomainInformazioneSconti::GetIDListinoUltimoPrezzo())
        return;
    // Priced like the official list: the official price and the reference discounts (those
    // of a current list are 0).
    bool comeUfficiale = m_prezzoVoce == m_prezzoUfficiale;
    // Price and all four discounts must match; the loop stops at the first that differs. On a list
    // whose discounts are 0, a line at the official price with a 5% discount therefore does not
    // count as priced like the official list.
    for (int k = 0; k < 4 && comeUfficiale; ++k)
        comeUfficiale = m_scontiVoce[k] == m_scontiRiferimento[k];

    CListinoArticoloSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("(ID_LISTINO = ?) AND (ID_ARTICOLO = ?)");
    rs.setFilterParams({m_strIdListino, m_strIdArticolo});
    rs.Open();
    if (!comeUfficiale) {
        // The article is loaded only for its VAT rate and is not stored.
        CDomainArticolo articolo(GetDatabase());
        articolo.Set_ID(m_strIdArticolo);
        if (!articolo.DB_Load())
            throw CErroreVariazione{kCaricamentoArticolo};
        const int precisione =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
        // The filter names both list and article, so an empty result means the article has no
        // price in this list yet. A new row needs both codes set; an existing one already holds
        // them.
        if (rs.IsEOF()) {
            rs.AddNew();
            rs.m_ID_LISTINO = m_strIdListino;
            rs.m_ID_ARTICOLO = m_strIdArticolo;
        } else {
            rs.Edit();
        }
        rs.m_PREZZO = aggiorna_listini_vendita::testoPrezzoVoce(m_prezzoVoce, precisione);
        rs.m_PREZZO_IVATO =
            CDomainArticolo::CalcolaPrezzoIvato(m_prezzoVoce, articolo.Get_ALIQUOTA_IVA()).ToStoredString();
        rs.Update();
    } else if (!rs.IsEOF()) {
        // The article falls back to the official price in that list.
        rs.Delete();
    }
    rs.Close();

    // Reached after a row was written or deleted, and also when there was no row to delete.
    // Loading the list first lets DB_Edit store it with just the type changed; type 0 makes it a
    // manual list.
    CDomainListino listino(GetDatabase());
    listino.Set_ID(m_strIdListino);
    if (!listino.DB_Load())
        throw CErroreVariazione{kCaricamentoListino};
    listino.Set_TIPO_LISTINO(0);
    if (!listino.DB_Edit())
        throw CErroreVariazione{kModificaListino};
}
