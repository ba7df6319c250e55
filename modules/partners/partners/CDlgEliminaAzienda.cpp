/*
 * Deletes a partner after a confirmation and reports the outcome as an EEsito.
 * EliminaAziendaSelezionata takes the partner from a tree and passes it to EliminaAzienda, which
 * asks through the dialog and then calls EliminaAziendaConfermata, where the checks and the
 * deletion share one transaction. A partner still in use is refused twice over: first by the
 * counts in kHolders, which can name what holds it, then by the database itself. The tree loses
 * its node only when the row was really deleted.
 */
#include "partners/partners/CDlgEliminaAzienda.h"

#include "controls/CBaseTreeCtrl.h"
#include "core/CAziendaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgEliminaAzienda, CDialog)

namespace {

const char* const kAvviso =
    "Eliminando il soggetto tutti i dati ad esso associati saranno definitivamente cancellati dalla base dati e non "
    "potranno più essere recuperati. Nel caso in cui vi siano dei documenti a carico di quest'ultimo (ordini, ddt, "
    "fatture ecc.) il soggetto non sarà eliminato. In tal caso per procedere con l'eliminazione sarà necessario "
    "cancellare prima tutti i documenti ad esso associati. Continuare con l'eliminazione?";

// The rows that keep a partner: what refers to it, or to one of its sites, and refuses its
// deletion.
struct Holder {
    // Put as it stands into the refusal message, after "a suo carico vi sono", hence the plural
    // wording.
    const char* what;
    const char* sql; // counts with the partner's id bound to every marker
    // Must equal the number of "?" in the statement, since Holders binds the id that many times.
    int markers;
};
// A reference without an entry here can still be refused by the database, but then the message
// cannot say which data is in the way. The first entry needs four markers: supplier, invoiced
// customer, and the sites used as heading and as shipping address.
const Holder kHolders[] = {
    {"documenti",
     "SELECT COUNT(*) FROM DOCUMENTO WHERE FORN_ID = ? OR CLI_FAT_ID = ? OR ID_SEDE_AZIENDA_INTESTAZIONE IN "
     "(SELECT ID FROM SEDE WHERE IDAZIENDA = ?) OR ID_SEDE_AZIENDA_SPEDIZIONE IN (SELECT ID FROM SEDE WHERE "
     "IDAZIENDA = ?)",
     4},
    {"scadenze", "SELECT COUNT(*) FROM SCADENZARIO WHERE ID_SOGGETTO = ?", 1},
    {"effetti", "SELECT COUNT(*) FROM EFFETTO WHERE ID_SOGGETTO = ?", 1},
    {"movimenti di cassa", "SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA WHERE ID_SOGGETTO = ?", 1},
    {"documenti dei vuoti", "SELECT COUNT(*) FROM DOCUMENTO_VUOTO WHERE ID_FORNITORE = ? OR ID_CLIENTE = ?", 2},
    {"movimenti dei distributori", "SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE WHERE ID_CLIENTE = ?", 1},
    {"linee", "SELECT COUNT(*) FROM LINEA WHERE ID_FORNITORE = ?", 1},
    {"prenotazioni di impianti",
     "SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO WHERE ID_SOGGETTO_PRENOTANTE = ? OR ID_SOGGETTO_FATTURA = ?", 2},
    {"campagne di volantinaggio", "SELECT COUNT(*) FROM CAMPAGNA WHERE ID_SOGGETTO = ?", 1},
};

int Message(QWidget* owner, const QString& text, const QString& caption) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = owner;
    return CMessageBoxService::Show(request);
}

// Runs all the counts instead of stopping at the first hit, so that the user sees at once
// everything to be removed. An empty list means that none of them found a row. Database errors
// pass to the caller, which rolls back.
QStringList Holders(CDatabase* database, long id) {
    QStringList found;
    for (const Holder& h : kHolders) {
        CODBCRecordset rs(database);
        QVariantList params;
        for (int i = 0; i < h.markers; ++i)
            params << qlonglong(id);
        rs.setFilterParams(params);
        rs.Open(h.sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF() && rs.GetLong(0) > 0)
            found << QString::fromLatin1(h.what);
    }
    return found;
}

// The opening words of both refusal messages: id 12 and name Alfa give: Il soggetto "Alfa" (codice
// 12).
QString Soggetto(long id, const QString& name) {
    return QStringLiteral("Il soggetto \"%1\" (codice %2)").arg(name).arg(id);
}

} // namespace

CDlgEliminaAzienda::CDlgEliminaAzienda(QWidget* parent, CDatabase* database)
    : CDialog(5510, parent), m_pDatabase(database) {
    setWindowTitle(QStringLiteral("Eliminare il soggetto?"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Dati soggetto da eliminare"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_staticDati = new QLabel(group);
    m_staticDati->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    CDialogItem::SetID(m_staticDati, 6120);
    groupLayout->addWidget(m_staticDati);
    layout->addWidget(group);
    m_editAvviso = new QPlainTextEdit(this);
    m_editAvviso->setReadOnly(true);
    m_editAvviso->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    CDialogItem::SetID(m_editAvviso, 6121);
    layout->addWidget(m_editAvviso);
    auto* buttons = new QHBoxLayout;
    auto* si = new QPushButton(QStringLiteral("Si"), this);
    auto* no = new QPushButton(QStringLiteral("No"), this);
    // The buttons carry the standard numbers; EliminaAzienda goes on only when DoModal returns
    // IDOK.
    CDialogItem::SetID(si, IDOK);
    CDialogItem::SetID(no, IDCANCEL);
    si->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(si);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(si, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(no, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CDlgEliminaAzienda::~CDlgEliminaAzienda() = default;

// SetIdAzienda must be called before the dialog is shown, because the partner is read here. If the
// row is missing the data label stays empty and the question is still asked;
// EliminaAziendaConfermata then reports that the partner was not found. A database error is shown
// and the dialog opens all the same.
BOOL CDlgEliminaAzienda::OnInitDialog() {
    CDialog::OnInitDialog();
    m_editAvviso->setPlainText(QString::fromUtf8(kAvviso));
    try {
        CAziendaSet rs(m_pDatabase);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            m_strDatiAzienda =
                QStringLiteral("CODICE AZIENDA: %1\n\nRAGIONE SOCIALE: %2").arg(rs.m_ID).arg(rs.m_RAGIONESOCIALE);
        m_staticDati->setText(m_strDatiAzienda);
    } catch (const CDBException& e) {
        Message(this, e.m_strError, QStringLiteral("ERRORE"));
    }
    return TRUE;
}

CDlgEliminaAzienda::EEsito CDlgEliminaAzienda::EliminaAzienda(QWidget* owner, CDatabase* database, long id,
                                                              const QString& captionNonTrovato) {
    {
        CDlgEliminaAzienda dlg(owner, database);
        dlg.SetIdAzienda(id);
        if (dlg.DoModal() != IDOK)
            return EEsito::Annullato;
    }
    return EliminaAziendaConfermata(owner, database, id, captionNonTrovato);
}

// Asks nothing, so the caller must already have the user's consent. captionNonTrovato is used only
// as the title of the message for a missing partner.
CDlgEliminaAzienda::EEsito CDlgEliminaAzienda::EliminaAziendaConfermata(QWidget* owner, CDatabase* database, long id,
                                                                       const QString& captionNonTrovato) {
    // Declared outside the try block because the handler needs it too, after the recordset is
    // gone.
    QString name;
    // The checks and the deletion see one state of the database, and a refusal or a failure
    // leaves it as it was.
    database->BeginTrans();
    // Each return from here on ends the transaction first: Rollback when the partner is missing,
    // held or the database fails, CommitTrans after the deletion. A new early return must do the
    // same.
    try {
        CAziendaSet rs(database);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        // Opened without the readOnly option that OnInitDialog uses, because Delete below works on
        // this recordset's current row.
        rs.Open();
        if (rs.IsEOF()) {
            rs.Close();
            database->Rollback();
            Message(owner, QStringLiteral("Soggetto non trovato!"), captionNonTrovato);
            return EEsito::NonTrovato;
        }
        name = rs.m_RAGIONESOCIALE;
        const QStringList holders = Holders(database, id);
        if (!holders.isEmpty()) {
            rs.Close();
            // Rolled back before the message, so that no transaction stays open while the user
            // reads it.
            database->Rollback();
            Message(owner,
                    QStringLiteral("ATTENZIONE!\n\n%1 non può essere eliminato: a suo carico vi sono %2.\nPer "
                                   "eliminarlo cancellare prima questi dati.")
                        .arg(Soggetto(id, name), holders.join(QStringLiteral(", "))),
                    QStringLiteral("ERRORE"));
            return EEsito::Rifiutato;
        }
        rs.Delete();
        rs.Close();
        database->CommitTrans();
        return EEsito::Eliminato;
    } catch (const CDBException& e) {
        database->Rollback();
        // A row the checks above do not know still refers to the partner: the engine refuses.
        if (e.m_kind == CDBException::Kind::ReferenceInUse) {
            Message(owner,
                    QStringLiteral("ATTENZIONE!\n\n%1 non può essere eliminato: altri dati della base dati fanno "
                                   "ancora riferimento ad esso.")
                        .arg(Soggetto(id, name)),
                    QStringLiteral("ERRORE"));
            return EEsito::Rifiutato;
        }
        // Other database errors are shown as they are and reported as Errore, which lets callers
        // tell them from a refusal.
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return EEsito::Errore;
    }
}

CDlgEliminaAzienda::EEsito CDlgEliminaAzienda::EliminaAziendaSelezionata(QWidget* owner, CDatabase* database,
                                                                         CBaseTreeCtrl* tree, BYTE partnerType) {
    // No selection, or a node of another type, gives a message and the same result as a cancelled
    // question.
    HTREEITEM item = tree->GetSelectedItem();
    if (!item || tree->GetItemType(item) != partnerType) {
        Message(owner, QStringLiteral("Selezionare prima il soggetto che si desidera eliminare!"),
                QStringLiteral("Attenzione"));
        return EEsito::Annullato;
    }
    const EEsito esito = EliminaAzienda(owner, database, long(tree->GetItemId(item)));
    // After any other outcome, NonTrovato included, the node stays in the tree.
    if (esito == EEsito::Eliminato) {
        // The selection moves to the parent quietly: no other partner is opened for it.
        const QSignalBlocker quiet(tree);
        // Done before the node is removed, since Qt would otherwise choose a new current item by
        // itself. A top-level node has no parent, so there the choice is left to the tree. The
        // signals stay blocked through DeleteItem, to the end of this block.
        if (item->parent())
            tree->setCurrentItem(item->parent());
        tree->DeleteItem(item);
    }
    return esito;
}
