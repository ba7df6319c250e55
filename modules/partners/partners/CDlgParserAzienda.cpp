/*
 * Collects the filter of a partner report and turns it into named parameters plus one SQL
 * condition. OnEventLoad fills the type list, the captions of the info fields and the three combo
 * boxes, where the value -1 stands for "all". OnEventOK then goes through the fields in turn, and
 * each one in use adds a parameter, a condition and its bound values. Conditions and values are
 * gathered in two parallel lists that must grow in the same order, because the values are matched
 * to the "?" markers by position.
 */
#include "partners/partners/CDlgParserAzienda.h"

#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserAzienda, CDorvoParserDialog)

namespace {

// The company of the current user, or -1 when there is no user.
long societaUtente() {
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    return user ? user->GetIDSOCIETA() : -1;
}

} // namespace

// Builds the fields; captions and lists are filled later in OnEventLoad. m_listTipo is a member
// with the dialog as its Qt parent: it is destroyed before the QWidget base and takes itself off
// the parent's children, so it isn't deleted twice. The edits and combo boxes are plain pointers
// owned by the dialog.
CDlgParserAzienda::CDlgParserAzienda(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Selezione dati di stampa"), parent, database), m_listTipo(this),
      m_beanRegione(database), m_beanProvincia(database), m_beanAgente(database) {
    setWindowTitle(QStringLiteral("Selezione dati di stampa"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tipo soggetto"), this));
    m_listTipo.setMinimumHeight(120);
    layout->addWidget(&m_listTipo);
    auto* form = new QFormLayout;
    m_editCodice = new QLineEdit(this);
    m_editRagioneSociale = new QLineEdit(this);
    m_editPartitaIva = new QLineEdit(this);
    m_editCodiceFiscale = new QLineEdit(this);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    form->addRow(QStringLiteral("Partita IVA"), m_editPartitaIva);
    form->addRow(QStringLiteral("Codice Fiscale"), m_editCodiceFiscale);
    for (int i = 0; i < kInfo; ++i) {
        m_labelInfo[i] = new QLabel(this);
        m_editInfo[i] = new QLineEdit(this);
        m_editInfo[i]->setMaxLength(50);
        form->addRow(m_labelInfo[i], m_editInfo[i]);
    }
    m_comboRegione = new CExtComboBox(this);
    m_comboProvincia = new CExtComboBox(this);
    m_comboAgente = new CExtComboBox(this);
    form->addRow(QStringLiteral("Regione"), m_comboRegione);
    form->addRow(QStringLiteral("Provincia"), m_comboProvincia);
    form->addRow(QStringLiteral("Agente"), m_comboAgente);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    // activated is sent for a choice by the user, not when code changes the selection, so loading
    // the regions doesn't set off a reload of the provinces.
    connect(m_comboRegione, qOverload<int>(&QComboBox::activated), this, [this] { OnRegioneChanged(); });
}

CDlgParserAzienda::~CDlgParserAzienda() = default;

void CDlgParserAzienda::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboRegione, m_beanRegione);
    DDX_BeanComboControl(pDX, m_comboProvincia, m_beanProvincia);
    DDX_BeanComboControl(pDX, m_comboAgente, m_beanAgente);
}

// Starts from an empty list, so a second call doesn't double the rows but does lose the checks.
// After a database error the message is shown and the rows read so far are kept and sorted.
void CDlgParserAzienda::RiempiListaTipo() {
    m_listTipo.DeleteAllItems();
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, DESCRIZIONE FROM TIPO_AZIENDA ORDER BY DESCRIZIONE", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            const int row = m_listTipo.InsertItem(m_listTipo.GetItemCount(), set.GetString("DESCRIZIONE"));
            // OnEventOK reads the type's ID back from here for each checked row.
            m_listTipo.SetItemData(row, 0, static_cast<DWORD>(set.GetLong("ID")));
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_listTipo.SortColumn(0, 1, TRUE);
}

// Prepares the type list with its column and check boxes before the rows go in, then the captions,
// then the combo boxes. It returns true even when the types couldn't be read.
bool CDlgParserAzienda::OnEventLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_listTipo, 0, QStringLiteral("Tipo soggetto"), 350, LVCFMT_LEFT,
                                          T::eText);
    m_listTipo.SetExtendedStyle(m_listTipo.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    RiempiListaTipo();
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    for (int i = 0; i < kInfo; ++i) {
        // The first field (i = 0) is "info1". The same name is the key of the configured caption,
        // the caption itself when none is set, and in OnEventOK the parameter and, in capitals,
        // the column.
        const QString name = QStringLiteral("info%1").arg(i + 1);
        const QString label =
            config ? config->GetAdditionalParam(QStringLiteral("azienda"), name).m_strLabel : QString();
        m_labelInfo[i]->setText(label.isEmpty() ? name : label);
    }
    for (CBeanCombo* bean :
         {static_cast<CBeanCombo*>(&m_beanRegione), static_cast<CBeanCombo*>(&m_beanProvincia),
          static_cast<CBeanCombo*>(&m_beanAgente)})
        bean->SetDatabase(GetDatabase());
    // The extra entry carries -1, which OnEventOK takes as no filter. It is announced before
    // Carica, which fills the list.
    m_beanRegione.AggiungiElementoNull(true, QStringLiteral(" *** Tutte le regioni *** "), -1);
    m_beanProvincia.AggiungiElementoNull(true, QStringLiteral("*** Tutte le province ***"), -1);
    m_beanAgente.AggiungiElementoNull(true, QStringLiteral(" *** Tutti *** "), -1);
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboRegione, m_beanRegione);
        DDX_BeanComboControl(pDX, m_comboProvincia, m_beanProvincia);
        DDX_BeanComboControl(pDX, m_comboAgente, m_beanAgente);
    });
    m_beanRegione.Carica();
    m_beanRegione.Seleziona();
    // The company has to be set before Carica, so that the agents are loaded with it.
    m_beanAgente.SetSocieta(societaUtente());
    m_beanAgente.Carica();
    m_beanAgente.Seleziona();
    m_beanProvincia.Carica();
    m_beanProvincia.Seleziona();
    return true;
}

// Memorizza comes first, since GetID would otherwise still give the region chosen before. The
// provinces are then reloaded for the new region, asking for the province held so far to be
// selected again.
void CDlgParserAzienda::OnRegioneChanged() {
    m_beanRegione.Memorizza();
    m_beanProvincia.SetIdRegione(m_beanRegione.GetID());
    m_beanProvincia.CaricaESeleziona(0, m_beanProvincia.GetID());
}

// Puts a backslash before each "%", "_" and backslash, then adds a "%" at both ends: "50%_a"
// becomes "%50\%\_a%". The result fits a condition that declares ESCAPE '\', as those in OnEventOK
// do. The reserve is a hint for two escapes; the string grows if there are more.
QString CDlgParserAzienda::Contiene(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Builds the whole filter from the current fields. It returns false, so that the input isn't
// accepted, just for a code that isn't a whole number; that test comes before the first AddParam,
// so no parameter is added by then.
bool CDlgParserAzienda::OnEventOK() {
    QStringList condizioni;
    QVariantList valori;
    const QString codice = m_editCodice->text().trimmed();
    if (!codice.isEmpty()) {
        bool ok = false;
        // The conversion fails for text such as "12a" and also for a number too large for 64 bits.
        const qlonglong id = codice.toLongLong(&ok);
        if (!ok) {
            AfxMessageBox(QStringLiteral("Il codice del soggetto deve essere un numero intero."),
                          MB_ICONWARNING);
            return false;
        }
        AddParam(QStringLiteral("id"), codice);
        condizioni << QStringLiteral("( IDAZIENDA = ? )");
        valori << id;
    }
    // The business name is searched for anywhere in its column, while the VAT number and tax code
    // must be equal to the text. "edil" as name gives the parameter "edil" and the bound value
    // "%edil%".
    const struct {
        QLineEdit* edit;
        const char* param;
        const char* condition;
        bool like;
    } testi[] = {{m_editRagioneSociale, "ragione_sociale", "( RAGIONESOCIALE LIKE ? ESCAPE '\\' )", true},
                 {m_editPartitaIva, "partita_iva", "( PARTITAIVA = ? )", false},
                 {m_editCodiceFiscale, "codice_fiscale", "( CODICEFISCALE = ? )", false}};
    for (const auto& t : testi) {
        const QString value = t.edit->text();
        if (value.isEmpty())
            continue;
        AddParam(QLatin1String(t.param), value);
        condizioni << QLatin1String(t.condition);
        valori << (t.like ? Contiene(value) : value);
    }
    for (int i = 0; i < kInfo; ++i) {
        const QString value = m_editInfo[i]->text();
        if (value.isEmpty())
            continue;
        const QString name = QStringLiteral("info%1").arg(i + 1);
        AddParam(name, value);
        // The column name comes from the loop counter, for example INFO3 for i = 2, not from typed
        // text; the text itself is bound.
        condizioni << QStringLiteral("( %1 LIKE ? ESCAPE '\\' )").arg(name.toUpper());
        valori << Contiene(value);
    }
    QStringList ids;
    QStringList markers;
    // One marker and one value per checked type, in the same pass, so the counts agree. Types 3
    // and 7 give the parameter "3, 7" and the markers "?, ?".
    for (int row = 0; row < m_listTipo.GetItemCount(); ++row) {
        if (!m_listTipo.GetCheck(row))
            continue;
        const long id = static_cast<long>(m_listTipo.GetItemData(row, 0));
        ids << QString::number(id);
        markers << QStringLiteral("?");
        valori << qlonglong(id);
    }
    // With no type checked the condition is left out: "IN ( )" without values isn't valid SQL, and
    // no check means no limit on the type.
    if (!ids.isEmpty()) {
        AddParam(QStringLiteral("id_tipo_azienda"), ids.join(QStringLiteral(", ")));
        condizioni << QStringLiteral(" (IDAZIENDA IN ( SELECT DISTINCT ID_AZIENDA FROM AZIENDA_TIPO WHERE "
                                     "ID_TIPO_AZIENDA IN ( %1 ) )) ")
                          .arg(markers.join(QStringLiteral(", ")));
    }
    const struct {
        CBeanComboLongData* bean;
        const char* param;
        const char* condition;
    } combo[] = {{&m_beanRegione, "id_regione", " ( ID_REGIONE = ? ) "},
                 {&m_beanProvincia, "id_provincia", " ( ID_PROVINCIA = ? ) "},
                 {&m_beanAgente, "id_agente", " ( ID_AGENTE = ? ) "}};
    for (const auto& c : combo) {
        // Province and agent have no handler that stores a choice, so the current selection is
        // taken over here, before GetID is read.
        c.bean->Memorizza();
        if (c.bean->IsNullID() || c.bean->GetID() == -1)
            continue;
        AddParam(QLatin1String(c.param), c.bean->GetID());
        condizioni << QLatin1String(c.condition);
        valori << qlonglong(c.bean->GetID());
    }
    // With no field in use the condition and the value list are both empty.
    AddToSQLWhere(condizioni.join(QStringLiteral(" AND ")), valori);
    return true;
}
