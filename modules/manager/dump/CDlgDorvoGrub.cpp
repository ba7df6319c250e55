/*
 * Exports the tables the user picks as SQL scripts. OnEventOK drives the run: it connects, opens
 * one read snapshot, shows the table picker and then the folder chooser, and calls GrubTable for
 * the names in turn. GrubTable turns rows into INSERT statements through a CGrubCursor, gathers
 * them in memory and writes them to the file in large blocks. During a run m_pSnapshot points at
 * the shared snapshot and m_usedFiles holds the file names already taken, so both are set up
 * before the first GrubTable call; m_problemi collects what the closing warning lists.
 */
#include "manager/dump/CDlgDorvoGrub.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "manager/dump/CDlgDorvoGrubTables.h"
#include "manager/dump/CGrubReader.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgDorvoGrub, CDorvoDialog)

namespace {

// Bytes gathered before they go to the file.
constexpr qsizetype kFlushBytes = 1 << 20;
// The values named in the final message at most.
constexpr int kProblemiMostrati = 20;

// A name as the text of a line comment: what could end the line (and with it the comment)
// becomes a blank.
QByteArray commentText(const QString& name) {
    QString text = name;
    // One character becomes one blank, so the length stays: "A", a line feed and "B" give "A B". A
    // tab is below 0x20 and becomes a blank too.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return text.toUtf8();
}

// A name that a script read line by line cannot give back: the line reader drops a carriage
// return and stops at a NUL (a line feed inside double quotes stays as it is).
bool lostByLineReader(const QString& name) {
    // A name with a carriage return gives true, one with a tab gives false. GrubTable asks this
    // about the raw names, before they are quoted.
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != '\n' && u != '\t') || u == 0x7F;
    });
}

} // namespace

QString CDlgDorvoGrub::TableName(const QString& relationName) {
    // RDB$RELATION_NAME is padded with blanks on the right only: blanks at its start belong
    // to the name (" T" is another table than "T").
    qsizetype end = relationName.size();
    // "T  " gives "T", and a name of blanks alone gives an empty one. Trimming twice changes
    // nothing, so GrubTable and FileName can both do it.
    while (end > 0 && relationName.at(end - 1) == QLatin1Char(' '))
        --end;
    return relationName.left(end);
}

CDlgDorvoGrub::CDlgDorvoGrub(QWidget* parent) : CDorvoDialog(IDD, parent) {
    setWindowTitle(QStringLiteral("Dorvo Grub"));
    m_strCartella = CDataFolder::Path() + QStringLiteral("/dump");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editConfigurazione = FormFields::NewEdit(this, 0, false, true);
    m_editConfigurazione->setMinimumWidth(260);
    CDialogItem::SetID(m_editConfigurazione, 10306);
    form->addRow(QStringLiteral("Configurazione"), m_editConfigurazione);
    layout->addLayout(form);
    m_labelStato = new QLabel(QStringLiteral("Pronto"), this);
    CDialogItem::SetID(m_labelStato, 10316);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    CDialogItem::SetID(m_progress, 10314);
    layout->addWidget(m_labelStato);
    layout->addWidget(m_progress);
    layout->addStretch(1);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgDorvoGrub::~CDlgDorvoGrub() = default;

void CDlgDorvoGrub::OnEventInitButtons() {
    CDorvoDialog::OnEventInitButtons();
    // The captions are set after the base call, so they are the last ones written. A button that
    // is not found is simply left out.
    if (auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(this, IDOK)))
        ok->setText(QStringLiteral("Procedi"));
    if (auto* cancel = qobject_cast<QAbstractButton*>(CDialogItem::Find(this, IDCANCEL)))
        cancel->setText(QStringLiteral("Chiudi"));
}

bool CDlgDorvoGrub::OnEventLoad() {
    // The run works on the current configuration, which the window names.
    if (CApplicationAdministrator* application = CApplicationAdministrator::GetInstance())
        if (CRegistryAdministrator* registry = application->GetRegistry())
            m_editConfigurazione->setText(registry->GetConfigurationName());
    return true;
}

void CDlgDorvoGrub::SetStatus(const QString& text) {
    m_labelStato->setText(text);
    // Painted at once: the export loop keeps this thread busy and does not go back to the event
    // loop that would otherwise repaint the label.
    repaint();
}

QString CDlgDorvoGrub::FileName(const QString& table) {
    QString name = TableName(table).toLower();
    // Lower case comes first, so A-Z survive as a-z: "CITTÀ 1" gives "citt__1.sql". Different
    // names can meet in one result ("A B" and "A_B"), which GrubTable settles.
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        const bool keep = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
        if (!keep)
            c = QLatin1Char('_');
    }
    // Only a name that is empty once trimmed gets here; the file is then "_.sql" instead of a bare
    // extension.
    if (name.isEmpty())
        name = QStringLiteral("_");
    return name + QStringLiteral(".sql");
}

bool CDlgDorvoGrub::ChooseFolder() {
    // The folder is made first so that the chooser has an existing place to open in.
    QDir().mkpath(m_strCartella);
    QFileDialog chooser(this, QStringLiteral("Cartella delle tabelle esportate"), m_strCartella);
    chooser.setObjectName(QStringLiteral("grubFolderChooser"));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    const QString folder = chooser.selectedFiles().constFirst();
    if (!QFileInfo(folder).isDir()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa cartella %1 non esiste.").arg(QDir::toNativeSeparators(folder)),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The member changes only for an accepted, existing folder; a cancelled choice keeps the
    // earlier one, where the next chooser opens again.
    m_strCartella = QDir(folder).absolutePath();
    return true;
}

bool CDlgDorvoGrub::OnEventOK() {
    CWaitCursor wait;
    CApplicationAdministrator* application = CApplicationAdministrator::GetInstance();
    // Declared before the snapshot and so destroyed after it: on an early return the transaction
    // is rolled back while its connection is still there.
    CDatabase database;
    try {
        if (!application->GetConnection()->ConnectDatabase(database, m_strConfigurazione)) {
            AfxMessageBox(QStringLiteral("Impossibile stabilire la connessione con il database"));
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError);
        return false;
    }
    std::unique_ptr<CGrubSnapshot> snapshot;
    try {
        snapshot = std::make_unique<CGrubSnapshot>(database);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError);
        return false;
    }
    QStringList tables;
    {
        // The picker holds a reference to the snapshot and lives only in this block; its names are
        // copied out before it goes.
        CDlgDorvoGrubTables choice(this, *snapshot);
        if (choice.DoModal() != IDOK)
            return false; // the snapshot is rolled back and the connection closed
        tables = choice.m_tables;
    }
    // The picker can be confirmed with nothing selected, so an empty list is handled here. Past
    // this point n is at least 1.
    if (tables.isEmpty() || !ChooseFolder())
        return false;

    const int n = static_cast<int>(tables.size());
    m_problemi.clear();
    m_usedFiles.clear();
    // There is one step more than there are tables: with 3 tables the range is 1 to 4, the bar
    // stands at 3 after the last table and reaches 4 only when the loop is over.
    m_progress->setRange(1, n + 1);
    m_progress->setValue(1);
    // Lent to GrubTable, not owned. It is cleared on both ways out of the loop, since a later
    // GrubTable call would otherwise follow a pointer to a destroyed snapshot.
    m_pSnapshot = snapshot.get();
    for (int i = 1; i <= n; ++i) {
        const QString& name = tables.at(i - 1);
        // The name goes in last, so a "%1" inside it is not taken for a place to fill.
        SetStatus(QStringLiteral("%1 di %2: tabella %3").arg(i).arg(n).arg(name));
        if (!GrubTable(name, &database)) {
            m_pSnapshot = nullptr;
            snapshot->Rollback();
            SetStatus(QStringLiteral("Interrotto alla tabella %1").arg(TableName(name)));
            return false;
        }
        m_progress->setValue(i);
    }
    m_pSnapshot = nullptr;
    m_progress->setValue(n + 1);
    SetStatus(QStringLiteral("%1 di %2: Completato").arg(n).arg(n));
    // The read transaction ends before the message boxes, so it does not stay open while they wait
    // for the user.
    snapshot->Commit();
    if (!m_problemi.isEmpty()) {
        QStringList shown = m_problemi.mid(0, kProblemiMostrati);
        // With 23 entries the message shows 20 and then "... e altri 3".
        if (m_problemi.size() > kProblemiMostrati)
            shown << QStringLiteral("... e altri %1").arg(m_problemi.size() - kProblemiMostrati);
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nAlcune righe non sono state scritte o non potranno essere "
                           "rilette così come sono:\n\n") +
                shown.join(QLatin1Char('\n')),
            MB_ICONEXCLAMATION);
    }
    // The run ends naming what it wrote and where.
    QStringList written = m_usedFiles.mid(0, kProblemiMostrati);
    if (m_usedFiles.size() > kProblemiMostrati)
        written << QStringLiteral("... e altri %1").arg(m_usedFiles.size() - kProblemiMostrati);
    // The three texts go in with a single arg call, which fills the places in one pass: a "%3" in
    // a folder's name stays as it is.
    AfxMessageBox(QStringLiteral("Esportazione completata.\n\n%1 nella cartella %2:\n\n%3")
                      .arg(m_usedFiles.size() == 1
                               ? QStringLiteral("File scritto")
                               : QStringLiteral("%1 file scritti").arg(m_usedFiles.size()),
                           QDir::toNativeSeparators(m_strCartella), written.join(QLatin1Char('\n'))),
                  MB_ICONINFORMATION);
    return true;
}

// Runs from file name to closed file, building rows in `buffer` and sending it on whenever it is
// full. The return value doubles as the signal for OnEventOK to go on or stop.
int CDlgDorvoGrub::GrubTable(const QString& tableName, CDatabase* database) {
    const QString table = TableName(tableName);
    // Two tables whose names give the same file name each get their own file.
    QString fileName = FileName(table);
    if (m_pSnapshot) {
        // If "a_b.sql" is taken, chopped(4) drops ".sql" and the next tries are "a_b_2.sql",
        // "a_b_3.sql" and so on, each built anew from FileName. Outside a run nothing is recorded
        // and the table's file is overwritten.
        for (int k = 2; m_usedFiles.contains(fileName); ++k)
            fileName = FileName(table).chopped(4) + QStringLiteral("_%1.sql").arg(k);
        m_usedFiles << fileName;
    }
    const QString path = QDir(m_strCartella).absoluteFilePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        AfxMessageBox(QStringLiteral("Impossibile creare il file %1:\n%2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        return 0;
    }
    QByteArray buffer;
    buffer.reserve(kFlushBytes + 65536);
    const auto flush = [&]() {
        if (buffer.isEmpty())
            return true;
        // A short write counts as a failure just as an error does.
        const bool written = file.write(buffer) == buffer.size();
        buffer.clear();
        return written;
    };
    const auto writeFailed = [&]() {
        AfxMessageBox(QStringLiteral("Errore di scrittura del file %1:\n%2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
        file.close();
        QFile::remove(path);
        return 0;
    };
    buffer += "-- ";
    buffer += commentText(table);
    buffer += " --\n\n";
    try {
        std::unique_ptr<CGrubSnapshot> own;
        CGrubSnapshot* snapshot = m_pSnapshot;
        // The cursor must read on the connection it was given, so the run's snapshot serves only
        // if it belongs to that very database object. `own` is declared before the cursor and
        // therefore outlives it.
        if (!snapshot || &snapshot->Database() != database) {
            own = std::make_unique<CGrubSnapshot>(*database);
            snapshot = own.get();
        }
        const QString quotedTable = GrubQuoteIdentifier(table);
        CGrubCursor cursor(*snapshot, QStringLiteral("SELECT * FROM ") + quotedTable);
        const int columns = cursor.ColumnCount();
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names << GrubQuoteIdentifier(cursor.ColumnName(c));
        // Built once and copied in front of every row, for example INSERT INTO "T"("A","B") VALUES
        // ( . Naming the columns keeps the values right even if the receiving table orders them
        // differently.
        const QByteArray head =
            "INSERT INTO " + quotedTable.toUtf8() + "(" + names.join(QLatin1Char(',')).toUtf8() + ") VALUES (";
        bool namesLost = lostByLineReader(table);
        for (int c = 0; c < columns; ++c)
            namesLost = namesLost || lostByLineReader(cursor.ColumnName(c));
        if (namesLost) {
            // Its statements would name another table or column: no row is written.
            m_problemi << QStringLiteral(
                              "%1: nome di tabella o colonna con caratteri di controllo, righe non scritte")
                              .arg(QString::fromUtf8(commentText(table)));
            buffer += "-- righe non scritte: nome di tabella o colonna con caratteri di controllo\n";
            cursor.Close();
        }
        qint64 row = 0;
        QString problem;
        while (!namesLost && cursor.Fetch()) {
            ++row;
            const qsizetype start = buffer.size();
            buffer += head;
            for (int c = 0; c < columns; ++c) {
                if (c)
                    buffer += ',';
                // On false the literal NULL is already in the buffer, so the statement keeps its
                // number of values and the row is still written; only the entry in m_problemi
                // tells of the loss.
                if (!cursor.AppendLiteral(c, buffer, &problem))
                    m_problemi << QStringLiteral("%1.%2, riga %3: %4").arg(table, cursor.ColumnName(c)).arg(row).arg(problem);
            }
            buffer += ");";
            // The length is in bytes of UTF-8 and includes the head and the closing ");".
            const qsizetype length = buffer.size() - start;
            if (length > CGrubCursor::kMaxStatement) {
                // A statement the engine would refuse: the row is named, in the file and after the run.
                buffer.truncate(start);
                const QString why =
                    QStringLiteral("istruzione di %1 byte, oltre il massimo di %2: riga non scritta")
                        .arg(length)
                        .arg(CGrubCursor::kMaxStatement);
                buffer += "-- riga " + QByteArray::number(row) + ": " + why.toUtf8();
                m_problemi << QStringLiteral("%1, riga %2: %3")
                                  .arg(QString::fromUtf8(commentText(table)))
                                  .arg(row)
                                  .arg(why);
            }
            buffer += '\n';
            // Checked after a whole row, so a block can pass kFlushBytes by up to one row.
            if (buffer.size() >= kFlushBytes && !flush())
                return writeFailed();
        }
        cursor.Close();
        if (own)
            own->Commit();
    } catch (const CDBException& e) {
        // Reached by a failure of the snapshot, the query, a fetch or a BLOB read. Blocks already
        // written make the file incomplete, so it is removed.
        file.close();
        QFile::remove(path);
        AfxMessageBox(QStringLiteral("Errore nella lettura della tabella %1:\n\n%2").arg(table, e.m_strError));
        return 0;
    }
    // The first flush hands the rest of the buffer to QFile, the second hands QFile's own buffer
    // to the system. A table without rows gets its file with the heading line here.
    if (!flush() || !file.flush())
        return writeFailed();
    file.close();
    // Closing can fail as well, and the error state tells so only after close().
    if (file.error() != QFileDevice::NoError)
        return writeFailed();
    return 1;
}
