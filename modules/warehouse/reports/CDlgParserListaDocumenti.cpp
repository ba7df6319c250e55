/*
 * Collects the filter of a document list and, on OK, joins it into one condition with bound
 * values. Loading follows a fixed order: database, combo bindings, company, then the fields that
 * depend on the company, and last the causals. The enable mask decides which optional fields are
 * loaded and which are read again on OK. The causal rows carry their ids as item data, which links
 * the visible list to the flags in m_causali and to the final IN list. Change handlers keep the
 * single day and the period from being set together.
 */
#include "warehouse/reports/CDlgParserListaDocumenti.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"
#include "warehouse/reports/CParserCampoCollaboratore.h"
#include "warehouse/reports/CParserCampoSoggetto.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserListaDocumenti, CDorvoParserDialog)

namespace parser_lista_documenti {

CDateTimeCtrlVuoto* giorno(QWidget* parent, const QDate& day) {
    auto* picker = new CDateTimeCtrlVuoto(parent);
    picker->SetDayDisplay();
    picker->SetDate(day);
    return picker;
}

// The partners of the province, by their sites' postal zones.
const char* const kSoggettiProvincia = "SELECT A.ID FROM AZIENDA A \t JOIN SEDE S ON A.ID = S.IDAZIENDA \t JOIN "
                                       "ZONA_POSTALE ZP ON S.IDZONAPOSTALE = ZP.ID WHERE ZP.IDPROVINCIA = ?";

} // namespace parser_lista_documenti

CDlgParserListaDocumenti::CDlgParserListaDocumenti(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Lista documenti"), parent, database), m_listCausali(this),
      m_beanSocieta(database), m_beanDeposito(database), m_beanProvincia(database), m_beanCategoria(database) {
    using namespace parser_lista_documenti;
    setWindowTitle(QStringLiteral("Lista documenti"));
    // The dialog opens on the whole current year as a period, with the single day left without a
    // date: in 2024 that means 1 January 2024 to 31 December 2024.
    const int anno = CClock::Now().date().year();
    m_comboSocieta = new CExtComboBox(this);
    m_editSerie = new QLineEdit(this);
    m_editSerie->setMaxLength(1);
    m_editSerie->setMaximumWidth(40);
    m_data = giorno(this, QDate());
    m_dallaData = giorno(this, QDate(anno, 1, 1));
    m_allaData = giorno(this, QDate(anno, 12, 31));
    m_cliente = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eClienti, true);
    m_fornitore = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eFornitori, true);
    m_agente = new CParserCampoCollaboratore(this, database, QStringLiteral(" *** Tutti *** "), false);
    m_comboDeposito = new CExtComboBox(this);
    m_comboProvincia = new CExtComboBox(this);
    m_comboCategoria = new CExtComboBox(this);
    m_checkTutte = new QCheckBox(QStringLiteral("Seleziona tutte le causali"), this);
    m_checkQuantita = new QCheckBox(QStringLiteral("Seleziona causali: movimento a quantità"), this);
    m_checkValore = new QCheckBox(QStringLiteral("Seleziona causali: movimento a valore"), this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Serie"), m_editSerie);
    form->addRow(QStringLiteral("Data"), m_data);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    form->addRow(QStringLiteral("Cliente"), m_cliente);
    form->addRow(QStringLiteral("Fornitore"), m_fornitore);
    form->addRow(QStringLiteral("Agente"), m_agente);
    form->addRow(QStringLiteral("Deposito"), m_comboDeposito);
    form->addRow(QStringLiteral("Provincia"), m_comboProvincia);
    form->addRow(QStringLiteral("Categoria"), m_comboCategoria);
    layout->addLayout(form);
    m_listCausali.setMinimumHeight(160);
    layout->addWidget(&m_listCausali, 1);
    layout->addWidget(m_checkTutte);
    layout->addWidget(m_checkQuantita);
    layout->addWidget(m_checkValore);
    ParserLayout::OkAnnulla(this, layout);
    // textEdited is raised by typing and not by setText, so writing the upper-case text back does
    // not call this handler again.
    connect(m_editSerie, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            m_editSerie->setText(text.toUpper());
    });
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    connect(m_comboDeposito, qOverload<int>(&QComboBox::activated), this, [this] { m_beanDeposito.Memorizza(); });
    connect(m_comboProvincia, qOverload<int>(&QComboBox::activated), this, [this] { m_beanProvincia.Memorizza(); });
    connect(m_comboCategoria, qOverload<int>(&QComboBox::activated), this, [this] { m_beanCategoria.Memorizza(); });
    connect(m_data, &CDateTimeCtrlVuoto::changed, this, [this] { OnDataSingola(); });
    connect(m_dallaData, &CDateTimeCtrlVuoto::changed, this, [this] { OnPeriodo(); });
    connect(m_allaData, &CDateTimeCtrlVuoto::changed, this, [this] { OnPeriodo(); });
    connect(m_checkTutte, &QCheckBox::clicked, this, [this] { OnSelezionaTutte(); });
    connect(m_checkQuantita, &QCheckBox::clicked, this, [this] { OnSelezionaQuantita(); });
    connect(m_checkValore, &QCheckBox::clicked, this, [this] { OnSelezionaValore(); });
    // The entries for "all" carry -1, and OnEventOK reads that id as no filter. They are chosen
    // here so that a combo whose bit is off, and which is therefore not loaded, still holds a
    // neutral id.
    m_beanProvincia.AggiungiElementoNull(true, QStringLiteral(" *** Tutte le province *** "), -1);
    m_beanProvincia.SetID(-1);
    m_beanDeposito.AggiungiElementoNull(true, QStringLiteral(" *** Tutti *** "), -1);
    m_beanDeposito.SetID(-1);
    // Category ids are text, so the entry for "all" uses the string bean's null key instead of -1.
    m_beanCategoria.AggiungiElementoNull(true, QStringLiteral(" *** Tutte le categorie *** "),
                                         CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanCategoria.SetID(CBeanComboStringData::DEFAULT_NULL_DATA);
}

CDlgParserListaDocumenti::~CDlgParserListaDocumenti() = default;

// OnEventLoad runs the same four bindings on its own, so keep the two lists in step when a combo
// is added or removed.
void CDlgParserListaDocumenti::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboDeposito, m_beanDeposito);
    DDX_BeanComboControl(pDX, m_comboProvincia, m_beanProvincia);
    DDX_BeanComboControl(pDX, m_comboCategoria, m_beanCategoria);
}

bool CDlgParserListaDocumenti::OnEventLoad() {
    CDatabase* database = GetDatabase();
    // The four beans have different classes; the casts give the braced list one element type to
    // loop over.
    for (CBeanCombo* bean : {static_cast<CBeanCombo*>(&m_beanSocieta), static_cast<CBeanCombo*>(&m_beanDeposito),
                             static_cast<CBeanCombo*>(&m_beanProvincia), static_cast<CBeanCombo*>(&m_beanCategoria)})
        bean->SetDatabase(database);
    m_cliente->SetDatabase(database);
    m_fornitore->SetDatabase(database);
    m_agente->SetDatabase(database);
    m_listCausali.SetExtendedStyle(m_listCausali.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CDorvoListWindowSupport::InsertColumn(m_listCausali, 0, QStringLiteral("Causali"), 665, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    // The combos are bound to their beans before the loads below, which work through the beans.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
        DDX_BeanComboControl(pDX, m_comboDeposito, m_beanDeposito);
        DDX_BeanComboControl(pDX, m_comboProvincia, m_beanProvincia);
        DDX_BeanComboControl(pDX, m_comboCategoria, m_beanCategoria);
    });
    m_comboSocieta->setEnabled(true);
    // The company comes first because the agent field and the depots are limited by its id just
    // below.
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    if (ParserHasEnabled(6))
        m_agente->SetSocieta(m_beanSocieta.GetID());
    m_agente->Abilita(ParserHasEnabled(6));
    m_beanDeposito.SetSocieta(m_beanSocieta.GetID());
    // A depot, province or category combo is loaded only when its bit is on. Otherwise it is
    // disabled, and OnEventOK leaves it out too.
    if (ParserHasEnabled(7)) {
        m_beanDeposito.Carica();
        m_beanDeposito.Seleziona();
    }
    m_comboDeposito->setEnabled(ParserHasEnabled(7));
    if (ParserHasEnabled(8)) {
        m_beanProvincia.Carica();
        m_beanProvincia.Seleziona();
    }
    m_comboProvincia->setEnabled(ParserHasEnabled(8));
    if (ParserHasEnabled(9)) {
        m_beanCategoria.Carica();
        m_beanCategoria.Seleziona();
    }
    m_comboCategoria->setEnabled(ParserHasEnabled(9));
    RiempiListaCausali();
    m_cliente->Abilita(ParserHasEnabled(4));
    m_fornitore->Abilita(ParserHasEnabled(5));
    return true;
}

// The partner bits narrow the list together: with only bit 4 the customer causals appear, with
// both bits only those flagged for customers and suppliers alike, and with neither bit all of
// them. The old rows and flags are cleared first, so the method can be called again.
void CDlgParserListaDocumenti::RiempiListaCausali() {
    m_listCausali.DeleteAllItems();
    m_causali.clear();
    QStringList filtro;
    if (ParserHasEnabled(4))
        filtro << QStringLiteral(" ( F_CLIENTE = 1 ) ");
    if (ParserHasEnabled(5))
        filtro << QStringLiteral(" ( F_FORNITORE = 1 ) ");
    QString sql = QStringLiteral("SELECT ID, DESCRIZIONE, F_QUANTITA, F_RESO_QUANTITA, F_VALORE, F_RESO_VALORE "
                                 "FROM CAUSALE");
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY DESCRIZIONE, ID");
    // After a failed query the list keeps the rows read so far. If there are none,
    // CheckMandatoryFields finds no tick and refuses.
    try {
        CODBCRecordset set(GetDatabase());
        set.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            const long id = set.GetLong("ID");
            SCausale causale;
            // Either the plain flag or the return flag is enough, so a causal that only returns
            // quantity counts as moving quantity. The quantity and value marks are independent,
            // and a row may have both.
            causale.quantita = set.GetLong("F_QUANTITA") != 0 || set.GetLong("F_RESO_QUANTITA") != 0;
            causale.valore = set.GetLong("F_VALORE") != 0 || set.GetLong("F_RESO_VALORE") != 0;
            m_causali.insert(id, causale);
            const int row = m_listCausali.InsertItem(m_listCausali.GetItemCount(), set.GetString("DESCRIZIONE"));
            // The row shows only the description. The id kept here is what Spunta uses to look up
            // the flags and what OnEventOK puts in the condition.
            m_listCausali.SetItemData(row, 0, static_cast<DWORD>(id));
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// The combo's choice is first taken into the bean, so that GetID gives the new company to the
// depots and the agent. The causals do not depend on the company and keep their ticks.
void CDlgParserListaDocumenti::OnSocietaChanged() {
    m_beanSocieta.Memorizza();
    m_beanDeposito.SetSocieta(m_beanSocieta.GetID());
    if (ParserHasEnabled(7))
        m_beanDeposito.CaricaESeleziona(0, m_beanDeposito.GetID());
    if (ParserHasEnabled(6))
        m_agente->SetSocieta(m_beanSocieta.GetID());
}

// Choosing a day empties both ends of the period. Emptying the day returns at once and does not
// bring the period back.
void CDlgParserListaDocumenti::OnDataSingola() {
    if (m_nAggiornamento || m_data->IsNone())
        return;
    // The counter mutes OnPeriodo while the pickers are emptied. Without it, a change signalled by
    // the first SetNone would reach OnPeriodo with the end date still set, and the day just chosen
    // would be cleared.
    ++m_nAggiornamento;
    m_dallaData->SetNone();
    m_allaData->SetNone();
    --m_nAggiornamento;
}

// One end is enough to count as a period, so an open range such as "from 1 March" also clears the
// single day.
void CDlgParserListaDocumenti::OnPeriodo() {
    if (m_nAggiornamento || (m_dallaData->IsNone() && m_allaData->IsNone()))
        return;
    ++m_nAggiornamento;
    m_data->SetNone();
    --m_nAggiornamento;
}

// Sets or clears the rows whose causal has the given flag; a null flag means every row. Other rows
// keep their state, so the quantity and value boxes add up, and for a row with both marks the last
// box clicked decides.
void CDlgParserListaDocumenti::Spunta(bool SCausale::*flag, bool check) {
    for (int row = 0; row < m_listCausali.GetItemCount(); ++row) {
        const long id = static_cast<long>(m_listCausali.GetItemData(row, 0));
        // The null test must come first, since applying a null member pointer is undefined. An id
        // absent from the hash yields a default SCausale with both marks false, so its row is left
        // alone.
        if (!flag || m_causali.value(id).*flag)
            m_listCausali.SetCheck(row, check ? 1 : 0);
    }
}

void CDlgParserListaDocumenti::OnSelezionaTutte() {
    Spunta(nullptr, m_checkTutte->isChecked());
}

void CDlgParserListaDocumenti::OnSelezionaQuantita() {
    Spunta(&SCausale::quantita, m_checkQuantita->isChecked());
}

void CDlgParserListaDocumenti::OnSelezionaValore() {
    Spunta(&SCausale::valore, m_checkValore->isChecked());
}

// At least one tick is required because OnEventOK adds the causal IN list without a test of its
// own, and an empty list would give it no values.
bool CDlgParserListaDocumenti::CheckMandatoryFields() {
    for (int row = 0; row < m_listCausali.GetItemCount(); ++row)
        if (m_listCausali.GetCheck(row))
            return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare almeno una causale!"), MB_ICONEXCLAMATION);
    m_listCausali.setFocus();
    return false;
}

bool CDlgParserListaDocumenti::OnEventOK() {
    using namespace parser_lista_documenti;
    m_beanSocieta.Memorizza();
    // The company condition is added in every case and is the only one without a leading AND. It
    // has to stay first, since the later fragments attach to it.
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral("( ID_SOCIETA = ? )"));
    const QString serie = m_editSerie->text().trimmed();
    if (!serie.isEmpty())
        AddConditionText(QStringLiteral("serie"), serie, QStringLiteral(" AND ( SERIE = ? )"));
    // A day becomes a half-open range that takes both markers: 5 March reads as from 5 March 00:00
    // to before 6 March 00:00, so a document of 23:30 is included. The period is looked at only
    // when no day is set.
    if (!m_data->IsNone()) {
        AddConditionDay(QStringLiteral("data"), m_data->GetDate(), EDay::eWhole,
                        QStringLiteral(" AND ( DATA_DOCUMENTO >= ? AND DATA_DOCUMENTO < ? )"));
    } else {
        if (!m_dallaData->IsNone())
            AddConditionDay(QStringLiteral("data_dal"), m_dallaData->GetDate(), EDay::eFrom,
                            QStringLiteral(" AND ( DATA_DOCUMENTO >= ? )"));
        // The end day counts in full: 31 December 2024 becomes "before 1 January 2025", which is
        // why the comparison is strict.
        if (!m_allaData->IsNone())
            AddConditionDay(QStringLiteral("data_al"), m_allaData->GetDate(), EDay::eTo,
                            QStringLiteral(" AND ( DATA_DOCUMENTO < ? )"));
    }
    // The codes are partner ids: a code that is no number is refused.
    if (ParserHasEnabled(4) && !m_cliente->GetCodice().isEmpty() &&
        !AddConditionNumber(QStringLiteral("id_cliente"), m_cliente->GetCodice(), QStringLiteral("Cliente"),
                            QStringLiteral(" AND ( ID_CLIENTE = ? )")))
        return false;
    if (ParserHasEnabled(5) && !m_fornitore->GetCodice().isEmpty() &&
        !AddConditionNumber(QStringLiteral("id_fornitore"), m_fornitore->GetCodice(), QStringLiteral("Fornitore"),
                            QStringLiteral(" AND ( ID_FORNITORE = ? )")))
        return false;
    // With bit 6 on, the choice of all agents still filters: it keeps the documents that have some
    // agent and drops those with none. Only with the bit off is the agent ignored.
    if (ParserHasEnabled(6)) {
        const long agente = m_agente->GetId();
        if (agente != -1)
            AddConditionNumber(QStringLiteral("id_agente"), agente, QStringLiteral(" AND ( ID_AGENTE = ? )"));
        else
            AddToSQLWhere(QStringLiteral(" AND ( ID_AGENTE IS NOT NULL )"));
    }
    if (ParserHasEnabled(7)) {
        m_beanDeposito.Memorizza();
        // Only a positive id filters; the entry for all depots carries -1 and adds nothing.
        if (m_beanDeposito.GetID() > 0)
            AddConditionNumber(QStringLiteral("id_deposito"), m_beanDeposito.GetID(),
                               QStringLiteral(" AND ( ID_DEPOSITO = ? )"));
    }
    if (ParserHasEnabled(8)) {
        m_beanProvincia.Memorizza();
        const long provincia = m_beanProvincia.GetID();
        // The province is matched through the partner's sites, so it needs a partner column. With
        // bit 4 that is the customer, even if bit 5 is on too; with bit 5 alone it is the
        // supplier. With neither, the province is passed only as a named parameter and the
        // condition is unchanged.
        if (provincia != -1) {
            const QString testo = QString::number(provincia);
            const QString subquery = QString::fromLatin1(kSoggettiProvincia);
            if (ParserHasEnabled(4))
                AddConditionSubquery(QStringLiteral("id_provincia"), testo, QStringLiteral(" AND ( ID_CLIENTE IN (%1) )"),
                                     subquery, {qlonglong(provincia)});
            else if (ParserHasEnabled(5))
                AddConditionSubquery(QStringLiteral("id_provincia"), testo,
                                     QStringLiteral(" AND ( ID_FORNITORE IN (%1) )"), subquery, {qlonglong(provincia)});
            else
                AddParam(QStringLiteral("id_provincia"), testo);
        }
    }
    if (ParserHasEnabled(9)) {
        m_beanCategoria.Memorizza();
        // Both the null key and an empty id mean every category, so neither adds a condition.
        if (!m_beanCategoria.IsNullID() && !m_beanCategoria.GetID().isEmpty())
            AddConditionText(QStringLiteral("id_categoria"), m_beanCategoria.GetID(),
                             QStringLiteral(" AND ( ID_CATEGORIA = ? )"));
    }
    // The ids are gathered in row order from the item data. Three ticked rows give three ids for
    // the IN list.
    QList<qlonglong> causali;
    for (int row = 0; row < m_listCausali.GetItemCount(); ++row)
        if (m_listCausali.GetCheck(row))
            causali << static_cast<qlonglong>(m_listCausali.GetItemData(row, 0));
    AddConditionIn(QStringLiteral("id_causali"), causali, QStringLiteral(" AND ( ID_CAUSALE IN (%1) )"));
    return true;
}
