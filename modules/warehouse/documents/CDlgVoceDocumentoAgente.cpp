/*
 * Adds the stock figures of the line's article to the invoicing line editor and uses them to
 * question a line that takes out more than there is. Loading a line and changing the article code
 * both end in ShowDisponibilitaArticolo, which clears the four figures and then fills members and
 * fields together. ControllaCampiInseriti later compares the stock member with the quantity, and
 * both confirming events go through Conferma. The article look-up process is shared with the base
 * class, so its inputs have to be set afresh before each run.
 */
#include "warehouse/documents/CDlgVoceDocumentoAgente.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/ApriSchedaArticolo.h"
#include "warehouse/articles/CDlgStoriaArticolo.h"
#include "warehouse/articles/CProcessGetDisponibilitaArticolo.h"
#include "warehouse/combos/CBeanComboTipoRigaDocumento.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "platform/CExceptionReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoAgente, CDlgVoceDocumentoFatturazione)

CDlgVoceDocumentoAgente::CDlgVoceDocumentoAgente(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoAgente(IDD, parent, database) {}

// The temporary scope lives until the delegated constructor has finished, so it covers the base
// class construction as well as InitAgente.
CDlgVoceDocumentoAgente::CDlgVoceDocumentoAgente(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoAgente(nIDTemplate, parent, database, CConfigReader::CReadOnce()) {}

CDlgVoceDocumentoAgente::CDlgVoceDocumentoAgente(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                                                 const CConfigReader::CReadOnce& scope)
    : CDlgVoceDocumentoFatturazione(nIDTemplate, parent, database, LeggiImpostazioni(database, scope)) {
    CostruisciControlliAgente();
    // The base constructor has already called Init, but a virtual call made there stops at the
    // base version. The members of this class and its module number therefore have to be set here.
    InitAgente(database);
}

CDlgVoceDocumentoAgente::~CDlgVoceDocumentoAgente() = default;

void CDlgVoceDocumentoAgente::CostruisciControlliAgente() {
    auto quantita = [this](int id) {
        auto* edit = new CDecimalNumEdit(this);
        CDialogItem::SetID(edit, id);
        // Closed for typing: the figures come from the database.
        Apri(edit, false);
        return edit;
    };
    m_editEsistenza = quantita(IDC_VOCEDOC_ESISTENZA);
    m_editQuantitaImpegnata = quantita(IDC_VOCEDOC_QUANTITA_IMPEGNATA);
    m_editQuantitaInArrivo = quantita(IDC_VOCEDOC_QUANTITA_IN_ARRIVO);
    m_editDataPrevistoArrivo = new QLineEdit(this);
    CDialogItem::SetID(m_editDataPrevistoArrivo, IDC_VOCEDOC_DATA_PREVISTO_ARRIVO);
    Apri(m_editDataPrevistoArrivo, false);
    m_btnSchedaArticolo = new QPushButton(QStringLiteral("Scheda completa"), this);
    CDialogItem::SetID(m_btnSchedaArticolo, IDC_VOCEDOC_SCHEDA_ARTICOLO);
    m_btnStoriaArticolo = new QPushButton(QStringLiteral("Storia articolo"), this);
    CDialogItem::SetID(m_btnStoriaArticolo, IDC_VOCEDOC_STORIA_ARTICOLO);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Esistenza"), this), 0, 0);
    grid->addWidget(m_editEsistenza, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Qta impegn."), this), 0, 2);
    grid->addWidget(m_editQuantitaImpegnata, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Data previsto arrivo"), this), 1, 0);
    grid->addWidget(m_editDataPrevistoArrivo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Qta in arrivo"), this), 1, 2);
    grid->addWidget(m_editQuantitaInArrivo, 1, 3);
    grid->addWidget(m_btnSchedaArticolo, 2, 1);
    grid->addWidget(m_btnStoriaArticolo, 2, 3);
    // The base puts this grid above its row of buttons.
    AggiungiGriglia(grid);

    connect(m_btnSchedaArticolo, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnVocedocSchedaArticolo(); }));
    connect(m_btnStoriaArticolo, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnVocedocStoriaArticolo(); }));
    // After the base's own handling of the new line type.
    connect(m_cmbTipoRiga, &QComboBox::activated, this, [this] {
        // Qt calls slots in the order of connection and the base connected its own in its
        // constructor, so TipoRiga already gives the newly chosen type. Types B and R carry no
        // article, hence no stock to show.
        const char tipo = TipoRiga();
        if (tipo == 'B' || tipo == 'R')
            AzzeraDisponibilita();
    });
}

void CDlgVoceDocumentoAgente::InitAgente(CDatabase* database) {
    m_esistenza = m_quantitaImpegnata = m_quantitaInArrivo = Decimal(0);
    m_strDataPrevistoArrivo.clear();
    // The setting works in reverse: the value 0 switches the warning on, another number switches
    // it off.
    m_bAvvisoDisponibilita =
        CConfigReader::ToInt(CConfigReader::GetParams(database, {QStringLiteral("default/articolo/disponibilita")})
                                 .value(QStringLiteral("default/articolo/disponibilita"))) == 0;
    // Replaces the 6 set by the base Init, so this has to run after it.
    m_lIdModulo = 5;
}

void CDlgVoceDocumentoAgente::Init(CDatabase* database) {
    CDlgVoceDocumentoFatturazione::Init(database);
    InitAgente(database);
}

bool CDlgVoceDocumentoAgente::OnEventPreLoad() {
    if (!CDlgVoceDocumentoFatturazione::OnEventPreLoad())
        return false;
    // The base builds the commission field hidden. It is closed here for the moment; EnableSconti
    // opens it later if the line and the configuration allow discounts to be changed.
    m_editProvvigione->show();
    m_lblProvvigione->show();
    Apri(m_editProvvigione, false);
    return true;
}

bool CDlgVoceDocumentoAgente::OnEventLoad() {
    // Must come before the base's load. With a preset code that load looks the article up and,
    // through the virtual call, already writes the stock into these fields; setting them to zero
    // afterwards would wipe it.
    for (CDecimalNumEdit* e : {m_editEsistenza, m_editQuantitaImpegnata, m_editQuantitaInArrivo})
        e->Init(Decimal(0), m_nPrecisioneQuantita, true);
    if (!CDlgVoceDocumentoFatturazione::OnEventLoad())
        return false;
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        // A preset code has had its stock shown by the base's load, so just the empty case is
        // left.
        if (m_strCodiceArticolo.isEmpty())
            AzzeraDisponibilita();
    } else {
        // A stored line does not bring the article's stock and lot switches with it.
        // ControllaCampiInseriti needs the stock switch, so the article is read again.
        if (TipoRiga() == 'A')
            RileggiArticolo();
        ShowDisponibilitaArticolo(m_strCodiceArticolo.trimmed());
    }
    return true;
}

bool CDlgVoceDocumentoAgente::OnEventPostLoad() {
    if (!CDlgVoceDocumentoFatturazione::OnEventPostLoad())
        return false;
    if (!m_strCodiceArticolo.isEmpty() && !m_strDescrizione.isEmpty())
        m_editQuantita->setFocus();
    return true;
}

// When nothing is found the switches keep their earlier values. The pointer returned is the one
// held by the shared look-up process, so use it before the next look-up and do not delete it.
const CDomainArticolo* CDlgVoceDocumentoAgente::RileggiArticolo() {
    const QString codice = m_strCodiceArticolo.trimmed();
    if (codice.isEmpty())
        return nullptr;
    if (!m_ricerca)
        m_ricerca = std::make_unique<CProcessRicercaArticoloMagazzino>(this, GetDatabase());
    m_ricerca->m_strIdArticolo = codice;
    // The process is shared with the base's code and barcode fields and may still hold the barcode
    // of an earlier search.
    m_ricerca->m_strCodiceEAN.clear();
    if (!m_ricerca->Run() || !m_ricerca->m_pArticolo || !m_ricerca->m_pArticolo->IsValid())
        return nullptr;
    m_lGestisciGiacenze = m_ricerca->m_pArticolo->Get_F_GESTISCI_GIACENZE();
    m_lGestisciLotti = m_ricerca->m_pArticolo->Get_F_GESTISCI_LOTTI();
    return m_ricerca->m_pArticolo;
}

void CDlgVoceDocumentoAgente::AzzeraDisponibilita() {
    m_esistenza = m_quantitaImpegnata = m_quantitaInArrivo = Decimal(0);
    m_strDataPrevistoArrivo.clear();
    Mostra(m_editEsistenza, m_esistenza);
    Mostra(m_editQuantitaImpegnata, m_quantitaImpegnata);
    Mostra(m_editQuantitaInArrivo, m_quantitaInArrivo);
    m_editDataPrevistoArrivo->clear();
}

void CDlgVoceDocumentoAgente::ShowDisponibilitaArticolo(const QString& codice) {
    // Cleared first so that an empty code or a failed look-up leaves zeros and not the figures of
    // the previous article.
    AzzeraDisponibilita();
    if (codice.isEmpty())
        return;
    CProcessGetDisponibilitaArticolo disponibilita(this, GetDatabase());
    disponibilita.SetIdSocieta(m_lIdSocieta);
    disponibilita.SetIdArticolo(codice);
    if (!disponibilita.Run())
        return;
    m_esistenza = disponibilita.GetEsistenza();
    m_quantitaImpegnata = disponibilita.GetQuantitaImpegnata();
    m_quantitaInArrivo = disponibilita.GetQuantitaInArrivo();
    m_strDataPrevistoArrivo = disponibilita.GetDataPrevistoArrivo();
    Mostra(m_editEsistenza, m_esistenza);
    Mostra(m_editQuantitaImpegnata, m_quantitaImpegnata);
    Mostra(m_editQuantitaInArrivo, m_quantitaInArrivo);
    m_editDataPrevistoArrivo->setText(m_strDataPrevistoArrivo);
}

void CDlgVoceDocumentoAgente::ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) {
    CDlgVoceDocumentoFatturazione::ChangeVocedocCodiceArticolo(forza, eanDato, aggiornaFascia);
    // The base has just copied the code from its field into m_strCodiceArticolo, so the stock must
    // be read after it.
    ShowDisponibilitaArticolo(m_strCodiceArticolo.trimmed());
}

void CDlgVoceDocumentoAgente::AbilitaControlliTipoRiga(char tipo) {
    CDlgVoceDocumentoFatturazione::AbilitaControlliTipoRiga(tipo);
}

bool CDlgVoceDocumentoAgente::ControllaCampiInseriti() {
    if (!CDlgVoceDocumentoFatturazione::ControllaCampiInseriti())
        return false;
    // Asks only for article lines with managed stock whose document reason takes quantity out.
    // With 5 in stock a quantity of 5 leaves 0 and passes, while 8 leaves -3 and brings up the
    // question; "Yes" still accepts the line.
    if (m_bAvvisoDisponibilita && m_lGestisciGiacenze != 0 && TipoRiga() == 'A' &&
        m_causale.Get_F_QUANTITA() == -1 && m_esistenza - m_quantita < Decimal(0))
    {
        MessageBoxRequest domanda;
        domanda.text = QString::fromUtf8("L'esistenza è minore della quantità per l'articolo che si sta "
                                         "inserendo.\nInserire comunque l'articolo?");
        domanda.caption = QStringLiteral("Esistenza");
        domanda.type = MB_YESNO | MB_ICONQUESTION;
        domanda.parent = this;
        return CMessageBoxService::Show(domanda) == IDYES;
    }
    return true;
}

bool CDlgVoceDocumentoAgente::Conferma() {
    if (!ControllaCampiInseriti())
        return false;
    // Runs once the checks have passed, because it sets the mark that FromDialogToDomain writes
    // with the line.
    VerificaModificaPrezzoVendita();
    return true;
}

// A line of another type is refused silently; an article line without code or description gets a
// message and the focus on the selection button.
bool CDlgVoceDocumentoAgente::ArticoloScelto() {
    if (TipoRiga() != 'A')
        return false;
    if (m_strCodiceArticolo.trimmed().isEmpty() || m_strDescrizione.trimmed().isEmpty()) {
        ::AfxMessageBox(QStringLiteral("Selezionare prima un articolo"), MB_ICONINFORMATION);
        m_btnSelezCodArticolo->setFocus();
        return false;
    }
    return true;
}

void CDlgVoceDocumentoAgente::OnVocedocSchedaArticolo() {
    if (ArticoloScelto())
        ApriSchedaArticolo(this, GetDatabase(), m_strCodiceArticolo.trimmed(), 3, int(m_lIdModulo));
}

void CDlgVoceDocumentoAgente::OnVocedocStoriaArticolo() {
    if (!ArticoloScelto())
        return;
    CDlgStoriaArticolo storia(this, GetDatabase());
    storia.m_strCodiceArticolo = m_strCodiceArticolo.trimmed();
    storia.m_strDescrizioneArticolo = m_strDescrizione;
    storia.m_idModulo = int(m_lIdModulo);
    // The partner is passed on only when it has a real id, that is from 1 upwards.
    if (m_pAzienda && m_pAzienda->Get_ID() >= 1)
        storia.m_strIdCliFor = QString::number(m_pAzienda->Get_ID());
    storia.m_bCarico = m_causale.IsCarico() ? 1 : 0;
    storia.DoModal();
}
