/*
 * Editor for a catalogue whose items are families: it supplies the shared CDlgCatalogo dialog with
 * its texts, columns and queries and adds no controls of its own. The available list is filled
 * from FAMIGLIA and the saved items are read from VOCE_CATALOGO_FAMIGLIA_COMP in the order of
 * their number. The code stands in column 0 of the available list but in column 1 of the catalogue
 * list, where the number comes first.
 */
#include "manager/catalogues/CDlgCatalogoFamiglia.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "manager/catalogues/CatalogueRows.h"

IMPLEMENT_DYNAMIC(CDlgCatalogoFamiglia, CDlgCatalogo)

namespace {
// The values are matched to the fields of SKind by position. The leading 3 must agree with the
// case in CDlgGestioneListino::NuovoEditor and with TestoTipo, or a saved catalogue would open in
// another editor or show another type.
const CDlgCatalogo::SKind kFamiglia = {
    3,
    "VOCE_CATALOGO_FAMIGLIA",
    "ID_FAMIGLIA",
    "Selezionare prima una famiglia dalla lista delle famiglie",
    "Selezionare prima una famiglia dal catalogo",
    "Selezionare almeno una famiglia dal catalogo",
    "E' possibile spostare una sola famiglia per volta",
    "È possibile spostare una sola famiglia per volta",
    "Inserire la descrizione del catalogo!",
    {"Inserisci la famiglia selezionata nel catalogo", "Rimuovi la famiglia selezionata dal catalogo",
     "Sposta la famiglia selezionata sopra", "Sposta la famiglia selezionata sotto",
     "Sposta la famiglia selezionata nella posizione ..."},
    "catalogo per famiglia",
    "Famiglie disponibili",
    "Famiglie presenti nel catalogo",
};
} // namespace

CDlgCatalogoFamiglia::CDlgCatalogoFamiglia(QWidget* parent, CDatabase* database)
    : CDlgCatalogo(kFamiglia, IDD, parent, database) {}

CDlgCatalogoFamiglia::~CDlgCatalogoFamiglia() = default;

void CDlgCatalogoFamiglia::InsertColumns() {
    using C = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 0, QStringLiteral("Cod. Famiglia"), 50, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 1, QStringLiteral("Descr. Famiglia"), 200, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listCatalogo, 0, QStringLiteral("N°"), 50, LVCFMT_RIGHT, C::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_listCatalogo, 1, QStringLiteral("Cod. Famiglia"), 50, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listCatalogo, 2, QStringLiteral("Descr. Famiglia"), 250, LVCFMT_LEFT, C::eText);
}

void CDlgCatalogoFamiglia::CaricaDisponibili() {
    CatalogueRows::Fill(m_listDisponibili, GetDatabase(),
                        QStringLiteral("SELECT ID, DESCRIZIONE FROM FAMIGLIA ORDER BY ID"));
}

// The id is bound to the single placeholder; the three fields come back in the column order set by
// InsertColumns for m_listCatalogo.
QList<QStringList> CDlgCatalogoFamiglia::LeggiVoci(long id) {
    return CatalogueRows::Read(GetDatabase(),
                               QStringLiteral("SELECT VC_NUMERO, FAMIGLIA_ID, FAMIGLIA_DESCRIZIONE "
                                              "FROM VOCE_CATALOGO_FAMIGLIA_COMP WHERE CATALOGO_ID = ? "
                                              "ORDER BY VC_NUMERO"),
                               {qlonglong(id)});
}

// Gives code and description without a number, the order in which AggiungiDuplicato reads them.
QStringList CDlgCatalogoFamiglia::CelleDisponibile(int row) const {
    return {m_listDisponibili->GetItemText(row, 0), m_listDisponibili->GetItemText(row, 1)};
}

// Tells the user which family is already there and returns false; the message promises that it is
// not inserted.
bool CDlgCatalogoFamiglia::AggiungiDuplicato(const QStringList& celle) {
    AfxMessageBox(QStringLiteral("Famiglia %1 \"%2\" già presente nel catalogo!\n\nEssa non verrà inserita")
                      .arg(celle.value(0), celle.value(1)),
                  MB_ICONWARNING);
    return false;
}
