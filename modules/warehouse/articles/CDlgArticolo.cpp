/*
 * Edits one article record: header fields sit above a tab control whose pages either share
 * m_articolo by pointer or receive its code. OnEventPreLoad reads the record and builds the pages
 * once, OnEventLoad then fills beans and pages, and OnEventPostLoad makes the combos show their
 * selection. Salva gathers combos and pages into the record, lets CheckFields test it, and has
 * StoreArticolo write the article and its pages inside one transaction. Requests that reach from
 * one page to another arrive as posted events, which event() turns into calls on the target page.
 */
#include "warehouse/articles/CDlgArticolo.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CSqlValue.h"
#include "dblib/CCode32.h"
#include "dblib/CEANCode.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/CChildArticoloDimensioni.h"
#include "warehouse/articles/CChildArticoloFornitori.h"
#include "warehouse/articles/CChildArticoloVarianti.h"
#include "warehouse/articles/CChildClassArticolo.h"
#include "warehouse/articles/CChildCodiciAlternativi.h"
#include "warehouse/articles/CChildDistintaArticolo.h"
#include "warehouse/articles/CChildFotoArticolo.h"
#include "warehouse/articles/CChildGiacenze.h"
#include "warehouse/articles/CChildGiacenzeModa.h"
#include "warehouse/articles/CChildInfoaggArticolo.h"
#include "warehouse/articles/CChildTaglieColori.h"
#include "warehouse/articles/CDlgArticoloUmAlternative.h"
#include "warehouse/articles/CProcessCheckCodiceEANUnico.h"
#include "warehouse/containers/CDlgChVuotiArticolo.h"
#include "warehouse/pricing/CChildListini.h"
#include "warehouse/pricing/CChildListinoUfficiale.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgArticolo, CDorvoFormDialog)

namespace scheda_articolo {

// Private event numbers above QEvent::User (1000), hence 1006 and 1011. event() tests for them
// before the base class sees the event, so another event sent to this dialog must not reuse them.
constexpr int kDistintaCosto = QEvent::User + 6;
constexpr int kListinoIva = QEvent::User + 11;

QLabel* Etichetta(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes digits of other scripts. An
// empty string passes through the loop untouched, so the last line is what turns it down.
bool SoloCifre(const QString& code) {
    for (QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return !code.isEmpty();
}

// MB_DEFBUTTON2 puts the default on No, so a hasty Enter declines. Callers compare with IDYES, and
// any other answer counts as a refusal.
int Chiedi(const QString& text) {
    return AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
}

} // namespace scheda_articolo

using namespace scheda_articolo;

// Builds the header widgets and an empty tab control. The pages wait for OnEventPreLoad because
// they need the operation and the loaded article, neither of which is used here.
CDlgArticolo::CDlgArticolo(QWidget* parent, CDatabase* database, int idModulo)
    : CDorvoFormDialog(IDD, parent, database), m_articolo(database), m_beanUM(database), m_beanTipo(database),
      m_idModulo(idModulo) {
    setWindowTitle(QStringLiteral("articolo"));
    // Read once per dialog; any nonzero value turns on the EAN uniqueness test in CheckFields.
    m_nCodiceEANUnico =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/articolo/codiceeanunico"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_editCodice = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editCodice, 8330);
    m_editDescrizione = FormFields::NewEdit(this, 511, false);
    CDialogItem::SetID(m_editDescrizione, 8343);
    m_comboTipo = new CExtComboBox(this);
    CDialogItem::SetID(m_comboTipo, 8914);
    // The same 20 is the cut length in OnKillfocusArtDescrizione; change the two together.
    m_editDescrizioneRidotta = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editDescrizioneRidotta, 8344);
    m_editScortaMinima = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editScortaMinima, 9732);
    m_editEAN = FormFields::NewEdit(this, 13, false);
    CDialogItem::SetID(m_editEAN, 8332);
    // The EAN field and its button stay disabled until OnEventPreLoad enables them.
    m_editEAN->setEnabled(false);
    m_btnEAN = new QPushButton(QStringLiteral("EAN"), this);
    CDialogItem::SetID(m_btnEAN, 8342);
    m_btnEAN->setEnabled(false);
    m_editCodiceInterno = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editCodiceInterno, 8341);
    m_comboUM = new CExtComboBox(this);
    CDialogItem::SetID(m_comboUM, 8556);
    m_btnListaUM = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnListaUM, 8520);
    m_btnAltreUM = new QPushButton(QStringLiteral("Altre UM ..."), this);
    CDialogItem::SetID(m_btnAltreUM, 8446);
    m_chkPubblica = new QCheckBox(QStringLiteral("Pubblica in catalogo"), this);
    CDialogItem::SetID(m_chkPubblica, 8491);
    m_chkGiacenze = new QCheckBox(QStringLiteral("Gestisci giacenze"), this);
    CDialogItem::SetID(m_chkGiacenze, 8492);
    m_chkLotti = new QCheckBox(QStringLiteral("Gestisci lotti"), this);
    CDialogItem::SetID(m_chkLotti, 8824);
    // This box and the receipt one stay hidden until OnEventPreLoad has finished building the
    // pages.
    m_chkLotti->setVisible(false);
    m_chkScontrino = new QCheckBox(QStringLiteral("Stampa sullo scontrino"), this);
    CDialogItem::SetID(m_chkScontrino, 8823);
    m_chkScontrino->setVisible(false);

    grid->addWidget(Etichetta(this, QStringLiteral("Codice")), 0, 0);
    grid->addWidget(m_editCodice, 0, 1);
    grid->addWidget(Etichetta(this, QStringLiteral("Descrizione")), 0, 2);
    grid->addWidget(m_editDescrizione, 0, 3, 1, 4);
    grid->addWidget(Etichetta(this, QStringLiteral("Tipo articolo")), 1, 0);
    grid->addWidget(m_comboTipo, 1, 1);
    grid->addWidget(Etichetta(this, QStringLiteral("Descrizione ridotta")), 1, 2);
    grid->addWidget(m_editDescrizioneRidotta, 1, 3);
    grid->addWidget(Etichetta(this, QStringLiteral("Scorta minima")), 1, 4);
    grid->addWidget(m_editScortaMinima, 1, 5, 1, 2);
    grid->addWidget(Etichetta(this, QStringLiteral("Codice EAN")), 2, 0);
    auto* ean = new QHBoxLayout;
    ean->addWidget(m_editEAN, 1);
    ean->addWidget(m_btnEAN);
    grid->addLayout(ean, 2, 1);
    grid->addWidget(Etichetta(this, QStringLiteral("Codice interno")), 2, 2);
    grid->addWidget(m_editCodiceInterno, 2, 3);
    grid->addWidget(Etichetta(this, QStringLiteral("U.M. Invent.")), 2, 4);
    grid->addWidget(m_comboUM, 2, 5);
    auto* um = new QHBoxLayout;
    um->addWidget(m_btnListaUM);
    um->addWidget(m_btnAltreUM);
    grid->addLayout(um, 2, 6);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* check : {m_chkPubblica, m_chkGiacenze, m_chkLotti, m_chkScontrino})
        flags->addWidget(check);
    flags->addStretch(1);
    grid->addLayout(flags, 3, 0, 1, 7);
    // The grid has seven columns, 0 to 6; column 3, where the description starts, takes the spare
    // width when the window grows.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    m_tabCtrl = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabCtrl, 8553);
    layout->addWidget(m_tabCtrl, 1);
    ButtonRows::AddOkCancel(this, layout);

    for (QWidget* field : {static_cast<QWidget*>(m_editEAN), static_cast<QWidget*>(m_editCodiceInterno),
                           static_cast<QWidget*>(m_editScortaMinima)})
        PartnerFormUi::PaintOptional(field);
    PartnerFormUi::PaintMandatoryChoice(m_comboUM);

    // eventFilter depends on these three registrations: focus loss on code and description, and
    // the Enter key on the EAN field.
    m_editCodice->installEventFilter(this);
    m_editDescrizione->installEventFilter(this);
    m_editEAN->installEventFilter(this);
    // The click handlers go through Guarded because they can reach the database without a try
    // block of their own, and Qt does not support exceptions leaving a slot.
    connect(m_btnEAN, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnArtCreacodiceean(); }));
    connect(m_btnListaUM, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnArticoloUnitaMisuraLista(); }));
    connect(m_btnAltreUM, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedArtUnitaMisuraListaAltre(); }));
    // activated fires only when the user picks an entry, so selecting a unit from code does not
    // run the handler.
    connect(m_comboUM, QOverload<int>::of(&QComboBox::activated), this,
            CExceptionReport::Guarded(this, [this] { OnCbnSelchangeArtUnitaMisura(); }));
}

// The combo still exists at this point: child widgets are deleted later, by the QWidget base
// destructor, after the members of this class are gone.
CDlgArticolo::~CDlgArticolo() {
    m_beanUM.Scarica();
}

// The type goes to both record and bean. The record is the one that counts: OnEventPreLoad and
// OnEventLoad copy it over the bean again, so a type set on the bean alone would be lost.
void CDlgArticolo::SetTipoArticolo(long type) {
    m_articolo.Set_ID_TIPO_ARTICOLO(type);
    m_beanTipo.SetID(type);
}

// Moves data both ways: with m_bSaveAndValidate true from controls to record, otherwise from
// record to controls.
void CDlgArticolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    CDomainArticolo& a = m_articolo;
    // The code travels through a local copy so that it can be trimmed before it becomes the
    // article's key: " AB12 " is stored as "AB12". The other texts are exchanged directly with the
    // record.
    QString id = a.Get_ID();
    DDX_Text(pDX, m_editCodice, id);
    if (pDX->m_bSaveAndValidate)
        a.Set_ID(id.trimmed());
    DDX_Text(pDX, m_editDescrizione, a.Ref_DESCRIZIONE());
    DDX_Text(pDX, m_editDescrizioneRidotta, a.Ref_DESCRIZIONE_RIDOTTA());
    DDX_Text(pDX, m_editEAN, a.Ref_CODICE_EAN());
    DDX_Text(pDX, m_editCodiceInterno, a.Ref_CODICE_INTERNO());
    // The combos are exchanged with their beans, not with the record. Code that needs the chosen
    // unit or type in m_articolo must copy it from the bean, as Salva does.
    DDX_BeanComboControl(pDX, m_comboUM, m_beanUM);
    DDX_BeanComboControl(pDX, m_comboTipo, m_beanTipo);
    // Called ahead of a possible Fail, following the MFC convention that a failure concerns the
    // control prepared last.
    pDX->PrepareEditCtrl(m_editScortaMinima);
    if (pDX->m_bSaveAndValidate) {
        // Update runs first so that Refusal and Get_Number speak of what is typed now; a non-empty
        // refusal text means the number is not acceptable.
        m_editScortaMinima->Update(true);
        if (!m_editScortaMinima->Refusal().isEmpty())
            pDX->Fail(m_editScortaMinima->Refusal());
        a.Ref_SCORTA_MINIMA() = m_editScortaMinima->Get_Number();
    } else {
        m_editScortaMinima->Set_Number(a.Get_SCORTA_MINIMA());
    }
    // DDX_Check needs variables it can write to, so the flags pass through locals and return to
    // the record only when saving.
    long pubblica = a.Get_F_PUBBLICA(), giacenze = a.Get_F_GESTISCI_GIACENZE(),
         lotti = a.Get_F_GESTISCI_LOTTI(), scontrino = a.Get_F_STAMPA_IN_SCONTRINO();
    DDX_Check(pDX, m_chkPubblica, pubblica);
    DDX_Check(pDX, m_chkGiacenze, giacenze);
    DDX_Check(pDX, m_chkLotti, lotti);
    DDX_Check(pDX, m_chkScontrino, scontrino);
    if (pDX->m_bSaveAndValidate) {
        a.Set_F_PUBBLICA(pubblica);
        a.Set_F_GESTISCI_GIACENZE(giacenze);
        a.Set_F_GESTISCI_LOTTI(lotti);
        a.Set_F_STAMPA_IN_SCONTRINO(scontrino);
    }
}

// --- Opening ---------------------------------------------------------------------------------

bool CDlgArticolo::OnEventPreLoad() {
    // A second call leaves at once; going on would read the record again and add every tab twice.
    if (m_bPagineCreate)
        return true;
    CDatabase* db = GetDatabase();
    const EDorvoWindowOperation operation = GetOperation();
    // The code identifies the stored row, so it is fixed while modifying. Without focus the field
    // also never triggers the focus-loss check.
    if (operation == eOperationModify) {
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    m_beanUM.Scarica();
    m_beanUM.Carica();
    m_beanTipo.Scarica();
    m_beanTipo.Carica();
    // The number of decimals comes from the configuration. This runs before DB_Load, so it sees
    // the value the record holds at that moment; DoDataExchange sets the number again when it
    // fills the controls.
    m_editScortaMinima->Init(m_articolo.Get_SCORTA_MINIMA(),
                             CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/quantita")), true);
    m_editEAN->setEnabled(true);
    m_btnEAN->setEnabled(true);

    bool trovato = false;
    m_bArticoloAssente = false;
    try {
        // An insert never reads the database, even when the record already has a code.
        // eOperationNew does read it, and starts from a copy of that article. Only modify and view
        // treat a missing row as an absent article; a new one whose source code is not found
        // simply opens with defaults.
        trovato = !m_articolo.Get_ID().isEmpty() && operation != eOperationInsert && m_articolo.DB_Load();
        m_bArticoloAssente = !trovato && (operation == eOperationModify || operation == eOperationView);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (!trovato) {
        // A record that was not read gets the configured default VAT code. The code must be in
        // place before DB_Load_IVA, which works from it.
        m_articolo.Ref_ID_IVA() = CConfigReader::GetParam(db, QStringLiteral("default/documento/iva"));
        m_articolo.DB_Load_IVA();
    }
    m_beanTipo.SetID(m_articolo.Get_ID_TIPO_ARTICOLO());
    if (trovato)
        m_articolo.DB_Load_UmAlternative();
    // Must come after DB_Load_UmAlternative, because the number of alternative units decides
    // whether the inventory unit may still be changed.
    AbilitaUnitaMisura();

    // The pages, in their order.
    const bool listiniMultipli =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/articolo/listinimultipli")) != 0;
    const bool foto = CConfigReader::GetParamAsInt(db, QStringLiteral("default/articolo/foto")) != 0;
    // Taken as it stands now. For a new article it may be empty or belong to the source article,
    // which is why Salva hands the final code to the pages that received this string.
    const QString codice = m_articolo.Get_ID();
    // The operation is set before Create so that the page already knows it while initialising; for
    // the same reason each page gets its article or code before this call. The title is also the
    // key by which Pagina finds the page.
    auto aggiungi = [&](CDorvoChildDialog* page, UINT idd, const char* title) {
        page->SetOperation(operation);
        page->Create(idd, this);
        m_tabCtrl->AddPage(QString::fromUtf8(title), page);
    };
    m_pListinoUfficiale = new CChildListinoUfficiale(this, db);
    // The page gets a pointer to the dialog's own record, so changes made on either side are seen
    // by the other. m_articolo is a member and is destroyed before the QObject base deletes child
    // pages, so a page's destructor must not use this pointer.
    m_pListinoUfficiale->SetArticolo(&m_articolo);
    aggiungi(m_pListinoUfficiale, 8169, "Listini Ufficiali");
    if (listiniMultipli) {
        m_pListini = new CChildListini(this, db);
        m_pListini->SetArticolo(&m_articolo);
        // Posted rather than called directly, so the price list page finishes emitting its signal
        // before another tab comes to the front. Qt deletes the event after delivery.
        connect(m_pListini, &CChildListini::richiestaSceltaIva, this,
                [this] { QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kListinoIva))); });
        aggiungi(m_pListini, 8077, "Listini vendita");
    }
    m_pClassificazione = new CChildClassArticolo(this, db);
    m_pClassificazione->SetArticolo(&m_articolo);
    aggiungi(m_pClassificazione, CChildClassArticolo::IDD, "Classificazione");
    m_pDistinta = new CChildDistintaArticolo(this, db);
    m_pDistinta->SetCodiceArticolo(codice);
    aggiungi(m_pDistinta, CChildDistintaArticolo::IDD, "Distinta");
    m_pVarianti = new CChildArticoloVarianti(this, db);
    m_pVarianti->SetArticolo(&m_articolo);
    aggiungi(m_pVarianti, 8025, "Varianti");
    m_pDimensioni = new CChildArticoloDimensioni(this, db);
    m_pDimensioni->SetArticolo(&m_articolo);
    aggiungi(m_pDimensioni, 8197, "Dimensioni");
    m_pCodiciAlternativi = new CChildCodiciAlternativi(this, db);
    m_pCodiciAlternativi->SetArticolo(&m_articolo);
    aggiungi(m_pCodiciAlternativi, 8017, "Codici alternativi");
    m_pFornitori = new CChildArticoloFornitori(this, db);
    m_pFornitori->SetArticolo(&m_articolo);
    aggiungi(m_pFornitori, 8221, "Fornitori");
    m_pTaglieColori = new CChildTaglieColori(this, db);
    m_pTaglieColori->SetCodiceArticolo(codice);
    m_pTaglieColori->SetIdModulo(m_idModulo);
    // Stops the page from loading during Create; OnEventLoad calls its Load later, for operations
    // other than insert.
    m_pTaglieColori->SetLoadOnInitDialog(false);
    aggiungi(m_pTaglieColori, CChildTaglieColori::IDD, "Taglie e colori");
    // Stock pages are left out for an insert, as the article has no stored row yet. Other code
    // must therefore test both pointers before using them.
    if (operation != eOperationInsert) {
        m_pGiacenze = new CChildGiacenze(this, db);
        m_pGiacenze->SetCodiceArticolo(codice);
        m_pGiacenze->SetDescrizioneArticolo(m_articolo.Get_DESCRIZIONE());
        m_pGiacenze->SetIdModulo(m_idModulo);
        m_pGiacenze->SetLoadOnInitDialog(false);
        aggiungi(m_pGiacenze, CChildGiacenze::IDD, "Giacenze");
        m_pGiacenzeModa = new CChildGiacenzeModa(this, db);
        m_pGiacenzeModa->SetCodiceArticolo(codice);
        m_pGiacenzeModa->SetDescrizioneArticolo(m_articolo.Get_DESCRIZIONE());
        m_pGiacenzeModa->SetLoadOnInitDialog(false);
        aggiungi(m_pGiacenzeModa, CChildGiacenze::IDD, "Giacenze Moda");
    }
    if (foto) {
        m_pFoto = new CChildFotoArticolo(this, db);
        m_pFoto->SetArticolo(&m_articolo);
        QString anteprima;
        // Text that is not a number gives 0 through toLong. done() writes the setting back as a
        // plain integer when the dialog closes.
        LoadRegistryValueForClass(QStringLiteral("ArticoloAnteprimaFoto"), anteprima);
        m_pFoto->SetMostraAnteprima(int(anteprima.trimmed().toLong()));
        aggiungi(m_pFoto, 8072, "Foto articolo");
    }
    m_pVuoti = new CDlgChVuotiArticolo(this, db);
    m_pVuoti->SetCodiceArticolo(codice);
    aggiungi(m_pVuoti, CDlgChVuotiArticolo::IDD, "Vuoti");
    m_pInfoagg = new CChildInfoaggArticolo(this, db);
    m_pInfoagg->SetArticolo(&m_articolo);
    aggiungi(m_pInfoagg, 8074, "Informazioni aggiuntive");
    m_tabCtrl->ActivatePage(0);
    m_bPagineCreate = true;

    m_chkScontrino->setVisible(true);
    m_chkLotti->setVisible(true);
    return true;
}

// Relies on OnEventPreLoad having read the record and created the pages. Returning false refuses
// the opening.
bool CDlgArticolo::OnEventLoad() {
    // An article deleted meanwhile from another workstation never opens.
    if (m_bArticoloAssente)
        return false;
    const EDorvoWindowOperation operation = GetOperation();
    if (operation == eOperationInsert) {
        // A nonzero setting replaces any code with a generated one and is itself passed on as the
        // argument; zero leaves the code to the user. The pages were created earlier and do not
        // learn of this code until Salva.
        const int autocodice =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/articolo/autocodice"));
        if (autocodice != 0)
            m_articolo.Set_ID(CDomainArticolo::GeneraCodiceArticolo(GetDatabase(), autocodice));
    }
    m_beanUM.SetID(m_articolo.Get_UM());
    m_beanTipo.SetID(m_articolo.Get_ID_TIPO_ARTICOLO());
    // The pages below look up their rows by article code, so without one there is nothing to load.
    if (m_articolo.Get_ID().isEmpty())
        return true;
    if (operation != eOperationInsert) {
        for (CDorvoChildDialog* page :
             {static_cast<CDorvoChildDialog*>(m_pTaglieColori), static_cast<CDorvoChildDialog*>(m_pGiacenze),
              static_cast<CDorvoChildDialog*>(m_pGiacenzeModa)})
            if (page)
                page->Load();
    }
    if (m_pFoto)
        m_pFoto->UpdateData(FALSE);
    // Comes after the Load calls above, since the size and colour rows must be in the list before
    // their EAN cells can be emptied.
    if (operation == eOperationNew)
        TogliCodiciABarre();
    return true;
}

// The beans received their IDs in OnEventLoad; only now is the matching entry selected in each
// combo.
bool CDlgArticolo::OnEventPostLoad() {
    m_beanTipo.Seleziona();
    m_beanUM.Seleziona();
    return true;
}

// Prepares a copied article so that it does not claim the barcodes of its source. The main EAN is
// emptied and only alternative codes of TIPO 0 are kept: with types 0, 1 and 0, two remain. The
// page is then reloaded from the shortened array. Nothing is written to the database here.
void CDlgArticolo::TogliCodiciABarre() {
    m_articolo.Set_CODICE_EAN(QString());
    CDomainArticolo::CCodiceAlternativoArray codici;
    for (const CDomainArticolo::CCodiceAlternativo& c : m_articolo.Get_CodiciAlternativi())
        if (c.TIPO == 0)
            codici.append(c);
    m_articolo.Set_CodiciAlternativi(codici);
    if (m_pCodiciAlternativi)
        m_pCodiciAlternativi->Load();
    // The size and colour rows themselves stay; only the EAN column is blanked.
    if (m_pTaglieColori)
        for (int row = 0; row < m_pTaglieColori->m_List->GetItemCount(); ++row)
            m_pTaglieColori->m_List->SetItemText(row, CChildTaglieColori::eColEAN, QString());
}

// Alternative units are defined against the inventory unit, so one alternative is enough to lock
// the combo and its list button. When the count returns to 0 they open again, except in view mode.
// The button for alternative units is not touched, so the user can still remove them.
void CDlgArticolo::AbilitaUnitaMisura() {
    const bool libera = m_articolo.GetUmAlternative().GetCount() == 0;
    m_comboUM->setEnabled(libera && GetOperation() != eOperationView);
    m_btnListaUM->setEnabled(libera && GetOperation() != eOperationView);
}

// The title must match the text given to AddPage; an unknown title gives a negative index and so
// nullptr.
CDorvoChildDialog* CDlgArticolo::Pagina(const QString& title) const {
    const int index = m_tabCtrl->GetPage(title);
    return index < 0 ? nullptr : m_tabCtrl->GetPage(index);
}

// Accepts null, so callers may pass a page that was not created.
void CDlgArticolo::AttivaPagina(CDorvoChildDialog* page) {
    if (page)
        m_tabCtrl->ActivatePage(page);
}

// --- Checks ----------------------------------------------------------------------------------

bool CDlgArticolo::CodiceEsistente(const QString& code) {
    // The query yields a value only when a row matches, so isValid is the whole answer. The code
    // is bound as a parameter, so quotes in it cannot alter the statement. A database failure
    // reaches the caller as a CDBException.
    return CSqlValue::First(GetDatabase(), QStringLiteral("SELECT 1 FROM ARTICOLO WHERE ID = ?"), {code})
        .isValid();
}

// Tests the record, not the controls, so Salva must first have copied combos and pages into it. It
// stops at the first failure and takes the user to the field or page concerned. It only reads the
// database, and Salva catches what those reads throw.
bool CDlgArticolo::CheckFields() {
    CDomainArticolo& a = m_articolo;
    // A negative ID means no type was chosen; 0 counts as a choice.
    if (a.Get_ID_TIPO_ARTICOLO() < 0) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nPrima di salvare è necessario\nselezionare il tipo di articolo."),
            MB_ICONEXCLAMATION);
        m_comboTipo->setFocus();
        m_beanTipo.ShowDropDown(TRUE);
        return false;
    }
    if (a.Get_ID().isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nPrima di salvare è necessario inserire il codice dell'articolo."),
            MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    // A new article under a code already on file would fail on the table's key half-way
    // through the save: it is refused before anything is written.
    if (GetOperation() != eOperationModify && CodiceEsistente(a.Get_ID())) {
        AfxMessageBox(QStringLiteral("Attenzione!\nCodice articolo già presente."), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (a.Get_DESCRIZIONE().isEmpty()) {
        AfxMessageBox(
            QStringLiteral(
                "ATTENZIONE!\n\nPrima di salvare è necessario inserire la descrizione dell'articolo."),
            MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (a.Get_DESCRIZIONE_RIDOTTA().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nPrima di salvare è necessario inserire la descrizione "
                                     "ridotta dell'articolo."),
                      MB_ICONEXCLAMATION);
        m_editDescrizioneRidotta->setFocus();
        return false;
    }
    if (!a.Get_CODICE_EAN().isEmpty()) {
        // CheckEAN may alter the string it is given, hence the local copy. Its UPC-A conversion
        // writes the record itself.
        QString ean = a.Get_CODICE_EAN();
        if (!CheckEAN(ean))
            return false;
        if (m_nCodiceEANUnico != 0) {
            CProcessCheckCodiceEANUnico process(this, GetDatabase());
            process.SetCodice(a.Get_ID());
            process.SetCodiceEAN(a.Get_CODICE_EAN());
            // A false result is taken to mean that the EAN already belongs to an article. Unlike a
            // malformed code, this cannot be overridden by the user.
            if (!process.Run()) {
                AfxMessageBox(
                    QStringLiteral("ATTENZIONE!\n\nIl codice EAN inserito è già associato\nad un articolo "
                                   "presente nel database.\n\nModificare il codice EAN."),
                    MB_ICONEXCLAMATION);
                m_editEAN->setFocus();
                return false;
            }
        }
    }
    if (a.Get_UM().isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nPrima di salvare è necessario inserire l'unità di misura."),
            MB_ICONEXCLAMATION);
        m_comboUM->setFocus();
        m_beanUM.ShowDropDown(TRUE);
        return false;
    }
    // The pages are checked after the header, and a failing page is brought to the front so the
    // user can see what to correct.
    if (m_pInfoagg && !m_pInfoagg->CheckFields()) {
        AttivaPagina(m_pInfoagg);
        return false;
    }
    if (m_pListinoUfficiale && !m_pListinoUfficiale->CheckFields()) {
        AttivaPagina(m_pListinoUfficiale);
        return false;
    }
    if (m_pTaglieColori && !m_pTaglieColori->CheckFields()) {
        AttivaPagina(m_pTaglieColori);
        return false;
    }
    return true;
}

// Picks the check by length; true means the save may go on. A code that fails is not refused
// outright, as the user may keep it. For example, 12345670 is a valid EAN 8 and passes silently,
// while 12345678 has a wrong check digit and raises the question. An empty code returns false, so
// callers test for that first.
bool CDlgArticolo::CheckEAN(QString& code) {
    if (code.isEmpty())
        return false;
    const QString dimensione =
        QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice a barre di DIMENSIONE non riconosciuta.\n"
                       "Questo non può essere un EAN 13, UPC-A, EAN 8, Code 32 valido.\n"
                       "Continuare con il salvataggio dell'articolo?");
    QString domanda;
    switch (code.size()) {
    // For these two lengths digits alone are enough and no check digit is verified: "1234" passes,
    // "12A4" asks the user.
    case 4:
    case 7:
        if (SoloCifre(code))
            return true;
        domanda = dimensione;
        break;
    case 8:
        if (CEANCode::IsValidEAN8(code))
            return true;
        domanda = QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN 8 non valido.\n"
                                 "Continuare con il salvataggio dell'articolo?");
        break;
    case 9:
    case 10:
        // Upper-cased in the caller's string before the test, so that lower-case input is judged
        // by the same alphabet.
        code = code.toUpper();
        if (CCode32::IsValidCode32(code, false))
            return true;
        domanda = QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice Code 32 non valido.\n"
                                 "Continuare con il salvataggio dell'articolo?");
        break;
    case 12:
        // A valid UPC-A becomes an EAN 13 by adding a leading zero: 036000291452 turns into
        // 0036000291452. The zero adds nothing to the weighted sum and the other weights stay
        // aligned, so the check digit still holds. Declining keeps the 12 digits and lets the save
        // continue.
        if (CEANCode::IsValidUPCA(code)) {
            if (Chiedi(QStringLiteral(
                    "ATTENZIONE!\n\nIl codice EAN inserito sembra essere un codice UPC-A valido.\n"
                    "Questo tipo di codice può essere convertito in un codice EAN-13.\n\n"
                    "Si vuole procedere con la conversione?")) != IDYES)
                return true;
            code = QStringLiteral("0") + code;
            m_articolo.Set_CODICE_EAN(code);
            m_editEAN->setText(code);
            m_editEAN->setFocus();
            // The save stops here although the conversion worked, so the user sees the new code
            // first. The next attempt finds 13 digits and takes that branch.
            return false;
        }
        domanda = dimensione;
        break;
    case 13:
        if (CEANCode::IsValidEAN13(code))
            return true;
        domanda = QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN 13 non valido.\n"
                                 "Continuare con il salvataggio dell'articolo?");
        break;
    default:
        domanda = dimensione;
        break;
    }
    if (Chiedi(domanda) == IDYES)
        return true;
    m_editEAN->setFocus();
    return false;
}

// With TRUE it collects the pages' controls, stopping at the first page that refuses and showing
// it. The variants, alternative codes and suppliers pages are not exchanged here; their data is
// handled by Store in StoreArticolo.
bool CDlgArticolo::UpdateChildsData(int bSaveAndValidate) {
    // The element type is spelled out because the pointers have different classes and could not be
    // deduced to a common one.
    for (CDorvoChildDialog* page : std::initializer_list<CDorvoChildDialog*>{
             m_pListinoUfficiale, m_pListini, m_pClassificazione, m_pDimensioni, m_pTaglieColori, m_pFoto,
             m_pInfoagg, m_pDistinta, m_pVuoti}) {
        if (page && !page->UpdateData(bSaveAndValidate)) {
            AttivaPagina(page);
            return false;
        }
    }
    return true;
}

// --- Saving ----------------------------------------------------------------------------------

bool CDlgArticolo::StoreArticolo() {
    // A photo that could not be copied stops the save with its page in front (the page told
    // the user why): the article would otherwise point at a file that is not there.
    if (m_pFoto && !m_pFoto->Store()) {
        AttivaPagina(m_pFoto);
        return false;
    }
    // The article row is written before the rows of the pages, which refer to it by code. Salva
    // must already have opened a transaction: returning false, or throwing, makes it roll
    // everything back.
    bool scritto = false;
    switch (GetOperation()) {
    case eOperationInsert:
    case eOperationNew:
        scritto = m_articolo.DB_AddNew();
        break;
    case eOperationModify:
        scritto = m_articolo.DB_Edit();
        // A failed edit has two possible causes; the lookup singles out the row that has vanished,
        // so the message appears only then.
        if (!scritto && !CodiceEsistente(m_articolo.Get_ID()))
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'articolo non esiste più."), MB_ICONEXCLAMATION);
        break;
    // Viewing writes nothing, and the false result makes Salva roll back.
    default:
        return false;
    }
    if (!scritto || !m_articolo.DB_Update_UmAlternative())
        return false;
    for (CDorvoChildDialog* page : std::initializer_list<CDorvoChildDialog*>{
             m_pListini, m_pVarianti, m_pCodiciAlternativi, m_pFornitori, m_pDistinta, m_pVuoti}) {
        if (page && !page->Store()) {
            AttivaPagina(page);
            return false;
        }
    }
    // The classification is saved with the size scale held by the size and colour page, or with an
    // empty scale when that page does not exist. std::as_const selects the const form of
    // GetScalaTaglie.
    if (m_pClassificazione &&
        !m_pClassificazione->SalvaClassificazioneModa(
            m_articolo.Get_ID(),
            m_pTaglieColori ? std::as_const(*m_pTaglieColori).GetScalaTaglie() : QString())) {
        AttivaPagina(m_pClassificazione);
        return false;
    }
    if (m_pTaglieColori && !m_pTaglieColori->Store()) {
        AttivaPagina(m_pTaglieColori);
        return false;
    }
    return true;
}

// Returns true only after the commit. Any refusal before BeginTrans leaves the database untouched,
// and any later failure is rolled back.
bool CDlgArticolo::Salva() {
    // DoDataExchange leaves the chosen type and unit in the beans, so they are copied into the
    // record here, before CheckFields looks for them there.
    m_beanTipo.Memorizza();
    m_articolo.Set_ID_TIPO_ARTICOLO(m_beanTipo.GetID());
    m_beanUM.Memorizza();
    m_articolo.Ref_UM() = m_beanUM.GetID();
    if (!UpdateChildsData(TRUE))
        return false;
    CDatabase* db = GetDatabase();
    try {
        // Checked ahead of BeginTrans so that no transaction stays open while a question waits for
        // the user. It is inside the try because the checks query the database.
        if (!CheckFields())
            return false;
        db->BeginTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    try {
        // The code of a new article is final only now, so the pages that took it as a string at
        // creation get it again; otherwise their rows would be stored under the earlier code.
        if (GetOperation() != eOperationModify) {
            if (m_pDistinta)
                m_pDistinta->SetCodiceArticolo(m_articolo.Get_ID());
            if (m_pVuoti)
                m_pVuoti->SetCodiceArticolo(m_articolo.Get_ID());
            if (m_pTaglieColori)
                m_pTaglieColori->SetCodiceArticolo(m_articolo.Get_ID());
        }
        if (StoreArticolo()) {
            db->CommitTrans();
            return true;
        }
        db->Rollback();
    } catch (const CDBException& e) {
        // The rollback comes before the message, so the transaction is closed while the box waits
        // to be dismissed.
        db->Rollback();
        AfxMessageBox(e);
    }
    return false;
}

// Both save events share Salva; GetOperation decides there whether a row is added or edited.
bool CDlgArticolo::OnEventNew() {
    return Salva();
}

bool CDlgArticolo::OnEventUpdate() {
    return Salva();
}

// --- Commands --------------------------------------------------------------------------------

void CDlgArticolo::OnArtCreacodiceean() {
    // Seven or twelve characters are treated as a code lacking its check digit: 1234567 becomes
    // 12345670, and 123456789012 becomes 1234567890128. Text of any other length, even a complete
    // code, is replaced by a newly generated EAN 13.
    const QString testo = m_editEAN->text().trimmed();
    QString codice;
    if (testo.size() == 7) {
        codice = testo + QChar::fromLatin1(CEANCode::GetEAN8CheckDigit(testo));
    } else if (testo.size() == 12) {
        codice = testo + QChar::fromLatin1(CEANCode::GetEAN13CheckDigit(testo));
    } else {
        // A negative value means no number has been drawn yet. It is kept for the life of the
        // dialog, so repeated clicks give the same code without using up further numbers.
        if (m_lContatoreEAN < 0)
            m_lContatoreEAN = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_CODICE_EAN"));
        codice = CEANCode::CreateEAN13(static_cast<unsigned long>(m_lContatoreEAN), QStringLiteral("21"));
    }
    m_articolo.Set_CODICE_EAN(codice);
    m_editEAN->setText(codice);
}

void CDlgArticolo::OnKillfocusArtCodiceArticolo() {
    // A card closing (its article just saved under this code) checks nothing.
    if (GetOperation() != eOperationInsert || m_bDistrutta || !isVisible())
        return;
    const QString codice = m_editCodice->text().trimmed();
    if (codice.isEmpty())
        return;
    // This is only an early warning: focus is not held and the text stays. CheckFields is what
    // refuses the duplicate. The exception is caught here, so a failed lookup does not disturb
    // typing.
    try {
        if (CodiceEsistente(codice))
            AfxMessageBox(QStringLiteral("Attenzione!\nCodice articolo già presente."), MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgArticolo::OnKillfocusArtDescrizione() {
    // During an insert the short description follows the long one each time focus leaves it,
    // replacing whatever was typed there. While modifying it is filled only if empty, and for a
    // copied article it is left alone. "Bottiglia acqua naturale 1L" gives "Bottiglia acqua natu".
    const EDorvoWindowOperation operation = GetOperation();
    if (operation != eOperationInsert &&
        !(operation == eOperationModify && m_editDescrizioneRidotta->text().isEmpty()))
        return;
    const QString ridotta = m_editDescrizione->text().left(20);
    m_articolo.Ref_DESCRIZIONE_RIDOTTA() = ridotta;
    m_editDescrizioneRidotta->setText(ridotta);
}

// Copies the choice into the record at once, so pages sharing m_articolo do not have to wait for
// the save.
void CDlgArticolo::OnCbnSelchangeArtUnitaMisura() {
    m_beanUM.Memorizza();
    m_articolo.Ref_UM() = m_beanUM.GetID();
}

void CDlgArticolo::OnArticoloUnitaMisuraLista() {
    CDlgListaUnitaMisura lista(this, GetDatabase());
    const int risultato = int(lista.DoModal());
    // Called after a cancel too, with 0 instead of 1. The record is then aligned with whatever the
    // bean holds.
    m_beanUM.CaricaESeleziona(risultato == IDOK ? 1 : 0, lista.GetId());
    m_beanUM.Memorizza();
    m_articolo.Ref_UM() = m_beanUM.GetID();
}

void CDlgArticolo::OnBnClickedArtUnitaMisuraListaAltre() {
    // Brings the typed code and description into the record first, since the tests below and the
    // sub-dialog read them from there. The unit follows separately through its bean.
    if (!UpdateData(TRUE))
        return;
    m_beanUM.Memorizza();
    m_articolo.Ref_UM() = m_beanUM.GetID();
    if (m_articolo.Get_ID().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare prima il <b>codice</b> dell'articolo."),
                      MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return;
    }
    if (m_articolo.Get_DESCRIZIONE().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare prima la <b>descrizione</b> dell'articolo."),
                      MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return;
    }
    if (m_articolo.Get_UM().isEmpty()) {
        AfxMessageBox(
            QStringLiteral(
                "ATTENZIONE!\n\nSpecificare prima l'<b>unità di misura inventariale</b> dell'articolo."),
            MB_ICONEXCLAMATION);
        m_comboUM->setFocus();
        m_beanUM.ShowDropDown(TRUE);
        return;
    }
    CDlgArticoloUmAlternative dlg(this, GetDatabase());
    dlg.SetArticolo(m_articolo.Get_ID(), m_articolo.Get_DESCRIZIONE(), m_articolo.Get_UM());
    // The sub-dialog is given the current set, and its result is taken only on OK. The new set
    // stays in memory until DB_Update_UmAlternative writes it during the save.
    dlg.SetUmAlternative(m_articolo.GetUmAlternative());
    if (dlg.DoModal() != IDOK)
        return;
    m_articolo.SetUmAlternative(dlg.GetUmAlternative());
    AbilitaUnitaMisura();
}

int CDlgArticolo::OnDorvoDistintaSetCosto() {
    // Returns 1 when the bill of materials cost reached the price page, 0 when a page is missing
    // or refuses the refresh. The cost is put into the record first, because the page redraws
    // itself from there.
    if (!m_pDistinta || !m_pListinoUfficiale)
        return 0;
    m_articolo.Set_PREZZO_ACQ_LISTINO_EURO(m_pDistinta->GetCosto(), true, true);
    if (!m_pListinoUfficiale->UpdateData(FALSE))
        return 0;
    // The call is queued so that it runs once the current event has been dealt with. The page
    // could be deleted in the meantime; the QPointer then reads as null and the call does nothing.
    QPointer<CChildListinoUfficiale> page = m_pListinoUfficiale;
    QMetaObject::invokeMethod(
        page,
        [page] {
            if (page)
                page->RiapplicaCostoListino();
        },
        Qt::QueuedConnection);
    return 1;
}

int CDlgArticolo::OnDorvoListinoSelezionaIVA() {
    // Needs both price pages, and the sales price list page exists only when the configuration
    // enables it.
    if (!m_pListini || !m_pListinoUfficiale)
        return 0;
    // The official price list tab is brought forward first; its VAT chooser opens from the event
    // loop, once the page is showing.
    AttivaPagina(m_pListinoUfficiale);
    QPointer<CChildListinoUfficiale> page = m_pListinoUfficiale;
    QMetaObject::invokeMethod(
        page,
        [page] {
            if (page)
                page->ApriSceltaIva();
        },
        Qt::QueuedConnection);
    return 1;
}

// --- Events ----------------------------------------------------------------------------------

bool CDlgArticolo::event(QEvent* e) {
    // Two event numbers lead to the same cost transfer. Handlers run under Guard because Qt does
    // not support exceptions leaving an event handler; true marks the event as consumed.
    if (int(e->type()) == CChildDistintaArticolo::EventoRiportaInListino() ||
        int(e->type()) == kDistintaCosto) {
        CExceptionReport::Guard(this, [this] { OnDorvoDistintaSetCosto(); });
        return true;
    }
    if (int(e->type()) == kListinoIva) {
        CExceptionReport::Guard(this, [this] { OnDorvoListinoSelezionaIVA(); });
        return true;
    }
    return CDorvoFormDialog::event(e);
}

bool CDlgArticolo::eventFilter(QObject* watched, QEvent* e) {
    // Barcode readers commonly send Enter after the digits. Let through, it would reach the dialog
    // and could press its default button, so it is swallowed in this field.
    if (watched == m_editEAN && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    // By the time FocusOut arrives, focusWidget() already names the widget gaining focus, which is
    // how the cancel button is recognised. The event is still passed on to the base class, so the
    // field itself handles its focus loss normally.
    if (e->type() == QEvent::FocusOut && (watched == m_editCodice || watched == m_editDescrizione) &&
        isVisible()) {
        // Going to "Annulla" checks nothing.
        if (m_btnCancel && QApplication::focusWidget() == m_btnCancel)
            return CDorvoFormDialog::eventFilter(watched, e);
        if (watched == m_editCodice)
            CExceptionReport::Guard(this, [this] { OnKillfocusArtCodiceArticolo(); });
        else
            CExceptionReport::Guard(this, [this] { OnKillfocusArtDescrizione(); });
    }
    return CDorvoFormDialog::eventFilter(watched, e);
}

// The flag is raised before the base class closes the window, because closing can move focus and
// would otherwise start the duplicate code check. It also ensures the preview setting is written
// once, whether the user confirmed or cancelled.
void CDlgArticolo::done(int result) {
    if (!m_bDistrutta) {
        m_bDistrutta = true;
        if (m_pFoto)
            StoreRegistryValueForClass(QStringLiteral("ArticoloAnteprimaFoto"),
                                       QString::asprintf("%d", m_pFoto->GetMostraAnteprima()));
    }
    CDorvoFormDialog::done(result);
}
