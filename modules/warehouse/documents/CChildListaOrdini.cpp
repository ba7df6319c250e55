/*
 * Supplies the parts the shared pane leaves to its subclasses: one extra list column for the order
 * state, the SELECT columns behind it and a WHERE with positional values. ColonneExtra and
 * CelleExtra depend on each other, because the cells are read by offset from the first extra
 * column. The print button opens a menu whose choice goes to EseguiStampa, which prints through
 * the base class or posts a request to the program.
 */
#include "warehouse/documents/CChildListaOrdini.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ImageStrip.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CausaleModulo.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

IMPLEMENT_DYNCREATE(CChildListaOrdini, CDorvoChildDialog)

CChildListaOrdini::CChildListaOrdini(QWidget* parent, CDatabase* database) : CChildListaDocumentiBase(parent, database) {
    // Null because this pane has no causal selector to place after the module.
    Costruisci(nullptr);
}

CChildListaOrdini::~CChildListaOrdini() = default;

void CChildListaOrdini::SetSocieta(long id) {
    m_beanSocieta->SetID(id);
}

void CChildListaOrdini::InserisciColonneExtra() {
    m_List->StateImageList() = LoadImageStrip(11327, 16, 16);
    // Index 7 is the first free one: the shared columns take 0 to 6.
    CDorvoListWindowSupport::InsertColumn(*m_List, 7, QStringLiteral("Stato"), 130, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

QString CChildListaOrdini::ColonneExtra() const {
    return QStringLiteral(", L.STATO_ORDINE_DESCRIZIONE, L.STATO_ORDINE_ICONA");
}

// `first` is the recordset position of the state description and `first + 1` that of its icon, in
// the order ColonneExtra lists them. A null icon leaves the row without a state image.
void CChildListaOrdini::CelleExtra(int row, CODBCRecordset& rs, int first) {
    m_List->SetItemText(row, 7, rs.GetString(first));
    if (!rs.Field(first + 1).IsNull())
        m_List->SetItemStateImage(row, 7, rs.GetLong(first + 1));
}

// Values must be appended in the order of their question marks. The partner is bound twice, as it
// may be the customer or the supplier: company 1, partner 42, module 3 and year 2024 give 1, 42,
// 42, 3, 2024.
void CChildListaOrdini::Filtro(QString& where, QVariantList& valori) {
    where = QStringLiteral("( L.ID_SOCIETA = ? ) AND ( ( L.CLI_FAT_ID = ? ) OR ( L.FORN_ID = ? ) )");
    valori << qlonglong(SocietaSelezionata()) << qlonglong(m_lIdAzienda) << qlonglong(m_lIdAzienda);
    const long modulo = m_beanModulo->GetID();
    if (modulo >= 0) {
        where += QStringLiteral(" AND ") + CausaleModuloCondition(QStringLiteral("L.ID_CAUSALE"));
        valori << qlonglong(modulo);
    }
    // Both 0 (every year) and -1 (no entry) leave the year out of the WHERE.
    const long anno = AnnoSelezionato();
    if (anno > 0) {
        where += QStringLiteral(" AND ( L.ANNO = ? )");
        valori << qlonglong(anno);
    }
}

void CChildListaOrdini::OnStampa() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Stampa documenti selezionati"))->setData(int(eStampaSelezionati));
    menu.addAction(QStringLiteral("Stampa residuo ordini"))->setData(int(eStampaResiduo));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    m_btnStampa->setDown(true);
    const QPoint angolo = m_btnStampa->mapToGlobal(QPoint(m_btnStampa->width(), m_btnStampa->height()));
    // Shifting left by the menu's width lines up its right edge with the button's: a corner at x
    // 500 and a width of 180 open it at 320. The call blocks until the menu closes, so the button
    // stays pressed meanwhile.
    QAction* scelta = menu.exec(angolo - QPoint(menu.sizeHint().width(), 0));
    m_btnStampa->setDown(false);
    // Dismissing the menu returns null, which becomes 0 like the close entry, and EseguiStampa
    // does nothing for 0.
    EseguiStampa(scelta ? scelta->data().toInt() : 0);
}

void CChildListaOrdini::EseguiStampa(int scelta) {
    if (scelta == eStampaSelezionati) {
        StampaDocumenti();
    } else if (scelta == eStampaResiduo) {
        const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(13), static_cast<CDorvoRequest::eOperation>(56),
                                    static_cast<DWORD>(m_lIdAzienda), static_cast<DWORD>(AnnoSelezionato()), QString());
        CDorvoRequestEvent::Post(&request);
    }
}
