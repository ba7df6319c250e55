/*
 * Lists discount bands with up to four discounts and a commission, for managing them or for
 * choosing one or several. OnEventPreLoad reads the settings that decide which columns, buttons
 * and category combo are usable. OnEventLoad shows the bands of one category or, with
 * m_strCategoria empty, the whole set; choosing in the combo sets that member and loads again. The
 * band's text code in column 0 is the key for the form, the delete and the single choice. With
 * multiple selection, OnOK may select the rows itself, and OnEventMultiSelect turns the selected
 * ones into field maps.
 */
#include "partners/tables/CDlgListaSconti.h"

#include "controls/CDorvoListColumnInfo.h"
#include "data/core/CConfigReader.h"
#include "core/CScontoCategoriaListSet.h"
#include "core/CScontoSet.h"
#include "dblib/CDBField.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgSconto.h"
#include "partners/tables/PricingUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "warehouse/CCategoriaSet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgListaSconti, CDorvoListDialog)

const QString CDlgListaSconti::SCONTO_ID = QStringLiteral("SCONTO_ID");
// With SCONTO_ID, these name the fields of the records that OnEventMultiSelect builds; a reader of
// m_arrMultiSelect finds the values by them.
const QString CDlgListaSconti::SCONTO_DESCRIZIONE = QStringLiteral("SCONTO_DESCRIZIONE");
const QString CDlgListaSconti::SCONTO_S1 = QStringLiteral("SCONTO_S1");
const QString CDlgListaSconti::SCONTO_S2 = QStringLiteral("SCONTO_S2");
const QString CDlgListaSconti::SCONTO_S3 = QStringLiteral("SCONTO_S3");
const QString CDlgListaSconti::SCONTO_S4 = QStringLiteral("SCONTO_S4");
const QString CDlgListaSconti::SCONTO_PROVVIGIONE = QStringLiteral("SCONTO_PROVVIGIONE");

CDlgListaSconti::CDlgListaSconti() : CDorvoListDialog(5486, nullptr, nullptr) {
    Build();
}

CDlgListaSconti::CDlgListaSconti(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(5486, parent, database) {
    Build();
}

CDlgListaSconti::~CDlgListaSconti() = default;

void CDlgListaSconti::Build() {
    SetOperation(eOperationSelect);
    m_bCopyEnabled = true;
    setWindowTitle(QStringLiteral("fascia sconto/fasce sconto/una"));
    auto* layout = new QVBoxLayout(this);
    auto* categoria = new QHBoxLayout;
    m_labelCategoria = new QLabel(QStringLiteral("Categoria"), this);
    m_comboCategoria = new QComboBox(this);
    categoria->addWidget(m_labelCategoria);
    categoria->addWidget(m_comboCategoria, 1);
    layout->addLayout(categoria);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the combo in OnEventPreLoad does not start a load.
    connect(m_comboCategoria, &QComboBox::activated, this, [this] { OnSelchangeCategoria(); });
}

// Two copies are kept: the combo changes m_strCategoria, while m_strCategoriaCaller keeps what the
// caller asked for, which OnOK compares.
void CDlgListaSconti::SetCategoriaID(const QString& id) {
    m_strCategoria = id;
    m_strCategoriaCaller = id;
}

void CDlgListaSconti::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 90, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 250, LVCFMT_LEFT,
                                          T::eText);
    // All four discount columns are created, even if fewer are in use, so the column numbers stay
    // fixed: i = 0 gives column 2, Sconto 1, and i = 3 gives column 5, Sconto 4.
    for (int i = 0; i < 4; ++i)
        CDorvoListWindowSupport::InsertColumn(m_List, 2 + i, QStringLiteral("Sconto %1").arg(i + 1), 80,
                                              LVCFMT_RIGHT, T::ePercent);
    CDorvoListWindowSupport::InsertColumn(m_List, 6, QStringLiteral("Provvigione"), 80, LVCFMT_RIGHT,
                                          T::ePercent);
}

void CDlgListaSconti::OnEventPreLoad() {
    CDatabase* database = GetDatabase();
    m_nNumeroSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("default/sconti/numero"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    m_bCategorie = CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/fascesconto")) == 2;
    // The setting is held within 0 to 4. With 2, the loop hides columns 4 and 5 and leaves 2 and 3
    // shown; the hidden cells are still filled by ScriviRiga.
    const int shown = std::clamp(m_nNumeroSconti, 0, 4);
    for (int i = shown; i < 4; ++i)
        m_List.SetColumnVisible(2 + i, FALSE);
    if (CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/modificafascesconto")) == 0) {
        for (QAbstractButton* button : {m_btnNew, m_btnUpdate, m_btnDelete})
            if (button)
                button->setEnabled(false);
    }
    if (!m_bCategorie) {
        m_comboCategoria->setEnabled(false);
        m_comboCategoria->hide();
        m_labelCategoria->hide();
        return;
    }
    m_comboCategoria->clear();
    // Must be the first item: its empty data makes OnEventLoad show the bands of all categories,
    // and RunForm takes an index above 0 as a real category.
    m_comboCategoria->addItem(QStringLiteral("*** Mostra tutte le fasce sconto ***"), QString());
    try {
        CCategoriaSet rs(database);
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCategoria->addItem(QStringLiteral("%1 (%2)").arg(rs.m_DESCRIZIONE, rs.m_ID), rs.m_ID);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    const int index = m_strCategoria.isEmpty() ? 0 : m_comboCategoria->findData(m_strCategoria);
    m_comboCategoria->setCurrentIndex(std::max(index, 0));
}

void CDlgListaSconti::OnSelchangeCategoria() {
    m_strCategoria = m_comboCategoria->currentData().toString();
    OnEventLoad();
}

QString CDlgListaSconti::Percentuale(const QString& text) const {
    Decimal value(text, LOCALE_INVARIANT);
    // A setting outside 0 to 28 is brought to the nearer end, so -1 becomes 0 and 40 becomes 28.
    value.Round3(std::clamp(m_nPrecisione, 0, 28));
    return value.ToString2(LOCALE_INVARIANT, false);
}

// The values must be five texts, the four discounts and then the commission: values[0] goes to
// column 2 and values[4] to column 6. Column 0 is written here too, so a changed code replaces the
// old one, and a band that is not the default gets CLR_NONE, which drops an earlier colour.
void CDlgListaSconti::ScriviRiga(int row, const QString& id, const QString& descrizione,
                                 const QString* values, bool predefinita) {
    m_List.SetItemText(row, 0, id);
    m_List.SetItemText(row, 1, descrizione);
    for (int i = 0; i < 5; ++i)
        m_List.SetItemText(row, 2 + i, Percentuale(values[i]));
    m_List.SetItemBkColor(row, 0, predefinita ? CDlgSconto::kColorePredefinita : CLR_NONE);
}

void CDlgListaSconti::OnEventLoad() {
    PricingUi::CBusyCursor busy;
    m_List.DeleteAllItems();
    try {
        if (m_bCategorie && !m_strCategoria.isEmpty()) {
            // The bands of one category, its default band in colour.
            CScontoCategoriaListSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("CATEGORIA_ID = ?");
            rs.addFilterParam(m_strCategoria);
            rs.m_strSort = QStringLiteral("SCONTO_ID");
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const QString values[] = {rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4,
                                          rs.m_PROVVIGIONE};
                const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_SCONTO_ID);
                // The default flag is read for the band within this category, which is why the
                // other branch, having no category, passes false.
                ScriviRiga(row, rs.m_SCONTO_ID, rs.m_SCONTO_DESCRIZIONE, values, rs.m_F_PREDEFINITO != 0);
            }
        } else {
            // Every band once, also those of no category.
            CScontoSet rs(GetDatabase());
            rs.m_strSort = QStringLiteral("ID");
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const QString values[] = {rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4,
                                          rs.m_PROVVIGIONE};
                const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_ID);
                ScriviRiga(row, rs.m_ID, rs.m_DESCRIZIONE, values, false);
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Sorting follows the load, also after an error. A sort already set on the list is applied
    // again, so a change of category keeps it; otherwise the code column is used.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

bool CDlgListaSconti::GestisciElementoLista(int row, const QString& id, bool insert) {
    try {
        CScontoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(id);
        rs.Open();
        if (rs.IsEOF())
            return false;
        if (insert)
            row = m_List.InsertItem(row, rs.m_ID);
        const QString values[] = {rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4,
                                  rs.m_PROVVIGIONE};
        // The default flag is not read here, so the row's present colour stands in for it; it must
        // be taken before ScriviRiga sets the colour again. A row just inserted counts as not
        // default.
        const bool predefinita = !insert && m_List.GetItemBkColor(row, 0) == CDlgSconto::kColorePredefinita;
        ScriviRiga(row, rs.m_ID, rs.m_DESCRIZIONE, values, predefinita);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

QString CDlgListaSconti::RunForm(EDorvoWindowOperation operation, const QString& id, bool preset) {
    CDlgSconto form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetID(id);
    // Index 0 stands for all bands and -1 for an empty combo, so a category is preset only when a
    // real one is chosen.
    if (preset && m_bCategorie && m_comboCategoria->currentIndex() > 0) {
        CDomainCategoria categoria(GetDatabase());
        categoria.Set_ID(m_comboCategoria->currentData().toString());
        categoria.Set_DESCRIZIONE(m_comboCategoria->currentText());
        form.AddCategoria(categoria);
    }
    // A null string means the form did not end with OK; the callers test isNull, so a cancel
    // leaves the list alone.
    return form.DoModal() == IDOK ? form.GetID() : QString();
}

void CDlgListaSconti::OnEventNew() {
    const QString id = RunForm(eOperationInsert, QString(), true);
    if (!id.isNull() && GestisciElementoLista(0, id, true))
        PricingUi::SelectOnly(m_List, 0);
}

void CDlgListaSconti::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString id = RunForm(eOperationModify, m_List.GetItemText(row, 0), false);
    if (!id.isNull() && GestisciElementoLista(row, id, false))
        PricingUi::SelectOnly(m_List, row);
}

void CDlgListaSconti::OnEventCopy() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString id = RunForm(eOperationNew, m_List.GetItemText(row, 0), false);
    if (!id.isNull() && GestisciElementoLista(0, id, true))
        PricingUi::SelectOnly(m_List, 0);
}

void CDlgListaSconti::OnEventView() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        RunForm(eOperationView, m_List.GetItemText(row, 0), false);
}

void CDlgListaSconti::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString id = m_List.GetItemText(row, 0);
    if (AfxMessageBox(
            QStringLiteral("Eliminare la fascia sconto < %1 - %2 >?").arg(id, m_List.GetItemText(row, 1)),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CDatabase* database = GetDatabase();
    try {
        // Partners that have the band as theirs keep it: the band stays until none does.
        const QStringList partners = PricingUi::UsedBy(
            database, "SELECT RAGIONESOCIALE FROM AZIENDA",
            QStringLiteral("ID IN (SELECT ID_AZIENDA FROM AZIENDA_SCONTO WHERE ID_SCONTO = ?)"), {id},
            QStringLiteral("RAGIONESOCIALE"));
        if (!partners.isEmpty()) {
            AfxMessageBox(PricingUi::UsedByMessage(QStringLiteral("la fascia sconto <%1>").arg(id),
                                                   QStringLiteral("i soggetti"), partners),
                          MB_ICONEXCLAMATION);
            return;
        }
        // The band's links to categories and to customers' categories go with it.
        PricingUi::InTransaction(database, [&] {
            // The rows that refer to the band go before the band itself, and the three deletes
            // share one transaction.
            database->ExecuteSQL(QStringLiteral("DELETE FROM SOGGETTO_CATEGORIA_SCONTO WHERE ID_SCONTO = ?"),
                                 {id});
            database->ExecuteSQL(QStringLiteral("DELETE FROM CATEGORIA_SCONTO WHERE ID_SCONTO = ?"), {id});
            database->ExecuteSQL(QStringLiteral("DELETE FROM SCONTO WHERE ID = ?"), {id});
            return true;
        });
        // Comes after the transaction, so if a delete throws, the row stays in the list.
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaSconti::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_strId = row < 0 ? QString() : m_List.GetItemText(row, 0);
}

void CDlgListaSconti::OnOK() {
    // Nothing chosen among the bands the caller asked for: all of them.
    if (GetOperation() == eOperationMultiSelect && GetListSelectedItem() < 0 &&
        m_strCategoria == m_strCategoriaCaller) {
        // If the caller asked for category A and the user has moved to B, this loop is skipped and
        // no row gets selected. The selection has to be made before the base OnOK goes on.
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            m_List.SelectItem(row, false);
    }
    CDorvoListDialog::OnOK();
}

void CDlgListaSconti::OnEventMultiSelect() {
    // The order must match the columns: keys[2] is SCONTO_S1 for column 2 and keys[6] is
    // SCONTO_PROVVIGIONE for column 6. The values are the cells' texts, so percentages come as
    // Percentuale rounded them, hidden columns included.
    const QString* keys[] = {&SCONTO_ID, &SCONTO_DESCRIZIONE, &SCONTO_S1,         &SCONTO_S2,
                             &SCONTO_S3, &SCONTO_S4,          &SCONTO_PROVVIGIONE};
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        // The records and their fields are allocated here and not freed here; m_arrMultiSelect and
        // the maps hold the pointers.
        auto* record = new CMapStringToField;
        for (int column = 0; column < 7; ++column) {
            auto* field = new CDBField;
            *field = m_List.GetItemText(row, column);
            record->insert(*keys[column], field);
        }
        m_arrMultiSelect.append(record);
    }
}
