/*
 * Lists the contacts of one partner, newest first, and opens the contact form or deletes a contact
 * from there. OnEventPreLoad has to prepare the images, the columns and the company combo before
 * OnEventLoad fills the rows. A row keeps its contact's ID as item data, and the commands work
 * from that ID. An insert or change confirmed with OK loads the whole list again, while a delete
 * removes just its row. The read-only texts around the list are taken from the list's cells, not
 * from the database.
 */
#include "partners/people/CChildListaContatti.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ImageStrip.h"
#include "core/CContattoGridSet.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/people/CDlgContatto.h"
#include "partners/people/ContattiDate.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildListaContatti, CDorvoChildDialog)

namespace {
// The case of the letters matters: MM is the month and mm the minutes, and HH counts to 23, so two
// in the afternoon shows as 14.
const QString kFormato = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// The buttons stand in the row in the order of the calls. The parent owns them, and the layout
// only places them.
QPushButton* Bottone(QWidget* parent, int id, const char* text, QHBoxLayout* row) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    CDialogItem::SetID(button, id);
    row->addWidget(button);
    return button;
}
} // namespace

CChildListaContatti::CChildListaContatti(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5503, parent, database),
      m_comboSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    // The box is just the visible part. The chosen company lives in m_comboSocieta, and
    // DoDataExchange ties the two together.
    m_boxSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_boxSocieta, 6100);
    m_editSeguitaDa = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSeguitaDa, 6101);
    m_editUltimoContatto = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editUltimoContatto, 6102);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 6103);
    m_editDescrizione = new QPlainTextEdit(this);
    m_editDescrizione->setReadOnly(true);
    CDialogItem::SetID(m_editDescrizione, 6104);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Seguita da"), this));
    top->addWidget(m_editSeguitaDa, 1);
    top->addWidget(new QLabel(QStringLiteral("Ultimo Contatto"), this));
    top->addWidget(m_editUltimoContatto, 1);
    top->addWidget(m_boxSocieta, 1);
    m_btnNuovo = Bottone(this, 6105, "Inserisci", top);
    m_btnModifica = Bottone(this, 6106, "Modifica", top);
    m_btnVisualizza = Bottone(this, 6107, "Mostra", top);
    m_btnElimina = Bottone(this, 6108, "Elimina", top);
    m_btnAggiorna = Bottone(this, 6109, "Aggiorna", top);
    m_btnStampa = Bottone(this, 6110, "Stampa", top);
    layout->addLayout(top);
    // List and description share the free height 7 to 3, so 500 pixels split into about 350 and
    // 150.
    layout->addWidget(m_List, 7);
    layout->addWidget(m_editDescrizione, 3);

    m_List->SetOwner(this);
    // Qt does not support exceptions that leave a slot, so the button and combo handlers go
    // through Guarded.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnNuovo, &QPushButton::clicked, this, guard([this] { OnLconNuovo(); }));
    connect(m_btnModifica, &QPushButton::clicked, this, guard([this] { OnLconModifica(); }));
    connect(m_btnVisualizza, &QPushButton::clicked, this, guard([this] { OnLconVisualizza(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnLconElimina(); }));
    connect(m_btnAggiorna, &QPushButton::clicked, this, guard([this] { OnLconAggiorna(); }));
    connect(m_btnStampa, &QPushButton::clicked, this, guard([this] { OnLconStampa(); }));
    // The activated signal comes only from a choice by the user. Selecting an entry from code, as
    // OnEventPreLoad does, starts no load through it.
    connect(m_boxSocieta, &QComboBox::activated, this, guard([this] { OnSelchangeLconSocieta(); }));
    // The connection belongs to the present selection model. Giving the list another model would
    // create a new one, and this handler would have to be connected again.
    connect(m_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                // The description of the row that became selected.
                if (selected.isEmpty())
                    return;
                // Column 6 is the description in OnEventInsertColumns. The member is set along
                // with the field, so a later UpdateData(FALSE) writes the same text back. A change
                // that only deselects has already returned, and the last description stays
                // visible.
                m_strDescrizione = m_List->GetItemText(selected.indexes().first().row(), 6);
                m_editDescrizione->setPlainText(m_strDescrizione);
            });
}

// Defined where CBeanComboSocieta is a complete type, as its unique_ptr needs for the deletion.
CChildListaContatti::~CChildListaContatti() = default;

void CChildListaContatti::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_boxSocieta, *m_comboSocieta);
    DDX_Text(pDX, m_editSeguitaDa, m_strSeguitaDa);
    DDX_Text(pDX, m_editUltimoContatto, m_strUltimoContatto);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
}

bool CChildListaContatti::OnEventPreLoad() {
    const struct {
        QPushButton* button;
        UINT icon;
    } icone[] = {{m_btnNuovo, 11366},   {m_btnModifica, 11364}, {m_btnVisualizza, 11377},
                 {m_btnElimina, 11360}, {m_btnAggiorna, 11355}, {m_btnStampa, 11372}};
    for (const auto& i : icone)
        i.button->setIcon(CIconTable::GetIcon(i.icon));
    // The probability bands first, then the strip of the contact types.
    m_List->RowImageList() = LoadImageStrip(11323, 16, 16);
    // The type icons start behind the bands, so their numbers are shifted by the size of the first
    // strip: with 5 bands, type icon 2 is image 7. The size has to be taken before the second
    // strip is appended.
    m_nBaseIconeTipo = int(m_List->RowImageList().size());
    m_List->RowImageList() += LoadImageStrip(11330, 16, 16);
    OnEventInsertColumns();
    m_comboSocieta->SetDatabase(GetDatabase());
    m_comboSocieta->AggiungiElementoNull(true, QStringLiteral("* TUTTI *"), -1);
    m_comboSocieta->SetID(-1);
    // This exchange brings the bean and its box together, so it comes before Carica and Seleziona.
    UpdateData(FALSE);
    m_comboSocieta->Carica();
    m_comboSocieta->Seleziona();
    return true;
}

void CChildListaContatti::OnEventInsertColumns() {
    using C = CDorvoListColumnInfo;
    // A column's number is its place in this table, 0 to 6. OnEventLoad, MostraTesti and the
    // selection handler use these numbers directly, so a column added in the middle means changing
    // them all.
    const struct {
        const char* title;
        int width;
        int format;
        int type;
    } colonne[] = {
        {"Data Contatto", 128, LVCFMT_LEFT, C::eDateTime},
        {"Coll. 1", 100, LVCFMT_LEFT, C::eText},
        {"Prob.", 22, LVCFMT_LEFT, C::eNone},
        {"Data Prossimo Contatto", 120, LVCFMT_LEFT, C::eDateTime},
        {"Coll. 2", 100, LVCFMT_LEFT, C::eText},
        {"Preventivo", 100, LVCFMT_RIGHT, C::eEuro},
        {"Descrizione", 100, LVCFMT_LEFT, C::eText},
    };
    int c = 0;
    for (const auto& col : colonne)
        CDorvoListWindowSupport::InsertColumn(*m_List, c++, QString::fromUtf8(col.title), col.width,
                                              col.format, col.type);
}

bool CChildListaContatti::OnEventLoad() {
    // No partner is not an error. The load ends before the list is emptied or the database is
    // asked.
    if (m_lIdAzienda <= 0)
        return true;
    m_List->DeleteAllItems();
    try {
        CContattoGridSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(IDAZIENDA = ?)");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        if (!m_comboSocieta->IsNullID()) {
            // Condition and value are added under the same test, so the question marks and the
            // bound values stay in step.
            rs.m_strFilter += QStringLiteral(" AND (IDSOCIETA = ?)");
            rs.addFilterParam(qlonglong(m_comboSocieta->GetID()));
        }
        rs.m_strSort = QStringLiteral("DATACONTATTO DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Rows are appended at the end to keep the order of the query, on which MostraTesti
            // relies. A missing date gives an empty first cell, but the row is still listed.
            const int row = m_List->InsertItem(m_List->GetItemCount(),
                                               rs.IsFieldNull(&rs.m_DATACONTATTO)
                                                   ? QString()
                                                   : ToQDateTime(rs.m_DATACONTATTO).toString(kFormato));
            m_List->SetItemData(row, 0, DWORD(rs.m_ID));
            m_List->SetItemText(row, 1, rs.m_NOMECOLLABORATORE1);
            if (!rs.IsFieldNull(&rs.m_ICONATIPOCONTATTO))
                m_List->SetItemImage(row, 1, m_nBaseIconeTipo + rs.m_ICONATIPOCONTATTO);
            m_List->SetItemText(row, 2, QStringLiteral(" "));
            // The null flag is passed along so that a missing probability can be told from 0. A
            // negative band leaves the cell without an image. Bands need no shift, as their strip
            // comes first.
            const int banda = ContattiDate::BandaLista(rs.IsFieldNull(&rs.m_PROBABILITA), rs.m_PROBABILITA);
            if (banda >= 0)
                m_List->SetItemImage(row, 2, banda);
            if (!rs.IsFieldNull(&rs.m_DATAPROSSIMOCONTATTO))
                m_List->SetItemText(row, 3, ToQDateTime(rs.m_DATAPROSSIMOCONTATTO).toString(kFormato));
            m_List->SetItemText(row, 4, rs.m_NOMECOLLABORATORE2);
            // The icon number alone is not enough: without a type for the next contact the cell
            // gets no image.
            if (!rs.IsFieldNull(&rs.m_IDTIPOPROSSIMOCONTATTO) &&
                !rs.IsFieldNull(&rs.m_ICONATIPOPROSSIMOCONTATTO))
                m_List->SetItemImage(row, 4, m_nBaseIconeTipo + rs.m_ICONATIPOPROSSIMOCONTATTO);
            // 1234.5 becomes 1234.50. A null amount leaves the cell empty, while a stored zero
            // shows as 0.00.
            if (!rs.IsFieldNull(&rs.m_PREVENTIVO))
                m_List->SetItemText(row, 5, QString::asprintf("%.2f", rs.m_PREVENTIVO));
            m_List->SetItemText(row, 6, rs.m_DESCRIZIONE);
        }
    } catch (const CDBException& e) {
        // The rows read before the error stay in the list, and the steps below work on them.
        AfxMessageBox(e);
    }
    // Has to run before ReSort, because row 0 is the latest contact only while the rows stand in
    // query order. Once sorted by collaborator, row 0 could be a much older one.
    MostraTesti();
    // The rows come newest first: the date column is marked so, and a later load keeps the
    // order the user chose by a column title.
    if (m_List->IsSorted())
        m_List->ReSort();
    else
        m_List->SetSortedColumn(0, 2);
    return true;
}

void CChildListaContatti::MostraTesti() {
    // An empty list clears all three texts, so those of the previous partner do not remain.
    if (m_List->GetItemCount() == 0) {
        m_strUltimoContatto.clear();
        m_strSeguitaDa.clear();
        m_strDescrizione.clear();
    } else {
        m_strUltimoContatto = m_List->GetItemText(0, 0);
        m_strSeguitaDa = m_List->GetItemText(0, 1);
        m_strDescrizione = m_List->GetItemText(0, 6);
    }
    m_editUltimoContatto->setText(m_strUltimoContatto);
    m_editSeguitaDa->setText(m_strSeguitaDa);
    m_editDescrizione->setPlainText(m_strDescrizione);
}

int CChildListaContatti::Selezionato() const {
    // Starting from -1 searches from the first row on. With several rows selected the topmost is
    // returned, and -1 means none.
    return m_List->GetNextItem(-1, LVNI_SELECTED);
}

void CChildListaContatti::OnLconNuovo() {
    if (m_lIdAzienda <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un soggetto"));
        return;
    }
    // A new contact has no ID yet, so the form is given the partner instead; Apri passes the
    // contact's ID.
    CDlgContatto form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    form.SetAzienda(int(m_lIdAzienda));
    if (form.DoModal() == IDOK)
        OnEventLoad();
}

// True only when the form was closed with OK. OnLconModifica reloads on it, while OnLconVisualizza
// ignores it because viewing calls for no reload.
bool CChildListaContatti::Apri(int operation) {
    const int row = Selezionato();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"));
        return false;
    }
    CDlgContatto form(this, GetDatabase());
    form.SetOperation(EDorvoWindowOperation(operation));
    form.SetId(int(m_List->GetItemData(row, 0)));
    return form.DoModal() == IDOK;
}

void CChildListaContatti::OnLconModifica() {
    if (Apri(eOperationModify))
        OnEventLoad();
}

void CChildListaContatti::OnLconVisualizza() {
    Apri(eOperationView);
}

void CChildListaContatti::OnLconElimina() {
    const int row = Selezionato();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"));
        return;
    }
    // No is the default button, so pressing Enter at once deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // A row already gone is no error: the list row goes all the same.
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM CONTATTO WHERE ID = ?"),
                                  {qlonglong(m_List->GetItemData(row, 0))});
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Reached only when the statement raised no error, so after a failed delete the contact stays
    // listed.
    m_List->DeleteItem(row);
}

void CChildListaContatti::OnLconAggiorna() {
    OnEventLoad();
}

void CChildListaContatti::OnSelchangeLconSocieta() {
    // Comes first because OnEventLoad reads the company from the bean, not from the box.
    m_comboSocieta->Memorizza();
    OnEventLoad();
}

void CChildListaContatti::OnListDblClick(CDorvoListCtrl*, int, int) {
    // A selected row is shown, and with none selected a new contact is begun. The second path
    // respects the state of the button, so disabling Inserisci also closes this way in.
    if (m_List->GetSelectedCount() > 0)
        OnLconVisualizza();
    else if (m_btnNuovo->isEnabled())
        OnLconNuovo();
}

void CChildListaContatti::OnListRDblClick(CDorvoListCtrl*, int, int) {
    if (m_List->GetSelectedCount() > 0) {
        // The right button edits where the left one views. With Modifica disabled it falls back to
        // viewing.
        if (m_btnModifica->isEnabled())
            OnLconModifica();
        else
            OnLconVisualizza();
    } else if (m_btnNuovo->isEnabled()) {
        OnLconNuovo();
    }
}

void CChildListaContatti::OnLconStampa() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Stampa la lista ..."))->setData(100);
    menu.addAction(QStringLiteral("Stampa la scheda contatti"))->setData(101);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    // Stays 0 when the menu is closed without a choice, the same as its closing entry, and then
    // neither branch below runs. The handler may hold a reference to this local because exec
    // returns only after the menu has closed.
    int command = 0;
    connect(&menu, &QMenu::triggered, this,
            [&command](QAction* action) { command = action->data().toInt(); });
    m_btnStampa->setDown(true);
    // Right-aligned at the button's top-left corner.
    const QPoint corner = m_btnStampa->mapToGlobal(QPoint(0, 0));
    // The size hint is used because the menu has no final width before it is shown. With the
    // button at 900 and a menu 200 wide it opens at 700 and ends at the button's left edge.
    menu.exec(corner - QPoint(menu.sizeHint().width(), 0));
    m_btnStampa->setDown(false);
    if (command == 100) {
        m_List->Print(1);
    } else if (command == 101) {
        // The contact sheet is not printed here: a request with the partner's ID is posted
        // instead. The selected row plays no part in it.
        const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(5),
                                    static_cast<CDorvoRequest::eOperation>(18), DWORD(m_lIdAzienda), 0,
                                    QString());
        CDorvoRequestEvent::Post(&request);
    }
}

void CChildListaContatti::SetVirtualProperty(const QString& name, void* value) {
    // The pointer carries no type, so the caller must pass the address of a long. The name is
    // compared with its case, and other names or a null value are ignored.
    if (value && name == QLatin1String("idAzienda"))
        SetIdAzienda(*static_cast<long*>(value));
}
