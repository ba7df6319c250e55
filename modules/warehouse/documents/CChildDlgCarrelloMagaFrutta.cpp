/*
 * Extends the warehouse cart's column table with gross quantity and packaging cells, and takes the
 * rest of its behaviour from the base classes. The table is assembled once, on first use, by
 * copying the warehouse columns and appending to them. Each added cell passes through a filter
 * that blanks reference lines.
 */
#include "warehouse/documents/CChildDlgCarrelloMagaFrutta.h"

#include "controls/CDorvoListColumnInfo.h"
#include "data/warehouse/CDomainVoceDocumento.h"

IMPLEMENT_DYNAMIC(CChildDlgCarrelloMagaFrutta, CChildDlgCarrelloMagazzino)

namespace fruit_cart {
// The packaging columns are empty for a reference line.
std::function<QString(const CDomainVoceDocumento&)>
conImballo(std::function<QString(const CDomainVoceDocumento&)> f) {
    // Only type R is blanked, whereas the inherited warehouse columns show type A alone; a line of
    // another type therefore still shows its packaging here.
    return
        [f](const CDomainVoceDocumento& v) { return v.Get_TIPO() == QLatin1String("R") ? QString() : f(v); };
}
} // namespace fruit_cart

CChildDlgCarrelloMagaFrutta::CChildDlgCarrelloMagaFrutta(QWidget* parent, CDatabase* database,
                                                         CDomainDocumento* documento)
    : CChildDlgCarrelloMagazzino(parent, database, documento) {}

CChildDlgCarrelloMagaFrutta* CChildDlgCarrelloMagaFrutta::New(QWidget* parent, CDatabase* database,
                                                              CDomainDocumento* documento) {
    return new CChildDlgCarrelloMagaFrutta(parent, database, documento);
}

const std::vector<CChildDlgCarrello::SColonna>& CChildDlgCarrelloMagaFrutta::Colonne() const {
    static const std::vector<SColonna> colonne = [] {
        using fruit_cart::conImballo;
        using V = CDomainVoceDocumento;
        // The inherited table ends at index 30, so the four columns below must stay in this order
        // to match COL_QTA_LORDA (31) through COL_PESO_IMBALLO (34).
        std::vector<SColonna> c = ColonneMagazzino();
        c.push_back({QStringLiteral("Qta Lorda"), 82, LVCFMT_RIGHT, CDorvoListColumnInfo::eDecimal, true,
                     true, conImballo([](const V& v) { return Numero(v.Get_QUANTITA_LORDA()); })});
        c.push_back({QStringLiteral("N° imballi"), 80, LVCFMT_CENTER, CDorvoListColumnInfo::eInteger, true,
                     true, conImballo([](const V& v) { return QString::number(v.Get_NUMERO_IMBALLI()); })});
        c.push_back({QStringLiteral("Imballo"), 80, LVCFMT_LEFT, CDorvoListColumnInfo::eText, true, true,
                     conImballo([](const V& v) { return v.Get_ID_IMBALLO(); })});
        c.push_back({QStringLiteral("Peso imballo"), 80, LVCFMT_RIGHT, CDorvoListColumnInfo::eDecimal, true,
                     true, conImballo([](const V& v) { return Numero(v.Get_PESO_IMBALLO()); })});
        return c;
    }();
    return colonne;
}
