/*
 * Edits one company record with its three image rows and saves both so that database and image
 * folder change in step. Build makes the controls, PreLoad the list rows, Load fills the members,
 * and Exchange carries them to and from the controls; the checks and the saves read the members.
 * The selected image row is worked on as a current copy of its path and mark, which
 * ModificaElementoSelezionato writes back. A save writes chosen images under temporary names
 * inside the transaction; Promuovi renames them after the commit, while Fallito rolls back and
 * removes them.
 */
#include "partners/people/CSocietaEditor.h"

#include "controls/CCodiceFiscale.h"
#include "controls/CDlgZoomFoto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "core/CSocietaSet.h"
#include "dblib/CDorvoImageHelper.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "partners/partners/CodeTableSql.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/SocietaDb.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// These arrays and the files[] lists in Load and in the two saves share one order. A row index
// means the same image in all of them, so a change of order has to be made everywhere.
const char* const kKinds[CSocietaEditor::ROWS] = {"logo", "testata", "piepagina"};
const char* const kTitles[CSocietaEditor::ROWS] = {"LOGO", "TESTATA", "PIÈ PAGINA"};
const char* const kSizes[CSocietaEditor::ROWS] = {"643 x 320 pixel", "1800 x 450 pixel", "?? x ?? pixel"};

QString RelativeName(long code, int row) {
    // The code is padded to at least three digits: code 7 and row 0 give "img/007_logo.jpg", while
    // 1234 is not cut and gives "img/1234_logo.jpg".
    return QString::asprintf("img/%03ld_%s.jpg", code, kKinds[row]);
}

QLineEdit* SocietaEdit(QWidget* parent, int id, int maxLength) {
    return FormFields::NewEditWithId(parent, id, maxLength, false);
}

// An edit's text, NULL when empty.
void Testo(CSocietaSet& rs, QString& field, const QString& value) {
    // `field` has to be a member of `rs` itself, because SetFieldNull finds the column by the
    // member's address.
    field = value;
    if (value.isEmpty())
        rs.SetFieldNull(&field);
}
} // namespace

// The picture of the selected row, drawn keeping its proportions; a click zooms it.
class CSocietaEditor::CImmagineFrame : public QFrame {
public:
    CImmagineFrame(CSocietaEditor* editor, QWidget* parent) : QFrame(parent), m_pEditor(editor) {
        setFrameShape(QFrame::Box);
        setMinimumSize(240, 120);
    }
    // The area inside the frame, inset by 2 pixels.
    QRect CalcImageRect() const { return rect().adjusted(2, 2, -2, -2); }
    // Passed to ShowProportionalImage at each paint and read by OnZoom as the thumbnail size.
    QSize m_sizeDrawn;

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        // The path is asked for at each paint, so update() is enough to show another row or a
        // newly chosen file.
        const QString path = m_pEditor->GetLogoFilePath();
        if (path.isEmpty())
            return;
        QPainter painter(this);
        CDorvoImageHelper::ShowProportionalImage(&painter, path, CalcImageRect(), m_sizeDrawn, 0.0f);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && CalcImageRect().contains(event->position().toPoint()))
            m_pEditor->OnZoom();
        QFrame::mousePressEvent(event);
    }

private:
    CSocietaEditor* m_pEditor;
};

QString CSocietaEditor::Kind(int row) {
    return QString::fromLatin1(kKinds[row]);
}

CSocietaEditor::CSocietaEditor(CDorvoWindow<CDialog>* owner)
    : m_pOwner(owner), m_dataInserimento(COleDateTime::GetCurrentTime()) {}

CSocietaEditor::~CSocietaEditor() {
    // Promuovi and Fallito both empty the lists, so files are left here only when a save was
    // broken off in some other way.
    Scarta();
}

bool CSocietaEditor::IsInsert() const {
    // Both operations count as a new record: Load proposes a code instead of reading a row, and
    // the code edit stays writable.
    return m_pOwner->GetOperation() == eOperationInsert || m_pOwner->GetOperation() == eOperationNew;
}

void CSocietaEditor::Build(QBoxLayout* layout) {
    QWidget* w = m_pOwner;
    // Nine digits at most keep the code within a 32-bit long: 999999999 is below 2147483647.
    m_editCodice = SocietaEdit(w, 1001, 9);
    m_editCodice->setAlignment(Qt::AlignRight);
    m_editCodice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodice));
    m_editNome = SocietaEdit(w, 1002, 100);
    m_editRagioneSociale = SocietaEdit(w, 1003, 255);
    m_editPartitaIva = SocietaEdit(w, 1004, 11);
    m_editPartitaIva->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editPartitaIva));
    m_editCodiceFiscale = SocietaEdit(w, 1005, 16);
    m_editInfo1 = SocietaEdit(w, 1006, 0);
    m_editInfo2 = SocietaEdit(w, 1007, 0);
    m_dateInserimento = new QDateTimeEdit(w);
    m_dateInserimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateInserimento->setCalendarPopup(true);
    CDialogItem::SetID(m_dateInserimento, 1008);
    m_listImmagini = new CDorvoListCtrl(w);
    CDialogItem::SetID(m_listImmagini, 1009);
    m_listImmagini->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listImmagini->setMinimumHeight(100);
    m_editFile = SocietaEdit(w, 1010, 512);
    m_editFile->setReadOnly(true);
    m_btnSeleziona = new QPushButton(QStringLiteral("..."), w);
    CDialogItem::SetID(m_btnSeleziona, 1011);
    m_btnRimuovi = new QPushButton(QStringLiteral("X"), w);
    CDialogItem::SetID(m_btnRimuovi, 1012);
    // Both pointers name the same widget; the typed one is needed to reach m_sizeDrawn, which
    // QFrame does not have.
    m_pFrame = new CImmagineFrame(this, w);
    m_frameImmagine = m_pFrame;
    CDialogItem::SetID(m_frameImmagine, 1013);

    auto* grid = new QGridLayout;
    const struct {
        const char* label;
        QWidget* field;
    } left[] = {{"Codice", m_editCodice},
                {"Nome", m_editNome},
                {"Ragione sociale", m_editRagioneSociale},
                {"Partita IVA", m_editPartitaIva},
                {"Codice fiscale", m_editCodiceFiscale}},
      right[] = {{"Info 1 (Tel., Fax, ecc.)", m_editInfo1},
                 {"Info 2 (email, web, ecc.)", m_editInfo2},
                 {"Data inserimento", m_dateInserimento}};
    // The left group takes grid columns 0 and 1, the right group 2 and 3; the row advances with
    // the field, after its label has been placed.
    int row = 0;
    for (const auto& f : left) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), w), row, 0);
        grid->addWidget(f.field, row++, 1);
    }
    row = 0;
    for (const auto& f : right) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), w), row, 2);
        grid->addWidget(f.field, row++, 3);
    }
    layout->addLayout(grid);
    auto* immagini = new QGroupBox(QStringLiteral("File immagini"), w);
    auto* box = new QHBoxLayout(immagini);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(m_listImmagini, 1);
    auto* file = new QHBoxLayout;
    file->addWidget(m_editFile, 1);
    file->addWidget(m_btnSeleziona);
    file->addWidget(m_btnRimuovi);
    sinistra->addLayout(file);
    box->addLayout(sinistra, 2);
    box->addWidget(m_frameImmagine, 1);
    layout->addWidget(immagini, 1);

    // The window is the context object, so the connections end with it. The lambdas hold this
    // editor's address, so the editor must not go away while the window can still send these
    // signals.
    QObject::connect(m_btnSeleziona, &QPushButton::clicked, w, [this] { OnSelezionaFile(); });
    QObject::connect(m_btnRimuovi, &QPushButton::clicked, w, [this] { OnRimuoviFile(); });
    QObject::connect(m_listImmagini->selectionModel(), &QItemSelectionModel::selectionChanged, w,
                     [this] { OnSelezioneRiga(); });
}

void CSocietaEditor::PreLoad() {
    using T = CDorvoListColumnInfo;
    // The rows keep their fixed order.
    m_listImmagini->SetSortable(false);
    CDorvoListWindowSupport::InsertColumn(*m_listImmagini, 0, QStringLiteral("File"), 83, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listImmagini, 1, QStringLiteral("Percorso"), 420, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listImmagini, 2, QStringLiteral("Dim. CONSIGLIATA"), 130,
                                          LVCFMT_CENTER, T::eText);
    // Load writes the paths into these rows, so they have to exist before it runs.
    for (int row = 0; row < ROWS; ++row) {
        m_listImmagini->InsertItem(row, QString::fromUtf8(kTitles[row]));
        m_listImmagini->SetItemText(row, 2, QString::fromUtf8(kSizes[row]));
    }
    const bool colours = m_pOwner->GetOperation() != eOperationView;
    for (QWidget* optional : {static_cast<QWidget*>(m_editInfo1), static_cast<QWidget*>(m_editInfo2),
                              static_cast<QWidget*>(m_editCodiceFiscale)})
        PartnerFormUi::PaintOptional(optional, colours);
    // No row is selected yet; OnSelezioneRiga switches the buttons on with a selection, except in
    // view mode.
    m_btnSeleziona->setEnabled(false);
    m_btnRimuovi->setEnabled(false);
    // The key of a stored company never changes.
    m_editCodice->setReadOnly(!IsInsert());
}

bool CSocietaEditor::Load(long id) {
    // Without a registry or a stored value the folder stays empty, and SalvaImmagine then writes
    // no picture.
    m_strReportFolder.clear();
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Report Path"), m_strReportFolder);
    if (!m_strReportFolder.isEmpty() && !m_strReportFolder.endsWith(QLatin1Char('/')))
        m_strReportFolder += QLatin1Char('/');
    CDatabase* db = m_pOwner->GetDatabase();
    try {
        // A new company has no row to read. The proposed code fills the code field and is also
        // kept apart, since SaveNew hands PrendiCodice both the proposal and what the field holds
        // by then.
        if (IsInsert()) {
            m_lCodiceProposto =
                SocietaDb::CodiceProposto(db, QStringLiteral("SOCIETA"), QStringLiteral("GEN_SOCIETA_ID"));
            m_lCodice = m_lCodiceProposto;
            return true;
        }
        CSocietaSet rs(db);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            AfxMessageBox(CodeTableSql::GoneMessage(), MB_OK | MB_ICONWARNING);
            return false;
        }
        m_lCodice = rs.m_ID;
        m_strNome = rs.m_NOME;
        m_strRagioneSociale = rs.m_RAGIONESOCIALE;
        m_strPartitaIva = rs.m_PARTITAIVA;
        m_strCodiceFiscale = rs.m_CODICEFISCALE;
        m_strInfo1 = rs.m_INFO1;
        m_strInfo2 = rs.m_INFO2;
        // A NULL date leaves the moment set by the constructor.
        if (!rs.IsFieldNull(&rs.m_DATAINSERIMENTO))
            m_dataInserimento = COleDateTime(ToQDateTime(rs.m_DATAINSERIMENTO));
        const QString* files[ROWS] = {&rs.m_FILE_LOGO, &rs.m_FILE_TESTATA, &rs.m_FILE_PIEPAGINA};
        for (int row = 0; row < ROWS; ++row) {
            // Mark 0 says that the path is relative to the report folder.
            m_immagini[row] = {*files[row], 0, *files[row]};
            m_listImmagini->SetItemText(row, 1, *files[row]);
        }
    } catch (const CDBException& e) {
        m_pOwner->AfxMessageBox(e);
        return false;
    }
    return true;
}

// The direction is set by `pDX`. CheckFields and Scrivi read only the members, so an exchange from
// the controls has to come before them or they work on old values.
void CSocietaEditor::Exchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editCodice, m_lCodice);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    DDX_Text(pDX, m_editInfo1, m_strInfo1);
    DDX_Text(pDX, m_editInfo2, m_strInfo2);
    DDX_DateTimeCtrl(pDX, m_dateInserimento, m_dataInserimento);
}

bool CSocietaEditor::CheckFields() {
    auto refuse = [](const char* text, QWidget* field) {
        AfxMessageBox(QString::fromUtf8(text), MB_OK | MB_ICONWARNING);
        field->setFocus();
        return false;
    };
    // The three mandatory texts are tested trimmed, so blanks alone are refused. The number checks
    // further down only ask a question: a yes lets the value through, any other answer refuses it.
    if (m_strNome.trimmed().isEmpty())
        return refuse("ATTENZIONE!\n\nInserire il nome della società.", m_editNome);
    if (m_strRagioneSociale.trimmed().isEmpty())
        return refuse("ATTENZIONE!\n\nInserire la ragione sociale della società.", m_editRagioneSociale);
    if (m_strPartitaIva.trimmed().isEmpty())
        return refuse("ATTENZIONE!\n\nInserire la partita iva della società", m_editPartitaIva);
    const QString domandaPartitaIva = CCodiceFiscale::DomandaPartitaIVA(m_strPartitaIva);
    if (!domandaPartitaIva.isEmpty() && AfxMessageBox(domandaPartitaIva, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_editPartitaIva->setFocus();
        return false;
    }
    // The tax code is optional, so an empty one raises no question.
    const QString domandaCodiceFiscale =
        m_strCodiceFiscale.isEmpty() ? QString() : CCodiceFiscale::DomandaCodiceFiscale(m_strCodiceFiscale);
    if (!domandaCodiceFiscale.isEmpty() && AfxMessageBox(domandaCodiceFiscale, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_editCodiceFiscale->setFocus();
        return false;
    }
    return true;
}

void CSocietaEditor::Scrivi(CSocietaSet& rs) const {
    rs.m_NOME = m_strNome;
    rs.m_RAGIONESOCIALE = m_strRagioneSociale;
    rs.m_PARTITAIVA = m_strPartitaIva;
    Testo(rs, rs.m_CODICEFISCALE, m_strCodiceFiscale);
    // Only the day is kept: 14:35 is stored as 00:00 of the same day.
    rs.m_DATAINSERIMENTO = ToTimestampStruct(QDateTime(m_dataInserimento.ToQDateTime().date(), QTime(0, 0)));
    Testo(rs, rs.m_INFO1, m_strInfo1);
    Testo(rs, rs.m_INFO2, m_strInfo2);
}

void CSocietaEditor::SalvaImmagine(int row, long code, QString& value, bool& null) {
    const SImmagine& immagine = m_immagini[row];
    // Only mark 1 brings a file to write. Mark 0 with a path is a stored image nobody replaced,
    // and `value` and `null` keep what the caller put in.
    if (immagine.mark != 1) {
        // Emptied with "X" (the old file stays in the folder) or never given.
        if (immagine.path.isEmpty()) {
            value.clear();
            null = true;
        }
        return;
    }
    // The name ends in .jpg whatever was chosen, because the source is encoded again: a PNG picked
    // as header of company 12 becomes "img/012_testata.jpg".
    const QString relative = RelativeName(code, row);
    bool saved = false;
    if (!m_strReportFolder.isEmpty()) {
        const QString target = m_strReportFolder + relative;
        if (QDir().mkpath(QFileInfo(target).path())) {
            // A name of its own beside the final one: the final file is replaced only after
            // the row has been committed.
            QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
            // The file has to outlive this block, since Promuovi renames it after the commit; from
            // here on the two lists keep track of it.
            temp.setAutoRemove(false);
            if (temp.open()) {
                const QString tempName = temp.fileName();
                temp.close();
                // Entered before the encoding, so that Fallito or the destructor can remove the
                // file if the save breaks off. The lists grow and shrink together: entry i of one
                // belongs to entry i of the other.
                m_scritti << tempName;
                m_destinazioni << target;
                // The source may be the final file itself, picked again from the report folder;
                // writing to another name keeps it intact while it is read.
                saved = CDorvoImageHelper::SaveImageAsJPEG(immagine.path, tempName, 100);
                if (!saved) {
                    QFile::remove(tempName);
                    m_scritti.removeLast();
                    m_destinazioni.removeLast();
                }
            }
        }
    }
    // The save goes on without this picture: SaveNew started from NULL and stores NULL, SaveUpdate
    // started from the stored name and keeps it.
    if (!saved) {
        AfxMessageBox(
            QStringLiteral("Si è verificato un errore durante\nl'impostazione del file '%1' della società.\n"
                           "Pertanto il file selezionato verrà ignorato.")
                .arg(Kind(row)),
            MB_OK | MB_ICONWARNING);
        return;
    }
    value = relative;
    null = false;
}

// Called after the commit, when the record already holds the final names. A failed rename can no
// longer undo the save, so its temporary file is removed, the others are still tried and the
// failures are reported in one box.
void CSocietaEditor::Promuovi() {
    QStringList failed;
    for (int i = 0; i < m_scritti.size(); ++i) {
        // rename() replaces the old file in one step.
        if (std::rename(QFile::encodeName(m_scritti[i]).constData(),
                        QFile::encodeName(m_destinazioni[i]).constData()) != 0) {
            QFile::remove(m_scritti[i]);
            failed << m_destinazioni[i];
        }
    }
    m_scritti.clear();
    m_destinazioni.clear();
    if (!failed.isEmpty())
        AfxMessageBox(QStringLiteral(
                          "ATTENZIONE!\n\nLa società è stata salvata, ma non è stato possibile scrivere:\n%1")
                          .arg(failed.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONWARNING);
}

// Leaves the final files alone, as m_scritti holds temporary names only; a second call finds
// nothing to do.
void CSocietaEditor::Scarta() {
    for (const QString& name : m_scritti)
        QFile::remove(name);
    m_scritti.clear();
    m_destinazioni.clear();
}

bool CSocietaEditor::Fallito(const CDBException& e) {
    CDatabase* db = m_pOwner->GetDatabase();
    // The exception may come from BeginTrans itself, with no transaction to roll back. Rollback
    // and clean-up come before the message, so neither waits for the user.
    if (db->IsInTransaction())
        db->Rollback();
    Scarta();
    m_pOwner->AfxMessageBox(e);
    return false;
}

bool CSocietaEditor::SaveNew(long& id) {
    CDatabase* db = m_pOwner->GetDatabase();
    try {
        db->BeginTrans();
        long key = -1;
        QString error;
        // The key is settled first because the image names contain it. On refusal the transaction
        // ends before the message box, so it is not held open while the user reads.
        if (!SocietaDb::PrendiCodice(db, QStringLiteral("SOCIETA"), QStringLiteral("GEN_SOCIETA_ID"),
                                     m_lCodiceProposto, m_lCodice, QStringLiteral("società"), key, error)) {
            db->Rollback();
            AfxMessageBox(error, MB_OK | MB_ICONWARNING);
            m_editCodice->setFocus();
            return false;
        }
        CSocietaSet rs(db);
        // ID is the key, so this filter selects no row; the set is opened only to add one.
        rs.m_strFilter = QStringLiteral("ID IS NULL");
        rs.Open();
        rs.AddNew();
        rs.m_ID = key;
        Scrivi(rs);
        QString* files[ROWS] = {&rs.m_FILE_LOGO, &rs.m_FILE_TESTATA, &rs.m_FILE_PIEPAGINA};
        for (int row = 0; row < ROWS; ++row) {
            QString value;
            bool null = true;
            SalvaImmagine(row, key, value, null);
            *files[row] = value;
            if (null)
                rs.SetFieldNull(files[row]);
        }
        rs.Update();
        rs.Close();
        db->CommitTrans();
        // Set only after the commit, so a refused save leaves the caller's `id` as it was.
        id = key;
        m_lCodice = key;
    } catch (const CDBException& e) {
        return Fallito(e);
    }
    Promuovi();
    return true;
}

bool CSocietaEditor::SaveUpdate(long id) {
    CDatabase* db = m_pOwner->GetDatabase();
    try {
        db->BeginTrans();
        CSocietaSet rs(db);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        // The company was deleted after it was loaded; nothing has been written yet, so the
        // rollback just ends the transaction.
        if (rs.IsEOF()) {
            db->Rollback();
            AfxMessageBox(CodeTableSql::GoneMessage(), MB_OK | MB_ICONWARNING);
            return false;
        }
        rs.Edit();
        Scrivi(rs);
        QString* files[ROWS] = {&rs.m_FILE_LOGO, &rs.m_FILE_TESTATA, &rs.m_FILE_PIEPAGINA};
        for (int row = 0; row < ROWS; ++row) {
            // Skips a row nobody touched. "X" also leaves mark 0, but its empty path differs from
            // a stored name, so the row goes on to be cleared; a picked file has mark 1 and is
            // written even if the path is equal.
            if (m_immagini[row].path == *files[row] && m_immagini[row].mark == 0)
                continue;
            // Starting from the database's value protects a change made elsewhere: if the form
            // loaded "img/007_logo.jpg" and the field has since become NULL, the texts differ,
            // SalvaImmagine returns at once for mark 0 and the NULL stays.
            QString value = *files[row];
            bool null = rs.IsFieldNull(files[row]);
            SalvaImmagine(row, id, value, null);
            *files[row] = value;
            if (null)
                rs.SetFieldNull(files[row]);
        }
        rs.Update();
        rs.Close();
        db->CommitTrans();
    } catch (const CDBException& e) {
        return Fallito(e);
    }
    Promuovi();
    for (int row = 0; row < ROWS; ++row)
        m_immagini[row].stored = m_immagini[row].path;
    return true;
}

// Makes `row` the current one. With -1 (nothing selected) or another index outside the rows the
// current file becomes empty, which the drawing and the zoom take as no picture.
void CSocietaEditor::GetFileInfo(int row) {
    m_nCorrente = row;
    if (row < 0 || row >= ROWS) {
        m_strCorrente.clear();
        m_nMarkCorrente = 0;
    } else {
        m_strCorrente = m_immagini[row].path;
        m_nMarkCorrente = m_immagini[row].mark;
    }
}

QString CSocietaEditor::GetLogoFilePath() const {
    if (m_strCorrente.isEmpty())
        return {};
    // A picked file has its full path already; a stored name needs the report folder in front.
    if (m_nMarkCorrente == 1)
        return m_strCorrente;
    return m_strReportFolder + m_strCorrente;
}

void CSocietaEditor::ModificaElementoSelezionato() {
    // With no row selected the index is -1 and would write outside the array.
    if (m_nCorrente < 0 || m_nCorrente >= ROWS)
        return;
    m_immagini[m_nCorrente].path = m_strCorrente;
    m_immagini[m_nCorrente].mark = m_nMarkCorrente;
    m_listImmagini->SetItemText(m_nCorrente, 1, m_strCorrente);
    m_editFile->setText(m_strCorrente);
    RepaintImage();
}

void CSocietaEditor::OnSelezioneRiga() {
    // GetNextItem gives -1 when no row is selected; that empties the current file and disables
    // both buttons.
    const int row = m_listImmagini->GetNextItem(-1, LVNI_SELECTED);
    GetFileInfo(row);
    m_editFile->setText(m_strCorrente);
    const bool enable = row >= 0 && m_pOwner->GetOperation() != eOperationView;
    m_btnSeleziona->setEnabled(enable);
    m_btnRimuovi->setEnabled(enable);
    RepaintImage();
}

void CSocietaEditor::RepaintImage() {
    m_frameImmagine->setCursor(m_strCorrente.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_frameImmagine->update();
}

void CSocietaEditor::OnSelezionaFile() {
    if (m_nCorrente < 0)
        return;
    CDlgSelezionaImmagine picker(m_pOwner, QStringLiteral(".jpg;.bmp;.gif;.png"));
    picker.SetPath(GetLogoFilePath());
    if (picker.DoModal() != IDOK || picker.GetPath().isEmpty())
        return;
    m_strCorrente = picker.GetPath();
    // The mark has to change with the path: if it stayed 0, GetLogoFilePath would put the report
    // folder in front and SalvaImmagine would write nothing.
    m_nMarkCorrente = 1;
    ModificaElementoSelezionato();
}

void CSocietaEditor::OnRimuoviFile() {
    if (m_nCorrente < 0)
        return;
    // Only the form changes here; the field becomes NULL with the next save.
    m_strCorrente.clear();
    m_nMarkCorrente = 0;
    ModificaElementoSelezionato();
}

void CSocietaEditor::OnZoom() {
    const QString path = GetLogoFilePath();
    // A stored name can point to a file that is no longer in the folder; the click then does
    // nothing.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    CDlgZoomFoto zoom(m_pOwner);
    zoom.SetPathFoto(path);
    zoom.SetZoomScale(1.0f, 1);
    zoom.SetThumbnailSize(m_pFrame->m_sizeDrawn.width(), m_pFrame->m_sizeDrawn.height());
    zoom.DoModal();
}
