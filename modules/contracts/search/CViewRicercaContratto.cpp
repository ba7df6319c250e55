#include "contracts/search/CViewRicercaContratto.h"

#include "contracts/CCONTRATTO.h"
#include "contracts/CCONTRATTO_COMPLETO.h"
#include "contracts/search/CChildTotaleContratti.h"
#include "contracts/search/CDlgContratto.h"
#include "contracts/tables/CChildComboSelectStatoContratto.h"
#include "contracts/tables/CChildComboSelectTipoContratto.h"
#include "controls/CDateEdit.h"
#include "controls/ImageStrip.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "core/CSocietaSet.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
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
#include "platform/CExceptionReport.h"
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
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CViewRicercaContratto, CDorvoSearchListFormView)

namespace contract_search_view {

using EField = SearchViewSupport::EFieldClass;

QLineEdit* Edit(QWidget* parent, int id, int maxLength, bool digits, bool upper, EField kind) {
    auto* edit = new QLineEdit(parent);
    CDialogItem::SetID(edit, id);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (digits)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    if (upper)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString up = text.toUpper();
            if (up != text) {
                const int pos = edit->cursorPosition();
                edit->setText(up);
                edit->setCursorPosition(pos);
            }
        });
    SearchViewSupport::PaintField(edit, kind);
    return edit;
}

} // namespace contract_search_view

using namespace contract_search_view;

CViewRicercaContratto::CViewRicercaContratto() : CDorvoSearchListFormView(IDD) {
    m_strTitle = QStringLiteral("Gestione contratti");
    m_comboSocieta = new QComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_SOCIETA);
    m_comboSocieta->setEnabled(false);
    SearchViewSupport::PaintField(m_comboSocieta, EField::MandatorySelection);
    m_editAnno = Edit(this, IDC_ANNO, 4, true, false, EField::OptionalEdit);
    m_editSerie = Edit(this, IDC_SERIE, 1, false, true, EField::OptionalEdit);
    m_editNumero = Edit(this, IDC_NUMERO, 0, true, false, EField::OptionalEdit);
    m_editNumero->setAlignment(Qt::AlignRight);
    m_editDescrizione = Edit(this, IDC_DESCRIZIONE, 0, false, true, EField::OptionalEdit);
    m_editIdSoggetto = Edit(this, IDC_ID_SOGGETTO, 0, true, false, EField::OptionalSelection);
    m_editIdSoggetto->setAlignment(Qt::AlignRight);
    m_editNomeSoggetto = new QLineEdit(this);
    CDialogItem::SetID(m_editNomeSoggetto, IDC_NOME_SOGGETTO);
    m_editNomeSoggetto->setReadOnly(true);
    auto* seleziona = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(seleziona, IDC_SELEZIONA_SOGGETTO);
    seleziona->setToolTip(QStringLiteral("Imposta il filtro di ricerca per soggetto"));
    auto* cancella = new QPushButton(QStringLiteral("X"), this);
    CDialogItem::SetID(cancella, IDC_CANCELLA_SOGGETTO);
    cancella->setToolTip(QStringLiteral("Reimposta il filtro di ricerca per soggetto"));
    m_btnTotali = new QPushButton(QStringLiteral("Totali"), this);
    CDialogItem::SetID(m_btnTotali, IDC_TOTALI);
    m_btnTotali->setCheckable(true);
    m_btnTotali->setToolTip(QStringLiteral("Visualizza/nasconde la maschera dei totali"));
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    auto* stato = new QLabel(this);
    CDialogItem::SetID(stato, IDC_STATO);
    auto* tipo = new QLabel(this);
    CDialogItem::SetID(tipo, IDC_TIPO);
    m_pStato = new CChildComboSelectStatoContratto(nullptr, nullptr);
    m_pStato->EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);
    m_pTipo = new CChildComboSelectTipoContratto(nullptr, nullptr);
    m_pTipo->EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        SearchViewLayout::AddLabelled(this, grid, row, column, text, field);
    };
    labelled(0, 0, QStringLiteral("Società"), m_comboSocieta);
    labelled(0, 2, QStringLiteral("Anno"), m_editAnno);
    labelled(1, 0, QStringLiteral("Serie"), m_editSerie);
    labelled(1, 2, QStringLiteral("Numero"), m_editNumero);
    labelled(2, 0, QStringLiteral("Descrizione"), m_editDescrizione);
    auto* soggetto = new QHBoxLayout;
    soggetto->addWidget(m_editIdSoggetto);
    soggetto->addWidget(m_editNomeSoggetto, 1);
    soggetto->addWidget(seleziona);
    soggetto->addWidget(cancella);
    grid->addWidget(new QLabel(QStringLiteral("Per soggetto"), this), 2, 2);
    grid->addLayout(soggetto, 2, 3);
    labelled(3, 0, QStringLiteral("Stato contratto"), stato);
    labelled(3, 2, QStringLiteral("Tipo contratto"), tipo);
    SearchViewLayout::AddPeriod(this, grid, 4, 0, 4, QStringLiteral("Periodo"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* buttons = SearchViewLayout::NewCommandRow(this);
    buttons->addWidget(m_btnTotali);
    SearchViewLayout::AddFound(this, buttons, &m_lblFound);
    layout->addLayout(buttons);
    layout->addWidget(&m_List, 1);

    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(seleziona, &QPushButton::clicked, this, guard([this] { OnSelezionaSoggetto(); }));
    connect(cancella, &QPushButton::clicked, this, guard([this] { OnCancellaSoggetto(); }));
    connect(m_editIdSoggetto, &QLineEdit::textChanged, this, guard([this] { OnChangeIdSoggetto(); }));
}

CViewRicercaContratto::~CViewRicercaContratto() {
    // A selector never placed in the form is not the form's child.
    for (QWidget* selector : {static_cast<QWidget*>(m_pStato), static_cast<QWidget*>(m_pTipo)})
        if (selector && !selector->parentWidget())
            delete selector;
}

void CViewRicercaContratto::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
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
    m_List.setSelectionMode(QAbstractItemView::ExtendedSelection);
    CDatabase* database = GetDatabase();
    if (database)
        m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_pTotali = new CChildTotaleContratti(this, database);
    m_pPannello = new CFloatingPane(this, m_btnTotali, m_pTotali);
    m_List.RowImageList() = LoadImageStrip(11327, 16, 16);
    m_totali.SetPrecision(m_nPrecisione);
    m_totali.Attach(&m_List, eColNumero);
    m_totali.SetPush([this](const CSearchTotals& totals) {
        if (m_pTotali) {
            m_pTotali->SetTotale(totals.All(0));
            m_pTotali->SetTotaleSel(totals.Selected(0));
        }
    });
    m_bFormInizializzato = true;
}

void CViewRicercaContratto::OnEventInitFilters() {
    const QDate oggi = CClock::Now().date();
    m_strAnno = QString::number(oggi.year());
    m_dal = m_al = oggi;
    m_bDal = m_bAl = false;
    try {
        m_comboSocieta->clear();
        CSocietaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboSocieta->addItem(rs.m_NOME, qlonglong(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    const int utente = m_comboSocieta->findData(
        qlonglong(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()));
    m_comboSocieta->setCurrentIndex(utente >= 0 ? utente : (m_comboSocieta->count() > 0 ? 0 : -1));
    m_pStato->SetID(-1);
    m_pTipo->SetID(-1);
}

void CViewRicercaContratto::OnEventResetFilters() {
    m_editNumero->clear();
    m_editDescrizione->clear();
    m_editSerie->clear();
    OnCancellaSoggetto();
    m_strAnno = QString::asprintf("%04d", CClock::Now().date().year());
    m_bDal = m_bAl = false;
    m_totali.Clear();
    m_pStato->SetID(-1);
    m_pTipo->SetID(-1);
}

void CViewRicercaContratto::OnEventInsertColumns() {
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
    if (!UpdateData(TRUE))
        return;
    const CWaitCursor wait;
    m_totali.Clear();
    m_List.DeleteAllItems();
    // The company always; every typed value bound, numbers read as numbers.
    CSearchFilter filter;
    filter.AddEquals(QStringLiteral("ID_SOCIETA"), m_comboSocieta->currentIndex() >= 0
                                                       ? m_comboSocieta->currentData().toLongLong()
                                                       : qlonglong(-1));
    const struct {
        const char* column;
        QString typed;
        const char* field;
    } numeri[] = {{"ANNO", m_strAnno, "Anno"},
                  {"ID_AZIENDA", m_editIdSoggetto->text(), "Per soggetto"},
                  {"NUMERO", m_editNumero->text(), "Numero"}};
    for (const auto& n : numeri) {
        if (n.column == QLatin1String("NUMERO")) {
            if (m_bDal)
                filter.AddDayFrom(QStringLiteral("DATA_INIZIO"), m_dal);
            if (m_bAl)
                filter.AddDayUntil(QStringLiteral("DATA_INIZIO"), m_al);
            if (!m_editSerie->text().isEmpty())
                filter.AddEquals(QStringLiteral("SERIE"), m_editSerie->text());
        }
        if (!filter.AddNumber(QString::fromLatin1(n.column), n.typed, QString::fromUtf8(n.field))) {
            CMessageBoxUtility::AfxMessageBox(this, filter.Error(), MB_ICONEXCLAMATION);
            return;
        }
    }
    if (m_pStato->GetID() > 0)
        filter.AddEquals(QStringLiteral("ID_STATO_CONTRATTO"), qlonglong(m_pStato->GetID()));
    if (m_pTipo->GetID() > 0)
        filter.AddEquals(QStringLiteral("ID_TIPO_CONTRATTO"), qlonglong(m_pTipo->GetID()));
    filter.AddContains(QStringLiteral("UPPER(DESCRIZIONE)"), m_editDescrizione->text().toUpper());
    try {
        auto rs = std::make_shared<CCONTRATTO_COMPLETO>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        rs->m_strSort = QStringLiteral("ANNO DESC, SERIE DESC, NUMERO DESC, DATA_INIZIO DESC");
        // What the rows show, total and keep: the notes and the periodicity are neither read nor sent.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("ID_SOCIETA"),
                            QStringLiteral("SOCIETA_NOME"), QStringLiteral("SERIE"), QStringLiteral("NUMERO"),
                            QStringLiteral("DATA_INIZIO"), QStringLiteral("TIPO_DESCRIZIONE"),
                            QStringLiteral("STATO_DESCRIZIONE"), QStringLiteral("IMPORTO"),
                            QStringLiteral("AZIENDA_RAGIONESOCIALE")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        ShowFoundWhenRead();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    ShowFoundWhenRead();
    m_List.SetSortedColumn(eColNumero, 2);
}

void CViewRicercaContratto::ScriviRiga(const CCONTRATTO_COMPLETO& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    if (rs.m_DATA_INIZIO.year > 0)
        CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(rs.m_DATA_INIZIO, data);
    const Decimal importo = m_totali.Signed(rs.m_IMPORTO.trimmed(), 1);
    m_List.SetItemText(row, eColSocieta, rs.m_SOCIETA_NOME);
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_ID_SOCIETA));
    m_List.SetItemText(row, eColSerie, rs.m_SERIE);
    m_List.SetItemText(row, eColNumero,
                       rs.IsFieldNull(&rs.m_NUMERO) ? QString() : QString::number(rs.m_NUMERO));
    m_List.SetItemData(row, eColNumero, DWORD(rs.m_ID));
    m_List.SetItemText(row, eColData, data);
    m_List.SetItemText(row, eColTipo, rs.m_TIPO_DESCRIZIONE);
    m_List.SetItemText(row, eColStato, rs.m_STATO_DESCRIZIONE);
    m_List.SetItemText(row, eColImporto, CSearchTotals::Text(importo));
    m_List.SetItemText(row, eColCliente, rs.m_AZIENDA_RAGIONESOCIALE);
    m_totali.SetRow(rs.m_ID, {importo});
}

bool CViewRicercaContratto::AggiornaRiga(int row, const QString& where, const QVariantList& values,
                                         bool inserisci) {
    bool trovato = false;
    try {
        CCONTRATTO_COMPLETO rs(GetDatabase());
        rs.m_strFilter = where;
        rs.setFilterParams(values);
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            ScriviRiga(rs, row, inserisci);
            trovato = true;
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return trovato;
}

long CViewRicercaContratto::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColNumero));
}

void CViewRicercaContratto::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

bool CViewRicercaContratto::Dialogo(int operation, const QString& where, const QVariantList& values,
                                    QString* newWhere, QVariantList* newValues) {
    CDlgContratto dialog(this, GetDatabase());
    dialog.SetOperation(EDorvoWindowOperation(operation));
    dialog.SetSqlWhere(where, values);
    if (dialog.DoModal() != IDOK)
        return false;
    if (newWhere)
        *newWhere = dialog.GetSqlWhere();
    if (newValues)
        *newValues = dialog.GetSqlWhereParams();
    return true;
}

void CViewRicercaContratto::OnEventNew() {
    QString where;
    QVariantList values;
    if (!Dialogo(eOperationInsert, QStringLiteral("ID = -1"), {}, &where, &values))
        return;
    if (!AggiornaRiga(0, where, values, true))
        return;
    SelezionaSolo(0);
    m_totali.Push();
}

void CViewRicercaContratto::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const QVariantList id{qlonglong(IdRiga(row))};
    if (!Dialogo(eOperationModify, QStringLiteral("ID = ?"), id))
        return;
    AggiornaRiga(row, QStringLiteral("ID = ?"), id, false);
    SelezionaSolo(row);
    m_totali.Push();
}

void CViewRicercaContratto::OnEventView() {
    Dialogo(eOperationView, QStringLiteral("ID = ?"), {qlonglong(IdRiga(GetListSelectedItem()))});
}

void CViewRicercaContratto::OnEventDelete() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    if (CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Eliminare l'elemento selezionato?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The row goes only once the contract is gone; a failed delete leaves both.
    try {
        CCONTRATTO rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open();
        if (rs.IsEOF()) {
            rs.Close();
            CMessageBoxUtility::AfxMessageBox(
                this, QStringLiteral("ATTENZIONE!\n\nL'elemento ricercato non esiste"), MB_ICONSTOP);
            return;
        }
        rs.Delete();
        rs.Close();
    } catch (CDBException& e) {
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_List.UnselectItem(row, false);
    m_totali.RemoveRow(id);
    m_List.DeleteItem(row);
    m_totali.Push();
}

void CViewRicercaContratto::OnDestroy() {
    if (m_pPannello)
        m_pPannello->Destroy();
    m_pTotali = nullptr;
    CDorvoSearchListFormView::OnDestroy();
}

void CViewRicercaContratto::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    if (dialog.DoModal() == IDOK && dialog.GetId() > 0)
        m_editIdSoggetto->setText(QString::number(dialog.GetId()));
}

void CViewRicercaContratto::OnCancellaSoggetto() {
    m_editIdSoggetto->clear();
    m_editNomeSoggetto->clear();
}

void CViewRicercaContratto::OnChangeIdSoggetto() {
    m_editNomeSoggetto->clear();
    qlonglong id = 0;
    if (!CSearchFilter::ParseNumber(m_editIdSoggetto->text(), id))
        return;
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({id});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            m_editNomeSoggetto->setText(rs.m_RAGIONESOCIALE);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}
