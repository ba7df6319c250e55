/*
 * A form view for searches, with a title, filter fields and seven command buttons over a list.
 * Button clicks, command ids and the Enter key in a filter field all end in the same On methods,
 * which go on to the matching OnEvent handler only while their button exists and is enabled.
 * OnInitialUpdate connects and sets up the buttons, lets the base class build the form, then
 * prepares the filters and writes the members to the controls. The accelerators are given up once,
 * at an accepted close or else in the destructor, with m_bDestroyed as the shared guard.
 */
#include "framework/search/CDorvoSearchFormView.h"

#include "framework/mdi/CDorvoDocument.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CStringTable.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

IMPLEMENT_DYNCREATE(CDorvoSearchFormView, CDorvoFormView)

namespace {

// The title icon and its size in pixels.
constexpr UINT kTitleIcon = 11393;
constexpr int kTitleIconSize = 32;

// The command buttons in the order they are set up.
constexpr CDorvoListWindowSupport::CCommandButton kButtons[] = {
    {CDorvoSearchFormView::IDC_NEW, "Inserisci\n[F2]", 11366, 11384},
    {CDorvoSearchFormView::IDC_UPDATE, "Modifica\n[F3]", 11364, 11391},
    {CDorvoSearchFormView::IDC_VIEW, "Mostra\n[F4]", 11377, 11392},
    {CDorvoSearchFormView::IDC_DELETE, "Elimina\n[F6]", 11360, 11382},
    {CDorvoSearchFormView::IDC_REFRESH, "Ricerca\n[F5]", 11355, 11388},
    {CDorvoSearchFormView::IDC_PRINT, "Stampa\n [F7]", 11372, 11386},
    {CDorvoSearchFormView::IDC_EMPTY, "Cancella\n[F8]", 11373, 11383},
};

// The tool tips of the two buttons the list windows lack.
const bool kTextsRegistered = [] {
    // Runs as a static initialiser. The two numbers must stay equal to the last ones in the
    // IDC_EMPTY and IDC_REFRESH rows of kButtons.
    CStringTable::Register(11383, QStringLiteral("Cancella i filtri della ricerca"));
    CStringTable::Register(11388, QStringLiteral("Esegue la ricerca"));
    return true;
}();

} // namespace

// IMPLEMENT_DYNCREATE needs a constructor without arguments; delegating keeps the setup in one
// place.
CDorvoSearchFormView::CDorvoSearchFormView() : CDorvoSearchFormView(0) {}

CDorvoSearchFormView::CDorvoSearchFormView(UINT nIDTemplate) : CDorvoFormView(nIDTemplate) {
    InitSearchView();
}

CDorvoSearchFormView::~CDorvoSearchFormView() {
    // A view deleted without being closed gives up its keys all the same.
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        // The derived part of the object is already gone here, so a derived class's own OnDestroy
        // cannot run from this call.
        CDorvoSearchFormView::OnDestroy();
    }
}

// Runs in the constructor and again from Init, so it must stay repeatable. It drops the
// accelerators and puts the placeholder title back, which is why OnEventPreInitForm has to come
// after it.
void CDorvoSearchFormView::InitSearchView() {
    (void)kTextsRegistered;
    DestroyAcceleratorTable();
    m_bLoad = true;
    m_strTitle = QStringLiteral("Titolo");
}

void CDorvoSearchFormView::Init() {
    CDorvoFormView::Init();
    InitSearchView();
}

// ---------------------------------------------------------------------------------------
// Initial update

void CDorvoSearchFormView::OnInitialUpdate() {
    ConnectCommandButtons();
    OnEventInitButtons();
    CDorvoFormView::OnInitialUpdate();
    OnEventInitFilters();
    // Must follow OnEventInitFilters: it copies the members to the controls, so filter values set
    // later would not show.
    UpdateData(FALSE);
}

void CDorvoSearchFormView::ConnectCommandButtons() {
    const struct {
        int id;
        void (CDorvoSearchFormView::*command)();
    } commands[] = {
        {IDC_NEW, &CDorvoSearchFormView::OnNew},         {IDC_UPDATE, &CDorvoSearchFormView::OnUpdate},
        {IDC_VIEW, &CDorvoSearchFormView::OnView},       {IDC_DELETE, &CDorvoSearchFormView::OnDelete},
        {IDC_REFRESH, &CDorvoSearchFormView::OnRefresh}, {IDC_PRINT, &CDorvoSearchFormView::OnPrint},
        {IDC_EMPTY, &CDorvoSearchFormView::OnEmpty}};
    for (const auto& c : commands) {
        // A form without one of the buttons gives null here, and that command is simply not
        // connected.
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(c.id));
        // Once per button, however often the view is updated.
        if (!button || button->property("corvaSearchCommand").toBool())
            continue;
        // Without this mark a second OnInitialUpdate would connect the button again, and one click
        // would run its command twice.
        button->setProperty("corvaSearchCommand", true);
        // Copied because the commands array is local and no longer exists when the button is
        // clicked.
        const auto command = c.command;
        connect(button, &QAbstractButton::clicked, this,
                CExceptionReport::Guarded(this, [this, command] { (this->*command)(); }));
    }
}

void CDorvoSearchFormView::OnEventInitButtons() {
    // The members that take the buttons over, in the order of kButtons.
    QPointer<QAbstractButton> CDorvoSearchFormView::*const members[] = {
        &CDorvoSearchFormView::m_btnNew,     &CDorvoSearchFormView::m_btnUpdate,
        &CDorvoSearchFormView::m_btnView,    &CDorvoSearchFormView::m_btnDelete,
        &CDorvoSearchFormView::m_btnRefresh, &CDorvoSearchFormView::m_btnPrint,
        &CDorvoSearchFormView::m_btnEmpty};
    // This checks the lengths only, not the order. Swapping the Modifica and Mostra rows in
    // kButtons alone would put the view button into m_btnUpdate, and OnUpdate would then test the
    // wrong button.
    static_assert(std::size(members) == std::size(kButtons));
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kButtons[i].id))) {
            CDorvoListWindowSupport::SetupCommandButton(button, kButtons[i], m_ToolTip);
            this->*members[i] = button;
        }
    }
}

void CDorvoSearchFormView::OnEventPreInitForm() {
    OnSetResizableLayout();
    CDorvoDocument* document = GetDocument();
    // Without a document the database is left as it was and the title stays "Titolo".
    if (document)
        SetDatabase(document->GetDatabase());
    if (QWidget* title = GetDlgItem(IDC_TITLE))
        title->setFont(GetBigFont());
    m_lblTitle = qobject_cast<QLabel*>(GetDlgItem(IDC_TITLE_ICON));
    if (m_lblTitle)
        m_lblTitle->setPixmap(CIconTable::GetPixmap(kTitleIcon, kTitleIconSize, kTitleIconSize));
    // Loaded here because InitSearchView has dropped the table before.
    LoadAcceleratorsA(CAcceleratorTable::IDR_SEARCH_ACCELERATORS);
    if (document)
        m_strTitle = document->GetTitle();
}

void CDorvoSearchFormView::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormView::DoDataExchange(pDX);
    // The title reaches its label only through this exchange, so a later change of m_strTitle
    // needs another UpdateData(FALSE).
    if (auto* title = qobject_cast<QLabel*>(GetDlgItem(IDC_TITLE)))
        DDX_Text(pDX, title, m_strTitle);
}

// ---------------------------------------------------------------------------------------
// Commands

bool CDorvoSearchFormView::IsButtonEnabled(const QAbstractButton* button) {
    // A button missing from the form leaves its member null, which counts as disabled, so its
    // command does nothing however it was called.
    return button && button->isEnabled();
}

// Returns TRUE for the seven ids even when the button is disabled and nothing ran, so the base
// class does not see them.
BOOL CDorvoSearchFormView::OnCommand(UINT nID) {
    switch (static_cast<int>(nID)) {
    case IDC_NEW:
        OnNew();
        return TRUE;
    case IDC_UPDATE:
        OnUpdate();
        return TRUE;
    case IDC_VIEW:
        OnView();
        return TRUE;
    case IDC_DELETE:
        OnDelete();
        return TRUE;
    case IDC_REFRESH:
        OnRefresh();
        return TRUE;
    case IDC_PRINT:
        OnPrint();
        return TRUE;
    case IDC_EMPTY:
        OnEmpty();
        return TRUE;
    default:
        return CDorvoFormView::OnCommand(nID);
    }
}

void CDorvoSearchFormView::OnNew() {
    if (IsButtonEnabled(m_btnNew))
        OnEventNew();
}

void CDorvoSearchFormView::OnUpdate() {
    if (IsButtonEnabled(m_btnUpdate))
        OnEventUpdate();
}

void CDorvoSearchFormView::OnView() {
    if (IsButtonEnabled(m_btnView))
        OnEventView();
}

void CDorvoSearchFormView::OnEmpty() {
    if (IsButtonEnabled(m_btnEmpty))
        OnEventResetFilters();
}

void CDorvoSearchFormView::OnDelete() {
    if (IsButtonEnabled(m_btnDelete))
        OnEventDelete();
}

void CDorvoSearchFormView::OnPrint() {
    if (IsButtonEnabled(m_btnPrint))
        OnEventPrint();
}

// The search itself, also reached by Enter in a filter field; disabling the button therefore
// blocks that key's search too.
void CDorvoSearchFormView::OnRefresh() {
    if (IsButtonEnabled(m_btnRefresh))
        OnEventLoad();
}

namespace search_form_view {

// A filter field of the view: a one-line edit or a spin box of its own, not an editor of its
// list.
bool isFilterField(const QWidget* view, const QWidget* field) {
    if (!field || !view->isAncestorOf(field) ||
        !(qobject_cast<const QLineEdit*>(field) || qobject_cast<const QAbstractSpinBox*>(field)))
        return false;
    // Climbs from the field to the view. An edit opened in a list's cell has the list among its
    // parents, so it is refused and Enter is left to the usual handling.
    for (const QWidget* w = field->parentWidget(); w && w != view; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return false;
    return true;
}

} // namespace search_form_view

void CDorvoSearchFormView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && search_form_view::isFilterField(this, QApplication::focusWidget())) {
        // Accepting the event and returning keeps this Enter from the base class, even if the
        // disabled button lets no search start.
        event->accept();
        CExceptionReport::Guard(this, [this] { OnRefresh(); });
        return;
    }
    CDorvoFormView::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Destruction

void CDorvoSearchFormView::closeEvent(QCloseEvent* event) {
    // The base class goes first because it may refuse the close; the view then stays open and must
    // keep its accelerators.
    CDorvoFormView::closeEvent(event);
    if (event->isAccepted() && !m_bDestroyed) {
        // Set before the call, so the destructor does not run the cleanup a second time.
        m_bDestroyed = true;
        CExceptionReport::Guard(this, [this] { OnDestroy(); });
    }
}

void CDorvoSearchFormView::OnDestroy() {
    DestroyAcceleratorTable();
}
