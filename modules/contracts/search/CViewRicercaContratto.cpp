/*
 * Searches the contracts, lists them and keeps the totals of their amounts. UpdateData brings the
 * filters into members, OnEventLoad turns them into bound conditions, and each row read goes
 * through ScriviRiga, which fills the cells and hands the amount to m_totali. The totals reach the
 * pane through the callback installed in OnEventInitForm. New, modify and show share Dialogo,
 * while a single row is read again through AggiornaRiga, which also ends in ScriviRiga, so both
 * ways write a row alike. The state and type selectors wait for m_bFormInizializzato before they
 * are placed.
 */
#include "contracts/search/CViewRicercaContratto.h"

#include "contracts/CCONTRATTO.h"
#include "contracts/CCONTRATTO_COMPLETO.h"
#include "contracts/search/CChildTotaleContratti.h"
#include "contracts/search/CDlgContratto.h"
#include "contracts/tables/CChildComboSelectStatoContratto.h"
#include "contracts/tables/CChildComboSelectTipoContratto.h"
#include "controls/CDateEdit.h"
#include "dblib/CDomainClass.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CViewRicercaContratto, CDorvoSearchTotalsView)

using EField = SearchViewSupport::EFieldClass;

// Runs before the view has its database, so it only makes and arranges widgets; whatever needs
// data is left to the OnEvent methods.
CViewRicercaContratto::CViewRicercaContratto() : CDorvoSearchTotalsView(IDD, 1, eColNumero) {
    m_strTitle = QStringLiteral("Gestione contratti");
    // A partner number typed filters even when no partner has it.
    m_eSoggettoDigitato = ESoggettoDigitato::Sempre;
    m_comboSocieta = NuovaCombo(IDC_SOCIETA, EField::MandatorySelection);
    // Stays disabled until OnEventInitForm enables it.
    m_comboSocieta->setEnabled(false);
    m_editAnno = NuovoCampo(IDC_ANNO, 4, true, false, EField::OptionalEdit);
    m_editSerie = NuovoCampo(IDC_SERIE, 1, false, true, EField::OptionalEdit);
    m_editNumero = NuovoCampo(IDC_NUMERO, 0, true, false, EField::OptionalEdit);
    m_editNumero->setAlignment(Qt::AlignRight);
    m_editDescrizione = NuovoCampo(IDC_DESCRIZIONE, 0, false, true, EField::OptionalEdit);
    CreaSoggetto(IDC_ID_SOGGETTO, IDC_NOME_SOGGETTO, IDC_SELEZIONA_SOGGETTO, IDC_CANCELLA_SOGGETTO,
                 EStileSoggetto::ConSuggerimenti);
    // A second name for the same widget, not a new field; it must be taken after CreaSoggetto,
    // which makes the widget.
    m_editNomeSoggetto = m_editSoggetto;
    CreaPulsanteTotali(IDC_TOTALI, false);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    // An empty label that holds the selector's place in the grid; DoDataExchange later finds the
    // place by the id IDC_STATO. The label for the type works the same way.
    auto* stato = new QLabel(this);
    CDialogItem::SetID(stato, IDC_STATO);
    auto* tipo = new QLabel(this);
    CDialogItem::SetID(tipo, IDC_TIPO);
    // Made with neither parent nor database, so the view must delete it itself if it is never
    // placed; see the destructor.
    m_pStato = new CChildComboSelectStatoContratto(nullptr, nullptr);
    // "Tutti" has the id -1, and OnEventLoad adds a condition only for ids above 0, so this choice
    // means no filter.
    m_pStato->EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);
    m_pTipo = new CChildComboSelectTipoContratto(nullptr, nullptr);
    m_pTipo->EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);

    QGridLayout* grid = IniziaFiltri();
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        SearchViewLayout::AddLabelled(this, grid, row, column, text, field);
    };
    labelled(0, 2, QStringLiteral("Anno"), m_editAnno);
    labelled(1, 0, QStringLiteral("Serie"), m_editSerie);
    labelled(1, 2, QStringLiteral("Numero"), m_editNumero);
    labelled(2, 0, QStringLiteral("Descrizione"), m_editDescrizione);
    AggiungiSoggetto(grid, 2, 2);
    labelled(3, 0, QStringLiteral("Stato contratto"), stato);
    labelled(3, 2, QStringLiteral("Tipo contratto"), tipo);
    SearchViewLayout::AddPeriod(this, grid, 4, 0, 4, QStringLiteral("Periodo"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    ChiudiFiltri(grid);
}

// A placed selector has a parent, and Qt deletes it along with that parent; deleting it here as
// well would be one deletion too many.
CViewRicercaContratto::~CViewRicercaContratto() {
    // A selector never placed in the form is not the form's child.
    for (QWidget* selector : {static_cast<QWidget*>(m_pStato), static_cast<QWidget*>(m_pTipo)})
        if (selector && !selector->parentWidget())
            delete selector;
}

// Carries only the year and the period through members. Number, series and description are read
// straight from their widgets in OnEventLoad.
void CViewRicercaContratto::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchTotalsView::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_strAnno = m_editAnno->text();
        m_dal = m_dateDal->date();
        m_al = m_dateAl->date();
        m_bDal = m_checkDal->isChecked();
        m_bAl = m_checkAl->isChecked();
    } else {
        m_editAnno->setText(m_strAnno);
        m_dateDal->setDate(m_dal);
        m_dateAl->setDate(m_al);
        m_checkDal->setChecked(m_bDal);
        m_checkAl->setChecked(m_bAl);
        // A date can be edited only while its box is ticked, so the enabled state is set again
        // whenever the ticks are written back.
        m_dateDal->setEnabled(m_bDal);
        m_dateAl->setEnabled(m_bAl);
    }
    // The selectors are placed once the view has its database.
    if (m_bFormInizializzato) {
        SearchViewSupport::DDX_ChildSelect(pDX, this, GetDatabase(), IDC_STATO, m_pStato);
        SearchViewSupport::DDX_ChildSelect(pDX, this, GetDatabase(), IDC_TIPO, m_pTipo);
    }
}

void CViewRicercaContratto::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    // Several rows can be selected at once, which gives the total of the selected rows its use.
    m_List.setSelectionMode(QAbstractItemView::ExtendedSelection);
    ImpostaImmagini(11327);
    // QPointer turns null when the pane is destroyed, so the callback may outlive the pane and
    // then does nothing. Slot 0 is the amount, the one value ScriviRiga files for a row.
    const QPointer<CChildTotaleContratti> barra = new CChildTotaleContratti(this, GetDatabase());
    InstallaTotali(barra, [barra](const CSearchTotals& totals) {
        if (barra) {
            barra->SetTotale(totals.All(0));
            barra->SetTotaleSel(totals.Selected(0));
        }
    });
    // Set last: from now on DoDataExchange places the state and type selectors, using the view's
    // database.
    m_bFormInizializzato = true;
}

// Sets members, which an exchange then shows in the widgets. Both period dates start on today but
// unticked, so at first the period filters nothing.
void CViewRicercaContratto::OnEventInitFilters() {
    const QDate oggi = CClock::Now().date();
    m_strAnno = QString::number(oggi.year());
    m_dal = m_al = oggi;
    m_bDal = m_bAl = false;
    RiempiSocieta();
    m_pStato->SetID(-1);
    m_pTipo->SetID(-1);
}

// Fields outside the exchange are cleared in their widgets; year and ticks are reset in members.
// The period's dates keep their last values and merely stop filtering, and the company is left as
// it is.
void CViewRicercaContratto::OnEventResetFilters() {
    m_editNumero->clear();
    m_editDescrizione->clear();
    m_editSerie->clear();
    OnDeselezionaSoggetto();
    m_strAnno = QString::asprintf("%04d", CClock::Now().date().year());
    m_bDal = m_bAl = false;
    // The totals belong to the rows of the last search, so they are cleared with the filters.
    m_totali.Clear();
    m_pStato->SetID(-1);
    m_pTipo->SetID(-1);
}

void CViewRicercaContratto::OnEventInsertColumns() {
    // The order must match the eCol enum in the header, because ScriviRiga addresses the cells by
    // those indexes.
    const SListColumn colonne[] = {
        {"Società", LVCFMT_LEFT, 80, CDorvoListColumnInfo::eText},
        {"Serie", LVCFMT_CENTER, 70, CDorvoListColumnInfo::eText},
        {"Numero", LVCFMT_RIGHT, 70, CDorvoListColumnInfo::eInteger},
        {"Causale", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Data", LVCFMT_CENTER, 80, 6},
        {"Tipo", LVCFMT_LEFT, 100, CDorvoListColumnInfo::eText},
        {"Stato", LVCFMT_LEFT, 100, CDorvoListColumnInfo::eText},
        {"Importo", LVCFMT_RIGHT, 80, 11},
        {"Cliente", LVCFMT_LEFT, 130, CDorvoListColumnInfo::eText},
    };
    ListColumns::Insert(m_List, colonne);
}

void CViewRicercaContratto::OnEventLoad() {
    // Runs DoDataExchange in the saving direction; without it the conditions below would use the
    // filter members of an earlier exchange.
    if (!UpdateData(TRUE))
        return;
    const CWaitCursor wait;
    Svuota();
    // The company always; every typed value bound, numbers read as numbers.
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("ID_SOCIETA"), qlonglong(IdSocieta()));
    // Adds a typed number to the filter. When the text is refused, it shows the filter's own
    // error, naming the field, and returns false so that the search stops before any query.
    const auto numero = [&](const char* column, const QString& typed, const char* field) {
        if (filter.AddNumber(QString::fromLatin1(column), typed, QString::fromLatin1(field)))
            return true;
        CMessageBoxUtility::AfxMessageBox(this, filter.Error(), MB_ICONEXCLAMATION);
        return false;
    };
    // The year is checked first, and a refused year returns before the partner is looked at.
    if (!numero("ANNO", m_strAnno, "Anno") || !FiltroSoggetto(filter, QStringLiteral("ID_AZIENDA")))
        return;
    // Each end of the period works alone: with only "Dal" ticked the range has no end, and with
    // neither ticked the start date is not filtered.
    if (m_bDal)
        filter.AddDayFrom(QStringLiteral("DATA_INIZIO"), m_dal);
    if (m_bAl)
        filter.AddDayUntil(QStringLiteral("DATA_INIZIO"), m_al);
    if (!m_editSerie->text().isEmpty())
        filter.AddEquals(QStringLiteral("SERIE"), m_editSerie->text());
    if (!numero("NUMERO", m_editNumero->text(), "Numero"))
        return;
    // Above 0 means a real state was chosen; the -1 of "Tutti" adds nothing.
    if (m_pStato->GetID() > 0)
        filter.AddEquals(QStringLiteral("ID_STATO_CONTRATTO"), qlonglong(m_pStato->GetID()));
    if (m_pTipo->GetID() > 0)
        filter.AddEquals(QStringLiteral("ID_TIPO_CONTRATTO"), qlonglong(m_pTipo->GetID()));
    // Both sides are in capitals, so case doesn't matter: "canone" is sought as "CANONE" in
    // UPPER(DESCRIZIONE).
    filter.AddContains(QStringLiteral("UPPER(DESCRIZIONE)"), m_editDescrizione->text().toUpper());
    try {
        auto rs = std::make_shared<CCONTRATTO_COMPLETO>(GetDatabase());
        // Condition and values come from the same filter and must be set together, since the
        // values fill the condition's parameters.
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // Series ranks before number: within one year, B/7 comes before A/9. The start date only
        // decides between rows equal in the other three.
        rs->m_strSort = QStringLiteral("ANNO DESC, SERIE DESC, NUMERO DESC, DATA_INIZIO DESC");
        // What the rows show, total and keep: the notes and the periodicity are neither read nor sent.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("ID_SOCIETA"),
                            QStringLiteral("SOCIETA_NOME"), QStringLiteral("SERIE"), QStringLiteral("NUMERO"),
                            QStringLiteral("DATA_INIZIO"), QStringLiteral("TIPO_DESCRIZIONE"),
                            QStringLiteral("STATO_DESCRIZIONE"), QStringLiteral("IMPORTO"),
                            QStringLiteral("AZIENDA_RAGIONESOCIALE")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // Called on the failing path too, and before the message, just as on the normal path.
        ShowFoundWhenRead();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    ShowFoundWhenRead();
    m_List.SetSortedColumn(eColNumero, 2);
}

// Fills one row of the list. With `inserisci` the row is first created; without it the cells of
// the existing row are overwritten.
void CViewRicercaContratto::ScriviRiga(const CCONTRATTO_COMPLETO& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    // A start date with year 0 counts as missing and leaves the cell empty.
    if (rs.m_DATA_INIZIO.year > 0)
        CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(rs.m_DATA_INIZIO, data);
    // The same Decimal is shown in the cell and given to the totals, so the two can't differ.
    const Decimal importo = m_totali.Signed(rs.m_IMPORTO.trimmed(), 1);
    m_List.SetItemText(row, eColSocieta, rs.m_SOCIETA_NOME);
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_ID_SOCIETA));
    m_List.SetItemText(row, eColSerie, rs.m_SERIE);
    // A contract without a number gets an empty cell rather than a 0.
    m_List.SetItemText(row, eColNumero,
                       rs.IsFieldNull(&rs.m_NUMERO) ? QString() : QString::number(rs.m_NUMERO));
    // The contract's id rides on this cell, the column named to the base in the constructor.
    // Modify, show and delete depend on it to find the contract.
    m_List.SetItemData(row, eColNumero, DWORD(rs.m_ID));
    m_List.SetItemText(row, eColData, data);
    m_List.SetItemText(row, eColTipo, rs.m_TIPO_DESCRIZIONE);
    m_List.SetItemText(row, eColStato, rs.m_STATO_DESCRIZIONE);
    m_List.SetItemText(row, eColImporto, CSearchTotals::Text(importo));
    m_List.SetItemText(row, eColCliente, rs.m_AZIENDA_RAGIONESOCIALE);
    // The amount is filed under the contract's id and not under the row index, which can change as
    // rows come and go.
    m_totali.SetRow(rs.m_ID, {importo});
}

// Reads one contract again by its ID column and lets ScriviRiga write it, in a new row or over the
// old one.
bool CViewRicercaContratto::AggiornaRiga(int row, long id, bool inserisci) {
    return RileggiRiga<CCONTRATTO_COMPLETO>(row, id, inserisci, "ID",
                                            [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// On anything but OK it returns false and leaves `salvato` untouched. The saved id is read while
// the dialog object still exists.
bool CViewRicercaContratto::Dialogo(int operation, long id, long* salvato) {
    CDlgContratto dialog(this, GetDatabase());
    dialog.SetOperation(EDorvoWindowOperation(operation));
    dialog.SetSqlWhere(QStringLiteral("ID = ?"), {qlonglong(id)});
    if (dialog.DoModal() != IDOK)
        return false;
    if (salvato)
        *salvato = dialog.GetIdSalvato();
    return true;
}

// The id isn't known until the form has saved, so it comes back through the pointer; MostraNuovo
// runs only after OK.
void CViewRicercaContratto::OnEventNew() {
    long id = -1;
    if (Dialogo(eOperationInsert, -1, &id))
        MostraNuovo(id);
}

// Row and id are both taken before the form opens, so the row shown again afterwards is the one
// that was edited.
void CViewRicercaContratto::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    if (Dialogo(eOperationModify, id))
        MostraModificato(row, id);
}

void CViewRicercaContratto::OnEventView() {
    // The result is ignored, as viewing changes nothing in the list.
    Dialogo(eOperationView, IdRiga(GetListSelectedItem()));
}

void CViewRicercaContratto::OnEventDelete() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    // Any answer but Yes ends here, including closing the question.
    if (CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Eliminare l'elemento selezionato?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The row goes only once the contract is gone; a failed delete leaves both.
    try {
        // Deletes through CCONTRATTO, the record the form edits, and not through
        // CCONTRATTO_COMPLETO, which also carries names of the company and partner.
        CCONTRATTO rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open();
        // The contract may have been deleted elsewhere since the search; the user is told, and the
        // method returns without reaching TogliRiga.
        if (rs.IsEOF()) {
            rs.Close();
            CMessageBoxUtility::AfxMessageBox(
                this, QStringLiteral("ATTENZIONE!\n\nL'elemento ricercato non esiste"), MB_ICONSTOP);
            return;
        }
        rs.Delete();
        rs.Close();
    } catch (CDBException& e) {
        // Must come before the message box, so that a delete refused by a constraint can be
        // explained in what the user reads.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    TogliRiga(row);
}

void CViewRicercaContratto::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    // Only OK with an id above 0 changes the filter; otherwise the partner already entered stays.
    if (dialog.DoModal() == IDOK && dialog.GetId() > 0)
        m_editIdSoggetto->setText(QString::number(dialog.GetId()));
}

// The cast holds because OnEventInitForm installs a CChildTotaleContratti as the pane.
CChildTotaleContratti* CViewRicercaContratto::GetTotali() const {
    return static_cast<CChildTotaleContratti*>(Barra());
}
