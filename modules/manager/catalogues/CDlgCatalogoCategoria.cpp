/*
 * Editor for a catalogue whose items are categories: it supplies the shared CDlgCatalogo dialog
 * with its texts, columns and queries, and adds a checkbox that limits the available list to rows
 * with F_COMPLETA = 1. The checkbox state is held in m_nSoloPubblicate, which the constructor
 * reads from the stored value, CaricaDisponibili uses to pick its query and DopoSalvataggio writes
 * back. Cells taken from an available row have the layout code, description, and the duplicate
 * message relies on that order.
 */
#include "manager/catalogues/CDlgCatalogoCategoria.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "manager/catalogues/CatalogueRows.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>
#include <QCheckBox>

IMPLEMENT_DYNAMIC(CDlgCatalogoCategoria, CDlgCatalogo)

namespace {
// The values are matched to the fields of SKind by position, so their order must follow that
// struct. The leading 1 is the TIPO for which CDlgGestioneListino::NuovoEditor creates this
// dialog.
const CDlgCatalogo::SKind kCategoria = {
    1,
    "VOCE_CATALOGO_CATEGORIA",
    "ID_CATEGORIA",
    "Selezionare prima una categoria dalla lista delle categorie",
    "Selezionare prima una categoria dal catalogo",
    "Selezionare almeno una categoria dal catalogo",
    "E' possibile spostare una sola categoria per volta",
    "E' possibile spostare una sola categoria per volta",
    "Inserire la descrizione del catalogo!",
    {"Inserisci la categoria selezionata nel catalogo", "Rimuovi la categoria selezionata dal catalogo",
     "Sposta la categoria selezionata sopra", "Sposta la categoria selezionata sotto",
     "Sposta la categoria selezionata nella posizione ..."},
    "catalogo per categoria",
    "Categorie disponibili",
    "Categorie presenti nel catalogo",
};
} // namespace

CDlgCatalogoCategoria::CDlgCatalogoCategoria(QWidget* parent, CDatabase* database)
    : CDlgCatalogo(kCategoria, IDD, parent, database) {
    // A missing or empty value keeps the default 0, which lists all categories; text that is not a
    // number also becomes 0 through toInt.
    QString value;
    if (LoadRegistryValueForClass(QStringLiteral("CategorieComplete"), value) && !value.isEmpty())
        m_nSoloPubblicate = value.toInt();
    m_checkPubblicate = new QCheckBox(QStringLiteral("Mostra solo categorie Pubblicate"), this);
    CDialogItem::SetID(m_checkPubblicate, 10347);
    m_checkPubblicate->setChecked(m_nSoloPubblicate != 0);
    TopLayout()->insertWidget(1, m_checkPubblicate);
    // The signal clicked is not emitted by setChecked, so setting the initial state causes no
    // reload. The flag must change before the reload because the query depends on it. The
    // exception is caught here, as it must not travel through Qt's signal delivery.
    connect(m_checkPubblicate, &QCheckBox::clicked, this, [this](bool checked) {
        m_nSoloPubblicate = checked ? 1 : 0;
        try {
            CaricaDisponibili();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    });
}

CDlgCatalogoCategoria::~CDlgCatalogoCategoria() = default;

void CDlgCatalogoCategoria::InsertColumns() {
    using C = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 0, QStringLiteral("Cod. categoria"), 50, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 1, QStringLiteral("Descr. categoria"), 200, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 2, QStringLiteral("Pub"), 40, LVCFMT_CENTER, C::eInteger,
                                          C::eEditCheck);
    CDorvoListWindowSupport::InsertColumn(*m_listCatalogo, 0, QStringLiteral("N°"), 50, LVCFMT_RIGHT, C::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_listCatalogo, 1, QStringLiteral("Cod. Categoria"), 50, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listCatalogo, 2, QStringLiteral("Descr. Categoria"), 250, LVCFMT_LEFT, C::eText);
}

void CDlgCatalogoCategoria::CaricaDisponibili() {
    CatalogueRows::Fill(m_listDisponibili, GetDatabase(),
                        m_nSoloPubblicate ? QStringLiteral("SELECT ID, DESCRIZIONE, F_COMPLETA FROM CATEGORIA "
                                                           "WHERE F_COMPLETA = 1 ORDER BY ID")
                                          : QStringLiteral("SELECT ID, DESCRIZIONE, F_COMPLETA FROM CATEGORIA ORDER BY ID"));
}

// The selected fields follow the columns of the catalogue list: number, code, description. Change
// both together.
QList<QStringList> CDlgCatalogoCategoria::LeggiVoci(long id) {
    return CatalogueRows::Read(GetDatabase(),
                               QStringLiteral("SELECT VC_NUMERO, CATEGORIA_ID, CATEGORIA_DESCRIZIONE "
                                              "FROM VOCE_CATALOGO_CATEGORIA_COMP WHERE CATALOGO_ID = ? "
                                              "ORDER BY VC_NUMERO"),
                               {qlonglong(id)});
}

// The Pub cell is left out, since the catalogue list has no column for it.
QStringList CDlgCatalogoCategoria::CelleDisponibile(int row) const {
    return {m_listDisponibili->GetItemText(row, 0), m_listDisponibili->GetItemText(row, 1)};
}

// Both cells go into one arg call, so a "%1" inside a code is not replaced by the description. A
// missing cell shows as empty text.
bool CDlgCatalogoCategoria::AggiungiDuplicato(const QStringList& celle) {
    AfxMessageBox(QStringLiteral("Categoria %1 \"%2\" già presente nel catalogo!\n\nEssa non verrà inserita")
                      .arg(celle.value(0), celle.value(1)),
                  MB_ICONWARNING);
    return false;
}

void CDlgCatalogoCategoria::DopoSalvataggio() {
    StoreRegistryValueForClass(QStringLiteral("CategorieComplete"), QString::number(m_nSoloPubblicate));
}
