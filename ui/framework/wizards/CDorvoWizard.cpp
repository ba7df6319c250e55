/*
 * Leads the user through a row of page windows shown one at a time where a placeholder control
 * sits. OnInitDialog sets the title, connects the buttons and shows the first page; Next and Back
 * then ask the active page where to go and move there with ActivatePage, which makes a page when
 * it is first needed and takes the old one down. The pages' own m_bCreated and m_bActive flags
 * hold the state, and the current page is found from them. One button serves as Next and Finish,
 * told apart by its caption. Closing the dialog ends in done(), which destroys the pages.
 */
#include "framework/wizards/CDorvoWizard.h"

#include "framework/dialogs/CUnsavedChanges.h"
#include "framework/wizards/CDorvoWizardPage.h"
#include "framework/application/CStringTable.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDorvoWizard, CDorvoDialog)

namespace {

// These texts are more than labels: OnWizardNextFinish compares the button's caption with kFinish
// to choose the command, so the same constant must be used to set it.
const QString kNext = QStringLiteral("Avanti >");
const QString kFinish = QStringLiteral("Fine");

// The text a static, a button, an edit or a group box shows.
void setControlText(QWidget* control, const QString& text) {
    // A control of another kind, or a null one, fails every cast and is left as it is.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

// The first control of the page the Tab key reaches, so that the user types into the page
// shown and Enter still means the default button.
void focusFirstControl(QWidget* page) {
    // The focus chain is a ring through the whole window, so it also passes controls outside the
    // page; those are filtered out. The walk ends when it is back at the page, and the counter
    // bounds it if it never gets there.
    int guard = 0;
    for (QWidget* w = page->nextInFocusChain(); w && w != page && guard < 10000;
         w = w->nextInFocusChain(), ++guard) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

CDorvoWizard::CDorvoWizard(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoDialog(nIDTemplate, parent, database) {
    Init();
}

CDorvoWizard::CDorvoWizard(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoDialog(templateName, parent, database) {
    Init();
}

CDorvoWizard::~CDorvoWizard() = default;

void CDorvoWizard::Init() {
    m_strTitle.clear();
    m_pages.clear();
}

// ---------------------------------------------------------------------------------------
// Pages

void CDorvoWizard::AddPage(CDorvoWizardPage* page, UINT nIDTemplate) {
    // A page already in the list is ignored together with the new template id, so the id of the
    // first call stays.
    if (!page || m_pages.contains(page))
        return;
    m_pages.append(page);
    page->m_nIDPageTemplate = nIDTemplate;
}

CDorvoWizardPage* CDorvoWizard::GetPage(int index) const {
    // Out of range indexes, -1 included, give null. OnWizardBack relies on this: from the first
    // page it asks for 0 - 1 and stays where it is.
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

int CDorvoWizard::GetPageIndex(CDorvoWizardPage* page) const {
    return static_cast<int>(m_pages.indexOf(page));
}

int CDorvoWizard::GetActiveIndex() const {
    return GetPageIndex(GetActivePage());
}

CDorvoWizardPage* CDorvoWizard::GetFirstPage() const {
    return m_pages.isEmpty() ? nullptr : m_pages.first();
}

CDorvoWizardPage* CDorvoWizard::GetLastPage() const {
    return m_pages.isEmpty() ? nullptr : m_pages.last();
}

CDorvoWizardPage* CDorvoWizard::GetActivePage() const {
    for (CDorvoWizardPage* page : m_pages)
        if (page->m_bActive)
            return page;
    return nullptr;
}

CDorvoWizardPage* CDorvoWizard::GetNextPage() const {
    const int active = GetActiveIndex();
    // Without an active page the index is -1, and adding one would wrongly name the first page as
    // the next.
    return active < 0 ? nullptr : GetPage(active + 1);
}

CDorvoWizardPage* CDorvoWizard::GetPageByResourceID(UINT nIDTemplate) const {
    for (CDorvoWizardPage* page : m_pages)
        if (page->m_nIDPageTemplate == nIDTemplate)
            return page;
    return nullptr;
}

// Keeps the window and resets only the flags, so the next visit skips Create but runs OnCreatePage
// again.
void CDorvoWizard::UnmakePage(CDorvoWizardPage* page) {
    page->hide();
    page->m_bActive = FALSE;
    page->m_bCreated = FALSE;
}

BOOL CDorvoWizard::ActivatePage(CDorvoWizardPage* page) {
    if (!page || !m_pages.contains(page))
        return FALSE;
    // The making comes before DeactivatePage, so a page that cannot be made or refuses in
    // OnCreatePage leaves the current one shown and active.
    if (!page->m_bCreated) {
        // The page window is made once; a page whose making was refused keeps its window and
        // is asked again on the next visit.
        if (!page->IsInitialized()) {
            // A database the page already has is kept; the wizard's own is only the fallback.
            if (!page->GetDatabase())
                page->SetDatabase(GetDatabase());
            if (!page->Create(page->m_nIDPageTemplate, this))
                return FALSE;
            page->hide();
        }
        page->m_bCreated = TRUE;
        // Set before OnCreatePage, so that the hook can already reach its wizard.
        page->m_pWizard = this;
        if (!page->OnCreatePage()) {
            UnmakePage(page);
            return FALSE;
        }
    }
    // The page being left may refuse here. The new page is then already made but stays hidden, and
    // its next visit goes straight to this point.
    if (!DeactivatePage())
        return FALSE;

    // The page takes the placeholder's place; the placeholder stays hidden.
    if (QWidget* placeholder = GetDlgItem(IDC_PLACEHOLDER)) {
        // The page is moved into the placeholder's place only while it has another parent, so
        // later visits do not insert it again.
        if (page->parentWidget() != CDorvoWindowSupport::PageHost(this, placeholder))
            AddChildDialogWithPlaceHolder(page, placeholder, false);
        placeholder->hide();
        placeholder->setFocusPolicy(Qt::NoFocus);
    }
    page->setEnabled(true);
    page->show();
    page->raise();
    page->repaint();

    focusFirstControl(page);

    // The old page's flag is already cleared and the new one is set only after this hook, so
    // GetActivePage finds no page when OnSetActive starts.
    page->OnSetActive();
    page->m_bActive = TRUE;

    const QString pageTitle = page->GetPageTitle();
    // With the title "Importa" and the page title "Origine" the caption becomes "Importa:
    // Origine"; without a page title it is just "Importa".
    setWindowTitle(pageTitle.isEmpty() ? m_strTitle : m_strTitle + QStringLiteral(": ") + pageTitle);
    if (QWidget* description = GetDlgItem(IDC_DESCRIPTION))
        setControlText(description, page->GetPageDescription());
    return TRUE;
}

BOOL CDorvoWizard::DeactivatePage() {
    CDorvoWizardPage* page = GetActivePage();
    if (!page)
        return TRUE;
    // The page's OnKillActive can veto the change; it then stays visible and active, and callers
    // must give up their move on FALSE.
    if (!page->OnKillActive())
        return FALSE;
    page->hide();
    page->m_bActive = FALSE;
    return TRUE;
}

BOOL CDorvoWizard::DestroyPage(CDorvoWizardPage* page) {
    // A page that was never made, or has been unmade, has nothing to destroy and counts as done,
    // so a repeated call does no harm.
    if (!page || !page->m_bCreated)
        return TRUE;
    // Asked of each created page, also of those hidden at the moment, so OnKillActive must cope
    // with a page that is not shown.
    if (!page->OnKillActive())
        return FALSE;
    page->OnDestroyPage();
    UnmakePage(page);
    return TRUE;
}

BOOL CDorvoWizard::SetFirstPage() {
    if (!DeactivatePage())
        return FALSE;
    // Without pages only Cancel is offered.
    if (m_pages.isEmpty()) {
        SetWizardButtons(PSWIZB_CANCEL);
        return FALSE;
    }
    // The buttons are set before the page is activated, so what the first page changes in
    // OnSetActive remains. A single page is first and last at once and starts with "Fine".
    SetWizardButtons(m_pages.size() == 1 ? PSWIZB_FINISH | PSWIZB_CANCEL : PSWIZB_NEXT | PSWIZB_CANCEL);
    return ActivatePage(GetFirstPage());
}

void CDorvoWizard::SetNextPage() {
    if (CDorvoWizardPage* next = GetNextPage()) {
        ActivatePage(next);
        EnableBack(TRUE);
    }
}

BOOL CDorvoWizard::SetActivePage(int index) {
    CDorvoWizardPage* page = GetPage(index);
    if (!page)
        return FALSE;
    ActivatePage(page);
    return TRUE;
}

BOOL CDorvoWizard::SetActivePage(CDorvoWizardPage* page) {
    ActivatePage(page);
    return TRUE;
}

void CDorvoWizard::SetActivePageByResource(UINT nIDTemplate) {
    // Without such a page the active one stays.
    CDorvoWizardPage* page = GetPageByResourceID(nIDTemplate);
    if (page && DeactivatePage())
        ActivatePage(page);
}

// ---------------------------------------------------------------------------------------
// Title and buttons

void CDorvoWizard::SetTitle(const QString& title) {
    m_strTitle = title;
    // Before initialisation the template's caption is still to become the title.
    if (IsInitialized())
        setWindowTitle(title);
}

void CDorvoWizard::SetTitle(UINT stringId) {
    SetTitle(CStringTable::Load(stringId));
}

void CDorvoWizard::SetFinishText(const QString& text) {
    if (QWidget* control = GetDlgItem(ID_WIZFINISH))
        setControlText(control, text);
}

void CDorvoWizard::SetFinishText(UINT stringId) {
    SetFinishText(CStringTable::Load(stringId));
}

void CDorvoWizard::SetButton(int id, BOOL enable, const QString* caption) {
    QWidget* control = GetDlgItem(id);
    if (!control)
        return;
    // A null caption changes only the enabled state and leaves the text as it is.
    control->setEnabled(enable != FALSE);
    if (caption)
        setControlText(control, *caption);
}

void CDorvoWizard::SetWizardButtons(DWORD flags) {
    // Everything is switched off first, then the flags switch on what they name. The tests on
    // IDC_NEXT run in order and the last one wins: PSWIZB_NEXT with PSWIZB_FINISH gives an enabled
    // "Fine", and PSWIZB_DISABLEDFINISH overrides both.
    SetButton(IDC_BACK, FALSE, nullptr);
    SetButton(IDC_CANCEL, FALSE, nullptr);
    SetButton(IDC_NEXT, FALSE, &kNext);
    if (flags & PSWIZB_BACK)
        SetButton(IDC_BACK, TRUE, nullptr);
    if (flags & PSWIZB_CANCEL)
        SetButton(IDC_CANCEL, TRUE, nullptr);
    if (flags & PSWIZB_NEXT)
        SetButton(IDC_NEXT, TRUE, &kNext);
    if (flags & PSWIZB_FINISH)
        SetButton(IDC_NEXT, TRUE, &kFinish);
    if (flags & PSWIZB_DISABLEDFINISH)
        SetButton(IDC_NEXT, FALSE, &kFinish);
}

void CDorvoWizard::EnableBack(BOOL enable) {
    SetButton(IDC_BACK, enable, nullptr);
}

void CDorvoWizard::EnableNext(BOOL enable) {
    SetButton(IDC_NEXT, enable, &kNext);
}

void CDorvoWizard::EnableFinish(BOOL enable) {
    SetButton(IDC_NEXT, enable, &kFinish);
}

void CDorvoWizard::EnableCancel(BOOL enable) {
    SetButton(IDC_CANCEL, enable, nullptr);
}

// ---------------------------------------------------------------------------------------
// Opening and the buttons' commands

BOOL CDorvoWizard::OnInitDialog() {
    // The caption of the template becomes the title; a wizard run again starts from it too,
    // not from the caption its pages gave it.
    if (!m_bCaptionKept) {
        m_strCaption = windowTitle();
        m_bCaptionKept = true;
    }
    m_strTitle = m_strCaption;
    setWindowTitle(m_strCaption);
    CDorvoDialog::OnInitDialog();
    ConnectButtons();
    // Enter means "Avanti" / "Fine" on every page, wherever the focus is: the other buttons
    // of the wizard never take Enter for themselves.
    for (int id : {IDC_BACK, IDC_CANCEL})
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
            button->setAutoDefault(false);
    if (auto* next = qobject_cast<QPushButton*>(GetDlgItem(IDC_NEXT))) {
        next->setAutoDefault(true);
        next->setDefault(true);
    }
    // Comes last, because showing a page changes the title and the buttons prepared above.
    SetFirstPage();
    return TRUE;
}

void CDorvoWizard::ConnectButtons() {
    // A wizard can be opened more than once; connecting again would run each command twice for one
    // click.
    if (m_bButtonsConnected)
        return;
    m_bButtonsConnected = true;
    const struct {
        int id;
        void (CDorvoWizard::*command)();
    } commands[] = {{IDC_BACK, &CDorvoWizard::OnWizardBack},
                    {IDC_NEXT, &CDorvoWizard::OnWizardNextFinish},
                    {IDC_CANCEL, &CDorvoWizard::OnCancel}};
    for (const auto& c : commands) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(c.id))) {
            // Copied for the lambda, since the table is local and gone by the time the button is
            // clicked.
            const auto command = c.command;
            connect(button, &QAbstractButton::clicked, this,
                    CExceptionReport::Guarded(this, [this, command] { (this->*command)(); }));
        }
    }
}

void CDorvoWizard::OnWizardNextFinish() {
    const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(IDC_NEXT));
    if (button && button->text() == kFinish)
        OnWizardFinish();
    else
        OnWizardNext();
}

void CDorvoWizard::OnOK() {
    const QWidget* button = GetDlgItem(IDC_NEXT);
    // Enter works only as far as the button does: while Next or Finish is disabled the key has no
    // effect.
    if (button && button->isEnabled())
        OnWizardNextFinish();
}

void CDorvoWizard::OnWizardNext() {
    CDorvoWizardPage* active = GetActivePage();
    if (!active)
        return;
    const LRESULT answer = active->OnWizardNext();
    // The page's answer steers the move: -1 stays, 0 goes to the following page, and another value
    // is the template id of the page to go to. An unknown id finds no target and also stays.
    if (answer == -1)
        return;
    CDorvoWizardPage* target = answer == 0 ? GetNextPage() : GetPageByResourceID(static_cast<UINT>(answer));
    if (!target || !ActivatePage(target))
        return;
    // The button stays enabled while its caption changes: disabling it would hand the focus
    // of a click to the next button.
    if (target == GetLastPage())
        EnableFinish(TRUE);
    EnableBack(TRUE);
}

void CDorvoWizard::OnWizardBack() {
    CDorvoWizardPage* active = GetActivePage();
    if (!active)
        return;
    const LRESULT answer = active->OnWizardBack();
    if (answer == -1)
        return;
    CDorvoWizardPage* target =
        answer == 0 ? GetPage(GetPageIndex(active) - 1) : GetPageByResourceID(static_cast<UINT>(answer));
    if (!target || !ActivatePage(target))
        return;
    // EnableNext follows in both cases, so the shared button ends enabled with "Avanti >" whatever
    // was set here; only Back stays disabled on the first page.
    if (target == GetFirstPage()) {
        EnableBack(FALSE);
        EnableFinish(FALSE);
    }
    EnableNext(TRUE);
}

void CDorvoWizard::OnWizardFinish() {
    CDorvoWizardPage* active = GetActivePage();
    // The active page must first agree to be left, as it would for an ordinary move.
    if (!active || !active->OnKillActive())
        return;
    // Pages are asked in the order they were added and the first refusal stops the finish. Pages
    // never visited are skipped, so their OnWizardFinish cannot be counted on.
    for (CDorvoWizardPage* page : m_pages)
        if (page->m_bCreated && !page->OnWizardFinish())
            return;
    UpdateData(TRUE);
    // The dialog's result is ID_WIZFINISH, not IDOK, and callers must test for that value.
    if (OnEventOK())
        EndDialog(ID_WIZFINISH);
}

bool CDorvoWizard::HasTypedData() const {
    return CUnsavedChanges::HasTypedData(this);
}

void CDorvoWizard::OnCancel() {
    // What the user typed is not thrown away on one key: "Annulla" and Escape ask first.
    if (HasTypedData() && !CUnsavedChanges::ConfirmDiscard(this))
        return;
    // Each created page can veto the cancel, then a failed UpdateData and finally OnEventCancel;
    // the dialog closes only when all of them let it.
    for (CDorvoWizardPage* page : m_pages)
        if (page->m_bCreated && !page->OnQueryCancel())
            return;
    if (!UpdateData(TRUE))
        return;
    if (OnEventCancel())
        EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------------------
// Closing

void CDorvoWizard::done(int r) {
    // The base ends the dialog first, and the pages are taken down afterwards, for a finish and a
    // cancel alike.
    CDorvoDialog::done(r);
    OnDestroy();
}

void CDorvoWizard::OnDestroy() {
    // The pages stay in the list, so a wizard opened again finds them and runs their OnCreatePage
    // anew once they were unmade here.
    for (CDorvoWizardPage* page : m_pages)
        DestroyPage(page);
}
