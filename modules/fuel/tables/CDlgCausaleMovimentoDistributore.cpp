/*
 * Adds four pairs of information and mandatory checks, a radio group for the movement's value and
 * three switches to the generic table form. ReadRecord normalises the stored flags into members,
 * DoDataExchange moves these to and from the widgets, and IdentityValues turns them into columns
 * and values. WriteRecord takes its numbers from IdentityValues too, so both saving paths share
 * the same rules. The mandatory checks are kept in step with their information checks by
 * AggiornaObbligatorio, called on clicks and once after loading.
 */
#include "fuel/tables/CDlgCausaleMovimentoDistributore.h"

#include "fuel/CCausaleMovimentoDistributoreSet.h"
#include "fuel/tables/FuelTables.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

IMPLEMENT_DYNCREATE(CDlgCausaleMovimentoDistributore, CDlgTabella)

namespace fuel_station_causal_form {

// F_VALORE of each radio: out, none, in.
constexpr long kValore[] = {-1, 0, 1};

// The inverse of kValore: -1 gives 0, 0 gives 1, 1 gives 2. A value outside these three also gives
// 1, so it shows as no value and is saved as 0.
int RadioOf(long fValore) {
    return fValore == -1 ? 0 : fValore == 1 ? 2 : 1;
}

// Reduces a stored flag to what a check box can show: 1 stays 1, and a value such as 2 or -1
// becomes 0.
long Flag(long value) {
    return value == 1 ? 1 : 0;
}

} // namespace fuel_station_causal_form

CDlgCausaleMovimentoDistributore::CDlgCausaleMovimentoDistributore(QWidget* parent, CDatabase* database)
    : CDlgTabella(FuelTables::CausaleMovimentoDistributore(), parent, database) {
    auto* informazioni = new QGroupBox(QStringLiteral("Informazioni da specificare"), this);
    auto* grid = new QGridLayout(informazioni);
    // The rows follow EInformazione, whose values index both check arrays. A new kind of
    // information needs its place in the enum, here, in the two arrays of ReadRecord, in the names
    // of IdentityValues and in the members of WriteRecord.
    const struct {
        const char* text;
        int id;
        int mandatoryId;
    } pairs[] = {{"Cliente", IDC_CMD_CLIENTE, IDC_CMD_CLIENTE_OBBLIGATORIO},
                 {"Buono carburante", IDC_CMD_BUONO, IDC_CMD_BUONO_OBBLIGATORIO},
                 {"Carta di credito", IDC_CMD_CARTA, IDC_CMD_CARTA_OBBLIGATORIO},
                 {"Note", IDC_CMD_NOTE, IDC_CMD_NOTE_OBBLIGATORIO}};
    for (int i = 0; i < eInformazioni; ++i) {
        m_checkInformazione[i] = new QCheckBox(QString::fromUtf8(pairs[i].text), informazioni);
        CDialogItem::SetID(m_checkInformazione[i], pairs[i].id);
        m_checkObbligatorio[i] = new QCheckBox(QStringLiteral("Obbligatorio"), informazioni);
        CDialogItem::SetID(m_checkObbligatorio[i], pairs[i].mandatoryId);
        grid->addWidget(m_checkInformazione[i], i, 0);
        grid->addWidget(m_checkObbligatorio[i], i, 1);
        // The index is captured by value, since i changes with the loop. The clicked signal comes
        // from the user and not from setChecked, so checks set by loading need the explicit calls
        // in OnEventPostLoad.
        connect(m_checkInformazione[i], &QCheckBox::clicked, this, [this, i] { AggiornaObbligatorio(i); });
    }
    auto* valore = new QGroupBox(QStringLiteral("Valore del movimento"), this);
    auto* valoreLayout = new QVBoxLayout(valore);
    auto* group = new QButtonGroup(valore);
    // The order is that of kValore, because the radio's position in m_radioValore is the index
    // DDX_Radio exchanges.
    const struct {
        const char* text;
        int id;
    } radios[] = {{"Movimento in uscita", IDC_CMD_USCITA},
                  {"Nessun valore al movimento", IDC_CMD_NESSUN_VALORE},
                  {"Movimento in entrata", IDC_CMD_ENTRATA}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(r.text), valore);
        CDialogItem::SetID(radio, r.id);
        group->addButton(radio);
        valoreLayout->addWidget(radio);
        m_radioValore << radio;
    }
    m_checkCorrispettivi = new QCheckBox(QStringLiteral("Riporta nei corrispettivi"), this);
    CDialogItem::SetID(m_checkCorrispettivi, IDC_CMD_CORRISPETTIVI);
    m_checkCorrispettivi->setToolTip(
        QStringLiteral("Il movimento conta tra i corrispettivi (gli incassi) della giornata"));
    m_checkAutomatico = new QCheckBox(QStringLiteral("Gestione automatica"), this);
    CDialogItem::SetID(m_checkAutomatico, IDC_CMD_AUTOMATICO);
    m_checkAutomatico->setToolTip(
        QStringLiteral("Causale registrata dal programma: non compare tra le causali che si "
                       "scelgono nel movimento giornaliero del distributore"));
    m_checkPezziMoneta = new QCheckBox(QStringLiteral("Abilita pezzi moneta"), this);
    CDialogItem::SetID(m_checkPezziMoneta, IDC_CMD_PEZZI_MONETA);
    auto* row = new QHBoxLayout;
    row->addWidget(informazioni);
    row->addWidget(valore);
    MainLayout()->addLayout(row);
    MainLayout()->addWidget(m_checkCorrispettivi);
    MainLayout()->addWidget(m_checkAutomatico);
    MainLayout()->addWidget(m_checkPezziMoneta);
}

void CDlgCausaleMovimentoDistributore::DoDataExchange(CDataExchange* pDX) {
    CDlgTabella::DoDataExchange(pDX);
    for (int i = 0; i < eInformazioni; ++i) {
        DDX_Check(pDX, m_checkInformazione[i], m_lInformazione[i]);
        DDX_Check(pDX, m_checkObbligatorio[i], m_lObbligatorio[i]);
    }
    DDX_Radio(pDX, m_radioValore, m_nValore);
    DDX_Check(pDX, m_checkCorrispettivi, m_lCorrispettivi);
    DDX_Check(pDX, m_checkAutomatico, m_lAutomatico);
    DDX_Check(pDX, m_checkPezziMoneta, m_lPezziMoneta);
}

// False covers both failures, a row that is gone and a read error; RecordGone tells them apart so
// that the user gets one message and not two.
bool CDlgCausaleMovimentoDistributore::OnEventLoad() {
    m_bTrovato = false;
    if (CDlgTabella::OnEventLoad())
        return true;
    // A row gone meanwhile is told here (a read error was told by the table's form).
    if (RecordGone())
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nElemento non presente nella base dati"),
                      MB_ICONEXCLAMATION);
    return false;
}

bool CDlgCausaleMovimentoDistributore::OnEventPostLoad() {
    CDlgTabella::OnEventPostLoad();
    // Left out when viewing, because AggiornaObbligatorio would enable the mandatory check of each
    // ticked information in a form that is only shown.
    if (GetOperation() != eOperationView)
        for (int i = 0; i < eInformazioni; ++i)
            AggiornaObbligatorio(i);
    return true;
}

void CDlgCausaleMovimentoDistributore::AggiornaObbligatorio(int informazione) {
    const bool on = m_checkInformazione[informazione]->isChecked();
    // Unticked before it is disabled, so no mandatory tick stays behind that the user could not
    // remove. Ticking the information again enables the box but does not bring the old tick back.
    if (!on)
        m_checkObbligatorio[informazione]->setChecked(false);
    m_checkObbligatorio[informazione]->setEnabled(on);
}

// Stops at the first empty text, tells it and puts the cursor there. Blanks alone count as empty.
// The base form's own checks run only when both texts are filled.
bool CDlgCausaleMovimentoDistributore::CheckFields() {
    const struct {
        const char* column;
        const char* text;
    } checks[] = {{"DESCRIZIONE", "ATTENZIONE!\n\nIl campo descrizione non può essere vuoto"},
                  {"ABBREVIAZIONE", "ATTENZIONE!\n\nIl campo descrizione ridotta non può essere vuoto"}};
    for (const auto& check : checks) {
        const QString column = QString::fromLatin1(check.column);
        if (!Value(column).trimmed().isEmpty())
            continue;
        AfxMessageBox(QString::fromUtf8(check.text), MB_ICONINFORMATION);
        Edit(column)->setFocus();
        return false;
    }
    return CDlgTabella::CheckFields();
}

void CDlgCausaleMovimentoDistributore::ReadRecord(CRecordset& rs) {
    using fuel_station_causal_form::Flag;
    CDlgTabella::ReadRecord(rs);
    m_bTrovato = true;
    auto& set = static_cast<CCausaleMovimentoDistributoreSet&>(rs);
    // Both arrays are in EInformazione order, so index i names the same information in each.
    const long informazione[eInformazioni] = {set.m_F_CLIENTE, set.m_F_BUONO, set.m_F_CARTA, set.m_F_NOTE};
    const long obbligatorio[eInformazioni] = {set.m_F_CLIENTE_OBBLIGATORIO, set.m_F_BUONO_OBBLIGATORIO,
                                              set.m_F_CARTA_OBBLIGATORIO, set.m_F_NOTE_OBBLIGATORIO};
    for (int i = 0; i < eInformazioni; ++i) {
        m_lInformazione[i] = Flag(informazione[i]);
        m_lObbligatorio[i] = Flag(obbligatorio[i]);
    }
    m_nValore = fuel_station_causal_form::RadioOf(set.m_F_VALORE);
    m_lCorrispettivi = Flag(set.m_F_CORRISPETTIVI);
    m_lAutomatico = Flag(set.m_F_AUTOMATICO);
    m_lPezziMoneta = Flag(set.m_F_PEZZI_MONETA);
}

// Builds the column values once through IdentityValues and copies the numeric ones into the
// record, so the rule on mandatory flags and the radio's conversion are written in one place.
void CDlgCausaleMovimentoDistributore::WriteRecord(CRecordset& rs) {
    CDlgTabella::WriteRecord(rs);
    auto& set = static_cast<CCausaleMovimentoDistributoreSet&>(rs);
    QStringList columns;
    QVariantList values;
    IdentityValues(columns, values);
    // Must list the fields exactly as IdentityValues appends them: each information followed by
    // its mandatory flag, then the value and the three switches. A swap would store a number in
    // the wrong field without any error.
    long* members[] = {
        &set.m_F_CLIENTE, &set.m_F_CLIENTE_OBBLIGATORIO, &set.m_F_BUONO,      &set.m_F_BUONO_OBBLIGATORIO,
        &set.m_F_CARTA,   &set.m_F_CARTA_OBBLIGATORIO,   &set.m_F_NOTE,       &set.m_F_NOTE_OBBLIGATORIO,
        &set.m_F_VALORE,  &set.m_F_CORRISPETTIVI,        &set.m_F_AUTOMATICO, &set.m_F_PEZZI_MONETA};
    // The flags follow the texts of IdentityValues, in the same order.
    const qsizetype first = values.size() - qsizetype(std::size(members));
    for (qsizetype i = 0; i < qsizetype(std::size(members)); ++i) {
        *members[i] = long(values.at(first + i).toLongLong());
        // Marks the field as not null, so that a 0 is stored as 0.
        set.SetFieldNull(members[i], FALSE);
    }
}

void CDlgCausaleMovimentoDistributore::IdentityValues(QStringList& columns, QVariantList& values) {
    CDlgTabella::IdentityValues(columns, values);
    const char* names[eInformazioni][2] = {{"F_CLIENTE", "F_CLIENTE_OBBLIGATORIO"},
                                           {"F_BUONO", "F_BUONO_OBBLIGATORIO"},
                                           {"F_CARTA", "F_CARTA_OBBLIGATORIO"},
                                           {"F_NOTE", "F_NOTE_OBBLIGATORIO"}};
    for (int i = 0; i < eInformazioni; ++i) {
        // A mandatory flag without its information is saved off.
        columns << QString::fromLatin1(names[i][0]) << QString::fromLatin1(names[i][1]);
        // With the information at 0 and its mandatory flag at 1, the pair saved is 0 and 0.
        values << qlonglong(m_lInformazione[i]) << qlonglong(m_lInformazione[i] ? m_lObbligatorio[i] : 0);
    }
    columns << QStringLiteral("F_VALORE") << QStringLiteral("F_CORRISPETTIVI")
            << QStringLiteral("F_AUTOMATICO") << QStringLiteral("F_PEZZI_MONETA");
    // With no radio chosen the index is negative and counts as 1, which saves 0. Otherwise 0, 1
    // and 2 save -1, 0 and 1.
    values << qlonglong(fuel_station_causal_form::kValore[m_nValore < 0 ? 1 : m_nValore])
           << qlonglong(m_lCorrispettivi) << qlonglong(m_lAutomatico) << qlonglong(m_lPezziMoneta);
}
