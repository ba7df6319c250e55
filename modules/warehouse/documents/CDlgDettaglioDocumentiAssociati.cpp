/*
 * Lists the documents associated with the current one and asks how their details are to be brought
 * into it. The constructor takes the starting choices from the configuration, OnEventPreLoad
 * forces and locks those the configuration does not leave open, and OnEventLoad fills the list
 * from the document ids. DoDataExchange moves the choices between members and controls. The extra
 * discounts read with the rows stay in m_arrSconti, from which OnImportaScontoExtra takes the
 * value to propose.
 */
#include "warehouse/documents/CDlgDettaglioDocumentiAssociati.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "data/warehouse/DomainRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgDettaglioDocumentiAssociati, CDorvoDialog)

namespace associated_details {

// A blank or non-numeric parameter gives 0, so the switches read this way are off unless a number
// other than 0 is configured.
int intero(CDatabase* db, const char* key) {
    return CConfigReader::GetParam(db, QString::fromLatin1(key)).trimmed().toInt();
}

// Returns the widget it was given, with its own type, so that creating it, numbering it and
// assigning it fit in one expression.
template <class T> T* conId(T* widget, int id) {
    CDialogItem::SetID(widget, id);
    return widget;
}

} // namespace associated_details

namespace ada = associated_details;

CDlgDettaglioDocumentiAssociati::CDlgDettaglioDocumentiAssociati(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Documenti associati"));
    m_List = ada::conId(new CDorvoListCtrl(this), 8794);
    // Room for about seven rows before the list has to scroll.
    m_List->setMinimumHeight(m_List->GetRowHeight() * 7);
    auto* gruppo = new QGroupBox(QStringLiteral("Dettaglio documenti associati"), this);
    m_radioNonInserire = ada::conId(
        new QRadioButton(
            QStringLiteral("Non inserire il dettaglio dei documenti associati nel documento corrente"),
            gruppo),
        8927);
    m_radioInserisci = ada::conId(
        new QRadioButton(
            QStringLiteral("Inserisci il dettaglio dei documenti associati nel documento corrente"), gruppo),
        8928);
    m_checkRiferimenti = ada::conId(
        new QCheckBox(QStringLiteral("Includi i riferimenti ai documenti associati nel documento corrente"),
                      gruppo),
        8930);
    m_checkRaggruppa = ada::conId(
        new QCheckBox(QStringLiteral("Raggruppa il dettaglio dei documenti associati"), gruppo), 8929);
    m_checkImportaScontoExtra =
        ada::conId(new QCheckBox(QStringLiteral("Importa SCONTO EXTRA:"), gruppo), 9823);
    m_editScontoExtra = ada::conId(new CDecimalPercentageEdit(gruppo), 9081);
    m_checkRicalcolaPrezzi = ada::conId(
        new QCheckBox(QStringLiteral("Ricalcola i prezzi degli articoli presenti nel dettaglio"), gruppo),
        9458);
    auto* interno = new QVBoxLayout(gruppo);
    // The element type is spelled out because radio buttons and check boxes have different pointer
    // types, from which none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_radioNonInserire, m_radioInserisci,
                                                      m_checkRiferimenti, m_checkRaggruppa})
        interno->addWidget(w);
    auto* sconto = new QHBoxLayout;
    sconto->addWidget(m_checkImportaScontoExtra);
    sconto->addWidget(m_editScontoExtra);
    sconto->addStretch(1);
    interno->addLayout(sconto);
    interno->addWidget(m_checkRicalcolaPrezzi);
    auto* ok = ada::conId(new QPushButton(QStringLiteral("OK"), this), IDOK);
    ok->setDefault(true);
    auto* annulla = ada::conId(new QPushButton(QStringLiteral("Annulla"), this), IDCANCEL);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    layout->addWidget(gruppo);
    layout->addLayout(pulsanti);
    // The clicked signal comes from the user's action and not from setChecked, so filling the
    // controls in DoDataExchange does not run these handlers.
    connect(m_radioNonInserire, &QRadioButton::clicked, this, [this] { OnNonInserireDettaglio(); });
    connect(m_radioInserisci, &QRadioButton::clicked, this, [this] { OnInserisciDettaglio(); });
    connect(m_checkImportaScontoExtra, &QCheckBox::clicked, this, [this] { OnImportaScontoExtra(); });

    CDatabase* db = database;
    // Only starting values: OnEventPreLoad may override the import and recalculation choices, and
    // the user the ones left enabled.
    m_bRaggruppa = ada::intero(db, "default/documento/raggruppavoci") != 0;
    m_bImportaScontoExtra = ada::intero(db, "default/documento/importascontoextra") != 0;
    m_bRicalcolaPrezzi = ada::intero(db, "default/documento/ricalcolaprezzi") != 0;
    m_nModificaSconti = ada::intero(db, "default/articolo/modificasconti");
    m_nRicalcoloObbligatorio = ada::intero(db, "default/documento/ricalcoloprezziobbligatorio");
    m_nPrecisioneSconti = ada::intero(db, "precisione/sconti");
    m_nPrecisioneTotali = ada::intero(db, "precisione/totali");
}

CDlgDettaglioDocumentiAssociati::~CDlgDettaglioDocumentiAssociati() = default;

bool CDlgDettaglioDocumentiAssociati::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Numero"), 80, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Data"), 70, LVCFMT_LEFT, T::eDate);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Causale"), 300, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 3, QStringLiteral("Sconto extra"), 50, LVCFMT_RIGHT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 4, QStringLiteral("Totale"), 120, LVCFMT_RIGHT, T::eText);
    m_editScontoExtra->Init(Decimal(0), m_nPrecisioneSconti, false);
    // With 0 discounts may not be changed: the import is switched off whatever its own parameter
    // says, and its check box is locked.
    if (m_nModificaSconti == 0) {
        m_bImportaScontoExtra = false;
        m_checkImportaScontoExtra->setEnabled(false);
    }
    // Follows the rule above, so the edit is open only while the import is on.
    m_editScontoExtra->setEnabled(m_bImportaScontoExtra);
    // Here the lock works the other way: the recalculation is forced on and the user cannot clear
    // it. The member is set rather than the check box, which takes its state from it in
    // DoDataExchange.
    if (m_nRicalcoloObbligatorio != 0) {
        m_bRicalcolaPrezzi = true;
        m_checkRicalcolaPrezzi->setEnabled(false);
    }
    return true;
}

bool CDlgDettaglioDocumentiAssociati::OnEventLoad() {
    m_List->DeleteAllItems();
    // Emptied together with the list because it gets one entry for each row; leftovers would upset
    // the count that OnImportaScontoExtra relies on.
    m_arrSconti.clear();
    // An empty list of ids would produce "IN ()", which is not valid SQL in general.
    if (m_arrIdDocumenti.isEmpty())
        return true;
    // The keys are bound, one placeholder each.
    QStringList segnaposti;
    QVariantList chiavi;
    for (long id : m_arrIdDocumenti) {
        // Three ids give "?,?,?" and three bound values in the same order.
        segnaposti << QStringLiteral("?");
        chiavi << qlonglong(id);
    }
    try {
        // Rows arrive by series and number, so their order need not be that of m_arrIdDocumenti.
        domain_rows::ReadRows<CRicercaDocumentoSet>(
            GetDatabase(), QStringLiteral("ID_DOCUMENTO IN (%1)").arg(segnaposti.join(u',')), chiavi,
            QStringLiteral("SERIE, NUMERO"), false, [this](const CRicercaDocumentoSet& rs) {
                const int row = m_List->InsertItem(
                    m_List->GetItemCount(),
                    CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_SERIE, rs.m_NUMERO));
                const TIMESTAMP_STRUCT& t = rs.m_DATA_DOCUMENTO;
                // Day and month are padded to two digits and the year to four: 5 March 2024
                // becomes 05/03/2024.
                m_List->SetItemText(row, 1,
                                    QStringLiteral("%1/%2/%3")
                                        .arg(t.day, 2, 10, QLatin1Char('0'))
                                        .arg(t.month, 2, 10, QLatin1Char('0'))
                                        .arg(t.year, 4, 10, QLatin1Char('0')));
                m_List->SetItemText(row, 2, rs.m_DESC_CAUSALE);
                // A blank discount counts as 0. The value is rounded before it is stored, so what
                // is imported later equals what the row shows; with two decimals 12.345 becomes
                // 12.35, halves going away from zero.
                const Decimal sconto = RoundHalfAway(
                    Decimal(rs.m_SCONTO_EXTRA.trimmed().isEmpty() ? QStringLiteral("0")
                                                                  : rs.m_SCONTO_EXTRA.trimmed(),
                            LOCALE_INVARIANT),
                    m_nPrecisioneSconti);
                m_List->SetItemText(row, 3,
                                    sconto.ToRoundedString(m_nPrecisioneSconti, LOCALE_USER_DEFAULT, false));
                // Read in the invariant format of the column, then shown in the user's own format.
                const Decimal totale =
                    Decimal(rs.m_TOTALE.trimmed().isEmpty() ? QStringLiteral("0") : rs.m_TOTALE.trimmed(),
                            LOCALE_INVARIANT);
                m_List->SetItemText(row, 4,
                                    totale.ToRoundedString(m_nPrecisioneTotali, LOCALE_USER_DEFAULT, true));
                // Ties the row to its document, whose id is in none of the visible columns.
                m_List->SetItemData(row, 0, DWORD(rs.m_ID_DOCUMENTO));
                m_arrSconti << sconto;
            });
    } catch (const CDBException& e) {
        // The error is shown and the dialog goes on with the rows read so far.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

void CDlgDettaglioDocumentiAssociati::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // 1 stands for inserting the details and 0 for leaving them out; the load branch below
        // tests the same two values.
        m_nDettaglio = m_radioInserisci->isChecked() ? 1 : 0;
        m_bRiferimenti = m_checkRiferimenti->isChecked();
        // Read even while the box is disabled, so its tick is saved in either case.
        m_bRaggruppa = m_checkRaggruppa->isChecked();
        m_bImportaScontoExtra = m_checkImportaScontoExtra->isChecked();
        m_bRicalcolaPrezzi = m_checkRicalcolaPrezzi->isChecked();
    } else {
        m_radioInserisci->setChecked(m_nDettaglio == 1);
        m_radioNonInserire->setChecked(m_nDettaglio == 0);
        // The same rule as in the two radio handlers, applied here because setChecked does not
        // raise their signal.
        m_checkRaggruppa->setEnabled(m_nDettaglio == 1);
        m_checkRiferimenti->setChecked(m_bRiferimenti);
        m_checkRaggruppa->setChecked(m_bRaggruppa);
        m_checkImportaScontoExtra->setChecked(m_bImportaScontoExtra);
        m_checkRicalcolaPrezzi->setChecked(m_bRicalcolaPrezzi);
    }
    ::DDX_DecimalNumEditControl(pDX, m_editScontoExtra, m_ScontoExtra);
}

void CDlgDettaglioDocumentiAssociati::OnNonInserireDettaglio() {
    // Only disables the box: its tick stays and is found again if the user goes back to inserting
    // the details.
    m_checkRaggruppa->setEnabled(false);
}

void CDlgDettaglioDocumentiAssociati::OnInserisciDettaglio() {
    m_checkRaggruppa->setEnabled(true);
}

void CDlgDettaglioDocumentiAssociati::OnImportaScontoExtra() {
    // Brings the new state of the check box into m_bImportaScontoExtra, which the lines below use;
    // if the exchange fails nothing is changed.
    if (!UpdateData(TRUE))
        return;
    // A discount can be proposed only when it is unambiguous. One document at 5 gives 5; two at 5
    // and 3 give 0, and so does switching the import off.
    m_ScontoExtra = m_bImportaScontoExtra && m_arrSconti.size() == 1 ? m_arrSconti.first() : Decimal(0);
    m_editScontoExtra->Set_Number(m_ScontoExtra);
    // With the import on, the edit stays open, so the user can type another value over the
    // proposed one.
    m_editScontoExtra->setEnabled(m_bImportaScontoExtra);
}
