#pragma once
// corvaBizAdministrator's one dialog: the configurations of the program's configuration file
// (the current one for the tools, the default one, new, delete, connection test) and the
// command list that opens the manager tools on the current configuration: the configuration
// editor, backup and restore, the database patcher, the online update, the home page and
// remote assistance.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>
#include <functional>

class CColorComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CDlgDorvoAdministrator : public CDorvoDialog {
    Q_OBJECT
public:
    // The commands by number (item data and image index).
    enum ECommand {
        eCorrezioni = 1,
        eCopie = 2,
        eAggiornamenti = 6,
        eHomePage = 7,
        eConfigurazione = 12,
        eTeleassistenza = 15
    };

    explicit CDlgDorvoAdministrator(QWidget* parent = nullptr);
    ~CDlgDorvoAdministrator() override;

    // The single-user check run after the current configuration changed; false refuses it.
    // By default the program's (CWinAppEx::CheckAndInitEmbeddedInstance), none without one.
    void SetInstanceCheck(std::function<bool()> check) { m_checkInstance = std::move(check); }

    BOOL OnInitDialog() override;
    void OnEventInitButtons() override;

    void OnSelchangeConfigurazione();
    void OnNuova();
    void OnElimina();
    void OnPredefinita();
    void OnProvaConnessione();
    // Runs a command of the list.
    void RunCommand(int number);
    void OnAbout();

    const QString& CurrentName() const { return m_strCurrent; }
    const QString& DefaultName() const { return m_strDefault; }

    QListWidget* m_listComandi;
    CColorComboBox* m_comboConfigurazioni;
    QPushButton* m_btnNuova;
    QPushButton* m_btnElimina;
    QPushButton* m_btnPredefinita;
    QPushButton* m_btnProva;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTitle();
    void FillCombo();
    void ActivateItem(QListWidgetItem* item);
    bool CheckInstance();

    QString m_strCurrent;
    QString m_strDefault;
    std::function<bool()> m_checkInstance;
};
