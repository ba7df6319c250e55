/*
 * Shows one row per cost variation and hands back the operation chosen for it. The constructor
 * builds the controls and gets the precisions; OnEventPreLoad needs both to set up the combo, the
 * legend and the columns, and OnEventLoad then fills the rows from the array behind m_pVariazioni.
 * A row's operation is kept as a code in the data word of its last cell, which OnEventOK copies
 * back. Row and array element are paired by index alone, so the row order must not change in
 * between.
 */
#include "warehouse/pricing/CDlgVariazioneCosti.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/ApriSchedaArticolo.h"
#include "warehouse/pricing/VariazioneDialoghi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgVariazioneCosti, CDorvoDialog)

using namespace variazione_dialoghi;

namespace variazione_costi_dialogo {

// The codes run one ahead of the numbering in the legend: CLIS is option 2 there and code 3 here.
// The code is what travels through the data words and back to the array, so the texts can change
// freely but the codes cannot. The static list is built on first use and stays valid for
// references to it.
const Operazioni& operazioniCosti() {
    static const Operazioni items = {{2, QStringLiteral("NON MODIFICARE")},
                                     {3, QStringLiteral("CLIS")},
                                     {4, QStringLiteral("CLIS + PVEN")},
                                     {5, QStringLiteral("CLIS + PVEN + LISS DA SC")},
                                     {6, QStringLiteral("CLIS + PVEN + LISS DA RIC")}};
    return items;
}

const QString kLegendaCosti = QStringLiteral(
    "I COSTI di alcuni articoli riportati nel documento differiscono da quanto riportato nei listini in "
    "anagrafica.Tramite questa procedura è possibile modificare, per ciascuno di tali articoli, i COSTI in "
    "anagrafica.Ciascuna riga della lista sottostante identifica un articolo e l'ultima colonna (Operazione) "
    "individua l'operazione che si desidera effettuare su di esso.\nLe opzioni disponibili sono:\n1) NON "
    "MODIFICARE: nessuna modifica verrà apportata ai listini in anagrafica.\n2) CLIS: saranno modificati i "
    "costi "
    "in anagrafica senza intervenire sui prezzi di vendita.\n3) CLIS + PVEN: saranno modificati i costi in "
    "anagrafica e il prezzo di vendita del listino UFFICIALE, mantenendo fisso il ricarico preesistente.\n4) "
    "CLIS + PVEN + LISS DA SC: saranno modificati i costi in anagrafica, il prezzo di vendita del listino "
    "UFFICIALE e i prezzi dei vari listini associati all'articolo mantenendo fisso lo sconto preesistente "
    "tra il "
    "listino UFFICIALE e listino che si sta modificando.\n5) CLIS + PVEN + LISS DA RIC: saranno modificati i "
    "costi in anagrafica, il prezzo di vendita del listino UFFICIALE e i prezzi dei vari listini associati "
    "all'articolo mantenendo fisso il ricarico preesistente calcolato sul costo netto.\n");

} // namespace variazione_costi_dialogo

using namespace variazione_costi_dialogo;

// The dialog keeps only a pointer to the array and never deletes it. The array must not be null
// and has to outlive the dialog, because OnEventLoad reads it and OnEventOK writes into it.
CDlgVariazioneCosti::CDlgVariazioneCosti(QWidget* parent, CDatabase* database,
                                         CInfoVariazioneCostoArray* variazioni)
    : CDorvoDialog(8204, parent, database), m_pVariazioni(variazioni) {
    setWindowTitle(QStringLiteral("Variazione costi di listino"));
    CostruisciControlli(*this, IdControlli{9508, 9509, 9507, 9506, 9505});
    LeggiPrecisioni(this, database, m_nPrecisionePrezzi, m_nPrecisioneSconti, m_nNumeroSconti);
}

CDlgVariazioneCosti::~CDlgVariazioneCosti() = default;

bool CDlgVariazioneCosti::OnEventPreLoad() {
    RiempiOperazioni(*m_comboOperazioni, operazioniCosti());
    m_comboOperazioni->setCurrentIndex(0);
    m_strLegenda = kLegendaCosti;
    m_lblLegenda->setText(m_strLegenda);

    using T = CDorvoListColumnInfo;
    const auto colonna = [this](int c, const char* title, int width, int format, int type,
                                int edit = T::eEditNone) {
        CDorvoListWindowSupport::InsertColumn(*m_List, c, QString::fromUtf8(title), width, format, type,
                                              edit);
    };
    colonna(eCodice, "Codice", 65, LVCFMT_LEFT, T::eText);
    colonna(eDescrizione, "Descrizione", 145, LVCFMT_LEFT, T::eText);
    colonna(eCostoListino, "Costo listino", 75, LVCFMT_RIGHT, T::eEuro);
    // Fills columns 3 to 6 with the titles Sc1 to Sc4, just before ePrezzo at 7; the line's own
    // discounts take 8 to 11 in the same way, before eOperazione at 12. A fifth discount would
    // need new EColumn values. The temporary byte array behind constData() lives until the call
    // ends, which is long enough for the title.
    for (int k = 0; k < 4; ++k)
        colonna(eSconto1 + k, QStringLiteral("Sc%1").arg(k + 1).toUtf8().constData(), 45, LVCFMT_RIGHT,
                T::ePercent);
    colonna(ePrezzo, "Prezzo", 75, LVCFMT_RIGHT, T::eEuro);
    for (int k = 0; k < 4; ++k)
        colonna(eScontoVoce1 + k, QStringLiteral("Sc%1").arg(k + 1).toUtf8().constData(), 45, LVCFMT_RIGHT,
                T::ePercent);
    colonna(eOperazione, "Operazione", 180, LVCFMT_LEFT, T::eText, T::eEditCombo);
    // Has to follow the insertion of the columns it works on. OnEventLoad still writes all four
    // discounts into each row, whatever m_nNumeroSconti is.
    NascondiScontiNonUsati(*m_List, m_nNumeroSconti, eSconto1, eScontoVoce1);
    m_List->SetImageList(StrisciaFrecce(true), 16, QPixmap(), 0);
    return true;
}

bool CDlgVariazioneCosti::OnEventLoad() {
    // Redrawing is off while the rows are rebuilt and must be switched on again before leaving; an
    // early return in between would leave the list without updates.
    m_List->SetRedraw(false);
    m_List->DeleteAllItems();
    for (int i = 0; i < m_pVariazioni->size(); ++i) {
        const CInfoVariazioneCosto& v = m_pVariazioni->at(i);
        const Decimal nettoArticolo = ValoreNetto(v.m_costoListino, v.m_sconti, m_nPrecisionePrezzi);
        const Decimal nettoVoce = ValoreNetto(v.m_prezzoVoce, v.m_scontiVoce, m_nPrecisionePrezzi);
        // The list cost and the line's price are compared net of their discounts, at the same
        // precision. A line net of 105 against an article net of 100 gives 0, 95 gives 1, and
        // equal values give -1, no arrow. EseguiImposta reads this index back as the direction of
        // the change, so it is more than decoration.
        const int immagine = nettoVoce > nettoArticolo ? 0 : nettoVoce < nettoArticolo ? 1 : -1;
        const int row = m_List->InsertItem(i, v.m_strIdArticolo, immagine);
        m_List->SetItemImage(row, eCodice, immagine);
        m_List->SetItemText(row, eDescrizione, v.m_strDescrizione);
        m_List->SetItemData(row, eDescrizione, DWORD(v.m_lIdVoce));
        m_List->SetItemText(row, eCostoListino, Testo(v.m_costoListino, m_nPrecisionePrezzi));
        m_List->SetItemText(row, ePrezzo, Testo(v.m_prezzoVoce, m_nPrecisionePrezzi));
        for (int k = 0; k < 4; ++k) {
            m_List->SetItemText(row, eSconto1 + k, Testo(v.m_sconti[k], m_nPrecisioneSconti));
            m_List->SetItemText(row, eScontoVoce1 + k, Testo(v.m_scontiVoce[k], m_nPrecisioneSconti));
        }
        ImpostaOperazione(row, v.m_lOperazione);
    }
    m_List->SetRedraw(true);
    return true;
}

// Text and data word must change together: the user sees the first, OnEventOK returns the second.
void CDlgVariazioneCosti::ImpostaOperazione(int row, long codice) {
    m_List->SetItemText(row, eOperazione, TestoOperazione(operazioniCosti(), codice));
    m_List->SetItemData(row, eOperazione, DWORD(codice));
}

// Element i takes its operation from row i, and the double bound keeps both indexes valid if the
// counts differ. The cast through int restores the sign of a code stored as DWORD where long has
// 64 bits: -1 would otherwise come back as 4294967295.
bool CDlgVariazioneCosti::OnEventOK() {
    // Only the operations come back: the amounts stay those the process read.
    for (int row = 0; row < m_List->GetItemCount() && row < m_pVariazioni->size(); ++row)
        (*m_pVariazioni)[row].m_lOperazione = long(int(m_List->GetItemData(row, eOperazione)));
    return true;
}

// Only the operation cell may be edited; 1 refuses the edit and 0 lets it start.
int CDlgVariazioneCosti::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != eOperazione)
        return 1;
    // lParam carries the cell's editor as a QWidget pointer, so it is cast to that type first. The
    // dynamic_cast then yields null for another kind of editor, which is left as it is.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (combo) {
        combo->ResetContent();
        // Each entry carries its code as item data, the same number that ImpostaOperazione stores
        // in the cell.
        for (const auto& [codice, testo] : operazioniCosti())
            combo->SetItemData(combo->AddString(testo), DWORD(codice));
    }
    return 0;
}

int CDlgVariazioneCosti::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    return 1;
}

QMenu* CDlgVariazioneCosti::CreateMenuImposta(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Imposta tutti gli articoli"))->setData(int(eImpostaTutti));
    menu->addAction(QStringLiteral("Imposta articoli con AUMENTO prezzi"))->setData(int(eImpostaAumento));
    menu->addAction(QStringLiteral("Imposta articoli con DECREMENTO prezzi"))
        ->setData(int(eImpostaDecremento));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(int(eChiudiMenu));
    return menu;
}

void CDlgVariazioneCosti::OnBnClickedImpostaTutti() {
    ApriMenuImposta(*this);
}

// Writes the code selected in the combo above the list into the rows that match the command. With
// arrows 0, 1 and -1 in three rows, eImpostaAumento changes the first, eImpostaDecremento the
// second, and eImpostaTutti all three. A command outside the menu matches no row, and an empty
// combo selection ends the call before anything changes.
void CDlgVariazioneCosti::EseguiImposta(int command) {
    if (command == eChiudiMenu || m_comboOperazioni->currentIndex() < 0)
        return;
    const long codice = long(m_comboOperazioni->currentData().toLongLong());
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const int immagine = m_List->GetItemImage(row, eCodice);
        if (command == eImpostaTutti || (command == eImpostaAumento && immagine == 0) ||
            (command == eImpostaDecremento && immagine == 1))
            ImpostaOperazione(row, codice);
    }
}

void CDlgVariazioneCosti::OnBnClickedModificaArticolo() {
    // Gives the first selected row, or -1 without a selection; with several rows selected only the
    // first article is opened.
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(kNessunArticolo, MB_ICONEXCLAMATION);
        return;
    }
    // The rows keep the values the process collected.
    ApriSchedaArticolo(this, GetDatabase(), m_List->GetItemText(row, eCodice));
}
