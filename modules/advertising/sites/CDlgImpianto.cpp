/*
 * Edits one advertising site held in m_impianto, with its address in a child pane and five
 * drop-downs backed by beans. Loading fills the drop-downs, reads the site, hands its ids to the
 * beans and the address to the pane, and only then selects and shows them. Text, dates and amounts
 * pass through DoDataExchange, while choices from lists and drop-downs are written to m_impianto
 * by their handlers. Saving gathers the drop-downs and the address once more, checks the result
 * and writes it in one transaction.
 */
#include "advertising/sites/CDlgImpianto.h"

#include "advertising/combos/CBeanComboCategoriaImpianto.h"
#include "advertising/combos/CBeanComboCircuitoImpianto.h"
#include "advertising/combos/CBeanComboMezzoPubblicitario.h"
#include "advertising/combos/CBeanComboStatoImpianto.h"
#include "advertising/combos/CBeanComboZona.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/tables/CDlgListaCategoriaImpianto.h"
#include "advertising/tables/CDlgListaCircuitoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoImpianto.h"
#include "advertising/zones/CDlgListaZone.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDlgZoomFoto.h"
#include "controls/CExtComboBox.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgImpianto, CDorvoFormDialog)

using MovimentiUi::ConId;
using MovimentiUi::Piccolo;

// Creates the controls, lays them out and connects them; no list is loaded and no site is read
// yet. The photo folder is looked up once here and kept for PercorsoFoto.
CDlgImpianto::CDlgImpianto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_impianto(database),
      m_beanStato(std::make_unique<CBeanComboStatoImpianto>(database)),
      m_beanMezzo(std::make_unique<CBeanComboMezzoPubblicitario>(database)),
      m_beanCategoria(std::make_unique<CBeanComboCategoriaImpianto>(database)),
      m_beanCircuito(std::make_unique<CBeanComboCircuitoImpianto>(database)),
      m_beanZona(std::make_unique<CBeanComboZona>(database)), m_strFotoDir(CDomainImpianto::GetFotoDir()) {
    setWindowTitle(QStringLiteral("impianto"));
    m_editCimasa = ConId(FormFields::NewEdit(this, 255, true), IDC_IMPIANTO_CIMASA);
    m_editInpe = ConId(FormFields::NewEdit(this, 255, true), IDC_IMPIANTO_INPE);
    m_editDescrizione = ConId(FormFields::NewEdit(this, 255, true), IDC_IMPIANTO_DESCRIZIONE);
    m_dataInstallazione = MovimentiUi::Data(this, IDC_IMPIANTO_DATA_INSTALLAZIONE);
    m_chkRimozione = ConId(new QCheckBox(this), IDC_IMPIANTO_CON_RIMOZIONE);
    m_dataRimozione = MovimentiUi::Data(this, IDC_IMPIANTO_DATA_RIMOZIONE);
    m_comboStato = ConId(new CExtComboBox(this), IDC_IMPIANTO_STATO);
    m_editCosto = ConId(new CDecimalCurrencyEdit(this), IDC_IMPIANTO_COSTO);
    m_editPrezzo = ConId(new CDecimalCurrencyEdit(this), IDC_IMPIANTO_PREZZO);
    m_comboMezzo = ConId(new CExtComboBox(this), IDC_IMPIANTO_MEZZO);
    m_editConcessionario = MovimentiUi::SolaLettura(this, IDC_IMPIANTO_CONCESSIONARIO);
    m_editProprietario = MovimentiUi::SolaLettura(this, IDC_IMPIANTO_PROPRIETARIO);
    m_comboCategoria = ConId(new CExtComboBox(this), IDC_IMPIANTO_CATEGORIA);
    m_comboCircuito = ConId(new CExtComboBox(this), IDC_IMPIANTO_CIRCUITO);
    m_editFoto = MovimentiUi::SolaLettura(this, IDC_IMPIANTO_FOTO);
    m_comboZona = ConId(new CExtComboBox(this), IDC_IMPIANTO_ZONA);
    // The address pane takes the place of the frame inside the group box.
    m_grpIndirizzo = new QGroupBox(QStringLiteral("Indirizzo"), this);
    m_frameIndirizzo = ConId(new QFrame(m_grpIndirizzo), IDC_IMPIANTO_INDIRIZZO);
    m_frameIndirizzo->setMinimumHeight(120);
    (new QVBoxLayout(m_grpIndirizzo))->addWidget(m_frameIndirizzo);
    m_editCaratteristiche = ConId(new QPlainTextEdit(this), IDC_IMPIANTO_CARATTERISTICHE);
    m_editCaratteristiche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editCaratteristiche->setMinimumHeight(70);
    for (CDecimalCurrencyEdit* importo : {m_editCosto, m_editPrezzo}) {
        importo->Init(Decimal(0), 2, true);
        importo->setAlignment(Qt::AlignRight);
    }
    QPushButton* statoSel = Piccolo(this, IDC_IMPIANTO_STATO_SEL, QStringLiteral("..."));
    QPushButton* mezzoSel = Piccolo(this, IDC_IMPIANTO_MEZZO_SEL, QStringLiteral("..."));
    QPushButton* categoriaSel = Piccolo(this, IDC_IMPIANTO_CATEGORIA_SEL, QStringLiteral("..."));
    QPushButton* circuitoSel = Piccolo(this, IDC_IMPIANTO_CIRCUITO_SEL, QStringLiteral("..."));
    QPushButton* zonaSel = Piccolo(this, IDC_IMPIANTO_ZONA_SEL, QStringLiteral("..."));
    QPushButton* concSel = Piccolo(this, IDC_IMPIANTO_CONCESSIONARIO_SEL, QStringLiteral("..."));
    QPushButton* concCanc = Piccolo(this, IDC_IMPIANTO_CONCESSIONARIO_CANC, QStringLiteral("X"));
    QPushButton* propSel = Piccolo(this, IDC_IMPIANTO_PROPRIETARIO_SEL, QStringLiteral("..."));
    QPushButton* propCanc = Piccolo(this, IDC_IMPIANTO_PROPRIETARIO_CANC, QStringLiteral("X"));
    QPushButton* fotoSel = Piccolo(this, IDC_IMPIANTO_FOTO_SEL, QStringLiteral("..."));
    QPushButton* fotoCanc = Piccolo(this, IDC_IMPIANTO_FOTO_CANC, QStringLiteral("X"));
    // Unlike the other small buttons this one is a member, because OnEventPostLoad enables it
    // again when the site is only viewed.
    m_btnFotoView = Piccolo(this, IDC_IMPIANTO_FOTO_VIEW, QStringLiteral("V"));

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    int r = 0;
    auto etichetta = [&](const char* testo, int row, int column) {
        campi->addWidget(new QLabel(QString::fromUtf8(testo), this), row, column);
    };
    // The field takes the spare width and the buttons keep their own. The row has no parent here;
    // it gets one when addLayout puts it into the grid.
    auto conBottoni = [&](QWidget* campo, std::initializer_list<QPushButton*> bottoni) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(campo, 1);
        for (QPushButton* b : bottoni)
            riga->addWidget(b);
        return riga;
    };
    // The grid has four columns: label, field, label, field. The row counter advances on the last
    // item of a row, so CIMASA and INPE share row 0 and the description starts on row 1, its field
    // covering columns 1 to 3.
    etichetta("CIMASA", r, 0);
    campi->addWidget(m_editCimasa, r, 1);
    etichetta("INPE", r, 2);
    campi->addWidget(m_editInpe, r++, 3);
    etichetta("Descrizione sintetica", r, 0);
    campi->addWidget(m_editDescrizione, r++, 1, 1, 3);
    etichetta("Data installazione", r, 0);
    campi->addWidget(m_dataInstallazione, r, 1);
    etichetta("Data rimozione", r, 2);
    auto* rimozione = new QHBoxLayout;
    rimozione->addWidget(m_chkRimozione);
    rimozione->addWidget(m_dataRimozione, 1);
    campi->addLayout(rimozione, r++, 3);
    etichetta("Stato dell'impianto", r, 0);
    campi->addLayout(conBottoni(m_comboStato, {statoSel}), r, 1);
    etichetta("Mezzo pubblicitario", r, 2);
    campi->addLayout(conBottoni(m_comboMezzo, {mezzoSel}), r++, 3);
    etichetta("Costo netto (i.e.)", r, 0);
    campi->addWidget(m_editCosto, r, 1);
    etichetta("Prezzo (i.e.)", r, 2);
    campi->addWidget(m_editPrezzo, r++, 3);
    etichetta("Concessionario", r, 0);
    campi->addLayout(conBottoni(m_editConcessionario, {concSel, concCanc}), r, 1);
    etichetta("Proprietario", r, 2);
    campi->addLayout(conBottoni(m_editProprietario, {propSel, propCanc}), r++, 3);
    etichetta("Categoria dell'impianto", r, 0);
    campi->addLayout(conBottoni(m_comboCategoria, {categoriaSel}), r, 1);
    etichetta("Circuito dell'impianto", r, 2);
    campi->addLayout(conBottoni(m_comboCircuito, {circuitoSel}), r++, 3);
    etichetta("Foto", r, 0);
    campi->addLayout(conBottoni(m_editFoto, {fotoSel, fotoCanc, m_btnFotoView}), r, 1);
    etichetta("Zona", r, 2);
    campi->addLayout(conBottoni(m_comboZona, {zonaSel}), r++, 3);
    campi->addWidget(m_grpIndirizzo, r++, 0, 1, 4);
    etichetta("Caratteristiche", r, 0);
    campi->addWidget(m_editCaratteristiche, r++, 1, 1, 3);
    campi->setColumnStretch(1, 1);
    campi->setColumnStretch(3, 1);
    layout->addLayout(campi);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // The button and drop-down handlers run through this wrapper, as Qt does not support
    // exceptions leaving a slot.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(statoSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoStatoSel(); }));
    connect(mezzoSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoMezzoPubblicitarioSel(); }));
    connect(categoriaSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoCategoriaSel(); }));
    connect(circuitoSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoCircuitoSel(); }));
    connect(zonaSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoZonaSel(); }));
    connect(concSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoConcessionarioSel(); }));
    connect(concCanc, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoConcessionarioCanc(); }));
    connect(propSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoProprietarioSel(); }));
    connect(propCanc, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoProprietarioCanc(); }));
    connect(fotoSel, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoFotoSel(); }));
    connect(fotoCanc, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoFotoCanc(); }));
    connect(m_btnFotoView, &QPushButton::clicked, this, guard([this] { OnBnClickedImpiantoFotoView(); }));
    // The activated signal reports only choices made by the user. Code that changes a selection
    // must therefore call the matching OnCbnSelchange method itself, as the list buttons do.
    connect(m_comboStato, &QComboBox::activated, this, guard([this] { OnCbnSelchangeImpiantoStato(); }));
    connect(m_comboMezzo, &QComboBox::activated, this, guard([this] { OnCbnSelchangeImpiantoMezzoPubblicitario(); }));
    connect(m_comboCategoria, &QComboBox::activated, this, guard([this] { OnCbnSelchangeImpiantoCategoria(); }));
    connect(m_comboCircuito, &QComboBox::activated, this, guard([this] { OnCbnSelchangeImpiantoCircuito(); }));
    connect(m_comboZona, &QComboBox::activated, this, guard([this] { OnCbnSelchangeImpiantoZona(); }));
    // The toggled signal, unlike clicked, is also sent when code changes the box. DoDataExchange
    // depends on its order for this reason.
    connect(m_chkRimozione, &QCheckBox::toggled, m_dataRimozione, &QWidget::setEnabled);
}

CDlgImpianto::~CDlgImpianto() = default;

// One list for the steps that treat the drop-downs alike, loading and selecting. A new drop-down
// must be added here as well as to DoDataExchange, FromDomainToDialog and FromDialogToDomain.
QList<CBeanComboLongData*> CDlgImpianto::Combos() const {
    return {m_beanStato.get(), m_beanMezzo.get(), m_beanCircuito.get(), m_beanCategoria.get(), m_beanZona.get()};
}

// Moves values both ways between the controls and m_impianto. The installation date comes before
// the removal date because the latter may copy what the former's control shows.
void CDlgImpianto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboStato, *m_beanStato);
    DDX_BeanComboControl(pDX, m_comboMezzo, *m_beanMezzo);
    DDX_BeanComboControl(pDX, m_comboCircuito, *m_beanCircuito);
    DDX_BeanComboControl(pDX, m_comboCategoria, *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_comboZona, *m_beanZona);
    DDX_Text(pDX, m_editCimasa, m_impianto.Ref_CIMASA());
    DDX_Text(pDX, m_editInpe, m_impianto.Ref_INPE());
    DDX_Text(pDX, m_editDescrizione, m_impianto.Ref_DESCRIZIONE_SINTETICA());
    DDX_DateTimeCtrl(pDX, m_dataInstallazione, m_impianto.Ref_DATA_INSTALLAZIONE());
    // The removal date: none while its box is not ticked.
    COleDateTime& rimozione = m_impianto.Ref_DATA_RIMOZIONE();
    if (pDX->m_bSaveAndValidate) {
        // A cleared box stores a null date, whatever day the disabled control still shows.
        if (m_chkRimozione->isChecked())
            DDX_DateTimeCtrl(pDX, m_dataRimozione, rimozione);
        else
            rimozione.SetStatus(COleDateTime::null);
    } else {
        const bool conData = rimozione.GetStatus() == COleDateTime::valid;
        m_chkRimozione->setChecked(conData);
        // This must follow setChecked, whose toggled signal enables the date control as soon as
        // the box becomes ticked. Done the other way round, a site opened for viewing would have
        // an editable removal date.
        m_dataRimozione->setEnabled(conData && GetOperation() != eOperationView);
        // Without a removal date the control shows the installation date, so ticking the box
        // offers a sensible starting day instead of one left from before.
        if (conData)
            DDX_DateTimeCtrl(pDX, m_dataRimozione, rimozione);
        else
            m_dataRimozione->setDate(m_dataInstallazione->date());
    }
    DDX_DecimalNumEditControl(pDX, m_editCosto, m_impianto.Ref_COSTO());
    DDX_DecimalNumEditControl(pDX, m_editPrezzo, m_impianto.Ref_PREZZO());
    DDX_Text(pDX, m_editConcessionario, m_impianto.Ref_CONCESSIONARIO_RAGIONE_SOCIALE());
    DDX_Text(pDX, m_editProprietario, m_impianto.Ref_PROPRIETARIO_RAGIONE_SOCIALE());
    DDX_Text(pDX, m_editFoto, m_impianto.Ref_FOTO());
    DDX_Text(pDX, m_editCaratteristiche, m_impianto.Ref_CARATTERISTICHE());
    // The pane exists only from OnEventPreLoad on; an exchange before that skips it. Afterwards it
    // takes part in the same direction as this dialog.
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

// Prepares what the later steps need: the address pane, which FromDomainToDialog writes to without
// a null check, and the entries among which OnEventPostLoad selects.
bool CDlgImpianto::OnEventPreLoad() {
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    // The operation and the mandatory flag are set before Create, so the pane already knows them
    // when its window is made.
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->SetObbligatorio(1);
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    // The pane has taken the frame's place, so the pointer is cleared to keep later code from
    // using the placeholder.
    m_frameIndirizzo = nullptr;
    // Each drop-down gets an entry for "none" with the id -1. CheckFields refuses ids up to 0 for
    // state and medium, so there this entry counts as no choice; for circuit, category and zone it
    // is accepted.
    m_beanStato->AggiungiElementoNull(true, QStringLiteral("*** Nessuno stato selezionato ***"), -1);
    m_beanMezzo->AggiungiElementoNull(true, QStringLiteral("*** Nessun mezzo selezionato ***"), -1);
    m_beanCircuito->AggiungiElementoNull(true, QStringLiteral("*** Nessun circuito selezionato ***"), -1);
    m_beanCategoria->AggiungiElementoNull(true, QStringLiteral("*** Nessuna categoria selezionata ***"), -1);
    m_beanZona->AggiungiElementoNull(true, QStringLiteral("*** Nessuna zona selezionata ***"), -1);
    // In the order state, medium, circuit, category, zone.
    for (CBeanComboLongData* bean : Combos())
        bean->Carica();
    OnCtlColor();
    return true;
}

bool CDlgImpianto::OnEventLoad() {
    // Only a site that already has an id is read. A new one skips the database and goes on with
    // the values m_impianto holds.
    if (m_impianto.Get_ID() > 0) {
        try {
            // A site deleted meanwhile from another workstation never opens.
            if (!m_impianto.DB_Load() && (GetOperation() == eOperationModify || GetOperation() == eOperationView))
                return false;
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    FromDomainToDialog();
    return true;
}

// Only hands over ids and the address; nothing is selected or shown until OnEventPostLoad calls
// Seleziona and Load. The state, medium, circuit, category and zone set here must match those
// gathered by FromDialogToDomain.
void CDlgImpianto::FromDomainToDialog() {
    m_beanStato->SetID(m_impianto.Get_STATO_IMPIANTO_ID());
    m_beanMezzo->SetID(m_impianto.Get_MEZZO_PUBBLICITARIO_ID());
    m_beanCircuito->SetID(m_impianto.Get_CIRCUITO_IMPIANTO_ID());
    m_beanCategoria->SetID(m_impianto.Get_CATEGORIA_IMPIANTO_ID());
    m_beanZona->SetID(m_impianto.Get_ZONA_ID());
    m_pIndirizzo->SetZonaPostaleId(m_impianto.Get_COMUNE_ID());
    m_pIndirizzo->SetVia(m_impianto.Get_VIA());
}

bool CDlgImpianto::OnEventPostLoad() {
    // Looking at the photo changes nothing, so its button works in view mode too.
    if (GetOperation() == eOperationView)
        m_btnFotoView->setEnabled(true);
    // Selecting needs both the entries from OnEventPreLoad and the ids from FromDomainToDialog, so
    // it can't be done earlier.
    for (CBeanComboLongData* bean : Combos())
        bean->Seleziona();
    // The pane loads after it has received the municipality and the street.
    m_pIndirizzo->Load();
    return true;
}

// Colours the fields by their kind: state and medium as mandatory choices, the rest as optional
// edits or choices. In view mode the class None is used, since nothing can be filled in. It
// depends on the operation, so it runs from OnEventPreLoad and not from the constructor.
void CDlgImpianto::OnCtlColor() {
    using SearchViewSupport::EFieldClass;
    const bool colori = GetOperation() != eOperationView;
    auto dipingi = [colori](QWidget* campo, EFieldClass classe) {
        SearchViewSupport::PaintField(campo, colori ? classe : EFieldClass::None);
    };
    // The short description is mandatory: white, as an edit the user must fill.
    QPalette palette = m_editDescrizione->palette();
    if (colori)
        palette.setColor(QPalette::Base, QColor(255, 255, 255));
    m_editDescrizione->setPalette(palette);
    for (QWidget* w : {static_cast<QWidget*>(m_comboStato), static_cast<QWidget*>(m_comboMezzo)})
        dipingi(w, EFieldClass::MandatorySelection);
    for (QWidget* w : {static_cast<QWidget*>(m_editCimasa), static_cast<QWidget*>(m_editInpe),
                       static_cast<QWidget*>(m_editCaratteristiche)})
        dipingi(w, EFieldClass::OptionalEdit);
    for (QWidget* w : {static_cast<QWidget*>(m_comboCategoria), static_cast<QWidget*>(m_comboCircuito),
                       static_cast<QWidget*>(m_comboZona), static_cast<QWidget*>(m_editConcessionario),
                       static_cast<QWidget*>(m_editProprietario), static_cast<QWidget*>(m_editFoto)})
        dipingi(w, EFieldClass::OptionalSelection);
}

// Opens a table's list window for selection and passes the outcome to the bean as 1 for OK and 0
// for anything else, with the id from the window. TList needs the constructor, SetOperation,
// DoModal and GetId used here.
template <class TList> void CDlgImpianto::ScegliDaLista(CBeanComboLongData& bean) {
    TList dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    const int esito = dlg.DoModal();
    bean.CaricaESeleziona(esito == IDOK ? 1 : 0, dlg.GetId());
}

void CDlgImpianto::OnBnClickedImpiantoStatoSel() {
    ScegliDaLista<CDlgListaStatoImpianto>(*m_beanStato);
    // The selection was changed by code, which sends no activated signal, so the handler is called
    // by hand to bring the choice into m_impianto. The other four list buttons do the same.
    OnCbnSelchangeImpiantoStato();
}

void CDlgImpianto::OnBnClickedImpiantoMezzoPubblicitarioSel() {
    ScegliDaLista<CDlgListaMezzoPubblicitario>(*m_beanMezzo);
    OnCbnSelchangeImpiantoMezzoPubblicitario();
}

void CDlgImpianto::OnBnClickedImpiantoCategoriaSel() {
    ScegliDaLista<CDlgListaCategoriaImpianto>(*m_beanCategoria);
    OnCbnSelchangeImpiantoCategoria();
}

void CDlgImpianto::OnBnClickedImpiantoCircuitoSel() {
    ScegliDaLista<CDlgListaCircuitoImpianto>(*m_beanCircuito);
    OnCbnSelchangeImpiantoCircuito();
}

void CDlgImpianto::OnBnClickedImpiantoZonaSel() {
    ScegliDaLista<CDlgListaZone>(*m_beanZona);
    OnCbnSelchangeImpiantoZona();
}

// The selection is stored in the bean first and read from it afterwards; in the opposite order
// GetID could still give the previous choice. The handlers of the other drop-downs keep the same
// order.
void CDlgImpianto::OnCbnSelchangeImpiantoStato() {
    m_beanStato->Memorizza();
    m_impianto.Set_STATO_IMPIANTO(m_beanStato->GetID(), m_beanStato->GetSelLBText(), 0);
}

void CDlgImpianto::OnCbnSelchangeImpiantoMezzoPubblicitario() {
    m_beanMezzo->Memorizza();
    m_impianto.Set_MEZZO_PUBBLICITARIO(m_beanMezzo->GetID(), m_beanMezzo->GetSelLBText());
}

void CDlgImpianto::OnCbnSelchangeImpiantoCategoria() {
    m_beanCategoria->Memorizza();
    m_impianto.Set_CATEGORIA_IMPIANTO(m_beanCategoria->GetID(), m_beanCategoria->GetSelLBText());
}

void CDlgImpianto::OnCbnSelchangeImpiantoCircuito() {
    m_beanCircuito->Memorizza();
    m_impianto.Set_CIRCUITO_IMPIANTO(m_beanCircuito->GetID(), m_beanCircuito->GetSelLBText());
}

void CDlgImpianto::OnCbnSelchangeImpiantoZona() {
    m_beanZona->Memorizza();
    m_impianto.Set_ZONA(m_beanZona->GetID(), m_beanZona->GetSelLBText());
}

// Returns true only for a confirmed company with an id above 0. Otherwise both outputs are left
// untouched, and the callers return without changing the site.
bool CDlgImpianto::ScegliAzienda(long* id, QString* ragioneSociale) {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(0);
    if (dlg.DoModal() != IDOK || dlg.GetId() <= 0)
        return false;
    *id = dlg.GetId();
    *ragioneSociale = dlg.GetRagioneSociale();
    return true;
}

void CDlgImpianto::OnBnClickedImpiantoConcessionarioSel() {
    long id = -1;
    QString nome;
    if (!ScegliAzienda(&id, &nome))
        return;
    // Id, name and box change together. The box matters although it is read-only: DoDataExchange
    // copies its text back into m_impianto, so a stale box would bring the old name back beside
    // the new id.
    m_impianto.Set_CONCESSIONARIO_ID(id);
    m_impianto.Set_CONCESSIONARIO_RAGIONE_SOCIALE(nome);
    m_editConcessionario->setText(nome);
}

void CDlgImpianto::OnBnClickedImpiantoConcessionarioCanc() {
    // The id -1 stands for no concessionaire, and the name is emptied in both places for the same
    // reason as when one is chosen.
    m_impianto.Set_CONCESSIONARIO_ID(-1);
    m_impianto.Set_CONCESSIONARIO_RAGIONE_SOCIALE(QString());
    m_editConcessionario->clear();
}

void CDlgImpianto::OnBnClickedImpiantoProprietarioSel() {
    long id = -1;
    QString nome;
    if (!ScegliAzienda(&id, &nome))
        return;
    // The owner follows the pattern of the concessionaire: id and name in m_impianto, and the same
    // name in the box.
    m_impianto.Set_PROPRIETARIO_ID(id);
    m_impianto.Set_PROPRIETARIO_RAGIONE_SOCIALE(nome);
    m_editProprietario->setText(nome);
}

void CDlgImpianto::OnBnClickedImpiantoProprietarioCanc() {
    m_impianto.Set_PROPRIETARIO_ID(-1);
    m_impianto.Set_PROPRIETARIO_RAGIONE_SOCIALE(QString());
    m_editProprietario->clear();
}

void CDlgImpianto::OnBnClickedImpiantoFotoSel() {
    CDlgSelezionaImmagine dlg(this, QStringLiteral(".jpg;.bmp;.gif;.png"));
    // A cancelled window or an empty path keeps the current photo.
    if (dlg.DoModal() != IDOK || dlg.GetPath().isEmpty())
        return;
    // Until the site is saved, the photo field holds the path of the picture picked rather than a
    // bare name in the photo folder. PercorsoFoto tells the two apart.
    m_impianto.Set_FOTO(dlg.GetPath());
    m_editFoto->setText(dlg.GetPath());
}

void CDlgImpianto::OnBnClickedImpiantoFotoCanc() {
    // Only the field is emptied here; no file is touched before the site is saved.
    m_impianto.Set_FOTO(QString());
    m_editFoto->clear();
}

// Gives the path to open, or an empty string when there is none. A bare name such as a.jpg is
// looked up in the photo folder, while a name with a path is returned as it is.
QString CDlgImpianto::PercorsoFoto() const {
    const QString& foto = m_impianto.Get_FOTO();
    if (foto.isEmpty())
        return QString();
    // A name of the photo folder never leads out of it; anything else is a picture just picked.
    if (!CDomainImpianto::IsBareFileName(foto))
        return foto;
    // The name is appended directly, so the folder must end with its separator. With no folder
    // known a bare name can't be found, and the empty result makes OnBnClickedImpiantoFotoView do
    // nothing.
    return m_strFotoDir.isEmpty() ? QString() : m_strFotoDir + foto;
}

void CDlgImpianto::OnBnClickedImpiantoFotoView() {
    const QString percorso = PercorsoFoto();
    if (percorso.isEmpty())
        return;
    CDlgZoomFoto dlg(this);
    dlg.SetPathFoto(percorso);
    dlg.SetThumbnailSize(800, 600);
    dlg.SetZoomScale(1.0f, 1);
    dlg.DoModal();
}

// Runs the drop-down handlers again, so m_impianto agrees with the screen even where the user
// never touched a drop-down and no signal was sent. Municipality and street have no handler in
// this dialog and are copied from the pane only here.
void CDlgImpianto::FromDialogToDomain() {
    OnCbnSelchangeImpiantoCategoria();
    OnCbnSelchangeImpiantoCircuito();
    OnCbnSelchangeImpiantoMezzoPubblicitario();
    OnCbnSelchangeImpiantoZona();
    OnCbnSelchangeImpiantoStato();
    m_impianto.Set_COMUNE_ID(m_pIndirizzo->GetZonaPostaleId());
    m_impianto.Set_VIA(m_pIndirizzo->GetVia());
}

// Tests the values in m_impianto and not the controls, so FromDialogToDomain must run first. It
// stops at the first missing value, so the user gets one message at a time, and for description,
// state and medium the focus moves to the field to fill.
bool CDlgImpianto::CheckFields() {
    if (m_impianto.Get_DESCRIZIONE_SINTETICA().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare la descrizione sintetica dell'impianto"),
                      MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_impianto.Get_STATO_IMPIANTO_ID() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpostare lo stato dell'impianto"), MB_ICONEXCLAMATION);
        m_comboStato->setFocus();
        // Opening the drop-down puts the possible values in front of the user at once.
        m_comboStato->ShowDropDown(TRUE);
        return false;
    }
    if (m_impianto.Get_MEZZO_PUBBLICITARIO_ID() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpostare il mezzo pubblicitario dell'impianto"),
                      MB_ICONEXCLAMATION);
        m_comboMezzo->setFocus();
        m_comboMezzo->ShowDropDown(TRUE);
        return false;
    }
    if (m_impianto.Get_COMUNE_ID() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpostare il comune dell'impianto"), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The site in one transaction. Taken back (a refusal, a failed commit), the copy of a new
// photo goes and the photo is again what the user picked; committed, the photo it replaced
// leaves the folder.
bool CDlgImpianto::Salva(bool nuovo) {
    FromDialogToDomain();
    if (!CheckFields())
        return false;
    // Both values are noted before the write, because writing may change them: the photo when its
    // file is copied, the id when a new site is added.
    const QString fotoPrima = m_impianto.Get_FOTO();
    const long idPrima = m_impianto.Get_ID();
    bool fatto = false;
    try {
        // The result of the add or edit is the result of the lambda, so a refusal comes back as
        // false without an exception, and a database error arrives as CDBException.
        fatto = CAllOrNothingWrite::Run(GetDatabase(),
                                        [&] { return nuovo ? m_impianto.DB_AddNew() : m_impianto.DB_Edit(); });
    } catch (const CDBException& e) {
        // The transaction covers the database but not the files or this object, so photo and id
        // are put back by hand. The dialog then holds what it held before the attempt, and the
        // user can correct it and press OK again.
        m_impianto.RipristinaFoto(fotoPrima);
        m_impianto.Set_ID(idPrima);
        AfxMessageBox(e);
        return false;
    }
    // A refusal needs the same undoing as an error. No message is shown here, as there is no
    // exception text to give.
    if (!fatto) {
        m_impianto.RipristinaFoto(fotoPrima);
        m_impianto.Set_ID(idPrima);
        return false;
    }
    // Only after the commit may the replaced photo go. Removed earlier, it would be lost if the
    // write were then taken back and the stored site still named it.
    m_impianto.RimuoviFotoSostituita();
    return true;
}

// New and changed sites share Salva, so checks and undoing are the same for both; the flag only
// chooses between DB_AddNew and DB_Edit.
bool CDlgImpianto::OnEventNew() {
    return Salva(true);
}

bool CDlgImpianto::OnEventUpdate() {
    return Salva(false);
}
