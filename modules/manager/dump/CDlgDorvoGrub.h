#pragma once
// "Dorvo Grub": writes chosen tables of the current configuration's database as SQL, one file
// a table ("-- TABLE --", a line comment that no name can end, and one INSERT a row) in a folder
// the user chooses, a script that isql reads back. A row whose statement would pass the
// engine's length, or a table whose names a line-reading tool would change, is not written but
// named (in the file and in the run's final message). The run
// reads on a connection of its own, in one read-only snapshot: every table as committed when
// the run began. A table that fails stops the run: its file is removed, the later tables are
// not written, the status names it and the window stays.
#include "framework/dialogs/CDorvoDialog.h"
#include <QStringList>
#include <memory>

class CGrubSnapshot;
class QLabel;
class QLineEdit;
class QProgressBar;

class CDlgDorvoGrub : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgDorvoGrub)
public:
    enum { IDD = 10176 };

    explicit CDlgDorvoGrub(QWidget* parent = nullptr);
    ~CDlgDorvoGrub() override;

    // Dumps one table into its file in the output folder: 1 on success, 0 on a failure (its
    // message shown, the file removed). On the run's snapshot when `database` is the run's
    // connection, else in a read-only snapshot of its own on `database`.
    int GrubTable(const QString& table, CDatabase* database);

    // The folder the files go to (default: "dump" in the data folder).
    void SetCartella(const QString& folder) { m_strCartella = folder; }
    const QString& GetCartella() const { return m_strCartella; }
    // The file a table's rows go to: the name without its padding in lower case, every
    // character outside a-z, 0-9, "_" and "$" as "_", with ".sql".
    static QString FileName(const QString& table);
    // A table's name as RDB$RELATION_NAME holds it, without the blanks that pad it on the right.
    static QString TableName(const QString& relationName);

    void OnEventInitButtons() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    QLineEdit* m_editConfigurazione;
    QLabel* m_labelStato;
    QProgressBar* m_progress;

    // Values a literal could not hold as they are, from the last run ("TABLE.COLUMN, riga N: why").
    QStringList m_problemi;

private:
    bool ChooseFolder();
    void SetStatus(const QString& text);

    QString m_strConfigurazione;
    QString m_strCartella;
    CGrubSnapshot* m_pSnapshot = nullptr;
    QStringList m_usedFiles;
};
