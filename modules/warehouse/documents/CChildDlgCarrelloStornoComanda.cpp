/*
 * Turns the order cart into a reversal sheet: the typed quantity is kept only in a row's Storno
 * cell, and the document's lines are rebuilt from those cells. FineModificaCella checks and
 * normalises what is typed, GetStorno reads it back, and FromDialogToDomain empties the document's
 * lines and adds the reversed ones through CostruisciRigaDallaLista. Finishing a cell edit does
 * not itself touch the document, so FromDialogToDomain has to run before the document's lines are
 * used.
 */
#include "warehouse/documents/CChildDlgCarrelloStornoComanda.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"

#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildDlgCarrelloStornoComanda, CChildDlgCarrelloComanda)

CChildDlgCarrelloStornoComanda::CChildDlgCarrelloStornoComanda(QWidget* parent, CDatabase* database,
                                                               CDomainDocumento* documento)
    : CChildDlgCarrelloComanda(parent, database, documento) {
    m_List->SetEditable(true);
    m_List->SetAddable(false);
    m_List->SetDeletable(false);
    m_List->SetEdit(true);
    for (QPushButton* b : {m_btnAggiungi, m_btnModifica, m_btnElimina, m_btnCarrello, m_btnAltro})
        b->setEnabled(false);
}

const std::vector<CChildDlgCarrello::SColonna>& CChildDlgCarrelloStornoComanda::Colonne() const {
    // Built on the first call and then shared by the carts of this class. The insertion moves the
    // base columns from index 4 onwards one place to the right: base column 4 becomes 5.
    static const std::vector<SColonna> colonne = [this] {
        std::vector<SColonna> c = CChildDlgCarrelloComanda::Colonne();
        // The reversal is the user's: no line writes it.
        c.insert(c.begin() + COL_STORNO, SColonna{QStringLiteral("Storno"), 60, LVCFMT_RIGHT,
                                                  CDorvoListColumnInfo::eDecimal, true, true, nullptr});
        return c;
    }();
    return colonne;
}

void CChildDlgCarrelloStornoComanda::InserisciColonne() {
    CChildDlgCarrelloComanda::InserisciColonne();
    CDorvoListColumnInfo info;
    if (m_List->GetColumn(COL_STORNO, info)) {
        info.m_editType = CDorvoListColumnInfo::eEditText;
        m_List->SetColumn(COL_STORNO, info);
    }
}

void CChildDlgCarrelloStornoComanda::AggiornaColonne() {
    // The highest index hidden below is 24, hence the minimum of 25 columns. The indexes count the
    // Storno column too; columns 0, 1, 4 (Storno), 5 and 11 are left as they are.
    if (!m_List || m_List->GetColumnCount() < 25)
        return;
    for (int c : {2, 3, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
        m_List->SetColumnVisible(c, FALSE);
        m_List->SetColumnRemovable(c, FALSE);
    }
}

void CChildDlgCarrelloStornoComanda::ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) {
    CChildDlgCarrelloComanda::ScriviDatiRiga(riga, voce);
    m_List->SetItemBkColor(riga, COL_STORNO, COLORE_STORNO);
}

bool CChildDlgCarrelloStornoComanda::InizioModificaCella(int riga, int colonna) {
    return colonna == COL_STORNO && GetVoceRiga(riga) != nullptr;
}

// Returns false on the accepted path too, because the cell is written here in its normalised form.
// Rejected text leaves the cell as it was, while blank text clears it.
bool CChildDlgCarrelloStornoComanda::FineModificaCella(int riga, int colonna, const QString* testo) {
    const CDomainVoceDocumento* voce = GetVoceRiga(riga);
    if (colonna != COL_STORNO || !voce || !testo)
        return false;
    const QString text = testo->trimmed();
    if (text.isEmpty()) {
        m_List->SetItemText(riga, COL_STORNO, QString());
        return false;
    }
    Decimal storno;
    if (!storno.FromString(text, LOCALE_INVARIANT)) {
        AfxMessageBox(QStringLiteral("Quantità da stornare non valida."), MB_ICONEXCLAMATION);
        return false;
    }
    // Rounded to the line's own precision before the comparison, so the limit applies to the value
    // that will be stored: with no decimals and 2 ordered, 2.4 becomes 2 and is accepted, while 3
    // is refused.
    storno.Round3(voce->GetPrecisioneQuantita());
    if (storno > voce->Get_QUANTITA()) {
        AfxMessageBox(QStringLiteral("Quantità da stornare superiore alla quantità ordinata."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    m_List->SetItemText(riga, COL_STORNO, storno.ToString2(LOCALE_INVARIANT, false));
    return false;
}

Decimal CChildDlgCarrelloStornoComanda::GetStorno(int riga) const {
    Decimal storno(0);
    const QString text = m_List->GetItemText(riga, COL_STORNO).trimmed();
    if (!text.isEmpty() && !storno.FromString(text, LOCALE_INVARIANT))
        storno = Decimal(0);
    return storno;
}

void CChildDlgCarrelloStornoComanda::CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) {
    CChildDlgCarrelloComanda::CostruisciRigaDallaLista(riga, voce);
    if (!voce || !GetVoceRiga(riga))
        return;
    const Decimal zero(0);
    // Set after the base has filled the line, since the reversal has to replace the ordered
    // quantity. The gift and fulfilment quantities go to zero so that the line carries nothing but
    // the reversal.
    voce->Set_QUANTITA(GetStorno(riga));
    voce->Set_QUANTITA_OMAGGIO(zero);
    voce->Set_QUANTITA_OMAGGIO_PAGATA(zero);
    voce->Set_QUANTITA_EVASA(zero);
    voce->Set_QUANTITA_DA_EVADERE(zero);
}

void CChildDlgCarrelloStornoComanda::FromDialogToDomain() {
    // Never "in line" with the rows: every rewrite of the document comes back here.
    if (!m_pDocumento || !m_pDocumento->Ref_DETTAGLIO())
        return;
    CDomainDettaglioDocumento* righe = m_pDocumento->Ref_DETTAGLIO();
    righe->RemoveAll();
    CDomainVoceDocumento* voce = GetNuovaVoceDocumento();
    for (int i = 0, n = m_List->GetItemCount(); i < n; ++i) {
        if (!(GetStorno(i) > Decimal(0)))
            continue;
        CostruisciRigaDallaLista(i, voce);
        righe->Add(voce, false);
    }
    voce->Delete();
}

int CChildDlgCarrelloStornoComanda::AggiungiRigaImporto(const QString& descrizione, const Decimal& prezzo,
                                                        const Decimal& prezzoIvato, const QString& idIva) {
    // The base adds the row first; the rewrite that follows brings the document back to the rows
    // with a reversal above 0.
    const int riga = CChildDlgCarrelloComanda::AggiungiRigaImporto(descrizione, prezzo, prezzoIvato, idIva);
    FromDialogToDomain();
    return riga;
}
