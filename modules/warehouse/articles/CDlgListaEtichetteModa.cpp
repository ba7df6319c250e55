/*
 * Fills a list of thirteen columns with fashion labels on top of the article label queue of the
 * base class. The base hands MostraEtichetta one array of values per label, and each value goes to
 * its own cell. Adding a label and importing documents write to the database first and then call
 * OnEventLoad, so the list shows what is stored.
 */
#include "warehouse/articles/CDlgListaEtichetteModa.h"

#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/articles/CDlgEtichettaModa.h"
#include "warehouse/articles/CodaEtichette.h"
#include "warehouse/articles/ImportaEtichette.h"

IMPLEMENT_DYNCREATE(CDlgListaEtichetteModa, CDlgListaEtichette)

CDlgListaEtichetteModa::CDlgListaEtichetteModa(QWidget* parent, CDatabase* database)
    : CDlgListaEtichette(parent, database, 19) {
    // Cells are display only here: changes go through the label form, and OnListBeginLabelEdit in
    // the header returns 1 to match.
    m_List.SetNavigable(false);
    m_List.SetEdit(false);
}

CDlgListaEtichetteModa::~CDlgListaEtichetteModa() = default;

void CDlgListaEtichetteModa::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    struct SColonna {
        const char* titolo;
        int larghezza;
        int allineamento;
        int tipo;
    };
    // The position in this table becomes the column number, so the order must stay that of the
    // eColModa constants: "Prezzo" is the sixth entry and gets number 5, which is eColModaPrezzo.
    const SColonna colonne[] = {
        {"N° etichetta", 100, LVCFMT_LEFT, T::eInteger}, {"Codice", 100, LVCFMT_LEFT, T::eText},
        {"Descrizione", 220, LVCFMT_LEFT, T::eText},     {"Taglia e colore", 100, LVCFMT_LEFT, T::eText},
        {"Codice EAN", 100, LVCFMT_LEFT, T::eText},      {"Prezzo", 100, LVCFMT_RIGHT, T::eEuro},
        {"Quantità", 60, LVCFMT_RIGHT, T::eInteger},     {"Sconto", 60, LVCFMT_RIGHT, T::ePercent},
        {"Prezzo Imposto", 100, LVCFMT_RIGHT, T::eEuro}, {"Taglia", 70, LVCFMT_LEFT, T::eText},
        {"Cod. Col.", 70, LVCFMT_LEFT, T::eText},        {"Descr. Col.", 100, LVCFMT_LEFT, T::eText},
        {"Linea", 100, LVCFMT_LEFT, T::eText},
    };
    int c = 0;
    for (const SColonna& colonna : colonne)
        CDorvoListWindowSupport::InsertColumn(m_List, c++, QString::fromUtf8(colonna.titolo),
                                              colonna.larghezza, colonna.allineamento, colonna.tipo);
}

// When inserting, the row is replaced by the one InsertItem returns, so the remaining cells go to
// the line where the label really landed.
void CDlgListaEtichetteModa::MostraEtichetta(int row, const QVariant* v, bool insert) {
    using CodaEtichette::Arrotondato;
    const long numero = v[eNUMERO].toLongLong();
    const QString testo = CodaEtichette::NumeroEtichetta(numero);
    if (insert)
        row = m_List.InsertItem(row, testo);
    else
        m_List.SetItemText(row, eColModaNumero, testo);
    // Kept as a number behind the label number cell; empty or non-numeric text becomes 0.
    m_List.SetItemData(row, eColModaNumero, static_cast<DWORD>(v[eINFO6].toString().toLong()));
    m_List.SetItemText(row, eColModaCodice, v[eID_ARTICOLO].toString());
    m_List.SetItemText(row, eColModaDescrizione, v[eDESCRIZIONE].toString());
    m_List.SetItemText(row, eColModaTagliaColore, v[eINFO].toString());
    m_List.SetItemText(row, eColModaEan, v[eCODICE_EAN].toString());
    m_List.SetItemText(row, eColModaPrezzo, Arrotondato(v[ePREZZO].toString(), 2));
    m_List.SetItemText(row, eColModaQuantita, QString::number(v[eQUANTITA].toLongLong()));
    m_List.SetItemText(row, eColModaSconto, Arrotondato(v[eSCONTO].toString(), 0));
    m_List.SetItemText(row, eColModaPrezzoImposto, Arrotondato(v[ePREZZO_IMPOSTO].toString(), 2));
    m_List.SetItemText(row, eColModaTaglia, v[eINFO2].toString());
    m_List.SetItemText(row, eColModaCodColore, v[eINFO3].toString());
    m_List.SetItemText(row, eColModaDesColore, v[eINFO4].toString());
    m_List.SetItemText(row, eColModaLinea, v[eINFO5].toString());
}

void CDlgListaEtichetteModa::OnEventNew() {
    // The number is taken before the form opens; if the database fails, the error is shown and no
    // form appears.
    long numero = 0;
    try {
        numero = CodaEtichette::ProssimoNumero(GetDatabase(), QStringLiteral("ETICHETTA"));
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    CDlgEtichettaModa dialog(this, GetDatabase());
    dialog.SetOperation(eOperationInsert);
    dialog.SetNumero(numero);
    if (dialog.DoModal() != IDOK)
        return;
    OnEventLoad();
    // The reload rebuilds the rows, so the new label is found again by its number and not by an
    // old row position.
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        if (NumeroDiRiga(row) == numero) {
            m_List.UnselectAllItems();
            m_List.SelectItem(row, true);
            m_List.EnsureVisible(row, false);
        }
}

std::unique_ptr<CDlgEtichetta> CDlgListaEtichetteModa::CreaFormEtichetta() {
    return std::make_unique<CDlgEtichettaModa>(this, GetDatabase());
}

bool CDlgListaEtichetteModa::ImportaDocumenti(const QList<long>& documenti) {
    CWaitCursor wait;
    // The whole set of documents is imported in a single InTransazione call. The list is reloaded
    // whether or not it succeeds, and the caller gets the outcome of the transaction.
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        ImportaEtichette::DaDocumenti(this, database, documenti, ImportaEtichette::eModa, 19);
    });
    OnEventLoad();
    return riuscito;
}
