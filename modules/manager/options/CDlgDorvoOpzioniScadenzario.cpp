/*
 * Edits the stored defaults for payment schedules and payments. The constructor builds the check
 * boxes and lists, OnEventPreLoad fills the account list from the database, and OnEventLoad turns
 * the stored texts into members. DoDataExchange moves those members to and from the controls, and
 * Write turns them back into key and text pairs. List positions are not the stored values in the
 * three type lists, so OnEventLoad and Write hold opposite halves of one mapping and must change
 * together. A failed account query stops the load through m_bReadFailed.
 */
#include "manager/options/CDlgDorvoOpzioniScadenzario.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CBeanCombo.h"
#include "partners/partners/CBeanComboConto.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>

namespace opz_sca {
const QString kGiornoDa = QStringLiteral("default/scadenzario/genscadenzesettimanada");
const QString kGiornoA = QStringLiteral("default/scadenzario/genscadenzesettimanaa");
// The index of this array is shared with ids, captions and items in the constructor and with
// m_nTipo and m_nTipoStored, so a reordering has to be made in all of them.
const QString kTipo[3] = {QStringLiteral("default/scadenzario/passivoattivo"),
                          QStringLiteral("default/giornalecassa/uscitaentrata"),
                          QStringLiteral("default/pagamento/passivoattivo")};
const QString kConto = QStringLiteral("default/pagamento/conto_predefinito");
const QString kChiudi = QStringLiteral("default/pagamento/chiudiscadenze");
const QString kRegistra = QStringLiteral("default/pagamento/registra");
} // namespace opz_sca

CDlgDorvoOpzioniScadenzario::CDlgDorvoOpzioniScadenzario(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database), m_beanConto(std::make_unique<CBeanComboConto>(database)) {
    // The layout sits on the scrolling body rather than on the page itself.
    auto* layout = new QGridLayout(Body());
    auto* checks = new QFormLayout;
    checks->addRow(
        MakeFlag(QStringLiteral("default/scadenzario/formulapagamentosoggetto"), 10478,
                 QStringLiteral("Verifica inserimento condizioni pagamento nella scheda del soggetto")));
    checks->addRow(MakeFlag(QStringLiteral("default/scadenzario/scadenzeinnotedocumento"), 10479,
                            QStringLiteral("Riporta le scadenze nelle note del documento")));
    checks->addRow(
        MakeFlag(QStringLiteral("default/scadenzario/generazioneobbligatoria"), 10481,
                 QStringLiteral("Rendi obbligatoria la generazione dello scadenzario da documento")));
    m_cbGiornoDa = MakeList(10428);
    m_cbGiornoA = MakeList(10427);
    // The stored day is the position in this list, 0 for Lunedì up to 6 for Domenica. Reordering
    // the names would change the meaning of values already stored.
    for (const char* day : {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"}) {
        m_cbGiornoDa->AddString(QString::fromUtf8(day));
        m_cbGiornoA->AddString(QString::fromUtf8(day));
    }
    checks->addRow(QStringLiteral("Genera scadenze nei giorni da"), m_cbGiornoDa);
    checks->addRow(QStringLiteral("a"), m_cbGiornoA);
    checks->addRow(
        MakeFlag(QStringLiteral("default/scadenzario/riportaindocumentoauto"), 10379,
                 QStringLiteral("Riporta automaticamente lo scadenzario nei documenti associati")));
    const int ids[3] = {10386, 10387, 10388};
    const char* captions[3] = {"Tipo di scadenzario predefinito", "Tipo di voce giornale cassa predefinita",
                               "Tipo di pagamento predefinito"};
    // In each row position 0 means no default, position 1 the passive or outgoing kind and
    // position 2 the active or incoming kind. OnEventLoad and Write depend on this order when they
    // translate to and from 0, -1 and 1.
    const char* items[3][3] = {{"*** Nessuno ***", "PASSIVO", "ATTIVO"},
                               {"*** Nessuna ***", "USCITA", "ENTRATA"},
                               {"*** Nessuno ***", "PASSIVO", "ATTIVO"}};
    for (int i = 0; i < 3; ++i) {
        m_cbTipo[i] = MakeList(ids[i]);
        for (const char* item : items[i])
            m_cbTipo[i]->AddString(QString::fromUtf8(item));
        checks->addRow(QString::fromUtf8(captions[i]), m_cbTipo[i]);
    }
    checks->addRow(
        MakeFlag(opz_sca::kChiudi, 10390, QStringLiteral("Chiudi le scadenze associate ad un pagamento")));
    checks->addRow(
        MakeFlag(opz_sca::kRegistra, 10389, QStringLiteral("Registra pagamento nel giornale cassa")));
    checks->addRow(MakeFlag(QStringLiteral("default/pagamento/gestisciacconti"), 10394,
                            QStringLiteral("Gestisci acconto delle scadenze associate ad un pagamento")));
    checks->addRow(MakeFlag(QStringLiteral("default/scadenzario/genprimascadenzadatadecorrenza"), 10400,
                            QStringLiteral("Genera la prima scadenza alla data di decorrenza")));
    checks->addRow(MakeFlag(QStringLiteral("default/scadenzario/genscadenzemesidiversi"), 10503,
                            QStringLiteral("Genera scadenze in mesi differenti")));
    m_cbConto = MakeList(10508);
    checks->addRow(QStringLiteral("Conto predefinito"), m_cbConto);
    // MakeFlag and MakeList create the controls as children of the page. Adding the form to the
    // body's layout makes them children of the body, which is what lets them scroll.
    layout->addLayout(checks, 0, 0);
}

CDlgDorvoOpzioniScadenzario::~CDlgDorvoOpzioniScadenzario() = default;

// Has to name the key of each flag and list of the page. A key that is missing from the stored
// values reads as its default, and Write would then store that default over the real value.
QStringList CDlgDorvoOpzioniScadenzario::Keys() const {
    return {QStringLiteral("default/scadenzario/formulapagamentosoggetto"),
            QStringLiteral("default/scadenzario/scadenzeinnotedocumento"),
            QStringLiteral("default/scadenzario/generazioneobbligatoria"),
            opz_sca::kGiornoDa,
            opz_sca::kGiornoA,
            QStringLiteral("default/scadenzario/riportaindocumentoauto"),
            opz_sca::kTipo[0],
            opz_sca::kTipo[1],
            opz_sca::kTipo[2],
            opz_sca::kChiudi,
            opz_sca::kRegistra,
            QStringLiteral("default/pagamento/gestisciacconti"),
            QStringLiteral("default/scadenzario/genprimascadenzadatadecorrenza"),
            QStringLiteral("default/scadenzario/genscadenzemesidiversi"),
            opz_sca::kConto};
}

bool CDlgDorvoOpzioniScadenzario::OnEventPreLoad() {
    // The accounts of the logged-in user's company (all accounts without one), as the account
    // combo lists them, after its null item; the combo keeps the selection. A list that cannot
    // be read marks the page as not read, so that its keys stay as they are.
    const long societa = CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA();
    // The null item carries -1, the same value m_lConto takes when no account is stored, and the
    // same one the first item of FillList gets below.
    m_beanConto->AggiungiElementoNull(true, QStringLiteral("*** Nessun elemento selezionato ***"), -1);
    m_beanConto->SetIDSocieta(societa);
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_cbConto, *m_beanConto); });
    QString sql = QStringLiteral("SELECT ID, DESCRIZIONE, CONTO_CORRENTE FROM CONTO_COMPLETO");
    QVariantList binds;
    // A negative company id means no company, so the condition is left out and no value is bound.
    // With company 3 the statement gains one placeholder and binds 3.
    if (societa >= 0) {
        sql += QStringLiteral(" WHERE (ID_SOCIETA = ?)");
        binds << qlonglong(societa);
    }
    sql += QStringLiteral(" ORDER BY ID_SOCIETA, DESCRIZIONE, CONTO_CORRENTE");
    try {
        // The data word of an item is the account's ID and its text is the description, a space
        // and the account number, such as "Banca 123".
        FillList(
            m_cbConto, {{QStringLiteral("*** Nessun elemento selezionato ***"), -1, QString()}}, sql,
            [](CSqlStatement& q) {
                return CItem{q.Value(1).toString() + QLatin1Char(' ') + q.Value(2).toString(),
                             static_cast<long>(q.Value(0).toLongLong()), QString()};
            },
            binds);
    } catch (const CDBException& e) {
        // The method still returns true after this; the mark makes OnEventLoad return false before
        // it reads anything.
        ReadingFailed(e);
    }
    return true;
}

bool CDlgDorvoOpzioniScadenzario::OnEventLoad() {
    if (m_bReadFailed)
        return false;
    ReadFlags();
    // The value goes into two members because the exchange can overwrite m_nGiornoDa with "no
    // selection", while the stored copy stays for Write. The defaults 0 and 6 cover the whole
    // week, Monday to Sunday.
    m_nGiornoDa = m_nGiornoDaStored = IntValue(opz_sca::kGiornoDa, 0);
    m_nGiornoA = m_nGiornoAStored = IntValue(opz_sca::kGiornoA, 6);
    for (int i = 0; i < 3; ++i) {
        const int value = IntValue(opz_sca::kTipo[i], 0);
        m_nTipoStored[i] = value;
        // Turns the stored sign into a list position: -1 becomes 1, 1 becomes 2 and 0 stays 0. The
        // untouched value is kept in m_nTipoStored.
        m_nTipo[i] = value == -1 ? 1 : value == 1 ? 2 : value;
    }
    // An absent key gives -1, the null item.
    m_lConto = IntValue(opz_sca::kConto, -1);
    return true;
}

// The days and types are exchanged as list positions, the account through the bean as an ID, so
// the account does not depend on the order of the rows. The base call handles the check boxes.
void CDlgDorvoOpzioniScadenzario::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, m_cbGiornoDa, m_nGiornoDa);
    DDX_CBIndex(pDX, m_cbGiornoA, m_nGiornoA);
    for (int i = 0; i < 3; ++i)
        DDX_CBIndex(pDX, m_cbTipo[i], m_nTipo[i]);
    DDX_BeanComboText(pDX, m_cbConto, *m_beanConto, m_lConto);
}

// Works on the members alone, so the controls must have been taken into them first. The flags come
// first in the pairs, then the days, the types and the account.
bool CDlgDorvoOpzioniScadenzario::Write() {
    WriteFlags();
    // A stored day that no item stands for is written back as it was.
    PutInt(opz_sca::kGiornoDa, m_nGiornoDa >= 0 ? m_nGiornoDa : m_nGiornoDaStored);
    PutInt(opz_sca::kGiornoA, m_nGiornoA >= 0 ? m_nGiornoA : m_nGiornoAStored);
    for (int i = 0; i < 3; ++i) {
        // A stored value that no item stands for is written back as it was.
        const int position = m_nTipo[i];
        // Reverses the mapping of OnEventLoad: a stored -1 was shown at position 1 and is written
        // as -1 again, and position 2 is written as 1.
        PutInt(opz_sca::kTipo[i], position == 0   ? 0
                                  : position == 1 ? -1
                                  : position == 2 ? 1
                                                  : m_nTipoStored[i]);
    }
    // Choosing the null item stores -1 explicitly instead of leaving the key out.
    PutInt(opz_sca::kConto, m_lConto);
    return true;
}
