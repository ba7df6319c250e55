/*
 * Offers two lists of fixed policies, one for purchase costs and one for sale prices, and stores
 * the chosen number of each. OnEventLoad sets both members from the keys and fills the lists,
 * DoDataExchange carries the values between members and lists, and Write saves the members. The
 * exchange back from the lists therefore has to happen before Write.
 */
#include "manager/options/CDlgDorvoOpzioniMagazzino2.h"

#include "controls/CExtComboBox.h"
#include "framework/autowindows/DDX_Controls.h"

#include <QFormLayout>

namespace opz_mag2 {
const QString kCosti = QStringLiteral("documento/variazionecosti");
const QString kPrezzi = QStringLiteral("documento/variazioneprezzi");

// Gives each text its position plus one as item data, so six texts carry 1 to 6 and 0 matches no
// entry. The stored option is this number: inserting a text in the middle would change what saved
// settings mean.
void fill(CExtComboBox* list, const QStringList& texts) {
    list->ResetContent();
    for (int i = 0; i < texts.size(); ++i)
        list->SetItemData(list->AddString(texts[i]), static_cast<DWORD>(i + 1));
}
} // namespace opz_mag2

CDlgDorvoOpzioniMagazzino2::CDlgDorvoOpzioniMagazzino2(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* form = new QFormLayout(Body());
    m_cbVariazioneCosti = MakeList(10499);
    m_cbVariazionePrezzi = MakeList(10498);
    // The lists are still empty here, so room for 60 characters is requested to suit the long
    // texts added later.
    m_cbVariazioneCosti->setMinimumContentsLength(60);
    m_cbVariazionePrezzi->setMinimumContentsLength(60);
    form->addRow(QStringLiteral("Variazione prezzi di acquisto da documento"), m_cbVariazioneCosti);
    form->addRow(QStringLiteral("Variazioni prezzi di vendita da documento"), m_cbVariazionePrezzi);
}

CDlgDorvoOpzioniMagazzino2::~CDlgDorvoOpzioniMagazzino2() = default;

QStringList CDlgDorvoOpzioniMagazzino2::Keys() const {
    return {opz_mag2::kCosti, opz_mag2::kPrezzi};
}

bool CDlgDorvoOpzioniMagazzino2::OnEventLoad() {
    // With no stored key the value is 1, the number that fill gives to the first entry, the manual
    // one.
    m_lVariazioneCosti = IntValue(opz_mag2::kCosti, 1);
    opz_mag2::fill(
        m_cbVariazioneCosti,
        {QStringLiteral("Manuale: richiedi l'operazione da eseguire"),
         QStringLiteral("Automatica: non aggiornare i costi"),
         QStringLiteral("Automatica: aggiornare solo i costi"),
         QStringLiteral(
             "Automatica: aggiorna il prezzo di vendita usando il ricarico e non aggiornare i listini"),
         QStringLiteral("Automatica: aggiorna il prezzo di vendita usando il ricarico e aggiorna i listini "
                        "usando lo sconto"),
         QStringLiteral("Automatica: aggiorna il prezzo di vendita usando il ricarico e aggiorna i listini "
                        "usando il ricarico")});
    m_lVariazionePrezzi = IntValue(opz_mag2::kPrezzi, 1);
    opz_mag2::fill(
        m_cbVariazionePrezzi,
        {QStringLiteral("Manuale: richiedi l'operazione da eseguire"),
         QStringLiteral("Automatica: non aggiornare i prezzi"),
         QStringLiteral("Automatica: aggiorna il prezzo del listino ufficiale"),
         QStringLiteral("Automatica: aggiorna il prezzo del listino corrente"),
         QStringLiteral(
             "Automatica: aggiorna il prezzo sia del listino ufficiale che del listino corrente")});
    return true;
}

void CDlgDorvoOpzioniMagazzino2::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_CBDataLongControl(pDX, m_cbVariazioneCosti, m_lVariazioneCosti);
    DDX_CBDataLongControl(pDX, m_cbVariazionePrezzi, m_lVariazionePrezzi);
}

bool CDlgDorvoOpzioniMagazzino2::Write() {
    PutInt(opz_mag2::kCosti, m_lVariazioneCosti);
    PutInt(opz_mag2::kPrezzi, m_lVariazionePrezzi);
    return true;
}
