/*
 * Lets the user enter or change one cash-journal entry and stores it. The members hold the ids and
 * the direction, while the controls show them: OnEventPreLoad() fills the lists, OnEventLoad()
 * copies the members into the controls, and OnEventNew() copies the choices back, checks them and
 * calls SaveVoceGiornaleCassa(). The pick buttons change an id and then refresh its control. An id
 * of -1 means none, while the empty first item of a combo holds 0, so a missing choice is either
 * of the two.
 */
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"
#include "dblib/DecimalRounding.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/tables/CDlgListaConto.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainVoceGiornaleCassa.h"
#include "warehouse/payments/bills/EffettoSql.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVoceGiornaleCassa, CDorvoFormDialog)

namespace voce_giornale {


// A plain text edit that takes at most `max` characters.
void Limita(QPlainTextEdit* edit, int max) {
    // setPlainText() emits textChanged again, so this slot runs a second time inside itself. It
    // stops there because the text then has exactly max characters: with max 2000, a text of 2003
    // is cut to 2000, and 2000 > 2000 is false.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, max] {
        const QString t = edit->toPlainText();
        if (t.size() > max)
            edit->setPlainText(t.left(max));
    });
}

} // namespace voce_giornale

using namespace voce_giornale;

// The company starts as the logged-in user's. SetIDSocieta() and the other setters change only
// members, so they must be called before OnEventLoad() copies those members into the controls.
CDlgVoceGiornaleCassa::CDlgVoceGiornaleCassa(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_lIdSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    setWindowTitle(QStringLiteral("giornale cassa"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    const int direzione = CConfigReader::GetParamAsInt(database, QStringLiteral("default/giornalecassa/uscitaentrata"));
    // m_nAttivo does not use the codes of F_ATTIVO: 0 is money out, 1 is money in and -1 is not
    // chosen. A setting of -1 gives 0, 1 gives 1, and another value gives -1, which leaves both
    // radio buttons off until the user picks one.
    m_nAttivo = direzione == -1 ? 0 : direzione == 1 ? 1 : -1;
    CConfigAdministrator* config = nullptr;
    if (CApplicationAdministrator* application = CApplicationAdministrator::GetInstance())
        config = application->GetConfig();
    // The keys count from 1: m_info[0] comes from infostr1 and m_info[3] from infostr4.
    for (int i = 0; i < 4; ++i)
        if (config)
            m_info[i] = config->GetAdditionalParam(QStringLiteral("giornalecassa"), QStringLiteral("infostr%1").arg(i + 1));

    m_comboSocieta = new QComboBox(this);
    m_data = new QDateTimeEdit(this);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    m_data->setCalendarPopup(true);
    m_editImporto = new CDecimalCurrencyEdit(this);
    m_radioUscita = new QRadioButton(QStringLiteral("USCITA"), this);
    m_radioEntrata = new QRadioButton(QStringLiteral("ENTRATA"), this);
    auto* tipi = new QButtonGroup(this);
    tipi->addButton(m_radioUscita, 0);
    tipi->addButton(m_radioEntrata, 1);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    m_btnSoggetto = FormFields::NewPickButton(this);
    m_btnSoggetto->setToolTip(QStringLiteral("Seleziona soggetto"));
    m_btnSoggettoX = new QPushButton(QStringLiteral("X"), this);
    m_btnSoggettoX->setToolTip(QStringLiteral("Deseleziona soggetto"));
    m_editDescrizione = new QPlainTextEdit(this);
    m_editDescrizione->setMaximumHeight(60);
    Limita(m_editDescrizione, 2000);
    m_comboConto = new QComboBox(this);
    m_btnConto = FormFields::NewPickButton(this);
    m_comboTipo = new QComboBox(this);
    m_btnTipo = FormFields::NewPickButton(this);
    m_btnTipo->setToolTip(QStringLiteral("Seleziona tipo di pagamento"));
    m_comboCollaboratore = new QComboBox(this);
    m_btnCollaboratore = FormFields::NewPickButton(this);
    m_editNota = new QPlainTextEdit(this);
    m_editNota->setMaximumHeight(60);
    Limita(m_editNota, 2000);

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    int r = 0;
    // r is captured by reference and moves on after each row, so code that places widgets on the
    // grid directly must advance it too. Società takes row 0, Importo 2, the Tipo box 3 and
    // Soggetto 4; the four extra fields take rows 10 to 13.
    auto riga = [&](const QString& label, QWidget* w, QWidget* b1 = nullptr, QWidget* b2 = nullptr) {
        campi->addWidget(new QLabel(label, this), r, 0);
        campi->addWidget(w, r, 1);
        if (b1)
            campi->addWidget(b1, r, 2);
        if (b2)
            campi->addWidget(b2, r, 3);
        ++r;
    };
    riga(QStringLiteral("Società"), m_comboSocieta);
    riga(QStringLiteral("Data"), m_data);
    riga(QStringLiteral("Importo"), m_editImporto);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* tipoLayout = new QHBoxLayout(tipo);
    tipoLayout->addWidget(m_radioUscita);
    tipoLayout->addWidget(m_radioEntrata);
    campi->addWidget(tipo, r++, 0, 1, 4);
    riga(QStringLiteral("Soggetto"), m_editSoggetto, m_btnSoggetto, m_btnSoggettoX);
    riga(QStringLiteral("Descrizione"), m_editDescrizione);
    riga(QStringLiteral("Conto"), m_comboConto, m_btnConto);
    riga(QStringLiteral("Tipo pagamento"), m_comboTipo, m_btnTipo);
    riga(QStringLiteral("Collaboratore"), m_comboCollaboratore, m_btnCollaboratore);
    riga(QStringLiteral("Nota"), m_editNota);
    for (int i = 0; i < 4; ++i) {
        m_labelInfo[i] = new QLabel(m_info[i].m_strLabel.isEmpty() ? QStringLiteral("info%1").arg(i + 1)
                                                                   : m_info[i].m_strLabel,
                                    this);
        m_editInfo[i] = new QLineEdit(this);
        m_editInfo[i]->setMaxLength(50);
        campi->addWidget(m_labelInfo[i], r, 0);
        campi->addWidget(m_editInfo[i], r++, 1);
    }
    layout->addLayout(campi);
    ButtonRows::AddOkCancel(this, layout);

    // Qt does not support exceptions that leave a slot, so each handler is wrapped before it is
    // connected.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    // activated reports only choices by the user. Selecting the company in OnEventLoad() therefore
    // does not run OnCambiaSocieta(), which would throw away m_lIdConto.
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] { OnCambiaSocieta(); }));
    connect(m_btnSoggetto, &QPushButton::clicked, this, guarded([this] { OnSelezionaSoggetto(); }));
    connect(m_btnSoggettoX, &QPushButton::clicked, this, guarded([this] { OnDeselezionaSoggetto(); }));
    connect(m_btnConto, &QPushButton::clicked, this, guarded([this] { OnListaConto(); }));
    connect(m_btnTipo, &QPushButton::clicked, this, guarded([this] { OnListaTipoPagamento(); }));
    connect(m_btnCollaboratore, &QPushButton::clicked, this, guarded([this] { OnListaCollaboratore(); }));
}

CDlgVoceGiornaleCassa::~CDlgVoceGiornaleCassa() = default;

// Has to run before OnEventLoad(): Seleziona() finds only ids already listed in a combo, and the
// zero amount and current time set here are defaults that LeggiVoce() replaces with the stored
// values.
bool CDlgVoceGiornaleCassa::OnEventPreLoad() {
    m_comboSocieta->clear();
    effetto_sql::RiempiCombo(this, m_comboSocieta, GetDatabase(), QStringLiteral("SELECT ID, NOME FROM SOCIETA ORDER BY NOME"), {});
    m_comboSocieta->setEnabled(true);
    RiempiComboTipo();
    RiempiComboConto();
    RiempiComboCollaboratore();
    m_editImporto->Init(Decimal(0), m_nPrecisione, false);
    m_data->setDateTime(CClock::Now().toLocalTime());
    ScadenzarioUi::Colora(m_comboSocieta, ScadenzarioUi::Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_editImporto, ScadenzarioUi::Colore::EditObbligatorio);
    ScadenzarioUi::Colora(m_comboConto, ScadenzarioUi::Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_comboTipo, ScadenzarioUi::Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_editSoggetto, ScadenzarioUi::Colore::SelezioneFacoltativa);
    return true;
}

// Lists the accounts without a company together with those of m_lIdSocieta. Clearing the combo
// also loses its selection, so the current account has to be set again afterwards.
void CDlgVoceGiornaleCassa::RiempiComboConto() {
    m_comboConto->clear();
    m_comboConto->addItem(QString(), qlonglong(0));
    effetto_sql::RiempiCombo(this, m_comboConto, GetDatabase(),
           QStringLiteral("SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE ID_SOCIETA IS NULL OR ID_SOCIETA = ? "
                          "ORDER BY ID_SOCIETA, DESCRIZIONE"),
           {qlonglong(m_lIdSocieta)});
}

void CDlgVoceGiornaleCassa::RiempiComboTipo() {
    m_comboTipo->clear();
    m_comboTipo->addItem(QString(), qlonglong(0));
    effetto_sql::RiempiCombo(this, m_comboTipo, GetDatabase(),
           QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY DESCRIZIONE"), {});
}

void CDlgVoceGiornaleCassa::RiempiComboCollaboratore() {
    m_comboCollaboratore->clear();
    m_comboCollaboratore->addItem(QString(), qlonglong(0));
    // In SQL, joining text with NULL gives NULL, so COALESCE keeps a name that has one part
    // missing: 'ABC' and NULL give 'ABC ', which TRIM turns into 'ABC'.
    effetto_sql::RiempiCombo(this, m_comboCollaboratore, GetDatabase(),
           QStringLiteral("SELECT ID, TRIM(COALESCE(COGNOME, '') || ' ' || COALESCE(NOME, '')) FROM COLLABORATORE "
                          "ORDER BY COGNOME, NOME"),
           {});
}

// findData() gives -1 for an id that is not in the list, and the combo then has no current item.
// An id of -1 ends the same way, because the empty first item holds 0.
void CDlgVoceGiornaleCassa::Seleziona(QComboBox* combo, long id) {
    combo->setCurrentIndex(combo->findData(qlonglong(id)));
}

// Gives -1 with no current item, 0 for the empty first item and otherwise the id. Checks for a
// missing choice therefore have to test <= 0.
long CDlgVoceGiornaleCassa::Memorizzato(QComboBox* combo) const {
    const int i = combo->currentIndex();
    return i < 0 ? -1 : long(combo->itemData(i).toLongLong());
}

// The name is cleared first, so a partner not found or a failed read leaves it empty instead of
// keeping the previous one. m_lIdSoggetto stays, an error is shown but not passed on, and the
// caller updates the edit.
void CDlgVoceGiornaleCassa::LeggiSoggetto() {
    m_strSoggetto.clear();
    // The partner's bank branch is no account of the company: no account is preset from it.
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
        if (q.First({qlonglong(m_lIdSoggetto)}))
            m_strSoggetto = q.Value(0).toString();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

bool CDlgVoceGiornaleCassa::LeggiVoce() {
    QVector<QVariantList> righe;
    try {
        righe = CSqlStatement::Rows(
            GetDatabase(),
            QStringLiteral("SELECT ID_SOGGETTO, DESCRIZIONE, DATA, IMPORTO, F_ATTIVO, NOTA, INFO1, INFO2, INFO3, "
                           "INFO4, ID_TIPO_PAGAMENTO, ID_CONTO, ID_COLLABORATORE FROM VOCE_GIORNALE_CASSA WHERE ID = ?"),
            {qlonglong(m_lId)});
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    if (righe.isEmpty())
        return false;
    // The positions below follow the column order of the SELECT, with INFO1 to INFO4 at 6 to 9. A
    // column added or moved there shifts these numbers.
    const QVariantList& riga = righe.first();
    m_lIdSoggetto = riga.at(0).isNull() ? -1 : long(riga.at(0).toLongLong());
    if (m_lIdSoggetto > 0)
        LeggiSoggetto();
    m_editDescrizione->setPlainText(riga.at(1).toString());
    m_data->setDateTime(riga.at(2).toDateTime());
    m_editImporto->Set_Number(Decimal(riga.at(3).toString(), 127));
    const long attivo = long(riga.at(4).toLongLong());
    // A stored 1 becomes 1 and -1 becomes 0. Anything else, including NULL, which converts to 0,
    // becomes -1, and the direction must be chosen before saving.
    m_nAttivo = attivo == 1 ? 1 : attivo == -1 ? 0 : -1;
    m_editNota->setPlainText(riga.at(5).toString());
    for (int i = 0; i < 4; ++i)
        m_info[i].m_strValue = riga.at(6 + i).toString();
    m_lIdTipoPagamento = riga.at(10).isNull() ? -1 : long(riga.at(10).toLongLong());
    m_lIdConto = riga.at(11).isNull() ? -1 : long(riga.at(11).toLongLong());
    m_lIdCollaboratore = riga.at(12).isNull() ? -1 : long(riga.at(12).toLongLong());
    return true;
}

bool CDlgVoceGiornaleCassa::OnEventLoad() {
    // An insert reads no entry. It keeps the defaults and the ids given by the setters, and needs
    // only the name of a partner set in advance.
    if (GetOperation() == eOperationInsert && m_lIdSoggetto > 0)
        LeggiSoggetto();
    // An entry deleted meanwhile from another workstation never opens in modify or view.
    else if (GetOperation() != eOperationInsert && !LeggiVoce() && (GetOperation() == eOperationModify || GetOperation() == eOperationView))
        return false;
    Seleziona(m_comboSocieta, m_lIdSocieta);
    // The accounts are refilled before the account is selected below; the other way round, the
    // refill would clear that selection.
    if (m_lIdSocieta > 0 && m_comboSocieta->currentIndex() >= 0)
        RiempiComboConto();
    Seleziona(m_comboTipo, m_lIdTipoPagamento);
    Seleziona(m_comboCollaboratore, m_lIdCollaboratore);
    Seleziona(m_comboConto, m_lIdConto);
    m_editSoggetto->setText(m_strSoggetto);
    m_radioUscita->setChecked(m_nAttivo == 0);
    m_radioEntrata->setChecked(m_nAttivo == 1);
    for (int i = 0; i < 4; ++i)
        m_editInfo[i]->setText(m_info[i].m_strValue);
    return true;
}

// The account goes with the company: the old choice may not be in the new list, so it is dropped
// and OnEventNew() asks for one again.
void CDlgVoceGiornaleCassa::OnCambiaSocieta() {
    m_lIdSocieta = Memorizzato(m_comboSocieta);
    RiempiComboConto();
    m_comboConto->setCurrentIndex(-1);
    m_lIdConto = -1;
}

void CDlgVoceGiornaleCassa::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    m_lIdSoggetto = dlg.GetId();
    LeggiSoggetto();
    m_editSoggetto->setText(m_strSoggetto);
}

void CDlgVoceGiornaleCassa::OnDeselezionaSoggetto() {
    m_lIdSoggetto = -1;
    m_strSoggetto.clear();
    m_editSoggetto->clear();
}

void CDlgVoceGiornaleCassa::OnListaConto() {
    CDlgListaConto dlg(this, GetDatabase());
    dlg.SetSocieta(m_lIdSocieta);
    if (dlg.DoModal() == IDOK)
        m_lIdConto = dlg.GetId();
    // The refill comes before the selection because Seleziona() cannot find an account that the
    // combo does not hold yet.
    RiempiComboConto();
    Seleziona(m_comboConto, m_lIdConto);
}

void CDlgVoceGiornaleCassa::OnListaTipoPagamento() {
    CDlgListaTipoPagamento dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() == IDOK)
        m_lIdTipoPagamento = dlg.GetId();
    RiempiComboTipo();
    Seleziona(m_comboTipo, m_lIdTipoPagamento);
}

void CDlgVoceGiornaleCassa::OnListaCollaboratore() {
    // Taking over the combo's choice first means that a cancel restores it after the list has been
    // refilled.
    m_lIdCollaboratore = Memorizzato(m_comboCollaboratore);
    CDlgListaCollaboratori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() == IDOK)
        m_lIdCollaboratore = dlg.GetId();
    RiempiComboCollaboratore();
    Seleziona(m_comboCollaboratore, m_lIdCollaboratore);
}

// Serves insert and, through OnEventUpdate(), update. The controls are copied into the members and
// then checked in order; the first check that fails shows its message, moves the focus to the
// field and returns false before anything is written.
bool CDlgVoceGiornaleCassa::OnEventNew() {
    m_lIdSocieta = Memorizzato(m_comboSocieta);
    m_lIdTipoPagamento = Memorizzato(m_comboTipo);
    m_lIdConto = Memorizzato(m_comboConto);
    m_lIdCollaboratore = Memorizzato(m_comboCollaboratore);
    m_nAttivo = m_radioEntrata->isChecked() ? 1 : m_radioUscita->isChecked() ? 0 : -1;
    for (int i = 0; i < 4; ++i)
        m_info[i].m_strValue = m_editInfo[i]->text();
    if (m_nAttivo < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il tipo di voce (Entrata/Uscita)"), MB_ICONINFORMATION);
        m_radioUscita->setFocus();
        return false;
    }
    if (m_lIdConto <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare il conto"), MB_ICONINFORMATION);
        m_comboConto->setFocus();
        m_comboConto->showPopup();
        return false;
    }
    if (m_lIdTipoPagamento <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare il tipo di pagamento"), MB_ICONINFORMATION);
        m_comboTipo->setFocus();
        m_comboTipo->showPopup();
        return false;
    }
    // Only mandatory fields of type string are checked, and a value of spaces alone counts as
    // empty.
    for (int i = 0; i < 4; ++i)
        if (m_info[i].m_nType == CConfigAdministrator::CAdditionalParam::typeString && m_info[i].m_nMandatory &&
            m_info[i].m_strValue.trimmed().isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl valore per il campo ") + m_info[i].m_strLabel +
                              QStringLiteral(" non è corretto."),
                          MB_ICONWARNING);
            m_editInfo[i]->setFocus();
            return false;
        }
    return SaveVoceGiornaleCassa();
}

// Relies on the checks in OnEventNew(): Set_ENTRATA() gets only true or false, so a direction of
// -1, not chosen, would be passed on as false just like money out.
bool CDlgVoceGiornaleCassa::SaveVoceGiornaleCassa() {
    CDomainVoceGiornaleCassa voce(GetDatabase());
    voce.Set_ID(m_lId);
    voce.Set_ID_SOCIETA(m_lIdSocieta);
    voce.Set_DATA(m_data->dateTime());
    voce.Set_DESCRIZIONE(m_editDescrizione->toPlainText().left(2000));
    voce.Set_IMPORTO(RoundHalfAway(m_editImporto->Get_Number(), m_nPrecisione));
    voce.Set_ENTRATA(m_nAttivo == 1);
    voce.Set_NOTA(m_editNota->toPlainText().left(2000));
    for (int i = 0; i < 4; ++i)
        voce.Set_INFO(i, m_info[i].m_strValue);
    voce.Set_ID_TIPO_PAGAMENTO(m_lIdTipoPagamento);
    voce.Set_ID_CONTO(m_lIdConto);
    voce.Set_ID_COLLABORATORE(m_lIdCollaboratore);
    voce.Set_ID_SOGGETTO(m_lIdSoggetto);
    try {
        if (GetOperation() == eOperationInsert)
            voce.DB_AddNew();
        else
            voce.DB_Edit();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    // Taken over only after a successful write, so that GetId() gives the caller the key of the
    // written entry; after an error m_lId is unchanged.
    m_lId = voce.Get_ID();
    return true;
}
