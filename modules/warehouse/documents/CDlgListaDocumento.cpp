/*
 * Searches the warehouse documents by a set of filters and lists them, so that they can be
 * inserted, modified, viewed, deleted, printed or picked for a caller. OnEventPreLoad fills the
 * filter controls, CostruisciFiltro turns them into a condition with its bound values, and
 * OnEventLoad reads the matching rows. Rows arrive from three kinds of source, but ScriviRiga
 * writes them all, reading the fields by their position in ColonneLista. Each row carries its
 * document's id as the item data of column 0, and the commands find their document through it.
 * Registra offers the dialog to the rest of the program as a chooser and as a list window.
 */
#include "warehouse/documents/CDlgListaDocumento.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CausaleModulo.h"
#include "warehouse/combos/ListRowsUi.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/ListaDocumentiUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaDocumento, CDorvoListDialog)

namespace lista_documento {

const QString kTutte = QStringLiteral("*** Tutte ***");

// A whole number of digits only; false for anything else (empty included).
bool NumeroIntero(const QString& text, long& value) {
    const QString t = text.trimmed();
    // At most 9 digits, so the largest value, 999999999, fits a 32-bit long and toLong can't
    // overflow. The output is left untouched whenever false is returned.
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    value = t.toLong();
    return true;
}

// Drops the time of day: 5 March 14:30 becomes 5 March 00:00. Both date limits of the search are
// built from it.
QDateTime InizioGiorno(const COleDateTime& data) {
    return QDateTime(QDate(data.GetYear(), data.GetMonth(), data.GetDay()), QTime(0, 0));
}

COleDateTime Oggi() {
    const COleDateTime adesso = COleDateTime::GetCurrentTime();
    return COleDateTime(adesso.GetYear(), adesso.GetMonth(), adesso.GetDay(), 0, 0, 0);
}

// One of three adapters with the same four accessors (Testo, Numero, Data, Nullo), which is all
// ScriviRiga asks of a source. It holds a reference to the row, so it must not outlive the call
// that received it.
struct SorgenteRiga {
    const CListReadRow& r;
    QString Testo(int i) const { return r.text(i); }
    long Numero(int i) const { return long(r.number(i)); }
    COleDateTime Data(int i) const {
        // A null field gives a date whose status is null, instead of a conversion from an empty
        // QDateTime.
        if (r.isNull(i)) {
            COleDateTime nulla;
            nulla.SetStatus(COleDateTime::null);
            return nulla;
        }
        return COleDateTime(r.value(i).toDateTime());
    }
    bool Nullo(int i) const { return r.isNull(i); }
};

} // namespace lista_documento

using namespace lista_documento;
using ListaDocumentiUi::ImportoConSegno;

CDlgListaDocumento::CDlgListaDocumento(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database),
      m_beanCausale(std::make_unique<CBeanComboCausaleMagazzino>(database)),
      m_beanModulo(std::make_unique<CBeanComboModuloMagazzino>(database)),
      m_beanPostazione(std::make_unique<CBeanComboPostazione>(database)),
      m_beanAgente(std::make_unique<CBeanComboCollaboratore>(database)) {
    setWindowTitle(QStringLiteral("documento/documenti/un"));
    SetLoadOnInitDialog(false);
    // An invalid status stands for no limit given by the caller; OnEventPreLoad shows only dates
    // whose status is valid.
    m_dataDal.SetStatus(COleDateTime::invalid);
    m_dataAl.SetStatus(COleDateTime::invalid);
    // The search starts on the logged user's company. The chooser in Registra replaces it with the
    // caller's, and OnSelezionaSocieta with the one the user picks.
    m_lSocietaID = CLoggedUser::Current().GetIDSOCIETA();
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        m_moduli = app->GetActiveModules();

    m_comboModulo = new CExtComboBox(this);
    m_comboCausale = new CExtComboBox(this);
    m_comboPostazione = new CExtComboBox(this);
    m_comboAgente = new CExtComboBox(this);
    m_comboAssociazione = new QComboBox(this);
    m_comboAssociazione->addItems({QStringLiteral("Visualizza tutti i documenti"),
                                   QStringLiteral("Visualizza solo i documenti NON associati ad altri documenti"),
                                   QStringLiteral("Visualizza solo i documenti associati ad altri documenti")});
    // The pattern also matches an empty text, since year and number are optional. It only
    // restrains typing; CostruisciFiltro still checks the text with NumeroIntero.
    const auto* cifre = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_editAnno = FormFields::NewEdit(this, 4, false);
    m_editAnno->setValidator(cifre);
    m_editNumero = FormFields::NewEdit(this, 9, false);
    m_editNumero->setValidator(cifre);
    m_editSerie = FormFields::NewEdit(this, 1, true);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    m_editSocieta = FormFields::NewEdit(this, 0, false, true);
    m_btnSoggetto = FormFields::NewPickButton(this);
    m_btnCancellaSoggetto = new QPushButton(QStringLiteral("X"), this);
    m_btnSocieta = FormFields::NewPickButton(this);
    // Stays off unless OnEventPreLoad finds module 16 active.
    m_btnSocieta->setEnabled(false);
    m_labelPostazione = new QLabel(QStringLiteral("Postazione"), this);
    m_labelPostazione->hide();
    m_comboPostazione->hide();
    m_checkOrdini = new QCheckBox(QStringLiteral("Solo ordini non evasi"), this);
    m_checkOrdini->hide();
    m_checkOrdini->setEnabled(false);
    m_btnRicerca = new QPushButton(QStringLiteral("AVVIA RICERCA"), this);
    m_btnRicerca->setDefault(true);
    m_btnRicerca->setAutoDefault(true);
    // The casts give the braced list a single element type; without them the mixed combo and edit
    // pointers would not compile in a range-for.
    for (QWidget* w : {static_cast<QWidget*>(m_comboCausale), static_cast<QWidget*>(m_editSoggetto),
                       static_cast<QWidget*>(m_editSocieta)})
        CausaleUi::Colora(w, CausaleUi::FacoltativoSelez());
    for (QWidget* w : {m_editSerie, m_editAnno, m_editNumero})
        CausaleUi::Colora(w, CausaleUi::FacoltativoEdit());

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    int r = 0;
    // Adds one filter row: the caption in column 0, up to three widgets side by side in column 1,
    // the first taking the spare width. It advances r itself, so the rows added by hand further
    // down must advance r too or they would land on the same grid row.
    auto riga = [&](const QString& caption, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        filtri->addWidget(new QLabel(caption, this), r, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(a, 1);
        if (b)
            h->addWidget(b);
        if (c)
            h->addWidget(c);
        filtri->addLayout(h, r, 1);
        ++r;
    };
    riga(QStringLiteral("Modulo"), m_comboModulo);
    riga(QStringLiteral("Causale"), m_comboCausale);
    riga(QStringLiteral("Società"), m_editSocieta, m_btnSocieta);
    riga(QStringLiteral("Soggetto"), m_editSoggetto, m_btnSoggetto, m_btnCancellaSoggetto);
    riga(QStringLiteral("Agente/Collaboratore"), m_comboAgente);
    // Label and combo share a row, which is why r advances only with the second call. They are
    // added directly, not through riga, because the label is a member that is shown and hidden
    // together with its combo.
    filtri->addWidget(m_labelPostazione, r, 0);
    filtri->addWidget(m_comboPostazione, r++, 1);
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(new QLabel(QStringLiteral("Anno"), this));
    numeri->addWidget(m_editAnno);
    numeri->addWidget(new QLabel(QStringLiteral("Serie"), this));
    numeri->addWidget(m_editSerie);
    numeri->addWidget(new QLabel(QStringLiteral("Numero"), this));
    numeri->addWidget(m_editNumero);
    filtri->addLayout(numeri, r++, 1);
    m_ctrlDataDal = new CDateTimeCtrlVuoto(this);
    m_ctrlDataAl = new CDateTimeCtrlVuoto(this);
    for (CDateTimeCtrlVuoto* d : {m_ctrlDataDal, m_ctrlDataAl})
        d->SetFormat(QStringLiteral("dd/MM/yyyy"));
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Dalla data"), this));
    date->addWidget(m_ctrlDataDal);
    date->addWidget(new QLabel(QStringLiteral("Alla data"), this));
    date->addWidget(m_ctrlDataAl);
    filtri->addLayout(date, r++, 1);
    filtri->addWidget(m_comboAssociazione, r++, 1);
    filtri->addWidget(m_checkOrdini, r++, 1);
    filtri->addWidget(m_btnRicerca, r++, 1, Qt::AlignRight);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    // Every slot goes through this wrapper: some handlers, such as OnSelchangeCausale, read the
    // database without a try of their own, and Qt does not support exceptions thrown out of a
    // slot.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnRicerca, &QPushButton::clicked, this, guarded([this] { OnAvviaRicerca(); }));
    // activated is emitted only when the user chooses an entry, so filling and selecting the
    // combos from code does not run these handlers.
    connect(m_comboModulo, &QComboBox::activated, this, guarded([this] { OnSelchangeModulo(); }));
    connect(m_comboCausale, &QComboBox::activated, this, guarded([this] { OnSelchangeCausale(); }));
    connect(m_comboPostazione, &QComboBox::activated, this, guarded([this] { OnSelchangePostazione(); }));
    connect(m_comboAgente, &QComboBox::activated, this, guarded([this] { OnSelchangeAgente(); }));
    connect(m_btnSoggetto, &QPushButton::clicked, this, guarded([this] { OnSelezionaSoggetto(); }));
    connect(m_btnCancellaSoggetto, &QPushButton::clicked, this, guarded([this] { OnCancellaSoggetto(); }));
    connect(m_btnSocieta, &QPushButton::clicked, this, guarded([this] { OnSelezionaSocieta(); }));
    // The connection is to the selection model the list has now. If the list were given another
    // model, it would get a new selection model and this connection would have to be made again.
    connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded([this] { OnSelezioneRiga(); }));
}

CDlgListaDocumento::~CDlgListaDocumento() = default;

void CDlgListaDocumento::SetIdModulo(long idModulo) {
    m_beanModulo->SetID(idModulo);
}

long CDlgListaDocumento::GetIdModulo() const {
    return m_beanModulo->GetID();
}

void CDlgListaDocumento::SetPostazione(const QString& postazione) {
    m_beanPostazione->SetID(postazione);
}

// Hands out the address of the member itself, not a copy: the caller sees what OnEventSelect or
// OnEventMultiSelect last stored, and only as long as the dialog exists.
void* CDlgListaDocumento::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idDocumento"))
        return &m_lIdDocumento;
    return CDorvoListDialog::GetVirtualProperty(name);
}

void CDlgListaDocumento::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    // These exchanges tie each combo to its bean. OnEventPreLoad looks at the module's bean to
    // know whether they have already run.
    DDX_BeanComboControl(pDX, m_comboModulo, *m_beanModulo);
    DDX_BeanComboControl(pDX, m_comboCausale, *m_beanCausale);
    DDX_BeanComboControl(pDX, m_comboPostazione, *m_beanPostazione);
    DDX_BeanComboControl(pDX, m_comboAgente, *m_beanAgente);
}

bool CDlgListaDocumento::AnyModuleActive(std::initializer_list<int> codes) const {
    for (int code : codes)
        if (IsModuleActive(code))
            return true;
    return false;
}

void CDlgListaDocumento::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    struct SColonna {
        const char* title;
        int width;
        int format;
        int type;
    };
    // The position in this table is the column's index in the list (Società 0, Numero 1, up to
    // Postazione 12). The column constants used by ScriviRiga must keep the same order, so a
    // column added here has to be added there at the same place.
    const SColonna colonne[] = {
        {"Società", 80, LVCFMT_LEFT, T::eText},         {"Numero", 70, LVCFMT_RIGHT, T::eText},
        {"Causale", 150, LVCFMT_LEFT, T::eText},        {"Data doc.", 80, LVCFMT_CENTER, T::eDate},
        {"Data mov.", 80, LVCFMT_CENTER, T::eDate},     {"Totale", 80, LVCFMT_RIGHT, T::eDecimal},
        {"Tot. IVA", 80, LVCFMT_RIGHT, T::eDecimal},    {"N° Colli", 80, LVCFMT_RIGHT, T::eInteger},
        {"Cliente", 130, LVCFMT_LEFT, T::eText},        {"Fornitore", 130, LVCFMT_LEFT, T::eText},
        {"Deposito", 130, LVCFMT_LEFT, T::eText},       {"Sede società", 130, LVCFMT_LEFT, T::eText},
        {"Postazione", 130, LVCFMT_LEFT, T::eText},
    };
    int c = 0;
    // The titles are decoded as UTF-8 because some of them contain accented letters or the degree
    // sign.
    for (const SColonna& colonna : colonne)
        CDorvoListWindowSupport::InsertColumn(m_List, c++, QString::fromUtf8(colonna.title), colonna.width,
                                              colonna.format, colonna.type);
}

// The four states are requests, applied to the buttons that exist. With a chooser, a call asking
// for true four times leaves only the view button enabled, so callers need not test for that mode
// themselves.
void CDlgListaDocumento::AbilitaPulsanti(bool nuovo, bool modifica, bool visualizza, bool elimina) {
    // A chooser (buttons not editable) keeps insert, modify and delete off.
    if (!m_bButtonsEditable)
        nuovo = modifica = elimina = false;
    const std::pair<QAbstractButton*, bool> stati[] = {
        {m_btnNew, nuovo}, {m_btnUpdate, modifica}, {m_btnView, visualizza}, {m_btnDelete, elimina}};
    for (const auto& [button, on] : stati)
        if (button)
            button->setEnabled(on);
}

void CDlgListaDocumento::OnEventPreLoad() {
    // UpdateData(FALSE) runs DoDataExchange, which gives the beans their combos. It has to happen
    // before the Carica and Seleziona calls below.
    if (!m_beanModulo->GetComboBox())
        UpdateData(FALSE);
    // ScriviRiga formats both amounts with this precision, so it is read before any row can be
    // written.
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    // Insert, modify and delete start disabled. If none of the modules tested below is active and
    // the buttons are editable, they stay so until a causal or a row is chosen.
    for (QAbstractButton* b : {m_btnNew, m_btnUpdate, m_btnDelete})
        if (b)
            b->setEnabled(false);
    if (IsModuleActive(16))
        m_btnSocieta->setEnabled(true);
    m_labelPostazione->show();
    m_comboPostazione->show();
    const bool postazioni = AnyModuleActive({4, 19, 22, 24, 27, 29, 30, 31});
    // The entry for all workstations has an empty id, which CostruisciFiltro takes as no filter.
    // Without one of these modules the combo is visible but disabled.
    if (postazioni)
        m_beanPostazione->AggiungiElementoNull(true, QStringLiteral("*** Tutte ***"), QString());
    m_comboPostazione->setEnabled(postazioni);
    if (AnyModuleActive({4, 6, 12, 19, 24, 27, 29, 30, 31}))
        AbilitaPulsanti(true, true, true, true);
    else if (!m_bButtonsEditable)
        AbilitaPulsanti(false, false, true, false);

    // A date given by the caller is shown as it is; otherwise the control receives today's date
    // and is then emptied. CostruisciFiltro adds a limit only if the control returns a valid date.
    if (m_dataDal.GetStatus() == COleDateTime::valid)
        m_ctrlDataDal->SetTime(m_dataDal);
    else {
        m_ctrlDataDal->SetTime(Oggi());
        m_ctrlDataDal->SetNone();
    }
    if (m_dataAl.GetStatus() == COleDateTime::valid)
        m_ctrlDataAl->SetTime(m_dataAl);
    else {
        m_ctrlDataAl->SetTime(Oggi());
        m_ctrlDataAl->SetNone();
    }
    // The current year is proposed, so a search covers this year's documents only, until the user
    // changes the year or clears it.
    m_editAnno->setText(QString::number(COleDateTime::GetCurrentTime().GetYear()));
    // The combo has three entries, 0 to 2. A filter outside them is brought to the nearest: -1
    // becomes 0 and 5 becomes 2.
    m_comboAssociazione->setCurrentIndex(qBound(0, m_nFiltroAssociazione, 2));

    try {
        m_beanPostazione->Carica();
        m_beanPostazione->Seleziona();
        // The module set before opening is kept aside and put back after the list of modules is
        // read, so the selection doesn't depend on what Carica leaves in the bean.
        const long modulo = m_beanModulo->GetID();
        m_beanModulo->Carica();
        m_beanModulo->SetID(modulo);
        m_beanModulo->Seleziona();
        // Must follow the module's selection, because the causals are read for the module id held
        // by the bean. An exception in this block skips the steps after it, and the error is shown
        // once.
        RiempiComboCausale();
        LeggiNomeSocieta();
        m_beanAgente->AggiungiElementoNull(true, QStringLiteral("*** Tutti ***"), -1);
        m_beanAgente->SetSocieta(m_lSocietaID);
        m_beanAgente->Carica();
        m_beanAgente->Seleziona();
        if (m_lIdAzienda >= 0)
            LeggiNomeSoggetto();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CDlgListaDocumento::RiempiComboCausale() {
    // The module has to be in the bean before Carica, and so does the extra entry for all causals,
    // whose id is -1.
    m_beanCausale->SetIdModulo(int(m_beanModulo->GetID()));
    m_beanCausale->AggiungiElementoNull(true, kTutte, -1);
    m_beanCausale->Carica();
    m_beanCausale->Seleziona();
    bool ordini = false;
    // Asks whether the module has at least one order causal; one row is enough, hence FIRST 1. If
    // the query fails, the error is shown and ordini stays false, so the check box is hidden.
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_beanModulo->GetID())});
        rs.Open("SELECT FIRST 1 C.ID FROM CAUSALE C WHERE (C.F_ORDINE_AL_FORNITORE = 1 OR "
                "C.F_ORDINE_DA_CLIENTE = 1) AND EXISTS (SELECT 1 FROM CAUSALE_MODULO CM WHERE "
                "CM.ID_CAUSALE = C.ID AND CM.ID_MODULO = ?)",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        ordini = !rs.IsEOF();
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // Enabled again by the choice of an order causal.
    m_checkOrdini->setVisible(ordini);
    m_checkOrdini->setEnabled(false);
    // The tick is removed as well, since CostruisciFiltro looks only at isChecked: a tick left on
    // a hidden or disabled box would go on restricting the search.
    m_checkOrdini->setChecked(false);
}

// Shows the name of the current company, or an empty text if no record has that id. A database
// error is left to the caller, here the try in OnEventPreLoad.
void CDlgListaDocumento::LeggiNomeSocieta() {
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(m_lSocietaID)});
    rs.Open("SELECT NOME FROM SOCIETA WHERE ID = ?", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    m_editSocieta->setText(rs.IsEOF() ? QString() : rs.GetString(0));
    rs.Close();
}

void CDlgListaDocumento::LeggiNomeSoggetto() {
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(m_lIdAzienda)});
    rs.Open("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    m_editSoggetto->setText(rs.IsEOF() ? QString() : rs.GetString(0));
    rs.Close();
}

// The order is a contract with ScriviRiga, which reads by index: 0 is the document id, 2 and 3 are
// series and number, 9 is F_VALUTAZIONE, 15 the workstation. A column inserted in the middle
// shifts all the later ones and every index there has to follow.
QString CDlgListaDocumento::ColonneLista() {
    return QStringLiteral("L.ID_DOCUMENTO, L.SOC_NOME, L.SERIE, L.NUMERO, L.DESC_CAUSALE, L.DATA_DOCUMENTO, "
                          "L.DATA_MOVIMENTO, L.TOTALE, L.TOTALE_IVA, L.F_VALUTAZIONE, L.NUMERO_COLLI, "
                          "L.CLI_FAT_RAGIONE_SOCIALE, L.FORN_RAGIONE_SOCIALE, L.VIA_DEPOSITO, L.SEDE_SOCIETA, "
                          "L.POSTAZIONE");
}

// Builds the condition and the values for its placeholders. The two grow together: each piece of
// text with a question mark must append its value at the same moment, or the later values would
// bind to the wrong fields. False means that the number or year is not valid; the user has been
// told and the condition is left empty.
bool CDlgListaDocumento::CostruisciFiltro(QString& where, QVariantList& valori) {
    where.clear();
    valori.clear();
    // The beans first take over what the combos show; the GetID calls below read the beans, not
    // the controls.
    m_beanModulo->Memorizza();
    m_beanCausale->Memorizza();
    m_beanAgente->Memorizza();
    m_beanPostazione->Memorizza();
    long numero = 0;
    long anno = 0;
    const QString testoNumero = m_editNumero->text().trimmed();
    const QString testoAnno = m_editAnno->text().trimmed();
    if (!testoNumero.isEmpty() && !NumeroIntero(testoNumero, numero)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl numero del documento deve essere un numero intero."),
                      MB_ICONEXCLAMATION);
        m_editNumero->setFocus();
        return false;
    }
    if (!testoAnno.isEmpty() && !NumeroIntero(testoAnno, anno)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'anno deve essere un numero intero."), MB_ICONEXCLAMATION);
        m_editAnno->setFocus();
        return false;
    }
    where = QStringLiteral("( L.SOC_ID = ? ) AND ") + CausaleModuloCondition(QStringLiteral("L.ID_CAUSALE")) +
            QStringLiteral(" AND ( L.F_VISUALIZZA = 1 )");
    // The company fills the first placeholder and the module the one inside
    // CausaleModuloCondition, which must therefore contain exactly one.
    valori << qlonglong(m_lSocietaID) << qlonglong(m_beanModulo->GetID());
    const QString postazione = m_beanPostazione->GetID();
    if (!postazione.isEmpty()) {
        where += QStringLiteral(" AND ( L.POSTAZIONE = ? )");
        valori << postazione;
    }
    // The subject may be the document's customer or its supplier, so its id is bound twice. An id
    // of -1, left by OnCancellaSoggetto, adds no condition.
    if (m_lIdAzienda > 0) {
        where += QStringLiteral(" AND ( ( L.CLI_FAT_ID = ? ) OR ( L.FORN_ID = ? ) )");
        valori << qlonglong(m_lIdAzienda) << qlonglong(m_lIdAzienda);
    }
    const QString serie = m_editSerie->text();
    if (!serie.isEmpty()) {
        where += QStringLiteral(" AND ( L.SERIE = ? )");
        valori << serie;
    }
    if (!testoNumero.isEmpty()) {
        where += QStringLiteral(" AND ( L.NUMERO = ? )");
        valori << qlonglong(numero);
    }
    if (!testoAnno.isEmpty()) {
        where += QStringLiteral(" AND ( L.ANNO = ? )");
        valori << qlonglong(anno);
    }
    // Both a null id and -1, the entry for all causals, leave the search open. The agent filter
    // below follows the same rule.
    if (!m_beanCausale->IsNullID() && m_beanCausale->GetID() != -1) {
        where += QStringLiteral(" AND ( L.ID_CAUSALE = ? )");
        valori << qlonglong(m_beanCausale->GetID());
    }
    if (!m_beanAgente->IsNullID() && m_beanAgente->GetID() != -1) {
        where += QStringLiteral(" AND ( L.AG_ID = ? )");
        valori << qlonglong(m_beanAgente->GetID());
    }
    COleDateTime dal;
    COleDateTime al;
    m_ctrlDataDal->GetTime(dal);
    m_ctrlDataAl->GetTime(al);
    if (dal.GetStatus() == COleDateTime::valid) {
        where += QStringLiteral(" AND ( L.DATA_DOCUMENTO >= ? )");
        valori << InizioGiorno(dal);
    }
    if (al.GetStatus() == COleDateTime::valid) {
        // Documents carry a time: everything before the next day's start.
        where += QStringLiteral(" AND ( L.DATA_DOCUMENTO < ? )");
        // With 31 March as the last day the limit is 1 April 00:00, so a document of 31 March
        // 23:59 is still found.
        valori << InizioGiorno(al).addDays(1);
    }
    // The cases are the positions of the entries added in the constructor; entry 0 shows
    // everything. A document counts as associated when another record refers to it through
    // ID_DOCUMENTO_REF.
    switch (m_comboAssociazione->currentIndex()) {
    case 1:
        where += QStringLiteral(" AND NOT EXISTS ( SELECT 1 FROM DOC_REFERENZIA_DOCS R "
                                "WHERE R.ID_DOCUMENTO_REF = L.ID_DOCUMENTO )");
        break;
    case 2:
        where += QStringLiteral(" AND EXISTS ( SELECT 1 FROM DOC_REFERENZIA_DOCS R "
                                "WHERE R.ID_DOCUMENTO_REF = L.ID_DOCUMENTO )");
        break;
    default:
        break;
    }
    // Keeps the documents with some quantity still to be fulfilled. It has no placeholder, so
    // nothing is added to the values.
    if (m_checkOrdini->isChecked())
        where += QStringLiteral(" AND EXISTS ( SELECT 1 FROM DT_DOC_CAUSALE_STATO_ORDINE S "
                                "WHERE S.D_ID = L.ID_DOCUMENTO AND S.QUANTITA_DA_EVADERE > 0 )");
    return true;
}

namespace lista_documento {

// The row's cells from a source of the list's columns (ColonneLista order).
template <class Sorgente>
void ScriviRiga(CDorvoListCtrl& list, int row, bool insert, const Sorgente& s, int precisione) {
    using L = CDlgListaDocumento;
    // A new row is created by InsertItem with the text of its first column; an existing row has
    // that cell rewritten. The row must exist before the data and the other cells are set.
    if (insert)
        list.InsertItem(row, s.Testo(1));
    else
        list.SetItemText(row, L::eSocieta, s.Testo(1));
    // Stores the document id in the row; IdRiga reads it back for every command.
    list.SetItemData(row, 0, DWORD(s.Numero(0)));
    list.SetItemText(row, L::eNumero, CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(s.Testo(2), s.Numero(3)));
    list.SetItemText(row, L::eCausale, s.Testo(4));
    list.SetItemText(row, L::eDataDocumento, s.Data(5), VAR_DATEVALUEONLY);
    list.SetItemText(row, L::eDataMovimento, s.Data(6), VAR_DATEVALUEONLY);
    // A null F_VALUTAZIONE counts as 1. The same sign is passed for the total and for its VAT, so
    // the two cells agree.
    const long segno = s.Nullo(9) ? 1 : s.Numero(9);
    list.SetItemText(row, L::eTotale, ImportoConSegno(s.Testo(7), segno, precisione));
    list.SetItemText(row, L::eTotaleIva, ImportoConSegno(s.Testo(8), segno, precisione));
    list.SetItemText(row, L::eColli, QString::number(s.Numero(10)));
    list.SetItemText(row, L::eCliente, s.Testo(11));
    list.SetItemText(row, L::eFornitore, s.Testo(12));
    list.SetItemText(row, L::eDeposito, s.Testo(13));
    list.SetItemText(row, L::eSedeSocieta, s.Testo(14));
    list.SetItemText(row, L::ePostazione, s.Testo(15));
}

// Reads the record the recordset is currently on, so it has to be used before the recordset moves.
struct SorgenteRecordset {
    CODBCRecordset& rs;
    QString Testo(int i) const { return rs.GetString(i); }
    long Numero(int i) const { return rs.GetLong(i); }
    COleDateTime Data(int i) const { return rs.GetDate(i); }
    bool Nullo(int i) const { return rs.Field(i).IsNull(); }
};

// The same accessors over a statement, for the single row LeggiRiga reads again. It needs First to
// have found a record.
struct SorgenteQuery {
    const CSqlStatement& q;
    QString Testo(int i) const { return q.Value(i).toString(); }
    long Numero(int i) const { return long(q.Value(i).toLongLong()); }
    COleDateTime Data(int i) const {
        const QVariant v = q.Value(i);
        if (v.isNull()) {
            COleDateTime nulla;
            nulla.SetStatus(COleDateTime::null);
            return nulla;
        }
        return COleDateTime(v.toDateTime());
    }
    bool Nullo(int i) const { return q.Value(i).isNull(); }
};

} // namespace lista_documento

// The recordset must return its fields in ColonneLista order, as ScriviRiga reads them by
// position.
void CDlgListaDocumento::GestisciElementoLista(int row, CODBCRecordset& rs, bool insert) {
    ScriviRiga(m_List, row, insert, SorgenteRecordset{rs}, m_nPrecisioneTotali);
}

bool CDlgListaDocumento::LeggiRiga(int row, long idDocumento, bool insert) {
    // A row is read again after every command: the connection keeps the statement prepared.
    CSqlStatement q(GetDatabase(),
                    QStringLiteral("SELECT %1 FROM LISTA_DOCUMENTO L WHERE L.ID_DOCUMENTO = ?").arg(ColonneLista()));
    // The search is by id alone, without the window's filters. If the document is not found the
    // list is left as it is and false is returned.
    const bool found = q.First({qlonglong(idDocumento)});
    if (found)
        ScriviRiga(m_List, row, insert, SorgenteQuery{q}, m_nPrecisioneTotali);
    return found;
}

void CDlgListaDocumento::OnEventLoad() {
    QString where;
    QVariantList valori;
    // An invalid filter stops here, before DeleteAllItems, so the rows already shown remain.
    if (!CostruisciFiltro(where, valori))
        return;
    const long modulo = m_beanModulo->GetID();
    // The workstation column is shown only for modules 20 and 21, the same two for which the
    // chooser in Registra passes a workstation.
    m_List.SetColumnVisible(ePostazione, modulo == 20 || modulo == 21);
    const CWaitCursor wait;
    m_List.DeleteAllItems();
    // Both placeholders are replaced in a single arg call, so a percent sign within the inserted
    // text is not taken for another placeholder. The order is newest first: year, then series,
    // number and date, all descending.
    const QString sql = QStringLiteral("SELECT %1 FROM LISTA_DOCUMENTO L WHERE %2 "
                                       "ORDER BY L.ANNO DESC, L.SERIE DESC, L.NUMERO DESC, "
                                       "L.DATA_DOCUMENTO DESC")
                            .arg(ColonneLista(), where);
    // The first screenful now, the rest while the window is in use.
    m_List.SetSortedColumn(eNumero, 2);
    try {
        m_List.ReadRows(
            *GetDatabase(), sql, valori,
            [this](const CListReadRow& riga) {
                // Each row is appended after the last one. The cells are copied out of the row
                // during the call, because the source keeps only a reference to it.
                ScriviRiga(m_List, m_List.GetItemCount(), true, SorgenteRiga{riga}, m_nPrecisioneTotali);
            },
            eNumero, 2);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    m_bCaricato = true;
}

void CDlgListaDocumento::OnAvviaRicerca() {
    OnEventLoad();
}

long CDlgListaDocumento::IdRiga(int row) const {
    return long(m_List.GetItemData(row, 0));
}

void CDlgListaDocumento::OnEventNew() {
    // The filters in use become the new document's defaults, so the beans are brought up to date
    // with the combos first.
    m_beanModulo->Memorizza();
    m_beanCausale->Memorizza();
    m_beanPostazione->Memorizza();
    CProcessInserisciDocumento p(this, GetDatabase(), int(m_beanModulo->GetID()));
    CDomainDocumento* d = p.GetDocumento();
    if (!d)
        return;
    // The document is prepared before Run opens it to the user. It comes from the process object
    // and is not deleted here, so it is used only while p is alive.
    d->Set_ID_SOCIETA(m_lSocietaID);
    ListaDocumentiUi::ImpostaAzienda(*d, m_lIdAzienda);
    d->Set_POSTAZIONE(m_beanPostazione->GetID());
    // An id of -1 means all causals and can't be given to a document; in that case none is preset.
    if (!m_beanCausale->IsNullID() && m_beanCausale->GetID() > 0)
        d->SetCausale(m_beanCausale->GetID());
    if (!p.Run())
        return;
    // The id is taken only after Run has succeeded. LeggiRiga then reads the new document into row
    // 0 by its id, so it appears at the top even if it does not match the current filters.
    const long id = d->Get_ID();
    ListRowsUi::ShowInserted(m_List, [&] { LeggiRiga(0, id, true); });
}

void CDlgListaDocumento::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // LeggiRiga is passed along so that the shared routine can refresh the row from the database
    // without knowing this dialog's columns.
    ListaDocumentiUi::Modifica(this, GetDatabase(), int(GetIdModulo()), m_List, row, IdRiga(row),
                               [this](int r, long id, bool insert) { return LeggiRiga(r, id, insert); });
}

void CDlgListaDocumento::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    ListaDocumentiUi::Visualizza(this, GetDatabase(), int(GetIdModulo()), IdRiga(row));
}

void CDlgListaDocumento::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    ListaDocumentiUi::Elimina(this, GetDatabase(), int(GetIdModulo()), m_List, row, IdRiga(row), m_lSocietaID);
}

void CDlgListaDocumento::OnEventPrint() {
    QList<long> ids;
    // Collects the ids of all the selected rows, from the top down. With none selected the base's
    // print is used instead, and an empty list prints nothing.
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        ids << IdRiga(row);
    if (ids.isEmpty()) {
        if (m_List.GetItemCount() > 0)
            CDorvoListDialog::OnEventPrint();
        return;
    }
    ListaDocumentiUi::Stampa(this, GetDatabase(), ids);
}

void CDlgListaDocumento::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The id goes both into the single field, exposed by GetVirtualProperty, and into the array of
    // selected ids, so a caller may read either.
    m_lIdDocumento = IdRiga(row);
    m_arrSelectedIds = {quint32(m_lIdDocumento)};
}

void CDlgListaDocumento::OnEventMultiSelect() {
    m_arrSelectedIds.clear();
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        m_arrSelectedIds << quint32(IdRiga(row));
    // The single id follows the first selected row, or is -1 when nothing is selected, so that no
    // earlier choice survives.
    m_lIdDocumento = m_arrSelectedIds.isEmpty() ? -1 : long(m_arrSelectedIds.first());
}

void CDlgListaDocumento::OnSelezioneRiga() {
    // With several rows selected, the first one decides the buttons. With none they keep their
    // last state.
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(IdRiga(row))});
        rs.Open("SELECT F_MODIFICA, F_VISUALIZZA, F_ELIMINA FROM RICERCA_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        // The document's own flags govern modify, view and delete; insert does not depend on a
        // document and is always asked for. If no record is found the buttons stay as they were.
        if (!rs.IsEOF())
            AbilitaPulsanti(true, rs.GetLong(0) == 1, rs.GetLong(1) == 1, rs.GetLong(2) == 1);
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CDlgListaDocumento::OnSelchangeModulo() {
    m_beanModulo->Memorizza();
    // The causals belong to the module, so they are read again, which also resets the check box
    // for open orders. The rows already listed stay until the next search.
    RiempiComboCausale();
}

void CDlgListaDocumento::OnSelchangeCausale() {
    m_beanCausale->Memorizza();
    const long id = m_beanCausale->IsNullID() ? -1 : m_beanCausale->GetID();
    bool ordine = false;
    // A specific causal sets the buttons from its own flags. The entry for all causals (-1) turns
    // all four off, view included, until a row is selected and OnSelezioneRiga sets them again.
    if (id > 0) {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(id)});
        rs.Open("SELECT F_NUOVO, F_MODIFICA, F_VISUALIZZA, F_ELIMINA, F_ORDINE_AL_FORNITORE, "
                "F_ORDINE_DA_CLIENTE FROM CAUSALE WHERE ID = ?",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF()) {
            AbilitaPulsanti(rs.GetLong(0) != 0, rs.GetLong(1) != 0, rs.GetLong(2) != 0, rs.GetLong(3) != 0);
            ordine = rs.GetLong(4) == 1 || rs.GetLong(5) == 1;
        }
        rs.Close();
    } else {
        AbilitaPulsanti(false, false, false, false);
    }
    // isHidden reports whether the box itself was hidden; isVisible would also be false while the
    // window is not on screen. Clearing the tick matters as much as disabling, because the search
    // reads only the tick.
    if (!m_checkOrdini->isHidden()) {
        m_checkOrdini->setEnabled(ordine);
        if (!ordine)
            m_checkOrdini->setChecked(false);
    }
}

void CDlgListaDocumento::OnSelchangePostazione() {
    m_beanPostazione->Memorizza();
}

void CDlgListaDocumento::OnSelchangeAgente() {
    m_beanAgente->Memorizza();
}

void CDlgListaDocumento::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    // Cancelling keeps the previous subject. A new one changes only the filter: the list is not
    // read again until the search is started.
    if (dlg.DoModal() != IDOK)
        return;
    m_lIdAzienda = dlg.GetId();
    m_editSoggetto->setText(dlg.GetRagioneSociale());
}

void CDlgListaDocumento::OnCancellaSoggetto() {
    // -1 removes the subject from the condition built by CostruisciFiltro.
    m_lIdAzienda = -1;
    m_editSoggetto->clear();
}

void CDlgListaDocumento::OnSelezionaSocieta() {
    CDlgListaSocieta dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() != IDOK)
        return;
    m_lSocietaID = dlg.GetId();
    m_editSocieta->setText(dlg.GetNome());
    // The agents are read by company, so the combo is filled again for the new one; otherwise it
    // would go on offering the previous company's agents.
    m_beanAgente->SetSocieta(m_lSocietaID);
    m_beanAgente->Carica();
    m_beanAgente->Seleziona();
}

// --- Registrations -----------------------------------------------------------------------

void CDlgListaDocumento::Registra() {
    // The chooser runs the dialog modally with the buttons not editable, so documents can be
    // viewed and picked but not changed. All the filters are set before DoModal, because
    // OnEventPreLoad reads them while opening.
    CDocumentWindowRegistry::RegisterDocumentChooser(
        [](const CDocumentWindowRegistry::SSceltaDocumenti& call, QList<long>& ids) {
            CDlgListaDocumento dlg(call.parent, call.database);
            dlg.SetOperation(eOperationMultiSelect);
            dlg.EnableButtons(false);
            dlg.SetSocietaID(call.idSocieta);
            dlg.SetIdModulo(call.moduleCode);
            if (call.moduleCode == 20 || call.moduleCode == 21)
                dlg.SetPostazione(call.postazione);
            dlg.SetIdAzienda(call.idAzienda);
            dlg.SetFiltroAssociazione(call.filtroAssociazione);
            if (dlg.DoModal() != IDOK)
                return false;
            // The caller's list is replaced only after OK; on cancel it is left untouched and
            // false is returned.
            ids.clear();
            for (quint32 id : dlg.GetSelectedIds())
                ids << long(id);
            return true;
        });
    // Here the window is allocated and handed to the caller with only its module set; the company
    // stays the logged user's. The module must be set before the window loads, since the causals
    // are read for it.
    CDorvoShellRegistry::RegisterList(86, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        auto* dlg = new CDlgListaDocumento(call.parent, call.database);
        dlg->SetIdModulo(call.moduleCode);
        return dlg;
    });
}

// Undoes Registra by putting empty functions in place of both entries. The code 86 must be the
// same in the two methods.
void CDlgListaDocumento::Rimuovi() {
    CDocumentWindowRegistry::RegisterDocumentChooser({});
    CDorvoShellRegistry::RegisterList(86, {});
}
