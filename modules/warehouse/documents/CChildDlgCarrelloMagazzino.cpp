/*
 * Adds price, margin, EAN and lot columns to the invoicing table and adjusts the agent cart's
 * column and button settings. ColonneMagazzino() returns a fresh table that derived carts can
 * extend, while Colonne() keeps one finished copy for this cart. Both overridden steps call the
 * agent cart first and then change what it left, so that order matters.
 */
#include "warehouse/documents/CChildDlgCarrelloMagazzino.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainLotto.h"
#include "data/warehouse/CDomainVoceDocumento.h"

#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildDlgCarrelloMagazzino, CChildDlgCarrelloAgente)

namespace warehouse_cart {
// The warehouse columns show an article line's values only.
std::function<QString(const CDomainVoceDocumento&)>
articolo(std::function<QString(const CDomainVoceDocumento&)> f) {
    // Anything but type A gives an empty cell, which covers reference lines and other types alike.
    // The lambda keeps its own copy of the wrapped function.
    return [f](const CDomainVoceDocumento& v) {
        const QString& tipo = v.Get_TIPO();
        return tipo.size() == 1 && tipo.front() == u'A' ? f(v) : QString();
    };
}
} // namespace warehouse_cart

CChildDlgCarrelloMagazzino::CChildDlgCarrelloMagazzino(QWidget* parent, CDatabase* database,
                                                       CDomainDocumento* documento)
    : CChildDlgCarrelloAgente(parent, database, documento) {}

CChildDlgCarrelloMagazzino* CChildDlgCarrelloMagazzino::New(QWidget* parent, CDatabase* database,
                                                            CDomainDocumento* documento) {
    return new CChildDlgCarrelloMagazzino(parent, database, documento);
}

std::vector<CChildDlgCarrello::SColonna> CChildDlgCarrelloMagazzino::ColonneMagazzino() {
    using warehouse_cart::articolo;
    using V = CDomainVoceDocumento;
    // Starts from the 26 invoicing columns, so the first one appended gets index 26,
    // COL_IMPORTO_NETTO, and the last gets 30, COL_LOTTO. The fruit and fashion carts continue
    // from 31.
    std::vector<SColonna> colonne = ColonneFatturazione();
    colonne.push_back({QStringLiteral("Importo netto"), 82, LVCFMT_RIGHT, CDorvoListColumnInfo::eEuro, true,
                       true,
                       articolo([](const V& v) { return Numero(v.Get_TOTALE_IMPORTO_NETTO(Decimal(0))); })});
    colonne.push_back({QStringLiteral("Prezzo Acquisto"), 82, LVCFMT_RIGHT, CDorvoListColumnInfo::eEuro, true,
                       true, articolo([](const V& v) { return Numero(v.Get_PREZZO_ACQUISTO()); })});
    colonne.push_back({QStringLiteral("Marg."), 55, LVCFMT_CENTER, CDorvoListColumnInfo::ePercent, true, true,
                       articolo([](const V& v) {
                           // The line's own discount precision, read when the line was made.
                           return Numero(v.Get_MARGINE_APPLICATO(v.GetPrecisioneSconti()));
                       })});
    colonne.push_back({QStringLiteral("Codice EAN"), 140, LVCFMT_LEFT, CDorvoListColumnInfo::eText, true,
                       true, articolo([](const V& v) { return v.Get_CODICE_EAN(); })});
    colonne.push_back({QStringLiteral("Lotto"), 140, LVCFMT_LEFT, CDorvoListColumnInfo::eText, true, true,
                       articolo([](const V& v) {
                           return CDomainLotto::GetCodiceLotto(v.Get_LOTTO_ANNO(), v.Get_LOTTO_NUMERO());
                       })});
    return colonne;
}

const std::vector<CChildDlgCarrello::SColonna>& CChildDlgCarrelloMagazzino::Colonne() const {
    static const std::vector<SColonna> colonne = ColonneMagazzino();
    return colonne;
}

void CChildDlgCarrelloMagazzino::AggiornaColonne() {
    // The base must run first: the calls below set the same column properties again, and the last
    // call wins.
    CChildDlgCarrelloAgente::AggiornaColonne();
    // Index 30 must exist, so a list with fewer than 31 columns is left as the base set it.
    if (!m_List || m_List->GetColumnCount() <= COL_LOTTO)
        return;
    m_List->SetColumnRemovable(COL_PROVVIGIONE, TRUE);
    m_List->SetColumnVisible(COL_LOTTO, TRUE);
    m_List->SetColumnRemovable(COL_LOTTO, TRUE);
}

bool CChildDlgCarrelloMagazzino::OnEventPostLoad() {
    CChildDlgCarrelloAgente::OnEventPostLoad();
    // The show button is enabled again after the base step, so lines can be opened even when the
    // document is only viewed.
    if (GetOperation() == eOperationView)
        m_btnMostra->setEnabled(true);
    if (m_bShowButtons) {
        // Without a focus policy the button takes no keyboard focus by tab or click, yet still
        // responds to the mouse.
        m_btnValutazione->setFocusPolicy(Qt::NoFocus);
        m_btnValutazione->setEnabled(true);
        m_btnValutazione->setVisible(true);
    }
    return true;
}
