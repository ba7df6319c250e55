/*
 * Runs the administration window: a list of commands above a group that selects, adds, deletes and
 * tests configurations. m_strCurrent holds the chosen configuration and m_strDefault the default
 * one; OnInitDialog reads both from the registry object before the title and the combo are built
 * from them. A choice in the combo goes through OnSelchangeConfigurazione, which records it and
 * takes it back if CheckInstance refuses. A double click or Enter in the list reaches RunCommand
 * through ActivateItem, with the number stored in the list item.
 */
#include "administrator/CDlgDorvoAdministrator.h"
#include "about/CDlgAboutMain.h"
#include "administrator/CDlgNuovaConfigurazione.h"
#include "controls/CColorComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CWinAppEx.h"
#include "framework/dbtools/CDorvoUpdateAdministrator.h"
#include "manager/config/CDlgDorvoConfigurazione.h"
#include "manager/dbtools/CDlgDorvoBackup.h"
#include "manager/dbtools/CDlgDorvoDBPatcher.h"
#include "platform/CDBException.h"
#include "platform/CRegistry.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks the default configuration's row in the combo.
constexpr COLORREF kDefaultColour = RGB(192, 240, 192);

CRegistryAdministrator* registry() {
    return CApplicationAdministrator::GetInstance()->GetRegistry();
}

// One row of the command list. The number, not the position, identifies the command, so rows can
// be reordered without touching RunCommand.
struct SCommand {
    const char* text;
    int number;
    QStyle::StandardPixmap picture;
};

// The list shows the commands in this order. A new entry also needs its case in RunCommand,
// otherwise activating it does nothing.
const SCommand kCommands[] = {
    {"Configurazione", CDlgDorvoAdministrator::eConfigurazione, QStyle::SP_FileDialogDetailedView},
    {"Copie di sicurezza", CDlgDorvoAdministrator::eCopie, QStyle::SP_DialogSaveButton},
    {"Correzioni", CDlgDorvoAdministrator::eCorrezioni, QStyle::SP_FileDialogContentsView},
    {"Aggiornamenti", CDlgDorvoAdministrator::eAggiornamenti, QStyle::SP_BrowserReload},
    {"Teleassistenza", CDlgDorvoAdministrator::eTeleassistenza, QStyle::SP_ComputerIcon},
    {"Home Page", CDlgDorvoAdministrator::eHomePage, QStyle::SP_DirHomeIcon},
};

} // namespace

CDlgDorvoAdministrator::CDlgDorvoAdministrator(QWidget* parent) : CDorvoDialog(2, parent) {
    setWindowTitle(QStringLiteral("corvaBizAdministrator"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    m_listComandi = new QListWidget(this);
    CDialogItem::SetID(m_listComandi, 106);
    m_listComandi->setViewMode(QListView::ListMode);
    m_listComandi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listComandi->setIconSize(QSize(32, 32));
    m_listComandi->setStyleSheet(QStringLiteral("QListWidget { background: rgb(235, 235, 255); }"));
    // Lets eventFilter handle Enter and Tab before the list does.
    m_listComandi->installEventFilter(this);

    auto* group = new QGroupBox(QStringLiteral("Configurazione"), this);
    auto* grid = new QGridLayout(group);
    m_comboConfigurazioni = new CColorComboBox(group);
    CDialogItem::SetID(m_comboConfigurazioni, 107);
    m_btnNuova = new QPushButton(QStringLiteral("Nuova"), group);
    CDialogItem::SetID(m_btnNuova, 108);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina"), group);
    CDialogItem::SetID(m_btnElimina, 109);
    m_btnPredefinita = new QPushButton(QStringLiteral("Predefinita"), group);
    CDialogItem::SetID(m_btnPredefinita, 111);
    m_btnProva = new QPushButton(QStringLiteral("Prova connessione al database"), group);
    CDialogItem::SetID(m_btnProva, 122);
    grid->addWidget(m_comboConfigurazioni, 0, 0, 1, 3);
    grid->addWidget(m_btnNuova, 1, 0);
    grid->addWidget(m_btnElimina, 1, 1);
    grid->addWidget(m_btnPredefinita, 1, 2);
    grid->addWidget(m_btnProva, 2, 0, 1, 3);
    // Keeps Enter in the dialog from pressing one of these buttons, which include the deletion.
    for (QPushButton* b : {m_btnNuova, m_btnElimina, m_btnPredefinita, m_btnProva})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_listComandi, 1);
    layout->addWidget(group);
    resize(420, 460);

    // The window's menu (a context menu here): the about box.
    auto* about = new QAction(QStringLiteral("Informazioni su corvaBizAdministrator..."), this);
    connect(about, &QAction::triggered, this, [this] { OnAbout(); });
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex or
    // clear. FillCombo can therefore rebuild the box without triggering a switch, and code that
    // changes the selection has to call OnSelchangeConfigurazione itself.
    connect(m_comboConfigurazioni, QOverload<int>::of(&QComboBox::activated), this,
            [this] { OnSelchangeConfigurazione(); });
    connect(m_btnNuova, &QPushButton::clicked, this, [this] { OnNuova(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnElimina(); });
    connect(m_btnPredefinita, &QPushButton::clicked, this, [this] { OnPredefinita(); });
    connect(m_btnProva, &QPushButton::clicked, this, [this] { OnProvaConnessione(); });
    connect(m_listComandi, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ActivateItem(item); });
}

CDlgDorvoAdministrator::~CDlgDorvoAdministrator() = default;

void CDlgDorvoAdministrator::OnEventInitButtons() {
    // No OK or Cancel button: the window's close box ends the program.
}

BOOL CDlgDorvoAdministrator::OnInitDialog() {
    CDorvoDialog::OnInitDialog();
    // Both names are needed before the next steps: the title shows the current one, and FillCombo
    // compares each entry with both.
    m_strCurrent = registry()->GetConfigurationName();
    registry()->GetDefaultConfig(m_strDefault);
    SetTitle();
    FillCombo();
    // Filled once only, so running the initialisation again does not double the commands.
    if (m_listComandi->count() == 0) {
        for (const SCommand& c : kCommands) {
            auto* item = new QListWidgetItem(style()->standardIcon(c.picture), QString::fromUtf8(c.text),
                                             m_listComandi);
            // ActivateItem reads the command number back from this role.
            item->setData(Qt::UserRole, c.number);
        }
    }
    return TRUE;
}

// Puts the configuration in brackets after the program's name: with "Prova" chosen, a program
// named "abc" shows "abc [Prova]". The fixed name serves when there is no application object.
void CDlgDorvoAdministrator::SetTitle() {
    const QString name = AfxGetApp() ? AfxGetApp()->m_pszAppName : QStringLiteral("corvaBizAdministrator");
    setWindowTitle(name + QStringLiteral(" [") + m_strCurrent + QStringLiteral("]"));
}

// Rebuilds the combo from the stored names, colours the default and selects m_strCurrent. Callers
// set m_strCurrent and m_strDefault first, because both are only compared here.
void CDlgDorvoAdministrator::FillCombo() {
    m_comboConfigurazioni->clear();
    QStringList names;
    registry()->GetINIConfigNames(names);
    int selected = -1;
    for (const QString& name : names) {
        if (name == QLatin1String("Default"))
            continue;
        // The row comes from AddString and not from a loop counter, because the skipped "Default"
        // entry would put a counter out of step.
        const int index =
            m_comboConfigurazioni->AddString(name, name == m_strDefault ? kDefaultColour : CLR_NONE);
        if (name == m_strCurrent)
            selected = index;
    }
    // With no match the index is -1 and nothing is selected. Emptying m_strCurrent then makes
    // RunCommand and OnPredefinita refuse to act on a name that is not in the list.
    m_comboConfigurazioni->setCurrentIndex(selected);
    if (selected < 0)
        m_strCurrent.clear();
}

// Asks whether the chosen configuration may be used. The m_checkInstance hook, when set, replaces
// the application's own check; with neither available the answer is yes.
bool CDlgDorvoAdministrator::CheckInstance() {
    if (m_checkInstance)
        return m_checkInstance();
    if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        return app->CheckAndInitEmbeddedInstance();
    return true;
}

// Makes the combo's selection the current configuration. The registry object still holds the
// previous name at this point, which serves both to detect a change and to undo it.
void CDlgDorvoAdministrator::OnSelchangeConfigurazione() {
    const QString previous = registry()->GetConfigurationName();
    m_strCurrent =
        m_comboConfigurazioni->currentIndex() < 0 ? QString() : m_comboConfigurazioni->currentText();
    if (m_strCurrent == previous)
        return;
    // The new name is already in force while CheckInstance runs, so a refusal has to restore the
    // member, the combo, the registry object and the title together.
    registry()->SetConfigurationName(m_strCurrent);
    SetTitle();
    if (!CheckInstance()) {
        m_strCurrent = previous;
        m_comboConfigurazioni->setCurrentIndex(m_comboConfigurazioni->findText(previous));
        registry()->SetConfigurationName(previous);
        SetTitle();
    }
}

void CDlgDorvoAdministrator::OnNuova() {
    CDlgNuovaConfigurazione dlg(this);
    if (dlg.DoModal() == IDCANCEL)
        return;
    AfxMessageBox(QStringLiteral("Operazione terminata."), MB_ICONINFORMATION);
    // Set before FillCombo so that the new configuration is the one selected.
    // OnSelchangeConfigurazione then reads it from the combo and switches to it.
    m_strCurrent = dlg.GetNome();
    FillCombo();
    OnSelchangeConfigurazione();
    // Needed even after the call above, which returns without touching the title when the registry
    // object already has this name.
    SetTitle();
}

void CDlgDorvoAdministrator::OnElimina() {
    if (m_comboConfigurazioni->currentIndex() < 0)
        return;
    // No is the preselected answer, so a hasty Enter does not delete anything.
    if (AfxMessageBox(
            QStringLiteral("ATTENZIONE!\nEliminando una configurazione si potrebbe compromettere\nil "
                           "corretto funzionamento del software.\n\nSicuri di voler continuare?"),
            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    m_comboConfigurazioni->removeItem(m_comboConfigurazioni->currentIndex());
    // Removing the row moves the combo to another entry but does not emit activated, so
    // m_strCurrent still names the configuration to delete. The combo's own text would by now be
    // the wrong one.
    registry()->DeleteConfigName(m_strCurrent);
    // Both names are read again after the deletion, since the deleted configuration may have been
    // the current one, the default or both.
    m_strCurrent = registry()->GetConfigurationName();
    registry()->GetDefaultConfig(m_strDefault);
    FillCombo();
    OnSelchangeConfigurazione();
    SetTitle();
}

// Makes the current configuration the default after a confirmation. It does nothing when none is
// chosen or when the chosen one is the default already.
void CDlgDorvoAdministrator::OnPredefinita() {
    if (m_strCurrent.isEmpty() || m_strCurrent == m_strDefault)
        return;
    if (AfxMessageBox(
            QStringLiteral("ATTENZIONE!\nImpostando una nuova configurazione predefinita si potrebbe\n"
                           "compromettere il corretto funzionamento del software.\n\nSicuri di voler "
                           "continuare?"),
            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    registry()->SetDefaultConfig(m_strCurrent);
    // Kept in step with the stored default, so that FillCombo moves the colour to the new row.
    m_strDefault = m_strCurrent;
    FillCombo();
    m_comboConfigurazioni->update();
}

// Tries a connection and reports the result. Connect signals failure by throwing CDBException,
// whose text is shown to the user.
void CDlgDorvoAdministrator::OnProvaConnessione() {
    CWaitCursor wait;
    CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
    try {
        connection->Connect(QString());
        AfxMessageBox(QStringLiteral("La connessione ha avuto successo!"), MB_ICONINFORMATION);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONERROR);
    }
    // Reached after success and after a reported database error alike, so the trial connection is
    // not left open.
    connection->Disconnect();
}

void CDlgDorvoAdministrator::ActivateItem(QListWidgetItem* item) {
    if (item)
        RunCommand(item->data(Qt::UserRole).toInt());
}

// Runs one command of the list to its end. The cases have their own braces because they declare
// local objects, which are destroyed as soon as the command finishes.
void CDlgDorvoAdministrator::RunCommand(int number) {
    // Applies to every command, including those that do not use the configuration directly, such
    // as the home page.
    if (m_strCurrent.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\nConfigurazione non valida!"), MB_ICONERROR);
        return;
    }
    CWaitCursor wait;
    switch (number) {
    case eConfigurazione: {
        CDlgDorvoConfigurazione dlg(this);
        dlg.DoModal();
        break;
    }
    case eCopie: {
        CDlgDorvoBackup dlg(this);
        dlg.DoModal();
        break;
    }
    case eCorrezioni: {
        CDlgDorvoDBPatcher dlg(this);
        dlg.DoModal();
        break;
    }
    case eAggiornamenti: {
        CDorvoUpdateAdministrator update;
        // The update runs only if the information could be fetched. The first failure shows the
        // status text of the update object, the second a fixed message.
        if (!update.GetUpdateInfo())
            AfxMessageBox(QStringLiteral("Impossibile stabilire gli aggiornamenti disponibili.\n\nErrore: ") +
                              update.GetStatusString(),
                          MB_ICONERROR);
        else if (!update.Run())
            AfxMessageBox(QStringLiteral("L'operazione di aggiornamento non è stata completata."));
        break;
    }
    case eHomePage: {
        QString link;
        registry()->GetInstallerStringValue(QStringLiteral("HelpLink"), link);
        // The cut to 1024 characters comes before the trimming, so leading blanks count towards
        // the limit. A value made only of blanks ends up empty and gives the first warning.
        link = link.left(1024).trimmed();
        if (link.isEmpty())
            AfxMessageBox(QStringLiteral("Impossibile trovare la URL per il collegamento."), MB_ICONWARNING);
        else if (!QDesktopServices::openUrl(QUrl(link)))
            AfxMessageBox(QStringLiteral("Impossibile avviare il browser."), MB_ICONWARNING);
        break;
    }
    case eTeleassistenza: {
        // As the main program does: only the program the machine's settings name, an absolute
        // path to a regular executable file that neither the group nor others may change,
        // started as it is in the configuration's folder.
        QString program;
        CRegistry::ReadString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark"),
                              QStringLiteral("AssistenzaRemota"), program);
        bool safe = false;
        if (!program.isEmpty() && QDir::isAbsolutePath(program)) {
            const QByteArray path = QFile::encodeName(program);
            struct stat st {};
            // The stat call comes first because st means nothing until it succeeds. It follows
            // symbolic links, so the type and mode tested are those of the target. Mode 0755
            // passes, as it shares no bit with the group and other write bits (022); 0775 leaves
            // 020 and is refused.
            safe = ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                   (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && ::access(path.constData(), X_OK) == 0;
        }
        QString root;
        registry()->GetApplicationStringValue(QStringLiteral("RootDirectory"), root);
        // An unset or missing folder is replaced by the program's own, so the start does not fail
        // over the working directory.
        if (root.isEmpty() || !QDir(root).exists())
            root = QFileInfo(program).absolutePath();
        // The test of the flag comes first, so a refused path is not started. A refusal and a
        // failed start show the same message.
        if (!safe || !QProcess::startDetached(program, {}, root))
            AfxMessageBox(QStringLiteral("Impossibile eseguire il programma di assistenza remota!"),
                          MB_ICONERROR);
        break;
    }
    default:
        break;
    }
}

void CDlgDorvoAdministrator::OnAbout() {
    CDlgAboutMain about(this);
    // Passed before DoModal, because the page is built and given its icon while the dialog starts.
    about.SetApplicationIcon(windowIcon());
    about.DoModal();
}

// Gives the command list its own keyboard handling; returning true keeps the key from the list
// itself. Other keys and other objects go to the base class.
bool CDlgDorvoAdministrator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_listComandi && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int count = m_listComandi->count();
        const int row = m_listComandi->currentRow();
        // A row can be current without being selected, and there may be no current row at all.
        // Testing the row first avoids using a null current item.
        const bool selected = row >= 0 && m_listComandi->currentItem()->isSelected();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && selected) {
            ActivateItem(m_listComandi->currentItem());
            return true;
        }
        // With a selected row, Tab moves through the commands instead of leaving the list; with
        // none it falls through to the usual handling. Shift+Tab arrives as Key_Backtab.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && selected && count > 0) {
            const bool back = key->key() == Qt::Key_Backtab;
            // Wraps at both ends. With six commands, Tab on row 5 gives (5 + 1) % 6 = 0 and
            // Backtab on row 0 gives (0 + 5) % 6 = 5. Adding count - 1 instead of subtracting 1
            // keeps the result from going negative.
            m_listComandi->setCurrentRow((row + (back ? count - 1 : 1)) % count);
            return true;
        }
    }
    return CDorvoDialog::eventFilter(watched, event);
}
