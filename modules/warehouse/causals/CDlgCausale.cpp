/*
 * Edits one CAUSALE row through three layers: the widgets, the m_n and m_str members, and the
 * recordset. OnEventPreLoad creates the tab pages, OnEventLoad reads the row into members and
 * pages, and OnEventPostLoad then loads the pages and derives the enabled state from the filled
 * widgets. DoDataExchange moves values between widgets and members in both directions. OnEventNew
 * and OnEventUpdate both go through Salva, which validates, writes the row, then the module
 * membership and the pages with storage of their own, and commits. The shared key is m_lIdCausale:
 * -1 means no causal yet, and a failed insert puts it back to -1.
 */
#include "warehouse/causals/CDlgCausale.h"

#include "accounting/causals/CChildCausaleMagazzinoContabilita.h"
#include "dblib/CProcedureId.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/reftables/RefTableData.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/causals/AppartenenzaModulo.h"
#include "warehouse/causals/CChildCausaleCausaleDistinta.h"
#include "warehouse/causals/CChildCausaleCausaleMovimentoDistributore.h"
#include "warehouse/causals/CChildCausaleCausaleVuoto.h"
#include "warehouse/causals/CChildCausaleScadenzario.h"
#include "warehouse/causals/CChildProgressivoCausale.h"
#include "warehouse/causals/CausaleUi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCausale, CDorvoFormDialog)

namespace causale_dialog {

// The box starts as a child of the dialog; when the layout belongs to a group box, Qt moves the
// new widget under that group box as it is added.
QCheckBox* Check(QWidget* parent, QBoxLayout* layout, const QString& caption) {
    auto* check = new QCheckBox(caption, parent);
    layout->addWidget(check);
    return check;
}

// A check with its "Obbligatorio" beside it.
QCheckBox* CheckConObbligatorio(QWidget* parent, QBoxLayout* layout, const QString& caption,
                                const QString& obbligatorio, QCheckBox** second) {
    // The stretch between the two boxes pushes the second one to the right edge. The caller
    // receives the main check as the result and the dependent one through the out parameter, and
    // later hands both to RegolaObbligatorio.
    auto* row = new QHBoxLayout;
    auto* check = new QCheckBox(caption, parent);
    *second = new QCheckBox(obbligatorio, parent);
    row->addWidget(check);
    row->addStretch(1);
    row->addWidget(*second);
    layout->addLayout(row);
    return check;
}

// Returns the inner layout, not the box, because callers only need somewhere to append checks. The
// layout is installed on the box and so is owned by it.
QVBoxLayout* Gruppo(QWidget* parent, QGridLayout* grid, int row, int column, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    grid->addWidget(box, row, column);
    return layout;
}

} // namespace causale_dialog

using namespace causale_dialog;

// The company starts as that of the logged-in user, so the form works without a call to
// SetIdSocieta; the list dialog replaces it with the company chosen in its combo. It is handed on
// to the counters page in OnEventPostLoad.
CDlgCausale::CDlgCausale(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_tabCtrl(new CDorvoTabCtrl(this)),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()) {
    setWindowTitle(QStringLiteral("causale"));
    auto* layout = new QVBoxLayout(this);
    auto* testi = new QFormLayout;
    m_editDescrizione = FormFields::NewEdit(this, 252, false);
    m_editTipoDocumento = FormFields::NewEdit(this, 252, false);
    m_editReport = FormFields::NewEdit(this, 1023, false);
    m_editNoteReport = new QPlainTextEdit(this);
    m_editNoteReport->setMaximumHeight(60);
    testi->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    testi->addRow(QStringLiteral("Tipo di documento"), m_editTipoDocumento);
    testi->addRow(QStringLiteral("Modello di stampa"), m_editReport);
    testi->addRow(QStringLiteral("Note al modello di stampa"), m_editNoteReport);
    layout->addLayout(testi);

    auto* grid = new QGridLayout;
    // The order of these captions is part of the data contract: the position of the chosen button
    // is the index that DDX_Radio stores, and CausaleUi turns that index into the column's flag.
    // Inserting or swapping a caption would change the meaning of saved rows. The members start at
    // 2 for these four groups, so a new causal opens on "Non movimentare".
    const QStringList movimento = {QStringLiteral("Carico"), QStringLiteral("Scarico"),
                                   QStringLiteral("Non movimentare")};
    const QStringList reso = {QStringLiteral("Reso da cliente"), QStringLiteral("Reso a fornitore"),
                              QStringLiteral("Non movimentare")};
    auto* colonna = new QVBoxLayout;
    m_radioValore = CausaleUi::GruppoRadio(this, colonna, QStringLiteral("Movimento a valore"), movimento);
    m_radioQuantita =
        CausaleUi::GruppoRadio(this, colonna, QStringLiteral("Movimento a quantità"), movimento);
    m_radioResoQuantita = CausaleUi::GruppoRadio(this, colonna, QStringLiteral("Reso a quantità"), reso);
    m_radioResoValore = CausaleUi::GruppoRadio(this, colonna, QStringLiteral("Reso a valore"), reso);
    // The radio column spans both grid rows, beside the two group boxes stacked in column 1; the
    // third column below is laid out the same way.
    grid->addLayout(colonna, 0, 0, 2, 1);

    QVBoxLayout* intestazione = Gruppo(this, grid, 0, 1, QStringLiteral("Intestazione del documento"));
    m_chkFornitore = CheckConObbligatorio(this, intestazione, QStringLiteral("Inserimento del fornitore"),
                                          QStringLiteral("Obbligatorio"), &m_chkFornitoreObbligatorio);
    m_chkCliente = CheckConObbligatorio(this, intestazione, QStringLiteral("Inserimento del cliente"),
                                        QStringLiteral("Obbligatorio"), &m_chkClienteObbligatorio);
    m_chkClienteSpedizione =
        CheckConObbligatorio(this, intestazione, QStringLiteral("Inserimento della destinazione"),
                             QStringLiteral("Obbligatoria"), &m_chkSpedizioneObbligatoria);
    m_chkAgente = Check(this, intestazione, QStringLiteral("Inserimento dell'agente"));
    m_chkStato = CheckConObbligatorio(this, intestazione, QStringLiteral("Utilizza stato documento"),
                                      QStringLiteral("Obbligatorio"), &m_chkStatoObbligatorio);
    m_chkInfoTrasporto = Check(this, intestazione, QStringLiteral("Consenti info. trasporto"));
    m_chkPagamento = Check(this, intestazione, QStringLiteral("Consenti info. pagamento"));
    m_chkDescrizioneRidotta = Check(this, intestazione, QStringLiteral("Utilizza descrizione ridotta"));
    m_chkAbilitaSpese = Check(this, intestazione, QStringLiteral("Abilita spese"));

    QVBoxLayout* movimenti = Gruppo(this, grid, 1, 1, QStringLiteral("Movimenti"));
    m_chkEsistAttuale = Check(this, movimenti, QStringLiteral("Movimenta esistenza attuale"));
    m_chkInventarioIniziale = Check(this, movimenti, QStringLiteral("Movimenta inventario iniziale"));
    m_chkInvestimento = Check(this, movimenti, QStringLiteral("Movimenta investimento"));
    m_chkRicavo = Check(this, movimenti, QStringLiteral("Movimenta ricavo"));
    m_chkOrdineDaCliente = Check(this, movimenti, QStringLiteral("Movimenta ordini da cliente"));
    m_chkOrdineAlFornitore = Check(this, movimenti, QStringLiteral("Movimenta ordini al fornitore"));

    auto* terza = new QVBoxLayout;
    m_radioValutazione = CausaleUi::GruppoRadio(this, terza, QStringLiteral("Valutazione a valore"),
                                                {QStringLiteral("Valuta il valore come entrata"),
                                                 QStringLiteral("Valuta il valore come uscita"),
                                                 QStringLiteral("Non valutare il valore")});
    // Two choices only, and they do not go through the CausaleUi conversion: index 0 is stored as
    // 1 (sales lists) and index 1 as -1 (purchase list), directly in OnEventLoad and
    // FromDialogToRecordset.
    m_radioListino = CausaleUi::GruppoRadio(
        this, terza, QStringLiteral("Listini"),
        {QStringLiteral("Utilizza listini di vendita"), QStringLiteral("Utilizza listino di acquisto")});
    m_chkUltimoPrezzo = Check(this, terza, QStringLiteral("Modifica ultimo prezzo"));
    m_chkModificaListino = Check(this, terza, QStringLiteral("Modifica listini (acq/vend)"));
    auto* bancoBox = new QGroupBox(QStringLiteral("Vendita al banco"), this);
    auto* banco = new QVBoxLayout(bancoBox);
    m_chkVenditaBanco = Check(this, banco, QStringLiteral("Causale di vendita al banco"));
    // Here the button position is itself the stored value, 0 to 2. "Non stampare" must stay first,
    // since OnBnClickedCausFVenditaBanco selects the first button when counter sales are switched
    // off.
    m_radioStampaBanco =
        CausaleUi::GruppoRadio(this, banco, QString(),
                               {QStringLiteral("Non stampare"), QStringLiteral("Stampa come scontrino"),
                                QStringLiteral("Stampa come ricevuta")});
    // This check has no column in the CAUSALE row: it is read and written through
    // AppartenenzaModulo, as a matter of module membership.
    m_chkModuloBanco = Check(this, banco, QStringLiteral("Utilizza in gestioni banco"));
    terza->addWidget(bancoBox);
    auto* permessi = new QGroupBox(QStringLiteral("Permessi"), this);
    auto* permessiLayout = new QVBoxLayout(permessi);
    m_chkElimina = Check(this, permessiLayout, QStringLiteral("Consenti l'eliminazione "));
    m_chkModifica = Check(this, permessiLayout, QStringLiteral("Consenti la modifica"));
    m_chkNuovo = Check(this, permessiLayout, QStringLiteral("Consenti l'inserimento"));
    m_chkVisualizza = Check(this, permessiLayout, QStringLiteral("Consenti la visualizzazione"));
    terza->addWidget(permessi);
    grid->addLayout(terza, 0, 2, 2, 1);
    layout->addLayout(grid);

    m_tabCtrl->setMinimumSize(640, 220);
    layout->addWidget(m_tabCtrl, 1);
    ButtonRows::AddOkCancel(this, layout);

    // The clicked signal fires on a user's click but not on setChecked, so filling the widgets
    // from the members does not run these handlers. OnEventPostLoad calls them by hand for that
    // reason. The five checks connected here are those that control other widgets.
    connect(m_chkFornitore, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedCausFFornitore(); }));
    connect(m_chkCliente, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedCausFClienteFatturazione(); }));
    connect(m_chkClienteSpedizione, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedCausFClienteSpedizione(); }));
    connect(m_chkStato, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedCausFStato(); }));
    connect(m_chkVenditaBanco, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedCausFVenditaBanco(); }));
}

CDlgCausale::~CDlgCausale() = default;

// Runs in both directions: UpdateData(FALSE) shows the members, UpdateData(TRUE) reads the widgets
// back. A new flag needs a line here as well as one in OnEventLoad and one in
// FromDialogToRecordset; without this one, the user's choice would never reach the member that is
// saved.
void CDlgCausale::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, m_radioValore, m_nValore);
    DDX_Radio(pDX, m_radioQuantita, m_nQuantita);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editReport, m_strReport);
    DDX_Text(pDX, m_editTipoDocumento, m_strTipoDocumento);
    DDX_Check(pDX, m_chkAgente, m_nAgente);
    DDX_Check(pDX, m_chkCliente, m_nCliente);
    DDX_Check(pDX, m_chkClienteSpedizione, m_nClienteSpedizione);
    DDX_Check(pDX, m_chkEsistAttuale, m_nEsistAttuale);
    DDX_Check(pDX, m_chkFornitore, m_nFornitore);
    DDX_Check(pDX, m_chkInfoTrasporto, m_nInfoTrasporto);
    DDX_Check(pDX, m_chkInventarioIniziale, m_nInventarioIniziale);
    DDX_Check(pDX, m_chkInvestimento, m_nInvestimento);
    DDX_Check(pDX, m_chkPagamento, m_nPagamento);
    DDX_Check(pDX, m_chkRicavo, m_nRicavo);
    DDX_Check(pDX, m_chkOrdineAlFornitore, m_nOrdineAlFornitore);
    DDX_Check(pDX, m_chkOrdineDaCliente, m_nOrdineDaCliente);
    DDX_Radio(pDX, m_radioResoQuantita, m_nResoQuantita);
    DDX_Radio(pDX, m_radioResoValore, m_nResoValore);
    DDX_Check(pDX, m_chkVenditaBanco, m_nVenditaBanco);
    DDX_Check(pDX, m_chkElimina, m_nElimina);
    DDX_Check(pDX, m_chkModifica, m_nModifica);
    DDX_Check(pDX, m_chkNuovo, m_nNuovo);
    DDX_Check(pDX, m_chkVisualizza, m_nVisualizza);
    DDX_Text(pDX, m_editNoteReport, m_strNoteReport);
    // The length check works on the member, so it has to follow the exchange that fills it.
    // QPlainTextEdit has no maximum length of its own, which makes this the place where the 1000
    // character limit on the notes is applied.
    DDV_MaxChars(pDX, m_strNoteReport, 1000);
    DDX_Check(pDX, m_chkClienteObbligatorio, m_nClienteObbligatorio);
    DDX_Check(pDX, m_chkFornitoreObbligatorio, m_nFornitoreObbligatorio);
    DDX_Radio(pDX, m_radioValutazione, m_nValutazione);
    DDX_Radio(pDX, m_radioListino, m_nListino);
    DDX_Check(pDX, m_chkUltimoPrezzo, m_nUltimoPrezzo);
    DDX_Check(pDX, m_chkModificaListino, m_nModificaListino);
    DDX_Check(pDX, m_chkModuloBanco, m_nModuloBanco);
    DDX_Check(pDX, m_chkDescrizioneRidotta, m_nDescrizioneRidotta);
    DDX_Radio(pDX, m_radioStampaBanco, m_nStampaBanco);
    DDX_Check(pDX, m_chkStato, m_nStato);
    DDX_Check(pDX, m_chkStatoObbligatorio, m_nStatoObbligatorio);
    DDX_Check(pDX, m_chkSpedizioneObbligatoria, m_nSpedizioneObbligatoria);
    DDX_Check(pDX, m_chkAbilitaSpese, m_nAbilitaSpese);
}

bool CDlgCausale::OnEventPreLoad() {
    // The pages are created together, so one non-null pointer stands for all six. A second call
    // returns here rather than adding a second set of tabs.
    if (m_pChildScadenzario)
        return true;
    // Any operation other than insert or modify reaches the pages as view, so an unexpected mode
    // leads to the most restrictive one.
    const EDorvoWindowOperation operation = GetOperation() == eOperationInsert   ? eOperationInsert
                                            : GetOperation() == eOperationModify ? eOperationModify
                                                                                 : eOperationView;
    m_pChildProgressivi = new CChildProgressivoCausale(this, GetDatabase());
    m_pChildScadenzario = new CChildCausaleScadenzario(this, GetDatabase());
    m_pChildContabilita = new CChildCausaleMagazzinoContabilita(this, GetDatabase());
    m_pChildDistinta = new CChildCausaleCausaleDistinta(this, GetDatabase());
    m_pChildVuoto = new CChildCausaleCausaleVuoto(this, GetDatabase());
    m_pChildDistributore = new CChildCausaleCausaleMovimentoDistributore(this, GetDatabase());
    // Pairs each page with its tab title and dialog id, so that one loop can set up all of them in
    // the same way. The order of the entries is the order of the tabs.
    const struct {
        const char* title;
        CDorvoChildDialog* page;
        UINT id;
    } pages[] = {
        {"Progressivi", m_pChildProgressivi, CChildProgressivoCausale::IDD},
        {"Scadenzario", m_pChildScadenzario, CChildCausaleScadenzario::IDD},
        {"Contabilità", m_pChildContabilita, CChildCausaleMagazzinoContabilita::IDD},
        {"Causale distinta", m_pChildDistinta, CChildCausaleCausaleDistinta::IDD},
        {"Causale vuoti", m_pChildVuoto, CChildCausaleCausaleVuoto::IDD},
        {"Distributore", m_pChildDistributore, CChildCausaleCausaleMovimentoDistributore::IDD},
    };
    for (const auto& p : pages) {
        p.page->SetOperation(operation);
        // Loading is held back at creation because the pages do not know their causal yet:
        // OnEventLoad and OnEventPostLoad first hand over the ids and flags, and OnEventPostLoad
        // then calls Load on each page.
        p.page->SetLoadOnInitDialog(false);
        p.page->Create(p.id, this);
        // The titles are narrow literals and "Contabilità" has an accented letter, hence the
        // explicit UTF-8 conversion.
        m_tabCtrl->AddPage(QString::fromUtf8(p.title), p.page);
    }
    m_tabCtrl->ActivatePage(0);
    return true;
}

// Fills the members and passes the page values on through setters; no widget of the main page is
// touched here. The pages must exist already, so OnEventPreLoad has to come first. For an insert
// that finds no row, the result is true and the defaults from the class declaration stay in place.
bool CDlgCausale::OnEventLoad() {
    try {
        CCausaleSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lIdCausale)});
        rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // A causal to modify or show deleted meanwhile from another workstation never opens.
        if (rs.IsEOF())
            return !(GetOperation() == eOperationModify || GetOperation() == eOperationView);
        // A NULL link becomes -1, the pages' value for "none chosen". The recordset identifies a
        // field by the address of its member, which is why the parameter is a reference and not a
        // copy. The setId lambda in FromDialogToRecordset is the inverse.
        auto idOrNone = [&rs](long& member) { return rs.IsFieldNull(&member) ? -1L : member; };
        m_strDescrizione = rs.m_DESCRIZIONE;
        m_strTipoDocumento = rs.m_TIPO_DOCUMENTO;
        m_strReport = rs.m_F_REPORT;
        m_strNoteReport = rs.m_NOTE_REPORT;
        m_nValore = CausaleUi::IndiceDaFlag(rs.m_F_VALORE);
        m_nQuantita = CausaleUi::IndiceDaFlag(rs.m_F_QUANTITA);
        m_nResoQuantita = CausaleUi::IndiceDaFlag(rs.m_F_RESO_QUANTITA);
        m_nResoValore = CausaleUi::IndiceDaFlag(rs.m_F_RESO_VALORE);
        m_nValutazione = CausaleUi::IndiceDaFlag(rs.m_F_VALUTAZIONE);
        // Anything but -1 selects the sales lists: -1 gives index 1, while 1 and 0 both give index
        // 0. On saving, index 0 is written as 1, so a row holding 0 comes back as 1.
        m_nListino = rs.m_F_LISTINO == -1 ? 1 : 0;
        // The value is used as a button index, so one outside 0 to 2 falls back to "Non stampare":
        // 2 stays 2, while 3 or -1 becomes 0.
        m_nStampaBanco = rs.m_F_TIPO_STAMPA_BANCO >= 0 && rs.m_F_TIPO_STAMPA_BANCO <= 2
                             ? int(rs.m_F_TIPO_STAMPA_BANCO)
                             : 0;
        m_nFornitore = int(rs.m_F_FORNITORE);
        m_nCliente = int(rs.m_F_CLIENTE);
        m_nClienteSpedizione = int(rs.m_F_CLIENTE_SPEDIZIONE);
        m_nAgente = int(rs.m_F_AGENTE);
        m_nEsistAttuale = int(rs.m_F_ESIST_ATTUALE);
        m_nInventarioIniziale = int(rs.m_F_INVENTARIO_INIZIALE);
        m_nInvestimento = int(rs.m_F_INVESTIMENTO);
        m_nRicavo = int(rs.m_F_RICAVO);
        m_nInfoTrasporto = int(rs.m_F_INFO_TRASPORTO);
        m_nPagamento = int(rs.m_F_PAGAMENTO);
        m_nOrdineDaCliente = int(rs.m_F_ORDINE_DA_CLIENTE);
        m_nOrdineAlFornitore = int(rs.m_F_ORDINE_AL_FORNITORE);
        m_nVenditaBanco = int(rs.m_F_VENDITA_BANCO);
        m_nElimina = int(rs.m_F_ELIMINA);
        m_nModifica = int(rs.m_F_MODIFICA);
        m_nNuovo = int(rs.m_F_NUOVO);
        m_nVisualizza = int(rs.m_F_VISUALIZZA);
        m_nClienteObbligatorio = int(rs.m_F_CLIENTE_OBBLIGATORIO);
        m_nFornitoreObbligatorio = int(rs.m_F_FORNITORE_OBBLIGATORIO);
        m_nUltimoPrezzo = int(rs.m_F_ULTIMO_PREZZO);
        m_nModificaListino = int(rs.m_F_MODIFICA_LISTINO);
        m_nDescrizioneRidotta = int(rs.m_F_DESCRIZIONE_RIDOTTA);
        m_nStato = int(rs.m_F_STATO);
        m_nStatoObbligatorio = int(rs.m_F_STATO_OBBLIGATORIO);
        m_nSpedizioneObbligatoria = int(rs.m_F_CLI_SPEDIZIONE_OBBLIGATORIO);
        m_nAbilitaSpese = int(rs.m_F_ABILITA_SPESE);

        m_pChildScadenzario->SetScadenzario(int(rs.m_F_SCADENZARIO));
        // The two detail flags count only when the schedule is on. Otherwise the page keeps its
        // own starting choices, whatever the columns contain.
        if (rs.m_F_SCADENZARIO == 1) {
            m_pChildScadenzario->SetAttivo(CausaleUi::IndiceDaFlag(rs.m_F_SCAD_ATTIVO));
            m_pChildScadenzario->SetSoggetto(CausaleUi::IndiceDaFlag(rs.m_F_SCAD_SOGGETTO));
        }
        m_pChildDistinta->SetIdCausaleDistinta(idOrNone(rs.m_ID_CAUSALE_DISTINTA));
        m_pChildDistinta->SetIdCausaleDistintaAuto(idOrNone(rs.m_ID_CAUSALE_DISTINTA_AUTO));
        m_pChildVuoto->SetId(idOrNone(rs.m_ID_CAUSALE_VUOTO));
        m_pChildDistributore->SetId(idOrNone(rs.m_ID_CAUSALE_MOV_DISTRIBUTORE));
        m_pChildDistributore->SetMovimentaCarburante(int(rs.m_F_MOVIMENTA_CARBURANTE));
        m_pChildContabilita->SetMovimentaContabilita(int(rs.m_F_MOVIMENTA_CONTABILITA));
        rs.Close();
        // Comes from the module membership and not from the row just read, so it is looked up by
        // id in a separate query once the recordset is closed.
        m_nModuloBanco = AppartenenzaModulo::CausaleDiBanco(GetDatabase(), m_lIdCausale) ? 1 : 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// The ids have to be set before the loop, as the pages load for the causal they were given. What
// follows the loop depends on loaded pages and on main page widgets that already show the members.
bool CDlgCausale::OnEventPostLoad() {
    m_pChildProgressivi->SetIdCausale(m_lIdCausale);
    m_pChildProgressivi->SetIdSocieta(m_lIdSocieta);
    m_pChildProgressivi->SetIdModulo(m_nIdModulo);
    m_pChildContabilita->SetIdCausale(m_lIdCausale);
    for (CDorvoChildDialog* page : std::initializer_list<CDorvoChildDialog*>{
             m_pChildProgressivi, m_pChildScadenzario, m_pChildContabilita, m_pChildDistinta, m_pChildVuoto,
             m_pChildDistributore})
        page->Load();
    m_pChildScadenzario->OnScadenzario();
    // These calls bring the dependent widgets in line with the loaded checks. They read the
    // widgets, not the members. A row with F_CLIENTE 0 and F_CLIENTE_OBBLIGATORIO 1, for example,
    // is shown with both off, and the next save stores 0 for both.
    OnBnClickedCausFFornitore();
    OnBnClickedCausFClienteFatturazione();
    OnBnClickedCausFClienteSpedizione();
    OnBnClickedCausFStato();
    OnBnClickedCausFVenditaBanco();
    ApplicaColori();
    return true;
}

// Colours tell required fields from optional ones, which has no use in view mode. The two fields
// painted as required are the two that CtrlCampiObbligatori insists on, so a change to one method
// calls for the same change in the other.
void CDlgCausale::ApplicaColori() {
    if (GetOperation() == eOperationView)
        return;
    CausaleUi::Colora(m_editDescrizione, CausaleUi::ObbligatorioEdit());
    CausaleUi::Colora(m_editTipoDocumento, CausaleUi::ObbligatorioEdit());
    CausaleUi::Colora(m_editReport, CausaleUi::FacoltativoEdit());
    CausaleUi::Colora(m_editNoteReport, CausaleUi::FacoltativoEdit());
    // These widgets belong to the pages and are reached directly, so this may run only after
    // OnEventPreLoad has created them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pChildDistinta->m_combo[0], m_pChildDistinta->m_combo[1],
                                         m_pChildDistributore->m_combo, m_pChildVuoto->m_editDescrizione})
        CausaleUi::Colora(w, CausaleUi::FacoltativoSelez());
}

// Keeps the rule that a field can be mandatory only if it can be entered at all. Unchecking the
// main box also clears the dependent one, so the next exchange reads 0 for both; checking it again
// enables the dependent box but does not bring back its earlier tick. In view mode a checked main
// box leaves the dependent one as it is, so nothing becomes editable.
void CDlgCausale::RegolaObbligatorio(QCheckBox* check, QCheckBox* obbligatorio) {
    if (!check->isChecked()) {
        obbligatorio->setChecked(false);
        obbligatorio->setEnabled(false);
        obbligatorio->setFocusPolicy(Qt::NoFocus);
    } else if (GetOperation() != eOperationView) {
        obbligatorio->setEnabled(true);
        obbligatorio->setFocusPolicy(Qt::StrongFocus);
    }
}

void CDlgCausale::OnBnClickedCausFFornitore() {
    RegolaObbligatorio(m_chkFornitore, m_chkFornitoreObbligatorio);
}

void CDlgCausale::OnBnClickedCausFClienteFatturazione() {
    RegolaObbligatorio(m_chkCliente, m_chkClienteObbligatorio);
}

void CDlgCausale::OnBnClickedCausFClienteSpedizione() {
    RegolaObbligatorio(m_chkClienteSpedizione, m_chkSpedizioneObbligatoria);
}

void CDlgCausale::OnBnClickedCausFStato() {
    RegolaObbligatorio(m_chkStato, m_chkStatoObbligatorio);
}

// Switching counter sales off also returns the print choice to "Non stampare", so no leftover
// choice stays visible behind disabled buttons. The buttons are enabled only when the check is on
// and the form is not in view mode.
void CDlgCausale::OnBnClickedCausFVenditaBanco() {
    const bool on = m_chkVenditaBanco->isChecked();
    if (!on)
        m_radioStampaBanco.first()->setChecked(true);
    const bool enable = on && GetOperation() != eOperationView;
    for (QAbstractButton* button : m_radioStampaBanco)
        button->setEnabled(enable);
}

// Tests the members, not the widgets, so the main page must have been exchanged with
// UpdateData(TRUE) beforehand. It stops at the first empty field and puts the focus there, so the
// user sees one message at a time.
bool CDlgCausale::CtrlCampiObbligatori() {
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il valore per il campo descrizione"), MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_strTipoDocumento.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il valore per il campo tipo documento"), MB_ICONEXCLAMATION);
        m_editTipoDocumento->setFocus();
        return false;
    }
    return true;
}

// Expects a recordset already in AddNew or Edit state and leaves the Update to the caller. The
// main page's members are taken as they are, while the pages are read from their widgets first so
// that their getters return what is on screen. The counters page is absent because it supplies no
// column of this row; SalvaPagine stores it.
void CDlgCausale::FromDialogToRecordset(CCausaleSet& rs) {
    m_pChildScadenzario->UpdateData(TRUE);
    m_pChildDistinta->UpdateData(TRUE);
    m_pChildVuoto->UpdateData(TRUE);
    m_pChildDistributore->UpdateData(TRUE);
    m_pChildContabilita->UpdateData(TRUE);
    rs.m_DESCRIZIONE = m_strDescrizione;
    rs.m_TIPO_DOCUMENTO = m_strTipoDocumento;
    rs.m_F_REPORT = m_strReport;
    rs.m_NOTE_REPORT = m_strNoteReport;
    rs.m_F_FORNITORE = m_nFornitore;
    rs.m_F_CLIENTE = m_nCliente;
    rs.m_F_CLIENTE_SPEDIZIONE = m_nClienteSpedizione;
    rs.m_F_AGENTE = m_nAgente;
    rs.m_F_ESIST_ATTUALE = m_nEsistAttuale;
    rs.m_F_INVENTARIO_INIZIALE = m_nInventarioIniziale;
    rs.m_F_INVESTIMENTO = m_nInvestimento;
    rs.m_F_RICAVO = m_nRicavo;
    rs.m_F_INFO_TRASPORTO = m_nInfoTrasporto;
    rs.m_F_PAGAMENTO = m_nPagamento;
    rs.m_F_ORDINE_DA_CLIENTE = m_nOrdineDaCliente;
    rs.m_F_ORDINE_AL_FORNITORE = m_nOrdineAlFornitore;
    rs.m_F_VENDITA_BANCO = m_nVenditaBanco;
    rs.m_F_ELIMINA = m_nElimina;
    rs.m_F_MODIFICA = m_nModifica;
    rs.m_F_NUOVO = m_nNuovo;
    rs.m_F_VISUALIZZA = m_nVisualizza;
    rs.m_F_CLIENTE_OBBLIGATORIO = m_nClienteObbligatorio;
    rs.m_F_FORNITORE_OBBLIGATORIO = m_nFornitoreObbligatorio;
    rs.m_F_ULTIMO_PREZZO = m_nUltimoPrezzo;
    rs.m_F_MODIFICA_LISTINO = m_nModificaListino;
    rs.m_F_DESCRIZIONE_RIDOTTA = m_nDescrizioneRidotta;
    rs.m_F_STATO = m_nStato;
    rs.m_F_STATO_OBBLIGATORIO = m_nStatoObbligatorio;
    rs.m_F_CLI_SPEDIZIONE_OBBLIGATORIO = m_nSpedizioneObbligatoria;
    rs.m_F_ABILITA_SPESE = m_nAbilitaSpese;

    rs.m_F_SCADENZARIO = m_pChildScadenzario->GetScadenzario();
    // With the schedule off, the two detail columns are not assigned, so an edited row keeps the
    // values it had. OnEventLoad ignores them in that case.
    if (rs.m_F_SCADENZARIO) {
        rs.m_F_SCAD_ATTIVO = CausaleUi::FlagDaIndice(m_pChildScadenzario->GetAttivo());
        rs.m_F_SCAD_SOGGETTO = CausaleUi::FlagDaIndice(m_pChildScadenzario->GetSoggetto());
    }
    // Writes -1 as NULL, so that "none chosen" is never stored as a link to a causal numbered -1.
    // For a real id the null mark is removed first and the value assigned after. With id 12 the
    // column gets 12; with -1 the member is not assigned.
    auto setId = [&rs](long& member, long id) {
        rs.SetFieldNull(&member, id == -1);
        if (id != -1)
            member = id;
    };
    setId(rs.m_ID_CAUSALE_DISTINTA, m_pChildDistinta->GetIdCausaleDistinta());
    setId(rs.m_ID_CAUSALE_DISTINTA_AUTO, m_pChildDistinta->GetIdCausaleDistintaAuto());
    setId(rs.m_ID_CAUSALE_VUOTO, m_pChildVuoto->GetId());
    setId(rs.m_ID_CAUSALE_MOV_DISTRIBUTORE, m_pChildDistributore->GetId());
    rs.m_F_MOVIMENTA_CARBURANTE = m_pChildDistributore->GetMovimentaCarburante();
    rs.m_F_MOVIMENTA_CONTABILITA = m_pChildContabilita->GetMovimentaContabilita();

    rs.m_F_VALORE = CausaleUi::FlagDaIndice(m_nValore);
    rs.m_F_QUANTITA = CausaleUi::FlagDaIndice(m_nQuantita);
    rs.m_F_RESO_QUANTITA = CausaleUi::FlagDaIndice(m_nResoQuantita);
    rs.m_F_RESO_VALORE = CausaleUi::FlagDaIndice(m_nResoValore);
    rs.m_F_VALUTAZIONE = CausaleUi::FlagDaIndice(m_nValutazione);
    rs.m_F_LISTINO = m_nListino == 1 ? -1 : 1;
    // The print type is forced to 0 unless this is a counter sale, the same rule that the click
    // handler applies on screen.
    rs.m_F_TIPO_STAMPA_BANCO = m_nVenditaBanco ? m_nStampaBanco : 0;
}

// Hands over the id again because an insert only gets one in ScriviCausale, long after
// OnEventPostLoad set the pages to -1. If the counters page refuses, the accounts page is not
// stored at all; Salva then rolls back the whole save.
bool CDlgCausale::SalvaPagine() {
    m_pChildProgressivi->SetIdCausale(m_lIdCausale);
    m_pChildContabilita->SetIdCausale(m_lIdCausale);
    return m_pChildProgressivi->Store() && m_pChildContabilita->Store();
}

bool CDlgCausale::OnEventNew() {
    return Salva(true);
}

bool CDlgCausale::OnEventUpdate() {
    return Salva(false);
}

// Runs inside the transaction opened by Salva and neither commits nor rolls back. For a new causal
// it sets m_lIdCausale before anything is written, which is why Salva has to reset it when a later
// step fails.
bool CDlgCausale::ScriviCausale(CDatabase* db, bool nuova) {
    CCausaleSet rs(db);
    if (nuova) {
        m_lIdCausale = CProcedureId::NewId(db, QStringLiteral("GET_ID_CAUSALE"));
        // -1 stands for "no causal", so this filter opens an empty set that serves only to append
        // the new row, without fetching existing ones.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = m_lIdCausale;
    } else {
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lIdCausale)});
        rs.Open();
        if (rs.IsEOF()) {
            rs.Close();
            return false;
        }
        rs.Edit();
    }
    // The fields are assigned after AddNew or Edit, never before: those calls prepare the record
    // buffer against which the recordset detects changes.
    FromDialogToRecordset(rs);
    rs.Update();
    rs.Close();
    return true;
}

// The checks that may show a message come before BeginTrans, so no transaction stays open while
// the user reads them. Inside it the order matters: the row first, then the membership and pages
// that refer to its id. True is returned only once the commit has succeeded.
bool CDlgCausale::Salva(bool nuova) {
    if (!CtrlCampiObbligatori())
        return false;
    // The accounts page is checked on its current widgets, so they are read first.
    // FromDialogToRecordset reads them again later, with the other pages.
    m_pChildContabilita->UpdateData(TRUE);
    if (!m_pChildContabilita->OnEventCheckFields())
        return false;
    CDatabase* db = GetDatabase();
    db->BeginTrans();
    try {
        if (!ScriviCausale(db, nuova)) {
            // The rollback precedes the message box, so the transaction is not held while the
            // dialog waits for an answer. The other failure paths that show a message here follow
            // the same order.
            db->Rollback();
            AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
            return false;
        }
        if (nuova)
            AppartenenzaModulo::AggiungiCausale(db, m_lIdCausale, m_nIdModulo);
        // Runs for new and existing causals alike, since the counter check can be changed in both;
        // the plain membership above is added only once, at creation.
        AppartenenzaModulo::ImpostaBancoCausale(db, m_lIdCausale, m_nIdModulo, m_nModuloBanco != 0);
        if (!SalvaPagine()) {
            db->Rollback();
            // The generated id belongs to a row that has just been rolled back. Back at -1, GetId
            // does not report a causal that does not exist, and another attempt draws a fresh id.
            if (nuova)
                m_lIdCausale = -1;
            return false;
        }
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        if (nuova)
            m_lIdCausale = -1;
        AfxMessageBox(e);
        return false;
    }
    // Saved: a causal without a counter is told about, its documents would have no number.
    try {
        const QString avviso = m_pChildProgressivi->AvvisoSenzaProgressivo(m_strDescrizione);
        if (!avviso.isEmpty())
            AfxMessageBox(avviso, MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        // The data is already committed here, so an error while preparing the warning is only
        // shown: there is nothing to roll back, and the save still counts as successful.
        AfxMessageBox(e);
    }
    return true;
}
