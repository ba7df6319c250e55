/*
 * Collects the settings of a label print run and remembers most of them for the next time. Loading
 * reads the stored values, fills the list of templates from the database and selects the template
 * used last. The data exchange keeps the members in step with the controls, except for the
 * template, which is read straight from the combo. Confirming stores the values under the same
 * keys that loading reads, so the two methods must be changed together.
 */
#include "partners/partners/CDlgStampaEtichette.h"

#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgStampaEtichette, CDorvoDialog)

CDlgStampaEtichette::CDlgStampaEtichette(QWidget* parent, CDatabase* database)
    : CDorvoDialog(QStringLiteral("Stampa delle etichette"), parent, database) {
    setWindowTitle(QStringLiteral("Stampa delle etichette"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboModello = new QComboBox(this);
    m_editIntestazione = new QLineEdit(this);
    m_editIntestazione->setMaxLength(100);
    m_spinDalNumero = new QSpinBox(this);
    m_spinDalNumero->setRange(1, 100);
    m_spinCopie = new QSpinBox(this);
    m_spinCopie->setRange(1, 10000);
    m_editQuantita = new QLineEdit(this);
    m_editQuantita->setReadOnly(true);
    form->addRow(QStringLiteral("Modello di stampa da utilizzare"), m_comboModello);
    form->addRow(QStringLiteral("Intestazione etichetta"), m_editIntestazione);
    form->addRow(QStringLiteral("Comincia a stampare dall'etichetta n°"), m_spinDalNumero);
    form->addRow(QStringLiteral("Numero di copie della singola etichetta"), m_spinCopie);
    form->addRow(QStringLiteral("Quantità di etichette da stampare"), m_editQuantita);
    layout->addLayout(form);
    m_checkPrimaRiga = new QCheckBox(QStringLiteral("Stampa la prima riga"), this);
    m_checkUltimaRiga = new QCheckBox(QStringLiteral("Stampa l'ultima riga"), this);
    m_checkAnteprima = new QCheckBox(QStringLiteral("Visualizza anteprima di stampa"), this);
    m_checkMargini = new QCheckBox(QStringLiteral("Utilizza margini stampante"), this);
    for (QCheckBox* check : {m_checkPrimaRiga, m_checkUltimaRiga, m_checkAnteprima, m_checkMargini})
        layout->addWidget(check);
    ButtonRows::AddOkCancel(this, layout);
    // The total depends on the copies, so it is worked out again at each change of the spin box
    // and not only when the dialog opens.
    connect(m_spinCopie, qOverload<int>(&QSpinBox::valueChanged), this, [this] { MostraQuantita(); });
}

CDlgStampaEtichette::~CDlgStampaEtichette() = default;

void CDlgStampaEtichette::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editIntestazione, m_strIntestazione);
    DDX_Text(pDX, m_spinDalNumero, m_nStampaDalNumero);
    DDX_Text(pDX, m_spinCopie, m_nNumeroCopie);
    DDX_Check(pDX, m_checkPrimaRiga, m_bStampaPrimaRiga);
    DDX_Check(pDX, m_checkUltimaRiga, m_bStampaUltimaRiga);
    DDX_Check(pDX, m_checkAnteprima, m_bAnteprima);
    DDX_Check(pDX, m_checkMargini, m_bUsaMarginiStampante);
}

QString CDlgStampaEtichette::ChiaveIntestazione() {
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    const long societa = user ? user->GetIDSOCIETA() : 0;
    // The heading is kept separately for each company. The number is padded to three digits: 7
    // gives "IntestazioneEtichetta007", 1234 stays whole, and without a user the key ends in 000.
    return QStringLiteral("IntestazioneEtichetta%1").arg(societa, 3, 10, QLatin1Char('0'));
}

void CDlgStampaEtichette::MostraQuantita() {
    // The product is made in 64 bits, since 250000 labels in 10000 copies are 2500000000, more
    // than a 32-bit int holds. The copies come from the spin box because the member changes only
    // with the data exchange.
    m_editQuantita->setText(QString::number(qlonglong(m_nQuantitaEtichette) * m_spinCopie->value()));
}

bool CDlgStampaEtichette::OnEventLoad() {
    m_editIntestazione->setEnabled(m_bAbilitaIntestazione);
    auto valore = [this](const char* name) {
        QString value;
        LoadRegistryValueForClass(QLatin1String(name), value);
        return value.trimmed();
    };
    // toInt gives 0 for an empty or unreadable text, so a missing value, "0" and "-3" all become
    // one copy, while "5" stays 5.
    const int copie = valore("NumeroCopieEtichetta").toInt();
    m_nNumeroCopie = copie > 0 ? copie : 1;
    const QString prima = valore("EtichetteStampaPrimaRiga");
    // Here an empty value means yes: both the first and the last row are printed until a "0" is
    // stored. The printer margins below work the other way round and stay off until a non-zero
    // number is stored.
    m_bStampaPrimaRiga = prima.isEmpty() || prima.toInt() != 0;
    const QString ultima = valore("EtichetteStampaUltimaRiga");
    m_bStampaUltimaRiga = ultima.isEmpty() || ultima.toInt() != 0;
    m_bUsaMarginiStampante = valore("EtichetteUsaMarginiStampante").toInt() != 0;
    LoadRegistryValueForClass(ChiaveIntestazione(), m_strIntestazione);
    const long ultimoModello = valore("Etichette").toLong();

    // Emptied first, so that loading again does not list the templates twice.
    m_comboModello->clear();
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(m_strCategoria);
        set.Open("SELECT NUMERO, PERCORSO FROM INFO_STAMPA WHERE ( CATEGORIA = ? ) AND ( F_ATTIVA = 1 ) "
                 "ORDER BY PERCORSO",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            m_comboModello->addItem(set.GetString("PERCORSO"), static_cast<qlonglong>(set.GetLong("NUMERO")));
        set.Close();
    } catch (const CDBException& e) {
        // A database error is shown and loading goes on with the templates read up to then,
        // possibly none; OnEventOK then refuses to confirm if there is no choice.
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    const int scelto = m_comboModello->findData(static_cast<qlonglong>(ultimoModello));
    // A remembered template that is no longer active is not in the list, and the first one is
    // taken instead. With an empty list the index stays -1.
    m_comboModello->setCurrentIndex(scelto >= 0 ? scelto : (m_comboModello->count() > 0 ? 0 : -1));
    m_spinCopie->setValue(m_nNumeroCopie);
    // Called directly because setValue sends no signal when the spin box already holds that
    // number, for instance 1, and the total would stay blank.
    MostraQuantita();
    return true;
}

bool CDlgStampaEtichette::OnEventOK() {
    if (m_comboModello->currentIndex() < 0) {
        AfxMessageBox(QStringLiteral("Selezionare il modello di stampa"), MB_ICONEXCLAMATION);
        return false;
    }
    // The number comes from the data of the entry; the text shown is only its path.
    m_lNumeroReport = m_comboModello->currentData().toLongLong();
    auto salva = [this](const char* name, long value) {
        StoreRegistryValueForClass(QLatin1String(name), QString::number(value));
    };
    salva("Etichette", m_lNumeroReport);
    // This and the following values come from the members, so the data exchange must have run
    // before. The choice of the print preview is not stored.
    salva("NumeroCopieEtichetta", m_nNumeroCopie);
    salva("EtichetteStampaPrimaRiga", m_bStampaPrimaRiga ? 1 : 0);
    salva("EtichetteStampaUltimaRiga", m_bStampaUltimaRiga ? 1 : 0);
    salva("EtichetteUsaMarginiStampante", m_bUsaMarginiStampante ? 1 : 0);
    StoreRegistryValueForClass(ChiaveIntestazione(), m_strIntestazione);
    return true;
}
