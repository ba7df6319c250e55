/*
 * Shows the list of saved catalogues and opens the matching editor to create, change or view one,
 * besides deleting and printing them. Each row carries the catalogue's ID as item data of column 0
 * and its TIPO as item data of column 1; the commands work from these two numbers and not from the
 * visible text. After an editor closes with OK, the record is read again from the database to
 * refresh its row. A second menu opens the lists of articles, categories, families and groups,
 * deletes whole tables after a confirmation and starts the data transfer dialog.
 */
#include "manager/catalogues/CDlgGestioneListino.h"

#include "controls/CDorvoListColumnInfo.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "manager/catalogues/CDlgCatalogoArticolo.h"
#include "manager/catalogues/CDlgCatalogoCategoria.h"
#include "manager/catalogues/CDlgCatalogoFamiglia.h"
#include "manager/catalogues/CStampaCatalogo.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "warehouse/articles/CDlgListaArticoli2.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNCREATE(CDlgGestioneListino, CDorvoListDialog)

namespace {
const QString kNonDisponibile = QStringLiteral("Funzione non ancora disponibile in questa versione.");

// One chooser is shared by all instances of the dialog. As a static inside a function it is
// created at first use, so it does not depend on the initialisation order of other files. While it
// is empty, TrackPopup shows the real menu.
CDlgGestioneListino::PopupChooser& popupChooser() {
    static CDlgGestioneListino::PopupChooser chooser;
    return chooser;
}

// The command number travels in the action's data, where TrackPopup and the menu bar's handler
// read it back.
QAction* AddCommand(QMenu* menu, const char* text, int id) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setData(id);
    return action;
}
} // namespace

// Replaces the interactive popup for the whole process, not for one dialog; an empty chooser
// brings the real menu back.
void CDlgGestioneListino::SetPopupChooser(PopupChooser chooser) {
    popupChooser() = std::move(chooser);
}

CDlgGestioneListino::CDlgGestioneListino(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("catalogo/cataloghi/un"));
    SetOperation(eOperationList);
    // Modify, show and delete give their own messages without a selected row.
    SetCommandsNeedRow(false);
    auto* layout = new QVBoxLayout(this);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    QMenu* dati = m_menuBar->addMenu(QStringLiteral("Gestione dati"));
    AddCommand(dati, "Gestisci &Articoli ...", ID_GLISTINO_ARTICOLO);
    AddCommand(dati, "Modifica &rapida listino articoli ...", ID_GLISTINO_MODIFICA_RAPIDA);
    AddCommand(dati, "Gestisci &Categorie ...", ID_GLISTINO_CATEGORIA);
    AddCommand(dati, "Gestisci &Famiglie ...", ID_GLISTINO_FAMIGLIA);
    AddCommand(dati, "Gestisci &Gruppi ...", ID_GLISTINO_GRUPPO);
    dati->addSeparator();
    AddCommand(dati, "Rimuovi Articoli", ID_GLISTINO_ARTICOLO_DEL);
    AddCommand(dati, "Rimuovi Categorie", ID_GLISTINO_CATEGORIA_DEL);
    AddCommand(dati, "Rimuovi Famiglie", ID_GLISTINO_FAMIGLIA_DEL);
    AddCommand(dati, "Rimuovi Gruppi", ID_GLISTINO_GRUPPO_DEL);
    AddCommand(dati, "Rimuovi Tutto", ID_GLISTINO_TUTTO_DEL);
    dati->addSeparator();
    AddCommand(dati, "&Procedure di importazione/esportazione", ID_GLISTINO_IMPORTAZIONE);
    // One connection serves the whole menu: the number stored by AddCommand goes to OnCommand, so
    // a new entry needs an action here and a case there, but no connection of its own.
    connect(dati, &QMenu::triggered, this, [this](QAction* action) { OnCommand(action->data().toUInt()); });

    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    resize(620, 440);
}

CDlgGestioneListino::~CDlgGestioneListino() = default;

QString CDlgGestioneListino::TestoTipo(long tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("Catalogo per categoria");
    case 2:
        return QStringLiteral("Catalogo per articolo");
    case 3:
        return QStringLiteral("Catalogo per famiglia");
    default:
        return QStringLiteral("????");
    }
}

// Returns a new dialog owned by the caller, or null for an unknown type. The callers hold it in a
// unique_ptr, so it is destroyed when the command ends and does not linger as a child of this
// window.
CDlgCatalogo* CDlgGestioneListino::NuovoEditor(long tipo) {
    switch (tipo) {
    case 1:
        return new CDlgCatalogoCategoria(this, GetDatabase());
    case 2:
        return new CDlgCatalogoArticolo(this, GetDatabase());
    case 3:
        return new CDlgCatalogoFamiglia(this, GetDatabase());
    default:
        return nullptr;
    }
}

void CDlgGestioneListino::OnEventInsertColumns() {
    using C = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Catalogo"), 200, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Tipo"), 150, LVCFMT_LEFT, C::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Data creazione"), 90, LVCFMT_CENTER, C::eDate);
}

// Writes one catalogue into the list, either as a new row or over an existing one. When inserting,
// row is replaced by the index InsertItem returns, so the cells go where the item really landed.
void CDlgGestioneListino::AddRow(int row, long id, const QString& nome, long tipo, const QDateTime& data,
                                 bool insert) {
    if (insert)
        row = m_List.InsertItem(row, QStringLiteral(" "));
    m_List.SetItemText(row, 0, nome);
    // The ID and, below, the type kept as item data are what the modify, view, delete and print
    // commands read back; a row without them could not be opened.
    m_List.SetItemData(row, 0, static_cast<DWORD>(id));
    m_List.SetItemText(row, 1, TestoTipo(tipo));
    m_List.SetItemData(row, 1, static_cast<DWORD>(tipo));
    // A missing date gives an empty cell; 5 March 2024 gives "05/03/2024".
    m_List.SetItemText(row, 2, data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void CDlgGestioneListino::OnEventLoad() {
    m_List.DeleteAllItems();
    try {
        CSqlStatement q(GetDatabase(),
                        QStringLiteral("SELECT ID, NOME, TIPO, DATA_CREAZIONE FROM CATALOGO_CATEGORIA ORDER BY NOME"));
        q.Open();
        // Declared inside the try block, so it is destroyed before the catch block shows its
        // message.
        CListRedrawOff off(&m_List);
        while (q.Next())
            AddRow(m_List.GetItemCount(), q.Value(0).toLongLong(), q.Value(1).toString(), q.Value(2).toLongLong(),
                   q.Value(3).toDateTime(), true);
    } catch (const CDBException& e) {
        // The rows read so far stay.
        AfxMessageBox(e);
    }
    // Runs after a failed read too, so the rows that did arrive are also sorted.
    m_List.SetSortedColumn(0, 1);
}

// Reads a single record again and writes it to the row, so the list shows what was saved and not
// what the editor held. If the record is gone or the read fails, the list stays as it was;
// NuovoCatalogo detects this by the row count.
void CDlgGestioneListino::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CSqlStatement q(GetDatabase(),
                        QStringLiteral("SELECT ID, NOME, TIPO, DATA_CREAZIONE FROM CATALOGO_CATEGORIA WHERE ID = ?"));
        if (q.First({qlonglong(id)}))
            AddRow(row, q.Value(0).toLongLong(), q.Value(1).toString(), q.Value(2).toLongLong(),
                   q.Value(3).toDateTime(), insert);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Shows the menu below the button, or at the cursor without one, and returns the number stored in
// the chosen action. Closing the menu without a choice returns 0, the same as the "Chiudi menù"
// entry, so 0 must not be used for a real command.
int CDlgGestioneListino::TrackPopup(QMenu& menu, QWidget* button, bool rightAligned) {
    auto* push = qobject_cast<QAbstractButton*>(button);
    QAction* chosen = nullptr;
    // An installed chooser gets the filled menu and picks the action itself; nothing is shown and
    // the button is not touched.
    if (popupChooser()) {
        chosen = popupChooser()(&menu);
    } else {
        if (push)
            push->setDown(true);
        // The popup starts at the button's lower left corner. With right alignment it moves by the
        // difference in width: a button 80 wide and a menu 200 wide give 80 - 200 = -120, so the
        // two right edges meet.
        QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
        if (button && rightAligned)
            at.rx() += button->width() - menu.sizeHint().width();
        // exec blocks until the menu closes, so the button looks pressed for just that time.
        chosen = menu.exec(at);
        if (push)
            push->setDown(false);
    }
    return chosen ? chosen->data().toInt() : 0;
}

// The numbers are the TIPO values themselves and go straight to NuovoCatalogo, which is why family
// is 3 although it stands second in the menu.
void CDlgGestioneListino::OnEventNew() {
    QMenu menu(this);
    AddCommand(&menu, "Nuovo catalogo per categoria", 1);
    AddCommand(&menu, "Nuovo catalogo per famiglia", 3);
    AddCommand(&menu, "Nuovo catalogo per articolo", 2);
    menu.addSeparator();
    AddCommand(&menu, "Chiudi menù", 0);
    const int tipo = TrackPopup(menu, m_btnNew, false);
    if (tipo != 0)
        NuovoCatalogo(tipo);
}

// Opens an empty editor of the given type and, after OK, adds the new catalogue to the list and
// selects it.
void CDlgGestioneListino::NuovoCatalogo(long tipo) {
    std::unique_ptr<CDlgCatalogo> editor(NuovoEditor(tipo));
    if (!editor)
        return;
    editor->SetOperation(eOperationInsert);
    if (editor->DoModal() != IDOK)
        return;
    // The count before the insertion is the index of the new row. With 5 rows, row is 5 and the
    // count becomes 6, so the test below holds; if the record could not be read, the count stays 5
    // and the selection is left alone.
    const int row = m_List.GetItemCount();
    GestisciElementoLista(row, editor->GetId(), true);
    if (row < m_List.GetItemCount()) {
        m_List.EnsureVisible(row, false);
        m_List.UnselectAllItems();
        m_List.SelectItem(row, true);
    }
}

// Opens the selected catalogue for changes. An unknown type yields no editor, and the command then
// ends without a message.
void CDlgGestioneListino::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONWARNING);
        return;
    }
    const long id = static_cast<long>(m_List.GetItemData(row, 0));
    std::unique_ptr<CDlgCatalogo> editor(NuovoEditor(static_cast<long>(m_List.GetItemData(row, 1))));
    if (!editor)
        return;
    // Operation and ID are set before DoModal, so that the editor knows both when it opens.
    editor->SetOperation(eOperationModify);
    editor->SetId(id);
    if (editor->DoModal() != IDOK)
        return;
    // Passing false overwrites the existing row in place of adding a second one for the same
    // catalogue.
    GestisciElementoLista(row, id, false);
    m_List.EnsureVisible(row, false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
}

// Opens the selected catalogue in view mode. The result of DoModal is ignored and the row is not
// read again, as opposed to OnEventUpdate.
void CDlgGestioneListino::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Selezionare prima un elemento dalla lista");
        request.caption = QStringLiteral("ATTENZIONE");
        request.type = MB_OK | MB_ICONWARNING;
        request.parent = this;
        CMessageBoxService::Show(request);
        return;
    }
    std::unique_ptr<CDlgCatalogo> editor(NuovoEditor(static_cast<long>(m_List.GetItemData(row, 1))));
    if (!editor)
        return;
    editor->SetOperation(eOperationView);
    editor->SetId(static_cast<long>(m_List.GetItemData(row, 0)));
    editor->DoModal();
}

// Deletes the selected catalogue after a confirmation whose default button is No, so that pressing
// Enter by habit deletes nothing.
void CDlgGestioneListino::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"), MB_ICONWARNING);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare il catalogo selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // The items go with their catalogue (the tables' cascade), in the same statement.
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM CATALOGO_CATEGORIA WHERE ID = ?"),
                                  {qlonglong(m_List.GetItemData(row, 0))});
    } catch (CDBException& e) {
        // The exception is caught by non-const reference and handed to ExplainConstraint before it
        // is shown, so the message can reflect that step.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e);
        return;
    }
    // Reached only when the statement succeeded; after an error the row stays, like its record.
    m_List.DeleteItem(row);
}

// The numbers in this menu are those of the switch in Stampa and have nothing to do with the
// catalogue types. The result is passed on unchecked because Stampa ignores 0.
void CDlgGestioneListino::OnEventPrint() {
    QMenu menu(this);
    AddCommand(&menu, "Stampa il catalogo selezionato (con anteprima)", 2);
    AddCommand(&menu, "Stampa il catalogo selezionato (stampa diretta)", 3);
    AddCommand(&menu, "Stampa la lista dei cataloghi", 1);
    menu.addSeparator();
    AddCommand(&menu, "Chiudi menù", 0);
    Stampa(TrackPopup(menu, m_btnPrint, true));
}

void CDlgGestioneListino::Stampa(int comando) {
    switch (comando) {
    case 1:
        OnGestioneListinoStampaLista();
        break;
    case 2:
        OnGestioneListinoStampaCatalogoAnteprima();
        break;
    case 3:
        OnGestioneListinoStampaCatalogoStampa();
        break;
    default:
        break;
    }
}

void CDlgGestioneListino::OnGestioneListinoStampaLista() {
    m_List.Print(1);
}

// Needs a selected row, unlike the printing of the list. Both the ID and the type are passed on,
// read from the item data that AddRow stored.
void CDlgGestioneListino::OnGestioneListinoStampaCatalogoAnteprima() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        ShowSelectRowMessage();
        return;
    }
    CStampaCatalogo::Anteprima(static_cast<long>(m_List.GetItemData(row, 0)),
                               static_cast<long>(m_List.GetItemData(row, 1)), this, GetDatabase());
}

void CDlgGestioneListino::OnGestioneListinoStampaCatalogoStampa() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        ShowSelectRowMessage();
        return;
    }
    CStampaCatalogo::Stampa(static_cast<long>(m_List.GetItemData(row, 0)),
                            static_cast<long>(m_List.GetItemData(row, 1)), this, GetDatabase());
}

// Handles the entries of the menu bar and returns TRUE for them; other numbers go on to the base
// class, which must keep receiving them for its own commands.
BOOL CDlgGestioneListino::OnCommand(UINT nID) {
    switch (nID) {
    case ID_GLISTINO_ARTICOLO:
        OnGlistinoArticolo();
        return TRUE;
    case ID_GLISTINO_MODIFICA_RAPIDA:
        OnGestioneListinoGestisciArticoliAvanzato();
        return TRUE;
    case ID_GLISTINO_CATEGORIA:
        OnGlistinoCategoria();
        return TRUE;
    case ID_GLISTINO_FAMIGLIA:
        OnGlistinoFamiglia();
        return TRUE;
    case ID_GLISTINO_GRUPPO:
        OnGlistinoGruppo();
        return TRUE;
    case ID_GLISTINO_ARTICOLO_DEL:
        OnGlistinoArticoloDel();
        return TRUE;
    case ID_GLISTINO_CATEGORIA_DEL:
        OnGlistinoCategoriaDel();
        return TRUE;
    case ID_GLISTINO_FAMIGLIA_DEL:
        OnGlistinoFamigliaDel();
        return TRUE;
    case ID_GLISTINO_GRUPPO_DEL:
        OnGlistinoGruppoDel();
        return TRUE;
    case ID_GLISTINO_TUTTO_DEL:
        OnGlistinoTuttoDel();
        return TRUE;
    case ID_GLISTINO_IMPORTAZIONE:
        OnGlistinoImportazione();
        return TRUE;
    default:
        return CDorvoListDialog::OnCommand(nID);
    }
}

// Runs a list dialog of the given class modally on this window's database. The dialog is a local
// object, so it is destroyed on return. The template body is in this source file, so other files
// cannot instantiate it.
template <class TDialog> void CDlgGestioneListino::ApriLista() {
    TDialog dialog(this, GetDatabase());
    dialog.SetOperation(eOperationList);
    dialog.DoModal();
}

// The article list comes from CProcessMagazzino through an interface and may be null, in which
// case the user is told that the function is not available.
void CDlgGestioneListino::OnGlistinoArticolo() {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), -1);
    if (!lista) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    lista->SetOperation(eOperationList);
    lista->DoModal();
    // The object goes back through the matching release function and is not deleted here, so a new
    // early return after the null check would have to release it as well.
    CProcessMagazzino::ReleaseListaArticoli(lista);
}

void CDlgGestioneListino::OnGestioneListinoGestisciArticoliAvanzato() {
    ApriLista<CDlgListaArticoli2>();
}

void CDlgGestioneListino::OnGlistinoCategoria() {
    ApriLista<CDlgListaCategorie>();
}

void CDlgGestioneListino::OnGlistinoFamiglia() {
    ApriLista<CDlgListaFamiglia>();
}

void CDlgGestioneListino::OnGlistinoGruppo() {
    ApriLista<CDlgListaGruppo>();
}

// Shared path of the four single-table deletions: question with No as default, statement, then a
// message. The statement has no condition, so it addresses all rows of the table. The texts are
// decoded as UTF-8 for their accents, while the SQL is plain ASCII.
void CDlgGestioneListino::CancellazioneMassiva(const char* domanda, const char* statement, const char* successo,
                                               const char* fallimento) {
    if (AfxMessageBox(QString::fromUtf8(domanda), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(QString::fromLatin1(statement));
    } catch (CDBException& e) {
        // On failure two boxes follow each other: first the database error, then the sentence
        // given by the caller. The return keeps the success message from appearing after them.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e);
        AfxMessageBox(QString::fromUtf8(fallimento), MB_ICONWARNING);
        return;
    }
    AfxMessageBox(QString::fromUtf8(successo), MB_ICONINFORMATION);
}

void CDlgGestioneListino::OnGlistinoArticoloDel() {
    CancellazioneMassiva("Eliminare tutti gli articoli dalla base dati?", "DELETE FROM ARTICOLO",
                         "Tutti gli articoli sono stati eliminati dalla base dati",
                         "Gli articoli non sono stati eliminati dalla base dati");
}

void CDlgGestioneListino::OnGlistinoCategoriaDel() {
    CancellazioneMassiva("Eliminare tutte le categorie dalla base dati?", "DELETE FROM CATEGORIA",
                         "Tutte le categorie sono state eliminate dalla base dati",
                         "Le categorie non sono state eliminate dalla base dati");
}

void CDlgGestioneListino::OnGlistinoFamigliaDel() {
    CancellazioneMassiva("Eliminare tutte le famiglie dalla base dati?", "DELETE FROM FAMIGLIA",
                         "Tutte le famiglie sono state eliminate dalla base dati",
                         "Le famiglie non sono state eliminate dalla base dati");
}

void CDlgGestioneListino::OnGlistinoGruppoDel() {
    CancellazioneMassiva("Eliminare tutti i gruppi dalla base dati?", "DELETE FROM GRUPPO",
                         "Tutti i gruppi sono stati eliminati dalla base dati",
                         "I gruppi non sono stati eliminati dalla base dati");
}

// Empties five tables, including IVA, which has no menu entry of its own. It does not use
// CancellazioneMassiva because that runs a single statement, while these have to go together.
void CDlgGestioneListino::OnGlistinoTuttoDel() {
    if (AfxMessageBox(QStringLiteral("Eliminare tutte le categorie, famiglie, gruppi, articoli e aliquote IVA "
                                     "dalla base dati?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CDatabase* db = GetDatabase();
    try {
        // The statements run in the listed order, with ARTICOLO first. Where a foreign key links
        // two tables, the referring rows have to go before the rows they refer to, so keep that in
        // mind when adding a table. An exception skips the remaining statements and the return.
        CAllOrNothingWrite::Run(db, [db] {
            for (const char* statement : {"DELETE FROM ARTICOLO", "DELETE FROM GRUPPO", "DELETE FROM FAMIGLIA",
                                          "DELETE FROM CATEGORIA", "DELETE FROM IVA"})
                db->ExecuteSQL(QString::fromLatin1(statement));
            return true;
        });
    } catch (CDBException& e) {
        db->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e);
        AfxMessageBox(QStringLiteral("Eliminazione fallita!"), MB_ICONWARNING);
        return;
    }
    AfxMessageBox(QStringLiteral("Tutte le categorie, famiglie, gruppi, articoli e aliquote IVA sono state "
                                 "eliminate dalla base dati"),
                  MB_ICONINFORMATION);
}

void CDlgGestioneListino::OnGlistinoImportazione() {
    // The transfer dialog comes with the data-exchange library, found by its class name.
    CObject* object = CRuntimeClass::CreateObject(QStringLiteral("CDlgAvviaTrasferimentoDati"));
    // The cast gives null both when no object was created and when the object is of another type,
    // so one test covers the two cases. Deleting a null pointer has no effect, which makes the
    // delete below right for both.
    auto* dialog = dynamic_cast<CDorvoWindow<CDialog>*>(object);
    if (!dialog) {
        delete object;
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    // The form of setParent without flags would reset them and turn the dialog into an embedded
    // child. Passing the current flags with Qt::Dialog keeps it a separate window on top of this
    // one.
    dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
    dialog->SetDatabase(GetDatabase());
    dialog->DoModal();
    // The object was created by name for this call and belongs to it, so it is deleted once the
    // modal run has ended.
    delete dialog;
}
