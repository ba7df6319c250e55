/*
 * Lists one row per department from VENDITA_REPARTO_MISURATORE_COMP and sums quantity and amount
 * into two read-only edits. OnEventPreLoad has to run before OnEventLoad, because it reads the
 * precisions the rows are rounded to and creates the columns they are written into. The totals add
 * up the rounded figures of the rows and stay in members, where a caller can read them through the
 * getters. The code only reads from the database.
 */
#include "warehouse/counter/CDlgVenditaRepartoMisuratore.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/counter/CounterSql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgVenditaRepartoMisuratore, CDorvoDialog)

namespace vendita_reparto_misuratore {
// Goes through the text of the value, so a column may arrive as a number or as a string. Text that
// does not parse counts as 0, which keeps the row in the list instead of stopping the load.
Decimal numero(const QVariant& v) {
    Decimal d(0);
    if (!d.FromString(v.toString().trimmed(), LOCALE_INVARIANT))
        return Decimal(0);
    return d;
}
} // namespace vendita_reparto_misuratore

CDlgVenditaRepartoMisuratore::CDlgVenditaRepartoMisuratore(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Acquisizione vendite per reparto"));
    auto* layout = new QVBoxLayout(this);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, IDC_LISTA);
    m_List->setMinimumHeight(160);
    layout->addWidget(m_List, 1);
    auto* totali = new QHBoxLayout;
    totali->addStretch(1);
    m_editTotaleQuantita = new CDecimalNumEdit(this);
    m_editTotaleImporto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editTotaleQuantita, IDC_TOTALE_QUANTITA);
    CDialogItem::SetID(m_editTotaleImporto, IDC_TOTALE_IMPORTO);
    m_editTotaleQuantita->setReadOnly(true);
    m_editTotaleImporto->setReadOnly(true);
    totali->addWidget(new QLabel(QStringLiteral("Totale Quantità"), this));
    totali->addWidget(m_editTotaleQuantita);
    totali->addWidget(new QLabel(QStringLiteral("Totale Importo"), this));
    totali->addWidget(m_editTotaleImporto);
    layout->addLayout(totali);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgVenditaRepartoMisuratore::~CDlgVenditaRepartoMisuratore() = default;

bool CDlgVenditaRepartoMisuratore::OnEventPreLoad() {
    // The configured precisions replace the defaults of the header; they must be known before
    // Init, which receives them.
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    m_editTotaleQuantita->Init(Decimal(0), m_nPrecisioneQuantita, true);
    m_editTotaleImporto->Init(Decimal(0), m_nPrecisioneTotali, true);
    using T = CDorvoListColumnInfo;
    // OnEventLoad writes to these columns by index, so a change of order here has to be made there
    // too.
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Cod. Articolo"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Descrizione"), 300, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Quantità"), 80, LVCFMT_RIGHT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 3, QStringLiteral("Totale"), 80, LVCFMT_RIGHT, T::eText);
    return true;
}

bool CDlgVenditaRepartoMisuratore::OnEventLoad() {
    // Rows and totals start again from nothing, so a second load does not add to the first.
    m_List->DeleteAllItems();
    m_decTotaleQuantita = Decimal(0);
    m_decTotaleImporto = Decimal(0);
    try {
        for (const QVariantList& r : counter_sql::Righe(
                 GetDatabase(), "SELECT ID_REPARTO, DESCRIZIONE_REPARTO, QUANTITA, TOTALE_IVATO FROM "
                                "VENDITA_REPARTO_MISURATORE_COMP")) {
            // Rounding comes before the sum, so the totals agree with the figures shown: at two
            // decimals, 1.005 and 1.005 show as 1.01 each and total 2.02, while rounding their sum
            // would give 2.01.
            const Decimal quantita = RoundHalfAway(vendita_reparto_misuratore::numero(r[2]), m_nPrecisioneQuantita);
            const Decimal importo = RoundHalfAway(vendita_reparto_misuratore::numero(r[3]), m_nPrecisioneTotali);
            m_decTotaleQuantita += quantita;
            m_decTotaleImporto += importo;
            // Every row goes in at index 0, so the three calls below address row 0 and the rows
            // end up in the reverse of the query's order.
            m_List->InsertItem(0, r[0].toString().trimmed());
            m_List->SetItemText(0, 1, r[1].toString());
            m_List->SetItemText(0, 2, Decimal(quantita).Round3(m_nPrecisioneQuantita).ToString2(LOCALE_INVARIANT, false));
            m_List->SetItemText(0, 3, Decimal(importo).Round3(m_nPrecisioneTotali).ToString2(LOCALE_INVARIANT, false));
        }
    } catch (const CDBException& e) {
        // An error is reported but the dialog still opens, with the totals of the rows added
        // before it.
        AfxMessageBox(e);
    }
    m_editTotaleQuantita->Set_Number(m_decTotaleQuantita);
    m_editTotaleImporto->Set_Number(m_decTotaleImporto);
    return true;
}
