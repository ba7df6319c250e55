/*
 * Form for one double-entry registration. m_registrazione holds the record, but while the user
 * edits, the lines live as text and item data in m_List; DoDataExchange copies between the two
 * through FromDomainToList and FromListToDomain. OnEventPreLoad has to come first, since it
 * creates the selectors and the list columns that the later steps fill. Chart, year, date, causals
 * and number depend on one another, and ApplicaPiano brings them into line. Each change of amounts
 * is followed by AggiornaTotali and then ShowWarning, and both ways of saving end in Salva.
 */
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"

#include "data/accounting/CDomainCausaleContabilita.h"
#include "data/accounting/CDomainCausaleContabilitaContoMastro.h"
#include "data/accounting/ContAmounts.h"
#include "accounting/ledger/RigheContiUi.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListDialog.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumento.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgArticoloPartitaDoppia, CDorvoFormDialog)

namespace registrazione_dialog {

// An amount as the lines keep it; an empty or unreadable text counts 0.
Decimal Importo(const QString& text) {
    // The lines keep amounts in the invariant format whatever the user's locale is. Text the user
    // has typed must go through ParseTypedNumber before it comes here.
    Decimal value(0);
    if (text.trimmed().isEmpty() || !value.FromString(text.trimmed(), LOCALE_INVARIANT))
        return Decimal(0);
    return value;
}

QLineEdit* SolaLettura(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

void Sfondo(QWidget* widget, const QColor& colore) {
    // A selector may have no combo box to colour, so null is accepted.
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Both roles are set because the helper serves line edits and combo boxes, which need not
    // paint their background from the same one.
    palette.setColor(QPalette::Base, colore);
    palette.setColor(QPalette::Button, colore);
    widget->setPalette(palette);
}

QString TestoData(const COleDateTime& data) {
    // A date that is null or invalid gives an empty text instead of a formatted placeholder date.
    return data.GetStatus() == COleDateTime::valid ? data.Format(QStringLiteral("%d/%m/%Y")) : QString();
}

} // namespace registrazione_dialog

using namespace registrazione_dialog;

// Builds the widgets, the layout and the connections. The selectors are only configured here;
// their windows are created in OnEventPreLoad, where they take the place of the placeholder
// labels. The precision of the totals is read once, and the amounts the form rounds all use it.
CDlgArticoloPartitaDoppia::CDlgArticoloPartitaDoppia(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_selCausale(nullptr, database), m_selTipo(nullptr, database), m_listenerPiano(this),
      m_listenerCausale(this), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_registrazione(database), m_nPrecisioneTotali(cont_amounts::PrecisioneTotali(database)) {
    setWindowTitle(QStringLiteral("registrazione in partita doppia"));
    m_selPianoDeiConti.SetMandatory(true);
    m_selTipo.SetMandatory(true);
    // The empty choice has id -1, the same value that the company change writes for no causal.
    // OnSelchangeCausaleContabilita ignores ids up to 0, so picking it leaves description and
    // lines alone.
    m_selCausale.EnableNullItem(true, QStringLiteral("*** Nessuna causale ***"), -1);
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listenerPiano);
    m_selCausale.m_arrSelectionChangedListener.append(&m_listenerCausale);

    m_comboSocieta = new CExtComboBox(this);
    m_placeholderPiano = new QLabel(this);
    m_placeholderCausale = new QLabel(this);
    m_placeholderTipo = new QLabel(this);
    m_dateData = new QDateTimeEdit(this);
    m_dateData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateData->setCalendarPopup(true);
    m_editNumero = SolaLettura(this);
    m_editDescrizione = FormFields::NewEdit(this, 255, false);
    m_editDocumentoTipo = SolaLettura(this);
    m_editDocumentoNumero = SolaLettura(this);
    m_editDocumentoData = SolaLettura(this);
    m_btnDocumentoGet = new QPushButton(QStringLiteral("..."), this);
    m_btnDocumentoUnget = new QPushButton(QStringLiteral("X"), this);
    const QIcon icona = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    m_btnMostraDoc = new QPushButton(icona, QStringLiteral("Mostra Doc"), this);
    m_btnMostraVoci = new QPushButton(icona, QStringLiteral("Mostra Voci"), this);
    m_btnMostraDoc->setIconSize(QSize(16, 16));
    m_btnMostraVoci->setIconSize(QSize(16, 16));
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi [F2]"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina [F6]"), this);
    m_btnGestioneConti = new QPushButton(QStringLiteral("Gestione conti di mastro"), this);
    m_List = new CDorvoListEditableCtrl(false, true, true, true, false, true, true, this);
    m_List->SetOwner(this);
    // FromListToDomain takes the lines in row order, so a click on a header must not rearrange
    // them.
    m_List->SetSortable(false);
    m_ListVoci = new CDorvoListEditableCtrl(false, false, false, false, false, false, true, this);
    m_editTotaleDare = new CDecimalCurrencyEdit(this);
    m_editTotaleAvere = new CDecimalCurrencyEdit(this);
    m_editSbilanciamento = new CDecimalCurrencyEdit(this);
    // These three fields are results: AggiornaTotali writes them from the lines, so the user may
    // not type in them.
    for (CDecimalCurrencyEdit* edit : {m_editTotaleDare, m_editTotaleAvere, m_editSbilanciamento})
        edit->setReadOnly(true);
    m_iconaSbilanciamento = new QLabel(this);
    m_iconaSbilanciamento->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    auto* testata = new QGridLayout;
    testata->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    testata->addWidget(m_comboSocieta, 0, 1);
    testata->addWidget(new QLabel(QStringLiteral("Piano dei conti"), this), 0, 2);
    testata->addWidget(m_placeholderPiano, 0, 3);
    testata->addWidget(new QLabel(QStringLiteral("Causale contabilità"), this), 1, 0);
    testata->addWidget(m_placeholderCausale, 1, 1);
    testata->addWidget(new QLabel(QStringLiteral("Tipo registrazione"), this), 1, 2);
    testata->addWidget(m_placeholderTipo, 1, 3);
    testata->addWidget(new QLabel(QStringLiteral("Data"), this), 2, 0);
    testata->addWidget(m_dateData, 2, 1);
    testata->addWidget(new QLabel(QStringLiteral("Numero"), this), 2, 2);
    testata->addWidget(m_editNumero, 2, 3);
    testata->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 3, 0);
    testata->addWidget(m_editDescrizione, 3, 1, 1, 3);
    testata->setColumnStretch(1, 1);
    testata->setColumnStretch(3, 1);
    layout->addLayout(testata);

    auto* documento = new QHBoxLayout;
    documento->addWidget(new QLabel(QStringLiteral("Documento  Tipo"), this));
    documento->addWidget(m_editDocumentoTipo, 1);
    documento->addWidget(new QLabel(QStringLiteral("N°"), this));
    documento->addWidget(m_editDocumentoNumero);
    documento->addWidget(new QLabel(QStringLiteral("del"), this));
    documento->addWidget(m_editDocumentoData);
    documento->addWidget(m_btnDocumentoGet);
    documento->addWidget(m_btnDocumentoUnget);
    documento->addWidget(m_btnMostraDoc);
    documento->addWidget(m_btnMostraVoci);
    layout->addLayout(documento);

    m_groupDocumento = new QGroupBox(QStringLiteral("VOCI DOCUMENTO"), this);
    auto* voci = new QVBoxLayout(m_groupDocumento);
    voci->addWidget(m_ListVoci);
    layout->addWidget(m_groupDocumento, 1);

    m_groupVoci = new QGroupBox(QStringLiteral("VOCI REGISTRAZIONE"), this);
    auto* righe = new QVBoxLayout(m_groupVoci);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAggiungi);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch(1);
    comandi->addWidget(m_btnGestioneConti);
    righe->addLayout(comandi);
    righe->addWidget(m_List, 1);
    // With both groups visible the spare height is shared 2 to 1 in favour of the registration's
    // lines; with the document's lines hidden this group gets all of it.
    layout->addWidget(m_groupVoci, 2);

    auto* totali = new QHBoxLayout;
    totali->addWidget(new QLabel(QStringLiteral("TOTALE DARE"), this));
    totali->addWidget(m_editTotaleDare);
    totali->addWidget(new QLabel(QStringLiteral("TOTALE AVERE"), this));
    totali->addWidget(m_editTotaleAvere);
    totali->addWidget(new QLabel(QStringLiteral("SBILANCIAMENTO"), this));
    totali->addWidget(m_editSbilanciamento);
    totali->addWidget(m_iconaSbilanciamento);
    layout->addLayout(totali);
    ButtonRows::AddOkCancel(this, layout);

    // The activated signal comes only from a choice made by the user, so filling the combo or
    // selecting a company from code does not run the handler. It also comes when the same company
    // is picked again, which the handler checks for.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnCbnSelchangeArticolopdSocieta(); });
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnBnClickedArticolopdAdd(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnBnClickedArticolopdDel(); });
    connect(m_btnGestioneConti, &QPushButton::clicked, this, [this] { OnBnClickedGestioneConti(); });
    connect(m_btnDocumentoGet, &QPushButton::clicked, this, [this] { OnBnClickedArticolopdDocumentoGet(); });
    connect(m_btnDocumentoUnget, &QPushButton::clicked, this,
            [this] { OnBnClickedArticolopdDocumentoUnget(); });
    connect(m_btnMostraDoc, &QPushButton::clicked, this, [this] { OnBnClickedArticolopdDocumentoMostra(); });
    connect(m_btnMostraVoci, &QPushButton::clicked, this,
            [this] { OnBnClickedArticolopdDocumentoMostraVoci(); });
}

CDlgArticoloPartitaDoppia::~CDlgArticoloPartitaDoppia() = default;

// To be called before the form opens. The flag makes OnEventLoad skip the database read, which
// would replace the record handed in, and makes OnEventPostLoad keep its description.
void CDlgArticoloPartitaDoppia::SetArticoloPartitaDoppia(const CDomainArticoloPartitaDoppia& registrazione) {
    m_registrazione = registrazione;
    m_bPreset = true;
}

// Rounded to the same precision as entered amounts, so that a cell reset to zero is written like
// the computed ones.
QString CDlgArticoloPartitaDoppia::Zero() const {
    return cont_amounts::ToText(cont_amounts::Rounded(Decimal(0), m_nPrecisioneTotali));
}

// What the selector shows wins over the record, since the record takes the selector's choice only
// on saving or in ApplicaPiano. The record's chart serves while the selector has nothing chosen.
long CDlgArticoloPartitaDoppia::PianoSelezionato() const {
    const long id = m_selPianoDeiConti.GetID();
    return id > 0 ? id : m_registrazione.Get_ID_PIANO_DEI_CONTI();
}

// --- Opening -------------------------------------------------------------------------------

void CDlgArticoloPartitaDoppia::InsertListColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodice, QStringLiteral("Codice"), 100, LVCFMT_LEFT,
                                          T::eText, T::eEditText);
    // This column also carries the account's id as item data. The id is what gets saved and
    // checked; the text beside it is for the reader.
    CDorvoListWindowSupport::InsertColumn(*m_List, eColConto, QStringLiteral("Conto"), 450, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDare, QStringLiteral("Dare"), 90, LVCFMT_RIGHT,
                                          T::eCurrency, T::eEditText, m_nPrecisioneTotali);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColAvere, QStringLiteral("Avere"), 90, LVCFMT_RIGHT,
                                          T::eCurrency, T::eEditText, m_nPrecisioneTotali);
}

void CDlgArticoloPartitaDoppia::InsertListColumnsVociDocumento() {
    using T = CDorvoListColumnInfo;
    // No editor type is given for these columns: the document's lines are shown for reference and
    // are not changed from here.
    CDorvoListWindowSupport::InsertColumn(*m_ListVoci, eColArticolo, QStringLiteral("Codice Art."), 100,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_ListVoci, eColDescrizione, QStringLiteral("Descrizione"), 150,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_ListVoci, eColImponibile, QStringLiteral("Imp. netto"), 90,
                                          LVCFMT_RIGHT, T::eCurrency);
    CDorvoListWindowSupport::InsertColumn(*m_ListVoci, eColIva, QStringLiteral("Cod. Iva"), 90, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_ListVoci, eColImportoIva, QStringLiteral("Imp. Iva"), 90,
                                          LVCFMT_RIGHT, T::eCurrency);
}

bool CDlgArticoloPartitaDoppia::OnEventPreLoad() {
    // The company has to be known before the selectors are set up, as the charts are filtered by
    // it; a record without one takes the user's.
    if (m_registrazione.Get_SOCIETA_ID() <= 0)
        m_registrazione.Set_SOCIETA_ID(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
    const struct {
        CDorvoAutoChildComboSelect* selettore;
        QLabel* posto;
    } selettori[] = {{&m_selPianoDeiConti, m_placeholderPiano},
                     {&m_selCausale, m_placeholderCausale},
                     {&m_selTipo, m_placeholderTipo}};
    // The filters go in before the selectors get their windows, so that a first fill is already
    // limited to this company and, for the causals, to this chart.
    m_selPianoDeiConti.SetIdSocieta(m_registrazione.Get_SOCIETA_ID());
    m_selCausale.SetIdPianoDeiConti(m_registrazione.Get_ID_PIANO_DEI_CONTI());
    for (const auto& s : selettori) {
        s.selettore->SetOperation(GetOperation());
        s.selettore->SetDatabase(GetDatabase());
        s.selettore->Create(this);
        AddChildDialogWithPlaceHolder(s.selettore, s.posto, true);
    }
    MostraVoci();
    // Without columns FromDomainToList returns at once, so they are inserted here, ahead of the
    // exchange that shows the record.
    InsertListColumns();
    InsertListColumnsVociDocumento();
    m_ListVoci->SetSortable(false);
    m_editTotaleDare->Init(m_totaleDare, m_nPrecisioneTotali, false);
    m_editTotaleAvere->Init(m_totaleAvere, m_nPrecisioneTotali, false);
    m_editSbilanciamento->Init(m_sbilanciamento, m_nPrecisioneTotali, false);
    // Only the company combo is exchanged here: the bean needs its control before Carica can fill
    // it. Running the whole DoDataExchange would show a record that has not been read yet.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    });
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanSocieta->EnableWindow(TRUE);
    m_beanSocieta->Carica();
    const int lato = style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_iconaSbilanciamento->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(lato, lato));
    return true;
}

bool CDlgArticoloPartitaDoppia::OnEventLoad() {
    const int operation = GetOperation();
    // A new registration has no row to read, and a preset one already has its data. The other
    // cases read the row, and a missing row or a database error makes the load fail.
    if (operation != eOperationInsert && operation != eOperationNew && !m_bPreset) {
        try {
            if (!m_registrazione.DB_Load())
                return false;
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return false;
        }
    }
    // This also serves a new registration that was handed in with a document already attached,
    // which is why it stands outside the branch above.
    if (m_registrazione.Get_DOCUMENTO_ID() > 0) {
        MostraDocumento();
        LoadVociDocumento(m_registrazione.Get_DOCUMENTO_ID());
    }
    return true;
}

// Saving moves the lines, the three selectors and the company into the record; loading does the
// reverse. The plain fields at the end go through the DDX calls, which work in both directions.
void CDlgArticoloPartitaDoppia::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    if (pDX->m_bSaveAndValidate) {
        // The record's lines are out of date while the list is being edited. CheckConti and
        // CheckQuadratura look at the record, so they rely on this copy having been made.
        FromListToDomain();
        m_registrazione.Set_ID_PIANO_DEI_CONTI(m_selPianoDeiConti.Save());
        m_registrazione.Set_CAUSALE_CONTABILITA_ID(m_selCausale.Save());
        m_registrazione.Set_F_TIPO_REGISTRAZIONE(m_selTipo.Save());
        m_beanSocieta->Memorizza();
        // With no company chosen in the combo the record keeps the one it had.
        if (m_beanSocieta->GetID() > 0)
            m_registrazione.Set_SOCIETA_ID(m_beanSocieta->GetID());
    } else {
        m_selPianoDeiConti.SetID(m_registrazione.Get_ID_PIANO_DEI_CONTI());
        m_selPianoDeiConti.Select();
        m_selCausale.SetID(m_registrazione.Get_CAUSALE_CONTABILITA_ID());
        m_selCausale.Select();
        m_selTipo.SetID(m_registrazione.Get_F_TIPO_REGISTRAZIONE());
        m_selTipo.Select();
        FromDomainToList();
        // The registration number is only shown and never read back from its field; it changes
        // through ImpostaNumeroRegistrazione.
        MostraNumero();
        // These two texts are prepared by MostraDocumento, which therefore has to run whenever the
        // attached document changes.
        m_editDocumentoNumero->setText(m_strNumeroDocumento);
        m_editDocumentoData->setText(m_strDataDocumento);
    }
    DDX_DateTimeCtrl(pDX, m_dateData, m_registrazione.Ref_DATA());
    DDX_Text(pDX, m_editDescrizione, m_registrazione.Ref_DESCRIZIONE());
    DDX_Text(pDX, m_editDocumentoTipo, m_registrazione.Ref_DOCUMENTO_TIPO());
}

bool CDlgArticoloPartitaDoppia::OnEventPostLoad() {
    m_beanSocieta->SetID(m_registrazione.Get_SOCIETA_ID());
    m_beanSocieta->Seleziona();
    m_selPianoDeiConti.SetIdSocieta(m_registrazione.Get_SOCIETA_ID());
    const int operation = GetOperation();
    if (operation == eOperationInsert || operation == eOperationNew) {
        const long causale = m_registrazione.Get_CAUSALE_CONTABILITA_ID();
        // A causal that came with the record first offers its description and its lines. With no
        // causal the call returns without touching anything.
        OnSelchangeCausaleContabilita(causale);
        m_selPianoDeiConti.Load();
        // A chart handed in is kept; otherwise the new registration starts on the company's
        // current chart.
        if (m_selPianoDeiConti.GetID() < 1)
            m_selPianoDeiConti.SelectCurrent();
        else
            m_selPianoDeiConti.Select();
        // A description handed in (a document posted by hand) stays.
        ApplicaPiano(m_selPianoDeiConti.GetID(), !m_bPreset);
        // ApplicaPiano has reset the causal selector to -1 but has left the id in the record. The
        // selector is therefore filled again and put back on the record's causal.
        m_selCausale.SetIdPianoDeiConti(m_selPianoDeiConti.GetID());
        m_selCausale.Load();
        m_selCausale.SetID(m_registrazione.Get_CAUSALE_CONTABILITA_ID());
        m_selCausale.Select();
    } else {
        if (operation == eOperationView) {
            // Viewing locks both lists, while the two buttons that merely show the document or its
            // lines stay usable.
            m_List->SetEdit(false);
            m_ListVoci->SetEdit(false);
            m_btnMostraDoc->setEnabled(true);
            m_btnMostraVoci->setEnabled(true);
        }
        // An existing registration keeps its chart. Changing it would run ApplicaPiano, which
        // gives the record another year, another date and a new number.
        m_selPianoDeiConti.EnableWindow(false);
        // The charts are read again because the company was set just above; the id is set after
        // that so that the stored chart is selected in the fresh list.
        m_selPianoDeiConti.Load();
        m_selPianoDeiConti.SetID(m_registrazione.Get_ID_PIANO_DEI_CONTI());
        m_selPianoDeiConti.Select();
        m_selCausale.SetIdPianoDeiConti(m_registrazione.Get_ID_PIANO_DEI_CONTI());
        m_selCausale.Load();
        m_selCausale.SetID(m_registrazione.Get_CAUSALE_CONTABILITA_ID());
        m_selCausale.Select();
    }
    // The background colours mark fields open to input, so the view mode goes without them.
    if (operation != eOperationView) {
        Sfondo(m_editDescrizione, Qt::white);
        Sfondo(m_selCausale.GetComboBox(), QColor(230, 247, 179));
        Sfondo(m_comboSocieta, QColor(235, 231, 254));
    }
    LimitaData();
    // Totals are not kept with the record's fields but worked out from the list, so opening
    // computes them just as an edit does.
    AggiornaTotali();
    ShowWarning();
    return true;
}

// --- Lines and domain ------------------------------------------------------------------------

void CDlgArticoloPartitaDoppia::FromDomainToList() {
    // A data exchange that runs before the columns exist would have no cells to write to, so it
    // leaves the list alone.
    if (m_List->GetColumnCount() == 0)
        return;
    m_List->DeleteAllItems();
    const CDomainDettaglioArticoloPartitaDoppia& righe = m_registrazione.GetDettaglio();
    for (int i = 0; i < righe.GetSize(); ++i) {
        const CDomainArticoloPartitaDoppiaMastro& riga = righe.GetAt(i);
        const int row = m_List->InsertItem(m_List->GetItemCount(), riga.Get_CONTO_DI_MASTRO_CODICE());
        m_List->SetItemText(row, eColConto,
                            riga.Get_CONTO_DI_MASTRO_CODICE() + QLatin1Char(' ') +
                                riga.Get_CONTO_DI_MASTRO_DENOMINAZIONE());
        // The id is stored as an unsigned 32-bit value; readers have to turn it back through int
        // to recover a negative one.
        m_List->SetItemData(row, eColConto, DWORD(riga.Get_CONTO_DI_MASTRO_ID()));
        m_List->SetItemText(row, eColDare, cont_amounts::ToText(riga.Get_IMPORTO_DARE()));
        m_List->SetItemText(row, eColAvere, cont_amounts::ToText(riga.Get_IMPORTO_AVERE()));
    }
}

void CDlgArticoloPartitaDoppia::FromListToDomain() {
    CDomainDettaglioArticoloPartitaDoppia& righe = m_registrazione.RefDettaglio();
    // The lines are rebuilt from scratch, so rows that were added or deleted in the list need no
    // tracking of their own.
    righe.RemoveAll();
    const CDomainArticoloPartitaDoppiaMastro modello(GetDatabase()); // the precision, read once
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        CDomainArticoloPartitaDoppiaMastro riga(modello);
        riga.Set_ID_ARTICOLO_PARTITA_DOPPIA(m_registrazione.Get_ID());
        // The cast through int restores the sign. A missing account, -1, is stored as 4294967295;
        // int makes it -1 again, whereas a direct cast to a 64-bit long would keep the large
        // positive number and CheckConti would take it for a real account.
        riga.Set_CONTO_DI_MASTRO_ID(long(int(m_List->GetItemData(row, eColConto))));
        riga.Set_CONTO_DI_MASTRO_CODICE(m_List->GetItemText(row, eColCodice));
        riga.Set_CONTO_DI_MASTRO_DENOMINAZIONE(m_List->GetItemText(row, eColConto));
        riga.Set_IMPORTO_DARE(Importo(m_List->GetItemText(row, eColDare)));
        riga.Set_IMPORTO_AVERE(Importo(m_List->GetItemText(row, eColAvere)));
        righe.Add(&riga);
    }
}

void CDlgArticoloPartitaDoppia::MostraNumero() {
    m_editNumero->setText(QString::number(m_registrazione.Get_NUMERO()));
}

void CDlgArticoloPartitaDoppia::MostraDocumento() {
    m_strDataDocumento = TestoData(m_registrazione.Get_DOCUMENTO_DATA());
    // Series and number are joined only when a document is attached; otherwise the text is empty,
    // which is what clears the field after a detach.
    m_strNumeroDocumento =
        m_registrazione.Get_DOCUMENTO_ID() > 0
            ? CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(m_registrazione.Get_DOCUMENTO_SERIE(),
                                                             m_registrazione.Get_DOCUMENTO_NUMERO())
            : QString();
    m_editDocumentoTipo->setText(m_registrazione.Get_DOCUMENTO_TIPO());
    m_editDocumentoNumero->setText(m_strNumeroDocumento);
    m_editDocumentoData->setText(m_strDataDocumento);
}

// --- Chart, causal, company ------------------------------------------------------------------

void CDlgArticoloPartitaDoppia::LimitaData() {
    const long anno = m_registrazione.Get_ANNO();
    // A record without a year puts no bounds on the date and leaves the range as it is.
    if (anno <= 0)
        return;
    // For 2024 the range runs from 01/01/2024 00:00:00 to 31/12/2024 23:59:59, both included. Qt
    // forces the field's value into the range, so narrowing it can change the date shown.
    m_dateData->setDateTimeRange(QDateTime(QDate(int(anno), 1, 1), QTime(0, 0, 0)),
                                 QDateTime(QDate(int(anno), 12, 31), QTime(23, 59, 59)));
}

// Puts a chart into the registration together with what depends on it: the year, the date, the
// list of causals and the number. It serves the opening of a new registration and the changes of
// chart and of company; svuotaDescrizione tells whether the description goes too.
void CDlgArticoloPartitaDoppia::ApplicaPiano(long id, bool svuotaDescrizione) {
    // The listener is attached to the selector before the constructor makes the date field, so a
    // notification could arrive when there is no field yet.
    if (!m_dateData)
        return;
    // GetAnnoDaID takes no id and answers for the selector's own choice, so the selector must
    // already stand on the chart passed as id.
    const long anno = id > 0 ? m_selPianoDeiConti.GetAnnoDaID() : -1;
    m_registrazione.Set_ID_PIANO_DEI_CONTI(id);
    // When the chart gives no year, the record keeps its year and its date.
    if (anno > 0) {
        m_registrazione.Set_ANNO(anno);
        // The date is read before LimitaData, because the new range would already have pulled the
        // field to one of its ends.
        const QDateTime prima = m_dateData->dateTime();
        // Day and month are kept and only the year changes: 15/03/2024 under a chart of 2025
        // becomes 15/03/2025.
        QDate giorno(int(anno), prima.date().month(), prima.date().day());
        if (!giorno.isValid()) { // 29 February in a year without it: 1 March
            const QDate dopo = prima.date().addDays(1);
            giorno = QDate(int(anno), dopo.month(), dopo.day());
        }
        // The range moves before the value. With the range still ending in 2024 the field would
        // not accept a date in 2025.
        LimitaData();
        const QDateTime nuova(giorno, prima.time());
        m_dateData->setDateTime(nuova);
        // The record gets the same date as the field at once, so the two agree before the number
        // is worked out below.
        m_registrazione.Set_DATA(COleDateTime(nuova));
    }
    m_selCausale.SetIdPianoDeiConti(id);
    // The causals offered belong to one chart, so the former choice is dropped in the selector.
    // The causal id in the record is not touched here, and OnEventPostLoad relies on that.
    m_selCausale.SetID(-1);
    m_selCausale.Load();
    m_selCausale.Select();
    if (svuotaDescrizione) {
        m_registrazione.Ref_DESCRIZIONE().clear();
        m_editDescrizione->clear();
    }
    try {
        // Provisional: the save takes the number again inside its transaction.
        m_registrazione.ImpostaNumeroRegistrazione();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    MostraNumero();
}

void CDlgArticoloPartitaDoppia::OnSelchangePianoDeiConti(long id) {
    ApplicaPiano(id, true);
}

void CDlgArticoloPartitaDoppia::OnSelchangeCausaleContabilita(long id) {
    CDomainCausaleContabilita causale(GetDatabase());
    causale.Set_ID(id);
    try {
        // The empty choice and a causal that no longer exists leave the record, the description
        // and the lines as they are.
        if (id <= 0 || !causale.DB_Load())
            return;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    m_registrazione.Set_CAUSALE_CONTABILITA_ID(causale.Get_ID());
    m_registrazione.Set_CAUSALE_CONTABILITA_DESCRIZIONE(causale.Get_DESCRIZIONE());
    // Description and lines are asked about separately, so the user can replace one and keep the
    // other. What is still empty is filled without a question.
    if (m_editDescrizione->text().isEmpty() ||
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!!\n\nLa descrizione della registrazione contiene già del testo.\n"
                           "Sostituire questo con il testo predefinito della nuova causale?"),
            MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_editDescrizione->setText(causale.Get_DESCRIZIONE());
    if (m_List->GetItemCount() == 0 ||
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nLa registrazione contiene già delle voci.\n"
                                     "Sostituire queste con quelle predefinite della nuova causale?"),
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_List->DeleteAllItems();
        const CDomainDettaglioCausaleContabilita& conti = causale.GetDettaglio();
        for (int i = 0; i < conti.GetSize(); ++i) {
            const CDomainCausaleContabilitaContoMastro& conto = conti.GetAt(i);
            const int row = m_List->InsertItem(m_List->GetItemCount(), conto.Get_CONTO_MASTRO_CODICE());
            m_List->SetItemText(row, eColConto, conto.Get_CONTO_MASTRO_DENOMINAZIONE());
            m_List->SetItemData(row, eColConto, DWORD(conto.Get_CONTO_MASTRO_ID()));
            // Only the accounts are taken from the causal; both amounts start at zero and are
            // typed by the user.
            m_List->SetItemText(row, eColDare, Zero());
            m_List->SetItemText(row, eColAvere, Zero());
        }
        // The replaced rows took their amounts with them, so the totals and the warning have to
        // follow.
        AggiornaTotali();
        ShowWarning();
    }
}

void CDlgArticoloPartitaDoppia::OnCbnSelchangeArticolopdSocieta() {
    // The old company is noted before the record is overwritten, so that picking the same one
    // again does not wipe the lines below.
    const long prima = m_registrazione.Get_SOCIETA_ID();
    m_beanSocieta->Memorizza();
    m_registrazione.Set_SOCIETA_ID(m_beanSocieta->GetID());
    if (m_registrazione.Get_SOCIETA_ID() == prima)
        return;
    m_selPianoDeiConti.SetIdSocieta(m_registrazione.Get_SOCIETA_ID());
    m_selPianoDeiConti.Load();
    // The chart has to be settled before ApplicaPiano runs, since that reads the year from the
    // selector's choice.
    m_selPianoDeiConti.SelectCurrent();
    m_registrazione.Set_CAUSALE_CONTABILITA_ID(-1);
    // The new company's chart: its year bounds the date, the number is the company's.
    ApplicaPiano(m_selPianoDeiConti.GetID(), false);
    // The lines point to accounts of the former company's chart, so they cannot stay under the new
    // one.
    m_List->DeleteAllItems();
    AggiornaTotali();
    ShowWarning();
}

// --- Editing the lines -----------------------------------------------------------------------

int CDlgArticoloPartitaDoppia::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // Returning 1 refuses the edit and 0 allows it. The document's list and unknown columns are
    // refused; code and amounts open as plain text, and only the account column needs preparation.
    if (list != m_List)
        return 1;
    const int column = info.item.iSubItem;
    if (column == eColCodice || column == eColDare || column == eColAvere)
        return 0;
    if (column != eColConto)
        return 1;
    // For a combo column lParam carries the editor widget. The checked cast turns an unexpected or
    // missing widget into a refusal instead of a bad access.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 1;
    const int row = info.item.iItem;
    try {
        // An empty row offers the accounts of the chart, a row with an account its sub-accounts.
        std::optional<long> padre;
        if (!m_List->GetItemText(row, eColCodice).isEmpty())
            padre = long(int(m_List->GetItemData(row, eColConto)));
        // The combo is filled anew at each opening because the accounts offered depend on the row:
        // repeated choices in one row lead down from an account to its sub-accounts.
        RigheContiUi::CaricaConti(GetDatabase(), combo, PianoSelezionato(), padre);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        // With the accounts unread the combo would hold incomplete choices, so the edit is not
        // opened.
        return 1;
    }
    return 0;
}

int CDlgArticoloPartitaDoppia::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // A null text means that the edit was cancelled, and the row stays as it was. Below, 1 lets
    // the list take over the edited text, while 0 means that it must not, either because the input
    // was refused or because the cells are already written here.
    if (list != m_List || !info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    const QString text = *info.item.pszText;
    try {
        if (column == eColCodice) {
            // An emptied code does not detach the account: the row keeps the one it had.
            if (text.trimmed().isEmpty())
                return 0;
            // A code names an account of the registration's chart only.
            RigheContiUi::SConto conto;
            if (!RigheContiUi::ContoDaCodice(this, GetDatabase(), text.trimmed(), PianoSelezionato(), conto))
                return 0;
            // Code, name and id are written together, since a row whose code and id disagree would
            // be shown as one account and saved as another. The code is the one from the database,
            // not the text typed.
            m_List->SetItemText(row, eColCodice, conto.codice);
            m_List->SetItemText(row, eColConto, conto.codice + QLatin1Char(' ') + conto.denominazione);
            m_List->SetItemData(row, eColConto, DWORD(conto.id));
            return 0;
        }
        if (column == eColConto) {
            // Here lParam carries the id of the chosen item. The query checks that it belongs to
            // the registration's chart and fetches the code, which the account column does not
            // supply by itself.
            const long id = long(int(info.item.lParam));
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(id), qlonglong(PianoSelezionato())});
            rs.Open("SELECT CODICE FROM CONTO_DI_MASTRO WHERE ID = ? AND ID_PIANO_DEI_CONTI = ?",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (rs.IsEOF())
                return 0;
            m_List->SetItemText(row, eColCodice, rs.GetString(0));
            // Only the code cell was written here; 1 leaves the account cell itself to the list.
            return 1;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return 0;
    }
    if (column != eColDare && column != eColAvere)
        return 0;
    // An empty amount counts as 0. Other text is read in the user's own format and passed on in
    // invariant form, so with a decimal comma 12,50 becomes 12.50 before Importo sees it.
    QString invariant = QStringLiteral("0");
    if (!text.trimmed().isEmpty() && !CLocaleService::ParseTypedNumber(text, &invariant)) {
        AfxMessageBox(QStringLiteral("Immettere un numero."), MB_ICONEXCLAMATION);
        return 0;
    }
    // Rounding comes before the sign test. With two decimals, -0.004 becomes 0 and is accepted,
    // while -0.01 is refused.
    const Decimal importo = cont_amounts::Rounded(Importo(invariant), m_nPrecisioneTotali);
    if (importo < Decimal(0)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nL'importo non può essere negativo."),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    m_List->SetItemText(row, column, cont_amounts::ToText(importo));
    // A line is either debit or credit, so writing one side resets the other. A line with 0 in
    // Dare and 100 in Avere becomes 40 and 0 when 40 is typed in Dare.
    m_List->SetItemText(row, column == eColDare ? eColAvere : eColDare, Zero());
    AggiornaTotali();
    ShowWarning();
    // The rounded amount is already in the cell; returning 1 would put the raw typed text over it.
    return 0;
}

void CDlgArticoloPartitaDoppia::OnBnClickedArticolopdAdd() {
    const int row = RigheContiUi::AggiungiRiga(*m_List);
    // Both amounts start at zero, so a new line leaves the totals unchanged and they need no
    // update here.
    m_List->SetItemText(row, eColDare, Zero());
    m_List->SetItemText(row, eColAvere, Zero());
    // The account editor opens right away. The code cell is still empty, so the combo offers the
    // top accounts of the chart.
    m_List->EditLabel(row, eColConto);
}

void CDlgArticoloPartitaDoppia::OnBnClickedArticolopdDel() {
    // False covers both an empty selection and a No from the user; the lines are then unchanged
    // and so are the totals.
    if (!RigheContiUi::EliminaSelezionate(this, *m_List))
        return;
    AggiornaTotali();
    ShowWarning();
}

void CDlgArticoloPartitaDoppia::OnBnClickedGestioneConti() {
    RigheContiUi::GestioneConti(this, GetDatabase(), m_registrazione.Get_SOCIETA_ID(), PianoSelezionato());
}

void CDlgArticoloPartitaDoppia::keyPressEvent(QKeyEvent* event) {
    if (RigheContiUi::TastoRighe(
            event, GetOperation() != eOperationView, m_btnAggiungi, [this] { OnBnClickedArticolopdAdd(); },
            m_btnElimina, [this] { OnBnClickedArticolopdDel(); }))
        return;
    // Keys that are not F2 or F6, or whose button is disabled, still reach the base form, as do
    // all keys in view mode.
    CDorvoFormDialog::keyPressEvent(event);
}

// --- Document --------------------------------------------------------------------------------

void CDlgArticoloPartitaDoppia::OnBnClickedArticolopdDocumentoGet() {
    // The document list belongs to another module and is obtained through an action. When that
    // gives no window, the command ends without any change.
    CDorvoListDialog* lista = CApplicationAdministrator::GetInstance()->GetObjecAsDorvoListDialog(
        CDorvoActionString(QStringLiteral("?module=magazzino&action=listadocumento")));
    if (!lista)
        return;
    lista->SetOperation(eOperationSelect);
    if (lista->DoModal() != IDOK) {
        lista->Delete();
        return;
    }
    // The id is read before Delete, after which the window may not be used. Both ways out of the
    // dialog have to call Delete.
    const long id = lista->GetVirtualPropertyAsLong(QStringLiteral("idDocumento"));
    lista->Delete();
    if (m_registrazione.DB_LoadDocumento(id))
        MostraDocumento();
    LoadVociDocumento(id);
}

void CDlgArticoloPartitaDoppia::OnBnClickedArticolopdDocumentoUnget() {
    // Only the link to the document is undone. The registration's own lines and amounts in m_List
    // stay.
    m_registrazione.DisassociaDocumento();
    m_strDataDocumento.clear();
    m_strNumeroDocumento.clear();
    MostraDocumento();
    m_ListVoci->DeleteAllItems();
}

void CDlgArticoloPartitaDoppia::OnBnClickedArticolopdDocumentoMostra() {
    if (m_registrazione.Get_DOCUMENTO_ID() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nNessun documento associato alla registrazione"),
                      MB_ICONEXCLAMATION);
        return;
    }
    const QString action = QStringLiteral("?module=magazzino&action=visualizzadocumento&idDocumento=%1")
                               .arg(m_registrazione.Get_DOCUMENTO_ID());
    // The view's own result (closed without OK) is no failure: only a missing document window
    // is told.
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // The action is looked up before it is run, so that a missing function can be told apart from
    // a document window that was simply closed.
    if (!app->GetModule()->GetAction(CDorvoActionString(action))) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    app->ExecuteAction(action);
}

void CDlgArticoloPartitaDoppia::OnBnClickedArticolopdDocumentoMostraVoci() {
    m_bMostraVoci = !m_bMostraVoci;
    MostraVoci();
}

void CDlgArticoloPartitaDoppia::MostraVoci() {
    // The layout gives the registration's lines the room the document's lines leave.
    m_btnMostraVoci->setText(m_bMostraVoci ? QStringLiteral("Nascondi Voci") : QStringLiteral("Mostra Voci"));
    // OnEventPreLoad calls this too, so the button's text and the group's visibility agree with
    // m_bMostraVoci from the start.
    m_groupDocumento->setVisible(m_bMostraVoci);
    // Activating the layout redistributes the space now, before the repaint, instead of waiting
    // for the next layout event.
    if (layout())
        layout()->activate();
    update();
}

void CDlgArticoloPartitaDoppia::LoadVociDocumento(long idDocumento) {
    // The list is emptied before anything can fail, so lines of a previous document never remain
    // beside another one. An id of 0 or less just clears it.
    m_ListVoci->DeleteAllItems();
    if (idDocumento <= 0)
        return;
    try {
        CDomainDocumentoMagazzino documento(GetDatabase());
        documento.Set_ID(idDocumento);
        if (!documento.DB_Load())
            return;
        const CDomainDettaglioDocumento* voci = documento.Get_DETTAGLIO();
        // A document without a detail object gives no rows.
        for (int i = 0; voci && i < voci->GetSize(); ++i) {
            const CDomainVoceDocumento* voce = voci->GetAt(i);
            // Net amount and VAT take the document's extra discount into account and are rounded
            // line by line. They are for display only: AggiornaTotali does not read this list.
            const Decimal netto = cont_amounts::Rounded(
                voce->Get_TOTALE_IMPORTO_NETTO(documento.Get_SCONTO_EXTRA()), m_nPrecisioneTotali);
            const Decimal iva = cont_amounts::Rounded(voce->Get_TOTALE_IVA(documento.Get_SCONTO_EXTRA()),
                                                      m_nPrecisioneTotali);
            const int row = m_ListVoci->InsertItem(m_ListVoci->GetItemCount(), voce->Get_ID_ARTICOLO());
            m_ListVoci->SetItemText(row, eColDescrizione, voce->Get_DESCRIZIONE());
            m_ListVoci->SetItemText(row, eColImponibile, cont_amounts::ToText(netto));
            m_ListVoci->SetItemText(row, eColIva, voce->Get_ID_IVA());
            m_ListVoci->SetItemText(row, eColImportoIva, cont_amounts::ToText(iva));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// --- Totals and saving -----------------------------------------------------------------------

void CDlgArticoloPartitaDoppia::AggiornaTotali() {
    // The sums come from the text in the list and not from the record, whose lines are only
    // refreshed when the form is saved.
    Decimal dare(0);
    Decimal avere(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        dare = dare + Importo(m_List->GetItemText(row, eColDare));
        avere = avere + Importo(m_List->GetItemText(row, eColAvere));
    }
    m_totaleDare = cont_amounts::Rounded(dare, m_nPrecisioneTotali);
    m_totaleAvere = cont_amounts::Rounded(avere, m_nPrecisioneTotali);
    // The difference has no sign: 100 in Dare against 80 in Avere gives 20, and so does 80 against
    // 100.
    m_sbilanciamento = cont_amounts::Rounded((avere - dare).Absolute(), m_nPrecisioneTotali);
    m_editTotaleDare->Set_Number(m_totaleDare);
    m_editTotaleAvere->Set_Number(m_totaleAvere);
    m_editSbilanciamento->Set_Number(m_sbilanciamento);
}

void CDlgArticoloPartitaDoppia::ShowWarning() {
    // This compares the totals kept by AggiornaTotali, so that has to run first; otherwise the
    // warning describes the lines as they were before the edit.
    const bool sbilanciata = !(m_totaleDare == m_totaleAvere);
    // The beep sounds only when the registration goes from balanced to unbalanced. Entering 100 in
    // Dare beeps, 40 in Avere does not beep again, and a further 60 balances the totals and arms
    // the beep for the next time.
    if (sbilanciata && !m_bAvvisoVisibile)
        QApplication::beep();
    m_bAvvisoVisibile = sbilanciata;
    m_iconaSbilanciamento->setVisible(sbilanciata);
    // Red while the registration does not balance.
    QPalette palette = m_editSbilanciamento->palette();
    // The normal colour is taken from the application's palette, because the field's own palette
    // may still hold the red set earlier.
    palette.setColor(QPalette::Text, m_sbilanciamento > Decimal(0)
                                         ? QColor(255, 0, 0)
                                         : QApplication::palette().color(QPalette::Text));
    m_editSbilanciamento->setPalette(palette);
    m_editSbilanciamento->update();
}

bool CDlgArticoloPartitaDoppia::CheckQuadratura() {
    // The totals come from the record, so the lines must have been copied into it before. An
    // imbalance does not forbid saving: the user may go on, but No is the default answer.
    if (m_registrazione.GetTotaleDare() == m_registrazione.GetTotaleAvere())
        return true;
    return AfxMessageBox(
               QStringLiteral("ATTENZIONE!\n\nLa registrazione non quadra: i totali DARE e AVERE sono "
                              "diversi.\n\nSicuri di voler continuare?"),
               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool CDlgArticoloPartitaDoppia::CheckConti() {
    const CDomainDettaglioArticoloPartitaDoppia& righe = m_registrazione.GetDettaglio();
    for (int i = 0; i < righe.GetSize(); ++i) {
        // A line without an account has an id of 0 or less, for instance a row added with F2 whose
        // combo was closed without a choice.
        if (righe.GetAt(i).Get_CONTO_DI_MASTRO_ID() > 0)
            continue;
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nLa voce %1 della registrazione non ha un conto.\n"
                                     "Scegliere il conto oppure eliminare la voce.")
                          .arg(i + 1),
                      MB_ICONEXCLAMATION);
        m_List->UnselectAllItems();
        // The record's lines were copied in row order, so the index of the line is also its row in
        // the list.
        m_List->SelectItem(i, true);
        m_List->EnsureVisible(i, false);
        return false;
    }
    // With no lines the loop has nothing to object to, and the chart is the only thing checked.
    if (m_registrazione.Get_ID_PIANO_DEI_CONTI() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare un piano dei conti"), MB_ICONINFORMATION);
        return false;
    }
    return true;
}

bool CDlgArticoloPartitaDoppia::Salva(bool nuova) {
    // Both checks can open a message box, so they run before the transaction begins and none is
    // held open while the user decides. The accounts come first: there is no point in asking about
    // the balance of lines that cannot be saved.
    if (!CheckConti() || !CheckQuadratura())
        return false;
    // A new registration takes another number inside the transaction. When the save fails, the
    // rollback undoes the database but not the record in memory, so the former number is put back
    // by hand.
    const long numero = m_registrazione.Get_NUMERO();
    BeginControlledTrans();
    try {
        const bool salvata = CAllOrNothingWrite::Run(GetDatabase(), [this, nuova] {
            // A change to an existing registration keeps its number; only a new one goes on to
            // take the next.
            if (!nuova)
                return m_registrazione.DB_Edit();
            // The next free number of the company and year, taken where no other save can
            // slip in between without the unique index refusing one of the two.
            m_registrazione.ImpostaNumeroRegistrazione();
            return m_registrazione.DB_AddNew();
        });
        if (!salvata) {
            // A write that reports false is undone like one that throws, and the form stays open
            // with the lines as entered.
            RollbackControlledTrans();
            m_registrazione.Set_NUMERO(numero);
            return false;
        }
        CommitControlledTrans();
    } catch (const CDBException& e) {
        // The rollback comes before the message, so the transaction does not wait for the user to
        // close the box.
        RollbackControlledTrans();
        m_registrazione.Set_NUMERO(numero);
        AfxMessageBox(e);
        return false;
    }
    // The number saved may differ from the one shown so far. If 12 was displayed and another user
    // has saved 12 in the meantime, this registration gets 13 and the field must say so.
    MostraNumero();
    return true;
}

bool CDlgArticoloPartitaDoppia::OnEventNew() {
    return Salva(true);
}

bool CDlgArticoloPartitaDoppia::OnEventUpdate() {
    return Salva(false);
}
