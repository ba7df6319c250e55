/*
 * Carries a purchase document's costs into its articles and, as far as each line's operation asks,
 * into their sale prices and price lists. Run passes collecting, asking and applying as callbacks
 * to EseguiVariazioni, and ApplicaVariazioni passes Applica on to ApplicaInTransazione. Applica
 * copies one line into members, and the Modifica steps take their input from there, not from
 * parameters. The two list steps also use the article and the old values that ModificaCostiEPrezzi
 * leaves in members, so they must follow it for the same line. A step has no return value: it
 * reports failure by throwing.
 */
#include "warehouse/pricing/CProcessAggiornaListini.h"

#include "data/core/CConfigReader.h"
#include "core/CListinoArticoloSet.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "warehouse/pricing/CDlgVariazioneCosti.h"
#include "warehouse/pricing/VariazioneListini.h"

using namespace variazione_listini;

CProcessAggiornaListini::CProcessAggiornaListini(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_articolo(database) {
    // A database error here is shown and goes no further: the object is still built, with
    // m_lModalita left at 0.
    try {
        m_lModalita = CConfigReader::GetParamAsInt(database, QStringLiteral("documento/variazionecosti"));
    } catch (const CDBException& e) {
        AfxMessageBox(TestoErrore(e), MB_ICONEXCLAMATION);
    }
}

CProcessAggiornaListini::~CProcessAggiornaListini() = default;

CInfoVariazioneCostoArray CProcessAggiornaListini::RaccogliVariazioni() {
    CInfoVariazioneCostoArray variazioni;
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(m_lIdDocumento)});
    rs.Open("SELECT ART_ID, ART_DESCRIZIONE, ART_PREZZO_ACQ_LISTINO_EURO, ART_SCONTO_1, ART_SCONTO_2, "
            "ART_SCONTO_3, ART_SCONTO_4, VOCE_ID, VOCE_PREZZO, VOCE_SCONTO_1, VOCE_SCONTO_2, VOCE_SCONTO_3, "
            "VOCE_SCONTO_4 FROM VARIAZIONE_COSTO_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, VOCE_ID",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // Appended as read: the count is what the query gave.
    const long operazione = m_lModalita == 1 ? long(CInfoVariazioneCosto::eCosti) : m_lModalita;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CInfoVariazioneCosto v;
        // Fields are read by their position in the SELECT: 3 to 6 are the article's discounts, 9
        // to 12 the line's. A column added or moved there shifts the numbers here.
        v.m_strIdArticolo = rs.Field(0).AsString();
        v.m_strDescrizione = rs.Field(1).AsString();
        v.m_costoListino = NumeroVista(rs, 2);
        for (int k = 0; k < 4; ++k)
            v.m_sconti[k] = NumeroVista(rs, 3 + k);
        v.m_lIdVoce = rs.Field(7).AsLong();
        v.m_prezzoVoce = NumeroVista(rs, 8);
        for (int k = 0; k < 4; ++k)
            v.m_scontiVoce[k] = NumeroVista(rs, 9 + k);
        // Mode 1 starts the line at 3 (costs only); another mode is itself the operation, so mode
        // 5 gives 5. Applica refuses a value outside 2 to 6.
        v.m_lOperazione = operazione;
        variazioni.append(v);
    }
    rs.Close();
    return variazioni;
}

bool CProcessAggiornaListini::ChiediOperazioni(CInfoVariazioneCostoArray& variazioni) {
    // The dialog gets the address of the caller's array, not a copy, so the operations it sets are
    // the ones applied afterwards.
    CDlgVariazioneCosti dialog(GetWnd(), GetDatabase(), &variazioni);
    return dialog.DoModal() == IDOK;
}

bool CProcessAggiornaListini::Run() {
    m_strErrore.clear();
    return EseguiVariazioni(
        m_lModalita, m_bForceInteractive, m_nNumeroArticoli, [this] { return RaccogliVariazioni(); },
        [this](CInfoVariazioneCostoArray& variazioni) { return ChiediOperazioni(variazioni); },
        [this](const CInfoVariazioneCostoArray& variazioni) { return ApplicaVariazioni(variazioni); });
}

bool CProcessAggiornaListini::ApplicaVariazioni(const CInfoVariazioneCostoArray& variazioni) {
    return ApplicaInTransazione(
        *this, variazioni, [this](const CInfoVariazioneCosto& v) { Applica(v); }, m_strIdArticolo,
        m_strDescrizione, m_strErrore);
}

// The members are filled before the switch because the steps read the article code, new cost and
// new discounts from them. A line left at 2 fills them too but stores nothing.
void CProcessAggiornaListini::Applica(const CInfoVariazioneCosto& v) {
    SetArticolo(v.m_strIdArticolo, v.m_strDescrizione, v.m_costoListino, v.m_prezzoVoce);
    SetSconti(v.m_sconti[0], v.m_scontiVoce[0], v.m_sconti[1], v.m_scontiVoce[1], v.m_sconti[2],
              v.m_scontiVoce[2], v.m_sconti[3], v.m_scontiVoce[3]);
    switch (v.m_lOperazione) {
    case CInfoVariazioneCosto::eNonModificare:
        break;
    case CInfoVariazioneCosto::eCosti:
        ModificaCosti();
        break;
    case CInfoVariazioneCosto::eCostiEPrezzo:
        ModificaCostiEPrezzi();
        break;
    case CInfoVariazioneCosto::eCostiPrezzoListiniDaSconto:
        // This must come first: it saves the old sale price, stores the new one and leaves the
        // article loaded, and the list step needs all three.
        ModificaCostiEPrezzi();
        ModificaListiniDaSconto();
        break;
    case CInfoVariazioneCosto::eCostiPrezzoListiniDaRicarico:
        ModificaCostiEPrezzi();
        ModificaListiniDaRicarico();
        break;
    default:
        throw CErroreVariazione{kOperazioneNonValida};
    }
}

void CProcessAggiornaListini::SetArticolo(const QString& code, const QString& description,
                                          const Decimal& currentCost, const Decimal& newCost) {
    m_strIdArticolo = code;
    m_strDescrizione = description;
    m_costoListinoAttuale = currentCost;
    m_costoListinoNuovo = newCost;
}

void CProcessAggiornaListini::SetSconti(const Decimal& current1, const Decimal& new1, const Decimal& current2,
                                        const Decimal& new2, const Decimal& current3, const Decimal& new3,
                                        const Decimal& current4, const Decimal& new4) {
    // The parameters come in pairs, current then new, for discounts 1 to 4; the pointer arrays
    // split them so that one loop can copy both sides.
    const Decimal* attuali[4] = {&current1, &current2, &current3, &current4};
    const Decimal* nuovi[4] = {&new1, &new2, &new3, &new4};
    for (int k = 0; k < 4; ++k) {
        m_scontiAttuali[k] = *attuali[k];
        m_scontiNuovi[k] = *nuovi[k];
    }
}

void CProcessAggiornaListini::ModificaCosti() {
    // An article of its own, with the member's settings (no further reading of them).
    CDomainArticolo articolo(m_articolo);
    articolo.SetDatabase(GetDatabase());
    articolo.Set_ID(m_strIdArticolo);
    if (!articolo.DB_Load())
        throw CErroreVariazione{kCaricamentoArticolo};
    // Read before the cost is set, since the setters below recalculate the sale price from the
    // mark-up. With net cost 10 and price 15 the mark-up is 50%; a new net cost of 12 would move
    // the price to 18. Putting 15 back keeps the price and brings the mark-up to 25%.
    const Decimal prezzo = articolo.Get_PREZZO_PZ_EURO();
    const Decimal prezzoIvato = articolo.Get_PREZZO_PZ_EURO_IVATO();
    articolo.Set_PREZZO_ACQ_LISTINO_EURO(m_costoListinoNuovo, true, true);
    articolo.Set_SCONTO_1(m_scontiNuovi[0], true);
    articolo.Set_SCONTO_2(m_scontiNuovi[1], true);
    articolo.Set_SCONTO_3(m_scontiNuovi[2], true);
    articolo.Set_SCONTO_4(m_scontiNuovi[3], true);
    // The sale prices stay; the mark-up follows the new net cost.
    articolo.Set_PREZZO_PZ_EURO(prezzo, true);
    articolo.Set_PREZZO_PZ_EURO_IVATO(prezzoIvato, true);
    if (!articolo.DB_Edit())
        throw CErroreVariazione{kModificaArticolo};
}

void CProcessAggiornaListini::ModificaCostiEPrezzi() {
    m_articolo.SetDatabase(GetDatabase());
    m_articolo.Set_ID(m_strIdArticolo);
    if (!m_articolo.DB_Load())
        throw CErroreVariazione{kCaricamentoArticolo};
    // The old values must be taken before the setters overwrite them. RiscriviListini's callers
    // compare each list price with the old sale price or the old net cost; read later, these would
    // already be the new ones.
    m_vecchioCostoListino = m_articolo.Get_PREZZO_ACQ_LISTINO_EURO();
    m_vecchioCostoNetto = m_articolo.Get_PREZZO_ACQ_PZ_EURO();
    m_vecchioPrezzoVendita = m_articolo.Get_PREZZO_PZ_EURO();
    // The mark-up stays: the sale price and the price with VAT follow the new net cost.
    m_articolo.Set_PREZZO_ACQ_LISTINO_EURO(m_costoListinoNuovo, true, true);
    m_articolo.Set_SCONTO_1(m_scontiNuovi[0], true);
    m_articolo.Set_SCONTO_2(m_scontiNuovi[1], true);
    m_articolo.Set_SCONTO_3(m_scontiNuovi[2], true);
    m_articolo.Set_SCONTO_4(m_scontiNuovi[3], true);
    if (!m_articolo.DB_Edit())
        throw CErroreVariazione{kModificaArticolo};
}

// Needs m_articolo loaded by ModificaCostiEPrezzi, whose VAT rate gives the price with VAT. An
// article without list rows leaves the loop unentered, which is no error.
template <class F> void CProcessAggiornaListini::RiscriviListini(F nuovoPrezzo) {
    CListinoArticoloSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_ARTICOLO = ?");
    rs.setFilterParams({m_strIdArticolo});
    // Sorted as an expression: sorted by the column itself, the engine would walk the whole
    // list index in its order and filter the article's few rows out of every list's.
    rs.m_strSort = QStringLiteral("ID_LISTINO || ''");
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // The list price is stored as text, so it is parsed with the invariant locale, not the
        // user's decimal separator; ToStoredString writes it back below.
        const Decimal vecchio(rs.m_PREZZO.trimmed(), LOCALE_INVARIANT);
        const Decimal prezzo = nuovoPrezzo(vecchio);
        rs.Edit();
        rs.m_PREZZO = prezzo.ToStoredString();
        rs.m_PREZZO_IVATO =
            CDomainArticolo::CalcolaPrezzoIvato(prezzo, m_articolo.Get_ALIQUOTA_IVA()).ToStoredString();
        rs.Update();
        const QString codice = QLatin1Char('\'') + SetFilterParam(rs.m_ID_LISTINO) + QLatin1Char('\'');
        if (!m_strListiniModificati.split(QLatin1Char(',')).contains(codice))
            m_strListiniModificati +=
                (m_strListiniModificati.isEmpty() ? QString() : QStringLiteral(",")) + codice;
    }
    rs.Close();
}

void CProcessAggiornaListini::ModificaListiniDaSconto() {
    // Each list keeps its discount from the official sale price.
    const Decimal vendita = m_articolo.Get_PREZZO_PZ_EURO();
    // The discount comes from the old sale price and is applied to the new one: a list at 90
    // against 100 has 10%, so a sale price of 120 brings it to 108.
    RiscriviListini([&](const Decimal& vecchio) {
        const Decimal sconto = CDomainArticolo::CalcolaSconto(m_vecchioPrezzoVendita, vecchio);
        return CDomainArticolo::CalcolaPrezzoScontato(vendita, sconto);
    });
}

void CProcessAggiornaListini::ModificaListiniDaRicarico() {
    // Each list keeps its mark-up over the net cost.
    const Decimal costo = m_articolo.Get_PREZZO_ACQ_PZ_EURO();
    // The mark-up comes from the old net cost and is applied to the new one: a list at 60 over a
    // cost of 50 has 20%, so a cost of 55 brings it to 66.
    RiscriviListini([&](const Decimal& vecchio) {
        const Decimal ricarico = m_articolo.CalcolaRicarico(m_vecchioCostoNetto, vecchio);
        return m_articolo.CalcolaPrezzoVendita(costo, ricarico);
    });
}
