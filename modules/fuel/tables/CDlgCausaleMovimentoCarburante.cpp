/*
 * Adds a radio group and five check boxes to the generic table form and carries their state
 * between widgets, members and record. ReadRecord turns the stored values into a radio index and
 * 0/1 flags, DoDataExchange moves these to and from the widgets, and WriteRecord and
 * IdentityValues hand the members on for saving. Both saving paths use m_lFQuantita, which is
 * derived from the radio only in a saving exchange, so that exchange has to come first.
 */
#include "fuel/tables/CDlgCausaleMovimentoCarburante.h"

#include "fuel/CCausaleMovimentoCarburanteSet.h"
#include "fuel/tables/FuelTables.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgCausaleMovimentoCarburante, CDlgTabella)

namespace fuel_causal_form {

// F_QUANTITA of each radio: load, unload, none.
constexpr long kQuantita[] = {1, -1, 0};

// The inverse of kQuantita for its three values: 1 gives 0, -1 gives 1, 0 gives 2. A stored 5 also
// gives 1, and is saved as -1 after the next saving exchange.
int RadioOf(long fQuantita) {
    // Anything but 1 and 0 is an unload.
    return fQuantita == 1 ? 0 : fQuantita == 0 ? 2 : 1;
}

} // namespace fuel_causal_form

CDlgCausaleMovimentoCarburante::CDlgCausaleMovimentoCarburante(QWidget* parent, CDatabase* database)
    : CDlgTabella(FuelTables::CausaleMovimentoCarburante(), parent, database) {
    auto* quantita = new QGroupBox(QStringLiteral("Movimento a quantità"), this);
    auto* quantitaLayout = new QVBoxLayout(quantita);
    auto* group = new QButtonGroup(quantita);
    // The order is that of kQuantita: the radio's position in m_radioQuantita is the index into
    // that table, so a radio moved here must move there too.
    const struct {
        const char* text;
        int id;
    } radios[] = {{"Carico", IDC_CMC_CARICO},
                  {"Scarico", IDC_CMC_SCARICO},
                  {"Nessun movimento", IDC_CMC_NESSUN_MOVIMENTO}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(r.text), quantita);
        CDialogItem::SetID(radio, r.id);
        group->addButton(radio);
        quantitaLayout->addWidget(radio);
        m_radioQuantita << radio;
    }
    auto* accesso = new QGroupBox(QStringLiteral("Accesso ai movimenti"), this);
    auto* accessoLayout = new QVBoxLayout(accesso);
    // Position i here is position i of m_lAccesso, in the same order that ReadRecord, WriteRecord
    // and IdentityValues use.
    const struct {
        const char* text;
        int id;
    } checks[] = {{"Consenti inserimento documento", IDC_CMC_NUOVO},
                  {"Consenti modifica documento", IDC_CMC_MODIFICA},
                  {"Consenti visualizzazione documento", IDC_CMC_VISUALIZZA},
                  {"Consenti eliminazione documento", IDC_CMC_ELIMINA}};
    for (int i = 0; i < 4; ++i) {
        m_checkAccesso[i] = new QCheckBox(QString::fromUtf8(checks[i].text), accesso);
        CDialogItem::SetID(m_checkAccesso[i], checks[i].id);
        accessoLayout->addWidget(m_checkAccesso[i]);
    }
    auto* documento = new QGroupBox(QStringLiteral("Movimento documento"), this);
    auto* documentoLayout = new QVBoxLayout(documento);
    m_checkInventario = new QCheckBox(QStringLiteral("Movimenta inventario"), documento);
    CDialogItem::SetID(m_checkInventario, IDC_CMC_INVENTARIO);
    documentoLayout->addWidget(m_checkInventario);
    auto* row = new QHBoxLayout;
    row->addWidget(quantita);
    row->addWidget(accesso);
    row->addWidget(documento);
    MainLayout()->addLayout(row);
}

void CDlgCausaleMovimentoCarburante::DoDataExchange(CDataExchange* pDX) {
    CDlgTabella::DoDataExchange(pDX);
    DDX_Radio(pDX, m_radioQuantita, m_nQuantita);
    for (int i = 0; i < 4; ++i)
        DDX_Check(pDX, m_checkAccesso[i], m_lAccesso[i]);
    DDX_Check(pDX, m_checkInventario, m_lInventario);
    // Only when saving, and after DDX_Radio has set the index. With no radio chosen the index is
    // negative and counts as 2, which gives quantity 0.
    if (pDX->m_bSaveAndValidate)
        m_lFQuantita = fuel_causal_form::kQuantita[m_nQuantita < 0 ? 2 : m_nQuantita];
}

void CDlgCausaleMovimentoCarburante::ReadRecord(CRecordset& rs) {
    CDlgTabella::ReadRecord(rs);
    auto& set = static_cast<CCausaleMovimentoCarburanteSet&>(rs);
    m_lFQuantita = set.m_F_QUANTITA;
    m_nQuantita = fuel_causal_form::RadioOf(set.m_F_QUANTITA);
    // Only a stored 1 ticks a box; another value, such as 2, shows as off and is saved as 0.
    const long accesso[4] = {set.m_F_NUOVO, set.m_F_MODIFICA, set.m_F_VISUALIZZA, set.m_F_ELIMINA};
    for (int i = 0; i < 4; ++i)
        m_lAccesso[i] = accesso[i] == 1 ? 1 : 0;
    m_lInventario = set.m_F_INVENTARIO == 1 ? 1 : 0;
}

void CDlgCausaleMovimentoCarburante::WriteRecord(CRecordset& rs) {
    CDlgTabella::WriteRecord(rs);
    auto& set = static_cast<CCausaleMovimentoCarburanteSet&>(rs);
    set.m_F_QUANTITA = m_lFQuantita;
    set.m_F_NUOVO = m_lAccesso[0];
    set.m_F_MODIFICA = m_lAccesso[1];
    set.m_F_VISUALIZZA = m_lAccesso[2];
    set.m_F_ELIMINA = m_lAccesso[3];
    set.m_F_INVENTARIO = m_lInventario;
    // Clears the null mark of each field, found by the member's address, so that the numbers just
    // set are stored, zeros included, rather than NULL.
    for (void* member : {static_cast<void*>(&set.m_F_QUANTITA), static_cast<void*>(&set.m_F_NUOVO),
                         static_cast<void*>(&set.m_F_MODIFICA), static_cast<void*>(&set.m_F_VISUALIZZA),
                         static_cast<void*>(&set.m_F_ELIMINA), static_cast<void*>(&set.m_F_INVENTARIO)})
        set.SetFieldNull(member, FALSE);
}

// Names and values are parallel lists: each column added here needs its value at the same
// position, after those of the base form.
void CDlgCausaleMovimentoCarburante::IdentityValues(QStringList& columns, QVariantList& values) {
    CDlgTabella::IdentityValues(columns, values);
    columns << QStringLiteral("F_QUANTITA") << QStringLiteral("F_NUOVO") << QStringLiteral("F_MODIFICA")
            << QStringLiteral("F_VISUALIZZA") << QStringLiteral("F_ELIMINA")
            << QStringLiteral("F_INVENTARIO");
    values << qlonglong(m_lFQuantita) << qlonglong(m_lAccesso[0]) << qlonglong(m_lAccesso[1])
           << qlonglong(m_lAccesso[2]) << qlonglong(m_lAccesso[3]) << qlonglong(m_lInventario);
}
