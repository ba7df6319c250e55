/*
 * Shows the categories, families or groups in a list, filters them by parent and runs the commands
 * to insert, modify, view, delete and choose them. OnEventPreLoad fills the filter and prepares
 * the photo panel, OnEventLoad runs the query, and RunForm opens the form supplied by NewForm and
 * then refreshes just the row concerned. Selecting a row reads its photo name into m_strFileFoto,
 * shared by the preview, the checkbox and the zoom window. The photo panel works when
 * m_nGestisciFoto is set and is hidden otherwise.
 */
#include "warehouse/classification/CDlgListaClassificazione.h"

#include "controls/CDlgZoomFoto.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/classification/CClassificationPhotoFrame.h"
#include "warehouse/classification/CDlgClassificazione.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaClassificazione, CDorvoListDialog)

using namespace ClassificationUi;

CDlgListaClassificazione::CDlgListaClassificazione(ELevel level, UINT idd, QWidget* parent,
                                                   CDatabase* database)
    : CDorvoListDialog(idd, parent, database), m_level(level) {
    SetOperation(eOperationSelect);
    const SLevel& l = Level(level);
    const QString config = QString::fromLatin1(l.config);
    m_nGestisciFoto = CConfigReader::ToInt(CConfigReader::GetParam(database, "default/" + config + "/foto"));
    m_bAssocia =
        CConfigReader::ToInt(CConfigReader::GetParam(database, QString::fromLatin1(l.association))) != 0;
    // Categories have the "Pubblica" column at 2, which moves the parent to 3. The number must
    // agree with OnEventInsertColumns and WriteRow.
    m_nParentColumn = level == eCategoria ? 3 : 2;

    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    auto* filtro = new QHBoxLayout;
    static const char* etichette[] = {"Reparto", "Categoria", "Famiglia"};
    m_labelParent = new QLabel(QString::fromLatin1(etichette[level]), this);
    m_comboParent = new CExtComboBox(this);
    // The same ids that the parent box has in the form of each level.
    static const int filtroId[] = {9993, 9018, 9049};
    CDialogItem::SetID(m_comboParent, filtroId[level]);
    filtro->addWidget(m_labelParent);
    filtro->addWidget(m_comboParent, 1);
    layout->addLayout(filtro);

    auto* centro = new QHBoxLayout;
    centro->addWidget(&m_List, 1);
    auto* pannello = new QVBoxLayout;
    // One row per level, in the order photo frame, checkbox, slider, zoom label.
    static const int ids[3][4] = {
        {8588, 8589, 8590, 8591}, {9027, 9030, 9031, 9032}, {9055, 9058, 9059, 9060}};
    m_checkMostraFoto = new QCheckBox(QStringLiteral("Mostra foto"), this);
    m_frameFoto = new CClassificationPhotoFrame(this);
    m_sliderZoom = new QSlider(Qt::Horizontal, this);
    m_labelZoom = new QLabel(this);
    CDialogItem::SetID(m_frameFoto, ids[level][0]);
    CDialogItem::SetID(m_checkMostraFoto, ids[level][1]);
    CDialogItem::SetID(m_sliderZoom, ids[level][2]);
    CDialogItem::SetID(m_labelZoom, ids[level][3]);
    pannello->addWidget(m_checkMostraFoto);
    pannello->addWidget(m_frameFoto, 1);
    pannello->addWidget(m_sliderZoom);
    pannello->addWidget(m_labelZoom);
    centro->addLayout(pannello);
    layout->addLayout(centro, 1);
    ButtonRows::AddOkCancel(this, layout);

    m_frameFoto->onClick = [this] { ApriZoom(); };
    // The clicked signal does not fire on setChecked, so OnEventPreLoad has to set the visibility
    // of the slider and label itself when it restores the saved state.
    connect(m_checkMostraFoto, &QCheckBox::clicked, this, [this](bool checked) {
        m_nMostraFoto = checked ? 1 : 0;
        m_sliderZoom->setVisible(checked);
        m_labelZoom->setVisible(checked);
        m_frameFoto->SetPhoto(PhotoPath(m_strCartellaFoto, m_strFileFoto), m_nMostraFoto != 0);
    });
    connect(m_sliderZoom, &QSlider::valueChanged, this, [this] { AggiornaZoom(); });
    // Only a choice of the user reloads the list; the setCurrentIndex calls in CaricaParent do
    // not.
    connect(m_comboParent, &QComboBox::activated, this, [this] { OnFilterChanged(); });
}

CDlgListaClassificazione::~CDlgListaClassificazione() = default;

// Gives out the address of m_strId itself, so the caller sees later changes and must not use the
// pointer after the dialog is gone.
void* CDlgListaClassificazione::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("id"))
        return &m_strId;
    return CDorvoListDialog::GetVirtualProperty(name);
}

// The column order is the one of the fields in RowSelect, which WriteRow relies on.
void CDlgListaClassificazione::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 50, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"),
                                          m_level == eCategoria ? 240 : 200, LVCFMT_LEFT, 1);
    if (m_level == eCategoria) {
        CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Pubblica"), 100, LVCFMT_CENTER, 1);
        CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Cod. Reparto"), 50, LVCFMT_LEFT, 1);
    } else {
        CDorvoListWindowSupport::InsertColumn(m_List, 2,
                                              m_level == eFamiglia ? QStringLiteral("Cod. Categoria")
                                                                   : QStringLiteral("Cod. Famiglia"),
                                              50, LVCFMT_LEFT, 1);
    }
}

// Fills the filter box. Its first entry has an empty code, which stands for no filter, and it
// remains alone if the query fails.
void CDlgListaClassificazione::CaricaParent() {
    const SLevel& l = Level(m_level);
    m_comboParent->clear();
    m_comboParent->addItem(m_level == eFamiglia ? QStringLiteral("*** Mostra tutte le famiglie ***")
                                                : QStringLiteral("*** Mostra tutti i gruppi ***"),
                           QString());
    try {
        const QList<QStringList> rows =
            Rows(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE")
                                    .arg(QLatin1String(l.parentTable)));
        // Shown as "Bevande (01)", with the bare code as item data for the filter and for
        // findData.
        for (const QStringList& r : rows)
            m_comboParent->addItem(QStringLiteral("%1 (%2)").arg(r[1], r[0]), r[0]);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_comboParent->setCurrentIndex(0);
    // A preset parent counts only when the association is in use; a code not found leaves the
    // entry that shows all rows.
    if (m_bAssocia && !m_strPresetParent.isEmpty()) {
        const int i = m_comboParent->findData(m_strPresetParent);
        if (i >= 0)
            m_comboParent->setCurrentIndex(i);
    }
}

QString CDlgListaClassificazione::ParentCode() const {
    return m_comboParent->currentIndex() < 0 ? QString() : m_comboParent->currentData().toString();
}

// Prepares the filter before the rows are loaded, since OnEventLoad reads the parent code from the
// box.
void CDlgListaClassificazione::OnEventPreLoad() {
    for (QAbstractButton* b : {m_btnNew, m_btnUpdate, m_btnDelete})
        if (b)
            b->setEnabled(true);
    CaricaParent();
    m_comboParent->setEnabled(m_bAssocia);
    // Without the association the parent column is hidden and cannot be brought back by the user.
    m_List.SetColumnVisible(m_nParentColumn, m_bAssocia);
    m_List.SetColumnRemovable(m_nParentColumn, m_bAssocia);

    if (m_nGestisciFoto) {
        // The slider counts in tenths: 10 to 30 means x1.0 to x3.0, and 20 starts it at x2.0.
        m_sliderZoom->setRange(10, 30);
        m_sliderZoom->setTickPosition(QSlider::TicksBelow);
        m_sliderZoom->setTickInterval(5);
        m_sliderZoom->setValue(20);
        AggiornaZoom();
        QString valore;
        // There may be no registry object, in which case the value stays empty. Other nonzero
        // values are reduced to 1, the form in which OnEventOK writes it back.
        if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
            registry->GetUserStringValue(QString::fromLatin1(Level(m_level).showPhotoKey), valore);
        m_nMostraFoto = CConfigReader::ToInt(valore) != 0 ? 1 : 0;
        m_checkMostraFoto->setChecked(m_nMostraFoto != 0);
        m_sliderZoom->setVisible(m_nMostraFoto != 0);
        m_labelZoom->setVisible(m_nMostraFoto != 0);
        m_strCartellaFoto = PhotoFolder();
        // Connected only on this branch, as OnSelectionChanged has nothing to do when photos are
        // not managed.
        connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { OnSelectionChanged(); });
    } else {
        m_nMostraFoto = 0;
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_checkMostraFoto, m_sliderZoom, m_labelZoom, m_frameFoto})
            w->hide();
        // With the photo panel hidden, the minimum widths and the layout's size constraint are
        // lifted so that the window can shrink to the narrower size set below.
        m_List.setMinimumWidth(0);
        setMinimumWidth(0);
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        m_List.resize(670, m_List.height());
        resize(700, height());
    }
}

// Has no WHERE or ORDER BY, so OnEventLoad and GestisciElementoLista can each append their own.
// The field order is that of the list columns.
QString CDlgListaClassificazione::RowSelect() const {
    const SLevel& l = Level(m_level);
    if (m_level == eCategoria)
        return QStringLiteral("SELECT ID, DESCRIZIONE, F_COMPLETA, ID_REPARTO FROM CATEGORIA");
    return QStringLiteral("SELECT ID, DESCRIZIONE, %1 FROM %2")
        .arg(QLatin1String(l.parentColumn), QLatin1String(l.table));
}

// Writes one record into the list. With insert the row must be created through its first cell
// before the others can be set.
void CDlgListaClassificazione::WriteRow(int row, const QStringList& cells, bool insert) {
    if (insert)
        m_List.InsertItem(row, cells[0]);
    else
        m_List.SetItemText(row, 0, cells[0]);
    m_List.SetItemText(row, 1, cells[1]);
    if (m_level == eCategoria) {
        // A stored "1" shows as "Si"; "0" and an empty value both convert to 0 and show as "No".
        m_List.SetItemText(row, 2, cells[2].toLong() != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
        m_List.SetItemText(row, 3, cells[3]);
    } else {
        m_List.SetItemText(row, 2, cells[2]);
    }
}

// Reloads the whole list. The rows are removed before the query, so after an error the list is
// empty rather than out of date.
void CDlgListaClassificazione::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    QString sql = RowSelect();
    QVariantList binds;
    const QString parent = ParentCode();
    if (m_bAssocia && !parent.isEmpty()) {
        // The column name comes from the level's table of settings; the parent code is passed as a
        // bind.
        sql += QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(Level(m_level).parentColumn));
        binds << parent;
    }
    sql += QStringLiteral(" ORDER BY DESCRIZIONE");
    try {
        const QList<QStringList> rows = Rows(GetDatabase(), sql, binds);
        m_List.SetRedraw(false);
        for (int i = 0; i < rows.size(); ++i)
            WriteRow(i, rows[i], true);
        m_List.SetRedraw(true);
    } catch (const CDBException& e) {
        // Drawing is turned on again here too, or an error raised while the rows were being
        // written would leave the list frozen.
        m_List.SetRedraw(true);
        if (m_level == eCategoria)
            CMessageBoxUtility::AfxMessageBox(this, e);
        else
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // A sort already chosen survives the reload. On the first load categories are sorted by code
    // and the other levels by description, whatever order the query gave.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(m_level == eCategoria ? 0 : 1, 1);
}

// Reads one row again after its form was saved. If the record is not found, nothing is written;
// RunForm notices this for a new row because the item count has not grown.
void CDlgListaClassificazione::GestisciElementoLista(int row, const QString& id, bool insert) {
    try {
        const QList<QStringList> rows =
            Rows(GetDatabase(), RowSelect() + QStringLiteral(" WHERE ID = ?"), {id});
        if (!rows.isEmpty())
            WriteRow(row, rows.first(), insert);
    } catch (const CDBException&) {
        // The row keeps its former text.
    }
}

void CDlgListaClassificazione::OnFilterChanged() {
    OnEventLoad();
}

// Common path of insert, copy, modify and view. All but insert need a selected row, whose code is
// handed to the form; for a copy it is the code of the source.
void CDlgListaClassificazione::RunForm(EDorvoWindowOperation operation) {
    int row = -1;
    if (operation != eOperationInsert) {
        row = GetListSelectedItem();
        if (row < 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"),
                          MB_ICONEXCLAMATION);
            return;
        }
    }
    std::unique_ptr<CDlgClassificazione> form = NewForm();
    form->SetGestisciFoto(m_nGestisciFoto);
    form->SetOperation(operation);
    if (row >= 0)
        form->SetId(m_List.GetItemText(row, 0));
    // Cancelling or just viewing changes nothing, so the list is left alone.
    if (form->DoModal() != IDOK || operation == eOperationView)
        return;
    const bool nuova = operation == eOperationInsert || operation == eOperationNew;
    const int before = m_List.GetItemCount();
    // A new or copied row goes to the top, at position 0, whatever the current sort; a modified
    // one is rewritten in place.
    GestisciElementoLista(nuova ? 0 : row, form->GetId(), nuova);
    const int target = nuova ? 0 : row;
    // An unchanged count means the new record could not be read back, so row 0 is some other row
    // and must not be selected.
    if (nuova && m_List.GetItemCount() == before)
        return;
    m_List.UnselectAllItems();
    m_List.SelectItem(target, true);
    m_List.EnsureVisible(target, false);
    // Called directly because the photo may have changed in the form while the same row stays
    // selected.
    OnSelectionChanged();
}

void CDlgListaClassificazione::OnEventNew() {
    RunForm(eOperationInsert);
}

void CDlgListaClassificazione::OnEventUpdate() {
    RunForm(eOperationModify);
}

void CDlgListaClassificazione::OnEventView() {
    RunForm(eOperationView);
}

void CDlgListaClassificazione::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"),
                      MB_ICONEXCLAMATION);
        return;
    }
    // Indexed by the level, like the other label arrays, with the description of the row in place
    // of %1.
    static const char* domande[] = {"Eliminare la categoria \"%1\"?", "Eliminare la famiglia \"%1\"?",
                                    "Eliminare il gruppo \"%1\"?"};
    // The second button is the default, so pressing Enter by habit does not delete.
    if (AfxMessageBox(QString::fromUtf8(domande[m_level]).arg(m_List.GetItemText(row, 1)),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(QLatin1String(Level(m_level).table)),
            {m_List.GetItemText(row, 0)});
    } catch (CDBException& e) {
        // The error goes through ExplainConstraint before it is shown, and the row stays in the
        // list because the method returns.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        if (m_level == eCategoria)
            CMessageBoxUtility::AfxMessageBox(this, e);
        else
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    // Reached only when the DELETE raised no error, so the list does not lose a row the database
    // still has.
    m_List.DeleteItem(row);
    OnSelectionChanged();
}

// Copies the choice into members, since the caller reads it with GetId after the dialog has
// closed. Without a selected row they keep their former values.
void CDlgListaClassificazione::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
    if (m_level == eCategoria)
        m_strId = m_strId.toUpper();
    m_strDescrizione = m_List.GetItemText(row, 1);
}

// Stores the state of the checkbox under the level's own key, from which OnEventPreLoad restores
// it.
void CDlgListaClassificazione::OnEventOK() {
    if (!m_nGestisciFoto)
        return;
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->SetUserStringValue(QString::fromLatin1(Level(m_level).showPhotoKey),
                                     QString::number(m_nMostraFoto));
}

void CDlgListaClassificazione::OnSelectionChanged() {
    if (!m_nGestisciFoto)
        return;
    // The photo's name is read once per selection, not at every paint.
    m_strFileFoto.clear();
    // The name has just been cleared, so with no selection, a missing record or a failed query the
    // frame gets an empty name instead of the previous row's photo.
    const int row = GetListSelectedItem();
    if (row >= 0) {
        m_strId = m_List.GetItemText(row, 0);
        try {
            const QList<QStringList> rows = Rows(GetDatabase(),
                                                 QStringLiteral("SELECT FILE_FOTO FROM %1 WHERE ID = ?")
                                                     .arg(QLatin1String(Level(m_level).table)),
                                                 {m_strId});
            if (!rows.isEmpty())
                m_strFileFoto = rows.first().value(0);
        } catch (const CDBException&) {
            // No preview.
        }
    }
    m_frameFoto->SetPhoto(PhotoPath(m_strCartellaFoto, m_strFileFoto), m_nMostraFoto != 0);
}

void CDlgListaClassificazione::AggiornaZoom() {
    // A slider value of 25 is shown as "x2.5".
    m_labelZoom->setText(QString::asprintf("x%.1f", m_sliderZoom->value() / 10.0));
}

void CDlgListaClassificazione::ApriZoom() {
    const QString path = PhotoPath(m_strCartellaFoto, m_strFileFoto);
    // A stored name does not prove that the file is still in the folder, so the zoom opens only on
    // an existing file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    CDlgZoomFoto zoom(this);
    zoom.SetPathFoto(path);
    // The same tenths as in the label: 25 on the slider opens the window at a scale of 2.5.
    zoom.SetZoomScale(m_sliderZoom->value() / 10.0f, 1);
    zoom.DoModal();
}
