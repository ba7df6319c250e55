/*
 * Builds the dialog in which a user picks the data for an accounting print, then turns the choices
 * into report parameters and a WHERE text. Dependencies run one way: the company and the year of
 * m_dataAl decide the chart, and the chart decides which accounts are listed, so a change handler
 * also refreshes what lies below it. The constructor makes the widgets and first values,
 * OnEventLoad fills and places the selectors, CheckMandatoryFields tests the required ones and
 * OnEventOK writes the result. The enable mask is consulted through Offerto at load, check and
 * output alike.
 */
#include "accounting/reports/CDlgParserContabilita.h"

#include "accounting/NellAnno.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgParserContabilita, CDorvoParserDialog)

namespace parser_contabilita {

// The mandatory selections' colour.
void Sfondo(QWidget* widget) {
    // This is a copy of the palette, so the new colours reach the widget only through setPalette.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor(235, 231, 254));
    palette.setColor(QPalette::Button, QColor(235, 231, 254));
    widget->setPalette(palette);
}

QDateTimeEdit* Data(QWidget* parent, const QDateTime& value) {
    auto* picker = new QDateTimeEdit(value, parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    Sfondo(picker);
    return picker;
}

// Writes the date as an ODBC date escape, independent of the locale and of the format shown in the
// picker. The padding keeps the fields at fixed width: 5 March 2026 gives {d '2026-03-05'}.
QString LetteraleData(const QDate& date) {
    return QStringLiteral("{d '%1-%2-%3'}")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Without a user object the result is -1, which OnEventLoad treats like any other id not above
// zero: no company held.
long SocietaUtente() {
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    return user ? user->GetIDSOCIETA() : -1;
}

} // namespace parser_contabilita

using namespace parser_contabilita;

CDlgParserContabilita::CDlgParserContabilita(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_selConto(nullptr, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_listener(this) {
    setWindowTitle(QStringLiteral("Seleziona dati di stampa"));
    const QDateTime adesso = CClock::Now().toLocalTime();
    m_dataDal = Data(this, QDateTime(QDate(adesso.date().year(), 1, 1), QTime(0, 0)));
    m_dataAl = Data(this, adesso);
    m_checkSottoconti = new QCheckBox(QStringLiteral("Includi sottoconti"), this);
    m_comboSocieta = new CExtComboBox(this);
    Sfondo(m_comboSocieta);
    m_placeholderPiano = new QLabel(this);
    m_placeholderConto = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Dalla data"), m_dataDal);
    form->addRow(QStringLiteral("Alla data"), m_dataAl);
    form->addRow(QStringLiteral("Piano dei conti"), m_placeholderPiano);
    form->addRow(QStringLiteral("Conto"), m_placeholderConto);
    form->addRow(QString(), m_checkSottoconti);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);

    // A choice made in the chart selector comes back through this listener to
    // OnPianoDeiContiChanged, which reloads the accounts.
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listener);
    m_beanSocieta->SetID(SocietaUtente());
    m_selPianoDeiConti.SetIdSocieta(m_beanSocieta->GetID());
    if (database)
        m_selPianoDeiConti.SetIDDaAnno(m_dataAl->date().year());
    m_selConto.SetIdPianoDeiConti(m_selPianoDeiConti.GetID());

    // The signals are connected last, so the first values set above run no handler.
    // QComboBox::activated is emitted for choices of the user only, while dateChanged also follows
    // setDate from code, which is why the date handlers need m_bAllineaDate.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSocietaChanged(); });
    connect(m_dataDal, &QDateTimeEdit::dateChanged, this, [this] { OnDataDalChanged(); });
    connect(m_dataAl, &QDateTimeEdit::dateChanged, this, [this] { OnDataAlChanged(); });
}

// Defined here because the unique_ptr needs the complete CBeanComboSocieta to delete it, and the
// header only declares that class.
CDlgParserContabilita::~CDlgParserContabilita() = default;

bool CDlgParserContabilita::OnEventLoad() {
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    });
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanSocieta->EnableWindow(TRUE);
    m_beanSocieta->Carica();
    // The fallback to the user's company comes before Seleziona, so that the combo shows the same
    // company that the chart selector receives below.
    if (m_beanSocieta->GetID() <= 0)
        m_beanSocieta->SetID(SocietaUtente());
    m_beanSocieta->Seleziona();
    m_selPianoDeiConti.SetIdSocieta(m_beanSocieta->GetID());
    m_selPianoDeiConti.SetDatabase(GetDatabase());
    if (m_selPianoDeiConti.GetID() <= 0) // made without a connection
        m_selPianoDeiConti.SetIDDaAnno(m_dataAl->date().year());
    // The account selector must have its chart id before it is created and loaded, since its query
    // is filtered by that id.
    m_selConto.SetIdPianoDeiConti(m_selPianoDeiConti.GetID());
    for (auto [selettore, posto] :
         {std::pair<CDorvoAutoChildComboSelect*, QLabel*>{&m_selPianoDeiConti, m_placeholderPiano},
          std::pair<CDorvoAutoChildComboSelect*, QLabel*>{&m_selConto, m_placeholderConto}}) {
        selettore->SetDatabase(GetDatabase());
        selettore->Create(this);
        AddChildDialogWithPlaceHolder(selettore, posto, true);
    }
    m_selPianoDeiConti.Select();
    m_selConto.Select();
    // Each bit of the enable mask opens one field. With a mask of 11 (1 + 2 + 8) the account,
    // "Dalla data" and the chart can be used, while "Alla data" and the sub-accounts box are
    // disabled.
    m_selPianoDeiConti.EnableWindow(Offerto(ePianoDeiConti));
    m_selPianoDeiConti.SetMandatory(Richiesto(ePianoDeiConti));
    m_selConto.EnableWindow(Offerto(eConto));
    m_selConto.SetMandatory(Richiesto(eConto));
    m_dataDal->setEnabled(Offerto(eDataDal));
    m_dataAl->setEnabled(Offerto(eDataAl));
    m_checkSottoconti->setEnabled(Offerto(eSottoconti));
    return true;
}

// The old account belongs to the previous chart, so the held id is dropped to -1 before the list
// is loaded for the new one. The new chart id has to be set before Load, which filters by it.
void CDlgParserContabilita::OnPianoDeiContiChanged() {
    if (!Offerto(eConto))
        return;
    CWaitCursor wait;
    m_selConto.SetIdPianoDeiConti(m_selPianoDeiConti.GetID());
    m_selConto.SetID(-1);
    m_selConto.Load();
    m_selConto.Select();
}

// SetIDDaAnno only holds the id; Load then refreshes the list for the current company and Select
// shows the held chart. The inner block ends this wait cursor before OnPianoDeiContiChanged starts
// its own.
void CDlgParserContabilita::ChangePianoDeiConti() {
    {
        CWaitCursor wait;
        m_selPianoDeiConti.SetIDDaAnno(m_dataAl->date().year());
        m_selPianoDeiConti.Load();
        m_selPianoDeiConti.Select();
    }
    OnPianoDeiContiChanged();
}

void CDlgParserContabilita::OnSocietaChanged() {
    // Memorizza takes the choice from the combo into the bean, so it has to precede GetID;
    // otherwise the charts of the former company would be listed.
    m_beanSocieta->Memorizza();
    m_selPianoDeiConti.SetIdSocieta(m_beanSocieta->GetID());
    ChangePianoDeiConti();
}

void CDlgParserContabilita::OnDataDalChanged() {
    if (m_bAllineaDate)
        return;
    // setDate on the other picker emits dateChanged at once and enters OnDataAlChanged, which
    // returns while this flag is set. The chart is thus loaded once, after both dates agree.
    // Moving "Dalla data" from 2026 to 2025 brings "Alla data" into 2025 first, and
    // ChangePianoDeiConti then looks for the 2025 chart.
    m_bAllineaDate = true;
    const int anno = m_dataDal->date().year();
    if (m_dataAl->date().year() != anno)
        m_dataAl->setDate(NellAnno(m_dataAl->date(), anno));
    m_bAllineaDate = false;
    ChangePianoDeiConti();
}

void CDlgParserContabilita::OnDataAlChanged() {
    if (m_bAllineaDate)
        return;
    // The mirror of OnDataDalChanged: the flag stops the setDate below from starting a second
    // alignment and a second reload.
    m_bAllineaDate = true;
    const int anno = m_dataAl->date().year();
    if (m_dataDal->date().year() != anno)
        m_dataDal->setDate(NellAnno(m_dataDal->date(), anno));
    m_bAllineaDate = false;
    ChangePianoDeiConti();
}

// The chart is tested before the account because the accounts depend on it. The first missing
// field gets the message and the focus, and the later one is not reported until the next attempt.
bool CDlgParserContabilita::CheckMandatoryFields() {
    // Only a field the user can fill can be required.
    if (Offerto(ePianoDeiConti) && Richiesto(ePianoDeiConti) && m_selPianoDeiConti.GetID() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare un piano dei conti"), MB_ICONINFORMATION);
        m_selPianoDeiConti.GetComboBox()->setFocus();
        return false;
    }
    if (Offerto(eConto) && Richiesto(eConto) && m_selConto.GetID() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare un conto"), MB_ICONINFORMATION);
        m_selConto.GetComboBox()->setFocus();
        return false;
    }
    return true;
}

bool CDlgParserContabilita::OnEventOK() {
    // Every value is a key of a combo or a date the dialog formats: nothing typed reaches the text.
    m_beanSocieta->Memorizza();
    const QString societa = QString::number(m_beanSocieta->GetID());
    AddParam(QStringLiteral("id_societa"), societa);
    // This condition carries no leading AND, whereas the later ones do, so it must stay first. For
    // company 1 and chart 10 the text begins ( PIANO_DEI_CONTI_ID_SOCIETA = 1 ) AND (
    // PIANO_DEI_CONTI_ID = 10 ).
    AddToSQLWhere(QStringLiteral(" ( PIANO_DEI_CONTI_ID_SOCIETA = ") + societa + QStringLiteral(" ) "));

    // A parameter without a value is still added, as the word NULL, so the report gets the same
    // set of parameter names whatever was chosen.
    const QString nullo = QStringLiteral("NULL");
    QString piano = nullo;
    if (Offerto(ePianoDeiConti) && m_selPianoDeiConti.GetID() > 0) {
        piano = QString::number(m_selPianoDeiConti.GetID());
        AddToSQLWhere(QStringLiteral(" AND ( PIANO_DEI_CONTI_ID  =  ") + piano + QStringLiteral(" ) "));
    }
    AddParam(QStringLiteral("id_piano_dei_conti"), piano);

    AddParam(QStringLiteral("id_conto_padre"), nullo);
    // The box acts through the WHERE text alone: unchecked, only accounts without a parent remain;
    // checked, no condition is added and the parameter above is NULL either way.
    if (!m_checkSottoconti->isChecked())
        AddToSQLWhere(QStringLiteral(" AND ( CONTO_PADRE_ID IS ") + nullo + QStringLiteral(" ) "));

    QString conto = nullo;
    if (Offerto(eConto) && m_selConto.GetID() > 0) {
        conto = QString::number(m_selConto.GetID());
        AddToSQLWhere(QStringLiteral(" AND ( CONTO_ID  =  ") + conto + QStringLiteral(" ) "));
    }
    AddParam(QStringLiteral("id_conto"), conto);

    QString dal = nullo;
    // A date that is not offered gives no condition and a NULL parameter, even though its disabled
    // picker still holds a value. Both ends of the range are inclusive.
    if (Offerto(eDataDal)) {
        dal = LetteraleData(m_dataDal->date());
        AddToSQLWhere(QStringLiteral(" AND ( DATA >= ") + dal + QStringLiteral(" ) "));
    }
    AddParam(QStringLiteral("data_dal"), dal);

    QString al = nullo;
    if (Offerto(eDataAl)) {
        al = LetteraleData(m_dataAl->date());
        AddToSQLWhere(QStringLiteral(" AND ( DATA <= ") + al + QStringLiteral(" ) "));
    }
    AddParam(QStringLiteral("data_al"), al);
    return true;
}
