/*
 * Edits one contact with a partner and, if ticked, the follow-up planned after it. OnEventLoad
 * sets defaults and overwrites them from the record, and OnEventPostLoad then fills the combos and
 * selects the loaded ids. Text, dates and the tick travel between members and widgets through
 * DoDataExchange, while the combos go through UpdateComboData, where -1 means no choice. On
 * saving, Controlla reads the combos and checks the members, Scrivi copies the members into the
 * record, and DateSalvate keeps the saved dates as text. The person combo depends on the partner
 * code and is refilled whenever that code changes.
 */
#include "partners/people/CDlgContatto.h"

#include "core/CAreaContattoSet.h"
#include "core/CAziendaSet.h"
#include "core/CCollaboratoreSet.h"
#include "core/CContattoSet.h"
#include "core/CPersonaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "core/CStatoContattoSet.h"
#include "core/CTipoContattoSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/DDX_Decimal.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgListaAreaContatto.h"
#include "partners/partners/CDlgListaStatoContatto.h"
#include "partners/partners/CDlgListaTipoContatto.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/FormRecordSave.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/people/CDlgListaPersona.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/people/ContattiDate.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgContatto, CDorvoFormDialog)

namespace {

// Shared by the two date fields and DateSalvate, so the text kept after saving reads like the
// fields.
const QString kFormatoContatto = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString kVuoto = QStringLiteral("           "); // the blank item: eleven spaces

// The icons of the probability bands, lowest first.
constexpr UINT kIcone[] = {5490, 5491, 5489, 5488};

QComboBox* Combo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    return combo;
}

QPushButton* Pick(QWidget* parent, int id) {
    QPushButton* button = FormFields::NewPickButton(parent);
    CDialogItem::SetID(button, id);
    return button;
}

// Sets both Base and Button because styles may draw an edit from the one and a combo from the
// other. Switched off, the colours come from the application's default palette.
void PaintOptionalChoice(QWidget* field, bool on) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, on ? QColor(230, 247, 179) : QPalette().color(QPalette::Base));
    palette.setColor(QPalette::Button, on ? QColor(230, 247, 179) : QPalette().color(QPalette::Button));
    field->setPalette(palette);
}

QHBoxLayout* Riga(QWidget* field, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    if (button)
        row->addWidget(button);
    return row;
}

// Selects the row holding the id. A negative or unknown id falls back to row 0, the blank item in
// combos filled by Riempi, and an empty combo gets -1. If 12 is no longer among the rows, findData
// returns -1 and the blank item shows.
void Seleziona(QComboBox* combo, long id) {
    const int item = id >= 0 ? combo->findData(qlonglong(id)) : -1;
    combo->setCurrentIndex(item >= 0 ? item : (combo->count() ? 0 : -1));
}

// Counterpart of Seleziona: an empty combo and the blank item, whose data is -1, both read as -1,
// so callers have one value to test for no choice.
long Letto(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

// The rows of a set into the combo after the blank item; an error is shown and the rows so
// far stay.
template <class TSet, class TText>
void Riempi(CDlgContatto* form, QComboBox* combo, const QString& filter, const QVariantList& params,
            const QString& sort, TText text) {
    // Clearing and refilling moves the current index; the blocker keeps those steps from reaching
    // listeners as if the user had chosen something.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(kVuoto, qlonglong(-1));
    try {
        TSet rs(form->GetDatabase());
        rs.m_strFilter = filter;
        rs.setFilterParams(params);
        rs.m_strSort = sort;
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->addItem(text(rs), qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        form->AfxMessageBox(e);
    }
}

// Gives for example "12 - NOME COGNOME". Both names go in with one arg call, so a percent sign
// followed by a digit inside the first name is not taken for a placeholder.
template <class TSet> QString IdNome(TSet& rs) {
    return QStringLiteral("%1 - %2 %3").arg(rs.m_ID).arg(rs.m_NOME, rs.m_COGNOME);
}

} // namespace

CDlgContatto::CDlgContatto(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5443, parent, database) {
    setWindowTitle(QStringLiteral("Contatto"));
    m_comboSocieta = Combo(this, 5800);
    m_btnSocieta = Pick(this, 5801);
    m_comboCollaboratore1 = Combo(this, 5802);
    m_btnCollaboratore1 = Pick(this, 5803);
    m_editIdAzienda = FormFields::NewEdit(this, 10, false);
    // The upper bound is the largest signed 32-bit value, so a typed code fits a long even where
    // long has 32 bits.
    m_editIdAzienda->setValidator(new QIntValidator(0, 2147483647, m_editIdAzienda));
    CDialogItem::SetID(m_editIdAzienda, 5804);
    m_btnSoggetto = Pick(this, 5805);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, 5806);
    m_comboPersona = Combo(this, 5807);
    m_btnPersona = Pick(this, 5808);
    m_comboTipoContatto = Combo(this, 5809);
    m_btnTipoContatto = Pick(this, 5810);
    m_comboAreaContatto = Combo(this, 5811);
    m_btnAreaContatto = Pick(this, 5812);
    m_dataContatto = new QDateTimeEdit(this);
    m_dataContatto->setCalendarPopup(true);
    CDialogItem::SetID(m_dataContatto, 5813);
    m_editDurata = FormFields::NewEdit(this, 9, false);
    m_editDurata->setValidator(new QIntValidator(0, 999999999, m_editDurata));
    CDialogItem::SetID(m_editDurata, 5814);
    m_editPreventivo = FormFields::NewEdit(this, 20, false);
    m_editPreventivo->setAlignment(Qt::AlignRight);
    CDialogItem::SetID(m_editPreventivo, 5815);
    m_btnProbabilita = new QPushButton(this);
    m_btnProbabilita->setFixedSize(28, 24);
    CDialogItem::SetID(m_btnProbabilita, 5816);
    m_staticProbabilita = new QLabel(this);
    CDialogItem::SetID(m_staticProbabilita, 5817);
    m_editDescrizione = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editDescrizione, 5818);
    m_checkProssimoContatto =
        new QCheckBox(QStringLiteral("Registrazione prossimo contatto dalla data..."), this);
    CDialogItem::SetID(m_checkProssimoContatto, 5819);
    m_comboCollaboratore2 = Combo(this, 5820);
    m_btnCollaboratore2 = Pick(this, 5821);
    m_comboTipoProssimoContatto = Combo(this, 5822);
    m_btnTipoProssimoContatto = Pick(this, 5823);
    m_editPeriodo = FormFields::NewEdit(this, 5, false);
    m_editPeriodo->setValidator(new QIntValidator(0, 99999, m_editPeriodo));
    CDialogItem::SetID(m_editPeriodo, 5824);
    m_dataProssimoContatto = new QDateTimeEdit(this);
    m_dataProssimoContatto->setCalendarPopup(true);
    CDialogItem::SetID(m_dataProssimoContatto, 5825);
    m_comboStato = Combo(this, 5826);
    m_btnStato = Pick(this, 5827);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Captures grid and row by reference: the sections further down point grid at a new layout and
    // set row back to 0, and the same lambda then fills that one. Both must be reset before the
    // first add of a section.
    auto add = [&](const char* label, QLayout* field) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addLayout(field, row++, 1);
    };
    add("Società", Riga(m_comboSocieta, m_btnSocieta));
    add("Collaboratore", Riga(m_comboCollaboratore1, m_btnCollaboratore1));
    layout->addLayout(grid);
    auto* soggetto = new QGroupBox(QStringLiteral("Soggetto"), this);
    auto* soggettoGrid = new QGridLayout(soggetto);
    soggettoGrid->addWidget(new QLabel(QStringLiteral("Codice"), soggetto), 0, 0);
    soggettoGrid->addLayout(Riga(m_editIdAzienda, m_btnSoggetto), 0, 1);
    soggettoGrid->addWidget(new QLabel(QStringLiteral("Ragione Sociale"), soggetto), 1, 0);
    soggettoGrid->addWidget(m_editRagioneSociale, 1, 1);
    layout->addWidget(soggetto);
    auto* grid2 = new QGridLayout;
    row = 0;
    grid = grid2;
    add("Persona", Riga(m_comboPersona, m_btnPersona));
    add("Tipo di contatto", Riga(m_comboTipoContatto, m_btnTipoContatto));
    add("Area interna del contatto", Riga(m_comboAreaContatto, m_btnAreaContatto));
    add("Data", Riga(m_dataContatto, nullptr));
    add("Durata (in minuti)", Riga(m_editDurata, nullptr));
    add("Preventivo", Riga(m_editPreventivo, nullptr));
    auto* probabilita = new QHBoxLayout;
    probabilita->addWidget(m_btnProbabilita);
    probabilita->addWidget(new QLabel(QStringLiteral("Prob."), this));
    probabilita->addWidget(m_staticProbabilita);
    probabilita->addWidget(new QLabel(QStringLiteral("%"), this));
    probabilita->addStretch();
    add("Probabilità", probabilita);
    layout->addLayout(grid2);
    layout->addWidget(new QLabel(QStringLiteral("Descrizione dettagliata del contatto"), this));
    layout->addWidget(m_editDescrizione, 1);
    layout->addWidget(m_checkProssimoContatto);
    auto* grid3 = new QGridLayout;
    row = 0;
    grid = grid3;
    add("Collaboratore", Riga(m_comboCollaboratore2, m_btnCollaboratore2));
    add("Tipo prossimo contatto", Riga(m_comboTipoProssimoContatto, m_btnTipoProssimoContatto));
    add("Periodo (tra X gg)", Riga(m_editPeriodo, nullptr));
    add("Prossima data", Riga(m_dataProssimoContatto, nullptr));
    add("Stato", Riga(m_comboStato, m_btnStato));
    layout->addLayout(grid3);
    ButtonRows::AddOkCancel(this, layout);

    m_menuProbabilita = new QMenu(QStringLiteral("Probabilita"), this);
    // The table lives on the constructor's stack, so the lambdas copy the member pointer out of
    // it; a reference to the entry would dangle by the time the menu is used.
    const struct {
        const char* text;
        void (CDlgContatto::*handler)();
    } voci[] = {{"Non valutabile", &CDlgContatto::OnProbabilita025},
                {"In caduta", &CDlgContatto::OnProbabilita2550},
                {"Stabile", &CDlgContatto::OnProbabilita5075},
                {"In salita", &CDlgContatto::OnProbabilita75100}};
    for (const auto& v : voci)
        connect(m_menuProbabilita->addAction(QString::fromUtf8(v.text)), &QAction::triggered, this,
                [this, h = v.handler] { (this->*h)(); });

    // Qt does not support exceptions leaving a slot, so the connections below go through Guarded.
    // The menu entries above, which just set a value, are connected directly.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    const struct {
        QPushButton* button;
        void (CDlgContatto::*handler)();
    } liste[] = {{m_btnSocieta, &CDlgContatto::OnCSocietaLista},
                 {m_btnCollaboratore1, &CDlgContatto::OnCCollaboratore1Lista},
                 {m_btnCollaboratore2, &CDlgContatto::OnCCollaboratore2Lista},
                 {m_btnPersona, &CDlgContatto::OnCPersonaLista},
                 {m_btnTipoContatto, &CDlgContatto::OnCTipoCotattoLista},
                 {m_btnTipoProssimoContatto, &CDlgContatto::OnCTipoProssimoContattoLista},
                 {m_btnAreaContatto, &CDlgContatto::OnCAreaContattoLista},
                 {m_btnStato, &CDlgContatto::OnCStatoContattoLista},
                 {m_btnSoggetto, &CDlgContatto::OnCSoggettoLista},
                 {m_btnProbabilita, &CDlgContatto::OnCStatoProbabilita}};
    for (const auto& l : liste)
        connect(l.button, &QPushButton::clicked, this, guard([this, h = l.handler] { (this->*h)(); }));
    // textChanged also fires when code calls setText, so a partner picked from the list in
    // OnCSoggettoLista takes the same path as a typed one.
    connect(m_editIdAzienda, &QLineEdit::textChanged, this, guard([this] { OnChangeCIdAzienda(); }));
    // clicked is emitted for the user's click and not for setChecked; the handler ends in
    // UpdateData(FALSE), which writes the tick back and must not start the handler again.
    connect(m_checkProssimoContatto, &QCheckBox::clicked, this,
            guard([this] { OnRegistrazioneProssimoContatto(); }));
    connect(m_editPeriodo, &QLineEdit::editingFinished, this, guard([this] { OnKillfocusTra(); }));
    // A right click on the button opens the same menu as a left click.
    m_btnProbabilita->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_btnProbabilita, &QWidget::customContextMenuRequested, this,
            guard([this] { OnCStatoProbabilita(); }));
    m_editDescrizione->installEventFilter(this);
}

CDlgContatto::~CDlgContatto() = default;

bool CDlgContatto::eventFilter(QObject* watched, QEvent* event) {
    // The description holds at most 4000 characters.
    if (watched == m_editDescrizione && event->type() == QEvent::KeyRelease &&
        m_editDescrizione->toPlainText().size() > 4000) {
        // The cut is made at the end of the text, wherever the typing took place: at 4003
        // characters the last three go. DoDataExchange applies the same limit on the way to the
        // member, which covers text that arrived without a key release.
        QString text = m_editDescrizione->toPlainText().left(4000);
        m_editDescrizione->setPlainText(text);
        // setPlainText puts the cursor at the start, so it is moved back to the end for typing to
        // go on.
        m_editDescrizione->moveCursor(QTextCursor::End);
    }
    return CDorvoFormDialog::eventFilter(watched, event);
}

bool CDlgContatto::OnEventPreLoad() {
    m_dataContatto->setDisplayFormat(kFormatoContatto);
    m_dataProssimoContatto->setDisplayFormat(kFormatoContatto);
    // The colours mark fields to fill in, so they are left off when the contact is just viewed.
    const bool colours = GetOperation() != eOperationView;
    for (QWidget* w :
         {static_cast<QWidget*>(m_comboSocieta), static_cast<QWidget*>(m_comboAreaContatto),
          static_cast<QWidget*>(m_comboTipoContatto), static_cast<QWidget*>(m_comboCollaboratore1)})
        PartnerFormUi::PaintMandatoryChoice(w, colours);
    // The follow-up choices are coloured as optional because they are demanded just when the
    // follow-up is ticked; UpdateComboData enforces that.
    for (QWidget* w : {static_cast<QWidget*>(m_comboTipoProssimoContatto),
                       static_cast<QWidget*>(m_comboStato), static_cast<QWidget*>(m_editPeriodo),
                       static_cast<QWidget*>(m_comboPersona), static_cast<QWidget*>(m_comboCollaboratore2)})
        PaintOptionalChoice(w, colours);
    PartnerFormUi::PaintOptional(m_editDurata, colours);
    PartnerFormUi::PaintOptional(m_editPreventivo, colours);
    return true;
}

// Sets the defaults first and lets the record, if there is one with this id, replace them. Without
// a record, modify and view are refused, while other operations go on with the defaults: both
// dates now, the user as both collaborators, the user's company and state 1.
bool CDlgContatto::OnEventLoad() {
    const QDateTime adesso = CClock::Now();
    m_dtContatto = adesso;
    m_dtProssimoContatto = adesso;
    CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    m_lIdCollaboratore1 = user->GetIDREFERENCE();
    m_lIdCollaboratore2 = user->GetIDREFERENCE();
    m_lIdStatoContatto = 1;
    m_lIdSocieta = user->GetIDSOCIETA();
    try {
        CContattoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            // A null reference becomes -1, the value that Seleziona shows as the blank item and
            // the check in UpdateComboData treats as missing.
            m_lIdCollaboratore1 = rs.IsFieldNull(&rs.m_IDCOLLABORATORE1) ? -1 : rs.m_IDCOLLABORATORE1;
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_strDurata = QString::number(rs.IsFieldNull(&rs.m_DURATA) ? 0 : rs.m_DURATA);
            m_strIdAzienda = rs.IsFieldNull(&rs.m_IDAZIENDA) ? QString() : QString::number(rs.m_IDAZIENDA);
            m_preventivo = rs.IsFieldNull(&rs.m_PREVENTIVO) ? Decimal() : Decimal(rs.m_PREVENTIVO);
            m_lIdSocieta = rs.IsFieldNull(&rs.m_IDSOCIETA) ? -1 : rs.m_IDSOCIETA;
            m_lIdAreaContatto = rs.IsFieldNull(&rs.m_IDAREACONTATTO) ? -1 : rs.m_IDAREACONTATTO;
            m_lIdTipoContatto = rs.IsFieldNull(&rs.m_IDTIPOCONTATTO) ? -1 : rs.m_IDTIPOCONTATTO;
            m_lIdPersona = rs.IsFieldNull(&rs.m_IDPERSONA) ? -1 : rs.m_IDPERSONA;
            // Goes through the setter rather than the member alone, so that text, label and icon
            // agree from the start. A null probability counts as 0.
            SetProbabilita(rs.IsFieldNull(&rs.m_PROBABILITA) ? 0 : rs.m_PROBABILITA);
            if (!rs.IsFieldNull(&rs.m_DATACONTATTO))
                m_dtContatto = ToQDateTime(rs.m_DATACONTATTO);
            // The next date decides whether the contact has a follow-up; the tick is not stored on
            // its own. Scrivi keeps to this by nulling the date when the tick is off. Here the
            // type and state turn blank, while the second collaborator keeps the user set above as
            // a proposal.
            if (rs.IsFieldNull(&rs.m_DATAPROSSIMOCONTATTO)) {
                m_bProssimoContatto = false;
                m_dtProssimoContatto = adesso;
                m_lIdTipoProssimoContatto = -1;
                m_lIdStatoContatto = -1;
            } else {
                m_bProssimoContatto = true;
                m_dtProssimoContatto = ToQDateTime(rs.m_DATAPROSSIMOCONTATTO);
                m_lIdTipoProssimoContatto =
                    rs.IsFieldNull(&rs.m_IDTIPOPROSSIMOCONTATTO) ? -1 : rs.m_IDTIPOPROSSIMOCONTATTO;
                m_lIdStatoContatto = rs.IsFieldNull(&rs.m_IDSTATOCONTATTO) ? -1 : rs.m_IDSTATOCONTATTO;
                m_lIdCollaboratore2 = rs.IsFieldNull(&rs.m_IDCOLLABORATORE2) ? -1 : rs.m_IDCOLLABORATORE2;
            }
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    m_editDescrizione->setFocus();
    return true;
}

// The combos are absent here on purpose: their ids move through UpdateComboData, so UpdateData
// alone neither reads nor sets a choice.
void CDlgContatto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editIdAzienda, m_strIdAzienda);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_DateTimeCtrl(pDX, m_dataContatto, m_dtContatto);
    DDX_Text(pDX, m_editDurata, m_strDurata);
    DDX_Text(pDX, m_editPreventivo, m_preventivo);
    DDX_Text(pDX, m_staticProbabilita, m_strProbabilita);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Check(pDX, m_checkProssimoContatto, m_bProssimoContatto);
    DDX_Text(pDX, m_editPeriodo, m_strPeriodo);
    DDX_DateTimeCtrl(pDX, m_dataProssimoContatto, m_dtProssimoContatto);
    // Applies just on the way from the widgets to the members; a loaded description is shown at
    // its full length.
    if (pDX->m_bSaveAndValidate && m_strDescrizione.size() > 4000)
        m_strDescrizione.truncate(4000);
}

bool CDlgContatto::OnEventPostLoad() {
    if (GetOperation() != eOperationView) {
        // A locked partner can be changed neither by typing nor through the list. View mode is
        // left out, so the lock cannot make the fields editable there.
        m_btnSoggetto->setEnabled(!m_bLockAzienda);
        m_editIdAzienda->setReadOnly(m_bLockAzienda);
    }
    // The order matters: filling a combo leaves it on the blank item, so the ids are selected
    // afterwards, and the partner lookup comes third because it rereads the selected person and
    // keeps it.
    CaricaCombo();
    UpdateComboData(false);
    OnChangeCIdAzienda();
    // Reads the widgets back into the members, so the fields must already show the loaded values
    // at this point. EnableProssimoContatto relies on the tick read here.
    UpdateData(TRUE);
    EnableProssimoContatto();
    UpdateData(FALSE);
    return true;
}

void CDlgContatto::CaricaCombo() {
    CaricaComboStato();
    CaricaComboSocieta();
    CaricaComboAreaContatto();
    CaricaComboTipoContatto(m_comboTipoProssimoContatto);
    CaricaComboTipoContatto(m_comboTipoContatto);
    CaricaComboCollaboratore(m_comboCollaboratore2);
    CaricaComboPersona();
    CaricaComboCollaboratore(m_comboCollaboratore1);
    // Set last. Until then a change of the partner code, such as the one made when the loaded
    // values are first shown, looks up the name but leaves the person combo alone.
    m_bCombo = true;
}

void CDlgContatto::CaricaComboSocieta() {
    Riempi<CSocietaSet>(this, m_comboSocieta, {}, {}, QStringLiteral("NOME"),
                        [](CSocietaSet& rs) { return rs.m_NOME; });
}

void CDlgContatto::CaricaComboCollaboratore(QComboBox* combo) {
    Riempi<CCollaboratoreSet>(this, combo, {}, {}, QStringLiteral("NOME,COGNOME"),
                              [](CCollaboratoreSet& rs) { return IdNome(rs); });
}

// Lists the persons of the partner whose code is in the edit field, not in the member, so it is
// right even before UpdateData(TRUE). Without a code the combo stays empty, without a blank item,
// and Letto still gives -1.
void CDlgContatto::CaricaComboPersona() {
    const QString code = m_editIdAzienda->text().trimmed();
    const QSignalBlocker quiet(m_comboPersona);
    m_comboPersona->clear();
    if (code.isEmpty())
        return;
    bool ok = false;
    const qlonglong id = code.toLongLong(&ok);
    // A code that is not a number is bound as -1 instead of the 0 that a failed conversion
    // returns.
    Riempi<CPersonaCompletaSet>(this, m_comboPersona, QStringLiteral("IDAZIENDA = ?"),
                                {ok ? id : qlonglong(-1)}, QStringLiteral("NOME,COGNOME"),
                                [](CPersonaCompletaSet& rs) { return IdNome(rs); });
}

void CDlgContatto::CaricaComboTipoContatto(QComboBox* combo) {
    Riempi<CTipoContattoSet>(this, combo, {}, {}, QStringLiteral("NOME"),
                             [](CTipoContattoSet& rs) { return rs.m_NOME; });
}

void CDlgContatto::CaricaComboAreaContatto() {
    Riempi<CAreaContattoSet>(this, m_comboAreaContatto, {}, {}, QStringLiteral("NOME"),
                             [](CAreaContattoSet& rs) { return rs.m_NOME; });
}

void CDlgContatto::CaricaComboStato() {
    Riempi<CStatoContattoSet>(this, m_comboStato, {}, {}, QStringLiteral("NOME"),
                              [](CStatoContattoSet& rs) { return rs.m_NOME; });
}

// With check false it selects the members' ids in the combos. With check true it goes the other
// way, reading the combos into the members, and stops at the first mandatory one left blank, with
// its message and the focus on it; ids read before that point keep their new values.
bool CDlgContatto::UpdateComboData(bool check) {
    if (!check) {
        Seleziona(m_comboCollaboratore1, m_lIdCollaboratore1);
        Seleziona(m_comboCollaboratore2, m_lIdCollaboratore2);
        Seleziona(m_comboPersona, m_lIdPersona);
        Seleziona(m_comboTipoContatto, m_lIdTipoContatto);
        Seleziona(m_comboTipoProssimoContatto, m_lIdTipoProssimoContatto);
        Seleziona(m_comboAreaContatto, m_lIdAreaContatto);
        Seleziona(m_comboStato, m_lIdStatoContatto);
        Seleziona(m_comboSocieta, m_lIdSocieta);
        return true;
    }
    // The order of the entries is the order in which missing choices are reported. The follow-up
    // entries must stay last, because the loop ends at the first of them when the follow-up is not
    // ticked.
    const struct {
        long* id;
        QComboBox* combo;
        const char* message; // null: may stay empty
        bool prossimo;
    } scelte[] = {
        {&m_lIdPersona, m_comboPersona, nullptr, false},
        {&m_lIdSocieta, m_comboSocieta, "Selezionare la società che ha effettuato il contatto", false},
        {&m_lIdCollaboratore1, m_comboCollaboratore1,
         "Selezionare il collaboratore che ha effettuato il contatto", false},
        {&m_lIdTipoContatto, m_comboTipoContatto, "Selezionare il tipo di contatto effettuato", false},
        {&m_lIdAreaContatto, m_comboAreaContatto, "Selezionare l'area del contatto", false},
        {&m_lIdCollaboratore2, m_comboCollaboratore2,
         "Selezionare il collaboratore dovrà effettuare il prossimo contatto", true},
        {&m_lIdTipoProssimoContatto, m_comboTipoProssimoContatto, "Selezionare il tipo del prossimo contatto",
         true},
        {&m_lIdStatoContatto, m_comboStato, "Selezionare lo stato del prossimo contatto", true},
    };
    for (const auto& s : scelte) {
        if (s.prossimo && !m_bProssimoContatto)
            break;
        *s.id = Letto(s.combo);
        if (s.message && *s.id < 0) {
            AfxMessageBox(QString::fromUtf8(s.message), MB_OK | MB_ICONWARNING);
            s.combo->setFocus();
            return false;
        }
    }
    return true;
}

// Returns the id when the partner is found and -1 otherwise. Empty, non-numeric, zero and negative
// codes are turned down without a query.
long CDlgContatto::AziendaEsistente() {
    bool ok = false;
    const long id = m_strIdAzienda.trimmed().toLong(&ok);
    if (!ok || id <= 0)
        return -1;
    CAziendaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(id));
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    return rs.IsEOF() ? -1 : id;
}

// Reads the combos itself but takes the description and the partner code from the members, so
// UpdateData(TRUE) has to come first. The lookup in the database is last and is reached just when
// the other checks pass.
bool CDlgContatto::Controlla() {
    if (!UpdateComboData(true))
        return false;
    if (m_strDescrizione.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la descrizione del contatto"), MB_OK | MB_ICONWARNING);
        if (GetOperation() != eOperationModify)
            m_editDescrizione->setFocus();
        return false;
    }
    // A contact belongs to a partner that exists.
    if (AziendaEsistente() < 0) {
        AfxMessageBox(QStringLiteral("Inserire il soggetto del contatto"), MB_OK | MB_ICONWARNING);
        m_editIdAzienda->setFocus();
        return false;
    }
    return true;
}

// Used for both insert and update, and relies on Controlla having passed: apart from the person,
// the ids are written without a test for -1.
void CDlgContatto::Scrivi(CContattoSet& rs) {
    rs.m_DESCRIZIONE = m_strDescrizione;
    rs.m_IDCOLLABORATORE1 = m_lIdCollaboratore1;
    // An empty duration converts to 0 and is stored as 0, not as null.
    rs.m_DURATA = m_strDurata.trimmed().toLong();
    rs.m_IDAZIENDA = m_strIdAzienda.trimmed().toLong();
    if (m_lIdPersona > 0)
        rs.m_IDPERSONA = m_lIdPersona;
    else
        rs.SetFieldNull(&rs.m_IDPERSONA);
    rs.m_IDSOCIETA = m_lIdSocieta;
    rs.m_IDAREACONTATTO = m_lIdAreaContatto;
    rs.m_PREVENTIVO = double(m_preventivo);
    rs.m_PROBABILITA = m_strProbabilita.trimmed().toLong();
    rs.m_IDTIPOCONTATTO = m_lIdTipoContatto;
    QDateTime data = m_dtContatto;
    // Rebuilding the time from hours, minutes and seconds drops the milliseconds that the clock
    // may have supplied: 10:15:30.482 is stored as 10:15:30. The work is done on a copy, so the
    // member keeps its value.
    data.setTime(QTime(data.time().hour(), data.time().minute(), data.time().second()));
    rs.m_DATACONTATTO = ToTimestampStruct(data);
    if (m_bProssimoContatto) {
        rs.m_IDCOLLABORATORE2 = m_lIdCollaboratore2;
        rs.m_IDTIPOPROSSIMOCONTATTO = m_lIdTipoProssimoContatto;
        rs.m_IDSTATOCONTATTO = m_lIdStatoContatto;
        QDateTime prossima = m_dtProssimoContatto;
        prossima.setTime(QTime(prossima.time().hour(), prossima.time().minute(), prossima.time().second()));
        rs.m_DATAPROSSIMOCONTATTO = ToTimestampStruct(prossima);
    } else {
        // A follow-up that was unticked has to be erased from an existing record. The null date is
        // also what makes OnEventLoad clear the tick next time.
        rs.SetFieldNull(&rs.m_IDCOLLABORATORE2);
        rs.SetFieldNull(&rs.m_IDTIPOPROSSIMOCONTATTO);
        rs.SetFieldNull(&rs.m_IDSTATOCONTATTO);
        rs.SetFieldNull(&rs.m_DATAPROSSIMOCONTATTO);
    }
    rs.m_F_MODIFICATO = 1;
}

// Called after a successful write, so the strings describe what was stored; the next date is empty
// without a follow-up.
void CDlgContatto::DateSalvate() {
    m_strDataContatto = m_dtContatto.toString(kFormatoContatto);
    m_strDataProssimoContatto = m_bProssimoContatto ? m_dtProssimoContatto.toString(kFormatoContatto) : QString();
}

bool CDlgContatto::OnEventNew() {
    // The short circuit matters: nothing is inserted unless Controlla has passed. The dates are
    // not touched when either step fails.
    if (!Controlla() || !InsertFormRecord<CContattoSet>(*this, QStringLiteral("GET_ID_CONTATTO"), m_lId,
                                                        [this](CContattoSet& rs) { Scrivi(rs); }))
        return false;
    DateSalvate();
    return true;
}

bool CDlgContatto::OnEventUpdate() {
    // A contact deleted meanwhile is told, and the form stays.
    if (!Controlla() ||
        !UpdateFormRecord<CContattoSet>(*this, m_lId, [this](CContattoSet& rs) { Scrivi(rs); }))
        return false;
    DateSalvate();
    return true;
}

// Runs at each change of the code, so it also sees codes half typed. The name is cleared first,
// which leaves it empty for a code that is blank, not a number or not found.
void CDlgContatto::OnChangeCIdAzienda() {
    m_strRagioneSociale.clear();
    const QString code = m_editIdAzienda->text().trimmed();
    if (!code.isEmpty()) {
        bool ok = false;
        const qlonglong id = code.toLongLong(&ok);
        if (ok) {
            try {
                CAziendaSet rs(GetDatabase());
                rs.m_strFilter = QStringLiteral("ID = ?");
                rs.addFilterParam(id);
                rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
                if (!rs.IsEOF())
                    m_strRagioneSociale = rs.m_RAGIONESOCIALE;
            } catch (const CDBException& e) {
                AfxMessageBox(e);
            }
        }
    }
    // Written straight to the widget, so the name follows the typing without an UpdateData that
    // would also move the other fields.
    m_editRagioneSociale->setText(m_strRagioneSociale);
    // The persons are those of the partner shown: another partner's person is never saved.
    if (m_bCombo) {
        // The choice is read before the refill and survives if the person is still listed. With
        // person 12 chosen for partner 5, changing the code to 6 loads other persons, 12 is not
        // found, and the blank item makes Scrivi store null.
        const long persona = Letto(m_comboPersona);
        CaricaComboPersona();
        Seleziona(m_comboPersona, persona);
    }
}

// Works from the member, not the check box, so callers run UpdateData(TRUE) first. In view mode
// the group stays off whatever the tick says.
void CDlgContatto::EnableProssimoContatto() {
    const bool on = m_bProssimoContatto && GetOperation() != eOperationView;
    for (QWidget* w :
         {static_cast<QWidget*>(m_comboCollaboratore2), static_cast<QWidget*>(m_btnCollaboratore2),
          static_cast<QWidget*>(m_comboTipoProssimoContatto),
          static_cast<QWidget*>(m_btnTipoProssimoContatto), static_cast<QWidget*>(m_comboStato),
          static_cast<QWidget*>(m_btnStato), static_cast<QWidget*>(m_dataProssimoContatto)})
        w->setEnabled(on);
    // The period is made read-only rather than disabled, unlike the other follow-up fields.
    m_editPeriodo->setReadOnly(!on);
}

void CDlgContatto::OnRegistrazioneProssimoContatto() {
    // Brings the new tick into the member before it is used, along with whatever has been typed so
    // far, so that the closing UpdateData(FALSE) does not put older values back.
    UpdateData(TRUE);
    EnableProssimoContatto();
    UpdateData(FALSE);
}

// Works out the next date from the date of the contact, not from today. An empty period leaves the
// next date as it is, so a date entered by hand is kept.
void CDlgContatto::OnKillfocusTra() {
    const QString text = m_editPeriodo->text().trimmed();
    if (text.isEmpty())
        return;
    const int giorni = text.toInt();
    int aggiunti = 0;
    // ProssimaData may report extra days in aggiunti, and the field then shows the total: with 5
    // typed and 2 reported it changes to 7, and a later run starts from 7.
    const QDateTime data = ContattiDate::ProssimaData(m_dataContatto->dateTime(), giorni, &aggiunti);
    m_dataProssimoContatto->setDateTime(data);
    m_dtProssimoContatto = data;
    // Date and period are set in both member and widget, which keeps the two in step without an
    // UpdateData.
    m_strPeriodo = QString::number(giorni + aggiunti);
    m_editPeriodo->setText(m_strPeriodo);
}

// Label and member are set together because DoDataExchange also reads the label back; a label left
// behind would overwrite the member at the next UpdateData(TRUE).
void CDlgContatto::SetProbabilita(long value) {
    m_strProbabilita = QString::number(value);
    m_staticProbabilita->setText(m_strProbabilita);
    // StatoAlbero has to return 1 to 4 here: the result less one is the index into the four icons,
    // so 1 gives the first.
    m_nIconaProbabilita = kIcone[ContattiDate::StatoAlbero(false, value) - 1];
    m_btnProbabilita->setIcon(CIconTable::GetIcon(m_nIconaProbabilita));
}

void CDlgContatto::OnCStatoProbabilita() {
    // popup returns at once; the choice arrives later through the triggered signal of the menu
    // entry. The menu opens at the button's upper right corner.
    m_menuProbabilita->popup(m_btnProbabilita->mapToGlobal(QPoint(m_btnProbabilita->width(), 0)));
}

// The four menu entries store 0, 25, 50 and 75. A value in between that came from the record, such
// as 60, stays until an entry is chosen.
void CDlgContatto::OnProbabilita025() {
    SetProbabilita(0);
}

void CDlgContatto::OnProbabilita2550() {
    SetProbabilita(25);
}

void CDlgContatto::OnProbabilita5075() {
    SetProbabilita(50);
}

void CDlgContatto::OnProbabilita75100() {
    SetProbabilita(75);
}

// --- The "..." buttons: the table's list, then the combo again with the row chosen --------------

namespace {
// The list dialogs spell their getter in two ways; the requires test picks the one that exists at
// compile time, so a new list with either spelling works with Scegli.
template <class TList> long Scelto(const TList& list) {
    if constexpr (requires { list.GetID(); })
        return list.GetID();
    else
        return list.GetId();
}

// Opens the list for selection and, on OK, refills the combo before selecting, so that a row not
// loaded so far can be found. Cancelling leaves rows and choice untouched. An id missing after the
// refill ends on the blank item.
template <class TList, class TReload> void Scegli(CDlgContatto* form, QComboBox* combo, TReload reload) {
    TList list(form, form->GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    const long id = Scelto(list);
    reload();
    Seleziona(combo, id);
}
} // namespace

void CDlgContatto::OnCTipoCotattoLista() {
    // Just the combo beside the button is refilled; the type combo of the follow-up keeps its rows
    // and its choice.
    Scegli<CDlgListaTipoContatto>(this, m_comboTipoContatto,
                                  [this] { CaricaComboTipoContatto(m_comboTipoContatto); });
}

void CDlgContatto::OnCTipoProssimoContattoLista() {
    Scegli<CDlgListaTipoContatto>(this, m_comboTipoProssimoContatto,
                                  [this] { CaricaComboTipoContatto(m_comboTipoProssimoContatto); });
}

void CDlgContatto::OnCAreaContattoLista() {
    Scegli<CDlgListaAreaContatto>(this, m_comboAreaContatto, [this] { CaricaComboAreaContatto(); });
}

void CDlgContatto::OnCStatoContattoLista() {
    Scegli<CDlgListaStatoContatto>(this, m_comboStato, [this] { CaricaComboStato(); });
}

// Does not use Scegli because the list must first be given the partner's code and name, and its id
// needs a conversion with toLong. The refilled combo holds that partner's persons, so an id from
// elsewhere ends on the blank item.
void CDlgContatto::OnCPersonaLista() {
    CDlgListaPersona list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetFiltroAzienda(m_editIdAzienda->text().trimmed(), m_editRagioneSociale->text());
    if (list.DoModal() != IDOK)
        return;
    const long id = list.GetId().toLong();
    CaricaComboPersona();
    Seleziona(m_comboPersona, id);
}

void CDlgContatto::OnCSocietaLista() {
    Scegli<CDlgListaSocieta>(this, m_comboSocieta, [this] { CaricaComboSocieta(); });
}

void CDlgContatto::OnCCollaboratore1Lista() {
    Scegli<CDlgListaCollaboratori>(this, m_comboCollaboratore1,
                                   [this] { CaricaComboCollaboratore(m_comboCollaboratore1); });
}

void CDlgContatto::OnCCollaboratore2Lista() {
    Scegli<CDlgListaCollaboratori>(this, m_comboCollaboratore2,
                                   [this] { CaricaComboCollaboratore(m_comboCollaboratore2); });
}

void CDlgContatto::OnCSoggettoLista() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(0);
    // Setting the text is enough: the change signal runs OnChangeCIdAzienda, which looks up the
    // name and refills the persons. Picking the code already shown changes nothing, as no signal
    // is sent.
    if (dlg.DoModal() == IDOK && dlg.GetId() > 0)
        m_editIdAzienda->setText(QString::number(dlg.GetId()));
}
