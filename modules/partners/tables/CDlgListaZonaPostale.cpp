/*
 * Searches postal zones by province abbreviation and part of the name, then lists them with their
 * province and region. The search fields are copied to members by UpdateData, and OnEventLoad
 * builds its query from those members, so they must be current before it runs. Typing an
 * abbreviation looks up the province name, which also serves to preset the form for a new zone.
 * The chosen zone is kept in members of its own, apart from the search values.
 */
#include "partners/tables/CDlgListaZonaPostale.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CProvinciaSet.h"
#include "core/CZonaPostaleCompletaSet.h"
#include "core/CZonaPostaleSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/PartnerSearchText.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgZonaPostale.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "platform/widgets/CWindowFit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaZonaPostale, CGeographyListDialog)

CDlgListaZonaPostale::CDlgListaZonaPostale(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5466, parent, database) {
    setWindowTitle(QStringLiteral("zona postale o un comune/zone postali \\ comuni/una"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Ricerca zona postale/comune"), this);
    auto* form = new QFormLayout(group);
    m_editSigla = FormFields::NewEdit(group, 2, true);
    m_btnProvincia = FormFields::NewPickButton(group);
    m_editProvincia = FormFields::NewEdit(group, 0, false, true);
    m_editNome = FormFields::NewEdit(group, 0, true);
    m_btnAvviaRicerca = new QPushButton(QStringLiteral("Avvia ricerca"), group);
    m_btnCancella = new QPushButton(QStringLiteral("Cancella"), group);
    auto* sigla = new QHBoxLayout;
    sigla->addWidget(m_editSigla);
    sigla->addWidget(m_btnProvincia);
    sigla->addStretch();
    form->addRow(QStringLiteral("Sigla"), sigla);
    form->addRow(QStringLiteral("Provincia"), m_editProvincia);
    form->addRow(QStringLiteral("Nome"), m_editNome);
    auto* search = new QHBoxLayout;
    search->addStretch();
    search->addWidget(m_btnAvviaRicerca);
    search->addWidget(m_btnCancella);
    form->addRow(search);
    layout->addWidget(group);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    // No zone ships with the program: a search that finds none says how to add one.
    m_hintNessuna = new QWidget(this);
    auto* hint = new QHBoxLayout(m_hintNessuna);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->addWidget(new QLabel(QStringLiteral("Nessuna zona postale / comune trovata. Per aggiungerla premere "
                                              "\"Inserisci [F2]\"."),
                               m_hintNessuna),
                    1);
    auto* insert = new QPushButton(QStringLiteral("Inserisci [F2]"), m_hintNessuna);
    insert->setObjectName(QStringLiteral("inserisciNessuna"));
    // In a QDialog an auto-default button can be pressed by Enter; this one is left out of that.
    insert->setAutoDefault(false);
    hint->addWidget(insert);
    m_hintNessuna->hide();
    layout->addWidget(m_hintNessuna);
    // The click is passed on to the list's own New button, found by its ID, so both start the same
    // command. If no such button is found, nothing happens.
    connect(insert, &QPushButton::clicked, this, [this] {
        if (auto* command = qobject_cast<QAbstractButton*>(CDialogItem::Find(this, CDorvoListDialogCore::IDC_NEW)))
            command->click();
    });
    ButtonRows::AddOkCancel(this, layout);
    // Qt emits textChanged for text set by code as well as for typed text, so the handler must
    // cope with both.
    connect(m_editSigla, &QLineEdit::textChanged, this, [this] { OnEnChangeLzpProvinciaSigla(); });
    connect(m_btnProvincia, &QPushButton::clicked, this, [this] { OnBnClickedLzpProvinciaLista(); });
    connect(m_btnAvviaRicerca, &QPushButton::clicked, this, [this] { OnBnClickedLzpAvviaRicerca(); });
    connect(m_btnCancella, &QPushButton::clicked, this, [this] { OnBnClickedLzpCancella(); });
}

// UpdateData(TRUE) copies the three fields into the members and UpdateData(FALSE) writes them
// back, always all three together.
void CDlgListaZonaPostale::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editSigla, m_strSiglaProvincia);
    DDX_Text(pDX, m_editProvincia, m_strNomeProvincia);
    DDX_Text(pDX, m_editNome, m_strNome);
}

// The column numbers are fixed by position: the row writer and OnEventSelect use the same 0 to 4,
// so a change of order must be made in all three.
void CDlgListaZonaPostale::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Zona postale / comune"), 240,
                                          LVCFMT_LEFT, CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("CAP"), 50, LVCFMT_CENTER,
                                          CDorvoListColumnInfo::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Sigla"), 35, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Provincia"), 100, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Regione"), 100, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

// Writes one zone into a new or an existing row. On insert the index returned by InsertItem is
// used for the other cells.
void CDlgListaZonaPostale::GestisciElementoLista(int row, CZonaPostaleCompletaSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_NOMEZONAPOSTALE);
    else
        m_List.SetItemText(row, 0, rs.m_NOMEZONAPOSTALE);
    m_List.SetItemData(row, 0, DWORD(rs.m_ID.toLong()));
    m_List.SetItemText(row, 1, rs.m_CAP);
    m_List.SetItemText(row, 2, rs.m_SIGLAPROVINCIA);
    m_List.SetItemText(row, 3, rs.m_NOMEPROVINCIA);
    m_List.SetItemText(row, 4, rs.m_NOMEREGIONE);
    m_hintNessuna->hide(); // a zone is listed now
}

void CDlgListaZonaPostale::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CZonaPostaleCompletaSet>(QStringLiteral("ID = ?"), id,
                                      [&](CZonaPostaleCompletaSet& rs) { GestisciElementoLista(row, rs, insert); });
}

// Each condition is added together with its value, which keeps the parameters in the order of the
// placeholders. With " MI " and "rho" the filter joins both conditions with AND, and the values
// are "MI" and a pattern made from "RHO".
void CDlgListaZonaPostale::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    m_hintNessuna->hide();
    // The typed values are bound, never written into the SQL.
    QStringList conditions;
    QVariantList params;
    if (!m_strSiglaProvincia.trimmed().isEmpty()) {
        conditions << QStringLiteral("( SIGLAPROVINCIA = ? )");
        params << m_strSiglaProvincia.trimmed();
    }
    if (!m_strNome.trimmed().isEmpty()) {
        conditions << QStringLiteral("( %1 )").arg(PartnerSearchText::LikeEscaped(QStringLiteral("UPPER( NOMEZONAPOSTALE )")));
        params << PartnerSearchText::Contains(m_strNome.trimmed().toUpper());
    }
    // With nothing to search for, the list stays empty and the hint hidden, because no search took
    // place.
    if (conditions.isEmpty())
        return;
    try {
        CZonaPostaleCompletaSet rs(GetDatabase());
        rs.m_strFilter = conditions.join(QStringLiteral(" AND "));
        rs.setFilterParams(params);
        rs.m_strSort = QStringLiteral("NOMEZONAPOSTALE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
        // Reached only when the query has run to its end, so a database error does not show the
        // message that no zone was found.
        m_hintNessuna->setVisible(m_List.GetItemCount() == 0);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Marks the name column as the sorted one, matching the m_strSort the rows were read in.
    m_List.SetSortedColumn(0, 1);
    // The zones come after the window opened: the columns widen to the names found (a
    // region as "EMILIA-ROMAGNA" whole), never narrower.
    CWindowFit::FitColumns(&m_List, CWindowFit::AvailableArea(this).width());
}

// Goes through the search button's handler, so a refresh reads the fields again and asks for a
// condition when both are blank.
void CDlgListaZonaPostale::OnEventRefresh() {
    OnBnClickedLzpAvviaRicerca();
}

// The fields must be read before the test, which otherwise would see the values of the last
// exchange. Fields holding only spaces count as empty, as in OnEventLoad.
void CDlgListaZonaPostale::OnBnClickedLzpAvviaRicerca() {
    if (!UpdateData(TRUE))
        return;
    if (!m_strSiglaProvincia.trimmed().isEmpty() || !m_strNome.trimmed().isEmpty()) {
        OnEventLoad();
        return;
    }
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire almeno un campo di ricerca"), MB_ICONINFORMATION);
    m_editNome->setFocus();
}

// The members are emptied before UpdateData(FALSE) copies them to the fields. A zone already
// chosen is not touched.
void CDlgListaZonaPostale::OnBnClickedLzpCancella() {
    m_strNomeProvincia.clear();
    m_strSiglaProvincia.clear();
    m_strNome.clear();
    m_List.DeleteAllItems();
    m_hintNessuna->hide();
    UpdateData(FALSE);
}

// The name is cleared first, so an abbreviation that matches no province leaves "Provincia" empty
// rather than showing the previous one. The query runs at each change: if "M" matches nothing the
// field is blank, and once "MI" matches, its name appears.
void CDlgListaZonaPostale::OnEnChangeLzpProvinciaSigla() {
    m_strNomeProvincia.clear();
    m_strSiglaProvincia = m_editSigla->text();
    if (!m_strSiglaProvincia.trimmed().isEmpty()) {
        try {
            CProvinciaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("SIGLA = ?");
            rs.addFilterParam(m_strSiglaProvincia.trimmed());
            rs.Open();
            if (!rs.IsEOF())
                m_strNomeProvincia = rs.m_NOME;
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    m_editProvincia->setText(m_strNomeProvincia);
}

// UpdateData(TRUE) saves a name typed but not yet searched; without it, the UpdateData(FALSE)
// below would overwrite that field with the old member value. The new province starts no search by
// itself.
void CDlgListaZonaPostale::OnBnClickedLzpProvinciaLista() {
    CDlgListaProvincia list(this, GetDatabase());
    if (list.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    m_strSiglaProvincia = list.GetSiglaProvincia();
    m_strNomeProvincia = list.GetNomeProvincia();
    UpdateData(FALSE);
}

// Looks up the province name for the abbreviation the dialog opened with. The handler reads the
// edit field, not the member, so the field must already be filled; the name found replaces one
// given through SetProvinciaNome.
void CDlgListaZonaPostale::OnEventPostLoad() {
    OnEnChangeLzpProvinciaSigla();
}

long CDlgListaZonaPostale::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgZonaPostale>(operation, id, [&](CDlgZonaPostale& form) {
        // A new zone of the province the list shows.
        if (operation == eOperationInsert && !m_strNomeProvincia.isEmpty())
            form.SetProvincia(m_strSiglaProvincia, m_strNomeProvincia);
    });
}

// Deletes through CZonaPostaleSet, although the rows are read through CZonaPostaleCompletaSet,
// which also supplies the province and region names.
bool CDlgListaZonaPostale::DeleteRecord(long id) {
    return DeleteById<CZonaPostaleSet>(QStringLiteral("Id = ?"), id);
}

// Takes the choice from the row's cells without another query. The province comes from the row and
// not from the search fields, since a search by name alone can list zones of several provinces.
// Without a selected row the previous choice remains.
void CDlgListaZonaPostale::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strZonaPostaleNome = m_List.GetItemText(row, 0);
    m_strZonaPostaleCap = m_List.GetItemText(row, 1);
    m_strSceltaSigla = m_List.GetItemText(row, 2);
    m_strSceltaProvincia = m_List.GetItemText(row, 3);
    m_strSceltaRegione = m_List.GetItemText(row, 4);
    m_lId = long(m_List.GetItemData(row, 0));
}
