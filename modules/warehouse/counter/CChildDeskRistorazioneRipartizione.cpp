// The split mode of the restaurant counter screen: the "Dividi" column, the totals and the
// reading of the sale in the mode, the closing's continuation and the equal split.
#include "warehouse/counter/CChildDeskRistorazione.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainPagamentoBanco.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgRipartizioneConto.h"
#include "warehouse/counter/DeskCelle.h"
#include "warehouse/counter/RipartizioneConto.h"

#include <QPushButton>
#include <QTimer>

namespace desk_ripartizione {

// The width of the "Dividi" column, taken from "Descrizione" while it shows.
constexpr int kLarghezzaDividi = 50;
// The background of the cleared "Dividi" cells.
constexpr COLORREF kColoreDividi = RGB(213, 249, 4);

} // namespace desk_ripartizione

using namespace desk_ripartizione;

bool CChildDeskRistorazione::IsDivisioneConto() const {
    return m_btnDividi && m_btnDividi->isChecked();
}

Decimal CChildDeskRistorazione::GetDivisioneContoQta(int row) const {
    Decimal valore(0);
    return desk_celle::LeggiNumero(m_List->GetItemText(row, cDividi), valore) ? valore : Decimal(0);
}

void CChildDeskRistorazione::ClearDivisioneConto() {
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        m_List->SetItemText(row, cDividi, QString());
        m_List->SetItemBkColor(row, cDividi, kColoreDividi);
    }
}

void CChildDeskRistorazione::OnBnClickedDeskDividi() {
    const bool attivo = m_btnDividi->isChecked();
    // A diner's receipt closed before: its payment is no part of what follows.
    if (m_bPagamentoParteChiusa) {
        m_bPagamentoParteChiusa = false;
        m_editPagato->Set_Number(Decimal(0));
        m_editResto->Set_Number(Decimal(0));
    }
    // Nothing to split, a counter order, no sale in progress, or an equal split under way.
    if (attivo && (m_List->GetItemCount() == 0 || m_bOrdineBanco || m_lIdComanda < 1 ||
                   GetStato() != eStatusPronto || IsRipartizioneInSospeso())) {
        m_btnDividi->setChecked(false);
        ColoraPulsante(m_btnDividi, false);
        SetFocusToCodice();
        return;
    }
    ColoraPulsante(m_btnDividi, attivo);
    // The cashier types the "Dividi" cells by hand, whatever in-place edits the counter's
    // settings allow; the other cells keep to those settings.
    m_List->SetEditable(attivo || m_bQuantitaModificabile || m_bPrezzoModificabile || m_bScontoModificabile);
    if (attivo != bool(m_List->GetColumnVisible(cDividi))) {
        if (attivo) {
            m_List->SetColumnVisible(cDividi, TRUE);
            // Never narrower than its title in the screen's font.
            const int larghezza = std::max(kLarghezzaDividi, LarghezzaTitolo(cDividi));
            CDorvoListColumnInfo info;
            if (m_List->GetColumn(cDividi, info)) {
                info.mask = LVCF_ORDER | LVCF_WIDTH;
                info.iOrder = m_List->IndexToOrder(cDescrizione) + 1;
                info.cx = larghezza;
                m_List->SetColumn(cDividi, info);
            }
            m_List->SetColumnWidth(cDividi, larghezza);
        } else {
            m_List->SetColumnVisible(cDividi, FALSE);
        }
        // The description gives the column its room, or takes it back.
        AdattaLarghezzaLista();
    }
    if (attivo)
        ClearDivisioneConto();
    if (m_nTipoServizio != 0)
        AggiungiServizio();
    AggiornaTotali();
    m_btnDividi->update();
    SetFocusToCodice();
}

void CChildDeskRistorazione::OnAggiornaTotali() {
    if (m_nTipoServizio != 0)
        AggiungiServizio();
    AggiornaTotali();
}

// ---- The list in the split mode ----

int CChildDeskRistorazione::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    if (list != m_List || info.item.iSubItem != cDividi)
        return CChildDeskTouch::OnListBeginLabelEdit(list, info);
    if (!IsDivisioneConto())
        return 1;
    const int row = info.item.iItem;
    if (m_List->GetItemText(row, cTipo).startsWith(QLatin1Char('B')) &&
        m_List->GetItemText(row, cDescrizione) == m_strDescrizioneServizio) {
        AfxMessageBox(QString::fromUtf8(kDividiServizio), MB_ICONWARNING);
        return 1;
    }
    return 0;
}

int CChildDeskRistorazione::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    if (list != m_List || info.item.iSubItem != cDividi) {
        const int esito = CChildDeskTouch::OnListEndLabelEdit(list, info);
        // A quantity, price or discount typed on a table's bill changes what its dishes charge:
        // the service follows, once the edit is in the row.
        if (list == m_List && m_nTipoServizio != 0 && m_lIdComanda >= 1)
            QTimer::singleShot(0, this, [this] { OnAggiornaTotali(); });
        return esito;
    }
    if (!IsDivisioneConto())
        return 0;
    // A cancelled edit leaves the cell as it was.
    if (!info.item.pszText || info.item.pszText->trimmed().isEmpty())
        return 0;
    const int row = info.item.iItem;
    Decimal nuovo(0);
    if (!desk_celle::LeggiNumero(*info.item.pszText, nuovo) || nuovo < Decimal(0))
        return 0;
    if (nuovo > DecimaleCella(row, cQuantita)) {
        AfxMessageBox(QString::fromUtf8(kDividiOltreQuantita), MB_ICONWARNING);
        return 0;
    }
    m_List->SetItemText(row, cDividi, desk_celle::Testo(nuovo));
    // The next diner's part begins: the payment and change of the receipt closed before are
    // not this part's.
    if (m_bPagamentoParteChiusa) {
        m_bPagamentoParteChiusa = false;
        m_editPagato->Set_Number(Decimal(0));
        m_editResto->Set_Number(Decimal(0));
    }
    QTimer::singleShot(0, this, [this] { OnAggiornaTotali(); });
    return 1;
}

std::vector<RipartizioneConto::SRiga> CChildDeskRistorazione::RigheDivisione() const {
    std::vector<RipartizioneConto::SRiga> righe;
    const int n = m_List->GetItemCount();
    righe.reserve(size_t(n));
    for (int row = 0; row < n; ++row) {
        RipartizioneConto::SRiga r;
        const QString tipo = m_List->GetItemText(row, cTipo);
        r.tipo = IsRigaArticolo(row) ? QChar(u'A') : tipo.isEmpty() ? QChar() : tipo.at(0);
        if (r.tipo != u'R') {
            r.servizio = r.tipo == u'B' && m_List->GetItemText(row, cDescrizione) == m_strDescrizioneServizio;
            r.coperto = r.tipo == u'B' && !r.servizio && m_nTipoCoperto != 0 &&
                        m_List->GetItemText(row, cDescrizione) == m_strDescrizioneCoperto;
            r.info5 = !m_List->GetItemText(row, cInfo5).isEmpty();
            r.dividi = GetDivisioneContoQta(row);
            r.prezzoIvato = DecimaleCella(row, cPrezzoIvato);
            r.sconto = DecimaleCella(row, cSconto);
        }
        righe.push_back(r);
    }
    return righe;
}

std::vector<Decimal> CChildDeskRistorazione::QuantitaDivise() const {
    return RipartizioneConto::QuantitaPagate(RigheDivisione());
}

void CChildDeskRistorazione::AggiornaTotali() {
    if (!IsDivisioneConto() && !IsRipartizioneInSospeso()) {
        CChildDeskTouch::AggiornaTotali();
        return;
    }
    Decimal totale(0), pezzi(0);
    if (IsRipartizioneInSospeso()) {
        // What is left of the equal split.
        totale = m_ripartizione.totale - m_ripartizione.incassato;
    } else {
        pezzi = RipartizioneConto::Totali(RigheDivisione(), m_nPrecisionePrezzi).pezzi;
        // What the diner is asked is what the receipt will charge: the lines the closing
        // stores, each at its price less its discount, summed as the document sums them.
        CDomainDettaglioDocumentoMagazzino dettaglio(GetDatabase());
        FromListaToDomain(dettaglio);
        totale = dettaglio.Get_TOTALE(Decimal(0));
    }
    m_editTotale->Set_Number(totale);
    m_editTotalePagare->Set_Number(totale);
    m_editPezzi->Set_Number(pezzi);
    // After a diner's receipt the screen keeps that receipt's payment and change until the next
    // part is typed; otherwise nothing is due back while the payment does not cover the part.
    if (m_bPagamentoParteChiusa)
        return;
    const Decimal resto = m_editPagato->Get_Number() - totale;
    m_editResto->Set_Number(resto >= Decimal(0) ? resto : Decimal(0));
}

void CChildDeskRistorazione::FromListaToDomain(int row, CDomainVoceDocumento& voce) {
    CChildDeskTouch::FromListaToDomain(row, voce);
    // A restaurant sells at its prices with VAT: the bill's rows are charged at them.
    voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    if (IsDivisioneConto()) {
        const std::vector<Decimal> quantita = QuantitaDivise();
        voce.Set_QUANTITA(size_t(row) < quantita.size() ? quantita[size_t(row)] : Decimal(0));
    }
}

void CChildDeskRistorazione::FromListaToDomain(CDomainDettaglioDocumento& dettaglio) {
    if (!IsDivisioneConto()) {
        CChildDeskTouch::FromListaToDomain(dettaglio);
        return;
    }
    // Only what the diner pays, a dish's variants with it.
    const std::vector<Decimal> quantita = QuantitaDivise();
    CDomainVoceDocumentoMagazzino voce(GetDatabase());
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (quantita[size_t(row)] <= Decimal(0))
            continue;
        CChildDeskTouch::FromListaToDomain(row, voce);
        voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        voce.Set_QUANTITA(quantita[size_t(row)]);
        AddebitaImporto(voce, ImportoParteRiga(row, quantita[size_t(row)]));
        dettaglio.Add(&voce, false);
    }
}

Decimal CChildDeskRistorazione::ImportoParteRiga(int row, const Decimal& pagata) const {
    // The row's total less what the quantity left on it charges: the diners' parts of a row
    // add up to its total (3 x 1,15 less 10 % is 3,11: 1,03 + 1,04 + 1,04, never 3 x 1,04).
    const int p = m_nPrecisionePrezzi;
    const Decimal quantita = DecimaleCella(row, cQuantita);
    const Decimal totale = Rounded(DecimaleCella(row, cTotale), p);
    if (pagata >= quantita)
        return totale;
    return totale - RipartizioneConto::ImportoRiga(quantita - pagata, DecimaleCella(row, cPrezzoIvato),
                                                   DecimaleCella(row, cSconto), p);
}

void CChildDeskRistorazione::AddebitaImporto(CDomainVoceDocumento& voce, const Decimal& importo) const {
    const int p = m_nPrecisionePrezzi;
    bool esatto = true;
    const Decimal prezzo = RipartizioneConto::PrezzoPerImporto(voce.Get_QUANTITA(), voce.Get_PREZZO_PZ_IVATO(),
                                                               voce.Get_SCONTO1(), importo, p, p, esatto);
    if (esatto) {
        if (prezzo != voce.Get_PREZZO_PZ_IVATO())
            voce.Set_PREZZO_PZ_IVATO(prezzo, true);
        return;
    }
    // No price at the line's quantity charges the amount: one piece at the amount.
    voce.Set_QUANTITA(Decimal(1));
    voce.Set_SCONTO1(Decimal(0));
    voce.Set_PREZZO_PZ_IVATO(importo, true);
}

// ---- The closing in the split mode ----

void CChildDeskRistorazione::ChiusuraRipartita() {
    if (!IsDivisioneConto())
        return;
    // What the diner just paid and was given back, shown again once the rest of the bill is
    // worked out (that leaves nothing of this part to pay: the payment is not change).
    const Decimal pagato = m_editPagato->Get_Number();
    const Decimal restoPagamento = m_editResto->Get_Number();
    // What this diner's receipt charged of the dishes and of the service.
    m_piattiDivisi += CalcolaTotaleArticoli();
    if (const int servizio = TrovaRigaDescrizione(m_strDescrizioneServizio); servizio >= 0)
        m_servizioDiviso += DecimaleCella(servizio, cPrezzoIvato);
    // What the diner paid comes off the bill (the quantities read before any row goes).
    const std::vector<Decimal> quantita = QuantitaDivise();
    for (int row = 0, i = 0; row < m_List->GetItemCount(); ++i) {
        const Decimal pagato = quantita[size_t(i)];
        if (pagato <= Decimal(0)) {
            ++row;
            continue;
        }
        const Decimal resto = DecimaleCella(row, cQuantita) - pagato;
        if (resto > Decimal(0)) {
            m_List->SetItemText(row, cQuantita, desk_celle::Testo(resto));
            // The row's amount follows its quantity, for the totals outside the mode.
            const Decimal totale = RipartizioneConto::ImportoRiga(resto, DecimaleCella(row, cPrezzoIvato),
                                                                  DecimaleCella(row, cSconto), m_nPrecisionePrezzi);
            m_List->SetItemText(row, cTotale, desk_celle::Importo(totale, m_nPrecisionePrezzi));
            ++row;
        } else {
            m_List->DeleteItem(row);
        }
    }
    ClearDivisioneConto();
    if (m_nTipoServizio != 0)
        AggiungiServizio();
    if (m_List->GetItemCount() > 0) {
        // The rest of the bill waits for the next diner; the ticket stays open.
        SetStato(eStatusPronto);
        SetUltimoDocumentoChiuso(-1);
        m_bPagamentoParteChiusa = false;
        AggiornaTotali();
        MostraPagamentoParte(pagato, restoPagamento);
        return;
    }
    m_btnDividi->setChecked(false);
    OnBnClickedDeskDividi();
    MostraPagamentoParte(pagato, restoPagamento);
    OnDeskPostVendita();
}

void CChildDeskRistorazione::MostraPagamentoParte(const Decimal& pagato, const Decimal& resto) {
    m_editPagato->Set_Number(pagato);
    m_editResto->Set_Number(resto);
    m_bPagamentoParteChiusa = true;
}

// ---- The equal split ----

int CChildDeskRistorazione::MostraRipartizioneConto(CDlgRipartizioneConto& dialogo) {
    return dialogo.DoModal();
}

void CChildDeskRistorazione::OnBnClickedDeskRipartisci() {
    if (!IsRipartizioneInSospeso()) {
        if (!CheckChiusura()) {
            SetFocusToCodice();
            return;
        }
        CDlgRipartizioneConto dialogo(this, GetDatabase());
        dialogo.SetTotale(m_editTotale->Get_Number());
        if (MostraRipartizioneConto(dialogo) != IDOK) {
            SetFocusToCodice();
            return;
        }
        // Below one bill nothing would be billed while the ticket would close.
        if (!RipartizioneConto::NumeroContiValido(dialogo.GetNumeroConti())) {
            AfxMessageBox(RipartizioneConto::TestoNumeroContiNonValido(), MB_ICONWARNING);
            SetFocusToCodice();
            return;
        }
        m_ripartizione = SRipartizione();
        m_ripartizione.numero = dialogo.GetNumeroConti();
        m_ripartizione.pastoCompleto = dialogo.GetPastoCompleto();
        m_ripartizione.dicitura = dialogo.GetDicitura();
        m_ripartizione.totale = m_editTotale->Get_Number();
    }
    if (ProseguiRipartizione()) {
        // Split by quantities too, the parts billed only what this diner pays: that comes off
        // the bill as after a split closing, and the ticket closes only with the bill empty.
        const bool divisione = IsDivisioneConto();
        if (!divisione) {
            InviaComandaOrdineBanco();
            ChiudiComanda();
        }
        CCounterSound::Play(CCounterSound::eInformation);
        m_ripartizione = SRipartizione();
        SetStato(eStatusChiuso);
        m_List->UnselectAllItems();
        CCounterSound::Play(CCounterSound::eDefault);
        SvuotaPromozioniSubtotale();
        if (divisione)
            ChiusuraRipartita();
    } else if (IsRipartizioneInSospeso()) {
        // The parts billed stay; the screen shows what is left to bill.
        AggiornaTotali();
    } else {
        m_ripartizione = SRipartizione();
    }
    SetFocusToCodice();
}

void CChildDeskRistorazione::RigheParteRipartizione(CDomainDocumento& documento, int parte) {
    const int n = m_ripartizione.numero;
    CDomainDettaglioDocumento* dettaglio = documento.Ref_DETTAGLIO();
    if (m_ripartizione.pastoCompleto != 0) {
        CDomainVoceDocumento* voce = AllocaVoceDocumento();
        voce->Set_TIPO(QStringLiteral("B"));
        voce->Set_DESCRIZIONE(m_ripartizione.dicitura);
        voce->Set_UM(CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/unitamisura")));
        voce->Set_QUANTITA(Decimal(1));
        voce->Set_PZ_X_CONF(QStringLiteral("1"));
        voce->Set_ID_IVA(CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva")),
                         true);
        voce->Set_PREZZO_PZ_IVATO(
            RipartizioneConto::QuotaParte(m_ripartizione.totale, n, parte, m_nPrecisionePrezzi), true);
        voce->Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        dettaglio->Add(voce, false);
        RilasciaVoceDocumento(voce);
        return;
    }
    // Every line at its share of the price; the last part's line is the rest of the line's total,
    // so that the parts of each line, and so of the bill, add up to it exactly (a rest no price
    // at the line's quantity makes is charged as one piece at the rest, without discount).
    FromListaToDomain(*dettaglio);
    for (int i = 0; i < dettaglio->GetSize(); ++i) {
        CDomainVoceDocumento* voce = dettaglio->RefAt(i);
        const Decimal quantita = voce->Get_QUANTITA();
        const Decimal prezzo = voce->Get_PREZZO_PZ_IVATO();
        const Decimal sconto = voce->Get_SCONTO1();
        const Decimal importo = RipartizioneConto::ImportoRiga(quantita, prezzo, sconto, m_nPrecisionePrezzi);
        bool esatto = true;
        const Decimal quota = RipartizioneConto::PrezzoParte(quantita, prezzo, sconto, importo, n, parte,
                                                             m_nPrecisionePrezzi, m_nPrecisionePrezzi, esatto);
        if (esatto) {
            voce->Set_PREZZO_PZ_IVATO(quota, true);
            continue;
        }
        Decimal altre(0);
        for (int k = 1; k < n; ++k)
            altre += RipartizioneConto::ImportoRiga(
                quantita, RipartizioneConto::PrezzoParte(quantita, prezzo, sconto, importo, n, k, m_nPrecisionePrezzi,
                                                         m_nPrecisionePrezzi, esatto),
                sconto, m_nPrecisionePrezzi);
        AddebitaImporto(*voce, importo - altre);
    }
}

bool CChildDeskRistorazione::ProseguiRipartizione() {
    CDatabase* db = GetDatabase();
    while (m_ripartizione.fatte < m_ripartizione.numero) {
        const int parte = m_ripartizione.fatte + 1;
        CDomainDocumento* documento = AllocaDocumento();
        SalvaIntestazioneDocumento(documento);
        RigheParteRipartizione(*documento, parte);
        documento->Ricalcola_TOTALI();
        const Decimal totaleParte = Rounded(documento->Get_TOTALE(), 2);

        int tipoStampa = 0;
        CDomainPagamentoBancoDocumento pagamenti(db);
        {
            CDlgChiusuraVendita dialogo(this, db);
            dialogo.SetIdTipoPagamento(1);
            PreparaChiusuraVendita(dialogo, totaleParte);
            if (MostraChiusuraVendita(dialogo) == IDCANCEL) {
                RilasciaDocumento(documento);
                return false;
            }
            tipoStampa = PrendiChiusuraVendita(dialogo, pagamenti);
        }

        // The part and its payments, whole or not at all: a save that fails, with a database
        // error or without, leaves nothing behind.
        bool salvato = false;
        try {
            db->BeginTrans();
            NumeraDocumento(documento);
            salvato = SalvaDocumento(documento) && SalvaPagamento(documento, pagamenti);
            if (salvato)
                db->CommitTrans();
            else if (db->IsInTransaction())
                db->Rollback();
        } catch (const CDBException& e) {
            if (db->IsInTransaction())
                db->Rollback();
            AfxMessageBox(e);
            salvato = false;
        }
        if (!salvato) {
            RilasciaDocumento(documento);
            return false;
        }
        SetUltimoDocumentoChiuso(documento->Get_ID());
        if (StampaDocumento(documento, tipoStampa) == eStampaNonEseguita) {
            // Certainly not printed: the part is undone and can be billed again.
            try {
                EliminaDocumento(documento);
            } catch (const CDBException& e) {
                AfxMessageBox(e);
            }
            SetUltimoDocumentoChiuso(-1);
            RilasciaDocumento(documento);
            return false;
        }
        AssociaConto();
        ++m_ripartizione.fatte;
        m_ripartizione.incassato += totaleParte;
        RilasciaDocumento(documento);
    }
    return true;
}

void CChildDeskRistorazione::OnDeskAnnulla() {
    if (IsRipartizioneInSospeso()) {
        const QString testo =
            QStringLiteral("ATTENZIONE!\n\nSono stati emessi %1 conti su %2 della ripartizione.\n"
                           "Annullando, i conti restanti non verranno emessi.\n\n"
                           "Sicuri di voler continuare?")
                .arg(m_ripartizione.fatte)
                .arg(m_ripartizione.numero);
        if (AfxMessageBox(testo, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            SetFocusToCodice();
            return;
        }
        m_ripartizione = SRipartizione();
    }
    CChildDeskTouch::OnDeskAnnulla();
}
