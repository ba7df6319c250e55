/*
 * Edits one fuel tank: its company, depot, code, description, fuel and minimum stock, with two
 * stock figures shown for reading only. The fuel combo is filled before loading, then the tank's
 * row and its stock for the current year are read into members, and the data exchange moves those
 * members to and from the controls. Saving checks the fields first and then inserts or updates the
 * row through one shared copy routine. The fuel id member is the link between combo, article list
 * and record, so it must be current before the combo is refilled.
 */
#include "fuel/masters/CDlgCisterna.h"

#include "controls/CDecimalNumEdit.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "fuel/CCisternaSet.h"
#include "fuel/CGiacenzaCisternaSet.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgCisterna, CFuelSiteFormDialog)

namespace fuel_tank_form {

// The ID_TIPO_ARTICOLO value that marks an article as fuel; the combo's query and the article list
// use the same one, so both offer the same kind of article.
constexpr long kTipoCarburante = 4;

} // namespace fuel_tank_form

// Every control is created with the dialog as its Qt parent, which deletes it; that is why the
// destructor has nothing to release.
CDlgCisterna::CDlgCisterna(QWidget* parent, CDatabase* database)
    : CFuelSiteFormDialog(IDD, QStringLiteral("cisterna"),
                          {IDC_CIST_SOCIETA, IDC_CIST_DEPOSITO, IDC_CIST_CODICE, IDC_CIST_DESCRIZIONE},
                          parent, database),
      m_comboCarburante(new QComboBox(this)), m_btnCarburante(FormFields::NewPickButton(this)),
      m_editScortaMinima(new CDecimalNumEdit(this)), m_editGiacenzaInizioAnno(new CDecimalNumEdit(this)),
      m_editGiacenzaCorrente(new CDecimalNumEdit(this)) {
    m_mandatorySelection = m_comboCarburante;
    CDialogItem::SetID(m_comboCarburante, IDC_CIST_CARBURANTE);
    CDialogItem::SetID(m_btnCarburante, IDC_CIST_CARBURANTE_LISTA);
    CDialogItem::SetID(m_editScortaMinima, IDC_CIST_SCORTA_MINIMA);
    CDialogItem::SetID(m_editGiacenzaInizioAnno, IDC_CIST_GIACENZA_INIZIALE);
    CDialogItem::SetID(m_editGiacenzaCorrente, IDC_CIST_GIACENZA_CORRENTE);
    auto* carburante = new QHBoxLayout;
    carburante->addWidget(m_comboCarburante, 1);
    carburante->addWidget(m_btnCarburante);
    Form()->addRow(QStringLiteral("Carburante"), carburante);
    Form()->addRow(QStringLiteral("Scorta minima"), m_editScortaMinima);
    Form()->addRow(QStringLiteral("Giacenza inizio anno"), m_editGiacenzaInizioAnno);
    Form()->addRow(QStringLiteral("Giacenza corrente"), m_editGiacenzaCorrente);
    connect(m_btnCarburante, &QPushButton::clicked, this, [this] { OnCistCarburanteLista(); });
}

CDlgCisterna::~CDlgCisterna() = default;

void CDlgCisterna::ShowError(const CDBException& e) {
    CMessageBoxUtility::AfxMessageBox(this, e);
}

// The fuel travels as the article id held in the combo's item data, not as its visible text. With
// no item selected the id becomes empty, which ControllaCampi refuses.
void CDlgCisterna::DoDataExchange(CDataExchange* pDX) {
    CFuelSiteFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate)
        m_strIdCarburante =
            m_comboCarburante->currentIndex() < 0 ? QString() : m_comboCarburante->currentData().toString();
    else
        SelezionaCarburante();
    DDX_DecimalNumEditControl(pDX, m_editScortaMinima, m_scortaMinima);
    // The two stock figures go only from members to controls; nothing is read back from them on a
    // save.
    if (!pDX->m_bSaveAndValidate) {
        DDX_DecimalNumEditControl(pDX, m_editGiacenzaInizioAnno, m_giacenzaInizioAnno);
        DDX_DecimalNumEditControl(pDX, m_editGiacenzaCorrente, m_giacenzaCorrente);
    }
}

// Refills the combo with the fuel articles in id order, showing "id - description" and keeping the
// bare id as item data. It ends with nothing selected, so a caller has to run SelezionaCarburante
// afterwards to restore the choice.
void CDlgCisterna::CaricaCarburanti() {
    m_comboCarburante->clear();
    try {
        CArticoloSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_TIPO_ARTICOLO = ?");
        rs.setFilterParams({qlonglong(fuel_tank_form::kTipoCarburante)});
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCarburante->addItem(rs.m_ID + QStringLiteral(" - ") + rs.m_DESCRIZIONE, rs.m_ID);
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
    m_comboCarburante->setCurrentIndex(-1);
}

// An id that is not in the combo makes findData return -1, which clears the selection just as an
// empty id does.
void CDlgCisterna::SelezionaCarburante() {
    m_comboCarburante->setCurrentIndex(
        m_strIdCarburante.isEmpty() ? -1 : m_comboCarburante->findData(m_strIdCarburante));
}

bool CDlgCisterna::OnEventPreLoad() {
    CFuelSiteFormDialog::OnEventPreLoad();
    m_editScortaMinima->Init(m_scortaMinima, m_nPrecisioneQuantita, false);
    m_editGiacenzaInizioAnno->Init(m_giacenzaInizioAnno, m_nPrecisioneQuantita, false);
    m_editGiacenzaCorrente->Init(m_giacenzaCorrente, m_nPrecisioneQuantita, false);
    // The stock figures are never typed.
    CDorvoWindowSupport::SetEditReadOnly(m_editGiacenzaInizioAnno, true, false);
    CDorvoWindowSupport::SetEditReadOnly(m_editGiacenzaCorrente, true, false);
    // The items must exist before OnEventLoad selects the tank's fuel among them.
    CaricaCarburanti();
    return true;
}

// Current stock is the opening stock plus what was loaded minus what was unloaded: 1000 + 500 -
// 300 gives 1200. Without a row for the year both figures keep the values they had. The company
// and depot members must already hold the tank's own values, as they are part of the filter.
void CDlgCisterna::LeggiGiacenza() {
    // The stock of the tank's own company, depot and code in the current year.
    CGiacenzaCisternaSet rs(GetDatabase());
    rs.m_strFilter =
        QStringLiteral("(ID_SOCIETA = ?) AND (ID_DEPOSITO = ?) AND (ANNO = ?) AND (ID_CISTERNA = ?)");
    const QDate today = CClock::Now().date();
    rs.setFilterParams(
        {qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), today.isValid() ? today.year() : -1, m_strId});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!rs.IsEOF()) {
        m_giacenzaInizioAnno = Decimal(rs.m_ESISTENZA_INIZIALE.trimmed(), 127);
        m_giacenzaCorrente = m_giacenzaInizioAnno + Decimal(rs.m_CARICATO.trimmed(), 127) -
                             Decimal(rs.m_SCARICATO.trimmed(), 127);
    }
    rs.Close();
}

bool CDlgCisterna::OnEventLoad() {
    // A new tank has no row and no stock to read, so only the selections below are applied.
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew) {
        try {
            CCisternaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({m_strId});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            const bool found = !rs.IsEOF();
            if (found) {
                m_lIdSocieta = rs.m_ID_SOCIETA;
                m_lIdDeposito = rs.m_ID_DEPOSITO;
                m_strDescrizione = rs.m_DESCRIZIONE;
                m_strIdCarburante = rs.m_ID_CARBURANTE;
                m_scortaMinima = Decimal(rs.m_SCORTA_MINIMA.trimmed(), 127);
            }
            rs.Close();
            // Deleted meanwhile from another workstation: the form never opens.
            if (!found)
                return false;
            // Runs only after the row has been found, because its filter uses the company and
            // depot just read from it.
            LeggiGiacenza();
        } catch (const CDBException& e) {
            ShowError(e);
        }
    }
    SelezionaSocietaDeposito();
    SelezionaCarburante();
    return true;
}

// Lets the user pick the fuel from the full article list, locked to the fuel type. The combo is
// then reloaded whatever the outcome, so its items reflect the articles as they now stand in the
// database.
void CDlgCisterna::OnCistCarburanteLista() {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), -1);
    if (!lista) {
        AfxMessageBox(QStringLiteral("Funzione non ancora disponibile in questa versione."),
                      MB_ICONINFORMATION);
        return;
    }
    lista->SetOperation(eOperationSelect);
    lista->SetTipoArticolo(fuel_tank_form::kTipoCarburante);
    lista->LockSelezioneTipoArticolo(true);
    // On cancel or an empty pick, the combo's present choice is saved in the member, since the
    // reload below clears the combo and the selection is restored from that member.
    if (lista->DoModal() == IDOK && !lista->GetID().isEmpty())
        m_strIdCarburante = lista->GetID();
    else
        m_strIdCarburante =
            m_comboCarburante->currentIndex() < 0 ? QString() : m_comboCarburante->currentData().toString();
    CaricaCarburanti();
    SelezionaCarburante();
    // Released last, because the picked id is read from the list after DoModal returns.
    CProcessMagazzino::ReleaseListaArticoli(lista);
}

// Company and depot ids below zero count as not chosen, so 0 passes. Code and description are
// trimmed for the test only: one made of blanks is refused, but the stored text keeps its outer
// spaces.
bool CDlgCisterna::ControllaCampi() {
    return Controlla({
        {m_lIdSocieta < 0, "Selezionare la società cui la cisterna appartiene", m_comboSocieta},
        {m_lIdDeposito < 0, "Selezionare il deposito in cui la cisterna è posta", m_comboDeposito},
        {m_strId.trimmed().isEmpty(), "Inserire il codice della cisterna", m_editCodice},
        {m_strDescrizione.trimmed().isEmpty(), "Inserire la descrizione della cisterna", m_editDescrizione},
        {m_strIdCarburante.isEmpty(), "Selezionare il tipo di carburante", m_comboCarburante},
    });
}

// Shared by insert and update, so both write the same columns. The stock figures are left out, as
// they belong to the yearly stock table and are only displayed here.
void CDlgCisterna::FromDialogToRecordset(CCisternaSet& rs) {
    rs.m_ID_SOCIETA = m_lIdSocieta;
    rs.m_ID_DEPOSITO = m_lIdDeposito;
    rs.m_ID = m_strId;
    rs.m_DESCRIZIONE = m_strDescrizione;
    rs.m_ID_CARBURANTE = m_strIdCarburante;
    rs.m_SCORTA_MINIMA = m_scortaMinima.ToStoredString();
}

// The check comes first and short-circuits: when it fails, no insert is attempted.
bool CDlgCisterna::OnEventNew() {
    return ControllaCampi() &&
           InserisciRecord<CCisternaSet>([this](CCisternaSet& rs) { FromDialogToRecordset(rs); });
}

// The row is looked up by the code held in the form, the same value the copy routine writes back
// as ID.
bool CDlgCisterna::OnEventUpdate() {
    return ControllaCampi() &&
           ModificaRecord<CCisternaSet>(QStringLiteral("ID = ?"), {m_strId},
                                        [this](CCisternaSet& rs) { FromDialogToRecordset(rs); });
}
