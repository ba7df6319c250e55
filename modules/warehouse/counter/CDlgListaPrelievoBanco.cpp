/*
 * Lists till withdrawals chosen by company, workstation, day and operator, and opens the edit form
 * on them. The filter values live in three combo beans and m_data, and OnEventLoad builds its
 * query from these, not from the widgets. The combo handlers copy a choice into its bean and
 * OnDataChanged does so for the day; none of them reloads the rows. OnEventPreLoad binds and fills
 * the combos, and OnEventPostLoad selects the stored keys in them. The form returns the withdrawal
 * it saved, so ScriviRiga can write the row without a new query.
 */
#include "warehouse/counter/CDlgListaPrelievoBanco.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "data/warehouse/CDomainPrelievoBanco.h"
#include "warehouse/counter/CDlgPrelievoBanco.h"
#include "warehouse/counter/CounterSql.h"

#include <QDateEdit>
#include <QLocale>
#include <QDateTime>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaPrelievoBanco, CDorvoListDialog)

CDlgListaPrelievoBanco::CDlgListaPrelievoBanco(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanPostazione(std::make_unique<CBeanComboPostazione>(database)),
      m_beanCollaboratore(std::make_unique<CBeanComboCollaboratore>(database)) {
    setWindowTitle(QStringLiteral("prelievo banco/prelievi banco/un"));
    // The list starts on the user's own company, workstation and operator ID, and on today; a
    // caller can replace these through the setters before the first load.
    const CLoggedUser& utente = CLoggedUser::Current();
    m_beanSocieta->SetID(utente.GetIDSOCIETA());
    m_beanPostazione->SetID(CDlgPrelievoBanco::PostazioneUtente());
    m_beanCollaboratore->SetID(utente.GetIDREFERENCE());
    const COleDateTime adesso = COleDateTime::GetCurrentTime();
    m_data = COleDateTime(adesso.GetYear(), adesso.GetMonth(), adesso.GetDay(), 0, 0, 0);

    m_comboSocieta = new CExtComboBox(this);
    m_comboPostazione = new CExtComboBox(this);
    m_ctrlData = new QDateEdit(this);
    m_ctrlData->setCalendarPopup(true);
    m_ctrlData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_comboCollaboratore = new CExtComboBox(this);

    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Società"), m_comboSocieta);
    filtri->addRow(QStringLiteral("Postazione"), m_comboPostazione);
    filtri->addRow(QStringLiteral("Data"), m_ctrlData);
    filtri->addRow(QStringLiteral("Collaboratore"), m_comboCollaboratore);
    layout->addLayout(filtri);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    // QComboBox::activated fires only on a choice by the user, so filling the combos from code
    // does not run these handlers. QDateEdit::dateChanged also fires on setDate, which is why
    // OnEventPreLoad blocks it.
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] { OnSelchangeSocieta(); }));
    connect(m_comboPostazione, &QComboBox::activated, this, guarded([this] { OnSelchangePostazione(); }));
    connect(m_comboCollaboratore, &QComboBox::activated, this, guarded([this] { OnSelchangeCollaboratore(); }));
    connect(m_ctrlData, &QDateEdit::dateChanged, this, guarded([this] { OnDataChanged(); }));
}

// Defined here because the header only forward-declares the bean types, and unique_ptr needs the
// full type to delete them.
CDlgListaPrelievoBanco::~CDlgListaPrelievoBanco() = default;

void CDlgListaPrelievoBanco::SetSocieta(long id) {
    m_beanSocieta->SetID(id);
}

void CDlgListaPrelievoBanco::SetPostazione(const QString& postazione) {
    m_beanPostazione->SetID(postazione);
}

void CDlgListaPrelievoBanco::SetCollaboratore(long id) {
    m_beanCollaboratore->SetID(id);
}

void CDlgListaPrelievoBanco::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboPostazione, *m_beanPostazione);
    DDX_BeanComboControl(pDX, m_comboCollaboratore, *m_beanCollaboratore);
}

void CDlgListaPrelievoBanco::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColPostazione, QStringLiteral("Postazione"), 100,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColData, QStringLiteral("Data"), 120, LVCFMT_LEFT,
                                          T::eDateTime);
    CDorvoListWindowSupport::InsertColumn(m_List, eColValore, QStringLiteral("Valore"), 140, LVCFMT_RIGHT,
                                          T::eNumber);
}

void CDlgListaPrelievoBanco::OnEventPreLoad() {
    // The beans get their combos from DoDataExchange; this runs it when that has not happened yet,
    // before Carica fills them.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    CDatabase* db = GetDatabase();
    m_beanSocieta->SetDatabase(db);
    m_beanSocieta->Carica();
    m_beanPostazione->SetDatabase(db);
    m_beanPostazione->Carica();
    m_beanCollaboratore->SetDatabase(db);
    // The operators depend on the company, so the company is set before Carica reads them.
    m_beanCollaboratore->SetSocieta(m_beanSocieta->GetID());
    m_beanCollaboratore->AggiungiElementoNull(true, QStringLiteral(" *** Tutti gli operatori *** "), -1);
    m_beanCollaboratore->Carica();
    for (CBeanCombo* bean : {static_cast<CBeanCombo*>(m_beanSocieta.get()),
                             static_cast<CBeanCombo*>(m_beanPostazione.get()),
                             static_cast<CBeanCombo*>(m_beanCollaboratore.get())})
        bean->EnableWindow(TRUE);
    // Without the blocker setDate would emit dateChanged and run OnDataChanged while the dialog is
    // only being set up. It holds until the end of the method.
    const QSignalBlocker blocco(m_ctrlData);
    m_ctrlData->setDate(m_data.ToQDateTime().date());
}

void CDlgListaPrelievoBanco::OnEventPostLoad() {
    m_beanSocieta->Seleziona();
    m_beanPostazione->Seleziona();
    m_beanCollaboratore->Seleziona();
}

// Writes one withdrawal into a row. After an insert the remaining cells use the index InsertItem
// returned, not the one passed in.
void CDlgListaPrelievoBanco::ScriviRiga(int row, const CDomainPrelievoBanco& prelievo, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, prelievo.Get_ID_POSTAZIONE());
    else
        m_List.SetItemText(row, eColPostazione, prelievo.Get_ID_POSTAZIONE());
    m_List.SetItemText(row, eColData, QLocale().toString(prelievo.Get_DATA().ToQDateTime(), QLocale::ShortFormat));
    m_List.SetItemText(row, eColValore, prelievo.Get_VALORE().ToRoundedString(2, LOCALE_INVARIANT, false));
    m_List.SetItemData(row, eColPostazione, DWORD(prelievo.Get_ID_SOCIETA()));
    // IdSelezionato reads the withdrawal's key from this cell, while the workstation cell holds
    // the company's; swapping the two would make edits and deletes address the wrong record.
    m_List.SetItemData(row, eColData, DWORD(prelievo.Get_ID()));
}

void CDlgListaPrelievoBanco::OnEventLoad() {
    m_List.DeleteAllItems();
    const QDate giorno = m_data.ToQDateTime().date();
    // The question marks are bound by position, so valori has to keep the order of the conditions:
    // company, workstation, start of the day, start of the next day.
    QString sql = QStringLiteral(
        "SELECT ID, ID_POSTAZIONE, DATA, VALORE, ID_SOCIETA FROM PRELIEVO_BANCO "
        "WHERE ID_SOCIETA = ? AND ID_POSTAZIONE = ? AND DATA >= ? AND DATA < ?");
    // For 5 March the range is 5 March 00:00 up to but excluding 6 March 00:00, so 23:59:59 is in
    // and the next midnight is out.
    QVariantList valori{qlonglong(m_beanSocieta->GetID()), m_beanPostazione->GetID(),
                        QDateTime(giorno, QTime(0, 0)), QDateTime(giorno.addDays(1), QTime(0, 0))};
    // For all operators the condition is left out and four values are bound; for one operator its
    // ID comes fifth.
    if (!m_beanCollaboratore->IsNullID()) {
        sql += QStringLiteral(" AND ID_COLLABORATORE = ?");
        valori << qlonglong(m_beanCollaboratore->GetID());
    }
    sql += QStringLiteral(" ORDER BY DATA, ID");
    try {
        const QList<QVariantList> righe = counter_sql::Righe(GetDatabase(), sql, valori);
        for (const QVariantList& r : righe) {
            // Columns are read by their position in the SELECT, so a change there has to be made
            // here too.
            CDomainPrelievoBanco prelievo;
            prelievo.Set_ID(long(r.value(0).toLongLong()));
            prelievo.Set_ID_POSTAZIONE(r.value(1).toString().trimmed());
            prelievo.Set_DATA(COleDateTime(r.value(2).toDateTime()));
            prelievo.Set_VALORE(Decimal(r.value(3).toString(), LOCALE_INVARIANT));
            prelievo.Set_ID_SOCIETA(long(r.value(4).toLongLong()));
            ScriviRiga(m_List.GetItemCount(), prelievo, true);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Also hands back the row, which update and delete need after the form or the question has closed.
long CDlgListaPrelievoBanco::IdSelezionato(int& row) const {
    row = GetListSelectedItem();
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColData));
}

void CDlgListaPrelievoBanco::OnEventNew() {
    CDlgPrelievoBanco form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    form.SetSocieta(m_beanSocieta->GetID());
    form.SetPostazione(m_beanPostazione->GetID());
    if (form.DoModal() != IDOK)
        return;
    // The new row goes on top, whatever the filters; the next load puts it in date order, or
    // leaves it out if it does not match.
    ScriviRiga(0, form.GetPrelievo(), true);
    m_List.UnselectAllItems();
    m_List.SelectItem(0, true);
    m_List.EnsureVisible(0, false);
}

void CDlgListaPrelievoBanco::OnEventUpdate() {
    int row = -1;
    const long id = IdSelezionato(row);
    if (id < 0)
        return;
    CDlgPrelievoBanco form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(id);
    if (form.DoModal() != IDOK)
        return;
    ScriviRiga(row, form.GetPrelievo(), false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaPrelievoBanco::OnEventView() {
    int row = -1;
    const long id = IdSelezionato(row);
    if (id < 0)
        return;
    CDlgPrelievoBanco form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(id);
    form.DoModal();
}

void CDlgListaPrelievoBanco::OnEventDelete() {
    int row = -1;
    const long id = IdSelezionato(row);
    if (id < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    CDomainPrelievoBanco prelievo(GetDatabase());
    prelievo.Set_ID(id);
    try {
        // The row leaves the list only after the commit. When DB_Update returns false the
        // transaction is rolled back and the row stays, with no message from here.
        BeginControlledTrans(true);
        if (prelievo.DB_Update(CDomainClass::DB_OP_DELETE)) {
            CommitControlledTrans(true);
            m_List.DeleteItem(row);
        } else {
            RollbackControlledTrans(true);
        }
    } catch (const CDBException& e) {
        // A rollback that fails as well is swallowed, so that the first error is the one shown.
        try {
            RollbackControlledTrans(true);
        } catch (const CDBException&) {
        }
        AfxMessageBox(e);
    }
}

void CDlgListaPrelievoBanco::OnEventSelect() {
    int row = -1;
    m_lId = IdSelezionato(row);
}

void CDlgListaPrelievoBanco::OnSelchangeSocieta() {
    // Memorizza comes first, because GetID must already give the new company when the operators
    // are read again.
    m_beanSocieta->Memorizza();
    m_beanCollaboratore->SetSocieta(m_beanSocieta->GetID());
    m_beanCollaboratore->CaricaESeleziona(1, -1);
}

void CDlgListaPrelievoBanco::OnSelchangePostazione() {
    m_beanPostazione->Memorizza();
}

void CDlgListaPrelievoBanco::OnSelchangeCollaboratore() {
    m_beanCollaboratore->Memorizza();
}

void CDlgListaPrelievoBanco::OnDataChanged() {
    const QDate giorno = m_ctrlData->date();
    m_data = COleDateTime(giorno.year(), giorno.month(), giorno.day(), 0, 0, 0);
}
