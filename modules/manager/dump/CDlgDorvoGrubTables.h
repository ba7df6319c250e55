#pragma once
// "Seleziona tabelle...": the database's tables (system tables and views on request) for the
// dump to write, read in the dump's own snapshot. "Aggiorna" reads them again with the state
// of the two check boxes.
#include "framework/dialogs/CDorvoDialog.h"
#include <QStringList>

class CGrubSnapshot;
class QCheckBox;
class QListWidget;
class QPushButton;

class CDlgDorvoGrubTables : public CDorvoDialog {
    Q_OBJECT
public:
    enum { IDD = 10177 };

    CDlgDorvoGrubTables(QWidget* parent, CGrubSnapshot& snapshot);
    ~CDlgDorvoGrubTables() override;

    // The query of the list for the two switches.
    static QString TablesQuery(bool system, bool views);

    bool OnEventLoad() override;
    bool OnEventOK() override;
    void OnAggiorna();

    // The names chosen, in the list's order (as listed: the system column's trailing blanks
    // kept).
    QStringList m_tables;
    bool m_bSistema = false;
    bool m_bViste = false;

    QListWidget* m_list;
    QPushButton* m_btnTutte;
    QPushButton* m_btnNessuna;
    QPushButton* m_btnAggiorna;
    QCheckBox* m_checkSistema;
    QCheckBox* m_checkViste;

private:
    void Reload();
    CGrubSnapshot& m_snapshot;
};
