/*
 * Builds, fills, checks and saves one form that serves three levels of article classification; the
 * level picks the table, the labels, the control ids and the extra fields. OnEventPreLoad fills
 * the parent box, OnEventLoad reads the row into members, and DoDataExchange moves those members
 * to and from the controls. OnEventNew and OnEventUpdate both pass through CheckFields to Save,
 * which works on the members, so they must hold the controls' values by then. A category's parent
 * lives in m_beanReparto, while a family or group keeps it in m_strParent and in the item data of
 * the box.
 */
#include "warehouse/classification/CDlgClassificazione.h"

#include "controls/CDecimalPercentageEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/reftables/RefTableData.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CFileAdministrator.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/tables/CDlgListaReparto.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgClassificazione, CDorvoFormDialog)

using namespace ClassificationUi;

namespace classificazione_dlg {

// Control ids of one level's form; a pair holds the first and the second extended description,
// photo or photo button.
struct SIds {
    int codice, descrizione, estesa[2], foto[2], btnFoto[2], parent, btnParent, btnParentDel;
};
// Indexed by the level, so the rows stay in the order category, family, group. The photo button
// ids run backwards in each row: for categories 8577 belongs to the first photo and 8576 to the
// second.
const SIds kIds[] = {
    {8578, 8571, {8572, 8573}, {8574, 8575}, {8577, 8576}, 9993, 9994, 9995},
    {9029, 9021, {9022, 9023}, {9024, 9025}, {9028, 9026}, 9018, 9020, 9019},
    {9057, 9046, {9047, 9048}, {9052, 9053}, {9056, 9054}, 9049, 9051, 9050},
};

} // namespace classificazione_dlg

// Builds the widgets of one level. The catalogue checkbox and the bean are created only for
// categories and the free-goods field only for families; the other methods test these pointers for
// null, so a level without the field simply skips it.
CDlgClassificazione::CDlgClassificazione(ELevel level, UINT idd, QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(idd, parent, database), m_level(level) {
    static const char* titoli[] = {"categoria articolo", "famiglia articolo", "gruppo articolo"};
    setWindowTitle(QString::fromLatin1(titoli[level]));
    const SLevel& l = Level(level);
    // A first value only: SetGestisciFoto can replace it, and the change counts if it comes before
    // OnEventPreLoad sets the photo buttons.
    m_nGestisciFoto =
        CConfigReader::GetParamAsInt(database, "default/" + QString::fromLatin1(l.config) + "/foto");
    m_bAssocia =
        CConfigReader::ToInt(CConfigReader::GetParam(database, QString::fromLatin1(l.association))) != 0;
    const classificazione_dlg::SIds& ids = classificazione_dlg::kIds[level];

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCodice = FormFields::NewEdit(this, 10, true);
    m_editDescrizione = FormFields::NewEdit(this, 252, false);
    CDialogItem::SetID(m_editCodice, ids.codice);
    CDialogItem::SetID(m_editDescrizione, ids.descrizione);
    form->addRow(level == eGruppo ? QStringLiteral("Codice") : QStringLiteral("Codice:"), m_editCodice);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    static const char* etichetteEstesa[] = {"Descrizione estesa", "Descrizione estesa 2"};
    static const char* etichetteFoto[] = {"Foto", "Foto 2"};
    for (int i = 0; i < 2; ++i) {
        m_editEstesa[i] = new QPlainTextEdit(this);
        m_editEstesa[i]->setMaximumHeight(60);
        CDialogItem::SetID(m_editEstesa[i], ids.estesa[i]);
        form->addRow(QString::fromLatin1(etichetteEstesa[i]), m_editEstesa[i]);
        m_editFoto[i] = FormFields::NewEdit(this, 255, false, true);
        m_btnFoto[i] = FormFields::NewPickButton(this);
        CDialogItem::SetID(m_editFoto[i], ids.foto[i]);
        CDialogItem::SetID(m_btnFoto[i], ids.btnFoto[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(m_editFoto[i], 1);
        row->addWidget(m_btnFoto[i]);
        form->addRow(QString::fromLatin1(etichetteFoto[i]), row);
        // The index is captured by value, so each button keeps its own photo number after the loop
        // has moved on.
        connect(m_btnFoto[i], &QPushButton::clicked, this, [this, i] { OnFotoSeleziona(i); });
    }
    if (level == eCategoria) {
        m_checkCompleta = new QCheckBox(QStringLiteral("Pubblica in catalogo"), this);
        CDialogItem::SetID(m_checkCompleta, 8570);
        form->addRow(QString(), m_checkCompleta);
        m_beanReparto = std::make_unique<CBeanComboReparto>(database);
    }
    if (level == eFamiglia) {
        m_editOmaggio = new CDecimalPercentageEdit(this);
        CDialogItem::SetID(m_editOmaggio, 9827);
        form->addRow(QStringLiteral("Valorizzazione omaggio"), m_editOmaggio);
    }
    static const char* etichetteParent[] = {"Reparto", "Categoria", "Famiglia"};
    m_comboParent = new CExtComboBox(this);
    m_btnParent = FormFields::NewPickButton(this);
    m_btnParentDel = new QPushButton(QStringLiteral("X"), this);
    CDialogItem::SetID(m_comboParent, ids.parent);
    CDialogItem::SetID(m_btnParent, ids.btnParent);
    CDialogItem::SetID(m_btnParentDel, ids.btnParentDel);
    auto* parentRow = new QHBoxLayout;
    parentRow->addWidget(m_comboParent, 1);
    parentRow->addWidget(m_btnParent);
    parentRow->addWidget(m_btnParentDel);
    form->addRow(QString::fromLatin1(etichetteParent[level]), parentRow);
    layout->addLayout(form);
    m_layout = layout;
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnParent, &QPushButton::clicked, this, [this] { OnParentSeleziona(); });
    connect(m_btnParentDel, &QPushButton::clicked, this, [this] { OnParentDel(); });
    // The activated signal comes from a choice of the user, not from a selection made in code, so
    // filling the box does not write back into the bean.
    if (m_beanReparto)
        connect(m_comboParent, &QComboBox::activated, this, [this] { m_beanReparto->Memorizza(); });
}

// Defined here because the header only forward-declares CBeanComboReparto, and the unique_ptr
// needs the complete type to destroy it. Families and groups have no bean, hence the test.
CDlgClassificazione::~CDlgClassificazione() {
    if (m_beanReparto)
        m_beanReparto->Scarica();
}

// Runs in both directions: saving copies the controls into the members, loading copies the members
// into the controls.
void CDlgClassificazione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strId);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    for (int i = 0; i < 2; ++i) {
        DDX_Text(pDX, m_editEstesa[i], m_strEstesa[i]);
        DDX_Text(pDX, m_editFoto[i], m_strFoto[i]);
    }
    if (m_checkCompleta)
        DDX_Check(pDX, m_checkCompleta, m_nCompleta);
    if (m_editOmaggio)
        DDX_DecimalNumEditControl(pDX, m_editOmaggio, m_omaggio);
    // The parent goes one of three ways: through the bean for categories, from the box into
    // m_strParent when saving, and from m_strParent to the selected entry when loading.
    if (m_beanReparto)
        DDX_BeanComboControl(pDX, m_comboParent, *m_beanReparto);
    else if (pDX->m_bSaveAndValidate)
        m_strParent = ParentCode();
    else
        SelezionaParent();
}

// Refills the parent box from scratch and can be called again after the parent table has changed.
// For families and groups it leaves the selection to SelezionaParent; for categories the bean
// selects its own entry.
void CDlgClassificazione::CaricaParent() {
    if (m_beanReparto) {
        CDataExchange dx(this, false);
        DDX_BeanComboControl(&dx, m_comboParent, *m_beanReparto);
        m_beanReparto->AggiungiElementoNull(true, QStringLiteral("*** Nessun reparto associato ***"),
                                            QString());
        m_beanReparto->Carica();
        m_beanReparto->Seleziona();
        return;
    }
    m_comboParent->clear();
    // This entry must stay first and carry an empty code: SelezionaParent falls back on index 0,
    // and Save turns the empty code into NullText().
    m_comboParent->addItem(m_level == eFamiglia ? QStringLiteral(" *** Nessuna categoria associata ***")
                                                : QStringLiteral(" *** Nessuna famiglia associata ***"),
                           QString());
    // The query finishes before an entry is added, so after an error the box holds just the entry
    // for no parent.
    try {
        const QList<QStringList> rows =
            Rows(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE")
                                    .arg(QLatin1String(Level(m_level).parentTable)));
        // The text is for the user, as in "01 - Bevande"; the code alone is the item data, which
        // findData and ParentCode work with.
        for (const QStringList& r : rows)
            m_comboParent->addItem(r[0] + QStringLiteral(" - ") + r[1], r[0]);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Shows m_strParent in the box. findData gives -1 for a code that is not among the entries, and
// entry 0 is then selected.
void CDlgClassificazione::SelezionaParent() {
    if (m_beanReparto)
        return;
    const int i = m_strParent.isEmpty() ? 0 : m_comboParent->findData(m_strParent);
    m_comboParent->setCurrentIndex(i < 0 ? 0 : i);
}

// Reads the parent from the box rather than from m_strParent, so a choice not yet exchanged counts
// too. The bean has to run Memorizza before its code is read.
QString CDlgClassificazione::ParentCode() {
    if (m_beanReparto) {
        m_beanReparto->Memorizza();
        return m_beanReparto->GetID();
    }
    return m_comboParent->currentIndex() < 0 ? QString() : m_comboParent->currentData().toString();
}

// Prepares the controls before the row is read; the parent box must have its entries before
// OnEventLoad's parent can be selected in it.
bool CDlgClassificazione::OnEventPreLoad() {
    // The code is the key in the WHERE of Save's UPDATE, so it cannot be edited while an existing
    // row is being modified.
    if (GetOperation() == eOperationModify) {
        m_editCodice->setReadOnly(true);
        if (m_level != eCategoria)
            m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    if (!m_nGestisciFoto)
        for (QPushButton* b : m_btnFoto)
            b->setEnabled(false);
    CaricaParent();
    m_comboParent->setEnabled(m_bAssocia);
    m_btnParent->setEnabled(m_bAssocia);
    m_btnParentDel->setEnabled(m_bAssocia);
    // Starts the field from the initial 0; OnEventLoad calls Init again once the stored value is
    // known.
    if (m_editOmaggio)
        m_editOmaggio->Init(m_omaggio, 2, false);
    return true;
}

// An insert only proposes a code. The other operations read the row of m_strId, which for a copy
// is the code of the source. False means the row to modify or view is no longer there.
bool CDlgClassificazione::OnEventLoad() {
    const SLevel& l = Level(m_level);
    const QString config = QString::fromLatin1(l.config);
    if (GetOperation() == eOperationInsert) {
        const int mode = CConfigReader::GetParamAsInt(GetDatabase(), "default/" + config + "/autocodice");
        const int digits = CConfigReader::GetParamAsInt(GetDatabase(), "default/" + config + "/ncifre");
        QString code, message;
        // A failed numbering shows its message and the form goes on, leaving the code to be typed.
        // An empty code without failure also leaves m_strId as it was.
        if (!NextCode(GetDatabase(), m_level, mode, digits, code, message))
            AfxMessageBox(message, MB_ICONEXCLAMATION);
        else if (!code.isEmpty())
            m_strId = code;
        return true;
    }
    try {
        // The extra column comes seventh, so it is read as r[6]. Groups select six columns, r[0]
        // to r[5], and must not touch r[6].
        QString extra = m_level == eCategoria  ? QStringLiteral(", F_COMPLETA")
                        : m_level == eFamiglia ? QStringLiteral(", PERC_COSTO_OMAGGIO")
                                               : QString();
        const QList<QStringList> rows = Rows(
            GetDatabase(),
            QStringLiteral(
                "SELECT DESCRIZIONE, DESCRIZIONE_ESTESA, FILE_FOTO, DESCRIZIONE_ESTESA2, FILE_FOTO2, %1%2 "
                "FROM %3 WHERE ID = ?")
                .arg(QLatin1String(l.parentColumn), extra, QLatin1String(l.table)),
            {m_strId});
        if (!rows.isEmpty()) {
            const QStringList& r = rows.first();
            m_strDescrizione = r[0];
            m_strEstesa[0] = r[1];
            // The stored name is kept twice: m_strFoto follows the field, while m_strFotoLetta
            // stays as read so that Save can tell whether the photo was changed.
            m_strFoto[0] = m_strFotoLetta[0] = r[2];
            m_strEstesa[1] = r[3];
            m_strFoto[1] = m_strFotoLetta[1] = r[4];
            m_strParent = r[5];
            if (m_beanReparto) {
                m_beanReparto->SetID(m_strParent);
                m_beanReparto->Seleziona();
            }
            if (m_level == eCategoria)
                m_nCompleta = r[6].toInt();
            // A blank value is taken as 0 instead of being parsed as a number.
            if (m_level == eFamiglia)
                m_omaggio = r[6].trimmed().isEmpty() ? Decimal(0) : Decimal(r[6].trimmed(), 127);
            if (m_editOmaggio)
                m_editOmaggio->Init(m_omaggio, 2, false);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
        // Called for the operations that read a row, a copy included; inserts have returned
        // earlier. Being inside the try, its database errors are shown like those of the main
        // query.
        LoadExtra();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

bool CDlgClassificazione::OnEventPostLoad() {
    if (m_beanReparto)
        m_beanReparto->Seleziona();
    // Field colours: mandatory, optional, chosen. Categories colour their edits in every mode,
    // families and groups every field outside view mode.
    if (m_level != eCategoria && GetOperation() == eOperationView)
        return true;
    CausaleUi::Colora(m_editDescrizione, CausaleUi::ObbligatorioEdit());
    // In modify mode the code is read-only, so it does not get the colour of a mandatory field.
    if (m_level == eCategoria && GetOperation() != eOperationModify)
        CausaleUi::Colora(m_editCodice, CausaleUi::ObbligatorioEdit());
    for (int i = 0; i < 2; ++i) {
        CausaleUi::Colora(m_editEstesa[i], CausaleUi::FacoltativoEdit());
        CausaleUi::Colora(m_editFoto[i], CausaleUi::FacoltativoSelez());
    }
    if (m_editOmaggio)
        CausaleUi::Colora(m_editOmaggio, CausaleUi::FacoltativoEdit());
    if (m_level != eCategoria)
        CausaleUi::Colora(m_comboParent, CausaleUi::FacoltativoSelez());
    return true;
}

// Stops at the first field that fails, names it and puts the focus on it. Text made only of spaces
// counts as missing.
bool CDlgClassificazione::CheckFields() {
    static const char* nomi[] = {"della categoria", "della famiglia", "del gruppo"};
    if (m_strId.trimmed().isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nInserire il codice %1").arg(QLatin1String(nomi[m_level])),
            MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (m_strDescrizione.trimmed().isEmpty()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nInserire la descrizione %1").arg(QLatin1String(nomi[m_level])),
            MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    // Both limits are accepted: 0 and 100 pass, while -1 or 100.5 is stopped.
    if (m_editOmaggio && (m_omaggio < Decimal(0) || m_omaggio > Decimal(100))) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa valorizzazione omaggio non è compresa tra 0 e 100"),
                      MB_ICONEXCLAMATION);
        m_editOmaggio->setFocus();
        return false;
    }
    // The level's own checks come last, when the common fields are already in order.
    return CheckExtra();
}

// Puts a chosen path in the field; the file is copied into the photo folder only when Save runs.
void CDlgClassificazione::OnFotoSeleziona(int index) {
    // Text typed so far must reach the members first, or the UpdateData(FALSE) below would
    // overwrite it with the older values.
    UpdateData(TRUE);
    CDlgSelezionaImmagine dlg(this, QStringLiteral(".jpg;.bmp;.gif;.png"));
    if (dlg.DoModal() == IDOK)
        m_strFoto[index] = dlg.GetPath();
    UpdateData(FALSE);
}

// Lets the user pick the parent from its own list: departments for a category, categories for a
// family, families for a group.
void CDlgClassificazione::OnParentSeleziona() {
    if (m_beanReparto) {
        CDlgListaReparto list(this, GetDatabase());
        list.SetOperation(eOperationSelect);
        const int result = list.DoModal();
        m_beanReparto->Memorizza();
        m_beanReparto->CaricaESeleziona(result == IDOK ? 1 : 0, list.GetId());
        return;
    }
    // The box's current entry is the parent kept when the list is cancelled.
    m_strParent = ParentCode();
    std::unique_ptr<CDlgListaClassificazione> list;
    if (m_level == eFamiglia)
        list = std::make_unique<CDlgListaCategorie>(this, GetDatabase());
    else
        list = std::make_unique<CDlgListaFamiglia>(this, GetDatabase());
    list->SetOperation(eOperationSelect);
    if (list->DoModal() == IDOK)
        m_strParent = list->GetId();
    // Reloaded after a cancel too, because parents can be inserted, renamed or deleted while the
    // list is open.
    CaricaParent();
    SelezionaParent();
}

// Changes only the form; the database keeps the old parent until Save.
void CDlgClassificazione::OnParentDel() {
    if (m_beanReparto) {
        m_beanReparto->Cancella();
        return;
    }
    m_strParent.clear();
    SelezionaParent();
}

bool CDlgClassificazione::OnEventNew() {
    if (!CheckFields())
        return false;
    return Save(true);
}

bool CDlgClassificazione::OnEventUpdate() {
    if (!CheckFields())
        return false;
    return Save(false);
}

// Works in a fixed order: check the code, copy the photos, write the row, let StoreExtra add its
// data, then Keep. The database write cannot cover the copied files, so their names are collected
// and the files removed if an exception arrives.
bool CDlgClassificazione::Save(bool insert) {
    const SLevel& l = Level(m_level);
    CDatabase* db = GetDatabase();
    const QString folder = PhotoFolder();
    static const char* suffissi[] = {"", "2"};
    QStringList copiate; // the photos this save copied, removed again when it fails
    QString nomi[2];
    bool cambiata[2] = {false, false};
    try {
        // Declared inside the try, so it has already been destroyed when the catch block removes
        // the files and shows the error.
        CAllOrNothingWrite scrittura(db);
        if (insert) {
            // An insert needs a free code and an update an existing one, since an UPDATE on a
            // vanished row would change nothing without an error. Undo comes before the message,
            // so the write does not stay open while the user reads it.
            if (CodeTaken(db, m_level, m_strId)) {
                scrittura.Undo();
                AfxMessageBox(CodeTakenMessage(m_strId), MB_ICONEXCLAMATION);
                return false;
            }
        } else if (!CodeTaken(db, m_level, m_strId)) {
            scrittura.Undo();
            AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            nomi[i] = m_strFotoLetta[i];
            // An untouched photo of an existing row is skipped and its column left out of the
            // UPDATE. An insert goes on even with equal names, because a copy needs its own file:
            // copying "01" to "02" archives the photo of "01" again under the code "02".
            if (!insert && m_strFoto[i] == m_strFotoLetta[i])
                continue;
            cambiata[i] = true;
            if (m_strFoto[i].isEmpty()) {
                nomi[i].clear();
                continue;
            }
            // A stored name (a copy's) is a file of the photo folder; a chosen one a path.
            QString source = m_strFoto[i];
            if (m_strFoto[i] == m_strFotoLetta[i])
                source = PhotoPath(folder, m_strFoto[i]);
            QString archiviato;
            const QString prefisso = QString::fromLatin1(l.photoPrefix) + QLatin1String(suffissi[i]);
            if (!source.isEmpty() && !folder.isEmpty() &&
                CFileAdministrator::ArchiveFile(folder, prefisso, m_strId, source, archiviato, false)) {
                copiate << archiviato;
                // The name given by ArchiveFile replaces the stored one. If archiving fails, an
                // insert goes ahead without the photo, while an update still has the former name
                // in nomi and writes that back.
                nomi[i] = archiviato;
            } else if (insert) {
                nomi[i].clear();
            } else if (m_level == eCategoria) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile archiviare l'immagine in: ") +
                                  folder,
                              MB_ICONEXCLAMATION);
            }
        }
        const QString parent = ParentCode();
        const QVariant parentValue = parent.isEmpty() ? NullText() : QVariant(parent);
        auto testo = [](const QString& s) { return s.isEmpty() ? NullText() : QVariant(s); };
        // The two lists run in parallel: whatever is added to the columns must be added to the
        // values at the same position.
        QStringList colonne = {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCRIZIONE_ESTESA"),
                               QStringLiteral("DESCRIZIONE_ESTESA2"), QString::fromLatin1(l.parentColumn)};
        QVariantList valori = {m_strDescrizione, testo(m_strEstesa[0]), testo(m_strEstesa[1]), parentValue};
        if (m_level == eCategoria) {
            colonne << QStringLiteral("F_COMPLETA");
            valori << m_nCompleta;
        }
        if (m_level == eFamiglia) {
            colonne << QStringLiteral("PERC_COSTO_OMAGGIO");
            valori << m_omaggio.ToStoredString();
        }
        // An insert writes both photo columns; an update writes only those marked as changed.
        for (int i = 0; i < 2; ++i)
            if (insert || cambiata[i]) {
                colonne << (i == 0 ? QStringLiteral("FILE_FOTO") : QStringLiteral("FILE_FOTO2"));
                valori << testo(nomi[i]);
            }
        // One placeholder is made for each column after ID has joined the list. For a family that
        // is 8: ID, four common columns, the valuation and two photos.
        if (insert) {
            colonne.prepend(QStringLiteral("ID"));
            valori.prepend(m_strId);
            QStringList segnaposti;
            for (int i = 0; i < colonne.size(); ++i)
                segnaposti << QStringLiteral("?");
            db->ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QLatin1String(l.table), colonne.join(QStringLiteral(", ")),
                                    segnaposti.join(QStringLiteral(", "))),
                           valori);
        } else {
            QStringList assegnazioni;
            for (const QString& c : colonne)
                assegnazioni << c + QStringLiteral(" = ?");
            // The code goes last, to match the question mark of the WHERE clause after those of
            // the assignments.
            valori << m_strId;
            db->ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                               .arg(QLatin1String(l.table), assegnazioni.join(QStringLiteral(", "))),
                           valori);
        }
        // Runs when the row has been written and before Keep, so an exception here also keeps the
        // row from being confirmed.
        StoreExtra();
        scrittura.Keep();
    } catch (CDBException& e) {
        for (const QString& name : copiate)
            CFileAdministrator::RemoveFile(folder, name);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // The fields now hold the archived names, so a further update sees the photos as unchanged and
    // does not copy them again.
    for (int i = 0; i < 2; ++i)
        m_strFoto[i] = m_strFotoLetta[i] = nomi[i];
    return true;
}
