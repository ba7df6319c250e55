/*
 * Shows each price variation as a pair of rows, the official list above and the article's current
 * list below, and hands back one operation per pair. OnEventPreLoad sets up the combo, legend and
 * columns, then OnEventLoad fills the pairs from the array behind m_pVariazioni. Element i sits at
 * rows 2i and 2i + 1, and the other methods rely on this spacing. The operation is a code in the
 * data word of the upper row; the lower row holds none and is recognised by its empty article
 * code. Operations on the current list are offered only where the lower row names a list.
 */
#include "warehouse/pricing/CDlgVariazionePrezzi.h"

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

IMPLEMENT_DYNAMIC(CDlgVariazionePrezzi, CDorvoDialog)

using namespace variazione_dialoghi;

namespace variazione_prezzi_dialogo {

// The codes run one ahead of the legend's numbering: LIS CORR is option 3 there and code 4 here.
// suListinoCorrente tests these numbers directly, so the two have to be kept in step.
const Operazioni& operazioniPrezzi() {
    static const Operazioni items = {{2, QStringLiteral("NON MODIFICARE")},
                                     {3, QStringLiteral("LIS UFF")},
                                     {4, QStringLiteral("LIS CORR")},
                                     {5, QStringLiteral("LIS UFF + LIS CORR")}};
    return items;
}

// The operations that touch the current list.
bool suListinoCorrente(long codice) {
    // A new operation that writes the current list must be added here too, otherwise the cell's
    // combo and EseguiImposta would allow it on articles that have no such list.
    return codice == 4 || codice == 5;
}

const QString kLegendaPrezzi = QStringLiteral(
    "I PREZZI di alcuni articoli riportati nel documento differiscono da quanto riportato nei listini in "
    "anagrafica.\nTramite questa procedura è possibile modificare, per ciascuno di tali articoli, i PREZZI "
    "in "
    "anagrafica.\nCiascuna riga della lista sottostante identifica un articolo e l'ultima colonna "
    "(Operazione) "
    "individua l'operazione che si desidera effettuare su di esso.\nLe opzioni disponibili sono:\n\n1) "
    "<b>NON "
    "MODIFICARE</b>: nessuna modifica verrà apportata ai listini in anagrafica.\n2) <b>LIS UFF</b>: saranno "
    "modificati i prezzi di vendita del listino UFFICIALE in anagrafica.\n3) <b>LIS CORR</b>: saranno "
    "modificati "
    "i prezzi del listino CORRENTE con lo specifico articolo.\n4) <b>LIS UFF + LIS CORR</b>: saranno "
    "modificati "
    "sia i prezzi del listino UFFICIALE che quelli del listino CORRENTE.\n");

// Gives 0 when the line's net price is below the reference, 1 when above and -1 when equal: 90
// against 100 gives 0. This is the reverse of the cost dialog, where 0 marks the higher value, so
// the index tests of the two dialogs cannot be exchanged.
int freccia(const Decimal& voce, const Decimal& riferimento) {
    return voce < riferimento ? 0 : voce > riferimento ? 1 : -1;
}

} // namespace variazione_prezzi_dialogo

using namespace variazione_prezzi_dialogo;

// The array is borrowed, must not be null and has to outlive the dialog: OnEventLoad reads it and
// OnEventOK writes the operations into it.
CDlgVariazionePrezzi::CDlgVariazionePrezzi(QWidget* parent, CDatabase* database,
                                           CInfoVariazionePrezziArray* variazioni)
    : CDorvoDialog(8205, parent, database), m_pVariazioni(variazioni) {
    setWindowTitle(QStringLiteral("Variazione prezzi di vendita"));
    CostruisciControlli(*this, IdControlli{9510, 9511, 9512, 9513, 9514});
    // Needs the label that CostruisciControlli has just made. The format is set explicitly because
    // the legend contains bold tags.
    m_lblLegenda->setTextFormat(Qt::RichText);
    LeggiPrecisioni(this, database, m_nPrecisionePrezzi, m_nPrecisioneSconti, m_nNumeroSconti);
}

CDlgVariazionePrezzi::~CDlgVariazionePrezzi() = default;

bool CDlgVariazionePrezzi::OnEventPreLoad() {
    RiempiOperazioni(*m_comboOperazioni, operazioniPrezzi());
    m_comboOperazioni->setCurrentIndex(0);
    QString ultima;
    // Restores the operation that OnEventOK stored under the same name. Text that is no number
    // converts to 0 and is ignored, and a code that findData does not find gives -1; in both cases
    // the first entry stays selected.
    if (LoadRegistryValueForClass(QStringLiteral("OperazioneTutti"), ultima) && ultima.toLong() > 0) {
        const int index = m_comboOperazioni->findData(qlonglong(ultima.toLong()));
        if (index >= 0)
            m_comboOperazioni->setCurrentIndex(index);
    }
    // Rich text over the dialog's background, in the dialog's font.
    QString legenda = kLegendaPrezzi;
    // Rich text treats a newline as plain white space, so each one becomes a line break tag. The
    // replacement works in place, hence the local copy of the constant.
    m_lblLegenda->setText(legenda.replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    m_lblLegenda->setAutoFillBackground(false);
    m_lblLegenda->setFont(font());

    using T = CDorvoListColumnInfo;
    const auto colonna = [this](int c, const QString& title, int width, int format, int type,
                                int edit = T::eEditNone) {
        CDorvoListWindowSupport::InsertColumn(*m_List, c, title, width, format, type, edit);
    };
    colonna(eCodice, QStringLiteral("Codice"), 65, LVCFMT_LEFT, T::eText);
    colonna(eDescrizione, QStringLiteral("Descrizione"), 145, LVCFMT_LEFT, T::eText);
    colonna(eListino, QStringLiteral("Listino"), 50, LVCFMT_LEFT, T::eText);
    colonna(ePrezzoListino, QStringLiteral("Prezzo"), 75, LVCFMT_RIGHT, T::eEuro);
    for (int k = 0; k < 4; ++k)
        colonna(eSconto1 + k, QStringLiteral("Sc%1").arg(k + 1), 45, LVCFMT_RIGHT, T::ePercent);
    colonna(ePrezzo, QStringLiteral("Prezzo"), 75, LVCFMT_RIGHT, T::eEuro);
    for (int k = 0; k < 4; ++k)
        colonna(eScontoVoce1 + k, QStringLiteral("Sc%1").arg(k + 1), 45, LVCFMT_RIGHT, T::ePercent);
    colonna(eOperazione, QStringLiteral("Operazione"), 180, LVCFMT_LEFT, T::eText, T::eEditCombo);
    // Runs after the insertion of the columns because it acts on existing ones; the rows get all
    // four discounts regardless.
    NascondiScontiNonUsati(*m_List, m_nNumeroSconti, eSconto1, eScontoVoce1);
    m_List->SetImageList(StrisciaFrecce(false), 16, QPixmap(), 0);
    return true;
}

bool CDlgVariazionePrezzi::OnEventLoad() {
    m_List->SetRedraw(false);
    m_List->DeleteAllItems();
    for (int i = 0; i < m_pVariazioni->size(); ++i) {
        const CInfoVariazionePrezzi& v = m_pVariazioni->at(i);
        const Decimal nettoVoce = ValoreNetto(v.m_prezzoVoce, v.m_scontiVoce, m_nPrecisionePrezzi);
        const Decimal nettoUfficiale =
            ValoreNetto(v.m_prezzoUfficiale, v.m_scontiUfficiale, m_nPrecisionePrezzi);
        const int immagine = freccia(nettoVoce, nettoUfficiale);
        // The upper row of element i goes to 2i, so element 3 takes rows 6 and 7. The arrow stored
        // here compares the line with the official list; the lower row gets its own against the
        // current list.
        const int row = m_List->InsertItem(2 * i, v.m_strIdArticolo, immagine);
        m_List->SetItemImage(row, eCodice, immagine);
        m_List->SetItemText(row, eDescrizione, v.m_strDescrizione);
        m_List->SetItemData(row, eDescrizione, DWORD(v.m_lIdVoce));
        m_List->SetItemText(row, eListino, QStringLiteral("UFF"));
        m_List->SetItemText(row, ePrezzoListino, Testo(v.m_prezzoUfficiale, m_nPrecisionePrezzi));
        m_List->SetItemText(row, ePrezzo, Testo(v.m_prezzoVoce, m_nPrecisionePrezzi));
        for (int k = 0; k < 4; ++k) {
            m_List->SetItemText(row, eSconto1 + k, Testo(v.m_scontiUfficiale[k], m_nPrecisioneSconti));
            m_List->SetItemText(row, eScontoVoce1 + k, Testo(v.m_scontiVoce[k], m_nPrecisioneSconti));
        }
        ImpostaOperazione(row, v.m_lOperazione);

        // The lower row is inserted even when the article has no current list, since leaving it
        // out would shift the pairs after it and break the 2i mapping. Its code cell stays empty,
        // which bars it from editing and from opening an article.
        const int lista = m_List->InsertItem(row + 1, QString());
        if (!v.m_strIdListino.isEmpty()) {
            const Decimal nettoListino =
                ValoreNetto(v.m_prezzoListino, v.m_scontiListino, m_nPrecisionePrezzi);
            m_List->SetItemImage(lista, eCodice, freccia(nettoVoce, nettoListino));
            m_List->SetItemText(lista, eListino, v.m_strIdListino);
            m_List->SetItemText(lista, ePrezzoListino, Testo(v.m_prezzoListino, m_nPrecisionePrezzi));
            for (int k = 0; k < 4; ++k)
                m_List->SetItemText(lista, eSconto1 + k, Testo(v.m_scontiListino[k], m_nPrecisioneSconti));
        } else {
            // With -1 the row matches neither the increase nor the decrease command on the current
            // list.
            m_List->SetItemImage(lista, eCodice, -1);
        }
    }
    m_List->SetRedraw(true);
    return true;
}

// Expects the upper row of a pair, the one OnEventOK reads. Text and data word are set together so
// that the code returned is the one displayed.
void CDlgVariazionePrezzi::ImpostaOperazione(int row, long codice) {
    m_List->SetItemText(row, eOperazione, TestoOperazione(operazioniPrezzi(), codice));
    m_List->SetItemData(row, eOperazione, DWORD(codice));
}

// Looks for a list name in the row below, so it must be given the upper row of a pair. From a
// lower row it would see the next pair's UFF and answer true.
bool CDlgVariazionePrezzi::HaListino(int row) const {
    return row + 1 < m_List->GetItemCount() && !m_List->GetItemText(row + 1, eListino).isEmpty();
}

bool CDlgVariazionePrezzi::OnEventOK() {
    // Only the operations come back: the amounts stay those the process read.
    for (int i = 0; i < m_pVariazioni->size() && 2 * i < m_List->GetItemCount(); ++i)
        (*m_pVariazioni)[i].m_lOperazione = long(int(m_List->GetItemData(2 * i, eOperazione)));
    // The combo's selection is stored on OK even if it was never applied to the rows, and
    // OnEventPreLoad selects it the next time.
    if (m_comboOperazioni->currentIndex() >= 0)
        StoreRegistryValueForClass(QStringLiteral("OperazioneTutti"),
                                   QString::number(m_comboOperazioni->currentData().toLongLong()));
    return true;
}

int CDlgVariazionePrezzi::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int row = info.item.iItem;
    // Refuses the edit outside the operation column and on lower rows, so HaListino below gets an
    // upper row.
    if (info.item.iSubItem != eOperazione || m_List->GetItemText(row, eCodice).isEmpty())
        return 1;
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (combo) {
        const bool listino = HaListino(row);
        combo->ResetContent();
        // The combo is refilled for each edit because the choice depends on the row: codes 2 to 5
        // with a current list, only 2 and 3 without one.
        for (const auto& [codice, testo] : operazioniPrezzi())
            if (listino || !suListinoCorrente(codice))
                combo->SetItemData(combo->AddString(testo), DWORD(codice));
    }
    return 0;
}

int CDlgVariazionePrezzi::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    return 1;
}

QMenu* CDlgVariazionePrezzi::CreateMenuImposta(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    const std::pair<int, const char*> entries[] = {
        {eImpostaTutti, "Imposta tutti gli articoli"},
        {eAumentoUfficiale, "Imposta articoli con AUMENTO prezzi (su LISTINO UFFICIALE)"},
        {eDecrementoUfficiale, "Imposta articoli con DECREMENTO prezzi (su LISTINO UFFICIALE)"},
        {eAumentoCorrente, "Imposta articoli con AUMENTO prezzi (su LISTINO CORRENTE)"},
        {eDecrementoCorrente, "Imposta articoli con DECREMENTO prezzi (su LISTINO CORRENTE)"},
    };
    for (const auto& [command, text] : entries)
        menu->addAction(QString::fromUtf8(text))->setData(command);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(int(eChiudiMenu));
    return menu;
}

void CDlgVariazionePrezzi::OnBnClickedImpostaTutti() {
    ApriMenuImposta(*this);
}

// Applies the code selected in the combo to the pairs that match the command. Each pair has two
// arrows, and the command decides which one counts. For a line net of 110, an official net of 120
// and a current net of 105, the arrows are 0 and 1: eDecrementoUfficiale and eAumentoCorrente both
// pick the pair, eAumentoUfficiale does not.
void CDlgVariazionePrezzi::EseguiImposta(int command) {
    if (command == eChiudiMenu || m_comboOperazioni->currentIndex() < 0)
        return;
    const long codice = long(m_comboOperazioni->currentData().toLongLong());
    for (int row = 0; row + 1 < m_List->GetItemCount(); row += 2) {
        // A code that touches the current list skips pairs without one, even under eImpostaTutti;
        // codes 2 and 3 still reach them.
        if (suListinoCorrente(codice) && !HaListino(row))
            continue;
        const int propria = m_List->GetItemImage(row, eCodice);
        const int listino = m_List->GetItemImage(row + 1, eCodice);
        const bool scelta = command == eImpostaTutti || (command == eAumentoUfficiale && propria == 1) ||
                            (command == eDecrementoUfficiale && propria == 0) ||
                            (command == eAumentoCorrente && listino == 1) ||
                            (command == eDecrementoCorrente && listino == 0);
        // Whichever arrow matched, the operation goes into the upper row.
        if (scelta)
            ImpostaOperazione(row, codice);
    }
}

void CDlgVariazionePrezzi::OnBnClickedModificaArticolo() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    // A selected lower row has no article code and gets the same message as no selection at all.
    if (row < 0 || m_List->GetItemText(row, eCodice).isEmpty()) {
        AfxMessageBox(kNessunArticolo, MB_ICONEXCLAMATION);
        return;
    }
    // Nothing is reloaded afterwards: the rows and their arrows keep the prices from the array,
    // even if the article has been changed.
    ApriSchedaArticolo(this, GetDatabase(), m_List->GetItemText(row, eCodice));
}
