/*
 * Collects the filter of a contact report and turns it into named parameters and an SQL condition
 * with bound values. OnEventPreLoad loads the combo boxes, OnEventLoad resets the dates and
 * enables the fields whose bit is set for the report, and OnEventPostLoad shows the selections.
 * While the dialog is open, handlers store each choice at once: combo choices in their beans,
 * partner, person and probability in members through the Set methods. OnEventOK builds the filter
 * from this state; the company is part of it in every case, the other fields when enabled and
 * filled.
 */
#include "partners/partners/CDlgParserStampeContatto.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgListaAreaContatto.h"
#include "partners/partners/CDlgListaStatoContatto.h"
#include "partners/partners/CDlgListaTipoContatto.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/people/CDlgListaPersona.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserStampeContatto, CDorvoParserDialog)

namespace {

// Puts several widgets on one form row: the first takes the spare width, the buttons or check box
// after it keep their own size. The layout has no parent until addRow takes it over.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    bool first = true;
    for (QWidget* w : widgets) {
        layout->addWidget(w, first ? 1 : 0);
        first = false;
    }
    return layout;
}

} // namespace

// Builds the fields and connects the handlers. The lists are loaded later, so no handler has data
// to work on until OnEventPreLoad has run.
CDlgParserStampeContatto::CDlgParserStampeContatto(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Parser Stampe Contatto"), parent, database), m_beanSocieta(database),
      m_beanCollaboratore(database), m_beanTipo(database), m_beanArea(database), m_beanStato(database) {
    setWindowTitle(QStringLiteral("Parser Stampe Contatto"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboSocieta = new CExtComboBox(this);
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    m_comboCollaboratore = new CExtComboBox(this);
    m_btnCollaboratore = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaCollaboratore = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    form->addRow(QStringLiteral("Collaboratore"),
                 row({m_comboCollaboratore, m_btnCollaboratore, m_btnCancellaCollaboratore}));
    m_editAzienda = FormFields::NewEdit(this, 0, false, true);
    m_btnAzienda = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaAzienda = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    form->addRow(QStringLiteral("Soggetto"), row({m_editAzienda, m_btnAzienda, m_btnCancellaAzienda}));
    m_editPersona = FormFields::NewEdit(this, 0, false, true);
    m_btnPersona = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaPersona = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    form->addRow(QStringLiteral("Persona"), row({m_editPersona, m_btnPersona, m_btnCancellaPersona}));
    m_comboTipo = new CExtComboBox(this);
    m_btnTipo = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaTipo = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    form->addRow(QStringLiteral("Tipo"), row({m_comboTipo, m_btnTipo, m_btnCancellaTipo}));
    m_comboArea = new CExtComboBox(this);
    m_btnArea = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaArea = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    form->addRow(QStringLiteral("Area"), row({m_comboArea, m_btnArea, m_btnCancellaArea}));
    m_btnProbabilita = new QPushButton(QStringLiteral("Probabilità"), this);
    m_editProbabilita = FormFields::NewEdit(this, 0, false, true);
    m_editProbabilita->setMaximumWidth(60);
    form->addRow(QStringLiteral("Probabilità"), row({m_btnProbabilita, m_editProbabilita}));
    // A date field holds a date at all times, so the check box beside it tells whether the date is
    // to be used; OnEventOK skips it when unchecked.
    m_checkDal = new QCheckBox(this);
    m_dateDal = new QDateEdit(this);
    m_checkAl = new QCheckBox(this);
    m_dateAl = new QDateEdit(this);
    for (QDateEdit* date : {m_dateDal, m_dateAl}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    form->addRow(QStringLiteral("Dalla data"), row({m_dateDal, m_checkDal}));
    form->addRow(QStringLiteral("Alla data"), row({m_dateAl, m_checkAl}));
    m_comboStato = new CExtComboBox(this);
    m_btnStato = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaStato = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    form->addRow(QStringLiteral("Stato"), row({m_comboStato, m_btnStato, m_btnCancellaStato}));
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);

    for (QWidget* w : {static_cast<QWidget*>(m_editAzienda), static_cast<QWidget*>(m_editPersona),
                       static_cast<QWidget*>(m_editProbabilita), static_cast<QWidget*>(m_comboSocieta),
                       static_cast<QWidget*>(m_comboCollaboratore), static_cast<QWidget*>(m_comboTipo),
                       static_cast<QWidget*>(m_comboArea), static_cast<QWidget*>(m_comboStato)})
        PartnerFormUi::PaintOptionalChoice(w);

    // The company has its own handler because the collaborators depend on it, and it has no clear
    // button, since the condition needs a company.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    // These four share one pattern: a choice by the user is stored in the bean at once, and the
    // "X" button sets -1, the value of the "all" entry. OnEventOK can therefore read the beans
    // directly.
    const struct {
        CExtComboBox* combo;
        CBeanComboLongData* bean;
        QPushButton* cancel;
    } combos[] = {{m_comboCollaboratore, &m_beanCollaboratore, m_btnCancellaCollaboratore},
                  {m_comboTipo, &m_beanTipo, m_btnCancellaTipo},
                  {m_comboArea, &m_beanArea, m_btnCancellaArea},
                  {m_comboStato, &m_beanStato, m_btnCancellaStato}};
    for (const auto& c : combos) {
        // The lambdas run long after this loop has ended, so they hold a copy of the pointer, not
        // a reference to the table entry. The bean it points to is a member and lives as long as
        // the dialog.
        CBeanComboLongData* bean = c.bean;
        connect(c.combo, qOverload<int>(&QComboBox::activated), this, [bean] { bean->Memorizza(); });
        connect(c.cancel, &QPushButton::clicked, this, [bean] {
            bean->SetID(-1);
            bean->Seleziona();
        });
    }
    // The collaborators have their own method because their list returns its choice through GetId,
    // while ScegliDaLista calls GetID.
    connect(m_btnCollaboratore, &QPushButton::clicked, this, [this] { OnCollaboratore(); });
    connect(m_btnTipo, &QPushButton::clicked, this,
            [this] { ScegliDaLista<CDlgListaTipoContatto>(m_beanTipo); });
    connect(m_btnArea, &QPushButton::clicked, this,
            [this] { ScegliDaLista<CDlgListaAreaContatto>(m_beanArea); });
    connect(m_btnStato, &QPushButton::clicked, this,
            [this] { ScegliDaLista<CDlgListaStatoContatto>(m_beanStato); });
    connect(m_btnAzienda, &QPushButton::clicked, this, [this] { OnAzienda(); });
    // The person goes together with the partner, so clearing the partner leaves no person in the
    // filter.
    connect(m_btnCancellaAzienda, &QPushButton::clicked, this, [this] {
        SetAzienda(-1, QString());
        SetPersona(-1, QString());
    });
    connect(m_btnPersona, &QPushButton::clicked, this, [this] { OnPersona(); });
    connect(m_btnCancellaPersona, &QPushButton::clicked, this, [this] { SetPersona(-1, QString()); });
    connect(m_btnProbabilita, &QPushButton::clicked, this, [this] { OnProbabilita(); });
}

CDlgParserStampeContatto::~CDlgParserStampeContatto() = default;

void CDlgParserStampeContatto::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboCollaboratore, m_beanCollaboratore);
    DDX_BeanComboControl(pDX, m_comboTipo, m_beanTipo);
    DDX_BeanComboControl(pDX, m_comboArea, m_beanArea);
    DDX_BeanComboControl(pDX, m_comboStato, m_beanStato);
}

// Prepares the beans in a fixed order: database, link to the combo boxes, then loading. The
// company comes before the collaborators, whose list depends on it.
bool CDlgParserStampeContatto::OnEventPreLoad() {
    for (CBeanCombo* bean :
         {static_cast<CBeanCombo*>(&m_beanSocieta), static_cast<CBeanCombo*>(&m_beanCollaboratore),
          static_cast<CBeanCombo*>(&m_beanTipo), static_cast<CBeanCombo*>(&m_beanArea),
          static_cast<CBeanCombo*>(&m_beanStato)})
        bean->SetDatabase(GetDatabase());
    // Runs the exchange once by hand, so that the beans are tied to their combo boxes before
    // Carica and Seleziona.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
    // The user's company first.
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    // A company already set in the bean is kept; without a user the value stays -1.
    if (m_beanSocieta.GetID() == -1 && user)
        m_beanSocieta.SetID(user->GetIDSOCIETA());
    m_beanSocieta.EnableWindow(TRUE);
    m_beanSocieta.Carica();
    m_beanSocieta.Seleziona();
    // Takes back what is really selected after loading, so that the collaborators below are loaded
    // for the company on show.
    m_beanSocieta.Memorizza();
    m_beanCollaboratore.SetSocieta(m_beanSocieta.GetID());
    // The "all" entries carry -1, the value that the "X" buttons set and OnEventOK leaves out.
    m_beanCollaboratore.AggiungiElementoNull(true, QStringLiteral(" *** Tutti i collaboratori *** "), -1);
    m_beanCollaboratore.Carica();
    m_beanArea.AggiungiElementoNull(true, QStringLiteral(" *** Tutte le aree *** "), -1);
    m_beanTipo.AggiungiElementoNull(true, QStringLiteral(" *** Tutti i tipi *** "), -1);
    m_beanStato.AggiungiElementoNull(true, QStringLiteral(" *** Tutti gli stati *** "), -1);
    m_beanArea.Carica();
    m_beanTipo.Carica();
    m_beanStato.Carica();
    return true;
}

// Sets both dates to today, unchecked, so that dates don't limit the report until the user asks
// for it, then enables the fields according to the report's bits.
bool CDlgParserStampeContatto::OnEventLoad() {
    const QDate oggi = CClock::Now().date();
    m_dateDal->setDate(oggi);
    m_dateAl->setDate(oggi);
    m_checkDal->setChecked(false);
    m_checkAl->setChecked(false);
    // Enables or disables the widgets of one field by its bit. OnEventOK tests the same bits
    // again, so a field whose bit is off adds nothing, whatever it holds.
    auto abilita = [this](unsigned long bit, std::initializer_list<QWidget*> widgets) {
        const bool on = ParserHasEnabled(bit);
        for (QWidget* w : widgets)
            w->setEnabled(on);
    };
    abilita(eBitCollaboratore, {m_comboCollaboratore, m_btnCollaboratore, m_btnCancellaCollaboratore});
    abilita(eBitAzienda, {m_editAzienda, m_btnAzienda, m_btnCancellaAzienda});
    abilita(eBitPersona, {m_editPersona, m_btnPersona, m_btnCancellaPersona});
    abilita(eBitTipo, {m_btnTipo});
    abilita(eBitArea, {m_btnArea});
    abilita(eBitProbabilita, {m_btnProbabilita, m_editProbabilita});
    abilita(eBitDal, {m_checkDal, m_dateDal});
    abilita(eBitAl, {m_checkAl, m_dateAl});
    abilita(eBitStato, {m_comboStato, m_btnStato, m_btnCancellaStato});
    return true;
}

// Brings the combo boxes in line with the values held by the beans, once all five lists have been
// loaded.
bool CDlgParserStampeContatto::OnEventPostLoad() {
    for (CBeanCombo* bean :
         {static_cast<CBeanCombo*>(&m_beanSocieta), static_cast<CBeanCombo*>(&m_beanCollaboratore),
          static_cast<CBeanCombo*>(&m_beanTipo), static_cast<CBeanCombo*>(&m_beanArea),
          static_cast<CBeanCombo*>(&m_beanStato)})
        bean->Seleziona();
    return true;
}

// Stores the new company and reloads the collaborators for it. The collaborator is set back to -1
// before the reload, because the one chosen before may not belong to the new company.
void CDlgParserStampeContatto::OnSocietaChanged() {
    m_beanSocieta.Memorizza();
    m_beanCollaboratore.SetSocieta(m_beanSocieta.GetID());
    m_beanCollaboratore.SetID(-1);
    m_beanCollaboratore.Carica();
    m_beanCollaboratore.Seleziona();
}

// Changes the ID, the name and the text shown together, so they can't drift apart. -1 with an
// empty name means no partner; OnEventOK and OnPersona count an ID above 0 as chosen.
void CDlgParserStampeContatto::SetAzienda(long id, const QString& nome) {
    m_lIdAzienda = id;
    m_strAzienda = nome;
    m_editAzienda->setText(nome);
}

// Works like SetAzienda: the ID goes into the condition, the text is for display, and -1 with an
// empty text means none.
void CDlgParserStampeContatto::SetPersona(long id, const QString& testo) {
    m_lIdPersona = id;
    m_strPersona = testo;
    m_editPersona->setText(testo);
}

// Keeps the value as text, so that an empty string can mean no filter while "0" remains a value to
// search for.
void CDlgParserStampeContatto::SetProbabilita(const QString& valore) {
    m_strProbabilita = valore;
    m_editProbabilita->setText(valore);
}

// Opens a list in select mode and takes over the chosen row. TList must have the usual dialog
// constructor and a GetID method. The combo box is reloaded after a cancel too, with the former
// ID, because entries may have been changed while the list was open.
template <class TList> void CDlgParserStampeContatto::ScegliDaLista(CBeanComboLongData& bean) {
    TList list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    const bool scelto = list.DoModal() == IDOK;
    bean.CaricaESeleziona(scelto ? 1 : 0, scelto ? list.GetID() : bean.GetID());
    // Stores what the combo box shows after the reload, so that the bean and the screen agree even
    // if the ID asked for is no longer in the list.
    bean.Memorizza();
}

// Does the same as ScegliDaLista for a list whose chosen ID comes from GetId and is converted to
// long.
void CDlgParserStampeContatto::OnCollaboratore() {
    CDlgListaCollaboratori list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    const bool scelto = list.DoModal() == IDOK;
    m_beanCollaboratore.CaricaESeleziona(scelto ? 1 : 0,
                                         scelto ? long(list.GetId()) : m_beanCollaboratore.GetID());
    m_beanCollaboratore.Memorizza();
}

// A cancel leaves the partner as it was; OK replaces its ID and name together.
void CDlgParserStampeContatto::OnAzienda() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    if (dialog.DoModal() != IDOK)
        return;
    SetAzienda(long(dialog.GetId()), dialog.GetRagioneSociale());
}

// Chooses a person, with the list limited to the partner if one is set. A cancel changes nothing.
void CDlgParserStampeContatto::OnPersona() {
    CDlgListaPersona list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (m_lIdAzienda > 0)
        list.SetFiltroAzienda(QString::number(m_lIdAzienda), m_strAzienda);
    if (list.DoModal() != IDOK)
        return;
    // The ID comes as text: "12" becomes 12 for the condition and also starts the text shown, as
    // in "12 - " followed by surname and name. Text that isn't a number gives 0, which OnEventOK
    // doesn't count as a person. The three-argument arg fills all places at once, so a "%1" inside
    // a name isn't replaced.
    SetPersona(list.GetId().toLong(),
               QStringLiteral("%1 - %2 %3").arg(list.GetId(), list.GetCognome(), list.GetNome()));
}

// Offers four fixed levels in a menu at the right edge of the button. "In salita", for example,
// stores "75", shows it in the field and becomes the caption of the button. Closing the menu
// without a choice keeps the former value.
void CDlgParserStampeContatto::OnProbabilita() {
    QMenu menu(QStringLiteral("Probabilita"), this);
    const struct {
        const char* text;
        const char* value;
    } voci[] = {{"Non valutabile", "0"}, {"In caduta", "25"}, {"Stabile", "50"}, {"In salita", "75"}};
    // The texts and values are paired in one table, and each action carries its value as data, so
    // the handler doesn't depend on the position in the menu.
    for (const auto& v : voci)
        menu.addAction(QString::fromUtf8(v.text))->setData(QString::fromLatin1(v.value));
    QAction* scelta = menu.exec(m_btnProbabilita->mapToGlobal(QPoint(m_btnProbabilita->width(), 0)));
    if (!scelta)
        return;
    SetProbabilita(scelta->data().toString());
    m_btnProbabilita->setText(scelta->text());
}

// Builds the parameters and the condition from the stored choices. Each step adds its "?" and its
// value together, so the order of the calls below is also the order of the values.
bool CDlgParserStampeContatto::OnEventOK() {
    QString condizione;
    QVariantList valori;
    AddParam(QStringLiteral("id_societa"), m_beanSocieta.GetID());
    // The company starts the condition without a test, which is why every later part can begin
    // with " AND ".
    condizione = QStringLiteral(" ( IDSOCIETA = ? ) ");
    valori << qlonglong(m_beanSocieta.GetID());
    // Adds one ID when its field is enabled and filled. Partner 42 gives the parameter id_azienda
    // = 42, the text " AND ( IDAZIENDA = ? ) " and the value 42. The column names are literals
    // from the calls below; the value itself is bound.
    auto id = [&](unsigned long bit, bool given, const char* param, long value, const char* column) {
        if (!ParserHasEnabled(bit) || !given)
            return;
        AddParam(QLatin1String(param), value);
        condizione += QStringLiteral(" AND ( %1 = ? ) ").arg(QLatin1String(column));
        valori << qlonglong(value);
    };
    // For a combo box both a null ID and -1, the "all" entry, mean no filter.
    auto combo = [&](unsigned long bit, CBeanComboLongData& bean, const char* param, const char* column) {
        id(bit, bean.GetID() != -1 && !bean.IsNullID(), param, bean.GetID(), column);
    };
    combo(eBitCollaboratore, m_beanCollaboratore, "id_collaboratore", "IDCOLLABORATORE1");
    id(eBitAzienda, m_lIdAzienda > 0, "id_azienda", m_lIdAzienda, "IDAZIENDA");
    id(eBitPersona, m_lIdPersona > 0, "id_persona", m_lIdPersona, "IDPERSONA");
    combo(eBitTipo, m_beanTipo, "id_tipo_contatto", "IDTIPOCONTATTO");
    combo(eBitStato, m_beanStato, "id_stato_contatto", "IDSTATOCONTATTO");
    combo(eBitArea, m_beanArea, "id_area_contatto", "IDAREACONTATTO");
    // The test is for empty text, not for zero, so "0" (Non valutabile) does filter. The value is
    // bound as text.
    if (ParserHasEnabled(eBitProbabilita) && !m_strProbabilita.isEmpty()) {
        AddParam(QStringLiteral("probabilita"), m_strProbabilita);
        condizione += QStringLiteral(" AND ( PROBABILITA = ? ) ");
        valori << m_strProbabilita;
    }
    // Adds one end of the period when its field is enabled and its box is checked. The parameter
    // gets the moment as text, the condition gets it bound as a QDateTime.
    auto data = [&](unsigned long bit, QCheckBox* check, QDateEdit* date, const char* param, QTime time,
                    const char* op) {
        if (!ParserHasEnabled(bit) || !check->isChecked())
            return;
        const QDateTime when(date->date(), time);
        AddParam(QLatin1String(param), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        condizione += QStringLiteral(" AND ( DATACONTATTO %1 ? ) ").arg(QLatin1String(op));
        valori << when;
    };
    // The times make both days count in full: the same day in both fields covers it from 00:00:00
    // to 23:59:59. Each end works alone too, giving an open period.
    data(eBitDal, m_checkDal, m_dateDal, "data_contatto_dal", QTime(0, 0, 0), ">=");
    data(eBitAl, m_checkAl, m_dateAl, "data_contatto_al", QTime(23, 59, 59), "<=");
    AddToSQLWhere(condizione, valori);
    return true;
}
