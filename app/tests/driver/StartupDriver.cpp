// A plug-in that drives the built program in the tests: loaded by the program's plug-in walk
// from a test folder holding a copy of the program, it records every message and answers it
// with its default button, fills each login dialog, the initial-configuration wizard
// (CORVABIZ_DRIVER_FIRSTUSER "user:password" for its credentials, else Annulla; the company's
// site and the collaborator in the seeded province "AQ", the postal zone "L'AQUILA" added in the
// zone list when it is not there) and the workstation form (OK, or Annulla with
// CORVABIZ_DRIVER_WORKSTATION=annulla), with the next pair of
// CORVABIZ_DRIVER_LOGINS ("user:password;..."; none left: Annulla), records the main window
// and what another start hands over: its title, its menus and its windows (the control panel
// maximised, with its tabs), runs the command CORVABIZ_DRIVER_COMMAND of the main window when
// given, and (CORVABIZ_DRIVER_QUIT=1) ends the program once the main window shows. Every
// message gets its default answer (Enter). The record goes to the file
// CORVABIZ_DRIVER_LOG, one line per event. CORVABIZ_DRIVER_REQUEST ("section/operation")
// posts that request once the main window shows, records the list dialog it opens and closes
// it, then records the active window and ends the program. CORVABIZ_DRIVER_WALK=1 walks the
// program once the main window shows, as a newcomer would: it records the menus and the control
// panel's tabs, fires every leaf of every command tree and then the menu commands that open
// something, records what each one opened (the window's class and title) or said, closes it, and
// ends the program; the lines of the walk begin "WALK ". With CORVABIZ_DRIVER_FIT=1 every
// window the walk opens is measured before it is closed, and the control panel once: a line
// "FITCHECK <class>" for each, and a line "FIT <class> <what>" for each way it does not fit its
// screen (frame outside the available area, a list showing fewer than five rows, a column title
// or value, a label, a read-only field or the window title wider than its room).
// CORVABIZ_DRIVER_FORMS names list classes (commas between) whose "Nuovo" the walk presses:
// the form it opens is recorded after the list and closed before it. The walk issues a fuel
// voucher and enters a fortnight booking through their drop-down cells (see SCellWalk).
// CORVABIZ_DRIVER_PARTNER
// ("name|VAT number|street|fragment") enters a customer once the main window shows, as a
// newcomer would: the new-customer form with its name, VAT number, the province "AQ", the zone
// "L'AQUILA" from the zone list and the street, OK; then the customer search with the name
// fragment, whose rows are recorded ("FOUND code name"); then the customer's card that the
// insert opened ("CARD title: upper tabs / lower tabs"; measured with CORVABIZ_DRIVER_FIT=1),
// "Esplora clienti" and "Esplora clienti geograficamente" searched by the fragment ("EXPLORE
// title: parent > node"), the name changed in the card's "Info" page to "ZAPPA " + the name
// and found again under its new initial after the explorer's reload ("RENAMED parent > node"),
// the contact search and the tree of next contacts opened ("OPENED class title"), and ends the
// program.
// CORVABIZ_DRIVER_TABLEBILL ("x,y") asks a table's bill from the room plan: the "Sala" tab, its
// first room, a click on the table at that point, "Conto" in its menu (see stepTableBill).
// CORVABIZ_DRIVER_PLANTABLE ("x,y", several separated by ";"): the walk clicks the room plan's
// table at each point and walks the entries of its menu.
// CORVABIZ_DRIVER_INVOICE (a PDF file) makes, prints, finds, modifies and deletes an invoice of
// the customer CORVABIZ_DRIVER_CUSTOMER (see stepInvoice).
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"
#include "accounting/registrations/CRicercaArticoloPartitaDoppiaView.h"
#include "contracts/search/CDlgContratto.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDlgLogin.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CWinApp.h"
#include "framework/controlpanel/CChildMain.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/mdi/IDorvoMainFrameBroker.h"
#include "framework/search/CDorvoSearchFormView.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "framework/wizards/CDorvoWizard.h"
#include "manager/catalogues/CDlgCatalogo.h"
#include "partners/people/CWzdConfInizPageAutenticazione.h"
#include "partners/people/CWzdConfInizPageCollaboratore.h"
#include "partners/people/CWzdConfInizPageSedeSocieta.h"
#include "partners/people/CWzdConfInizPageSocieta.h"
#include "platform/CDatabase.h"
#include "platform/CProgramStarter.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/payments/bills/CDlgEffetto.h"
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"
#include "warehouse/payments/cashjournal/CRicercaGiornaleCassaView.h"
#include "warehouse/payments/search/CRicercaEffettiView.h"
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>
#include <dlfcn.h>
#include <functional>

namespace {

void record(const QString& line) {
    QFile f(qEnvironmentVariable("CORVABIZ_DRIVER_LOG"));
    if (f.open(QIODevice::Append)) {
        QString flat = line;
        flat.replace('\n', QLatin1String("\\n"));
        f.write(flat.toUtf8() + '\n');
    }
}

QStringList g_logins;
bool g_mainShown = false;
bool g_minimised = false;
bool g_requestPosted = false;
bool g_listClosed = false;

// The walk: the leaves to fire (tab, path of child indexes, path of captions), then the menu
// commands; what the step under way opened or said.
// On a counter screen's tab a step is a function key, an entry of the commands menu (its path
// of indexes, opened with F6) or a button of the screen pressed.
struct SLeaf {
    int tab;
    QList<int> indexes;
    QString path;
    int key = 0;
    QList<int> menu;
    QString button;
};
struct SWalk {
    enum EState { kOff, kFire, kWait, kDone };
    EState state = kOff;
    QList<SLeaf> leaves;
    QList<QStringList> menus; // menu, command
    QString current;
    QStringList outcomes;
    int quiet = 0;            // the polls in a row that found nothing new (0: something came)
    bool busy = false;        // the program is at work or has a timer to fire: looked at next tick
    int depth = 0;            // how deep the event deliveries were nested when the step was fired
    int awaited = 0;          // the outcomes the step waits for (a confirmed report: its preview)
    QList<int> menuPath;      // the entry of a popup menu still to choose
    bool menuEntries = false; // the popup menu's entries become steps of the walk
    SLeaf menuLeaf;           // the step that opened it
} g_walk;

// The fit of a window the walk opened, measured with the font metrics of what it shows.
bool fitChecks() {
    return qEnvironmentVariable("CORVABIZ_DRIVER_FIT") == QLatin1String("1");
}

// The lists (CORVABIZ_DRIVER_FORMS, class names separated by commas) whose form for a new
// record the walk opens too, recorded after the list.
bool opensItsForm(const QWidget* list) {
    const QStringList classes = qEnvironmentVariable("CORVABIZ_DRIVER_FORMS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    return classes.contains(QString::fromLatin1(list->metaObject()->className()));
}

// The part of the widget that its parents let show, in its own coordinates; with
// `scrolledDown`, what a scroll area's view cuts above or below counts as shown, being only
// scrolled away.
QRect shownPart(QWidget* widget, bool scrolledDown = false) {
    QRect shown = widget->rect();
    QPoint offset(0, 0);
    bool scrolled = false;
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        QRect clip = parent->rect().translated(-offset);
        auto* area = qobject_cast<QScrollArea*>(parent->parentWidget());
        // From the scroll area's view outwards, what lies above or below was scrolled away.
        scrolled = scrolled || (scrolledDown && area && area->viewport() == parent);
        if (scrolled) {
            clip.setTop(shown.top());
            clip.setBottom(shown.bottom());
        }
        shown &= clip;
    }
    return shown;
}

// A widget inside another one's insides (a list's cells, a combo's or a spin box's field, a
// tab strip's scroll buttons), which that one draws.
bool insideCompound(QWidget* widget, QWidget* root) {
    for (QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QTabBar*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || w->inherits("QCalendarWidget"))
            return true;
    return false;
}

QScrollArea* scrollAreaOf(QWidget* widget, QWidget* root) {
    for (QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    return nullptr;
}

// The window's own commands: OK, Annulla and the buttons of a button box.
bool commandButton(QWidget* widget) {
    return widget->objectName() == QLatin1String("1") || widget->objectName() == QLatin1String("2") ||
           qobject_cast<QDialogButtonBox*>(widget->parentWidget());
}

// The widest line of a text, without its mnemonic marks.
int textWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('&'));
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

void checkFit(QWidget* window, const QString& name, const QRect& area, const QRect& frame) {
    record(QStringLiteral("FITCHECK ") + name);
    const auto problem = [&](const QString& what) { record(QStringLiteral("FIT %1 %2").arg(name, what)); };
    const auto size = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    const auto own = [&](QWidget* w) { return w->isVisible() && w->window() == window->window(); };
    const auto what = [](QWidget* w) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QStringLiteral("%1%2").arg(QString::fromLatin1(w->metaObject()->className()),
                                          text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
    };
    if (!area.contains(frame))
        problem(QStringLiteral("frame %1 outside %2").arg(size(frame), size(area)));
    if (window->isWindow() && !window->windowTitle().isEmpty()) {
        // The title bar shows the title beside the window's icon and buttons (about 100 px).
        const int title = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle()) + 100;
        if (title > frame.width())
            problem(QStringLiteral("title \"%1\" %2 > %3").arg(window->windowTitle()).arg(title).arg(frame.width()));
    }
    // The pages, tab strips, lists and groups at least as large as their layouts ask.
    for (QWidget* part : window->findChildren<QWidget*>()) {
        if (!own(part) || qobject_cast<QHeaderView*>(part) || insideCompound(part, window))
            continue;
        if (!(qobject_cast<QAbstractItemView*>(part) || qobject_cast<QGroupBox*>(part) || qobject_cast<QTabBar*>(part) ||
              qobject_cast<QTabWidget*>(part) || part->inherits("CDorvoTabCtrl") || part->inherits("CDorvoChildDialog")))
            continue;
        const QSize smallest = part->minimumSizeHint().expandedTo(part->minimumSize());
        const QSizePolicy policy = part->sizePolicy();
        const bool narrow = policy.horizontalPolicy() != QSizePolicy::Ignored && part->width() < smallest.width();
        const bool low = policy.verticalPolicy() != QSizePolicy::Ignored && part->height() < smallest.height();
        if (narrow || low)
            problem(QStringLiteral("%1 %2x%3 below its minimum %4x%5")
                        .arg(what(part))
                        .arg(part->width())
                        .arg(part->height())
                        .arg(smallest.width())
                        .arg(smallest.height()));
    }
    // The controls whole inside the window: only a scrolled form's contents may lie below its
    // visible part, never its commands, and nothing beyond its right edge.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!own(control) || insideCompound(control, window))
            continue;
        if (!(qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
              qobject_cast<QLineEdit*>(control) || qobject_cast<QLabel*>(control) || qobject_cast<QAbstractSpinBox*>(control)))
            continue;
        if (qobject_cast<QLineEdit*>(control) && qobject_cast<QComboBox*>(control->parentWidget()))
            continue;
        // Below the fold of a form that scrolls is shown, not across it.
        const QRect shown = shownPart(control, scrollAreaOf(control, window) && !commandButton(control));
        if (shown == control->rect())
            continue;
        problem(QStringLiteral("%1 shown %2 of %3x%4")
                    .arg(what(control), size(shown))
                    .arg(control->width())
                    .arg(control->height()));
    }
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(view) || !view->isVisible() || view->window() != window->window())
            continue;
        const QString list = QString::fromLatin1(view->metaObject()->className());
        auto* table = qobject_cast<QTableView*>(view);
        int row = view->fontMetrics().height() + 4;
        if (table)
            row = table->verticalHeader()->defaultSectionSize();
        else if (view->model() && view->model()->rowCount() > 0 && view->sizeHintForRow(0) > 0)
            row = view->sizeHintForRow(0);
        if (view->viewport()->height() < 5 * row)
            problem(QStringLiteral("list %1 %2 px high, rows %3 px").arg(list).arg(view->viewport()->height()).arg(row));
        QHeaderView* header = table ? table->horizontalHeader() : nullptr;
        // A list of many columns scrolls across them; one whose columns take less than half the
        // screen is at least as wide as they are.
        if (header && header->length() > view->viewport()->width() && header->length() < area.width() / 2)
            problem(QStringLiteral("columns of %1 %2 px in %3 px").arg(list).arg(header->length()).arg(view->viewport()->width()));
        if (auto* tree = qobject_cast<QTreeView*>(view))
            header = tree->header();
        if (!header || !view->model())
            continue;
        for (int c = 0; c < header->count(); ++c) {
            const int width = header->sectionSize(c);
            if (header->isSectionHidden(c) || width <= 0)
                continue;
            const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
            // The header draws its titles 6 px in from each side and its sort mark (8 px) 6 px
            // after the title.
            if (!header->isHidden() && header->fontMetrics().horizontalAdvance(title) + 26 > width)
                problem(QStringLiteral("column \"%1\" of %2 %3 px").arg(title, list).arg(width));
            if (width >= area.width() - 50)
                continue; // as wide as the window allows
            for (int r = 0; r < std::min(view->model()->rowCount(), 1000); ++r) {
                const QModelIndex index = view->model()->index(r, c);
                const QString text = index.data().toString();
                QFont font = view->font();
                if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
                    font = f.value<QFont>();
                // A check box in the cell takes its room beside the text.
                const int check = index.data(Qt::CheckStateRole).isValid() ? 20 : 0;
                if (QFontMetrics(font).horizontalAdvance(text) + 8 + check > width) {
                    problem(QStringLiteral("value \"%1\" of column \"%2\" %3 px").arg(text, title).arg(width));
                    break;
                }
            }
        }
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || label->text().contains('<') ||
            label->window() != window->window())
            continue;
        const int width = textWidth(label->fontMetrics(), label->text());
        const int hint = label->sizeHint().width();
        if (width > label->contentsRect().width() || hint > label->width())
            problem(QStringLiteral("label \"%1\" %2 > %3").arg(label->text()).arg(std::max(width, hint)).arg(label->width()));
    }
    // A button's caption whole: a box's beside its mark, a push button's inside its frame.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!own(button) || button->text().isEmpty() || insideCompound(button, window))
            continue;
        int needed = textWidth(button->fontMetrics(), button->text()) + 8;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            needed = button->sizeHint().width();
        if (needed > button->width())
            problem(QStringLiteral("%1 %2 > %3").arg(what(button)).arg(needed).arg(button->width()));
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || (!edit->isReadOnly() && edit->isEnabled()) || edit->window() != window->window() ||
            qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - 6)
            problem(QStringLiteral("field \"%1\" %2 px").arg(edit->text()).arg(edit->width()));
    }
}

// Every item's caption, "--" for a spacer.
QString caption(const QTreeWidgetItem* item) {
    return item->text(0).isEmpty() ? QStringLiteral("--") : item->text(0);
}

void setText(CDialog* page, int id, const QString& text) {
    static_cast<QLineEdit*>(page->GetDlgItem(id))->setText(text);
}
void click(CDialog* page, int id) { static_cast<QAbstractButton*>(page->GetDlgItem(id))->click(); }

// Selects the row of the list window showing `text` in `column`; false when there is none.
bool pick(CDialog* dialog, int column, const QString& text) {
    auto* list = static_cast<CDorvoListCtrl*>(dialog->GetDlgItem(CDorvoListDialogCore::IDC_LIST));
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, column) == text) {
            list->UnselectAllItems();
            list->SelectItem(row, true);
            return true;
        }
    }
    return false;
}

// Clicks the control from the event loop, so that a window it opens meets the driver's next
// polls; the wizard counts as busy until the click has returned.
void clickLater(CDorvoWizard* wizard, CDialog* dialog, int id) {
    wizard->setProperty("busy", true);
    QPointer<CDorvoWizard> guard(wizard);
    QPointer<CDialog> target(dialog);
    QTimer::singleShot(0, [guard, target, id] {
        if (target)
            click(target, id);
        if (guard)
            guard->setProperty("busy", false);
    });
}

// One step of the wizard at a time, while no window of its own is open: each page is filled,
// its lists run, then "Avanti >" (on the last page "Fine"). A page that refused stays, and the
// record shows why.
void driveWizard(CDorvoWizard* wizard) {
    const int index = wizard->GetActiveIndex();
    if (index < 0 || wizard->property("busy").toBool())
        return;
    const QByteArray key = "step" + QByteArray::number(index);
    const int step = wizard->property(key).toInt();
    wizard->setProperty(key, step + 1);
    const QString first = qEnvironmentVariable("CORVABIZ_DRIVER_FIRSTUSER");
    if (index == 0 && step == 0)
        record(QStringLiteral("WINDOW ") + wizard->windowTitle().section(QStringLiteral(": "), 0, 1));
    if (first.isEmpty()) {
        if (step == 0) {
            record(QStringLiteral("WIZARD annulla"));
            clickLater(wizard, wizard, CDorvoWizard::IDC_CANCEL);
        }
        return;
    }
    auto* page = static_cast<CDialog*>(wizard->GetPage(index));
    const QString title = page->windowTitle();
    using Sede = CWzdConfInizPageSedeSocieta;
    using Collaboratore = CWzdConfInizPageCollaboratore;
    if (title == QStringLiteral("corvaBiz: Inserimento dati società") && step == 0) {
        setText(page, CWzdConfInizPageSocieta::IDC_NOME, QStringLiteral("Ditta"));
        setText(page, CWzdConfInizPageSocieta::IDC_RAGIONE_SOCIALE, QStringLiteral("Ditta S.r.l."));
        setText(page, CWzdConfInizPageSocieta::IDC_PARTITA_IVA, QStringLiteral("00743110157"));
    } else if (title == QStringLiteral("corvaBiz: Inserimento dati sede società")) {
        if (step < 2) {
            clickLater(wizard, page, step == 0 ? Sede::IDC_LISTA_PROVINCIA : Sede::IDC_LISTA_ZONA_POSTALE);
            return;
        }
        if (step == 2)
            setText(page, Sede::IDC_VIA, QStringLiteral("Via Roma 1"));
    } else if (title == QStringLiteral("corvaBiz: Inserimento dati collaboratore")) {
        if (step < 2) {
            setText(page, Collaboratore::IDC_COGNOME, QStringLiteral("Rossi"));
            setText(page, Collaboratore::IDC_NOME, QStringLiteral("Mario"));
            clickLater(wizard, page,
                       step == 0 ? Collaboratore::IDC_LISTA_PROVINCIA : Collaboratore::IDC_LISTA_ZONA_POSTALE);
            return;
        }
        if (step == 2)
            setText(page, Collaboratore::IDC_INDIRIZZO, QStringLiteral("Via Po 2"));
    } else if (title == QStringLiteral("corvaBiz: Credenziali di autenticazione") && step == 0) {
        setText(page, CWzdConfInizPageAutenticazione::IDC_USERNAME, first.section(':', 0, 0));
        setText(page, CWzdConfInizPageAutenticazione::IDC_PASSWORD, first.section(':', 1));
        setText(page, CWzdConfInizPageAutenticazione::IDC_CONFERMA, first.section(':', 1));
    } else if (index == wizard->GetPageCount() - 1 && step == 0) {
        record(QStringLiteral("WIZARD fine"));
    }
    const bool lists = title == QStringLiteral("corvaBiz: Inserimento dati sede società") ||
                       title == QStringLiteral("corvaBiz: Inserimento dati collaboratore");
    if (step == (lists ? 2 : 0))
        clickLater(wizard, wizard, CDorvoWizard::IDC_NEXT);
}

// The main window's state: maximised, its menus, its MDI windows and the control panel's tabs.
void recordFrame(QWidget* main) {
    record(QStringLiteral("MAXIMISED %1").arg(main->isMaximized() ? 1 : 0));
    QStringList menus;
    if (auto* window = qobject_cast<QMainWindow*>(main))
        for (QAction* a : window->menuBar()->actions())
            menus << a->text();
    record(QStringLiteral("MENUS ") + menus.join(QLatin1Char('|')));
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    if (!frame)
        return;
    QMdiArea* area = frame->GetMdiArea();
    for (QMdiSubWindow* w : area->subWindowList()) {
        const QList<QTabBar*> bars = w->findChildren<QTabBar*>();
        record(QStringLiteral("CHILD %1 maximised=%2 fills=%3 active=%4 tabs=%5")
                   .arg(w->windowTitle())
                   .arg(w->isMaximized() ? 1 : 0)
                   .arg(w->geometry() == area->viewport()->rect() ? 1 : 0)
                   .arg(area->activeSubWindow() == w ? 1 : 0)
                   .arg(bars.isEmpty() ? -1 : bars.first()->count()));
    }
}

CDorvoTabCtrl* panelTabs(QWidget* main) {
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    if (!frame)
        return nullptr;
    for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
        if (w->windowTitle() == QStringLiteral("Pannello di controllo"))
            return w->findChild<CDorvoTabCtrl*>();
    return nullptr;
}

// The tree of the page, which the tab makes the one page shown.
CDorvoCommandTree* pageTree(CDorvoTabCtrl* tabs, int tab) {
    if (!tabs || !tabs->ActivatePage(tab))
        return nullptr;
    QWidget* view = tabs->parentWidget();
    for (CDorvoCommandTree* tree : view->findChildren<CDorvoCommandTree*>())
        if (tree->isVisibleTo(view))
            return tree;
    return nullptr;
}

// The page of class `className` a tab shows, when it shows one.
QWidget* pageOfClass(CDorvoTabCtrl* tabs, int tab, const char* className) {
    if (!tabs || !tabs->ActivatePage(tab))
        return nullptr;
    QWidget* view = tabs->parentWidget();
    for (QWidget* w : view->findChildren<QWidget*>())
        if (w->inherits(className) && w->isVisibleTo(view))
            return w;
    return nullptr;
}

// The counter screen a tab shows, when it shows one.
QWidget* pageDesk(CDorvoTabCtrl* tabs, int tab) {
    return pageOfClass(tabs, tab, "CChildDesk");
}

// The restaurant's room plan a tab shows, when it shows one.
QWidget* pagePlan(CDorvoTabCtrl* tabs, int tab) {
    return pageOfClass(tabs, tab, "CChildSala1");
}

// The room plan's first room chosen, as a click on its button, when none is.
void choosePlanRoom(QWidget* plan) {
    auto* rooms = qobject_cast<CDorvoButtonListCtrl*>(CDialogItem::Find(plan, 12196));
    if (rooms && rooms->GetSelectedItem() < 0 && rooms->GetItemCount() > 0)
        QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}

// A left click on the room plan's editor at a point of the room.
void clickPlan(QWidget* plan, const QString& point) {
    for (QWidget* w : plan->findChildren<QWidget*>())
        if (w->inherits("CDiagramEditor"))
            if (auto* editor = qobject_cast<QAbstractScrollArea*>(w)) {
                QTest::mouseClick(editor->viewport(), Qt::LeftButton, {},
                                  QPoint(point.section(',', 0, 0).toInt(), point.section(',', 1, 1).toInt()));
                return;
            }
}

// The room plan as it opens: its rooms, the room shown and its buttons; then its step: a click
// on each of the room's tables at "x,y" (CORVABIZ_DRIVER_PLANTABLE), whose menu's entries become
// steps.
void collectPlan(QWidget* plan, int tab, const QString& title) {
    record(QStringLiteral("WALK SCREEN %1 > %2").arg(title, QString::fromLatin1(plan->metaObject()->className())));
    choosePlanRoom(plan);
    if (auto* rooms = qobject_cast<CDorvoButtonListCtrl*>(CDialogItem::Find(plan, 12196))) {
        QStringList names;
        for (int i = 0; i < rooms->GetItemCount(); ++i)
            names << rooms->GetItemText(i) + (i == rooms->GetSelectedItem() ? QStringLiteral(" [x]") : QString());
        record(QStringLiteral("WALK SCREEN %1 > sale %2").arg(title, names.join(QLatin1Char('|'))));
    }
    QStringList buttons;
    for (QAbstractButton* b : plan->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(plan) || b->text().isEmpty())
            continue;
        buttons << b->text() + (b->isEnabled() ? QString() : QStringLiteral(" [off]"));
    }
    record(QStringLiteral("WALK SCREEN %1 > pulsanti %2").arg(title, buttons.join(QLatin1Char('|'))));
    const QStringList points =
        qEnvironmentVariable("CORVABIZ_DRIVER_PLANTABLE").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& point : points)
        g_walk.leaves.append({tab, {}, QStringLiteral("%1 > Tavolo %2").arg(title, point), 0, {},
                              QStringLiteral("plan:") + point});
}

// The counter screen measured in the control panel's frame.
void checkDesk(QWidget* desk) {
    QWidget* frame = desk;
    while (frame && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    if (sub && sub->mdiArea())
        checkFit(desk, QString::fromLatin1(desk->metaObject()->className()), sub->mdiArea()->viewport()->rect(),
                 sub->geometry());
}

// The counter screen's ids the walk reads and uses.
constexpr int kDeskCodice = 8882;
constexpr int kDeskLista = 8896;
constexpr int kDeskStato = 8909;

// A counter screen as it opens: its state, the titles of its list's columns, its buttons and
// what its combos hold; then its steps: every function key, the commands menu's entries (found
// when F6 opens it) and the button "..." where the screen has one.
void collectDesk(QWidget* desk, int tab, const QString& title) {
    auto* dialog = qobject_cast<CDialog*>(desk);
    record(QStringLiteral("WALK SCREEN %1 > %2").arg(title, QString::fromLatin1(desk->metaObject()->className())));
    if (fitChecks())
        checkDesk(desk);
    if (auto* stato = qobject_cast<QLineEdit*>(dialog ? dialog->GetDlgItem(kDeskStato) : nullptr))
        record(QStringLiteral("WALK SCREEN %1 > stato %2").arg(title, stato->text()));
    if (auto* list = qobject_cast<QTableView*>(dialog ? dialog->GetDlgItem(kDeskLista) : nullptr)) {
        QStringList columns;
        for (int c = 0; list->model() && c < list->model()->columnCount(); ++c)
            if (!list->isColumnHidden(c))
                columns << list->model()->headerData(c, Qt::Horizontal).toString();
        record(QStringLiteral("WALK SCREEN %1 > colonne %2").arg(title, columns.join(QLatin1Char('|'))));
        record(QStringLiteral("WALK SCREEN %1 > righe %2").arg(title).arg(list->model() ? list->model()->rowCount() : -1));
    }
    QStringList buttons;
    int dots = 0;
    for (QAbstractButton* b : desk->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(desk) || b->text().isEmpty())
            continue;
        QString text = b->text();
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('&'));
        buttons << text + (b->isEnabled() ? QString() : QStringLiteral(" [off]"));
        dots += b->text() == QLatin1String("...") && b->isEnabled() ? 1 : 0;
    }
    record(QStringLiteral("WALK SCREEN %1 > pulsanti %2").arg(title, buttons.join(QLatin1Char('|'))));
    for (QComboBox* combo : desk->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(desk))
            continue;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        record(QStringLiteral("WALK SCREEN %1 > combo [%2] %3").arg(title, items.join(QLatin1Char('|')), combo->currentText()));
    }
    for (int f = 1; f <= 12; ++f) {
        const SLeaf leaf{tab, {}, QStringLiteral("%1 > F%2").arg(title).arg(f), Qt::Key_F1 + f - 1, {}, {}};
        g_walk.leaves.append(leaf);
    }
    // Each "..." the screen offers, in the order of its panes.
    for (int i = 1; i <= dots; ++i)
        g_walk.leaves.append({tab, {}, QStringLiteral("%1 > ... %2").arg(title).arg(i), 0, {}, QString::number(i)});
}

// A key pressed in the counter screen's code field, as the keyboard delivers it: offered first
// to the focus as a shortcut override (where the screen's function keys answer), then pressed.
void pressDeskKey(QWidget* desk, int key) {
    auto* dialog = qobject_cast<CDialog*>(desk);
    QWidget* target = dialog ? dialog->GetDlgItem(kDeskCodice) : nullptr;
    if (!target)
        target = desk;
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
}

// The entries of a popup menu and its submenus ("--" none), with their index paths.
void menuEntries(QMenu* menu, const QString& path, const QList<int>& indexes, QStringList& texts,
                 QList<QPair<QString, QList<int>>>& entries) {
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions.at(i);
        if (a->isSeparator())
            continue;
        const QString text = path + a->text().remove(QLatin1Char('&'));
        texts << text + (a->isEnabled() ? QString() : QStringLiteral(" [off]"));
        if (a->menu())
            menuEntries(a->menu(), text + QStringLiteral(" > "), indexes + QList<int>{i}, texts, entries);
        else if (a->isEnabled())
            entries.append({text, indexes + QList<int>{i}});
    }
}

// A popup menu open during a step: the entry the step chooses, by the keyboard, or its entries
// recorded (and made steps when it is the commands menu) and the menu closed.
bool stepPopup() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
        return false;
    if (!g_walk.menuPath.isEmpty()) {
        const int index = g_walk.menuPath.takeFirst();
        QAction* action = menu->actions().value(index);
        if (!action) {
            g_walk.menuPath.clear();
            menu->close();
            return true;
        }
        // Chosen and confirmed (or opened) at once: the pointer's position never moves the choice.
        g_walk.quiet = 0;
        menu->setActiveAction(action);
        QTest::keyClick(menu, g_walk.menuPath.isEmpty() ? Qt::Key_Return : Qt::Key_Right);
        return true;
    }
    if (menu->property("walked").toBool())
        return true;
    menu->setProperty("walked", true);
    QStringList texts;
    QList<QPair<QString, QList<int>>> entries;
    menuEntries(menu, QString(), {}, texts, entries);
    g_walk.outcomes << QStringLiteral("MENU ") + texts.join(QLatin1String(" | "));
    if (g_walk.menuEntries) {
        g_walk.menuEntries = false;
        const QString base = g_walk.menuLeaf.button.startsWith(QLatin1String("plan:"))
                                 ? g_walk.menuLeaf.path + QStringLiteral(" > ")
                                 : g_walk.menuLeaf.path.section(QStringLiteral(" > "), 0, -2) + QStringLiteral(" > Comandi > ");
        QList<SLeaf> steps;
        for (const auto& [text, indexes] : entries) {
            steps.append(SLeaf{g_walk.menuLeaf.tab, {}, base + text, g_walk.menuLeaf.key, indexes,
                               g_walk.menuLeaf.button.startsWith(QLatin1String("plan:")) ? g_walk.menuLeaf.button
                                                                                       : QString()});
        }
        g_walk.leaves = steps + g_walk.leaves;
    }
    g_walk.quiet = 0;
    QPointer<QMenu> target(menu);
    QTimer::singleShot(0, [target] {
        if (!target)
            return;
        // A menu the screen keeps (the touch screen's articles) is walked again when it opens again.
        target->setProperty("walked", false);
        target->close();
    });
    return true;
}

void collectLeaves(CDorvoCommandTree* tree, QTreeWidgetItem* parent, int tab, const QList<int>& indexes,
                   const QString& path) {
    const QList<QTreeWidgetItem*> children = tree->Children(parent);
    for (int i = 0; i < children.size(); ++i) {
        QTreeWidgetItem* item = children.at(i);
        const QString itemPath = path + QStringLiteral(" > ") + caption(item);
        record(QStringLiteral("WALK ITEM ") + itemPath);
        if (CChildMain::DorvoTree_HasRequest(item))
            g_walk.leaves.append({tab, indexes + QList<int>{i}, itemPath, 0, {}, {}});
        collectLeaves(tree, item, tab, indexes + QList<int>{i}, itemPath);
    }
}

void recordMenu(QMenu* menu, const QString& path);

// The menus, the tabs and every item of their trees; the leaves and menu commands to fire.
// The items of a menu as it opens, with their state: "[off]" disabled, "[x]" and "[ ]" checked
// or not; a submenu's items follow it.
void recordMenu(QMenu* menu, const QString& path) {
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        QString text = a->text().section('\t', 0, 0);
        text.remove('&');
        QString state;
        if (!a->isEnabled())
            state += QStringLiteral(" [off]");
        if (a->isCheckable())
            state += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        record(QStringLiteral("WALK MENU %1 > %2%3").arg(path, text, state));
        if (a->menu())
            recordMenu(a->menu(), path + QStringLiteral(" > ") + text);
    }
}

void startWalk(QWidget* main) {
    auto* window = qobject_cast<QMainWindow*>(main);
    record(QStringLiteral("WALK TITLE ") + main->windowTitle());
    for (QAction* top : window->menuBar()->actions())
        if (top->menu())
            recordMenu(top->menu(), QString(top->text()).remove('&'));
    CDorvoTabCtrl* tabs = panelTabs(main);
    // The control panel fills its frame: the tab control and the page shown take all of it.
    if (fitChecks() && tabs) {
        QWidget* view = tabs->parentWidget();
        auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        if (frame)
            checkFit(view, QStringLiteral("Pannello"), frame->mdiArea()->viewport()->rect(), frame->geometry());
        const auto fill = [&](QWidget* part, const QString& what, int margin) {
            if (part->width() < view->width() - margin || part->height() < view->height() - 2 * margin - 40)
                record(QStringLiteral("FIT Pannello %1 %2x%3 in %4x%5")
                           .arg(what)
                           .arg(part->width())
                           .arg(part->height())
                           .arg(view->width())
                           .arg(view->height()));
        };
        fill(tabs, QStringLiteral("tabs"), 0);
        if (CDorvoCommandTree* tree = pageTree(tabs, tabs->GetActivePage()))
            fill(tree, QStringLiteral("page"), 20);
    }
    for (int tab = 0; tabs && tab < tabs->GetItemCount(); ++tab) {
        QString title;
        tabs->GetPageTitle(tab, title);
        record(QStringLiteral("WALK TAB ") + title);
        if (CDorvoCommandTree* tree = pageTree(tabs, tab))
            collectLeaves(tree, nullptr, tab, {}, title);
        else if (QWidget* desk = pageDesk(tabs, tab))
            collectDesk(desk, tab, title);
        else if (QWidget* plan = pagePlan(tabs, tab))
            collectPlan(plan, tab, title);
    }
    // The commands that open something; the change of user last (it builds the pages again).
    g_walk.menus = {{"File", "Configurazione..."}, {"File", "Ricarica configurazione"},
                    {"Finestra", "Finestre..."},  {"?", "Informazioni su corvaBiz..."},
                    {"File", "Cambia Utente"}};
    // The manager tools of File > Strumenti, where the walk asks for them (CORVABIZ_DRIVER_TOOLS).
    if (qEnvironmentVariable("CORVABIZ_DRIVER_TOOLS") == QLatin1String("1"))
        for (const char* tool : {"Cataloghi...", "Esporta tabelle in SQL...", "Trasferimenti dati...",
                                 "Personalizzazione campi tabelle..."})
            g_walk.menus.insert(1, QStringList{QStringLiteral("File"), QStringLiteral("Strumenti"),
                                               QString::fromUtf8(tool)});
    g_walk.state = SWalk::kFire;
}

// The leaves of the command trees, silently, with the path of captions of each ("tab > ... >
// leaf").
void collectLeafPaths(CDorvoCommandTree* tree, QTreeWidgetItem* parent, int tab, const QList<int>& indexes,
                      const QString& path, QMap<QString, SLeaf>& found) {
    const QList<QTreeWidgetItem*> children = tree->Children(parent);
    for (int i = 0; i < children.size(); ++i) {
        QTreeWidgetItem* item = children.at(i);
        const QString itemPath = path + QStringLiteral(" > ") + caption(item);
        if (CChildMain::DorvoTree_HasRequest(item) && !found.contains(itemPath))
            found.insert(itemPath, SLeaf{tab, indexes + QList<int>{i}, itemPath, 0, {}, {}});
        collectLeafPaths(tree, item, tab, indexes + QList<int>{i}, itemPath, found);
    }
}

// The walk of chosen leaves (CORVABIZ_DRIVER_LEAVES: a file of leaf paths, one a line, "tab >
// ... > leaf"): the control panel's tabs are recorded ("WALK TAB"), then only those leaves are
// fired, in the file's order, each with what it opened or said; a path the panel does not hold
// is "WALK MISSING <path>". No menu command, no counter screen.
void startLeafWalk(QWidget* main, const QString& file) {
    record(QStringLiteral("WALK TITLE ") + main->windowTitle());
    QFile list(file);
    QStringList wanted;
    if (list.open(QIODevice::ReadOnly))
        wanted = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    CDorvoTabCtrl* tabs = panelTabs(main);
    QMap<QString, SLeaf> found;
    for (int tab = 0; tabs && tab < tabs->GetItemCount(); ++tab) {
        QString title;
        tabs->GetPageTitle(tab, title);
        record(QStringLiteral("WALK TAB ") + title);
        if (CDorvoCommandTree* tree = pageTree(tabs, tab))
            collectLeafPaths(tree, nullptr, tab, {}, title, found);
    }
    for (const QString& path : wanted) {
        if (found.contains(path))
            g_walk.leaves.append(found.value(path));
        else
            record(QStringLiteral("WALK MISSING ") + path);
    }
    g_walk.menus.clear();
    g_walk.state = SWalk::kFire;
}

QAction* menuCommand(QWidget* main, const QStringList& path) {
    auto* window = qobject_cast<QMainWindow*>(main);
    for (QAction* top : window->menuBar()->actions()) {
        if (!top->menu() || QString(top->text()).remove('&') != path.value(0))
            continue;
        // Down the submenus named by the path to its last entry.
        QMenu* menu = top->menu();
        for (int level = 1; menu && level < path.size(); ++level) {
            emit menu->aboutToShow();
            QMenu* next = nullptr;
            for (QAction* a : menu->actions()) {
                if (QString(a->text().section('\t', 0, 0)).remove('&') != path.value(level))
                    continue;
                if (level == path.size() - 1)
                    return a;
                next = a->menu();
                break;
            }
            menu = next;
        }
    }
    return nullptr;
}

// Finestra > "Affianca" over the windows left open: no tiled window covers another and the main
// window stays inside the screen's available area ("FITCHECK Affianca", a "FIT Affianca" line
// when they do not).
void checkTiledFrame(QWidget* main) {
    record(QStringLiteral("FITCHECK Affianca"));
    QAction* tile = menuCommand(main, {QStringLiteral("Finestra"), QStringLiteral("Affianca")});
    if (!tile) {
        record(QStringLiteral("FIT Affianca no command"));
        return;
    }
    tile->trigger();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // No tiled window covers another.
    if (QMdiArea* mdi = main->findChild<QMdiArea*>()) {
        QList<QMdiSubWindow*> tiled;
        for (QMdiSubWindow* w : mdi->subWindowList())
            if (w->isVisible() && !w->isMinimized())
                tiled << w;
        for (int i = 0; i < tiled.size(); ++i)
            for (int j = i + 1; j < tiled.size(); ++j)
                if (tiled[i]->geometry().intersects(tiled[j]->geometry()))
                    record(QStringLiteral("FIT Affianca \"%1\" over \"%2\"")
                               .arg(tiled[i]->windowTitle(), tiled[j]->windowTitle()));
    }
    const QRect area = main->screen()->availableGeometry();
    const QRect frame = main->frameGeometry();
    if (!area.contains(frame))
        record(QStringLiteral("FIT Affianca frame %1,%2 %3x%4 outside %5x%6")
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(area.width())
                   .arg(area.height()));
}

bool stepArticleWalk(QWidget* modal);
bool stepCellWalk(QWidget* modal);

void poll();

// A step of the walk has settled when the program is idle: kSettleRounds polls in a row found
// nothing new, each one a round of the event loop after the one before (a probe event posted
// at the lowest priority, behind every event posted before it, polls again) delivered as
// shallow as the step was fired, not inside a loop or a processEvents call of the program's
// work under way, and no single-shot timer of the program is still to fire (what it brings
// could still open a window). Work under way and a pending timer are waited for with the
// ordinary polls, and the rounds begin again after them.
constexpr int kSettleRounds = 3;

// How deep the event deliveries now running are nested: GLib's dispatch depth (1 in a round of
// the outermost loop, more inside a loop or a processEvents call of an event's handler);
// without GLib the thread's event loops.
int deliveryDepth() {
    using Depth = int (*)();
    static const auto depth = reinterpret_cast<Depth>(::dlsym(RTLD_DEFAULT, "g_main_depth"));
    return depth ? depth() : QThread::currentThread()->loopLevel();
}

const QEvent::Type kProbeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CProbe : public QObject {
public:
    bool posted = false;

protected:
    bool event(QEvent* e) override {
        if (e->type() != kProbeEvent)
            return QObject::event(e);
        posted = false;
        poll();
        return true;
    }
};

CProbe* probe() {
    static CProbe* probe = new CProbe;
    return probe;
}

// Polls again once the events posted until now have been delivered.
void pollAfterPostedEvents() {
    CProbe* p = probe();
    if (p->posted)
        return;
    p->posted = true;
    QCoreApplication::postEvent(p, new QEvent(kProbeEvent), Qt::LowEventPriority);
}

// A single-shot timer still to fire: QTimer::singleShot with a delay (an object of the event
// dispatcher's own) or a single-shot QTimer of the application or of a window.
bool timerPending() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        for (QObject* o : dispatcher->children())
            if (!dispatcher->registeredTimers(o).isEmpty())
                return true;
    }
    const auto pending = [](const QList<QTimer*>& timers) {
        return std::any_of(timers.begin(), timers.end(),
                           [](QTimer* t) { return t->isSingleShot() && t->isActive(); });
    };
    if (pending(QCoreApplication::instance()->findChildren<QTimer*>()))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [&](QWidget* w) { return pending(w->findChildren<QTimer*>()); });
}

// True once the step under way has settled; else the next look is arranged.
bool stepSettled() {
    if (deliveryDepth() > g_walk.depth || g_walk.outcomes.size() < g_walk.awaited) {
        g_walk.quiet = 0;
        g_walk.busy = true;
        return false;
    }
    if (++g_walk.quiet <= kSettleRounds) {
        pollAfterPostedEvents();
        return false;
    }
    if (timerPending()) {
        g_walk.quiet = 0;
        g_walk.busy = true;
        return false;
    }
    return true;
}

// One step of the walk: fires the next leaf or command, or, while one is under way, records and
// closes what it opened; once the program is idle with nothing more come, records the step.
void walkStep(QWidget* main, QWidget* modal) {
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    if (g_walk.state == SWalk::kFire) {
        g_walk.outcomes.clear();
        g_walk.quiet = 0;
        if (!g_walk.leaves.isEmpty()) {
            const SLeaf leaf = g_walk.leaves.takeFirst();
            CDorvoTabCtrl* tabs = panelTabs(main);
            if (leaf.key != 0 || !leaf.button.isEmpty()) {
                g_walk.current = (leaf.menu.isEmpty() ? (leaf.key ? QStringLiteral("KEY ") : QStringLiteral("BUTTON "))
                                                      : QStringLiteral("ENTRY ")) +
                                 leaf.path;
                g_walk.state = SWalk::kWait;
                const bool onPlan = leaf.button.startsWith(QLatin1String("plan:"));
                QWidget* desk = onPlan ? pagePlan(tabs, leaf.tab) : pageDesk(tabs, leaf.tab);
                if (!desk)
                    return;
                g_walk.menuPath = leaf.menu;
                // F6 alone opens the commands menu, a click on the plan's table its menu: their
                // entries become the next steps.
                g_walk.menuEntries = (leaf.key == Qt::Key_F6 || onPlan) && leaf.menu.isEmpty();
                g_walk.menuLeaf = leaf;
                QPointer<QWidget> target(desk);
                QTimer::singleShot(0, [target, leaf] {
                    if (!target)
                        return;
                    if (leaf.key) {
                        pressDeskKey(target, leaf.key);
                        return;
                    }
                    if (leaf.button.startsWith(QLatin1String("plan:"))) {
                        clickPlan(target, leaf.button.mid(5));
                        return;
                    }
                    int dots = 0;
                    for (QAbstractButton* b : target->findChildren<QAbstractButton*>())
                        if (b->text() == QLatin1String("...") && b->isVisible() && b->isEnabled() &&
                            QString::number(++dots) == leaf.button) {
                            b->click();
                            return;
                        }
                });
                return;
            }
            CDorvoCommandTree* tree = pageTree(tabs, leaf.tab);
            QTreeWidgetItem* item = nullptr;
            for (int index : leaf.indexes)
                item = tree ? tree->Children(item).value(index) : nullptr;
            g_walk.current = QStringLiteral("LEAF ") + leaf.path;
            g_walk.state = SWalk::kWait;
            if (!item)
                return;
            tabs->ActivatePage(leaf.tab);
            // The trees are read again when a list closes: the item is looked up when the command goes.
            QTimer::singleShot(0, tree, [tree, indexes = leaf.indexes] {
                QTreeWidgetItem* now = nullptr;
                for (int index : indexes)
                    now = tree->Children(now).value(index);
                if (now)
                    emit tree->itemCommand(now);
            });
            return;
        }
        if (!g_walk.menus.isEmpty()) {
            const QStringList path = g_walk.menus.takeFirst();
            g_walk.current = QStringLiteral("COMMAND ") + path.join(QStringLiteral(" > "));
            g_walk.state = SWalk::kWait;
            if (QAction* action = menuCommand(main, path))
                QTimer::singleShot(0, action, &QAction::trigger);
            else
                g_walk.outcomes << QStringLiteral("NO COMMAND");
            return;
        }
        g_walk.state = SWalk::kDone;
        if (fitChecks())
            checkTiledFrame(main);
        record(QStringLiteral("WALK END"));
        QCoreApplication::exit(0);
        return;
    }
    if (stepArticleWalk(modal) || stepCellWalk(modal))
        return;
    if (!modal && stepPopup())
        return;
    if (modal && modal->isVisible()) {
        // Measuring, the list of the causals opens its form for a new one first.
        const bool openNew = modal->property("fitNew").toBool();
        // Walked, or its confirmation still to run (a poll may come before it).
        if ((modal->property("walked").toBool() && !openNew) || modal->property("pending").toBool())
            return;
        if (!openNew) {
            modal->setProperty("walked", true);
            g_walk.outcomes << QStringLiteral("WINDOW %1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()),
                                                                     modal->windowTitle());
            if (fitChecks())
                checkFit(modal, QString::fromLatin1(modal->metaObject()->className()),
                         modal->screen()->availableGeometry(), modal->frameGeometry());
            if (modal->inherits("CDlgChiusuraAnnuale")) {
                // The year-end close reached from its leaf is confirmed as it opens, so that
                // the close runs; its messages are the leaf's outcome.
                g_walk.quiet = 0;
                modal->setProperty("fitNew", true);
                modal->setProperty("pending", true);
                QPointer<QWidget> close(modal);
                QTimer::singleShot(0, [close] {
                    if (close)
                        close->setProperty("pending", false);
                    if (auto* dialog = qobject_cast<CDialog*>(close.data()))
                        dialog->OnOK();
                });
                return;
            }
            if (modal->inherits("CDorvoParserDialog")) {
                // A report's parameters are confirmed as they open (every causal ticked where
                // the dialog asks for one), so that the report previews: the step waits for
                // the preview or the message that comes instead; a dialog that stays open (its
                // message recorded) is cancelled at the next step.
                g_walk.quiet = 0;
                g_walk.awaited = g_walk.outcomes.size() + 1;
                modal->setProperty("fitNew", true);
                modal->setProperty("pending", true);
                QPointer<QWidget> parser(modal);
                QTimer::singleShot(0, [parser] {
                    if (!parser)
                        return;
                    parser->setProperty("pending", false);
                    for (QCheckBox* box : parser->findChildren<QCheckBox*>())
                        if (box->text().startsWith(QStringLiteral("Seleziona tutte")) && !box->isChecked())
                            box->click();
                    if (auto* dialog = qobject_cast<CDialog*>(parser.data()))
                        dialog->OnOK();
                });
                return;
            }
            if (modal->inherits("CDlgAvviaTrasferimentoDati")) {
                // The transfer dialog opens its configuration (recorded after it) with CONFIGURA.
                g_walk.quiet = 0;
                QPointer<QWidget> transfer(modal);
                QTimer::singleShot(0, [transfer] {
                    if (!transfer)
                        return;
                    transfer->setProperty("fitNew", true);
                    for (QPushButton* button : transfer->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("CONFIGURA") && button->isEnabled())
                            button->click();
                });
                return;
            }
            if ((fitChecks() && modal->inherits("CDlgListaCausale")) || opensItsForm(modal)) {
                // Closed once its form (measured and closed as any window) has gone.
                g_walk.quiet = 0;
                QPointer<QWidget> list(modal);
                QTimer::singleShot(0, [list] {
                    if (auto* dialog = qobject_cast<CDialog*>(list.data()))
                        click(dialog, CDorvoListDialogCore::IDC_NEW);
                    if (list)
                        list->setProperty("fitNew", true);
                });
                return;
            }
        }
        modal->setProperty("fitNew", false);
        g_walk.quiet = 0;
        g_walk.awaited = 0;
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, [target] {
            if (auto* dialog = qobject_cast<CDialog*>(target.data()))
                dialog->OnCancel();
            else if (auto* plain = qobject_cast<QDialog*>(target.data()))
                plain->reject();
            else if (target)
                target->close();
        });
        return;
    }
    if (frame) {
        for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList()) {
            if (w->windowTitle() == QStringLiteral("Pannello di controllo") || w->property("walked").toBool())
                continue;
            w->setProperty("walked", true);
            QWidget* content = w->widget();
            if (fitChecks() && content)
                checkFit(content, QString::fromLatin1(content->metaObject()->className()),
                         frame->GetMdiArea()->viewport()->rect(), w->geometry());
            g_walk.outcomes << QStringLiteral("WINDOW %1 \"%2\"")
                                   .arg(QString::fromLatin1(content ? content->metaObject()->className() : "?"),
                                        w->windowTitle());
            g_walk.quiet = 0;
            QPointer<QMdiSubWindow> target(w);
            QTimer::singleShot(0, [target] {
                if (target)
                    target->close();
            });
            return;
        }
    }
    if (!stepSettled())
        return;
    record(QStringLiteral("WALK %1 -> %2")
               .arg(g_walk.current, g_walk.outcomes.isEmpty() ? QStringLiteral("nothing")
                                                               : g_walk.outcomes.join(QStringLiteral(" | "))));
    g_walk.state = SWalk::kFire;
}

void stepWalk(QWidget* main, QWidget* modal) {
    const bool firing = g_walk.state == SWalk::kFire;
    const int quiet = g_walk.quiet;
    g_walk.busy = false;
    if (firing) {
        g_walk.depth = deliveryDepth();
        g_walk.awaited = 0;
    }
    walkStep(main, modal);
    // What this poll set going (a command fired, a window closed, the next step due) is looked
    // at as soon as it has run, not at the next tick.
    if (firing || g_walk.state == SWalk::kFire || (quiet > 0 && g_walk.quiet == 0 && !g_walk.busy))
        pollAfterPostedEvents();
}

// The newcomer's customer: 0 not asked, 1 the form asked, 2 the zone chosen, 3 saved (the
// search asked), 4 to 9 the card, the explorers, the renaming and the contact windows, 10 done.
struct SPartner {
    int state = 0;
    QStringList fields;
    QString card;
} g_partner;

void postRequest(int section, int operation, DWORD info) {
    const CDorvoRequest posted(static_cast<CDorvoRequest::eSection>(section),
                               static_cast<CDorvoRequest::eOperation>(operation), info);
    CDorvoRequestEvent::Post(&posted);
}

// The control of the id anywhere inside the window (also in its embedded panes).
template <class T> T* control(QWidget* window, int id) {
    return window ? window->findChild<T*>(QString::number(id)) : nullptr;
}

void setEdit(QWidget* window, int id, const QString& text) {
    if (auto* edit = control<QLineEdit>(window, id)) {
        edit->setText(text);
        emit edit->textEdited(text);
    }
}

// The open window whose view is of the class; null when none.
QMdiSubWindow* windowOf(CDorvoMDIFrameWnd* frame, const char* viewClass) {
    for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
        if (w->widget() && w->widget()->inherits(viewClass))
            return w;
    return nullptr;
}

QString tabTitles(CDorvoTabCtrl* tabs) {
    QStringList titles;
    for (int i = 0; tabs && i < tabs->GetItemCount(); ++i) {
        QString title;
        tabs->GetPageTitle(i, title);
        titles << title;
    }
    return titles.join(QStringLiteral(", "));
}

// Searches an explorer by name (its name edit) and records where the hit is.
void searchExplorer(QMdiSubWindow* w, int nameEdit, const QString& text, const QString& label) {
    setEdit(w->widget(), nameEdit, text);
    if (auto* search = control<QAbstractButton>(w->widget(), 104))
        search->click();
    auto* tree = w->widget()->findChild<QTreeWidget*>();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    record(QStringLiteral("%1 %2: %3 > %4")
               .arg(label, w->windowTitle(), item && item->parent() ? item->parent()->text(0) : QString(),
                    item ? item->text(0) : QString()));
}

// The customer's way after the search: the card, the explorers, the renaming, the contact
// windows.
void stepPartnerWindows(CDorvoMDIFrameWnd* frame) {
    const QString fragment = g_partner.fields.value(3);
    switch (g_partner.state) {
    case 4:
        if (QMdiSubWindow* card = windowOf(frame, "CViewAzienda")) {
            g_partner.card = card->windowTitle();
            if (fitChecks() && card->widget())
                checkFit(card->widget(), QStringLiteral("CViewAzienda"),
                         frame->GetMdiArea()->viewport()->rect(), card->geometry());
            record(QStringLiteral("CARD %1: %2 / %3")
                       .arg(card->windowTitle(), tabTitles(control<CDorvoTabCtrl>(card->widget(), 218)),
                            tabTitles(control<CDorvoTabCtrl>(card->widget(), 221))));
        } else {
            record(QStringLiteral("CARD none"));
        }
        g_partner.state = 5;
        postRequest(1, 5, 1);
        break;
    case 5:
        if (QMdiSubWindow* w = windowOf(frame, "CViewAziendeTreeCtrl")) {
            searchExplorer(w, 189, fragment, QStringLiteral("EXPLORE"));
            g_partner.state = 6;
            postRequest(1, 6, 1);
        }
        break;
    case 6:
        if (QMdiSubWindow* w = windowOf(frame, "CViewGeografiaTreeCtrl")) {
            searchExplorer(w, 195, fragment, QStringLiteral("EXPLORE"));
            g_partner.state = 7;
            // The card again, by its request: the window already open comes forward.
            const long long id = g_partner.card.section(QLatin1Char(' '), 1, 1).toLongLong();
            postRequest(1, 1, DWORD(id));
        }
        break;
    case 7:
        if (QMdiSubWindow* card = windowOf(frame, "CViewAzienda")) {
            record(QStringLiteral("ACTIVE %1").arg(frame->GetMdiArea()->activeSubWindow()
                                                        ? frame->GetMdiArea()->activeSubWindow()->windowTitle()
                                                        : QString()));
            // "Modifica", the new name, "Salva".
            auto* modifica = control<QAbstractButton>(card->widget(), 5797);
            if (modifica) {
                modifica->click();
                setEdit(card->widget(), 6349, QStringLiteral("ZAPPA ") + g_partner.fields.value(0));
                modifica->click();
            }
            g_partner.state = 8;
        }
        break;
    case 8:
        if (QMdiSubWindow* w = windowOf(frame, "CViewAziendeTreeCtrl")) {
            // The agent filter chosen again reloads the tree.
            if (auto* agent = control<QComboBox>(w->widget(), 187))
                emit agent->activated(agent->currentIndex());
            searchExplorer(w, 189, QStringLiteral("ZAPPA"), QStringLiteral("RENAMED"));
            g_partner.state = 9;
            postRequest(5, 17, 0);
            postRequest(5, 19, 0);
        }
        break;
    case 9:
        if (windowOf(frame, "CRicercaContattiView") && windowOf(frame, "CViewContattiTreeCtrl")) {
            for (const char* name : {"CRicercaContattiView", "CViewContattiTreeCtrl"})
                record(QStringLiteral("OPENED %1 %2").arg(QLatin1String(name), windowOf(frame, name)->windowTitle()));
            g_partner.state = 10;
            QCoreApplication::exit(0);
        }
        break;
    default:
        break;
    }
}

// One step of the customer's way; true while it is under way.
bool stepPartner(QWidget* main, QWidget* modal) {
    if (g_partner.state == 0 || g_partner.state == 10)
        return false;
    if (modal && modal->isVisible() && modal->inherits("CDlgAziendaSede")) {
        auto* form = static_cast<CDialog*>(modal);
        if (g_partner.state == 1 && !form->property("driven").toBool()) {
            form->setProperty("driven", true);
            record(QStringLiteral("PARTNER FORM ") + form->windowTitle());
            setEdit(form, 991, g_partner.fields.value(0));
            setEdit(form, 1002, g_partner.fields.value(1));
            setEdit(form, 5733, QStringLiteral("AQ"));
            setEdit(form, 5740, g_partner.fields.value(2));
            g_partner.state = 2;
            QPointer<CDialog> target(form);
            QTimer::singleShot(0, [target] {
                if (auto* zone = control<QAbstractButton>(target, 5739))
                    zone->click();
            });
            return true;
        }
        if (g_partner.state == 2) {
            auto* zone = control<QLineEdit>(form, 5737);
            record(QStringLiteral("PARTNER ZONE ") + (zone ? zone->text() : QString()));
            g_partner.state = 3;
            QPointer<CDialog> target(form);
            QTimer::singleShot(0, [target] {
                if (target)
                    target->OnOK();
            });
        }
        return true;
    }
    if (modal)
        return false; // the zone list, the messages: the other branches drive them
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    if (g_partner.state == 3 && frame) {
        for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList()) {
            QWidget* view = w->widget();
            if (!view || !view->inherits("CViewRicercaAzienda"))
                continue;
            g_partner.state = 4;
            record(QStringLiteral("PARTNER SEARCH ") + w->windowTitle());
            setEdit(view, 174, g_partner.fields.value(3));
            if (auto* search = control<QAbstractButton>(view, 104))
                search->click();
            if (auto* list = control<CDorvoListCtrl>(view, 106)) {
                for (int row = 0; row < list->GetItemCount(); ++row)
                    record(QStringLiteral("FOUND %1 %2").arg(list->GetItemText(row, 0), list->GetItemText(row, 1)));
            }
            return true;
        }
        if (!frame->property("partnerSearch").toBool()) {
            frame->setProperty("partnerSearch", true);
            postRequest(1, 3, 1);
        }
    }
    if (g_partner.state >= 4 && frame)
        stepPartnerWindows(frame);
    return true;
}

// The progress of a scripted run: its step (0 not asked), how often the present step has waited,
// the step that ends it and the word its lines begin with. A step that waits too long is recorded
// as "STUCK <step>" (with the class of the modal window it found, where the run names it) and ends
// the run; its end is "<word> END" and the program's.
struct SScriptedRun {
    SScriptedRun(int doneState, const char* runWord) : done(doneState), word(runWord) {}
    int state = 0;
    int waits = 0;
    const int done;
    const char* const word;
    bool Idle() const { return state == 0 || state == done; }
    void Finish() {
        state = done;
        record(QStringLiteral("%1 END").arg(QLatin1String(word)));
        QCoreApplication::exit(0);
    }
    bool Wait() {
        if (++waits > 1500) {
            record(QStringLiteral("STUCK %1").arg(state));
            Finish();
        }
        return true;
    }
    bool WaitNaming(const QWidget* modal) {
        if (++waits > 1500) {
            record(QStringLiteral("STUCK %1 %2")
                       .arg(state)
                       .arg(modal ? QString::fromLatin1(modal->metaObject()->className()) : QString()));
            Finish();
        }
        return true;
    }
    bool Next(int nextState) {
        state = nextState;
        waits = 0;
        return true;
    }
};

// The newcomer's invoice (CORVABIZ_DRIVER_INVOICE: the PDF file to print to): once the main window
// shows, the unit PZ is written; three VAT rates are entered in "Iva" of the warehouse's tables
// (list, "Nuovo", form), three articles in "Gestione articoli" (list, "Nuovo", the article's card
// with unit, VAT and sale price); then "Nuovo < FATTURA >" of the warehouse tab is fired: the customer CORVABIZ_DRIVER_CUSTOMER is picked in the selection
// dialog, three lines are added through the cart's "Aggiungi" and the line editor (code and
// quantity typed), OK; the print asks: no preview, the print dialog's PDF file. Then "Gestione
// documenti" searches, the document is opened with "Modifica", the first line's quantity set to 4
// through the line editor, OK; last "Elimina", answered Yes. After each step the driver records
// the document ("DOC"), its VAT rows ("VAT") and the stock ("STOCK"); the search's rows are
// "FOUND"; a step that does not come within its wait is "STUCK <state>"; the program ends.
struct SInvoice : SScriptedRun {
    SInvoice() : SScriptedRun(100, "INVOICE") {}
    int line = 0;
    QString pdf;
    QString customer;
} g_invoice;

struct SInvoiceLine {
    const char* code;
    const char* quantity;
    const char* vat;
    const char* price;
};
const SInvoiceLine kInvoiceLines[] = {{"A22", "2", "22", "100"}, {"B10", "3", "10", "50"}, {"C04", "5", "4", "20"}};

void recordInvoiceData(const QString& stage) {
    CDatabase* db = CDorvoWindowSupport::ApplicationDatabase();
    if (!db)
        return;
    QSqlQuery q(db->Connection());
    q.exec(QStringLiteral("SELECT ID, NUMERO, CLI_FAT_RAGIONE_SOCIALE, TOTALE_IMPONIBILE, TOTALE_IVA, TOTALE FROM "
                          "DOCUMENTO ORDER BY ID"));
    int documents = 0;
    while (q.next()) {
        ++documents;
        record(QStringLiteral("DOC %1 numero=%2 cliente=%3 imponibile=%4 iva=%5 totale=%6")
                   .arg(stage, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()));
        QSqlQuery v(db->Connection());
        v.prepare(QStringLiteral("SELECT ALIQUOTA_IVA, TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO WHERE "
                                 "ID_DOCUMENTO = ? ORDER BY CAST(ALIQUOTA_IVA AS NUMERIC(18,6))"));
        v.addBindValue(q.value(0));
        v.exec();
        while (v.next())
            record(QStringLiteral("VAT %1 %2 %3 %4")
                       .arg(stage, v.value(0).toString(), v.value(1).toString(), v.value(2).toString()));
    }
    if (documents == 0)
        record(QStringLiteral("DOC %1 none").arg(stage));
    QStringList stock;
    for (const SInvoiceLine& l : kInvoiceLines) {
        QSqlQuery s(db->Connection());
        s.prepare(QStringLiteral("SELECT SUM(CAST(ESISTENZA AS NUMERIC(18,3))) FROM ARTICOLO_ESISTENZA WHERE "
                                 "ID_ARTICOLO = ?"));
        s.addBindValue(QString::fromLatin1(l.code));
        s.exec();
        stock << QStringLiteral("%1=%2").arg(QString::fromLatin1(l.code),
                                             s.next() && !s.value(0).isNull() ? s.value(0).toString() : "-");
    }
    record(QStringLiteral("STOCK %1 %2").arg(stage, stock.join(QLatin1Char(' '))));
}

// Fires the leaf `caption` under `group` of the control panel's tab `tab`; false when missing.
// The leaf's item and its tree, found by their captions (null when it is not there).
std::pair<CDorvoCommandTree*, QTreeWidgetItem*> findLeaf(QWidget* main, const QString& tab, const QString& group,
                                                         const QString& leaf) {
    CDorvoTabCtrl* tabs = panelTabs(main);
    for (int t = 0; tabs && t < tabs->GetItemCount(); ++t) {
        QString title;
        tabs->GetPageTitle(t, title);
        if (title != tab)
            continue;
        CDorvoCommandTree* tree = pageTree(tabs, t);
        for (QTreeWidgetItem* g : tree ? tree->Children(nullptr) : QList<QTreeWidgetItem*>()) {
            if (caption(g) != group)
                continue;
            for (QTreeWidgetItem* item : tree->Children(g))
                if (caption(item) == leaf)
                    return {tree, item};
        }
    }
    return {nullptr, nullptr};
}

bool fireLeaf(QWidget* main, const QString& tab, const QString& group, const QString& leaf) {
    if (!findLeaf(main, tab, group, leaf).second) {
        record(QStringLiteral("NO LEAF %1 > %2 > %3").arg(tab, group, leaf));
        return false;
    }
    // The trees are read again when a list closes: the item is looked up when the command goes.
    QPointer<QWidget> frame(main);
    QTimer::singleShot(0, [frame, tab, group, leaf] {
        if (!frame)
            return;
        const auto [tree, item] = findLeaf(frame.data(), tab, group, leaf);
        if (item)
            emit tree->itemCommand(item);
    });
    return true;
}

// Runs `act` on the window from the event loop.
void invoiceLater(QWidget* target, std::function<void(QWidget*)> act) {
    QPointer<QWidget> guard(target);
    QTimer::singleShot(0, [guard, act] {
        if (guard)
            act(guard.data());
    });
}

void clickId(QWidget* window, int id) {
    if (auto* b = control<QAbstractButton>(window, id))
        b->click();
    else
        record(QStringLiteral("NO BUTTON %1").arg(id));
}

// The visible control of the id inside the window (the document's window also holds the hidden
// cart of its associated documents' preview, with the same ids).
template <class T> T* shownControl(QWidget* window, int id) {
    T* found = nullptr;
    for (T* c : window ? window->findChildren<T*>(QString::number(id)) : QList<T*>())
        if (c->isVisible())
            found = c;
    return found;
}

QTreeWidgetItem* findItem(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text) {
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : tree->topLevelItem(i);
        if (item->text(0).contains(text))
            return item;
        if (QTreeWidgetItem* found = findItem(tree, item, text))
            return found;
    }
    return nullptr;
}

CDorvoListCtrl* searchList(CDorvoMDIFrameWnd* frame) {
    QMdiSubWindow* w = frame ? windowOf(frame, "CViewRicercaDocumento") : nullptr;
    return w ? control<CDorvoListCtrl>(w->widget(), 106) : nullptr;
}

// The partner named `name` chosen in the partner selection's tree (the tree reads a letter's
// partners when the letter is chosen); its caption, "none" when there is none.
QString choosePartner(QWidget* selection, const QString& name) {
    auto* tree = selection->findChild<QTreeWidget*>();
    QTreeWidgetItem* item = nullptr;
    for (int t = 0; tree && t < tree->topLevelItemCount() && !item; ++t)
        for (int i = 0; i < tree->topLevelItem(t)->childCount() && !item; ++i) {
            tree->setCurrentItem(tree->topLevelItem(t)->child(i));
            item = findItem(tree, tree->topLevelItem(t)->child(i), name);
        }
    if (item)
        tree->setCurrentItem(item);
    return item ? item->text(0) : QStringLiteral("none");
}

// The document window's page "Corpo" (the cart's) made the one shown.
void showCartPage(QWidget* document) {
    if (auto* tabs = document->findChild<CDorvoTabCtrl*>())
        for (int t = 0; t < tabs->GetItemCount(); ++t) {
            QString title;
            tabs->GetPageTitle(t, title);
            if (title == QStringLiteral("Corpo") && tabs->GetActivePage() != t)
                tabs->ActivatePage(t);
        }
}

// The cart's "Aggiungi" of the document window, once it shows and is enabled.
QAbstractButton* cartAdd(QWidget* document) {
    QAbstractButton* add = nullptr;
    for (auto* b : document->findChildren<QAbstractButton*>(QStringLiteral("8593")))
        if (b->isVisible() && b->isEnabled())
            add = b;
    return add;
}

// One step of the invoice's way; true while it is under way.
bool stepInvoice(QWidget* main, QWidget* modal) {
    if (g_invoice.Idle())
        return false;
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    const bool shown = modal && modal->isVisible();
    {
        static QString last;
        const QString now = shown ? QString::fromLatin1(modal->metaObject()->className()) : QString();
        if (now != last)
            record(QStringLiteral("MODAL %1 %2").arg(g_invoice.state).arg(now));
        last = now;
    }
    const bool document = shown && modal->inherits("CDlgDocumento");
    const bool lineEditor = shown && modal->inherits("CDlgVoceDocumentoFatturazione");
    // A window the step does not drive, or one that does not come: recorded, and the way ends.
    auto wait = [&] { return g_invoice.WaitNaming(shown ? modal : nullptr); };
    auto next = [](int state) { return g_invoice.Next(state); };
    // A window is driven once by each step.
    if (shown && modal->property("invoiceStep").toInt() == g_invoice.state)
        return wait();
    switch (g_invoice.state) {
    case 1: // the VAT rates: "Iva" of the warehouse's tables
        if (!fireLeaf(main, QStringLiteral("Magazzino"), QStringLiteral("TABELLE"), QStringLiteral("Iva"))) {
            g_invoice.Finish();
            return true;
        }
        return next(30);
    case 30: { // the VAT list: "Nuovo" for the next rate, or closed
        if (!shown || !modal->inherits("CDlgListaIva"))
            return wait();
        auto* rows = control<CDorvoListCtrl>(modal, CDorvoListDialogCore::IDC_LIST);
        const auto isListed = [rows](const char* vat) {
            for (int r = 0; rows && r < rows->GetItemCount(); ++r)
                if (rows->GetItemText(r, 0) == QLatin1String(vat))
                    return true;
            return false;
        };
        int listed = 0;
        for (const SInvoiceLine& l : kInvoiceLines)
            listed += isListed(l.vat) ? 1 : 0;
        // The rate made last shows before the next; a rate the database carries is not made again.
        if (g_invoice.line > 0 && !isListed(kInvoiceLines[g_invoice.line - 1].vat))
            return wait();
        while (g_invoice.line < int(std::size(kInvoiceLines)) && isListed(kInvoiceLines[g_invoice.line].vat))
            ++g_invoice.line;
        if (g_invoice.line < int(std::size(kInvoiceLines))) {
            invoiceLater(modal, [](QWidget* w) { click(static_cast<CDialog*>(w), CDorvoListDialogCore::IDC_NEW); });
            return next(31);
        }
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("RATES %1").arg(listed));
        g_invoice.line = 0;
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnCancel(); });
        return next(32);
    }
    case 31: { // the rate's form: code, description, rate; OK
        if (!shown || !modal->inherits("CDlgIva"))
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        const QString rate = QString::fromLatin1(kInvoiceLines[g_invoice.line].vat);
        // The fields by their labels.
        auto* form = modal->findChild<QFormLayout*>();
        for (QLineEdit* edit : modal->findChildren<QLineEdit*>()) {
            auto* label = form ? qobject_cast<QLabel*>(form->labelForField(edit)) : nullptr;
            const QString name = label ? label->text().remove(QLatin1Char('&')) : QString();
            QString value;
            if (name.startsWith(QStringLiteral("Codice")) && !name.contains(QStringLiteral("cassa"), Qt::CaseInsensitive))
                value = rate;
            else if (name.startsWith(QStringLiteral("Descrizione")))
                value = QStringLiteral("IVA ") + rate;
            else if (name.startsWith(QStringLiteral("Aliquota")))
                value = rate;
            else
                continue;
            edit->setText(value);
            emit edit->textEdited(value);
        }
        ++g_invoice.line;
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(30);
    }
    case 32: // the articles: "Gestione articoli"
        if (shown)
            return wait();
        if (!fireLeaf(main, QStringLiteral("Articoli"), QStringLiteral("GESTIONI"), QStringLiteral("Gestione articoli"))) {
            g_invoice.Finish();
            return true;
        }
        return next(20);
    case 20: { // the article list: "Nuovo" for the next article, or closed
        const bool list = shown && modal->inherits("CDlgListaArticoli") && !modal->inherits("CDlgListaArticoliModa");
        if (!list)
            return wait();
        auto* rows = control<CDorvoListCtrl>(modal, CDorvoListDialogCore::IDC_LIST);
        int listed = 0;
        for (int r = 0; rows && r < rows->GetItemCount(); ++r)
            for (const SInvoiceLine& l : kInvoiceLines)
                listed += rows->GetItemText(r, 0) == QLatin1String(l.code) ? 1 : 0;
        if (listed < g_invoice.line)
            return wait(); // the card's row comes once its window has gone
        if (g_invoice.line < int(std::size(kInvoiceLines))) {
            invoiceLater(modal, [](QWidget* w) { click(static_cast<CDialog*>(w), CDorvoListDialogCore::IDC_NEW); });
            return next(21);
        }
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("ARTICLES %1").arg(listed));
        g_invoice.line = 0;
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnCancel(); });
        return next(22);
    }
    case 21: { // the article's card: code, descriptions, unit, VAT, sale price; OK
        if (!shown || !modal->inherits("CDlgArticolo"))
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        const SInvoiceLine& l = kInvoiceLines[g_invoice.line];
        setEdit(modal, 8330, QString::fromLatin1(l.code));
        setEdit(modal, 8343, QStringLiteral("Articolo ") + QString::fromLatin1(l.code));
        setEdit(modal, 8344, QString::fromLatin1(l.code));
        if (auto* um = control<QComboBox>(modal, 8556))
            um->setCurrentIndex(um->findText(QStringLiteral("PZ"), Qt::MatchStartsWith));
        if (auto* iva = control<QComboBox>(modal, 9280)) {
            int index = -1;
            for (int i = 0; i < iva->count() && index < 0; ++i)
                if (iva->itemText(i).section(QLatin1Char(' '), 0, 0) == QLatin1String(l.vat) ||
                    iva->itemText(i) == QStringLiteral("IVA ") + QLatin1String(l.vat))
                    index = i;
            iva->setCurrentIndex(index);
            emit iva->activated(index);
            record(QStringLiteral("ARTICLE %1 IVA %2").arg(QString::fromLatin1(l.code), iva->currentText()));
        }
        setEdit(modal, 8693, QString::fromLatin1(l.price));
        ++g_invoice.line;
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(20);
    }
    case 22: // the new invoice
        if (shown)
            return wait();
        if (!fireLeaf(main, QStringLiteral("Magazzino"), QStringLiteral("NUOVI DOCUMENTI/MOVIMENTI CLIENTE"),
                      QStringLiteral("Nuovo < FATTURA >"))) {
            g_invoice.Finish();
            return true;
        }
        return next(2);
    case 2: // the new document: the customer's selection
        if (!document)
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("WINDOW %1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
        invoiceLater(modal, [](QWidget* w) { clickId(w, 6125); });
        return next(3);
    case 3:
        if (!shown || !modal->inherits("CDlgSelezioneAzienda"))
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("CUSTOMER %1").arg(choosePartner(modal, g_invoice.customer)));
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(4);
    case 4: { // the document again, once the cart holds the lines so far: the next line, or OK
        if (!document)
            return wait();
        // The cart is on the page "Corpo".
        showCartPage(modal);
        auto* rows = shownControl<CDorvoListCtrl>(modal, 8597);
        if (!rows || rows->GetItemCount() < g_invoice.line)
            return wait();
        if (g_invoice.line < int(std::size(kInvoiceLines))) {
            // The cart opens once the customer's choice has arrived, on the page "Corpo".
            QAbstractButton* add = cartAdd(modal);
            if (!add)
                return wait();
            record(QStringLiteral("ADD %1").arg(kInvoiceLines[g_invoice.line].code));
            QPointer<QAbstractButton> button(add);
            QTimer::singleShot(0, [button] {
                if (button)
                    button->click();
            });
            return next(5);
        }
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("LINES %1").arg(shownControl<CDorvoListCtrl>(modal, 8597) ? shownControl<CDorvoListCtrl>(modal, 8597)->GetItemCount() : -1));
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(6);
    }
    case 5:
        if (!lineEditor)
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        setEdit(modal, 9705, QString::fromLatin1(kInvoiceLines[g_invoice.line].code));
        if (auto* q = control<QLineEdit>(modal, 9728))
            q->setText(QString::fromLatin1(kInvoiceLines[g_invoice.line].quantity));
        ++g_invoice.line;
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(4);
    case 6: // the print's type: no preview
        if (!shown || !modal->inherits("CSelezionaTipoStampaDocumento"))
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("SAVED"));
        recordInvoiceData(QStringLiteral("saved"));
        if (auto* preview = control<QCheckBox>(modal, 9675))
            preview->setChecked(false);
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(7);
    case 7: // the print dialog: the PDF file
        if (!shown || !modal->inherits("QPrintDialog"))
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        if (auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"))) {
            for (int i = 0; i < printers->count(); ++i)
                if (printers->itemText(i).contains(QStringLiteral("PDF")))
                    printers->setCurrentIndex(i);
            record(QStringLiteral("PRINTER %1").arg(printers->currentText()));
        }
        if (auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(g_invoice.pdf);
        invoiceLater(modal, [](QWidget* w) { QMetaObject::invokeMethod(w, "accept"); });
        return next(8);
    case 8: // printed: the document search
        // The report is laid out after the print dialog has closed, events running meanwhile: a
        // loaded machine may come here before the file is written, so the step waits for it.
        if (shown || !QFile::exists(g_invoice.pdf))
            return wait();
        record(QStringLiteral("PRINTED %1").arg(QFile::exists(g_invoice.pdf) ? 1 : 0));
        if (!fireLeaf(main, QStringLiteral("Magazzino"), QStringLiteral("GESTIONI"), QStringLiteral("Gestione documenti"))) {
            g_invoice.Finish();
            return true;
        }
        return next(9);
    case 9: {
        QMdiSubWindow* w = frame ? windowOf(frame, "CViewRicercaDocumento") : nullptr;
        if (!w)
            return wait();
        record(QStringLiteral("SEARCH %1").arg(w->windowTitle()));
        clickId(w->widget(), 104);
        CDorvoListCtrl* list = searchList(frame);
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < list->GetColumnCount(); ++c)
                cells << list->GetItemText(row, c);
            record(QStringLiteral("FOUND ") + cells.join(QStringLiteral(" | ")));
        }
        if (!list || list->GetItemCount() == 0) {
            g_invoice.Finish();
            return true;
        }
        list->UnselectAllItems();
        list->SelectItem(0, true);
        QPointer<QWidget> view(w->widget());
        QTimer::singleShot(0, [view] {
            if (view)
                clickId(view, 101);
        });
        return next(10);
    }
    case 10: // the document for modify: the first line
        if (!document)
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        record(QStringLiteral("WINDOW %1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
        if (auto* tabs = modal->findChild<CDorvoTabCtrl*>())
            for (int t = 0; t < tabs->GetItemCount(); ++t) {
                QString title;
                tabs->GetPageTitle(t, title);
                if (title == QStringLiteral("Corpo"))
                    tabs->ActivatePage(t);
            }
        if (auto* lines = shownControl<CDorvoListCtrl>(modal, 8597)) {
            lines->UnselectAllItems();
            lines->SelectItem(0, true);
        }
        if (auto* modify = shownControl<QAbstractButton>(modal, 8598)) {
            QPointer<QAbstractButton> button(modify);
            QTimer::singleShot(0, [button] {
                if (button)
                    button->click();
            });
        } else {
            record(QStringLiteral("NO BUTTON 8598"));
        }
        return next(11);
    case 11:
        if (!lineEditor)
            return wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        if (auto* q = control<QLineEdit>(modal, 9728))
            q->setText(QStringLiteral("4"));
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(12);
    case 12:
        // The line editor's changes reach the cart once its window has gone: a few polls later.
        if (!document || ++g_invoice.waits < 5)
            return document ? true : wait();
        modal->setProperty("invoiceStep", g_invoice.state);
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(13);
    case 13: { // modified: delete from the search
        if (shown)
            return wait();
        recordInvoiceData(QStringLiteral("modified"));
        QMdiSubWindow* w = frame ? windowOf(frame, "CViewRicercaDocumento") : nullptr;
        CDorvoListCtrl* list = searchList(frame);
        if (!w || !list || list->GetItemCount() == 0) {
            g_invoice.Finish();
            return true;
        }
        list->UnselectAllItems();
        list->SelectItem(0, true);
        QPointer<QWidget> view(w->widget());
        QTimer::singleShot(0, [view] {
            if (view)
                clickId(view, 103);
        });
        g_invoice.state = 14;
        g_invoice.waits = 0;
        return true;
    }
    case 14:
        if (shown)
            return wait();
        if (++g_invoice.waits < 10)
            return true;
        recordInvoiceData(QStringLiteral("deleted"));
        if (CDorvoListCtrl* list = searchList(frame))
            record(QStringLiteral("ROWS %1").arg(list->GetItemCount()));
        g_invoice.Finish();
        return true;
    default:
        return false;
    }
}

// The unit of the invoice's articles.
void seedInvoiceData() {
    CDatabase* db = CDorvoWindowSupport::ApplicationDatabase();
    if (!db)
        return;
    db->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi') "
                                  "MATCHING (ID)"));
}

// The article list of "Gestione articoli": an article inserted through the list's card (the
// shop's unit of measure made first), then opened again for modify; each step an outcome of
// the leaf. States: 0 not begun, 1 the new card, 2 back in the list, 3 the card again, 4 the
// list to close, 5 done.
struct SArticleWalk {
    int state = 0;
    int waits = 0;
} g_articleWalk;

bool stepArticleWalk(QWidget* modal) {
    if (g_articleWalk.state >= 5 || !modal || !modal->isVisible())
        return false;
    const bool list = modal->inherits("CDlgListaArticoli") && !modal->inherits("CDlgListaArticoliModa");
    const bool card = modal->inherits("CDlgArticolo");
    auto later = [](QWidget* target, std::function<void(CDialog*)> act) {
        QPointer<QWidget> guard(target);
        QTimer::singleShot(0, [guard, act] {
            if (auto* dialog = qobject_cast<CDialog*>(guard.data()))
                act(dialog);
        });
    };
    auto window = [modal] {
        return QStringLiteral("WINDOW %1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()),
                                                      modal->windowTitle());
    };
    switch (g_articleWalk.state) {
    case 0:
        if (!list || g_walk.current != QStringLiteral("LEAF Articoli > GESTIONI > Gestione articoli") ||
            modal->property("walked").toBool())
            return false;
        modal->setProperty("walked", true);
        g_walk.outcomes << window();
        if (CDatabase* db = CDorvoWindowSupport::ApplicationDatabase()) {
            db->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', "
                                          "'Pezzi') MATCHING (ID)"));
            db->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES "
                                          "('22', 'Ordinaria', '22') MATCHING (CODICE)"));
        }
        g_articleWalk.state = 1;
        later(modal, [](CDialog* d) { click(d, CDorvoListDialogCore::IDC_NEW); });
        return true;
    case 1:
        if (!card)
            return true;
        if (!modal->property("driven").toBool()) {
            modal->setProperty("driven", true);
            g_walk.outcomes << window();
            if (fitChecks())
                checkFit(modal, QStringLiteral("CDlgArticolo"), modal->screen()->availableGeometry(), modal->frameGeometry());
            setEdit(modal, 8330, QStringLiteral("WALK1"));
            setEdit(modal, 8343, QStringLiteral("Articolo della visita"));
            setEdit(modal, 8344, QStringLiteral("Visita"));
            if (auto* um = control<QComboBox>(modal, 8556))
                um->setCurrentIndex(um->findText(QStringLiteral("PZ"), Qt::MatchStartsWith));
            if (auto* iva = control<QComboBox>(modal, 9280)) {
                iva->setCurrentIndex(iva->count() > 1 ? 1 : -1); // the first rate after the empty choice
                emit iva->activated(iva->currentIndex());
            }
            g_articleWalk.state = 2;
            later(modal, [](CDialog* d) { d->OnOK(); });
        }
        return true;
    case 2:
        if (card) {
            // Not saved: the card goes without asking.
            g_walk.outcomes << QStringLiteral("ARTICLE NOT SAVED");
            g_articleWalk.state = 4;
            later(modal, [](CDialog* d) { d->done(IDCANCEL); });
            return true;
        }
        if (list) {
            // The list writes the new row once the card's window has gone: waited for.
            auto* rows = control<CDorvoListCtrl>(modal, CDorvoListDialogCore::IDC_LIST);
            const bool written = rows && rows->GetItemText(0, 0) == QLatin1String("WALK1") && rows->IsItemSelected(0);
            if (!written && ++g_articleWalk.waits < 100)
                return true;
            g_walk.outcomes << QStringLiteral("ARTICLE %1").arg(written ? rows->GetItemText(0, 0) : QString());
            g_articleWalk.state = 3;
            later(modal, [](CDialog* d) { click(d, CDorvoListDialogCore::IDC_UPDATE); });
        }
        return true;
    case 3:
        if (card && !modal->property("driven").toBool()) {
            modal->setProperty("driven", true);
            auto* code = control<QLineEdit>(modal, 8330);
            g_walk.outcomes << window() + QStringLiteral(" ") + (code ? code->text() : QString());
            g_articleWalk.state = 4;
            later(modal, [](CDialog* d) { d->OnCancel(); });
        }
        return true;
    case 4:
        if (list) {
            g_articleWalk.state = 5;
            g_walk.quiet = 0;
            later(modal, [](CDialog* d) { d->OnCancel(); });
        }
        return true;
    default:
        return false;
    }
}

// The combo cell open in `list` whose drop-down shows: the item `text` reached with the arrow
// keys and confirmed with Return, as a user chooses it. False while no drop-down shows or the
// item is not in it.
bool chooseInDroppedCell(QWidget* list, const QString& text) {
    for (QComboBox* combo : list ? list->findChildren<QComboBox*>() : QList<QComboBox*>()) {
        QAbstractItemView* view = combo->view();
        if (!combo->isVisible() || !view || !view->isVisible())
            continue;
        const int target = combo->findText(text);
        if (target < 0)
            return false;
        for (int keys = 0; keys <= combo->count() && view->currentIndex().row() != target; ++keys)
            QTest::keyClick(view, view->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        return true;
    }
    return false;
}

// Whether a combo cell's editor is still open in `list`.
bool cellEditorOpen(QWidget* list) {
    const QList<QComboBox*> combos = list ? list->findChildren<QComboBox*>() : QList<QComboBox*>();
    return std::any_of(combos.begin(), combos.end(), [](QComboBox* c) { return c->isVisible(); });
}

// The first value of a query on the program's database, as text.
QString queryText(const QString& sql) {
    CDatabase* db = CDorvoWindowSupport::ApplicationDatabase();
    if (!db)
        return {};
    QSqlQuery q(db->Connection());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

// Two ways of the walks through combo cells, each an outcome of its leaf. The fuel walk's
// "Gestione <BUONI CARBURANTE>": a row added, "Buono carburante 50" chosen in its voucher cell,
// the amount 50, Salva, the voucher read back; the window closed. The advertising walk's
// "Gestione movimenti impianti": "Nuovo", the commercial subject typed, the booking subject
// chosen in "Selezione Soggetto", a line added whose "Tipo impianto" cell takes the medium
// booked by fortnight "MANIFESTI 100X140" and whose "Quattordicina" cell takes the second fortnight
// offered, OK; the line read back; the list closed. Each way only where the test's data folder
// holds its voucher type, or its medium and customer. States: 0 not begun, then each step, 99
// done.
struct SCellWalk {
    int voucher = 0;
    int booking = 0;
    int waits = 0;
} g_cellWalk;

const char* const kVoucherLeaf = "LEAF Distributore > GESTIONE CASSA > Gestione <BUONI CARBURANTE>";
const char* const kBookingLeaf = "LEAF Pubblicità Esterna > GESTIONE IMPIANTI > Gestione movimenti impianti";
constexpr int kVoucherList = 4930;   // the station movement's rows
constexpr int kVoucherAdd = 4940;    // "Aggiungi"
constexpr int kVoucherSave = 4944;   // "Salva"
constexpr int kVoucherColumn = 4;    // "Buono"
constexpr int kVoucherAmount = 5;    // "Importo"
constexpr int kBookingLines = 22218; // the site movement's lines
constexpr int kBookingAdd = 22219;   // "Aggiungi"
constexpr int kBookingCommercial = 22213;
constexpr int kBookingSubject = 22211; // the booking subject's "..."
constexpr int kBookingSubjectName = 22210;
constexpr int kBookingFortnight = 5; // "Quattordicina"

// Runs `act` on the window from the event loop; the walk waits for what it brings.
void cellLater(QWidget* target, std::function<void(CDialog*)> act, int* state = nullptr, int next = 0) {
    QPointer<QWidget> guard(target);
    g_walk.quiet = 0;
    QTimer::singleShot(0, [guard, act, state, next] {
        if (auto* dialog = qobject_cast<CDialog*>(guard.data()))
            act(dialog);
        if (state)
            *state = next;
    });
}

QString windowOutcome(QWidget* modal) {
    return QStringLiteral("WINDOW %1 \"%2\"")
        .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
}

// A step that waits too long gives up: its window is cancelled and the way recorded as stuck.
bool cellWait(int& state, const char* way) {
    if (++g_cellWalk.waits < 500)
        return true;
    g_walk.outcomes << QStringLiteral("%1 STUCK %2").arg(QLatin1String(way)).arg(state);
    state = 99;
    return false;
}

// The way goes on to step `next` once its present step is `done`; else that step waits.
bool cellStep(int& state, bool done, int next, const char* way) {
    if (!done)
        return cellWait(state, way);
    state = next;
    g_cellWalk.waits = 0;
    g_walk.quiet = 0;
    return true;
}

// The way's last step: its outcome recorded, its window closed.
bool endCellWay(int& state, QWidget* modal, const QString& outcome) {
    g_walk.outcomes << outcome;
    state = 99;
    cellLater(modal, [](CDialog* d) { d->OnCancel(); });
    return true;
}

bool stepVoucherWalk(QWidget* modal) {
    int& state = g_cellWalk.voucher;
    if (state == 99 || !modal->inherits("CDlgMovimentoDistributore"))
        return false;
    auto* rows = control<CDorvoListEditableCtrl>(modal, kVoucherList);
    switch (state) {
    case 0:
        if (g_walk.current != QString::fromUtf8(kVoucherLeaf) || modal->property("walked").toBool() || !rows)
            return false;
        // Only where the walk's data folder has the voucher to issue.
        if (queryText(QStringLiteral("SELECT COUNT(*) FROM BUONO_CARBURANTE WHERE DESCRIZIONE = "
                                     "'Buono carburante 50'")) != QLatin1String("1")) {
            state = 99;
            return false;
        }
        modal->setProperty("walked", true);
        g_walk.outcomes << windowOutcome(modal);
        if (fitChecks())
            checkFit(modal, QString::fromLatin1(modal->metaObject()->className()),
                     modal->screen()->availableGeometry(), modal->frameGeometry());
        state = 1;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) { click(d, kVoucherAdd); });
        return true;
    case 1:
        // The new row's voucher cell opens its drop-down.
        return cellStep(state, chooseInDroppedCell(rows, QStringLiteral("Buono carburante 50")), 2,
                        "VOUCHER");
    case 2:
        if (cellEditorOpen(rows))
            return cellWait(state, "VOUCHER");
        g_walk.outcomes << QStringLiteral("VOUCHER CELL %1").arg(rows->GetItemText(0, kVoucherColumn));
        rows->EditItemText(0, kVoucherAmount, QStringLiteral("50"));
        state = 3;
        cellLater(
            modal, [](CDialog* d) { click(d, kVoucherSave); }, &state, 4);
        return true;
    case 3:
        return true; // Salva under way
    case 4:
        return endCellWay(
            state, modal,
            QStringLiteral("VOUCHER SAVED %1")
                .arg(queryText(QStringLiteral(
                    "SELECT COUNT(*) || ' ' || MIN(B.DESCRIZIONE) || ' ' || CAST(MIN(M.IMPORTO) "
                    "AS NUMERIC(18,2)) FROM MOVIMENTO_DISTRIBUTORE M JOIN BUONO_CARBURANTE B ON "
                    "B.ID = M.ID_BUONO_CARBURANTE"))));
    default:
        return true;
    }
}

bool stepBookingWalk(QWidget* modal) {
    int& state = g_cellWalk.booking;
    if (state == 99)
        return false;
    const bool list = modal->inherits("CDlgListaMovimentoImpianto");
    const bool form = modal->inherits("CDlgMovimentoImpianto");
    auto* lines = form ? control<CDorvoListEditableCtrl>(modal, kBookingLines) : nullptr;
    switch (state) {
    case 0:
        if (!list || g_walk.current != QString::fromUtf8(kBookingLeaf) || modal->property("walked").toBool())
            return false;
        // Only where the walk's data folder has the medium and the customer of the booking.
        if (queryText(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM MEZZO_PUBBLICITARIO WHERE DESCRIZIONE = "
                               "'MANIFESTI 100X140') + (SELECT COUNT(*) FROM AZIENDA WHERE RAGIONESOCIALE = "
                               "'AFFISSIONI SRL') FROM RDB$DATABASE")) != QLatin1String("2")) {
            state = 99;
            return false;
        }
        modal->setProperty("walked", true);
        g_walk.outcomes << windowOutcome(modal);
        state = 1;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) { click(d, CDorvoListDialogCore::IDC_NEW); });
        return true;
    case 1:
        if (!form)
            return cellWait(state, "BOOKING");
        g_walk.outcomes << windowOutcome(modal);
        setEdit(modal, kBookingCommercial, QStringLiteral("BAR SPORT"));
        state = 2;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) { click(d, kBookingSubject); });
        return true;
    case 2: {
        // "Selezione Soggetto": the customer under its initial, OK.
        if (!modal->inherits("CDlgSelezioneAzienda"))
            return form ? cellWait(state, "BOOKING") : false;
        auto* tree = modal->findChild<QTreeWidget*>();
        QTreeWidgetItem* letter =
            tree && tree->topLevelItem(0) ? tree->topLevelItem(0)->child('A' - 'A' + 1) : nullptr;
        if (!letter)
            return cellWait(state, "BOOKING");
        tree->setCurrentItem(letter);
        for (int i = 0; i < letter->childCount(); ++i)
            if (letter->child(i)->text(0).startsWith(QStringLiteral("AFFISSIONI")))
                tree->setCurrentItem(letter->child(i));
        state = 3;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) { d->OnOK(); });
        return true;
    }
    case 3: {
        // Back in the form once the chooser has handed the subject over.
        auto* name = lines ? control<QLineEdit>(modal, kBookingSubjectName) : nullptr;
        if (!name || name->text().isEmpty())
            return cellWait(state, "BOOKING");
        g_walk.outcomes << QStringLiteral("BOOKING SUBJECT %1").arg(name->text());
        state = 4;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) { click(d, kBookingAdd); });
        return true;
    }
    case 4:
        // The new line's "Tipo impianto" cell opens its drop-down.
        return cellStep(state, lines && chooseInDroppedCell(lines, QStringLiteral("MANIFESTI 100X140")), 5,
                        "BOOKING");
    case 5:
        if (!lines || cellEditorOpen(lines))
            return cellWait(state, "BOOKING");
        g_walk.outcomes << QStringLiteral("BOOKING MEDIUM %1").arg(lines->GetItemText(0, 0));
        state = 6;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) {
            if (auto* cells = control<CDorvoListEditableCtrl>(d, kBookingLines))
                cells->EditLabel(0, kBookingFortnight);
        });
        return true;
    case 6: {
        // The second fortnight the cell offers.
        QComboBox* combo = nullptr;
        for (QComboBox* c : lines ? lines->findChildren<QComboBox*>() : QList<QComboBox*>())
            if (c->isVisible() && c->view() && c->view()->isVisible())
                combo = c;
        const QString second = combo && combo->count() > 1 ? combo->itemText(1) : QString();
        modal->setProperty("fortnight", second);
        return cellStep(state, !second.isEmpty() && chooseInDroppedCell(lines, second), 7, "BOOKING");
    }
    case 7:
        if (!lines || cellEditorOpen(lines))
            return cellWait(state, "BOOKING");
        g_walk.outcomes << QStringLiteral("BOOKING FORTNIGHT %1")
                               .arg(lines->GetItemText(0, kBookingFortnight) ==
                                            modal->property("fortnight").toString()
                                        ? QStringLiteral("the second offered")
                                        : lines->GetItemText(0, kBookingFortnight));
        state = 8;
        g_cellWalk.waits = 0;
        cellLater(modal, [](CDialog* d) { d->OnOK(); });
        return true;
    case 8:
        if (!list)
            return form ? cellWait(state, "BOOKING") : false;
        return endCellWay(
            state, modal,
            QStringLiteral("BOOKING SAVED %1")
                .arg(queryText(QStringLiteral(
                    "SELECT COUNT(*) || ' ' || MIN(P.DESCRIZIONE) || ' ' || MIN(M.SOGGETTO_COMMERCIALE) FROM "
                    "VOCE_MOVIMENTO_IMPIANTO V JOIN MOVIMENTO_IMPIANTO M ON M.ID = V.ID_MOVIMENTO_IMPIANTO "
                    "JOIN MEZZO_PUBBLICITARIO P ON P.ID = V.ID_MEZZO_PUBBLICITARIO WHERE "
                    "V.DATA_QUATTORDICINA IS NOT NULL AND P.F_QUATTORDICINA = 1"))));
    default:
        return true;
    }
}

// The combo-cell ways of the walk; true while one drives the window.
bool stepCellWalk(QWidget* modal) {
    if (!modal || !modal->isVisible())
        return false;
    return stepVoucherWalk(modal) || stepBookingWalk(modal);
}

// CORVABIZ_DRIVER_TABLEBILL ("x,y"): once the main window shows, the "Sala" tab is made the
// active one, its first room chosen and the table at that point of the room clicked; its menu
// is recorded ("TABLEMENU ...") and "Conto" chosen, the question answered Yes; a few polls
// later the active tab and the rows of the desk's list are recorded ("BILL
// description|quantity|price") and the program ends.
// One way through a search's "Nuovo": the leaf `leaf` of the tab `tab` ("GESTIONI") opens the
// view `view` ("<tag>SEARCH <title>"), whose "Nuovo" opens the form `form` ("<tag>FORM <title>"),
// filled by `fill` and confirmed. Once the view lists the new row ("<tag>LISTED <rows>") its
// filter `filter` takes `text` and the search runs again; `found` records the rows it finds.
struct SSearchNewWay {
    QString tab, leaf;
    const char* view;
    const char* form;
    std::function<void(QWidget* form)> fill;
    int filter;
    QString text;
    std::function<void(CDorvoListCtrl* list)> found;
    QString tag;
};

// The step of `way` that `run` is at: its steps run from `first` (the leaf) to first + 4 (the
// rows found). True once the rows are recorded; a leaf that is not there ends the run.
bool stepSearchNew(SScriptedRun& run, int first, const SSearchNewWay& way, QWidget* main, QWidget* modal) {
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    const bool shown = modal && modal->isVisible();
    QMdiSubWindow* w = frame ? windowOf(frame, way.view) : nullptr;
    switch (run.state - first) {
    case 0:
        if (!fireLeaf(main, way.tab, QStringLiteral("GESTIONI"), way.leaf))
            run.Finish();
        else
            run.Next(run.state + 1);
        return false;
    case 1: // the search: "Nuovo"
        if (shown || !w)
            return !run.Wait();
        record(way.tag + QStringLiteral("SEARCH ") + w->windowTitle());
        invoiceLater(w->widget(), [](QWidget* view) { clickId(view, CDorvoSearchFormView::IDC_NEW); });
        return !run.Next(run.state + 1);
    case 2: // the form, filled and confirmed
        if (!shown || !modal->inherits(way.form))
            return !run.Wait();
        if (modal->property("driven").toBool())
            return false;
        modal->setProperty("driven", true);
        record(way.tag + QStringLiteral("FORM ") + modal->windowTitle());
        way.fill(modal);
        invoiceLater(modal, [](QWidget* form) { static_cast<CDialog*>(form)->OnOK(); });
        return !run.Next(run.state + 1);
    case 3: { // saved: the row the search added, then the search looks for the text
        auto* added = w ? control<CDorvoListCtrl>(w->widget(), 106) : nullptr;
        if (shown || !added || added->GetItemCount() == 0)
            return !run.Wait();
        record(way.tag + QStringLiteral("LISTED %1").arg(added->GetItemCount()));
        setEdit(w->widget(), way.filter, way.text);
        clickId(w->widget(), CDorvoSearchFormView::IDC_REFRESH);
        return !run.Next(run.state + 1);
    }
    case 4: // the rows found, once the list has read them
        if (shown || !w || run.waits < 10)
            return !run.Wait();
        way.found(control<CDorvoListCtrl>(w->widget(), 106));
        return true;
    default:
        return false;
    }
}

// The bookkeeper's registration (CORVABIZ_DRIVER_REGISTRATION: its description): "Gestione
// registrazioni in partita doppia" of the accounting tab opens the search, whose "Nuovo" opens the
// registration form; two balanced lines (100 on "01.01" and "01.02") and OK. Then the search
// looks for the description: each row it finds is "FOUND numero | data | causale | descrizione |
// importo | dare | avere". A step that does not come within its wait is "STUCK <state>".
struct SRegistration : SScriptedRun {
    // Steps: 0 not asked, 1 to 5 the way through the search, 6 done.
    SRegistration() : SScriptedRun(6, "REGISTRATION") {}
    QString description;
} g_registration;

bool stepRegistration(QWidget* main, QWidget* modal) {
    if (g_registration.Idle())
        return false;
    const SSearchNewWay way{
        QStringLiteral("Contabilità"), QStringLiteral("Gestione registrazioni in partita doppia"),
        "CRicercaArticoloPartitaDoppiaView", "CDlgArticoloPartitaDoppia",
        [](QWidget* modal) { // the description, two balanced lines
            auto* form = static_cast<CDlgArticoloPartitaDoppia*>(static_cast<CDialog*>(modal));
            form->m_editDescrizione->setText(g_registration.description);
            CDorvoListEditableCtrl& lines = *form->m_List;
            const struct {
                const char* code;
                int column;
            } righe[] = {{"01.01", CDlgArticoloPartitaDoppia::eColDare}, {"01.02", CDlgArticoloPartitaDoppia::eColAvere}};
            for (const auto& riga : righe) {
                const int row = lines.InsertItem(lines.GetItemCount(), QString());
                lines.SetItemText(row, CDlgArticoloPartitaDoppia::eColDare, QStringLiteral("0.00"));
                lines.SetItemText(row, CDlgArticoloPartitaDoppia::eColAvere, QStringLiteral("0.00"));
                lines.EditItemText(row, CDlgArticoloPartitaDoppia::eColCodice, QString::fromLatin1(riga.code));
                lines.EditItemText(row, riga.column, QStringLiteral("100"));
            }
            record(QStringLiteral("REGISTRATION LINES %1 %2")
                       .arg(lines.GetItemText(0, CDlgArticoloPartitaDoppia::eColConto),
                            lines.GetItemText(1, CDlgArticoloPartitaDoppia::eColConto)));
        },
        CRicercaArticoloPartitaDoppiaView::IDC_DESCRIZIONE, g_registration.description,
        [](CDorvoListCtrl* list) {
            for (int row = 0; list && row < list->GetItemCount(); ++row) {
                QStringList cells;
                for (int c = 1; c < 8; ++c)
                    cells << list->GetItemText(row, c);
                record(QStringLiteral("FOUND ") + cells.join(QStringLiteral(" | ")));
            }
        },
        QStringLiteral("REGISTRATION ")};
    if (stepSearchNew(g_registration, 1, way, main, modal))
        g_registration.Finish();
    return true;
}

// A contract (CORVABIZ_DRIVER_CONTRACT: its description): "Gestione contratti" of the payments
// tab opens the search, whose "Nuovo" opens the contract form; series "A", number 7, the
// partner 990001, type 1 and state 1 chosen, the description typed, OK. Then the search looks
// for the description: each row it finds is "CONTRACT FOUND serie | numero | tipo | stato |
// cliente | id=<key>". A step that does not come within its wait is "STUCK <state>".
// The contract search's description filter, its columns serie, numero, tipo, stato and cliente,
// and the number's column, whose data is the contract's key (its header needs the totals pane's).
constexpr int kContrattoDescrizione = 3272;
constexpr int kContrattoColonne[] = {1, 2, 5, 6, 8};
constexpr int kContrattoNumero = 2;
struct SContract : SScriptedRun {
    // Steps: 0 not asked, 1 to 5 the way through the search, 6 done.
    SContract() : SScriptedRun(6, "CONTRACT") {}
    QString description;
} g_contract;

bool stepContract(QWidget* main, QWidget* modal) {
    if (g_contract.Idle())
        return false;
    const SSearchNewWay way{
        QStringLiteral("Scadenzario"), QStringLiteral("Gestione contratti"), "CViewRicercaContratto", "CDlgContratto",
        [](QWidget* modal) { // partner, description, series, number, type, state
            auto* form = static_cast<CDlgContratto*>(static_cast<CDialog*>(modal));
            form->m_selSoggetto.GetEditCodice()->setText(QStringLiteral("990001"));
            form->m_editDescrizione->setText(g_contract.description);
            form->m_editSerie->setText(QStringLiteral("A"));
            form->m_editNumero->setText(QStringLiteral("7"));
            form->m_selTipo.SetID(1);
            form->m_selTipo.Select();
            form->m_selStato.SetID(1);
            form->m_selStato.Select();
        },
        kContrattoDescrizione, g_contract.description,
        [](CDorvoListCtrl* list) {
            for (int row = 0; list && row < list->GetItemCount(); ++row) {
                QStringList cells;
                for (int c : kContrattoColonne)
                    cells << list->GetItemText(row, c);
                cells << QStringLiteral("id=%1").arg(list->GetItemData(row, kContrattoNumero));
                record(QStringLiteral("CONTRACT FOUND ") + cells.join(QStringLiteral(" | ")));
            }
        },
        QStringLiteral("CONTRACT ")};
    if (stepSearchNew(g_contract, 1, way, main, modal))
        g_contract.Finish();
    return true;
}

// A payment and a cash entry made through their searches (CORVABIZ_DRIVER_PAYMENT: the text
// of both): "Gestione pagamenti" of the "Scadenzario" tab opens the payment search, whose
// "Nuovo" opens the payment form: the first payment type and account, 30, the text as its
// notes, neither cash entry nor closing (the questions answered Yes), OK. The search then looks
// for the notes: "PAYMENT FOUND notes | amount". "Gestione giornale cassa" does the same with a
// cash entry (incoming, 25, the text as its description): "CASH FOUND description | amount".
// A step that does not come within its wait is "STUCK <state>".
struct SPayment : SScriptedRun {
    // Steps: 0 not asked, 1 to 5 the way through the payment search, 11 to 15 the same through
    // the cash journal's, 20 done.
    SPayment() : SScriptedRun(20, "PAYMENT") {}
    QString text;
} g_payment;

// The first item of a combo that names a row.
void chooseFirstRow(QComboBox* combo) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toLongLong() > 0) {
            combo->setCurrentIndex(i);
            return;
        }
}

bool stepPayment(QWidget* main, QWidget* modal) {
    if (g_payment.Idle())
        return false;
    const bool cash = g_payment.state >= 11;
    const int text = cash ? int(CRicercaGiornaleCassaView::eColDescrizione) : int(CRicercaEffettiView::eColNote);
    const int amount = cash ? int(CRicercaGiornaleCassaView::eColImporto) : int(CRicercaEffettiView::eColImporto);
    const QString tag = cash ? QStringLiteral("CASH ") : QStringLiteral("PAYMENT ");
    const SSearchNewWay way{
        QStringLiteral("Scadenzario"),
        cash ? QStringLiteral("Gestione giornale cassa") : QStringLiteral("Gestione pagamenti"),
        cash ? "CRicercaGiornaleCassaView" : "CRicercaEffettiView",
        cash ? "CDlgVoceGiornaleCassa" : "CDlgEffetto",
        [cash](QWidget* modal) {
            if (cash) {
                auto* form = static_cast<CDlgVoceGiornaleCassa*>(static_cast<CDialog*>(modal));
                form->m_radioEntrata->setChecked(true);
                chooseFirstRow(form->m_comboConto);
                chooseFirstRow(form->m_comboTipo);
                form->m_editImporto->Set_Number(Decimal(25));
                form->m_editDescrizione->setPlainText(g_payment.text);
            } else {
                auto* form = static_cast<CDlgEffetto*>(static_cast<CDialog*>(modal));
                chooseFirstRow(form->m_comboTipo);
                chooseFirstRow(form->m_comboConto);
                form->m_editImporto->Set_Number(Decimal(30));
                form->m_editNote->setPlainText(g_payment.text);
                form->m_chkGiornale->setChecked(false);
                form->m_chkChiudi->setChecked(false);
            }
        },
        cash ? int(CRicercaGiornaleCassaView::IDC_DESCRIZIONE) : int(CRicercaEffettiView::IDC_NOTE), g_payment.text,
        [&](CDorvoListCtrl* list) {
            for (int row = 0; list && row < list->GetItemCount(); ++row)
                record(tag + QStringLiteral("FOUND ") + list->GetItemText(row, text) + QStringLiteral(" | ") +
                       list->GetItemText(row, amount));
        },
        tag};
    if (stepSearchNew(g_payment, cash ? 11 : 1, way, main, modal)) {
        if (cash)
            g_payment.Finish();
        else
            g_payment.Next(11);
    }
    return true;
}

// A document's export (CORVABIZ_DRIVER_EXPORTDOC=1): "Gestione documenti" of the warehouse tab
// searches, the first row is chosen and the list's command 8 ("Esporta documento") given; the
// window it opens is "EXPORT WINDOW <class> "<title>" <the transfer chosen>"; AVVIA runs the
// transfer, its log lines are "EXPORT LOG <line>" once it ended, then CHIUDI.
struct SExportDocument : SScriptedRun {
    // Steps: 0 not asked, 1 the leaf next, 2 the search awaited, 3 the window awaited, 5 running, 4 done.
    SExportDocument() : SScriptedRun(4, "EXPORT") {}
} g_exportDocument;

bool stepExportDocument(QWidget* main, QWidget* modal) {
    if (g_exportDocument.Idle())
        return false;
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    const bool shown = modal && modal->isVisible();
    auto wait = [] { return g_exportDocument.Wait(); };
    auto next = [](int state) { return g_exportDocument.Next(state); };
    switch (g_exportDocument.state) {
    case 1:
        if (!fireLeaf(main, QStringLiteral("Magazzino"), QStringLiteral("GESTIONI"), QStringLiteral("Gestione documenti"))) {
            g_exportDocument.Finish();
            return true;
        }
        return next(2);
    case 2: {
        QMdiSubWindow* w = frame ? windowOf(frame, "CViewRicercaDocumento") : nullptr;
        if (shown || !w)
            return wait();
        auto* view = static_cast<CDorvoSearchListFormView*>(w->widget());
        clickId(view, CDorvoSearchFormView::IDC_REFRESH);
        auto* list = control<CDorvoListCtrl>(view, 106);
        const int rows = list ? list->GetItemCount() : 0;
        record(QStringLiteral("EXPORT ROWS %1").arg(rows));
        if (rows == 0) {
            g_exportDocument.Finish();
            return true;
        }
        list->SelectItem(0, true);
        invoiceLater(view, [](QWidget* v) { static_cast<CDorvoSearchListFormView*>(v)->OnCommandContextMenu(8); });
        return next(3);
    }
    case 3: {
        if (!shown || !modal->inherits("CDlgAvviaTrasferimentoDati"))
            return wait();
        auto* choice = modal->findChild<QComboBox*>();
        record(QStringLiteral("EXPORT WINDOW %1 \"%2\" %3")
                   .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
                        choice ? choice->currentText() : QString()));
        // The transfer it offers runs: AVVIA.
        invoiceLater(modal, [](QWidget* w) {
            for (QPushButton* button : w->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("AVVIA") && button->isEnabled())
                    button->click();
        });
        return next(5);
    }
    case 5: { // the run ended (AVVIA back, INTERROMPI off): its lines, then CHIUDI
        if (!shown || !modal->inherits("CDlgAvviaTrasferimentoDati"))
            return wait();
        bool idle = g_exportDocument.waits > 10;
        QPushButton* chiudi = nullptr;
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("AVVIA"))
                idle = idle && button->isEnabled();
            if (button->text() == QLatin1String("INTERROMPI"))
                idle = idle && !button->isEnabled();
            if (button->text() == QLatin1String("CHIUDI"))
                chiudi = button;
        }
        if (!idle || !chiudi)
            return wait();
        if (auto* log = modal->findChild<QListView*>())
            for (int row = 0; log->model() && row < log->model()->rowCount(); ++row)
                record(QStringLiteral("EXPORT LOG ") + log->model()->index(row, 0).data().toString());
        g_exportDocument.state = 4;
        QPointer<QPushButton> close(chiudi);
        QTimer::singleShot(0, [close] {
            if (close)
                close->click();
        });
        QTimer::singleShot(500, [] {
            record(QStringLiteral("EXPORT END"));
            QCoreApplication::exit(0);
        });
        return true;
    }
    default:
        return true;
    }
}

// The shop's catalogue (CORVABIZ_DRIVER_CATALOGUE: its name): File > Strumenti > "Cataloghi..."
// opens the manager; "Nuovo" > "Nuovo catalogo per categoria" opens the editor, every category
// offered is inserted, OK. The new row chosen, "Stampa" > the preview with the model
// CORVABIZ_DRIVER_CATALOGUE_MODEL, OK: the preview goes to corvaBizPrint. Recorded: "CATALOGUE
// ITEMS <n>", "CATALOGUE ROWS <name | kind>…", "CATALOGUE PREVIEW <model>"; a step that does not
// come within its wait is "STUCK <state>".
struct SCatalogue : SScriptedRun {
    // Steps: 0 not asked, 1 the menu next, 2..8 the steps, 9 done.
    SCatalogue() : SScriptedRun(9, "CATALOGUE") {}
    QString name;
} g_catalogue;

// Chooses the open popup menu's entry whose command is `command`; false when no menu is open.
bool choosePopup(int command) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
        return false;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() == command) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        }
    record(QStringLiteral("NO ENTRY %1").arg(command));
    menu->close();
    return true;
}

bool stepCatalogue(QWidget* main, QWidget* modal) {
    if (g_catalogue.Idle())
        return false;
    const bool shown = modal && modal->isVisible();
    auto wait = [] { return g_catalogue.Wait(); };
    auto next = [](int state) { return g_catalogue.Next(state); };
    const bool manager = shown && modal->inherits("CDlgGestioneListino");
    switch (g_catalogue.state) {
    case 1:
        if (QAction* action = menuCommand(main, {QStringLiteral("File"), QStringLiteral("Strumenti"),
                                                 QStringLiteral("Cataloghi...")})) {
            QTimer::singleShot(0, action, &QAction::trigger);
            return next(2);
        }
        record(QStringLiteral("NO COMMAND Cataloghi..."));
        g_catalogue.Finish();
        return true;
    case 2: // the manager: "Nuovo"
        if (!manager)
            return wait();
        record(QStringLiteral("CATALOGUE WINDOW ") + modal->windowTitle());
        invoiceLater(modal, [](QWidget* w) { clickId(w, CDorvoListDialogCore::IDC_NEW); });
        return next(3);
    case 3: // its popup: a catalogue by category
        return choosePopup(1) ? next(4) : wait();
    case 4: { // the editor: the name, every category inserted, OK
        if (!shown || !modal->inherits("CDlgCatalogoCategoria"))
            return wait();
        auto* editor = static_cast<CDlgCatalogo*>(static_cast<CDialog*>(modal));
        editor->m_editDescrizione->setText(g_catalogue.name);
        for (int row = 0; row < editor->m_listDisponibili->GetItemCount(); ++row)
            editor->m_listDisponibili->SelectItem(row, true);
        editor->m_btnInserisci->click();
        record(QStringLiteral("CATALOGUE ITEMS %1").arg(editor->m_listCatalogo->GetItemCount()));
        invoiceLater(editor, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(5);
    }
    case 5: { // back in the manager: the new row chosen, "Stampa"
        if (!manager)
            return wait();
        auto* list = modal->findChild<CDorvoListCtrl*>();
        const int rows = list ? list->GetItemCount() : 0;
        if (rows == 0)
            return wait();
        for (int row = 0; row < rows; ++row)
            record(QStringLiteral("CATALOGUE ROWS %1 | %2").arg(list->GetItemText(row, 0), list->GetItemText(row, 1)));
        list->UnselectAllItems();
        list->SelectItem(rows - 1, true);
        invoiceLater(modal, [](QWidget* w) { clickId(w, CDorvoListDialogCore::IDC_PRINT); });
        return next(6);
    }
    case 6: // its popup: the preview
        return choosePopup(2) ? next(7) : wait();
    case 7: { // the model, OK
        if (!shown || !modal->inherits("CDlgStampaCatalogo"))
            return wait();
        auto* models = modal->findChild<QComboBox*>();
        const QString model = qEnvironmentVariable("CORVABIZ_DRIVER_CATALOGUE_MODEL");
        if (models)
            models->setCurrentIndex(models->findText(model));
        record(QStringLiteral("CATALOGUE PREVIEW ") + (models ? models->currentText() : QString()));
        invoiceLater(modal, [](QWidget* w) { clickId(w, IDOK); });
        return next(8);
    }
    case 8: // the preview handed over: the manager closed
        if (!manager)
            return wait();
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnCancel(); });
        QTimer::singleShot(500, [] { g_catalogue.Finish(); });
        g_catalogue.state = 9;
        return true;
    default:
        return true;
    }
}

// The cart's handheld-terminal transfers (CORVABIZ_DRIVER_TERMINAL=1): "Nuovo < INVENTARIO
// INIZIALE >" opens the document; its cart's "Altro" menu offers the transfers marked
// 'terminalino' ("TERMINAL MENU <entries>"); the first is chosen and the window it opens is
// "TERMINAL WINDOW <class> "<title>" <the transfer chosen>"; then the program ends.
struct STerminal : SScriptedRun {
    // Steps: 0 not asked, 1 the leaf next, 2 the document awaited, 3 the menu, 4 the window, 5 done.
    STerminal() : SScriptedRun(5, "TERMINAL") {}
} g_terminal;

bool stepTerminal(QWidget* main, QWidget* modal) {
    if (g_terminal.Idle())
        return false;
    const bool shown = modal && modal->isVisible();
    auto wait = [modal] { return g_terminal.WaitNaming(modal); };
    auto next = [](int state) { return g_terminal.Next(state); };
    switch (g_terminal.state) {
    case 1:
        if (!fireLeaf(main, QStringLiteral("Magazzino"), QStringLiteral("NUOVI DOCUMENTI/MOVIMENTI GENERICI"),
                      QStringLiteral("Nuovo < INVENTARIO INIZIALE >"))) {
            g_terminal.Finish();
            return true;
        }
        return next(2);
    case 2: { // the document: the cart's "Altro"
        if (!shown || !modal->inherits("CDlgDocumento"))
            return wait();
        // The cart is on the page "Corpo".
        if (auto* tabs = modal->findChild<CDorvoTabCtrl*>())
            for (int t = 0; t < tabs->GetItemCount(); ++t) {
                QString title;
                tabs->GetPageTitle(t, title);
                if (title == QStringLiteral("Corpo") && tabs->GetActivePage() != t)
                    tabs->ActivatePage(t);
            }
        auto* altro = shownControl<QAbstractButton>(modal, 8687);
        if (!altro)
            return wait();
        QPointer<QAbstractButton> button(altro);
        QTimer::singleShot(0, [button] {
            if (button)
                button->click();
        });
        return next(3);
    }
    case 3: { // its menu: the entries, the first transfer chosen
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return wait();
        QStringList texts;
        QAction* transfer = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            if (!transfer && action->data().toInt() >= 100)
                transfer = action;
        }
        record(QStringLiteral("TERMINAL MENU ") + texts.join(QStringLiteral(" | ")));
        if (!transfer) {
            menu->close();
            g_terminal.Finish();
            return true;
        }
        menu->setActiveAction(transfer);
        QTest::keyClick(menu, Qt::Key_Return);
        return next(4);
    }
    case 4: {
        if (!shown || !modal->inherits("CDlgAvviaTrasferimentoDati"))
            return wait();
        auto* choice = modal->findChild<QComboBox*>();
        record(QStringLiteral("TERMINAL WINDOW %1 \"%2\" %3")
                   .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
                        choice ? choice->currentText() : QString()));
        g_terminal.Finish();
        return true;
    }
    default:
        return true;
    }
}

struct STableBill {
    int polls = -1; // -1: not asked
    QPointer<QWidget> plan; // the room plan whose table is clicked, once it is laid out
    QString point;
    int stage = 0; // 0 the room chosen next, 1 the table clicked next, 2 clicked
};
STableBill g_tableBill;

bool stepTableBill(QWidget* main) {
    // The plan laid out: its first room chosen, then the table clicked (a poll apart).
    if (g_tableBill.polls >= 0 && g_tableBill.stage < 2 && g_tableBill.plan) {
        if (g_tableBill.stage == 0) {
            choosePlanRoom(g_tableBill.plan);
            g_tableBill.stage = 1;
        } else {
            g_tableBill.stage = 2;
            QPointer<QWidget> target(g_tableBill.plan);
            const QString point = g_tableBill.point;
            QTimer::singleShot(0, [target, point] {
                if (target)
                    clickPlan(target, point);
            });
        }
        return true;
    }
    // The table's menu: its entries recorded, "Conto" chosen.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        g_tableBill.polls >= 0 && menu && menu->isVisible()) {
        QStringList texts;
        QAction* conto = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" [off]"));
            if (a->text() == QLatin1String("Conto"))
                conto = a;
        }
        record(QStringLiteral("TABLEMENU ") + texts.join(QLatin1String(" | ")));
        if (conto) {
            menu->setActiveAction(conto);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
        g_tableBill.polls = 0;
        return true;
    }
    if (g_tableBill.polls < 0 || ++g_tableBill.polls < 8)
        return g_tableBill.polls >= 0;
    CDorvoTabCtrl* tabs = panelTabs(main);
    QString title;
    if (tabs)
        tabs->GetActivePageTitle(title);
    record(QStringLiteral("ACTIVETAB ") + title);
    QWidget* view = tabs ? tabs->parentWidget() : nullptr;
    for (QWidget* desk : view ? view->findChildren<QWidget*>() : QList<QWidget*>()) {
        if (!desk->inherits("CChildDesk") || !desk->isVisibleTo(view))
            continue;
        if (auto* list = qobject_cast<CDorvoListCtrl*>(CDialogItem::Find(desk, 8896)))
            for (int row = 0; row < list->GetItemCount(); ++row)
                record(QStringLiteral("BILL %1|%2|%3")
                           .arg(list->GetItemText(row, 2), list->GetItemText(row, 4), list->GetItemText(row, 6)));
    }
    g_tableBill.polls = -1;
    QCoreApplication::exit(0);
    return true;
}

// The newcomer's counter sale (CORVABIZ_DRIVER_SALE "ean,ean,...|cash"): the "Banco" tab,
// the codes scanned into the code field, F4, the cash typed into the closing dialog's cash row,
// "SCONTRINO", OK; then the screen's state. With CORVABIZ_DRIVER_VERIFY=1: the commands menu's
// "Scontrini da verificare", its first receipt issued ("Emetti scontrino"), the list closed.
// The printer's error dialog is recorded and closed whenever it shows.
struct SSale {
    int state = 0;
    QStringList codes;
    QString cash;
    bool verify = false;
    int quiet = 0;
    int scanned = 0;
    int polls = 0;
    QPointer<QWidget> desk;
} g_sale;

QString deskText(QWidget* desk, int id) {
    auto* dialog = qobject_cast<CDialog*>(desk);
    auto* edit = qobject_cast<QLineEdit*>(dialog ? dialog->GetDlgItem(id) : nullptr);
    return edit ? edit->text() : QStringLiteral("?");
}

void saleDone() {
    g_sale.state = 0;
    record(QStringLiteral("SALE END"));
    QCoreApplication::exit(0);
}

bool stepSale(QWidget* main, QWidget* modal) {
    if (g_sale.state == 0)
        return false;
    if (modal && modal->isVisible() && modal->inherits("CDlgControlloCassaErrore")) {
        if (!modal->property("driven").toBool()) {
            modal->setProperty("driven", true);
            record(QStringLiteral("SALE PRINTER ERROR"));
            QPointer<QWidget> target(modal);
            QTimer::singleShot(0, [target] {
                if (auto* d = qobject_cast<QDialog*>(target.data()))
                    d->reject();
            });
        }
        return true;
    }
    switch (g_sale.state) {
    case 1: { // the tab, then the codes
        // The splash takes the first key press while it shows (and closes): the cashier
        // starts once it is gone, as a cashier does.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("corvaBizSplash") && w->isVisible())
                return true;
        g_sale.desk = pageDesk(panelTabs(main), 0);
        if (!g_sale.desk) {
            record(QStringLiteral("SALE NO SCREEN"));
            saleDone();
            return true;
        }
        record(QStringLiteral("SALE SCREEN %1 %2")
                   .arg(QString::fromLatin1(g_sale.desk->metaObject()->className()), deskText(g_sale.desk, kDeskStato)));
        if (fitChecks())
            checkDesk(g_sale.desk);
        g_sale.state = g_sale.verify ? 5 : 2;
        if (g_sale.verify) {
            QPointer<QWidget> desk = g_sale.desk;
            QTimer::singleShot(0, [desk] {
                if (desk)
                    pressDeskKey(desk, Qt::Key_F6);
            });
        }
        return true;
    }
    case 2: { // one code a step, as a scanner sends it: the code and Enter; then F4
        if (modal || !g_sale.desk)
            return true;
        auto* dialog = qobject_cast<CDialog*>(g_sale.desk.data());
        auto* list = qobject_cast<QTableView*>(dialog->GetDlgItem(kDeskLista));
        const int rows = list && list->model() ? list->model()->rowCount() : -1;
        if (g_sale.scanned < g_sale.codes.size()) {
            auto* code = qobject_cast<QLineEdit*>(dialog->GetDlgItem(kDeskCodice));
            code->setFocus();
            const QString ean = g_sale.codes.at(g_sale.scanned++);
            code->setText(ean);
            QTest::keyClick(code, Qt::Key_Return);
            record(QStringLiteral("SALE SCAN %1 rows %2")
                       .arg(ean)
                       .arg(list && list->model() ? list->model()->rowCount() : -1));
            return true;
        }
        record(QStringLiteral("SALE LINES %1 TOTAL %2").arg(rows).arg(deskText(g_sale.desk, 8912)));
        // The screen measured again with its lines.
        if (fitChecks())
            checkDesk(g_sale.desk);
        g_sale.state = 3;
        QPointer<QWidget> desk = g_sale.desk;
        QTimer::singleShot(0, [desk] {
            if (desk)
                pressDeskKey(desk, Qt::Key_F4);
        });
        return true;
    }
    case 3: // the closing dialog
        if (modal && modal->isVisible() && modal->inherits("CDlgChiusuraVendita") && !modal->property("driven").toBool()) {
            modal->setProperty("driven", true);
            if (fitChecks())
                checkFit(modal, QStringLiteral("CDlgChiusuraVendita"), modal->screen()->availableGeometry(),
                         modal->frameGeometry());
            auto* payments = qobject_cast<CDorvoListEditableCtrl*>(CDialogItem::Find(modal, 8851));
            for (int r = 0; payments && r < payments->GetItemCount(); ++r)
                if (payments->GetItemData(r, 0) == 1)
                    payments->EditItemText(r, 1, g_sale.cash);
            record(QStringLiteral("SALE CLOSING %1 paid %2 change %3")
                       .arg(qobject_cast<QLineEdit*>(CDialogItem::Find(modal, 8658))->text(),
                            qobject_cast<QLineEdit*>(CDialogItem::Find(modal, 8653))->text(),
                            qobject_cast<QLineEdit*>(CDialogItem::Find(modal, 8655))->text()));
            QPointer<QWidget> target(modal);
            QTimer::singleShot(0, [target] {
                if (!target)
                    return;
                qobject_cast<QAbstractButton*>(CDialogItem::Find(target, 8812))->click();
                static_cast<CDialog*>(target.data())->OnOK();
            });
            g_sale.state = 4;
            g_sale.quiet = 0;
        }
        return true;
    case 4: // the sale closed (or not): its state once nothing more happens
    case 7:
        if (modal || QApplication::activePopupWidget()) {
            g_sale.quiet = 0;
            return true;
        }
        if (++g_sale.quiet < 25)
            return true;
        record(QStringLiteral("SALE STATE ") + (g_sale.desk ? deskText(g_sale.desk, kDeskStato) : QStringLiteral("?")));
        saleDone();
        return true;
    case 5: // the commands menu: "Scontrini da verificare"
        if (++g_sale.polls > 1500) {
            record(QStringLiteral("SALE NO MENU"));
            saleDone();
            return true;
        }
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions()) {
                if (a->text() == QLatin1String("Scontrini da verificare")) {
                    // Chosen and confirmed at once: the pointer's position never moves the choice.
                    g_sale.state = 6;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return true;
                }
            }
        }
        return true;
    case 6: // the receipts to verify: the first one issued
        if (++g_sale.polls > 3000) {
            record(QStringLiteral("SALE NO LIST"));
            saleDone();
            return true;
        }
        if (modal && modal->isVisible() && modal->inherits("CDlgScontriniDaVerificare") && !modal->property("driven").toBool()) {
            modal->setProperty("driven", true);
            auto* list = modal->findChild<CDorvoListCtrl*>();
            record(QStringLiteral("VERIFY rows %1").arg(list ? list->GetItemCount() : -1));
            QPointer<QWidget> target(modal);
            QTimer::singleShot(0, [target] {
                if (!target)
                    return;
                auto* rows = target->findChild<CDorvoListCtrl*>();
                if (rows && rows->GetItemCount() > 0)
                    rows->SelectItem(0, true);
                for (QAbstractButton* b : target->findChildren<QAbstractButton*>())
                    if (b->text() == QLatin1String("Emetti scontrino"))
                        b->click();
                if (!target)
                    return;
                record(QStringLiteral("VERIFY rows after %1").arg(rows ? rows->GetItemCount() : -1));
                static_cast<QDialog*>(target.data())->reject();
            });
            g_sale.state = 7;
            g_sale.quiet = 0;
        }
        return true;
    default:
        return true;
    }
}

// A new shop's first tasks (CORVABIZ_DRIVER_FIRSTTASKS: the folder the export writes to), on
// what a new data folder carries: File > Strumenti > "Trasferimenti dati..." lists the
// transfers with their state ("FIRST TRANSFERS <number> <description> [x]...") and is closed;
// the warehouse page's leaf of the articles' export of the example driver opens the transfer
// window on it ("FIRST TRANSFER <entry>"), "CONFIGURA" is given the configuration in use as its
// source ("FIRST SOURCE <configuration>"), the folder is its destination, "AVVIA"; once it
// ended, its last log line ("FIRST EXPORT <line>") and "CHIUDI".
// Then "Gestione movimenti cisterne" of the fuel page, "Nuovo": the causals offered ("FIRST
// CAUSALS <list>"), "CARICO CISTERNA" chosen, 1000 litres typed on the first tank, OK ("FIRST
// TANK <tank> <litres>"). Then "Nuovo < FATTURA >" of the warehouse page: the customer
// CORVABIZ_DRIVER_CUSTOMER chosen ("FIRST CUSTOMER <name>"), a line of 3 "VINO1" through
// "Aggiungi" and the line editor ("FIRST LINES <n>"), the payment terms "30/60/90 GG D.F.F.M."
// ("FIRST TERMS <terms>"), OK; the schedule's dialog offers the terms ("FIRST SCHEDULE
// <terms>"), OK; the print is cancelled ("FIRST PRINT annulla"). A step that does not come
// within its wait is "STUCK <state>".
struct SFirstTasks : SScriptedRun {
    // Steps: 0 not asked, 1, 10, 11 and 2 to 5 the export, 6 to 8 the tank load, 9 and 30 to 37
    // the invoice, 100 done.
    SFirstTasks() : SScriptedRun(100, "FIRST") {}
    QString folder;
    QString customer;
} g_firstTasks;

// The fuel-movement form's causal combo (CDlgMovimentoCarburante2::IDC_MOVCARB_CAUSALE).
constexpr int kMovimentoCarburanteCausale = 4922;

// The item of the control panel at the path of captions (tab, folders, leaf) and its tree.
std::pair<CDorvoCommandTree*, QTreeWidgetItem*> leafAt(QWidget* main, const QStringList& path) {
    CDorvoTabCtrl* tabs = panelTabs(main);
    for (int t = 0; tabs && t < tabs->GetItemCount(); ++t) {
        QString title;
        tabs->GetPageTitle(t, title);
        CDorvoCommandTree* tree = title == path.value(0) ? pageTree(tabs, t) : nullptr;
        QTreeWidgetItem* item = nullptr;
        for (int level = 1; tree && level < path.size(); ++level) {
            QTreeWidgetItem* found = nullptr;
            for (QTreeWidgetItem* child : tree->Children(item))
                if (caption(child) == path.at(level))
                    found = child;
            item = found;
            if (!item)
                break;
        }
        if (item)
            return {tree, item};
    }
    return {nullptr, nullptr};
}

// Fires the leaf at the path of captions from the event loop; false (recorded "NO LEAF") when
// the panel does not hold it.
bool fireLeafAt(QWidget* main, const QStringList& path) {
    if (!leafAt(main, path).second) {
        record(QStringLiteral("NO LEAF ") + path.join(QStringLiteral(" > ")));
        return false;
    }
    // The trees are read again when a list closes: the item is looked up when the command goes.
    QPointer<QWidget> frame(main);
    QTimer::singleShot(0, [frame, path] {
        if (!frame)
            return;
        const auto [tree, item] = leafAt(frame.data(), path);
        if (item)
            emit tree->itemCommand(item);
    });
    return true;
}

// The button of the window with the caption, when it is enabled.
QPushButton* buttonCaptioned(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text && button->isEnabled())
            return button;
    return nullptr;
}

bool stepFirstTasks(QWidget* main, QWidget* modal) {
    if (g_firstTasks.Idle())
        return false;
    auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
    const bool shown = modal && modal->isVisible();
    auto wait = [&] { return g_firstTasks.WaitNaming(shown ? modal : nullptr); };
    auto next = [](int state) { return g_firstTasks.Next(state); };
    const bool transfer = shown && modal->inherits("CDlgAvviaTrasferimentoDati");
    const bool document = shown && modal->inherits("CDlgDocumento");
    if (shown && modal->property("firstStep").toInt() == g_firstTasks.state)
        return wait();
    switch (g_firstTasks.state) {
    case 1: { // File > Strumenti > "Trasferimenti dati..."
        QAction* tools = menuCommand(main, {QStringLiteral("File"), QStringLiteral("Strumenti"),
                                            QStringLiteral("Trasferimenti dati...")});
        if (!tools) {
            record(QStringLiteral("NO COMMAND Trasferimenti dati..."));
            g_firstTasks.Finish();
            return true;
        }
        QTimer::singleShot(0, tools, &QAction::trigger);
        return next(10);
    }
    case 10: { // the transfers and their state, closed
        if (!shown || !modal->inherits("CDlgGestioneEsportazioni"))
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        QStringList transfers;
        auto* rows = modal->findChild<CDorvoListCtrl*>();
        for (int row = 0; rows && row < rows->GetItemCount(); ++row)
            transfers << QStringLiteral("%1 %2%3").arg(rows->GetItemText(row, 0), rows->GetItemText(row, 1),
                                                       rows->GetCheck(row) ? QStringLiteral(" [x]")
                                                                           : QString());
        record(QStringLiteral("FIRST TRANSFERS ") + transfers.join(QStringLiteral(" | ")));
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnCancel(); });
        return next(11);
    }
    case 11: // the export's leaf on the warehouse page
        if (shown)
            return wait();
        if (!fireLeafAt(main, {QStringLiteral("Magazzino"), QStringLiteral("PROCEDURE DI UTILITÀ"),
                               QStringLiteral("Trasferimenti dati per Magazzino"),
                               QStringLiteral("Esportazione articoli in CSV")})) {
            g_firstTasks.Finish();
            return true;
        }
        return next(2);
    case 2: { // the articles' export offered, "CONFIGURA"
        if (!transfer)
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        auto* choice = modal->findChild<QComboBox*>();
        record(QStringLiteral("FIRST TRANSFER ") + (choice ? choice->currentText() : QString()));
        invoiceLater(modal, [](QWidget* w) {
            if (QPushButton* configure = buttonCaptioned(w, QStringLiteral("CONFIGURA")))
                configure->click();
        });
        return next(3);
    }
    case 3: { // the source: the configuration in use; OK
        if (!shown || !modal->inherits("CDlgConfigruazioneTrasferimentoDati"))
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        if (auto* source = modal->findChild<QComboBox*>()) {
            const int index = source->findText(QStringLiteral("corvaBiz"));
            source->setCurrentIndex(index);
            emit source->activated(index);
            record(QStringLiteral("FIRST SOURCE ") + source->currentText());
        }
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(4);
    }
    case 4: // the destination folder, "AVVIA"
        if (!transfer)
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        for (QGroupBox* box : modal->findChildren<QGroupBox*>())
            if (box->title() == QStringLiteral("Cartella destinazione"))
                if (auto* edit = box->findChild<QLineEdit*>())
                    edit->setText(g_firstTasks.folder);
        invoiceLater(modal, [](QWidget* w) {
            if (QPushButton* start = buttonCaptioned(w, QStringLiteral("AVVIA")))
                start->click();
        });
        return next(5);
    case 5: { // ended (AVVIA back, INTERROMPI off): the last log line, "CHIUDI"
        if (!transfer || g_firstTasks.waits < 10)
            return wait();
        QPushButton* chiudi = buttonCaptioned(modal, QStringLiteral("CHIUDI"));
        if (!buttonCaptioned(modal, QStringLiteral("AVVIA")) ||
            buttonCaptioned(modal, QStringLiteral("INTERROMPI")) || !chiudi)
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        auto* log = modal->findChild<QListView*>();
        const int rows = log && log->model() ? log->model()->rowCount() : 0;
        record(QStringLiteral("FIRST EXPORT ") +
               (rows > 0 ? log->model()->index(rows - 1, 0).data().toString() : QStringLiteral("none")));
        QPointer<QPushButton> close(chiudi);
        QTimer::singleShot(0, [close] {
            if (close)
                close->click();
        });
        return next(6);
    }
    case 6: // the fuel movements
        if (shown)
            return wait();
        if (!fireLeafAt(main, {QStringLiteral("Distributore"), QStringLiteral("GESTIONE CISTERNE"),
                               QStringLiteral("Gestione movimenti cisterne")})) {
            g_firstTasks.Finish();
            return true;
        }
        return next(7);
    case 7: { // the search: "Nuovo"
        QMdiSubWindow* w = frame ? windowOf(frame, "CViewRicercaMovimentoCarburante") : nullptr;
        if (shown || !w)
            return wait();
        invoiceLater(w->widget(), [](QWidget* view) { clickId(view, CDorvoSearchFormView::IDC_NEW); });
        return next(8);
    }
    case 8: { // the new movement: the tank load on the first tank
        if (!shown || !modal->inherits("CDlgMovimentoCarburante2"))
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        auto* causals = qobject_cast<QComboBox*>(CDialogItem::Find(modal, kMovimentoCarburanteCausale));
        QStringList offered;
        for (int i = 0; causals && i < causals->count(); ++i)
            if (!causals->itemText(i).isEmpty())
                offered << causals->itemText(i);
        record(QStringLiteral("FIRST CAUSALS ") + offered.join(QStringLiteral(" | ")));
        if (causals) {
            const int index = causals->findText(QStringLiteral("CARICO CISTERNA"));
            causals->setCurrentIndex(index);
            emit causals->activated(index);
        }
        auto* tanks = modal->findChild<CDorvoListEditableCtrl*>();
        if (tanks && tanks->GetItemCount() > 0) {
            tanks->EditItemText(0, 2, QStringLiteral("1000"));
            record(
                QStringLiteral("FIRST TANK %1 %2").arg(tanks->GetItemText(0, 0), tanks->GetItemText(0, 2)));
        }
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(9);
    }
    case 9: // the invoice
        if (shown)
            return wait();
        if (!fireLeafAt(main,
                        {QStringLiteral("Magazzino"), QStringLiteral("NUOVI DOCUMENTI/MOVIMENTI CLIENTE"),
                         QStringLiteral("Nuovo < FATTURA >")})) {
            g_firstTasks.Finish();
            return true;
        }
        return next(30);
    case 30: // the new invoice: the customer's selection
        if (!document)
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        invoiceLater(modal, [](QWidget* w) { clickId(w, 6125); });
        return next(31);
    case 31: // the customer, by its name
        if (!shown || !modal->inherits("CDlgSelezioneAzienda"))
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        record(QStringLiteral("FIRST CUSTOMER %1").arg(choosePartner(modal, g_firstTasks.customer)));
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(32);
    case 32: { // "Aggiungi" on the page "Corpo"
        if (!document)
            return wait();
        showCartPage(modal);
        QAbstractButton* add = cartAdd(modal);
        if (!add)
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        QPointer<QAbstractButton> button(add);
        QTimer::singleShot(0, [button] {
            if (button)
                button->click();
        });
        return next(33);
    }
    case 33: // the line: the article and its quantity
        if (!shown || !modal->inherits("CDlgVoceDocumentoFatturazione"))
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        setEdit(modal, 9705, QStringLiteral("VINO1"));
        if (auto* q = control<QLineEdit>(modal, 9728))
            q->setText(QStringLiteral("3"));
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(34);
    case 34: { // the document with its line: the payment terms "30/60/90 GG D.F.F.M." (the
        // customer's choice, which sets the customer's terms, has long arrived), OK
        if (!document)
            return wait();
        auto* rows = shownControl<CDorvoListCtrl>(modal, 8597);
        QComboBox* terms = nullptr;
        for (QWidget* w : modal->findChildren<QWidget*>())
            if (w->inherits("CChildComboSelectFormulaPagamento"))
                terms = w->findChild<QComboBox*>();
        if (!rows || rows->GetItemCount() < 1 || !terms)
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        record(QStringLiteral("FIRST LINES %1").arg(rows->GetItemCount()));
        const int index = terms->findText(QStringLiteral("30/60/90 GG D.F.F.M."));
        terms->setCurrentIndex(index);
        emit terms->activated(index);
        record(QStringLiteral("FIRST TERMS ") + terms->currentText());
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(35);
    }
    case 35: // the schedule of the invoice: the terms it offers, OK
        if (!shown || !modal->inherits("CDlgSelezionaFormulaPagamento"))
            return wait();
        modal->setProperty("firstStep", g_firstTasks.state);
        // Its first combo: the terms.
        if (auto* terms = modal->findChild<QComboBox*>())
            record(QStringLiteral("FIRST SCHEDULE ") + terms->currentText());
        invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnOK(); });
        return next(36);
    case 36: // no print
        if (shown && modal->inherits("CSelezionaTipoStampaDocumento")) {
            modal->setProperty("firstStep", g_firstTasks.state);
            record(QStringLiteral("FIRST PRINT annulla"));
            invoiceLater(modal, [](QWidget* w) { static_cast<CDialog*>(w)->OnCancel(); });
            return next(37);
        }
        return wait();
    case 37:
        if (shown)
            return wait();
        g_firstTasks.Finish();
        return true;
    default:
        return false;
    }
}

void poll() {
    if (auto* login = qobject_cast<CDlgLogin*>(QApplication::activeModalWidget())) {
        if (!login->isVisible() || login->property("driven").toBool())
            return;
        login->setProperty("driven", true);
        if (g_logins.isEmpty()) {
            record(QStringLiteral("LOGIN annulla"));
            login->OnCancel();
            return;
        }
        const QString pair = g_logins.takeFirst();
        record(QStringLiteral("LOGIN ") + pair.section(':', 0, 0));
        if (g_walk.state == SWalk::kWait)
            g_walk.outcomes << QStringLiteral("LOGIN ") + pair.section(':', 0, 0);
        static_cast<QLineEdit*>(login->GetDlgItem(CDlgLogin::IDC_USERNAME))->setText(pair.section(':', 0, 0));
        static_cast<QLineEdit*>(login->GetDlgItem(CDlgLogin::IDC_PASSWORD))->setText(pair.section(':', 1));
        login->OnOK();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    {
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd && stepPartner(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepInvoice(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepSale(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepRegistration(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepContract(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepPayment(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepExportDocument(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepCatalogue(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepTerminal(app->m_pMainWnd, modal))
            return;
        if (app && app->m_pMainWnd && stepFirstTasks(app->m_pMainWnd, modal))
            return;
    }
    if (g_walk.state == SWalk::kFire || g_walk.state == SWalk::kWait) {
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd)
            stepWalk(app->m_pMainWnd, modal);
        return;
    }
    if (modal && modal->isVisible() && modal->inherits("CWzdConfigurazioneIniziale")) {
        driveWizard(static_cast<CDorvoWizard*>(modal));
        return;
    }
    // The lists and the form the wizard's address pages open.
    if (modal && modal->isVisible() && (modal->inherits("CDlgListaProvincia") || modal->inherits("CDlgListaZonaPostale"))) {
        auto* list = static_cast<CDialog*>(modal);
        if (list->property("driven").toBool())
            return;
        const bool zones = modal->inherits("CDlgListaZonaPostale");
        if (pick(list, zones ? 0 : 1, zones ? QStringLiteral("L'AQUILA") : QStringLiteral("AQ"))) {
            list->setProperty("driven", true);
            list->OnOK();
        } else if (zones && !list->property("inserting").toBool()) {
            list->setProperty("inserting", true);
            record(QStringLiteral("ZONE L'Aquila"));
            // "Inserisci" from the event loop: the zone form opens inside that click and meets
            // the next polls; once it is saved the list holds the new row.
            QPointer<CDialog> target(list);
            QTimer::singleShot(0, [target] {
                if (target)
                    click(target, CDorvoListDialogCore::IDC_NEW);
            });
        }
        return;
    }
    if (modal && modal->isVisible() && modal->inherits("CDlgZonaPostale")) {
        auto* form = static_cast<CDialog*>(modal);
        if (form->property("driven").toBool())
            return;
        form->setProperty("driven", true);
        const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
        edits.value(0)->setText(QStringLiteral("67100"));
        edits.value(1)->setText(QStringLiteral("L'AQUILA"));
        form->OnOK();
        return;
    }
    // The list a posted request opened: recorded with its operation, then closed.
    if (g_requestPosted && modal && modal->isVisible() && modal->inherits("CDorvoListDialogCore")) {
        auto* list = static_cast<CDorvoListDialogCore*>(modal);
        if (list->property("driven").toBool())
            return;
        list->setProperty("driven", true);
        record(QStringLiteral("LIST %1 operation=%2").arg(QString::fromLatin1(modal->metaObject()->className())).arg(int(list->GetOperation())));
        // CORVABIZ_DRIVER_QUICKEDIT="code|description": in the quick-edit article list, the
        // article searched by its code and its description typed into the cell.
        const QString quickEdit = qEnvironmentVariable("CORVABIZ_DRIVER_QUICKEDIT");
        if (!quickEdit.isEmpty() && modal->inherits("CDlgListaArticoli2")) {
            auto* code = qobject_cast<QLineEdit*>(CDialogItem::Find(modal, 9811));
            auto* search = qobject_cast<QAbstractButton*>(CDialogItem::Find(modal, 9814));
            auto* cells = modal->findChild<CDorvoListEditableCtrl*>();
            if (code && search && cells) {
                code->setText(quickEdit.section('|', 0, 0));
                search->click();
                record(QStringLiteral("QUICKEDIT rows=%1").arg(cells->GetItemCount()));
                if (cells->GetItemCount() > 0)
                    cells->EditItemText(0, 1, quickEdit.section('|', 1));
            }
        }
        QPointer<CDialog> target(list);
        QTimer::singleShot(0, [target] {
            if (target)
                target->OnCancel();
        });
        g_listClosed = true;
        return;
    }
    // The workstation form: OK, or Annulla with CORVABIZ_DRIVER_WORKSTATION=annulla.
    if (auto* dialog = qobject_cast<CDialog*>(modal)) {
        if (!dialog->isVisible() || dialog->property("driven").toBool())
            return;
        // The year-end close offered at start-up: Annulla.
        if (dialog->inherits("CDlgChiusuraAnnuale")) {
            dialog->setProperty("driven", true);
            record(QStringLiteral("WINDOW ") + dialog->windowTitle() + QStringLiteral(" annulla"));
            dialog->OnCancel();
            return;
        }
        if (dialog->inherits("CDlgPostazione")) {
            dialog->setProperty("driven", true);
            const bool cancel = qEnvironmentVariable("CORVABIZ_DRIVER_WORKSTATION") == QLatin1String("annulla");
            record(QStringLiteral("WINDOW ") + dialog->windowTitle() + (cancel ? QStringLiteral(" annulla") : QString()));
            if (cancel)
                dialog->OnCancel();
            else
                dialog->OnOK();
        }
        return;
    }
    CWinApp* app = AfxGetApp();
    QWidget* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->isVisible())
        return;
    if (!g_mainShown) {
        g_mainShown = true;
        record(QStringLiteral("MAINWINDOW ") + main->windowTitle().section(QLatin1Char(' '), 0, 0));
        record(QStringLiteral("TITLE ") + main->windowTitle());
        recordFrame(main);
        const QString command = qEnvironmentVariable("CORVABIZ_DRIVER_COMMAND");
        if (auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main); frame && !command.isEmpty()) {
            record(QStringLiteral("COMMAND ") + command);
            frame->OnCmdMsg(command.toUInt());
        }
        if (const QString leaves = qEnvironmentVariable("CORVABIZ_DRIVER_LEAVES"); !leaves.isEmpty()) {
            startLeafWalk(main, leaves);
            return;
        }
        if (qEnvironmentVariable("CORVABIZ_DRIVER_WALK") == QLatin1String("1")) {
            startWalk(main);
            return;
        }
        if (const QString partner = qEnvironmentVariable("CORVABIZ_DRIVER_PARTNER"); !partner.isEmpty()) {
            g_partner.fields = partner.split(QLatin1Char('|'));
            g_partner.state = 1;
            record(QStringLiteral("PARTNER NEW"));
            postRequest(1, 2, 1);
            return;
        }
        if (const QString name = qEnvironmentVariable("CORVABIZ_DRIVER_CATALOGUE"); !name.isEmpty()) {
            g_catalogue.name = name;
            record(QStringLiteral("CATALOGUE NEW"));
            g_catalogue.state = 1;
            return;
        }
        if (const QString folder = qEnvironmentVariable("CORVABIZ_DRIVER_FIRSTTASKS"); !folder.isEmpty()) {
            g_firstTasks.folder = folder;
            g_firstTasks.customer = qEnvironmentVariable("CORVABIZ_DRIVER_CUSTOMER");
            record(QStringLiteral("FIRST NEW"));
            g_firstTasks.state = 1;
            return;
        }
        if (qEnvironmentVariable("CORVABIZ_DRIVER_TERMINAL") == QLatin1String("1")) {
            record(QStringLiteral("TERMINAL NEW"));
            g_terminal.state = 1;
            return;
        }
        if (qEnvironmentVariable("CORVABIZ_DRIVER_EXPORTDOC") == QLatin1String("1")) {
            record(QStringLiteral("EXPORT NEW"));
            g_exportDocument.state = 1;
            return;
        }
        if (const QString text = qEnvironmentVariable("CORVABIZ_DRIVER_CONTRACT"); !text.isEmpty()) {
            g_contract.description = text;
            record(QStringLiteral("CONTRACT NEW"));
            g_contract.state = 1;
            return;
        }
        if (const QString text = qEnvironmentVariable("CORVABIZ_DRIVER_REGISTRATION"); !text.isEmpty()) {
            g_registration.description = text;
            record(QStringLiteral("REGISTRATION NEW"));
            g_registration.state = 1;
            return;
        }
        if (const QString text = qEnvironmentVariable("CORVABIZ_DRIVER_PAYMENT"); !text.isEmpty()) {
            g_payment.text = text;
            record(QStringLiteral("PAYMENT NEW"));
            g_payment.state = 1;
            return;
        }
        if (const QString sale = qEnvironmentVariable("CORVABIZ_DRIVER_SALE"); !sale.isEmpty()) {
            g_sale.codes = sale.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(','), Qt::SkipEmptyParts);
            g_sale.cash = sale.section(QLatin1Char('|'), 1, 1);
            g_sale.verify = qEnvironmentVariable("CORVABIZ_DRIVER_VERIFY") == QLatin1String("1");
            record(QStringLiteral("SALE NEW"));
            g_sale.state = 1;
            return;
        }
        if (const QString pdf = qEnvironmentVariable("CORVABIZ_DRIVER_INVOICE"); !pdf.isEmpty()) {
            g_invoice.pdf = pdf;
            g_invoice.customer = qEnvironmentVariable("CORVABIZ_DRIVER_CUSTOMER");
            record(QStringLiteral("INVOICE NEW"));
            seedInvoiceData();
            g_invoice.state = 1;
            return;
        }
        if (const QString bill = qEnvironmentVariable("CORVABIZ_DRIVER_TABLEBILL"); !bill.isEmpty()) {
            // The "Sala" tab, its first room, a click on the table at the point "x,y".
            CDorvoTabCtrl* tabs = panelTabs(main);
            QWidget* plan = nullptr;
            for (int tab = 0; tabs && !plan && tab < tabs->GetItemCount(); ++tab) {
                QString title;
                tabs->GetPageTitle(tab, title);
                if (title == QLatin1String("Sala"))
                    plan = pagePlan(tabs, tab);
            }
            record(QStringLiteral("TABLEBILL ") + bill + (plan ? QString() : QStringLiteral(" NOPLAN")));
            g_tableBill.plan = plan;
            g_tableBill.point = bill;
            g_tableBill.stage = plan ? 0 : 2;
            g_tableBill.polls = 0;
            return;
        }
        const QString request = qEnvironmentVariable("CORVABIZ_DRIVER_REQUEST");
        if (!request.isEmpty()) {
            record(QStringLiteral("REQUEST ") + request);
            const CDorvoRequest posted(static_cast<CDorvoRequest::eSection>(request.section('/', 0, 0).toInt()),
                                       static_cast<CDorvoRequest::eOperation>(request.section('/', 1, 1).toInt()));
            g_requestPosted = CDorvoRequestEvent::Post(&posted);
            return;
        }
        if (qEnvironmentVariable("CORVABIZ_DRIVER_QUIT") == QLatin1String("1")) {
            QCoreApplication::exit(0);
            return;
        }
        main->showMinimized();
        g_minimised = true;
        record(QStringLiteral("MINIMISED"));
        return;
    }
    if (stepTableBill(main))
        return;
    if (g_requestPosted) {
        if (g_listClosed && !modal) {
            g_requestPosted = false;
            auto* frame = qobject_cast<CDorvoMDIFrameWnd*>(main);
            QMdiSubWindow* active = frame ? frame->findChild<QMdiArea*>()->currentSubWindow() : nullptr;
            record(QStringLiteral("ACTIVE ") + (active ? active->windowTitle() : QString()));
            QCoreApplication::exit(0);
        }
        return;
    }
    if (g_minimised && !main->isMinimized()) {
        g_minimised = false;
        record(QStringLiteral("RESTORED ") + app->m_lpCmdLine);
        main->showMinimized();
        g_minimised = true;
    }
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    if (qEnvironmentVariable("CORVABIZ_DRIVER_LOG").isEmpty())
        return;
    g_logins = qEnvironmentVariable("CORVABIZ_DRIVER_LOGINS").split(';', Qt::SkipEmptyParts);
    CMessageBoxService::SetHandler([](const MessageBoxRequest& r) {
        record(QStringLiteral("MESSAGE %1 ").arg(r.type) + r.text);
        if (g_walk.state == SWalk::kWait) {
            QString text = r.text;
            g_walk.outcomes << QStringLiteral("MESSAGE ") + text.replace('\n', QLatin1String("\\n"));
            g_walk.quiet = 0;
        }
        // The payment made without instalments, cash entry or closing: Yes.
        if (g_payment.state % 10 == 4 && (r.type & 0xF) == MB_YESNO)
            return IDYES;
        // The bill the room plan asks for: Yes.
        if (g_tableBill.polls >= 0 && r.text.startsWith(QStringLiteral("Emettere il conto")))
            return IDYES;
        // The article the walk saves has no sale price yet: saved all the same.
        if (g_articleWalk.state == 2 && (r.type & 0xF) == MB_YESNO)
            return IDYES;
        // The newcomer's articles keep no lots: the lines go without one.
        if (g_invoice.state != 0 && r.text.contains(QStringLiteral("senza indicare il lotto")))
            return IDYES;
        // The first tasks' invoice line goes without a lot.
        if (g_firstTasks.state >= 30 && r.text.contains(QStringLiteral("senza indicare il lotto")))
            return IDYES;
        // The newcomer deletes the invoice: Yes.
        if (g_invoice.state == 14 && r.text.startsWith(QStringLiteral("Eliminare il documento")))
            return IDYES;
        return CMessageBoxService::DefaultAnswer(r.type);
    });
    // A program the system starts (the screen keyboard) is recorded, not started.
    CProgramStarter::SetHandler([](const QString& program, const QStringList&, const QString&) {
        const QString line = QStringLiteral("PROGRAM ") + QFileInfo(program).fileName();
        record(line);
        if (g_walk.state == SWalk::kWait) {
            g_walk.outcomes << line;
            g_walk.quiet = 0;
        }
        return true;
    });
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &poll);
    timer->start(20);
    record(QStringLiteral("STARTED"));
}
