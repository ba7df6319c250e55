/*
 * Builds the main window around an MDI area and routes its commands. The constructor makes the
 * QActions and files them in m_actions by command id; the menus, the tool bar and the enabled
 * states are all drawn from that table, so it has to be filled before BuildMenu runs. A triggered
 * action arrives in OnCommand, which handles window commands itself and passes the remaining ids
 * to the view GetActiveView finds. Opening, creating, showing, activating or destroying a
 * document's window leads to OnActivated, which brings menu, actions and page text in line with
 * what is open.
 */
#include "print/CDorvoPrintFrame.h"

#include "about/CDlgAboutMain.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "print/CChildFrame.h"
#include "print/CDorvoPrintDoc.h"
#include "print/CDorvoPrintView.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <exception>

namespace {

// The first part of a command prompt is the tool tip, the second the status text.
QString promptTip(const QString& prompt) {
    // Fields count from 0, so "Apri\nApre un documento esistente" gives "Apre un documento
    // esistente". A prompt without a line break gives an empty string.
    return prompt.section(QLatin1Char('\n'), 1, 1);
}

} // namespace

// The area, the tool bar and the label are children of the frame, so Qt deletes them with it. The
// order below matters: actions first, then the tool bar and the menu that look them up by id.
CDorvoPrintFrame::CDorvoPrintFrame(QWidget* parent)
    : QMainWindow(parent), m_pMdiArea(new QMdiArea(this)), m_pToolBar(new QToolBar(QStringLiteral("Standard"), this)),
      m_pIndicator(new QLabel(this)) {
    setWindowTitle(QStringLiteral("corvaBizPrint"));
    setAcceptDrops(true);
    setCentralWidget(m_pMdiArea);
    m_pMdiArea->setViewMode(QMdiArea::SubWindowView);
    // The signal's window argument is dropped, since it can be null when no window is active.
    // OnActivated asks the area for the present state instead.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { OnActivated(); });

    QStyle* s = style();
    // The part of the text after the tab is cut off by MakeAction and has no effect on the key;
    // the accelerator comes from the QKeySequence argument alone. A new command with a shortcut
    // needs that argument as well as the text.
    MakeAction(ID_FILE_OPEN, QStringLiteral("&Apri ...\tCtrl + O"), QStringLiteral("Apri\nApre un documento esistente"),
               QKeySequence(Qt::CTRL | Qt::Key_O));
    MakeAction(ID_FILE_PRINT_SETUP, QStringLiteral("Imposta s&tampante..."),
               QStringLiteral("Imposta stampante\nCambia la stampante e le opzioni di stampa"));
    MakeAction(ID_APP_EXIT, QStringLiteral("&Esci"), QStringLiteral("Esci\nChiude l'applicazione"));
    MakeAction(ID_FILE_CLOSE, QStringLiteral("&Chiudi"), QStringLiteral("Chiudi\nChiude il documento attivo"));
    MakeAction(ID_FILE_PRINT_PREVIEW, QStringLiteral("&Anteprima di stampa"),
               QStringLiteral("Anteprima di stampa\nVisualizza le pagine intere"));
    MakeAction(ID_FILE_PRINT, QStringLiteral("Stam&pa...\tCtrl+P"), QStringLiteral("Stampa\nStampa il documento attivo"),
               QKeySequence(Qt::CTRL | Qt::Key_P))
        ->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), s->standardIcon(QStyle::SP_DialogSaveButton)));
    MakeAction(ID_PRIMA_PAGINA, QStringLiteral("&Prima pagina\tCtrl + Home"),
               QStringLiteral("Prima pagina\nVisualizza la prima pagina del documento"),
               QKeySequence(Qt::CTRL | Qt::Key_Home))
        ->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    MakeAction(ID_PAGINA_SUCCESSIVA, QStringLiteral("Pagina &successiva\tCtrl + Pag. giù"),
               QStringLiteral("Pagina successiva\nVisualizza la pagina successiva del documento"),
               QKeySequence(Qt::CTRL | Qt::Key_PageDown))
        ->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    MakeAction(ID_PAGINA_PRECEDENTE, QStringLiteral("Pagina &precedente\tCtrl + Pag. su"),
               QStringLiteral("Pagina precedente\nVisualizza la pagina precedente del documento"),
               QKeySequence(Qt::CTRL | Qt::Key_PageUp))
        ->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    MakeAction(ID_ULTIMA_PAGINA, QStringLiteral("&Ultima pagina\tCtrl + Fine"),
               QStringLiteral("Ultima pagina\nVisualizza l'ultima pagina del documento"),
               QKeySequence(Qt::CTRL | Qt::Key_End))
        ->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    MakeAction(ID_VAI_A_PAGINA, QStringLiteral("Vai a pagina...\tCtrl + G"),
               QStringLiteral("Vai a pagina\nVisualizza una pagina specifica del documento"),
               QKeySequence(Qt::CTRL | Qt::Key_G))
        ->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
    MakeAction(ID_RICARICA_DOCUMENTO, QStringLiteral("&Ricarica documento\tF5"),
               QStringLiteral("Ricarica documento\nRicarica del documento"), QKeySequence(Qt::Key_F5))
        ->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    MakeAction(ID_ESPORTA, QStringLiteral("Esporta"), QStringLiteral("Esporta\nEsporta il documento su file"))
        ->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    MakeAction(ID_APP_ABOUT, QStringLiteral("Infor&mazioni su corvaBizPrint..."),
               QStringLiteral("Informazioni\nVisualizza le informazioni sul programma, il numero di versione e il "
                              "copyright"))
        ->setIcon(s->standardIcon(QStyle::SP_MessageBoxInformation));
    QAction* toolbar = MakeAction(ID_VIEW_TOOLBAR, QStringLiteral("Barra degli st&rumenti"),
                                  QStringLiteral("Barra degli strumenti\nMostra o nasconde la barra degli strumenti"));
    // setChecked emits toggled but not triggered, so setting the initial state here does not run
    // OnCommand while the window is still being built. Both bars start visible, which matches the
    // checked state.
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction* statusbar = MakeAction(ID_VIEW_STATUS_BAR, QStringLiteral("Barra di st&ato"),
                                    QStringLiteral("Barra di stato\nMostra o nasconde la barra di stato"));
    statusbar->setCheckable(true);
    statusbar->setChecked(true);
    MakeAction(ID_WINDOW_NEW, QStringLiteral("&Nuova finestra"),
               QStringLiteral("Nuova finestra\nApre un'altra finestra del documento attivo"));
    MakeAction(ID_WINDOW_CASCADE, QStringLiteral("&Sovrapponi"), QStringLiteral("Sovrapponi\nDispone le finestre"));
    MakeAction(ID_WINDOW_TILE_HORZ, QStringLiteral("&Affianca"), QStringLiteral("Affianca\nAffianca le finestre"));
    MakeAction(ID_WINDOW_ARRANGE, QStringLiteral("&Disponi icone"),
               QStringLiteral("Disponi icone\nDispone le icone in fondo alla finestra"));

    // Tool bar 1: the page moves, go to page, reload and export; print; about.
    m_pToolBar->setObjectName(QStringLiteral("toolbar1"));
    m_pToolBar->setIconSize(QSize(15, 15));
    // The tool bar shares the QAction objects with the menus, so disabling one in OnActivated
    // greys the button and the menu entry together. The order here is that of the buttons and does
    // not depend on the order of creation above.
    for (unsigned id : {ID_PRIMA_PAGINA, ID_PAGINA_PRECEDENTE, ID_PAGINA_SUCCESSIVA, ID_ULTIMA_PAGINA, ID_VAI_A_PAGINA,
                        ID_RICARICA_DOCUMENTO, ID_ESPORTA})
        m_pToolBar->addAction(m_actions.value(id));
    m_pToolBar->addSeparator();
    m_pToolBar->addAction(m_actions.value(ID_FILE_PRINT));
    m_pToolBar->addSeparator();
    m_pToolBar->addAction(m_actions.value(ID_APP_ABOUT));
    addToolBar(m_pToolBar);

    statusBar()->addPermanentWidget(m_pIndicator);
    statusBar()->showMessage(QStringLiteral("Pronto"));
    // m_nMenu starts at 0, so this first call gets past the test for an unchanged menu. With no
    // document the indicator that follows reads "Pagina 0 di 0".
    BuildMenu(1);
    UpdatePageIndicator();
    resize(1000, 700);
}

CDorvoPrintFrame::~CDorvoPrintFrame() {
    // The documents' windows go before the frame's actions.
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
        delete window;
}

// Makes one action, connects it and enters it in m_actions under its id. The pointer is returned
// so that the caller can add an icon or make it checkable; the frame stays the owner. A second
// call with the same id would replace the table entry while the first action lived on.
QAction* CDorvoPrintFrame::MakeAction(unsigned id, const QString& text, const QString& prompt, const QKeySequence& key) {
    // Keeps what stands before the tab: "Stam&pa...\tCtrl+P" becomes "Stam&pa...", with the
    // ampersand left in as the menu mnemonic.
    auto* action = new QAction(QString(text).section(QLatin1Char('\t'), 0, 0), this);
    action->setToolTip(prompt.section(QLatin1Char('\n'), 0, 0));
    action->setStatusTip(promptTip(prompt));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // With application scope the key works whichever window of the program has the focus. A
        // disabled action does not fire, so OnActivated also switches the document shortcuts off.
        action->setShortcutContext(Qt::ApplicationShortcut);
        addAction(action); // the accelerator works whichever menu is shown
    }
    // The id is captured by value, which lets every action share this one handler.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions.insert(id, action);
    return action;
}

// Fills the menu bar for one of two states: 1 is the menu without a document, and any other id
// gives the document menu. Calling it again with the id already shown returns at once, so
// OnActivated can call it on every activation without rebuilding the bar.
void CDorvoPrintFrame::BuildMenu(int id) {
    if (m_nMenu == id)
        return;
    m_nMenu = id;
    QMenuBar* bar = menuBar();
    // Clearing the bar does not delete the commands: they belong to the frame, not to a menu, and
    // are put into the new menus below with their checked and enabled state intact.
    bar->clear();
    auto a = [this](unsigned command) { return m_actions.value(command); };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QMenu* view = nullptr;
    if (id == 1) {
        file->addAction(a(ID_FILE_OPEN));
        file->addSeparator();
        file->addAction(a(ID_FILE_PRINT_SETUP));
        file->addSeparator();
        file->addAction(a(ID_APP_EXIT));
        view = bar->addMenu(QStringLiteral("&Visualizza"));
    } else {
        file->addAction(a(ID_FILE_CLOSE));
        file->addSeparator();
        file->addAction(a(ID_FILE_PRINT_PREVIEW));
        file->addAction(a(ID_FILE_PRINT));
        file->addAction(a(ID_FILE_PRINT_SETUP));
        file->addSeparator();
        file->addAction(a(ID_APP_EXIT));
        view = bar->addMenu(QStringLiteral("&Visualizza"));
        for (unsigned command : {ID_PRIMA_PAGINA, ID_PAGINA_SUCCESSIVA, ID_PAGINA_PRECEDENTE, ID_ULTIMA_PAGINA,
                                 ID_VAI_A_PAGINA, ID_RICARICA_DOCUMENTO})
            view->addAction(a(command));
        view->addSeparator();
    }
    view->addAction(a(ID_VIEW_TOOLBAR));
    view->addAction(a(ID_VIEW_STATUS_BAR));
    if (id != 1) {
        QMenu* window = bar->addMenu(QStringLiteral("Fi&nestra"));
        for (unsigned command : {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
            window->addAction(a(command));
    }
    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    help->addAction(a(ID_APP_ABOUT));
}

// Gives the view that commands and the page indicator refer to, or null when no document window is
// open. Callers have to test for null.
CDorvoPrintView* CDorvoPrintFrame::GetActiveView() const {
    QMdiSubWindow* active = m_pMdiArea->activeSubWindow();
    // The area reports no active window while the focus is elsewhere, for example in a dialog. The
    // list is in creation order, so the window made last stands in, and the document menu does not
    // vanish for that moment.
    if (!active && !m_pMdiArea->subWindowList().isEmpty())
        active = m_pMdiArea->subWindowList().constLast();
    auto* frame = qobject_cast<CChildFrame*>(active);
    return frame ? frame->GetView() : nullptr;
}

// Finds the window by comparing document pointers, so the document is not dereferenced here. With
// several windows on one document the one created first would be returned; null means that none
// shows it.
CChildFrame* CDorvoPrintFrame::FrameOf(const CDorvoPrintDoc* document) const {
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
        auto* frame = qobject_cast<CChildFrame*>(window);
        if (frame && frame->GetView()->GetDocument() == document)
            return frame;
    }
    return nullptr;
}

// Brings the frame in line with the open windows. It derives everything from the present state and
// can be called any number of times, so any new path that adds or removes a document window should
// end here.
void CDorvoPrintFrame::OnActivated() {
    const bool document = GetActiveView() != nullptr;
    BuildMenu(document ? 7 : 1);
    // A braced list in a range loop must deduce one element type, hence the casts to unsigned.
    // Open, print setup, exit and about are left out because they work without a document.
    for (unsigned id : {ID_PRIMA_PAGINA, ID_PAGINA_PRECEDENTE, ID_PAGINA_SUCCESSIVA, ID_ULTIMA_PAGINA,
                        ID_VAI_A_PAGINA, ID_RICARICA_DOCUMENTO, ID_ESPORTA, unsigned(ID_FILE_PRINT),
                        unsigned(ID_FILE_PRINT_PREVIEW), unsigned(ID_FILE_CLOSE)})
        m_actions.value(id)->setEnabled(document);
    if (auto* frame = qobject_cast<CChildFrame*>(m_pMdiArea->activeSubWindow());
        frame && !(frame->windowState() & Qt::WindowMaximized))
        frame->showMaximized();
    UpdatePageIndicator();
}

QString CDorvoPrintFrame::GetPageIndicator() const {
    return m_pIndicator->text();
}

void CDorvoPrintFrame::UpdatePageIndicator() {
    int current = 0;
    int count = 0;
    // Page numbers in the document count from 0 and are shown from 1: GetCurPage 2 in a document
    // of 5 pages reads "Pagina 3 di 5". A current page of -1 shows as 0.
    if (CDorvoPrintView* view = GetActiveView())
        if (CDorvoPrintDoc* document = view->GetPrintDocument()) {
            current = document->GetCurPage() + 1;
            count = document->GetPageCountEx();
        }
    m_pIndicator->setText(QStringLiteral("Pagina %1 di %2").arg(current).arg(count));
}

// Common part of opening and creating a document: makes the view, attaches it to the document,
// then wraps it in a window. The window is not in the MDI area yet; the caller adds it once the
// document is ready.
CChildFrame* CDorvoPrintFrame::AddFrame(CDorvoPrintDoc* document) {
    auto* view = new CDorvoPrintView;
    document->AddView(view);
    auto* frame = new CChildFrame(view);
    connect(view, &CDorvoPrintView::pageStateChanged, this, [this] { UpdatePageIndicator(); });
    // The signal comes while the window is still being destroyed. Queuing the call lets
    // OnActivated run from the event loop afterwards, when the window is gone from the area, so
    // closing the last document brings back menu 1.
    connect(frame, &QObject::destroyed, this, [this] { QMetaObject::invokeMethod(this, [this] { OnActivated(); }, Qt::QueuedConnection); });
    return frame;
}

// Loads the file before the window joins the MDI area, so a document that fails to open is never
// seen there.
CDorvoPrintDoc* CDorvoPrintFrame::OpenDocumentFile(const QString& path) {
    auto* document = new CDorvoPrintDoc;
    CChildFrame* frame = AddFrame(document);
    if (!document->OnOpenDocument(path)) {
        delete frame; // the view goes, and with its last view the document
        return nullptr;
    }
    // The view takes its canvas size and its title from the document, so this has to follow a
    // successful load.
    frame->GetView()->OnInitialUpdate();
    frame->setWindowTitle(document->GetTitle());
    m_pMdiArea->addSubWindow(frame);
    frame->ActivateFrame();
    OnActivated();
    return document;
}

CDorvoPrintDoc* CDorvoPrintFrame::NewDocument() {
    auto* document = new CDorvoPrintDoc;
    // The title is set before OnInitialUpdate because the view copies it there. The child window's
    // own title follows in ShowDocument.
    document->SetTitle(QStringLiteral("DPrint"));
    // The document reports a change of visibility through this callback, which holds a bare
    // pointer to the frame. The frame's destructor deletes the document windows first.
    document->m_onVisibleChanged = [this](CDorvoPrintDoc* doc, bool visible) { ShowDocument(doc, visible); };
    CChildFrame* frame = AddFrame(document);
    frame->GetView()->OnInitialUpdate();
    m_pMdiArea->addSubWindow(frame);
    frame->showMaximized();
    OnActivated();
    return document;
}

// Visibility belongs to the main window as a whole: hiding for one document hides all the others
// with it. On showing, the title is read again since it may have changed after the window was
// made. If the document has no window left, the main window is still shown.
void CDorvoPrintFrame::ShowDocument(CDorvoPrintDoc* document, bool visible) {
    if (!visible) {
        hide();
        return;
    }
    showMaximized();
    raise();
    activateWindow();
    if (CChildFrame* frame = FrameOf(document)) {
        frame->setWindowTitle(document->GetTitle());
        frame->ActivateFrame();
    }
    OnActivated();
}

// Cases that return are the frame's own commands; everything else falls through to the active
// view. Without a view such a command is dropped silently.
void CDorvoPrintFrame::OnCommand(unsigned id) {
    switch (id) {
    case ID_FILE_OPEN:
        OnFileOpen();
        return;
    case ID_FILE_PRINT_SETUP:
        OnPrintSetup();
        return;
    case ID_APP_EXIT:
        // Going through close() rather than quitting directly lets closeEvent decide, as with the
        // window's own close button.
        close();
        return;
    case ID_APP_ABOUT:
        OnAbout();
        return;
    case ID_VIEW_TOOLBAR:
        // Qt toggles a checkable action before it emits triggered, so isChecked already holds the
        // new state. A direct call of OnCommand does not toggle anything; it applies the state as
        // it is.
        m_pToolBar->setVisible(m_actions.value(id)->isChecked());
        return;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(m_actions.value(id)->isChecked());
        return;
    case ID_WINDOW_CASCADE:
        m_pMdiArea->cascadeSubWindows();
        return;
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE:
        m_pMdiArea->tileSubWindows();
        return;
    case ID_WINDOW_NEW:
        return; // one window a document: its window is always maximised
    case ID_FILE_CLOSE:
        if (QMdiSubWindow* active = m_pMdiArea->activeSubWindow())
            active->close();
        return;
    default:
        break;
    }
    if (CDorvoPrintView* view = GetActiveView()) {
        // No exception leaves towards Qt: the window stays usable.
        try {
            view->OnCmdMsg(id);
        } catch (const CDBException& e) {
            // This type is caught first so that its own message text is shown. After either
            // message the indicator below is still refreshed, since the page may have changed
            // before the failure.
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        } catch (const std::exception& e) {
            AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_ICONEXCLAMATION);
        }
        UpdatePageIndicator();
    }
}

void CDorvoPrintFrame::OnFileOpen() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Apri"), QString(),
                                                      QStringLiteral("File DorvoPrint (*.xml)"));
    // Cancelling the dialog gives an empty path, and nothing is opened.
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CDorvoPrintFrame::OnPrintSetup() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
}

void CDorvoPrintFrame::OnAbout() {
    CDlgAboutMain about(this, nullptr);
    about.SetApplicationIcon(windowIcon());
    about.DoModal();
}

void CDorvoPrintFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Without accepting here Qt would not deliver the drop. Any URL is accepted at this stage;
    // dropEvent sorts out the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CDorvoPrintFrame::dropEvent(QDropEvent* event) {
    // Every local file becomes a document of its own and other URLs are skipped. A file that fails
    // to open does not stop the ones after it.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
}

void CDorvoPrintFrame::closeEvent(QCloseEvent* event) {
    // The base class decides first, and the program quits only if the event is still accepted
    // afterwards.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}
