/*
 * Adds a causal selector to the list of a partner's documents and narrows the query with it. The
 * base class drives everything through virtual calls: its preload calls ModuloCambiato to refill
 * the causals and InserisciColonneExtra for two more columns, and each load calls Filtro for the
 * WHERE clause and CelleExtra for every row. The chosen causal is also handed to a new document
 * before its dialog runs.
 */
#include "warehouse/documents/CChildListaDocumenti.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CausaleModulo.h"

IMPLEMENT_DYNCREATE(CChildListaDocumenti, CDorvoChildDialog)

CChildListaDocumenti::CChildListaDocumenti(QWidget* parent, CDatabase* database)
    : CChildListaDocumentiBase(parent, database),
      m_beanCausale(std::make_unique<CBeanComboCausaleMagazzino>(database)) {
    // Costruisci runs here and not in the base constructor because it needs this combo to place it
    // among the filters.
    m_comboCausale = new CExtComboBox(this);
    Costruisci(m_comboCausale);
    connect(m_comboCausale, &QComboBox::activated, this, CExceptionReport::Guarded(this, [this] {
                m_beanCausale->Memorizza();
                OnEventLoad();
            }));
}

// Defined here because the header only forward-declares the bean that the unique_ptr deletes.
CChildListaDocumenti::~CChildListaDocumenti() = default;

void CChildListaDocumenti::SetDatabase(CDatabase* database) {
    CChildListaDocumentiBase::SetDatabase(database);
    if (m_beanCausale)
        m_beanCausale->SetDatabase(database);
}

void CChildListaDocumenti::DoDataExchange(CDataExchange* pDX) {
    CChildListaDocumentiBase::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboCausale, *m_beanCausale);
}

void CChildListaDocumenti::ModuloCambiato() {
    m_beanCausale->SetIdModulo(int(m_beanModulo->GetID()));
    // The "all" entry carries -1, the value that Filtro and PreparaNuovo treat as no causal.
    m_beanCausale->AggiungiElementoNull(true, QStringLiteral("*** Tutte ***"), -1);
    m_beanCausale->Carica();
    m_beanCausale->Seleziona();
}

void CChildListaDocumenti::InserisciColonneExtra() {
    // The base fills columns 0 to 6, so these two start at 7; CelleExtra writes to the same
    // numbers.
    CDorvoListWindowSupport::InsertColumn(*m_List, 7, QStringLiteral("Deposito"), 130, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 8, QStringLiteral("Sede società"), 130, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

QString CChildListaDocumenti::ColonneExtra() const {
    // The leading comma is needed because the base appends this text to its own column list, and
    // CelleExtra reads the fields in this order.
    return QStringLiteral(", L.VIA_DEPOSITO, L.SEDE_SOCIETA");
}

void CChildListaDocumenti::CelleExtra(int row, CODBCRecordset& rs, int first) {
    m_List->SetItemText(row, 7, rs.GetString(first));
    m_List->SetItemText(row, 8, rs.GetString(first + 1));
}

// Each condition adds its values right after its text, since the placeholders are bound by
// position.
void CChildListaDocumenti::Filtro(QString& where, QVariantList& valori) {
    m_beanCausale->Memorizza();
    QStringList parti;
    const long modulo = m_beanModulo->GetID();
    if (modulo >= 0) {
        parti << CausaleModuloCondition(QStringLiteral("L.ID_CAUSALE")) + QStringLiteral(" AND ( L.F_VISUALIZZA = 1 )");
        valori << qlonglong(modulo);
    }
    const long anno = AnnoSelezionato();
    // Both 0 ("* Tutti *") and -1 (nothing selected) leave the year out.
    if (anno > 0) {
        parti << QStringLiteral("( L.ANNO = ? )");
        valori << qlonglong(anno);
    }
    parti << QStringLiteral("( L.SOC_ID = ? )");
    valori << qlonglong(SocietaSelezionata());
    if (!m_beanCausale->IsNullID() && m_beanCausale->GetID() != -1) {
        parti << QStringLiteral("( L.ID_CAUSALE = ? )");
        valori << qlonglong(m_beanCausale->GetID());
    }
    // The partner may be on either side of the document, so its ID is bound twice.
    parti << QStringLiteral("( ( L.CLI_FAT_ID = ? ) OR ( L.FORN_ID = ? ) )");
    valori << qlonglong(m_lIdAzienda) << qlonglong(m_lIdAzienda);
    where = parti.join(QStringLiteral(" AND "));
}

void CChildListaDocumenti::PreparaNuovo(CDomainDocumento& documento) {
    m_beanCausale->Memorizza();
    if (!m_beanCausale->IsNullID() && m_beanCausale->GetID() > 0)
        documento.SetCausale(m_beanCausale->GetID());
}
