// The partner card opened as the program opens it, over a private database: its panes built by
// name (the real ones of this library, and stand-ins that count their loads for the panes of
// other modules or in place of this library's), its three areas, its reloads and its print.
#include "partners/views/CViewAzienda.h"

#include "CommercialFixture.h"
#include "MdiViewHost.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include <QApplication>
#include <memory>

extern "C" void DorvoPluginInitDLL();

// Something registered under a pane's name that is no pane: what the card meets once the
// stand-ins are withdrawn.
class CCardNoPane : public CObject {
    DECLARE_DYNCREATE(CCardNoPane)
};
IMPLEMENT_DYNCREATE(CCardNoPane, CObject)

namespace partner_card_view_test {

// What the stand-in panes did, in order ("Info load", "Info combo", "Info destroyed").
QStringList g_log;

// A pane of the card as the card sees it: it takes the properties, loads, reloads its combos
// and tells the card of changes.
class CStandInPane : public CDorvoChildDialog {
    Q_OBJECT
public:
    QString name;
    long id = -1;
    bool enableUpdate = false;
    int relation = -1;
    QString ragioneSociale = QStringLiteral("<unset>");

    ~CStandInPane() override { g_log << name + " destroyed"; }
    bool OnEventLoad() override {
        g_log << name + " load";
        return true;
    }
    void SetVirtualProperty(const QString& key, void* value) override {
        if (key == QLatin1String("idAzienda"))
            id = *static_cast<long*>(value);
        else if (key == QLatin1String("enableUpdate"))
            enableUpdate = *static_cast<bool*>(value);
        else if (key == QLatin1String("clienteFornitore"))
            relation = *static_cast<int*>(value);
        else if (key == QLatin1String("ragioneSociale"))
            ragioneSociale = *static_cast<QString*>(value);
    }
    void* GetVirtualProperty(const QString& key) override {
        return key == QLatin1String("clienteFornitore") ? &relation : nullptr;
    }
    Q_INVOKABLE void ReloadCombo() { g_log << name + " combo"; }

signals:
    void AggiornaScheda(int what);
    void AggiornaScheda(int what, long unused);
};

const char* const kNames[] = {"Albero", "Contatti",    "Ordini", "Documenti", "Scadenzari", "Crediti",
                              "Info",   "Addizionali", "Tipo",   "Pagamento", "Sconto",     "Contabilita"};

template <int N> CObject* MakePane() {
    auto* pane = new CStandInPane;
    pane->name = QString::fromLatin1(kNames[N]);
    return pane;
}

// The stand-ins' classes, for the life of the program (the registry keeps pointers to them).
template <int N> const CRuntimeClass* PaneClass(const char* className) {
    static const CRuntimeClass c{className, RUNTIME_CLASS(CDorvoChildDialog), &MakePane<N>};
    return &c;
}

using V = CViewAzienda;

class PartnerCardView : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (7, 'BIANCHI SRL', 2)");
        DorvoPluginInitDLL();
        g_log.clear();
        m_host.Show(1000, 700);
    }
    void TearDown() override {
        m_host.CloseAll();
        m_classes.clear();
        registerOthers(false);
        DorvoPluginInitDLL();
        CommercialFixture::TearDown();
    }

    CModuleAdministrator* module() { return CApplicationAdministrator::GetInstance()->GetModule(); }
    // The panes of the other modules: stand-ins, or withdrawn.
    void registerOthers(bool present) {
        module()->RegisterAction("contabilita", "childaziendacontabilita",
                                 present ? PaneClass<V::eContabilita>("CStandInContabilita")
                                         : RUNTIME_CLASS(CCardNoPane));
        if (present) {
            for (const CRuntimeClass* c : {PaneClass<V::eOrdini>("CChildListaOrdini"),
                                           PaneClass<V::eDocumenti>("CChildListaDocumenti")})
                m_classes.push_back(std::make_unique<CRuntimeClassRegistration>(c));
        } else {
            m_classes.clear();
        }
    }
    // Every pane of this library replaced by a stand-in.
    void standInsEverywhere() {
        registerOthers(true);
        const struct {
            const char* action;
            const CRuntimeClass* c;
        } own[] = {
            {"childtreeazienda", PaneClass<V::eAlbero>("CStandInAlbero")},
            {"childlistacontatti", PaneClass<V::eContatti>("CStandInContatti")},
            {"childaziendainfo", PaneClass<V::eInfo>("CStandInInfo")},
            {"childaziendaadditionalinfo2", PaneClass<V::eInfoAddizionali>("CStandInAddizionali")},
            {"childaziendatipo", PaneClass<V::eTipo>("CStandInTipo")},
            {"childaziendapagamentoinfo", PaneClass<V::ePagamento>("CStandInPagamento")},
            {"childaziendascontoinfo", PaneClass<V::eSconto>("CStandInSconto")},
        };
        for (const auto& o : own)
            module()->RegisterAction("anagrafica", o.action, o.c);
        m_classes.push_back(
            std::make_unique<CRuntimeClassRegistration>(PaneClass<V::eScadenzari>("CChildListaScadenzari")));
        m_classes.push_back(
            std::make_unique<CRuntimeClassRegistration>(PaneClass<V::eCrediti>("CChildCreditiCliente")));
    }

    CViewAzienda* open(long id) {
        return m_host.Open<CViewAzienda>(&db(), QStringLiteral("Fornitore: 7 - BIANCHI SRL"), id);
    }
    static QStringList titles(CDorvoTabCtrl* tabs) {
        QStringList out;
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            QString title;
            tabs->GetPageTitle(i, title);
            out << title;
        }
        return out;
    }
    static CStandInPane* pane(CViewAzienda* view, V::EPane which) {
        return dynamic_cast<CStandInPane*>(view->GetPane(which));
    }

    MdiViewHost m_host;
    std::vector<std::unique_ptr<CRuntimeClassRegistration>> m_classes;
};

// The library's own panes give their tabs; the other modules' panes give theirs only when
// their modules are there. The three areas keep their proportions through a resize.
TEST_F(PartnerCardView, TabsFollowTheModulesThereAndAreasKeepTheirProportions) {
    CViewAzienda* view = open(7);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(titles(view->GetTabSuperiore()),
              QStringList({"Info", "Info addizionali", "Tipo soggetto", "Pagamento", "Fascia sconto"}));
    EXPECT_EQ(titles(view->GetTabInferiore()), QStringList({"Contatti"}));
    ASSERT_NE(view->GetPane(V::eAlbero), nullptr);
    EXPECT_EQ(view->GetPane(V::eContabilita), nullptr);
    EXPECT_EQ(CDialogItem::GetID(view->GetPane(V::eAlbero)), V::IDC_STATICO)
        << "the tree took the placeholder's id";
    EXPECT_EQ(view->GetPane(V::eInfo)->GetOperation(), eOperationView);
    EXPECT_EQ(view->GetPane(V::eAlbero)->GetOperation(), eOperationModify);

    for (const QSize size : {QSize(800, 600), QSize(1201, 501)}) {
        view->resize(size);
        QApplication::processEvents();
        const int w = view->width(), h = view->height();
        SCOPED_TRACE(QString("%1x%2").arg(w).arg(h).toStdString());
        EXPECT_EQ(view->GetTabSuperiore()->geometry(), QRect(0, 0, w / 2, h / 2));
        EXPECT_EQ(view->GetPane(V::eAlbero)->geometry(), QRect(w / 2, 0, w - w / 2, h / 2));
        EXPECT_EQ(view->GetTabInferiore()->geometry(), QRect(0, h / 2, w, h - h / 2));
    }

    registerOthers(true);
    CViewAzienda* full = open(7);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(titles(full->GetTabSuperiore()), QStringList({"Info", "Info addizionali", "Tipo soggetto",
                                                            "Pagamento", "Fascia sconto", "Contabilità"}));
    EXPECT_EQ(titles(full->GetTabInferiore()), QStringList({"Contatti", "Ordini", "Documenti"}));
    CStandInPane* contabilita = pane(full, V::eContabilita);
    ASSERT_NE(contabilita, nullptr);
    EXPECT_EQ(contabilita->id, 7);
    EXPECT_TRUE(contabilita->enableUpdate);
    EXPECT_EQ(contabilita->relation, 2) << "the relation the Info page loaded";
    EXPECT_EQ(contabilita->GetOperation(), eOperationView);
    EXPECT_EQ(pane(full, V::eOrdini)->id, 7);
    EXPECT_FALSE(pane(full, V::eOrdini)->enableUpdate) << "lists are not edited in place";
}

// The panes' notices, queued: a saved Info page reloads the tree and hands its relation on;
// an edit from the tree reloads the six master pages, the combos of three of them, and no
// list; a partner deleted meanwhile reloads nothing.
TEST_F(PartnerCardView, NoticesReloadWhatTheyConcern) {
    standInsEverywhere();
    CViewAzienda* view = open(7);
    ASSERT_NE(view, nullptr);
    CStandInPane* info = pane(view, V::eInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(pane(view, V::eSconto)->ragioneSociale, "") << "an empty name at first";
    g_log.clear();

    info->relation = 3;
    emit info->AggiornaScheda(1);
    EXPECT_TRUE(g_log.isEmpty()) << "queued";
    QApplication::processEvents();
    EXPECT_EQ(g_log, QStringList({"Albero load"}));
    EXPECT_EQ(pane(view, V::eContabilita)->relation, 3);

    g_log.clear();
    emit pane(view, V::eAlbero)->AggiornaScheda(0, 0L);
    QApplication::processEvents();
    EXPECT_EQ(g_log,
              QStringList({"Info load", "Addizionali load", "Tipo load", "Pagamento combo", "Pagamento load",
                           "Sconto combo", "Sconto load", "Contabilita combo", "Contabilita load"}));
    EXPECT_EQ(pane(view, V::eSconto)->ragioneSociale, "BIANCHI SRL");

    sql("DELETE FROM AZIENDA WHERE ID = 7");
    g_log.clear();
    emit pane(view, V::eAlbero)->AggiornaScheda(0, 0L);
    QApplication::processEvents();
    EXPECT_TRUE(g_log.isEmpty()) << g_log.join(", ").toStdString();
    EXPECT_EQ(m_boxes.Count(), 0);
}

// Print and preview ask the program for the card report; closing destroys the panes in
// their order.
TEST_F(PartnerCardView, PrintAsksTheProgramAndClosingDestroysThePanesInOrder) {
    standInsEverywhere();
    CRequestReceiverSpy spy;
    CViewAzienda* view = open(7);
    ASSERT_NE(view, nullptr);
    for (UINT command : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        EXPECT_TRUE(view->OnCmdMsg(command));
        const QList<CDorvoRequest> requests = spy.Take();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(int(requests[0].GetSection()), 1);
        EXPECT_EQ(int(requests[0].GetOperation()), 4);
        EXPECT_EQ(requests[0].GetInfo(), 7u);
        EXPECT_EQ(requests[0].GetInfo2(), 0u);
    }
    g_log.clear();
    m_host.CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList destroyed = g_log.filter("destroyed");
    EXPECT_EQ(destroyed, QStringList({"Contatti destroyed", "Documenti destroyed", "Ordini destroyed",
                                      "Scadenzari destroyed", "Crediti destroyed", "Info destroyed",
                                      "Addizionali destroyed", "Albero destroyed", "Sconto destroyed",
                                      "Tipo destroyed", "Pagamento destroyed", "Contabilita destroyed"}));
}

} // namespace partner_card_view_test

#include "PartnerCardViewTest.moc"
