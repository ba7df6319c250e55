#pragma once
// "Nuova configurazione": a new section of the configuration file naming a database file;
// optionally the database is made anew from a backup. The work runs on a worker behind the
// progress dialog.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgNuovaConfigurazione : public CDorvoDialog {
    Q_OBJECT
public:
    explicit CDlgNuovaConfigurazione(QWidget* parent = nullptr);
    ~CDlgNuovaConfigurazione() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    void OnSelDatabase();
    void OnSelBackup();
    void OnCrea();

    const QString& GetNome() const { return m_strNome; }

    QLineEdit* m_editNome;
    QLineEdit* m_editDatabase;
    QPushButton* m_btnDatabase;
    QPushButton* m_btnDatabaseX;
    QCheckBox* m_checkCrea;
    QLineEdit* m_editBackup;
    QPushButton* m_btnBackup;
    QPushButton* m_btnBackupX;
    // Below the backup: a plain backup cannot be checked before it is restored.
    QLabel* m_labelVerifica;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableBackup();

    QString m_strNome;
    QString m_strDatabase;
    BOOL m_bCrea = FALSE;
    QString m_strBackup;
};
