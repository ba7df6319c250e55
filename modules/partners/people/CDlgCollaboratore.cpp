/*
 * Builds the collaborator form in code, fills it from the database and writes it back. The
 * constructor creates the controls and the defaults of a new record; OnEventPreLoad then adds the
 * title list and the address pane, OnEventLoad reads the row into members, and OnEventPostLoad
 * turns the stored ids and codes into names. Members and controls are kept in step by
 * DoDataExchange, and the pick-list handlers change both sides themselves. Saving relies on
 * OnEventCheckFields for the required data and on Scrivi for the columns, which insert and update
 * share.
 */
#include "partners/people/CDlgCollaboratore.h"

#include "controls/CCodiceFiscale.h"
#include "core/CCFComuneCompletoSet.h"
#include "core/CCollaboratoreSet.h"
#include "core/CProvinciaSet.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgListaTitolo.h"
#include "partners/partners/FormRecordSave.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/tables/CDlgListaComune.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCollaboratore, CDorvoFormDialog)

namespace {

// The date a picker that may be empty shows for "no date".
const QDateTime kNessunaData(QDate(1900, 1, 1), QTime(0, 0));
// The title combo's first item: no title.
const QString kNessunTitolo = QStringLiteral("*** Nessuno ***");

// The two flags come in the opposite order to those of NewEditWithId: here readOnly precedes
// upper, so Edit(this, 6088, 2, false, true) is an editable field with the upper flag set. The
// fields that only show a looked-up text pass 0 as maxLength.
QLineEdit* Edit(QWidget* parent, int id, int maxLength, bool readOnly = false, bool upper = false) {
    return FormFields::NewEditWithId(parent, id, maxLength, upper, readOnly);
}

QPushButton* PickButton(QWidget* parent, int id) {
    QPushButton* button = FormFields::NewPickButton(parent);
    CDialogItem::SetID(button, id);
    return button;
}

// With mayBeEmpty the lowest date, 1 January 1900, stands for "no date": Qt shows the special text
// in place of the date whenever the picker is at its minimum. Without it the picker keeps Qt's own
// minimum and shows a real date at all times.
QDateTimeEdit* DatePicker(QWidget* parent, int id, bool mayBeEmpty) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    if (mayBeEmpty) {
        picker->setMinimumDateTime(kNessunaData);
        // One blank and not an empty string, because Qt takes an empty special text as "none set"
        // and would show 01/01/1900.
        picker->setSpecialValueText(QStringLiteral(" "));
    }
    CDialogItem::SetID(picker, id);
    return picker;
}

QPlainTextEdit* TextBox(QWidget* parent, int id) {
    auto* edit = new QPlainTextEdit(parent);
    // Tab moves on to the next control; by default a QPlainTextEdit would insert a tab character
    // and hold the focus.
    edit->setTabChangesFocus(true);
    CDialogItem::SetID(edit, id);
    return edit;
}

// Puts the widgets side by side and gives the spare width to the first one, so an edit field
// stretches while the pick button after it keeps its size. The layout has no parent yet; it gets
// one when the constructor adds it to the grid.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    bool first = true;
    for (QWidget* w : widgets) {
        row->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return row;
}

// Today at midnight, taken from CClock: the form's dates are whole days, so no time of day may get
// into the columns through a default.
COleDateTime Oggi() {
    return COleDateTime(QDateTime(CClock::Now().date(), QTime(0, 0)));
}

COleDateTime NullDate() {
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

// The null flag is looked up by the address of the field, so value must be the member of rs
// itself. Passing a copy of the timestamp would ask about a field the recordset does not know.
COleDateTime FromColumn(const CRecordset& rs, const TIMESTAMP_STRUCT& value) {
    return rs.IsFieldNull(&value) ? NullDate() : COleDateTime(ToQDateTime(value));
}

// The counterpart of FromColumn, with the same rule: column must be a member of rs. A date whose
// status is not valid is written as NULL, so an end date the user clears is also cleared in the
// row.
void ToColumn(CRecordset& rs, TIMESTAMP_STRUCT& column, const COleDateTime& value) {
    if (value.GetStatus() == COleDateTime::valid)
        column = ToTimestampStruct(value.ToQDateTime());
    else
        rs.SetFieldNull(&column);
}

// A site's address: "street CAP zone (PR)".
QString IndirizzoSede(const CSedeSocietaCompletaSet& rs) {
    // One arg call with all four texts replaces the markers in a single pass, so a "%1" inside a
    // street name is left as it is. With chained calls it could be replaced by a later value.
    return QStringLiteral("%1 %2 %3 (%4)").arg(rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA);
}

void Warn(const QString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Birth date and start date begin as today and the end date as null, which are the values a new
// record keeps. For an existing one OnEventLoad overwrites all three.
CDlgCollaboratore::CDlgCollaboratore(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5444, parent, database), m_dataNascita(Oggi()), m_dataInserimento(Oggi()),
      m_dataSospensione(NullDate()) {
    setWindowTitle(QStringLiteral("collaboratore"));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // Defaults for a new record. SetIdSocieta may replace the company before the form opens; if
    // the user's site then belongs to another company, LoadSedeSocieta drops it.
    m_lIdSocieta = app->GetUser()->GetIDSOCIETA();
    m_lIdSedeSocieta = app->GetUser()->GetIDSEDESOCIETA();
    // The two parameters bring the configured definition of the info fields, including whether
    // each is a text or a number. OnEventLoad later puts the row's values into these same objects.
    m_paramInfo1 =
        app->GetConfig()->GetAdditionalParam(QStringLiteral("collaboratore"), QStringLiteral("infostr1"));
    m_paramInfo2 =
        app->GetConfig()->GetAdditionalParam(QStringLiteral("collaboratore"), QStringLiteral("infostr2"));

    m_editCognome = Edit(this, 5919, 50);
    m_editNome = Edit(this, 5920, 50);
    m_radioMaschile = new QRadioButton(QStringLiteral("Maschile"), this);
    CDialogItem::SetID(m_radioMaschile, 6071);
    m_radioFemminile = new QRadioButton(QStringLiteral("Femminile"), this);
    CDialogItem::SetID(m_radioFemminile, 6072);
    m_comboTitolo = new QComboBox(this);
    CDialogItem::SetID(m_comboTitolo, 5922);
    m_btnTitolo = PickButton(this, 5880);
    m_editSocieta = Edit(this, 6073, 0, true);
    m_btnSocieta = PickButton(this, 5990);
    m_editSede = Edit(this, 6074, 0, true);
    m_btnSede = PickButton(this, 5991);
    m_editIndirizzo = Edit(this, 6076, 0, true);
    m_editSiglaProvincia = Edit(this, 6088, 2, false, true);
    m_editNomeProvincia = Edit(this, 6086, 0, true);
    m_btnProvincia = PickButton(this, 5883);
    m_editCodiceComune = Edit(this, 6089, 4, true);
    m_editNomeComune = Edit(this, 6087, 0, true);
    m_btnComune = PickButton(this, 5884);
    m_dateNascita = DatePicker(this, 5938, true);
    m_dateInserimento = DatePicker(this, 5886, false);
    m_dateSospensione = DatePicker(this, 5949, true);
    m_editCodEst = Edit(this, 5854, 20);
    m_editPartitaIva = Edit(this, 5969, 11);
    m_editCodiceFiscale = Edit(this, 5968, 16);
    m_editRecapito1 = Edit(this, 5902, 50);
    m_editRecapito2 = Edit(this, 5905, 50);
    m_labelInfo1 = new QLabel(this);
    CDialogItem::SetID(m_labelInfo1, 6084);
    m_editInfo1 = Edit(this, 5970, 100);
    m_labelInfo2 = new QLabel(this);
    CDialogItem::SetID(m_labelInfo2, 6085);
    m_editInfo2 = Edit(this, 5967, 100);
    m_editNote = TextBox(this, 5971);
    m_editCurriculum = TextBox(this, 5927);
    m_editContratto = TextBox(this, 5934);
    // Only keeps room for the address pane, which cannot be created until the operation is known;
    // OnEventPreLoad puts the pane in its place.
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, 5749);
    m_frameIndirizzo->setMinimumHeight(120);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Each table is one label and field column pair of the grid, from top to bottom, so moving a
    // field means moving its entry. The labels go through fromUtf8 because some contain accented
    // letters.
    const struct {
        const char* label;
        QLayout* field;
    } left[] = {{"Cognome", Row({m_editCognome})},
                {"Nome", Row({m_editNome})},
                {"Sesso", Row({m_radioMaschile, m_radioFemminile})},
                {"Titolo", Row({m_comboTitolo, m_btnTitolo})},
                {"Società", Row({m_editSocieta, m_btnSocieta})},
                {"Sede", Row({m_editSede, m_btnSede})},
                {"Indirizzo", Row({m_editIndirizzo})},
                {"Data inizio rapporto", Row({m_dateInserimento})},
                {"Data fine rapporto", Row({m_dateSospensione})}},
      right[] = {{"Provincia", Row({m_editNomeProvincia, m_editSiglaProvincia, m_btnProvincia})},
                 {"Comune", Row({m_editNomeComune, m_editCodiceComune, m_btnComune})},
                 {"Data di nascita", Row({m_dateNascita})},
                 {"Codice esterno", Row({m_editCodEst})},
                 {"Partita IVA", Row({m_editPartitaIva})},
                 {"Codice fiscale", Row({m_editCodiceFiscale})},
                 {"Recapito telefonico 1", Row({m_editRecapito1})},
                 {"Recapito telefonico 2", Row({m_editRecapito2})}};
    int row = 0;
    for (const auto& f : left) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        grid->addLayout(f.field, row++, 1);
    }
    // The right-hand pair starts again at the top, in grid columns 2 and 3. Its eight entries use
    // rows 0 to 7, so row is 8 afterwards and the two info fields land in rows 8 and 9.
    row = 0;
    for (const auto& f : right) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 2);
        grid->addLayout(f.field, row++, 3);
    }
    // The info labels are members with ids, unlike the fixed labels above, because their text is
    // not set here: the parameter's exchange in DoDataExchange is given the label's id as well.
    grid->addWidget(m_labelInfo1, row, 2);
    grid->addWidget(m_editInfo1, row++, 3);
    grid->addWidget(m_labelInfo2, row, 2);
    grid->addWidget(m_editInfo2, row, 3);
    layout->addLayout(grid);
    auto* domicilio = new QGroupBox(QStringLiteral("Indirizzo domicilio"), this);
    (new QVBoxLayout(domicilio))->addWidget(m_frameIndirizzo);
    layout->addWidget(domicilio);
    auto* testi = new QGridLayout;
    testi->addWidget(new QLabel(QStringLiteral("Note"), this), 0, 0);
    testi->addWidget(new QLabel(QStringLiteral("Curriculum/Principali esperienze"), this), 0, 1);
    testi->addWidget(new QLabel(QStringLiteral("Contratto/Parametri sintetici"), this), 0, 2);
    testi->addWidget(m_editNote, 1, 0);
    testi->addWidget(m_editCurriculum, 1, 1);
    testi->addWidget(m_editContratto, 1, 2);
    layout->addLayout(testi);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnTitolo, &QPushButton::clicked, this, [this] { OnCollListaTitolo(); });
    connect(m_btnSocieta, &QPushButton::clicked, this, [this] { OnCollListaSocieta(); });
    connect(m_btnSede, &QPushButton::clicked, this, [this] { OnCollListaSede(); });
    connect(m_btnProvincia, &QPushButton::clicked, this, [this] { OnCollListaProvinciaNascita(); });
    connect(m_btnComune, &QPushButton::clicked, this, [this] { OnCollListaComuneNascita(); });
    // QLineEdit has no signals for gaining or losing focus, so these two fields are watched
    // through eventFilter.
    m_editSiglaProvincia->installEventFilter(this);
    m_editCodiceFiscale->installEventFilter(this);
}

CDlgCollaboratore::~CDlgCollaboratore() = default;

// The end date itself no longer counts as a working day: with an end date of 10 March the result
// is false on 10 March and true on 9 March. Only the day is compared, not the time. A null or
// invalid date counts as no end.
bool CDlgCollaboratore::IsPresente(const COleDateTime& fine, const QDate& today) {
    return fine.GetStatus() != COleDateTime::valid || fine.ToQDateTime().date() > today;
}

// The parameter's type decides which of its two values goes to the row. SetInfoText fills both, so
// a loaded value comes out right for either type.
QString CDlgCollaboratore::InfoText(const CConfigAdministrator::CAdditionalParam& param) {
    return param.m_nType == CConfigAdministrator::CAdditionalParam::typeString
               ? param.m_strValue
               : QString::number(param.m_nValue);
}

// Sets the text and the number together without looking at the type: " 42 " is kept as it is and
// also gives 42, while "abc" or an empty text gives the number 0.
void CDlgCollaboratore::SetInfoText(CConfigAdministrator::CAdditionalParam& param, const QString& text) {
    param.m_strValue = text;
    param.m_nValue = text.trimmed().toInt();
}

// Reacts to the events but does not consume them: each one still goes on to the base class, so the
// edit fields handle their focus changes as usual.
bool CDlgCollaboratore::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editSiglaProvincia && event->type() == QEvent::FocusOut) {
        // Only when the user tabbed on: a click on the province button opens its own list.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // When the FocusOut event arrives Qt has already moved the focus, so focusWidget() is the
        // control being entered. The handler needs it to decide whether to act.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            OnKillfocusCollSiglaProvinciaNascita(QApplication::focusWidget());
    } else if (watched == m_editCodiceFiscale && event->type() == QEvent::FocusIn)
        OnSetfocusCollCodiceFiscale();
    return CDorvoFormDialog::eventFilter(watched, event);
}

// Clearing the combo also loses the selection, so callers follow with SelezionaTitolo or an
// exchange that calls it. If the query fails, "no title" and the titles read so far remain in the
// list.
void CDlgCollaboratore::RiempiComboTitolo() {
    m_comboTitolo->clear();
    // The data is stored as qlonglong here and below because SelezionaTitolo searches with that
    // type; -1 matches the value m_lIdTitolo has when there is no title.
    m_comboTitolo->addItem(kNessunTitolo, qlonglong(-1));
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open("SELECT ID, NOME FROM TITOLO ORDER BY NOME", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboTitolo->addItem(rs.GetString("NOME"), qlonglong(rs.GetLong("ID")));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Reduces every form of "no title" to id -1 and an empty text, whether the first item or no item
// is selected, so the placeholder text never reaches GetTitolo. With a title of id 4 selected,
// m_lIdTitolo becomes 4 and m_strTitolo its name.
void CDlgCollaboratore::MemorizzaTitolo() {
    const int index = m_comboTitolo->currentIndex();
    const long id = index < 0 ? -1 : long(m_comboTitolo->itemData(index).toLongLong());
    m_lIdTitolo = id > 0 ? id : -1;
    m_strTitolo = m_lIdTitolo > 0 ? m_comboTitolo->itemText(index) : QString();
}

// Id -1 finds the first item through its data. An id that is not in the list, for instance a title
// deleted meanwhile, also falls back to the first item; the next saving exchange then sets
// m_lIdTitolo to -1 through MemorizzaTitolo. An empty combo gets no selection.
void CDlgCollaboratore::SelezionaTitolo() {
    const int index = m_comboTitolo->findData(qlonglong(m_lIdTitolo));
    m_comboTitolo->setCurrentIndex(index >= 0 ? index : (m_comboTitolo->count() > 0 ? 0 : -1));
}

// Runs before the data is read, because OnEventLoad writes street and postal zone straight into
// the address pane and SelezionaTitolo needs a filled list.
bool CDlgCollaboratore::OnEventPreLoad() {
    RiempiComboTitolo();
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    // The pane gets the operation of the form before it is created, so that both are in the same
    // mode.
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    // The frame has served as place holder; the pointer is cleared so that nothing uses it from
    // here on.
    m_frameIndirizzo = nullptr;
    // In view mode nothing can be entered, so the colours that tell optional from mandatory fields
    // are switched off.
    const bool colours = GetOperation() != eOperationView;
    for (QWidget* w : {static_cast<QWidget*>(m_editRecapito1), static_cast<QWidget*>(m_editRecapito2),
                       static_cast<QWidget*>(m_editCurriculum), static_cast<QWidget*>(m_editContratto),
                       static_cast<QWidget*>(m_editInfo2), static_cast<QWidget*>(m_editCodiceFiscale),
                       static_cast<QWidget*>(m_editPartitaIva), static_cast<QWidget*>(m_editInfo1),
                       static_cast<QWidget*>(m_editNote), static_cast<QWidget*>(m_editSiglaProvincia)})
        PartnerFormUi::PaintOptional(w, colours);
    PartnerFormUi::PaintMandatoryChoice(m_comboTitolo, colours);
    return true;
}

// An id below 1 means a new record: nothing is read and the constructor's defaults stand.
// Otherwise the row goes into the members only; the exchange and OnEventPostLoad bring it to the
// screen. A database error is shown and gives false.
bool CDlgCollaboratore::OnEventLoad() {
    if (m_lId < 1)
        return true;
    try {
        CCollaboratoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // One to modify or show deleted meanwhile from another workstation never opens.
        if (rs.IsEOF())
            return !(GetOperation() == eOperationModify || GetOperation() == eOperationView);
        SetInfoText(m_paramInfo1, rs.m_INFO1);
        SetInfoText(m_paramInfo2, rs.m_INFO2);
        m_strCodiceFiscale = rs.m_CODICEFISCALE;
        m_strCognome = rs.m_COGNOME;
        m_strNome = rs.m_NOME;
        m_strCurriculum = rs.m_CURRICULUM;
        m_strContratto = rs.m_CONTRATTO;
        m_strNote = rs.m_NOTE;
        // A NULL id becomes -1, the form's own mark for "none"; the site and the postal zone below
        // are treated the same way. Scrivi turns it back into NULL for title and zone, while a
        // missing site is stopped by OnEventCheckFields.
        m_lIdTitolo = rs.IsFieldNull(&rs.m_IDTITOLO) ? -1 : rs.m_IDTITOLO;
        m_strPartitaIva = rs.m_PARTITAIVA;
        // Anything but "M", an empty column included, selects the female button, and saving then
        // writes "F".
        m_nSesso = rs.m_SESSO == QLatin1String("M") ? 0 : 1;
        m_strCodiceComuneNascita = rs.m_CODICECOMUNENASCITA;
        m_strRecapito1 = rs.m_RECAPITO1;
        m_strRecapito2 = rs.m_RECAPITO2;
        m_strCodEst = rs.m_CODEST;
        m_lIdSedeSocieta = rs.IsFieldNull(&rs.m_IDSEDESOCIETA) ? -1 : rs.m_IDSEDESOCIETA;
        m_pIndirizzo->SetVia(rs.m_VIAABITAZIONE);
        m_pIndirizzo->SetZonaPostaleId(rs.IsFieldNull(&rs.m_IDZONAPOSTALE) ? -1 : rs.m_IDZONAPOSTALE);
        m_dataInserimento = FromColumn(rs, rs.m_DATAINSERIMENTO);
        // The start date's picker has no empty state, so a row without a start date shows today,
        // and saving stores that date.
        if (m_dataInserimento.GetStatus() != COleDateTime::valid)
            m_dataInserimento = Oggi();
        m_dataNascita = FromColumn(rs, rs.m_DATANASCITA);
        m_dataSospensione = FromColumn(rs, rs.m_DATASOSPENSIONERAPPORTO);
        // The site decides the company.
        m_lIdSocieta = -1;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Runs in both directions: controls to members when m_bSaveAndValidate is set, members to controls
// otherwise. The read-only fields take part too, so whoever changes one of their members must also
// change the control, or the next saving exchange brings the old text back.
void CDlgCollaboratore::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCognome, m_strCognome);
    DDV_MaxChars(pDX, m_strCognome, 50);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDV_MaxChars(pDX, m_strNome, 50);
    // The order of the list gives the value: Maschile is 0 and Femminile 1, as OnEventLoad and
    // Scrivi expect.
    DDX_Radio(pDX, {m_radioMaschile, m_radioFemminile}, m_nSesso);
    DDX_Text(pDX, m_editSocieta, m_strNomeSocieta);
    DDX_Text(pDX, m_editSede, m_strSede);
    DDX_Text(pDX, m_editIndirizzo, m_strIndirizzoSede);
    DDX_Text(pDX, m_editSiglaProvincia, m_strSiglaProvinciaNascita);
    DDX_Text(pDX, m_editNomeProvincia, m_strNomeProvinciaNascita);
    DDX_Text(pDX, m_editCodiceComune, m_strCodiceComuneNascita);
    DDX_Text(pDX, m_editNomeComune, m_strNomeComuneNascita);
    DDX_DateTimeCtrl(pDX, m_dateNascita, m_dataNascita);
    DDX_DateTimeCtrl(pDX, m_dateInserimento, m_dataInserimento);
    DDX_DateTimeCtrl(pDX, m_dateSospensione, m_dataSospensione);
    DDX_Text(pDX, m_editCodEst, m_strCodEst);
    DDV_MaxChars(pDX, m_strCodEst, 20);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDV_MaxChars(pDX, m_strPartitaIva, 11);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    DDV_MaxChars(pDX, m_strCodiceFiscale, 16);
    DDX_Text(pDX, m_editRecapito1, m_strRecapito1);
    DDV_MaxChars(pDX, m_strRecapito1, 50);
    DDX_Text(pDX, m_editRecapito2, m_strRecapito2);
    DDV_MaxChars(pDX, m_strRecapito2, 50);
    // The numbers are the label and edit ids set in the constructor, 6084 with 5970 for the first
    // field and 6085 with 5967 for the second. Changing one there means changing it here.
    m_paramInfo1.DDX(pDX, 6084, 5970, 100);
    m_paramInfo2.DDX(pDX, 6085, 5967, 100);
    // QPlainTextEdit has no maximum length property, so for the three text boxes the limits of
    // 1000 and 4000 characters are given only here.
    DDX_Text(pDX, m_editNote, m_strNote);
    DDV_MaxChars(pDX, m_strNote, 1000);
    DDX_Text(pDX, m_editCurriculum, m_strCurriculum);
    DDV_MaxChars(pDX, m_strCurriculum, 4000);
    DDX_Text(pDX, m_editContratto, m_strContratto);
    DDV_MaxChars(pDX, m_strContratto, 4000);
    // The combo is exchanged by the id in its item data and not by position, since positions
    // change whenever the list is filled again.
    if (pDX->m_bSaveAndValidate)
        MemorizzaTitolo();
    else
        SelezionaTitolo();
    // The pane does not exist until OnEventPreLoad has run, so an earlier exchange has to do
    // without it.
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

// Needs the ids from OnEventLoad, or the constructor's for a new record. The two lookups show
// their own error message, so a failure ends the step here without a second one.
bool CDlgCollaboratore::OnEventPostLoad() {
    if (!LoadSedeSocieta() || !LoadComuneNascita())
        return true;
    SelezionaTitolo();
    m_pIndirizzo->Load();
    return true;
}

// Writes only these three controls. A full exchange towards the screen would also overwrite
// whatever the user has typed in other fields and not yet stored in members.
void CDlgCollaboratore::MostraSedeSocieta() {
    m_editSocieta->setText(m_strNomeSocieta);
    m_editSede->setText(m_strSede);
    m_editIndirizzo->setText(m_strIndirizzoSede);
}

// Works in two steps: the company by its id, then the site, which is checked against that company.
// The texts are cleared first, so an id that finds no row shows empty fields and not those of the
// previous choice.
bool CDlgCollaboratore::LoadSedeSocieta() {
    m_strNomeSocieta.clear();
    m_strSede.clear();
    m_strIndirizzoSede.clear();
    try {
        if (m_lIdSocieta > 0) {
            CSocietaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_lIdSocieta));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF())
                m_strNomeSocieta = rs.m_NOME;
        }
        if (m_lIdSedeSocieta > 0) {
            CSedeSocietaCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("(ID = ?)");
            rs.addFilterParam(qlonglong(m_lIdSedeSocieta));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                // Without a company the site supplies it. This is the normal way for an existing
                // record, since OnEventLoad sets the company to -1: a site belonging to company 3
                // makes m_lIdSocieta 3 and takes the name from the same row, and the check below
                // then passes.
                if (m_lIdSocieta <= 0) {
                    m_lIdSocieta = rs.m_IDSOCIETA;
                    m_strNomeSocieta = rs.m_NOMESOCIETA;
                }
                if (m_lIdSocieta != rs.m_IDSOCIETA) {
                    // A site of another company: dropped, so that saving asks for one.
                    m_lIdSedeSocieta = -1;
                } else {
                    m_lIdSedeSocieta = rs.m_ID;
                    m_strSede = rs.m_NOMETIPOSEDE;
                    m_strIndirizzoSede = IndirizzoSede(rs);
                }
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    MostraSedeSocieta();
    return true;
}

void CDlgCollaboratore::MostraComuneNascita() {
    m_editNomeComune->setText(m_strNomeComuneNascita);
    m_editCodiceComune->setText(m_strCodiceComuneNascita);
    m_editSiglaProvincia->setText(m_strSiglaProvinciaNascita);
    m_editNomeProvincia->setText(m_strNomeProvinciaNascita);
}

// The town code is the only key: name and province are derived from it and are not stored in the
// row. An empty code just clears them, and a code that is not found is kept while the names stay
// empty.
bool CDlgCollaboratore::LoadComuneNascita() {
    m_strNomeComuneNascita.clear();
    m_strSiglaProvinciaNascita.clear();
    m_strNomeProvinciaNascita.clear();
    if (!m_strCodiceComuneNascita.isEmpty()) {
        try {
            CCFComuneCompletoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("CODICE = ?");
            rs.addFilterParam(m_strCodiceComuneNascita);
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                m_strNomeComuneNascita = rs.m_NOME;
                m_strSiglaProvinciaNascita = rs.m_SIGLA_PROVINCIA;
                m_strNomeProvinciaNascita = rs.m_NOME_PROVINCIA;
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return false;
        }
    }
    MostraComuneNascita();
    return true;
}

// Looks at members and not at controls, so a saving exchange must have run before. It stops at the
// first missing item and, except for the address, puts the focus where it can be entered.
bool CDlgCollaboratore::OnEventCheckFields() {
    if (m_strCognome.isEmpty()) {
        Warn(QStringLiteral("ATTENZIONE!\n\nInserire il cognome del collaboratore"));
        m_editCognome->setFocus();
        return false;
    }
    if (m_strNome.isEmpty()) {
        Warn(QStringLiteral("ATTENZIONE!\n\nInserire il nome del collaboratore"));
        m_editNome->setFocus();
        return false;
    }
    // Catches both ways of having no site: -1 when there was none or LoadSedeSocieta dropped it,
    // and 0 after OnCollListaSocieta changed the company.
    if (m_lIdSedeSocieta <= 0) {
        Warn(QStringLiteral("ATTENZIONE!\n\nInserire la sede del collaboratore"));
        m_btnSede->setFocus();
        return false;
    }
    if (m_pIndirizzo->GetZonaPostaleId() <= 0 || m_pIndirizzo->GetVia().isEmpty()) {
        Warn(QStringLiteral("ATTENZIONE!\n\nInserire l'indirizzo di domicilio del collaboratore"));
        return false;
    }
    return true;
}

// The single place where members become columns, so a new field must be added both here and in
// OnEventLoad. The company is not written: the site implies it.
void CDlgCollaboratore::Scrivi(CCollaboratoreSet& rs) const {
    rs.m_INFO1 = InfoText(m_paramInfo1);
    rs.m_INFO2 = InfoText(m_paramInfo2);
    rs.m_CODICEFISCALE = m_strCodiceFiscale;
    rs.m_COGNOME = m_strCognome;
    rs.m_NOME = m_strNome;
    rs.m_CURRICULUM = m_strCurriculum;
    rs.m_CONTRATTO = m_strContratto;
    rs.m_NOTE = m_strNote;
    rs.m_PARTITAIVA = m_strPartitaIva;
    // An id of zero or less means no zone and must become NULL, as the form's -1 is not the id of
    // a row.
    if (m_pIndirizzo->GetZonaPostaleId() > 0)
        rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
    else
        rs.SetFieldNull(&rs.m_IDZONAPOSTALE);
    rs.m_VIAABITAZIONE = m_pIndirizzo->GetVia();
    ToColumn(rs, rs.m_DATAINSERIMENTO, m_dataInserimento);
    ToColumn(rs, rs.m_DATANASCITA, m_dataNascita);
    ToColumn(rs, rs.m_DATASOSPENSIONERAPPORTO, m_dataSospensione);
    rs.m_SESSO = m_nSesso == 1 ? QStringLiteral("F") : QStringLiteral("M");
    // An empty code is stored as NULL and not as an empty text, so that "no town" has one form in
    // the column.
    if (m_strCodiceComuneNascita.isEmpty())
        rs.SetFieldNull(&rs.m_CODICECOMUNENASCITA);
    else
        rs.m_CODICECOMUNENASCITA = m_strCodiceComuneNascita;
    rs.m_IDSEDESOCIETA = m_lIdSedeSocieta;
    // No title is stored as none, never as the first title.
    if (m_lIdTitolo > 0)
        rs.m_IDTITOLO = m_lIdTitolo;
    else
        rs.SetFieldNull(&rs.m_IDTITOLO);
    rs.m_RECAPITO1 = m_strRecapito1;
    rs.m_RECAPITO2 = m_strRecapito2;
    rs.m_CODEST = m_strCodEst;
}

// Insert and update pass the same Scrivi as callback, so a new and a modified row are filled by
// the same rules; the helper gets the name used for the new id and the form's m_lId.
bool CDlgCollaboratore::OnEventNew() {
    return InsertFormRecord<CCollaboratoreSet>(*this, QStringLiteral("GET_ID_COLLABORATORE"), m_lId,
                                               [this](CCollaboratoreSet& rs) { Scrivi(rs); });
}

bool CDlgCollaboratore::OnEventUpdate() {
    // A row deleted by another user meanwhile is reported; the form stays.
    return UpdateFormRecord<CCollaboratoreSet>(*this, m_lId, [this](CCollaboratoreSet& rs) { Scrivi(rs); });
}

// The current choice is saved first because filling the combo again loses it. The refill also
// happens after a cancel, since titles may have been changed in the list dialog before it was
// closed.
void CDlgCollaboratore::OnCollListaTitolo() {
    MemorizzaTitolo();
    CDlgListaTitolo list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() == IDOK)
        m_lIdTitolo = list.GetId();
    RiempiComboTitolo();
    SelezionaTitolo();
}

void CDlgCollaboratore::OnCollListaSocieta() {
    CDlgListaSocieta list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    // The exchange has to come before the assignments below: it reads the company and site fields
    // too, and run later it would replace the new name with the old one still on the screen.
    if (list.DoModal() != IDOK || !UpdateData(TRUE))
        return;
    const long id = list.GetId();
    // A site belongs to one company, so another company makes the chosen site void; 0 makes
    // OnEventCheckFields ask for a new one. Picking the same company again keeps the site.
    if (id != m_lIdSocieta) {
        m_lIdSedeSocieta = 0;
        m_strSede.clear();
        m_strIndirizzoSede.clear();
    }
    m_lIdSocieta = id;
    m_strNomeSocieta = list.GetNome();
    MostraSedeSocieta();
}

void CDlgCollaboratore::OnCollListaSede() {
    if (m_strNomeSocieta.isEmpty()) {
        Warn(QStringLiteral("Selezionare prima la società"));
        return;
    }
    // The list returns only an id, so the chosen site is read again for its type name and address.
    // If it is gone by then, the previous site stays selected.
    CDlgListaSedeSocieta list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    // A site of the form's company only.
    list.SetSocieta(m_lIdSocieta);
    list.LockSocieta(true);
    if (list.DoModal() != IDOK)
        return;
    const long id = list.GetId();
    try {
        CSedeSocietaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            m_lIdSedeSocieta = rs.m_ID;
            m_strSede = rs.m_NOMETIPOSEDE;
            m_strIndirizzoSede = IndirizzoSede(rs);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    m_editSede->setText(m_strSede);
    m_editIndirizzo->setText(m_strIndirizzoSede);
}

// The exchange comes first so that its reading of the controls cannot overwrite the new province
// afterwards; if validation fails, the list is not opened.
void CDlgCollaboratore::OnCollListaProvinciaNascita() {
    if (!UpdateData(TRUE))
        return;
    CDlgListaProvincia list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    m_strSiglaProvinciaNascita = list.GetSiglaProvincia();
    m_strNomeProvinciaNascita = list.GetNomeProvincia();
    m_editSiglaProvincia->setText(m_strSiglaProvinciaNascita);
    m_editNomeProvincia->setText(m_strNomeProvinciaNascita);
}

void CDlgCollaboratore::SiglaCorta() {
    Warn(QStringLiteral(
        "La sigla deve essere costituita da 2 caratteri.\nInserire correttamente la sigla della "
        "provincia"));
    m_editSiglaProvincia->setFocus();
}

// Filters by m_strSiglaProvinciaNascita, which the callers must have brought up to date from the
// field. Code and name are set together, because the code is what gets saved and the name only
// what is shown.
void CDlgCollaboratore::ScegliComune() {
    CDlgListaComune list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetProvincia(m_strSiglaProvinciaNascita);
    if (list.DoModal() != IDOK)
        return;
    m_strNomeComuneNascita = list.GetNome();
    m_strCodiceComuneNascita = list.GetCodice();
    m_editNomeComune->setText(m_strNomeComuneNascita);
    m_editCodiceComune->setText(m_strCodiceComuneNascita);
}

void CDlgCollaboratore::OnCollListaComuneNascita() {
    if (!UpdateData(TRUE))
        return;
    // The field accepts at most 2 characters, so this lets through only a complete province code;
    // an empty one is refused here as well, unlike when tabbing out of the field.
    if (m_strSiglaProvinciaNascita.size() < 2) {
        SiglaCorta();
        return;
    }
    ScegliComune();
}

// Acts only when Tab leads from the code to the province button: the code is then looked up and
// the town list opens at once. An empty code passes silently, so the birth place can be skipped,
// while a single character brings the warning and the focus back.
void CDlgCollaboratore::OnKillfocusCollSiglaProvinciaNascita(QWidget* next) {
    if (next != m_btnProvincia || !UpdateData(TRUE))
        return;
    if (m_strSiglaProvinciaNascita.isEmpty())
        return;
    if (m_strSiglaProvinciaNascita.size() == 1) {
        SiglaCorta();
        return;
    }
    try {
        CProvinciaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("SIGLA = ?");
        rs.addFilterParam(m_strSiglaProvinciaNascita);
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            m_strNomeProvinciaNascita = rs.m_NOME;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Only the province name is written to its control; the code is already there, as the user
    // typed it.
    m_editNomeProvincia->setText(m_strNomeProvinciaNascita);
    ScegliComune();
}

// Called when the focus enters the tax code field. The controls themselves are tested first, so
// that an incomplete form just does nothing; only with surname, name and town code present does
// the exchange run and fill the members Genera needs.
void CDlgCollaboratore::OnSetfocusCollCodiceFiscale() {
    // Proposed only into an empty field: a typed or corrected code is the user's.
    if (GetOperation() == eOperationView || !m_editCodiceFiscale->text().isEmpty())
        return;
    if (m_editCognome->text().isEmpty() || m_editNome->text().isEmpty() ||
        m_editCodiceComune->text().isEmpty())
        return;
    if (!UpdateData(TRUE))
        return;
    const QString codice =
        CCodiceFiscale::Genera(m_strCognome, m_strNome, m_nSesso, m_dataNascita, m_strCodiceComuneNascita);
    // An empty result means there is no code to propose, and the field stays empty for the user to
    // type in.
    if (codice.isEmpty())
        return;
    // Member and control are both set, so the proposal counts as entered, and because the field is
    // no longer empty the next focus leaves it alone.
    m_strCodiceFiscale = codice;
    m_editCodiceFiscale->setText(codice);
}
