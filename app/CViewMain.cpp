#include "CViewMain.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/controlpanel/CChildTreeMain.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/widgets/CDialog.h"
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CViewMain, CDorvoFormView)

namespace {

std::array<CViewMain::SPageCreator, CViewMain::kPageKinds>& creators() {
    static std::array<CViewMain::SPageCreator, CViewMain::kPageKinds> table;
    return table;
}

CApplicationAdministrator* viewAdministrator() { return CApplicationAdministrator::GetInstance(); }

} // namespace

QList<CViewMain::SPageRow> CViewMain::PageTable(const std::function<bool(int)>& isActive) {
    const auto any = [&isActive](std::initializer_list<int> codes) {
        for (int code : codes)
            if (isActive(code))
                return true;
        return false;
    };
    QList<SPageRow> rows;
    // The counter desk: the touch and restaurant desks are kinds of counter, so their codes bring
    // it alone too.
    if (any({20, 26, 33})) {
        const EPage desk = isActive(26) ? pageBancoTouch : isActive(33) ? pageBancoRistorazione : pageBancoMagazzino;
        rows.append({0, QStringLiteral("Banco"), desk});
    } else if (isActive(21)) {
        rows.append({0, QStringLiteral("Banco"), pageBancoModa});
    }
    if (any({33, 29}))
        rows.append({1, QStringLiteral("Sala"), pageSala});
    if (isActive(5))
        rows.append({2, QStringLiteral("Pannello"), pagePannelloArticoli});
    if (isActive(2))
        rows.append({3, QStringLiteral("Società"), pageSocieta});
    if (any({0, 17, 18}))
        rows.append({4, QStringLiteral("Soggetti"), pageSoggetti});
    if (isActive(1))
        rows.append({5, QStringLiteral("Contatti"), pageContatti});
    if (any({4, 27, 29, 24, 31, 19, 30, 6, 5}))
        rows.append({6, QStringLiteral("Articoli"), pageArticoli});
    // The warehouse page under the title of the first code running, in this order; every further
    // code running has a page of its own right after it (its layout holds windows the first
    // lacks), titled apart where the first's title is the same.
    struct SWarehouse {
        int code;
        const char* title;
        const char* further;
    };
    static const SWarehouse warehouse[] = {
        {4, "Magazzino", "Magazzino"},        {19, "Magazzino", "Magazzino moda"},
        {27, "Magazzino", "Ortofrutta"},      {6, "Fatturazione", "Fatturazione"},
        {30, "Agenzia", "Agenzia"},           {5, "Agente", "Agente"},
        {24, "Tabacchi", "Tabacchi"},         {31, "Edicola", "Edicola"},
        {22, "Distributore", "Distributore"}, {29, "Ristorazione", "Ristorazione"}};
    bool firstShown = false;
    int further = 0;
    for (const SWarehouse& w : warehouse) {
        if (!isActive(w.code))
            continue;
        if (!firstShown) {
            rows.append({7, QString::fromUtf8(w.title), pageMagazzino, w.code});
            firstShown = true;
        } else {
            rows.append(
                {kFurtherWarehouseSlot + further, QString::fromUtf8(w.further), pageMagazzino, w.code});
            ++further;
        }
    }
    if (isActive(8))
        rows.append({8, QStringLiteral("Vuoti"), pageVuoti});
    if (isActive(7))
        rows.append({9, QStringLiteral("Scadenzario"), pageScadenzario});
    if (isActive(32))
        rows.append({10, QStringLiteral("Contabilità"), pageContabilita});
    if (isActive(15))
        rows.append({11, QStringLiteral("Pubblicità Esterna"), pageVolantinaggio});
    return rows;
}

void CViewMain::RegisterPageCreator(EPage page, SPageCreator creator) {
    if (page >= 0 && page < kPageKinds)
        creators()[page] = std::move(creator);
}

void CViewMain::UnregisterPageCreators() {
    for (SPageCreator& creator : creators())
        creator = {};
}

QString CViewMain::LastTabValueName(long idUser) {
    return QString::asprintf("Utente%03ld\\LastTab", idUser);
}

CViewMain::CViewMain() : CDorvoFormView(IDD), m_tabCtrl(new CDorvoTabCtrl(this)) {
    m_tabCtrl->setObjectName(QStringLiteral("IDC_TAB"));
    m_tabCtrl->setFocusPolicy(Qt::TabFocus);
    // The tab control fills the view.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabCtrl);
}

CViewMain::~CViewMain() {
    StoreLastPage();
    DestroyPages();
}

void CViewMain::OnInitialUpdate() {
    CDorvoFormView::OnInitialUpdate();
    CreateDeskPages();
    RestoreLastPage();
    m_tabCtrl->setFocus();
}

void CViewMain::DestroyPages() {
    m_tabCtrl->DeleteAllItems();
    for (CPage*& page : m_slots) {
        delete page;
        page = nullptr;
    }
}

void CViewMain::CreateDeskPages() {
    DestroyPages();
    CApplicationAdministrator* app = viewAdministrator();
    const QList<SPageRow> rows = PageTable([app](int code) { return app->IsModuleActive(code); });
    for (const SPageRow& row : rows) {
        const SPageCreator& creator = creators()[row.page];
        if (!creator.create)
            continue; // this kind of page is not in the program
        CPage* page = row.module != 0 && creator.createFor
                          ? creator.createFor(this, GetDatabase(), row.module)
                          : creator.create(this, GetDatabase());
        if (!page)
            continue;
        m_slots[row.slot] = page;
        m_kinds[row.slot] = row.page;
        m_tabCtrl->AddPage(row.title, page);
    }
}

namespace {

// An item's captions from the top of its tree, joined by a character no caption holds.
QString itemPath(const QTreeWidgetItem* item) {
    QStringList captions;
    for (; item; item = item->parent())
        captions.prepend(item->text(0));
    return captions.join(QChar(0x1F));
}

void forEachItem(QTreeWidget& tree, const std::function<void(QTreeWidgetItem*)>& visit) {
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        visit(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i));
}

} // namespace

void CViewMain::RefreshCommandTrees() {
    for (CPage* page : m_slots) {
        auto* window = qobject_cast<CChildTreeMain*>(page);
        if (!window)
            continue;
        CDorvoCommandTree& tree = window->GetTreeCtrl();
        QSet<QString> known, expanded;
        forEachItem(tree, [&](QTreeWidgetItem* item) {
            known.insert(itemPath(item));
            if (item->isExpanded())
                expanded.insert(itemPath(item));
        });
        const QString current = itemPath(tree.currentItem());
        const int scroll = tree.verticalScrollBar()->value();
        tree.setUpdatesEnabled(false);
        tree.clear();
        window->OnEventLoad();
        forEachItem(tree, [&](QTreeWidgetItem* item) {
            const QString path = itemPath(item);
            if (known.contains(path)) // a new folder keeps the state its tree gives it
                item->setExpanded(expanded.contains(path));
            if (!current.isEmpty() && path == current)
                tree.setCurrentItem(item);
        });
        tree.verticalScrollBar()->setValue(scroll);
        tree.setUpdatesEnabled(true);
    }
}

void CViewMain::StoreLastPage() {
    const long user = viewAdministrator()->GetUser()->GetIDUSER();
    viewAdministrator()->GetRegistry()->SetUserStringValue(LastTabValueName(user),
                                                       QString::number(m_tabCtrl->GetActivePage()));
}

void CViewMain::RestoreLastPage() {
    QString value;
    if (!viewAdministrator()->GetRegistry()->GetUserStringValue(
            LastTabValueName(viewAdministrator()->GetUser()->GetIDUSER()), value))
        return;
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    if (ok && index >= 0 && index < m_tabCtrl->GetItemCount())
        m_tabCtrl->ActivatePage(index);
}

void CViewMain::OnEmettiContoTavolo(long sala, long tavolo, long comanda) {
    CPage* desk = m_slots[0];
    if (!desk || m_kinds[0] != pageBancoRistorazione)
        return;
    const SPageCreator& creator = creators()[pageBancoRistorazione];
    if (!creator.emettiContoTavolo)
        return;
    m_tabCtrl->ActivatePage(0);
    creator.emettiContoTavolo(desk, sala, tavolo, comanda);
}
