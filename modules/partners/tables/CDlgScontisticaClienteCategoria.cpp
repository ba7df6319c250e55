/*
 * Assigns discount bands to the categories for one customer, with one list row per category.
 * Loading gives each row the default band and then overlays the customer's stored links. The
 * hidden column eFasciaCodice is the real state of a row, an empty code meaning the default band,
 * and the description beside it is for the user. Bands change through a cell's combo or, for the
 * selected rows, through the button's menu; both touch only the list. OK then compares each row
 * with the database in one transaction.
 */
#include "partners/tables/CDlgScontisticaClienteCategoria.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "core/CScontoSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/PricingUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "warehouse/CCategoriaScontoCompletoSet.h"
#include "warehouse/CCategoriaSet.h"
#include "data/warehouse/CDomainFasciaSconto.h"
#include "warehouse/CSoggettoCategoriaScontoCompSet.h"
#include "warehouse/CSoggettoCategoriaScontoSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgScontisticaClienteCategoria, CDorvoDialog)

CDlgScontisticaClienteCategoria::CDlgScontisticaClienteCategoria(QWidget* parent, CDatabase* database)
    : CDorvoDialog(5487, parent, database) {
    setWindowTitle(QStringLiteral("Scontistica per cliente e categoria"));
    auto* layout = new QVBoxLayout(this);
    auto* cliente = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* clienteLayout = new QHBoxLayout(cliente);
    m_editCliente = FormFields::NewEdit(cliente, 0, false, true);
    clienteLayout->addWidget(m_editCliente);
    layout->addWidget(cliente);
    auto* buttons = new QHBoxLayout;
    m_btnSelezionaTutti = new QPushButton(QStringLiteral("Seleziona tutti"), this);
    m_btnDeselezionaTutti = new QPushButton(QStringLiteral("Deseleziona tutti"), this);
    m_btnApplica =
        new QPushButton(QStringLiteral("Applica la fascia sconto agli elementi selezionati"), this);
    buttons->addWidget(m_btnSelezionaTutti);
    buttons->addWidget(m_btnDeselezionaTutti);
    buttons->addWidget(m_btnApplica);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this);
    m_List->SetOwner(this);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnSelezionaTutti, &QPushButton::clicked, this, [this] {
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            m_List->SelectItem(row, false);
    });
    connect(m_btnDeselezionaTutti, &QPushButton::clicked, this, [this] { m_List->UnselectAllItems(); });
    connect(m_btnApplica, &QPushButton::clicked, this, [this] { OnApplica(); });
}

CDlgScontisticaClienteCategoria::~CDlgScontisticaClienteCategoria() = default;

// Shared by the load and by the first entry of the combo, so that a row reset to the default reads
// the same as one that never had a band.
QString CDlgScontisticaClienteCategoria::FasciaPredefinita() {
    return QStringLiteral("<Fascia sconto predefinita>");
}

bool CDlgScontisticaClienteCategoria::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eCategoriaCodice, QStringLiteral("Cat. Codice"), 60,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eCategoriaDescrizione, QStringLiteral("Cat. Descrizione"),
                                          250, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eFasciaCodice, QStringLiteral("Fascia Codice"), 0,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eFasciaDescrizione, QStringLiteral("Fascia sconto"), 300,
                                          LVCFMT_LEFT, T::eText, T::eEditCombo);
    // Hidden from the user but essential: StoreRow decides what to write from this column, not
    // from the description.
    m_List->SetColumnVisible(eFasciaCodice, FALSE);
    try {
        // A setting of 0 makes the dialog a viewer: the three buttons are disabled here, and
        // OnListBeginLabelEdit refuses to open the combo.
        m_bModifica =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("magazzino/modificafascesconto")) != 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    for (QPushButton* button : {m_btnSelezionaTutti, m_btnDeselezionaTutti, m_btnApplica})
        button->setEnabled(m_bModifica);
    return true;
}

bool CDlgScontisticaClienteCategoria::OnEventLoad() {
    CDatabase* database = GetDatabase();
    try {
        // The name is looked up only when there is a customer id and no name has been supplied
        // yet.
        if (m_lIdSoggetto > 0 && m_strNomeSoggetto.isEmpty()) {
            CAziendaSet rs(database);
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_lIdSoggetto));
            rs.Open();
            if (!rs.IsEOF())
                m_strNomeSoggetto = rs.m_RAGIONESOCIALE;
        }
        m_editCliente->setText(m_strNomeSoggetto);
        // Emptied first, so that loading again does not list the categories twice.
        m_List->DeleteAllItems();
        CCategoriaSet categorie(database);
        categorie.m_strSort = QStringLiteral("DESCRIZIONE");
        categorie.Open();
        for (; !categorie.IsEOF(); categorie.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), categorie.m_ID);
            m_List->SetItemText(row, eCategoriaDescrizione, categorie.m_DESCRIZIONE);
            // The default is the absence of a link, so a category that the second loop does not
            // find needs no further work.
            m_List->SetItemText(row, eFasciaCodice, QString());
            m_List->SetItemText(row, eFasciaDescrizione, FasciaPredefinita());
        }
        CSoggettoCategoriaScontoCompSet links(database);
        links.m_strFilter = QStringLiteral("SOGGETTO_ID = ?");
        links.addFilterParam(qlonglong(m_lIdSoggetto));
        links.m_strSort = QStringLiteral("CATEGORIA_ID");
        links.Open();
        for (; !links.IsEOF(); links.MoveNext()) {
            CDomainFasciaSconto fascia(database);
            fascia.FromRecordset(links);
            // Finds the row by category code, since links and categories are read in different
            // orders. A link whose category is not in the list changes nothing.
            for (int row = 0; row < m_List->GetItemCount(); ++row) {
                if (m_List->GetItemText(row, eCategoriaCodice) != links.m_CATEGORIA_ID)
                    continue;
                m_List->SetItemText(row, eFasciaCodice, links.m_SCONTO_ID);
                m_List->SetItemText(row, eFasciaDescrizione, fascia.GetDescrizioneFasciaSconto());
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_List->SetSortedColumn(eCategoriaDescrizione, 1);
    return true;
}

// Here 1 refuses the edit and 0 lets it start, the reverse of OnListEndLabelEdit, where 1 accepts
// the result.
int CDlgScontisticaClienteCategoria::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!m_bModifica || info.item.iSubItem != eFasciaDescrizione)
        return 1;
    // In this notification lParam carries the editor widget, whereas at the end of the edit it
    // carries the data of the chosen entry. The dynamic_cast lets an editor that is not a combo go
    // on without being filled.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 0;
    combo->ResetContent();
    // Emptied together with the combo: its positions are what the entries' data refer to, so ids
    // left from another row would give the wrong band.
    m_arrComboFasce.clear();
    // Data 0 is reserved for the default; the bands are numbered from 1.
    combo->SetItemData(combo->AddString(FasciaPredefinita()), 0);
    // Offers only the bands linked to this row's category, unlike the button's menu, which lists
    // all of them.
    CCategoriaScontoCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("CATEGORIA_ID = ?");
    rs.addFilterParam(m_List->GetItemText(info.item.iItem, eCategoriaCodice));
    rs.m_strSort = QStringLiteral("SCONTO_ID");
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDomainFasciaSconto fascia(GetDatabase());
        fascia.FromRecordset(rs);
        // Appended before the size is read, so the first band gets data 1 and the second data 2.
        // Entries carry a number because the band ids are texts and do not fit the DWORD.
        m_arrComboFasce.append(rs.m_SCONTO_ID);
        combo->SetItemData(combo->AddString(fascia.GetDescrizioneFasciaSconto()),
                           DWORD(m_arrComboFasce.size()));
    }
    return 0;
}

int CDlgScontisticaClienteCategoria::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText || info.item.iSubItem != eFasciaDescrizione)
        return 0;
    // Undoes the numbering from 1: data 2 gives index 1, the second band, while data 0 gives -1
    // and therefore an empty code, the default band.
    const int index = int(info.item.lParam) - 1;
    m_List->SetItemText(info.item.iItem, eFasciaCodice,
                        index >= 0 && index < m_arrComboFasce.size() ? m_arrComboFasce.at(index) : QString());
    return 1;
}

void CDlgScontisticaClienteCategoria::OnApplica() {
    if (!m_bModifica || !m_btnApplica->isEnabled())
        return;
    QMenu menu(this);
    try {
        CScontoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open();
        // All the bands are offered because the selected rows may belong to different categories;
        // ApplicaFascia decides row by row whether the chosen one fits.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CDomainFasciaSconto fascia(GetDatabase());
            fascia.FromRecordset(rs);
            menu.addAction(fascia.GetDescrizioneFasciaSconto())->setData(rs.m_ID);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    menu.addSeparator();
    // Carries no data, which is how the test after exec tells it from a band; closing the menu
    // without a choice gives a null action.
    menu.addAction(QStringLiteral("Chiudi menù"));
    // exec returns only when the menu closes, so the button looks pressed for as long as the menu
    // is open.
    m_btnApplica->setDown(true);
    QAction* chosen = menu.exec(m_btnApplica->mapToGlobal(QPoint(0, m_btnApplica->height())));
    m_btnApplica->setDown(false);
    if (!chosen || chosen->data().isNull())
        return;
    ApplicaFascia(chosen->data().toString());
}

// Applies the band to the selected rows of the list only; the database is not written until OK.
void CDlgScontisticaClienteCategoria::ApplicaFascia(const QString& id) {
    try {
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            if (!m_List->IsItemSelected(row))
                continue;
            CCategoriaScontoCompletoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral(" ( CATEGORIA_ID = ? ) AND ( SCONTO_ID = ? ) ");
            rs.setFilterParams({m_List->GetItemText(row, eCategoriaCodice), id});
            rs.Open();
            // A band not linked to the row's category leaves that row as it was. With three rows
            // selected and the band linked to one of their categories, one row changes and the
            // closing message is still shown.
            if (rs.IsEOF())
                continue;
            CDomainFasciaSconto fascia(GetDatabase());
            fascia.FromRecordset(rs);
            // Code and description change together; otherwise the row would show one band and
            // store another.
            m_List->SetItemText(row, eFasciaCodice, id);
            m_List->SetItemText(row, eFasciaDescrizione, fascia.GetDescrizioneFasciaSconto());
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    AfxMessageBox(QStringLiteral("Operazione terminata."), MB_ICONINFORMATION);
}

bool CDlgScontisticaClienteCategoria::OnEventOK() {
    CDatabase* database = GetDatabase();
    try {
        // StoreRow returns nothing and reports database failures by throwing, so the lambda can
        // end with true; an exception reaches the catch below and keeps the dialog from
        // confirming.
        PricingUi::InTransaction(database, [&] {
            for (int row = 0; row < m_List->GetItemCount(); ++row)
                StoreRow(row);
            return true;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Brings the stored link in line with the row. Without a band, an existing link is deleted; with a
// band, a missing link is added and a different one is changed. A link that already holds the same
// band is not written again.
void CDlgScontisticaClienteCategoria::StoreRow(int row) {
    const QString categoria = m_List->GetItemText(row, eCategoriaCodice);
    if (categoria.isEmpty())
        return;
    const QString fascia = m_List->GetItemText(row, eFasciaCodice);
    CSoggettoCategoriaScontoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( ID_SOGGETTO = ? ) AND ( ID_CATEGORIA = ? )");
    rs.setFilterParams({qlonglong(m_lIdSoggetto), categoria});
    rs.Open();
    // The default band is stored as no row at all, so returning to it means deleting the link, and
    // there is nothing to do when none exists.
    if (fascia.isEmpty()) {
        if (!rs.IsEOF())
            rs.Delete();
    } else if (rs.IsEOF()) {
        rs.AddNew();
        rs.m_ID_SOGGETTO = m_lIdSoggetto;
        rs.m_ID_CATEGORIA = categoria;
        rs.m_ID_SCONTO = fascia;
        rs.Update();
    } else if (rs.m_ID_SCONTO != fascia) {
        // Only the band is replaced; customer and category are the keys by which the row was
        // found.
        rs.Edit();
        rs.m_ID_SCONTO = fascia;
        rs.Update();
    }
}
